// "Stock Valuation By Department": the stock of a branch (or of all
// branches) valued at a date and summed per department, positive and
// negative on-hand apart, at last cost, average cost and selling price.
#include "core/SysFuncText.h"
#include "reports/stock/StockValuation.h"

namespace {

// Ordinary items sell at their own price, a parent at the unit price of its
// smallest priced pack; a parent's units are its own.
void valueItem(ValuationExtraction& x, const brt::db::ResultSet& rows, int r, const ItemAtDate& item) {
    const QString branch = rows.value(r, "Branch").toString(), stock = rows.value(r, "StockCode").toString();
    double price = 0;
    if (rows.value(r, "StockType").toString() != "P") {
        price = x.prices.excl(branch, stock, rows.value(r, "LinkCode").toString());
    } else {
        for (const ChildPack& pack : x.packs.of(branch, stock))
            if (const double p = x.prices.excl(branch, pack.stockCode, pack.linkCode); p != 0) {
                price = pack.units != 0 ? sg_RoundTo(2, p / pack.units) : 0.0;
                break;
            }
    }
    x.totals.add(rows.value(r, "DeptCode").toString(), rows.value(r, "Description").toString(),
                 stv_Amounts(item.onhand, rows.value(r, "Units").toDouble(), item.lastCost, item.avgCost, price),
                 !item.costFound);
}

const ValuationByKeySpec kSpec{
    .form = {.code = "RST022",
             .caption = "Stock Valuation By Department ",
             .memo = "Stock Valuation by Department \nDepending on your selection criteria, \nthe report may run for some time.",
             .title = "Stock Valuation : by Department",
             .confirm = "Begin Report?",
             .waitMessage = ""},
    .blankDateError = "300010",
    .routine = "ExtractData",
    .itemsSelectedLine = true,
    .query = &stv_DepartmentQuery,
    .packsLargestFirst = false,
    .keyColumn = "DeptCode",
    .keyLength = 10,
    .nameColumn = "Description",
    .nameLength = 150,
    .keyIndex = true,
    .value = &valueItem};

class TfrmRST022 : public TfrmValuationByKey {
public:
    TfrmRST022() : TfrmValuationByKey(kSpec) {}
};

}  // namespace

BRT_REPORT_FORM(TfrmRST022)

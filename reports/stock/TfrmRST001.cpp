// "Reports : Stock Master List": the stock items of the stock branch with
// their price rows.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RST001",
                           .caption = "Reports : Stock Master List",
                           .memo = "Print a List of the Stock Items from the Stock Master ",
                           .title = "Stock Master List",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

// Picked by the index of cmbSortSeq, so the entries must stay in step with that combo's texts:
// index 2, "Supplier", sorts by T0.Supplier.
const char* const kOrder[] = {"T0.StockCode", "T0.Description1", "T0.Supplier", "T0.DeptCode",
                              "T0.Category1", "T0.Category2",    "T0.Category3", "T0.Category4"};

// The constructor builds the selection boxes, and Extract turns their choices into one SELECT over
// item, price and, where needed, image tables.
class TfrmRST001 : public TfrmReportBase {
public:
    TfrmRST001() : TfrmReportBase(kSpec) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence",
                              {"Stock Code", "Description", "Supplier", "Department", "Category-1", "Category-2",
                               "Category-3", "Category-4"});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockLocked);
        cmbImage = addCombo("cmbImage", "Items with Images",
                            {"*ALL* - All Items", "Y - Yes [ Items with images only]", "N - No [Items with No attached image]"});
        cmbStockType = addCombo("cmbStockType", "Stock Type", stk_StockTypeItems());
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch, *cmbImage, *cmbStockType;

    void OnShow() override { cmbSortSeq->setFocus(); }
    // The image choice has no line here because Extract adds it where it picks the matching
    // condition.
    void AddCriteriaLines() override {
        line("Branch", cmbBranch);
        line("Item Type", cmbStockType);
    }
    // The price join is not limited to a branch or price code, so an item comes back once for each
    // of its price rows: three prices give three rows. An item without a price still appears once,
    // with nulls in the T1 columns.
    bool Extract() override {
        const QString image = code(cmbImage);
        QString sql = QStringLiteral(
            "SELECT T0.StockCode, T0.LinkCode, T0.Description1, T0.BuyCostExcl, T0.BuyCostIncl, T0.Barcode, T0.Units, "
            "T0.PackCase, T0.CasePall, T0.Weight, T0.ItemLength, T0.ItemBreadth, T0.ItemHeight, T1.Branch AS PriceBranch, "
            "T1.PriceCode, T1.Excl, "
            "T1.Incl FROM STKMaster T0 WITH (NOLOCK) LEFT OUTER JOIN STKPrice T1 WITH (NOLOCK) ON T1.CO = T0.CO AND "
            "T1.StockCode = T0.StockCode AND T1.LinkCode = T0.LinkCode");
        // T2 is joined only for the choices whose conditions below refer to it; the test here and
        // those conditions must change together.
        if (image != QLatin1String("*ALL*"))
            sql += QStringLiteral(" LEFT OUTER JOIN STKMstImages T2 WITH (NOLOCK) ON T2.CO = ") + sg_Quoted(gCO) +
                   QStringLiteral(" AND T2.StockCode = T0.StockCode");
        sql += QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        sql += stk_StockTypeCondition(code(cmbStockType));
        sql += criteriaSQL();
        if (image == QLatin1String("Y")) {
            // DATALENGTH of null is null, so this condition also drops items that have no image
            // row, although the join is an outer one.
            sql += QStringLiteral(" AND DATALENGTH(T2.Imagedata) > 1 ");
            line("Images", "Items with Images Only");
        } else if (image == QLatin1String("N")) {
            // The null test is needed for items without an image row: the length comparison alone
            // is not true for them and would lose them.
            sql += QStringLiteral(" AND (DATALENGTH(T2.Imagedata) <= 0  OR T2.Imagedata IS NULL )");
            line("Images", "Items Without Images");
        } else {
            line("Images", "ALL Items");
        }
        const int seq = cmbSortSeq->currentIndex();
        // With nothing selected the index is -1; the range check then leaves the query unsorted
        // instead of reading outside kOrder.
        if (seq >= 0 && seq < int(std::size(kOrder))) sql += QStringLiteral(" ORDER BY ") + QLatin1String(kOrder[seq]);
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST001)

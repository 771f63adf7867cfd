// The supplier-return print: a return ("STKRTD") of the stock-share branch
// with the creditor's address, its lines (by size or serial number on
// request, a discounted line by its discount rows), its charges and its
// supplier splits, in local currency or the document's own. Templates
// STK213A (sizes), STK213B (currency), STK213C (serial numbers), STK213.
// The print unit "repSTK213": the job's account, return number (docNo),
// type, size, serial and currency flags and exchange rate.
#include "printing/GrvItemRows.h"
#include "printing/GrvSheets.h"
#include "printing/PrintRegistry.h"

#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "reporting/lookups/SysCrd.h"

#include <QHash>

namespace {

const char* const kUnit = "repSTK213";

const std::vector<WorkColumn> kHeader = {
    {"ACCOUNT", "C", 10},        {"NAME", "C", 50},         {"ADDR1", "C", 50},          {"ADDR2", "C", 50},        {"ADDR3", "C", 50},
    {"ADDR4", "C", 50},          {"ADDR5", "C", 50},        {"GRVNO", "C", 10},          {"GRVDATE", "C", 10},      {"DOCNO", "C", 20},
    {"DOCTYPE", "C", 1},         {"DOCREFERENCE", "C", 20}, {"ORDERNO", "C", 10},        {"GRVSTATUS", "C", 1},     {"TAXINDICATOR", "C", 1},
    {"WH", "C", 10},             {"WHNAME", "C", 20},       {"BUYERCODE", "C", 10},      {"BUYERNAME", "C", 50},    {"AUTHDATE", "C", 10},
    {"AUTHUSER", "C", 10},       {"GRVTOTALEXCL", "F", 0},  {"GRVTOTALINCL", "F", 0},    {"GRVTAX", "F", 0},        {"GRVDISCOUNTEXCL", "F", 0},
    {"GRVCHARGESEXCL", "F", 0},  {"GRVLINES", "I", 0},      {"IMAGESMALL", "P", 0},
};
const std::vector<WorkColumn> kDetail = {
    {"StockCode", "C", 25},  {"LinkCode", "C", 25},   {"PrintCode", "C", 25},     {"Description1", "C", 150}, {"SuppCode", "C", 25},
    {"SerialNo", "C", 20},   {"RecvQty", "F", 0},     {"RecvFreeQty", "F", 0},    {"RecvPrice", "F", 0},      {"RecvDiscount", "F", 0},
    {"RecvTax", "F", 0},     {"RecvTotal", "F", 0},   {"Barcode", "C", 25},       {"SizeItem", "C", 1},       {"SizeCode", "C", 25},
    {"SizeQty", "F", 0},     {"CostExcl", "F", 0},    {"CostIncl", "F", 0},       {"TotalCostExcl", "F", 0},  {"TotalCostIncl", "F", 0},
    {"DiscDesc", "C", 50},   {"DiscType", "C", 1},    {"DiscExcl", "F", 0},       {"DiscIncl", "F", 0},
};
const std::vector<WorkColumn> kCharges = {{"ChargeType", "C", 50}, {"ChargeTotal", "F", 0}, {"ChargeVAT", "F", 0}, {"ChargeIncl", "F", 0}};
const std::vector<WorkColumn> kSplits = {{"Supplier", "C", 20},    {"SupplierName", "C", 100}, {"DocNo", "C", 20},
                                         {"DocTotalExcl", "F", 0}, {"DocTotalIncl", "F", 0},   {"DocTax", "F", 0}};

QString itemKey(const QVariant& stockCode, const QVariant& linkCode) { return stockCode.toString() + QChar(0x1f) + linkCode.toString(); }

// " FROM <table> WITH (NOLOCK) WHERE CO .. AND Branch .. AND GRVNo .. AND TxTp .."
QString sideOf(const char* table, const GrvPrintInputs& in) {
    return QStringLiteral(" FROM ") + QLatin1String(table) + QStringLiteral(" WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
           QStringLiteral(" AND Branch = ") + sg_Quoted(in.branch) + QStringLiteral(" AND GRVNo = ") + sg_Quoted(QString::number(in.grvNo)) +
           QStringLiteral(" AND TxTp = ") + sg_Quoted(in.txTp);
}

QString templateOf(const GrvPrintInputs& in) {
    if (in.sizeBreakdown()) return QStringLiteral("STK213A");
    if (in.inCurrency()) return QStringLiteral("STK213B");
    if (in.serialBreakdown()) return QStringLiteral("STK213C");
    return QStringLiteral("STK213");
}

PrintOutcome rep_STK213_Print(const PrintJob& job) {
    // The return of the stock-share branch: the statement names no branch.
    PrintJob own = job;
    own.sourceBranch.clear();
    const GrvPrintInputs in = grv_Inputs(own);
    const char* const read = "rep_STK213_ReadGRV";
    const auto head = grv_Rows(grv_AddressedHeadSQL(in), {"900001", "STKGRVHead", kUnit, read});
    if (!head || head->rowCount() == 0) return {};  // "No GRV Header Record Found"
    const auto lines = grv_Rows(grv_BreakdownLinesSQL(in, QStringLiteral("T0.RecID")), {"900002", "STKGRVDetl", kUnit, read});
    if (!lines || lines->rowCount() == 0) return {};  // "No GRV Details Records Found"
    // The side tables are read whole before anything is written: an error
    // in any of them ends the print without a report.
    const auto discounts = grv_Rows(QStringLiteral("SELECT StockCode, LinkCode, [Description], DiscType, DiscValue, Discount, DiscountIncl") +
                                        sideOf("STKGRVDDisc", in) + QStringLiteral(" ORDER BY SeqNo, RecID"),
                                    {"900001", "STKGRVDDisc", kUnit, "rep_STK213_Create_LineDiscounts"});
    const auto charges = discounts ? grv_Rows(QStringLiteral("SELECT ChgDesc, ChgType, ChgIncl, ChgTotal, ChgVAT, Costed") + sideOf("STKGRVHChg", in) +
                                                  QStringLiteral(" ORDER BY RecID"),
                                              {"900001", "STKGRVHChg", kUnit, "rep_STK213_ReadGRVHSupp"})
                                   : std::nullopt;
    const auto headerDiscounts = charges ? grv_Rows(QStringLiteral("SELECT Discount") + sideOf("STKGRVHDisc", in),
                                                    {"900001", "STKGRVHDisc", kUnit, "rep_STK213_Create_HdrDiscounts"})
                                         : std::nullopt;
    const auto splits = headerDiscounts ? grv_Rows(QStringLiteral("SELECT Supplier, [Name], DocNo, DocTotalIncl, DocTotalExcl, DocTax") +
                                                       sideOf("STKGRVHSupp", in) + QStringLiteral(" ORDER BY RecID"),
                                                   {"900001", "STKGRVHSupp", kUnit, "rep_STK213_Create_SuppSplits"})
                                        : std::nullopt;
    if (!splits) return {};
    const brt::db::ResultSet& h = *head;
    QString name;
    if (!grv_Guard(QLatin1String(kUnit), QStringLiteral("rep_STK213_Create_Header"), [&] { crd_GetCreditorName(grv_Text(h, 0, "Account"), name); }))
        return {};

    GrvWorkTables t{{"STK213HD", &kHeader}, {"STK213DT", &kDetail}, {"STK213CH", &kCharges}, {"STK213SS", &kSplits}};
    sg_ClearSQL();
    if (!t.create()) return {};

    const QString taxIndicator = grv_Text(h, 0, "TaxIndicator");
    const bool ccy = in.inCurrency(), sizes = in.sizeBreakdown(), serials = !sizes && in.serialBreakdown();
    QHash<QString, std::vector<int>> discountsOf;
    for (int r = 0; r < discounts->rowCount(); ++r)
        discountsOf[itemKey(discounts->value(r, QStringLiteral("StockCode")), discounts->value(r, QStringLiteral("LinkCode")))].push_back(r);
    const brt::db::ResultSet& ls = *lines;
    for (int r = 0; r < ls.rowCount(); ++r) {
        const auto v = [&](const char* c) { return ls.value(r, QLatin1String(c)); };
        const double sizeQty = sizes ? v("SizeQty").toDouble() : 0, costExcl = sizes ? v("CostExcl").toDouble() : 0,
                     costIncl = sizes ? v("CostIncl").toDouble() : 0;
        const double total = !ccy ? v("RecvTotal").toDouble()
                                  : v(taxIndicator.trimmed() == QLatin1String("I") ? "RecvCCYTotalIncl" : "RecvCCYTotalExcl").toDouble();
        const auto row = [&](const QVariant& desc, const QVariant& type, double excl, double incl) {
            t[1].AddRow({v("StockCode"), v("LinkCode"), grv_PrintCode(v("StockCode").toString(), v("LinkCode").toString()), v("Description1"),
                         v("SuppCode"), serials ? v("SerialNo").toString() : QString(), v("RecvQty"), v("RecvFreeQty"),
                         v(ccy ? "RecvCCYPrice" : "RecvPrice"), v(ccy ? "RecvCCYDiscount" : "RecvDiscount"), v(ccy ? "RecvCCYTax" : "RecvTax"), total,
                         v("Barcode"), v("SizeItem"), sizes ? v("SizeCode").toString() : QString(), sizeQty, costExcl, costIncl, sizeQty * costExcl,
                         sizeQty * costIncl, desc, type, excl, incl});
        };
        // A discounted line is printed as its discount rows, as stored.
        const auto discRows = discountsOf.value(itemKey(v("StockCode"), v("LinkCode")));
        if (v("RecvDiscount").toDouble() > 0 && !discRows.empty()) {
            for (int d : discRows)
                row(discounts->value(d, QStringLiteral("Description")), discounts->value(d, QStringLiteral("DiscType")),
                    discounts->value(d, QStringLiteral("Discount")).toDouble(), discounts->value(d, QStringLiteral("DiscountIncl")).toDouble());
            continue;
        }
        row(QString(), QString(), 0, 0);
    }
    // The header carries what its charges and header discounts add up to.
    double chargesTotal = 0, discountTotal = 0;
    for (int r = 0; r < charges->rowCount(); ++r) {
        chargesTotal += grv_Number(*charges, r, "ChgTotal");
        t[2].AddRow({grv_Text(*charges, r, "ChgDesc").left(50), grv_Number(*charges, r, "ChgTotal"), grv_Number(*charges, r, "ChgVAT"),
                     grv_Number(*charges, r, "ChgIncl")});
    }
    for (int r = 0; r < headerDiscounts->rowCount(); ++r) discountTotal += grv_Number(*headerDiscounts, r, "Discount");
    for (int r = 0; r < splits->rowCount(); ++r)
        t[3].AddRow({grv_Text(*splits, r, "Supplier"), grv_Text(*splits, r, "Name"), grv_Text(*splits, r, "DocNo"), grv_Number(*splits, r, "DocTotalExcl"),
                     grv_Number(*splits, r, "DocTotalIncl"), grv_Number(*splits, r, "DocTax")});
    const auto amount = [&](const char* c) { return ccy ? grv_Convert(grv_Number(h, 0, c), in.ccyRate) : grv_Number(h, 0, c); };
    const auto text = [&](const char* c) { return grv_Text(h, 0, c); };
    t[0].AddRow({text("Account"), name, text("BusAddress1"), text("BusAddress2"), text("BusAddress3"), text("BusAddress4"), text("BusPostCode"),
                 text("GRVNo"), text("GRVDate"), text("DocNo"), text("DocType"), text("DocReference"), text("OrderNo"), text("GRVStatus"), taxIndicator,
                 text("WH"), QString(), QString(), QString(), text("AuthDate"), text("AuthUser"), amount("GRVTotalExcl"), amount("GRVTotalIncl"),
                 amount("GRVTax"), sg_RoundTo(2, discountTotal), sg_RoundTo(2, chargesTotal), h.value(0, QStringLiteral("DetailLines")).toInt(), QVariant()});
    // All rows in one transaction, then the logo on the header row.
    if (!t[0].Flush() || !t[0].SetPicture("IMAGESMALL", sfbrt_BranchLogo(QStringLiteral("IMAGESMALL")))) {
        sg_ClearSQL();
        return {};
    }
    PrintJob viewer = job;  // no title, account or document for the viewer
    viewer.account.clear();
    viewer.docNo.clear();
    const bool full = templateOf(in) == QLatin1String("STK213");
    return grv_RunReport(viewer, templateOf(in), t, full ? std::vector<size_t>{0, 1, 3, 2} : std::vector<size_t>{0, 1});
}

}  // namespace

BRT_PRINTS(repSTK213) { prt_RegisterPrintUnit(QLatin1String(kUnit), &rep_STK213_Print); }

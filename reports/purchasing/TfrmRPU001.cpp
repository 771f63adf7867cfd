// "Reports : Product Details": the buyer's product sheet. Per item its
// master data, the chosen cost, selling price, on-hand in total and in the
// branch warehouse, open orders, month- and year-to-date sales, the global
// buying cost and the last goods received, in the item's own units. A
// parent item is listed through its child packs, each with its own share of
// the parent's on-hand.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/db/DbError.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysSTK.h"

#include <QDate>
#include <functional>
#include <tuple>
#include <cmath>
#include <map>

namespace {

const ReportFormSpec kSpec{.code = "RPU001",
                           .caption = "Reports : Product Details",
                           .memo = "Print a Product Detail Report",
                           .title = "Product Details Report",
                           .confirm = "Product Detail Report?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

const std::pair<const char*, const char*> kOnhand[] = {{"B", "> 0"}, {"C", "< 0"},  {"D", "= 0"},
                                                       {"E", ">= 0"}, {"F", "<= 0"}, {"G", "<> 0"}};
struct Sequence {
    const char* code;
    const char* column;  // after the supplier; "" : the supplier alone
    const char* text;
};
const Sequence kSequences[] = {{"S", "T0.StockCode", "Stock Code"}, {"D", "T0.Description1", "Description"},
                               {"T", "T0.DeptCode", "Department"},  {"C", "", "Supplier"},
                               {"H", "T0.Food", "Head Group"},      {"1", "T0.Category1", "Super Group"},
                               {"2", "T0.Category2", "Category"},   {"3", "T0.Category3", "Sub-Category"},
                               {"4", "T0.Category4", "Brand"}};

bool passes(const QString& option, double q) {
    if (option == QLatin1String("B")) return q > 0;
    if (option == QLatin1String("C")) return q < 0;
    if (option == QLatin1String("D")) return q == 0;
    if (option == QLatin1String("E")) return q >= 0;
    if (option == QLatin1String("F")) return q <= 0;
    if (option == QLatin1String("G")) return q != 0;
    return true;
}
double per(double base, double units) { return units == 0 ? 0 : base / units; }
QString key(const QVariant& a, const QVariant& b = {}) { return a.toString() + QLatin1Char('\x1f') + b.toString(); }

class TfrmRPU001 : public TfrmReportBase {
public:
    TfrmRPU001() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::PurchaseOrAll);
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence",
                              {"S - Stock Code", "D - Description", "T - Department", "C - Creditor", "H - Head Group",
                               "1 - Super Group", "2 - Category", "3 - Sub-Category", "4 - Branch Name"},
                              1);
        cmbOptions = addCombo("cmbOptions", "Report Options",
                              {"*ALL* - ALL ITEMS", "B - ONHAND > 0 Greater Than", "C - ONHAND < 0 Less      Than",
                               "D - ONHAND = 0 Equal To", "E - ONHAND >= 0 ", "F - ONHAND <= 0 ", "G - ONHAND <> 0 Not Equal To"});
        cmbPrntSupp = addCombo("cmbPrntSupp", "Print Supp. Code", {"Y - Yes", "N - No"});
        cmbPrntLines = addCombo("cmbPrntLines", "Rule Lines", {"Y - Yes", "N - No"});
        cmbPrntDesc2 = addCombo("cmbPrntDesc2", "Print Second Desc.", {"Y - Yes", "N - No"}, 1);
        cmbCost = addCombo("cmbCost", "Cost To Print", {"A - Average Cost", "B - Buying Cost", "L - Last Cost"}, 1);
        cmbBranchDet = addCombo("cmbBranchDet", "Print Branch Details", {"Y - Yes", "N - No"}, 1);
        cmbIncEx = addCombo("cmbIncEx", "Inclusive/Exclusive", {"E - Exclusive", "I - Inclusive"});
        cmbBuyItems = addCombo("cmbBuyItems", "Select Buy/Sell Items",
                               {"P - Purchase Items Only", "S - Sale Items Only", "A - All Items"}, 2);
        cmbItemStatus = addCombo("cmbItemStatus", "Item Status", {"A - Active", "X - Archived", "O - All Items"});
    }

private:
    BrtComboBox *cmbBranch, *cmbSortSeq, *cmbOptions, *cmbPrntSupp, *cmbPrntLines, *cmbPrntDesc2, *cmbCost, *cmbBranchDet,
        *cmbIncEx, *cmbBuyItems, *cmbItemStatus;
    QString sInclEx, sFromPeriod, sToPeriod, sCurrentPeriod;
    // Look-ups of the whole selection, read once (set-based): keyed by stock
    // code, or stock and link code.
    std::map<QString, double> totOnhand, whOnhand, onOrder, mtd, ytd, globalCost;
    std::map<QString, QString> grv;
    std::map<QString, std::tuple<double, double, double>> prices;

    void OnShow() override { cmbSortSeq->setFocus(); }

    QString itemQuery(const QString& types, const QString& stockCode = QString()) {
        const QString cost = code(cmbCost);
        const QString costColumn = cost == QLatin1String("L") ? QStringLiteral("LastCost")
                                   : cost == QLatin1String("A") ? QStringLiteral("AvgCost") : QStringLiteral("BuyCost");
        const QString costLabel = cost == QLatin1String("L") ? QStringLiteral(" Last Cost ")
                                  : cost == QLatin1String("A") ? QStringLiteral(" Average Cost ") : QStringLiteral(" Buy Cost ");
        QString sql = QStringLiteral(
            "SELECT T0.Branch, T0.StockCode, T0.LinkCode, T0.Description1, T0.Description2, T0.StockType, T0.Barcode, "
            "T0.SuppCode, T0.Supplier, T0.Units, T0.PackCase, T0.CasePall, T0.Status, T0.VATCode, T1.BRName, "
            "(T0.StockCode + T0.LinkCode) AS Grp, T2.Name, T0.SaleItem, T0.PurchaseItem, T0.DeptCode, T0.Food, T0.Category1, "
            "T0.Category2, T0.Category3, T0.Category4, T0.BuyCostExcl, T0.BuyCostIncl, T0.LastCostExcl, T0.LastCostIncl, "
            "T0.AvgCostExcl, T0.AvgCostIncl, ");
        sql += sg_Quoted(code(cmbBranchDet)) + QStringLiteral(" AS BrDet, ") + sg_Quoted(sInclEx) + QStringLiteral(" AS VATInd, T0.") +
               costColumn + sInclEx + QStringLiteral(" AS CostExcl, ") + sg_Quoted(costLabel + sInclEx) + QStringLiteral(" AS CostType");
        sql += QStringLiteral(
            " FROM STKMaster T0 WITH (NOLOCK) LEFT OUTER JOIN SysBranch T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = "
            "T0.Branch LEFT OUTER JOIN CRDMaster T2 WITH (NOLOCK) ON T2.CO = T0.CO AND T2.Account = T0.Supplier WHERE T0.CO = ") +
               sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" AND T0.StockType IN (") + types + QLatin1Char(')');
        if (!stockCode.isEmpty()) sql += QStringLiteral(" AND T0.StockCode = ") + sg_Quoted(stockCode);
        const QString status = code(cmbItemStatus), buy = code(cmbBuyItems);
        if (status == QLatin1String("A")) sql += QStringLiteral(" AND T0.Status <> 'X'");
        if (status == QLatin1String("X")) sql += QStringLiteral(" AND T0.Status = 'X'");
        if (buy == QLatin1String("P")) sql += QStringLiteral(" AND T0.PurchaseItem = 'Y'");
        if (buy == QLatin1String("S")) sql += QStringLiteral(" AND T0.SaleItem = 'Y'");
        if (Criteria().selected) sql += Criteria().sql;
        return sql;
    }

    bool open(const QString& sql, const QString& table, brt::db::ResultSet& out) {
        try {
            out = gData.Brantel.OpenDataSet(sql);
            return true;
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("300005"), QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-\r") + e.message(),
                         ReportCode(), QStringLiteral("ExtractData"));
            return false;
        }
    }
    bool read(const QString& sql, const QString& table, const std::function<void(const brt::db::ResultSet&, int)>& row) {
        brt::db::ResultSet rs;
        if (!open(sql, table, rs)) return false;
        for (int r = 0; r < rs.rowCount(); ++r) row(rs, r);
        return true;
    }

    // Every look-up of the selection in one grouped query each.
    bool readLookups() {
        totOnhand.clear(), whOnhand.clear(), onOrder.clear(), mtd.clear(), ytd.clear(), globalCost.clear(), grv.clear(), prices.clear();
        const QString co = sg_Quoted(gCO);
        const QString branch = sSourceBranch == QLatin1String("*ALL*") ? QString() : QStringLiteral(" AND Branch = ") + sg_Quoted(sSourceBranch);
        const QString hBranch = sSourceBranch == QLatin1String("*ALL*") ? QString() : QStringLiteral(" AND T1.Branch = ") + sg_Quoted(sSourceBranch);
        // The branch warehouse (branch parameter 1); without it the item's own default warehouse.
        const QString wh = sfbrt_GetParamValue(QStringLiteral("BRANCH"), 1).trimmed();
        const QString whCondition = wh.isEmpty() ? QStringLiteral(" AND B.WH = (SELECT MIN(M.DefaultWH) FROM STKMaster M WHERE M.CO = B.CO "
                                                                  "AND M.Branch = B.Branch AND M.StockCode = B.StockCode)")
                                                 : QStringLiteral(" AND B.WH = ") + sg_Quoted(wh);
        const auto sum = [](std::map<QString, double>& into) {
            return [&into](const brt::db::ResultSet& rs, int r) { into[key(rs.value(r, 0), rs.value(r, 1))] += rs.value(r, 2).toDouble(); };
        };
        return read(QStringLiteral("SELECT StockCode, '', SUM(Onhand) FROM STKBALANCE WHERE CO = ") + co + branch +
                        QStringLiteral(" GROUP BY StockCode"),
                    QStringLiteral("STKBALANCE"), sum(totOnhand)) &&
               read(QStringLiteral("SELECT B.StockCode, '', SUM(B.Onhand) FROM STKBalance B WITH (NOLOCK) WHERE B.CO = ") + co +
                        QString(branch).replace(QStringLiteral("Branch"), QStringLiteral("B.Branch")) + whCondition +
                        QStringLiteral(" GROUP BY B.StockCode"),
                    QStringLiteral("STKBalance"), sum(whOnhand)) &&
               read(QStringLiteral("SELECT T2.StockCode, T2.LinkCode, SUM(T2.BalQty) FROM PUROrdHdr T1 WITH (NOLOCK) INNER JOIN "
                                   "PUROrdDet T2 WITH (NOLOCK) ON T1.CO = T2.CO AND T1.Branch = T2.Branch AND T1.OrderNo = "
                                   "T2.OrderNo WHERE T1.CO = ") +
                        co + hBranch + QStringLiteral(" AND T1.[Status] IN ('O','P') GROUP BY T2.StockCode, T2.LinkCode"),
                    QStringLiteral("PUROrdHdr"), sum(onOrder)) &&
               read(QStringLiteral("SELECT StockCode, LinkCode, SUM(LinkQty) FROM STKDailyStats WITH (NOLOCK) WHERE CO = ") + co +
                        branch + QStringLiteral(" AND Period = ") + sg_Quoted(sCurrentPeriod) +
                        QStringLiteral(" GROUP BY StockCode, LinkCode"),
                    QStringLiteral("STKDailyStats"), sum(mtd)) &&
               read(QStringLiteral("SELECT StockCode, '', SUM(LinkQty) FROM STKDailyStats WITH (NOLOCK) WHERE CO = ") + co + branch +
                        QStringLiteral(" AND Period BETWEEN ") + sg_Quoted(sFromPeriod) + QStringLiteral(" AND ") + sg_Quoted(sToPeriod) +
                        QStringLiteral(" GROUP BY StockCode"),
                    QStringLiteral("STKDailyStats"), sum(ytd)) &&
               read(QStringLiteral("SELECT StockCode, LinkCode, BuyCost") + sInclEx + QStringLiteral(" FROM GSMMaster WITH (NOLOCK)"),
                    QStringLiteral("GSMMaster"), sum(globalCost)) &&
               read(QStringLiteral("SELECT G.StockCode, G.LinkCode, G.GRVDate, SUM(G.RecvFreeLinkQty + G.LinkQty) AS QTY FROM STKGRVDetl G "
                                   "WITH (NOLOCK) WHERE G.CO = ") +
                        co + QString(branch).replace(QStringLiteral("Branch"), QStringLiteral("G.Branch")) +
                        QStringLiteral(" AND G.GRVDate = (SELECT MAX(X.GRVDate) FROM STKGRVDetl X WHERE X.CO = G.CO AND X.Branch = "
                                       "G.Branch AND X.StockCode = G.StockCode) GROUP BY G.StockCode, G.LinkCode, G.GRVDate"),
                    QStringLiteral("STKGRVDetl"),
                    [this](const brt::db::ResultSet& rs, int r) {
                        // The quantity is in base units; the row's own units divide it when it is written.
                        grv[key(rs.value(r, 0), rs.value(r, 1))] =
                            rs.value(r, 2).toString() + QLatin1Char('\x1f') + QString::number(rs.value(r, 3).toDouble(), 'g', 12);
                    }) &&
               read(QStringLiteral("SELECT StockCode, LinkCode, Excl, Incl, GP, FromDate, ToDate FROM STKPrice WITH (NOLOCK) WHERE CO = ") +
                        co + QStringLiteral(" AND Branch = ") + sg_Quoted(gStockBranch) + QStringLiteral(" AND PriceCode = ") +
                        sg_Quoted(gPriceCode) + QStringLiteral(" ORDER BY RecID"),
                    QStringLiteral("STKPrice"), [this](const brt::db::ResultSet& rs, int r) {
                        const QString k = key(rs.value(r, 0), rs.value(r, 1));
                        if (prices.count(k) || !sk_PriceValidOn(rs.value(r, 5).toString(), rs.value(r, 6).toString(), QDate::currentDate()))
                            return;
                        prices[k] = {rs.value(r, 2).toDouble(), rs.value(r, 3).toDouble(), rs.value(r, 4).toDouble()};
                    });
    }

    bool addRow(const brt::db::ResultSet& rs, int r, double totalOnhand, double branchOnhand) {
        const QString sc = rs.value(r, "StockCode").toString(), lc = rs.value(r, "LinkCode").toString();
        const double units = rs.value(r, "Units").toDouble();
        QString grvText;
        if (const auto g = grv.find(key(sc, lc)); g != grv.end()) {
            const QStringList parts = g->second.split(QLatin1Char('\x1f'));
            grvText = (QStringLiteral(" Last Grv Date: ") + parts.value(0) + QStringLiteral(" : Last Grv Qty: ") +
                       QString::number(per(parts.value(1).toDouble(), units), 'g', 10))
                          .left(50);
        }
        const auto [sellExcl, sellIncl, gp] = prices.count(key(sc, lc)) ? prices[key(sc, lc)] : std::tuple<double, double, double>{};
        const auto t = [&](const char* col, int width) { return sg_Quoted(rs.value(r, col).toString().left(width)); };
        const auto f = [](double v) { return sg_Quoted(QString::number(v, 'f', 6)); };
        const QStringList values = {
            t("StockCode", 25), t("LinkCode", 25), t("Description1", 150), t("Description2", 150), t("SuppCode", 50), t("Status", 1),
            t("VATCode", 2), t("Barcode", 25), sg_Quoted(code(cmbPrntLines)), sg_Quoted(code(cmbPrntSupp)),
            sg_Quoted(code(cmbPrntDesc2)), sg_Quoted(code(cmbBranchDet)), t("Branch", 5), t("BRName", 50), sg_Quoted(grvText),
            t("Grp", 50), t("CostType", 50), t("VATInd", 50), f(rs.value(r, "CostExcl").toDouble()), f(units),
            f(rs.value(r, "PackCase").toDouble()), f(rs.value(r, "CasePall").toDouble()), f(rs.value(r, "CasePall").toDouble()),
            f(branchOnhand), f(totalOnhand), f(per(ytd[key(sc)], units)), f(per(mtd[key(sc, lc)], units)), f(onOrder[key(sc, lc)]), f(0),
            f(globalCost[key(sc, lc)]), f(sellExcl), f(sellIncl), f(gp), t("Supplier", 50), t("Name", 50), t("SaleItem", 1),
            t("PurchaseItem", 1)};
        return AddWorkRow(QStringLiteral(
                              "INSERT INTO %1 (StockCode, LinkCode, Description1, Description2, SuppCode, Status, VATCode, Barcode, "
                              "RuleLines, PrintSupp, Desc2, BRDet, Branch, BRName, GRVDetl, Grp, CostType, VATInd, CostExcl, Units, "
                              "PackCase, CasePall, Cases, TotalWH, Onhand, YTD, MTD, ORD, sMIN, GlobalCost, SellExcl, SellIncl, GP, "
                              "Supplier, Name, SaleItem, PurchaseItem) VALUES (")
                              .arg(flow().WorkTable()) +
                          values.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }

    bool Extract() override {
        const QString option = code(cmbOptions), seq = code(cmbSortSeq);
        const Sequence* sequence = &kSequences[1];
        for (const Sequence& s : kSequences)
            if (seq == QLatin1String(s.code)) sequence = &s;
        // Sales periods are calendar months ("yyyymm") of today.
        const QDate today = QDate::fromString(sg_GetDate(0), QStringLiteral("yyyy/MM/dd"));
        sCurrentPeriod = today.toString(QStringLiteral("yyyyMM"));
        sFromPeriod = sCurrentPeriod.left(4) + QStringLiteral("01");
        sToPeriod = sCurrentPeriod;
        if (sSourceBranch != QLatin1String("*ALL*")) line("Branch", cmbBranch);
        sInclEx = code(cmbIncEx) == QLatin1String("I") ? QStringLiteral("Incl") : QStringLiteral("Excl");
        line("Vat", sInclEx);
        const QString cost = code(cmbCost);
        line("COST", cost == QLatin1String("L") ? QStringLiteral("LAST COST")
                     : cost == QLatin1String("A") ? QStringLiteral("AVERAGE COST") : QStringLiteral("BUY COST"));
        const QString buy = code(cmbBuyItems);
        line("Items Printed", buy == QLatin1String("P") ? QStringLiteral("BUY ITEMS ONLY")
                              : buy == QLatin1String("S") ? QStringLiteral("SALE ITEMS ONLY") : QStringLiteral("ALL ITEMS (Buy and Sale)"));
        QString sql = itemQuery(QStringLiteral("'P','N'"));
        if (Criteria().selected) flow().Lines(Criteria().lines);
        sql += QStringLiteral(" ORDER BY T0.Supplier");
        if (*sequence->column) sql += QStringLiteral(", ") + QLatin1String(sequence->column);
        line("Sort Sequence", QLatin1String(sequence->text));
        brt::db::ResultSet items;
        if (!open(sql, QStringLiteral("STKMaster"), items)) return false;
        if (items.rowCount() == 0) {
            sg_ShowError(QStringLiteral("300006"), QStringLiteral("NO Data Found for Selection"), ReportCode(), QStringLiteral("ExtractData"));
            return false;
        }
        for (const auto& [o, comparison] : kOnhand)
            if (option == QLatin1String(o)) line("Total ONHAND", QLatin1String(comparison));
        if (!readLookups()) return false;
        if (!BeginWorkTable({{"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"Description1", "C", 150}, {"Description2", "C", 150},
                             {"SuppCode", "C", 50},  {"Status", "C", 1},    {"VATCode", "C", 2},        {"Barcode", "C", 25},
                             {"RuleLines", "C", 1},  {"PrintSupp", "C", 1}, {"Desc2", "C", 1},          {"BRDet", "C", 1},
                             {"Branch", "C", 5},     {"BRName", "C", 50},   {"GRVDetl", "C", 50},       {"Grp", "C", 50},
                             {"CostType", "C", 50},  {"VATInd", "C", 50},   {"CostExcl", "F", 0},       {"Units", "F", 0},
                             {"PackCase", "F", 0},   {"CasePall", "F", 0},  {"Cases", "F", 0},          {"TotalWH", "F", 0},
                             {"Onhand", "F", 0},     {"YTD", "F", 0},       {"MTD", "F", 0},            {"ORD", "F", 0},
                             {"sMIN", "F", 0},       {"GlobalCost", "F", 0}, {"SellExcl", "F", 0},      {"SellIncl", "F", 0},
                             {"GP", "F", 0},         {"Supplier", "C", 50}, {"Name", "C", 50},          {"SaleItem", "C", 1},
                             {"PurchaseItem", "C", 1}}))
            return false;
        StartProgress();
        for (int r = 0; r < items.rowCount(); ++r) {
            StepProgress(r + 1, items.rowCount());
            const QString sc = items.value(r, "StockCode").toString();
            const double units = items.value(r, "Units").toDouble();
            const double total = per(totOnhand[key(sc)], units), branchWh = per(whOnhand[key(sc)], units);
            if (!passes(option, total)) continue;
            if (items.value(r, "StockType").toString() != QLatin1String("P")) {
                if (!addRow(items, r, total, branchWh)) return false;
                continue;
            }
            // A parent is listed through its packs; without any it is a line itself.
            brt::db::ResultSet packs;
            QString childSql = itemQuery(QStringLiteral("'C'"), sc) + QStringLiteral(" AND T0.Branch = ") +
                               sg_Quoted(items.value(r, "Branch").toString()) + QStringLiteral(" ORDER BY T0.Units, T0.Supplier");
            if (*sequence->column) childSql += QStringLiteral(", ") + QLatin1String(sequence->column) + QStringLiteral(" DESC");
            if (!open(childSql, QStringLiteral("STKMaster"), packs)) return false;
            if (packs.rowCount() == 0) {
                if (!addRow(items, r, total, branchWh)) return false;
                continue;
            }
            // Whole packs from the largest down; the smallest pack takes what is left.
            std::vector<std::pair<double, double>> share(size_t(packs.rowCount()));  // total, warehouse
            double restTotal = totOnhand[key(sc)], restWh = whOnhand[key(sc)];
            for (int c = packs.rowCount() - 1; c >= 0; --c) {
                const double u = packs.value(c, "Units").toDouble();
                if (u == 0) continue;
                const bool last = c == 0;
                const double t = last ? restTotal / u : std::trunc(restTotal / u), w = last ? restWh / u : std::trunc(restWh / u);
                share[size_t(c)] = {t, w};
                restTotal -= t * u;
                restWh -= w * u;
            }
            for (int c = 0; c < packs.rowCount(); ++c) {
                if (!passes(option, share[size_t(c)].first)) continue;
                if (!addRow(packs, c, share[size_t(c)].first, share[size_t(c)].second)) return false;
            }
        }
        EndProgress();
        plan().data[1] = ReportDataSource::select(QStringLiteral("SELECT COUNT(DISTINCT SUPPLIER) AS TOTALSUPPLIERS FROM ") +
                                                  flow().WorkTable());
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU001)

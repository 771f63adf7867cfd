// "Consignment Accounts Report": for every consignment supplier, what the
// company owes it this period beside the value of its stock on hand in the
// five consignment branches, at average cost including VAT less the
// rebate.
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QLabel>
#include <cmath>
#include <map>

namespace {

// The branches of the stock columns, in column order.
constexpr const char* kStockBranches[] = {"01", "02", "03", "04", "100"};

int stockColumn(const QString& branch) {
    for (int i = 0; i < 5; ++i)
        if (branch.trimmed() == QLatin1String(kStockBranches[i])) return i;
    return -1;
}
double round4(double v) { return sg_RoundTo(4, v); }

class TfrmRCR007 : public TfrmReportBase {
public:
    TfrmRCR007()
        : TfrmReportBase(crd_FormSpec("RCR007", {.memo = "Print a Report of Consignment Accounts", .title = "Consignment Accounts Report",
                                                 .waitMessage = ""})) {}

private:
    int sPeriod = 0;

    void AddCriteriaLines() override { line(QStringLiteral("Valuation Date"), sg_GetDate(0)); }

    bool Extract() override {
        // Today's period is the session's current accounting period.
        sPeriod = gAP;
        const QString co = sg_Quoted(gCO);
        const QString consignment = QStringLiteral(" FROM CrdMaster T0 WHERE T0.CO = ") + co +
                                    QStringLiteral(" AND T0.Status = 'H' AND T0.Reason = 'GC'");
        brt::db::ResultSet accounts, balances, items, onHand, children;
        if (!crd_Open(accounts,
                      QStringLiteral("SELECT T0.*, T1.Category, T1.Description AS Description1, T2.BuyerCode, T2.BuyerName  FROM "
                                     "CrdMaster T0 LEFT OUTER JOIN CrdCategory T1 ON T1.CO = T0.CO AND T1.Category = T0.Category "
                                     "LEFT OUTER JOIN CrdBuyers T2 ON T2.CO = T0.CO AND T2.BuyerCode = T0.Buyer AND T2.BuyerType = 'H' "
                                     "WHERE T0.CO = ") +
                          co + QStringLiteral(" AND T0.Status = 'H' AND T0.Reason = 'GC' ORDER BY T0.Category, T2.BuyerCode, T0.Account "),
                      QStringLiteral("999999"), QStringLiteral("CrdMaster"), ReportCode(), QStringLiteral("PrintReport")))
            return false;
        if (accounts.empty()) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Stock Master Records on File"));
            return false;
        }
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing : %1 Records....").arg(accounts.rowCount()));
        // What the accounts' balances, items, on-hand quantities and pack
        // children are, each in one read.
        const QString ofSuppliers = QStringLiteral(" AND Supplier IN (SELECT T0.Account") + consignment + QStringLiteral(")");
        if (!crd_Open(balances,
                      QStringLiteral("SELECT Account, ISNULL(DCURR, 0) + ISNULL(D030, 0) + ISNULL(D060, 0) + ISNULL(D090, 0) + "
                                     "ISNULL(D120, 0) + ISNULL(D150, 0) + ISNULL(D180, 0) + ISNULL(DOVER, 0) AS Owing FROM CrdBalances "
                                     "WHERE CO = ") +
                          co + QStringLiteral(" AND AP = ") + sg_Quoted(QString::number(sPeriod)) +
                          QStringLiteral(" AND Account IN (SELECT T0.Account") + consignment + QStringLiteral(") ORDER BY RecID"),
                      QStringLiteral("999999"), QStringLiteral("CrdBalances"), ReportCode(), QStringLiteral("GetOpeningBalance")) ||
            !crd_Open(items,
                      QStringLiteral("SELECT RecID, Branch, StockCode, LinkCode, StockType, Supplier, AvgCostIncl, RebateAvgExcl, VATCode, "
                                     "Units FROM StkMaster WHERE CO = ") +
                          co + ofSuppliers + QStringLiteral(" AND StockType IN ('P','N') ORDER BY RecID"),
                      QStringLiteral("999999"), QStringLiteral("StkMaster"), ReportCode(), QStringLiteral("PrintReport")) ||
            !crd_Open(onHand,
                      QStringLiteral("SELECT B.Branch, B.StockCode, SUM(B.OnHand) AS Onhand FROM StkBalance B WHERE B.CO = ") + co +
                          QStringLiteral(" AND EXISTS (SELECT 1 FROM StkMaster M WHERE M.CO = B.CO AND M.Branch = B.Branch AND "
                                         "M.StockCode = B.StockCode AND M.StockType IN ('P','N')") +
                          ofSuppliers.mid(0).replace(QStringLiteral(" AND Supplier"), QStringLiteral(" AND M.Supplier")) +
                          QStringLiteral(") GROUP BY B.Branch, B.StockCode"),
                      QStringLiteral("999999"), QStringLiteral("StkBalance"), ReportCode(), QStringLiteral("GetOnhand")) ||
            !crd_Open(children,
                      QStringLiteral("SELECT Branch, StockCode, Supplier, Units FROM StkMaster WHERE CO = ") + co + ofSuppliers +
                          QStringLiteral(" AND StockType = 'C' ORDER BY RecID"),
                      QStringLiteral("300014"), QStringLiteral("StkMaster"), ReportCode(), QStringLiteral("GetChildItem")))
            return false;
        const auto key = [](const brt::db::ResultSet& rs, int r, const char* a, const char* b) {
            return rs.value(r, a).toString().trimmed().toUpper() + QLatin1Char('|') + rs.value(r, b).toString().trimmed().toUpper();
        };
        std::map<QString, double> owing, onHandOf;
        for (int r = 0; r < balances.rowCount(); ++r) owing.emplace(balances.value(r, "Account").toString().trimmed().toUpper(),
                                                                    balances.value(r, "Owing").toDouble());  // the first row
        for (int r = 0; r < onHand.rowCount(); ++r) onHandOf[key(onHand, r, "Branch", "StockCode")] = onHand.value(r, "Onhand").toDouble();
        // Per supplier its items; per pack (branch and code) its children's units and branches.
        std::map<QString, std::vector<int>> itemsOf;
        for (int r = 0; r < items.rowCount(); ++r) itemsOf[items.value(r, "Supplier").toString().trimmed().toUpper()].push_back(r);
        std::map<QString, std::vector<int>> childrenOf;
        for (int r = 0; r < children.rowCount(); ++r)
            childrenOf[key(children, r, "Supplier", "Branch") + QLatin1Char('|') + children.value(r, "StockCode").toString().trimmed().toUpper()]
                .push_back(r);
        std::map<QString, double> vatRates;
        const bool cost = sr_MayViewCost();

        flow().BatchRestart(1);
        if (!BeginWorkTable({{"Category", "C", 25}, {"Description1", "C", 150}, {"BuyerCode", "C", 25}, {"BuyerName", "C", 50},
                             {"Account", "C", 25}, {"Name", "C", 50}, {"TotalOwing", "F", 0}, {"Stk01", "F", 0}, {"Stk02", "F", 0},
                             {"Stk03", "F", 0}, {"Stk04", "F", 0}, {"Stk100", "F", 0}, {"TotalStk", "F", 0}, {"Difference", "F", 0}}))
            return false;
        StartProgress();
        for (int a = 0; a < accounts.rowCount(); ++a) {
            StepProgress(a + 1, accounts.rowCount());
            const QString account = accounts.value(a, "Account").toString().trimmed().toUpper();
            double stk[5] = {};
            const auto found = owing.find(account);
            const double totalOwing = found == owing.end() ? 0 : found->second;
            for (int r : itemsOf[account]) {
                const QString vatCode = items.value(r, "VATCode").toString().trimmed();
                auto rate = vatRates.find(vatCode);
                if (rate == vatRates.end()) rate = vatRates.emplace(vatCode, sfbrt_GetVATRate(vatCode, sg_GetDate(0))).first;
                // The rebate as the cost it is taken off: including VAT.
                const double rebate = items.value(r, "RebateAvgExcl").toDouble() * (1 + rate->second / 100.0);
                const double costIncl = items.value(r, "AvgCostIncl").toDouble();
                const QString branch = items.value(r, "Branch").toString().trimmed();
                const double qty = onHandOf[key(items, r, "Branch", "StockCode")];
                const auto addTo = [&](const QString& b, double value) {
                    const int c = stockColumn(b);
                    if (c >= 0) stk[c] = round4(stk[c] + value);
                };
                if (items.value(r, "StockType").toString().trimmed().toUpper() == QLatin1String("N")) {
                    addTo(branch, sg_RoundTo(3, qty * round4(costIncl - rebate)));
                    continue;
                }
                // A pack: its quantity shared out over its children, in
                // ten-thousandths, the first child that fits taking the most.
                double rest = std::round(qty * 10000.0);
                for (int ch : childrenOf[account + QLatin1Char('|') + branch.toUpper() + QLatin1Char('|') +
                                         items.value(r, "StockCode").toString().trimmed().toUpper()]) {
                    const double units = children.value(ch, "Units").toDouble();
                    if (rest > 0 && rest < units * 10000.0) continue;
                    const double each = units == 0 ? 0 : std::round(rest / units);
                    rest = std::round(rest - units * each);
                    const double line = std::round((costIncl - rebate) * units * 10000.0);
                    addTo(children.value(ch, "Branch").toString(), std::round(each * line / 10000.0) / 10000.0);
                }
            }
            if (!cost) std::fill(std::begin(stk), std::end(stk), 0.0);
            const double totalStk = stk[0] + stk[1] + stk[2] + stk[3] + stk[4];
            const auto text = [&](const char* column) { return accounts.value(a, column).toString(); };
            if (!AddWorkValues({text("Category"), text("Description1"), text("BuyerCode"), text("BuyerName"), text("Account"),
                                text("Name"), totalOwing, stk[0], stk[1], stk[2], stk[3], stk[4], totalStk, totalOwing - totalStk}))
                return false;
        }
        EndProgress();
        lblCnt()->hide();
        ClearStatus();
        line(QStringLiteral("Date"), sg_GetDate(0));
        line(QStringLiteral("Cost Used"), cost ? QStringLiteral("Average Cost Incl") : QStringLiteral("Not shown: no right to view cost"));
        return EndWorkTable();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR007)

// "Sales Representative Summary Report": per branch and sales
// representative the cash and account sales and returns, nett sales, cost,
// discounts, profit and GP%, the rep's minimum sales value and commission
// percentage, the commission earned and the lines of each type.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/TillReports.h"

#include <QCheckBox>

namespace {

const ReportFormSpec kSpec{.code = "RPS006",
                           .caption = "Sales Representative Summary Report",
                           .memo = "SALES REPRESENTATIVE SUMMARY REPORT",
                           .title = "Sales representative summary report",
                           .confirm = "Print Sales Representative Summary Report?",
                           .waitMessage = "Printing Report. Please Wait...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::StockAll, .alias = "T3"}};

QString typeSum(const char* txTp, const QString& value) {
    return QStringLiteral("ISNULL(SUM(CASE WHEN T0.TxTp = '%1' THEN %2 END), 0)").arg(QLatin1String(txTp), value);
}

class TfrmRPS006 : public TfrmReportBase {
public:
    TfrmRPS006() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::SalesLoginOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        chkCommission = addCheckBox("chkCommission", "  Only Reps marked for Commission");
        chkMiscItem = addCheckBox("chkMiscItem", "  Include Service/ Miscellaneous Items");
        chkVAS = addCheckBox("chkVAS", "  Show VAS Sales ONLY");
        cmbReportType = addCombo("cmbReportType", "Report Type", {"E - Exclusive Values", "I - Inclusive Values"});
    }

private:
    BrtComboBox *cmbBranch, *cmbReportType;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox *chkCommission, *chkMiscItem, *chkVAS;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Validate() override {
        ClearStatus();
        return til_CheckRepDates(*this, edFromDate, edToDate);
    }
    bool Extract() override {
        const bool commission = chkCommission->isChecked();
        line("Sales Rep(s)", commission ? QStringLiteral("Marked for Commission") : QStringLiteral("ALL Salesreps"));
        const bool excl = code(cmbReportType) == QLatin1String("E");
        const QString v = excl ? QStringLiteral("T0.LineTotalExcl") : QStringLiteral("T0.LineTotalIncl");
        const QString c = excl ? QStringLiteral("T0.TotalCostExcl") : QStringLiteral("T0.TotalCostIncl");
        const auto s = [](const QString& x) { return til_Signed(x); };
        const QString profit = s(QStringLiteral("T0.Profit")), lineExcl = s(QStringLiteral("T0.LineTotalExcl"));
        QString sql = QStringLiteral("SELECT T0.SourceBranch, T2.BRName, T0.SalesRep AS RepCode, T1.RepName, ") +
                      typeSum("POSCSH", v) + QStringLiteral(" AS CashSales, ") + typeSum("POSCSR", v) +
                      QStringLiteral(" AS CashReturns, ") + typeSum("POSASL", v) + QStringLiteral(" AS AccSales, ") +
                      typeSum("POSART", v) + QStringLiteral(" AS AccReturns, ISNULL(") + s(v) + QStringLiteral(", 0) AS NettSales, ") +
                      sr_CostColumn(QStringLiteral("ISNULL(") + s(c) + QStringLiteral(", 0)"), QStringLiteral("TotalCost")) +
                      QStringLiteral(", T1.BaseLimit AS MinSalesValue, T1.TargetPerc AS CommissionPerc, ");
        // The threshold counts the profit of a rep not marked for commission negative.
        sql += QStringLiteral(
                   "CASE WHEN SUM(CASE WHEN T0.TxTp IN ('POSCSH','POSASL') AND T1.EarnComm = 'Y' THEN T0.Profit ELSE T0.Profit * -1 "
                   "END) > T1.BaseLimit THEN (") +
               profit + QStringLiteral(" - T1.BaseLimit) * (T1.TargetPerc / 100) ELSE 0 END AS EarnedCommission, ") +
               s(QStringLiteral("T0.LineDiscount")) + QStringLiteral(" AS TotalLineDiscount, ") + s(QStringLiteral("T0.TotalDiscount")) +
               QStringLiteral(" AS TotalDiscount, ") + sr_ProfitColumn(profit, QStringLiteral("TotalProfit")) + QStringLiteral(", ") +
               sr_ProfitColumn(QStringLiteral("ISNULL(ROUND(CASE WHEN %1 <> 0 AND %2 <> 0 THEN %2 / %1 * 100 END, 2), 0)")
                                    .arg(lineExcl, profit),
                                QStringLiteral("TotalGP"));
        const std::pair<const char*, const char*> counts[] = {
            {"POSCSH", "CashSaleCnt"}, {"POSCSR", "CashReturnsCnt"}, {"POSASL", "AccSalesCnt"}, {"POSART", "AccReturnsCnt"}};
        for (const auto& [txTp, name] : counts)
            sql += QStringLiteral(", COUNT(CASE WHEN T0.TxTp = '%1' THEN 1 END) AS %2").arg(QLatin1String(txTp), QLatin1String(name));
        sql += QStringLiteral(" FROM DOCDetails T0") + til_RepJoin(commission, QStringLiteral("T1"));
        sql += QStringLiteral(
            " LEFT OUTER JOIN SysBranch T2 ON T2.CO = T0.CO AND T2.Branch = T0.SourceBranch LEFT OUTER JOIN STKMaster T3 ON "
            "T3.CO = T0.CO AND T3.Branch = T0.SourceBranch AND T3.StockCode = T0.StockCode AND T3.LinkCode = T0.LinkCode WHERE "
            "T0.CO = ") +
               sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.SourceBranch"), QStringLiteral("Branch(s)"));
        if (const QString f = edFromDate->text().trimmed(); !f.isEmpty()) {
            sql += QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(f);
            line("Sales Start Date", f);
        }
        if (const QString t = edToDate->text().trimmed(); !t.isEmpty()) {
            sql += QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(t);
            line("Sales End Date", t);
        }
        sql += til_RepLineConditions(chkMiscItem->isChecked(), chkVAS->isChecked()) + criteriaSQL();
        return UseSelect(sql + QStringLiteral(" GROUP BY T0.SourceBranch, T2.BRName, T0.SalesRep, T1.RepName, T1.BaseLimit, "
                                              "T1.TargetPerc ORDER BY T2.BRName, T0.SalesRep"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS006)

// "Reports : Laybye Valuation": every open laybye of the company with what
// is paid and owed and, for users who may see profit, its cost and profit.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reports/sales/LaybyeReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RPS041",
                           .caption = "Reports : Laybye Valuation",
                           .memo = "Print a Laybye Valuation Report",
                           .title = "Laybye Valuation Report",
                           .confirmFirst = true,
                           .waitMessage = "Please wait while report loads..."};

class TfrmRPS041 : public TfrmReportBase {
public:
    TfrmRPS041() : TfrmReportBase(kSpec) {
        cmbPrintProfit = addCombo("cmbPrintProfit", "Print Profit", {"Y - Yes", "N - No"});
    }

private:
    BrtComboBox* cmbPrintProfit;
    QString sPrintProfit;

    // A user who may not view profit gets "N" whatever the combo shows.
    void ReadCriteria() override { sPrintProfit = sr_MayViewProfit() ? code(cmbPrintProfit) : QStringLiteral("N"); }
    void AddCriteriaLines() override { line("Print Profit", cmbPrintProfit); }
    bool Extract() override {
        // GP over a zero total is no number: it prints blank.
        return UseSelect(QStringLiteral("SELECT T0.Branch, T0.LBCustNo, T1.Name, T0.LBNo, T0.OpenBalance, T0.Paid, T0.Balance, T0.DocNo, ") +
                         sr_CostColumn(QStringLiteral("T0.CostExcl"), QStringLiteral("CostExcl")) + QStringLiteral(", ") +
                         sr_CostColumn(QStringLiteral("T0.CostIncl"), QStringLiteral("CostIncl")) + QStringLiteral(", ") +
                         sr_ProfitColumn(QStringLiteral("T0.Profit"), QStringLiteral("Profit")) + QStringLiteral(", ") +
                         sr_ProfitColumn(QStringLiteral("SUM(T0.Profit / NULLIF(T0.OpenBalance, 0) * 100)"), QStringLiteral("GP")) +
                         QStringLiteral(", ") + sg_Quoted(sPrintProfit) + QStringLiteral(" AS PrintProfit FROM POSLBHead T0 WITH (NOLOCK)") +
                         QLatin1String(kLbCustomerJoin) + QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) +
                         QStringLiteral(" AND T0.Status = 'O' GROUP BY T0.Branch, T0.LBCustNo, T1.Name, T0.LBNo, T0.OpenBalance, T0.Paid, T0.Balance, "
                                        "T0.DocNo, T0.CostExcl, T0.CostIncl, T0.Profit"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS041)

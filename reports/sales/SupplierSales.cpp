#include "reports/sales/SupplierSales.h"

#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/forms/ReportShapes.h"

#include <QLineEdit>

QString sal_SupplierSalesDateError(const SupplierSalesJob& job) {
    if (job.fromDate.trimmed().isEmpty()) return QStringLiteral("From-Date CANNOT be *BLANK ");
    if (job.toDate.trimmed().isEmpty()) return QStringLiteral("To-Date CANNOT be *BLANK");
    if (job.fromDate.trimmed() > job.toDate.trimmed()) return QStringLiteral("From-Date CANNOT be Greater Than Then To-Date");
    return {};
}

ReportResult sal_PrintSupplierSales(const SupplierSalesKind& kind, const SupplierSalesJob& job, QString& error) {
    error = sal_SupplierSalesDateError(job);
    if (!error.isEmpty()) return {};
    ReportPrintFlow flow(QLatin1String(kind.code));
    flow.Begin();
    const QString supplier = job.supplier.trimmed();
    flow.Line(QStringLiteral("Report Type"), QStringLiteral("Details"));
    flow.Line(QStringLiteral("From Date"), job.fromDate.trimmed());
    flow.Line(QStringLiteral("To Date"), job.toDate.trimmed());
    flow.Line(QStringLiteral("Supplier"), supplier.isEmpty() ? QStringLiteral("*ALL*") : supplier);
    // Both join the supplier's creditor record of the creditor-share branch,
    // where the suite keeps its creditors; GP is blank on a line without sales.
    QString sql = QStringLiteral("SELECT ") + QLatin1String(kind.columns) + QStringLiteral(", ");
    for (const char* cost : kind.costs)
        sql += sr_CostColumn(QStringLiteral("T0.") + QLatin1String(cost), QLatin1String(cost)) + QStringLiteral(", ");
    sql += QLatin1String(kind.totals) + QStringLiteral(", ") + sr_ProfitColumn(QStringLiteral("T0.Profit"), QStringLiteral("Profit")) +
           QStringLiteral(", ") +
                  sr_ProfitColumn(QStringLiteral("CASE WHEN T0.LineTotalExcl <> 0 THEN (T0.LineTotalExcl - T0.TotalCostExcl) / "
                                                 "T0.LineTotalExcl * 100 ELSE NULL END"),
                                  QStringLiteral("GP")) +
           QStringLiteral(
                      " FROM DOCDetails T0 INNER JOIN STKMaster T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.StockCode = "
                      "T0.StockCode AND T1.LinkCode = T0.LinkCode INNER JOIN CRDMaster T2 ON T2.CO = T1.CO AND T2.Branch = ") +
                  sg_Quoted(gCreditorBranch) + QStringLiteral(" AND T2.ACCOUNT = T1.Supplier WHERE T0.CO = ") + sg_Quoted(gCO);
    if (job.branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(job.branch);
    sql += QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(job.fromDate.trimmed()) + QStringLiteral(" AND T0.TranDate <= ") +
           sg_Quoted(job.toDate.trimmed());
    if (!supplier.isEmpty()) sql += QStringLiteral(" AND T1.Supplier = ") + sg_Quoted(supplier);
    sql += QStringLiteral(" AND T0.TxTp IN ('POSCSH', 'POSASL') ORDER BY ") + QLatin1String(kind.orderBy);
    flow.UseSelect(sql);
    ReportPlan& plan = flow.Plan();
    plan.title = QLatin1String(kind.code);
    if (supplier.isEmpty()) plan.account = QStringLiteral("ALL");
    plan.outputType = job.outputType;
    ReportResult result = flow.Print(QStringLiteral("RPT"));
    if (!result.ok()) error = result.errorText;
    return result;
}

SupplierSalesForm::SupplierSalesForm(const ReportFormSpec& spec, const SupplierSalesKind& kind,
                                     bool (*unit)(const SupplierSalesJob&, QString&))
    : TfrmReportBase(spec), kind_(kind), unit_(unit) {
    edFromDate = addDateEdit("edFromDate", "From Date");
    edToDate = addDateEdit("edToDate", "To Date");
    edAccount = addAccountEdit("edAccount", "Account No.", AccountRule{.hint = "Blank For All Accounts"}, [this] { accountCheck(); });
    addHint("lblHint", "[ Blank For All Accounts ]");
    // The sales of the user's own branch: the creditor-share branch that the
    // combo would start on (head office) sells nothing.
    cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginHeadOfficeY);
}

void SupplierSalesForm::OnShow() {
    sr_Today({edFromDate, edToDate});
    edAccount->setFocus();
}

// Leaving the account: "?" opens the pick list; an account is looked up and
// one without a name is refused on the status bar (the run still goes on).
void SupplierSalesForm::accountCheck() {
    ClearStatus();
    sg_ClearReturnVars(QString());
    if (edAccount->text().trimmed() == QLatin1String("?") && !accountPick(edAccount, QString())) edAccount->clear();
    if (edAccount->text().trimmed().isEmpty()) {
        AccountName(edAccount)->clear();
        return;
    }
    if (accountLookUp(edAccount).isEmpty()) {
        ShowStatus(QStringLiteral("Error"), QStringLiteral("Creditor Account Number is INVALID"));
        edAccount->setFocus();
    }
}

bool SupplierSalesForm::Validate() {
    accountCheck();
    return true;
}

bool SupplierSalesForm::Extract() {
    const SupplierSalesJob job{edAccount->text().trimmed(), sSourceBranch, edFromDate->text().trimmed(), edToDate->text().trimmed()};
    QString error;
    ShowWaitMessage();
    if (unit_(job, error))
        ShowStatus(QStringLiteral("Msg"), QLatin1String(kind_.successMessage));
    else
        ShowStatus(QStringLiteral("Error"), error);
    return false;  // the unit ran the report
}

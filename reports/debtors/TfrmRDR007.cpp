// "Debtors Report : Document Summary": the invoices and credit notes of a
// date range, credit notes negated, with profits, without, or with net cost
// and rebates.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

const ReportFormSpec kSpec{.code = "RDR007",
                           .caption = "Debtors Report : Document Summary",
                           .memo = "Print a summary of Debtor Invoices & Credit Notes",
                           .title = "Debtors Document Summary",
                           .printItem = "Print Report"};

const std::vector<WorkColumn> kColumns = {
    {"TranDate", "C", 10},     {"Account", "C", 20},     {"Name", "C", 50},        {"TxTp", "C", 6},
    {"DocNo", "C", 15},        {"TotalExcl", "F", 0},    {"TotalIncl", "F", 0},    {"TotalExempt", "F", 0},
    {"TotalVAT", "F", 0},      {"DTOUser", "C", 10},     {"DocDiscount", "F", 0},  {"TotalCostExcl", "F", 0},
    {"TotalRebAmnt", "F", 0},  {"NetProfit", "F", 0},    {"Profit", "F", 0},       {"GP", "F", 0},
    {"CashSales", "F", 0},     {"CashReturns", "F", 0},  {"AccountSales", "F", 0}, {"AccountReturns", "F", 0},
    {"SourceBranch", "C", 8},  {"PrtProfit", "C", 1},    {"Salesrep", "C", 40},    {"Supervisor", "C", 10},
};

// The types a document type and a sales type read.
QString typesOf(const QString& docType, const QString& saleType) {
    if (docType == QLatin1String("B")) return QLatin1String(kDebSalesTypes);
    const bool invoices = docType == QLatin1String("I");
    if (saleType == QLatin1String("B")) return invoices ? QStringLiteral("'POSCSH'") : QStringLiteral("'POSCSR'");
    if (saleType == QLatin1String("C")) return invoices ? QStringLiteral("'POSASL'") : QStringLiteral("'POSART'");
    return invoices ? QStringLiteral("'POSASL','POSCSH'") : QStringLiteral("'POSART','POSCSR'");
}

class TfrmRDR007 : public TfrmReportBase {
public:
    TfrmRDR007() : TfrmReportBase(kSpec), table_(QStringLiteral("RDR007"), kColumns) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbBranch = addBranchCombo("Source Branch", {.firstEntry = "ALL Branches", .home = HomeBranch::Login});
        cmbDocType = addCombo("cmbDocType", "Document Type",
                              {"I - Invoices Only", "C - Credit Notes Only", "B - Both Invoices & Credit Notes"}, 2);
        cmbSaleType = addCombo("cmbSaleType", "Sales Type",
                               {"A - ALL Documents", "B - Cash Sale/Return Documents", "C - Account Sale/Return Document"});
        const AccountRule rule{.lookup = AccountLookup::Debtor, .nameEdit = "edFromName", .clearPanel = true, .questionMark = true,
                               .refocus = true};
        edFromAccount = addAccountEdit("edFromAccount", "From Account No.", rule);
        AccountRule to = rule;
        to.nameEdit = "edToName";
        edToAccount = addAccountEdit("edToAccount", "To Account No.", to);
        addHint("lblAccounts", "[ Leave From and To Account No Blank for All Accounts ]");
        chkExportDocs = addCheckBox("chkExportDocs", "[ Include Documents ]", "Export Documents Only");
        chkBelowCost = addCheckBox("chkBelowCost", "", "  Below Cost");
        rbReportType = addRadioButtons("[ Report Type ]", {{"rbPrtProfit", "Print Documents - With Profits"},
                                                           {"rbNetCostReport", "Print Documents - With Net Cost and Rebates"},
                                                           {"rbPrtNoProfit", "Print Documents - Without Profits"}});
    }

private:
    QLineEdit *edFromDate, *edToDate, *edFromAccount, *edToAccount;
    BrtComboBox *cmbBranch, *cmbDocType, *cmbSaleType;
    QCheckBox *chkExportDocs, *chkBelowCost;
    std::vector<QRadioButton*> rbReportType;
    WindowWorkTable table_;

    void OnShow() override {
        for (QLineEdit* e : {edFromDate, edToDate}) e->setText(sg_GetDate(-1));
        edFromDate->setFocus();
    }
    bool Extract() override {
        const QString docType = code(cmbDocType), saleType = code(cmbSaleType);
        const QString repType = rbReportType[1]->isChecked() ? QStringLiteral("3") : rbReportType[2]->isChecked() ? QStringLiteral("2")
                                                                                                                  : QStringLiteral("1");
        const bool prtProfit = repType != QLatin1String("2");
        line("Selected Branch", cmbBranch);
        line("Date Range", edFromDate->text() + QStringLiteral(" - ") + edToDate->text());
        line("Document Type", cmbDocType);
        line("Sale Type", cmbSaleType);
        const QString from = edFromAccount->text().trimmed(), to = edToAccount->text().trimmed();
        if (!from.isEmpty()) line(" From Account", accountLine(edFromAccount));
        if (!to.isEmpty()) line("To Account", accountLine(edToAccount));
        if (chkExportDocs->isChecked()) line("Selected Documents", "Export Documents Only");
        if (chkBelowCost->isChecked()) line("Selected Documents", "BELOW COST DOCUMENTS");
        if (!table_.Create()) return false;
        QString sql = QStringLiteral(" SELECT T0.*, T1.RepName,  (T0.[TotalRebAmnt]+T0.[Profit]) AS NetProfit  FROM DOCHeader T0 "
                                     "LEFT OUTER JOIN SYSSalesReps T1 ON T1.CO = T0.CO AND T1.Branch = T0.SourceBranch AND "
                                     "T1.RepCode = T0.SalesRep");
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T1.Branch = ") + sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.SourceBranch")) +
               QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(edFromDate->text()) + QStringLiteral(" AND T0.TranDate <= ") +
               sg_Quoted(edToDate->text());
        if (!from.isEmpty()) sql += QStringLiteral(" AND T0.Account >= ") + sg_Quoted(from);
        if (!to.isEmpty()) sql += QStringLiteral(" AND T0.Account <= ") + sg_Quoted(to);
        sql += QStringLiteral(" AND T0.TxTp IN (") + typesOf(docType, saleType) + QLatin1Char(')');
        if (chkExportDocs->isChecked()) sql += QStringLiteral(" AND T0.VATINDICATOR = 'N'");
        if (chkBelowCost->isChecked()) sql += QStringLiteral(" AND T0.PROFIT <= 0");
        brt::db::ResultSet rs;
        // A failed read stops the run: no report of an empty table.
        if (!deb_Open(*this, sql + QStringLiteral(" ORDER BY T0.DOCNO"), QStringLiteral("SQL Error on Table: DocHEader :-"), QStringLiteral("ExtractData"), rs))
            return false;
        if (rs.rowCount() == 0 && !sg_AskYesNo(QStringLiteral("Confirm"), QStringLiteral("No Records Found, Print Report?"))) return false;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data....."));
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const auto f = [&](const char* c) { return rs.value(r, QLatin1String(c)); };
            const QString txTp = f("TxTp").toString().trimmed().toUpper();
            const double s = deb_IsReturn(txTp) ? -1 : 1;
            const auto n = [&](const char* c) { return s * rs.value(r, QLatin1String(c)).toDouble(); };
            const double incl = n("TotalIncl");
            table_.WriteRow({f("TranDate"), f("Account"), f("Name"), f("TxTp"), f("DocNo"), n("TotalExcl"), incl, n("TotalExempt"),
                             n("TotalVAT"), f("DTOUser"), n("DocDiscount"), n("TotalCostExcl"), n("TotalRebAmnt"), n("NetProfit"),
                             n("Profit"), deb_GP(f("Profit").toDouble(), f("TotalExcl").toDouble()),
                             txTp == QLatin1String("POSCSH") ? incl : 0, txTp == QLatin1String("POSCSR") ? incl : 0,
                             txTp == QLatin1String("POSASL") ? incl : 0, txTp == QLatin1String("POSART") ? incl : 0, f("SourceBranch"),
                             prtProfit && sr_MayViewProfit() ? QStringLiteral("Y") : QStringLiteral("N"), f("RepName"), f("Supervisor")});
        }
        const bool filled = table_.Flush();
        EndProgress();
        if (!filled) return false;
        plan().templateName = repType == QLatin1String("3") ? QStringLiteral("RDR007A") : QStringLiteral("RDR007B");
        return UseSelect(sr_WorkTableSelect(table_.Name(), deb_Names(kColumns), {"TotalCostExcl"}, {"NetProfit", "Profit", "GP"},
                                            !prtProfit));
    }
    void AfterReport() override {
        TfrmReportBase::AfterReport();
        table_.Drop();
        for (QLineEdit* e : {edFromAccount, edToAccount})
            if (!e->text().trimmed().isEmpty()) {
                e->clear();
                AccountName(e)->clear();
            }
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR007)

// "Creditor Open Item Balances": each creditor's balance as the database
// computes it against the balance of its transactions (two procedures);
// where they differ by a unit or more, the creditor's open items with a
// running balance, for the template CRD543.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <cmath>
#include <optional>

namespace {

ReportFormSpec spec() {
    ReportFormSpec s = crd_FormSpec("RCR034", {.memo = "Print a Report of Supplier Open Item Balances.",
                                               .title = "Creditor Open Item Audit Report"});
    s.templateName = "CRD543";
    return s;
}

class TfrmRCR034 : public TfrmReportBase {
public:
    TfrmRCR034()
        : TfrmReportBase(spec()) {
        edAccount = addAccountEdit("edAccount", "Account",
                                   {.lookup = AccountLookup::Frame, .nameCaption = "Creditors Name", .hint = "**Optional..."});
        cmbDetails = addCombo("cmbDetails", "Print Details", {"Y - Yes", "N - No"});
    }

private:
    QLineEdit* edAccount;
    BrtComboBox* cmbDetails;

    // BALANCE of the procedure's one row; none when the call failed (shown).
    std::optional<double> balanceOf(const QString& procedure, const QStringList& args) {
        QStringList quoted;
        for (const QString& a : args) quoted << sg_Quoted(a);
        try {
            const auto rs = gData.Brantel.OpenDataSet(QStringLiteral("EXEC ") + procedure + QLatin1Char(' ') + quoted.join(QLatin1Char(',')));
            return rs.rowCount() ? rs.value(0, QStringLiteral("BALANCE")).toDouble() : 0.0;
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("Error reading procedure ") + procedure + kCR + e.message(), ReportCode(),
                         QStringLiteral("GetCRDBalances"));
            return std::nullopt;
        }
    }

    void AddCriteriaLines() override {
        if (!edAccount->text().trimmed().isEmpty()) line(QStringLiteral("Account"), accountLine(edAccount));
    }
    bool Extract() override {
        QString sql = QStringLiteral("SELECT ACCOUNT, NAME FROM CRDMASTER WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND BRANCH = ") +
                      sg_Quoted(gCreditorBranch);
        const QString account = accountCriterion(edAccount);
        if (!account.isEmpty()) sql += QStringLiteral(" AND ACCOUNT  = ") + sg_Quoted(account);
        brt::db::ResultSet creditors;
        if (!crd_Open(creditors, sql + QStringLiteral(" ORDER BY ACCOUNT"), QStringLiteral("999999"), QStringLiteral("CRDMASTER"), ReportCode(),
                      QStringLiteral("PrintReport")))
            return false;
        if (creditors.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Creditor(s) Found!"));
            return false;
        }
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing Creditors : %1 Records....").arg(creditors.rowCount()));
        const QString details = code(cmbDetails) == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("Y");
        if (!BeginWorkTable({{"ACCOUNT", "C", 25},     {"NAME", "C", 50},       {"TRANDATE", "C", 25},   {"TXTP", "C", 6},
                             {"DOCNO", "C", 25},       {"REFERENCE", "C", 50},  {"DETAILS", "C", 50},    {"DEBIT", "F", 0},
                             {"CREDIT", "F", 0},       {"BALANCE", "F", 0},     {"SOURCEBRANCH", "C", 10}, {"PAYMENTDUE", "C", 10},
                             {"ALLOCBALANCE", "F", 0}, {"TXNO", "I", 0},        {"ACCBALANCE", "F", 0},  {"PrtDetails", "C", 1},
                             {"TXANBALANCE", "F", 0},  {"VARIANCE", "F", 0},    {"NUMACCOUNTS", "I", 0}}))
            return false;
        const QString table = flow().WorkTable();
        int listed = 0;
        StartProgress();
        for (int k = 0; k < creditors.rowCount(); ++k) {
            StepProgress(k + 1, creditors.rowCount());
            const QString acc = creditors.value(k, 0).toString().trimmed(), name = creditors.value(k, 1).toString();
            ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing Transactions for : ") + acc + QStringLiteral("..."));
            // A balance that cannot be read is no balance of 0: the audit stops.
            const auto balance = balanceOf(QStringLiteral("SupplierBalance"), {gCO, acc, QString::number(gAP)});
            if (!balance) return false;
            const auto tranBalance = balanceOf(QStringLiteral("SupplierTransactionsBalance"), {gCO, gCreditorBranch, acc});
            if (!tranBalance) return false;
            const double variance = *balance - *tranBalance;
            if (std::trunc(variance) == 0) continue;
            brt::db::ResultSet items;
            if (!crd_Open(items,
                          QStringLiteral("SELECT * FROM CRDTXANS WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND BRANCH = ") +
                              sg_Quoted(gCreditorBranch) + QStringLiteral(" AND ACCOUNT  = ") + sg_Quoted(acc) +
                              QStringLiteral(" AND ROUND(BALANCE,0) <> 0 ORDER BY ACCOUNT, TRANDATE, RECID "),
                          QStringLiteral("999999"), QStringLiteral("CRDTXANS"), ReportCode(), QStringLiteral("PrintReport")))
                return false;
            // Every item read is printed, so the running balance adds up
            // with the lines above it.
            double running = 0;
            for (int r = 0; r < items.rowCount(); ++r) {
                const auto v = [&](const char* c) { return items.value(r, QLatin1String(c)); };
                const auto text = [&](const char* c) { return v(c).toString(); };
                const QString drCr = v("DrCr").toString().trimmed();
                const double open = v("Balance").toDouble();
                double debit = 0, credit = 0;
                if (drCr == QLatin1String("D")) {
                    debit = open;
                    running -= open;
                } else if (drCr == QLatin1String("C")) {
                    credit = open;
                    running += open;
                }
                // NUMACCOUNTS, 0 here, is set once the last row is in.
                if (!AddWorkValues({acc, name, text("TranDate"), text("TxTp"), text("DocNo"), text("Reference"), text("Details"), debit,
                                    credit, running, text("SourceBranch"), text("PaymentDue"), open, v("TxNo").toLongLong(), *balance,
                                    details, *tranBalance, variance, 0}))
                    return false;
            }
            if (items.rowCount() > 0) ++listed;
        }
        EndProgress();
        if (!AddWorkRow(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET NUMACCOUNTS = ") + sg_Quoted(QString::number(listed))))
            return false;
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR034)

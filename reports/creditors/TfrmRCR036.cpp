// "Creditors Transaction Detail Report": the creditor transactions of a
// period range, one line per transaction with its debit or credit and the
// ageing buckets stored with it, optionally of one creditor and of the
// ticked transaction types, in the chosen sequence.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/CheckListCombo.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QRadioButton>

namespace {

// Every sequence ends on the date and the entry, so equal keys keep the
// order they were posted in.
const std::pair<const char*, const char*> kSequences[] = {
    {"rbAccount", " ORDER BY T0.Account, T0.TranDate, T0.RecID"},
    {"rbTransactionDate", " ORDER BY T0.TranDate, T0.RecID"},
    {"rbTransactionType", " ORDER BY T0.TxTp, T0.TranDate, T0.RecID"},
    {"rbReference", " ORDER BY T0.Reference, T0.TranDate, T0.RecID"},
};

}  // namespace

// The condition of the ticked types ("" none ticked: every type); at most 50.
QString rcr036_TypeCondition(const QStringList& ticked) {
    QStringList codes;
    for (const QString& item : ticked) {
        if (codes.size() == 50) break;
        codes << sg_Quoted(item.section(QStringLiteral(" | "), 0, 0).trimmed());
    }
    if (codes.isEmpty()) return {};
    if (codes.size() == 1) return QStringLiteral(" AND T0.TxTp = ") + codes.front();
    return QStringLiteral(" AND T0.TxTp IN ( ") + codes.join(QLatin1Char(',')) + QStringLiteral(")");
}

namespace {

class TfrmRCR036 : public TfrmReportBase {
public:
    TfrmRCR036()
        : TfrmReportBase(crd_FormSpec("RCR036", {.memo = "Print Creditors Transaction Detail Report",
                                                 .title = "Creditors : Transaction Detail Report",
                                                 .waitMessage = "Report Printing. Please wait...."})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginHeadOfficeY);
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Frame, .hint = "**Optional..."});
        edAccount->setMaxLength(10);
        addHint("lblAccountHint", QStringLiteral(" [Leave Account No. BLANK For All Accounts]"));
        edAPFrom = addPeriodEdit("edAPFrom", "From Period", "From Period is Invalid");
        edAPTo = addPeriodEdit("edAPTo", "To Period", "To Period is Invalid");
        periodRange(edAPFrom, edAPTo);
        clTxTp = new TCheckListCombo(this);
        clTxTp->setObjectName(QStringLiteral("clTxTp"));
        addField(QStringLiteral("Transaction Type"), clTxTp, {clTxTp});
        sequence = addRadioButtons("[ Print Sequence ]", {{"rbAccount", "Account"}, {"rbTransactionDate", "Transaction Date"},
                                                          {"rbTransactionType", "Transaction Type"}, {"rbReference", "Reference"}},
                                   1);
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edAccount, *edAPFrom, *edAPTo;
    TCheckListCombo* clTxTp;
    std::vector<QRadioButton*> sequence;
    int sTxTpCnt = 0;

    void OnShow() override {
        loadTypes();
        edAPFrom->setText(QString::number(gAP));
        edAPTo->setText(QString::number(gAP));
        periodExit(edAPFrom);
        periodExit(edAPTo);
        edAPFrom->setFocus();
    }
    // The creditor transaction types, none ticked.
    void loadTypes() {
        clTxTp->clearItems();
        brt::db::ResultSet types;
        try {
            types = gData.Brantel.OpenDataSet(
                QStringLiteral("SELECT TxTp, TxTpDesc FROM SysTxTp WITH (NOLOCK) WHERE ModCode = 'CRD' ORDER BY TxTp "));
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("RCR036"), QStringLiteral("SQL Error Reading Data for clTxTp :\r") + e.message(), ReportCode(),
                         QStringLiteral("LoadCombo"));
            return;
        }
        for (int r = 0; r < types.rowCount(); ++r)
            clTxTp->addCheckItem(types.value(r, 0).toString().trimmed() + QStringLiteral(" | ") + types.value(r, 1).toString().trimmed());
    }
    bool Validate() override {
        if (edAPFrom->text().trimmed().toInt() == 0 || edAPTo->text().trimmed().toInt() == 0)
            return refuse(edAPFrom, QStringLiteral("From/To Period Cannot Be Zero!"));
        // An account not on file: the pick list at the typed text; the
        // creditor picked is taken.
        if (!edAccount->text().trimmed().isEmpty() && AccountName(edAccount)->text().trimmed().isEmpty() &&
            !accountPick(edAccount, edAccount->text().trimmed())) {
            accountNotFound(edAccount);
            return false;
        }
        sTxTpCnt = int(clTxTp->checkedItems().size());
        return true;
    }
    void AddCriteriaLines() override {
        line(QStringLiteral("SourceBranch"), cmbBranch);
        line(QStringLiteral("Account"), accountLine(edAccount));
        line(QStringLiteral("From Period"), edAPFrom->text().trimmed() + QStringLiteral(" - ") + Edit(QStringLiteral("edAPFromDates"))->text());
        line(QStringLiteral("To Period"), edAPTo->text().trimmed() + QStringLiteral(" - ") + Edit(QStringLiteral("edAPToDates"))->text());
    }
    bool Extract() override {
        // The creditors' ledger is the share branch's; the source branch
        // chosen is where the transactions arose.
        QString sql = QStringLiteral("SELECT T0.Trandate, T0.TxTp, T0.DocNo, T0.Details, T0.Reference, T0.Amount, T0.DrCr, T0.DCurr, "
                                     "T0.D030, T0.D060, T0.D090, T0.D120, T1.Account, T1.[Name] FROM CRDTxans T0 WITH (NOLOCK) INNER "
                                     "JOIN CRDMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.Account = "
                                     "T0.Account WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gCreditorBranch);
        sql += branchCondition(QStringLiteral("T0.SourceBranch"));
        const QString account = accountCriterion(edAccount);
        if (!account.isEmpty()) sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(account);
        sql += QStringLiteral(" AND T0.AP >= ") + sg_Quoted(edAPFrom->text().trimmed()) + QStringLiteral(" AND T0.AP <= ") +
               sg_Quoted(edAPTo->text().trimmed());
        if (sTxTpCnt > 0) sql += rcr036_TypeCondition(clTxTp->checkedItems());
        for (size_t i = 0; i < sequence.size(); ++i)
            if (sequence[i]->isChecked()) sql += QLatin1String(kSequences[i].second);
        brt::db::ResultSet txans;
        if (!crd_Open(txans, sql, QStringLiteral("100015"), QStringLiteral("CRDTXANS"), ReportCode(), QStringLiteral("ReadTxans")))
            return false;
        if (!BeginWorkTable({{"Trandate", "C", 10}, {"TxTp", "C", 6}, {"DocNo", "C", 20}, {"Details", "C", 50}, {"Reference", "C", 50},
                             {"Debit", "F", 0}, {"Credit", "F", 0}, {"Account", "C", 20}, {"Name", "C", 50}, {"DCurr", "F", 0},
                             {"D030", "F", 0}, {"D060", "F", 0}, {"D090", "F", 0}, {"D120", "F", 0}}))
            return false;
        StartProgress();
        for (int r = 0; r < txans.rowCount(); ++r) {
            StepProgress(r + 1, txans.rowCount());
            const auto text = [&](const char* c) { return txans.value(r, QLatin1String(c)).toString(); };
            const auto num = [&](const char* c) { return txans.value(r, QLatin1String(c)).toDouble(); };
            const bool debit = txans.value(r, QStringLiteral("DrCr")).toString().trimmed() == QLatin1String("D");
            const double amount = num("Amount");
            if (!AddWorkValues({text("Trandate"), text("TxTp"), text("DocNo"), text("Details"), text("Reference"), debit ? amount : 0.0,
                                debit ? 0.0 : amount, text("Account"), text("Name"), num("DCurr"), num("D030"), num("D060"), num("D090"),
                                num("D120")}))
                return false;
        }
        EndProgress();
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR036)

// "Debtors Transaction Detail Report": the debtor transactions of a period
// range, of one account or all, of the ticked types, in a chosen sequence,
// each amount split into debit and credit, with its aged amounts.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "reporting/forms/CheckListCombo.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

#include <QRadioButton>

namespace {

// Turns the period's debtor transactions into work table rows, printed in the sequence of the
// chosen radio button. OnShow loads the transaction types and sets both periods to the current
// one; Validate refuses a zero period or an account without a name. Extract builds the query piece
// by piece, each optional filter adding its own condition, and puts the amount of each row under
// debit or credit. The ticked types are also added to the shared gSelectionList.
const ReportFormSpec kSpec{.code = "RDR031",
                           .caption = "Debtors Transaction Detail Report",
                           .memo = "Print Debtors Transaction Detail Report",
                           .title = "Debtors : Transaction Detail Report",
                           .confirm = "Begin Printing Report ?",
                           .printItem = "Print / Preview",
                           .waitMessage = "Report Printing. Please wait...."};

// AddWorkValues fills these by position. The single Amount of a transaction is spread over Debit
// and Credit, so one of the two is zero in each row.
const std::vector<WorkColumn> kColumns = {
    {"Trandate", "C", 10}, {"TxTp", "C", 6},  {"DocNo", "C", 20}, {"Details", "C", 50}, {"Reference", "C", 50},
    {"Debit", "F", 0},     {"Credit", "F", 0}, {"Account", "C", 20}, {"Name", "C", 50},  {"DCurr", "F", 0},
    {"D030", "F", 0},      {"D060", "F", 0},   {"D090", "F", 0},   {"D120", "F", 0},
};

// The print sequences in the order of their buttons.
const struct {
    // The column text goes into ORDER BY unquoted, so it must be a valid column of the query in
    // Extract, with its T0 alias.
    const char *name, *caption, *column;
} kSequence[] = {{"rbAccount", "Account", "T0.Account"},
                 {"rbTransactionDate", "Transaction Date", "T0.TranDate"},
                 {"rbTransactionType", "Transaction Type", "T0.TxTp"},
                 {"rbReference", "Reference", "T0.Reference"}};

class TfrmRDR031 : public TfrmReportBase {
public:
    TfrmRDR031() : TfrmReportBase(kSpec) {
        // The branch chosen is the branch whose accounts are listed.
        cmbBranch = addBranchCombo(QStringLiteral("Source Branch"), BranchPreset::LoginEveryY);
        edAccount = addAccountEdit(QStringLiteral("edAccount"), QStringLiteral("Account No."),
                                   {.lookup = AccountLookup::Debtor, .hint = "**Optional...", .clearPanel = true, .questionMark = true,
                                    .refocus = true});
        edAccount->setMaxLength(10);
        edAccount->setToolTip(QStringLiteral(" [Leave Account No. BLANK For All Accounts]"));
        edAPFrom = addPeriodEdit(QStringLiteral("edAPFrom"), QStringLiteral("From Period"), QStringLiteral("From Period is Invalid"));
        edAPTo = addPeriodEdit(QStringLiteral("edAPTo"), QStringLiteral("To Period"), QStringLiteral("To Period is Invalid"));
        periodRange(edAPFrom, edAPTo);
        clTxTp = new TCheckListCombo;
        clTxTp->setObjectName(QStringLiteral("clTxTp"));
        addField(QStringLiteral("Transaction Type"), clTxTp, {clTxTp});
        std::vector<std::pair<QString, QString>> buttons;
        // The buttons are made in array order, so sequence[i] belongs to kSequence[i]; Extract
        // relies on that to find the sort column.
        for (const auto& s : kSequence) buttons.emplace_back(QLatin1String(s.name), QLatin1String(s.caption));
        sequence = addRadioButtons(QStringLiteral("[ Print Sequence ]"), buttons, 1);
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edAccount, *edAPFrom, *edAPTo;
    TCheckListCombo* clTxTp;
    std::vector<QRadioButton*> sequence;

    void OnShow() override {
        // The list is emptied first, as showing the form again would otherwise add each type a
        // second time.
        clTxTp->clearItems();
        brt::db::ResultSet rs;
        // Types of kind 'N' are left out of the list, and so are rows where TxTpType is null,
        // since <> is not true for null. If the read fails the list stays empty.
        if (deb_Read(QStringLiteral("SELECT TxTp, TxTpDesc, TxTpType FROM SYSTxTp WITH (NOLOCK) WHERE ModCode IN ('DEB','POS') AND "
                                    "TxTpType <> 'N' ORDER BY ModCode, TxTp"),
                     rs, QStringLiteral("RDR031"), QStringLiteral("SQL Error Reading Data for clTxTp :"), ReportCode(),
                     QStringLiteral("LoadCombo")))
            for (int r = 0; r < rs.rowCount(); ++r) {
                QString description;
                sld_GetTxDesc(rs.value(r, 0).toString(), description);
                // The bar is a separator that Extract splits on again: the code stands before it
                // and the description after it.
                clTxTp->addCheckItem(rs.value(r, 0).toString() + QStringLiteral(" | ") + description);
            }
        for (QLineEdit* e : {edAPFrom, edAPTo}) {
            e->setText(QString::number(gAP));
            // Setting text from code does not count as leaving the field, so the exit handling is
            // called by hand for each period.
            periodExit(e);
        }
        if (isVisible()) edAPFrom->setFocus();
    }
    bool Validate() override {
        const int from = edAPFrom->text().trimmed().toInt(), to = edAPTo->text().trimmed().toInt();
        // Blank or non-numeric text also becomes 0 here. When both periods are zero, the From
        // field is the one pointed out.
        if (from == 0 || to == 0) return refuse(from == 0 ? edAPFrom : edAPTo, QStringLiteral("From/To Period Cannot Be Zero!"));
        // The name beside the field serves as proof that the account was found. A blank account
        // passes, as it means all accounts.
        if (!edAccount->text().trimmed().isEmpty() && AccountName(edAccount)->text().trimmed().isEmpty())
            return refuse(edAccount, QStringLiteral("Account Number Entered is INVALID"));
        return true;
    }
    bool Extract() override {
        const QString account = edAccount->text().trimmed();
        // The inner join supplies the name, and a transaction whose account is not in DEBMaster
        // for the same company and branch is not listed.
        QString sql = QStringLiteral("SELECT T0.Trandate, T0.TxTp, T0.DocNo, T0.Details, T0.Reference, T0.Amount, T0.DrCr,"
                                     "T0.Account, T0.DCurr, T0.D030, T0.D060, T0.D090, T0.D120, T1.[Name] FROM DEBTxan T0 WITH (NOLOCK) "
                                     "INNER JOIN DEBMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.Account = "
                                     "T0.Account WHERE T0.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.Branch"));
        if (!account.isEmpty()) sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(account);
        // Both end periods are included, so the same period in both fields selects just that one.
        sql += QStringLiteral(" AND T0.AP >= ") + sg_Quoted(edAPFrom->text().trimmed()) + QStringLiteral(" AND T0.AP <= ") +
               sg_Quoted(edAPTo->text().trimmed());
        QStringList types;
        for (const QString& item : clTxTp->checkedItems()) {
            // At most 50 types are used; ticked items after the fiftieth affect neither the query
            // nor the selection list.
            if (types.size() == 50) break;
            types << item.section(QLatin1Char('|'), 0, 0).trimmed();
            auto entry = std::make_unique<TSelectionList>();
            entry->Type = QStringLiteral("TxTp");
            // Code receives the description and Name the type code. An item "AB | Some text" gives
            // Code "Some text" and Name "AB". Without an end index, section keeps everything after
            // the first bar, so a description with a bar of its own stays whole.
            entry->Code = item.section(QLatin1Char('|'), 1).trimmed();
            entry->Name = types.last();
            gSelectionList.push_back(std::move(entry));
        }
        // One type is compared directly and several go into an IN list. With nothing ticked no
        // condition is added, so every type is read, including those that the list does not offer.
        if (types.size() == 1) sql += QStringLiteral(" AND T0.TxTp = ") + sg_Quoted(types.first());
        if (types.size() > 1) sql += QStringLiteral(" AND T0.TxTp IN ( ") + sg_QuotedList(types) + QStringLiteral(")");
        // ORDER BY has to be the last piece added to the query, after all the conditions. If no
        // button is checked, the rows come in no fixed order.
        for (size_t i = 0; i < sequence.size(); ++i)
            if (sequence[i]->isChecked()) sql += QStringLiteral(" ORDER BY ") + QLatin1String(kSequence[i].column);
        brt::db::ResultSet rows;
        // A failed read prints nothing: an empty report would say there
        // were no transactions.
        if (!deb_Read(sql, rows, QStringLiteral("100015"), QStringLiteral("SQL Error on Table: DEBTxan :-"), ReportCode(),
                      QStringLiteral("ReadTxans")) ||
            !flow().BeginWorkTable(kColumns))
            return false;
        StartProgress();
        for (int r = 0; r < rows.rowCount(); ++r) {
            StepProgress(r + 1, rows.rowCount());
            const auto f = [&](const char* c) { return rows.value(r, QLatin1String(c)); };
            // Anything other than D counts as credit. An amount of 250 with D gives 250 and 0; 80
            // with C gives 0 and 80. The sign of the amount is not changed.
            const bool debit = f("DrCr").toString().trimmed() == QLatin1String("D");
            const double amount = f("Amount").toDouble();
            if (!AddWorkValues({f("Trandate"), f("TxTp"), f("DocNo"), f("Details"), f("Reference"), debit ? amount : 0.0,
                                debit ? 0.0 : amount, f("Account"), f("Name"), f("DCurr"), f("D030"), f("D060"), f("D090"),
                                f("D120")}))
                return false;
        }
        EndProgress();
        line(QStringLiteral("SourceBranch"), cmbBranch);
        line(QStringLiteral("Account"), accountLine(edAccount));
        line(QStringLiteral("From Period"), edAPFrom->text().trimmed() + QStringLiteral(" - ") + Edit(QStringLiteral("edAPFromDates"))->text());
        line(QStringLiteral("To Period"), edAPTo->text().trimmed() + QStringLiteral(" - ") + Edit(QStringLiteral("edAPToDates"))->text());
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Report Printing. Please wait...."));
        // The rows were written in the chosen sequence.
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR031)

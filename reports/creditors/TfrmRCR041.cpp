// "Creditor Remittance Transactions": for one creditor or every creditor of
// the creditor-share branch, either the transactions of a range of periods
// after an opening-balance line, with a running balance, or only the
// transactions still open, each with its open balance.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>

namespace {

// The work table's columns, in order, with the opening line's values.
const std::vector<WorkColumn> kColumns = {
    {"Account", "C", 20},      {"Name", "C", 50},        {"RepType", "C", 1},     {"TranDate", "C", 10},   {"TxTp", "C", 6},
    {"DocNo", "C", 20},        {"Reference", "C", 100},  {"Details", "C", 100},   {"Debit", "F", 0},       {"Credit", "F", 0},
    {"Balance", "F", 0},       {"SourceBranch", "C", 10}, {"PaymentDue", "C", 10}, {"DocBalance", "F", 0},  {"TxanRecID", "I", 0},
    {"TxNo", "I", 0},          {"OtherIncome", "C", 1},  {"ChildAcc", "C", 10},   {"GRVNo", "I", 0},       {"ReconNo", "I", 0},
    {"GLTrace", "I", 0},       {"DrCr", "C", 1},         {"AP", "I", 0},          {"BaseDocType", "C", 20}, {"BaseDocNo", "C", 20},
    {"BaseDocDate", "C", 10},
};

}  // namespace

namespace {

// Validate settles sRepType and sPrevAP from the form, and the criteria lines and Extract then
// read them, so neither gives a true result until Validate has passed. Extract fills a work table
// whose columns are kColumns, one row for each printed line.
class TfrmRCR041 : public TfrmReportBase {
public:
    TfrmRCR041()
        : TfrmReportBase(crd_FormSpec("RCR041", {.memo = "Creditors Transaction Remittance Report",
                                                 .title = "Creditors : Transaction Remittance Summary",
                                                 .waitMessage = "Report Printing. Please wait....",
                                                 .progress = {.text = "Processing Accounts : ", .total = true, .label = "lblProcess"}})) {
        edAccount = addAccountEdit("edAccount", "Account No.",
                                   {.lookup = AccountLookup::Frame, .hint = "**Optional...", .clearPanel = true, .questionMark = true});
        edAccount->setMaxLength(10);
        addHint("lblAccounts", QStringLiteral(" [Leave Account No. BLANK For All Accounts]"));
        edAPFrom = addPeriodEdit("edAPFrom", "From Period", "From Period is Invalid");
        edAPTo = addPeriodEdit("edAPTo", "To Period", "To Period is Invalid");
        chkUnAlloc = addCheckBox("chkUnAlloc", QString(), QStringLiteral(" Print UnAllocated Transaction Lines Only"));
        // The toggled signal also fires when code changes the box, not only on a user's click, so
        // the handler must cope with being run from OnShow.
        connect(chkUnAlloc, &QCheckBox::toggled, this, [this](bool checked) { chkUnAllocClick(checked); });
        // The name has to match the progress label given to the base class above.
        addHint("lblProcess", QStringLiteral("Processing Accounts : 0/0"));
    }

private:
    QLineEdit *edAccount, *edAPFrom, *edAPTo;
    QCheckBox* chkUnAlloc;
    // "B" is the period range with opening balances, "U" the open transactions only. The value is
    // also written to the RepType column of every row.
    QString sRepType = QStringLiteral("B");
    // The period whose closing figures serve as the opening balance. It is set only on the "B"
    // path of Validate, and Extract uses it only there.
    int sPrevAP = 0;

    void OnShow() override {
        edAPFrom->setText(QStringLiteral("0"));
        edAPTo->setText(QStringLiteral("0"));
        chkUnAlloc->setChecked(true);
        // setChecked emits toggled only when the state changes, so a box that is already ticked
        // would leave the period fields as they were without this direct call.
        chkUnAllocClick(true);
    }
    // The parent widget of each edit is shown or hidden, not the edit alone. Focus moves only
    // after the fields are visible again.
    void chkUnAllocClick(bool checked) {
        showField(edAPFrom->parentWidget(), !checked);
        showField(edAPTo->parentWidget(), !checked);
        if (!checked) edAPFrom->setFocus();
    }
    // The companion edit is found by name, so edAPFrom pairs with "edAPFromDates". Renaming a
    // period edit means keeping that pairing.
    QLineEdit* dates(QLineEdit* period) const { return Edit(period->objectName() + QStringLiteral("Dates")); }

    bool Validate() override {
        sRepType = QStringLiteral("B");
        // A blank account passes and stands for all creditors. accountPick runs only when an
        // account was typed but its name is still blank, and the form is refused only if that
        // fails too.
        if (!edAccount->text().trimmed().isEmpty() && AccountName(edAccount)->text().trimmed().isEmpty() &&
            !accountPick(edAccount, edAccount->text().trimmed())) {
            accountNotFound(edAccount);
            return false;
        }
        // This path returns before the period checks, which would refuse the zeros it has just put
        // in the period fields.
        if (chkUnAlloc->isChecked()) {
            sRepType = QStringLiteral("U");
            for (QLineEdit* e : {edAPFrom, edAPTo}) {
                e->setText(QStringLiteral("0"));
                dates(e)->clear();
            }
            return true;
        }
        // toInt gives 0 for blank or non-numeric text, so the zero test below refuses those as
        // well.
        const int from = edAPFrom->text().trimmed().toInt(), to = edAPTo->text().trimmed().toInt();
        if (from == 0 || to == 0) return refuse(edAPFrom, QStringLiteral("From/To Period Cannot Be Zero!"));
        if (from > to) return refuse(nullptr, QStringLiteral("From Period Cannot Be After To Period!"));
        if (!sld_GetAP(from)) return refuse(edAPFrom, QStringLiteral("From Period is Invalid"));
        if (!sld_GetAP(to)) return refuse(edAPTo, QStringLiteral("To Period is Invalid"));
        sPrevAP = sld_GetPrevAP(from, 1);
        if (sPrevAP == 0) return refuse(nullptr, QStringLiteral("Previous Period NOT FOUND for ") + QString::number(from));
        return true;
    }
    void AddCriteriaLines() override {
        if (!edAccount->text().trimmed().isEmpty()) line(QStringLiteral("Account"), accountLine(edAccount));
        if (sRepType == QLatin1String("B")) {
            line(QStringLiteral("From Period"), edAPFrom->text().trimmed() + QStringLiteral(" - ") + dates(edAPFrom)->text());
            line(QStringLiteral("To Period"), edAPTo->text().trimmed() + QStringLiteral(" - ") + dates(edAPTo)->text());
        } else {
            line(QStringLiteral("Print Option"), QStringLiteral("Un-Allocated Transaction Lines Only"));
        }
    }

    bool Extract() override {
        const bool periods = sRepType == QLatin1String("B");
        // All three reads share this company and branch filter, and the optional account filter,
        // so they cover the same creditors.
        const QString where = QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gCreditorBranch);
        const QString account = accountCriterion(edAccount);
        const QString oneAccount = account.isEmpty() ? QString() : QStringLiteral(" AND [Account] = ") + sg_Quoted(account);
        brt::db::ResultSet creditors, txans, opening;
        if (!crd_Open(creditors, QStringLiteral("SELECT [Account], [Name] FROM CRDMaster WITH (NOLOCK) ") + where + oneAccount +
                                     QStringLiteral(" ORDER BY [Account] "),
                      QStringLiteral("999999"), QStringLiteral("CRDMaster"), ReportCode(), QStringLiteral("ExtractData")))
            return false;
        if (creditors.rowCount() == 0) return false;
        // Every creditor's transactions in one read, each creditor's in date order.
        const QString from = edAPFrom->text().trimmed(), to = edAPTo->text().trimmed();
        // The account order lets the loop below walk this result once, and the date and RecID
        // order fixes the sequence in which the running balance builds up. Without periods,
        // rounding to cents drops residues: a balance of 0.004 is left out, one of 0.01 is kept.
        if (!crd_Open(txans,
                      QStringLiteral("SELECT * FROM CRDTxans T0 WITH (NOLOCK) ") + where + oneAccount +
                          (periods ? QStringLiteral(" AND [AP] BETWEEN ") + sg_Quoted(from) + QStringLiteral(" AND ") + sg_Quoted(to)
                                   : QStringLiteral(" AND ROUND([Balance],2) <> 0")) +
                          QStringLiteral(" ORDER BY [Account], [TranDate], T0.[RecID] "),
                      QStringLiteral("100015"), QStringLiteral("CRDTXANS"), ReportCode(), QStringLiteral("Read_CRDTxans")))
            return false;
        // Stays empty in "U" mode. A lookup for an account that is not in it gives 0.
        QHash<QString, double> openBal;
        if (periods) {
            // kCrdBucketSum follows SUM directly, so it has to bring its own parentheses.
            if (!crd_OpenWith(opening,
                              QStringLiteral("SELECT [Account], SUM") + QLatin1String(kCrdBucketSum) +
                                  QStringLiteral(" FROM CRDBalances WITH (NOLOCK) ") + where + oneAccount + QStringLiteral(" AND [AP] = ") +
                                  sg_Quoted(QString::number(sPrevAP)) + QStringLiteral(" GROUP BY [Account]"),
                              QStringLiteral("100016"), QStringLiteral("SQL Error Reading CRDBalances "), ReportCode(),
                              QStringLiteral("GetOpeningBalance")))
                return false;
            // Keys are trimmed because the loop looks them up by the trimmed account.
            for (int r = 0; r < opening.rowCount(); ++r) openBal.insert(opening.value(r, 0).toString().trimmed(), opening.value(r, 1).toDouble());
        }
        QString fromDate;
        // gRetText is shared, and Validate made other period lookups after the one for the From
        // period, so that lookup is repeated here just before its result is read.
        if (periods && sld_GetAP(from.toInt())) fromDate = gRetText[1];
        if (!flow().BeginWorkTable(kColumns)) return false;
        const QString table = flow().WorkTable();
        StartProgress();
        int t = 0;
        // Steps through creditors and transactions together; t only moves forward. With creditors
        // A1, A2, A3 and transactions for A1, A1, A3, A1 takes rows 0 and 1, A2 finds first equal
        // to t at 2 and so has none, and A3 takes row 2.
        for (int k = 0; k < creditors.rowCount(); ++k) {
            StepProgress(k + 1, creditors.rowCount());
            const QString acc = creditors.value(k, 0).toString().trimmed();
            const QVariant name = creditors.value(k, 1);
            while (t < txans.rowCount() && txans.value(t, QStringLiteral("Account")).toString().trimmed() < acc) ++t;
            // The creditor's rows run from first up to, but not including, t.
            const int first = t;
            while (t < txans.rowCount() && txans.value(t, QStringLiteral("Account")).toString().trimmed() == acc) ++t;
            double balance = openBal.value(acc);
            // A creditor with a balance brought forward keeps its opening
            // line when nothing moved in the range.
            if (first == t && (!periods || balance == 0)) continue;
            // Values go in by position, so their order must follow kColumns here and in the
            // transaction rows below. The opening line carries its amount in Balance only, with
            // Debit and Credit at 0, and takes the From period and its date.
            if (periods &&
                !AddWorkValues({acc, name, sRepType, fromDate, QStringLiteral("OBAL"), QString(), QString(),
                                QStringLiteral("Opening Balance (%1)").arg(sPrevAP), 0, 0, balance, QString(), QString(), 0, 0,
                                0, QString(), QString(), 0, 0, 0, QString(), from, QString(), QString(), QString()}))
                return false;
            for (int r = first; r < t; ++r) {
                const auto v = [&](const char* c) { return txans.value(r, QLatin1String(c)); };
                const QString drCr = v("DrCr").toString().trimmed();
                const double amount = v("Amount").toDouble(), open = v("Balance").toDouble();
                const bool debit = drCr == QLatin1String("D"), credit = drCr == QLatin1String("C");
                // Credits raise the balance and debits lower it: an opening 500, a credit of 200
                // and a debit of 300 give 700, then 400. Any other DrCr leaves it unchanged,
                // though the row is still written. In "U" mode it starts at 0 and adds up full
                // amounts, not the open parts.
                balance += credit ? amount : debit ? -amount : 0;
                // DocBalance takes its sign from DrCr, as the running balance does: an open 80 is
                // stored as 80 on a credit and as -80 on a debit.
                if (!AddWorkValues({acc, name, sRepType, v("TranDate"), v("TxTp"), v("DocNo"), v("Reference"), v("Details"),
                                    debit ? amount : 0, credit ? amount : 0, balance, v("SourceBranch"), v("PaymentDue"),
                                    debit ? -open : credit ? open : 0, v("RecID"), v("TxNo"), v("OtherIncome"), QString(),
                                    v("GRVNo"), v("ReconNo"), v("GLTrace"), v("DrCr"), v("AP"), v("BaseDocType"), v("BaseDocNo"),
                                    v("BaseDocDate")}))
                    return false;
            }
        }
        EndProgress();
        // Each Balance was worked out in the order the rows were added, so the rows must be read
        // back in that order within an account. RecID here is not a column of kColumns; the
        // transaction's own RecID is kept as TxanRecID.
        return EndWorkTable(QStringLiteral(" ORDER BY Account, RecID"));
    }
};

}  // namespace

// The class sits in an unnamed namespace and can be named only in this file, so this line has to
// stay here.
BRT_REPORT_FORM(TfrmRCR041)

/*
 * Corrects a debtor document that is already on file, keeping its header, debtor transaction,
 * detail lines and general ledger lines in step. The read gathers the header, the ledger row, the
 * account's terms and the column descriptions into one image. The correction compares the typed
 * values with that image, checks periods and amounts, derives the period and due date, and builds
 * a plan or a refusal. Its updates of the header and debtor transaction are guarded by the values
 * read, so the image must be the one the user worked from.
 */
#include "tools/accounts/DocumentCorrection.h"

#include "core/DataModules.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "reporting/lookups/SysDeb.h"
#include "tools/accounts/SysAmendAudit.h"
#include "tools/accounts/TypedInput.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = CorrectableField::Kind;

QString q(const QString& v) { return sg_Quoted(v); }
// Sums of doubles carry tiny remainders, so amounts are rounded to the cent before they are
// compared: 0.1 + 0.2 then equals 0.3.
double cents(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

// This list drives the reading of typed values, the descriptions fetched for the audit and the
// columns guarded on the header. A new entry takes part in all three, so it must be a real
// DOCHeader column.
const std::vector<CorrectableField>& deb108_Fields() {
    static const std::vector<CorrectableField> fields = {
        {"Name", "Debtors Name", Kind::Text, 50},
        {"DeliveryDate", "Delivery Date", Kind::OptionalDate, 10},
        {"Reference", "Reference", Kind::Text, 20},
        {"Details", "Details", Kind::Text, 250},
        {"Address1", "Address1", Kind::Text, 40},
        {"Address2", "Address2", Kind::Text, 40},
        {"Address3", "Address3", Kind::Text, 40},
        {"Address4", "Address4", Kind::Text, 40},
        {"DeliveryAddress1", "DeliveryAddress1", Kind::Text, 40},
        {"DeliveryAddress2", "DeliveryAddress2", Kind::Text, 40},
        {"DeliveryAddress3", "DeliveryAddress3", Kind::Text, 40},
        {"DeliveryAddress4", "DeliveryAddress4", Kind::Text, 40},
        {"Contact", "Contact", Kind::Text, 20},
        {"Telephone", "Telephone", Kind::Text, 40},
        {"Fax", "Fax No.", Kind::Text, 20},
        {"Notes", "Notes", Kind::Text, 250},
        {"VATNumber", "V.A.T No.", Kind::Text, 20},
        {"Paid", "Paid Amount", Kind::Money, 0},
        {"Balance", "Balance", Kind::Money, 0},
        {"SalesRep", "Salesrep", Kind::Text, 10},
        {"TranDate", "Doc.Date", Kind::Date, 10},
    };
    return fields;
}

// The reads use NOLOCK and may see another user's uncommitted values; the guards in
// deb108_CorrectDocument compare again when the change is written.
DebtorDocument deb108_ReadDocument(const ToolSession& s, const QString& account, const QString& txTp, const QString& docNo,
                                   QString* failedTable) {
    DebtorDocument d;
    d.account = account;
    d.txTp = txTp;
    d.docNo = docNo;
    // Records which table failed, then lets the same exception go on to the caller.
    const auto read = [&](const char* table, const QString& sql) {
        try {
            return gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError&) {
            if (failedTable) *failedTable = QLatin1String(table);
            throw;
        }
    };
    const brt::db::ResultSet h =
        read("DOCHeader", QStringLiteral("SELECT T0.*, T1.[MainAccount], T1.[Name] AS MainAccName  FROM DOCHeader T0 WITH (NOLOCK)  "
                                         "INNER JOIN DEBMaster T1 WITH (NOLOCK)  ON T1.[CO] = T0.[CO]  AND T1.[Branch] = T0.[Branch]  "
                                         "AND T1.[Account] = T0.[Account] WHERE T0.[CO] = ") +
                              q(s.co) + QStringLiteral("   AND T0.[Branch] = ") + q(s.debtorBranch) + QStringLiteral("   AND T0.[TxTp] = ") +
                              q(txTp) + QStringLiteral("   AND T0.[DocNo] = ") + q(docNo));
    // The inner join means that a header whose account has no DEBMaster row in the branch also
    // ends here, with an empty header that the correction refuses.
    if (h.rowCount() == 0) return d;
    d.header = RowImage::of(h, 0);
    const QString main = d.header.text(QStringLiteral("MainAccount")).trimmed();
    const QString own = d.header.text(QStringLiteral("Account")).trimmed();
    // A document of an account with a main account is looked up in the main account's ledger. If
    // the header has account A1 and main account M1, DEBTxan is read under M1; with a blank main
    // account it is read under A1.
    d.ledgerAccount = main.isEmpty() ? own : main;
    const QString where = QStringLiteral(" WHERE CO = ") + q(s.co) + QStringLiteral(" AND Branch = ") + q(s.debtorBranch);
    // If several rows match, the one with the lowest RecID is taken. With no match the ledger
    // image is empty, and the correction leaves DEBTxan alone.
    d.ledger = RowImage::of(read("DEBTxan", QStringLiteral("SELECT * FROM DEBTxan WITH (NOLOCK)") + where + QStringLiteral(" AND Account = ") +
                                                q(d.ledgerAccount) + QStringLiteral(" AND TxTp = ") + q(txTp) + QStringLiteral(" AND DocNo = ") +
                                                q(docNo) + QStringLiteral(" ORDER BY RecID")),
                            0);
    // Terms come from the document's own account, not from the main account that holds the ledger
    // row.
    const brt::db::ResultSet terms = read("DEBMaster", QStringLiteral("SELECT [TermFromValue], [TermFromType] FROM DEBMaster WITH (NOLOCK)") +
                                                           where + QStringLiteral(" AND Account = ") + q(own));
    if (terms.rowCount()) {
        d.termFromValue = terms.value(0, 0).toInt();
        d.termFromType = terms.value(0, 1).toString().trimmed();
    }
    // AP and PaymentDate are not typed, but a new date can change them, so the audit needs their
    // descriptions too.
    QStringList columns = {QStringLiteral("AP"), QStringLiteral("PaymentDate")};
    for (const CorrectableField& f : deb108_Fields()) columns << QLatin1String(f.column);
    for (const QString& c : columns) {
        QString desc;
        sfbrt_GetColDesc(QStringLiteral("DOCHeader"), c, desc);
        if (!desc.isEmpty()) d.descriptions.insert(c, desc);
    }
    return d;
}

LedgerPlan deb108_CorrectDocument(const ToolSession& s, const PeriodTable& periods, const DebtorDocument& read, const TypedFields& typed) {
    if (read.header.empty()) return acc_Refuse(QStringLiteral("Document NOT Found"));
    // What the user typed, read strictly; the columns it changes.
    const TypedChanges typedChanges = acc_TypedChanges(deb108_Fields(), read.header, typed);
    if (typedChanges.refused()) return acc_Refuse(typedChanges.refusal, typedChanges.field);
    const std::vector<FieldChange>& changes = typedChanges.changes;
    // Nothing changed gives an empty plan, not a refusal, and no audit is written.
    if (changes.empty()) return {};
    const auto changed = [&](const char* column) { return typedChanges.has(QLatin1String(column)); };

    const bool dateChanged = changed("TranDate"), moneyChanged = changed("Paid") || changed("Balance");
    // A correction of money alone still needs a date to find the period, so the header's date
    // stands in when none was typed.
    const QString date = typed.contains(QStringLiteral("TranDate")) ? typed.value(QStringLiteral("TranDate")).trimmed()
                                                                    : read.header.text(QStringLiteral("TranDate")).trimmed();
    const int oldAP = read.header.value(QStringLiteral("AP")).toInt();
    int ap = oldAP;
    // What changes the books must stay in open periods: the new date's and
    // the one the document leaves.
    if (dateChanged || moneyChanged) {
        const PeriodRow* p = acc_PeriodOf(periods, date);
        if (!p) return acc_Refuse(QStringLiteral("The Doc.Date is in NO Period"), QStringLiteral("TranDate"));
        if (!p->open) return acc_Refuse(QStringLiteral("The Period of the Doc.Date is NOT OPEN"), QStringLiteral("TranDate"));
        ap = p->ap;
        // Both periods must be open when they differ: going from 20 to 22 takes the document out
        // of one and puts it into the other. When they are equal, the test above has already
        // covered it.
        if (ap != oldAP) {
            const PeriodRow* old = acc_Period(periods, oldAP);
            if (!old || !old->open) return acc_Refuse(QStringLiteral("The Period of the Document is NOT OPEN"), QStringLiteral("TranDate"));
        }
    }
    // Gives the value the document will have, so the sum below holds whether one or both amounts
    // were typed.
    const auto newValue = [&](const char* column) { return typedChanges.value(QLatin1String(column), read.header); };
    if (moneyChanged) {
        // The ledger row's amount decides; the header's total serves only when there is no ledger
        // row.
        const double amount = read.ledger.empty() ? read.header.number(QStringLiteral("TotalIncl")) : read.ledger.number(QStringLiteral("Amount"));
        // For a document of 100.00 with 30.00 paid and a balance of 70.00, typing only 50.00 as
        // paid gives 120.00 and is refused; the balance must be typed as 50.00 as well.
        if (cents(newValue("Paid").toDouble() + newValue("Balance").toDouble()) != cents(amount))
            return acc_Refuse(QStringLiteral("Paid Amount + Balance MUST EQUAL the Document Amount (") + QString::number(amount, 'f', 2) +
                                  QLatin1Char(')'),
                              QStringLiteral("Paid"));
    }
    // A new date carries its period and, by the account's terms, its due date.
    std::vector<FieldChange> header = changes;
    // The derived columns join the typed ones in this copy, so they are written and audited in the
    // same way.
    if (dateChanged) {
        if (ap != oldAP) header.push_back({QStringLiteral("AP"), QStringLiteral("Period(AP)"), read.header.value(QStringLiteral("AP")), qlonglong(ap)});
        const QString due = deb_PayDueDate(date, read.termFromValue, read.termFromType);
        // An empty due date leaves PaymentDate as it was, and an unchanged one adds no audit row.
        if (!due.isEmpty() && due != read.header.text(QStringLiteral("PaymentDate")).trimmed())
            header.push_back({QStringLiteral("PaymentDate"), QStringLiteral("Payment Date"), read.header.value(QStringLiteral("PaymentDate")), due});
    }

    LedgerPlan plan;
    LedgerChange& change = plan.change;
    const QString refusal = acc_ChangedByAnotherUser(read.txTp, read.docNo);
    // The header as read, every column the correction may write: another
    // user's change of any of them since it was read refuses this one.
    QStringList guarded = {QStringLiteral("AP"), QStringLiteral("PaymentDate")};
    for (const CorrectableField& f : deb108_Fields()) guarded << QLatin1String(f.column);
    // The read's join adds only MainAccount and MainAccName to the header's columns, so this RecID
    // is the DOCHeader row's own.
    const QString recID = read.header.text(QStringLiteral("RecID"));
    change.guard(QStringLiteral("UPDATE DOCHeader SET ") + acc_SetList(header) + QStringLiteral(" WHERE RecID = ") + q(recID) +
                     acc_StillHoldAll(read.header, guarded),
                 1, refusal);
    // The debtor transaction keeps the document's reference, paid amount,
    // balance and date.
    std::vector<FieldChange> ledger;
    // Picks from the extended list, not from the typed changes, so a derived AP reaches the ledger
    // row too.
    for (const FieldChange& c : header)
        if (c.column == QLatin1String("Reference") || c.column == QLatin1String("Paid") || c.column == QLatin1String("Balance") ||
            c.column == QLatin1String("TranDate") || c.column == QLatin1String("AP"))
            ledger.push_back(c);
    // A change of, say, Telephone leaves this list empty, and an UPDATE with nothing to set would
    // fail. The header's Paid is called PaidAmount in DEBTxan, hence the renaming.
    if (!read.ledger.empty() && !ledger.empty())
        change.guard(QStringLiteral("UPDATE DEBTxan SET ") + acc_SetList(ledger, {{QStringLiteral("Paid"), QStringLiteral("PaidAmount")}}) +
                         QStringLiteral(" WHERE RecID = ") + q(read.ledger.text(QStringLiteral("RecID"))) +
                         acc_StillHoldAll(read.ledger, {QStringLiteral("Reference"), QStringLiteral("PaidAmount"), QStringLiteral("Balance"),
                                                  QStringLiteral("TranDate"), QStringLiteral("AP")}),
                     1, refusal);
    if (dateChanged) {
        // One SET text serves both tables, so the detail lines and general ledger lines get the
        // same date and period.
        const QString moved = QStringLiteral(" TranDate = ") + q(date) + QStringLiteral(", AP = ") + q(QString::number(ap));
        change.add(QStringLiteral("UPDATE DOCDetails SET ") + moved + QStringLiteral(" WHERE CO = ") + q(s.co) + QStringLiteral(" AND Branch = ") +
                   q(s.debtorBranch) + QStringLiteral(" AND TXTP = ") + q(read.txTp) + QStringLiteral(" AND DocNo = ") + q(read.docNo));
        // The document's own ledger lines move with its date.
        const int trace = read.ledger.value(QStringLiteral("GLTrace")).toInt();
        // Only a positive trace links general ledger lines to the document; its type and number
        // narrow the update further.
        if (trace > 0)
            change.add(QStringLiteral("UPDATE GLGAccTxans SET ") + moved + QStringLiteral(" WHERE CO = ") + q(s.co) + QStringLiteral(" AND GLTrace = ") +
                       q(QString::number(trace)) + QStringLiteral(" AND TxTp = ") + q(read.txTp) + QStringLiteral(" AND DocNo = ") +
                       q(read.docNo));
    }
    // The amendment audit of the header: the image as read against the
    // image as written.
    RowImage post = read.header;
    // Derived values are set as well, so a period or due date that moved with the date shows in
    // the audit.
    for (const FieldChange& c : header) post.set(c.column, c.after);
    QStringList rows;
    QString result;
    const AmendAuditKey key{QStringLiteral("DOCHeader"), s.co, s.debtorBranch, QStringLiteral("DEB"), QStringLiteral("DEB108"), read.account,
                            read.docNo, QString(), newValue("Name").toString()};
    // A failed comparison returns before the plan does, so the correction is not made without its
    // audit rows.
    if (!sau_CompareImages(s, key, read.header, post, read.descriptions, rows, result))
        return acc_Refuse(QStringLiteral("Error Writing Audit Changes : ") + result);
    for (const QString& r : rows) change.add(r);
    // Text corrections leave the aged balances as they are, so only a date or money change
    // rebuilds them.
    if (!read.ledger.empty() && (dateChanged || moneyChanged)) {
        const int ledgerAP = read.ledger.value(QStringLiteral("AP")).toInt();
        // Starts from the earlier period, because the one the document leaves changes too: moving
        // from 20 to 22 rebuilds from 20. A ledger period of 0 is ignored in favour of the new
        // one.
        acc_FollowDebtorAccount(change, s, read.ledgerAccount, std::min(ap, ledgerAP > 0 ? ledgerAP : ap));
    }
    return plan;
}

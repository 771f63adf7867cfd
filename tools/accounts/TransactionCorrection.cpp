/*
 * Turns what a user typed over a debtor or creditor transaction into a plan of ledger statements,
 * or into a refusal that can name the field to correct. Each correction compares the typed fields
 * with the row as it was read, checks its own rules, then puts a guarded update and an audit row
 * per changed column into one change. The update repeats the values read, so a row altered by
 * someone else in the meantime is not overwritten. Corrections that touch money or periods also
 * queue follow-up work for the account.
 */
#include "tools/accounts/TransactionCorrection.h"

#include "core/SysFuncText.h"
#include "tools/accounts/AccountsLedger.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = CorrectableField::Kind;

QString q(const QString& v) { return sg_Quoted(v); }
// Amounts are compared with == and >, so binary remainders must go first: 0.1 + 0.2 is slightly
// above 0.3 as a double, but both round to the same value here.
double cents(double v) { return std::round(v * 100.0) / 100.0; }

// The audit row of each changed column, named by the transaction's type and
// number.
bool addAudits(LedgerChange& change, const ToolSession& s, const char* modCode, const char* formCode, const RowImage& row,
               const std::vector<FieldChange>& changes) {
    const QString key = row.text(QStringLiteral("TxTp")).trimmed() + QLatin1Char(' ') + row.text(QStringLiteral("DocNo")).trimmed();
    for (const FieldChange& c : changes) {
        // The type of the new value decides for both sides. Text and date columns get 0 in the two
        // numeric audit fields.
        const bool number = c.after.typeId() == QMetaType::Double || c.after.typeId() == QMetaType::LongLong;
        const auto text = [&](const QVariant& v) {
            // Money is written with two decimals on both sides, so a stored 12.5 reads "12.50" and
            // compares directly with the new figure.
            return c.after.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString().trimmed();
        };
        const QString audit = acc_AuditRow(s, {QLatin1String(modCode), QLatin1String(formCode), row.text(QStringLiteral("Account")).trimmed(),
                                               key, c.column, c.caption, text(c.before), text(c.after), number ? c.before.toDouble() : 0,
                                               number ? c.after.toDouble() : 0});
        // One audit row that cannot be made fails the lot, and the callers then refuse the whole
        // correction rather than leave a change unaudited.
        if (audit.isEmpty()) return false;
        change.add(audit);
    }
    return true;
}

QString refusalOf(const RowImage& row) {
    return acc_ChangedByAnotherUser(row.text(QStringLiteral("TxTp")), row.text(QStringLiteral("DocNo")));
}

// Names all correctable columns, not just the changed ones, so that another user's edit to any of
// them also stops the update.
QStringList columnsOf(const std::vector<CorrectableField>& fields) {
    QStringList out;
    for (const CorrectableField& f : fields) out << QLatin1String(f.column);
    return out;
}

LedgerFollowUp creditorAged(const ToolSession& s, const QString& account, int ap) {
    return LedgerFollowUp::of(LedgerFollowUp::Kind::CreditorAgedBalances, s.creditorBranch, account, ap);
}

}  // namespace

// Moves a debtor transaction's amount between paid and outstanding. The amount itself is never
// changed, and the transaction's period must be open.
LedgerPlan deb105a_CorrectBalance(const ToolSession& s, const PeriodTable& periods, const RowImage& txan, const TypedFields& typed) {
    static const std::vector<CorrectableField> fields = {{"PaidAmount", "Paid Amount", Kind::Money, 0},
                                                         {"Balance", "Txan Balance", Kind::Money, 0}};
    if (txan.empty()) return acc_Refuse(QStringLiteral("Transaction NOT FOUND"));
    const TypedChanges t = acc_TypedChanges(fields, txan, typed);
    if (t.refused()) return acc_Refuse(t.refusal, t.field);
    // Nothing typed differs from the row, so the plan is empty and the checks below are not run.
    if (t.changes.empty()) return {};
    const double amount = cents(txan.number(QStringLiteral("Amount")));
    // The row is passed along for a field that was not changed, so the rules are tested on the
    // pair as it would stand after the update.
    const double paid = cents(t.value(QStringLiteral("PaidAmount"), txan).toDouble()), balance = cents(t.value(QStringLiteral("Balance"), txan).toDouble());
    const QString focus = QStringLiteral("PaidAmount");
    // With the sum check below, these two limits also keep either figure from going negative: for
    // an amount of 100, paid 110 and balance -10 add up but are refused here.
    if (paid > amount) return acc_Refuse(QStringLiteral("Paid Amount CANNOT BE Greater that Amount"), focus);
    if (balance > amount) return acc_Refuse(QStringLiteral("Txan Balance CANNOT BE Greater that Amount"), focus);
    // For an amount of 100, paid 70 and balance 40 come to 110 and stop here, while paid 60 and
    // balance 30 come to 90 and fail the equality check that follows.
    if (cents(paid + balance) > amount) return acc_Refuse(QStringLiteral("Paid + Txan Balance CANNOT BE Greater that Transaction Amount"), focus);
    // Below the amount a part of the transaction would be neither paid nor
    // owed.
    if (cents(paid + balance) != amount) return acc_Refuse(QStringLiteral("Paid + Txan Balance MUST EQUAL the Transaction Amount"), focus);
    const int ap = txan.value(QStringLiteral("AP")).toInt();
    const PeriodRow* p = acc_Period(periods, ap);
    // A period missing from the table is treated like a closed one.
    if (!p || !p->open) return acc_Refuse(QStringLiteral("The Period of this Transaction is CLOSED"), focus);
    LedgerPlan plan;
    // The row is found by RecID but must still hold the values read. The last two arguments are
    // the one row expected and the message for when another user got there first.
    plan.change.guard(QStringLiteral("UPDATE DEBTxan SET") + acc_SetList(t.changes) + acc_Stamps(s) + QStringLiteral(" WHERE RecID = ") +
                          q(txan.text(QStringLiteral("RecID"))) + acc_StillHoldAll(txan, columnsOf(fields)),
                      1, refusalOf(txan));
    if (!addAudits(plan.change, s, "DEB", "DEB105A", txan, t.changes)) return acc_Refuse(QStringLiteral("Error Writing Audit Changes"));
    acc_FollowDebtorAccount(plan.change, s, txan.text(QStringLiteral("Account")).trimmed(), ap);
    return plan;
}

// Changes only the statement reconciliation number and the due date. Neither affects an amount or
// a period, so there is no period check and no follow-up.
LedgerPlan crd104_Reschedule(const ToolSession& s, const RowImage& txan, const TypedFields& typed) {
    static const std::vector<CorrectableField> fields = {{"ReconNo", "Stmt.Recon.No", Kind::Count, 0},
                                                         {"PaymentDue", "Payment Due Date", Kind::OptionalDate, 10}};
    if (txan.empty()) return acc_Refuse(QStringLiteral("System Error : Transaction Record NOT FOUND"));
    const TypedChanges t = acc_TypedChanges(fields, txan, typed);
    if (t.refused()) return acc_Refuse(t.refusal, t.field);
    if (t.changes.empty()) return {};
    LedgerPlan plan;
    plan.change.guard(QStringLiteral("UPDATE CRDTxans SET") + acc_SetList(t.changes) + acc_Stamps(s) + QStringLiteral(" WHERE RecID = ") +
                          q(txan.text(QStringLiteral("RecID"))) + acc_StillHoldAll(txan, columnsOf(fields)),
                      1, refusalOf(txan));
    if (!addAudits(plan.change, s, "CRD", "CRD104", txan, t.changes)) return acc_Refuse(QStringLiteral("Error Writing Audit Changes"));
    return plan;
}

LedgerPlan crd104_Amend(const ToolSession& s, const PeriodTable& periods, const RowImage& txan, const TypedFields& typed) {
    static const std::vector<CorrectableField> fields = {
        {"ReconNo", "Stmt.Recon.No", Kind::Count, 0},   {"RebateCode", "Rebate Code", Kind::Code, 10},
        {"ClaimCode", "Claim Code", Kind::Code, 10},    {"TranDate", "Date", Kind::OptionalDate, 10},
        {"Details", "Details", Kind::Text, 50},         {"Reference", "Reference", Kind::Text, 30},
        {"PaymentDue", "Payment Due Date", Kind::OptionalDate, 10}, {"VATAmount", "VAT Amount", Kind::Money, 0},
        {"PaidAmount", "Paid", Kind::Money, 0},         {"Balance", "Balance", Kind::Money, 0},
    };
    if (txan.empty()) return acc_Refuse(QStringLiteral("System Error : Transaction Record NOT FOUND"));
    const TypedChanges t = acc_TypedChanges(fields, txan, typed);
    if (t.refused()) return acc_Refuse(t.refusal, t.field);
    const double amount = cents(txan.number(QStringLiteral("Amount")));
    const double paid = t.value(QStringLiteral("PaidAmount"), txan).toDouble(), balance = t.value(QStringLiteral("Balance"), txan).toDouble();
    // Tested even when neither figure was typed, so a row that is already out of balance cannot be
    // amended until the two add up to the amount.
    if (cents(amount) != cents(balance + paid)) return acc_Refuse(QStringLiteral("Balance + Paid does not equal the transaction Amount"), QStringLiteral("Balance"));
    const QString date = t.value(QStringLiteral("TranDate"), txan).toString().trimmed();
    if (date.isEmpty()) return acc_Refuse(QStringLiteral("Enter the Transaction Date"), QStringLiteral("TranDate"));
    // This compares text, so it is right only while both dates are written year first with fixed
    // widths, as in 2024-03-09.
    if (date > s.date) return acc_Refuse(QStringLiteral("The Transaction Date Cannot be Future Dated"), QStringLiteral("TranDate"));
    // Unlike the other two corrections, this one returns the empty plan only after the balance and
    // date checks, so those can refuse an unchanged form.
    if (t.changes.empty()) return {};
    const bool dateChanged = t.has(QStringLiteral("TranDate"));
    const bool moneyChanged = t.has(QStringLiteral("PaidAmount")) || t.has(QStringLiteral("Balance")) || t.has(QStringLiteral("VATAmount"));
    const int oldAP = txan.value(QStringLiteral("AP")).toInt();
    int ap = oldAP;
    // A copy, because the period may be added below as a change the user did not type.
    std::vector<FieldChange> changes = t.changes;
    // The books of a closed period stay as they are.
    if (dateChanged || moneyChanged) {
        const PeriodRow* p = acc_PeriodOf(periods, date);
        const PeriodRow* old = acc_Period(periods, oldAP);
        // The period of the date must be open, and if that moves the transaction, the period it
        // leaves must be open too. Moving from period 5 to 6 needs both open; a new date within 5
        // needs only 5. A change of details or reference alone skips this test.
        if (!p || !p->open || (p->ap != oldAP && (!old || !old->open)))
            return acc_Refuse(QStringLiteral("The Period of the Transaction Date is NOT OPEN"), QStringLiteral("TranDate"));
        ap = p->ap;
        // Listed with the typed changes so that the new period is both written by the update and
        // given its own audit row.
        if (ap != oldAP) changes.push_back({QStringLiteral("AP"), QStringLiteral("Period (AP)"), txan.value(QStringLiteral("AP")), qlonglong(ap)});
    }
    QStringList guarded = columnsOf(fields);
    // The period is guarded even when it stays the same, since the open-period decision above was
    // based on the value read.
    guarded << QStringLiteral("AP");
    LedgerPlan plan;
    plan.change.guard(QStringLiteral("UPDATE CRDTxans SET") + acc_SetList(changes) + acc_Stamps(s) + QStringLiteral(" WHERE RecID = ") +
                          q(txan.text(QStringLiteral("RecID"))) + acc_StillHoldAll(txan, guarded),
                      1, refusalOf(txan));
    // Only this document's lines of the trace: a trace may hold the lines of
    // other documents posted with it.
    const int trace = txan.value(QStringLiteral("GLTrace")).toInt();
    // The general ledger lines follow only a change of date, taking the new date and its period,
    // and only when the transaction has a positive trace number.
    if (dateChanged && trace > 0)
        plan.change.add(QStringLiteral("UPDATE GLGACCTxans SET  TranDate = ") + q(date) + QStringLiteral(", AP = ") + q(QString::number(ap)) +
                        acc_Stamps(s) + QStringLiteral(" WHERE CO = ") + q(s.co) + QStringLiteral(" AND GLTrace = ") + q(QString::number(trace)) +
                        QStringLiteral(" AND TxTp = ") + q(txan.text(QStringLiteral("TxTp"))) + QStringLiteral(" AND DocNo = ") +
                        q(txan.text(QStringLiteral("DocNo"))));
    if (!addAudits(plan.change, s, "CRD", "CRD104", txan, changes)) return acc_Refuse(QStringLiteral("Error Writing Audit Changes"));
    // Follow-up starts from the earlier of the two periods, as both are affected: moving from 7 to
    // 5 or from 5 to 7 gives 5. An old period of 0 or less is ignored in favour of the new one.
    if (dateChanged || moneyChanged) plan.change.follow(creditorAged(s, txan.text(QStringLiteral("Account")).trimmed(), std::min(ap, oldAP > 0 ? oldAP : ap)));
    return plan;
}

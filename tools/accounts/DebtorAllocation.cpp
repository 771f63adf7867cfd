/*
 * Allocates a debtor document against the account's open items of the other side, and reverses
 * such allocations. Load fills the document, its current allocations and the open items, and must
 * run before anything else; typing, AllocateLine and AutoAllocate then only change amounts in
 * memory. Save checks them, has deb040_Allocate build the plan and applies it. A reversal goes
 * from deb199_ReadReversal through deb199_Reverse, which calls acc_UndoAllocationSteps for each
 * row. Credit items are held with a negative balance and allocation, so sums against the document
 * use sizes, and the amounts posted are positive.
 */
#include "tools/accounts/DebtorAllocation.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/SysServerDate.h"
#include "core/SysTrig.h"
#include "reporting/balances/SysDEBBalances.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/SysWriteTrigger.h"
#include "tools/accounts/TypedInput.h"
#include "tools/accounts/vtDebTxanDetail.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kProgram = QStringLiteral("DEB040A");

QString q(const QString& v) { return sg_Quoted(v); }
QString qn(double v) { return sg_Quoted(sg_SqlNumber(v)); }
QString qi(int v) { return sg_Quoted(QString::number(v)); }

// Takes company and branch from the session globals, for the reads in Load; the functions that
// build plans take theirs from the ToolSession passed in.
QString debtorWhere(const QString& account) {
    return QStringLiteral(" WHERE [CO] = ") + q(gCO) + QStringLiteral(" AND [Branch] = ") + q(gDebtorBranch) +
           QStringLiteral(" AND [Account] = ") + q(account);
}

// Only the first five characters count, so every type that begins with DEBPM is a payment,
// whatever follows.
bool isPayment(const QString& txTp) { return txTp.left(5) == QLatin1String("DEBPM"); }

}  // namespace

// Moves an amount from Balance to PaidAmount, or back when it is negative. The WHERE clause
// matches no row if either would fall below zero, which is what the callers' one-row guards
// detect. From balance 100 and paid 0, 40 gives 60 and 40; a further 70 or a return of 50 would
// then change nothing. Rounding to cents keeps tiny fractions from blocking an exact settlement.
QString acc_PaidUpdate(int recID, double a) {
    return QStringLiteral("UPDATE DEBTxan SET PaidAmount = PaidAmount + ") + qn(a) + QStringLiteral(", Balance = Balance - ") + qn(a) +
           QStringLiteral(" WHERE RecID = ") + qi(recID) + QStringLiteral(" AND ROUND(Balance - ") + qn(a) +
           QStringLiteral(", 2) >= 0 AND ROUND(PaidAmount + ") + qn(a) + QStringLiteral(", 2) >= 0");
}

// Takes back one allocation of a positive amount between two documents. Of several mirror rows
// with the same amount only the one with the lowest RecID goes, so one call removes one mirror; if
// there is none, MIN gives null and nothing is deleted.
void acc_UndoAllocationSteps(LedgerChange& change, const ToolSession& s, const QString& account, const AllocDocRef& source,
                             const AllocDocRef& target, int detailRecID, double a) {
    // Both documents carry the allocation in their paid amount, so both give it back. A document
    // with 30 paid cannot return 50, and its guard then stops the change.
    for (const AllocDocRef& d : {source, target})
        change.guard(acc_PaidUpdate(d.recID, -a), 1,
                     QStringLiteral("The paid amount of ") + d.txTp + QLatin1Char(' ') + d.docNo + QStringLiteral(" does not hold the allocation"));
    change.guard(QStringLiteral("DELETE FROM DEBTxanDetail WHERE RecID = ") + qi(detailRecID), 1,
                 QStringLiteral("Allocation Detail Record was NOT FOUND "));
    // The mirror: the same allocation seen from the other document.
    change.add(QStringLiteral("DELETE FROM DEBTxanDetail WHERE RecID = (SELECT MIN(M.RecID) FROM DEBTxanDetail M WHERE M.[CO] = ") +
               q(s.co) + QStringLiteral(" AND M.[Branch] = ") + q(s.debtorBranch) + QStringLiteral(" AND M.[Account] = ") + q(account) +
               QStringLiteral(" AND M.[SourceTxTp] = ") + q(target.txTp) + QStringLiteral(" AND M.[SourceDocNo] = ") + q(target.docNo) +
               QStringLiteral(" AND M.[TxTp] = ") + q(source.txTp) + QStringLiteral(" AND M.[DocNo] = ") + q(source.docNo) +
               QStringLiteral(" AND ROUND(M.[Amount], 2) = ") + qn(acc_Cents(a)) + QLatin1Char(')'));
    // Tries the pair both ways round, as either document may be the payment; when neither is, the
    // DOC tables are left alone.
    for (const auto& [payment, other] : {std::pair{source, target}, std::pair{target, source}}) {
        if (!isPayment(payment.txTp)) continue;
        const QString doc = QStringLiteral(" WHERE CO = ") + q(s.co) + QStringLiteral(" AND Branch = ") + q(s.debtorBranch) +
                            QStringLiteral(" AND TxTp = ") + q(payment.txTp) + QStringLiteral(" AND DocNo = ") + q(payment.docNo);
        // Deletes a single line, the one with the lowest RecID, so a payment allocated twice to
        // the same document keeps its other line.
        change.add(QStringLiteral("DELETE FROM DOCDetails WHERE RecID = (SELECT MIN(L.RecID) FROM DOCDetails L WHERE L.CO = ") + q(s.co) +
                   QStringLiteral(" AND L.Branch = ") + q(s.debtorBranch) + QStringLiteral(" AND L.TxTp = ") + q(payment.txTp) +
                   QStringLiteral(" AND L.DocNo = ") + q(payment.docNo) + QStringLiteral(" AND L.BaseType = ") + q(other.txTp) +
                   QStringLiteral(" AND L.BaseRef = ") + q(other.docNo) + QLatin1Char(')'));
        // Reopens on the payment's header what deb040_Allocate took off it.
        change.add(QStringLiteral("UPDATE DOCHeader SET Balance = Balance + ") + qn(a) + doc);
    }
}

// Starts from an empty state, then makes three reads that depend on each other: the document's
// type, number and side select the other two. A read error is shown and gives false, with whatever
// was read before it still in place. A document that is not on file is no error: found stays
// false, which the caller has to check.
bool DebtorAllocation::Load(int recID, const QString& account) {
    doc_ = AllocationDocument{};
    doc_.recID = recID;
    account_ = account;
    items_.clear();
    current_.clear();
    try {
        const brt::db::ResultSet d =
            gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM DEBTxan WITH (NOLOCK)  WHERE [RecID] = ") + qi(recID));
        if (d.rowCount()) {
            doc_.found = true;
            doc_.txTp = d.value(0, QStringLiteral("TxTp")).toString();
            doc_.docNo = d.value(0, QStringLiteral("DocNo")).toString();
            doc_.drCr = d.value(0, QStringLiteral("DrCr")).toString();
            doc_.tranDate = d.value(0, QStringLiteral("TranDate")).toString();
            doc_.ap = d.value(0, QStringLiteral("AP")).toInt();
            // Rounded to cents on reading, so that later tests against zero and against the
            // balance are not upset by fractions.
            doc_.amount = acc_Cents(d.value(0, QStringLiteral("Amount")).toDouble());
            doc_.balance = acc_Cents(d.value(0, QStringLiteral("Balance")).toDouble());
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTxan :-") + kCR + e.message(), kProgram,
                     QStringLiteral("RoutineName"));
        return false;
    }
    try {
        const brt::db::ResultSet a = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM DEBTxanDetail WITH (NOLOCK) ") + debtorWhere(account) +
                                                               QStringLiteral(" AND [SourceTxTp] = ") + q(doc_.txTp) +
                                                               QStringLiteral(" AND [SourceDocNo] = ") + q(doc_.docNo) +
                                                               QStringLiteral(" ORDER BY [DocDate] "));
        // Starts at the document's amount; a debit row lowers it and any other row raises it. An
        // amount of 500 with a debit of 200 and then a credit of 50 runs 300, 350.
        double running = doc_.amount;
        for (int r = 0; r < a.rowCount(); ++r) {
            const auto v = [&](const char* c) { return a.value(r, QLatin1String(c)); };
            // A row of the document against itself is no allocation.
            if (v("DocNo").toString() == doc_.docNo && v("TxTp").toString() == doc_.txTp) continue;
            CurrentAllocation c;
            c.recID = v("RecID").toInt();
            c.tranDate = v("TranDate").toString();
            c.txTp = v("TxTp").toString();
            c.docNo = v("DocNo").toString();
            c.reference = v("Reference").toString();
            c.details = v("Details").toString();
            const double m = acc_Cents(v("Amount").toDouble());
            if (v("DrCr").toString() == QLatin1String("D")) {
                c.debit = m;
                running -= m;
            } else {
                c.credit = m;
                running += m;
            }
            c.running = acc_Cents(running);
            current_.push_back(c);
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100018"), QStringLiteral("SQL Error on Table: DEBTxanDetail :-") + kCR + e.message(), kProgram,
                     QStringLiteral("BuildGrid"));
        return false;
    }
    try {
        // The order by TranDate matters beyond display, because AutoAllocate fills the items in
        // list order.
        const brt::db::ResultSet o = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM DEBTxan WITH (NOLOCK) ") + debtorWhere(account) +
                                                               QStringLiteral("  AND [DrCr] <> ") + q(doc_.drCr) +
                                                               QStringLiteral("  AND ROUND([Balance],2) <> 0 ORDER BY [TranDate] "));
        for (int r = 0; r < o.rowCount(); ++r) {
            const auto v = [&](const char* c) { return o.value(r, QLatin1String(c)); };
            if (v("RecID").toInt() == doc_.recID) continue;
            OpenItem it;
            it.recID = v("RecID").toInt();
            it.tranDate = v("TranDate").toString();
            it.docNo = v("DocNo").toString();
            it.txTp = v("TxTp").toString();
            it.details = v("Details").toString();
            it.drCr = v("DrCr").toString();
            it.reference = v("Reference").toString();
            it.paymentDue = v("PaymentDue").toString();
            it.ap = v("AP").toInt();
            it.txNo = v("TxNo").toInt();
            it.amount = acc_Cents(v("Amount").toDouble());
            it.paid = acc_Cents(v("PaidAmount").toDouble());
            const double b = acc_Cents(v("Balance").toDouble());
            // Gives a credit item a negative balance, so 80 is held as -80. SetAllocation relies
            // on this sign to decide which amounts the row accepts.
            it.balance = it.drCr == QLatin1String("C") ? -b : b;
            it.docAge = sld_GetAGE(QString(), it.ap);
            items_.push_back(it);
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("300002"), QStringLiteral("SQL Error on Table: DEBTXANS :-") + kCR + e.message(), kProgram,
                     QStringLiteral("BuildGrid"));
        return false;
    }
    return true;
}

double DebtorAllocation::bound(const OpenItem& row) const { return row.balance; }

// Accepts an amount between zero and the row's signed balance; anything else resets the row to 0
// and gives false. With a balance of -80, -50 is kept, while 50 and -90 both become 0. Only the
// row's own limit is tested here; whether all rows together exceed the document is left to
// SaveRefusal.
bool DebtorAllocation::SetAllocation(int i, double amount) {
    if (i < 0 || i >= int(items_.size())) return false;
    OpenItem& row = items_[size_t(i)];
    const double a = acc_Cents(amount);
    const double b = bound(row);
    // Same sign as the row and no more than its balance.
    const bool ok = b >= 0 ? (a >= 0 && a <= b) : (a <= 0 && a >= b);
    row.allocate = ok ? a : 0;
    // A number now stands in place of any unreadable text, so the text must no longer hold up the
    // save.
    row.rejected.clear();
    return ok;
}

// Gives the message to show, or an empty text when the amount was accepted. An index outside the
// list also gives an empty text and changes nothing.
QString DebtorAllocation::TypeAllocation(int i, const QString& text) {
    if (i < 0 || i >= int(items_.size())) return QString();
    OpenItem& row = items_[size_t(i)];
    // A credit document's rows are negative: the sign is the row's.
    const TypedAmount a = acc_ReadAmount(QStringLiteral("Allocate"), text, {2, true, true});
    // The text is kept as typed while the row takes nothing; SaveRefusal finds it there and blocks
    // the save until the cell is corrected.
    if (!a.ok) {
        row.rejected = text;
        row.allocate = 0;
        return a.refusal;
    }
    row.rejected.clear();
    return SetAllocation(i, a.value) ? QString() : QStringLiteral("Allocated Amount is Greater Than Document Balance");
}

// Adds the allocations with their signs, so the total is negative for credit items; Available uses
// sizes instead.
double DebtorAllocation::Allocated() const {
    double t = 0;
    for (const OpenItem& r : items_) t += r.allocate;
    return acc_Cents(t);
}

double DebtorAllocation::Available() const {
    // The rows are on the other side of the document: what they take is
    // their allocations' size, whatever their sign.
    double used = 0;
    for (const OpenItem& r : items_) used += std::fabs(r.allocate);
    // A balance of 300 with rows of -100 and -50 leaves 150. The result goes below zero when the
    // rows take more than the document has, and SaveRefusal tests for that.
    return acc_Cents(doc_.balance - used);
}

// Gives the row as much as its balance and the rest of the document allow, replacing what it had.
bool DebtorAllocation::AllocateLine(int i) {
    if (i < 0 || i >= int(items_.size())) return false;
    OpenItem& row = items_[size_t(i)];
    // The row's present share is added back, otherwise a second call would count it against
    // itself. With a document balance of 300, other rows taking 250 and this one -20, Available is
    // 30 and 50 is free; a row balance of -80 then gets -50.
    const double free = Available() + std::fabs(row.allocate);
    // When the other rows already take more than the document has, free is negative and the row
    // gets 0.
    const double take = std::min(std::fabs(row.balance), std::max(0.0, free));
    return SetAllocation(i, row.balance >= 0 ? take : -take);
}

// Drops the earlier allocations and fills the items from the top of the list, oldest first, until
// the document is used up. A balance of 100 over items of 60, 70 and 20 gives 60, 40 and 0.
void DebtorAllocation::AutoAllocate() {
    for (OpenItem& r : items_) r.allocate = 0;
    double remaining = doc_.balance;
    for (OpenItem& r : items_) {
        // Also ends the loop at once for a document with nothing open, leaving every row at 0.
        if (remaining <= 0) break;
        const double take = std::min(std::fabs(r.balance), remaining);
        r.allocate = acc_Cents(r.balance >= 0 ? take : -take);
        remaining = acc_Cents(remaining - take);
    }
}

// Gives an empty text when saving is allowed. A single space refuses as well, but with nothing to
// tell the user, so callers must test the text before trimming it.
QString DebtorAllocation::SaveRefusal() const {
    if (doc_.balance == 0) return QStringLiteral(" ");
    // Only the typed text was kept, so it is read again to get back the refusal shown when it was
    // entered.
    for (const OpenItem& r : items_)
        if (!r.rejected.isEmpty()) return acc_ReadAmount(QStringLiteral("Allocate"), r.rejected, {2, true, true}).refusal;
    if (Available() < 0) return QStringLiteral("CANNOT POST : Over Allocation");
    if (Allocated() == 0) return QStringLiteral(" ");
    return QString();
}

// Separates a refusal, with the message to show, from a failed database read and from the outcome
// of applying the change.
LedgerOutcome DebtorAllocation::Save() const {
    LedgerOutcome refused{LedgerOutcome::State::Refused, {}};
    refused.message = SaveRefusal().trimmed();
    // Tested untrimmed: a single space has to stop the save although the message trimmed from it
    // is empty.
    if (!SaveRefusal().isEmpty()) return refused;
    if (!acc_CheckRight(QStringLiteral("DEB"), accright::kDebAllocate)) {
        refused.message = QStringLiteral("No Access to allocate Documents");
        return refused;
    }
    // Read here and passed on, since deb040_Allocate works only from its arguments; the same read
    // confirms that the account exists.
    QString beesInd;
    try {
        const brt::db::ResultSet m = gData.Brantel.OpenDataSet(QStringLiteral("SELECT [BEESInd] FROM DEBMaster WITH (NOLOCK)  WHERE [CO] = ") +
                                                               q(gCO) + QStringLiteral("   AND [Branch] = ") + q(gDebtorBranch) +
                                                               QStringLiteral("   AND [Account] = ") + q(account_));
        if (m.rowCount() == 0) {
            refused.message = QStringLiteral("Debtor Account was NOT FOUND");
            return refused;
        }
        beesInd = m.value(0, 0).toString();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("300005"), QStringLiteral("SQL Error reading DEBMASTER") + kCR + e.message(), kProgram,
                     QStringLiteral("GetDebtor"));
        return {LedgerOutcome::State::Failed, e.message()};
    }
    const LedgerPlan plan = deb040_Allocate(acc_ToolSession(), *this, beesInd, sfbrt_GetParamValue(QStringLiteral("SYS"), 198) == QLatin1String("Y"));
    if (plan.refused()) {
        refused.message = plan.refusal;
        return refused;
    }
    const LedgerOutcome done = acc_ApplyLedgerChange(plan.change);
    // Set only once the change has been applied; a refused or failed save leaves the flag as it
    // was.
    if (done.applied()) gRefreshEnquiry = 1;
    return done;
}

// Builds the whole posting as one plan: the document's paid amount, then for each allocated item
// its detail row, its paid amount and any payment lines, and the account's balances last.
// SaveRefusal is asked again because the function can be called without Save; a silent refusal
// gets a text of its own here.
LedgerPlan deb040_Allocate(const ToolSession& s, const DebtorAllocation& a, const QString& beesInd, bool beesOn) {
    const QString refusal = a.SaveRefusal();
    if (!refusal.isEmpty()) return acc_Refuse(refusal.trimmed().isEmpty() ? QStringLiteral("Nothing to Allocate") : refusal);
    const AllocationDocument& doc = a.Document();
    const QString& account = a.Account();
    LedgerPlan plan;
    LedgerChange& change = plan.change;
    double total = 0;
    // Sizes are added, so items of -60 and -40 make 100. The document's paid amount then moves
    // once by the total and not once for each item.
    for (const OpenItem& r : a.Items()) total += std::fabs(r.allocate);
    total = acc_Cents(total);
    const auto changed = [](const QString& txTp, const QString& docNo) {
        return QStringLiteral("The balance of ") + txTp + QLatin1Char(' ') + docNo + QStringLiteral(" has changed. Allocation NOT saved");
    };
    // Checked against the stored balance and not the one loaded: if another posting has left less
    // than the total, no row matches and the save is refused.
    change.guard(acc_PaidUpdate(doc.recID, total), 1, changed(doc.txTp, doc.docNo));
    TDebTxanDetail row;
    int lowestAP = doc.ap;
    for (const OpenItem& r : a.Items()) {
        // Items that take nothing get no rows, and their period does not count towards the lowest
        // one.
        if (r.allocate == 0) continue;
        const double amount = std::fabs(r.allocate);
        // One row object serves all items, so it is prepared again before the fields of the next
        // item are set.
        row.Prepare();
        row.CO = s.co;
        row.Branch = s.debtorBranch;
        row.SourceBranch = s.branch;
        row.Account = account;
        row.TranDate = doc.tranDate;
        row.SourceDocNo = doc.docNo;
        row.SourceTxTp = doc.txTp;
        row.TxTp = r.txTp;
        row.DocNo = r.docNo;
        row.DocDate = r.tranDate;
        // Stored as a positive size; the side is carried by DrCr, which is the item's own.
        row.Amount = amount;
        row.DrCr = r.drCr;
        row.Reference = r.reference;
        row.Details = r.details;
        row.DTODate = s.date;
        row.DTOTime = s.time;
        row.DTOUser = s.userCode;
        row.DTOMacID = s.macID;
        QString result;
        row.GenerateSQL(result);
        // GenerateSQL reports success as the text "0"; anything else is its error and refuses the
        // whole plan, including the items already queued.
        if (result != QLatin1String("0")) return acc_Refuse(QStringLiteral("Error Writing DebTxanDetail : ") + result);
        change.add(row.ReturnSQL());
        // Each item is guarded by its own stored balance too, so one item settled meanwhile by
        // someone else refuses the entire allocation.
        change.guard(acc_PaidUpdate(r.recID, amount), 1, changed(r.txTp, r.docNo));
        lowestAP = std::min(lowestAP, r.ap);
        // The payment's line that settles the document, and what stays open
        // of the payment.
        for (const auto& [payTxTp, payDocNo, otherTxTp, otherDocNo, otherDrCr] :
             {std::tuple{doc.txTp, doc.docNo, r.txTp, r.docNo, r.drCr}, std::tuple{r.txTp, r.docNo, doc.txTp, doc.docNo, doc.drCr}}) {
            // The pair is tried both ways round; an allocation in which neither document is a
            // payment writes nothing to the DOC tables.
            if (!isPayment(payTxTp)) continue;
            const QString header = QStringLiteral(" WHERE H.CO = ") + q(s.co) + QStringLiteral(" AND H.Branch = ") + q(s.debtorBranch) +
                                   QStringLiteral(" AND H.TxTp = ") + q(payTxTp) + QStringLiteral(" AND H.DocNo = ") + q(payDocNo);
            // Selecting from DOCHeader means a payment without a header gets no line and raises no
            // error. The number is one above the highest in use, so 4 after 3, and 1 for the first
            // line.
            change.add(QStringLiteral("INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, [LineNo], Description1, Quantity, BaseType, BaseRef, "
                                      "Amount, DrCr) SELECT H.CO, H.Branch, H.TxTp, H.DocNo, COALESCE((SELECT MAX(L.[LineNo]) FROM DOCDetails L "
                                      "WHERE L.CO = H.CO AND L.Branch = H.Branch AND L.TxTp = H.TxTp AND L.DocNo = H.DocNo), 0) + 1, ") +
                       q(QStringLiteral("Allocated to ") + otherTxTp + QLatin1Char(' ') + otherDocNo) + QStringLiteral(", 1, ") + q(otherTxTp) +
                       QStringLiteral(", ") + q(otherDocNo) + QStringLiteral(", ") + qn(amount) + QStringLiteral(", ") + q(otherDrCr) +
                       QStringLiteral(" FROM DOCHeader H") + header);
            // The header's open balance falls by the same amount as the line just added, so the
            // two have to stay together.
            change.add(QStringLiteral("UPDATE DOCHeader SET Balance = Balance - ") + qn(amount) + QStringLiteral(" WHERE CO = ") + q(s.co) +
                       QStringLiteral(" AND Branch = ") + q(s.debtorBranch) + QStringLiteral(" AND TxTp = ") + q(payTxTp) +
                       QStringLiteral(" AND DocNo = ") + q(payDocNo));
        }
    }
    // The SvrTrig row is added only when both the system parameter and the account's BEESInd say
    // "Y". It goes into the same plan, so it is refused or applied along with the allocation.
    if (beesOn && beesInd == QLatin1String("Y")) {
        TSvrTrig bees(nullptr);
        bees.Prepare();
        bees.CO = s.co;
        bees.Branch = s.branch;
        bees.AllBranches = QStringLiteral("N");
        bees.TxTp = QStringLiteral("BEECRD");
        bees.Account = account;
        bees.DocNo = doc.docNo;
        bees.Text1 = doc.txTp;
        bees.Text2 = QStringLiteral("Document Allocation");
        bees.CreateDate = s.date;
        bees.CreateTime = s.time;
        bees.CreateUser = s.userCode;
        bees.CreateMacID = s.macID;
        QString result;
        bees.GenerateSQL(result);
        if (result != QLatin1String("0")) return acc_Refuse(QStringLiteral("Error Writing SvrTrig : ") + result);
        change.add(bees.ReturnSQL());
    }
    // Starts at the earliest period among the document and its allocated items, because balances
    // from there on may have changed: document 9 with items 7 and 8 gives 7.
    acc_FollowDebtorAccount(change, s, account, lowestAP);
    return plan;
}

// Collects what deb199_Reverse needs without changing anything; a database error is not caught
// here and reaches the caller. The left join keeps an allocation whose other transaction is not on
// file, with a target RecID of 0, so that the reversal can refuse and does not silently pass over
// it.
DebtorReversal deb199_ReadReversal(const ToolSession& s, const QString& account, const AllocDocRef& document, int ap, double balance) {
    DebtorReversal out;
    out.account = account;
    out.document = document;
    out.ap = ap;
    out.balance = balance;
    const brt::db::ResultSet rows = gData.Brantel.OpenDataSet(
        QStringLiteral("SELECT A.RecID, A.TxTp, A.DocNo, A.Amount, T.RecID AS TargetRecID, T.AP FROM DEBTxanDetail A LEFT JOIN DEBTxan T "
                       "ON T.CO = A.CO AND T.Branch = A.Branch AND T.Account = A.Account AND T.TxTp = A.TxTp AND T.DocNo = A.DocNo "
                       "WHERE A.CO = ") +
        q(s.co) + QStringLiteral(" AND A.Branch = ") + q(s.debtorBranch) + QStringLiteral(" AND A.Account = ") + q(account) +
        QStringLiteral(" AND A.SourceTxTp = ") + q(document.txTp) + QStringLiteral(" AND A.SourceDocNo = ") + q(document.docNo) +
        QStringLiteral(" ORDER BY A.RecID"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto v = [&](const char* c) { return rows.value(r, QLatin1String(c)); };
        // Rows of the document against itself are left out, as in Load; undoing one would take the
        // amount off the same transaction twice.
        if (v("TxTp").toString() == document.txTp && v("DocNo").toString() == document.docNo) continue;
        out.rows.push_back({v("RecID").toInt(), {v("TargetRecID").toInt(), v("TxTp").toString(), v("DocNo").toString()}, v("AP").toInt(),
                            acc_Cents(v("Amount").toDouble())});
    }
    return out;
}

// Undoes all the listed allocations in one plan or none of them.
LedgerPlan deb199_Reverse(const ToolSession& s, const DebtorReversal& read) {
    if (read.document.recID <= 0) return acc_Refuse(QStringLiteral("Original Transaction was NOT FOUND "));
    LedgerPlan plan;
    double given = 0;
    int lowestAP = read.ap;
    for (const DebtorReversal::Row& r : read.rows) {
        // A single missing target refuses everything, dropping the steps queued for earlier rows,
        // because its paid amount could not be corrected.
        if (r.target.recID <= 0) return acc_Refuse(QStringLiteral("Allocated Transaction was NOT FOUND : ") + r.target.docNo);
        acc_UndoAllocationSteps(plan.change, s, read.account, read.document, r.target, r.detailRecID, r.amount);
        given += r.amount;
        lowestAP = std::min(lowestAP, r.ap);
    }
    // With no allocations to undo, the plan goes back empty and no audit row is written for it.
    if (plan.change.isEmpty()) return plan;
    // The new balance is worked out for the audit row only; the stored one is changed by the steps
    // above. From 25.00, returning 100.00 and 50.00 is recorded as 175.00.
    const double before = read.balance, after = acc_Cents(before + given);
    const QString audit = acc_AuditRow(s, {QStringLiteral("DEB"), QStringLiteral("DEB199"), read.account,
                                           read.document.txTp + QLatin1Char(' ') + read.document.docNo, QStringLiteral("Balance"),
                                           QStringLiteral("Allocation Reversal"), QString::number(before, 'f', 2), QString::number(after, 'f', 2),
                                           before, after});
    if (audit.isEmpty()) return acc_Refuse(QStringLiteral("Error Writing Audit Changes"));
    plan.change.add(audit);
    // Follows the undo steps, starting at the earliest period of the document and the transactions
    // it was allocated to.
    acc_FollowDebtorAccount(plan.change, s, read.account, lowestAP);
    return plan;
}

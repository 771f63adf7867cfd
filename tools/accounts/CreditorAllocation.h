#pragma once
// The allocation of one creditor document against the account's open
// transactions of the other side, without its window: the lines as the
// allocation grid holds them, ticking, typing, the line, automatic and
// remainder allocations, the totals, and the hand-over of the saved lines
// to the posting (SysCRDPostAllocations.h). Nothing here writes to the
// database.
#include <QString>
#include <vector>

// One line of the allocation grid (its 21 columns).
struct CrdAllocLine {
    QString date, docNo, txTp, details;
    double amount = 0, debit = 0, credit = 0, balance = 0;
    double alloc = 0, disc = 0;  // what the line takes, and its settlement discount (both >= 0 but the remainder)
    bool ticked = false;
    int recID = 0;
    QString drCr;
    int txNo = 0;
    QString reference, paymentDue;
    double paid = 0;
    int ap = 0, grvNo = 0, docAge = 0;
    bool allocated = false;  // "TickBox" "Y"
    // A typed "Alloc.Amnt" or "Alloc.Disc." that is no amount, as typed
    // (the line then takes nothing of it).
    QString rejectedAlloc, rejectedDisc;
    // The remainder line ("UA/99999"): posts nothing.
    bool remainder() const { return docNo.trimmed().left(2) == QLatin1String("UA"); }
};

// The lines a save hands to the posting, tied to the document they were
// made for; empty when nothing waits to be posted.
struct CrdAllocHandOver {
    QString account, txTp, docNo;
    std::vector<CrdAllocLine> lines;
    bool empty() const { return lines.empty(); }
    void clear() { *this = CrdAllocHandOver{}; }
};
extern CrdAllocHandOver gAllocWorkGrid;

struct CrdAllocInput {
    QString account, name, txTp, docNo, tranDate, drCr;
    double amount = 0, discount = 0, vat = 0, termDiscount = 0;
    int ignoreRecID = 0;
    QString allowPartial = QStringLiteral("Y");
};

struct CrdAllocTotals {
    double debitAlloc = 0, creditAlloc = 0, nettAlloc = 0, creditDisc = 0, debitDisc = 0, nettDisc = 0, toAllocate = 0;
};

// The statement that reads the open transactions a document may be
// allocated against: the account's of the other side with a balance, in
// date order, payments never against payments.
QString crd_OpenItemsSQL(const CrdAllocInput& input);

class CreditorAllocation {
public:
    // Takes the document (amount and discount made positive) and its lines:
    // the hand-over when it holds unposted lines of this very document,
    // otherwise the open transactions read afresh (a hand-over of another
    // document is dropped). False after a read error (reported, "099-002").
    bool Open(const CrdAllocInput& input);
    // "NO UnAllocated Transaction Exist for this account" when there is no
    // line.
    const QString& OpenMessage() const { return openMessage_; }

    const CrdAllocInput& Input() const { return in_; }
    double DiscPerc() const { return sDiscPerc_; }
    std::vector<CrdAllocLine>& Lines() { return lines_; }
    const std::vector<CrdAllocLine>& Lines() const { return lines_; }
    CrdAllocTotals Totals() const;
    // The settlement discount may be typed only for a payment document.
    bool DiscountEditable() const;

    // A typed "Alloc.Amnt" (or "Alloc.Disc." when `discount`): bounded by the
    // line's outstanding balance; returns the message shown when the value
    // was reset, else empty. On a "D" line a negative amount is taken as
    // its size.
    QString TypeAllocation(int i, double value, bool discount = false);
    // The cell as typed: a text that is no amount is refused naming the
    // column and kept (the line taking nothing, the save refused until it is
    // mended); a negative amount only on a "D" line; an amount goes on as
    // TypeAllocation. The message shown, empty when none.
    QString TypeCell(int i, const QString& text, bool discount = false);
    void Tick(int i, bool on);
    void AllocateLine(int i);  // F2
    void AutoAllocate();       // F9
    void ClearAllocations();
    bool AddRemainder();  // false when nothing remains
    // "Save && Exit": the refusal in the system's words (empty: may save);
    // `askPartial` when the user must first allow a partial allocation.
    QString SaveRefusal(bool& askPartial) const;
    // Hands the lines over; the saved value and discount.
    void Save(double& value, double& discount);
    void Abort();

private:
    void tickWith(CrdAllocLine& l, double percent);
    CrdAllocInput in_;
    std::vector<CrdAllocLine> lines_;
    double sDiscPerc_ = 0;
    QString openMessage_;
};

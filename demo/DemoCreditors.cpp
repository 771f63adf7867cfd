/*
 * Builds the demo creditors and sends them to the sink as SQL: master records, terms and rebate
 * agreements first, then vouchers, ledgers, balances, a diary and an audit trail. kProfiles
 * decides how an account trades, and generateCreditors turns that into a Ledger in memory, month
 * by month, where set-offs and payments raise the paid amount on both sides. The ledgers go to the
 * tables when all of them are complete, and the closing statements then work on those rows. Draws
 * are taken in sequence, so adding or moving one shifts the values after it.
 */
#include "demo/DemoCreditors.h"
#include "demo/DemoSupplierReturns.h"

#include "demo/DemoSession.h"
#include "demo/DemoSql.h"
#include "demo/DemoStock.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace brt::demo {

namespace {

using Cents = qint64;

// Year first with leading zeros, so dates kept as text compare in date order, which SQL that tests
// TranDate with <= depends on. The result is not quoted yet; txt does that when a statement is put
// together.
QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
// Amounts stay whole cents up to this point, so sums and set-offs are exact. The division happens
// when the SQL text is made: 12345 becomes 123.45.
QString money(Cents c) { return sqlNumber(double(c) / 100.0, 2); }
// Empty text, never NULL: the ledger's text columns allow no NULL.
QString txt(const QString& s) { return sqlText(s.isNull() ? QStringLiteral("") : s); }
// Half cents round away from zero: 2.5% of 12345 cents is 308.625 and gives 309.
Cents percentOf(Cents amount, double percent) { return Cents(std::llround(double(amount) * percent / 100.0)); }
// The VAT contained in an inclusive amount at 15%, not 15% on top of it: 11500 cents hold 1500 of
// VAT and 10000 net.
Cents vatOf(Cents incl) { return Cents(std::llround(double(incl) * 15.0 / 115.0)); }

// How each creditor trades with the company.
struct Profile {
    const char* account;
    const char* group;
    const char* category;
    const char* suppAcc;
    // Two digits a branch with no separator, so 010203 is three branches; branchOf cuts the text
    // up by position.
    const char* branches;  // trading branches its goods come into ("" invoices at head office)
    int invoices;          // a month, per scale step
    int lastAp;            // its last month of business
    // A payment settles what is open from two months back, so a value two past lastAp lets the
    // account be cleared: GRN001 is last invoiced in 106 and last paid in 108. DUR001 trades until
    // 113 but is paid until 108, so its later invoices stay open and age.
    int lastPaidAp;        // the last month it is paid
    double discount;       // settlement discount (%)
    // Switches for the blocks of the monthly loop. In the main, claims come in periods where ap %
    // 4 is 2, rebates where ap % 3 is 0, returns where ap % 3 is 1, and journals in odd periods.
    bool claims, rebates, returns, journals;
    const char* termFrom;
    int termDays;
    const char* headBuyer;  // the buyer of its head-office branch record ("" none)
};

// Matched to demoSuppliers by account: a supplier missing here gets a master row but no ledger,
// and the ledgers follow the order of demoSuppliers, not of this table. The monthly loop also
// tests some accounts and periods by name, such as CAP001 in 110, PLM001 in 106, 110 and 111, and
// BOL001 in 105, so shortening one of these profiles silently removes its special case.
const Profile kProfiles[] = {
    {"ABR001", "HARDW", "LOCAL", "K-7730", "010203", 2, 113, 113, 2.5, false, false, false, false, "S", 30, "B01"},
    {"BOL001", "HARDW", "IMPORT", "K-1204", "0102", 2, 113, 113, 0, true, true, false, false, "I", 60, "B04"},
    {"CAP001", "TIMBER", "LOCAL", "C0042", "010203", 2, 113, 113, 0, false, false, true, true, "S", 30, "B01"},
    {"DUR001", "PAINT", "LOCAL", "DP/118", "0203", 1, 113, 108, 0, false, true, false, false, "S", 45, "B04"},
    {"ELC001", "HARDW", "IMPORT", "ELW-55", "01", 2, 113, 113, 2.5, false, false, false, false, "I", 30, "B01"},
    {"GRN001", "", "LOCAL", "G9001", "02", 1, 106, 108, 0, false, false, false, false, "S", 30, "B04"},
    {"PLM001", "HARDW", "LOCAL", "AA-310", "0102", 2, 113, 113, 0, true, false, true, false, "S", 30, ""},
    {"TOO001", "HARDW", "IMPORT", "T-0007", "01", 1, 104, 106, 0, false, false, false, false, "S", 60, ""},
    {"SER001", "", "SERV", "SW-2", "", 1, 113, 113, 0, false, false, false, true, "I", 7, ""},
    {"OLD001", "", "", "OQ-1", "03", 1, 102, 104, 0, false, false, false, false, "S", 30, ""},
};

// A plain search by account. Both supplier loops that call it skip an account for which it gives
// null.
const Profile* profileOf(const QString& account) {
    for (const Profile& p : kProfiles)
        if (account == QLatin1String(p.account)) return &p;
    return nullptr;
}

// One ledger line. The amount is kept positive and drCr holds the side, so debits are subtracted
// where balances are formed. paid grows as the line is matched and the open amount is derived from
// it, which keeps PaidAmount plus Balance equal to Amount in CRDTxans.
struct Tx {
    int txNo = 0;
    QString txTp;
    QChar drCr;
    QString docNo, baseDocNo, baseDocType, reference, details, sourceBranch, paymentDue, paymentMethod, rebateCode,
        claimCode;
    int grvNo = 0;
    QDate date;
    int ap = 0;
    Cents amount = 0, vat = 0, paid = 0;
    bool held = false;  // in dispute: never allocated
    Cents open() const { return amount - paid; }
    bool credit() const { return drCr == QLatin1Char('C'); }
};

// The two sides are positions in Ledger::txs rather than pointers, because the vector may move its
// elements as it grows. One Alloc later becomes two rows of CRDTxanDetails.
struct Alloc {
    size_t debit, credit;
    Cents amount;
    QDate date;
};

// A goods voucher or, with txTp STKRTD, a supplier return. Its total and VAT are those of the
// ledger line it belongs to. An orderNo of 0 means that it has no order.
struct Grv {
    QString branch, txTp, docNo, reference, account;
    int grvNo = 0, orderNo = 0;
    QDate date;
    Cents incl = 0, vat = 0;
};

using Rows = DemoRows;

// One creditor's ledger, built month by month and settled as the company
// pays: each payment settles what is open from two months back, after the
// debit notes, claims, rebates and journals are set off against it.
class Ledger {
public:
    // Lines are appended and neither removed nor sorted, so an index returned by add stays good,
    // while a reference into the vector may not survive the next add. The matching below goes by
    // order of entry, not by date.
    std::vector<Tx> txs;
    std::vector<Alloc> allocs;

    size_t add(Tx t) {
        txs.push_back(std::move(t));
        return txs.size() - 1;
    }
    // Raises the paid amount on both sides alike. It does not compare the amount with what is
    // open, so callers limit it first: setOff and pay through std::min, the settlement discount by
    // being a small part of an invoice nothing has been paid on. Zero or less is ignored and
    // leaves no record.
    void allocate(size_t debit, size_t credit, Cents amount, const QDate& on) {
        if (amount <= 0) return;
        txs[debit].paid += amount;
        txs[credit].paid += amount;
        allocs.push_back({debit, credit, amount, on});
    }
    // Open debits (what is left of a payment too) against open credits,
    // oldest first.
    void setOff(int upToAp, const QDate& on) {
        // A debit of 300 against credits of 200 and 500 makes two allocations, 200 and 100, and
        // leaves 400 open on the second credit. The open amount is read afresh for each credit
        // because allocate changes it. allocate does not add to txs, so dt and ct stay valid
        // throughout. Held lines are passed over on either side.
        for (size_t dIdx = 0; dIdx < txs.size(); ++dIdx) {
            Tx& dt = txs[dIdx];
            if (dt.credit() || dt.held || dt.ap > upToAp || dt.open() <= 0) continue;
            for (size_t c = 0; c < txs.size() && txs[dIdx].open() > 0; ++c) {
                const Tx& ct = txs[c];
                if (!ct.credit() || ct.held || ct.ap > upToAp || ct.open() <= 0) continue;
                allocate(dIdx, c, std::min(txs[dIdx].open(), ct.open()), on);
            }
        }
    }
    // What is open on the credits up to a month.
    Cents due(int upToAp) const {
        // Open debits are not subtracted here. The caller runs setOff first, over one month more:
        // if a debit in that range that is not held is still open afterwards, the credits in it
        // are used up and this sum is 0.
        Cents sum = 0;
        for (const Tx& t : txs)
            if (t.credit() && !t.held && t.ap <= upToAp) sum += t.open();
        return sum;
    }
    // If the payment is larger than the open credits in range, the rest stays open on the payment
    // itself, as a debit that a later setOff can use.
    void pay(size_t payment, int upToAp) {
        for (size_t c = 0; c < txs.size() && txs[payment].open() > 0; ++c) {
            const Tx& ct = txs[c];
            if (!ct.credit() || ct.held || ct.ap > upToAp || ct.open() <= 0) continue;
            allocate(payment, c, std::min(txs[payment].open(), ct.open()), txs[payment].date);
        }
    }
};

}  // namespace

void generateCreditors(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    const QString co = wholesale ? QStringLiteral("02") : QStringLiteral("01");
    const QString coq = sqlText(co);
    // Feeds the ledger and the diary. The master data draws from mrng instead, so a new draw there
    // leaves the ledger's amounts as they are.
    DemoRandom rng = ctx.random(QStringLiteral("creditors-") + ctx.database);
    // The first day of the month that lies kDemoPeriodCount - 1 months before this one, so the
    // last period is the month of today. With 12 periods and a day in March 2025 it would be
    // 2024/04/01.
    const QDate firstPeriod = QDate(ctx.today.year(), ctx.today.month(), 1).addMonths(-(kDemoPeriodCount - 1));
    const auto periodStart = [&](int ap) { return firstPeriod.addMonths(ap - kDemoFirstPeriod); };
    // A day of a month, never after today.
    const auto dayOf = [&](int ap, int day) {
        // The day counts from 0, so 7 is the eighth. In the current month a later day falls back
        // to today, which also keeps a reversal asked for in the following month inside the
        // current period.
        const QDate on = periodStart(ap).addDays(day);
        return on > ctx.today ? ctx.today : on;
    };
    const auto branchOf = [&](const char* branches, int k) {
        const QString all = QString::fromLatin1(branches);
        // Tested first, because the remainder further down would divide by zero on an empty list.
        // With 010203 and k = 4, 4 % 3 is 1, so the two characters from position 2 give branch 02.
        // The wholesale company uses 01 for all goods.
        if (all.isEmpty()) return QStringLiteral("HO");
        if (wholesale) return QStringLiteral("01");
        return all.mid((k % (all.size() / 2)) * 2, 2);
    };

    // The creditors (share branch HO) and what the trading branches know of
    // them: their count days and average stock, and the rebate agreements.
    {
        DemoRandom mrng = ctx.random(QStringLiteral("creditor-master-") + ctx.database);
        for (const DemoSupplier& s : demoSuppliers()) {
            const QDate take = ctx.today.addDays(-int(mrng.between(5, 120)));
            sink(QStringLiteral("INSERT INTO CRDMaster (CO, Branch, Account, Name, Telephone, Fax, Contact, Status, CorvanAccNo, "
                                "GRVVATInd, Trade, VATNumber, Buyer, StockTakeDate) VALUES (%1, N'HO', %2, %3, %4, N'', "
                                "N'Sales desk', %5, %6, N'Y', %7, %8, %9, %10)")
                     .arg(coq, txt(QLatin1String(s.account)), txt(QString::fromUtf8(s.name)),
                          txt(QStringLiteral("021 555 %1").arg(mrng.between(1000, 9999))), txt(QLatin1String(s.status)),
                          txt(QStringLiteral("CV-%1").arg(QLatin1String(s.account))), txt(QLatin1String(s.trade)),
                          txt(QStringLiteral("4%1").arg(mrng.between(100000000, 999999999))), txt(QLatin1String(s.buyer)))
                     .arg(txt(d(take))));
        }
        const QStringList trading = wholesale ? QStringList{"01"} : QStringList{"01", "02", "03"};
        const auto suppliers = demoSuppliers();
        // The days of the month a supplier is ordered from (every second,
        // third, ... day, shifted per branch) and delivers (two days later);
        // the sixth's calendar ends on the 20th.
        const auto calendar = [](int every, int shift, int length) {
            // One letter a day, so the length of the text is the last day covered. With every = 3
            // and shift = 2 the Y falls on days 1, 4, 7 and so on; the delivery calendar passes a
            // shift two lower, here 0, and gets 3, 6, 9.
            QString days;
            for (int day = 1; day <= length; ++day) days += (day + shift) % every == 0 ? QLatin1Char('Y') : QLatin1Char('N');
            return days;
        };
        // The first six suppliers get a record at each trading branch, so demoSuppliers must hold
        // at least six. A hundred times the branch number is added to the bulk figure to set the
        // branches apart, and the lead time runs from 2 to 6.
        for (const QString& br : trading)
            for (int i = 0; i < 6; ++i)
                sink(QStringLiteral("INSERT INTO CRDBranchInfo (CO, Branch, Account, CountDay, AvgStkBulk, AvgStkReplenish, Buyer, "
                                    "OrderCalender, DeliveryCalender, LeadTime) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                         .arg(coq, txt(br), txt(QLatin1String(suppliers[size_t(i)].account)),
                              txt(QStringList{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"}[i % 5]),
                              sqlNumber(mrng.amount(2, 30) + br.toInt() * 100, 2),
                              sqlNumber(mrng.amount(1, 10), 2), txt(QLatin1String(suppliers[size_t(i)].buyer)),
                              txt(calendar(2 + i % 4, i + br.toInt(), i == 5 ? 20 : 31)),
                              txt(calendar(2 + i % 4, i + br.toInt() - 2, i == 5 ? 20 : 31)))
                         .arg(2 + (i + br.toInt()) % 5));
        // The rebate agreements: the volume and growth agreement that runs
        // over the demo's year and on, last year's closed one, a second
        // active agreement with its own swell percentage, a distribution
        // allowance with its volume rebate, a swell on a supplier without a
        // buyer, and the agreements behind the other suppliers' voucher
        // rebates. An agreement still active runs past today; one that ended
        // is closed.
        const auto d = [](const QDate& on) { return sqlText(on.toString(QStringLiteral("yyyy/MM/dd"))); };
        // Two years from the first period, less a day. The d declared just above hides the one at
        // the top of the file and returns quoted SQL text, so its results go into the statement
        // without txt.
        const QDate agreementEnd = firstPeriod.addYears(2).addDays(-1);
        // With a first period of 2024/03/01, R1 runs to 2026/02/28, R2 covers 2023/03/01 to
        // 2024/02/29, R3 runs from 2024/09/01 to 2026/08/28, and the agreement of DUR001 ends on
        // 2027/02/28. R1 and R3 of BOL001 therefore overlap from the seventh month on.
        sink(QStringLiteral("INSERT INTO CRDRebateMst (CO, Account, RebateNo, Description, FromDate, ToDate, Status) VALUES "
                            "(%1, N'BOL001', N'R1', N'Volume and growth %2', %3, %4, N'A'), "
                            "(%1, N'BOL001', N'R2', N'Launch rebate %5', %6, %7, N'C'), "
                            "(%1, N'BOL001', N'R3', N'Store swell allowance', %8, %9, N'A'), "
                            "(%1, N'DUR001', N'R1', N'Distribution and swell', %3, %10, N'A'), "
                            "(%1, N'SER001', N'R1', N'Service swell', %3, %4, N'A'), "
                            "(%1, N'ABR001', N'R1', N'Volume and growth %2', %3, %4, N'A'), "
                            "(%1, N'CAP001', N'R1', N'Importer''s allowance', %3, %4, N'A'), "
                            "(%1, N'PLM001', N'R1', N'Volume rebate', %3, %4, N'A')")
                 .arg(coq, QString::number(firstPeriod.year()), d(firstPeriod), d(agreementEnd),
                      QString::number(firstPeriod.year() - 1), d(firstPeriod.addYears(-1)), d(firstPeriod.addDays(-1)),
                      d(firstPeriod.addMonths(6)), d(agreementEnd.addMonths(6)))
                 .arg(d(agreementEnd.addYears(1))));
        // The rows belong to the headers by account and rebate number, so a header added above
        // needs at least one row here. The rates of VOL (2.5), BOL001's GROW (1.5), DISTR (3) and
        // PLM001's VOL (2) are repeated in DemoCreditorReports.cpp, where the rebates of the
        // vouchers are written; change them together.
        sink(QStringLiteral("INSERT INTO CRDRebateDet (CO, Account, RebateNo, RebateCode, RebatePerc, ClaimFreq, ClaimMethod, RebateType) "
                            "VALUES (%1, N'BOL001', N'R1', N'VOL', 2.5, N'I', N'I', N'P'), (%1, N'BOL001', N'R1', N'GROW', 1.5, N'M', N'C', N'P'), "
                            "(%1, N'BOL001', N'R1', N'Swell', 1.5, N'I', N'I', N'S'), (%1, N'BOL001', N'R2', N'VOL', 9, N'I', N'I', N'P'), "
                            "(%1, N'BOL001', N'R3', N'Swell', 2, N'I', N'I', N'S'), (%1, N'DUR001', N'R1', N'DISTR', 3, N'Q', N'C', N'D'), "
                            "(%1, N'DUR001', N'R1', N'Swell', 1.5, N'I', N'I', N'S'), (%1, N'SER001', N'R1', N'Swell', 1, N'I', N'I', N'S'), "
                            "(%1, N'DUR001', N'R1', N'VOL', 2.5, N'I', N'I', N'P'), (%1, N'ABR001', N'R1', N'VOL', 2.5, N'M', N'C', N'P'), "
                            "(%1, N'ABR001', N'R1', N'GROW', 1, N'W', N'C', N'P'), (%1, N'CAP001', N'R1', N'IMP', 3, N'Q', N'C', N'P'), "
                            "(%1, N'PLM001', N'R1', N'VOL', 2, N'M', N'I', N'P')")
                 .arg(coq));
    }

    // The creditor transaction types.
    sink(QStringLiteral(
        "INSERT INTO SysTxTp (ModCode, TxTp, TxTpDesc, TxTpType, AllowGL) VALUES (N'CRD', N'CRDDBN', N'Creditor Debit Note', "
        "N'N', N'N'), (N'CRD', N'CRDPMT', N'Creditor Payment (EFT)', N'N', N'N'), (N'CRD', N'CRDDIS', N'Settlement Discount', "
        "N'N', N'N'), (N'CRD', N'CRDDRV', N'Settlement Discount Reversal', N'N', N'N'), (N'CRD', N'CRDCLM', N'Supplier Claim', "
        "N'N', N'N'), (N'CRD', N'CRDCLR', N'Supplier Claim Reversal', N'N', N'N'), (N'CRD', N'CRDREB', N'Supplier Rebate', "
        "N'N', N'N'), (N'CRD', N'CRDRRV', N'Supplier Rebate Reversal', N'N', N'N'), (N'CRD', N'CRDJDR', N'Creditor Debit "
        "Journal', N'N', N'N'), (N'CRD', N'CRDJCR', N'Creditor Credit Journal', N'N', N'N')"));

    // Classification, terms and addresses of the creditors; the buyers of
    // their branch records.
    const QStringList streets = {"Kiln Road", "Harbour Street", "Sawmill Lane", "Pigment Way", "Volt Avenue",
                                 "Nursery Road", "Pipe Street", "Anvil Close", "Depot Road", "Quarry Lane"};
    // Counts the creditors that have a profile. Addresses, extra terms and credit limits are
    // derived from it, so a supplier inserted in the middle changes those of the creditors after
    // it.
    int n = 0;
    for (const DemoSupplier& s : demoSuppliers()) {
        const Profile* p = profileOf(QLatin1String(s.account));
        if (!p) continue;
        QStringList terms;
        // Makes twelve assignments for the UPDATE, ExTerm01 to ExTerm12: the last is 30, the first
        // is 15 for every second creditor, and the others are 0.
        for (int m = 1; m <= 12; ++m)
            terms << QStringLiteral("ExTerm%1 = %2").arg(m, 2, 10, QLatin1Char('0')).arg(m == 12 ? 30 : (m == 1 && n % 2 ? 15 : 0));
        const QString host = QString::fromLatin1(s.account).toLower();
        // An arg call fills the lowest numbers still open, so the calls must follow the numbering:
        // eight texts, then termDays as %9, then the extra terms as %10 and the rest up to %16.
        // The credit limit is 50 000.00 plus 25 000.00 times n, passed in cents. The wholesale
        // company gets an empty group and category.
        sink(QStringLiteral("UPDATE CRDMaster SET GroupCode = %1, Category = %2, SuppAcc = %3, Address1 = %4, Address2 = %5, "
                            "Address3 = N'Millbrook', PostCode = %6, EMail = %7, TermFrom = %8, TermFromValue = %9, "
                            "TermFromType = N'D', %10, Discount = %11, SwellPerc = %12, CreditLimit = %13, Consolidate = %14, "
                            "BusAddress1 = %4, BusAddress2 = %5, BusAddress3 = N'Millbrook', BusAddress4 = N'Western Cape', "
                            "BusPostCode = %6 WHERE CO = %15 AND Branch = N'HO' AND Account = %16")
                 .arg(txt(wholesale ? QString() : QLatin1String(p->group)),
                      txt(wholesale ? QString() : QLatin1String(p->category)), txt(QLatin1String(p->suppAcc)),
                      txt(QStringLiteral("%1 %2").arg(10 + n * 7).arg(streets[n % streets.size()])),
                      txt(QStringLiteral("Unit %1").arg(n + 1)), txt(QStringLiteral("74%1").arg(40 + n)),
                      txt(QStringLiteral("accounts@%1.example.com").arg(host)), txt(QLatin1String(p->termFrom)))
                 .arg(p->termDays)
                 .arg(terms.join(QStringLiteral(", ")), sqlNumber(p->discount, 2),
                      sqlNumber(p->rebates ? 1.5 : 0, 2), money(Cents(50000 + 25000 * n) * 100),
                      txt(QLatin1String(s.account) == QLatin1String("ELC001") ? QStringLiteral("Y") : QStringLiteral("N")),
                      coq, txt(QLatin1String(s.account))));
        // Looks at the first character, so a profile with an empty buyer gets no head-office
        // branch record.
        if (*p->headBuyer && !wholesale)
            sink(QStringLiteral("INSERT INTO CRDBranchInfo (CO, Branch, Account, CountDay, Buyer) VALUES (%1, N'HO', %2, N'', %3)")
                     .arg(coq, txt(QLatin1String(s.account)), txt(QLatin1String(p->headBuyer))));
        ++n;
    }

    // The service supplier is kept on balances brought forward; the last
    // of the old suppliers traded cash on delivery, one on months.
    sink(QStringLiteral("UPDATE CRDMaster SET AccountType = N'BF' WHERE CO = %1 AND Account = N'SER001'").arg(coq));
    // This and the later update of GRN001 must follow the loop, which has just written the days of
    // the profile. Due dates in the ledger are worked out from kProfiles, so they do not follow
    // these statements.
    sink(QStringLiteral("UPDATE CRDMaster SET TermFromValue = 0 WHERE CO = %1 AND Account = N'OLD001'").arg(coq));
    // The paint supplier on hold keeps its goods in the branches on consignment.
    sink(QStringLiteral("UPDATE CRDMaster SET Reason = N'GC' WHERE CO = %1 AND Account = N'DUR001' AND Status = N'H'").arg(coq));
    // The ledger accounts payments to some creditors are classed under; the
    // old supplier's is no longer in the ledger.
    sink(QStringLiteral("UPDATE CRDMaster SET GLNo = CASE Account WHEN N'SER001' THEN N'6300' WHEN N'BOL001' THEN N'8110' "
                        "WHEN N'OLD001' THEN N'7777' ELSE N'' END WHERE CO = %1").arg(coq));
    sink(QStringLiteral("UPDATE CRDMaster SET TermFromType = N'M', TermFromValue = 1 WHERE CO = %1 AND Account = N'GRN001'").arg(coq));
    // How each creditor is paid; the bank account of those paid by transfer
    // (one without its branch code, so its details are incomplete).
    sink(QStringLiteral("UPDATE CRDMaster SET PayMthd = CASE Account WHEN N'CAP001' THEN N'CHEQUE' WHEN N'SER001' THEN N'CHEQUE' "
                        "WHEN N'GRN001' THEN N'CASH' ELSE N'EFT' END WHERE CO = %1").arg(coq));
    // Selects on PayMthd, so it has to come after the statement that sets it. The RecID in the
    // middle makes the account numbers differ between creditors. DUR001 also falls under EFT but
    // is left out here.
    sink(QStringLiteral("UPDATE CRDMaster SET BankAccNo = CONCAT(N'62', RecID, N'004417'), BankBranchCode = CASE WHEN Account = "
                        "N'ELC001' THEN NULL ELSE N'250655' END WHERE CO = %1 AND PayMthd = N'EFT' AND Account <> N'DUR001'").arg(coq));

    // The ledger, account by account.
    int txNo = 100000, invNo = 0, pmtNo = 0, dbnNo = 0, clmNo = 0, jnlNo = 0, orderNo = 7000;
    // Vouchers and returns are numbered per branch, from 5001 and 801, so the same number can
    // exist at 01 and at 02 and a voucher is known by branch, type and number together. The other
    // counters run on across all creditors.
    std::map<QString, int> grvNo, rtdNo;
    std::vector<Grv> grvs;
    // Held in memory to the end, because later paydays change what is paid on earlier lines and
    // the return notes are added after the last payment. A row written sooner would carry a
    // balance that is out of date.
    std::vector<std::pair<QString, Ledger>> ledgers;
    // The wholesale list holds one empty text rather than nothing, so that the remainder by its
    // size and the call to back() both work.
    const QStringList claimCodes = wholesale ? QStringList{QString()} : QStringList{"SHORT", "PRICE", "ADVERT"};
    for (const DemoSupplier& s : demoSuppliers()) {
        const Profile* p = profileOf(QLatin1String(s.account));
        if (!p) continue;
        const QString account = QLatin1String(s.account);
        const QString prefix = account.left(3);
        Ledger l;
        // An index, for which 0 is a real position; the flag below tells whether it has been set.
        size_t lastDiscounted = 0;
        bool anyDiscount = false;
        // Takes the next transaction number at once but does not touch the ledger: the caller
        // completes the line and then calls add. A line made and not added would leave a gap in
        // the numbers.
        const auto make = [&](const QString& type, QChar drCr, const QDate& on, Cents amount, const QString& branch) {
            Tx t;
            t.txNo = ++txNo;
            t.txTp = type;
            t.drCr = drCr;
            t.date = on;
            // Worked out from the date rather than from the month being built, so a date that fell
            // back to today gets today's period. With a first month of September 2024, a date in
            // February 2025 gives 12 + 2 - 9 = 5 periods after the first.
            t.ap = kDemoFirstPeriod + (on.year() - firstPeriod.year()) * 12 + on.month() - firstPeriod.month();
            t.amount = amount;
            // A payment carries no VAT of its own.
            t.vat = type == QLatin1String("CRDPMT") ? 0 : vatOf(amount);
            t.sourceBranch = branch;
            return t;
        };
        // The order inside a month matters. The rebate sums invoices added just before it, the
        // journal looks up the latest voucher, and payday comes last but leaves this month's lines
        // alone through its period limits, apart from the discounts and payments it makes itself.
        for (int ap = kDemoFirstPeriod; ap <= kDemoCurrentPeriod; ++ap) {
            // The month's invoices, each from the goods received at a branch.
            if (ap <= p->lastAp)
                for (int k = 0; k < p->invoices * ctx.scale; ++k) {
                    // Two deliveries at one branch under one supplier invoice number.
                    const bool split = !wholesale && account == QLatin1String("CAP001") && ap == 110 && k < 2;
                    // Adding ap moves the starting branch on by one a month, so a supplier with a
                    // single invoice a month still reaches its branches in turn. The split
                    // delivery is fixed at 01 so that both vouchers land at one branch.
                    const QString branch = split ? QStringLiteral("01") : branchOf(p->branches, k + ap);
                    const QDate on = dayOf(ap, int(rng.between(0, 26)));
                    // Drawn in cents, so invoices run from 400.00 to 25 000.00, VAT included.
                    const Cents amount = Cents(rng.between(40000, 2500000));
                    Tx t = make(QStringLiteral("CRDINV"), QLatin1Char('C'), on, amount, branch);
                    t.docNo = QStringLiteral("INV%1").arg(++invNo, 5, 10, QLatin1Char('0'));
                    t.baseDocNo = split ? QStringLiteral("CAP-SPLIT110")
                                        : QStringLiteral("%1-%2").arg(prefix).arg(23000 + invNo);
                    // Set before the supplier's document number is cleared below, so a services
                    // invoice keeps the number in its reference.
                    t.reference = QStringLiteral("Inv ") + t.baseDocNo;
                    // An invoice of services carries no supplier's document.
                    if (branch == QLatin1String("HO") && ap == 110) t.baseDocNo.clear();
                    // Invoices alone carry a due date in this ledger. DemoCreditorClaims.cpp looks
                    // for a filled one when it picks the invoice a claim hangs on.
                    t.paymentDue = d(on.addDays(p->termDays));
                    if (branch == QLatin1String("HO")) {
                        t.details = QStringLiteral("Courier services %1").arg(on.toString(QStringLiteral("MMM yyyy")));
                    } else {
                        // The voucher takes total and VAT from the invoice so that stock and
                        // ledger agree, and is dated up to two days before it. The number is then
                        // written back to the invoice; a head-office invoice gets no voucher and
                        // keeps 0.
                        Grv g;
                        g.branch = branch;
                        g.txTp = QStringLiteral("STKGRV");
                        g.grvNo = 5000 + ++grvNo[branch];
                        g.date = on.addDays(-int(rng.between(0, 2)));
                        g.account = account;
                        g.docNo = t.baseDocNo;
                        g.reference = QStringLiteral("DN %1").arg(40000 + grvs.size());
                        // About one voucher in five has no order. The chance is drawn either way,
                        // but orderNo moves on just when an order is given, so the order numbers
                        // have no gaps.
                        g.orderNo = rng.chance(0.8) ? ++orderNo : 0;
                        g.incl = amount;
                        g.vat = t.vat;
                        grvs.push_back(g);
                        t.grvNo = g.grvNo;
                        t.baseDocType = QStringLiteral("STKGRV");
                        t.details = QStringLiteral("Goods received GRV %1").arg(g.grvNo);
                    }
                    l.add(t);
                }
            // Goods sent back: a supplier return and its debit note.
            if (p->returns && ap <= p->lastAp && (ap % 3 == 1 || (account == QLatin1String("PLM001") && ap == 110))) {
                // Outside the wholesale company the returns of PLM001 are kept at 02, because its
                // cash payment of period 111 looks for a return of that branch. Period 110 is
                // named in the condition since 110 % 3 is 2 and the general rule would give no
                // return that month.
                const QString branch = account == QLatin1String("PLM001") && !wholesale ? QStringLiteral("02")
                                                                                       : branchOf(p->branches, ap);
                const QDate on = dayOf(ap, int(rng.between(3, 20)));
                Grv g;
                g.branch = branch;
                g.txTp = QStringLiteral("STKRTD");
                g.grvNo = 800 + ++rtdNo[branch];
                g.date = on;
                g.account = account;
                g.docNo = QStringLiteral("RTD%1-%2").arg(branch).arg(g.grvNo);
                g.reference = QStringLiteral("Return: damaged on delivery");
                g.incl = Cents(rng.between(15000, 250000));
                g.vat = vatOf(g.incl);
                grvs.push_back(g);
                // Repeats the date, total, branch, document and number of the return, which ties
                // the two together. As a debit it lowers what a later payday has to pay.
                Tx t = make(QStringLiteral("CRDDBN"), QLatin1Char('D'), on, g.incl, branch);
                t.docNo = QStringLiteral("DBN%1").arg(++dbnNo, 5, 10, QLatin1Char('0'));
                t.baseDocNo = g.docNo;
                t.baseDocType = QStringLiteral("STKRTD");
                t.grvNo = g.grvNo;
                t.reference = QStringLiteral("CN %1").arg(880 + dbnNo);
                t.details = QStringLiteral("Supplier's credit for return %1").arg(g.grvNo);
                l.add(t);
            }
            // Claims every fourth month, raised by the supplier's branches in
            // turn (by the month's number they would all fall on its first).
            if (p->claims && ap <= p->lastAp && ap % 4 == 2) {
                // For the periods 102, 106 and 110, ap / 4 + 1 is 26, 27 and 28, which alternates
                // between two branches. The period numbers themselves are all even and would give
                // the first branch each time.
                Tx t = make(QStringLiteral("CRDCLM"), QLatin1Char('D'), dayOf(ap, int(rng.between(5, 22))),
                            Cents(rng.between(5000, 90000)), branchOf(p->branches, ap / 4 + 1));
                t.docNo = QStringLiteral("CLM%1").arg(++clmNo, 5, 10, QLatin1Char('0'));
                // clmNo has already been raised for this claim, so claim 1 takes PRICE, claim 2
                // ADVERT and claim 3 SHORT.
                t.claimCode = claimCodes[clmNo % claimCodes.size()];
                t.reference = QStringLiteral("Claim ") + t.docNo.mid(3);
                t.details = QStringLiteral("Claim: ") + (t.claimCode.isEmpty() ? QStringLiteral("short delivery") : t.claimCode.toLower());
                const size_t claim = l.add(t);
                if (account == QLatin1String("PLM001") && ap == 106) {
                    // The claim is read through its index, because add may have moved the lines.
                    // The reversal shares its document number but is not allocated to it: setOff
                    // and pay treat it as an ordinary credit, so the amount becomes payable again.
                    Tx r = make(QStringLiteral("CRDCLR"), QLatin1Char('C'), dayOf(ap + 1, 3), l.txs[claim].amount,
                                l.txs[claim].sourceBranch);
                    r.docNo = l.txs[claim].docNo;
                    r.reference = QStringLiteral("Reversal ") + l.txs[claim].reference;
                    r.details = QStringLiteral("Claim withdrawn");
                    l.add(r);
                }
            }
            // Head office's buyer claims each such creditor's advertising
            // contribution of the current month: a claim raised at head office,
            // which a branch whose creditors head office keeps reports on (no
            // draw, so every other row stays as it was).
            if (p->claims && ap == kDemoCurrentPeriod && ap <= p->lastAp) {
                // A fixed 345.00, of which 45.00 is VAT. back() gives ADVERT, or the empty code in
                // the wholesale company.
                Tx t = make(QStringLiteral("CRDCLM"), QLatin1Char('D'), dayOf(ap, 7), Cents(34500), QStringLiteral("HO"));
                t.docNo = QStringLiteral("CLM%1").arg(++clmNo, 5, 10, QLatin1Char('0'));
                t.claimCode = claimCodes.back();
                t.reference = QStringLiteral("Claim ") + t.docNo.mid(3);
                t.details = QStringLiteral("Claim: advertising contribution (head office)");
                l.add(t);
            }
            if (p->rebates && ap <= p->lastAp && ap % 3 == 0) {
                // Covers three periods, this one and the two before: at ap = 108 it takes the
                // invoices after 105. Purchases of 40 000.00 give a rebate of 600.00 at 1.5%.
                // Invoices count in full, whether or not they have been paid.
                Cents bought = 0;
                for (const Tx& t : l.txs)
                    if (t.txTp == QLatin1String("CRDINV") && t.ap > ap - 3) bought += t.amount;
                Tx t = make(QStringLiteral("CRDREB"), QLatin1Char('D'), dayOf(ap, 24), percentOf(bought, 1.5),
                            branchOf(p->branches, ap));
                t.docNo = QStringLiteral("REB%1%2").arg(prefix).arg(ap);
                t.rebateCode = wholesale ? QString() : QStringLiteral("VOL");
                t.reference = QStringLiteral("Volume rebate Q%1").arg((ap - kDemoFirstPeriod) / 3 + 1);
                t.details = QStringLiteral("Quarterly volume rebate 1.5%");
                const size_t rebate = l.add(t);
                if (account == QLatin1String("BOL001") && ap == 105) {
                    // Division of whole cents drops an odd one: half of 6001 is 3000. The rebate
                    // is read by index because add has run since it was made.
                    Tx r = make(QStringLiteral("CRDRRV"), QLatin1Char('C'), dayOf(ap + 1, 2), l.txs[rebate].amount / 2,
                                l.txs[rebate].sourceBranch);
                    r.docNo = l.txs[rebate].docNo;
                    r.reference = QStringLiteral("Rebate adjusted");
                    r.details = QStringLiteral("Half the rebate reversed: returns not counted");
                    l.add(r);
                }
            }
            if (p->journals && ap <= p->lastAp && ap % 2 == 1) {
                // Journals fall in odd periods, and halving the period makes them alternate: 105 /
                // 2 is 52, even, so a debit; 107 / 2 is 53, so a credit.
                const bool debit = (ap / 2) % 2 == 0;
                Tx t = make(debit ? QStringLiteral("CRDJDR") : QStringLiteral("CRDJCR"), debit ? QLatin1Char('D') : QLatin1Char('C'),
                            dayOf(ap, int(rng.between(10, 25))), Cents(rng.between(2000, 60000)), QStringLiteral("HO"));
                t.docNo = QStringLiteral("JNL%1").arg(++jnlNo, 5, 10, QLatin1Char('0'));
                t.reference = debit ? QStringLiteral("Price correction") : QStringLiteral("Freight not invoiced");
                t.details = debit ? QStringLiteral("Debit journal: over-charged") : QStringLiteral("Credit journal: supplier's freight");
                // The latest debit journals are in dispute.
                t.held = debit && ap >= kDemoCurrentPeriod - 2;
                // A journal corrects the goods of the latest voucher.
                for (auto it = l.txs.rbegin(); it != l.txs.rend(); ++it)
                    if (it->txTp == QLatin1String("CRDINV") && it->grvNo > 0) {
                        // The search runs backwards and stops at the first invoice with a voucher.
                        // SER001 has none, so its journals keep voucher 0.
                        t.grvNo = it->grvNo;
                        break;
                    }
                l.add(t);
            }
            // A settlement discount the supplier took back.
            if (p->discount > 0 && anyDiscount && ap == 110 && account == QLatin1String("ABR001")) {
                // This runs before the month's own payday, so the discount found is the last one
                // of an earlier payday. disc refers into txs and must be read before add is
                // called.
                const Tx& disc = l.txs[lastDiscounted];
                Tx r = make(QStringLiteral("CRDDRV"), QLatin1Char('C'), dayOf(ap, 12), disc.amount, QStringLiteral("HO"));
                r.docNo = disc.docNo;
                r.reference = QStringLiteral("Discount disallowed");
                r.details = QStringLiteral("Paid late: discount reversed");
                l.add(r);
            }
            // A discount granted on no invoice in particular.
            if (p->discount > 0 && ap == 107 && account == QLatin1String("ELC001")) {
                // 125.00, entered without an allocation. The payday of the next month is the first
                // whose setOff reaches this period, and it uses the amount on the oldest open
                // credits.
                Tx t = make(QStringLiteral("CRDDIS"), QLatin1Char('D'), dayOf(ap, 15), 12500, QStringLiteral("HO"));
                t.docNo = QStringLiteral("ADJ107");
                t.reference = QStringLiteral("Loyalty discount");
                t.details = QStringLiteral("Once-off discount on the year's purchases");
                l.add(t);
            }

            // Payday: the eighth, for what is open from two months back.
            if (ap - 2 < kDemoFirstPeriod || ap > p->lastPaidAp) continue;
            // Months without a payment have already been left through the continue above, so
            // anything that must happen in every month belongs before that test.
            const QDate payday = dayOf(ap, 7);
            if (p->discount > 0)
                for (size_t i = 0; i < l.txs.size(); ++i) {
                    // Discounts appended during this loop are visited too, but fail the test for
                    // the type. inv is not used after add, which may move the lines; from there on
                    // the index is.
                    const Tx& inv = l.txs[i];
                    // The test for a paid amount of 0 gives an invoice its discount once and
                    // refuses it to one already partly set off. It is also why the discounts come
                    // before setOff, which would otherwise touch the invoices first.
                    if (inv.txTp != QLatin1String("CRDINV") || inv.ap > ap - 2 || inv.paid != 0) continue;
                    Tx t = make(QStringLiteral("CRDDIS"), QLatin1Char('D'), payday, percentOf(inv.amount, p->discount),
                                QStringLiteral("HO"));
                    t.docNo = inv.docNo;
                    t.baseDocNo = inv.baseDocNo;
                    t.reference = QStringLiteral("Settlement discount");
                    t.details = QStringLiteral("Settlement discount %1%").arg(p->discount);
                    const size_t disc = l.add(t);
                    // Tied to its own invoice: 2.5% of 10 000.00 puts 250.00 on it and leaves 9
                    // 750.00 to pay. Left to setOff, the discount would go to the oldest open
                    // credit instead.
                    l.allocate(disc, i, l.txs[disc].amount, payday);
                    lastDiscounted = disc;
                    anyDiscount = true;
                }
            // Reaches one month further than the payment does, so last month's debit notes, claims
            // and rebates already lower this payment. It must run before due, which counts credits
            // alone.
            l.setOff(ap - 1, payday);
            const Cents due = l.due(ap - 2);
            if (due <= 0) continue;
            // Part of one payment made at a branch against its return note.
            Cents atBranch = 0;
            if (!wholesale && account == QLatin1String("PLM001") && ap == 111) {
                // At most 1500.00 and no more than is due. The head-office payment below takes the
                // rest.
                atBranch = std::min<Cents>(due, 150000);
                Tx t = make(QStringLiteral("CRDPMT"), QLatin1Char('D'), payday, atBranch, QStringLiteral("02"));
                t.docNo = QStringLiteral("PMT%1").arg(++pmtNo, 5, 10, QLatin1Char('0'));
                // There is no break, so the last match wins. Vouchers are in order of entry, which
                // makes it the return of period 110.
                for (const Grv& g : grvs)
                    if (g.account == account && g.txTp == QLatin1String("STKRTD") && g.branch == QLatin1String("02"))
                        t.baseDocNo = g.docNo;
                t.reference = QStringLiteral("Cash paid at Riverside");
                t.details = QStringLiteral("Payment - cash at branch");
                t.paymentMethod = QStringLiteral("CASH");
                l.pay(l.add(t), ap - 2);
            }
            if (due - atBranch <= 0) continue;
            // The last payment to Plumbline was rounded up: the rest waits.
            Cents amount = due - atBranch;
            // Goes up to the next whole 100.00: 123456 cents become (12 + 1) * 10000 = 130000. An
            // exact multiple rises by a full 100.00, so something is left over in either case, and
            // as this is the last month no later setOff uses it.
            if (account == QLatin1String("PLM001") && ap == kDemoCurrentPeriod) amount = (amount / 10000 + 1) * 10000;
            Tx t = make(QStringLiteral("CRDPMT"), QLatin1Char('D'), payday, amount, QStringLiteral("HO"));
            t.docNo = QStringLiteral("PMT%1").arg(++pmtNo, 5, 10, QLatin1Char('0'));
            t.baseDocNo = QStringLiteral("REM%1").arg(pmtNo, 5, 10, QLatin1Char('0'));
            t.reference = QStringLiteral("EFT ") + d(payday);
            t.paymentMethod = account == QLatin1String("SER001") ? QStringLiteral("CHEQUE") : QStringLiteral("EFT");
            t.details = QStringLiteral("Payment - ") + t.paymentMethod;
            // The payment is added first because pay works on its index. Outside the rounded case
            // its amount equals what is due, so the credits up to ap - 2 that are not held end
            // with nothing open.
            l.pay(l.add(t), ap - 2);
        }
        ledgers.emplace_back(account, std::move(l));
    }
    // The debit notes of the supplier returns the return print shows, open
    // in the current period.
    if (!wholesale)
        for (const DemoReturnNote& r : demoReturnNotes(ctx.today))
            for (auto& [account, l] : ledgers) {
                // A note for an account without a ledger is passed over. The lines are added after
                // the last payday, so nothing is allocated to them, and no voucher is added to
                // grvs for them.
                if (account != r.account) continue;
                Tx t;
                t.txNo = ++txNo;
                t.txTp = QStringLiteral("CRDDBN");
                t.drCr = QLatin1Char('D');
                t.date = r.date;
                t.ap = kDemoFirstPeriod + (r.date.year() - firstPeriod.year()) * 12 + r.date.month() - firstPeriod.month();
                // The note holds its total in currency units; rounding brings it to whole cents
                // like the other lines.
                t.amount = Cents(std::llround(r.incl * 100));
                t.vat = vatOf(t.amount);
                t.sourceBranch = r.branch;
                // Takes the last two digits of the voucher number, so 812 gives DBN-R12. The R
                // keeps these numbers apart from the run that starts at DBN00001.
                t.docNo = QStringLiteral("DBN-R%1").arg(r.grvNo % 100, 2, 10, QLatin1Char('0'));
                t.baseDocNo = r.docNo;
                t.baseDocType = QStringLiteral("STKRTD");
                t.grvNo = r.grvNo;
                t.reference = r.reference.left(30);
                t.details = QStringLiteral("Supplier's credit for return %1").arg(r.grvNo);
                l.add(t);
            }

    // Out to the tables.
    {
        Rows rows(sink, QStringLiteral("INSERT INTO STKGRVHead (CO, Branch, TxTp, GRVNo, GRVDate, GRVStatus, Account, WH, DocNo, "
                                       "DocReference, OrderNo, GRVTax, GRVTotalExcl, GRVTotalIncl, DocTax, DocTotalExcl, "
                                       "DocTotalIncl, DTOUser)"));
        // The total without VAT is the inclusive total less the VAT, so the three agree to the
        // cent. %10 to %12 appear twice, which makes the document totals equal to those of the
        // voucher, and %2 fills both Branch and WH.
        for (const Grv& g : grvs)
            rows.add(QStringLiteral("%1, %2, %3, %4, %5, N'C', %6, %2, %7, %8, %9, %10, %11, %12, %10, %11, %12, N'SYSTEM'")
                         .arg(coq, txt(g.branch), txt(g.txTp))
                         .arg(g.grvNo)
                         .arg(txt(d(g.date)), txt(g.account), txt(g.docNo), txt(g.reference))
                         .arg(g.orderNo)
                         .arg(money(g.vat), money(g.incl - g.vat), money(g.incl)));
    }
    {
        // PaidAmount and Balance are positive on both sides, and DrCr tells the direction. Rows go
        // in by account and in order of entry; statements further down pick lines by their lowest
        // RecID.
        Rows rows(sink, QStringLiteral("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, TxNo, DocNo, BaseDocNo, "
                                       "BaseDocType, GRVNo, TranDate, AP, Reference, Details, DrCr, Amount, VATAmount, "
                                       "VATCode, PaidAmount, Balance, PaymentDue, PaymentMethod, RebateCode, ClaimCode, "
                                       "DTODate, DTOTime, DTOUser)"));
        for (const auto& [account, l] : ledgers)
            for (const Tx& t : l.txs)
                rows.add(QStringLiteral("%1, N'HO', %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, N'1', "
                                        "%17, %18, %19, %20, %21, %22, %10, N'08:30:00', N'SYSTEM'")
                             .arg(coq, txt(t.sourceBranch), txt(account), txt(t.txTp))
                             .arg(t.txNo)
                             .arg(txt(t.docNo), txt(t.baseDocNo), txt(t.baseDocType))
                             .arg(t.grvNo)
                             .arg(txt(d(t.date)))
                             .arg(t.ap)
                             .arg(txt(t.reference), txt(t.details), txt(QString(t.drCr)), money(t.amount), money(t.vat),
                                  money(t.paid), money(t.open()), txt(t.paymentDue))
                             .arg(txt(t.paymentMethod), txt(t.rebateCode), txt(t.claimCode)));
    }
    {
        Rows rows(sink, QStringLiteral("INSERT INTO CRDTxanDetails (CO, Branch, Account, SourceBranch, SourceTxTp, SourceDocNo, "
                                       "SourceTxNo, TranDate, TxNo, TxTp, DocNo, Reference, Details, Amount, DrCr, DTODate, "
                                       "DTOTime, DTOUser, DTOMacID, SuppDocNo, DocDate)"));
        for (const auto& [account, l] : ledgers)
            for (const Alloc& a : l.allocs)
                for (const auto& [side, source] : {std::pair{a.debit, a.credit}, std::pair{a.credit, a.debit}}) {
                    // An allocation is written once from each side: t is the line the row belongs
                    // to, s the one it was matched with. A payment of 100.00 against an invoice
                    // gives a D row on the payment naming the invoice as source, and a C row on
                    // the invoice naming the payment. Amount is the part allocated, not the total
                    // of the line.
                    const Tx& t = l.txs[side];
                    const Tx& s = l.txs[source];
                    rows.add(QStringLiteral("%1, N'HO', %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, "
                                            "N'09:00:00', N'SYSTEM', N'00-1A-2B-3C-4D-5E', %16, %17")
                                 .arg(coq, txt(account), txt(t.sourceBranch), txt(s.txTp), txt(s.docNo))
                                 .arg(s.txNo)
                                 .arg(txt(d(t.date)))
                                 .arg(t.txNo)
                                 .arg(txt(t.txTp), txt(t.docNo), txt(t.reference), txt(t.details), money(a.amount),
                                      txt(QString(t.drCr)), txt(d(a.date)), txt(s.docNo), txt(d(s.date))));
                }
    }
    // The aged balance of the current period from the open items; an empty
    // 60-day bucket is left NULL, as older versions of the creditors program
    // wrote it.
    for (const auto& [account, l] : ledgers) {
        // The index is the age in periods, with 7 and more together in the last bucket. Two
        // periods old is bucket 2, D060. Credits add and debits subtract, held lines included. A
        // line must not lie past the current period, since its index would be negative.
        Cents bucket[8] = {};
        for (const Tx& t : l.txs)
            if (t.open() != 0) bucket[std::min(kDemoCurrentPeriod - t.ap, 7)] += t.credit() ? t.open() : -t.open();
        // The open-item buckets are the same open items.
        sink(QStringLiteral("INSERT INTO CRDBalances (CO, Branch, Account, AP, DCurr, D030, D060, D090, D120, D150, D180, DOver, "
                            "BCurr, B030, B060, B090, B120, B150, B180, BOver) "
                            "VALUES (%9, N'HO', %10, %11, %1, %2, %3, %4, %5, %6, %7, %8, %1, %2, %3, %4, %5, %6, %7, %8)")
                 .arg(money(bucket[0]), money(bucket[1]), bucket[2] ? money(bucket[2]) : QStringLiteral("NULL"),
                      money(bucket[3]), money(bucket[4]), money(bucket[5]), money(bucket[6]), money(bucket[7]), coq)
                 .arg(txt(account))
                 .arg(kDemoCurrentPeriod));
    }

    // The diary: follow-ups at head office, where the creditors are kept.
    const QStringList subjects = {"Confirm the revised price list", "Chase the credit note for damaged stock",
                                  "Supplier's rep to call about the new range", "Query the freight charge on the last GRV",
                                  "Statement does not agree with our ledger", "Negotiate the year's rebate"};
    const QStringList notes = {
        "Spoke to the accounts clerk; she'll send it by Friday.",
        "The rep's visit was moved to next week. Bring the list of short deliveries.",
        "Their statement shows an invoice we have not received. Asked for a copy.",
        "Agreed to take back the damaged bags; collection to be arranged by the supplier's driver.",
        ""};
    {
        Rows rows(sink, QStringLiteral("INSERT INTO CRDDiary (CO, Branch, Account, DiaryDate, DiaryTime, DueDate, CompletedDate, "
                                       "Contact, Subject, Notes, DTOUser)"));
        // The time is made from k: for k = 10 the hour is 8 + 10 % 9 = 9 and the minute 70 % 60 =
        // 10, so 09:10:00, and the hours stay between 8 and 16. An invalid done date is written as
        // empty text, which marks an entry still open.
        const auto entry = [&](const QString& branch, const QString& account, const QDate& on, const QDate& due,
                               const QDate& done, int k) {
            rows.add(QStringLiteral("%1, %2, %3, %4, %5, %6, %7, N'Accounts desk', %8, %9, N'BUYER1'")
                         .arg(coq, txt(branch), txt(account), txt(d(on)),
                              txt(QStringLiteral("%1:%2:00").arg(8 + k % 9, 2, 10, QLatin1Char('0')).arg(k * 7 % 60, 2, 10, QLatin1Char('0'))),
                              txt(d(due)), txt(done.isValid() ? d(done) : QString()), txt(subjects[k % subjects.size()]),
                              txt(notes[k % notes.size()])));
        };
        // Runs on across the accounts, so subjects, notes and times keep changing instead of
        // starting again with each creditor.
        int k = 0;
        for (const auto& [account, l] : ledgers) {
            if (account == QLatin1String("OLD001")) continue;
            for (int i = 0; i < 3 * ctx.scale; ++i, ++k) {
                const QDate on = ctx.today.addDays(-int(rng.between(0, 90)));
                const QDate due = on.addDays(int(rng.between(3, 30)));
                // An entry can be completed once its due date has passed, and the completion date
                // is held to today at the latest. The chance is drawn just for entries already
                // due, so the number of draws depends on the entries before.
                const QDate done = due < ctx.today && rng.chance(0.6) ? std::min(ctx.today, due.addDays(int(rng.between(0, 3))))
                                                                       : QDate();
                entry(QStringLiteral("HO"), account, on, due, done, k);
            }
        }
        // Due today: one still open, one done; one written today; and one
        // kept at a branch, outside the creditor-share branch.
        entry(QStringLiteral("HO"), QStringLiteral("BOL001"), ctx.today.addDays(-5), ctx.today, QDate(), k++);
        entry(QStringLiteral("HO"), QStringLiteral("CAP001"), ctx.today.addDays(-9), ctx.today, ctx.today, k++);
        entry(QStringLiteral("HO"), QStringLiteral("DUR001"), ctx.today, ctx.today.addDays(14), QDate(), k++);
        entry(QStringLiteral("01"), QStringLiteral("BOL001"), ctx.today, ctx.today, QDate(), k++);
    }

    // The creditor module's audit trail: master-file amendments by field
    // and changes of banking details.
    struct Change {
        const char* branch;
        const char* account;
        const char* form;
        const char* field;
        const char* desc;
        // A change of text fills this pair and leaves the values at 0; a change of a number, such
        // as the credit limit, leaves the texts empty and uses the values.
        const char* oldText;
        const char* newText;
        double oldValue, newValue;
        // Counted back from today, so the trail moves along with the day of the run.
        int daysAgo;
        const char* time;
        const char* user;
    };
    // Where the profile sets the same field, the new value agrees with it: BOL001 has 60 days,
    // ELC001 counts from I, ABR001 has a discount of 2.5. A changed profile therefore needs a
    // changed row here. ZZZ999 matches no entry of kProfiles.
    const Change changes[] = {
        {"HO", "SER001", "CRD001", "Account", "Inserts", "", "New account", 0, 0, 300, "10:02:11", "BUYER1"},
        {"HO", "OLD001", "CRD001", "Status", "Deletions", "O", "X", 0, 0, 260, "11:40:00", "SYSTEM"},
        {"HO", "BOL001", "CRD001", "Name", "Account Name", "Bolton Fastners", "Bolton Fasteners", 0, 0, 200, "09:15:32", "BUYER1"},
        {"HO", "CAP001", "CRD001", "Name", "Account Name", "Cape Timber Mill's", "Cape Timber Mills", 0, 0, 120, "14:05:09", "DEMO"},
        {"HO", "DUR001", "CRD001", "Status", "Status", "O", "H", 0, 0, 150, "08:55:00", "SUPER1"},
        {"HO", "GRN001", "CRD001", "Status", "Status", "O", "I", 0, 0, 190, "16:20:45", "BUYER1"},
        {"HO", "TOO001", "CRD001", "Status", "Status", "H", "C", 0, 0, 240, "12:00:00", "SYSTEM"},
        {"HO", "BOL001", "CRD001", "TermFromValue", "Term Day", "", "", 30, 60, 90, "10:10:10", "BUYER1"},
        {"HO", "ELC001", "CRD001", "TermFrom", "Statement/Invoice", "S", "I", 0, 0, 60, "11:11:11", "DEMO"},
        {"HO", "ABR001", "CRD001", "Discount", "Term Discount", "", "", 0, 2.5, 45, "15:30:00", "BUYER1"},
        {"HO", "BOL001", "CRD001", "SwellPerc", "Swell Percent", "", "", 1, 1.5, 30, "09:45:00", "SUPER1"},
        {"HO", "PLM001", "CRD001", "Download", "Download", "N", "Y", 0, 0, 20, "13:13:13", "SYSTEM"},
        {"02", "PLM001", "CRD001", "Telephone", "Telephone", "021 555 0100", "021 555 0199", 0, 0, 15, "10:00:00", "DEMO"},
        {"HO", "CAP001", "CRD001", "CreditLimit", "Credit Limit", "", "", 75000, 100000, 3, "08:05:00", "BUYER1"},
        {"HO", "ABR001", "BANK", "BankName", "Bank Name", "Coastal Trust Bank", "First Meridian Bank", 0, 0, 33, "09:12:00", "SUPER1"},
        {"HO", "ABR001", "BANK", "BankBranchCode", "Bank Branch Code", "250698", "250655", 0, 0, 33, "09:12:00", "SUPER1"},
        {"HO", "ABR001", "BANK", "BankAccNo", "Bank Account No.", "62004417731", "4091227718", 0, 0, 33, "09:14:30", "SUPER1"},
        {"HO", "BOL001", "BANK", "BankAccNo", "Bank Account No.", "71100023", "71100458", 0, 0, 10, "11:02:00", "SUPER1"},
        {"HO", "BOL001", "BANK", "BankAccType", "Account Type", "Cheque", "Current", 0, 0, 10, "11:02:00", "SUPER1"},
        {"HO", "ZZZ999", "BANK", "BankAccNo", "Bank Account No.", "", "1234", 0, 0, 8, "15:00:00", "SUPER1"},
        {"HO", "CAP001", "BANK", "BankAccNo", "Bank Account No.", "5550001112", "5550001129", 0, 0, 400, "10:30:00", "SUPER1"},
        {"01", "PLM001", "BANK", "BankAccNo", "Bank Account No.", "4420019", "4420077", 0, 0, 5, "12:20:00", "DEMO"},
    };
    Rows audit(sink, QStringLiteral("INSERT INTO SYSAudit (CO, Branch, ModCode, FormCode, Account, FieldName, FieldDesc, OldText, "
                                    "NewText, OldValue, NewValue, DTODate, DTOTime, DTOUser, DTOMacID)"));
    for (const Change& c : changes)
        audit.add(QStringLiteral("%1, %2, N'CRD', %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, N'00-1A-2B-3C-4D-5E'")
                      .arg(coq, txt(QLatin1String(c.branch)), txt(QLatin1String(c.form)), txt(QLatin1String(c.account)),
                           txt(QLatin1String(c.field)), txt(QLatin1String(c.desc)), txt(QString::fromUtf8(c.oldText)),
                           txt(QString::fromUtf8(c.newText)), sqlNumber(c.oldValue, 2))
                      .arg(sqlNumber(c.newValue, 2), txt(d(ctx.today.addDays(-c.daysAgo))), txt(QLatin1String(c.time)),
                           txt(QLatin1String(c.user))));
    // audit stays in scope until the function ends, so its rows are flushed here; the other Rows
    // objects end with their own blocks.
    audit.flush();

    // Creditor transactions: the original due date, allocation numbers, and
    // trace numbers with the ledger lines they were posted with. Two
    // invoices of the same account share one trace, as a batch posting does.
    sink(QStringLiteral("UPDATE CRDTxans SET OrigPayDate = PaymentDue, GRVDate = CASE WHEN GRVNo > 0 THEN TranDate ELSE '' END, "
                        "AllocNo = CASE WHEN PaidAmount > 0 THEN RecID ELSE 0 END, GLTrace = 80000 + RecID, DTOMacID = 'KESTREL-OFFICE' "
                        "WHERE CO = %1")
             .arg(coq));
    // Each open item aged into the bucket of its age, as the current
    // period's aged balances count it.
    {
        // A line has a single age, so one of the eight columns gets its balance and the rest get
        // 0. An open credit of 100.00 from two periods back puts 100.00 in D060; a debit would put
        // -100.00. Added up by account, the columns match the current row of CRDBalances.
        QStringList sets;
        const char* const names[] = {"DCurr", "D030", "D060", "D090", "D120", "D150", "D180", "DOver"};
        for (int back = 0; back < 8; ++back)
            sets << QStringLiteral("%1 = CASE WHEN %2 THEN CASE WHEN DrCr = 'C' THEN Balance ELSE -Balance END ELSE 0 END")
                        .arg(QLatin1String(names[back]),
                             back < 7 ? QStringLiteral("%1 - AP = %2").arg(kDemoCurrentPeriod).arg(back)
                                      : QStringLiteral("%1 - AP >= 7").arg(kDemoCurrentPeriod));
        // Settled lines are left out, so their columns keep what the table gave them when they
        // were inserted.
        sink(QStringLiteral("UPDATE CRDTxans SET %1 WHERE CO = %2 AND Balance <> 0").arg(sets.join(QStringLiteral(", ")), coq));
    }
    // Changes one invoice: the first by RecID that is not the first of its own account. It takes
    // the lowest trace among the invoices of that account. If an account starts with invoices at
    // RecID 1 and 2, the second goes from 80002 to 80001. The general numbering has to be done
    // before, or it would overwrite this.
    sink(QStringLiteral("UPDATE CRDTxans SET GLTrace = (SELECT MIN(T.GLTrace) FROM CRDTxans T WHERE T.CO = CRDTxans.CO "
                        "AND T.Account = CRDTxans.Account AND T.TxTp = 'CRDINV') WHERE CO = %1 AND TxTp = 'CRDINV' AND RecID = "
                        "(SELECT MIN(T2.RecID) FROM CRDTxans T2 WHERE T2.CO = %1 AND T2.TxTp = 'CRDINV' AND T2.RecID > "
                        "(SELECT MIN(T3.RecID) FROM CRDTxans T3 WHERE T3.CO = %1 AND T3.TxTp = 'CRDINV' AND T3.Account = T2.Account))")
             .arg(coq));
    // The creditors' aged balances of every earlier period: the period's own
    // movement current, each older period a bucket further, the rest over.
    {
        // Sums full amounts rather than open balances, because what was open at the end of a past
        // period is not stored. An invoice of 100.00 in period 105 and its payment in 107 give,
        // for 107, 100.00 in D060 and -100.00 in DCurr, so the total is still right.
        QStringList buckets;
        for (int back = 0; back < 7; ++back)
            buckets << QStringLiteral("ROUND(SUM(CASE WHEN T.AP = P.AP - %1 THEN CASE WHEN T.DrCr = 'C' THEN T.Amount ELSE -T.Amount END "
                                      "ELSE 0 END), 2)").arg(back);
        buckets << QStringLiteral("ROUND(SUM(CASE WHEN T.AP <= P.AP - 7 THEN CASE WHEN T.DrCr = 'C' THEN T.Amount ELSE -T.Amount END "
                                  "ELSE 0 END), 2)");
        // The join pairs a line with its own and all later periods in SysAP, so an account has
        // rows from its first transaction on. The latest period is excluded and existing rows are
        // skipped, which leaves the balances of the current period, written earlier from the open
        // items, as they are. %2 stands twice because both sets of columns get the same figures.
        sink(QStringLiteral("INSERT INTO CRDBalances (CO, Branch, Account, AP, DCurr, D030, D060, D090, D120, D150, D180, DOver, "
                            "BCurr, B030, B060, B090, B120, B150, B180, BOver) "
                            "SELECT T.CO, T.Branch, T.Account, P.AP, %2, %2 FROM CRDTxans T INNER JOIN SysAP P ON P.CO = T.CO AND T.AP <= P.AP "
                            "WHERE T.CO = %1 AND P.AP < (SELECT MAX(AP) FROM SysAP WHERE CO = %1) "
                            "AND NOT EXISTS (SELECT 1 FROM CRDBalances B WHERE B.CO = T.CO AND B.Branch = T.Branch AND B.Account = T.Account "
                            "AND B.AP = P.AP) GROUP BY T.CO, T.Branch, T.Account, P.AP")
                 .arg(coq, buckets.join(QStringLiteral(", "))));
    }
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoCreditors) {
    // SysAP is not filled here but has to hold the periods beforehand, or the insert of the
    // earlier balances selects nothing. A statement added above that touches a new table needs
    // that table in these lists.
    registerGenerator({"creditors", &generateCreditors, {"company"},
        {"CRDBalances", "CRDBranchInfo", "CRDDiary", "CRDMaster", "CRDRebateDet", "CRDRebateMst", "CRDTxanDetails", "CRDTxans",
         "STKGRVHead", "SYSAudit", "SysTxTp"},
        {"CRDBalances", "CRDBranchInfo", "CRDMaster", "CRDTxans", "SysAP"}});
}

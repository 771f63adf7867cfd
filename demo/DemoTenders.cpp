/*
 * Builds demo till slips, vouchers and mobile-money rows as INSERT text and passes them to the
 * sink. generateTenders walks scale steps, branches and days, and hands the lines and tenders of
 * each slip to Tenders::slip, which works out the totals and writes the detail, payment, cheque
 * and header rows from the same figures. The document number that slip returns is kept for the
 * day, because the vouchers made afterwards name the slip that paid them. One Tenders object
 * serves the whole run, so its document counter runs on across branches, days and steps.
 */
#include "demo/DemoTenders.h"

#include "demo/DemoMoves.h"
#include "demo/DemoSql.h"
#include "demo/DemoStock.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace brt::demo {

namespace {

// A null QString, such as a Tender field left unset, is swapped for an empty one before quoting,
// so that it goes out as text.
QString str(const QString& v) { return sqlText(v.isNull() ? QStringLiteral("") : v); }
QString num(double v) { return sqlNumber(v, 2); }
// Year first and zero padded, so these text dates sort and compare in calendar order.
QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

struct Tender {
    // slip() sends a code other than CA, CQ or CR to the vouchers total.
    QString payCode;  // CA, CR, CQ, VC
    // Only a request on a slip with lines: the last tender's amount is overwritten there and
    // earlier ones are capped. A line-less slip takes it as it stands.
    double amount = 0;
    // The name lands in CheqName for a cheque and in VouchName for the other tenders.
    QString terminal = {}, voucherType = {}, voucherNo = {}, name = {};  // card terminal; voucher type, number and name; cheque drawer
};

struct Line {
    // Not owned: it points into the items vector of generateTenders, which must neither grow nor
    // go away while slips are being written.
    const DemoStockItem* item;
    // The markup multiplies the item's cost to give the price before VAT. The rebate is recorded
    // on the line and summed in the header, but lowers neither price nor total.
    double qty, markup, rebate = 0;
};

class Tenders {
public:
    // Each column list here pairs by position with a value string in slip(). Adding or moving a
    // column means changing both, and the literals between the placeholders count as values too.
    Tenders(const GenContext& ctx, const StatementSink& sink)
        : ctx_(ctx),
          headers_(sink, QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, "
                                        "Name, TranDate, TranTime, AP, Status, DrCr, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, "
                                        "TotalCostExcl, TotalCostIncl, Profit, TotalRebAmnt, Cash, Cheques, CreditCards, Vouchers, "
                                        "Transfers, Tendered, FinalTotal, UField4, VATIndicator)")),
          lines_(sink, QStringLiteral("INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], StockCode, "
                                      "LinkCode, StockType, Description1, Quantity, PriceExcl, PriceIncl, LineVAT, LineTotalExcl, "
                                      "LineTotalIncl, CostExcl, CostIncl, TotalCostExcl, TotalCostIncl, RebAmnt, RebAvgAmnt, Profit, "
                                      "DrCr, TranDate, Account, VATCode, VATRate, AP, FreeLineInd, Dept, SubDept)")),
          payments_(sink, QStringLiteral("INSERT INTO DOCPayments (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], PayCode, "
                                         "Amount, TranDate, Account, CCTerminalID, VoucherType, VoucherNo, VoucherBranch, VouchName, "
                                         "CheqNo, CheqBank, CheqName)")),
          cheques_(sink, QStringLiteral("INSERT INTO POSCHEQMST (CO, BRANCH, TILLNO, TXTP, DOCNO, TRANDATE, CHEQUENO, CHEQUEDATE, "
                                        "DRAWER, BANK, AMOUNT, DEPOSITDATE, DEPOSITSLIPNO)")) {}

    // One slip: its lines, its totals their sums, paid by its tenders (a
    // line-less slip, a wallet load, is its tenders alone). The last tender
    // takes what the others leave of the total. Returns the number.
    QString slip(const QString& branch, const QString& txTp, const QString& till, const QDate& day, const QString& time,
                 const QString& uField4, const std::vector<Line>& lines, std::vector<Tender> tenders,
                 const QString& account = QString()) {
        // Incremented before use, so the first slip is 8900001. The cheque number and the deposit
        // test below read the same number.
        const QString doc = QString::number(++docNo_);
        // A return keeps positive quantities and amounts; only its type and the C in DrCr set it
        // apart from a sale.
        const bool ret = txTp == QLatin1String("POSCSR") || txTp == QLatin1String("POSART");
        const QString drCr = ret ? QStringLiteral("C") : QStringLiteral("D");
        const QString acc = account.isEmpty() ? QStringLiteral("CASH") + branch : account;
        const QString ap = sqlInt(demoPeriodOf(day, ctx_.today));
        double excl = 0, vat = 0, cost = 0, rebate = 0;
        int lineNo = 0;
        for (const Line& l : lines) {
            // The price is rounded before it is multiplied, so the line total is exactly price
            // times quantity. A cost of 12.35 at markup 1.4 gives 17.29, and two of them 34.58.
            const double price = demoCents(l.item->cost * l.markup), lineExcl = demoCents(price * l.qty);
            // VAT is taken on the line total, not per unit: 34.58 gives 5.19 and 39.77 inclusive,
            // while the inclusive unit price of 19.88 doubled gives 39.76. A cent between the two
            // is therefore normal.
            const double lineVat = demoCents(lineExcl * 0.15), lineCost = demoCents(l.item->cost * l.qty);
            excl += lineExcl;
            vat += lineVat;
            cost += lineCost;
            rebate += l.rebate;
            // Chained arg calls fill the lowest placeholders left, so the three groups must keep
            // their order. %1 serves both branch columns and %18 both rebate columns. The literal
            // stock type N, VAT code S and rate 15 hold only because the caller picks
            // standard-rated items of type N.
            lines_.add(QStringLiteral("N'01', %1, %1, %2, %3, %4, %5, %6, N'', N'N', %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, "
                                      "%17, %18, %18, %19, %20, %21, %22, N'S', 15, %23, N'N', %24, %25")
                           .arg(str(branch), str(txTp), str(doc), str(till), sqlInt(++lineNo), str(l.item->code),
                                str(l.item->description), sqlNumber(l.qty, 4), num(price))
                           .arg(num(demoCents(price * 1.15)), num(lineVat), num(lineExcl), num(demoCents(lineExcl + lineVat)),
                                num(l.item->cost), num(demoCents(l.item->cost * 1.15)), num(lineCost),
                                num(demoCents(lineCost * 1.15)), num(l.rebate))
                           .arg(num(demoCents(lineExcl - lineCost)), str(drCr), str(d(day)), str(acc), ap, str(l.item->dept),
                                str(l.item->dept + QStringLiteral("1"))));
        }
        // The lines are already in cents; rounding again sheds the binary residue of adding
        // doubles. Header VAT is thus the sum of the line VATs, not 15% of the header total.
        excl = demoCents(excl), vat = demoCents(vat), cost = demoCents(cost);
        const double incl = demoCents(excl + vat);
        // A part tender pays half the slip at most.
        double paid = 0;
        // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an
        // empty list.
        for (size_t i = 0; i + 1 < tenders.size(); ++i) {
            // With two tenders the cap leaves the last one about half or more. On a slip of 80.00
            // a cash request of 60 becomes 40 and the card pays 40; on one of 200.00 the cash
            // stays 60 and the card pays 140.
            if (!lines.empty()) tenders[i].amount = std::min(tenders[i].amount, demoCents(incl / 2));
            paid += tenders[i].amount;
        }
        // This is why callers pass 0 for the closing tender. Taking the remainder, rather than a
        // computed share, makes the payments add up to the slip to the cent.
        if (!tenders.empty() && !lines.empty()) tenders.back().amount = demoCents(incl - paid);
        double by[4] = {0, 0, 0, 0};  // cash, cheques, cards, vouchers
        int payNo = 0;
        for (const Tender& t : tenders) {
            // The wallet load's tender has a voucher type but pay code CA, so it counts as cash:
            // the code alone decides.
            const int slot = t.payCode == QLatin1String("CA") ? 0 : t.payCode == QLatin1String("CQ") ? 1
                                                                      : t.payCode == QLatin1String("CR") ? 2 : 3;
            by[slot] += t.amount;
            const bool cheque = slot == 1;
            // The voucher branch is filled only when there is a voucher number, so a wallet load
            // shows a type and a name but neither number nor branch.
            payments_.add(QStringLiteral("N'01', %1, %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17")
                              .arg(str(branch), str(txTp), str(doc), str(till), sqlInt(++payNo), str(t.payCode), num(t.amount),
                                   str(d(day)), str(acc))
                              .arg(str(t.terminal), str(t.voucherType), str(t.voucherNo),
                                   str(t.voucherNo.isEmpty() ? QString() : branch), str(cheque ? QString() : t.name),
                                   str(cheque ? QStringLiteral("CQ") + doc : QString()),
                                   str(cheque ? QStringLiteral("Unity Bank") : QString()), str(cheque ? t.name : QString())));
            if (cheque) {
                // Deposited the next morning, but for the last day's first
                // cheque, still in the till.
                const bool banked = day < ctx_.today.addDays(-kDemoTenderFirstBack + kDemoTenderDays - 1) || docNo_ % 2;
                // The cheque number is CQ plus the document number, the same text as in the
                // payment row, so the two can be matched; a second cheque on one slip would repeat
                // it. A cheque not yet banked gets an empty deposit date and slip number. %5 fills
                // both the transaction date and the cheque date.
                cheques_.add(QStringLiteral("N'01', %1, %2, %3, %4, %5, %6, %5, %7, N'Unity Bank', %8, %9, %10")
                                 .arg(str(branch), str(till), str(txTp), str(doc), str(d(day)), str(QStringLiteral("CQ") + doc),
                                      str(t.name), num(t.amount))
                                 .arg(str(banked ? d(day.addDays(1)) : QString()),
                                      str(banked ? QStringLiteral("DS") + d(day.addDays(1)).remove(QLatin1Char('/')) : QString())));
            }
        }
        // Equals the inclusive total on a slip with lines. On a wallet load it is the only total
        // that shows the money, since the sale totals stay zero.
        const double tendered = demoCents(by[0] + by[1] + by[2] + by[3]);
        // Written last, once the tender totals are known. %14 puts the inclusive total in both
        // TotalIncl and TotalTaxable, and an empty line list is what names the slip a wallet load.
        headers_.add(QStringLiteral("N'01', %1, %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, N'', %11, %12, %13, %14, %14, %15, %16, "
                                    "%17, %18, %19, %20, %21, %22, 0, %23, %24, %25, N'Y'")
                         .arg(str(branch), str(txTp), str(doc), str(till), str(QStringLiteral("CASH1")), str(acc),
                              str(lines.empty() ? QStringLiteral("Wallet Load") : QStringLiteral("Cash Sale")), str(d(day)),
                              str(time))
                         .arg(ap, str(drCr), num(excl), num(vat), num(incl), num(cost), num(demoCents(cost * 1.15)),
                              num(demoCents(excl - cost)), num(rebate))
                         .arg(num(by[0]), num(by[1]), num(by[2]), num(by[3]), num(tendered), num(lines.empty() ? 0 : incl),
                              str(uField4)));
        return doc;
    }

private:
    // Held by reference, so the context must outlive this object.
    const GenContext& ctx_;
    DemoRows headers_, lines_, payments_, cheques_;
    long long docNo_ = 8900000;
};

}  // namespace

void generateTenders(const GenContext& ctx, const StatementSink& sink) {
    // For another database nothing is written at all, not even the document type.
    if (ctx.database != QLatin1String("retail")) return;
    // At least one item must pass the filter below: the item picker takes a remainder by the
    // list's size, and the old card slip uses its first entry.
    std::vector<DemoStockItem> items;
    for (const DemoStockItem& it : demoStockItems())
        if (it.type == QLatin1String("N") && !it.zeroRated) items.push_back(it);
    // The wallet load is a till document type of the company's own.
    sink(QStringLiteral("INSERT INTO SysTxTp (ModCode, TxTp, TxTpDesc, TxTpType, AllowGL) VALUES (N'POS', N'POSWLD', N'Wallet "
                        "Load', N'N', N'N')"));
    Tenders t(ctx, sink);
    DemoRows vouchers(sink, QStringLiteral("INSERT INTO POSVouchers (CO, VoucherBranch, VoucherNo, VoucherType, DateCreated, "
                                           "DTOTime, Amount, VAT, TillNo, Status, Cashed, PaidDate, PaidTillNo, PaidTxTp, PaidDocNo, "
                                           "Account, Name, Description, ReferenceNo, HandlingFee, VoucherExpDate)"));
    DemoRows mobi(sink, QStringLiteral("INSERT INTO POSMobiCash (CO, Branch, TranDate, TxTp, TillNo, DocNo, OrderNo, TxanID, TagNo, "
                                       "CellNo, Reference, DrCr, Total, NewBalance, TradeCompany, Status, Message)"));
    const QString loyal = QStringLiteral("Solstice Rewards Member"), gold = QStringLiteral("Member of Solstice Gold");
    // One voucher sequence feeds the SR, SL and V numbers alike, so its digits do not repeat
    // within the run, whatever the prefix or branch.
    int voucherSeq = 0, mobiSeq = 0;
    for (int step = 0; step < ctx.scale; ++step)
        for (const char* b : {"01", "02"}) {
            const QString branch = QLatin1String(b);
            const bool home = branch == QLatin1String("01");
            for (int k = 0; k < kDemoTenderDays; ++k) {
                // With the header's constants the days are 12, 11 and 10 days before today.
                const QDate day = ctx.today.addDays(-kDemoTenderFirstBack + k);
                const QString till = k % 2 ? QStringLiteral("02") : QStringLiteral("01");
                // Shifts the choice by day and step so that slips vary, and wraps round: with ten
                // items, item(5) on day 2 of step 4 is index 11 % 10 = 1.
                const auto item = [&](int i) { return &items[size_t((i + k + step) % int(items.size()))]; };
                // Half in cash, the rest by card through the terminal.
                const QString mixed = t.slip(branch, QStringLiteral("POSCSH"), till, day, QStringLiteral("08:40:00"), loyal,
                                             {{item(0), 2, 1.4, 3.5}, {item(1), 1, 1.35}},
                                             {{QStringLiteral("CA"), 60}, {QStringLiteral("CR"), 0, QStringLiteral("T-4471")}});
                // By card keyed by hand.
                const QString keyed = t.slip(branch, QStringLiteral("POSCSH"), till, day, QStringLiteral("10:05:00"),
                                             QStringLiteral("Promo Week"), {{item(2), 3, 1.3}},
                                             {{QStringLiteral("CR"), 0}});
                // A scheme redemption and cash.
                const QString redeem = t.slip(branch, QStringLiteral("POSCSH"), till, day, QStringLiteral("12:20:00"), gold,
                                              {{item(3), 1, 1.5}},
                                              {{QStringLiteral("VC"), 25, QString(), QStringLiteral("I"),
                                                QStringLiteral("SR%1%2").arg(branch).arg(++voucherSeq, 5, 10, QLatin1Char('0')),
                                                QStringLiteral("Thandi O'Reilly")},
                                               {QStringLiteral("CA"), 0}});
                // Funds loaded onto a scheme card through a voucher tender
                // of a sale that is no scheme sale.
                t.slip(branch, QStringLiteral("POSCSH"), till, day, QStringLiteral("15:10:00"), QString(), {{item(4), 1, 1.3}},
                       {{QStringLiteral("VC"), 30, QString(), QStringLiteral("J"),
                         QStringLiteral("SL%1%2").arg(branch).arg(++voucherSeq, 5, 10, QLatin1Char('0')),
                         QStringLiteral("Pieter van der Merwe")},
                        {QStringLiteral("CA"), 0}});
                // A wallet load, no sale.
                t.slip(branch, QStringLiteral("POSWLD"), till, day, QStringLiteral("16:30:00"), QString(), {},
                       {{QStringLiteral("CA"), 200.0 + 50 * k, QString(), QStringLiteral("K"), QString(),
                         QStringLiteral("Thandi O'Reilly")}});
                // The middle day has a return where the other two have a cheque sale, so each
                // branch day comes to six slips.
                if (k == 1)
                    t.slip(branch, QStringLiteral("POSCSR"), till, day, QStringLiteral("17:45:00"), loyal, {{item(0), 1, 1.4}},
                           {{QStringLiteral("CA"), 0}});
                if (k != 1)
                    t.slip(branch, QStringLiteral("POSCSH"), till, day, QStringLiteral("11:15:00"), QString(),
                                    {{item(5), 4, 1.3}}, {{QStringLiteral("CQ"), 0, QString(), QString(), QString(),
                                                           QStringLiteral("D'Souza Builders")}});

                // The vouchers made on the day; some paid out on a slip of
                // the same day.
                const struct {
                    const char* type;
                    const char* time;
                    // Status, cashed and paidBy are set independently: the V voucher names a
                    // paying slip, yet is not marked cashed.
                    const char* status;
                    const char* cashed;
                    double amount;
                    int paidBy;  // 0 none, 1 the mixed slip, 2 the keyed one, 3 the redemption
                } kinds[] = {{"G", "08:10:00", "P", "Y", 250, 1}, {"T", "07:15:00", "U", "N", 40, 0},
                             {"C", "14:30:00", "P", "Y", 12.5, 2},  {"R", "09:00:00", "R", "N", 85, 0},
                             {"P", "16:45:00", "H", "N", 100, 0},   {"E", "11:00:00", "P", "Y", 18, 3},
                             {"W", "10:00:00", "U", "N", 60, 0},    {"V", "12:00:00", "P", "N", 150, 1}};
                for (const auto& v : kinds) {
                    // The second digit of the time decides the days, so changing an hour also
                    // moves its voucher. Digit codes leave the same remainder by three as the
                    // digits: 07:15 gives 7, and with k = 2 that makes 9, so T is skipped on the
                    // last day. R and P are missing on the first day, V on the second, and T, C
                    // and E on the last.
                    if ((k + int(v.time[1])) % 3 == 0 && v.type[0] != 'G' && v.type[0] != 'W') continue;  // not every type every day
                    // Counted after the skip, so skipped vouchers leave no gaps. The first is
                    // V01-000003, as the redemption and the load have taken 1 and 2.
                    const QString no = QStringLiteral("V%1-%2").arg(branch).arg(++voucherSeq, 6, 10, QLatin1Char('0'));
                    // The three candidates are cash sales of this same day and till, which is why
                    // the paid date, till and type below can be filled in without asking the slip.
                    // An empty result leaves all four paid columns empty.
                    const QString paidDoc = v.paidBy == 1 ? mixed : v.paidBy == 2 ? keyed : v.paidBy == 3 ? redeem : QString();
                    const bool named = v.type[0] == 'G' && k == 1;
                    // The amount includes VAT, so the tax in it is 15/115: 250 holds 32.61. Only
                    // type E carries a handling fee.
                    vouchers.add(QStringLiteral("N'01', %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, "
                                                "%18, %19, N'2099/12/31'")
                                     .arg(str(branch), str(no), str(QLatin1String(v.type)), str(d(day)), str(QLatin1String(v.time)),
                                          num(v.amount), num(demoCents(v.amount * 15 / 115)), str(till),
                                          str(QLatin1String(v.status)))
                                     .arg(str(QLatin1String(v.cashed)), str(paidDoc.isEmpty() ? QString() : d(day)),
                                          str(paidDoc.isEmpty() ? QString() : till),
                                          str(paidDoc.isEmpty() ? QString() : QStringLiteral("POSCSH")), str(paidDoc),
                                          str(named ? (home ? QStringLiteral("OBR001") : QStringLiteral("RIV001"))
                                                    : QStringLiteral("CASH") + branch),
                                          str(named ? QStringLiteral("Sarah O'Neill") : QStringLiteral("Cash Customer")),
                                          str(QStringLiteral("Voucher %1").arg(QLatin1String(v.type))))
                                     .arg(str(QStringLiteral("REF%1").arg(voucherSeq)), num(v.type[0] == 'E' ? 1.5 : 0)));
                }
                // Mobile money: Boloro payments on cash slips, Mobi-Cash
                // deposits, and a Mobi-Cash credit booked on a cash slip.
                const struct {
                    const char* txTp;
                    const char* company;
                    const char* drCr;
                    // Fixed per row, unlike the slips' till, which alternates by day.
                    const char* till;
                    double total;
                } moves[] = {{"POSCSH", "BOLORO", "D", "01", 120}, {"POSMCD", "MOBICASH", "C", "02", 300},
                             {"POSCSH", "MOBICASH", "C", "01", 75}, {"POSMCD", "MOBICASH", "D", "01", 40}};
                // Starts afresh for each branch and day, so the running balance does not carry
                // over.
                double balance = 1000;
                for (const auto& m : moves) {
                    // The row is recognised by its total of 40 and kept for the middle day only;
                    // another row given that total would be skipped as well.
                    if (k != 1 && m.total == 40) continue;
                    ++mobiSeq;
                    // A debit lowers the wallet and a credit raises it: 1000 goes to 880, 1180 and
                    // 1255, and on the middle day to 1215.
                    balance += m.drCr[0] == 'D' ? -m.total : m.total;
                    // The document number is MC with the sequence, not the number of a slip
                    // written above. The last two digits of the cell number start over after a
                    // hundred rows.
                    mobi.add(QStringLiteral("N'01', %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, N'A', %15")
                                 .arg(str(branch), str(d(day)), str(QLatin1String(m.txTp)), str(QLatin1String(m.till)),
                                      str(QStringLiteral("MC%1").arg(mobiSeq)), str(QStringLiteral("ORD%1").arg(mobiSeq)),
                                      str(QStringLiteral("TX-%1-%2").arg(branch).arg(mobiSeq)), str(QStringLiteral("TAG%1").arg(k)),
                                      str(QStringLiteral("082-555-01%1").arg(mobiSeq % 100, 2, 10, QLatin1Char('0'))))
                                 .arg(str(QStringLiteral("REF%1").arg(mobiSeq)), str(QLatin1String(m.drCr)), num(m.total),
                                      num(balance), str(QLatin1String(m.company)),
                                      str(QStringLiteral("Customer's wallet %1").arg(m.drCr[0] == 'D' ? "debited" : "credited"))));
                }
            }
        }
    // A card slip from before the tills' cash-up history: its cashier is the
    // till's own name.
    t.slip(QStringLiteral("01"), QStringLiteral("POSCSH"), QStringLiteral("02"), ctx.today.addDays(-kDemoTenderOldBack),
           QStringLiteral("13:00:00"), QString(), {{&items.front(), 1, 1.3}}, {{QStringLiteral("CR"), 0}});
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoTenders) {
    // The table list names the seven tables the generator inserts into; a new INSERT into another
    // table belongs here too.
    registerGenerator({"tenders",
        &generateTenders,
        {"company"},
        {"DOCDetails", "DOCHeader", "DOCPayments", "POSCHEQMST", "POSMobiCash", "POSVouchers", "SysTxTp"},
        {}});
}

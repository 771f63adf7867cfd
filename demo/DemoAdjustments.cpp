/*
 * Builds the SQL that gives one demo company its stock movements, its adjustment, count and
 * transfer documents, and its promotions. generateAdjustments picks the company and its branch
 * layout, then runs five builders once per scale step; they share a Writer, which turns plain
 * values into statements and passes them to one DemoItemStatements. The step goes into the item
 * codes and the document and promotion numbers, which keeps the steps apart. Dates are reckoned
 * from the context's day.
 */
#include "demo/DemoAdjustments.h"

#include "demo/DemoItemRows.h"
#include "demo/DemoItems.h"
#include "demo/DemoMoves.h"
#include "demo/DemoSession.h"
#include "demo/DemoStockDetail.h"
#include "demo/DemoSql.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace brt::demo {

namespace {

// Items every company keeps and moves in every branch's main warehouse,
// with their suppliers.
struct Item {
    const char* code;
    const char* supplier;
};
// The builders pick items by position through code(), so the order matters. The paint combo takes
// positions 4 and 6, PNT6001 and TLS8006; an entry inserted before them would change what that
// promotion sells.
const Item kItems[] = {{"BLD1001", "ABR001"}, {"BLD1002", "ABR001"}, {"TIM2002", "CAP001"}, {"PLB4003", "PLM001"},
                       {"PNT6001", "DUR001"}, {"GDN7001", "GRN001"}, {"TLS8006", "TOO001"}, {"HWR3001", "BOL001"}};
constexpr int kItemCount = int(std::size(kItems));
const char* const kUsers[] = {"SUPER1", "BUYER1", "SYSTEM", "DEMO"};

using Branch = DemoBranchWarehouses;

QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
QString q(const QString& s) { return textOrEmpty(s); }
QString n(double v) { return sqlNumber(v, 2); }
QString join(const QStringList& values) { return values.join(QStringLiteral(", ")); }

// A document line at the item's last cost.
const DemoItemStatements::Kind& lineKind() {
    // The last list names the V columns, and line() must pass its values in that same order. VAT
    // is 15% on top of the cost: 3 units at a last cost of 10.00 give 30.00, VAT 4.50 and 34.50 in
    // total. The totals take the sign of the quantity, so lines that take stock off have negative
    // ones.
    static const DemoItemStatements::Kind k{
        QStringLiteral("INSERT INTO STKDocDet (CO, Branch, TxTp, DocNo, TranDate, [LineNo], StockCode, LinkCode, Description1, WH, "
                       "Quantity, LinkQty, Units, LastCostExcl, AvgCostExcl, LastCostIncl, AvgCostIncl, TotalExcl, TotalVAT, "
                       "TotalIncl, RebAmnt, Status)"),
        QStringLiteral("M.CO, M.Branch, V.TxTp, V.DocNo, V.TranDate, V.Line, M.StockCode, M.LinkCode, M.Description1, V.WH, V.Qty, "
                       "V.Qty, M.Units, M.LastCostExcl, M.AvgCostExcl, ROUND(M.LastCostExcl * 1.15, 2), ROUND(M.AvgCostExcl * 1.15, 2), "
                       "ROUND(V.Qty * M.LastCostExcl, 2), ROUND(V.Qty * M.LastCostExcl * 0.15, 2), ROUND(V.Qty * M.LastCostExcl * "
                       "1.15, 2), V.Rebate, V.Status"),
        {"TxTp", "DocNo", "TranDate", "Line", "WH", "Qty", "Rebate", "Status"}};
    return k;
}

// Holds the context and the statement object by reference, so both must outlive it. Its methods
// are const and still write, since they only pass statements on through out_.
class Writer {
public:
    Writer(const GenContext& ctx, DemoItemStatements& out, QString co) : ctx_(ctx), out_(out), co_(std::move(co)) {
        // The first day of the oldest period's month, counted so that today's month is the last of
        // kDemoPeriodCount. With a count of 12 and a day in June this is 1 July of the year
        // before.
        first_ = QDate(ctx.today.year(), ctx.today.month(), 1).addMonths(-(kDemoPeriodCount - 1));
    }
    const QString& co() const { return co_; }
    QDate today() const { return ctx_.today; }
    void put(const QString& s) const { out_.put(s); }
    // Day `day` of a period, never after today.
    QDate dateIn(int ap, int day) const {
        // Two limits apply in turn: day 31 of a 30-day month becomes the 30th, and a date past
        // today becomes today. Days count from 1. In the current month several different days can
        // therefore fall together on today.
        const QDate start = first_.addMonths(ap - kDemoFirstPeriod);
        return std::min(start.addDays(std::min(day, start.daysInMonth()) - 1), ctx_.today);
    }
    int apOf(const QDate& date) const {
        // Counts calendar months from first_, so a change of year needs no special case: from
        // November to the next February is 12 + 2 - 11 = 3 periods on.
        return kDemoFirstPeriod + (date.year() - first_.year()) * 12 + date.month() - first_.month();
    }
    // The tail of an INSERT ... SELECT, with its leading space. When the branch has no such item
    // the SELECT finds no row and nothing is inserted, so a promotion header can stand without
    // that line.
    QString item(const QString& branch, const QString& code, const QString& link) const {
        return QStringLiteral(" FROM STKMaster M WHERE M.CO = %1 AND M.Branch = %2 AND M.StockCode = %3 AND M.LinkCode = %4")
            .arg(q(co_), q(branch), q(code), q(link));
    }

    using Move = DemoSignedMove;
    // A movement at its day's cost, booked on its side.
    void move(const Move& m) const { demoMoveRow(out_, co_, demoBookedMove(m), ctx_.today); }

    // Filled by position, and nearly all fields are strings, so the compiler does not notice two
    // swapped values. Reference comes before details here, while the moves below take details
    // first. Adjustment documents put the supplier's code in baseDoc.
    struct Doc {
        QString branch, txTp, docNo;
        QDate date;
        QString reference, details, status, baseDoc, fromBranch, fromWH, toBranch, toWH;
        QString user = QStringLiteral("SYSTEM");
    };
    // The period is worked out from the document's date, so the two agree. The column order
    // differs from the order of Doc's fields.
    void header(const Doc& h) const {
        put(QStringLiteral("INSERT INTO STKDocHdr (CO, Branch, TxTp, DocNo, TranDate, AP, Reference, Details, FromBranch, FromWH, "
                           "ToBranch, ToWH, Status, BaseDoc, DTODate, DTOUser) VALUES (") +
            join({q(co_), q(h.branch), q(h.txTp), q(h.docNo), q(d(h.date)), sqlInt(apOf(h.date)), q(h.reference), q(h.details),
                  q(h.fromBranch), q(h.fromWH), q(h.toBranch), q(h.toWH), q(h.status), q(h.baseDoc), q(d(h.date)), q(h.user)}) +
            QLatin1Char(')'));
    }
    // A line at the item's last cost; a blank code is a line the item master does not know.
    void line(const Doc& h, int lineNo, const QString& code, const QString& link, const QString& wh, double qty,
              double rebate = 0) const {
        // Serves only the blank-code case; lineKind() has its own copy of this column list, and
        // the two must change together.
        const QString columns = QStringLiteral(
            "INSERT INTO STKDocDet (CO, Branch, TxTp, DocNo, TranDate, [LineNo], StockCode, LinkCode, Description1, WH, "
            "Quantity, LinkQty, Units, LastCostExcl, AvgCostExcl, LastCostIncl, AvgCostIncl, TotalExcl, TotalVAT, TotalIncl, "
            "RebAmnt, Status) ");
        const QStringList head = {q(co_), q(h.branch), q(h.txTp), q(h.docNo), q(d(h.date)), sqlInt(lineNo)};
        // Without a code there is no master row to take costs from, so the line is written as
        // literal values: one unit, with zero costs and totals.
        if (code.isEmpty()) {
            put(columns + QStringLiteral("VALUES (") +
                join(head + QStringList{q(""), q(""), q("Count sheet line without an item"), q(wh), n(qty), n(qty), n(1),
                                        n(0), n(0), n(0), n(0), n(0), n(0), n(0), n(rebate), q(h.status)}) +
                QLatin1Char(')'));
            return;
        }
        out_.row(lineKind(), co_, h.branch, code, link,
                 {q(h.txTp), q(h.docNo), q(d(h.date)), sqlInt(lineNo), q(wh), n(qty), n(rebate), q(h.status)});
    }

private:
    const GenContext& ctx_;
    DemoItemStatements& out_;
    QString co_;
    QDate first_;
};

// Wraps any k into the table, negative ones too: 11 gives position 3 and -1 gives position 7.
// Callers can add offsets without checking the range.
QString code(int k, int step) { return stepCode(kItems[((k % kItemCount) + kItemCount) % kItemCount].code, step); }
// The step is padded to two digits and the number to three: prefix AJH01, step 0 and number 7 give
// AJH0100007. The widths are minimums, so larger values lengthen the result and are not cut.
QString numbered(const QString& prefix, int step, int no) {
    return QStringLiteral("%1%2%3").arg(prefix).arg(step, 2, 10, QLatin1Char('0')).arg(no, 3, 10, QLatin1Char('0'));
}

// ---- adjustments over every period ----

void adjustments(const Writer& w, const std::vector<Branch>& layout, int step) {
    // Runs on over all branches of the step, two numbers a period. Today's AJT numbers are fixed
    // at 1 to 4 instead and differ by the branch in their prefix.
    int no = 0;
    for (size_t b = 0; b < layout.size(); ++b) {
        const Branch& br = layout[b];
        const QString main = br.whs.first();
        for (int ap = kDemoFirstPeriod; ap <= kDemoCurrentPeriod; ++ap) {
            // One counter varies item, day, user, quantity and reference together. With k = 2 the
            // day is 3 + 14 = 17, the user SYSTEM, 4 units of position 2 are added and 3 of
            // position 5 written off. Days run from 3 to 26, so they exist in every month.
            const int k = ap - kDemoFirstPeriod + int(b) + step;
            const QDate on = w.dateIn(ap, 3 + (k * 7) % 24);
            const QString month = on.toString(QStringLiteral("yyyy/MM"));
            const QString user = QString::fromLatin1(kUsers[size_t(k) % std::size(kUsers)]);
            // Stock-take counts name the take in their reference, in either case.
            const QString addRef = k % 3 == 0 ? QStringLiteral("STOCK TAKE ") + month : QStringLiteral("Found in receiving");
            // The remainders 0 and 1 put a stock-take reference on the surplus and on the
            // write-off in turn; with remainder 2 neither movement has one.
            const QString offRef = k % 3 == 1 ? QStringLiteral("Stocktake ") + month : QStringLiteral("Breakage");
            w.move({br.branch, main, code(k, step), "", "STKADD", numbered("AJH" + br.branch, step, ++no), on, 2.0 + k % 4,
                    "Count surplus", addRef, user});
            w.move({br.branch, main, code(k + 3, step), "", "STKADC", numbered("AJH" + br.branch, step, ++no), on,
                    -(1.0 + k % 3), "Written off", offRef, user});
        }
        // Today: a debit that takes stock off (a surplus booked twice undone),
        // a credit that puts stock back (a write-off reversed), and a count
        // surplus in the second warehouse.
        const QDate today = w.today();
        w.move({br.branch, main, code(int(b) + 1, step), "", "STKADD", numbered("AJT" + br.branch, step, 1), today, -2,
                "Surplus booked twice", "Correction", "SUPER1"});
        w.move({br.branch, main, code(int(b) + 2, step), "", "STKADC", numbered("AJT" + br.branch, step, 2), today, 1,
                "Write-off reversed", "Found after count", "SUPER1"});
        w.move({br.branch, main, code(int(b) + 4, step), "", "STKADC", numbered("AJT" + br.branch, step, 3), today, -3,
                "Damaged on the shelf", "STOCK TAKE " + today.toString(QStringLiteral("yyyy/MM")), "BUYER1"});
        // A branch with one warehouse has no whs[1], so its number 4 is simply not used.
        if (br.whs.size() > 1)
            w.move({br.branch, br.whs[1], code(int(b) + 5, step), "", "STKADD", numbered("AJT" + br.branch, step, 4), today, 4,
                    "Count surplus", "Stock take yard", "BUYER1"});
    }
}

// ---- adjustment and count documents, most waiting for authorisation ----

void adjustmentDocuments(const Writer& w, const std::vector<Branch>& layout, int step) {
    // Only headers and lines are written here, for the authorised document too; no call to move()
    // books any stock for them.
    const QDate today = w.today();
    for (size_t b = 0; b < layout.size(); ++b) {
        const Branch& br = layout[b];
        const QString main = br.whs.first();
        int no = 0;
        // Writes the header at once and returns it, so that the lines added afterwards carry the
        // same number, date and status. Where the result is dropped, the document stays without
        // lines. The number restarts in each branch, which is why the branch is in the prefix.
        const auto doc = [&](const char* txTp, const char* status, int daysAgo, const QString& supplier, const char* details) {
            Writer::Doc h{br.branch, QString::fromLatin1(txTp), numbered("AD" + br.branch, step, ++no),
                          today.addDays(-daysAgo), QStringLiteral("ADJ-%1-%2").arg(br.branch).arg(no),
                          QString::fromLatin1(details), QString::fromLatin1(status), supplier, "", "", "", ""};
            h.user = QString::fromLatin1(kUsers[size_t(no + int(b)) % std::size(kUsers)]);
            w.header(h);
            return h;
        };
        // Shifts the items by branch and step. The supplier below is taken from position k + 4,
        // the same as the line's item, so the claim names that item's own supplier: for k = 0,
        // PNT6001 and DUR001.
        const int k = int(b) + step;
        // A supplier's damages, with and without lines.
        const QString supplier = QString::fromLatin1(kItems[(k + 4) % kItemCount].supplier);
        Writer::Doc h = doc("STKADJ", "0", 3, supplier, "Supplier damages to be claimed");
        w.line(h, 1, code(k + 4, step), "", main, -2);
        doc("STKADJ", "8", 20, QString::fromLatin1(kItems[k % kItemCount].supplier), "Supplier recall, lines to follow");
        // A count of the branch's own items: one item on two lines, a line
        // without an item.
        h = doc("STKCNT", "0", 5, "", "Cycle count aisle 3");
        w.line(h, 1, code(k, step), "", main, 3);
        w.line(h, 2, code(k + 1, step), "", main, -1);
        w.line(h, 3, code(k, step), "", main, 1);
        w.line(h, 4, "", "", main, 2);
        // An older adjustment still open, one authorised, one of today, and
        // a count without lines.
        h = doc("STKADJ", "0", 45, "", "Breakages of the month");
        w.line(h, 1, code(k + 2, step), "", main, -4);
        h = doc("STKADJ", "C", 10, "", "Authorised breakages");
        w.line(h, 1, code(k + 3, step), "", main, -1);
        h = doc("STKCNT", "8", 0, "", "Count of today");
        w.line(h, 1, code(k + 5, step), "", main, 2);
        doc("STKCNT", "0", 7, "", "Count sheet never filled in");
    }
}

// ---- warehouse transfer documents ----

void warehouseTransfers(const Writer& w, const std::vector<Branch>& layout, int step) {
    const int cur = kDemoCurrentPeriod;
    for (size_t b = 0; b < layout.size(); ++b) {
        const Branch& br = layout[b];
        if (br.whs.size() < 2) continue;
        const QString main = br.whs[0], second = br.whs.last();
        // TLS8006 goes out with 3 in the previous period and comes back with 1 in the current one,
        // which leaves 2 moved to the branch's last warehouse. TIM2003 covers the case of an item
        // with a link code.
        const struct {
            QString from, to;
            int ap, day;
            const char* item;
            const char* link;
            double qty;
        } transfers[] = {{main, second, cur - 1, 9, "TLS8006", "", 3},
                         {main, second, cur, 4, "TIM2003", "/6", 1},
                         {second, main, cur, 6, "TLS8006", "", 1}};
        int no = 0;
        for (const auto& t : transfers) {
            Writer::Doc h{br.branch, "STKWHT", numbered("WD" + br.branch, step, ++no), w.dateIn(t.ap, t.day),
                          "WHT-" + t.from, QStringLiteral("Stock from %1 to %2").arg(t.from, t.to), "9", "", br.branch, t.from,
                          br.branch, t.to};
            w.header(h);
            const QString itemCode = stepCode(t.item, step);
            // The link code is built on the stepped item code, not on the base code, so that it
            // belongs to the same step's item. An empty suffix leaves it blank.
            const QString link = *t.link ? itemCode + QLatin1String(t.link) : QString();
            w.line(h, 1, itemCode, link, t.from, t.qty);
            // One document gives two movements of opposite sign under the same number and date, so
            // the branch's total stock stays the same while the warehouses change.
            w.move({br.branch, t.from, itemCode, link, "STKWHT", h.docNo, h.date, -t.qty, h.details, h.reference});
            w.move({br.branch, t.to, itemCode, link, "STKWHT", h.docNo, h.date, t.qty, h.details, h.reference});
        }
    }
}

// ---- rebates on transfers between branches ----

void transferRebates(const Writer& w, const std::vector<Branch>& layout, int step) {
    // The second transfer goes to layout[2], so fewer than three branches would read past the end.
    if (layout.size() < 3) return;
    const QDate on = w.dateIn(kDemoCurrentPeriod, 10);
    // Two captured transfers of two branches under one number.
    const QString docNo = numbered("IBR", step, 1);
    const struct {
        int from, to;
        std::vector<std::pair<int, std::pair<double, double>>> lines;  // item, (quantity, rebate per unit)
    } docs[] = {{0, 1, {{0, {3, 1.5}}, {6, {2, 2}}}}, {1, 2, {{4, {1, 12}}}}};
    // The middle branch receives in the first transfer and sends in the second. As both share a
    // number, the sending branch is what tells the documents apart.
    for (const auto& t : docs) {
        const Branch& from = layout[size_t(t.from)];
        const Branch& to = layout[size_t(t.to)];
        Writer::Doc h{from.branch, "STKIBO", docNo, on, "REQ-" + to.branch, "Rebated stock for " + to.branch, "0", "",
                      from.branch, from.whs.first(), to.branch, to.whs.first()};
        w.header(h);
        int l = 0;
        // The rebate is stored per unit and is not taken off the line's totals: 3 units at 1.5 are
        // written as 3 and 1.5, not as 4.50.
        for (const auto& [item, qr] : t.lines) w.line(h, ++l, code(item, step), "", from.whs.first(), qr.first, qr.second);
    }
}

// ---- promotions of the other kinds ----

// A variant or combo promotion's number: the branch, the scale step and its
// place among the branch's promotions of the step.
QString promotionNo(const QString& branch, int step, int k) { return QString::number(branch.toInt() * 100000 + step * 10 + k); }

void promotions(const Writer& w, const std::vector<Branch>& layout, int step) {
    const QDate today = w.today();
    const size_t branches = std::min<size_t>(layout.size(), 2);
    for (size_t b = 0; b < branches; ++b) {
        const QString br = layout[b].branch;
        // Serves the variant, combo and VIP headers, which differ in table and key column. from
        // and to are days relative to today, negative for the past.
        const auto head = [&](const char* table, const char* column, const QString& no, const QString& description, int from,
                              int to) {
            w.put(QStringLiteral("INSERT INTO %1 (CO, Branch, %2, [Description], FromDate, ToDate) VALUES (")
                      .arg(QLatin1String(table), QLatin1String(column)) +
                  join({q(w.co()), q(br), q(no), q(description), q(d(today.addDays(from))), q(d(today.addDays(to)))}) +
                  QLatin1Char(')'));
        };
        const QString tag = br + QStringLiteral("%1").arg(step, 2, 10, QLatin1Char('0'));
        // Variant promotions: one of today, one of the week.
        for (int v = 0; v < 2; ++v) {
            // Variants take places 1 and 2, combos 3 and 4, so the two kinds never share a number
            // within a branch and step. Branch 01 at step 2 has 100021 to 100024. A place of 10 or
            // more would run into the next step's numbers.
            const QString no = promotionNo(br, step, v + 1);
            head("STKVarPromHdr", "VarPromNo", no, v ? "Variant colour week" : "Premium variants today", v ? -2 : 0, v ? 5 : 0);
            const char* const variants[] = {"STD", "PRM", "ECO"};
            // The quantity bands follow each other without overlap: 1 to 5, 6 to 10 and 11 to 15.
            // The price falls by 10 a band and by 5 for the second branch, whose second band costs
            // 75, or 86.25 with VAT. The variants array has just enough entries for the three
            // lines of the second promotion.
            for (int l = 0; l < 2 + v; ++l)
                w.put(QStringLiteral("INSERT INTO STKVarPromDet (CO, Branch, VarPromNo, VariantCode, FromQty, ToQty, Excl, Incl) "
                                     "VALUES (") +
                      join({q(w.co()), q(br), q(no), q(variants[l]), n(1 + 5 * l), n(5 + 5 * l), n(90 - 10 * l - 5 * int(b)),
                            n((90 - 10 * l - 5 * int(b)) * 1.15)}) +
                      QLatin1Char(')'));
        }
        // Combo promotions: today's, and one running past the month on both sides.
        for (int c = 0; c < 2; ++c) {
            const QString no = promotionNo(br, step, 3 + c);
            head("STKComboHdr", "ComboNo", no, c ? "Garden starter combo" : "Paint and roller combo", c ? -30 : 0, c ? 30 : 0);
            // Quantities are 1 and 2, and the price is the buying cost plus 25%, then VAT: a cost
            // of 100 sells at 125 and 143.75.
            for (int l = 0; l < 2; ++l)
                w.put(QStringLiteral("INSERT INTO STKComboDet (CO, Branch, ComboNo, StockCode, LinkCode, [Description], Quantity, "
                                     "SellExcl, SellIncl) SELECT M.CO, M.Branch, %1, M.StockCode, M.LinkCode, M.Description1, %2, "
                                     "ROUND(M.BuyCostExcl * 1.25, 2), ROUND(M.BuyCostExcl * 1.25 * 1.15, 2)")
                          .arg(q(no), n(1 + l)) +
                      w.item(br, code(c ? 5 + l : 4 + 2 * l, step), QString()));
        }
        // VIP rewards: last week's double points, and today's launch without lines yet.
        QString no = QStringLiteral("VIP%1%2").arg(tag).arg(1);
        // Ended yesterday, so it stands for a promotion that has run out, next to the launch below
        // that is valid today only.
        head("POSVIPRewardHdr", "VIPRewardCode", no, "VIP double points", -10, -1);
        for (int l = 0; l < 2; ++l)
            w.put(QStringLiteral("INSERT INTO POSVIPRewardDet (CO, Branch, VIPRewardCode, StockCode, LinkCode, Description1, FromQty, "
                                 "ToQty, Points) SELECT M.CO, M.Branch, %1, M.StockCode, M.LinkCode, M.Description1, 1, 99, %2")
                      .arg(q(no), n(50 * (l + 1))) +
                  w.item(br, code(l, step), QString()));
        no = QStringLiteral("VIP%1%2").arg(tag).arg(2);
        head("POSVIPRewardHdr", "VIPRewardCode", no, "VIP launch day", 0, 0);
    }
}

}  // namespace

void generateAdjustments(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    // Declared before the Writer, which keeps a reference to it.
    DemoItemStatements out(sink);
    const Writer w(ctx, out, wholesale ? QStringLiteral("02") : QStringLiteral("01"));
    const std::vector<Branch> layout = demoBranchWarehouses(wholesale);
    for (int step = 0; step < ctx.scale; ++step) {
        adjustments(w, layout, step);
        adjustmentDocuments(w, layout, step);
        warehouseTransfers(w, layout, step);
        transferRebates(w, layout, step);
        promotions(w, layout, step);
    }
    // The stock module's own types, which the transaction reports offer.
    const char* const types[][2] = {{"STKADD", "Stock Adjustment - Added"}, {"STKADC", "Stock Adjustment - Taken Off"},
                                    {"STKISS", "Stock Issue"},              {"STKWHT", "Warehouse Transfer"},
                                    {"STKIBO", "Inter-Branch Transfer Out"}, {"STKIBI", "Inter-Branch Transfer In"},
                                    {"STKTRO", "Transfer Outward"},          {"STKTRI", "Transfer Inward"}};
    // Built after the loop, so each type is inserted once and not again for every step.
    QStringList rows;
    for (const auto& t : types)
        rows << QStringLiteral("(N'STK', %1, %2, N'S', N'Y')").arg(q(QLatin1String(t[0])), q(QLatin1String(t[1])));
    w.put(QStringLiteral("INSERT INTO SysTxTp (ModCode, TxTp, TxTpDesc, TxTpType, AllowGL) VALUES ") + rows.join(QStringLiteral(", ")));
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoAdjustments) {
    // The first list names the tables this generator fills and the second the one it reads.
    // STKTxan has no INSERT of its own above; it stands for the movements that go through
    // demoMoveRow. A builder that starts to use another table needs it added here.
    registerGenerator({"adjustments", &generateAdjustments, {"company"},
        {"POSVIPRewardDet", "POSVIPRewardHdr", "STKComboDet", "STKComboHdr", "STKDocDet", "STKDocHdr", "STKTxan", "STKVarPromDet",
         "STKVarPromHdr", "SysTxTp"},
        {"STKMaster"}});
}

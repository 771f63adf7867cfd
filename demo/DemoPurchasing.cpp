/*
 * Builds and emits the SQL that fills a demo company with purchase orders, receipts, stock
 * documents, transfers, deal sheets and spiff promotions. generatePurchasing makes one Writer and
 * one Counter and passes them through every step: static Kind tables hold the SQL for rows priced
 * from the stock master, Writer adds company, dates and periods, Counter the document numbers.
 * Where stock moves, a Writer::move call repeats the document's number and date. The order of
 * calls matters: openOrders comes first because it makes headers for all order lines then present,
 * and rebalance last because it totals the finished lines.
 */
#include "demo/DemoPurchasing.h"

#include "demo/DemoItemRows.h"
#include "demo/DemoItems.h"
#include "demo/DemoMoves.h"
#include "demo/DemoStock.h"
#include "demo/DemoSession.h"
#include "demo/DemoStockDetail.h"
#include "demo/DemoSql.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace brt::demo {

namespace {

// Items of the stock master that move in every branch's main warehouse
// (none of them ends on exactly nothing or below it, so the stock reports
// keep those cases); the supplier is the item's own.
struct Pick {
    const char* code;
    const char* supplier;
    int index;  // position in the stock master's list (the wholesaler skips every third)
};
// Both ends of this list have a role: the supplier return takes the first entry, the ordinary till
// line the last. Both stay in the wholesaler's list, as 0 % 3 and 39 % 3 are 0. Entries with index
// % 3 == 2 (8, 14, 17, 23, 26 and 32) drop out there, which leaves eight of the fourteen.
const Pick kPicks[] = {
    {"BLD1001", "ABR001", 0},  {"BLD1002", "ABR001", 1},  {"TIM2002", "CAP001", 6},  {"TIM2003", "CAP001", 7},
    {"TIM2004", "CAP001", 8},  {"HWR3005", "BOL001", 14}, {"PLB4002", "PLM001", 17}, {"PLB4003", "PLM001", 18},
    {"ELE5003", "ELC001", 23}, {"PNT6001", "DUR001", 25}, {"PNT6002", "DUR001", 26}, {"GDN7001", "GRN001", 30},
    {"GDN7003", "GRN001", 32}, {"TLS8006", "TOO001", 39},
};
// Items bought through the direct supply service.
const char* const kTdss[] = {"TIM2002", "PNT6001", "GDN7001", "PLB4003"};

using BranchLayout = DemoBranchWarehouses;

// Rotated over the documents by number. purchaseOrders indexes it with k % 4, the 4 written out,
// so the list has to keep at least four names.
const char* const kUsers[] = {"BUYER1", "SYSTEM", "SUPER1", "DEMO"};

QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
QString q(const QString& s) { return textOrEmpty(s); }
QString q(const char* s) { return sqlText(QString::fromUtf8(s)); }
QString n(double v) { return sqlNumber(v, 2); }
QString join(const QStringList& values) { return values.join(QStringLiteral(", ")); }
// A stock document's line at the item's last cost (quantities as the
// document shows them; a rebated transfer's lines carry a rebate per unit).
const DemoItemStatements::Kind& docLineKind() {
    // M is the item's master row and V the values given by the caller. The last list names the V
    // columns in the order docLine passes them, so change both together. Amounts follow the sign
    // of V.Qty: a line of -2 at a last cost of 10.00 gets TotalExcl -20.00, TotalVAT -3.00 and
    // TotalIncl -23.00.
    static const DemoItemStatements::Kind k{
        QStringLiteral("INSERT INTO STKDocDet (CO, Branch, TxTp, DocNo, TranDate, [LineNo], StockCode, LinkCode, Description1, WH, "
                       "Quantity, LinkQty, Units, LastCostExcl, AvgCostExcl, LastCostIncl, AvgCostIncl, TotalExcl, TotalVAT, "
                       "TotalIncl, RebAmnt, Status, IBTType)"),
        QStringLiteral("M.CO, M.Branch, V.TxTp, V.DocNo, V.TranDate, V.Line, M.StockCode, M.LinkCode, M.Description1, V.WH, V.Qty, "
                       "V.Qty, M.Units, M.LastCostExcl, M.AvgCostExcl, ROUND(M.LastCostExcl * 1.15, 2), ROUND(M.AvgCostExcl * 1.15, 2), "
                       "ROUND(V.Qty * M.LastCostExcl, 2), ROUND(V.Qty * M.LastCostExcl * 0.15, 2), ROUND(V.Qty * M.LastCostExcl * "
                       "1.15, 2), CASE WHEN V.Rebated = 1 THEN ROUND(M.LastCostExcl * 0.04, 2) ELSE 0 END, V.Status, V.IBTType"),
        {"TxTp", "DocNo", "TranDate", "Line", "WH", "Qty", "Rebated", "Status", "IBTType"}};
    return k;
}

// An order line priced at the item's last cost times a factor.
const DemoItemStatements::Kind& orderLineKind() {
    // Unit prices are rounded before they are multiplied. Last cost 9.99 at factor 1.08 gives
    // 10.79 without and 12.41 with tax; ten units total 107.90 and 124.10. The tax is thus the
    // difference, 16.20, and not 15% of the total, 16.19, and rebalance works out the header's tax
    // the same way.
    static const DemoItemStatements::Kind k{
        QStringLiteral("INSERT INTO PURORDDet (CO, Branch, OrderNo, Account, StockCode, LinkCode, Description1, OrderQty, ReceivedQty, "
                       "LineStatus, Quantity, RecvQty, BalQty, PriceExcl, PriceIncl, TotalExcl, TotalIncl)"),
        QStringLiteral("M.CO, M.Branch, V.OrderNo, V.Account, M.StockCode, M.LinkCode, M.Description1, V.Qty, V.Got, V.LineStatus, "
                       "V.Qty, V.Got, V.Bal, ROUND(M.LastCostExcl * V.Factor, 2), ROUND(M.LastCostExcl * V.Factor * 1.15, 2), "
                       "ROUND(V.Qty * ROUND(M.LastCostExcl * V.Factor, 2), 2), ROUND(V.Qty * ROUND(M.LastCostExcl * V.Factor * 1.15, "
                       "2), 2)"),
        {"OrderNo", "Account", "Qty", "Got", "LineStatus", "Bal", "Factor"}};
    return k;
}

// What a voucher received of an order line, at the line's price.
const DemoItemStatements::Kind& receiptLineKind() {
    static const DemoItemStatements::Kind k = [] {
        // Same rounding and factor as the order line, so a voucher for the full quantity equals
        // that line's TotalExcl. The text goes into the SELECT three times: 20 units at last cost
        // 10.00 and factor 1.08 give 216.00, tax 32.40 and, when rebated, a rebate of 5.40.
        const QString total = QStringLiteral("ROUND(V.Got * ROUND(M.LastCostExcl * V.Factor, 2), 2)");
        return DemoItemStatements::Kind{
            QStringLiteral("INSERT INTO STKGRVDetl (CO, Branch, TxTp, GRVNo, GRVDate, Account, StockCode, LinkCode, Description1, "
                           "RecvQty, LinkQty, RecvTotal, RecvTax, RebateCost)"),
            QStringLiteral("M.CO, M.Branch, V.TxTp, V.GRVNo, V.GRVDate, V.Account, M.StockCode, M.LinkCode, M.Description1, V.Got, "
                           "V.Got, %1, ROUND(%1 * 0.15, 2), CASE WHEN V.Rebated = 1 THEN ROUND(%1 * 0.025, 2) ELSE 0 END")
                .arg(total),
            {"TxTp", "GRVNo", "GRVDate", "Account", "Got", "Factor", "Rebated"}};
    }();
    return k;
}

// A till slip of one pack sold off a parent item's shelf, and its line.
const QString kPackExcl = QStringLiteral("ROUND(M.BuyCostExcl * 1.45, 2)"), kPackVat = QStringLiteral("ROUND(M.BuyCostExcl * 1.45 * 0.15, 2)");
const DemoItemStatements::Kind& packSlipKind() {
    // The total is the rounded price plus the rounded tax, and the cash and tender fields take the
    // same sum. packLineKind has to keep the same mark-up and rounding, or slip and line would no
    // longer agree. A buying cost of 10.03 gives 14.54 plus 2.18, so 16.72.
    static const DemoItemStatements::Kind k{
        QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, Account, Name, TranDate, TranTime, AP, "
                       "DrCr, DTODate, DTOTime, DTOUser, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, Cash, Tendered, FinalTotal)"),
        QStringLiteral("V.MCO, V.MBranch, V.MBranch, N'POSCSH', V.Slip, N'01', N'', N'Cash Sale', V.Sold, N'12:00:00', V.AP, N'D', V.Sold, "
                       "N'12:00:00', N'CASH1', %1, %2, %1 + %2, %1 + %2, %1 + %2, %1 + %2, %1 + %2")
            .arg(kPackExcl, kPackVat),
        {"Slip", "Sold", "AP"}};
    return k;
}
const DemoItemStatements::Kind& packLineKind() {
    // LineTotalIncl adds the two rounded amounts to match the slip, while PriceIncl rounds the
    // taxed price in one go. They can differ by a cent: a buying cost of 10.03 gives 16.72 and
    // 16.73.
    static const DemoItemStatements::Kind k{
        QStringLiteral("INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], StockCode, LinkCode, "
                       "StockType, Description1, TranDate, Quantity, Price, PriceExcl, PriceIncl, VATCode, VATRate, LineVAT, "
                       "LineTotalExcl, LineTotalIncl, Units, WH, DrCr)"),
        QStringLiteral("M.CO, M.Branch, M.Branch, N'POSCSH', V.Slip, N'01', 1, M.StockCode, M.LinkCode, M.StockType, M.Description1, "
                       "V.Sold, 1, ROUND(M.BuyCostExcl * 1.45 * 1.15, 2), ROUND(M.BuyCostExcl * 1.45, 2), ROUND(M.BuyCostExcl * 1.45 * "
                       "1.15, 2), N'S', 15, ROUND(M.BuyCostExcl * 1.45 * 0.15, 2), ROUND(M.BuyCostExcl * 1.45, 2), "
                       "ROUND(M.BuyCostExcl * 1.45, 2) + ROUND(M.BuyCostExcl * 1.45 * 0.15, 2), M.Units, V.WH, N'D'"),
        {"Slip", "Sold", "WH"}};
    return k;
}

// A spiff promotion's line at the item's buying cost and mark-up.
const DemoItemStatements::Kind& spiffLineKind() {
    // The factor 1.35 is repeated in spiffSaleKind, which charges the promotion price at the till,
    // so change both together.
    static const DemoItemStatements::Kind k{
        QStringLiteral("INSERT INTO STKCPRDet (CO, Branch, CPRNo, StockCode, LinkCode, Description1, FromQty, ToQty, PriceExcl, "
                       "PriceIncl, SpifPromo, SpifAmount)"),
        QStringLiteral("M.CO, M.Branch, V.CPRNo, M.StockCode, M.LinkCode, M.Description1, V.FromQty, V.ToQty, ROUND(M.BuyCostExcl * "
                       "1.35, 2), ROUND(M.BuyCostExcl * 1.35 * 1.15, 2), V.Spif, V.Amount"),
        {"CPRNo", "FromQty", "ToQty", "Spif", "Amount"}};
    return k;
}
// A till line of a promotion's item at its promotion price.
const DemoItemStatements::Kind& spiffSaleKind() {
    static const DemoItemStatements::Kind k = [] {
        // The tax is taken on the rounded line total, so total, tax and sum agree to the cent.
        // Four units at a buying cost of 10.00 give 54.00, tax 8.10 and 62.10.
        const QString excl = QStringLiteral("ROUND(V.Qty * ROUND(M.BuyCostExcl * 1.35, 2), 2)");
        const QString vat = QStringLiteral("ROUND(%1 * 0.15, 2)").arg(excl);
        return DemoItemStatements::Kind{
            QStringLiteral("INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], StockCode, LinkCode, "
                           "StockType, Description1, Quantity, PriceExcl, PriceIncl, LineTotalExcl, LineVAT, LineTotalIncl, VATCode, "
                           "VATRate, Promotion, PromotionType, PromotionCode, Text1, Salesrep, TranDate)"),
            QStringLiteral("M.CO, M.Branch, M.Branch, V.TxTp, V.DocNo, N'01', V.Line, M.StockCode, M.LinkCode, M.StockType, "
                           "M.Description1, V.Qty, ROUND(M.BuyCostExcl * 1.35, 2), ROUND(M.BuyCostExcl * 1.35 * 1.15, 2), %1, %2, "
                           "%1 + %2, N'S', 15.00, V.Promotion, V.PromotionType, V.PromotionCode, V.Text1, V.Salesrep, V.TranDate")
                .arg(excl, vat),
            {"TxTp", "DocNo", "Line", "Qty", "Promotion", "PromotionType", "PromotionCode", "Text1", "Salesrep", "TranDate"}};
    }();
    return k;
}

// Holds what stays the same for the whole run. It keeps references to the context and the
// statement collector, so both must outlive it. Its methods can be const although they emit
// statements, because the output is reached through a reference.
class Writer {
public:
    Writer(const GenContext& ctx, DemoItemStatements& out, QString co) : ctx_(ctx), out_(out), co_(std::move(co)) {
        // Counts back so that the current month is the last of kDemoPeriodCount months. With 12
        // periods and today in March, the first starts on 1 April of the year before.
        firstPeriod_ = QDate(ctx.today.year(), ctx.today.month(), 1).addMonths(-(kDemoPeriodCount - 1));
    }

    const QString& co() const { return co_; }
    QDate today() const { return ctx_.today; }
    QDate monthStart() const { return QDate(ctx_.today.year(), ctx_.today.month(), 1); }
    void put(const QString& s) const { out_.put(s); }
    // A row over the branch's master row of an item (its blank link code),
    // or of the pack of six of a parent item.
    void row(const DemoItemStatements::Kind& kind, const QString& branch, const QString& code, const QStringList& values) const {
        out_.row(kind, co_, branch, code, QString(), values);
    }
    void packRow(const DemoItemStatements::Kind& kind, const QString& branch, const QString& pack, const QStringList& values) const {
        out_.row(kind, co_, branch, pack, pack + QStringLiteral("/6"), values);
    }

    // Day `day` (from 1) of a period, never after today.
    QDate dateIn(int ap, int day) const {
        const QDate start = firstPeriod_.addMonths(ap - kDemoFirstPeriod);
        // Day 31 of a 30-day month becomes the 30th. A day still ahead then becomes today, so the
        // result can differ from the day asked for, and callers that need its period take it from
        // apOf.
        QDate date = start.addDays(std::min(day, start.daysInMonth()) - 1);
        return date > ctx_.today ? ctx_.today : date;
    }
    // The month distance from the first period, so it undoes dateIn. With the first period in
    // November, a date in the next February gives 12 + 2 - 11 = 3 periods after kDemoFirstPeriod.
    // Dates before the first period give lower numbers, with no limit.
    int apOf(const QDate& date) const {
        return kDemoFirstPeriod + (date.year() - firstPeriod_.year()) * 12 + date.month() - firstPeriod_.month();
    }
    QDate notAfterToday(const QDate& date) const { return date > ctx_.today ? ctx_.today : date; }


    using Move = DemoSignedMove;
    // A stock transaction at its day's cost, booked on its side.
    void move(const Move& m) const { demoMoveRow(out_, co_, demoBookedMove(m), ctx_.today); }

    // Filled by position in brace lists, and all fields but the date are QString, so a changed
    // order would still compile and put values in the wrong columns. Fields left off keep their
    // defaults, such as status 9.
    struct Doc {
        QString branch, txTp, docNo;
        QDate date;
        QString reference = {}, details = {}, fromBranch = {}, fromWH = {}, toBranch = {}, toWH = {}, status = QStringLiteral("9"),
                sourceIBT = {};
        QString user = QStringLiteral("SYSTEM");
    };
    // The period is worked out from the document's date instead of being passed in, so the two
    // agree even when the date was pulled back to today.
    void docHeader(const Doc& h) const {
        put(QStringLiteral("INSERT INTO STKDocHdr (CO, Branch, TxTp, DocNo, TranDate, AP, Reference, Details, FromBranch, "
                            "FromWH, ToBranch, ToWH, Status, SourceIBT, DTODate, DTOUser) VALUES (") +
             join({q(co_), q(h.branch), q(h.txTp), q(h.docNo), q(d(h.date)), sqlInt(apOf(h.date)), q(h.reference),
                   q(h.details), q(h.fromBranch), q(h.fromWH), q(h.toBranch), q(h.toWH), q(h.status), q(h.sourceIBT),
                   q(d(h.date)), q(h.user)}) +
             QStringLiteral(")"));
    }
    // Number, date and status come from the header, which keeps the line in step with its
    // document. The quantity goes in with the sign given. This books no stock; the caller does
    // that with move.
    void docLine(const Doc& h, int lineNo, const QString& code, const QString& wh, double qty, const QString& ibtType = "N",
                 bool rebated = false) const {
        row(docLineKind(), h.branch, code,
            {q(h.txTp), q(h.docNo), q(d(h.date)), sqlInt(lineNo), q(wh), n(qty), sqlInt(rebated ? 1 : 0), q(h.status), q(ibtType)});
    }

private:
    const GenContext& ctx_;
    DemoItemStatements& out_;
    QString co_;
    QDate firstPeriod_;
};

// ---- the open orders of a few items ----

// Every fourth item of the range on order in every branch (an item the
// wholesaler does not carry keeps no description or price), with a closed
// order of ten beside it; the orders of those lines, open and partly
// delivered by their lines, dated by their number within the last two
// months.
void openOrders(const Writer& w, const std::vector<BranchLayout>& layout, bool wholesale) {
    const std::vector<DemoStockItem> items = demoStockItems();
    // Writes plain values instead of reading the stock master, so an item the branch does not
    // carry still gets an order line. Only open lines have a balance: 24 ordered with 5 received
    // leaves 19, while the closed line of 12 with 15 received shows 0 and not -3.
    const auto line = [&](const QString& branch, const QString& orderNo, const DemoStockItem& it, bool carried, double qty,
                          double got, const char* status) {
        const double price = carried ? std::round(it.cost * 1.02 * 100) / 100 : 0;
        const bool open = QLatin1String(status) == QLatin1String("O");
        w.put(QStringLiteral("INSERT INTO PURORDDet (CO, Branch, OrderNo, Account, StockCode, LinkCode, Description1, OrderQty, "
                             "ReceivedQty, LineStatus, Quantity, RecvQty, BalQty, PriceExcl, PriceIncl, TotalExcl, TotalIncl) "
                             "VALUES (") +
              join({q(w.co()), q(branch), q(orderNo), q(it.supplier), q(it.code), q(""), q(carried ? it.description : QString()),
                    n(qty), n(got), q(status), n(qty), n(got), n(open ? qty - got : 0), n(price),
                    n(std::round(price * 1.15 * 100) / 100), n(std::round(qty * price * 100) / 100),
                    n(std::round(qty * price * 1.15 * 100) / 100)}) +
              QLatin1Char(')'));
    };
    for (const BranchLayout& br : layout)
        for (size_t idx = 0; idx < items.size(); idx += 4) {
            // The same rule as the filter on the picks. Of the indexes visited here the wholesaler
            // does not carry 8 and 20, for example; their lines have price and totals of 0.
            const bool carried = !(wholesale && idx % 3 == 2);
            // For index 4 in branch 01 this is order PO014 with 24 ordered and 4 % 3 * 5 = 5
            // received. Index 0 has nothing received, so open orders appear both with and without
            // deliveries.
            line(br.branch, QStringLiteral("PO%1%2").arg(br.branch).arg(idx), items[idx], carried, double(20 + idx),
                 double(idx % 3 * 5), "O");
            line(br.branch, QStringLiteral("PC%1%2").arg(br.branch).arg(idx), items[idx], carried, 10, 10, "C");
        }
    // A line delivered above its order, on a partly delivered order.
    line(layout.front().branch, QStringLiteral("PO%1%2").arg(layout.front().branch).arg(4), items[1], true, 12, 15, "C");
    QStringList dates;
    // Seven dates from 3 to 57 days back, nine days apart, written as the WHEN parts of a CASE on
    // the record number of the order's first line.
    for (int k = 0; k < 7; ++k)
        dates << QStringLiteral("WHEN %1 THEN %2").arg(k).arg(q(d(w.today().addDays(-3 - 9 * k))));
    // Groups the headers from the lines just written. Nothing tests for an existing header, so
    // this has to run before purchaseOrders adds lines that bring their own. An order is C only
    // when all its lines are; index 4 of the first branch has an open and a closed line, and with
    // goods received it becomes P. The account is part of the grouping, so an order whose lines
    // named two suppliers would get two headers.
    w.put(QStringLiteral(
               "INSERT INTO PURORDHdr (CO, Branch, OrderNo, Account, Name, OrderDate, DeliveryDate, DeliveryTime, Buyer, Status, "
               "Notes, DTODate, DTOTime, DTOUser) SELECT D.CO, D.Branch, D.OrderNo, D.Account, ISNULL(MAX(C.Name), ''), "
               "CASE MIN(D.RecID) % 7 %1 END, CASE MIN(D.RecID) % 7 %1 END, '10:00', 'B01', CASE WHEN MIN(D.LineStatus) = 'C' "
               "AND MAX(D.LineStatus) = 'C' THEN 'C' WHEN SUM(D.ReceivedQty) > 0 THEN 'P' ELSE 'O' END, '', CASE MIN(D.RecID) % 7 "
               "%1 END, '09:00:00', 'BUYER1' FROM PURORDDet D LEFT OUTER JOIN CRDMaster C ON C.CO = D.CO AND C.Account = D.Account "
               "WHERE D.CO = %2 GROUP BY D.CO, D.Branch, D.OrderNo, D.Account")
               .arg(dates.join(QLatin1Char(' ')), q(w.co())));
}

// ---- stock documents and the movements they book ----

constexpr int kReceiptBase = 3000000;

// One instance serves the whole run, so numbers continue from step to step instead of repeating.
// Both methods count in the same map, so a key used with both would share one count. The keys
// include the branch, so integer numbers recur between branches: each branch's first order is
// 40001.
struct Counter {
    std::map<QString, int> next;
    // A new prefix starts at 0 and is raised before use, so the first number for IS01 is
    // IS0100001. Five digits is the least width; higher counts grow longer.
    QString operator()(const QString& prefix) {
        return prefix + QStringLiteral("%1").arg(++next[prefix], 5, 10, QLatin1Char('0'));
    }
    // Order, voucher and return numbers are integers on file: one run per
    // key from its base. The receipts' base lies above every number the
    // creditor generator gives its vouchers at any scale.
    QString number(const QString& key, int base) { return QString::number(base + ++next[key]); }
};

void stockDocuments(const Writer& w, const std::vector<BranchLayout>& layout, const std::vector<Pick>& picks, int step,
                    Counter& no) {
    const int cur = kDemoCurrentPeriod;
    const int pickCount = int(picks.size());
    for (size_t b = 0; b < layout.size(); ++b) {
        const BranchLayout& br = layout[b];
        // A branch needs at least one warehouse here. The second may be absent: value(1) is then
        // empty and the transfers below are skipped.
        const QString main = br.whs.first(), second = br.whs.value(1);
        // Shifts the start of the list by branch and step, so pick(0) in the second branch at step
        // 1 is entry 2. The modulo keeps it in range for the shorter wholesale list.
        const auto pick = [&](int k) { return stepCode(picks[size_t((k + int(b) + step) % pickCount)].code, step); };
        const QString user = QString::fromLatin1(kUsers[(b + size_t(step)) % std::size(kUsers)]);
        // Issues to the branch's own use.
        for (int ap : {cur - 2, cur}) {
            Writer::Doc h{br.branch, "STKISS", no("IS" + br.branch), w.dateIn(ap, 4 + int(b)), "WS-" + QString::number(ap),
                          "Issued to the workshop"};
            h.user = user;
            w.docHeader(h);
            for (int l = 0; l < 2; ++l) {
                // At step 0 the two lines issue 2 and 3. The document line shows the quantity as
                // positive, and the move takes it off with a minus.
                const double qty = 2 + (l + step) % 4;
                w.docLine(h, l + 1, pick(l), main, qty);
                w.move({br.branch, main, pick(l), "", "STKISS", h.docNo, h.date, -qty, h.details, h.reference, user});
            }
        }
        // A count adjustment document: stock added on one line, taken off on the other.
        {
            Writer::Doc h{br.branch, "STKADJ", no("AJ" + br.branch), w.dateIn(cur - 1, 12), "CNT-" + br.branch,
                          "Cycle count corrections"};
            w.docHeader(h);
            // Unlike an issue, the document line itself is signed here. The one STKADJ document
            // books its surplus as STKADD and its loss as STKADC, both under its own number.
            const double add = 3 + step % 3, off = 2;
            w.docLine(h, 1, pick(2), main, add);
            w.docLine(h, 2, pick(3), main, -off);
            w.move({br.branch, main, pick(2), "", "STKADD", h.docNo, h.date, add, "Count surplus", h.reference});
            w.move({br.branch, main, pick(3), "", "STKADC", h.docNo, h.date, -off,
                    "Damaged in the yard's forklift accident - written off after inspection by the branch manager",
                    h.reference});
        }
        // Transfers between the branch's warehouses, outward and inward.
        if (!second.isEmpty()) {
            // Both directions move the same item and quantity, so over the pair each warehouse
            // ends where it began. Between last month's inward and this month's outward transfer
            // the quantity stands in the main warehouse.
            const struct {
                const char* txTp;
                QString from, to;
                int ap;
            } transfers[] = {{"STKTRO", main, second, cur}, {"STKTRI", second, main, cur - 1}};
            for (const auto& t : transfers) {
                Writer::Doc h{br.branch, t.txTp, no(QLatin1String(t.txTp).mid(3) + br.branch), w.dateIn(t.ap, 8), "WT-" + t.from,
                              QStringLiteral("Transfer %1 to %2").arg(t.from, t.to), "", t.from, "", t.to};
                w.docHeader(h);
                const double qty = 4 + step % 5;
                w.docLine(h, 1, pick(4), t.from, qty);
                // Two moves under one number, minus at the source and plus at the target, so the
                // branch's total stock does not change.
                w.move({br.branch, t.from, pick(4), "", t.txTp, h.docNo, h.date, -qty, h.details, h.reference});
                w.move({br.branch, t.to, pick(4), "", t.txTp, h.docNo, h.date, qty, h.details, h.reference});
            }
            // A warehouse transfer booked without a document.
            const QString wt = no("WH" + br.branch);
            // With no header, the two moves are tied together only by their date and the number
            // wt, which is also their reference.
            const QDate on = w.dateIn(cur - 3, 17);
            w.move({br.branch, main, pick(5), "", "STKWHT", wt, on, -3, "Warehouse transfer", wt});
            w.move({br.branch, second, pick(5), "", "STKWHT", wt, on, 3, "Warehouse transfer", wt});
        }
        // A pack of six sold off the shelf of a parent item, with its till slip.
        const QString pack = stepCode("TIM2003", step), slip = no("PK" + br.branch);
        // TIM2003 is named directly and not taken from the picks. Its index 7 passes the
        // wholesaler's filter, so both kinds of company carry it.
        const QDate sold = w.dateIn(cur, 2 + int(b));
        w.move({br.branch, main, pack, pack + "/6", "POSSAL", slip, sold, -1, "Till sales", slip});
        // The slip's totals are its line's, paid in cash.
        w.packRow(packSlipKind(), br.branch, pack, {q(slip), q(d(sold)), sqlInt(w.apOf(sold))});
        w.packRow(packLineKind(), br.branch, pack, {q(slip), q(d(sold)), q(main)});
    }
    if (step != 0) return;
    // The same line booked twice by a till that resent its batch.
    const Writer::Move twice{layout.front().branch, layout.front().whs.first(), "BLD1001", "", "STKADD", "RS00001",
                             w.dateIn(cur, 3), 1, "Resent till batch", "RS00001"};
    // The two rows agree in every field, number included, and each adds 1, so the stock rises by
    // 2. The number is fixed and not drawn from the counter, which is why this runs at step 0
    // only.
    w.move(twice);
    w.move(twice);
}

// Inter-branch transfers in every state between the trading branches, their
// claims, and the stock they leave in transit.
void interBranchTransfers(const Writer& w, const std::vector<BranchLayout>& layout, const std::vector<Pick>& picks, int step,
                          Counter& no) {
    if (layout.size() < 2) return;
    const int cur = kDemoCurrentPeriod;
    const int pickCount = int(picks.size());
    const char* const statuses[] = {"0", "4", "5", "7", "8", "9", "D", "9"};
    // Counts the transfers over all branch pairs, from 1 again in every step. Dates, users, items,
    // quantities and rebates derive from it, so adding a status to the list changes the data of
    // the transfers after it.
    int seq = 0;
    for (size_t s = 0; s < layout.size(); ++s)
        for (size_t t = 0; t < layout.size(); ++t) {
            if (s == t) continue;
            const BranchLayout& from = layout[s];
            const BranchLayout& to = layout[t];
            for (const char* status : statuses) {
                ++seq;
                const QString st = QString::fromLatin1(status);
                // Authorised transfers over the last months, the others this month and last.
                const int ap = st == QLatin1String("9") ? cur - seq % 4 : cur - seq % 2;
                const QDate date = w.dateIn(ap, 1 + (seq * 3) % 27);
                // Numbered by the sending branch. The receiver's STKIBI document carries the same
                // number, which ties the two sides together.
                const QString docNo = no("IB" + from.branch);
                Writer::Doc out{from.branch, "STKIBO", docNo, date, "REQ-" + to.branch,
                                QStringLiteral("Stock for %1").arg(to.branch), from.branch, from.whs.first(), to.branch,
                                to.whs.first(), st};
                out.user = QString::fromLatin1(kUsers[size_t(seq) % std::size(kUsers)]);
                w.docHeader(out);
                // At 7, 8 and 9 the goods have left the sender. The receiver has its own document
                // at 5, 8 and 9, but its stock rises only at 9, so 7 and 8 leave the quantity in
                // transit: a line of 5 takes 5 off the sender and adds nothing at the receiver. At
                // 0, 4 and D there is just the outward document and no move.
                const bool sent = st == QLatin1String("7") || st == QLatin1String("8") || st == QLatin1String("9");
                const bool atTarget = sent && st != QLatin1String("7");
                // Copied after the user is set, so both sides show the same user, status and
                // direction; only branch, type and date change.
                Writer::Doc in = out;
                in.branch = to.branch;
                in.txTp = QStringLiteral("STKIBI");
                in.date = w.notAfterToday(date.addDays(2));
                if (atTarget || st == QLatin1String("5")) w.docHeader(in);
                for (int l = 0; l < 2 + seq % 2; ++l) {
                    // The stride of 5 shares no factor with 14 or 8, the lengths of the two pick
                    // lists, so the two or three lines of a transfer name different items.
                    const QString code = stepCode(picks[size_t((seq + l * 5 + step) % pickCount)].code, step);
                    const double qty = 2 + (seq + l) % 7;
                    // Two transfers in three carry a rebate on their lines.
                    const bool rebated = seq % 3 != 0;
                    w.docLine(out, l + 1, code, from.whs.first(), qty, "N", rebated);
                    if (atTarget || st == QLatin1String("5")) w.docLine(in, l + 1, code, to.whs.first(), qty, "N", rebated);
                    if (sent)
                        w.move({from.branch, from.whs.first(), code, "", "STKIBO", docNo, date, -qty,
                                "IBT to " + to.branch, out.reference, out.user});
                    if (st == QLatin1String("9"))
                        w.move({to.branch, to.whs.first(), code, "", "STKIBI", docNo, in.date, qty, "IBT from " + from.branch,
                                out.reference, out.user});

                }
                // Every other authorised transfer is claimed on by its receiver.
                if (st != QLatin1String("9") || seq % 2 != 0) continue;
                // The claim belongs to the receiver but keeps the transfer's from and to sides,
                // and names the transfer as both reference and SourceIBT. It is a document only
                // and books no move.
                Writer::Doc claim{to.branch, "STKIBC", no("IC" + to.branch), w.notAfterToday(date.addDays(4)), docNo,
                                  "Claim on IBT " + docNo, from.branch, from.whs.first(), to.branch, to.whs.first(),
                                  seq % 4 == 0 ? "1" : "2", docNo};
                w.docHeader(claim);
                const char* const types[] = {"S", "O", "N"};
                for (int l = 0; l < 1 + seq % 3; ++l)
                    w.docLine(claim, l + 1, stepCode(picks[size_t((seq + l * 5 + step) % pickCount)].code, step),
                              to.whs.first(), 1 + l, QString::fromLatin1(types[(seq / 2 + l) % 3]));
            }
        }
}

// ---- purchase orders, receipts and collection cards ----

void purchaseOrders(const Writer& w, const std::vector<BranchLayout>& layout, const std::vector<Pick>& picks, int step,
                    Counter& no) {
    // The orders go to each supplier for the items it supplies.
    std::map<QString, QStringList> bySupplier;
    // The map sorts suppliers by code, so the order count k, and all that is derived from it,
    // falls on the same supplier in every run.
    for (const Pick& p : picks) bySupplier[QString::fromLatin1(p.supplier)] << stepCode(p.code, step);
    const char* const statuses[] = {"O", "P", "P", "C", "D"};
    const char* const buyers[] = {"B01", "B02", "B03"};
    const char* const notes[] = {"Deliver to the yard gate", "Call Piet's cell before delivery", "", "Urgent - promotion stock"};
    int k = 0;
    for (size_t b = 0; b < layout.size(); ++b) {
        const BranchLayout& br = layout[b];
        for (const auto& [account, codes] : bySupplier) {
            // Runs on across the branches and drives status, dates, buyer, notes and user. At step
            // 0 the first order has k = 1: status P, ordered 2 + 11 = 13 days ago.
            ++k;
            const QString status = QString::fromLatin1(statuses[(k + step) % 5]);
            const QDate ordered = w.today().addDays(-(2 + (k * 11 + step * 3) % 75));
            const QString orderNo = no.number("PO" + br.branch, 40000);
            const bool received = status == QLatin1String("P") || status == QLatin1String("C");
            // Only received orders draw a voucher number, so unreceived ones leave no gaps in the
            // run.
            const QString grvNo = received ? no.number("GR" + br.branch, kReceiptBase) : QString();
            const QDate grvDate = w.notAfterToday(ordered.addDays(5));
            // The supplier's name is read from the creditor master, so a supplier not on file
            // there would get no header, while the lines below would still be written. The
            // suppliers in kPicks therefore have to exist in CRDMaster.
            w.put(QStringLiteral("INSERT INTO PURORDHdr (CO, Branch, OrderNo, Account, Name, OrderDate, DeliveryDate, DeliveryTime, "
                                  "GRVNo, Buyer, Status, Notes, DTODate, DTOTime, DTOUser) SELECT ") +
                   join({q(w.co()), q(br.branch), q(orderNo), q(account), QStringLiteral("C.Name"), q(d(ordered)),
                         q(d(ordered.addDays(7))), q(k % 2 ? "08:00" : "13:30"), q(grvNo), q(buyers[k % 3]), q(status),
                         q(notes[k % 4]), q(d(ordered)), q("08:15:00"), q(kUsers[k % 4])}) +
                   QStringLiteral(" FROM CRDMaster C WHERE C.CO = %1 AND C.Account = %2").arg(q(w.co()), q(account)));
            // Written without totals. The voucher names its order, which is how rebalance picks it
            // out later and totals it from its lines.
            if (received)
                w.put(QStringLiteral("INSERT INTO STKGRVHead (CO, Branch, TxTp, GRVNo, GRVDate, Account, GRVStatus, DocNo, OrderNo, "
                                      "DTOUser) VALUES (") +
                       join({q(w.co()), q(br.branch), q("STKGRV"), q(grvNo), q(d(grvDate)), q(account), q("C"),
                             q("INV" + grvNo), q(orderNo), q("SYSTEM")}) +
                       QStringLiteral(")"));
            // The lines have to be written before the collection card, which sums them from
            // PURORDDet. An even k puts 12.50 on top of the card's taxed total: k = 6 does, k = 3
            // does not.
            for (int l = 0; l < codes.size(); ++l) {
                const QString& code = codes[l];
                const double qty = 10 + (k * 7 + l * 3) % 31;
                // Quantities run from 10 to 40. For k = 1 the first line orders 17 and, being
                // partly delivered, receives floor(17 / 2) = 8, which leaves 9 open. As 10 is the
                // least, a P order always receives something and never everything.
                const double got = status == QLatin1String("C") ? qty : status == QLatin1String("P") ? std::floor(qty / 2) : 0;
                // Only O lines carry a balance, so a D line shows 0 although nothing was received
                // on it.
                const QString lineStatus = status == QLatin1String("D")   ? QStringLiteral("D")
                                           : qty > got && !(status == QLatin1String("C")) ? QStringLiteral("O")
                                                                                         : QStringLiteral("C");
                // Some lines were ordered above the item's last cost.
                const QString factor = (k + l) % 2 == 0 ? QStringLiteral("1.08") : QStringLiteral("0.97");
                w.row(orderLineKind(), br.branch, code,
                      {q(orderNo), q(account), n(qty), n(got), q(lineStatus), n(lineStatus == QLatin1String("O") ? qty - got : 0),
                       factor});
                // Without this, an O or D order would get a receipt line under an empty voucher
                // number and a move of 0.
                if (got <= 0) continue;
                // The suppliers who give rebates give them on every receipt.
                const bool rebated = account == QLatin1String("BOL001") || account == QLatin1String("DUR001");
                // Takes the same factor as the order line, so the goods are received at the price
                // they were ordered at.
                w.row(receiptLineKind(), br.branch, code,
                      {q("STKGRV"), q(grvNo), q(d(grvDate)), q(account), n(got), factor, sqlInt(rebated ? 1 : 0)});
                w.move({br.branch, br.whs.first(), code, "", "STKGRV", grvNo, grvDate, got, "Goods received on " + orderNo,
                        "INV" + grvNo});
            }
            // Orders collected by the company's own truck carry a collection card.
            if (k % 3 == 0 && status != QLatin1String("D"))
                w.put(QStringLiteral("INSERT INTO PUROCHead (CO, Branch, OrderNo, CardNo, CardDate, CollectDate, Driver, TotalExcl, "
                                      "TotalIncl) SELECT D.CO, D.Branch, D.OrderNo, %1, %2, %3, %4, SUM(D.TotalExcl), "
                                      "ROUND(SUM(D.TotalIncl) + %5, 2) FROM PURORDDet D WHERE D.CO = %6 AND D.Branch = %7 AND "
                                      "D.OrderNo = %8 GROUP BY D.CO, D.Branch, D.OrderNo")
                           .arg(q(no("OC" + br.branch)), q(d(ordered)), q(d(ordered.addDays(3))),
                                q(k % 2 ? "Sam Petersen" : "Joe Khumalo"), n(k % 2 ? 0 : 12.5), q(w.co()), q(br.branch),
                                q(orderNo)));
        }
        // A supplier return on the branch's first supplier.
        const QString rtd = no.number("RT" + br.branch, 9000);
        const QDate back = w.dateIn(kDemoCurrentPeriod - 1, 20);
        const QString code = stepCode(picks.front().code, step);
        // The return has no voucher lines, so rebalance leaves it alone. That check matches lines
        // by number and not by type, so it matters that returns count from 9001, far below the
        // receipts.
        w.put(QStringLiteral("INSERT INTO STKGRVHead (CO, Branch, TxTp, GRVNo, GRVDate, Account, GRVStatus, DocNo, DTOUser) VALUES (") +
               join({q(w.co()), q(br.branch), q("STKRTD"), q(rtd), q(d(back)), q(picks.front().supplier), q("C"),
                     q("CN" + rtd), q("SYSTEM")}) +
               QStringLiteral(")"));
        w.move({br.branch, br.whs.first(), code, "", "STKRTD", rtd, back, -2, "Returned to supplier: wrong size", "CN" + rtd});
    }
}

// ---- supplier deal sheets ----

void dealSheets(const Writer& w, const QString& headOffice, const std::vector<BranchLayout>& layout) {
    // All deal dates hang on the first of this month, so they stay the same whatever day the data
    // is made, and which deals are running depends on that day.
    const QDate m = w.monthStart();
    const QDate next = m.addMonths(1);
    // addDays counts from the first, so m.addDays(4) is the 5th. The list has deals within this
    // month, across either month end, wholly past and wholly ahead. With a single branch in the
    // layout, front and back are the same and it gets all three branch deals.
    const struct {
        QString branch;
        const char* account;
        const char* description;
        QDate from, to;
    } deals[] = {
        {headOffice, "ABR001", "Brick and block volume deal", m.addDays(4), m.addDays(19)},
        {headOffice, "CAP001", "Decking timber carry-over", m.addMonths(-1).addDays(19), m.addDays(9)},
        {headOffice, "DUR001", "Autumn paint deal", m.addDays(2), next.addDays(14)},
        {headOffice, "BOL001", "Fastener rebate month", m.addMonths(-1), m.addDays(-1)},
        {headOffice, "ELC001", "Lighting range listing fee", m, m.addDays(24)},
        {headOffice, "GRN001", "Spring garden pre-season", next, next.addDays(27)},
        {headOffice, "PLM001", "Pipe price hold", m.addDays(1), m.addDays(13)},
        {headOffice, "PLM001", "Fittings introduction", m.addMonths(-2), m.addMonths(-1).addDays(-1)},
        {layout.front().branch, "CAP001", "Cape's winter decking deal", m.addDays(1), m.addDays(20)},
        {layout.back().branch, "DUR001", "Branch paint clearance", m.addDays(5), m.addDays(12)},
        {layout.back().branch, "NEW001", "Newco Hardware introductory deal", m.addDays(3), m.addDays(10)},
    };
    // Numbers start at DL0001 in every call, so running this inside the step loop would repeat
    // them. The SELECT has no FROM and gives one row per deal; a supplier not in CRDMaster gets
    // the fallback name, where purchaseOrders would write no header.
    int k = 0;
    for (const auto& deal : deals)
        w.put(QStringLiteral("INSERT INTO STKDEALHDR (Co, Branch, Account, [Name], DealNo, [Description], FromDate, ToDate) SELECT ") +
               join({q(w.co()), q(deal.branch), q(deal.account),
                     QStringLiteral("ISNULL((SELECT MAX(C.Name) FROM CRDMaster C WHERE C.CO = %1 AND C.Account = %2), %3)")
                         .arg(q(w.co()), q(deal.account), q("Newco Hardware")),
                     q(QStringLiteral("DL%1").arg(++k, 4, 10, QLatin1Char('0'))), q(deal.description), q(d(deal.from)),
                     q(d(deal.to))}));
}

// ---- spiff promotions and the till sales that earn them ----

void spiffPromotions(const Writer& w, const std::vector<BranchLayout>& layout, const std::vector<Pick>& picks, int step,
                     Counter& no) {
    // A branch not listed here works with a single blank representative, which also keeps the
    // modulo on the list's size from dividing by zero.
    const std::map<QString, QStringList> reps = {{"01", {"R01", "R02"}}, {"02", {"R03"}}, {"03", {"R04"}}};
    const QDate m = w.monthStart();
    const int pickCount = int(picks.size());
    for (size_t b = 0; b < layout.size(); ++b) {
        const BranchLayout& br = layout[b];
        // Step 0 in branch 01 gives SPF0100. The till lines of the promotion carry this code in
        // Text1, which links a sale to its promotion.
        const QString cpr = QStringLiteral("SPF%1%2").arg(br.branch).arg(step, 2, 10, QLatin1Char('0'));
        w.put(QStringLiteral("INSERT INTO STKCPRHdr (CO, Branch, CPRNo, [Description], FromDate, ToDate, PriceRule, Status) VALUES (") +
               join({q(w.co()), q(br.branch), q(cpr), q(QStringLiteral("Spiff on the autumn range %1").arg(br.branch)),
                     q(d(m.addMonths(-1))), q(d(m.addMonths(1).addDays(-1))), q("R"), q("A")}) +
               QStringLiteral(")"));
        QStringList lines;  // the promotion's items; the last pays no spiff
        // The first line covers quantities 1 to 5, the others 1 to 999. The spiff rises by line,
        // 2.50, 5.00 and 7.50, and the fourth is flagged N with 0.
        for (int l = 0; l < 4; ++l) {
            const QString code = stepCode(picks[size_t((b * 3 + size_t(l) + size_t(step)) % size_t(pickCount))].code, step);
            lines << code;
            w.row(spiffLineKind(), br.branch, code, {q(cpr), n(1), n(l == 0 ? 5 : 999), q(l < 3 ? "Y" : "N"), n(l < 3 ? 2.5 * (l + 1) : 0)});
        }
        // Sales and returns of the branch's representatives (one without).
        const QStringList& branchReps = reps.count(br.branch) ? reps.at(br.branch) : QStringList{QString()};
        // The sales of 35 and 40 days ago always lie before this month, as no month has more than
        // 31 days. Representative 1 wraps round to 0 where a branch has only one, so branch 02
        // uses R03 for both.
        const struct {
            const char* txTp;
            int rep;  // -1: no representative
            int days;
            double qty;
        } docs[] = {{"POSCSH", 0, 2, 3}, {"POSCSH", 1, 6, 2}, {"POSCSR", 0, 9, 1}, {"POSCSR", 1, 15, 1},
                    {"POSCSH", -1, 4, 2}, {"POSCSH", 0, 35, 4}, {"POSCSH", 1, 40, 5}};
        int k = 0;
        for (const auto& doc : docs) {
            ++k;
            const QDate on = w.notAfterToday(w.today().addDays(-doc.days));
            const QString docNo = no("SP" + br.branch);
            const QString rep = doc.rep < 0 ? QString() : branchReps.value(doc.rep % branchReps.size());
            const QString txTp = QString::fromLatin1(doc.txTp);
            // A return shows in the type and in DrCr C. Its line quantities stay positive; only
            // the stock move changes sign and puts the goods back.
            const bool giveBack = txTp == QLatin1String("POSCSR");
            w.put(QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, Account, Name, TranDate, "
                                  "TranTime, AP, Salesrep, DrCr) VALUES (") +
                   join({q(w.co()), q(br.branch), q(br.branch), q(txTp), q(docNo), q("01"), q(""), q("Cash Sale"), q(d(on)), q(QStringLiteral("1%1:20:00").arg(k % 7)),
                         sqlInt(w.apOf(on)), q(rep), q(giveBack ? "C" : "D")}) +
                   QStringLiteral(")"));
            // Two promotion lines (one of them an item without spiff every
            // other document) and an ordinary line.
            const QStringList items = {lines[k % 3], lines[k % 2 ? 3 : (k + 1) % 3], stepCode(picks.back().code, step)};
            // For k = 1 the promotion lines take the second and fourth item, for k = 2 the third
            // and first, so they never name the same one. Quantities grow by line: a document of 3
            // has 3, 4 and 5.
            for (int l = 0; l < items.size(); ++l) {
                const bool promo = l < 2;
                const double qty = doc.qty + l;
                // The ordinary line goes through the same kind and is priced at 1.35 too. What
                // sets it apart is the flag N and the blank promotion fields.
                w.row(spiffSaleKind(), br.branch, items[l],
                      {q(txTp), q(docNo), sqlInt(l + 1), n(qty), q(promo ? "Y" : "N"), q(promo ? "C" : ""), q(promo ? "SPF" : ""),
                       q(promo ? cpr : QString()), q(rep), q(d(on))});
                w.move({br.branch, br.whs.first(), items[l], "", txTp, docNo, on, giveBack ? qty : -qty,
                        giveBack ? "Till return" : "Till sales", "Till 01"});
            }
        }
    }
}

// ---- what the movements give ----

// Orders and vouchers total their lines.
void rebalance(const Writer& w) {
    // The order totals cover every order of the company, those of openOrders included. An order
    // without lines gets 0 through ISNULL.
    const QString co = q(w.co());
    w.put(QStringLiteral("UPDATE PURORDHdr SET TotalExcl = ISNULL((SELECT SUM(L.TotalExcl) FROM PURORDDet L WHERE L.CO = "
                          "PURORDHdr.CO AND L.Branch = PURORDHdr.Branch AND L.OrderNo = PURORDHdr.OrderNo), 0), TotalIncl = "
                          "ISNULL((SELECT SUM(L.TotalIncl) FROM PURORDDet L WHERE L.CO = PURORDHdr.CO AND L.Branch = PURORDHdr.Branch "
                          "AND L.OrderNo = PURORDHdr.OrderNo), 0) WHERE CO = %1")
               .arg(co));
    // A statement of its own, because the SET expressions of one UPDATE read the values from
    // before it, and here the new totals must already stand.
    w.put(QStringLiteral("UPDATE PURORDHdr SET TotalVat = ROUND(TotalIncl - TotalExcl, 2) WHERE CO = %1").arg(co));
    w.put(QStringLiteral("UPDATE PURORDDet SET GRVQuantity = ReceivedQty WHERE CO = %1").arg(co));
    // The totals of the vouchers received against the orders, from their
    // lines; the creditor ledger's own vouchers (no lines) and vouchers
    // written with their totals keep theirs.
    const QString received = QStringLiteral(" WHERE CO = %1 AND OrderNo <> 0 AND GRVTotalIncl = 0 AND EXISTS (SELECT 1 FROM STKGRVDetl L WHERE L.CO = "
                                            "STKGRVHead.CO AND L.Branch = STKGRVHead.Branch AND L.GRVNo = STKGRVHead.GRVNo)")
                                 .arg(co);
    w.put(QStringLiteral("UPDATE STKGRVHead SET DocTotalExcl = ISNULL((SELECT SUM(L.RecvTotal) FROM STKGRVDetl L WHERE L.CO = "
                          "STKGRVHead.CO AND L.Branch = STKGRVHead.Branch AND L.GRVNo = STKGRVHead.GRVNo), 0), DocTax = "
                          "ISNULL((SELECT SUM(L.RecvTax) FROM STKGRVDetl L WHERE L.CO = STKGRVHead.CO AND L.Branch = "
                          "STKGRVHead.Branch AND L.GRVNo = STKGRVHead.GRVNo), 0)") +
          received);
    // The filter asks for GRVTotalIncl = 0 and the statement after this one sets that field, so it
    // has to stay last: moved up, it would hide the vouchers from the other two. This one in turn
    // needs DocTotalExcl and DocTax from the statement before.
    w.put(QStringLiteral("UPDATE STKGRVHead SET DocTotalIncl = ROUND(DocTotalExcl + DocTax, 2)") + received);
    // The voucher's own totals: what it received.
    w.put(QStringLiteral("UPDATE STKGRVHead SET GRVTotalExcl = DocTotalExcl, GRVTax = DocTax, GRVTotalIncl = DocTotalIncl") + received);
}

}  // namespace

void generatePurchasing(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    DemoItemStatements out(sink);
    const Writer w(ctx, out, wholesale ? QStringLiteral("02") : QStringLiteral("01"));
    const std::vector<BranchLayout> layout = demoBranchWarehouses(wholesale);
    // Keeps entries in both cases, which the functions below depend on: they take a modulo by its
    // size and read its front and back.
    std::vector<Pick> picks;
    for (const Pick& p : kPicks)
        if (!wholesale || p.index % 3 != 2) picks.push_back(p);

    openOrders(w, layout, wholesale);
    Counter no;
    // Each step repeats the set with item codes from stepCode. With a scale of 0 the open orders,
    // the deal sheets and the single delivery below are still written.
    for (int step = 0; step < ctx.scale; ++step) {
        stockDocuments(w, layout, picks, step, no);
        interBranchTransfers(w, layout, picks, step, no);
        purchaseOrders(w, layout, picks, step, no);
        if (!wholesale) spiffPromotions(w, layout, picks, step, no);
    }
    dealSheets(w, QStringLiteral("HO"), layout);
    // A delivery whose one line is an item the stock master does not know.
    const QString unknownGrv = no.number("GR" + layout.front().branch, kReceiptBase);
    // Takes the first branch's next receipt number after all steps. It names no order, which the
    // filter in rebalance asks for, so it is not totalled from its line.
    w.put(QStringLiteral("INSERT INTO STKGRVHead (CO, Branch, TxTp, GRVNo, GRVDate, Account, GRVStatus, DocNo, DTOUser) VALUES (") +
           join({q(w.co()), q(layout.front().branch), q("STKGRV"), q(unknownGrv), q(d(w.dateIn(kDemoCurrentPeriod, 6))),
                 q("BOL001"), q("O"), q("INV-X1"), q("SYSTEM")}) +
           QStringLiteral(")"));
    // Written as plain values, since Writer::row takes description and cost from the stock master.
    // The 20 pieces come to 96.00, so 4.80 each.
    w.put(QStringLiteral("INSERT INTO STKGRVDetl (CO, Branch, TxTp, GRVNo, GRVDate, Account, StockCode, Description1, RecvQty, "
                          "RecvTotal) VALUES (") +
           join({q(w.co()), q(layout.front().branch), q("STKGRV"), q(unknownGrv), q(d(w.dateIn(kDemoCurrentPeriod, 6))),
                 q("BOL001"), q("BOL-NEW-77"), q("Hex bolt M12 (new line, not on file)"), n(20), n(96)}) +
           QStringLiteral(")"));
    rebalance(w);
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoPurchasing) {
    // The long table list names what is written: STKTxan for the moves booked through demoMoveRow,
    // the others for the inserts made here. The list after it names tables the statements read,
    // among them this generator's own orders and vouchers read back. A statement on a further
    // table needs its name added.
    registerGenerator({"purchasing", &generatePurchasing, {"company"},
        {"DOCDetails", "DOCHeader", "PUROCHead", "PURORDDet", "PURORDHdr", "STKCPRDet", "STKCPRHdr", "STKDEALHDR", "STKDocDet",
         "STKDocHdr", "STKGRVDetl", "STKGRVHead", "STKTxan"},
        {"CRDMaster", "PURORDDet", "PURORDHdr", "STKGRVHead", "STKMaster"},
        // The lines it sums are its own vouchers' (received against its
        // orders); other generators' lines are theirs to finish.
        {"STKGRVDetl"}});
}

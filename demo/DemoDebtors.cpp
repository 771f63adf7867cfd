/*
 * Builds a company's debtors: code lists, then per account its contacts, sales, payments and
 * journals, the allocations between them, cheques, master row and audit entries, and lastly cash
 * sales, quotations, loyalty cards and SMS set-up. An account's transactions are first collected
 * in memory, because the ledger rows, allocations and master balance need the finished list. Rows
 * of the busiest tables are batched, so batches that share a table must be flushed in turn. One
 * random sequence and one document counter run through the whole, so the order of the steps shapes
 * the data.
 */
#include "demo/DemoDebtors.h"

#include "demo/DemoMoves.h"
#include "demo/DemoNames.h"
#include "demo/DemoSales.h"
#include "demo/DemoSession.h"
#include "demo/DemoSql.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <vector>

namespace brt::demo {

namespace {

// Filled by position from the tables below, so a new field needs a value in every row of both at
// the same place. The texts point to literals, which lets rows be copied freely. An empty text is
// stored as '' in the master row.
struct Debtor {
    const char* branch;     // debtor-share branch that keeps the account
    const char* defBranch;  // where the customer usually buys
    const char* account;
    const char* name;
    const char* trade;
    const char* legal;
    const char* status;
    const char* group;
    const char* cat1;
    const char* area;
    const char* region;
    const char* route;
    const char* cat2;
    const char* crm;
    const char* saleType;
    const char* comms;
    const char* vip;
    // Only the first letter is tested later: accounts beginning with B may leave a credit
    // unallocated, the others allocate each one as far as open debits reach.
    const char* accType;
    const char* termType;
    int termDays;
    double creditLimit;
    double costPlus;
    int activity;  // 0 none, 1 ordinary, 2 pays more than it buys, 3 pays nothing
};

// Kestrel keeps its debtors at each trading branch; a few head-office
// accounts buy at the branches.
const Debtor kRetailDebtors[] = {
    {"01", "01", "ABE001", "Abel & Sons Builders", "Abel Building", "Abel & Sons (Pty) Ltd", "O", "BUILD", "LARGE", "NTH", "WC", "R1", "TRD", "C01", "A", "M", "N", "BF", "D", 30, 50000, 0, 1},
    {"01", "01", "CAK001", "Cake Bakery", "Sweet Things", "Cake Bakery Holdings", "O", "RETAIL", "", "CEN", "WC", "R2", "PRV", "", "B", "S", "Y", "OI", "S", 30, 8000, 0, 1},
    {"01", "01", "BAK001", "Baker Street Joinery", "Joinery Works", "Baker Street Joinery CC", "O", "BUILD", "SMALL", "CEN", "WC", "R1", "TRD", "C02", "A", "M", "N", "BF", "D", 30, 20000, 5, 1},
    {"01", "02", "OBR001", "O'Brien Roofing", "Bakehouse Roofs", "O'Brien Roofing CC", "H", "BUILD", "SMALL", "STH", "INL", "R2", "TRD", "C01", "A", "M", "N", "BF", "S", 60, 15000, 0, 3},
    {"01", "01", "HIL001", "Hilltop Farm Stall", "Hilltop Produce", "Hilltop Farming Trust", "O", "FARM", "CROPS", "NTH", "INL", "R1", "PRV", "", "C", "S", "Y", "BF", "D", 30, 5000, 0, 2},
    {"01", "01", "NEW001", "Newgate Interiors", "Newgate Interiors", "Newgate Interiors (Pty) Ltd", "T", "RETAIL", "", "CEN", "WC", "", "PRV", "", "A", "M", "N", "OI", "D", 30, 2500, 0, 0},
    {"01", "01", "OLD001", "Old Mill Carpentry", "Old Mill", "Old Mill Carpentry CC", "X", "BUILD", "SMALL", "STH", "WC", "R2", "TRD", "", "A", "M", "N", "BF", "D", 30, 0, 0, 0},
    {"02", "02", "RIV001", "Riverbend Plumbing", "Riverbend", "Riverbend Plumbing CC", "O", "BUILD", "LARGE", "STH", "WC", "R1", "TRD", "C02", "A", "S", "N", "BF", "D", 30, 30000, 2.5, 1},
    {"02", "02", "DAM001", "Dam Road Nursery", "Green Dam", "Dam Road Nursery (Pty) Ltd", "C", "FARM", "CROPS", "NTH", "INL", "R2", "PRV", "", "B", "M", "Y", "BF", "S", 60, 10000, 0, 1},
    {"02", "03", "QUA001", "Quayside Decor", "Quayside", "Quayside Decor CC", "I", "RETAIL", "", "CEN", "WC", "R1", "PRV", "C01", "C", "S", "N", "OI", "D", 30, 6000, 0, 3},
    {"03", "03", "ASH001", "Ashford Electrical", "Ashford Sparks", "Ashford Electrical (Pty) Ltd", "O", "BUILD", "LARGE", "NTH", "INL", "R2", "TRD", "C02", "A", "M", "N", "BF", "D", 30, 40000, 0, 1},
    {"03", "03", "VAL001", "Vale Hardware Co-op", "Vale Co-op", "Vale Hardware Co-operative", "O", "FARM", "CROPS", "STH", "INL", "R1", "TRD", "", "B", "S", "Y", "BF", "S", 30, 12000, 1.5, 1},
    {"HO", "01", "KES001", "Kestrel Staff Account", "Staff Purchases", "Kestrel Hardware Staff", "O", "RETAIL", "", "CEN", "WC", "", "PRV", "", "A", "M", "N", "BF", "D", 30, 3000, 0, 1},
    {"HO", "02", "MUN001", "Millbrook Municipality", "Millbrook Municipality", "Millbrook Local Council", "O", "BUILD", "LARGE", "CEN", "WC", "R1", "TRD", "C01", "A", "M", "N", "OI", "D", 60, 150000, 0, 1},
};

// Marlow keeps every debtor at head office.
const Debtor kWholesaleDebtors[] = {
    {"HO", "01", "SPA001", "Spar Duneside", "Duneside Spar", "Duneside Retail (Pty) Ltd", "O", "SHOPS", "", "NTH", "WC", "R1", "TRD", "C01", "A", "M", "N", "BF", "D", 30, 60000, 0, 1},
    {"HO", "01", "LOD001", "Lodge at Wrenfield", "Wrenfield Lodge", "Wrenfield Hospitality CC", "O", "HOTEL", "", "STH", "INL", "R2", "PRV", "", "A", "S", "Y", "OI", "S", 30, 25000, 0, 1},
    {"HO", "HO", "COR001", "Corner Cafe", "Corner Cafe", "Corner Cafe CC", "H", "SHOPS", "", "CEN", "WC", "R1", "PRV", "C02", "C", "M", "N", "BF", "D", 30, 5000, 0, 3},
    {"HO", "01", "EAS001", "Eastport Guest House", "Eastport GH", "Eastport Guest House", "O", "HOTEL", "", "NTH", "INL", "R2", "TRD", "", "B", "S", "N", "BF", "D", 30, 15000, 0, 2},
};

struct Named {
    const char* code;
    const char* description;
};
// "Central - Town" holds the separator of the criteria lists' items.
const Named kAreas[] = {{"CEN", "Central - Town"}, {"NTH", "Northern suburbs"}, {"STH", "Southern suburbs"}};
const Named kRegions[] = {{"INL", "Inland"}, {"WC", "Western coast"}};
const Named kRoutes[] = {{"R1", "Monday delivery run"}, {"R2", "Thursday delivery run"}};
const Named kCategories2[] = {{"PRV", "Private customers"}, {"TRD", "Trade customers"}};
// C03 is given to no debtor in either table, so this list has a code without accounts.
const Named kCRMs[] = {{"C01", "Marta Quill"}, {"C02", "Joss Harlan"}, {"C03", "Ferdi Lamb"}};

struct Item {
    const char* code;
    const char* description;
    // Per unit, without VAT; the selling prices are computed from it, so a change here moves the
    // item's prices and profits below.
    double cost;
};
const Item kItems[] = {{"BLD1001", "Cement 50kg General Purpose", 89.50}, {"TIM2001", "Pine 38x114 per metre", 28.40},
                       {"HWR3002", "Cuphead Bolt M10x100", 6.15},         {"PLB4001", "PVC Pipe 110mm 6m", 212.00},
                       {"ELE5003", "Double Plug Socket", 48.90},          {"PNT6001", "PVA Interior White 20L", 689.00},
                       {"GDN7004", "Wheelbarrow 65L", 745.00},            {"TLS8001", "Claw Hammer 450g", 139.00}};

// The rebate an item earns per unit sold: the bolts' and the paint's
// suppliers pay 3% of the cost, as they do on the tills' sales. A line keeps
// its rebate in both rebate columns, its document the sum of its lines'.
double rebateOf(const Item& it) {
    // Rounded per unit, before the quantity: 6.15 earns 0.18, so 10 bolts earn 1.80 and not 1.845;
    // the paint at 689.00 earns 20.67. Codes not named here earn nothing.
    const QLatin1String code(it.code);
    return code == QLatin1String("HWR3002") || code == QLatin1String("PNT6001") ? std::round(it.cost * 3) / 100 : 0;
}

// Text literals; an empty text is '' (the columns allow no NULL).
QString txt(const QString& s) { return sqlText(s.isNull() ? QStringLiteral("") : s); }
// Year first and zero-padded, so comparing two of these texts compares the dates; the allocations
// rely on it.
QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
QString t(const char* s) { return txt(QString::fromUtf8(s)); }
QString num(double v) { return sqlNumber(v, 2); }
double cents(double v) { return demoCents(v); }

// One debtor transaction as the generator tracks it.
struct Txn {
    // The dates are texts made by d(). tranDate is the day of the document, dtoDate the day it was
    // posted, which for payments can be later.
    QString txTp, docNo, drCr, tranDate, dtoDate, sourceBranch, reference, details;
    int ap = 0;
    // Amount is positive for both sides, with drCr giving the direction. Paid is what allocations
    // have settled so far, kept between 0 and amount, so amount less paid is what is still open.
    double amount = 0, paid = 0, vat = 0;  // a till document's VAT: the sum of its lines'
    bool debit() const { return drCr == QLatin1String("D"); }
};

struct Allocation {
    // Positions stay valid because the list of transactions doesn't grow once allocating has
    // begun.
    int credit, debit;  // indexes into the account's transactions
    double amount;
    QString date;
};

}  // namespace

void generateDebtors(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    const QString co = wholesale ? QStringLiteral("02") : QStringLiteral("01");
    const QString company = wholesale ? QStringLiteral("Marlow") : QStringLiteral("Kestrel");
    // Everything random comes from this one sequence, so an extra draw or a dropped one alters the
    // values drawn after it, in later accounts as well.
    DemoRandom rng = ctx.random(QStringLiteral("debtors-") + ctx.database);
    // The first day of the oldest period's month. With 12 periods and today in March it is 1 April
    // of last year; periodStart counts months from it, so the current period must fall on this
    // month.
    const QDate firstPeriod = QDate(ctx.today.year(), ctx.today.month(), 1).addMonths(-(kDemoPeriodCount - 1));
    const auto periodStart = [&](int ap) { return firstPeriod.addMonths(ap - kDemoFirstPeriod); };
    // A day of the period, never after today.
    const auto dayIn = [&](int ap) {
        // Other periods use days 1 to 28, which every month has. In the current one the span ends
        // today; on the first of a month it leaves that single day.
        const int last = ap == kDemoCurrentPeriod ? std::max(0, ctx.today.day() - 1) : 27;
        return periodStart(ap).addDays(int(rng.between(0, last)));
    };
    const auto notAfterToday = [&](const QDate& date) { return std::min(date, ctx.today); };

    // Table and column names go in unquoted, as identifiers, while the values pass through the
    // text literals. The parameter is auto because the lists are arrays of different lengths.
    const auto list = [&](const char* table, const char* column, const auto& items) {
        for (const Named& n : items)
            sink(QStringLiteral("INSERT INTO %1 (CO, %2, Description) VALUES (%3, %4, %5)")
                     .arg(QLatin1String(table), QLatin1String(column), txt(co), t(n.code), t(n.description)));
    };
    list("DEBArea", "Area", kAreas);
    list("DEBRegion", "Region", kRegions);
    list("DEBRoute", "Route", kRoutes);
    list("DEBCategory2", "Category2", kCategories2);
    for (const Named& n : kCRMs)
        sink(QStringLiteral("INSERT INTO DEBCRMMaster (CO, CRMCode, CRMName) VALUES (%1, %2, %3)").arg(txt(co), t(n.code), t(n.description)));
    // The debtor module's amendment functions, and one of another module.
    sink(QStringLiteral("INSERT INTO SYSAUDITOPTIONS (ModCode, SortCode, Description, FieldName) VALUES (N'DEB', N'00', "
                        "N'All Amendments', N'*ALL*')"));
    if (!wholesale)
        sink(QStringLiteral("INSERT INTO SYSAUDITOPTIONS (ModCode, SortCode, Description, FieldName) VALUES "
                            "(N'DEB', N'01', N'Name Changes', N'Name'), (N'DEB', N'02', N'Credit Limit Changes', N'CreditLimit'), "
                            "(N'DEB', N'03', N'Telephone Changes', N'Telephone'), (N'DEB', N'04', N'Status Changes', N'Status'), "
                            "(N'STK', N'A', N'All Amendments', N'*ALL*'), (N'STK', N'B', N'Deletions', N'Deleted')"));

    const std::vector<Debtor> base = wholesale ? std::vector<Debtor>(std::begin(kWholesaleDebtors), std::end(kWholesaleDebtors))
                                               : std::vector<Debtor>(std::begin(kRetailDebtors), std::end(kRetailDebtors));
    const QStringList reps = wholesale ? QStringList{"W01", "W02"} : QStringList{"R01", "R02", "R03", "R04"};
    // These run on through all accounts and steps. docSeq is raised before use, so the first
    // document is 1001, and since all kinds share it no two documents here have the same numeric
    // part. line counts account-sale lines over the whole run and decides which of them are free,
    // changed or discounted.
    int docSeq = 1000, cheque = 500100, line = 0, cellSeq = 100;
    // The ledger's rows ten to a statement (this generator reads none of
    // them); the account sales' lines with their document's branch, date,
    // account and period.
    DemoRows saleHeaders(sink, QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, "
                                              "CashupNo, Account, Name, TranDate, TranTime, AP, DrCr, SalesRep, Supervisor, "
                                              "DocDiscount, TotalDiscount, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, FinalTotal, "
                                              "TotalCostExcl, Profit, TotalRebAmnt, DTODate, DTOTime, DTOUser)"));
    // Writes the same table as saleHeaders. Whichever of the two is about to take a row, the other
    // is flushed first; without that the rows would reach DOCHeader grouped by batch.
    DemoRows receiptHeaders(sink, QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, Account, Name, "
                                                 "TranDate, PaymentDate, Notes)"));
    DemoRows ledgerRows(sink, QStringLiteral("INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, "
                                             "Reference, Details, DrCr, Amount, Discount, PaidAmount, Balance, GLACCNO, DTODate, "
                                             "DTOTime, DTOUser, VATCode, VATRate, VATAmount)"));
    DemoRows allocationRows(sink, QStringLiteral("INSERT INTO DEBTxanDetail (CO, Branch, Account, TxTp, DocNo, SourceTxTp, "
                                                 "SourceDocNo, DrCr, Amount, AllocDate)"));
    DemoRows saleLines(sink, QStringLiteral("INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, TillNo, [LineNo], StockCode, LinkCode, "
                                            "Description1, Quantity, Price, OldPrice, PriceExcl, PriceIncl, CostExcl, DiscountValue, "
                                            "LineDiscount, LineTotalExcl, LineVAT, LineTotalIncl, TotalCostExcl, VATIndicator, "
                                            "VATCode, VATRate, DrCr, SourceBranch, TranDate, Account, AP, RebAmnt, RebAvgAmnt)"));
    for (int step = 0; step < ctx.scale; ++step) {
        for (size_t idx = 0; idx < base.size(); ++idx) {
            const Debtor& x = base[idx];
            const QString branch = QString::fromLatin1(x.branch);
            // The first three letters must differ between the debtors of one table: they are all
            // that keeps the accounts of later steps apart, as ABE001 and CAK001 become ABE002 and
            // CAK002 at step 1.
            const QString account = step == 0 ? QString::fromLatin1(x.account)
                                              : QString::fromLatin1(x.account).left(3) + QStringLiteral("%1").arg(step + 1, 3, 10, QLatin1Char('0'));
            const QString name = step == 0 ? QString::fromUtf8(x.name) : QStringLiteral("%1 %2").arg(QString::fromUtf8(x.name)).arg(step + 1);
            const PersonName contact = demoPerson(rng);
            const QString town = rng.pick(demoTowns());
            // Accounts lie 37 apart and steps 1000: the fourth debtor at step 2 gets CRM72111.
            // With fourteen debtors the offset ends at 481, short of the next step.
            const QString crmAcc = QStringLiteral("CRM%1").arg(70000 + int(idx) * 37 + step * 1000);
            // Reps rotate by account and step, so a step's copy of a customer has the next rep:
            // the fourth retail debtor has R04, its first copy R01.
            const QString rep = reps[int((idx + size_t(step)) % size_t(reps.size()))];
            // The master row waits for its balance and held cheques, which
            // the account's activity below makes.
            QString master = QStringLiteral(
                     "INSERT INTO DEBMaster (CO, Branch, Account, Name, TradeName, LegalName, Status, Telephone, Telephone2, "
                     "CellPhone, Fax, EMail, Contact, DefBranch, CRMAccNo, CRMCode, CreditLimit, GroupType, GroupCode, Grading, "
                     "AccountType, SaleType, PreAuthInd, TermFromValue, TermFromType, TermFrom, MonthEnd, TermDiscount, CostPlus, "
                     "CostPlusF, Area, Region, Route, Category, Category2, SalesRep, CommsMthd, VIP, InHouse, BusAddress1, "
                     "BusAddress2, BusAddress3, BusPostCode, PostAddress1, PostAddress2, PostPostCode, BankName, BankBranch, "
                     "BankBranchCode, BankAccNo, VATNo, CreateDate, BEESInd, Balance, PDCs) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, "
                     "%13, %14, %15, %16, %17, %18, %19, %20, %21, %22, %23, %24, %25, %26, %27, %28, %29, %30, %31, %32, %33, "
                     "%34, %35, %36, %37, %38, %39, %40, %41, %42, %43, %44, %45, %46, %47, %48, %49, %50, %51, %52, %53)")
                     .arg(txt(co), txt(branch), txt(account), txt(name), t(x.trade), t(x.legal), t(x.status),
                          txt(demoPhone(rng)), txt(idx % 3 == 0 ? demoPhone(rng, QStringLiteral("022")) : QString()))
                     .arg(txt(QStringLiteral("083-555-%1").arg(++cellSeq, 4, 10, QLatin1Char('0'))), txt(QString()),
                          txt(demoEmail(QStringLiteral("accounts"), QString::fromUtf8(x.trade))), txt(contact.full()),
                          t(x.defBranch), txt(crmAcc), t(x.crm), num(x.creditLimit),
                          // The municipality is a main account with sub-accounts.
                          txt(QLatin1String(x.account) == QLatin1String("MUN001") ? QStringLiteral("M") : QString()))
                     .arg(t(x.group), txt(QStringList{"A", "B", "C"}[int(idx % 3)]), t(x.accType), t(x.saleType),
                          txt(idx % 4 == 1 ? QStringLiteral("Y") : QStringLiteral("N")), sqlInt(x.termDays), t(x.termType),
                          txt(idx % 2 ? QStringLiteral("S") : QStringLiteral("I")),
                          sqlInt(x.termType[0] == 'S' ? 1 : 0))
                     .arg(num(idx % 5 == 0 ? 2.5 : 0), num(x.costPlus), num(idx % 7 == 3 ? 1.0 : 0), t(x.area), t(x.region),
                          t(x.route), t(x.cat1), t(x.cat2), txt(rep))
                     .arg(t(x.comms), t(x.vip), txt(QString::fromUtf8(x.name).startsWith(QLatin1String("Kestrel")) ? QStringLiteral("Y") : QStringLiteral("N")),
                          txt(demoStreetAddress(rng)), txt(QStringLiteral("Industria")), txt(town),
                          txt(QString::number(rng.between(7000, 7999))), txt(QStringLiteral("PO Box %1").arg(rng.between(10, 999))),
                          txt(town))
                     .arg(txt(QString::number(rng.between(7000, 7999))),
                          txt(idx % 2 ? QStringLiteral("First Meridian Bank") : QStringLiteral("Harbour Savings Bank")),
                          txt(town), txt(QString::number(rng.between(250000, 259999))),
                          txt(QString::number(rng.between(1000000000LL, 9999999999LL))),
                          txt(QStringLiteral("4%1").arg(rng.between(100000000, 999999999))),
                          txt(d(firstPeriod.addDays(-int(rng.between(30, 1500))))))
                     // The builder of the retailer's first account is BEE-rated.
                     .arg(txt(!wholesale && account == QLatin1String("ABE001") ? QStringLiteral("Y") : QStringLiteral("N")));

            // Contacts: the first receives transaction messages and
            // statements; some accounts have a second for PINs, one whose
            // number is missing, or one who wants nothing.
            const auto contactRow = [&](int seq, const PersonName& p, const QString& cell, const char* smsTx, const char* smsOtp,
                                        const char* mail, const char* whatsApp) {
                sink(QStringLiteral("INSERT INTO DEBContacts (CO, Branch, Account, PrtySeq, Title, Name, Surname, CellPhone, EMail, "
                                    "Status, SMSTxans, SMSOTP, MailStmt, WhatsAppStmt, WhatsAppTxans) VALUES (%1, %2, %3, %4, %5, %6, "
                                    "%7, %8, %9, N'A', %10, %11, %12, %13, %13)")
                         .arg(txt(co), txt(branch), txt(account), sqlInt(seq),
                              txt(seq % 2 ? QStringLiteral("Mr") : QStringLiteral("Ms")), txt(p.first), txt(p.last),
                              txt(cell), txt(demoEmail(p.first + QLatin1Char('.') + p.last, QString::fromUtf8(x.trade))))
                         .arg(t(smsTx), t(smsOtp), t(mail), t(whatsApp)));
            };
            const auto cell = [&] { return QStringLiteral("082-555-%1").arg(++cellSeq, 4, 10, QLatin1Char('0')); };
            // The priorities are fixed per kind of contact, not counted, so they can have gaps:
            // the second debtor (idx 1) gets 1 and 3, the first 1 and 2. Each cell() call uses up
            // a number from the counter the master rows share.
            contactRow(1, contact, cell(), "Y", idx % 3 == 0 ? "Y" : "N", "Y", idx % 2 ? "Y" : "N");
            if (idx % 3 == 0) contactRow(2, demoPerson(rng), cell(), "N", "Y", "N", "N");
            if (idx % 4 == 1) contactRow(3, demoPerson(rng), QString(), "Y", "Y", "N", "N");
            if (idx % 5 == 2) contactRow(4, demoPerson(rng), cell(), "N", "N", "N", "N");

            // A year of activity: till account sales and returns from the
            // sales documents, receipts, reversals and journals.
            std::vector<Txn> txns;
            std::vector<Allocation> allocs;
            const QString src = QString::fromLatin1(x.defBranch);
            // Makes one account sale or return: its lines, its header and its entry in txns.
            // branch stays the one that keeps the account, while sold is the one that sold the
            // goods. Nothing goes to the ledger here; that row is made from txns once the
            // allocations are known.
            const auto document = [&](const char* txTp, int ap, const QString& sold) {
                // Lines first; the ledger amount is the document's total.
                const QDate on = dayIn(ap);
                // The fourth letter, A for both types used here, then the shared counter: A1001.
                // The prefix alone can't tell a sale from a return.
                const QString docNo = QStringLiteral("%1%2").arg(QLatin1String(txTp).mid(3, 1)).arg(++docSeq);
                // Sold at the branch's first till (head office has none), in
                // the cash-up of the day when the tills' year holds it.
                const QString till = sold == QLatin1String("HO") ? QString() : QStringLiteral("01");
                // 0 or less is taken as no cash-up for that day, and the header then gets an empty
                // cash-up number, as it does where there is no till.
                const int cashupSeq = demoCashupSeq(ctx.today, on);
                const bool ret = QLatin1String(txTp) == QLatin1String("POSART");
                double totalExcl = 0, totalCost = 0, totalDisc = 0, totalVat = 0, totalReb = 0;
                const int lines = int(rng.between(1, 3));
                for (int l = 0; l < lines; ++l) {
                    const Item& it = kItems[size_t(rng.between(0, qsizetype(std::size(kItems)) - 1))];
                    const double qty = double(rng.between(1, ret ? 2 : 12));
                    // Mostly the list price; some lines changed at the till,
                    // some sold below cost, a free line now and then.
                    const double markup = QList<double>{1.45, 1.45, 1.25, 1.1, 0.92}[int(rng.between(0, 4))];
                    const bool free = (++line % 23) == 0;
                    const bool changed = !free && line % 5 == 0;
                    const double list = cents(it.cost * 1.45 * 1.15);
                    // All with VAT. Cement at 89.50 lists at 149.24 and a changed line charges
                    // 134.32; other lines use the drawn markup, where 0.92 sells below cost.
                    const double price = free ? 0 : (changed ? cents(list * 0.9) : cents(it.cost * markup * 1.15));
                    const double excl = cents(price / 1.15);
                    const double disc = line % 7 == 0 ? cents(excl * qty * 0.05) : 0;
                    // The unit price without VAT is already rounded, so four bags at 149.24 give
                    // 519.08, VAT 77.86 and 596.94 in all rather than 596.96. A discount is 5% of
                    // the amount before VAT and comes off before the VAT is worked out.
                    const double lineExcl = cents(excl * qty - disc);
                    const double lineVat = cents(lineExcl * 0.15), lineReb = cents(rebateOf(it) * qty);
                    // OldPrice has three cases: the list price on a changed line, the charged
                    // price itself on other lines whose number divides by eleven, so that an old
                    // price without a change occurs, and 0 otherwise. The markers are out of
                    // sequence where a value comes later in the arg calls than its column stands.
                    saleLines.add(QStringLiteral("%1, %2, %3, %4, %19, %5, %6, N'', %7, %8, %9, %10, %11, %9, %12, %13, %13, %14, "
                                                 "%15, %16, %17, N'I', N'S', 15, %18, %20, %21, %22, %23")
                                      .arg(txt(co), txt(branch), t(txTp), txt(docNo), sqlInt(l + 1), t(it.code), t(it.description),
                                           num(qty), num(price))
                                      .arg(num(changed ? list : (line % 11 == 0 ? price : 0)), num(excl), num(it.cost), num(disc),
                                           num(lineExcl), num(lineVat), num(cents(lineExcl + lineVat)), num(cents(it.cost * qty)))
                                      .arg(txt(ret ? QStringLiteral("C") : QStringLiteral("D")), txt(till), txt(sold), txt(d(on)),
                                           txt(account), sqlInt(ap)) +
                                  QStringLiteral(", %1, %1").arg(num(lineReb)));
                    totalExcl += lineExcl;
                    totalReb += lineReb;
                    totalCost += cents(it.cost * qty);
                    totalDisc += disc;
                    totalVat += lineVat;
                }
                // VAT is the sum of the lines' rounded VAT, not 15% of the total, so header and
                // lines agree to the cent.
                const double vat = cents(totalVat), incl = cents(totalExcl + vat);
                const QString time = QStringLiteral("1%1:%2:00").arg(rng.between(0, 7)).arg(rng.between(10, 59));
                receiptHeaders.flush();  // the headers keep the order they were written in
                // line now stands at the document's last line, so the supervisor depends on that
                // line alone: SUPER1 when its number divides by five. Both cost and profit leave
                // VAT out.
                saleHeaders.add(QStringLiteral("%1, %2, %3, %4, %5, %22, N'CASH1', %6, %7, %8, %9, %10, %11, %12, %13, %14, 0, %15, %16, "
                                               "%17, %18, %18, %18, %19, %20, %21, %9, %10, N'CASH1'")
                         .arg(txt(co), txt(branch), txt(sold), t(txTp), txt(docNo),
                              txt(!till.isEmpty() && cashupSeq > 0 ? demoCashupNo(sold, till, cashupSeq) : QString()), txt(account),
                              txt(name), txt(d(on)))
                         .arg(txt(time), sqlInt(ap), txt(ret ? QStringLiteral("C") : QStringLiteral("D")), txt(rep),
                              txt(line % 5 == 0 ? QStringLiteral("SUPER1") : QString()), num(totalDisc), num(totalExcl), num(vat),
                              num(incl))
                         .arg(num(totalCost), num(totalExcl - totalCost), num(cents(totalReb)), txt(till)));
                Txn tx;
                tx.txTp = QLatin1String(txTp);
                tx.docNo = docNo;
                tx.drCr = ret ? QStringLiteral("C") : QStringLiteral("D");
                tx.tranDate = tx.dtoDate = d(on);
                tx.sourceBranch = sold;
                tx.reference = QStringLiteral("Till %1").arg(rng.between(1, 3));
                tx.details = ret ? QStringLiteral("Account return") : QStringLiteral("Account sale");
                tx.ap = ap;
                tx.amount = incl;
                // Marks the entry as one with VAT; the ledger row writes a VAT code and rate just
                // where this isn't 0.
                tx.vat = vat;
                txns.push_back(tx);
            };
            // For entries without goods lines: payments, reversals and journals. Each takes a day
            // of the period, and its number from the last two letters of the type and the shared
            // counter, so a DEBPMT can be MT1043 with reference REF1043.
            const auto ledger = [&](const char* txTp, const char* drCr, int ap, double amount, const QString& details) {
                const QDate on = dayIn(ap);
                Txn tx;
                tx.txTp = QLatin1String(txTp);
                tx.docNo = QStringLiteral("%1%2").arg(QLatin1String(txTp).right(2)).arg(++docSeq);
                tx.drCr = QLatin1String(drCr);
                tx.tranDate = d(on);
                // Receipts are posted a few days after they were taken.
                tx.dtoDate = d(notAfterToday(on.addDays(tx.txTp.startsWith(QLatin1String("DEBPM")) ? int(rng.between(0, 4)) : 0)));
                // About one entry in five names the usual branch of the next debtor in the table
                // instead, the last one wrapping to the first; it can be the same branch.
                tx.sourceBranch = rng.chance(0.2) ? QString::fromLatin1(base[(idx + 1) % base.size()].defBranch) : src;
                tx.reference = QStringLiteral("REF%1").arg(docSeq);
                tx.details = details;
                tx.ap = ap;
                tx.amount = cents(amount);
                // An amount that rounds to 0 is dropped, though its number is used up.
                if (tx.amount > 0) txns.push_back(tx);
            };
            if (x.activity > 0) {
                const int startAp = kDemoFirstPeriod + int(rng.between(0, 2));
                for (int ap = startAp; ap <= kDemoCurrentPeriod; ++ap) {
                    const int sales = int(rng.between(x.activity == 2 ? 0 : 1, 2));
                    for (int s = 0; s < sales; ++s) document("POSASL", ap, rng.chance(0.8) ? src : QString::fromLatin1(x.branch));
                    if (rng.chance(0.12)) document("POSART", ap, src);
                    double owing = 0;
                    // Summed anew over all entries so far, this period's sales included, so a
                    // payment is based on the balance at that point. It falls below 0 when an
                    // account has overpaid, and then no payment is made.
                    for (const Txn& tx : txns) owing += tx.debit() ? tx.amount : -tx.amount;
                    // Accounts on hold for not paying have paid nothing this year.
                    if (x.activity != 3 && rng.chance(0.75) && owing > 0) {
                        // An account of activity 2 owing 1000 pays 1300 and stands 300 in credit;
                        // the others pay between 40% and all of what they owe.
                        const double share = x.activity == 2 ? 1.3 : rng.amount(0.4, 1.0);
                        ledger(rng.chance(0.3) ? "DEBPMX" : "DEBPMT", "C", ap, owing * share, QStringLiteral("Payment received"));
                    }
                    if (rng.chance(0.05)) ledger("DEBJDR", "D", ap, rng.amount(10, 200), QStringLiteral("Interest charged"));
                    if (rng.chance(0.05)) ledger("DEBJCR", "C", ap, rng.amount(5, 80), QStringLiteral("Settlement discount"));
                    // Looks at the newest entry alone, so a journal drawn after the payment rules
                    // the reversal out. The amount is passed by value, which matters because
                    // ledger adds to the very list it was read from.
                    if (rng.chance(0.04) && !txns.empty() && txns.back().txTp.startsWith(QLatin1String("DEBPM")))
                        ledger(txns.back().txTp == QLatin1String("DEBPMX") ? "DEBPXR" : "DEBPMR", "D", ap, txns.back().amount,
                               QStringLiteral("Payment reversed"));
                }
            }
            // Allocations: each credit settles the oldest open debits; a few
            // receipts of balance-forward accounts stay unallocated.
            for (size_t c = 0; c < txns.size(); ++c) {
                // The chance is drawn only for credits of B accounts, as the tests stop early.
                // Reordering them would change the random sequence for all that follows.
                if (txns[c].debit() || (x.accType[0] == 'B' && rng.chance(0.15))) continue;
                // Runs through the debits in the order they were made, which is by period but not
                // by day within one. With open debits of 500 and 300 a credit of 600 settles the
                // first and 100 of the second, leaving 200 there. A credit larger than all open
                // debits keeps a rest.
                for (size_t dbt = 0; dbt < txns.size() && txns[c].paid < txns[c].amount; ++dbt) {
                    if (!txns[dbt].debit() || txns[dbt].paid >= txns[dbt].amount) continue;
                    const double a = cents(std::min(txns[c].amount - txns[c].paid, txns[dbt].amount - txns[dbt].paid));
                    if (a <= 0) continue;
                    // Both sides rise by the same rounded amount, so paid never passes amount on
                    // either and the credits' settled total equals the debits'.
                    txns[c].paid = cents(txns[c].paid + a);
                    txns[dbt].paid = cents(txns[dbt].paid + a);
                    allocs.push_back({int(c), int(dbt), a, std::max(txns[c].tranDate, txns[dbt].tranDate)});
                }
            }
            // Written only now, since paid is final after the allocations. Balance is the open
            // part and carries no sign for credits. DEBPMT entries also show 1% of their amount as
            // discount, which is not taken off anything here, and journals alone carry a GLACCNO.
            for (const Txn& tx : txns)
                ledgerRows.add(QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, N'10:15:00', "
                                              "N'DEMO', %18")
                         .arg(txt(co), txt(branch), txt(tx.sourceBranch), txt(account), sqlInt(tx.ap), txt(tx.txTp),
                              txt(tx.docNo), txt(tx.tranDate), txt(tx.reference))
                         .arg(txt(tx.details), txt(tx.drCr), num(tx.amount),
                              num(tx.txTp == QLatin1String("DEBPMT") ? cents(tx.amount * 0.01) : 0), num(tx.paid),
                              num(cents(tx.amount - tx.paid)),
                              txt(tx.txTp.startsWith(QLatin1String("DEBJ")) ? QStringLiteral("4100") : QString()),
                              txt(tx.dtoDate),
                              tx.vat != 0 ? QStringLiteral("N'S', 15, ") + num(tx.vat) : QStringLiteral("N'', 0, 0")));
            for (const Allocation& a : allocs) {
                const Txn& c = txns[size_t(a.credit)];
                const Txn& dbt = txns[size_t(a.debit)];
                // Written under either document: the line's own document
                // settles its source.
                const QString both[] = {QStringLiteral("%1, %2, %3, %4, %5, %6, %7, N'C', %8, %9"),
                                        QStringLiteral("%1, %2, %3, %6, %7, %4, %5, N'D', %8, %9")};
                // The same nine values fill both patterns; the swapped markers turn the row round.
                // If MT1043 settles 100 of A1040, one row has MT1043 with source A1040 and side C,
                // the other A1040 with source MT1043 and side D. generateDebtorStatements joins
                // each row to DEBTxan by its own type and number, so both documents need their
                // ledger row.
                for (const QString& side : both)
                    allocationRows.add(side.arg(txt(co), txt(branch), txt(account), txt(c.txTp), txt(c.docNo), txt(dbt.txTp),
                                                txt(dbt.docNo), num(a.amount), txt(a.date)));
            }
            // Receipts with their slip notes.
            for (const Txn& tx : txns)
                if (tx.txTp == QLatin1String("DEBPMT") && tx.docNo.endsWith(QLatin1Char('3'))) {
                    // Only DEBPMT numbers ending in 3 get here, which gives some of the receipts a
                    // header and leaves the rest without. Account sales still waiting in the other
                    // batch have to go out first.
                    saleHeaders.flush();
                    receiptHeaders.add(QStringLiteral("%1, %2, %3, N'DEBPMT', %4, %5, %6, %7, %8, N'Paid at the counter'")
                                           .arg(txt(co), txt(branch), txt(tx.sourceBranch), txt(tx.docNo), txt(account), txt(name),
                                                txt(tx.tranDate), txt(tx.dtoDate)));
                }

            // Post-dated cheques: some banked, some still held.
            struct Cheque {
                QDate taken, banked;  // banked: null while held
                double amount;
            };
            std::vector<Cheque> cheques;
            if (idx % 3 != 2 && x.activity > 0)
                for (int k = 0; k < 1 + int(idx % 2); ++k) {
                    const QDate taken = ctx.today.addDays(-int(rng.between(5, 70)));
                    const QDate due = taken.addDays(int(rng.between(15, 75)));
                    // A cheque due today or later is always held. One taken 40 days ago and due 20
                    // days later is past due and has a 60% chance of being banked; otherwise it
                    // stays held although its date has gone by.
                    const bool banked = due < ctx.today && rng.chance(0.6);
                    ++cheque;
                    const double amount = cents(rng.amount(250, 9000));
                    // The null date is what marks a held cheque for heldOn; the row below says the
                    // same with status U and an empty POSTDATE.
                    cheques.push_back({taken, banked ? due : QDate(), amount});
                    sink(QStringLiteral("INSERT INTO DEBPDC (CO, BRANCH, ACCOUNT, TRANDATE, DUEDATE, CHEQUENO, AMOUNT, DOCNO, POSTDATE, "
                                        "STATUS) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                             .arg(txt(co), txt(branch), txt(account), txt(d(taken)), txt(d(due)),
                                  txt(QString::number(cheque)), num(amount), txt(QStringLiteral("PD%1").arg(cheque)),
                                  txt(banked ? d(due) : QString()))
                             .arg(txt(banked ? QStringLiteral("P") : QStringLiteral("U"))));
                }
            // The cheques held at the end of a day: taken by then, not yet banked.
            const auto heldOn = [&](const QDate& day) {
                // A cheque banked on the day itself no longer counts, one taken on it does: taken
                // on the 1st and banked on the 10th, it is held at the end of the 1st to the 9th.
                double held = 0;
                for (const Cheque& c : cheques)
                    if (c.taken <= day && (c.banked.isNull() || c.banked > day)) held += c.amount;
                return cents(held);
            };

            // The master keeps the account's balance (every transaction so
            // far) and the post-dated cheques still held.
            double balance = 0;
            // Uses whole amounts, not the open ones: an allocation lowers a debit and a credit
            // alike and leaves the difference as it is. Cheques still held aren't taken off; they
            // stand in their own column.
            for (const Txn& tx : txns) balance += tx.debit() ? tx.amount : -tx.amount;
            // The statement was closed with a bracket before its last two values were known.
            // Cutting that one character lets them be added, and the copy below relies on the same
            // cut text.
            master.chop(1);
            sink(master + QStringLiteral(", %1, %2)").arg(num(cents(balance)), num(heldOn(ctx.today))));
            // O'Brien buys at branch 02, which keeps an account for it too
            // (nothing on it yet): a debtor of two branches, between which its
            // documents can move.
            if (!wholesale && QLatin1String(x.account) == QLatin1String("OBR001")) {
                // Finds the company and branch at the head of the values, written just as the
                // master row wrote them, since txt() makes both. If the column order changed, the
                // search would find nothing and the copy would repeat the first key. Testing
                // x.account, not the stepped one, gives the later copies of the account a second
                // branch too.
                const QString keptAt = QStringLiteral("VALUES (") + txt(co) + QStringLiteral(", ") + txt(branch) + QStringLiteral(", ");
                sink(QString(master).replace(keptAt, QStringLiteral("VALUES (") + txt(co) + QStringLiteral(", N'02', ")) +
                     QStringLiteral(", 0, 0)"));
            }

            // Amendments of the account in the audit trail.
            if (step == 0) {
                const char* fields[][2] = {{"Name", "Name"}, {"CreditLimit", "Credit Limit"}, {"Telephone", "Telephone"}, {"Status", "Status"}};
                for (int k = 0; k < 2; ++k) {
                    // Two neighbouring fields per account, wrapping at the end: the first debtor
                    // gets Name and CreditLimit, the fourth Status and Name.
                    const auto& f = fields[(idx + size_t(k)) % 4];
                    // The credit limit is audited by value, from half the present limit to the
                    // limit, such as 25000 to 50000, with empty texts; the others by text, with
                    // both values 0.
                    const bool text = QLatin1String(f[0]) != QLatin1String("CreditLimit");
                    sink(QStringLiteral("INSERT INTO SYSAudit (CO, Branch, ModCode, FormCode, Account, FieldName, FieldDesc, OldText, "
                                        "NewText, OldValue, NewValue, DTODate, DTOTime, DTOUser) VALUES (%1, %2, N'DEB', N'DEB001', %3, "
                                        "%4, %5, %6, %7, %8, %9, %10, %11, %12)")
                             .arg(txt(co), txt(branch), txt(account), t(f[0]), t(f[1]),
                                  txt(text ? QStringLiteral("Old %1").arg(QLatin1String(f[1])) : QString()),
                                  txt(text ? QStringLiteral("New %1").arg(QLatin1String(f[1])) : QString()),
                                  num(text ? 0 : x.creditLimit / 2), num(text ? 0 : x.creditLimit))
                             .arg(txt(d(ctx.today.addDays(-int(idx) * 11 - k * 40))), txt(QStringLiteral("09:%1:00").arg(10 + k * 20)),
                                  txt(QStringList{"DEMO", "SUPER1", "SYSTEM"}[int((idx + size_t(k)) % 3)])));
                }
            }
        }
    }

    // No account adds to these batches any more. They must go out before the cash sales, whose
    // headers are sent to DOCHeader directly and would otherwise come ahead of rows still waiting.
    for (DemoRows* rows : {&saleLines, &saleHeaders, &receiptHeaders, &ledgerRows, &allocationRows}) rows->flush();

    // Cash sales at the tills (no account), rung up at each branch's first
    // till in the cash-up of their day (when the tills' year holds it) and
    // paid in cash; and quotations with changed prices.
    const QStringList tillBranches = wholesale ? QStringList{"01"} : QStringList{"01", "02", "03"};
    const QString counter = QStringLiteral("01");
    // Each line with its slip's branch, date and period.
    DemoRows cashLines(sink, QStringLiteral("INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, TillNo, [LineNo], StockCode, "
                                            "Description1, Quantity, Price, OldPrice, PriceExcl, PriceIncl, CostExcl, LineTotalExcl, "
                                            "LineVAT, LineTotalIncl, TotalCostExcl, VATCode, VATRate, DrCr, SourceBranch, TranDate, AP)"));
    for (const QString& br : tillBranches)
        for (int k = 0; k < 4 * ctx.scale; ++k) {
            const Item& it = kItems[size_t(k) % std::size(kItems)];
            // True for k = 3, 7, 11 and so on, and as there are eight items it is always the
            // fourth or the eighth of them that comes back.
            const bool ret = k % 4 == 3;
            const QString txTp = ret ? QStringLiteral("POSCSR") : QStringLiteral("POSCSH");
            const QString docNo = QStringLiteral("S%1").arg(++docSeq);
            // At 0.95 the item goes below cost: k = 1 sells two of the 28.40 item at 31.03, 26.98
            // without VAT, which makes 53.96 against a cost of 56.80.
            const double qty = double(1 + k % 3), price = cents(it.cost * (k % 5 == 1 ? 0.95 : 1.4) * 1.15);
            const double excl = cents(price / 1.15), lineExcl = cents(excl * qty);
            const QDate day = ctx.today.addDays(-k * 3);
            const QString date = d(day);
            const int cashupSeq = demoCashupSeq(ctx.today, day);
            const QString cashupNo = cashupSeq > 0 ? demoCashupNo(br, counter, cashupSeq) : QString();
            const double lineVat = cents(lineExcl * 0.15), lineIncl = cents(lineExcl + lineVat), lineCost = cents(it.cost * qty);
            const QString drCr = ret ? QStringLiteral("C") : QStringLiteral("D");
            // OldPrice is a tenth above the price when k divides by six and 0 on the rest. The
            // line waits in the batch while its header goes out at once, so a header can arrive
            // before its line here.
            cashLines.add(QStringLiteral("%1, %2, %3, %4, %17, 1, %5, %6, %7, %8, %9, %10, %8, %11, %12, %13, %14, %15, N'S', 15, "
                                         "%16, %2, %18, %19")
                              .arg(txt(co), txt(br), txt(txTp), txt(docNo), t(it.code), t(it.description), num(qty), num(price),
                                   num(k % 6 == 0 ? cents(price * 1.1) : 0))
                              .arg(num(excl), num(it.cost), num(lineExcl), num(lineVat), num(lineIncl), num(lineCost), txt(drCr),
                                   txt(counter), txt(date))
                              .arg(sqlInt(demoPeriodOf(day, ctx.today))));
            sink(QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, CashupNo, Name, "
                                "TranDate, AP, DrCr, SalesRep, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, FinalTotal, Cash, "
                                "Tendered, TotalCostExcl, Profit, DTODate, DTOTime, DTOUser) VALUES (%1, %2, %2, %3, %4, %14, "
                                "N'CASH1', %15, N'Cash customer', %5, %6, %7, %8, %9, %10, %11, %11, %11, %11, %11, %12, %13, %5, "
                                "N'11:00:00', N'CASH1')")
                     .arg(txt(co), txt(br), txt(txTp), txt(docNo), txt(date), sqlInt(demoPeriodOf(day, ctx.today)),
                          txt(drCr), txt(reps[k % reps.size()]), num(lineExcl))
                     .arg(num(lineVat), num(lineIncl), num(lineCost), num(cents(lineExcl - lineCost)), txt(counter),
                          txt(cashupNo)));
        }
    cashLines.flush();
    for (int k = 0; k < 3 * ctx.scale; ++k) {
        const Debtor& x = base[size_t(k) % base.size()];
        // Steps of three through eight items visit all of them before repeating: 0, 3, 6, 1, 4, 7,
        // 2, 5.
        const Item& it = kItems[size_t(k * 3) % std::size(kItems)];
        const QString docNo = QStringLiteral("Q%1").arg(++docSeq);
        // Odd quotations give 15% off; the list price is stored as OldPrice in both cases, so for
        // even ones the two are equal. For k = 1 they are 353.51 and 300.48.
        const double list = cents(it.cost * 1.45 * 1.15), price = k % 2 ? cents(list * 0.85) : list;
        const double qty = double(2 + k % 4), lineExcl = cents(price / 1.15 * qty);
        sink(QStringLiteral("INSERT INTO ORDDetails (CO, Branch, TxTp, DocNo, [LineNo], StockCode, Description1, Quantity, Price, OldPrice, "
                            "PriceExcl, CostExcl, LineTotalExcl, TotalCostExcl) VALUES (%1, %2, N'DEBQOT', %3, 1, %4, %5, %6, %7, %8, "
                            "%9, %10, %11, %12)")
                 .arg(txt(co), t(x.branch), txt(docNo), t(it.code), t(it.description), num(qty), num(price), num(list),
                      num(cents(price / 1.15)))
                 .arg(num(it.cost), num(lineExcl), num(it.cost * qty)));
        // The header's totals are its line's: VAT, cost and profit too.
        const double incl = cents(lineExcl * 1.15), cost = cents(it.cost * qty);
        // VAT is taken as the difference of the two totals, so the three always add up. The
        // account is the one of the first step, whatever the scale.
        sink(QStringLiteral("INSERT INTO ORDHeader (CO, Branch, SourceBranch, TxTp, DocNo, Account, Name, TranDate, SalesRep, TotalExcl, "
                            "TotalIncl, TotalCostExcl, DTODate, DTOTime, DTOUser, TotalVAT, Profit) VALUES (%1, %2, %3, N'DEBQOT', %4, "
                            "%5, %6, %7, %8, %9, %10, %11, %7, N'14:30:00', N'DEMO', %12, %13)")
                 .arg(txt(co), t(x.branch), t(x.defBranch), txt(docNo), t(x.account), t(x.name),
                      txt(d(ctx.today.addDays(-k * 5))), txt(reps[k % reps.size()]), num(lineExcl))
                 .arg(num(incl), num(cost), num(cents(incl - lineExcl)), num(cents(lineExcl - cost))));
    }

    // Loyalty members: two share a cellphone number.
    const struct {
        const char* card;
        const char* cell;
        const char* name;
    } members[] = {{"VIP10001", "084-555-0101", "Lerato Mokoena"},
                   {"VIP10002", "084-555-0102", "Johan Steyn"},
                   {"VIP10003", "084-555-0103", "Priya Naidoo"},
                   {"VIP10004", "084-555-0103", "Priya Naidoo (second card)"}};
    for (const auto& m : members)
        sink(QStringLiteral("INSERT INTO POSVIPMembers (VIPCardNo, CellNo, Name, EMail, JoinDate) VALUES (%1, %2, %3, %4, %5)")
                 .arg(t(m.card), t(m.cell), t(m.name), txt(demoEmail(QString::fromUtf8(m.name).section(QLatin1Char(' '), 0, 0), company)),
                      txt(d(firstPeriod))));

    // Transaction-SMS templates of every branch and who receives them.
    const struct {
        // The words between @ and # are stored as they stand, not replaced here; an empty trailer
        // is stored as ''.
        const char* txTp;
        const char* msgType;
        const char* header;
        const char* trailer;
    } templates[] = {
        {"DEBPMT", "C", "Thank you @AccName# for your payment of R@Amount#.", "Your balance is now R@Balance#. Hardware & Help"},
        {"DEBPMT", "U", "Receipt @DocNo# of @Account# captured by @User# on @CurrDate#", ""},
        {"DEBOTP", "O", "PIN @OTP# requested for @Account# @RefNo#", "Sent @CurrDateTime#"},
        {"DEBOTP", "N", "Your PIN is @OTP#", "Do not share it. Helpdesk 021 555 0140"},
        {"VIPPTS", "C", "Hi @AccName#, you earned @Amount# points", "Total @Balance# points"},
        {"VIPPTS", "N", "Your loyalty PIN is @OTP#", ""},
        {"POSEMP", "U", "Happy birthday @AccName# from all at the company", ""},
    };
    const QStringList branches = wholesale ? QStringList{"HO", "01"} : QStringList{"HO", "01", "02", "03"};
    for (const QString& br : branches)
        for (const auto& tp : templates)
            sink(QStringLiteral("INSERT INTO SysTxanSMS (CO, Branch, TxTp, MsgType, TxtHeader, TxtTrailer) VALUES (%1, %2, %3, %4, %5, %6)")
                     .arg(txt(co), txt(br), t(tp.txTp), t(tp.msgType), t(tp.header), t(tp.trailer)));
    // Each pair of type and message type here also occurs in the templates above; the C and N
    // templates have no recipients listed.
    const char* const recipients[][3] = {{"DEBPMT", "U", "DEMO"}, {"DEBPMT", "U", "SYSTEM"}, {"DEBOTP", "O", "SUPER1"},
                                         {"DEBOTP", "O", "DEMO"}, {"POSEMP", "U", "DEMO"}};
    for (const QString& br : branches)
        for (const auto& r : recipients)
            sink(QStringLiteral("INSERT INTO SysUserSMS (CO, Branch, TxTp, MsgType, UserCode) VALUES (%1, %2, %3, %4, %5)")
                     .arg(txt(co), txt(br), t(r[0]), t(r[1]), t(r[2])));
}

}  // namespace brt::demo

// The first list names every table written above. debtor_statements names DEBTxan and
// DEBTxanDetail in its last list because it selects from them; nothing above reads a table, so the
// last list here is empty.
BRT_DEMO_GENERATORS(DemoDebtors) {
    registerGenerator({"debtors", &generateDebtors, {"company"},
        {"DEBArea", "DEBCategory2", "DEBContacts", "DEBCRMMaster", "DEBMaster", "DEBPDC", "DEBRegion", "DEBRoute", "DEBTxan", "DEBTxanDetail", "DOCDetails", "DOCHeader", "ORDDetails", "ORDHeader", "POSVIPMembers", "SYSAudit", "SYSAUDITOPTIONS", "SysTxanSMS", "SysUserSMS"},
        {}});
}

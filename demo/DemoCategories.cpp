#include "demo/DemoCategories.h"

#include "demo/DemoItems.h"
#include "demo/DemoSql.h"

namespace brt::demo {

namespace {

struct DigitItem {
    const char* code;
    const char* link;
    const char* type;
    const char* status;
    const char* description;
};

// Stock codes that begin with the digits of global codes: 7701 has three
// stock types (N, X, M), 7702 four (N, P, X, M), 7703 two once its archived
// parent is left out.
const DigitItem kDigitItems[] = {
    {"7701", "", "N", "A", "Brick Tie Galvanised"},       {"77010", "", "X", "A", "Brick Tie Fitting Service"},
    {"77011", "", "M", "A", "Brick Tie Sundries"},        {"7702", "", "N", "A", "Wall Plug 8mm"},
    {"77021", "", "P", "A", "Wall Plug 8mm Box"},         {"77023", "", "M", "A", "Wall Plug Sundries"},
    {"77022", "", "X", "A", "Wall Plug Drilling Service"}, {"7703", "", "N", "A", "Lintel 1.2m"},
    {"77031", "", "M", "A", "Lintel Sundries"},            {"77032", "", "P", "X", "Lintel Pack (discontinued)"},
};

// Global codes: two give the digits 7701, one is archived, one yields
// digits no stock code begins with, one has no digits at all.
const char* const kGlobalCodes[][2] = {{"GX7701", "A"}, {"GZ-7701", "A"}, {"GX7702", "A"}, {"GX7703", "A"},
                                       {"GX7704", "A"}, {"GA7701", "X"}, {"SVCFEE", "A"}};

struct GlobalPrice {
    const char* code;
    const char* link;
    const char* priceCode;
    double excl;
};
// Global prices: of global items, of a link code the global item lacks, of
// a code the global master does not hold.
const GlobalPrice kGlobalPrices[] = {
    {"BLD1001", "", "RETL", 129.78}, {"BLD1001", "", "TRADE", 111.88},    {"TIM2003", "TIM2003/6", "RETL", 4045.50},
    {"ZZGSM01", "", "RETL", 15.00},  {"ZZGSM01", "", "TRADE", 12.50},     {"GX7701", "", "RETL", 3.10},
};

struct StoredQuery {
    const char* name;
    const char* description;
    const char* flags;  // positions 1 to 4: branch, date, period, company
    int level;
    const char* sql;
};
const StoredQuery kQueries[] = {
    {"ITEMS BY BRANCH", "Stock items of a branch", "1000", 1,
     "SELECT StockCode, Description1, Branch, Supplier\r\nFROM STKMaster WITH (NOLOCK)\r\nWHERE CO = @CO# AND "
     "Branch = @BRANCH#\r\nORDER BY StockCode"},
    {"PERIOD SALES", "Till sales per item in a period", "0010", 2,
     "SELECT StockCode, SUM(Qty) AS Qty\r\nFROM STKTxan WITH (NOLOCK)\r\nWHERE CO = @CO# AND AP = @AP# AND TxTp = "
     "'POSSAL'\r\nGROUP BY StockCode\r\nORDER BY StockCode"},
    {"MOVEMENTS IN DATES", "Stock movements between two dates", "2200", 4,
     "SELECT Branch, StockCode, TxDate, TxTp, Qty\r\nFROM STKTxan WITH (NOLOCK)\r\nWHERE CO = @CO# AND (Branch = "
     "@BRANCH# OR @BRANCH# = '*ALL*')\r\nAND TxDate BETWEEN @DATEFROM# AND @DATETO#\r\nORDER BY TxDate, StockCode"},
    {"SUPPLIER ITEMS", "Items of one supplier", "0001", 99,
     "SELECT T0.Branch, T0.StockCode, T0.Description1, T1.Name\r\nFROM STKMaster T0 WITH (NOLOCK)\r\nLEFT OUTER "
     "JOIN CRDMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Account = T0.Supplier\r\nWHERE T0.CO = @CO# AND "
     "T0.Supplier = $SUPPLIER#\r\nORDER BY T0.Branch, T0.StockCode"},
    {"CREDITORS", "Creditors of the company", "0001", 3,
     "WITH Accounts AS (SELECT Account, Name, Status FROM CRDMaster WITH (NOLOCK) WHERE CO = @CO#)\r\nSELECT * "
     "FROM Accounts ORDER BY Account"},
};

QString flags(const char* four) { return QString::fromLatin1(four) + QString(46, QLatin1Char('0')); }

}  // namespace

void demoDigitItems(const GenContext& ctx, const StatementSink& sink, const QString& company) {
    const QString co = sqlText(company);
    for (int step = 0; step < ctx.scale; ++step)
        for (const DigitItem& it : kDigitItems)
            sink(QStringLiteral("INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, DeptCode, "
                                "SubDept, Supplier, SuppCode, Food, Category1, Category2, Category3, Category4, Units, "
                                "BuyCostExcl, BuyCostIncl, CreateUser) VALUES (%1, N'01', %2, %3, %4, %5, %6, N'BLD', N'BLD1', "
                                "N'ABR001', %7, N'BM', N'CEM', N'CEMB', N'CEMBP', N'CEMBP1', %8, 2.5, 2.88, N'SYSTEM')")
                     .arg(co, sqlText(stepCode(it.code, step)), sqlText(QString::fromLatin1(it.link)),
                          sqlText(QString::fromLatin1(it.type)), sqlText(QString::fromLatin1(it.status)),
                          sqlText(QString::fromUtf8(it.description)), sqlText(QStringLiteral("S-") + QLatin1String(it.code)),
                          *it.link ? QStringLiteral("6") : QStringLiteral("1")));

}

void generateCategoryChecks(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    const QString co = sqlText(wholesale ? QStringLiteral("02") : QStringLiteral("01"));

    // ---- the category tree ----
    sink(QStringLiteral("INSERT INTO STKCategory0 (CO, Category0, Description) VALUES (%1, N'SV', N'Services & Hire')").arg(co));
    sink(QStringLiteral("INSERT INTO STKCATEGORY1 (CO, FOODLINK, Category1, Description) VALUES (%1, N'HW', N'HWX', "
                        "N'Hardware Specials')")
             .arg(co));
    sink(QStringLiteral("INSERT INTO STKCATEGORY3 (CO, Category2, Category3, Description) VALUES (%1, N'NOCAT', N'ORPH3', "
                        "N'Clearance Lines')")
             .arg(co));
    sink(QStringLiteral("INSERT INTO STKCATEGORY4 (CO, Category3, Category4, Description) VALUES (%1, N'ORPH3', N'ORPH31', "
                        "N'Clearance Lines Old')")
             .arg(co));

    // ---- the global master's codes and prices ----
    for (const auto& g : kGlobalCodes)
        sink(QStringLiteral("INSERT INTO GSMMaster (StockCode, Description1, Supplier, Status) VALUES (%1, %2, N'ABR001', %3)")
                 .arg(sqlText(QString::fromLatin1(g[0])), sqlText(QStringLiteral("Global ") + QLatin1String(g[0])),
                      sqlText(QString::fromLatin1(g[1]))));
    for (const GlobalPrice& p : kGlobalPrices)
        sink(QStringLiteral("INSERT INTO GSMPrice (StockCode, LinkCode, PriceCode, Excl, Incl) VALUES (%1, %2, %3, %4, %5)")
                 .arg(sqlText(QString::fromLatin1(p.code)), sqlText(QString::fromLatin1(p.link)),
                      sqlText(QString::fromLatin1(p.priceCode)), sqlNumber(p.excl, 2), sqlNumber(p.excl * 1.15, 2)));

    // ---- the report writer's stored queries ----
    for (const StoredQuery& q : kQueries)
        sink(QStringLiteral("INSERT INTO SysRepWriter (RepName, Description, SQL, Flags, AccessLevel, DTODate, DTOTime, "
                            "DTOUser, DTOMacID) VALUES (%1, %2, %3, %4, %5, %6, N'08:00:00', N'SYSTEM', N'DEMO-PC')")
                 .arg(sqlText(QString::fromLatin1(q.name)), sqlText(QString::fromLatin1(q.description)),
                      sqlText(QString::fromLatin1(q.sql)), sqlText(flags(q.flags)), sqlInt(q.level),
                      sqlText(ctx.today.addDays(-40).toString(QStringLiteral("yyyy/MM/dd")))));
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoCategories) {
    registerGenerator({"category_checks", &generateCategoryChecks, {"company"},
        {"GSMMaster", "GSMPrice", "STKCategory0", "STKCATEGORY1", "STKCATEGORY3", "STKCATEGORY4", "SysRepWriter"},
        {}});
}

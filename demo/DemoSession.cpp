// Data of the log-in: the suite's parameter and access definitions (common
// database), and for each company its accounting periods, its groups' and
// users' access grants and its employees. Dates are relative to the build's
// "today", so the demo user can always log in to an open current period
// and an employee of the branch always has a birthday today.
#include "demo/DemoSession.h"

#include "demo/DemoNames.h"
#include "demo/DemoSql.h"

#include <QDate>

namespace brt::demo {

namespace {

QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

// The company code of a company database of the demo.
QString companyOf(const GenContext& ctx) { return ctx.database == QLatin1String("wholesale") ? "02" : "01"; }
QStringList branchesOf(const GenContext& ctx) {
    return ctx.database == QLatin1String("wholesale") ? QStringList{"HO", "01"} : QStringList{"HO", "01", "02", "03"};
}

struct ParamRange {
    const char* type;  // ParmType: "C", "B", "U", or a module's own type letter
    const char* mod;
    int count;
};

// Names and defaults of the parameters the program reads by number.
struct KnownParam {
    const char* type;
    int no;
    const char* name;
    const char* def;
};
const KnownParam kKnownParams[] = {
    {"C", 29, "Home currency name", ""},
    {"C", 30, "Multi-currency in use", "N"},
    {"C", 32, "Home currency code", "ZAR"},
    {"C", 40, "Print company registration on documents", "N"},
    {"C", 45, "Price rounding method", "0"},
    {"C", 69, "Default bank code", ""},
    {"C", 80, "Foreign currency 1", ""},
    {"C", 81, "Foreign currency 2", ""},
    {"C", 82, "Foreign currency 3", ""},
    {"C", 83, "Foreign currency 4", ""},
    {"C", 84, "Foreign currency 5", ""},
    {"B", 1, "Default warehouse of the branch", "01"},
    {"B", 3, "Damaged-stock warehouse", ""},
    {"B", 6, "Default selling price code", "P1"},
    {"B", 140, "Warehouse letterhead on till slips", "N"},
    {"B", 148, "Letterhead image of till slips", ""},
    {"B", 149, "Print branch details as company details", "N"},
    {"U", 3, "May reprint documents", "N"},
    {"U", 4, "Discount limit (percent)", "5"},
};

}  // namespace

void generateParameterDefinitions(const GenContext&, const StatementSink& sink) {
    // Module parameters carry their module's type letter "M"; the loyalty
    // module's are written with a blank type, as older suites did.
    const ParamRange ranges[] = {
        {"C", "SYS", 200}, {"B", "SYS", 200}, {"U", "SYS", 20},  {"M", "STK", 60}, {"M", "POS", 60},
        {"M", "DEB", 60},  {"M", "CRD", 60},  {"M", "PUR", 60},  {"M", "REP", 60}, {"M", "GSM", 30},
        {"M", "UTL", 30},  {"M", "GLG", 40},  {"M", "COF", 20},  {"M", "SYS", 60}, {"M", "TIL", 30},
        {"", "VIP", 20},
    };
    const auto add = [&sink](const QString& type, const QString& mod, int no, const QString& name, const QString& def) {
        sink(QStringLiteral("INSERT INTO vcSysParmControl (Suite, ModCode, ParmNo, ParmName, DefaultValue, ParmType) "
                              "VALUES (N'BRANTEL', %1, %2, %3, %4, %5)")
                   .arg(sqlText(mod), sqlInt(no), sqlText(name), sqlText(def), sqlText(type)));
    };
    for (const ParamRange& r : ranges) {
        for (int no = 1; no <= r.count; ++no) {
            QString name = QStringLiteral("%1 parameter %2").arg(QLatin1String(r.mod)).arg(no);
            QString def = QStringLiteral("N");
            if (QLatin1String(r.type) == QLatin1String("C")) name = QStringLiteral("Company parameter %1").arg(no);
            if (QLatin1String(r.type) == QLatin1String("B")) name = QStringLiteral("Branch parameter %1").arg(no);
            if (QLatin1String(r.type) == QLatin1String("U")) name = QStringLiteral("User parameter %1").arg(no);
            for (const KnownParam& k : kKnownParams)
                if (QLatin1String(k.type) == QLatin1String(r.type) && k.no == no) {
                    name = QLatin1String(k.name);
                    def = QLatin1String(k.def);
                }
            add(QLatin1String(r.type), QLatin1String(r.mod), no, name, def);
        }
    }
    // Beyond the 300 slots of the module arrays.
    add(QStringLiteral("M"), QStringLiteral("POS"), 301, QStringLiteral("Till slip footer style"), QStringLiteral("A"));
    add(QStringLiteral("M"), QStringLiteral("SYS"), 154, QStringLiteral("Air-time (VAS) stock code"), QStringLiteral(""));
}

void generateAccessDefinitions(const GenContext&, const StatementSink& sink) {
    const struct {
        const char* mod;
        int count;
        const char* what;
    } modules[] = {{"REP", 138, "Report"}, {"SYS", 60, "System function"}, {"UTL", 20, "Utility"},
                   {"STK", 80, "Stock function"}, {"POS", 60, "Till function"}, {"DEB", 60, "Debtor function"},
                   {"CRD", 60, "Creditor function"}, {"GLG", 40, "Ledger function"}, {"PUR", 40, "Purchasing function"}};
    for (const auto& m : modules)
        for (int no = 1; no <= m.count; ++no) {
            const QString name = no == 1 ? QStringLiteral("Access to the %1 module").arg(QLatin1String(m.mod))
                                         : QStringLiteral("%1 %2").arg(QLatin1String(m.what)).arg(no);
            sink(QStringLiteral("INSERT INTO vcSysAccess (Suite, ModCode, AccessNo, AccessName) VALUES "
                                  "(N'BRANTEL', %1, %2, %3)")
                       .arg(sqlText(QLatin1String(m.mod)), sqlInt(no), sqlText(name)));
        }
}

void generatePeriods(const GenContext& ctx, const StatementSink& sink) {
    const QString co = companyOf(ctx);
    const QDate current(ctx.today.year(), ctx.today.month(), 1);
    for (int k = 0; k < kDemoPeriodCount; ++k) {
        const QDate from = current.addMonths(k - (kDemoPeriodCount - 1));
        const QDate to = from.addMonths(1).addDays(-1);
        const bool isCurrent = k == kDemoPeriodCount - 1;
        // The ledger year runs March to February.
        const int glYear = from.month() >= 3 ? from.year() + 1 : from.year();
        sink(QStringLiteral("INSERT INTO SysAP (CO, AP, FromDate, ToDate, GLYear, APActive, APOpen) VALUES "
                              "(%1, %2, %3, %4, %5, N'Y', %6)")
                   .arg(sqlText(co), sqlInt(kDemoFirstPeriod + k), sqlText(d(from)), sqlText(d(to)), sqlInt(glYear),
                        sqlText(isCurrent ? QStringLiteral("Y") : QStringLiteral("N"))));
    }
}

void generateAccessGrants(const GenContext& ctx, const StatementSink& sink) {
    const QString co = companyOf(ctx);
    const auto grp = [&](const char* group, const char* mod, int from, int to, const char* options) {
        for (int no = from; no <= to; ++no)
            sink(QStringLiteral("INSERT INTO SYSGrpAccess (CO, UserGroup, ModCode, AccessNo, Options) VALUES "
                                  "(%1, %2, %3, %4, %5)")
                       .arg(sqlText(co), sqlText(QLatin1String(group)), sqlText(QLatin1String(mod)), sqlInt(no),
                            sqlText(QLatin1String(options))));
    };
    const auto usr = [&](const char* branch, const QString& user, const char* mod, int no, const char* options) {
        sink(QStringLiteral("INSERT INTO SYSUserAccess (CO, Branch, UserCode, ModCode, AccessNo, Options) VALUES "
                              "(%1, %2, %3, %4, %5, %6)")
                   .arg(sqlText(co), sqlText(QLatin1String(branch)), sqlText(user), sqlText(QLatin1String(mod)),
                        sqlInt(no), sqlText(QLatin1String(options))));
    };
    grp("MGR", "REP", 1, 138, "Y");
    grp("MGR", "SYS", 1, 60, "Y");
    grp("MGR", "UTL", 1, 20, "Y");
    grp("MGR", "STK", 1, 80, "Y");
    grp("CASH", "REP", 1, 1, "Y");
    grp("CASH", "REP", 2, 20, "S");
    grp("CASH", "REP", 21, 25, "D");
    grp("CASH", "REP", 26, 26, "y");
    grp("CASH", "REP", 27, 27, "G");
    grp("CASH", "REP", 28, 28, "V");
    grp("CASH", "POS", 1, 60, "Y");
    if (co == QLatin1String("01")) {
        grp("SUPER", "REP", 1, 138, "Y");
        grp("SUPER", "POS", 1, 60, "Y");
        grp("BUYER", "REP", 1, 60, "Y");
        grp("BUYER", "PUR", 1, 40, "Y");
        grp("BUYER", "STK", 1, 80, "Y");
        usr("01", QStringLiteral("CASH1"), "REP", 5, "Y");
        usr("02", QStringLiteral("CASH1"), "REP", 6, "Y");
        usr("01", QStringLiteral("SUPER2"), "REP", 3, "N");
        usr("01", QStringLiteral("DEMO"), "XTR", 7, "Y");
    }
    // Further staff at every branch, so that the grant tables grow with the
    // scale as a real site's do.
    DemoRandom rng = ctx.random(QStringLiteral("staff-") + co);
    int n = 0;
    for (const QString& branch : branchesOf(ctx)) {
        for (int i = 0; i < 5 * ctx.scale; ++i) {
            const QString user = QStringLiteral("ST%1").arg(++n, 5, 10, QLatin1Char('0'));
            const PersonName p = demoPerson(rng);
            sink(QStringLiteral("INSERT INTO SysUser (UserCode, UserName, UserPswd, UserGroup, Status, DefCO, DefBranch, "
                                  "DefWH, EMail, CellNo, PswdDate) VALUES (%1, %2, %3, N'CASH', N'A', %4, %5, %5, %6, "
                                  "%7, %8)")
                       .arg(sqlText(user), sqlText(p.full()), sqlText(QStringLiteral("PW%1").arg(n)), sqlText(co),
                            sqlText(branch), sqlText(demoEmail(p.first + QLatin1Char('.') + p.last, "staff")),
                            sqlText(demoPhone(rng, QStringLiteral("082"))), sqlText(d(ctx.today.addDays(-rng.between(1, 200))))));
            sink(QStringLiteral("INSERT INTO SysUserComp (UserCode, CO, Branch) VALUES (%1, %2, %3)")
                       .arg(sqlText(user), sqlText(co), sqlText(branch)));
            for (int no = 2; no <= 30; ++no)
                if (rng.chance(0.5))
                    usr(branch.toLatin1().constData(), user, "REP", no, rng.chance(0.5) ? "Y" : "S");
        }
    }
}

void generateEmployees(const GenContext& ctx, const StatementSink& sink) {
    const QString co = companyOf(ctx);
    DemoRandom rng = ctx.random(QStringLiteral("employees-") + co);
    const QDate today = ctx.today;
    int n = 0;
    for (const QString& branch : branchesOf(ctx)) {
        const int count = 4 * ctx.scale;
        for (int i = 0; i < count; ++i) {
            ++n;
            const PersonName p = demoPerson(rng);
            QString birth;
            if (i == 0 && branch != QLatin1String("HO")) {
                // Born on this day in a leap year, so 29 February works too.
                birth = d(QDate(1988, today.month(), today.day()));
            } else if (i == 1 && branch == QLatin1String("01")) {
                // Captured in the day-first form by an older till: never
                // matches the birthday query.
                birth = QDate(1991, today.month(), today.day() > 28 ? 28 : today.day()).toString(QStringLiteral("dd/MM/yyyy"));
            } else {
                QDate b;
                do {
                    b = QDate(int(rng.between(1960, 2004)), 1, 1).addDays(rng.between(0, 364));
                } while (b.month() == today.month() && b.day() == today.day());
                birth = d(b);
            }
            sink(QStringLiteral("INSERT INTO EMPMaster (CO, Branch, EmplNo, EmplName, BirthDate, IDNo, Telephone, CellPhone) "
                                  "VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                       .arg(sqlText(co), sqlText(branch), sqlText(QStringLiteral("E%1").arg(n, 4, 10, QLatin1Char('0'))),
                            sqlText(p.full()), sqlText(birth),
                            sqlText(QStringLiteral("%1").arg(rng.between(6000000000000LL, 9999999999999LL))),
                            sqlText(demoPhone(rng)), sqlText(demoPhone(rng, QStringLiteral("083")))));
        }
    }
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoSession) {
    registerGenerator({"parameter_definitions", &generateParameterDefinitions, {"common"},
        {"vcSysParmControl"},
        {}});
    registerGenerator({"access_definitions", &generateAccessDefinitions, {"common"},
        {"vcSysAccess"},
        {}});
    registerGenerator({"periods", &generatePeriods, {"company"},
        {"SysAP"},
        {}});
    registerGenerator({"access_grants", &generateAccessGrants, {"company"},
        {"SYSGrpAccess", "SysUser", "SYSUserAccess", "SysUserComp"},
        {}});
    registerGenerator({"employees", &generateEmployees, {"company"},
        {"EMPMaster"},
        {}});
}

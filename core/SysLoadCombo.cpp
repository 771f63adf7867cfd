/*
 * Turns a list key and a few filters into a SELECT and fills a drop-down list from its rows.
 * Static tables describe the statement of each key; the build functions look up the key, collect
 * conditions through applyRules and return the SQL, and the load functions run it and add the
 * entries. The company and branch come from session globals, and sld_LoadCombo fills in blank
 * lookup values before it builds. Failures while reading raise LookupError in the sld_ loaders,
 * whereas slc_LoadCombo shows a message box and carries on.
 */
#include "core/SysLoadCombo.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysLoadData.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace {

// The unit name that slc_LoadCombo passes to its error box; the sld_ loaders report
// kUnitSysLoadData through readError instead.
constexpr const char* kUnitSysLoadCommon = "SysLoadCommon";

struct Filters {
    // Slot 0 stays empty so that the index equals the number written in a rule. The index is not
    // checked, so a rule may name F1 to F5 at most.
    QString f[6];  // [1]..[5]
    const QString& operator[](int i) const { return f[i]; }
};

// Used just for the decision; a filter that passes goes into the SQL untrimmed.
bool nonBlank(const QString& s) { return !s.trimmed().isEmpty(); }

// Company and branch conditions of a key.
enum class Co { None, Lookup, Session, F1OrLookup };
// brValue turns these into a branch code, as coValue does for Co. A new enumerator needs its own
// case there, or the condition compares with an empty string.
enum class Br { None, Lookup, Session, Stock, F2OrLookup };

using CustomBuild = QString (*)(const Filters&);

// One key: the SELECT is built from the pieces, the conditions joined by
// AND. Rules, separated by ";":
//   F<n>?Col       Col = Filter<n> when Filter<n> is non-blank
//   F<n>=Col       Col = Filter<n> always
//   F<n>~Col       Col = Filter<n>, '' when Filter<n> is blank
//   F<n>:L=cond|.. the condition of the letter Filter<n> equals exactly
//   cond           a fixed condition
struct ComboKey {
    // Rows are filled by position, so a new field belongs at the end with a default. The defaults
    // make a four-value row complete: SYSBUYER reads BuyerCode and BuyerName WITH (NOLOCK) for the
    // company in gLookupCO, ordered by BuyerCode.
    const char* key;
    bool exact;  // spelled exactly; every other key matches in any case
    const char* columns;
    const char* table;
    Co co = Co::Lookup;
    Br br = Br::None;
    const char* rules = "";
    const char* order = nullptr;  // null: the first column; "": no ordering
    bool callerOrder = false;     // a non-blank Filter3 replaces the ordering
    bool nolock = true;
    // When set, this function builds the whole statement and buildKey looks at none of the other
    // pieces; that is why such rows can leave columns and table empty.
    CustomBuild custom = nullptr;
};

// A blank first filter falls back to the lookup company under F1OrLookup. The empty result for
// None is not used, since buildKey adds no company condition then.
QString coValue(Co co, const Filters& f) {
    switch (co) {
        case Co::Lookup: return gLookupCO;
        case Co::Session: return gCO;
        case Co::F1OrLookup: return nonBlank(f[1]) ? f[1] : gLookupCO;
        case Co::None: break;
    }
    return QString();
}

// Works like coValue, except that the caller's own choice comes from the second filter, because
// the first one holds the company in keys such as POSTILLMASTER.
QString brValue(Br br, const Filters& f) {
    switch (br) {
        case Br::Lookup: return gLookupBranch;
        case Br::Session: return gBranch;
        case Br::Stock: return gStockBranch;
        case Br::F2OrLookup: return nonBlank(f[2]) ? f[2] : gLookupBranch;
        case Br::None: break;
    }
    return QString();
}

// Caller orderings are code constants: a plain list of column names, each
// optionally ASC or DESC, with or without the ORDER BY in front.
QString callerOrdering(const QString& fragment) {
    // The ordering goes into the SQL without quotes, so nothing but column names, an optional
    // table prefix, brackets and ASC or DESC may pass. Functions, column numbers and comments do
    // not match and end in std::invalid_argument.
    static const QRegularExpression plain(
        QStringLiteral(R"(^\s*(ORDER\s+BY\s+)?((\[?[A-Za-z_]\w*\]?\.)?\[?[A-Za-z_]\w*\]?(\s+(ASC|DESC))?)"
                       R"((\s*,\s*(\[?[A-Za-z_]\w*\]?\.)?\[?[A-Za-z_]\w*\]?(\s+(ASC|DESC))?)*)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = plain.match(fragment);
    if (!m.hasMatch())
        throw std::invalid_argument(
            QStringLiteral("sld_BuildComboSQL: the ordering \"%1\" is not a list of columns").arg(fragment).toStdString());
    // Group 2 is the list without its ORDER BY, so the words appear once whether or not the caller
    // wrote them: "order by T0.Name desc, [Code]" and "T0.Name desc, [Code]" give the same text.
    return QStringLiteral(" ORDER BY ") + m.captured(2);
}

// Appends conditions to where in the order of the rules and leaves the joining to whereText. Rules
// are split at ";", so a condition cannot contain one.
void applyRules(const char* rules, const Filters& f, QStringList& where) {
    const QStringList parts = QString::fromLatin1(rules).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& rule : parts) {
        // A leading F and a digit mark a filter rule, so a fixed condition must not start that
        // way. Other text, such as Status = 'A', goes in unchanged.
        if (rule.size() > 3 && rule[0] == QLatin1Char('F') && rule[1].isDigit()) {
            // For "F1?ModCode" and Filter1 "GL" the digit picks f[1], the operator is "?" and the
            // rest is "ModCode", which gives ModCode = 'GL'.
            const QString& v = f[rule[1].digitValue()];
            const QChar op = rule[2];
            const QString rest = rule.mid(3);
            // The operators differ on a blank filter: "?" drops the condition and lists all rows,
            // "=" compares with the filter as it came, and "~" compares with '' even when the
            // filter holds blanks.
            if (op == QLatin1Char('?')) {
                if (nonBlank(v)) where << rest + QStringLiteral(" = ") + sg_Quoted(v);
            } else if (op == QLatin1Char('=')) {
                where << rest + QStringLiteral(" = ") + sg_Quoted(v);
            } else if (op == QLatin1Char('~')) {
                where << rest + QStringLiteral(" = ") + sg_Quoted(nonBlank(v) ? v : QString());
            } else if (op == QLatin1Char(':')) {
                for (const QString& alt : rest.split(QLatin1Char('|'))) {
                    // The first "=" ends the letter, so the condition can hold its own. In
                    // "1=TxTpType = 'S'" the letter is 1 and the condition is TxTpType = 'S'.
                    const int eq = alt.indexOf(QLatin1Char('='));
                    // A filter that equals none of the letters adds no condition, so the list is
                    // then not narrowed at all. The comparison is case-sensitive and untrimmed.
                    if (eq > 0 && alt.left(eq) == v) where << alt.mid(eq + 1);
                }
            }
            continue;
        }
        where << rule;
    }
}

QString whereText(const QStringList& where) {
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

// Conditions go in the order company, branch, rules. The WITH (NOLOCK) hint has to follow the
// table name directly, so it is added before the WHERE.
QString buildKey(const ComboKey& k, const Filters& f) {
    if (k.custom) return k.custom(f);
    QStringList where;
    if (k.co != Co::None) where << QStringLiteral("CO = ") + sg_Quoted(coValue(k.co, f));
    if (k.br != Br::None) where << QStringLiteral("Branch = ") + sg_Quoted(brValue(k.br, f));
    applyRules(k.rules, f, where);
    QString sql = QStringLiteral("SELECT ") + QLatin1String(k.columns) + QStringLiteral(" FROM ") + QLatin1String(k.table);
    if (k.nolock) sql += QStringLiteral(" WITH (NOLOCK)");
    sql += whereText(where);
    // Filter3 is an ordering only for keys that set callerOrder; SYSWH, for instance, uses it as a
    // status filter through its rules instead.
    if (k.callerOrder && nonBlank(f[3])) {
        sql += callerOrdering(f[3]);
    } else if (!k.order) {
        // Takes the text up to the first comma as the ordering, so a first column with an alias or
        // a comma inside needs an explicit order, as STKMSTSPLITCODES has.
        QString first = QString::fromLatin1(k.columns).section(QLatin1Char(','), 0, 0).trimmed();
        // DISTINCT belongs to the SELECT and not to the column: "DISTINCT Code, Description" must
        // order by Code alone.
        if (first.startsWith(QLatin1String("DISTINCT "), Qt::CaseInsensitive)) first = first.mid(9).trimmed();
        sql += QStringLiteral(" ORDER BY ") + first;
    } else if (*k.order) {
        sql += QStringLiteral(" ORDER BY ") + QLatin1String(k.order);
    }
    return sql;
}

// ---- the keys that do not fit the pattern ----

QString buildSysBranch(const Filters& f) {
    QStringList where;
    // With "*ALL*" as the lookup company, the trading branches of all companies are listed and
    // both filters are ignored.
    if (gLookupCO.trimmed() != QLatin1String("*ALL*")) {
        where << QStringLiteral("CO = ") + sg_Quoted(gLookupCO);
        if (nonBlank(f[1])) where << QStringLiteral("TradingBranch = ") + sg_Quoted(f[1]);
        // "X" means everything except category H; another non-blank value selects just that
        // category, and a blank one selects all.
        if (f[2] == QLatin1String("X"))
            where << QStringLiteral("BranchCategory <> 'H'");
        else if (nonBlank(f[2]))
            where << QStringLiteral("BranchCategory = ") + sg_Quoted(f[2]);
    } else {
        where << QStringLiteral("TradingBranch = 'Y'");
    }
    return QStringLiteral("SELECT Branch, ShortName FROM SysBranch WITH (NOLOCK)") + whereText(where) +
           QStringLiteral(" ORDER BY DisplaySeq, Branch");
}

QString buildTxanSMS(const Filters& f) {
    QString sql = QStringLiteral(
        "SELECT S.TxTp, T.TxTpDesc FROM SysTxanSMS S WITH (NOLOCK) INNER JOIN SysTxTp T ON T.TxTp = S.TxTp");
    // "U" also brings in the rows of type O, while another non-blank type selects only itself. A
    // blank filter lists all types. The inner join leaves out transaction types that SysTxTp does
    // not hold.
    if (f[1] == QLatin1String("U"))
        sql += QStringLiteral(" WHERE S.MsgType IN ('U', 'O')");
    else if (nonBlank(f[1]))
        sql += QStringLiteral(" WHERE S.MsgType = ") + sg_Quoted(f[1]);
    return sql + QStringLiteral(" ORDER BY S.TxTp");
}

// Reads the session company and branch, not the lookup ones. The technician condition is added
// even for a blank filter, which then matches only an empty TechCode.
QString buildTechBillCodes(const Filters& f) {
    QString sql = QStringLiteral(
                      "SELECT B.BillCode, C.Description FROM SVMTechBillCodes B WITH (NOLOCK)"
                      " INNER JOIN SysCodeMaster C ON C.CO = B.CO AND C.CodeType = 'SVMBIL' AND C.Code = B.BillCode"
                      " WHERE B.CO = ") +
                  sg_Quoted(gCO) + QStringLiteral(" AND B.Branch = ") + sg_Quoted(gBranch) +
                  QStringLiteral(" AND B.TechCode = ") + sg_Quoted(f[1]);
    // buildKey does not apply callerOrder to custom keys, so Filter3 is handled here and goes
    // through the same check of column names.
    return sql + (nonBlank(f[3]) ? callerOrdering(f[3]) : QStringLiteral(" ORDER BY B.BillCode"));
}

// Serves two steps of a choice: without a first filter it lists companies, and with a company in
// it, the branches of that company. With distinctCompanies, a company that has several store rows
// appears once.
QString vipStores(const char* table, const Filters& f, bool distinctCompanies) {
    if (nonBlank(f[1]))
        return QStringLiteral("SELECT Branch, BRName FROM ") + QLatin1String(table) +
               QStringLiteral(" WITH (NOLOCK) WHERE CO = ") + sg_Quoted(f[1]) + QStringLiteral(" ORDER BY Branch");
    return QStringLiteral("SELECT ") + (distinctCompanies ? QStringLiteral("DISTINCT ") : QString()) +
           QStringLiteral("CO, COName FROM ") + QLatin1String(table) + QStringLiteral(" WITH (NOLOCK) ORDER BY CO");
}
QString buildPosVipStores(const Filters& f) { return vipStores("POSVIPStores", f, false); }
QString buildGsmVipStores(const Filters& f) { return vipStores("GSMVIPStores", f, true); }

// Each category with the names of its ancestors, from the top ones down.
QString buildWooCategories(const Filters& f) {
    // The quoted shop ID goes into both halves of the recursive query, so that a category is not
    // joined to a parent with the same number in another shop.
    const QString app = sg_Quoted(f[1]);
    // The first half takes the top categories (Parent = 0) and the second keeps adding children,
    // so Shirts under Clothing gets the path "Clothing -> Shirts". Both halves cast to
    // nvarchar(1000) because SQL Server requires the same column type in the two halves of a
    // recursive query.
    QString sql = QStringLiteral(
                      "WITH CategoryPath (CategoryId, Path) AS ("
                      " SELECT CategoryId, CAST(Name AS nvarchar(1000)) FROM WooCategories"
                      " WHERE AppID = ") +
                  app +
                  QStringLiteral(
                      " AND Parent = 0"
                      " UNION ALL"
                      " SELECT C.CategoryId, CAST(CONCAT(P.Path, ' -> ', C.Name) AS nvarchar(1000))"
                      " FROM WooCategories C INNER JOIN CategoryPath P ON C.Parent = P.CategoryId"
                      " WHERE C.AppID = ") +
                  app + QStringLiteral(") SELECT CategoryId, Path FROM CategoryPath");
    // The filter sits outside the recursion. Inside it, the ancestors would be filtered away and
    // the path of a lower category could not be built.
    if (nonBlank(f[2])) sql += QStringLiteral(" WHERE CategoryId = ") + sg_Quoted(f[2]);
    // A parent's path is the beginning of its children's paths, so this ordering puts the parent
    // ahead of them.
    return sql + QStringLiteral(" ORDER BY Path");
}

constexpr const char* kClaimLetters =
    "F1:S=UpdateStockValue = 'Y'|R=UpdateRebate = 'Y'|P=PriceDifference = 'Y'|O=OtherIncome = 'Y'"
    "|D=SettlementDisc = 'Y'|T=TallyClaim = 'Y'";
constexpr const char* kUsageLetters = "F1:I=Usage IN ('B','I')|O=Usage IN ('B','O')|B=Usage = 'B'";
// Shared by STKUOMCONVERSION and GSMUOMCONVERSION so that both show a conversion alike, for
// example "FROM KG TO G".
constexpr const char* kConversion = "ConversionID, CONCAT('FROM ', FromUnitID, ' TO ', ToUnitID) AS ConversionPath";

// The search takes the first match, so a key must not repeat, not even in another case, unless
// both rows are exact. Filters that a row does not name in its rules, company, branch or ordering
// have no effect on its statement.
const std::vector<ComboKey>& companyKeys() {
    using C = Co;
    using B = Br;
    // Built on the first call and kept for the life of the process, which keeps the pointers
    // returned by findKey valid.
    static const std::vector<ComboKey> keys = {
        // the keys the report forms pass
        {"SYSBRANCH", false, "Branch, ShortName", "SysBranch", C::None, B::None, "", "", false, true, buildSysBranch},
        {"SYSCOMPANY", false, "CO, COName", "SysCompany", C::None},
        {"SYSWH", false, "WH, WHName", "SYSWH", C::Lookup, B::F2OrLookup, "F3?WHStatus"},
        {"SYSSALESREPS", false, "RepCode, RepName", "SYSSALESREPS", C::Lookup, B::F2OrLookup},
        {"SYSBUYER", false, "BuyerCode, BuyerName", "SYSBUYER"},
        {"SYSPRICES", false, "PriceCode, Description", "SysPrices"},
        {"SYSUSER", false, "UserCode, UserName", "SYSUSER", C::None},
        {"SYSTXTP", false, "TxTp, TxTpDesc", "SysTxTp", C::None, B::None, "F1?ModCode;F2:0=TxTpType = 'N'|1=TxTpType = 'S'|2=TxTpType = 'X'|3=AllowGL = 'Y'"},
        {"SYSCODEMASTER", false, "Code, Description", "SYSCodeMaster", C::Lookup, B::None, "F1=CodeType;F2:N=UserFld3 <> 'N'", nullptr, true},
        {"SYSREPACCESSLEVEL", false, "AccessLevel, Description", "SysRepAccessLevel", C::None},
        {"CRDBUYERS", false, "BuyerCode, BuyerName", "CRDBUYERS", C::Lookup, B::None, "F1?BuyerType"},
        {"CRDCATEGORY", false, "Category, Description", "CRDCategory"},
        {"CRDCLAIMRSN", false, "ClaimCode, Description", "CRDCLAIMRSN", C::Lookup, B::None, kClaimLetters},
        {"CRDGROUPS", false, "GroupCode, Description", "CRDGROUPS"},
        {"CRDREBATECODE", false, "RebateCode, Description", "CRDRebateCode"},
        {"DEBGROUP", false, "CustGroup, Description", "DEBGROUP"},
        {"FLTVEHICLES", false, "LicenseNo, Description", "FLTVehicles", C::Session, B::None, "", "Description"},
        {"POSTILLMASTER", false, "TillNo, Name", "POSTillMaster", C::F1OrLookup, B::F2OrLookup},
        // company system tables
        {"SYSBANK", false, "Name, Code", "SYSBANK", C::Lookup, B::None, "", "Name"},
        {"SYSBUDGETPERIODS", false, "BudYear, CONCAT(FromAP, ' to ', ToAP) AS Period", "SYSBudgetPeriods", C::Lookup, B::None, "F1=ModCode"},
        {"SYSFORMS", false, "FormCode, FormName", "SysForms", C::None},
        {"SYSCURRENCYMST", false, "CCYCode, CCYName", "SYSCurrencyMst", C::None},
        {"SYSMESSAGE", false, "MsgCode, MsgName", "SYSMESSAGE", C::Lookup, B::None, "F1?Branch;F2?ModCode"},
        {"SYSTENDER", false, "TenderType, TenderDesc", "SYSTENDER"},
        {"SYSCSVTEMPLATEHDR", false, "Code, Description", "SYSCSVTemplateHdr", C::None, B::None, "F1?TemplateCode"},
        {"SYSUSERGROUP", false, "UserGroup, GroupDesc", "SYSUSERGROUP"},
        {"SYSTAX", false, "TaxCode, TaxDesc, TaxRate, FromDate, ToDate, Usage", "SysTax", C::None, B::None, kUsageLetters, "SeqNo"},
        {"SYSREPIMAGES", false, "ImageCode, ImageName", "SYSRepImages", C::None},
        {"SYSTXANSMS", false, "", "", C::None, B::None, "", "", false, true, buildTxanSMS},
        {"SYSAPPSETTINGS", false, "RecID, StoreURL", "SysAppSettings", C::None, B::None, "AppActive = 'Y';F1?Platform"},
        {"SYSCOUNTRYMST", false, "Code2, CountryName", "SysCountryMst", C::None, B::None, "", "CountryName"},
        {"SYSLANGUAGEMST", false, "CultureCode, LanguageName", "SysLanguageMst", C::None, B::None, "F1?CountryCode", "Code1"},
        {"SYSPAYMENTMETHODS", false, "MethodID, Description", "SysPaymentMethods", C::None, B::None, "", "Description"},
        // stock
        {"STKDEPT", false, "DeptCode, Description", "STKDept", C::Lookup, B::None, "", "Description"},
        {"STKSUBDEPT", false, "SubDept, Description", "STKSubDept", C::Lookup, B::None, "F1=DeptCode"},
        {"PACKSIZES", false, "PackSize, Description", "STKPACK"},
        {"STKMSTGLPOSTGROUP", false, "GroupCode, Description", "STKMstGLPostGroup"},
        {"STKMSTSPLITCODES", false, "LTRIM(RTRIM(CAST(SplitCode AS nvarchar(20)))) AS SplitCode, Description1", "STKMstSplitCodes", C::Lookup, B::None, "F1=StockCode;F2=LinkCode", "SplitCode"},
        {"STKPROPERTY", false, "PropCode, PropDescription", "STKProperty", C::Lookup, B::None, "F1=PropNo"},
        {"STKPRODGROWERS", false, "GrowerCode, GrowerName", "STKProdGrowers", C::Lookup, B::Stock},
        {"STKPRODSITES", false, "SiteCode, SiteName", "STKProdSites", C::Lookup, B::Stock},
        {"STKVCATVECHTYPE", false, "VCTCode, VCTDesc", "STKVCATVechType", C::Lookup, B::Stock},
        {"STKBRANDS", false, "BrandID, BrandName", "STKBrands", C::Lookup, B::None, "F1~ParentID"},
        {"STKUOMUNITS", false, "UnitID, UnitName", "STKUOMUnits"},
        {"STKUOMCONVERSION", false, kConversion, "STKUOMConversion"},
        {"STKUOMCONTAINER", false, "ContainerID, Name", "STKUOMContainer"},
        {"STKUOMPACKAGE", false, "PackageID, Name", "STKUOMPackage"},
        {"STKMANUFACTURERS", false, "ManufCode, ManufName", "STKManufacturers"},
        // creditors and purchasing
        {"CRDFILECATS", false, "CatCode, Description", "CRDFILECATS"},
        {"PURCARDRULE", false, "RuleCode, Description", "PURCARDRULE", C::Lookup, B::None, "", ""},
        {"PUROCFORMULA", false, "FormulaCode, Description", "PUROCFormula", C::Session},
        // debtors
        {"DEBPROVINCEMST", false, "ProvCode, Description", "DEBProvinceMst", C::Session},
        {"DEBMUNICIPALMST", false, "MunCode, Description", "DEBMunicipalMst", C::Session},
        {"DEBAREA", false, "Area, Description", "DEBAREA"},
        {"DEBCATEGORY1", false, "Category1, Description", "DEBCategory1", C::Lookup, B::None, "F1?CustGroup"},
        {"DEBCATEGORY2", false, "Category2, Description", "DEBCATEGORY2", C::Lookup, B::None, "F1?Category"},
        {"DEBREGION", false, "REGION, DESCRIPTION", "DEBREGION"},
        {"DEBROUTE", false, "ROUTE, DESCRIPTION", "DEBROUTE"},
        {"DEBCRMMASTER", false, "CRMCODE, CRMNAME", "DEBCRMMASTER", C::Lookup, B::None, "F1?DefBranch"},
        {"DEBCITYMST", false, "CityName, CityCode", "DEBCityMst", C::Session, B::None, "", "CityCode"},
        // general ledger
        {"GLGBANKMASTER", false, "BankCode, BankName", "GLGBankMaster"},
        {"GLGACCCATEGORY", false, "GLCategory, Description", "GLGAccCategory"},
        {"GLGCBTXTP", false, "TxTp, Description, DrCr", "GLGCBTXTP", C::None},
        {"GLGCOSTCENTERMASTER", false, "CostCenter, Description", "GLGCOSTCENTERMASTER"},
        {"GLGCALENDAR", false, "GLYear, CONCAT(CAST(FromAP AS varchar(6)), ' - ', CAST(ToAP AS varchar(6))) AS Period", "GLGCALENDAR", C::Session, B::None, "", "GLYear DESC"},
        // tills and loyalty
        {"POSCASHIERS", false, "Name, EmplNo", "POSCashiers", C::Session, B::Session, "Status = 'A'", "Name"},
        {"POSVIPCARDTYPES", false, "CardType, Description", "POSVIPCardTypes", C::Session},
        {"POSVIPCATEGORY", false, "VIPCatCode, Description", "POSVIPCategory", C::Session},
        {"POSVIPCONTRACTS", false, "VIPContCode, Description", "POSVIPContracts", C::Session},
        {"POSVIPGRADES", false, "VIPGradeCode, Description", "POSVIPGrades", C::Session},
        {"POSVIPPACKAGE", false, "VIPPackCode, Description", "POSVIPPackage", C::Session},
        {"POSCOFTILLMST", false, "COFTillNo, Name", "POSCOFTillMst", C::Session, B::Session},
        {"POSVIPSTORES", false, "", "", C::None, B::None, "", "", false, true, buildPosVipStores},
        {"POSVIPPROGRESS", false, "DISTINCT Code, Description", "POSVIPPROGRESS", C::None},
        // service, workshop and repair
        {"SVMTECHMASTER", false, "TechCode, TechName", "SVMTechMaster", C::Session, B::Session, "", "TechName"},
        {"SVMPROJECTMST", false, "ProjCode, ProjName", "SVMProjectMst", C::Session, B::Session, "Status = 'O'", "ProjName"},
        {"SVMTIMESHEETCATS", false, "CatCode, Description", "SVMTimeSheetCats", C::Session, B::None, "F1?BusLineCode"},
        {"SVMTECHBILLCODES", false, "", "", C::None, B::None, "", "", false, true, buildTechBillCodes},
        {"SVMLINEOFBUSMST", false, "DISTINCT BusLineCode, Description", "SVMLineOfBusMst", C::Session, B::None, "F1?BusLineCode", nullptr, true, false},
        {"WKSLOCATION", false, "LocnCode, Description", "WKSLocation", C::Session, B::Session},
        {"WKSCOURIERMST", false, "CourierCode, Name", "WKSCourierMst", C::Session, B::Session},
        {"WKSNOTESTEMPLATES", false, "NoteType, Notes", "WKSNotesTemplates", C::Session, B::Session},
        {"WKSSTATUS", false, "Status, Description", "WKSStatus", C::Session, B::Session},
        {"WKSTECHNICIAN", false, "TechCode, TechName", "WKSTechnician", C::Session, B::Session, "F1?TechType"},
        {"WKSCHECKLISTHDR", false, "CheckListCode, CheckListName", "WKSCheckListHdr", C::Session, B::Session},
        {"CROCODEMASTER", false, "Code, Description", "CROCodeMaster", C::Session, B::None, "F1?CodeType"},
        {"CROTECHMST", false, "TechCode, TechName", "CROTechMst", C::Session},
        {"CROPROCESSMST", false, "ProcessCode, Description", "CROProcessMst", C::Session, B::None, "", "ProcessSeq"},
        // global stock master copies
        {"GSMCRDCATEGORY", false, "Category, Description", "GSMCRDCategory", C::None},
        {"GSMCRDCLAIMRSN", false, "ClaimCode, Description", "GSMCRDClaimRsn", C::None},
        {"GSMCRDGROUPS", false, "GroupCode, Description", "GSMCRDGroups", C::None},
        {"GSMCRDREBATECODE", false, "RebateCode, Description", "GSMCRDREBATECODE", C::None},
        {"GSMVIPCARDTYPES", false, "CardType, Description", "GSMVIPCardTypes", C::None},
        {"GSMVIPCATEGORY", false, "VIPCatCode, Description", "GSMVIPCategory", C::None},
        {"GSMVIPCONTRACTS", false, "VIPContCode, Description", "GSMVIPContracts", C::None},
        {"GSMVIPGRADES", false, "VIPGradeCode, Description", "GSMVIPGrades", C::None},
        {"GSMVIPPACKAGE", false, "VIPPackCode, Description", "GSMVIPPackage", C::None},
        {"GSMVIPPROGRESS", false, "DISTINCT Code, Description", "GSMVIPPROGRESS", C::None},
        {"GSMVIPSTORES", false, "", "", C::None, B::None, "", "", false, true, buildGsmVipStores},
        {"GSMBRANDS", false, "BrandID, BrandName", "GSMBrands", C::None, B::None, "F1~ParentID"},
        {"GSMUOMUNITS", false, "UnitID, UnitName", "GSMUOMUnits", C::None},
        {"GSMUOMCONVERSION", false, kConversion, "GSMUOMConversion", C::None},
        {"GSMUOMCONTAINER", false, "ContainerID, Name", "GSMUOMContainer", C::None},
        {"GSMUOMPACKAGE", false, "PackageID, Name", "GSMUOMPackage", C::None},
        {"GSMMSTSPLITCODES", false, "LTRIM(RTRIM(CAST(SplitCode AS nvarchar(20)))) AS SplitCode, Description1", "STKMstSplitCodes", C::None, B::None, "F1=StockCode;F2=LinkCode", "SplitCode"},
        // web shop link, spelled exactly
        {"SysMstMetaData", true, "FieldName, Description", "SysMstMetaData", C::None, B::None, "F1=AppID;F2?TxTp", "FieldName"},
        {"WooAttributes", true, "AttributeId, Name", "WooAttributes", C::None, B::None, "F1=AppID", "Name"},
        {"WooAttributeTerms", true, "TermId, Name", "WooAttributeTerms", C::None, B::None, "F1=AppID;F2?AttributeId", "Name"},
        {"WooTags", true, "TagId, Name", "WooTags", C::None, B::None, "F1=AppID;F2?TagId", "Name"},
        {"WooShippingClasses", true, "ShippingId, Name", "WooShippingClasses", C::None, B::None, "F1=AppID", "Name"},
        {"WooCategories", true, "", "", C::None, B::None, "", "", false, false, buildWooCategories},
    };
    return keys;
}

// Returns a pointer into the table, or null for an unknown key. The caller does not own it.
const ComboKey* findKey(const std::vector<ComboKey>& keys, const QString& key) {
    for (const auto& k : keys) {
        const QLatin1String name(k.key);
        // "sysbank" finds SYSBANK, but "wootags" does not find WooTags, because that row asks for
        // the exact spelling.
        if (k.exact ? key == name : key.compare(name, Qt::CaseInsensitive) == 0) return &k;
    }
    return nullptr;
}

// ---- single-column keys ----

struct SingleKey {
    const char* key;
    bool upperCased;  // matched upper-cased; the others in any case (the same, for ASCII keys)
    const char* column;
    const char* table;
    // sld_BuildSingleComboSQL handles Lookup and Session here; the other values add no company
    // condition.
    Co co;
    const char* extra;  // further conditions (rules as above)
    const char* order;  // null: the column itself
};

// A key can read differently here than in companyKeys: SYSBANK lists the banks of all companies,
// while the two-column list with that key is limited to the lookup company. Look in the table that
// belongs to the loader being called.
const std::vector<SingleKey>& singleKeys() {
    static const std::vector<SingleKey> keys = {
        {"SYSCODEMASTER", true, "Description", "SysCodeMaster", Co::None, "F1=CodeType", nullptr},
        {"SYSCRDPAYMTHD", true, "PayMthd", "SysCrdPayMthd", Co::None, "", nullptr},
        {"SYSCARDTYPES", true, "CardType", "SysCardTypes", Co::None, "", nullptr},
        {"SYSBANK", true, "Name", "SysBank", Co::None, "", nullptr},
        {"STKPACK", true, "PACKSIZE", "STKPack", Co::Lookup, "", nullptr},
        {"DEBMstAddresses", false, "Description", "DEBMstAddresses", Co::Session, "", "RecID"},
        {"DebGroup", false, "CustGroup", "DebGroup", Co::Session, "", "RecID"},
        {"DebCategory1", false, "Category1", "DebCategory1", Co::Session, "", "RecID"},
        {"woo_customeraddress", false, "address_1", "woo_customeraddress", Co::None, "F1=id", nullptr},
    };
    return keys;
}

// ---- common-database keys ----

struct CommonKey {
    const char* key;
    bool exact;
    const char* columns;
    const char* table;
    bool suite;  // Suite = gSuite
    const char* rules;
    // Must be set in each row, since slc_BuildComboSQL writes it without a test for null and has
    // no default column to fall back on.
    const char* order;
};

// The filter numbers are part of a key's contract with its callers: VCMODULES takes its letter in
// Filter2 and does not use Filter1, while VCSYSTXTP takes a module in Filter1 and the letter in
// Filter2.
const std::vector<CommonKey>& commonKeys() {
    static const std::vector<CommonKey> keys = {
        {"VCSYSSUITE", false, "Suite, SuiteName", "vcSysSuite", false, "", "Suite"},
        {"VCSVRCATEGORY", false, "SvrCatCode, SvrCatDesc", "vcSvrCategory", true, "", "SvrCatCode"},
        {"VCCOMPANY", false, "CO, COName", "vcCompany", false, "F1?CODBDBase", "CO"},
        {"VCBRANCH", false, "Branch, BRName", "vcBranch", false, "F1?CO", "Branch"},
        {"VCMODULES", false, "ModCode, ModName", "vcModules", true,
         "F2:M=MonthEnd = 'Y'|D=Display = 'Y'|S=Swop = 'Y'|G=ProcessGL = 'Y'", "ModCode"},
        {"VCSYSTXTP", false, "TxTp, TxTpDesc", "vcSysTxTp", true,
         "F1?ModCode;F2:0=TxTpType = 'N'|1=TxTpType = 'S'|2=TxTpType = 'X'|3=AllowGL = 'Y'", "TxTp"},
        {"VCSETTINGS", false, "DisplayName, DBType", "vcSettings", true, "F1?DBType;F2?SvrCatCode", "DisplaySeq"},
        {"VCVATFORM", false, "VatBoxNo, Description", "vcVATForm", false, "SectionTotal <> 'Y'", "VATBoxNo"},
        {"VCSYSSQLDRIVERS", false, "SQLDriver, Description", "vcSysSQLDrivers", false, "", "SQLDriver"},
        {"VCBANKMASTER", false, "BankCode, BankName", "vcBankMaster", false, "", "BankCode"},
        {"VCBANKSTMCATS", false, "CatCode, Description", "vcBankSTMCats", false, "F1?BankCode", "CatCode"},
        {"VCBANKSTMSUBCATS", false, "SubCatCode, Description", "vcBankSTMCats", false, "F1?BankCode;F2?CatCode", "SubCatCode"},
        {"VCBANKSTMSOURCE", false, "SourceCode, Description", "vcBankSTMSource", false, "F1?BankCode", "SourceCode"},
        {"VCCSVTEMPLATECODES", false, "TemplateCode, TemplateName", "vcCSVTemplateCodes", false, "F1?TemplateCode", "TemplateCode"},
        {"VCCSVTEMPLATEFIELDS", false, "ColName, ColDesc", "vcCSVTemplateFields", false, "F1?TemplateCode", "TemplateCode"},
        {"vcSysDevices", false, "DeviceCode, DeviceName", "vcSysDevices", false, "F1?DeviceCode", "DeviceCode, DeviceName"},
        {"vcSysCurrencyMst", true, "CCYCode, CCYName", "vcSysCurrencyMst", false, "", "CCYCode"},
        {"vcSysCountryMst", true, "Code2, CountryName", "vcSysCountryMst", false, "", "CountryName"},
        {"vcSysLanguageMst", true, "CultureCode, LanguageName", "vcSysLanguageMst", false, "F1?CountryCode", "Code1"},
        {"vcSysPaymentMethods", true, "MethodID, Description", "vcSysPaymentMethods", false, "", "Description"},
    };
    return keys;
}

// Turns a database NULL into empty text, so the entries can be joined without a test for each
// field.
QString fieldText(const BrtField& f) { return f.IsNull() ? QString() : f.AsString(); }

// The result has the form [unit.routine] SQL Error reading object "SYSBANK". followed by a
// carriage return and the cause. The object is joined on outside arg(), so a percent sign in it is
// not taken for a placeholder.
QString readError(const char* routine, const QString& object, const QString& message) {
    return QStringLiteral("[%1.%2] SQL Error reading object ").arg(QLatin1String(kUnitSysLoadData), QLatin1String(routine)) +
           QLatin1Char('"') + object + QStringLiteral("\".") + QLatin1Char('\r') + message;
}

QString messageOf(const std::exception& e) {
    // A database error carries its text in message(); other exceptions have just what(). The
    // pointer form of dynamic_cast gives null instead of throwing when the type differs.
    if (auto* db = dynamic_cast<const brt::db::DbError*>(&e)) return db->message();
    return QString::fromStdString(e.what());
}

// Call this after the entries are in, because it reads the item count. A short list opens just as
// tall as it needs, and a long one stops at kComboMaxDropDown.
void setDropDown(ComboSink& combo) { combo.setDropDownCount(std::min(combo.itemCount(), kComboMaxDropDown)); }

}  // namespace

// Whole values lose their decimals: 15.0 gives "15", and 14.5 stays "14.5". The limit of 1e15
// keeps the conversion to qint64 in range; larger or fractional values are written with up to 15
// significant digits.
QString sld_ShortNumber(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

void sld_AddFirstEntry(ComboSink& combo, const QString& firstEntry) {
    // The codes are compared trimmed but in exact case. "*NEW*" adds two entries, so the first row
    // from the database then has index 2.
    const QString e = firstEntry.trimmed();
    if (e == QLatin1String("N")) return;
    if (e == QLatin1String("*BLANK*")) {
        combo.addItem(QStringLiteral(" "));
    } else if (e == QLatin1String("*NEW*")) {
        combo.addItem(QStringLiteral(" "));
        combo.addItem(QStringLiteral("<Add New>"));
    } else {
        // Other text becomes the label of the entry for everything: "Branches" gives "*ALL* -
        // Branches". Empty text also ends up here, so pass "N" to get no first entry.
        combo.addItem(QStringLiteral("*ALL* - ") + firstEntry);
    }
}

// Returns empty text for an unknown key and throws std::invalid_argument when Filter3 is used as
// an ordering and is not a list of columns. It reads the lookup globals as they stand; only the
// loaders fill them in.
QString sld_BuildComboSQL(const QString& key, const QString& filter1, const QString& filter2, const QString& filter3,
                          const QString& filter4, const QString& filter5) {
    const ComboKey* k = findKey(companyKeys(), key);
    if (!k) return QString();
    Filters f;
    f.f[1] = filter1;
    f.f[2] = filter2;
    f.f[3] = filter3;
    f.f[4] = filter4;
    f.f[5] = filter5;
    return buildKey(*k, f);
}

QStringList sld_ComboKeys() {
    QStringList out;
    for (const auto& k : companyKeys()) out << QLatin1String(k.key);
    return out;
}

void sld_LoadCombo(const QString& key, ComboSink& combo, const QString& firstEntry, const QString& filter1,
                   const QString& filter2, const QString& filter3) {
    // The assignment outlasts this call: once filled, the lookup company and branch stay as they
    // are for later lists, even if gCO or gBranch changes afterwards.
    if (gLookupCO.trimmed().isEmpty()) gLookupCO = gCO;
    if (gLookupBranch.trimmed().isEmpty()) gLookupBranch = gBranch;
    // Stands outside the try block, so a rejected ordering leaves as std::invalid_argument and not
    // as LookupError. The list has not been touched at that point.
    const QString sql = sld_BuildComboSQL(key, filter1, filter2, filter3, QString(), QString());
    // An unknown key returns here silently and the list keeps its old entries; sld_LoadSingleCombo
    // clears the list and throws instead.
    if (sql.trimmed().isEmpty()) return;

    combo.clearItems();
    sld_AddFirstEntry(combo, firstEntry);
    // Most keys match in any case, so the special layouts below must be recognised for "SysTax" as
    // well as "SYSTAX".
    const QString upper = key.toUpper();
    try {
        BrtQuery q(QStringLiteral("sldComboQuery"), &gData.Brantel);
        q.SetSQL(sql);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            // Shows the rate as a third part: code 1, Standard and 15.0 give "1 - Standard (15)".
            if (upper == QLatin1String("SYSTAX")) {
                combo.addItem(fieldText(q.FieldByName(QStringLiteral("TaxCode"))) + QStringLiteral(" - ") +
                              fieldText(q.FieldByName(QStringLiteral("TaxDesc"))) + QStringLiteral(" (") +
                              sld_ShortNumber(q.FieldByName(QStringLiteral("TaxRate")).AsFloat()) + QLatin1Char(')'));
            } else if (upper == QLatin1String("GLGCBTXTP")) {
                combo.addItem(fieldText(q.FieldByName(QStringLiteral("TxTp"))) + QStringLiteral(" - ") +
                              fieldText(q.FieldByName(QStringLiteral("Description"))) + QStringLiteral(" (") +
                              fieldText(q.FieldByName(QStringLiteral("DrCr"))) + QLatin1Char(')'));
            } else if (upper == QLatin1String("GLGCALENDAR")) {
                combo.addItem(QString::number(q.FieldByName(QStringLiteral("GLYear")).AsInteger()) + QStringLiteral(" - ") +
                              fieldText(q.FieldByName(QStringLiteral("Period"))));
            } else {
                // Other keys are read by position, so their SELECT must return at least two
                // columns, with the code first and the description second.
                combo.addItem(fieldText(q.Fields(0)) + QStringLiteral(" - ") + fieldText(q.Fields(1)));
            }
        }
    } catch (const std::exception& e) {
        // Rows added before the failure stay in the list, and the drop-down height is not set,
        // because the exception skips the rest.
        throw LookupError(readError("sld_LoadCombo", key, messageOf(e)));
    }
    // This entry does not come from the table. It is offered for input or output tax, but not for
    // "B" or without a filter. The test is case-sensitive, like the letters in the rules.
    if (upper == QLatin1String("SYSTAX") && (filter1 == QLatin1String("I") || filter1 == QLatin1String("O")))
        combo.addItem(QStringLiteral("C - Customs VAT Rate"));
    setDropDown(combo);
}

QString sld_BuildSingleComboSQL(const QString& key, const QString& filter1) {
    for (const auto& k : singleKeys()) {
        const bool match = k.upperCased ? key.toUpper() == QLatin1String(k.key)
                                        : key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0;
        if (!match) continue;
        Filters f;
        f.f[1] = filter1;
        QStringList where;
        if (k.co == Co::Lookup) where << QStringLiteral("CO = ") + sg_Quoted(gLookupCO);
        if (k.co == Co::Session) where << QStringLiteral("CO = ") + sg_Quoted(gCO);
        // Handled in code because it needs two values that the rules cannot supply together: the
        // branch from gDebtorBranch and the account from the first filter.
        if (QLatin1String(k.key) == QLatin1String("DEBMstAddresses"))
            where << QStringLiteral("Branch = ") + sg_Quoted(gDebtorBranch) + QStringLiteral(" AND Account = ") +
                         sg_Quoted(filter1);
        applyRules(k.extra, f, where);
        return QStringLiteral("SELECT ") + QLatin1String(k.column) + QStringLiteral(" FROM ") + QLatin1String(k.table) +
               QStringLiteral(" WITH (NOLOCK)") + whereText(where) + QStringLiteral(" ORDER BY ") +
               QLatin1String(k.order ? k.order : k.column);
    }
    return QString();
}

void sld_LoadSingleCombo(const QString& key, ComboSink& combo, const QString& firstEntry, const QString& filter1,
                         const QString& filter2) {
    // Only the company is filled in here, since no row of singleKeys uses the lookup branch.
    if (gLookupCO.trimmed().isEmpty()) gLookupCO = gCO;
    const QString sql = sld_BuildSingleComboSQL(key, filter1);
    combo.clearItems();
    sld_AddFirstEntry(combo, firstEntry);
    // The list has already been emptied and given its first entry when an unknown key is reported,
    // so a caller that catches this error is left with that entry alone.
    if (sql.isEmpty()) throw LookupError(readError("sld_LoadSingleCombo", key, QStringLiteral("The statement is empty.")));
    try {
        BrtQuery q(QStringLiteral("sldSingleComboQuery"), &gData.Brantel);
        q.SetSQL(sql);
        q.Open();
        for (; !q.Eof(); q.Next()) combo.addItem(fieldText(q.Fields(0)));
    } catch (const std::exception& e) {
        throw LookupError(readError("sld_LoadSingleCombo", key, messageOf(e)));
    }
}

void sld_LoadVATColCombo(ColumnComboSink& combo, const QString& firstEntry, const QString& usage) {
    QString sql = QStringLiteral("SELECT TaxCode, TaxDesc, TaxRate, FromDate, ToDate, Usage FROM SysTax WITH (NOLOCK)");
    if (usage == QLatin1String("I"))
        sql += QStringLiteral(" WHERE Usage IN ('B','I')");
    else if (usage == QLatin1String("O"))
        sql += QStringLiteral(" WHERE Usage IN ('B','O')");
    else if (usage == QLatin1String("B"))
        sql += QStringLiteral(" WHERE Usage = 'B'");
    sql += QStringLiteral(" ORDER BY SeqNo DESC");

    combo.clearItems();
    // The blank row has three cells, matching the code, description and rate of the rows below.
    if (firstEntry == QLatin1String("Y")) combo.addRow({QString(), QString(), QString()});
    try {
        // Read once before the loop so that all rates are judged by the same day. Inside the try
        // block, an error from this call is reported as LookupError too.
        const QString today = sg_GetDate(0);
        BrtQuery q(QStringLiteral("sldVATComboQuery"), &gData.Brantel);
        q.SetSQL(sql);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QString from = fieldText(q.FieldByName(QStringLiteral("FromDate"))).trimmed();
            QString to = fieldText(q.FieldByName(QStringLiteral("ToDate"))).trimmed();
            // A missing date means an open end; these limits stand in for it so that one
            // comparison covers all rows.
            if (from.isEmpty()) from = QStringLiteral("2000/01/01");
            if (to.isEmpty()) to = QStringLiteral("2100/12/31");
            // Comparing as text works because year, month and day have fixed widths, largest unit
            // first. Both ends count: a rate valid to 2024/03/31 is still listed on that day and
            // gone on 2024/04/01.
            if (from <= today && today <= to)
                combo.addRow({fieldText(q.FieldByName(QStringLiteral("TaxCode"))),
                              fieldText(q.FieldByName(QStringLiteral("TaxDesc"))),
                              sld_ShortNumber(q.FieldByName(QStringLiteral("TaxRate")).AsFloat())});
        }
    } catch (const std::exception& e) {
        throw LookupError(readError("sld_LoadVATColCombo", QStringLiteral("SysTax"), messageOf(e)));
    }
    // Added last, whatever the usage, and only when the rates were read without an error.
    combo.addRow({QStringLiteral("C"), QStringLiteral("Custom VAT Rate"), QStringLiteral("0")});
}

QString slc_BuildComboSQL(const QString& key, const QString& filter1, const QString& filter2) {
    for (const auto& k : commonKeys()) {
        const QLatin1String name(k.key);
        // Follows the same exact or any-case rule as findKey, but over the common-database table.
        if (!(k.exact ? key == name : key.compare(name, Qt::CaseInsensitive) == 0)) continue;
        Filters f;
        f.f[1] = filter1;
        f.f[2] = filter2;
        QStringList where;
        // The suite condition comes first and uses gSuite as it stands; no fallback fills it when
        // it is blank.
        if (k.suite) where << QStringLiteral("Suite = ") + sg_Quoted(gSuite);
        applyRules(k.rules, f, where);
        return QStringLiteral("SELECT ") + QLatin1String(k.columns) + QStringLiteral(" FROM ") + QLatin1String(k.table) +
               QStringLiteral(" WITH (NOLOCK)") + whereText(where) + QStringLiteral(" ORDER BY ") + QLatin1String(k.order);
    }
    return QString();
}

QStringList slc_ComboKeys() {
    QStringList out;
    for (const auto& k : commonKeys()) out << QLatin1String(k.key);
    return out;
}

void slc_LoadCombo(const QString& key, ComboSink& combo, const QString& firstEntry, const QString& filter1,
                   const QString& filter2) {
    const QString sql = slc_BuildComboSQL(key, filter1, filter2);
    combo.clearItems();
    sld_AddFirstEntry(combo, firstEntry);
    // This query object is shared through cData, unlike the local ones in the sld_ loaders.
    // Closing it ends whatever result it still held, so do not call this while reading rows from
    // vcQuery1.
    BrtQuery& q = cData.vcQuery1;
    q.Close();
    try {
        // Sends an unknown key down the same path as a database error, so the user sees a message
        // and the caller gets no exception.
        if (sql.isEmpty()) throw brt::db::DbError(QStringLiteral("The statement is empty."));
        q.SetSQL(sql);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const BrtField code = q.Fields(0), desc = q.Fields(1);
            // If either part is NULL the entry is blank, but it is still added, so entries and
            // rows keep the same count. sld_LoadCombo would show the part that has text.
            combo.addItem(code.IsNull() || desc.IsNull() ? QString()
                                                         : code.AsString() + QStringLiteral(" - ") + desc.AsString());
        }
    } catch (const std::exception& e) {
        // The error stops here: the list keeps its first entry and the rows read so far, and the
        // caller gets no sign of the failure.
        sg_ShowError(QStringLiteral("SLC-001"), QStringLiteral("SQL Error Reading ") + key + QLatin1Char('\r') + messageOf(e),
                     QLatin1String(kUnitSysLoadCommon), QStringLiteral("slc_LoadCombo"));
    }
    // Reached after a success and after a reported error alike, so the shared query is left closed
    // for its next user.
    q.Close();
    setDropDown(combo);
}

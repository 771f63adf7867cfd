/*
 * Loads the numbered parameters in a fixed order: definitions with defaults through
 * cData.BrantelCommon, overrides through gData.Brantel, the copy into the module arrays, then the
 * VAT rates. gParameters owns the parameter objects; the dictionary built during a load only
 * points at them, so that an override can find the one it changes. A step whose query fails sets
 * gLastError and returns false, which ends the load. Nothing is rolled back here, so a caller that
 * may need the former arrays captures them first and restores them afterwards.
 */
#include "core/SysParams.h"
#include "core/LineBreak.h"

#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#define BRT_DEFINE_PARAM_ARRAY(code) ParamArray gPar##code;
// Expands the list the header declares from, so each extern array gets its one definition here.
BRT_PARAM_ARRAYS(BRT_DEFINE_PARAM_ARRAY)
#undef BRT_DEFINE_PARAM_ARRAY

namespace {

QString sLoadedCO, sLoadedBranch;

struct ArrayOf {
    const char* code;
    ParamArray* array;
};
// The order is that of BRT_PARAM_ARRAYS, and the snapshot functions rely on it for their indexes.
// The entry with the null code ends every walk and has to stay last.
const ArrayOf* arrayTable() {
#define BRT_PARAM_ENTRY(code) {#code, &gPar##code},
    static const ArrayOf table[] = {BRT_PARAM_ARRAYS(BRT_PARAM_ENTRY){nullptr, nullptr}};
#undef BRT_PARAM_ENTRY
    return table;
}

QString key(const QString& code, int no) { return code + QLatin1Char('_') + QString::number(no); }

// Only the first character of the type counts. "C" with module "STK" gives "CO"; a type other than
// B, C or U, or an empty one, falls back to the trimmed module code, so " STK " gives "STK".
QString paramCodeOf(const QString& parmType, const QString& modCode) {
    const QChar c = parmType.isEmpty() ? QChar() : parmType.at(0);
    if (c == QLatin1Char('B')) return QStringLiteral("BRANCH");
    if (c == QLatin1Char('C')) return QStringLiteral("CO");
    if (c == QLatin1Char('U')) return QStringLiteral("USER");
    return modCode.trimmed();
}

}  // namespace

ParamArray* par_ModuleArray(const QString& paramCode) {
    for (const ArrayOf* a = arrayTable(); a->code; ++a)
        if (paramCode.compare(QLatin1String(a->code), Qt::CaseInsensitive) == 0) return a->array;
    return nullptr;
}

QString par_LoadedCO() { return sLoadedCO; }
QString par_LoadedBranch() { return sLoadedBranch; }

bool par_LoadSystemParameters(const QString& co, const QString& branch) {
    // Recorded before the first step, so after a failure these name the load that was attempted,
    // not the last one that succeeded.
    sLoadedCO = co;
    sLoadedBranch = branch;
    if (!par_Load_ParamControl()) return false;
    // Built after par_Load_ParamControl, because that call destroys the previous parameter objects
    // and would leave older pointers dangling.
    ParamDictionary dictionary;
    dictionary.reserve(int(gParameters.size()));
    for (const auto& p : gParameters) {
        const QString k = key(p->ParamCode, p->ParamNo);
        if (!dictionary.contains(k)) dictionary.insert(k, p.get());
    }
    // The overrides have to be in place before the arrays are filled, since filling copies the
    // values and later changes to a TParameter do not reach the arrays.
    if (!par_LoadAllParam_Overrides(dictionary, co, branch, gUserGroup, gUserCode)) return false;
    par_FillModuleArrays();
    // When this last step fails, the parameters and arrays already hold the new company's values.
    return par_LoadVATRates();
}

bool par_Load_ParamControl() {
    // Emptied before the query runs, so a failed read leaves no definitions rather than the
    // previous ones.
    gParameters.clear();
    BrtQuery q(QStringLiteral("parControl"), &cData.BrantelCommon);
    q.SetSQL(QStringLiteral("SELECT * FROM vcSysParmControl WITH (NOLOCK) WHERE [Suite] = ") + sg_Quoted(gSuite) +
             QStringLiteral(" ORDER BY [ParmType], [ModCode], [ParmNo]"));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        gLastError = QStringLiteral("[%1.par_Load_ParamControl] SQL Error reading \"vcSysParmControl\".")
                         .arg(QLatin1String(kUnitSysLoadParams)) +
                     kCR + QLatin1Char('"') + e.message() + QStringLiteral("\".");
        return false;
    }
    const brt::db::ResultSet& rs = q.Data();
    const int cType = rs.indexOf(QStringLiteral("ParmType")), cMod = rs.indexOf(QStringLiteral("ModCode")),
              cNo = rs.indexOf(QStringLiteral("ParmNo")), cName = rs.indexOf(QStringLiteral("ParmName")),
              cDef = rs.indexOf(QStringLiteral("DefaultValue"));
    gParameters.reserve(size_t(rs.rowCount()));
    for (int r = 0; r < rs.rowCount(); ++r) {
        auto p = std::make_unique<TParameter>();
        p->ParamCode = paramCodeOf(rs.value(r, cType).toString(), rs.value(r, cMod).toString());
        p->ParamNo = rs.value(r, cNo).toInt();
        p->ParamName = rs.value(r, cName).toString();
        p->ParamValue = rs.value(r, cDef).toString();
        gParameters.push_back(std::move(p));
    }
    return true;
}

// Overrides for CRD, GSM and GLG come from rows with an empty branch, those for other modules from
// rows of the given branch. Group rows arrive under the code "USER". The dictionary must already
// hold the definitions, otherwise each row becomes a new parameter without a name.
bool par_LoadAllParam_Overrides(ParamDictionary& dictionary, const QString& co, const QString& branch,
                                const QString& userGroup, const QString& userCode) {
    (void)userCode;
    // One round trip: the five levels as one union, in priority order, so
    // the last row read for a key is the one that counts.
    const QString sql = QStringLiteral(
        "SELECT 'CO' AS ParamCode, [ParamNo], [ParamValue], 1 AS Priority FROM SYSParameter WITH (NOLOCK) "
        " WHERE [CO] = :CO AND [Branch] = '' AND [ModCode] = '' AND [UserCode] = '' "
        "UNION ALL "
        "SELECT 'BRANCH' AS ParamCode, [ParamNo], [ParamValue], 2 AS Priority FROM SYSParameter WITH (NOLOCK) "
        " WHERE [CO] = :CO AND [Branch] = :BRANCH AND [ModCode] = '' AND [UserCode] = '' "
        "UNION ALL "
        "SELECT [ModCode] AS ParamCode, [ParamNo], [ParamValue], 3 AS Priority FROM SYSParameter WITH (NOLOCK) "
        " WHERE [CO] = :CO AND [Branch] = '' AND [ModCode] IN ('CRD','GSM','GLG') AND [UserCode] = '' "
        "UNION ALL "
        "SELECT [ModCode] AS ParamCode, [ParamNo], [ParamValue], 4 AS Priority FROM SYSParameter WITH (NOLOCK) "
        " WHERE [CO] = :CO AND [Branch] = :BRANCH AND [ModCode] NOT IN ('CRD','GSM','GLG') "
        "   AND [UserCode] = '' "
        "UNION ALL "
        "SELECT 'USER' AS ParamCode, [ParamNo], [ParamValue], 5 AS Priority FROM SYSGrpParam WITH (NOLOCK) "
        " WHERE [CO] = :CO AND [UserGroup] = :USERGROUP "
        "ORDER BY Priority");
    BrtQuery q(QStringLiteral("parOverrides"), &gData.Brantel);
    q.SetSQL(sql);
    q.SetParam(QStringLiteral("CO"), co);
    q.SetParam(QStringLiteral("BRANCH"), branch);
    q.SetParam(QStringLiteral("USERGROUP"), userGroup);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        gLastError = QStringLiteral("[%1.par_LoadAllParam_Overrides] SQL Error loading parameter overrides. ")
                         .arg(QLatin1String(kUnitSysLoadParams)) +
                     QLatin1Char('"') + e.message() + QStringLiteral("\".");
        return false;
    }
    const brt::db::ResultSet& rs = q.Data();
    for (int r = 0; r < rs.rowCount(); ++r)
        par_ApplyParamOverride(dictionary, rs.value(r, 0).toString(), rs.value(r, 1).toInt(), rs.value(r, 2).toString());
    return true;
}

// Changes the parameter in place when the key is known. With "CRD" and 12 the key is "CRD_12"; if
// no definition has it, a parameter with that code and number is added, so the value is not lost.
void par_ApplyParamOverride(ParamDictionary& dictionary, const QString& paramCode, int paramNo,
                            const QString& paramValue) {
    const QString k = key(paramCode, paramNo);
    if (TParameter* p = dictionary.value(k)) {
        p->ParamValue = paramValue;
        return;
    }
    auto p = std::make_unique<TParameter>();
    p->ParamCode = paramCode;
    p->ParamNo = paramNo;
    p->ParamValue = paramValue;
    // The raw pointer is taken before ownership moves to gParameters. It stays valid when that
    // vector grows, because only the unique_ptr moves, not the object.
    dictionary.insert(k, p.get());
    gParameters.push_back(std::move(p));
}

// Slots for which no parameter exists keep their old text, so par_ClearArrays has to run first
// when a fresh set is wanted. Codes without an array, such as "USER", stay reachable through
// gParameters only.
void par_FillModuleArrays() {
    for (const auto& p : gParameters) {
        // Numbers 1 and 300 are copied, 0 and 301 are skipped; the check also keeps the index
        // inside the 301 slots.
        if (p->ParamNo < 1 || p->ParamNo > 300) continue;
        if (ParamArray* a = par_ModuleArray(p->ParamCode)) (*a)[size_t(p->ParamNo)] = p->ParamValue;
    }
}

bool par_LoadVATRates() {
    gVatRates.clear();
    BrtQuery q(QStringLiteral("parVAT"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysTax WITH (NOLOCK) ORDER BY [SeqNo]"));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        gLastError = QStringLiteral("[%1.par_LoadVATRates] SQL Error reading \"SysTax\".")
                         .arg(QLatin1String(kUnitSysLoadParams)) +
                     kCR + QLatin1Char('"') + e.message() + QStringLiteral("\".");
        return false;
    }
    for (; !q.Eof(); q.Next()) {
        auto v = std::make_unique<TVatRate>();
        v->VATCode = q.FieldByName(QStringLiteral("TaxCode")).AsString();
        v->Description = q.FieldByName(QStringLiteral("TaxDesc")).AsString();
        v->VATRate = q.FieldByName(QStringLiteral("TaxRate")).AsFloat();
        v->FromDate = q.FieldByName(QStringLiteral("FromDate")).AsString();
        v->ToDate = q.FieldByName(QStringLiteral("ToDate")).AsString();
        gVatRates.push_back(std::move(v));
    }
    // An empty table counts as a failure, so a load without a single VAT rate does not succeed.
    if (gVatRates.empty()) {
        gLastError = QStringLiteral("NO VAT Rates Found.");
        return false;
    }
    return true;
}

// Copies each array into the slot of its table position. The snapshot has 15 slots, so a code
// added to BRT_PARAM_ARRAYS needs a larger snapshot too.
ParamArraysSnapshot par_CaptureArrays() {
    ParamArraysSnapshot s;
    int i = 0;
    for (const ArrayOf* a = arrayTable(); a->code; ++a) s.arrays[size_t(i++)] = *a->array;
    return s;
}

void par_RestoreArrays(const ParamArraysSnapshot& s) {
    int i = 0;
    for (const ArrayOf* a = arrayTable(); a->code; ++a) *a->array = s.arrays[size_t(i++)];
}

// A value-initialised snapshot holds empty strings, so restoring it blanks every slot.
void par_ClearArrays() { par_RestoreArrays(ParamArraysSnapshot{}); }

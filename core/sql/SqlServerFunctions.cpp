// The SQLite user functions with SQL Server semantics, the text collation
// "BRT" and T-SQL LIKE, registered in one loop. The translator renames the
// SQL Server functions to these brt_* names.
#include "core/sql/SqlServerFunctions.h"

#include "core/sql/FunctionSupport.h"

namespace brt::sql {

namespace {

// The session number is kept in the connection's TEMP table brt_session,
// which the runtime fills at connect; the first call reads it.
struct SpidCache {
    // 0 means not read yet. While the table is missing, empty or holds 0, every call queries it
    // again.
    long long spid = 0;
};

// Answers from the cache that was registered along with the function, so the nested query normally
// runs once per registration. It gives NULL, not an error, when no number can be read.
void fnSpid(sqlite3_context* ctx, int, sqlite3_value**) {
    auto* cache = static_cast<SpidCache*>(sqlite3_user_data(ctx));
    if (cache->spid == 0) {
        // The query must run on the calling connection, because a TEMP table is visible only to
        // the connection that made it.
        sqlite3* db = sqlite3_context_db_handle(ctx);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT spid FROM temp.brt_session", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            cache->spid = sqlite3_column_int64(st, 0);
        // Runs on every path: finalizing a null statement does nothing, while one left open would
        // keep the connection from closing properly.
        sqlite3_finalize(st);
    }
    if (cache->spid == 0) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, cache->spid);
}

// One row of the registration table. SQLite tells functions apart by name and argument count, so a
// function with optional arguments has a row for each count it accepts, and a call with another
// count fails when the statement is prepared.
struct FnDef {
    const char* name;
    // -1 accepts any number of arguments, so such a function has to check the count itself.
    int argc;
    fn::Function f;
    // True promises the same result for the same arguments, which lets SQLite compute a call on
    // constants once and reuse it. The clock functions, brt_newid and brt_rand without a seed must
    // stay false, or rows could share one value; brt_rand with a seed may be true.
    bool deterministic;
};

// clang-format off
const FnDef kFunctions[] = {
    {"brt_isnull", 2, fn::isnull, true},
    {"brt_len", 1, fn::len, true},
    {"brt_char", 1, fn::charOf, true},
    {"brt_nchar", 1, fn::ncharOf, true},
    {"brt_datalength", 1, fn::datalength, true},
    {"brt_datalength", 2, fn::datalength, true},
    {"brt_left", 2, fn::left, true},
    {"brt_right", 2, fn::right, true},
    {"brt_substring", 3, fn::substring, true},
    {"brt_charindex", 2, fn::charindex, true},
    {"brt_charindex", 3, fn::charindex, true},
    {"brt_patindex", 2, fn::patindex, true},
    {"brt_replicate", 2, fn::replicate, true},
    {"brt_replicate", 3, fn::replicate, true},
    {"brt_str", 1, fn::str, true},
    {"brt_str", 2, fn::str, true},
    {"brt_str", 3, fn::str, true},
    {"brt_concat", -1, fn::concat, true},
    {"brt_concat_ws", -1, fn::concatWs, true},
    {"brt_upper", 1, fn::upper, true},
    {"brt_lower", 1, fn::lower, true},
    {"brt_replace", 3, fn::replace, true},
    {"brt_reverse", 1, fn::reverse, true},
    {"brt_stuff", 4, fn::stuff, true},
    {"brt_quotename", 1, fn::quotename, true},
    {"brt_quotename", 2, fn::quotename, true},
    {"brt_fit", 2, fn::fit, true},
    {"brt_format", 2, fn::format, true},
    {"brt_format", 3, fn::format, true},
    {"brt_cast", 2, fn::cast, true},
    {"brt_cast", 3, fn::cast, true},
    {"brt_convert", 2, fn::convert, true},
    {"brt_convert", 3, fn::convert, true},
    {"brt_convert", 4, fn::convert, true},
    {"brt_try_convert", 4, fn::tryConvert, true},
    {"brt_num", 2, fn::num, true},
    {"brt_add", 2, fn::add, true},
    {"brt_div", 2, fn::div, true},
    {"brt_div", 3, fn::div, true},
    {"brt_ddiv", 5, fn::ddiv, true},
    {"brt_dec", 2, fn::dec, true},
    {"brt_dec", 3, fn::dec, true},
    {"brt_int", 2, fn::wholeNumber, true},
    {"brt_recursion", 2, fn::recursion, true},
    {"brt_mod", 2, fn::mod, true},
    {"brt_mod", 3, fn::mod, true},
    {"brt_xor", 2, fn::bitXor, true},
    {"brt_chain", -1, fn::chain, true},
    {"brt_pack", -1, fn::pack, true},
    {"brt_raise", 1, fn::raise, true},
    {"brt_getdate", 0, fn::getdate, false},
    {"brt_getutcdate", 0, fn::getutcdate, false},
    {"brt_dateadd", 3, fn::dateadd, true},
    {"brt_dateplus", 2, fn::dateplus, true},
    {"brt_datesum", 3, fn::datesum, true},
    {"brt_datediff", 3, fn::datediff, true},
    {"brt_datename", 2, fn::datename, true},
    {"brt_datename", 3, fn::datename, true},
    {"brt_datepart", 2, fn::datepart, true},
    {"brt_datepart", 3, fn::datepart, true},
    {"brt_eomonth", 1, fn::eomonth, true},
    {"brt_eomonth", 2, fn::eomonth, true},
    {"brt_datefromparts", 3, fn::datefromparts, true},
    {"brt_isdate", 1, fn::isdate, true},
    {"brt_round", 2, fn::round, true},
    {"brt_round", 3, fn::round, true},
    {"brt_ceiling", 1, fn::ceiling, true},
    {"brt_floor", 1, fn::floor, true},
    {"brt_power", 2, fn::power, true},
    {"brt_power", 3, fn::power, true},
    {"brt_sqrt", 1, fn::sqrt, true},
    {"brt_rand", 0, fn::rand, false},
    {"brt_rand", 1, fn::rand, true},
    {"brt_newid", 0, fn::newid, false},
    {"brt_isnumeric", 1, fn::isnumeric, true},
    {"brt_xml_text", 1, fn::xmlText, true},
    {"brt_xml_element", 2, fn::xmlElement, true},
    {"brt_xml_value", 1, fn::xmlValue, true},
    {"like", 2, fn::like, true},
    {"like", 3, fn::like, true},
};
// clang-format on

}  // namespace

// Stops at the first failure and leaves what was registered before it in place. The message in
// errMsg is allocated by SQLite, so the caller frees it with sqlite3_free. The "like" rows replace
// SQLite's own function of that name, which changes the LIKE operator on this connection.
int registerSqlServerFunctions(sqlite3* db, char** errMsg) {
    // Must run straight after the failing call, since sqlite3_errmsg describes the connection's
    // latest one.
    auto failed = [&](int rc) {
        if (errMsg) *errMsg = sqlite3_mprintf("cannot register the SQL Server functions: %s", sqlite3_errmsg(db));
        return rc;
    };
    // "x" is a name on the server, never text: SQLite would take an unknown
    // "name" for a string and answer a misspelt column with its own name.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    // The switch for queries does not cover schema statements such as CREATE INDEX, so both are
    // set.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    for (const auto& f : kFunctions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(db, f.name, f.argc, flags, nullptr, f.f, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }
    // Unicode LIKE: the same matcher, the value's trailing blanks kept.
    static int unicodeMark = 1;
    for (int argc : {2, 3}) {
        // Differs from the "like" rows only in its name and in its user data, which is null there.
        // The mark is static because SQLite keeps the pointer after this function returns.
        const int rc = sqlite3_create_function_v2(db, "brt_nlike", argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &unicodeMark,
                                                  fn::like, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }
    {
        // An aggregate passes no scalar function but a step, called for each row, and a final,
        // called once per group. -1 leaves the argument count open.
        const int rc = sqlite3_create_function_v2(db, "brt_string_agg", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                                                  fn::stringAggStep, fn::stringAggFinal, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }
    {
        const int rc = sqlite3_create_function_v2(db, "brt_single", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, fn::singleStep,
                                                  fn::singleFinal, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }
    // SQLite owns the cache from here on and calls the deleter when the function is replaced or
    // the connection closes, and also when this registration fails, so the error path must not
    // delete it. Each connection gets its own cache, because session numbers differ between them.
    int rc = sqlite3_create_function_v2(db, "brt_spid", 0, SQLITE_UTF8, new SpidCache, fnSpid, nullptr, nullptr,
                                        [](void* p) { delete static_cast<SpidCache*>(p); });
    if (rc != SQLITE_OK) return failed(rc);
    // The order must stay stable once indexes are built with this collation: SQLite searches them
    // assuming the order they were written in, so a changed comparison would miss rows until they
    // are rebuilt.
    rc = sqlite3_create_collation_v2(db, "BRT", SQLITE_UTF8, nullptr, fn::collateBrt, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    return SQLITE_OK;
}

}  // namespace brt::sql

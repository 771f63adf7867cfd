// The least any build of a demo database costs on this machine: a finished
// database's rows and indexes written into an empty file, with nothing
// generated, translated or tested. The new file is written as the builder
// writes its own (no journal, no row tests, the same page cache), its
// tables first, then every table's rows in rowid order in one transaction,
// then the indexes, which the engine builds by sorting.
//
//   demo_floor SOURCE.db TARGET.db [--threads N] [--records]
//
// prints the three phases and the slowest tables and indexes in
// milliseconds, and what reading the rows alone took (the copy reads them
// too). --threads lets the engine sort an index on N threads. The rows are
// copied as stored records, which the engine neither reads apart nor makes
// again; --records has it make every record anew from its columns, as a
// build that writes its rows through SQL statements must, once a row.
#include "core/sql/SqlServerFunctions.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

bool run(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return true;
    std::fprintf(stderr, "demo_floor: %s\n  in: %.200s\n", err ? err : "failed", sql.c_str());
    sqlite3_free(err);
    return false;
}

std::string quoted(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

struct Entry {
    std::string type, name, sql;
};

std::vector<Entry> schemaOf(sqlite3* db) {
    std::vector<Entry> out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' "
                       "ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 ELSE 2 END, rowid",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto text = [&](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
        out.push_back({text(0), text(1), text(2)});
    }
    sqlite3_finalize(st);
    return out;
}

// The builder's page cache: a quarter of the memory, 256 MB to 4 GB.
long long cacheKilobytes() {
    const long long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 1024 * 1024;
    return std::clamp(pages / 4 * size / (1024 * 1024), 256LL, 4096LL) * 1024;
}

void printSlowest(const char* what, std::vector<std::pair<double, std::string>> times) {
    std::sort(times.begin(), times.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < times.size() && i < 5; ++i) std::printf("  %-8s %8.0f ms  %s\n", what, times[i].first, times[i].second.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: demo_floor SOURCE.db TARGET.db [--threads N] [--records]\n");
        return 2;
    }
    const std::string source = argv[1], target = argv[2];
    int threads = 0;
    bool records = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--records") == 0) records = true;
        else if (i + 1 < argc && std::strcmp(argv[i], "--threads") == 0) threads = std::atoi(argv[++i]);
    }
    if (source == target) {
        std::fprintf(stderr, "demo_floor: the target must be another file\n");
        return 2;
    }

    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3* src = nullptr;
    if (sqlite3_open_v2(source.c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "demo_floor: cannot open %s\n", source.c_str());
        return 1;
    }
    brt::sql::registerSqlServerFunctions(src, nullptr);
    const std::vector<Entry> schema = schemaOf(src);
    // What reading the rows costs, which the copy below pays as well: every
    // table stepped through, each row's columns read.
    const auto read = Clock::now();
    sqlite3_exec(src, ("PRAGMA cache_size = -" + std::to_string(cacheKilobytes())).c_str(), nullptr, nullptr, nullptr);
    for (const Entry& e : schema) {
        if (e.type != "table") continue;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(src, ("SELECT * FROM " + quoted(e.name) + " ORDER BY rowid").c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
    }
    const double readMs = msSince(read);
    sqlite3_close(src);

    std::remove(target.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "demo_floor: cannot create %s\n", target.c_str());
        return 1;
    }
    brt::sql::registerSqlServerFunctions(db, nullptr);
    std::string pragmas = "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE; "
                          "PRAGMA ignore_check_constraints = 1; PRAGMA cache_size = -" +
                          std::to_string(cacheKilobytes()) + ";";
    if (threads > 0) pragmas += " PRAGMA threads = " + std::to_string(threads) + ";";
    if (!run(db, pragmas)) return 1;

    const auto start = Clock::now();
    auto t = Clock::now();
    if (!run(db, "BEGIN")) return 1;
    for (const Entry& e : schema)
        if (e.type == "table" && !run(db, e.sql)) return 1;
    const double tablesMs = msSince(t);

    t = Clock::now();
    // The source's path as a bound value: a quote in it is no SQL.
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(db, "ATTACH ? AS src", -1, &attach, nullptr);
    sqlite3_bind_text(attach, 1, source.c_str(), -1, SQLITE_TRANSIENT);
    const int attached = sqlite3_step(attach);
    sqlite3_finalize(attach);
    if (attached != SQLITE_DONE) {
        std::fprintf(stderr, "demo_floor: cannot attach %s: %s\n", source.c_str(), sqlite3_errmsg(db));
        return 1;
    }
    std::vector<std::pair<double, std::string>> rowTimes, indexTimes;
    for (const Entry& e : schema) {
        if (e.type != "table") continue;
        const auto one = Clock::now();
        // A WHERE clause keeps the engine from copying the stored records.
        if (!run(db, "INSERT INTO main." + quoted(e.name) + " SELECT * FROM src." + quoted(e.name) + (records ? " WHERE 1" : "")))
            return 1;
        rowTimes.emplace_back(msSince(one), e.name);
    }
    const double rowsMs = msSince(t);

    t = Clock::now();
    for (const Entry& e : schema) {
        if (e.type == "table") continue;
        const auto one = Clock::now();
        if (!run(db, e.sql)) return 1;
        if (e.type == "index") indexTimes.emplace_back(msSince(one), e.name);
    }
    if (!run(db, "COMMIT")) return 1;
    const double indexesMs = msSince(t);
    const double totalMs = msSince(start);
    run(db, "DETACH src");
    sqlite3_close(db);

    std::printf("%s into %s\n", source.c_str(), target.c_str());
    std::printf("tables   %8.0f ms\nrows     %8.0f ms (reading them alone: %.0f ms, the file then in memory)\n", tablesMs, rowsMs, readMs);
    printSlowest("rows", rowTimes);
    std::printf("indexes  %8.0f ms\n", indexesMs);
    printSlowest("index", indexTimes);
    std::printf("total    %8.0f ms\n", totalMs);
    return 0;
}

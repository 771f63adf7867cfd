// Fuzzes the SQL Server dialect: any text is translated, and run as a batch
// on an embedded database with a few tables of the suite's kind. Either
// gives rows or the server's error; nothing may crash, hang, leak an
// exception of another type or trip a sanitizer.
#include "core/db/Connection.h"
#include "core/db/NativeSession.h"
#include "core/db/TranslatingConnection.h"
#include "core/sql/TsqlTranslator.h"

#include <QString>
#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>

using namespace brt::db;

namespace {

const char* const kSchema =
    "CREATE TABLE STKMaster ([RecID] int IDENTITY(1,1) NOT NULL, [CO] nvarchar(2) NOT NULL, [StockCode] nvarchar(20) NOT NULL, "
    "[Description1] nvarchar(40) NULL, [SellPrice] float DEFAULT 0 NOT NULL, [Cost] decimal(18,4) NULL, [Created] datetime NULL) ;"
    "CREATE TABLE STKBalances ([RecID] int IDENTITY(1,1) NOT NULL, [CO] nvarchar(2) NOT NULL, [StockCode] nvarchar(20) NOT NULL, "
    "[Onhand] float DEFAULT 0 NOT NULL, [Flag] char(1) NULL) ;"
    "INSERT INTO STKMaster (CO, StockCode, Description1, SellPrice, Cost, Created) VALUES ('01', 'A100', N'Widget', 12.5, 3.25, '2024/03/05') ;"
    "INSERT INTO STKMaster (CO, StockCode, Description1, SellPrice, Cost, Created) VALUES ('01', 'B200', N'Bolt', 0.75, NULL, '2024/03/05 10:11:12') ;"
    "INSERT INTO STKBalances (CO, StockCode, Onhand, Flag) VALUES ('01', 'A100', 10, 'Y') ;";

// A batch that runs long (a recursive CTE without end, a huge REPLICATE, a
// WHILE that never ends, as it would on the server too) is stopped, as a
// client's time-out stops it there: the handler sees every statement,
// however short, and looks at the clock now and then.
long long gSteps = 0;
std::chrono::steady_clock::time_point gDeadline;
int progress(void*) { return (++gSteps & 1023) == 0 && std::chrono::steady_clock::now() > gDeadline ? 1 : 0; }

Connection& connection() {
    static std::unique_ptr<Connection> c = [] {
        ConnectParams p;
        p.database = QStringLiteral(":memory:");
        auto session = makeSqliteSession();
        NativeSession* raw = session.get();
        auto conn = makeTranslatingConnection(p, std::move(session));
        conn->open();
        sqlite3_progress_handler(raw->sqliteHandle(), 1, progress, nullptr);
        conn->execute(QString::fromLatin1(kSchema));
        return conn;
    }();
    return *c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    // Every byte a character: NULs, control characters and Latin-1 letters
    // reach the tokenizer as they come.
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        brt::sql::translate(text);
    } catch (const brt::sql::TranslateError&) {
    }
    gSteps = 0;
    gDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    Connection& c = connection();
    try {
        c.beginTransaction();
        try {
            c.execute(text);
        } catch (const DbError&) {
        }
        c.rollback();
    } catch (const DbError&) {
    }
    return 0;
}

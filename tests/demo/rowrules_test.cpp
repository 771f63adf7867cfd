// The rows of a built file tested once against their tables' CHECK rules:
// the builder writes them untested, so a value its rule refuses must still
// stop the build, and one the rule takes must not.
#include "core/db/Connection.h"
#include "demo/DemoRowRules.h"
#include "demo/DemoSql.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brt::demo;

namespace {

TEST(DemoRowRules, ReadsEveryRuleOfATableAndTellsTheWidthRulesApart) {
    const auto rules = demoRowRules(QStringLiteral(
        "CREATE TABLE \"T\" (\"RecID\" INTEGER PRIMARY KEY, \"Code\" NVARCHAR(5) COLLATE BRT CHECK (length(\"Code\") <= 5 OR "
        "length(rtrim(\"Code\")) <= 5) NOT NULL DEFAULT ('CHECK (x)'), \"Say \"\"so\"\"\" NVARCHAR(12) CHECK (length(\"Say \"\"so\"\"\") "
        "<= 12 OR length(rtrim(\"Say \"\"so\"\"\")) <= 12), \"Qty\" FLOAT CHECK ((\"Qty\" >= 0) AND (\"Qty\" < 1000)), "
        "\"Checked\" INT, CONSTRAINT \"C1\" CHECK (\"Qty\" <> 13))"));
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ(rules[0].column, QStringLiteral("Code"));
    EXPECT_EQ(rules[0].width, 5);
    EXPECT_EQ(rules[1].column, QStringLiteral("Say \"so\""));
    EXPECT_EQ(rules[1].width, 12);
    EXPECT_TRUE(rules[2].column.isEmpty()) << "a rule other than a width is not one";
    EXPECT_EQ(rules[2].text, QStringLiteral("(\"Qty\" >= 0) AND (\"Qty\" < 1000)"));
    EXPECT_EQ(rules[3].text, QStringLiteral("\"Qty\" <> 13"));
}

// A file written as the builder writes it, without testing the rows.
struct Untested {
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<brt::db::Connection> conn;
    Untested() {
        file = QDir(dir.path()).filePath(QStringLiteral("t.db"));
        brt::db::ConnectParams p;
        p.transport = brt::db::TransportKind::Sqlite;
        p.dialect = brt::db::DialectKind::Translation;
        p.database = file;
        p.durable = false;
        p.checkRows = false;
        conn = brt::db::makeConnection(p);
        conn->open();
        conn->execute(QStringLiteral("CREATE TABLE Items (RecID INT IDENTITY(1,1) NOT NULL, Code NVARCHAR(5) NOT NULL DEFAULT (''), "
                                     "Name NVARCHAR(3) NULL, Qty FLOAT NOT NULL DEFAULT (0))"));
    }
    QString failure() {
        conn->close();
        try {
            demoCheckRowRules(file, QStringLiteral("KestrelHW"), 3);
        } catch (const ScriptError& e) {
            return e.message();
        }
        return {};
    }
};

TEST(DemoRowRules, AValueTheRuleTakesPassesAndOneItRefusesStopsTheBuild) {
    struct Case {
        const char* what;
        const char* values;  // Code, Name of the one row
        const char* column;  // the column named, or nullptr when the row passes
    } cases[] = {
        {"within the widths", "N'ABCDE', N'xyz'", nullptr},
        {"blanks past the width", "N'ABC        ', N'x  '", nullptr},
        {"more bytes than the width, no more characters", "N'\u00e9\u00e9\u00e9\u00e9\u00e9', N'\u00fc\u00fc\u00fc'", nullptr},
        {"no value", "N'', NULL", nullptr},
        {"one character too many", "N'ABCDEF', N'x'", "Code"},
        {"too many characters, each of two bytes", "N'A', N'\u00e9\u00e9\u00e9\u00e9'", "Name"},
    };
    for (const Case& c : cases) {
        Untested t;
        t.conn->execute(QStringLiteral("INSERT INTO Items (Code, Name) VALUES (N'A', N'a'), (N'B', N'b')"));
        t.conn->execute(QStringLiteral("INSERT INTO Items (Code, Name) VALUES (%1)").arg(QString::fromUtf8(c.values)));
        const QString m = t.failure();
        if (!c.column) {
            EXPECT_TRUE(m.isEmpty()) << c.what << ": " << m.toStdString();
            continue;
        }
        EXPECT_EQ(m, QStringLiteral("KestrelHW: String or binary data would be truncated in table 'Items', column '%1' (row 3).")
                         .arg(QLatin1String(c.column)))
            << c.what;
    }
}

TEST(DemoRowRules, EveryRunOfALargeTableIsTested) {
    Untested t;
    // Past the first run of rowids, which a thread of its own tests.
    t.conn->execute(QStringLiteral("INSERT INTO Items (Code) SELECT TOP 250000 N'A' FROM (SELECT 1 AS x UNION ALL SELECT 2) a, (SELECT 1 AS x "
                                   "UNION ALL SELECT 2) b, (SELECT 1 AS x UNION ALL SELECT 2) c, (SELECT 1 AS x UNION ALL SELECT 2) d, "
                                   "(SELECT 1 AS x UNION ALL SELECT 2) e, (SELECT 1 AS x UNION ALL SELECT 2) f, (SELECT 1 AS x UNION ALL "
                                   "SELECT 2) g, (SELECT 1 AS x UNION ALL SELECT 2) h, (SELECT 1 AS x UNION ALL SELECT 2) i, (SELECT 1 AS "
                                   "x UNION ALL SELECT 2) j, (SELECT 1 AS x UNION ALL SELECT 2) k, (SELECT 1 AS x UNION ALL SELECT 2) l, "
                                   "(SELECT 1 AS x UNION ALL SELECT 2) m, (SELECT 1 AS x UNION ALL SELECT 2) n, (SELECT 1 AS x UNION ALL "
                                   "SELECT 2) o, (SELECT 1 AS x UNION ALL SELECT 2) p, (SELECT 1 AS x UNION ALL SELECT 2) q, (SELECT 1 AS "
                                   "x UNION ALL SELECT 2) r"));
    t.conn->execute(QStringLiteral("INSERT INTO Items (Code) VALUES (N'TOO-LONG')"));
    EXPECT_EQ(t.failure(),
              QStringLiteral("KestrelHW: String or binary data would be truncated in table 'Items', column 'Code' (row 250001)."));
}

}  // namespace

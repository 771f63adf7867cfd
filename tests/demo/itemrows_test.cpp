// Rows gathered over the stock master write what a statement of their own
// each writes: the same rows in the same order, none for an item the master
// does not hold, and every statement in between (one that reads their
// table, one that writes the master they read) sees the rows before it.
#include "demo/support/DemoTestSupport.h"
#include "demo/DemoCatalogue.h"
#include "demo/DemoItemRows.h"
#include "demo/DemoMoves.h"
#include "demo/DemoSql.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brt::demo;
using namespace demotest;

namespace {

const QDate kToday = testToday();

// A pack row copied from its parent's: written as one statement, or
// gathered.
const DemoItemStatements::Kind& packKind() {
    static const DemoItemStatements::Kind k{
        "INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Description1, Units, LastCostExcl)",
        "M.CO, M.Branch, M.StockCode, CONCAT(M.StockCode, V.Suffix), N'C', CONCAT(M.Description1, V.Suffix), V.Units, "
        "M.LastCostExcl * V.Units",
        {"Suffix", "Units"}};
    return k;
}
QString packStatement(const QString& code, const QString& suffix, int units) {
    return QStringLiteral("INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Description1, Units, LastCostExcl) "
                          "SELECT M.CO, M.Branch, M.StockCode, CONCAT(M.StockCode, %1), N'C', CONCAT(M.Description1, %1), %2, "
                          "M.LastCostExcl * %2 FROM STKMaster M WHERE M.CO = N'01' AND M.Branch = N'01' AND M.StockCode = %3 "
                          "AND M.LinkCode = N''")
        .arg(sqlText(suffix), sqlInt(units), sqlText(code));
}

DemoMove move(const QString& code, const QString& link, double qty, char side, int k) {
    DemoMove m;
    m.branch = QStringLiteral("01");
    m.wh = QStringLiteral("01");
    m.code = code;
    m.link = link;
    m.txTp = side == 'D' ? QStringLiteral("STKADD") : QStringLiteral("STKADC");
    m.docNo = QStringLiteral("PLANT%1").arg(k);
    m.date = kToday.addDays(-k);
    m.qty = qty;
    m.side = side;
    m.details = QStringLiteral("Planted");
    m.ref = QStringLiteral("O'Brien's count");
    return m;
}

// What the generator writes, in order: movements (one of an item not on
// file), a read of the movements so far, a pack copied into the master and
// moved at once, a second kind of row into the master.
struct Step {
    enum { Move, Count, Pack } kind;
    DemoMove m{};
    QString code{}, suffix{};
    int units = 0;
};
std::vector<Step> steps() {
    std::vector<Step> s;
    int k = 0;
    for (const char* code : {"BLD1001", "BLD1002", "NOT-ON-FILE", "TIM2002", "BLD1001"})
        s.push_back({Step::Move, move(QLatin1String(code), QString(), 2 + k % 3, k % 2 ? 'C' : 'D', ++k)});
    s.push_back({Step::Count});
    s.push_back({Step::Pack, {}, "PLB4003", "/12", 12});
    s.push_back({Step::Move, move("PLB4003", "PLB4003/12", 1, 'C', ++k)});
    s.push_back({Step::Pack, {}, "PLB4003", "/3", 3});
    for (int i = 0; i < 250; ++i) s.push_back({Step::Move, move(i % 2 ? "BLD1002" : "PLB4003", i % 5 ? "" : "PLB4003/3", 1 + i % 4, 'D', ++k)});
    s.push_back({Step::Count});
    return s;
}

const char* const kCount =
    "INSERT INTO STKDept (CO, DeptCode, Description) SELECT N'01', CONCAT(N'Z', CAST(COUNT(*) AS nvarchar(5))), N'Planted' "
    "FROM STKTxan WHERE Details = N'Planted'";

QStringList written(brt::db::Connection& c) {
    QStringList out = rowsOf(c, "SELECT RecID, StockCode, LinkCode, WH, AP, TranDate, TxTp, DocNo, Qty, LinkQty, Onhand, Cases, "
                                "UnitCost, Amount, Price, AvgCostExcl, RebateAvgExcl, DrCr, Details, RefNo, Units FROM STKTxan "
                                "WHERE Details = N'Planted' ORDER BY RecID");
    out += rowsOf(c, "SELECT RecID, StockCode, LinkCode, Description1, Units, LastCostExcl FROM STKMaster WHERE StockType = N'C' "
                     "AND StockCode = N'PLB4003' ORDER BY RecID");
    out += rowsOf(c, "SELECT RecID, DeptCode FROM STKDept WHERE Description = N'Planted' ORDER BY RecID");
    return out;
}

QString copyOfRetail(const QTemporaryDir& tmp, const char* name) {
    const QString to = tmp.filePath(QLatin1String(name));
    QDir().mkpath(to);
    EXPECT_TRUE(QFile::copy(QDir(sharedDemoDir()).filePath(QString(kRetailDB) + ".db"), to + "/" + kRetailDB + ".db"));
    return to;
}

}  // namespace

TEST(DemoItemRows, WriteWhatAStatementPerRowWrites) {
    QTemporaryDir tmp;
    auto single = openDemoDatabase(copyOfRetail(tmp, "single"), QLatin1String(kRetailDB));
    auto gathered = openDemoDatabase(copyOfRetail(tmp, "gathered"), QLatin1String(kRetailDB));
    int statements = 0;
    {
        DemoItemStatements out([&](const QString& s) {
            ++statements;
            gathered->execute(s);
        });
        for (const Step& s : steps()) {
            switch (s.kind) {
            case Step::Move:
                single->execute(demoMoveStatement("01", s.m, kToday));
                demoMoveRow(out, "01", s.m, kToday);
                break;
            case Step::Count:
                single->execute(kCount);
                out.put(kCount);
                break;
            case Step::Pack:
                single->execute(packStatement(s.code, s.suffix, s.units));
                out.row(packKind(), "01", "01", s.code, QString(), {sqlText(s.suffix), sqlInt(s.units)});
                break;
            }
        }
    }
    const QStringList want = written(*single);
    ASSERT_GT(want.size(), 200);
    EXPECT_EQ(written(*gathered), want);
    EXPECT_LT(statements, 20) << "the rows were not gathered";
}

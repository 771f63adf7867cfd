// The run of a stored query: its placeholders bound as values, its text run
// only as one read-only statement (whatever it holds, the database stays as
// it was), the parameter checks of the window, and its rows against
// independent queries of the demo.
#include "support/WriterFixture.h"

#include "core/ui/BrtComboBox.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridModel.h"
#include "tools/writer/SysRepWriter.h"
#include "tools/writer/TfrmUTL990.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTableWidget>
#include <algorithm>
#include <memory>

namespace {

class Utl990 : public WriterTest {
protected:
    std::unique_ptr<TfrmUTL990> open(const QString& name) {
        gRetText[1] = name;
        gRetText[2] = QStringLiteral("A stored query");
        auto w = std::make_unique<TfrmUTL990>();
        w->FormShow();
        return w;
    }
    int store(const QString& name, const QString& flags4, const QString& sql) {
        execute(QStringLiteral("INSERT INTO SysRepWriter (RepName, Description, SQL, Flags, AccessLevel) VALUES (%1, N'Test', %2, %3, 99)")
                    .arg(sg_Quoted(name), sg_Quoted(sql), sg_Quoted(flags4 + QString(46, '0'))));
        return query(QStringLiteral("SELECT MAX(RecID) FROM SysRepWriter")).value(0).toInt();
    }
    static QStringList gridColumn(const TfrmUTL990& w, const QString& column) {
        QStringList out;
        for (int r = 0; r < w.Grid().dataModel()->rowCount(); ++r) out << w.Grid().cellValue(r, column).toString();
        return out;
    }
    // What a write would change: the rows of the tables the cases aim at.
    static QStringList fingerprint() {
        return query("SELECT (SELECT COUNT(*) FROM STKPrice), (SELECT SUM(Excl) FROM STKPrice), (SELECT COUNT(*) FROM SysAudit), "
                     "(SELECT COUNT(*) FROM STKMaster), (SELECT MAX(Description1) FROM STKMaster), (SELECT COUNT(*) FROM SysRepWriter), "
                     "(SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES)");
    }
};

TEST_F(Utl990, PlaceholdersBecomeBoundValuesWhereTheirFlagsCallForThem) {
    const RepWriterValues v{.co = "01", .branch = "B1", .tranDate = "2024/03/01", .fromDate = "2024/01/01",
                            .toDate = "2024/01/31", .ap = 110, .apFrom = 105, .apTo = 108, .data = {"ACC'1", "IN"}};
    struct Case {
        const char* flags;
        const char* sql;
        const char* bound;
        QStringList values;
    } cases[] = {
        {"1000", "WHERE Branch = @BRANCH#", "WHERE Branch = :wp1 ", {"B1"}},
        {"0000", "WHERE Branch = @BRANCH# AND CO = @CO#", "WHERE Branch = @BRANCH# AND CO = :wp1 ", {"01"}},
        {"2200", "@DATEFROM#-@DATETO#-@TRANDATE#", ":wp1 -:wp2 -@TRANDATE#", {"2024/01/01", "2024/01/31"}},
        {"0110", "@TRANDATE# @AP# @APFROM#", ":wp1  :wp2  @APFROM#", {"2024/03/01", "110"}},
        {"0020", "@APFROM# @APTO# @AP#", ":wp1  :wp2  @AP#", {"105", "108"}},
        {"0000", "WHERE A = '@CO#' AND B = [@CO#] -- @CO#", "WHERE A = '@CO#' AND B = [@CO#] -- @CO#", {}},
        {"0000", "WHERE A = $ACCOUNT# AND T = $TXTP#", "WHERE A =  :wp1  AND T =  :wp2 ", {"ACC'1", "IN"}},
        {"0000", "WHERE A = $ACCOUNT# AND $ # AND $TXTP#", "WHERE A =  :wp1  AND $ # AND $TXTP#", {"ACC'1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const RepWriterStatement s = wrt_BindQuery(QString::fromLatin1(c.sql), wrt_ReadFlags(QString::fromLatin1(c.flags)), v);
        EXPECT_EQ(s.sql, QString::fromLatin1(c.bound));
        QStringList values;
        for (int i = 1; i <= s.params.size(); ++i) values << s.params.value(QStringLiteral("wp%1").arg(i)).toString();
        EXPECT_EQ(values, c.values);
    }
    QString ten;
    RepWriterValues many;
    for (int i = 0; i < 12; ++i) {
        ten += QStringLiteral(" $F%1#").arg(i);
        many.data << QStringLiteral("v%1").arg(i);
    }
    const auto fields = wrt_DataFields(ten);
    ASSERT_EQ(fields.size(), 12u);
    EXPECT_EQ(fields[10].name, "F10");
    const RepWriterStatement s = wrt_BindQuery(ten, {}, many);
    EXPECT_EQ(s.params.value("wp11").toString(), "v10") << "the eleventh field takes its own row's value";
}

TEST_F(Utl990, WritesAreRefusedAndLeaveTheDatabaseAsItWas) {
    const char* const attempts[] = {
        "INSERT INTO SysAudit (CO) VALUES ('01')",
        "UPDATE STKMaster SET Description1 = 'x'",
        "DELETE FROM STKPrice",
        "DROP TABLE STKPrice",
        "EXEC sp_who",
        "SELECT * INTO STKPriceCopy FROM STKPrice",
        "SELECT 1 AS X; DELETE FROM STKPrice",
        "SELECT 1 AS X /* a note */ ;\r\nDELETE FROM STKPrice",
        "SELECT 1 AS X\r\nDELETE\r\nFROM STKPrice",
        "select 1 as x\t;\tdelete    from    STKPrice --",
        "WITH A AS (SELECT 1 AS X) DELETE FROM STKPrice",
        "SELECT 1 AS X\nGO\nDROP TABLE STKPrice",
    };
    // Stored past the editor, the run window must refuse it the same way.
    store("SNEAKY", "0000", "SELECT 1 AS X; DELETE FROM STKPrice");
    const QStringList before = fingerprint();
    for (const char* sql : attempts) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(wrt_RunQuery(*gData.Brantel.Native(), {QString::fromLatin1(sql), {}}), brt::db::DbError);
        EXPECT_FALSE(gData.Brantel.Native()->inTransaction()) << "the run leaves no transaction open";
        EXPECT_EQ(fingerprint(), before);
    }
    auto w = open("SNEAKY");
    sg_RecordedErrors().clear();
    EXPECT_FALSE(w->btnExecuteClick());
    ASSERT_FALSE(sg_RecordedErrors().isEmpty());
    EXPECT_FALSE(w->OnResults());
    EXPECT_EQ(fingerprint(), before);
}

TEST_F(Utl990, QuotedValuesStayValues) {
    auto w = open("SUPPLIER ITEMS");
    ASSERT_EQ(w->DataFields().rowCount(), 1);
    EXPECT_EQ(w->DataFields().item(0, 0)->text(), "SUPPLIER");
    const QStringList before = fingerprint();
    for (const char* value : {"ABR001' OR '1'='1", "x'; DELETE FROM STKPrice; --", "' UNION SELECT 1,2,3,4 --"}) {
        SCOPED_TRACE(value);
        w->DataFields().item(0, 1)->setText(QString::fromLatin1(value));
        EXPECT_FALSE(w->btnExecuteClick());
        EXPECT_EQ(w->StatusText(), "No DATA Found for Query");
        EXPECT_EQ(fingerprint(), before);
    }
    w->DataFields().item(0, 1)->setText("ABR001");
    ASSERT_TRUE(w->btnExecuteClick()) << w->StatusText().toStdString();
    EXPECT_EQ(gridColumn(*w, "StockCode"),
              query("SELECT StockCode FROM STKMaster WHERE CO = '01' AND Supplier = 'ABR001' ORDER BY Branch, StockCode"));
}

TEST_F(Utl990, TheDefaultBranchRunsWithTheLogInBranchAndTheCompanyIsAlwaysTheCurrentOne) {
    auto w = open("ITEMS BY BRANCH");
    EXPECT_EQ(w->sBranch, "01");
    ASSERT_TRUE(w->btnExecuteClick()) << w->StatusText().toStdString();
    EXPECT_TRUE(w->OnResults());
    const QStringList expected = query("SELECT StockCode FROM STKMaster WHERE CO = '01' AND Branch = '01' ORDER BY StockCode");
    EXPECT_EQ(gridColumn(*w, "StockCode"), expected);
    EXPECT_EQ(w->lblCount().text(), QStringLiteral("Number of Record Found :  ") +
                                       QLocale(QLocale::English).toString(expected.size()).replace(',', ' '));
    EXPECT_TRUE(w->sSQL.contains("Branch = :wp2 ")) << w->sSQL.toStdString();

    auto c = open("CREDITORS");
    EXPECT_TRUE(c->cmbCompany().selectCode("*ALL*"));
    ASSERT_TRUE(c->btnExecuteClick()) << c->StatusText().toStdString();
    EXPECT_EQ(gridColumn(*c, "Account"), query("SELECT Account FROM CRDMaster WHERE CO = '01' ORDER BY Account"))
        << "@CO# takes the current company whatever the list shows";
}

TEST_F(Utl990, TheParameterChecksStopExecuteWithTheirMessages) {
    store("TWO FIELDS", "0000", "SELECT * FROM DEBTxan WHERE Account = $ACCOUNT# AND TxTp = $TXTP#");
    auto w = open("TWO FIELDS");
    ASSERT_EQ(w->DataFields().rowCount(), 2);
    EXPECT_EQ(w->DataFields().item(1, 0)->text(), "TXTP");
    w->DataFields().item(0, 1)->setText("X");
    EXPECT_FALSE(w->btnExecuteClick());
    EXPECT_EQ(w->StatusText(), "Please Enter the TXTP Field");

    auto p = open("PERIOD SALES");
    QLineEdit* ap = p->Edit("edAP");
    ap->setText("999");
    EXPECT_FALSE(p->ValidateAP(ap));
    EXPECT_EQ(p->StatusText(), "The SELECT PERIOD is invalid");
    ap->setText("0");
    EXPECT_FALSE(p->btnExecuteClick());
    EXPECT_EQ(p->StatusText(), "Select the Accounting Period");
    ap->setText("110");
    EXPECT_TRUE(p->ValidateAP(ap));
    EXPECT_FALSE(p->Edit("edAPDates")->text().isEmpty());
    ASSERT_TRUE(p->btnExecuteClick()) << p->StatusText().toStdString();
    const QStringList expected = query("SELECT StockCode, SUM(Qty) FROM STKTxan WHERE CO = '01' AND AP = 110 AND "
                                       "TxTp = 'POSSAL' GROUP BY StockCode ORDER BY StockCode");
    QStringList got;
    for (int r = 0; r < p->Grid().dataModel()->rowCount(); ++r)
        got << p->Grid().cellValue(r, "StockCode").toString() + '|' + p->Grid().cellValue(r, "Qty").toString();
    EXPECT_EQ(got, expected);

    auto d = open("MOVEMENTS IN DATES");
    d->Edit("edFromDate")->setText("2024/01/01");
    EXPECT_FALSE(d->btnExecuteClick());
    EXPECT_EQ(d->StatusText(), "Enter the TO Date");
    d->Edit("edToDate")->setText("2024/01/31");
    ASSERT_TRUE(d->btnExecuteClick()) << d->StatusText().toStdString();
    EXPECT_EQ(gridColumn(*d, "TxDate").size(),
              query("SELECT 1 FROM STKTxan WHERE CO = '01' AND TxDate BETWEEN '2024/01/01' AND '2024/01/31'").size())
        << "all branches: the stored text treats '*ALL*'";
}

TEST_F(Utl990, NoRowsKeepTheSelectionAndAChangedTextShowsItsNewColumns) {
    const int recID = store("CHANGING", "0000", "SELECT StockCode FROM STKMaster WHERE CO = @CO# AND StockCode = 'NONE'");
    auto w = open("CHANGING");
    EXPECT_FALSE(w->btnExecuteClick());
    EXPECT_EQ(w->StatusText(), "No DATA Found for Query");
    EXPECT_FALSE(w->OnResults());
    execute(QStringLiteral("UPDATE SysRepWriter SET SQL = N'SELECT Account, Name FROM CRDMaster WHERE CO = @CO#' WHERE RecID = %1")
                .arg(recID));
    auto again = open("CHANGING");
    ASSERT_TRUE(again->btnExecuteClick());
    EXPECT_GE(again->Grid().logicalColumn("Name"), 0);
    EXPECT_LT(again->Grid().logicalColumn("StockCode"), 0);

    auto missing = open("NOT ON FILE");
    EXPECT_FALSE(missing->btnExecuteClick());
    EXPECT_EQ(missing->StatusText(), "The query NOT ON FILE is not on file");
}

TEST_F(Utl990, EachPageTakesItsPlaceAndEnterMovesOnFromADate) {
    store("PLACED", "0200", "SELECT StockCode FROM STKMaster WHERE CO = @CO# AND CreateDate >= @DATEFROM# AND CreateDate <= @DATETO#");
    gRetText[1] = QStringLiteral("PLACED");
    auto w = std::make_unique<TfrmUTL990>();
    w->show();  // showing the window reads the query it runs
    const QRect screen = (w->screen() ? w->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    EXPECT_EQ(w->size(), QSize(750, 550));
    EXPECT_EQ(w->y(), 10);
    EXPECT_EQ(w->x(), (screen.width() - 750) / 2);

    auto* from = w->findChild<QLineEdit*>("edFromDate");
    auto* to = w->findChild<QLineEdit*>("edToDate");
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), to) << "Enter moves to the next control";

    from->setText("1900/01/01");
    to->setText("2999/12/31");
    ASSERT_TRUE(w->btnExecuteClick()) << w->StatusText().toStdString();
    EXPECT_EQ(w->x(), 20);
    // Across the screen, but never narrower than the grid's tool buttons (the
    // test screen is narrow).
    EXPECT_EQ(w->width(), std::max(screen.width() - 40, w->minimumSizeHint().width()));
    EXPECT_EQ(w->height(), 560);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->OnResults());
    EXPECT_EQ(w->size(), QSize(750, 550)) << "back on the selection page";
    EXPECT_EQ(w->y(), 10);
}

}  // namespace

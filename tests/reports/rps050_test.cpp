// RPS050 laybyes by delivery date, driven through its form on the demo
// with laybyes of its own: the laybye lines and (when asked) the branch's
// sale-document lines delivering in the range, against the tables read
// here; the no-data messages of each combination; the log-in branch only.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

#include <QCheckBox>

using namespace tilltest;

namespace {

// The laybye tables as the laybye office writes them, for a demo built
// without the laybye generator.
const char* const kLaybyeTables[] = {
    "CREATE TABLE POSLBCust (RecID int IDENTITY(1,1) NOT NULL, CO nvarchar(10) NOT NULL DEFAULT '', Branch nvarchar(10) NOT NULL "
    "DEFAULT '', LBCustNo nvarchar(20) NOT NULL DEFAULT '', Name nvarchar(50) NOT NULL DEFAULT '', CellPhone nvarchar(20) NOT NULL "
    "DEFAULT '')",
    "CREATE TABLE POSLBHead (RecID int IDENTITY(1,1) NOT NULL, CO nvarchar(10) NOT NULL DEFAULT '', Branch nvarchar(10) NOT NULL "
    "DEFAULT '', LBNo nvarchar(20) NOT NULL DEFAULT '', LBCustNo nvarchar(20) NOT NULL DEFAULT '', LBDate nvarchar(10) NOT NULL "
    "DEFAULT '', LBExpDate nvarchar(10) NOT NULL DEFAULT '', OpenBalance float NOT NULL DEFAULT 0, DateReceived nvarchar(10) NOT "
    "NULL DEFAULT '', DateCollected nvarchar(10) NOT NULL DEFAULT '', DeliveryDate nvarchar(10) NOT NULL DEFAULT '')",
    "CREATE TABLE POSLBDetail (RecID int IDENTITY(1,1) NOT NULL, CO nvarchar(10) NOT NULL DEFAULT '', Branch nvarchar(10) NOT NULL "
    "DEFAULT '', Account nvarchar(20) NOT NULL DEFAULT '', DocNo nvarchar(20) NOT NULL DEFAULT '', TxTp nvarchar(6) NOT NULL "
    "DEFAULT '', [LineNo] int NOT NULL DEFAULT 0, StockCode nvarchar(20) NOT NULL DEFAULT '', LinkCode nvarchar(10) NOT NULL "
    "DEFAULT '', Description1 nvarchar(50) NOT NULL DEFAULT '', Quantity float NOT NULL DEFAULT 0, PriceIncl float NOT NULL "
    "DEFAULT 0, LineTotalIncl float NOT NULL DEFAULT 0)"};

// Tests that run the report follow the same path: form() logs in and fills the dates and check
// boxes, print() runs the report, and the results are read from rows, criteria, result or pdfText,
// which hold the latest run. The expected list is read straight from the tables, so the report is
// checked against the data and not against its own query.
class Rps050 : public ReportFormTest {
protected:
    // GoogleTest calls this before each test. The base set-up comes first because the statements
    // below need its database. The row counts in the tests depend on the laybyes and documents
    // added here, so a new one delivering in a tested range changes those counts.
    void SetUp() override {
        ReportFormTest::SetUp();
        try {
            // The count itself is not used. The query is a probe that throws when POSLBHead cannot
            // be read, and then the three laybye tables are created together.
            gData.Brantel.Execute(QStringLiteral("SELECT COUNT(*) FROM POSLBHead"));
        } catch (const brt::db::DbError&) {
            for (const char* sql : kLaybyeTables) company(QLatin1String(sql));
        }
        // Laybyes delivering from 2030/05/10: one of three lines, one of
        // one, one out of range, one without lines, one of branch 02.
        const struct {
            const char* branch;
            const char* lb;
            const char* cust;
            const char* name;
            const char* delivery;
            // Becomes the head's OpenBalance, which the report shows as Total. It is deliberately
            // not the sum of the lines: LB9001 owes 900 while its lines come to 100 + 200 + 300 =
            // 600, so a report that added up the lines would be caught.
            double open;
            // Number of POSLBDetail rows to write. Zero leaves a head without lines, as for
            // LB9004, which must then add no row to the report.
            int lines;
        } laybyes[] = {{"01", "LB9001", "LC01", "Nomvula D'Arcy", "2030/05/10", 900, 3},
                       {"01", "LB9002", "LC02", "Piet Botha", "2030/05/12", 250, 1},
                       {"01", "LB9003", "LC02", "Piet Botha", "2030/05/20", 120, 1},
                       {"01", "LB9004", "LC01", "Nomvula D'Arcy", "2030/05/11", 80, 0},
                       {"02", "LB9005", "LC05", "Ann Riley", "2030/05/11", 400, 2}};
        for (const auto& l : laybyes) {
            // LC01 and LC02 each own two laybyes, so the customer is inserted only when the branch
            // does not have it yet. A second customer row would double the laybye's lines in a
            // join on the customer number.
            company(QStringLiteral("INSERT INTO POSLBCust (CO, Branch, LBCustNo, Name, CellPhone) SELECT '01', %1, %2, %3, '082-555-0199' "
                                   "WHERE NOT EXISTS (SELECT 1 FROM POSLBCust WHERE CO = '01' AND Branch = %1 AND LBCustNo = %2)")
                        .arg(sg_Quoted(l.branch), sg_Quoted(l.cust), sg_Quoted(l.name)));
            // The laybye, expiry and received dates are the same for all five heads and lie
            // outside the ranges the tests ask for. Only DeliveryDate can bring a laybye into the
            // list, so selecting on another date would show up as missing rows.
            company(QStringLiteral("INSERT INTO POSLBHead (CO, Branch, LBNo, LBCustNo, LBDate, LBExpDate, OpenBalance, DateReceived, "
                                   "DateCollected, DeliveryDate) VALUES ('01', %1, %2, %3, '2030/04/01', '2030/07/01', %4, '2030/05/01', "
                                   "'', %5)")
                        .arg(sg_Quoted(l.branch), sg_Quoted(l.lb), sg_Quoted(l.cust), QString::number(l.open), sg_Quoted(l.delivery)));
            for (int n = 1; n <= l.lines; ++n)
                company(QStringLiteral("INSERT INTO POSLBDetail (CO, Branch, Account, DocNo, TxTp, [LineNo], StockCode, Description1, "
                                       "Quantity, PriceIncl, LineTotalIncl) VALUES ('01', %1, %2, %3, 'POSLBS', %4, %5, 'Held item', "
                                       "%4, 100, %6)")
                            .arg(sg_Quoted(l.branch), sg_Quoted(l.cust), sg_Quoted(l.lb), QString::number(n),
                                 sg_Quoted(QStringLiteral("ITEM%1").arg(n)), QString::number(100 * n)));
        }
        // Sale documents with a delivery date: one of branch 01 (two lines),
        // one of branch 02.
        for (const char* b : {"01", "02"}) {
            // Gives 9700001 and 9700002, so the two branches have different document numbers and a
            // row from the wrong branch is recognisable.
            const QString doc = QStringLiteral("97000%1").arg(b);
            // The apostrophe in the name is doubled by hand because the name stands in the SQL
            // text itself, while the inserted values go through sg_Quoted. The total of 345 is
            // that of the two lines of 172.5 below, and the transaction date lies outside the
            // tested delivery ranges.
            company(QStringLiteral("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, Account, Name, Telephone, TranDate, "
                                   "DeliveryDate, TotalIncl) VALUES ('01', %1, %1, 'POSCSH', %2, 'OBR001', 'O''Brien Roofing', "
                                   "'021-555-0100', '2030/05/02', '2030/05/11', 345)")
                        .arg(sg_Quoted(b), sg_Quoted(doc)));
            for (int n = 1; n <= 2; ++n)
                company(QStringLiteral("INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, [LineNo], StockCode, Description1, "
                                       "Quantity, PriceIncl, LineTotalIncl) VALUES ('01', %1, %1, 'POSCSH', %2, %3, 'SOLD%3', 'Sold "
                                       "item', 1, 172.5, 172.5)")
                            .arg(sg_Quoted(b), sg_Quoted(doc), QString::number(n)));
        }
    }
    // The rows the run should list, "doc|stock|total", read here.
    QStringList expected(const QString& branch, const QString& from, const QString& to, bool docs) {
        QStringList out;
        for (const Row& h : rowsOf("SELECT * FROM POSLBHead WHERE CO = '01' AND Branch = " + sg_Quoted(branch))) {
            // The dates are yyyy/MM/dd text, so comparing them as strings puts them in calendar
            // order. Both ends belong to the range: a laybye delivering on the from date or the to
            // date is kept.
            if (h.s("DeliveryDate") < from || h.s("DeliveryDate") > to) continue;
            // A laybye whose customer is not on file in the same branch is left out, as an inner
            // join would leave it out.
            if (rowsOf("SELECT 1 FROM POSLBCust WHERE CO = '01' AND Branch = " + sg_Quoted(branch) +
                       " AND LBCustNo = " + sg_Quoted(h.s("LBCustNo"))).empty())
                continue;
            // One entry for each detail line, repeating the head's balance: LB9001 gives
            // LB9001|ITEM1|900, then ITEM2 and ITEM3 with the same 900. A head without lines adds
            // nothing.
            for (const Row& l : rowsOf("SELECT StockCode FROM POSLBDetail WHERE CO = '01' AND Branch = " + sg_Quoted(branch) +
                                       " AND TxTp = 'POSLBS' AND DocNo = " + sg_Quoted(h.s("LBNo"))))
                out << h.s("LBNo") + "|" + l.s("StockCode") + "|" + QString::number(h.d("OpenBalance"));
        }
        // Headers are picked by SourceBranch, but their lines are matched on the header's Branch
        // together with type and number. As with laybyes, the header's total is repeated on each
        // line, for example 9700001|SOLD1|345 and 9700001|SOLD2|345.
        if (docs)
            for (const Row& h : rowsOf("SELECT * FROM DOCHeader WHERE CO = '01' AND SourceBranch = " + sg_Quoted(branch) +
                                       " AND DeliveryDate >= " + sg_Quoted(from) + " AND DeliveryDate <= " + sg_Quoted(to)))
                for (const Row& l : rowsOf("SELECT StockCode FROM DOCDetails WHERE CO = '01' AND Branch = " + sg_Quoted(h.s("Branch")) +
                                           " AND TxTp = " + sg_Quoted(h.s("TxTp")) + " AND DocNo = " + sg_Quoted(h.s("DocNo"))))
                    out << h.s("DocNo") + "|" + l.s("StockCode") + "|" + QString::number(h.d("TotalIncl"));
        // The order is that of the table reads, laybyes before documents, so the caller has to
        // sort before comparing.
        return out;
    }
    // The log-in comes before the form is opened because it alone decides the branch reported; no
    // branch is set on the form. Empty date texts are allowed, which the date checks use.
    std::unique_ptr<TfrmReportBase> form(const char* login, const char* from, const char* to, bool docs, bool details = false) {
        logIn(login);
        auto f = open("RPS050");
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        f->findChild<QCheckBox*>("chkSaleDocs")->setChecked(docs);
        f->findChild<QCheckBox*>("chkPrtDetail")->setChecked(details);
        return f;
    }
};

TEST_F(Rps050, LaybyeAndDocumentLinesOfEachCase) {
    const struct {
        const char* login;
        const char* from;
        const char* to;
        bool docs;
        // From 05/10 to 05/12 branch 01 has 3 lines of LB9001, 1 of LB9002 and none of LB9004, so
        // 4, or 6 with the two sale lines. On 05/11 alone only the sale lines remain, on 05/10
        // only LB9001's three, and branch 02 has the 2 lines of LB9005.
        int rows;  // the fixture's own count, beside the independent read
    } cases[] = {{"01", "2030/05/10", "2030/05/12", false, 4}, {"01", "2030/05/10", "2030/05/12", true, 6},
                 {"01", "2030/05/11", "2030/05/11", true, 2},  {"01", "2030/05/10", "2030/05/10", true, 3},
                 {"02", "2030/05/10", "2030/05/12", false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3 docs %4").arg(c.login, c.from, c.to).arg(c.docs).toStdString());
        const QStringList want = expected(c.login, c.from, c.to, c.docs);
        // Guards the independent read: if expected() and the report both wrongly came back empty,
        // comparing them would still succeed.
        EXPECT_EQ(want.size(), c.rows);
        auto f = form(c.login, c.from, c.to, c.docs);
        // A failed run leaves nothing worth comparing, so the assertion ends the test here and
        // shows the status message as the reason.
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r) {
            got << value(rows, r, "DocNo") + "|" + value(rows, r, "StockCode") + "|" + QString::number(rows.value(r, "Total").toDouble());
            // Checked on the rows as they arrived, before sorting. Equal neighbours are allowed
            // because a document has several lines, and digits sort before letters, so 9700001
            // comes ahead of LB9001.
            if (r) { EXPECT_LE(value(rows, r - 1, "DocNo"), value(rows, r, "DocNo")) << "in document order"; }
            EXPECT_EQ(value(rows, r, "PrtDetails"), "N");
        }
        // Both sides are sorted because the lines within one document have no order that this test
        // prescribes.
        EXPECT_EQ(sorted(got), sorted(want));
        EXPECT_TRUE(criteria.contains(QStringLiteral("Delivery Date Range=%1 - %2").arg(c.from, c.to)));
        EXPECT_TRUE(criteria.contains(QStringLiteral("Include Sales Document=") + (c.docs ? "YES" : "NO")));
    }
}

TEST_F(Rps050, ALaybyeOfThreeLinesCarriesItsBalanceAndNameOnEach) {
    auto f = form("01", "2030/05/10", "2030/05/10", false, true);
    ASSERT_TRUE(print(*f));
    // Must hold before the loop, which reads rows 0 to 2 without looking at the count again.
    ASSERT_EQ(rows.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(value(rows, r, "TxTp"), "POSLBS");
        EXPECT_EQ(value(rows, r, "Name"), "Nomvula D'Arcy");
        EXPECT_EQ(rows.value(r, "Total").toDouble(), 900);
        EXPECT_EQ(value(rows, r, "PrtDetails"), "Y");
        // The number was stored as the customer's CellPhone, so this also shows that the customer
        // record was joined to the laybye.
        EXPECT_EQ(value(rows, r, "Telephone"), "082-555-0199");
    }
    // A document's own date fills the dates a sale has not.
    auto g = form("01", "2030/05/11", "2030/05/11", true);
    // On 05/11 branch 01 has LB9004, which has no lines, and one sale document, so the rows looped
    // over are sale lines only. A laybye row would fail here, since its expiry date of 2030/07/01
    // differs from its laybye date.
    ASSERT_TRUE(print(*g));
    for (int r = 0; r < rows.rowCount(); ++r)
        for (const char* c : {"LBExpDate", "DateReceived", "DateCollected"}) EXPECT_EQ(value(rows, r, c), value(rows, r, "TranDate"));
}

TEST_F(Rps050, NoDataMessages) {
    const struct {
        bool docs;
        const char* message;
    } cases[] = {{false, "NO Laybye DATA FOUND"}, {true, "NO Laybye/Sales DATA FOUND"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The range lies in the gap between LB9002 on 05/12 and LB9003 on 05/20, and the sale
        // documents deliver on 05/11. It is empty with or without documents, so only the wording
        // of the message changes.
        auto f = form("01", "2030/05/13", "2030/05/19", c.docs);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
}

TEST_F(Rps050, DatesAreCheckedBeforeTheQuestion) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{"", "2030/05/12", "Enter the FROM Date"}, {"2030/05/10", "", "Enter the TO Date"},
                 {"2030/05/12", "2030/05/10", "Date Range Error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Dialogs pile up in one shared list, so it is emptied for each case. Otherwise an entry
        // from earlier would fail the check that no question was asked.
        sg_RecordedDialogs().clear();
        auto f = form("01", c.from, c.to, false);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
        EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << "refused before asking";
    }
}

TEST_F(Rps050, AFailedDocumentReadEndsTheRun) {
    // Dropped after SetUp has filled it and before the run, so the laybye tables stay readable and
    // four laybye lines are still in range. The false result therefore comes from the failed read
    // and not from an empty list.
    company("DROP TABLE DOCDetails");
    auto f = form("01", "2030/05/10", "2030/05/12", true);
    EXPECT_FALSE(print(*f)) << "the laybyes alone would pass for the whole list";
    // The dialog names DOCHeader although the table dropped is DOCDetails, so the text to look for
    // is the heading of the read and not the name of the table that is gone.
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("SQL Error on Table: DOCHeader :-")) << sg_RecordedDialogs().join("\n").toStdString();
}

TEST_F(Rps050, ThePdfShowsHeadingCriteriaRowsAndTotals) {
    auto f = form("01", "2030/05/10", "2030/05/12", true, true);
    ASSERT_TRUE(print(*f, true));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    // The total of 900.00 is LB9001's balance. Six lines are the four laybye lines plus the two
    // sale lines, so the footer has to count both sources.
    for (const char* text : {"Laybyes by Delivery Date", "Delivery Date Range", "Nomvula D'Arcy", "LB9001", "Held item", "Total 900.00",
                             "Lines: 6"})
        EXPECT_TRUE(pdfText.contains(text)) << text << "\n" << pdfText.left(2000).toStdString();
}

}  // namespace

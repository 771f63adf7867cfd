// RCR042 the VAT201 calculation on the demo: each line against sums asked
// of the documents and ledgers directly (the sales and the ledger of the
// company over the whole periods of the dates, the creditor documents of
// the branch and the dates), inclusive the exclusive amount plus VAT on
// every line; each drill-down's total against its line (RCR042B), its type
// row (RCR042A) or its line (RCR042C), also for dates inside a period; the
// VAT Summary page against the VAT accounts; validation, the exports read
// back, the grid print, and the work table dropped on close.
#include "support/ReportFormFixture.h"
#include "support/XlsxRows.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/ModalRunner.h"
#include "reporting/forms/ReportFormRegistry.h"

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTableView>
#include <map>

namespace {

// The members start at zero, so an empty Amounts serves as the expected value of a line that must
// be there with nothing on it, and as the mark of a row that was not found.
struct Amounts {
    double excl = 0, vat = 0, incl = 0;
};


// Each test runs the form through run(), reads its grid by code with lines(), and works out the
// same figures through sums(), with the conditions built by range() for days at a branch or
// periods() for whole periods of the company. drill() double-clicks a grid row; the opener
// installed in SetUp() creates the window and puts it in opened instead of showing it, so a test
// can read its grids and open further windows from it. These windows stay alive until TearDown().
class Rcr042 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // The two accounts set here are the ones the VAT Summary test totals in the ledger.
        setParameter("GLG", 1, "9500");
        setParameter("GLG", 2, "9510");
        // A plain widget takes the place of the trace form, enough to prove that it was asked for.
        sg_RegisterToolForm("TfrmGLG302", [] { return new QWidget; });
        // The opener captures this fixture and records the class name along with the widget, so
        // tests can check which form a row leads to.
        sg_SetMdiOpener([this](const QString& cls, const std::function<QWidget*()>& create, bool, const QString&) {
            opened.emplace_back(cls, create());
            return false;
        });
    }
    void TearDown() override {
        // The opener goes first because it points into this fixture. The windows are deleted
        // before the base class takes down what it set up.
        sg_SetMdiOpener({});
        sg_UnregisterToolForm("TfrmGLG302");
        for (auto& [cls, w] : opened) delete w;
        ReportFormTest::TearDown();
    }
    // Owns its widgets. drill() hands out plain pointers from here, and they outlive the form
    // under test, which is a local of the test body.
    std::vector<std::pair<QString, QWidget*>> opened;

    std::unique_ptr<TfrmReportBase> run(const QString& branch, const QString& from, const QString& to) {
        auto form = open("RCR042");
        choose(*form, "cmbBranch", branch);
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        // An EXPECT rather than an ASSERT, because a fatal assertion cannot be used in a function
        // that returns a value. A test therefore carries on with the form even after a failed run.
        EXPECT_TRUE(form->dxPrintClick()) << sg_RecordedDialogs().join("\n").toStdString();
        return form;
    }
    static BrtGrid* grid(QWidget& w, const char* name) { return w.findChild<BrtGrid*>(QLatin1String(name)); }
    // The lines of the grid by code ("A", "C", "Z" for the headings).
    static std::map<QString, Amounts> lines(TfrmReportBase& form) {
        // This lines() hides the fixture's query helper of the same name, which is why the queries
        // in this class go through company().
        std::map<QString, Amounts> out;
        const brt::db::ResultSet& rs = grid(form, "cxGrid1DBTableView1")->dataModel()->resultSet();
        for (int r = 0; r < rs.rowCount(); ++r) {
            QString code = rs.value(r, "VAT201Code").toString();
            // Headings have no VAT201 code, so their Type becomes the key. If a code came twice
            // the later row would replace the earlier one, and the map sorts by key, so the order
            // of the rows has its own test.
            if (code.isEmpty()) code = rs.value(r, "Type").toString();
            out[code] = {rs.value(r, "TotalExcl").toDouble(), rs.value(r, "TotalVAT").toDouble(), rs.value(r, "TotalIncl").toDouble()};
        }
        return out;
    }
    // The query must name its three columns X, V and I, with a constant 0 where one does not
    // apply. A SUM over no rows is null, which reads as 0 here.
    Amounts sums(const QString& sql) {
        const brt::db::ResultSet rs = company(sql);
        return {value(rs, 0, "X").toDouble(), value(rs, 0, "V").toDouble(), value(rs, 0, "I").toDouble()};
    }
    static QString range(const QString& alias, const QString& branch, const QString& from, const QString& to) {
        // The alias is passed with its dot, as in "C.", and the text starts with a space so that
        // it can follow WHERE directly. Both end dates are included.
        QString w = QStringLiteral(" %1CO = '01' AND %1TranDate >= '%2' AND %1TranDate <= '%3'").arg(alias, from, to);
        if (branch != "*ALL*") w += QStringLiteral(" AND %1SourceBranch = '%2'").arg(alias, branch);
        return w;
    }
    // The company's rows of the periods that hold the two dates, asked of
    // the calendar.
    QString periods(const QString& alias, const QString& from, const QString& to) {
        // Looks up the one period whose first and last day enclose the date. For 2024/02/10 and
        // 2024/02/12 both lookups give the same period, so the condition covers all of that month.
        // No branch appears in it.
        const auto periodOf = [&](const QString& date) {
            return value(company("SELECT AP FROM SysAP WHERE CO = '01' AND FromDate <= '" + date + "' AND ToDate >= '" + date + "'"), 0, "AP");
        };
        const QString a = periodOf(from), b = periodOf(to);
        // A date outside the calendar would leave a gap in the BETWEEN and break the query, so it
        // is reported here by name first.
        EXPECT_FALSE(a.isEmpty() || b.isEmpty()) << "no period holds " << from.toStdString() << " or " << to.toStdString();
        return QStringLiteral(" %1CO = '01' AND %1AP BETWEEN %2 AND %3").arg(alias, a, b);
    }
    // Every line's inclusive amount is its exclusive amount and its VAT.
    static void expectInclusiveIsExclusivePlusVat(const std::map<QString, Amounts>& got) {
        // The margin of 0.011 lets a rounding difference of one cent through but not two.
        for (const auto& [code, a] : got)
            EXPECT_NEAR(a.incl, a.excl + a.vat, 0.011) << "line " << code.toStdString() << ": inclusive " << a.incl << ", exclusive "
                                                       << a.excl << " and VAT " << a.vat;
    }
    // Double-clicks the row of a grid whose column holds the text; the
    // window it opened.
    QWidget* drill(BrtGrid& g, const QString& column, const QString& text) {
        // The data row number is used as the row of the view, so this relies on the grid showing
        // its rows in the order of the result set. The first match is taken.
        const brt::db::ResultSet& rs = g.dataModel()->resultSet();
        for (int r = 0; r < rs.rowCount(); ++r)
            if (rs.value(r, column).toString().trimmed() == text) {
                const QModelIndex index = g.view()->model()->index(r, 0);
                // The row is made current before the signal is sent, as a real double-click would
                // do; the trace check later reads the grid's current row.
                g.view()->setCurrentIndex(index);
                const size_t before = opened.size();
                emit g.view()->doubleClicked(index);
                // Null means the row was found but opened no window, which is right for a heading.
                // A missing row is a test failure of its own below, so the two are not confused.
                return opened.size() > before ? opened.back().second : nullptr;
            }
        ADD_FAILURE() << "no row " << text.toStdString() << " in column " << column.toStdString();
        return nullptr;
    }
    static double columnSum(BrtGrid& g, const char* column) {
        const brt::db::ResultSet& rs = g.dataModel()->resultSet();
        double s = 0;
        for (int r = 0; r < rs.rowCount(); ++r) s += rs.value(r, column).toDouble();
        return s;
    }
};

// Transaction types kept out of the ledger sums. The sales and creditor types among them are
// summed from DOCHeader and CRDTxans instead, and would count twice if their ledger postings were
// added.
constexpr const char* kNotLedger =
    "('POSASL','POSART','POSCSH','POSCSR','STKRTD','STKGRV','DEBMIN','DEBMCR','CRDINV','CRDDBN','CRDINN','CRDDBI','CRDCLM','CRDDBT','CRDDIS',"
    "'CRDDRV','CRDJCR','CRDJDR','CRDINT')";

TEST_F(Rcr042, LinesTieToTheDocumentsAndLedgers) {
    struct Case {
        const char *branch, *from, *to;
    } cases[] = {
        {"*ALL*", "2023/03/01", "2024/03/31"},
        {"02", "2023/03/01", "2024/03/31"},
        {"01", "2023/10/10", "2024/01/20"},  // mid-period dates
    };
    // Keeps each case's lines by branch, for the comparisons between cases after the loop.
    std::map<QString, std::map<QString, Amounts>> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 - %3").arg(c.branch, c.from, c.to).toStdString());
        auto form = run(c.branch, c.from, c.to);
        const auto got = lines(*form);
        const QString docs = periods("D.", c.from, c.to), gl = periods("T.", c.from, c.to);
        // Debits count up and credits down for sales, so a credit document reduces the line
        // instead of adding to it.
        const QString sign = "CASE WHEN D.DrCr = 'D' THEN 1 ELSE -1 END";
        // The exempt part is taken out of the exclusive amount here and goes to O2 instead: a
        // document of 100 exclusive with 20 exempt puts 80 on OS and 20 on O2.
        const Amounts sales = sums("SELECT SUM(" + sign + " * (D.TotalExcl - D.TotalExempt)) AS X, SUM(" + sign + " * D.TotalVAT) AS V, SUM(" +
                                   sign + " * D.TotalTaxable) AS I FROM DOCHeader D WHERE" + docs +
                                   " AND D.TxTp IN ('POSASL','POSART','POSCSH','POSCSR','DEBMIN','DEBMCR')");
        // Exempt amounts carry no VAT, so the same sum serves as exclusive and inclusive.
        const Amounts exempt = sums("SELECT SUM(" + sign + " * D.TotalExempt) AS X, 0 AS V, SUM(" + sign +
                                    " * D.TotalExempt) AS I FROM DOCHeader D WHERE" + docs +
                                    " AND D.TxTp IN ('POSASL','POSART','POSCSH','POSCSR','DEBMIN','DEBMCR')");
        // A positive side counts credits up, a negative one debits up. In the ledger Amount is
        // without VAT, so the inclusive figure adds VATAmount. The COALESCE matters when the
        // account types are excluded: a posting whose account is not in GLGAccMaster has a null
        // type, and a plain NOT IN would silently drop it.
        const auto ledger = [&](const QString& accTypes, bool in, const QString& codes, int side) {
            const QString s = side > 0 ? "CASE WHEN T.DrCr = 'C' THEN 1 ELSE -1 END" : "CASE WHEN T.DrCr = 'D' THEN 1 ELSE -1 END";
            return sums("SELECT SUM(" + s + " * T.Amount) AS X, SUM(" + s + " * T.VATAmount) AS V, SUM(" + s +
                        " * (T.Amount + T.VATAmount)) AS I FROM GLGAccTxans T LEFT JOIN GLGAccMaster M ON M.CO = T.CO AND M.GLAccNo = "
                        "T.GLAccNo WHERE" + gl + " AND T.TxTp NOT IN " + kNotLedger + " AND T.VATAmount <> 0 AND " +
                        (in ? "M.AccType IN " : "COALESCE(M.AccType, '') NOT IN ") + accTypes + " AND " + codes);
        };
        // The three ledger sums do not overlap: income and other accounts are split by VAT code,
        // and the expenses take the accounts outside those two types. Only otherIncome counts
        // credits up.
        const Amounts otherIncome = ledger("('I','O')", true, "T.VATCode IN ('S', '')", +1);
        const Amounts o3 = ledger("('I','O')", true, "T.VATCode = 'O3'", -1);
        const Amounts expenses = ledger("('I','O')", false, "T.VATCode <> 'Z'", -1);
        // Here Amount includes the VAT, the reverse of the ledger: 1150 with 150 VAT gives 1000
        // exclusive. This is the one sum that follows the chosen branch and the exact days.
        const Amounts creditors = sums("SELECT SUM(CASE WHEN C.DrCr = 'C' THEN 1 ELSE -1 END * (C.Amount - C.VATAmount)) AS X, "
                                       "SUM(CASE WHEN C.DrCr = 'C' THEN 1 ELSE -1 END * C.VATAmount) AS V, "
                                       "SUM(CASE WHEN C.DrCr = 'C' THEN 1 ELSE -1 END * C.Amount) AS I FROM CRDTxans C WHERE" +
                                       range("C.", c.branch, c.from, c.to) +
                                       " AND C.VATCode <> 'Z' AND C.TxTp IN ('CRDINV','CRDDBN','CRDCLM','CRDDBT','CRDDIS','CRDDRV','CRDJCR',"
                                       "'CRDJDR','CRDINN','CRDDBI','CRDINT')");
        // Zero-rated income comes from general journals alone. It has no condition on the VAT
        // amount, since such postings would otherwise fall away.
        const Amounts oz = sums("SELECT SUM(CASE WHEN T.DrCr = 'C' THEN T.Amount ELSE -T.Amount END) AS X, 0 AS V, "
                                "SUM(CASE WHEN T.DrCr = 'C' THEN T.Amount ELSE -T.Amount END) AS I FROM GLGAccTxans T JOIN GLGAccMaster M ON "
                                "M.CO = T.CO AND M.GLAccNo = T.GLAccNo WHERE" + gl +
                                " AND T.TxTp = 'GLGJNL' AND M.AccType IN ('I','O') AND T.VATCode IN ('O8','Z')");
        // OS and IS each join two sources, documents and ledger. The codes with empty amounts must
        // still appear in the grid, at zero.
        const std::map<QString, Amounts> want = {
            {"OS", {sales.excl + otherIncome.excl, sales.vat + otherIncome.vat, sales.incl + otherIncome.incl}},
            {"O2", exempt},
            {"O3", o3},
            {"OZ", oz},
            {"IS", {expenses.excl + creditors.excl, expenses.vat + creditors.vat, expenses.incl + creditors.incl}},
            {"O1", {}}, {"O4", {}}, {"O7", {}}, {"I1", {}}, {"I3", {}}, {"I4", {}}, {"I6", {}},
        };
        expectInclusiveIsExclusivePlusVat(got);
        for (const auto& [code, w] : want) {
            // Fatal, because at() on a missing code would throw.
            ASSERT_TRUE(got.count(code)) << "line " << code.toStdString() << " missing";
            const Amounts& g = got.at(code);
            EXPECT_NEAR(g.excl, w.excl, 0.011) << "line " << code.toStdString() << " exclusive";
            EXPECT_NEAR(g.vat, w.vat, 0.011) << "line " << code.toStdString() << " VAT";
            EXPECT_NEAR(g.incl, w.incl, 0.011) << "line " << code.toStdString() << " inclusive";
        }
        // Figures that are zero on both sides would agree without proving anything, so the widest
        // case also demands real amounts on these lines.
        if (QString(c.branch) == "*ALL*") {
            EXPECT_NE(got.at("OS").vat, 0);
            EXPECT_NE(got.at("O3").vat, 0) << "the demo lets rooms under O3";
            EXPECT_NE(got.at("OZ").excl, 0);
            EXPECT_NE(got.at("O2").excl, 0);
        }
        // Headings: output lines, input lines, output less input.
        const auto out = got.at("OS").vat + got.at("O2").vat + got.at("O3").vat + got.at("OZ").vat;
        // O1, O4 and O7 are left out of the sum because the loop above has just held them to zero.
        // The input heading likewise needs only IS.
        EXPECT_NEAR(got.at("A").vat, out, 0.011);
        EXPECT_NEAR(got.at("C").vat, got.at("IS").vat, 0.011);
        EXPECT_NEAR(got.at("Z").vat, got.at("A").vat - got.at("C").vat, 0.011);
        EXPECT_NEAR(got.at("Z").excl, got.at("A").excl - got.at("C").excl, 0.011);
        // Restoring the grid shows the same figures.
        dynamic_cast<ToolbarClient&>(*form).toolbarKeyPress(nullptr, kKeyGridRestore);
        EXPECT_EQ(lines(*form).at("Z").vat, got.at("Z").vat);
        // "02" was run over the same dates as "*ALL*", so those two differ by branch alone. "01"
        // has narrower dates, and it is the dates that change its OS.
        seen[c.branch] = got;
    }
    // The branch moves the creditor documents only: the sales and the
    // ledger are the company's. The dates move both.
    EXPECT_EQ(seen["*ALL*"]["OS"].vat, seen["02"]["OS"].vat);
    EXPECT_NE(seen["*ALL*"]["IS"].vat, seen["02"]["IS"].vat);
    EXPECT_NE(seen["*ALL*"]["OS"].vat, seen["01"]["OS"].vat);
}

// Dates inside a period: the sales and the ledger count the whole period,
// the creditor documents only their own days.
TEST_F(Rcr042, DatesInsideAPeriodCountItWholeForSalesAndLedger) {
    // The form lives until the end of this statement, and lines() has copied the figures out by
    // then.
    const auto whole = lines(*run("*ALL*", "2024/02/01", "2024/02/29"));
    const auto days = lines(*run("*ALL*", "2024/02/10", "2024/02/12"));
    for (const char* code : {"OS", "O2", "O3", "OZ"}) {
        EXPECT_NEAR(days.at(code).vat, whole.at(code).vat, 0.001) << code;
        EXPECT_NEAR(days.at(code).excl, whole.at(code).excl, 0.001) << code;
    }
    EXPECT_NE(whole.at("OS").excl, 0);
    // Sums the creditor VAT of the month that falls outside the three days. Only VAT is compared,
    // so the other two columns are constants to satisfy sums().
    const Amounts creditors = sums("SELECT 0 AS X, SUM(CASE WHEN C.DrCr = 'C' THEN 1 ELSE -1 END * C.VATAmount) AS V, 0 AS I FROM "
                                   "CRDTxans C WHERE" +
                                   range("C.", "*ALL*", "2024/02/01", "2024/02/29") + " AND NOT (" +
                                   range("C.", "*ALL*", "2024/02/10", "2024/02/12") +
                                   ") AND C.VATCode <> 'Z' AND C.TxTp IN ('CRDINV','CRDDBN','CRDCLM','CRDDBT','CRDDIS','CRDDRV','CRDJCR',"
                                   "'CRDJDR','CRDINN','CRDDBI','CRDINT')");
    ASSERT_NE(creditors.vat, 0) << "the demo has creditor documents outside the days";
    // The expenses on IS are the same whole period in both runs and cancel out, which leaves the
    // creditor documents alone.
    EXPECT_NEAR(whole.at("IS").vat - days.at("IS").vat, creditors.vat, 0.011);
}

TEST_F(Rcr042, LayoutLinesInOrder) {
    auto form = run("*ALL*", "2023/03/01", "2024/03/31");
    const brt::db::ResultSet& rs = grid(*form, "cxGrid1DBTableView1")->dataModel()->resultSet();
    QStringList got;
    // Each row becomes Type:VAT201Code:SARSVATCode, so a heading shows as "A::" and a line as
    // "B:OS:1".
    for (int r = 0; r < rs.rowCount(); ++r)
        got << rs.value(r, "Type").toString() + ":" + rs.value(r, "VAT201Code").toString() + ":" + rs.value(r, "SARSVATCode").toString();
    EXPECT_EQ(got, QStringList({"A::", "B:OS:1", "B:O1:1A", "B:O2:3", "B:O3:5", "B:O4:9", "B:O7:12", "B:OZ:3", "C::", "D:IS:15", "D:I1:14",
                                "D:I3:16", "D:I4:17", "D:I6:18", "Z::"}));
}

TEST_F(Rcr042, DrillDownTotalsEqualTheirLines) {
    auto form = run("*ALL*", "2023/03/01", "2024/03/31");
    const auto got = lines(*form);
    BrtGrid& g = *grid(*form, "cxGrid1DBTableView1");
    // OS, O2 and IS open a breakdown by transaction type first, while OZ and O3 go straight to a
    // list of postings.
    struct Case {
        const char *code, *form;
    } cases[] = {{"OS", "TfrmRCR042B"}, {"O2", "TfrmRCR042B"}, {"IS", "TfrmRCR042B"}, {"OZ", "TfrmRCR042C"}, {"O3", "TfrmRCR042C"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QWidget* w = drill(g, "VAT201Code", c.code);
        ASSERT_TRUE(w);
        EXPECT_EQ(opened.back().first, c.form);
        const Amounts& line = got.at(c.code);
        if (QString(c.form) == "TfrmRCR042B") {
            const brt::db::ResultSet& rs = grid(*w, "grdLines")->dataModel()->resultSet();
            // The breakdown ends in its grand total. At least three rows are required, so a total
            // standing alone does not pass.
            const int last = rs.rowCount() - 1;
            ASSERT_GE(last, 2);
            EXPECT_TRUE(rs.value(last, "TxDesc").toString().startsWith("Total : "));
            EXPECT_NEAR(rs.value(last, "Excl").toDouble(), line.excl, 0.011);
            EXPECT_NEAR(rs.value(last, "VAT").toDouble(), line.vat, 0.011);
            EXPECT_NEAR(rs.value(last, "Incl").toDouble(), line.incl, 0.011);
        } else {
            // The posting list is added up row by row, and the row count is checked first so that
            // an empty list cannot match a zero line.
            BrtGrid& list = *grid(*w, "cxGrid1DBTableView1");
            EXPECT_GT(list.dataModel()->resultSet().rowCount(), 0);
            EXPECT_NEAR(columnSum(list, "NetAmount"), line.excl, 0.011);
            EXPECT_NEAR(columnSum(list, "NetVATAmount"), line.vat, 0.011);
        }
    }
    // From the OS breakdown: the till sales of a type to their documents;
    // returns negative.
    QWidget* b = drill(g, "VAT201Code", "OS");
    ASSERT_TRUE(b);
    BrtGrid& breakdown = *grid(*b, "grdLines");
    // Cash sales and their returns are followed one level deeper, from the type row to its
    // documents.
    for (const char* type : {"POSCSH", "POSCSR"}) {
        SCOPED_TRACE(type);
        const brt::db::ResultSet& rs = breakdown.dataModel()->resultSet();
        double excl = 0, vat = 0;
        for (int r = 0; r < rs.rowCount(); ++r)
            if (rs.value(r, "TxTp").toString() == type) excl = rs.value(r, "Excl").toDouble(), vat = rs.value(r, "VAT").toDouble();
        QWidget* a = drill(breakdown, "TxTp", type);
        ASSERT_TRUE(a);
        EXPECT_EQ(opened.back().first, "TfrmRCR042A");
        BrtGrid& docs = *grid(*a, "cxGrid1DBTableView1");
        EXPECT_NEAR(columnSum(docs, "TotalExcl"), excl, 0.011);
        EXPECT_NEAR(columnSum(docs, "TotalVAT"), vat, 0.011);
        if (QString(type) == "POSCSR") { EXPECT_LT(columnSum(docs, "TotalVAT"), 0); }
        // The footer sums the signed amounts of the documents shown.
        EXPECT_NEAR(docs.footerValue("TotalExcl"), excl, 0.011);
        EXPECT_NEAR(docs.footerValue("TotalVAT"), vat, 0.011);
        EXPECT_EQ(docs.footerText("TotalVAT"), sg_FormatNumber(vat, 2));
    }
    // A posting opens its trace; a heading opens nothing.
    QWidget* c = drill(g, "VAT201Code", "OZ");
    ASSERT_TRUE(c);
    // Counted after the OZ window has opened, so the one window more can only be the trace.
    const size_t before = opened.size();
    BrtGrid& postings = *grid(*c, "cxGrid1DBTableView1");
    drill(postings, "TxTp", "GLGJNL");
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back().first, "TfrmGLG302");
    // The trace number is handed over through gRetInteger[1]; it must be that of the row that
    // drill() made current.
    EXPECT_EQ(gRetInteger[1], postings.cellValue(postings.currentDataRow(), "GLTrace").toInt());
    const size_t now = opened.size();
    // The heading is found by its description because its code is empty. The null that drill()
    // returns is not needed; the count tells whether a window opened.
    drill(g, "VAT201Desc", "OUTPUT VAT");
    EXPECT_EQ(opened.size(), now);
}

// Dates inside periods at one branch: each breakdown still totals its line,
// and the documents behind a type row are that row, each document's
// inclusive amount its exclusive amount and its VAT.
TEST_F(Rcr042, DrillDownsOfDatesInsideAPeriodTieToTheirLines) {
    // Both dates fall inside a period, where mixing whole periods with exact days in line and
    // breakdown would make their totals differ.
    auto form = run("02", "2023/10/10", "2024/01/20");
    const auto got = lines(*form);
    expectInclusiveIsExclusivePlusVat(got);
    BrtGrid& g = *grid(*form, "cxGrid1DBTableView1");
    for (const char* code : {"OS", "O2", "IS"}) {
        SCOPED_TRACE(code);
        QWidget* w = drill(g, "VAT201Code", code);
        ASSERT_TRUE(w);
        const brt::db::ResultSet& rs = grid(*w, "grdLines")->dataModel()->resultSet();
        const int last = rs.rowCount() - 1;
        ASSERT_GE(last, 2);
        EXPECT_NEAR(rs.value(last, "Excl").toDouble(), got.at(code).excl, 0.011);
        EXPECT_NEAR(rs.value(last, "VAT").toDouble(), got.at(code).vat, 0.011);
        EXPECT_NEAR(rs.value(last, "Incl").toDouble(), got.at(code).incl, 0.011);
    }
    QWidget* b = drill(g, "VAT201Code", "OS");
    ASSERT_TRUE(b);
    BrtGrid& breakdown = *grid(*b, "grdLines");
    for (const char* type : {"POSCSH", "POSCSR", "POSASL"}) {
        SCOPED_TRACE(type);
        const brt::db::ResultSet& rs = breakdown.dataModel()->resultSet();
        // Stays at zero if no row of the Sales group has this type, and the assertion below then
        // stops the test instead of comparing empty lists.
        Amounts row;
        for (int r = 0; r < rs.rowCount(); ++r)
            if (rs.value(r, "TxTp").toString() == type && rs.value(r, "Type").toString() == "Sales")
                row = {rs.value(r, "Excl").toDouble(), rs.value(r, "VAT").toDouble(), rs.value(r, "Incl").toDouble()};
        ASSERT_NE(row.excl, 0);
        QWidget* a = drill(breakdown, "TxTp", type);
        ASSERT_TRUE(a);
        BrtGrid& docs = *grid(*a, "cxGrid1DBTableView1");
        EXPECT_NEAR(columnSum(docs, "TotalExcl"), row.excl, 0.011);
        EXPECT_NEAR(columnSum(docs, "TotalVAT"), row.vat, 0.011);
        EXPECT_NEAR(columnSum(docs, "TotalIncl"), row.incl, 0.011);
        const brt::db::ResultSet& d = docs.dataModel()->resultSet();
        // Checked document by document, as errors that cancel each other would not show in the
        // column totals. A single document gets the tighter margin of half a cent.
        for (int r = 0; r < d.rowCount(); ++r)
            ASSERT_NEAR(d.value(r, "TotalIncl").toDouble(), d.value(r, "TotalExcl").toDouble() + d.value(r, "TotalVAT").toDouble(), 0.005)
                << "document " << d.value(r, "DocNo").toString().toStdString();
    }
}

TEST_F(Rcr042, ValidationNamesTheField) {
    struct Case {
        const char *from, *to, *message;
    } cases[] = {{"", "2026/12/31", "Enter a From Date"}, {"2026/01/01", "", "Enter a To Date"},
                 {"2026/12/31", "2026/01/01", "From date cannot exceed To date."},
                 // The sales and the ledger are read by the periods of the dates.
                 {"2000/01/01", "2024/03/31", "From Date is not in an Accounting Period"},
                 {"2024/03/01", "2100/12/31", "To Date is not in an Accounting Period"}};
    // A new form for each case, so nothing typed for one carries over into the next. run() is not
    // used because it expects the print to succeed.
    for (const Case& c : cases) {
        auto form = open("RCR042");
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        EXPECT_FALSE(form->dxPrintClick());
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
}

TEST_F(Rcr042, VatSummaryTotalsTheVatAccounts) {
    // The company's postings over the periods, whichever branch is chosen.
    auto form = run("03", "2023/03/10", "2024/03/20");
    // On the main form grdLines is the VAT Summary grid; the breakdown window has a different grid
    // under the same name.
    const brt::db::ResultSet& rs = grid(*form, "grdLines")->dataModel()->resultSet();
    ASSERT_GT(rs.rowCount(), 3);
    const int last = rs.rowCount() - 1;
    EXPECT_EQ(rs.value(last, "TxDesc").toString(), "Total PAYABLE VAT");
    // Debits less credits on the two accounts named in SetUp(), so VAT owed comes out negative.
    const brt::db::ResultSet want = company("SELECT SUM(Debit - Credit) AS V FROM GLGAccTxans T WHERE" + periods("T.", "2023/03/10", "2024/03/20") +
                                            " AND GLAccNo IN ('9500', '9510')");
    EXPECT_NEAR(rs.value(last, "VAT").toDouble(), value(want, 0, "V").toDouble(), 0.011);
    double details = 0;
    // Only detail rows carry an account number. Leaving out the total rows keeps amounts from
    // being added twice.
    for (int r = 0; r < rs.rowCount(); ++r)
        if (!rs.value(r, "GLAccNo").toString().isEmpty()) details += rs.value(r, "VAT").toDouble();
    EXPECT_NEAR(details, rs.value(last, "VAT").toDouble(), 0.011);
}

TEST_F(Rcr042, ExportsAndGridPrint) {
    auto form = run("*ALL*", "2023/03/01", "2024/03/31");
    auto& client = dynamic_cast<ToolbarClient&>(*form);
    const auto got = lines(*form);
    // The line grid: its workbook holds the lines as the grid shows them.
    client.toolbarKeyPress(nullptr, kKeyGridExcel);
    // Sorting by time puts the newest file first, so workbooks left from earlier exports do not
    // matter.
    const QStringList files = QDir(gRootDir + "Temp").entryList({"RCR042-*.xlsx"}, QDir::Files, QDir::Time);
    ASSERT_FALSE(files.isEmpty());
    const QJsonArray sheet = readXlsx(gRootDir + "Temp/" + files.first());
    ASSERT_GE(sheet.size(), 10);
    EXPECT_EQ(sheet[0].toArray()[0].toString(), "VAT201 Code");
    // The first column holds the code and the fifth the VAT. The flag starts false, so a workbook
    // without an OS row fails as well.
    bool found = false;
    for (const auto& row : sheet)
        if (row.toArray()[0].toString() == "OS") found = std::abs(row.toArray()[4].toString().toDouble() - got.at("OS").vat) < 0.011;
    EXPECT_TRUE(found) << "line OS with its VAT in the workbook";
    // The grid print prints the grid of the page shown: the lines, or the
    // VAT Summary.
    const auto printed = [&](int page) {
        form->findChild<QTabWidget*>("pgMain")->setCurrentIndex(page);
        const QString pdf = dir_.filePath(QStringLiteral("rcr042-%1.pdf").arg(page));
        // The print preview would wait for a user. This runner takes the dialog's place, has it
        // paint onto a PDF printer and returns at once, and the text is then read back from that
        // file.
        sg_SetModalRunner([&](QDialog& d) {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&d)) {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                emit preview->paintRequested(&printer);
            }
            return 0;
        });
        client.toolbarKeyPress(nullptr, kKeyPrint);
        // Removed straight away, since the runner refers to locals of this call.
        sg_SetModalRunner({});
        return pdfToText(pdf);
    };
    const QString lines = printed(0);
    for (const char* want : {"VAT201 Calculation Report", "OUTPUT VAT", "PAYABLE VAT", "Other Goods & Services"})
        EXPECT_TRUE(lines.contains(want)) << want << " in " << lines.toStdString();
    const QString summary = printed(1);
    EXPECT_TRUE(summary.contains("Total PAYABLE VAT")) << summary.toStdString();
    // Each page is searched for text of the other, which would show up if the print always took
    // the same grid.
    EXPECT_FALSE(summary.contains("Other Goods & Services")) << "the summary page prints its own grid";
    EXPECT_FALSE(lines.contains("Total PAYABLE VAT"));
}

TEST_F(Rcr042, WorkTableDroppedOnClose) {
    auto form = run("*ALL*", "2023/03/01", "2024/03/31");
    // The work table is a temporary one, which SQLite shows only to the connection that made it,
    // so the query has to go through the form's own connection. Finding it first proves that the
    // later absence comes from closing the form.
    const brt::db::ResultSet tables = company("SELECT name FROM sqlite_temp_master WHERE type = 'table' AND name LIKE '%RCR042%'");
    ASSERT_EQ(tables.rowCount(), 1);
    form.reset();
    EXPECT_EQ(company("SELECT name FROM sqlite_temp_master WHERE type = 'table' AND name LIKE '%RCR042%'").rowCount(), 0);
}

}  // namespace

namespace {

TEST_F(Rcr042, ZeroRatedAndOtherBranchCreditorDocumentsLeftOut) {
    // The same run is made before and after the insert, so the differences below owe nothing to
    // the demo's own documents.
    auto before = lines(*run("01", "2023/03/01", "2024/03/31"));
    // A zero-rated invoice at the branch, a standard one at the branch and
    // one at another branch.
    company("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, DrCr, Amount, VATAmount, VATCode) VALUES "
            "('01', 'HO', '01', 'ZZZ001', 112, 'CRDINV', 'VZ1', '2024/02/10', 'C', 1000, 0, 'Z'), "
            "('01', 'HO', '01', 'ZZZ001', 112, 'CRDINV', 'VS1', '2024/02/10', 'C', 1150, 150, '1'), "
            "('01', 'HO', '02', 'ZZZ001', 112, 'CRDINV', 'VS2', '2024/02/10', 'C', 2300, 300, '1')");
    // The inserts touch CRDTxans alone, so the sales line must come out exactly as before.
    auto after = lines(*run("01", "2023/03/01", "2024/03/31"));
    EXPECT_NEAR(after["IS"].incl - before["IS"].incl, 1150, 0.001);
    EXPECT_NEAR(after["IS"].vat - before["IS"].vat, 150, 0.001);
    EXPECT_NEAR(after["IS"].excl - before["IS"].excl, 1000, 0.001);
    // Sales and ledger amounts follow the branch too.
    EXPECT_EQ(after["OS"].vat, before["OS"].vat);
}

TEST_F(Rcr042, AnEmptyLayoutGivesAnEmptyGrid) {
    // The table stays and merely has no rows, which is a valid layout: the run succeeds and shows
    // nothing. Dropping the table is a different case, tested further down.
    cData.BrantelCommon.Execute("DELETE FROM vcSysVATCodes");
    // Clears what was recorded earlier, so any dialog found afterwards comes from this run.
    sg_RecordedDialogs().clear();
    auto form = run("*ALL*", "2023/03/01", "2024/03/31");
    EXPECT_EQ(grid(*form, "cxGrid1DBTableView1")->dataModel()->resultSet().rowCount(), 0);
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
}

TEST_F(Rcr042, InputBreakdownListsExpensesWithoutCreditorDocuments) {
    // With no creditor documents left, the input line rests on the ledger expenses alone.
    company("DELETE FROM CRDTxans");
    auto form = run("*ALL*", "2023/03/01", "2024/03/31");
    const auto got = lines(*form);
    QWidget* b = drill(*grid(*form, "cxGrid1DBTableView1"), "VAT201Code", "IS");
    ASSERT_TRUE(b);
    BrtGrid& breakdown = *grid(*b, "grdLines");
    const brt::db::ResultSet& rs = breakdown.dataModel()->resultSet();
    QStringList groups;
    // Rows with an empty Type are totals and are passed over; the others are noted as group and
    // transaction type.
    for (int r = 0; r < rs.rowCount(); ++r)
        if (!rs.value(r, "Type").toString().isEmpty()) groups << rs.value(r, "Type").toString() + ":" + rs.value(r, "TxTp").toString();
    EXPECT_TRUE(groups.contains("Expenses:BCHG")) << groups.join(",").toStdString();
    EXPECT_FALSE(groups.join(",").contains("Creditors"));
    EXPECT_NE(got.at("IS").vat, 0);
    EXPECT_NEAR(rs.value(rs.rowCount() - 1, "VAT").toDouble(), got.at("IS").vat, 0.011);
    // An expense type opens its postings, which sum to its row.
    double rowVat = 0;
    // Adds every row of the type, in case the breakdown splits it over more than one.
    for (int r = 0; r < rs.rowCount(); ++r)
        if (rs.value(r, "TxTp").toString() == "BCHG") rowVat += rs.value(r, "VAT").toDouble();
    QWidget* c = drill(breakdown, "TxTp", "BCHG");
    ASSERT_TRUE(c);
    EXPECT_EQ(opened.back().first, "TfrmRCR042C");
    EXPECT_NEAR(columnSum(*grid(*c, "cxGrid1DBTableView1"), "NetVATAmount"), rowVat, 0.011);
    // A total row opens the postings of a blank type: none.
    QWidget* none = drill(breakdown, "TxDesc", "Sub-Total : Expenses");
    // Unlike a heading on the main grid, a total row does open a window, and it must come up
    // empty.
    ASSERT_TRUE(none);
    EXPECT_EQ(grid(*none, "cxGrid1DBTableView1")->dataModel()->resultSet().rowCount(), 0);
}

TEST_F(Rcr042, ExemptDocumentListTiesToItsRow) {
    auto form = run("*ALL*", "2023/03/01", "2024/03/31");
    QWidget* b = drill(*grid(*form, "cxGrid1DBTableView1"), "VAT201Code", "O2");
    ASSERT_TRUE(b);
    BrtGrid& breakdown = *grid(*b, "grdLines");
    double excl = 0;
    const brt::db::ResultSet& rs = breakdown.dataModel()->resultSet();
    // The cash sales row of the exempt breakdown holds only the exempt part of those documents,
    // not their full value.
    for (int r = 0; r < rs.rowCount(); ++r)
        if (rs.value(r, "TxTp").toString() == "POSCSH") excl = rs.value(r, "Excl").toDouble();
    ASSERT_NE(excl, 0) << "the demo sells exempt goods for cash";
    QWidget* a = drill(breakdown, "TxTp", "POSCSH");
    ASSERT_TRUE(a);
    BrtGrid& docs = *grid(*a, "cxGrid1DBTableView1");
    EXPECT_NEAR(columnSum(docs, "TotalExcl"), excl, 0.011);
    EXPECT_EQ(columnSum(docs, "TotalVAT"), 0);
    const brt::db::ResultSet& d = docs.dataModel()->resultSet();
    // A cash sale without an exempt part would add nothing to the total and go unnoticed there, so
    // each row is checked.
    for (int r = 0; r < d.rowCount(); ++r) ASSERT_NE(d.value(r, "TotalExcl").toDouble(), 0) << "only documents with an exempt part";
}

TEST_F(Rcr042, VatSummaryExportsOnlyFromItsPage) {
    auto form = run("*ALL*", "2023/03/01", "2024/03/31");
    auto* pages = form->findChild<QTabWidget*>("pgMain");
    // Earlier exports may still be in the folder, so the tests compare counts. This relies on each
    // export getting a file name of its own.
    const auto count = [] { return QDir(gRootDir + "Temp").entryList({"RCR042-*.xlsx"}).size(); };
    const auto exportKey = [&] {
        // The action is found by its shortcut and triggered directly, so the test needs no
        // keyboard focus.
        for (QAction* a : form->findChildren<QAction*>())
            if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_X)) a->trigger();
    };
    const int before = count();
    pages->setCurrentIndex(0);
    exportKey();
    EXPECT_EQ(count(), before) << "Ctrl+X on the VAT Calculation page exports nothing";
    pages->setCurrentIndex(1);
    exportKey();
    ASSERT_EQ(count(), before + 1);
    const QString file = QDir(gRootDir + "Temp").entryList({"RCR042-*.xlsx"}, QDir::Files, QDir::Time).first();
    // The last row of the sheet must be the grand total, its text in the fifth column.
    const QJsonArray sheet = readXlsx(gRootDir + "Temp/" + file);
    ASSERT_GE(sheet.size(), 3);
    EXPECT_EQ(sheet[0].toArray()[0].toString(), "Period");
    EXPECT_EQ(sheet[sheet.size() - 1].toArray()[4].toString(), "Total PAYABLE VAT");
}

}  // namespace

namespace {

TEST_F(Rcr042, AFailedReadNamesItsTableAndStopsTheRun) {
    // Without the table the read itself fails, where an emptied one would give an empty grid and
    // no message.
    cData.BrantelCommon.Execute("DROP TABLE vcSysVATCodes");
    sg_RecordedDialogs().clear();
    auto form = open("RCR042");
    form->Edit("edFromDate")->setText("2023/03/01");
    form->Edit("edToDate")->setText("2024/03/31");
    // The run must report failure to its caller as well as show the dialog, and leave no
    // half-filled grid behind.
    EXPECT_FALSE(form->dxPrintClick());
    const QString said = sg_RecordedDialogs().join("\n");
    EXPECT_TRUE(said.contains("SQL Error on Table: vcSysVATCodes :-")) << said.toStdString();
    EXPECT_EQ(grid(*form, "cxGrid1DBTableView1")->dataModel()->resultSet().rowCount(), 0);
}

}  // namespace

namespace {

TEST_F(Rcr042, OwnBranchPreselectedAnyMayBeChosen) {
    auto form = open("RCR042");
    // The entries begin with the branch code, so the checks compare only the start of the text.
    BrtComboBox* branch = form->Combo("cmbBranch");
    EXPECT_TRUE(branch->currentText().startsWith("01")) << branch->currentText().toStdString();
    EXPECT_TRUE(branch->isEnabled());
    EXPECT_TRUE(branch->itemText(0).startsWith("*ALL*"));
    // Goes through all entries, since the head office could stand anywhere in the list.
    for (int i = 0; i < branch->count(); ++i) EXPECT_FALSE(branch->itemText(i).startsWith("HO")) << "no head office";
    EXPECT_EQ(form->Edit("edFromDate")->text(), gAPFromDate);
    // The status bar names the report as the menu and the open forms do.
    EXPECT_EQ(form->StatusBar1()->panelText(1), "VAT Calculation Report");
    EXPECT_EQ(form->windowTitle(), "VAT201 Calculation Report");
}

}  // namespace

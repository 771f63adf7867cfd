// RPS003 transaction report, driven through its form on the demo: detail
// rows are the documents' lines (never heading lines), summary rows their
// documents with totals from those lines; the cashier is the one of the
// document's own day; the query is kept in the program folder.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <cmath>
#include <map>

using namespace tilltest;

namespace {

// Here the expected side is built from document lines, not headers, because both the detail and
// the summary are checked against those lines.
class Rps003 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // Tests below set the profit flag to N and do not restore it, so each test starts from Y.
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    // Unlike a plain helper that checks its own print, this one ignores the outcome, so callers
    // must test result.ok() before they trust rows.
    std::unique_ptr<TfrmReportBase> run(const char* branch, const char* till, const char* type, const char* repType,
                                        const char* from, const char* to, bool vas = false, const char* printProfit = "Y") {
        // The till list holds the tills of the user's own branch.
        logIn(QString(till) == "*ALL*" ? QStringLiteral("HO") : QString(branch));
        auto form = open("RPS003");
        // For a single till the login already stands for the branch, so the branch box is left as
        // the form set it.
        if (QString(till) == "*ALL*") choose(*form, "cmbBranch", branch);
        choose(*form, "cmbTill", till);
        // Types are picked by their leading letter. If no entry starts with it, findText gives -1
        // and the box ends up with no selection.
        form->Combo("cmbTxTp")->setCurrentIndex(form->Combo("cmbTxTp")->findText(type, Qt::MatchStartsWith));
        choose(*form, "cmbSumDetail", repType);
        choose(*form, "cmbPrintProfit", printProfit);
        form->findChild<QCheckBox*>("chkVAS")->setChecked(vas);
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        print(*form);
        return form;
    }
    // The lines of the documents a case lists, per document.
    std::map<QString, std::vector<Row>> lines(const QString& branch, const QString& till, const QStringList& types,
                                              const QString& from, const QString& to, bool vas) {
        std::map<QString, std::vector<Row>> out;
        // The join uses the full document key with its date, so a line meets only its own header.
        // Branch and till are taken from that header under the names HB and HT, and StockType H
        // drops the heading lines.
        for (const Row& l : rowsOf("SELECT D.*, H.SourceBranch AS HB, H.TillNo AS HT, H.Profit AS DocProfit FROM DOCDetails D INNER "
                                   "JOIN DOCHeader H ON H.CO = D.CO AND H.Branch = D.Branch AND H.TxTp = D.TxTp AND H.DocNo = D.DocNo "
                                   "AND H.TranDate = D.TranDate WHERE D.CO = '01' AND D.StockType <> 'H'")) {
            if (branch != "*ALL*" && l.s("HB") != branch) continue;
            if (till != "*ALL*" && l.s("HT") != till) continue;
            // An empty list stands for every document type.
            if (!types.isEmpty() && !types.contains(l.s("TxTp"))) continue;
            // The VAS choice works on single lines here: a document with one VAS line among four
            // contributes just that line, and its summary total covers that line alone.
            if (!inRange(l.s("TranDate"), from, to) || (vas && !isVAS(l.s("SapDocNo")))) continue;
            out[l.s("TxTp") + "|" + l.s("DocNo")].push_back(l);
        }
        return out;
    }
};

TEST_F(Rps003, DetailRowsAreTheLinesAndSummaryRowsTheirDocuments) {
    // Each case spells out the document types its letter should select, so the form's mapping is
    // tested against a written list; A selects them all.
    const struct {
        const char* branch;
        const char* till;
        const char* type;
        QStringList types;
        const char* from;
        const char* to;
        bool vas;
    } cases[] = {{"01", "*ALL*", "A", {}, "2024/03/01", "2024/03/05", false},
                 {"02", "01", "B", {"POSCSH"}, "2024/02/01", "2024/02/10", false},
                 {"*ALL*", "*ALL*", "H", {"POSCSR", "POSART"}, "2024/01/01", "2024/01/31", false},
                 {"01", "*ALL*", "F", {"POSCSH", "POSCSR", "POSASL", "POSART"}, "2023/12/01", "2023/12/31", true},
                 {"03", "*ALL*", "E", {"POSART"}, "2023/06/01", "2023/09/30", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 till %2 type %3 %4..%5").arg(c.branch, c.till, c.type, c.from, c.to).toStdString());
        const auto docs = lines(c.branch, c.till, c.types, c.from, c.to, c.vas);
        // A case that matched no documents would compare nothing with nothing, so it fails here.
        ASSERT_FALSE(docs.empty());
        size_t count = 0;
        for (const auto& [k, ls] : docs) count += ls.size();
        auto form = run(c.branch, c.till, c.type, "D", c.from, c.to, c.vas);
        ASSERT_TRUE(result.ok()) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_EQ(form->LastPlan().templateName, "RPS003");
        EXPECT_EQ(size_t(rows.rowCount()), count);
        for (int r = 0; r < rows.rowCount(); ++r) {
            ASSERT_TRUE(docs.count(value(rows, r, "TxTp") + "|" + value(rows, r, "DocNo")));
            const double p = rows.value(r, "LineProfit").toDouble(), x = rows.value(r, "LineTotalExcl").toDouble();
            // Profit 5 on a line of 30 gives 1666.67, rounded to 1667, so 16.67. If either figure
            // is zero the expected value is 0.
            EXPECT_NEAR(rows.value(r, "LineGP").toDouble(), p != 0 && x != 0 ? std::round(p / x * 10000) / 100 : 0, 0.011);
            const QString link = value(rows, r, "LinkCode");
            // The link code is printed when a line has one, and the stock code stands in when it
            // is empty.
            EXPECT_EQ(value(rows, r, "PrintCode"), link.isEmpty() ? value(rows, r, "StockCode") : link);
            if (r) {
                // Pairs compare the till first and the date second, so till 01 on 2024/03/05 comes
                // before till 02 on 2024/03/01. Equal pairs are allowed, as many rows share a till
                // and day.
                EXPECT_LE(std::pair(value(rows, r - 1, "TillNo"), value(rows, r - 1, "TranDate")),
                          std::pair(value(rows, r, "TillNo"), value(rows, r, "TranDate")));
            }
        }
        // The same case again as a summary. This replaces rows, so the detail checks have to be
        // finished by now.
        run(c.branch, c.till, c.type, "S", c.from, c.to, c.vas);
        ASSERT_EQ(size_t(rows.rowCount()), docs.size());
        for (int r = 0; r < rows.rowCount(); ++r) {
            // A row for a document that was not expected makes at() throw, which also fails the
            // test.
            const auto& ls = docs.at(value(rows, r, "TxTp") + "|" + value(rows, r, "DocNo"));
            double excl = 0, profit = 0;
            for (const Row& l : ls) {
                excl += l.d("LineTotalExcl");
                profit += l.d("Profit");
            }
            EXPECT_NEAR(rows.value(r, "TotalExcl").toDouble(), excl, 0.006) << "a summary's total is its lines'";
            EXPECT_NEAR(rows.value(r, "DocProfit").toDouble(), profit, 0.006);
            // A summary row stands for a whole document and carries no line quantity.
            EXPECT_EQ(rows.value(r, "Quantity").toDouble(), 0);
        }
        EXPECT_TRUE(criteria.contains(QStringLiteral("Date Range=%1 - %2").arg(c.from, c.to))) << criteria.join(",").toStdString();
    }
}

// Two separate things are checked: PrtProfit tells the template whether to show profit, while the
// amounts are in the data whenever the user has the right. With the right but print N, the flag is
// N and the sum is still the full profit.
TEST_F(Rps003, PrintProfitsChoosesWhatPrintsTheRightWhatIsCarried) {
    const struct {
        const char* allowed;
        const char* print;
        bool carried;
    } cases[] = {{"Y", "Y", true}, {"Y", "N", true}, {"N", "N", false}};
    const auto docs = lines("01", "*ALL*", {}, "2024/03/01", "2024/03/05", false);
    ASSERT_FALSE(docs.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("may view %1, print %2").arg(c.allowed, c.print).toStdString());
        gAllowViewProfit = c.allowed;
        for (const char* repType : {"D", "S"}) {
            run("01", "*ALL*", "A", repType, "2024/03/01", "2024/03/05", false, c.print);
            ASSERT_TRUE(result.ok()) << sg_RecordedDialogs().join("\n").toStdString();
            double want = 0, got = 0;
            for (const auto& [k, ls] : docs)
                for (const Row& l : ls) want += l.d("Profit");
            // With a profit of zero, carried and withheld amounts would look the same.
            ASSERT_NE(want, 0);
            const char* column = QString(repType) == "D" ? "LineProfit" : "DocProfit";
            for (int r = 0; r < rows.rowCount(); ++r) {
                got += rows.value(r, column).toDouble();
                EXPECT_EQ(value(rows, r, "PrtProfit"), QString(c.allowed) == "Y" ? c.print : "N");
            }
            EXPECT_NEAR(got, c.carried ? want : 0.0, 0.01) << column;
        }
    }
}

TEST_F(Rps003, TheCashierIsTheOneOfTheDocumentsOwnDay) {
    // Up to today: yesterday's slips name yesterday's cashier, today's the
    // open till.
    run("01", "01", "A", "S", "2024/03/13", "2024/03/15");
    ASSERT_TRUE(result.ok());
    // The history supplies the 13th and 14th. The 15th is the open till's day, so its name is
    // entered by hand below, and the three dates together make the expected size of 3.
    const auto history = company("SELECT CashupDate, Name FROM POSTillHistory WHERE CO = '01' AND Branch = '01' AND TillNo = '01' AND "
                                 "CashupDate >= '2024/03/13'");
    std::map<QString, QString> cashier{{"2024/03/15", "Millbrook Till 1"}};
    for (int r = 0; r < history.rowCount(); ++r) cashier[value(history, r, "CashupDate")] = value(history, r, "Name");
    ASSERT_EQ(cashier.size(), 3u);
    // If both days had the same cashier, a report that used one name throughout could pass.
    EXPECT_NE(cashier["2024/03/13"], cashier["2024/03/14"]) << "the cashiers change from day to day";
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r)
        EXPECT_EQ(value(rows, r, "CashierName"), cashier[value(rows, r, "TranDate")]) << value(rows, r, "DocNo").toStdString();
}

TEST_F(Rps003, ATillCashedUpTwiceInADayKeepsOneRowPerLine) {
    // Lines and the original cashier are read before the second cash-up is added, so they describe
    // the state with one history row.
    const auto docs = lines("01", "01", {}, "2024/03/13", "2024/03/13", false);
    ASSERT_FALSE(docs.empty());
    size_t count = 0;
    for (const auto& [k, ls] : docs) count += ls.size();
    const auto first = company("SELECT Name FROM POSTillHistory WHERE CO = '01' AND Branch = '01' AND TillNo = '01' AND "
                               "CashupDate = '2024/03/13'");
    ASSERT_EQ(first.rowCount(), 1);
    // A second cash-up for the same till and day. A plain join to the history would now return
    // each line twice, so a document of three lines would give six rows and a doubled total.
    company("INSERT INTO POSTillHistory (CO, Branch, TillNo, CashupNo, CashupDate, Name) VALUES ('01', '01', '01', '1019999', "
            "'2024/03/13', 'Evening Relief')");
    run("01", "01", "A", "D", "2024/03/13", "2024/03/13");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(size_t(rows.rowCount()), count);
    run("01", "01", "A", "S", "2024/03/13", "2024/03/13");
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(size_t(rows.rowCount()), docs.size());
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(value(rows, r, "CashierName"), value(first, 0, "Name")) << "the day's first cash-up names the cashier";
        double excl = 0;
        for (const Row& l : docs.at(value(rows, r, "TxTp") + "|" + value(rows, r, "DocNo"))) excl += l.d("LineTotalExcl");
        EXPECT_NEAR(rows.value(r, "TotalExcl").toDouble(), excl, 0.006) << "not doubled";
    }
}

TEST_F(Rps003, TheQueryIsKeptInTheProgramFolderNotTheWorkingFolder) {
    // Clears any copy left by an earlier run, so that the last check speaks only for this one.
    QFile::remove(QDir::current().filePath("RPS003.TXT"));
    run("01", "*ALL*", "A", "D", "2024/03/01", "2024/03/02");
    ASSERT_TRUE(result.ok());
    // The folder name is appended directly, so gRootDir has to end with a separator.
    QFile kept(gRootDir + "LOGS/RPS003.TXT");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("DOCHeader"));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("RPS003.TXT")));
}

TEST_F(Rps003, ChoicesTemplatesAndMessages) {
    logIn("HO");
    auto form = open("RPS003");
    choose(*form, "cmbBranch", "01");
    choose(*form, "cmbPrtQuantity", "Y");
    // Choosing the summary must both lock the quantity box and put it back to N, even though Y was
    // chosen just before.
    choose(*form, "cmbSumDetail", "S");
    EXPECT_FALSE(form->Combo("cmbPrtQuantity")->isEnabled());
    EXPECT_TRUE(form->Combo("cmbPrtQuantity")->currentText().startsWith("N"));
    choose(*form, "cmbSumDetail", "D");
    // Y has to be chosen again, because the switch to summary reset it. Detail with quantities
    // then uses RPS003B in place of RPS003.
    choose(*form, "cmbPrtQuantity", "Y");
    form->Edit("edFromDate")->setText("2024/03/01");
    form->Edit("edToDate")->setText("2024/03/01");
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_EQ(form->LastPlan().templateName, "RPS003B");
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } bad[] = {{"", "2024/03/01", "Enter the FROM DATE"},
               {"2024/03/01", "", "Enter the TO DATE"},
               {"2024/03/05", "2024/03/01", "The FROM DATE Cannot be After the TO DATE"},
               {"2030/01/01", "2030/01/02", "NO Data Found for Selection Criteria"}};
    // The same form is used throughout, so both dates are set each time and nothing carries over
    // from the previous case. Unlike the monthly audit, a range without data ends in a message
    // here.
    for (const auto& b : bad) {
        form->Edit("edFromDate")->setText(b.from);
        form->Edit("edToDate")->setText(b.to);
        // A refusal may show in the return value or in the result, so the print counts as done
        // only when both are good.
        EXPECT_FALSE(print(*form) && result.ok());
        EXPECT_EQ(sg_StatusMessage(1).text, QString(b.message));
    }
    // A user who may not see profit cannot ask for it.
    gAllowViewProfit = "N";
    // The right is withdrawn first and a new form opened after it, since the box is checked as the
    // form opens.
    form = open("RPS003");
    EXPECT_FALSE(form->Combo("cmbPrintProfit")->isEnabled());
    EXPECT_TRUE(form->Combo("cmbPrintProfit")->currentText().startsWith("N"));
}

TEST_F(Rps003, AFailedReadSaysSoAndPrintsNothing) {
    // Removing the table makes the report's real query fail, so the error path runs without a
    // simulated fault.
    company("DROP TABLE DOCDetails");
    auto form = open("RPS003");
    form->Edit("edFromDate")->setText("2024/03/01");
    form->Edit("edToDate")->setText("2024/03/02");
    // Cleared after the form is open and filled, so the count of one belongs to the print alone.
    sg_RecordedErrors().clear();
    EXPECT_FALSE(print(*form) && result.ok());
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    const ErrorDialogData& e = sg_RecordedErrors().front();
    EXPECT_EQ(e.xErrorNo, "999999");
    // The message must name the table that was being read, followed by a carriage return before
    // whatever comes next.
    EXPECT_TRUE(e.xMessage.contains("SQL Error on Table: DOCDetails:-\r")) << e.xMessage.toStdString();
    EXPECT_EQ(e.xRoutine, "ExtractData");
}

TEST_F(Rps003, ThePdfShowsHeadingCriteriaRowsAndTotals) {
    logIn("HO");
    auto form = open("RPS003");
    choose(*form, "cmbBranch", "01");
    choose(*form, "cmbSumDetail", "S");
    form->Edit("edFromDate")->setText("2024/03/01");
    form->Edit("edToDate")->setText("2024/03/02");
    ASSERT_TRUE(print(*form, true)) << result.errorText.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(pdfText.contains("Point of Sale Transaction Summary")) << pdfText.left(300).toStdString();
    EXPECT_TRUE(pdfText.contains("Date Range"));
    // The number comes from the first printed row, so the PDF must show this run's data and not
    // just its headings.
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "DocNo")));
    EXPECT_TRUE(pdfText.contains("Total Till"));
}

}  // namespace

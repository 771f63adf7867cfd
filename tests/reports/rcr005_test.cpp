// RCR005 the creditors diary through its form on the demo: each case
// against the diary asked directly.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"

#include <QRadioButton>

namespace {

// The demo's "today".
const QString kToday = "2024/03/15";

// Prints the RCR005 form for chosen dates, entry types and sort sequences, and checks what comes
// back against SQL run straight on CRDDiary. A test opens the form, sets its controls and calls
// print; the fixture then offers the printed result through rows, criteria and the PDF members.
// The first test compares contents and order case by case, the second the starting dates, the
// branch and the notes flag, and the last the text of the PDF. The controls must be set before
// print, and rows must be read before the next print.
class Rcr005 : public ReportFormTest {};

TEST_F(Rcr005, DiaryEntriesForEachCriteriaCase) {
    // Type A adds no condition, O wants an empty CompletedDate and C a filled one. The sequences
    // A, D, E and N sort by account, due date, diary date and creditor name.
    struct Case {
        bool entryDates;
        const char* from;
        const char* to;
        const char* type;
        const char* seq;
        const char* where;  // on the diary D
        const char* order;
        const char* entries;
    } cases[] = {
        {false, "2024/03/15", "2024/03/15", "A", "A", "D.DueDate = '2024/03/15'", "D.Account", "ALL Entries"},
        {false, "2024/03/15", "2024/03/15", "O", "A", "D.DueDate = '2024/03/15' AND D.CompletedDate = ''", "D.Account",
         "Open Entries"},
        {false, "2024/02/01", "2024/03/15", "C", "D", "D.DueDate >= '2024/02/01' AND D.DueDate <= '2024/03/15' AND "
                                                      "D.CompletedDate <> ''", "D.DueDate", "Completed Entries"},
        {true, "2024/01/01", "2024/03/15", "A", "E", "D.DiaryDate >= '2024/01/01' AND D.DiaryDate <= '2024/03/15'", "D.DiaryDate",
         "ALL Entries"},
        {true, "2024/01/01", "2024/03/15", "O", "N", "D.DiaryDate >= '2024/01/01' AND D.DiaryDate <= '2024/03/15' AND "
                                                     "D.CompletedDate = ''", "C.Name", "Open Entries"},
    };
    // A new form is opened for each case, so no control setting carries over from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entryDates ? "entry" : "due") + " dates " + c.from + ".." + c.to + " type " + c.type + " seq " + c.seq);
        auto form = open("RCR005");
        qobject_cast<QRadioButton*>(form->Control(c.entryDates ? "rdbEntryDate" : "rdbDueDate"))->setChecked(true);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        choose(*form, "cmbCompleted", c.type);
        choose(*form, "cmbSortSeq", c.seq);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        // The left join keeps diary entries whose creditor has no master row, so the count is that
        // of the diary alone.
        const auto want = company(QStringLiteral("SELECT D.Account, D.DiaryDate, D.DueDate, D.CompletedDate, C.Name FROM CRDDiary D LEFT "
                                                 "JOIN CRDMaster C ON C.CO = D.CO AND C.Branch = D.Branch AND C.Account = D.Account "
                                                 "WHERE D.CO = '01' AND D.Branch = 'HO' AND %1 ORDER BY %2")
                                      .arg(c.where, c.order));
        // Without this, a case that matches nothing would pass by comparing two empty results.
        ASSERT_GT(want.rowCount(), 0) << "the demo has entries for this case";
        EXPECT_EQ(rows.rowCount(), want.rowCount());
        // The order of the sequence's own column; rows with equal keys in any order.
        const QString key = QString(c.order).mid(2);
        // Dropping the two-character alias turns "D.DueDate" into "DueDate" and "C.Name" into
        // "Name", which the report's rows call NAME. Only the sort column is compared in order,
        // because SQL leaves the order of equal keys open.
        EXPECT_EQ(column(rows, key == "Name" ? "NAME" : key), column(want, key));
        QStringList got, expected;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << value(rows, r, "Account") + value(rows, r, "DiaryDate") + value(rows, r, "DueDate") + value(rows, r, "CompletedDate");
        for (int r = 0; r < want.rowCount(); ++r)
            expected << value(want, r, "Account") + value(want, r, "DiaryDate") + value(want, r, "DueDate") + value(want, r, "CompletedDate");
        // Sorting both lists removes the order of ties but keeps duplicates, so a row printed
        // twice or missing still shows.
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected);
        // The first case gives "Selected Dates=DUE DATES - 2024/03/15 - 2024/03/15" and "Selected
        // Entries=ALL Entries".
        EXPECT_EQ(criteria, QStringList({QStringLiteral("Selected Dates=") + (c.entryDates ? "ENTRY" : "DUE") + " DATES - " +
                                             c.from + " - " + c.to,
                                         QStringLiteral("Selected Entries=") + c.entries}));
    }
}

TEST_F(Rcr005, StartsOnTodaysDueEntriesOfTheCreditorBranchWithTheirNotes) {
    auto form = open("RCR005");
    EXPECT_TRUE(qobject_cast<QRadioButton*>(form->Control("rdbDueDate"))->isChecked());
    EXPECT_EQ(form->Edit("edFromDate")->text(), sg_GetDate(0));
    EXPECT_EQ(form->Edit("edToDate")->text(), sg_GetDate(0));
    // The starting dates follow sg_GetDate(0), while the demo's entries sit on fixed days, so the
    // defaults are checked first and then replaced by the demo's day.
    form->Edit("edFromDate")->setText(kToday);
    form->Edit("edToDate")->setText(kToday);
    ASSERT_TRUE(print(*form));
    // Due today: one still open, one done today; the one kept at a branch is
    // not the creditor branch's.
    QStringList open, done;
    for (int r = 0; r < rows.rowCount(); ++r) {
        (value(rows, r, "CompletedDate").isEmpty() ? open : done) << value(rows, r, "Account");
        EXPECT_EQ(value(rows, r, "Branch"), "HO");
        EXPECT_EQ(value(rows, r, "PrtDetails"), "Y");
    }
    EXPECT_TRUE(open.contains("BOL001")) << open.join(",").toStdString();
    EXPECT_TRUE(done.contains("CAP001")) << done.join(",").toStdString();
    // Proves that branch 01 has an entry due the same day; otherwise the check that the printed
    // rows are of HO would show nothing about branches.
    EXPECT_EQ(company("SELECT COUNT(*) FROM CRDDiary WHERE Branch = '01' AND DueDate = '2024/03/15'").value(0, 0).toInt(), 1);
    // The same form is printed a second time with only this choice changed, so the flag going from
    // Y to N comes from it.
    choose(*form, "cmbPrintNotes", "N");
    ASSERT_TRUE(print(*form));
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "PrtDetails"), "N");
}

TEST_F(Rcr005, RendersToPdf) {
    auto form = open("RCR005");
    form->Edit("edFromDate")->setText("2024/01/01");
    form->Edit("edToDate")->setText("2024/06/30");
    // The due-date button is left as the form sets it, which is why the expected text says DUE
    // DATES.
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    for (const char* s : {"Kestrel Hardware", "Creditors Diary", "Selected Dates", "DUE DATES - 2024/01/01 - 2024/06/30",
                          "Bolton Fasteners", "Supplier's rep", "Diary entries"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR005 PDF lacks \"" << s << "\"";
}

}  // namespace

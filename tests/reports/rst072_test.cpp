// RST072 stock transaction detail, driven through its form on the demo: the
// transactions of a branch, period range, item and ticked types against the
// stock movements read on their own.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "reports/stock/AdjustmentReports.h"

#include <QAbstractButton>

namespace {

// Drives the RST072 form and compares its lines with stock movements read by a separate query.
// form fills in the fields and runs their exit handling in the order a user would, but leaves the
// printing to the test, so options can still be changed in between. expected turns the same
// choices into SQL and gives one text line per movement, in the column order the test asks of
// reported. Other tests cover the sort buttons, the type list, the item lookup and the refusal of
// bad periods.
class Rst072 : public ReportFormTest {
protected:
    std::unique_ptr<TfrmReportBase> form(const QString& branch, const QString& from, const QString& to,
                                         const QStringList& types = {}, const QString& item = QString()) {
        auto f = open("RST072");
        choose(*f, "cmbBranch", branch);
        f->Edit("edAPFrom")->setText(from);
        // Putting text into a field from code does not leave the field, so the exit handling is
        // called explicitly. It runs for the From period before the To period is filled in.
        f->periodExitFor("edAPFrom");
        f->Edit("edAPTo")->setText(to);
        f->periodExitFor("edAPTo");
        auto* list = qobject_cast<TCheckListCombo*>(f->Control("clTxTp"));
        // Entries read like "STKADD | Stock Adjustment - Added"; the part before the bar, trimmed,
        // is the type "STKADD". Types not asked for are unticked, so an empty list leaves nothing
        // ticked, which the tests treat as no filter on type.
        for (int i = 0; i < list->itemCount(); ++i) list->setChecked(i, types.contains(list->itemText(i).section('|', 0, 0).trimmed()));
        if (!item.isEmpty()) {
            f->Edit("edStockCode")->setText(item);
            // The exit handling looks the item up and fills in its description and link code, so
            // it has to run before the print.
            f->lookupExitFor("edStockCode");
        }
        return f;
    }
    // The movements of the case, as "date|type|document|item|debit|credit".
    QStringList expected(const QString& branch, int from, int to, const QStringList& types, const QString& item) {
        // A movement marked 'D' puts its LinkQty in the debit column and 0 in credit, and any
        // other mark does the reverse: 5 with 'D' gives 5 and 0. Period numbers are turned into
        // dates through SysAP, from the first day of the From period to the last day of the To
        // period. The inner join drops movements whose item is not in STKMaster.
        QString q = QStringLiteral(
                        "SELECT X.TranDate, X.TxTp, X.DocNo, X.StockCode, CASE WHEN X.DrCr = 'D' THEN X.LinkQty ELSE 0 END, "
                        "CASE WHEN X.DrCr = 'D' THEN 0 ELSE X.LinkQty END FROM STKTxan X INNER JOIN STKMaster M ON M.CO = X.CO "
                        "AND M.Branch = X.Branch AND M.StockCode = X.StockCode AND M.LinkCode = X.LinkCode WHERE X.CO = '01' AND "
                        "X.TranDate >= (SELECT FromDate FROM SysAP WHERE CO = '01' AND AP = %1) AND X.TranDate <= (SELECT ToDate "
                        "FROM SysAP WHERE CO = '01' AND AP = %2)")
                        .arg(from)
                        .arg(to);
        if (branch != "*ALL*") q += " AND X.Branch = " + sg_Quoted(branch);
        if (!types.isEmpty()) q += " AND X.TxTp IN (" + sg_QuotedList(types) + ")";
        // Only the item with a blank link code is wanted, matching what the lookup leaves in
        // edLinkCode for BLD1001.
        if (!item.isEmpty()) q += " AND X.StockCode = " + sg_Quoted(item) + " AND X.LinkCode = ''";
        // The query sets no order, so the comparison sorts both sides.
        return lines(q);
    }
};

TEST_F(Rst072, TransactionsOfTheBranchPeriodsItemAndTypesChosen) {
    const struct {
        const char* branch;
        int from, to;
        QStringList types;
        const char* item;
    } cases[] = {
        {"01", 113, 113, {}, ""},                    // every type of the branch
        {"02", 112, 113, {"STKADD", "STKADC"}, ""},  // the branch chosen is the branch read
        {"*ALL*", 111, 112, {"STKWHT"}, ""},         // every branch
        {"01", 101, 113, {}, "BLD1001"},             // one item over the year
        {"03", 105, 110, {"STKADC"}, "TLS8006"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2-%3, types %4, item %5")
                         .arg(c.branch).arg(c.from).arg(c.to).arg(c.types.join(","), c.item).toStdString());
        auto f = form(c.branch, QString::number(c.from), QString::number(c.to), c.types, c.item);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        const QStringList want = expected(c.branch, c.from, c.to, c.types, c.item);
        // Two empty lists would compare equal, so a case without movements must fail here instead
        // of passing unnoticed.
        ASSERT_FALSE(want.isEmpty()) << "the demo has no movement for this case";
        EXPECT_EQ(sorted(reported({"Trandate", "TxTp", "DocNo", "StockCode", "Debit", "Credit"})), sorted(want));
        for (const QString& d : column(rows, "Description")) EXPECT_LE(d.size(), 50);
        // The position in criteria matters here: branch first, then the From period, then the To
        // period. The combo's text is read from the same form that was printed.
        EXPECT_EQ(criteria.value(0), "SourceBranch=" + f->Combo("cmbBranch")->currentText());
        EXPECT_TRUE(criteria.value(1).startsWith(QStringLiteral("From Period=%1 - ").arg(c.from))) << criteria.value(1).toStdString();
        EXPECT_TRUE(criteria.value(2).startsWith(QStringLiteral("To Period=%1 - ").arg(c.to)));
    }
}

TEST_F(Rst072, TheSequenceButtonsOrderTheLines) {
    const struct {
        const char *button, *column;
    } cases[] = {{"rbStockCode", "StockCode"}, {"rbTransactionDate", "Trandate"}, {"rbTransactionType", "TxTp"}};
    for (const auto& c : cases) {
        auto f = form("01", "112", "113");
        qobject_cast<QAbstractButton*>(f->Control(c.button))->setChecked(true);
        ASSERT_TRUE(print(*f));
        const QStringList got = column(rows, c.column);
        QStringList want = got;
        // Sorting a copy must change nothing if the report is already in order. The sort has to be
        // stable: rows with equal keys, or keys that differ only in case, keep the report's order
        // and so do not count as an error.
        std::stable_sort(want.begin(), want.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(got, want) << c.button;
    }
}

TEST_F(Rst072, TheItemFillsItsLinkCodeAndDescriptionOrIsRefused) {
    auto f = form("01", "113", "113", {}, "BLD1001");
    EXPECT_EQ(f->Edit("edDescription1")->text(), "Cement 50kg General Purpose");
    EXPECT_EQ(f->Edit("edLinkCode")->text(), "");
    // Same form, with an item already filled in. An unknown code is refused as soon as the field
    // is left, without any print.
    f->Edit("edStockCode")->setText("NOSUCHITEM");
    f->lookupExitFor("edStockCode");
    EXPECT_EQ(sg_StatusMessage(1).text, "Please enter a Valid Stock Code");
}

TEST_F(Rst072, TheTypeListOffersTheStockAndTillTypesWithTheirDescriptions) {
    auto f = open("RST072");
    auto* list = qobject_cast<TCheckListCombo*>(f->Control("clTxTp"));
    ASSERT_NE(list, nullptr);
    QStringList items;
    for (int i = 0; i < list->itemCount(); ++i) items << list->itemText(i);
    EXPECT_TRUE(items.contains("STKADD | Stock Adjustment - Added")) << items.join(", ").toStdString();
    // The list must follow the order of this query, by module and then type, because the entries
    // are compared one by one. Types whose TxTpType is 'N' must not be offered.
    const QStringList want = lines("SELECT TxTp FROM SYSTxTp WHERE ModCode IN ('STK','POS') AND TxTpType <> 'N' ORDER BY ModCode, TxTp");
    ASSERT_EQ(items.size(), want.size());
    // The separator is part of the comparison, so a longer code that merely begins with the wanted
    // one does not match.
    for (int i = 0; i < items.size(); ++i) EXPECT_TRUE(items[i].startsWith(want[i] + " | "));
    list->setChecked(0, true);
    list->setChecked(1, true);
    // The joined text holds the whole entries, description included, with a comma and no space
    // between them.
    EXPECT_EQ(list->joinedText(), items[0] + "," + items[1]);
}

TEST_F(Rst072, PeriodsOutOfOrderZeroOrUnknownAreRefused) {
    // Each case is wrong in one way: reversed, zero, an unknown From period, an unknown To period.
    // The message must name that particular mistake.
    const struct {
        const char *from, *to, *message;
    } cases[] = {{"113", "112", "To Period Cannot be Before From Period"},
                 {"0", "113", "From/To Period Cannot Be Zero!"},
                 {"99", "113", "From Period is Invalid"},
                 {"113", "120", "To Period is Invalid"}};
    for (const auto& c : cases) {
        auto f = form("01", c.from, c.to);
        EXPECT_FALSE(print(*f)) << c.from << "-" << c.to;
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
    // The counter is checked after all four cases, so none of the refused prints may have started
    // a report.
    EXPECT_EQ(runs, 0);
}

TEST_F(Rst072, ThePdfShowsHeadingCriteriaARowAndTotals) {
    auto f = form("01", "113", "113", {"STKADD", "STKADC"});
    ASSERT_TRUE(print(*f, true));
    // The first row's document number is looked for in the PDF below, so there has to be a row.
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& s : {QString("Stock Transaction Detail Report"), QString("From Period"), value(rows, 0, "DocNo"),
                             QString("Transactions:")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST072 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace

// RCR010 the creditor VAT input report through its form on the demo: the
// creditor-share branch's transactions of the dates, split into VAT debit,
// VAT credit and the amount without VAT, in either sequence, with groups
// and consolidation accounts left out, against the ledger read plainly;
// groups whose descriptions hold " - " and more than 300 checked groups.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/RecordClasses.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <QListWidget>
#include <QSet>

namespace {

// Checks the RCR010 form's rows against a second calculation made here from CRDTxans and
// CRDMaster. The helper form() opens the screen and fills in dates, sequence and group ticks;
// after print, reportedRows() turns the result into text lines that must equal those of
// expected(), in order. Both helpers build the same eight fields separated by bars, so a change to
// the layout has to be made in both. The tests log in to HO first, the branch that expected()
// reads, and change parameters or tables before opening the form that should see them.
class Rcr010 : public ReportFormTest {
protected:
    // The groups passed in are those to leave out: a tick excludes. Items not in the set are
    // unticked, so the outcome doesn't depend on how the list starts.
    std::unique_ptr<TfrmReportBase> form(const QString& from, const QString& to, const char* seq, const QSet<QString>& groups) {
        auto f = open("RCR010");
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        choose(*f, "cmbPrtSeq", seq);
        auto* list = static_cast<QListWidget*>(f->Control("clGroups"));
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->item(i)->text();
            // The code is what follows the last separator, since a description may hold separators
            // itself: "Timber - Paint - Board - PAINT" gives "PAINT".
            const QString code = text.mid(text.lastIndexOf(" - ") + 3);
            list->item(i)->setCheckState(groups.contains(code) ? Qt::Checked : Qt::Unchecked);
        }
        return f;
    }
    // The rows of the creditor-share branch, as the report lays them out:
    // "date|account|type|docno|incl|vatdr|vatcr|excl", in the sequence.
    QStringList expected(const QString& from, const QString& to, const char* seq, const QSet<QString>& groups, bool consolidate) {
        // The left join keeps transactions whose account has no master row. Dates, groups and
        // consolidation are filtered in the loop below, not in the query.
        const auto rs = company("SELECT T.RecID, T.TranDate, T.Account, T.TxTp, T.DocNo, T.TxNo, T.DrCr, T.Amount, T.VATAmount, "
                                "M.GroupCode, M.Consolidate FROM CRDTxans T LEFT JOIN CRDMaster M ON M.CO = T.CO AND M.Branch = "
                                "T.Branch AND M.Account = T.Account WHERE T.CO = '01' AND T.Branch = 'HO'");
        // The sort keys are held beside the finished text because RecID and TxNo don't appear in
        // the line.
        struct Row {
            QString date, account;
            qint64 recId, txNo;
            QString text;
        };
        std::vector<Row> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString d = value(rs, r, "TranDate");
            // Dates compare correctly as text because they are written year, month, day at fixed
            // width. Both ends of the range are included.
            if (d < from || d > to || groups.contains(value(rs, r, "GroupCode"))) continue;
            if (consolidate && value(rs, r, "Consolidate") == "Y") continue;
            const bool debit = value(rs, r, "DrCr") == "D";
            const double a = rs.value(r, "Amount").toDouble(), v = rs.value(r, "VATAmount").toDouble();
            // The ledger's amounts are turned negative for debits, and the VAT goes to one column
            // only. A debit of 115 with VAT 15 gives -115, -15, 0 and -115 + 15 = -100; the same
            // credit gives 115, 0, 15 and 100.
            const double incl = debit ? -a : a, dr = debit ? -v : 0, cr = debit ? 0 : v;
            out.push_back({d, value(rs, r, "Account"), rs.value(r, "RecID").toLongLong(), rs.value(r, "TxNo").toLongLong(),
                           QString("%1|%2|%3|%4|%5|%6|%7|%8").arg(d, value(rs, r, "Account"), value(rs, r, "TxTp"), value(rs, r, "DocNo"))
                               .arg(incl, 0, 'f', 2).arg(dr, 0, 'f', 2).arg(cr, 0, 'f', 2).arg(incl - dr - cr, 0, 'f', 2)});
        }
        // Sequence A orders by date, then account, with RecID settling ties. Any other sequence
        // uses TxNo alone, and equal numbers stay in the order the query returned them.
        std::stable_sort(out.begin(), out.end(), [&](const Row& x, const Row& y) {
            if (QString(seq) == "A") return std::tie(x.date, x.account, x.recId) < std::tie(y.date, y.account, y.recId);
            return x.txNo < y.txNo;
        });
        QStringList lines;
        for (const Row& r : out) lines << r.text;
        return lines;
    }
    // Adding 0.0 turns a negative zero into a positive one, so an empty amount can't differ from
    // the expected text by a minus sign.
    QStringList reportedRows() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QString("%1|%2|%3|%4|%5|%6|%7|%8")
                       .arg(value(rows, r, "TRANDATE"), value(rows, r, "ACCOUNT"), value(rows, r, "TXTP"), value(rows, r, "REFNO"))
                       .arg(rows.value(r, "TOTALINCL").toDouble() + 0.0, 0, 'f', 2)
                       .arg(rows.value(r, "VATDR").toDouble() + 0.0, 0, 'f', 2)
                       .arg(rows.value(r, "VATCR").toDouble() + 0.0, 0, 'f', 2)
                       .arg(rows.value(r, "TOTALEXCL").toDouble() + 0.0, 0, 'f', 2);
        return out;
    }
    // Runs from the start of the earliest period on file to the end of the latest, so it covers
    // every period of the company, however many there are.
    std::pair<QString, QString> year() {
        const auto ap = company("SELECT MIN(FromDate), MAX(ToDate) FROM SysAP WHERE CO = '01'");
        return {ap.value(0, 0).toString(), ap.value(0, 1).toString()};
    }
};

TEST_F(Rcr010, RowsForEachCriteriaCase) {
    logIn("HO");
    const auto [from, to] = year();
    struct Case {
        const char* what;
        const char* seq;
        QSet<QString> groups;
        bool consolidate;
        QString excludeLine;  // empty: none
    } cases[] = {
        {"the default: by transaction number", "B", {}, false, ""},
        {"by date and account", "A", {}, false, ""},
        {"one group left out", "B", {"HARDW"}, false, "HARDW, "},
        {"two groups left out", "A", {"HARDW", "PAINT"}, false, "HARDW, PAINT, "},
        {"consolidation accounts left out", "B", {}, true, ""},
    };
    // Holds the distinct row counts of the cases. The first two differ only in sequence and so
    // share a count; three different sizes show that the filters really remove rows.
    QSet<int> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parameter has to be set before form() opens the screen, because the checkbox is
        // expected to take its state from it.
        setParameter("CRD", 35, c.consolidate ? "Y" : "N");
        auto f = form(from, to, c.seq, c.groups);
        EXPECT_EQ(static_cast<QCheckBox*>(f->Control("chkConsolidate"))->isChecked(), c.consolidate);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList want = expected(from, to, c.seq, c.groups, c.consolidate);
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(reportedRows(), want);
        counts.insert(int(want.size()));
        // The exclude line is expected only when groups are ticked, and its last code is followed
        // by a comma and space too.
        QStringList lines = {"Date Range=" + from + " - " + to, QString("Print Seq =") + (QString(c.seq) == "A" ? "A - Date & Account No." : "B - Transaction Number")};
        if (!c.excludeLine.isEmpty()) lines << "Exclude Groups=" + c.excludeLine;
        EXPECT_EQ(criteria, lines);
    }
    EXPECT_GE(counts.size(), 3u) << "the groups and the consolidation box change the rows";
}

TEST_F(Rcr010, DebitsShowNegativeAndCreditsPositive) {
    logIn("HO");
    // One debit and one credit of the same size, alone on their day. The test gives the account no
    // master row, and the wanted lines are written out by hand, so the sign rule is checked
    // without relying on expected().
    gData.Brantel.Execute("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, TxNo, DocNo, TranDate, DrCr, Amount, VATAmount) "
                          "VALUES ('01', 'HO', 'HO', 'ZZV001', 'CRDDBN', 1, 'V1', '2019/05/01', 'D', 115, 15), "
                          "('01', 'HO', 'HO', 'ZZV001', 'CRDINV', 2, 'V2', '2019/05/01', 'C', 115, 15)");
    auto f = form("2019/05/01", "2019/05/01", "B", {});
    ASSERT_TRUE(print(*f));
    EXPECT_EQ(reportedRows(), QStringList({"2019/05/01|ZZV001|CRDDBN|V1|-115.00|-15.00|0.00|-100.00",
                                           "2019/05/01|ZZV001|CRDINV|V2|115.00|0.00|15.00|100.00"}));
}

// A group's code is its own, whatever its description holds, and every
// checked group is left out, past the 300th too.
TEST_F(Rcr010, GroupsAreLeftOutByTheirOwnCodes) {
    logIn("HO");
    const auto [from, to] = year();
    // Cutting at the first separator would now yield "Paint - Board - PAINT", which matches no
    // group. The change comes before form() so that the list shows it.
    gData.Brantel.Execute("UPDATE CRDGroups SET Description = 'Timber - Paint - Board' WHERE CO = '01' AND GroupCode = 'PAINT'");
    auto f = form(from, to, "B", {"PAINT"});
    ASSERT_TRUE(print(*f));
    EXPECT_EQ(reportedRows(), expected(from, to, "B", {"PAINT"}, false));
    EXPECT_EQ(criteria.last(), "Exclude Groups=PAINT, ");

    QStringList values;
    // One arg call fills both places of %1, padded to three digits: G001 up to G320.
    for (int g = 1; g <= 320; ++g) values << QString("('01', 'G%1', 'Group %1')").arg(g, 3, 10, QChar('0'));
    gData.Brantel.Execute("INSERT INTO CRDGroups (CO, GroupCode, Description) VALUES " + values.join(", "));
    // Creditors are moved into the last of the new groups, so a limit at 300 groups would leave
    // their transactions in the report.
    gData.Brantel.Execute("UPDATE CRDMaster SET GroupCode = 'G320' WHERE CO = '01' AND GroupCode = 'TIMBER'");
    QSet<QString> all;
    for (int g = 1; g <= 320; ++g) all.insert(QString("G%1").arg(g, 3, 10, QChar('0')));
    auto many = form(from, to, "B", all);
    ASSERT_TRUE(print(*many));
    const QStringList want = expected(from, to, "B", all, false);
    EXPECT_EQ(reportedRows(), want);
    // If G320's creditors had no transactions, the comparison above would pass whether or not the
    // group was left out.
    EXPECT_LT(want.size(), expected(from, to, "B", {}, false).size()) << "the 320th group's creditor has rows";
}

TEST_F(Rcr010, DatesAreNeededAndAnEmptyRangeRunsNothing) {
    logIn("HO");
    struct Case {
        const char *from, *to, *message;
    } cases[] = {{"", "2024/01/31", "Enter Valid Dates"}, {"2024/01/01", "", "Enter Valid Dates"}, {"2019/01/01", "2019/01/02", "No Records Found"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The run counter is read anew for each case; it must stay the same, so a refused print
        // may not start a report.
        const int before = runs;
        auto f = form(c.from, c.to, "B", {});
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(runs, before);
        EXPECT_EQ(sg_StatusMessage(1).kind, "Error");
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
}

TEST_F(Rcr010, RendersToPdf) {
    logIn("HO");
    const auto [from, to] = year();
    // A group is ticked so that the Exclude Groups line is there to be found in the PDF.
    auto f = form(from, to, "A", {"PAINT"});
    ASSERT_TRUE(print(*f, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    for (const char* s : {"VAT Input Report", "Exclude Groups", "VAT Credit", "CRDINV", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR010 PDF lacks \"" << s << "\"";
}

}  // namespace

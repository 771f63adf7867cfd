// RST033 GRV / supplier return summary, RST034 free stock from GRV and
// RST035 GRV log, driven through their forms on the demo: the vouchers,
// lines and log rows of each criteria case against the tables read on
// their own.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <algorithm>
#include <cmath>

namespace {

class GrvReports : public ReportFormTest {
protected:
    // "Branch|TxTp|GRVNo|Name" of the headers of a case, in the report's
    // sequence.
    QStringList headers(const QString& branch, const QString& from, const QString& to, const QString& seq, const QString& type,
                        const QString& status, const QString& account) {
        // Only the dates are filtered in the query; the other criteria are applied row by row
        // below. The left join keeps a header whose account has no creditor at HO.
        QString q = "SELECT H.Branch, H.TxTp, H.GRVNo, H.GRVStatus, H.Account, C.Name FROM STKGRVHead H LEFT JOIN CRDMaster C ON "
                    "C.CO = H.CO AND C.Branch = 'HO' AND C.Account = H.Account WHERE H.CO = '01' AND H.GRVDate >= " +
                    sg_Quoted(from) + " AND H.GRVDate <= " + sg_Quoted(to);
        const auto rs = company(q);
        // One header with its sort keys next to the text the tests compare, so that the text
        // itself does not decide the order.
        struct H {
            QString account, txTp;
            long long no;
            QString text;
        };
        std::vector<H> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString txTp = value(rs, r, "TxTp"), st = value(rs, r, "GRVStatus"), acc = value(rs, r, "Account");
            if (branch != "*ALL*" && value(rs, r, "Branch") != branch) continue;
            if ((type == "G" && txTp != "STKGRV") || (type == "R" && txTp != "STKRTD")) continue;
            // U keeps status O, A keeps C and X keeps X. Any other choice, such as B, matches none
            // of these conditions and keeps every status.
            if ((status == "U" && st != "O") || (status == "A" && st != "C") || (status == "X" && st != "X")) continue;
            if (!account.isEmpty() && acc != account) continue;
            // The account is a sort key only in sequence S. Otherwise it is left empty for all
            // headers, so that they sort by type and number alone. The number is kept as an
            // integer because as text 10 would come before 9.
            out.push_back({seq == "S" ? acc : QString(), txTp, rs.value(r, "GRVNo").toLongLong(),
                           QStringList{value(rs, r, "Branch"), txTp, value(rs, r, "GRVNo"), value(rs, r, "Name")}.join('|')});
        }
        // Compares account, then type, then number. Headers equal in all three, such as the same
        // number in two branches, stay in the order the query gave them.
        std::stable_sort(out.begin(), out.end(), [](const H& a, const H& b) {
            return std::tie(a.account, a.txTp, a.no) < std::tie(b.account, b.txTp, b.no);
        });
        QStringList texts;
        for (const H& h : out) texts << h.text;
        return texts;
    }
    // The sequence keys of the reported rows and of the expected ones.
    static QStringList keys(const QStringList& texts) {
        QStringList out;
        // Takes the second and third part: "01|STKGRV|12|Name" becomes "STKGRV|12". Branch and
        // name are left out because the sequence does not settle the order of two branches with
        // the same type and number.
        for (const QString& t : texts) out << t.section('|', 1, 2);
        return out;
    }
    // The dates are kept as text, and an empty one means the step has not been done. The totals
    // already carry their sign, negative for a return.
    struct Log {
        QString branch, txTp, date, account, post, print, recon, auth;
        long long no;
        double excl, incl, tax;
        bool isReturn;
    };
    // The log rows of a branch and date range with their documents'
    // totals, read on their own.
    std::vector<Log> logRows(const QString& branch, const QString& from, const QString& to) {
        const auto rs = company("SELECT L.Branch, L.TxTp, L.GRVNo, L.GRVDate, L.Account, L.PostDate, L.PrintDate, L.ReconDate, "
                                "L.AuthDate, L.GRVType FROM STKGLog L WHERE L.CO = '01' AND L.GRVDate >= " + sg_Quoted(from) +
                                " AND L.GRVDate <= " + sg_Quoted(to) + (branch == "*ALL*" ? QString() : " AND L.Branch = " + sg_Quoted(branch)));
        std::vector<Log> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            // The values must follow the order in which the fields are declared. The three zeros
            // hold the place of the totals, which the second query fills in. Whether the row is a
            // return is read from GRVType, not from TxTp.
            Log l{value(rs, r, "Branch"), value(rs, r, "TxTp"), value(rs, r, "GRVDate"), value(rs, r, "Account"),
                  value(rs, r, "PostDate"), value(rs, r, "PrintDate"), value(rs, r, "ReconDate"), value(rs, r, "AuthDate"),
                  rs.value(r, "GRVNo").toLongLong(), 0, 0, 0, value(rs, r, "GRVType") == "R"};
            // Every voucher or return of that branch and number (a return and
            // a voucher may share one).
            const auto doc = company(QStringLiteral("SELECT SUM(DocTotalExcl), SUM(DocTotalIncl), SUM(DocTax) FROM STKGRVHead WHERE "
                                                    "CO = '01' AND Branch = %1 AND GRVNo = %2")
                                         .arg(sg_Quoted(l.branch))
                                         .arg(l.no));
            // The totals are turned around for a return: a document of 115 becomes -115. The sign
            // comes from the log row, so it applies to the sum of all documents that share the
            // number.
            const double sign = l.isReturn ? -1 : 1;
            l.excl = sign * doc.value(0, 0).toDouble();
            l.incl = sign * doc.value(0, 1).toDouble();
            l.tax = sign * doc.value(0, 2).toDouble();
            out.push_back(l);
        }
        return out;
    }
    // Opens and fills the form but does not print it, so a test can still change a field first.
    std::unique_ptr<TfrmReportBase> rst035(const QString& branch, const QString& from, const QString& to, const QString& type) {
        auto f = open("RST035");
        choose(*f, "cmbBranch", branch);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        choose(*f, "cmbRepType", type);
        return f;
    }
};

// Every case goes through the form and through headers with the same criteria. Between them the
// cases cover both sequences, all three document types and each status choice.
TEST_F(GrvReports, Rst033ListsTheHeadersOfTypeStatusAndSupplierInSequence) {
    logIn("HO");
    const struct {
        const char *branch, *from, *to, *seq, *type, *status, *account;
    } cases[] = {
        {"*ALL*", "2024/03/01", "2024/03/15", "D", "A", "B", ""},   {"01", "2024/02/01", "2024/03/15", "S", "G", "B", ""},
        {"*ALL*", "2023/03/01", "2024/03/15", "S", "R", "B", ""},   {"*ALL*", "2024/02/01", "2024/03/15", "D", "A", "U", ""},
        {"*ALL*", "2024/02/01", "2024/03/15", "S", "A", "X", ""},   {"02", "2024/01/01", "2024/03/15", "D", "G", "A", ""},
        {"*ALL*", "2024/01/01", "2024/03/15", "S", "A", "B", "CAP001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 to %3, sequence %4, type %5, status %6, account %7")
                         .arg(c.branch, c.from, c.to, c.seq, c.type, c.status, c.account)
                         .toStdString());
        auto f = open("RST033");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        choose(*f, "cmbRepSeq", c.seq);
        choose(*f, "cmbDocType", c.type);
        choose(*f, "cmbStatus", c.status);
        f->Edit("edAccount")->setText(c.account);
        // Runs the account's exit before the print, because the report drops an account whose name
        // is empty, as the next test shows.
        f->lookupExitFor("edAccount");
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        const QStringList want = headers(c.branch, c.from, c.to, c.seq, c.type, c.status, c.account);
        // Two empty lists would be equal, so each case must find at least one header.
        ASSERT_FALSE(want.isEmpty());
        const QStringList got = reported({"Branch", "TxTp", "GRVNo", "Name"});
        // The first comparison ignores the order and finds missing or extra rows; the second looks
        // only at the sequence. Kept apart, a failure shows which of the two is wrong.
        EXPECT_EQ(sorted(got), sorted(want));
        EXPECT_EQ(keys(got), keys(want)) << "the report's sequence";
        QStringList lines{"Selected Branch=" + f->Combo("cmbBranch")->currentText(),
                          QStringLiteral("Date Range=%1  -  %2").arg(c.from, c.to),
                          "Report Sequence=" + f->Combo("cmbRepSeq")->currentText(),
                          "Document Type=" + f->Combo("cmbDocType")->currentText(),
                          "Document Status=" + f->Combo("cmbStatus")->currentText()};
        // The account line is expected only if an account was given; the first character of an
        // empty string is its terminator, which reads as false. The comparison below covers the
        // whole list, so order and extra lines count too.
        if (*c.account) lines << QStringLiteral("Selected Account=%1/%2").arg(c.account, f->Edit("edName")->text());
        EXPECT_EQ(criteria, lines);
    }
}

TEST_F(GrvReports, Rst033DropsAnAccountWithoutANameAndChecksTheDates) {
    auto f = open("RST033");
    choose(*f, "cmbBranch", "01");
    f->Edit("edFromDate")->setText("2024/03/01");
    f->Edit("edToDate")->setText("2024/03/15");
    // A name without an account is no filter; an account whose name was
    // cleared is dropped.
    f->Edit("edName")->setText("Somebody");
    ASSERT_TRUE(print(*f));
    // The test sets no sequence, type or status, so this also pins the form's defaults: vouchers
    // only, in every status. The sequence passed here does not matter because both sides are
    // sorted.
    EXPECT_EQ(sorted(reported({"Branch", "TxTp", "GRVNo", "Name"})), sorted(headers("01", "2024/03/01", "2024/03/15", "S", "G", "B", "")));
    f->Edit("edAccount")->setText("CAP001");
    // The lookup exit is left out here, so the account goes into the print with an empty name.
    f->Edit("edName")->clear();
    ASSERT_TRUE(print(*f));
    EXPECT_TRUE(f->Edit("edAccount")->text().isEmpty());
    const QStringList accounts = column(rows, "Account");
    // More than one account among the rows shows that the dropped account did not filter the
    // report either.
    EXPECT_GT(QSet<QString>(accounts.begin(), accounts.end()).size(), 1);
    const struct {
        const char *from, *to, *message;
    } refused[] = {{"", "2024/03/15", "Enter the Date Range Required"},
                   {"2024/03/01", "", "Enter the Date Range Required"},
                   {"2024/03/15", "2024/03/01", "FROM-DATE Cannot be after the TO-DATE"}};
    // One form is used for all three, so both dates are set again each time and none is left over
    // from the case before.
    for (const auto& r : refused) {
        f->Edit("edFromDate")->setText(r.from);
        f->Edit("edToDate")->setText(r.to);
        EXPECT_FALSE(print(*f)) << r.message;
        EXPECT_EQ(sg_StatusMessage(1).text, r.message);
    }
}

TEST_F(GrvReports, Rst034ListsTheLinesWithOrWithoutFreeStock) {
    logIn("HO");
    const struct {
        const char *branch, *from, *to, *received;
    } cases[] = {{"*ALL*", "2024/03/01", "2024/03/15", "Y"}, {"01", "", "", "Y"}, {"02", "2024/03/14", "2024/03/14", "Y"},
                 {"01", "2024/03/10", "2024/03/15", "N"}, {"*ALL*", "", "", "N"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 to %3, received %4").arg(c.branch, c.from, c.to, c.received).toStdString());
        auto f = open("RST034");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("cxDateFrom")->setText(c.from);
        f->Edit("cxDateTo")->setText(c.to);
        choose(*f, "cmbRecieved", c.received);
        ASSERT_TRUE(print(*f));
        QString q = "SELECT L.Branch, L.GRVNo, L.StockCode, L.RecvFreeQty, L.OrderFreeQty FROM STKGRVDetl L WHERE L.CO = '01'";
        if (QString(c.branch) != "*ALL*") q += " AND L.Branch = " + sg_Quoted(c.branch);
        // The cases give either both dates or neither; with neither, lines of any date are
        // expected.
        if (*c.from) q += QStringLiteral(" AND L.GRVDate >= '%1' AND L.GRVDate <= '%2'").arg(c.from, c.to);
        const auto rs = company(q);
        QStringList want;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const double recv = rs.value(r, "RecvFreeQty").toDouble(), ord = rs.value(r, "OrderFreeQty").toDouble();
            // Compares two yes/no values: Y keeps a line with any free quantity, received or
            // ordered, and N keeps a line with neither. A line ordered with 5 free and received
            // with 0 therefore counts under Y.
            if ((recv != 0 || ord != 0) != (QString(c.received) == "Y")) continue;
            // The difference is received less ordered: 2 received of 5 ordered gives -3. Under N
            // both are 0, so the difference is 0 too.
            want << QStringLiteral("%1|%2|%3|%4").arg(value(rs, r, "Branch"), value(rs, r, "GRVNo"), value(rs, r, "StockCode")).arg(recv - ord);
        }
        ASSERT_FALSE(want.isEmpty());
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QStringLiteral("%1|%2|%3|%4").arg(value(rows, r, "BRANCH"), value(rows, r, "GRVNO"), value(rows, r, "STOCKCODE"))
                       .arg(rows.value(r, "DIFF").toDouble());
        EXPECT_EQ(sorted(got), sorted(want));
        // The rows were compared sorted above, so the report's own order is checked here, and only
        // as far as branch and account.
        QStringList order = reported({"BRANCH", "ACCOUNT"});
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "by branch and account";
        QStringList lines;
        // This report leaves out the criteria not chosen: all branches without dates must give an
        // empty list, whereas RST033 always names its branch.
        if (QString(c.branch) != "*ALL*") lines << "Branch=" + f->Combo("cmbBranch")->currentText();
        if (*c.from) lines << QStringLiteral("From Date=%1").arg(c.from) << QStringLiteral("To Date=%1").arg(c.to);
        EXPECT_EQ(criteria, lines);
    }
}

TEST_F(GrvReports, Rst035KeepsTheVouchersWhoseChosenStepIsOpen) {
    logIn("HO");
    // "5": not posted by the To Date, whether posted later or never.
    const auto open = [](const Log& l, const QString& type, const QString& to) {
        // Dates compare as text because year comes first and all parts have a fixed width, so
        // "2024/02/21" is after "2024/02/20". Any type other than 0 to 4 is handled as 5. The
        // lambda hides the fixture's open within this test, which gets its form from rst035.
        return type == "0"   ? true
               : type == "1" ? l.print.isEmpty()
               : type == "2" ? l.recon.isEmpty()
               : type == "3" ? l.auth.isEmpty()
               : type == "4" ? l.post.isEmpty()
                             : l.post.isEmpty() || l.post > to;
    };
    const struct {
        const char *branch, *from, *to, *type;
    } cases[] = {{"*ALL*", "2024/03/01", "2024/03/15", "0"}, {"*ALL*", "2024/02/01", "2024/03/15", "1"},
                 {"01", "2024/03/01", "2024/03/15", "2"},    {"*ALL*", "2024/03/01", "2024/03/15", "3"},
                 {"*ALL*", "2024/01/01", "2024/03/15", "4"},  {"*ALL*", "2024/02/01", "2024/02/20", "5"},
                 {"02", "2023/03/01", "2024/03/15", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 to %3, type %4").arg(c.branch, c.from, c.to, c.type).toStdString());
        auto f = rst035(c.branch, c.from, c.to, c.type);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        QStringList want;
        // The date range picks vouchers by their GRV date; the type then decides on the step
        // dates, so a voucher in the range may have been posted after it.
        for (const Log& l : logRows(c.branch, c.from, c.to))
            if (open(l, c.type, c.to))
                want << QStringLiteral("%1|%2|%3|%4|%5").arg(l.branch, l.txTp).arg(l.no).arg(l.excl, 0, 'f', 2).arg(l.incl, 0, 'f', 2);
        ASSERT_FALSE(want.isEmpty());
        QStringList got, order;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Amounts are written with two decimals on both sides, 5 as "5.00", so that the rows
            // can be compared as text without differences in the last digits of a double.
            got << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(value(rows, r, "Branch"), value(rows, r, "TxTp"), value(rows, r, "GRVNo"))
                       .arg(rows.value(r, "DocTotalExcl").toDouble(), 0, 'f', 2)
                       .arg(rows.value(r, "DocTotalIncl").toDouble(), 0, 'f', 2);
            // Type followed by date sorts correctly as text, so is_sorted can check the report's
            // order directly.
            order << value(rows, r, "TxTp") + "|" + value(rows, r, "GRVDate");
        }
        EXPECT_EQ(sorted(got), sorted(want));
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "by type and date";
        // The extra parentheses keep the commas of the list from being read as separate macro
        // arguments.
        EXPECT_EQ(criteria, (QStringList{"Selected Branch=" + f->Combo("cmbBranch")->currentText(),
                                         QStringLiteral("Date Range=%1 - %2").arg(c.from, c.to),
                                         "Report Type=" + f->Combo("cmbRepType")->currentText()}));
    }
}

TEST_F(GrvReports, Rst035NotPostedByTheEndDateKeepsLateAndNeverPostedVouchers) {
    logIn("HO");
    const QString to = "2024/02/20";
    // Holds every voucher of the range, whatever its post date, as the measure for the filtered
    // report below.
    const auto all = logRows("*ALL*", "2024/02/01", to);
    const auto count = [&](auto pred) { return std::count_if(all.begin(), all.end(), pred); };
    // The three assertions make sure the range holds each kind of voucher: never posted, posted
    // late and posted in time. Without the last kind, a report that filtered nothing would pass as
    // well.
    ASSERT_GT(count([&](const Log& l) { return l.post.isEmpty(); }), 0) << "the demo has a voucher never posted in the range";
    // An empty post date sorts before any date, so vouchers never posted are not counted here.
    ASSERT_GT(count([&](const Log& l) { return l.post > to; }), 0) << "and one posted after the To Date";
    ASSERT_GT(count([&](const Log& l) { return !l.post.isEmpty() && l.post <= to; }), 0) << "and one posted by it";
    auto f = rst035("*ALL*", "2024/02/01", to, "5");
    ASSERT_TRUE(print(*f));
    int never = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString posted = value(rows, r, "PostDate");
        EXPECT_TRUE(posted.isEmpty() || posted > to) << value(rows, r, "GRVNo").toStdString() << " posted " << posted.toStdString();
        // Adds 1 for each empty post date. The total is compared with the log because a report
        // that kept only the late ones would pass the check on each row.
        never += posted.isEmpty();
    }
    EXPECT_EQ(never, count([&](const Log& l) { return l.post.isEmpty(); }));
}

TEST_F(GrvReports, Rst035ShowsReturnsNegativeAndRefusesBlankDates) {
    logIn("HO");
    auto f = rst035("*ALL*", "2023/03/01", "2024/03/15", "0");
    ASSERT_TRUE(print(*f));
    int returns = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "TxTp") == "STKRTD") {
            // Counts only returns strictly below 0, while the check on each row also allows 0. The
            // count at the end makes sure the sign was seen on at least one real amount.
            returns += rows.value(r, "DocTotalIncl").toDouble() < 0;
            EXPECT_LE(rows.value(r, "DocTotalIncl").toDouble(), 0) << value(rows, r, "GRVNo").toStdString();
        } else {
            EXPECT_GE(rows.value(r, "DocTotalIncl").toDouble(), 0);
        }
    EXPECT_GT(returns, 0);
    // The same form has just printed with dates, so the refusal can come only from the date now
    // cleared.
    f->Edit("edFromDate")->clear();
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Enter Valid Dates");
}

TEST_F(GrvReports, PdfsShowHeadingCriteriaRowAndTotal) {
    logIn("HO");
    const struct {
        const char *code, *heading, *criterion;
    } reports[] = {{"RST033", "GRV / Supplier Return Summary", "Document Status"},
                   {"RST034", "Free Stock From GRV", "Branch"},
                   {"RST035", "GRV Status & Log Report", "Report Type"}};
    for (const auto& rp : reports) {
        SCOPED_TRACE(rp.code);
        auto f = open(rp.code);
        // RST034 names its date fields differently and prints without dates, while the other two
        // refuse blank ones. It is given a single branch because it writes a branch line to its
        // criteria only then.
        if (QString(rp.code) == "RST034") {
            choose(*f, "cmbBranch", "01");
            f->Edit("cxDateFrom")->clear();
            f->Edit("cxDateTo")->clear();
        } else {
            f->Edit("edFromDate")->setText("2024/03/01");
            f->Edit("edToDate")->setText("2024/03/15");
        }
        ASSERT_TRUE(print(*f, true));
        // Checked before the texts, so a run without a PDF stops here and shows the recorded
        // dialogs instead of failing on every heading.
        ASSERT_FALSE(pdfPath.isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_GT(rows.rowCount(), 0);
        EXPECT_TRUE(pdfText.contains(rp.heading)) << pdfText.left(400).toStdString();
        EXPECT_TRUE(pdfText.contains(rp.criterion));
        // The result columns of RST034 are in capitals, so the voucher number is read under
        // another name. The number of the first row must appear in the PDF, which shows that data
        // was printed and not just the headings.
        EXPECT_TRUE(pdfText.contains(value(rows, 0, QString(rp.code) == "RST034" ? "GRVNO" : "GRVNo")));
        EXPECT_TRUE(pdfText.contains("Total")) << pdfText.right(400).toStdString();
    }
}

}  // namespace

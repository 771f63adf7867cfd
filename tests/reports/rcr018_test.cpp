// RCR018 the payments by branch split through its form on the demo: each
// payment's split against its allocation lines summed directly, for each
// criterion; every branch a column, however many there are.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

namespace {

// Compares two separate readings of the same payments. run() prints through the form, after which
// the inherited rows, criteria and request describe that print; got() flattens the rows to '|'
// joined text, while expected() and cents() build the same text straight from the tables. The
// column order is kept by hand in both expected() and got(), so a column added to one must go in
// at the same place in the other.
class Rcr018 : public ReportFormTest {
protected:
    // The company's branches, in code order.
    QStringList branches() { return lines("SELECT Branch FROM SysBranch WHERE CO = '01' ORDER BY Branch"); }
    // Per allocated payment of the range: date, account, amount, GL class
    // and the amount per branch, then without a branch and of a branch that
    // is not the company's.
    QStringList expected(const QString& where, const QString& order) {
        // One subquery per split column, in the order got() names them: the branches by code, then
        // no branch, then other branches. ISNULL is needed because a SUM over no lines is NULL,
        // where the report is expected to show 0.
        QStringList sums;
        for (const QString& b : branches())
            sums << QStringLiteral("ROUND(ISNULL((SELECT SUM(D.Amount) FROM CRDTxanDetails D WHERE D.CO = P.CO AND D.Branch = 'HO' AND "
                                   "D.Account = P.Account AND D.SourceTxNo = P.TxNo AND D.SourceBranch = '%1'), 0), 2)")
                        .arg(b);
        sums << "ROUND(ISNULL((SELECT SUM(D.Amount) FROM CRDTxanDetails D WHERE D.CO = P.CO AND D.Branch = 'HO' AND D.Account = P.Account "
                "AND D.SourceTxNo = P.TxNo AND D.SourceBranch = ''), 0), 2)";
        // The test for '' keeps a line without a branch out of this column. Unless SysBranch held
        // an empty code, such a line would pass the NOT IN as well and be counted here and in the
        // column before.
        sums << "ROUND(ISNULL((SELECT SUM(D.Amount) FROM CRDTxanDetails D WHERE D.CO = P.CO AND D.Branch = 'HO' AND D.Account = P.Account "
                "AND D.SourceTxNo = P.TxNo AND D.SourceBranch <> '' AND D.SourceBranch NOT IN (SELECT Branch FROM SysBranch WHERE CO = "
                "'01')), 0), 2)";
        // A creditor with an empty GLNo, or with one that has no ledger account, is classed as
        // TRADE. The creditor is joined on its branch as well as its account, so an account kept
        // at two branches does not double its payments, and EXISTS drops payments that have no
        // allocation lines. The three texts go into one arg() call, which fills the places in a
        // single pass and does not look for markers inside the inserted SQL.
        return lines(QStringLiteral("SELECT P.TranDate, P.Account, ROUND(P.Amount, 2), CASE WHEN M.GLNo = '' THEN 'TRADE' ELSE "
                                    "ISNULL((SELECT G.Description FROM GLGAccMaster G WHERE G.CO = P.CO AND CAST(G.GLAccNo AS nvarchar(10)) = M.GLNo), 'TRADE') "
                                    "END AS GLDesc, %1 FROM CRDTxans P INNER JOIN CRDMaster M ON M.CO = P.CO AND M.Branch = P.Branch AND "
                                    "M.Account = P.Account WHERE P.CO = '01' AND P.Branch = 'HO' AND P.TxTp = 'CRDPMT' AND %2 AND EXISTS "
                                    "(SELECT 1 FROM CRDTxanDetails D WHERE D.CO = P.CO AND D.Branch = 'HO' AND D.Account = P.Account AND "
                                    "D.SourceTxNo = P.TxNo) ORDER BY %3")
                         .arg(sums.join(", "), where, order));
    }
    QStringList got() {
        QStringList names{"TranDate", "Account", "Amount", "GLDesc"};
        // The branches are read at the time of the call, so those a test has inserted get their
        // column here just as they do in expected().
        for (const QString& b : branches()) names << "Branch" + b;
        names << "NoBranch" << "OtherBranches";
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList f;
            for (const QString& n : names) {
                const QVariant v = rows.value(r, n);
                // Amounts become text with two decimals, 1234.5 giving "1234.50", so that whole
                // rows can be compared as strings.
                f << (n == "TranDate" || n == "Account" || n == "GLDesc" ? v.toString() : QString::number(v.toDouble(), 'f', 2));
            }
            out << f.join('|');
        }
        return out;
    }
    // Brings the amounts of expected() to the form got() uses. Field 2 is the payment and the
    // fields from 4 on are the split; 0, 1 and 3 are date, account and GL class and stay
    // untouched. So "2023/03/05|ABR001|150|TRADE|150|0" becomes
    // "2023/03/05|ABR001|150.00|TRADE|150.00|0.00".
    static QStringList cents(const QStringList& want) {
        QStringList out;
        for (const QString& l : want) {
            QStringList f = l.split('|');
            for (int i = 0; i < f.size(); ++i)
                if (i == 2 || i > 3) f[i] = QString::number(f[i].toDouble(), 'f', 2);
            out << f.join('|');
        }
        return out;
    }
    static QString typeText(const QString& code) {
        // Any code other than Y or N falls through to the last text, which serves the "*ALL*"
        // choice.
        return code == "Y" ? "Y - Trade Accounts" : code == "N" ? "N - Non Trade Account" : "*ALL* - Trade & Non-Trade Accounts";
    }
    static QString seqText(const QString& code) { return code == "D" ? "D - Date Sequence" : "G - GL/Account Sequence"; }
    // Opens a fresh form for each call, so no choice carries over from the run before. The
    // function has to stay void for ASSERT_TRUE to compile, and a failed assertion leaves only
    // this function: the calling test carries on.
    void run(const char* from, const char* to, const char* type, const char* seq) {
        auto form = open("RCR018");
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        choose(*form, "cmbType", type);
        choose(*form, "cmbPrintSeq", seq);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_EQ(request.gridOutput, "Y") << "the viewer opens on its data grid";
    }
};

// Each case states its criteria twice, once as form input and once as SQL for expected(), and the
// two must be kept in step. The cases cover both sequences and the three account types.
TEST_F(Rcr018, PaymentsSplitByBranchForEachCriteriaCase) {
    struct Case {
        const char* from;
        const char* to;
        const char* type;
        const char* seq;
        const char* where;  // on the payments P, creditors M
        const char* order;
    } cases[] = {
        {"2023/03/01", "2024/03/15", "*ALL*", "D", "P.TranDate >= '2023/03/01' AND P.TranDate <= '2024/03/15'", "P.TranDate, P.Account"},
        {"2023/03/01", "2024/03/15", "*ALL*", "G", "P.TranDate >= '2023/03/01' AND P.TranDate <= '2024/03/15'",
         "GLDesc, P.Account, P.TranDate"},
        {"2023/03/01", "2024/03/15", "N", "D", "P.TranDate >= '2023/03/01' AND P.TranDate <= '2024/03/15' AND M.Trade = 'N'",
         "P.TranDate, P.Account"},
        {"2023/09/01", "2024/03/15", "Y", "G", "P.TranDate >= '2023/09/01' AND P.TranDate <= '2024/03/15' AND M.Trade = 'Y'",
         "GLDesc, P.Account, P.TranDate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to + " type " + c.type + " seq " + c.seq);
        run(c.from, c.to, c.type, c.seq);
        const QStringList want = cents(expected(c.where, c.order));
        // Without this, an empty report would match an empty expectation and the case would pass
        // without comparing a payment.
        ASSERT_FALSE(want.isEmpty());
        const QStringList have = got();
        if (QString(c.seq) == "D") {
            // Same dates in any order among themselves.
            EXPECT_EQ(sorted(have), sorted(want));
            // The rows were compared as a sorted set above, so the sequence is checked on the
            // dates alone. Sorting them as text gives date order because the year comes first,
            // then month and day.
            QStringList dates;
            for (const QString& l : have) dates << l.section('|', 0, 0);
            QStringList ordered = dates;
            ordered.sort();
            EXPECT_EQ(dates, ordered);
        } else {
            // In GL sequence the rows have to match in order too: by class, then account, then
            // date.
            EXPECT_EQ(have, want);
        }
        EXPECT_EQ(criteria, (QStringList{QStringLiteral("From Date=") + c.from, QStringLiteral("To Date=") + c.to,
                                         "Selected Accounts=" + typeText(c.type), "Print Sequence=" + seqText(c.seq)}));
    }
    // The classes the demo's creditors are under.
    run("2023/03/01", "2024/03/15", "*ALL*", "G");
    // These are the rows of the extra run just above, which takes both account types so that trade
    // and other classes appear together.
    const QStringList classes = column(rows, "GLDesc");
    for (const char* g : {"Courier & Freight", "Purchases - Imports", "TRADE"}) EXPECT_TRUE(classes.contains(g)) << g;
}

// The new branches are X01 to X21, the number being padded to two digits so that X21 sorts last
// among them. They are inserted before expected() and got() run, since both take their columns
// from SysBranch.
TEST_F(Rcr018, EveryBranchAColumnAndNoAllocationLost) {
    // More than twenty branches; allocation lines at the last of them, of a
    // branch the company does not have, and of no branch.
    for (int i = 1; i <= 21; ++i)
        company(QStringLiteral("INSERT INTO SysBranch (CO, Branch) VALUES ('01', 'X%1')").arg(i, 2, 10, QLatin1Char('0')));
    // Finds the lowest RecID among an account's lines that belong to a payment, so each update
    // below moves exactly one allocation line and leaves the account's other lines where they
    // were.
    const QString line = "(SELECT MIN(D.RecID) FROM CRDTxanDetails D INNER JOIN CRDTxans P ON P.CO = D.CO AND P.Branch = D.Branch AND "
                         "P.Account = D.Account AND P.TxNo = D.SourceTxNo AND P.TxTp = 'CRDPMT' WHERE D.Account = '%1')";
    company("UPDATE CRDTxanDetails SET SourceBranch = 'X21' WHERE RecID = " + line.arg("ABR001"));
    company("UPDATE CRDTxanDetails SET SourceBranch = 'ZZ9' WHERE RecID = " + line.arg("BOL001"));
    company("UPDATE CRDTxanDetails SET SourceBranch = '' WHERE RecID = " + line.arg("CAP001"));
    // An account also kept at a branch's creditor records: its payments once.
    company("INSERT INTO CRDMaster (CO, Branch, Account, Name, Trade) VALUES ('01', '01', 'SER001', 'Swift Courier (branch)', 'N')");
    // Guards the premise of the test: the demo's own branches and the added ones together must
    // number more than twenty.
    ASSERT_GT(branches().size(), 20);
    run("2023/03/01", "2024/03/15", "*ALL*", "G");
    EXPECT_EQ(got(), cents(expected("P.TranDate >= '2023/03/01' AND P.TranDate <= '2024/03/15'", "GLDesc, P.Account, P.TranDate")));
    // The comparison above would also hold if the moved lines belonged to payments outside the
    // date range, with zeros on both sides. Totals above zero show that the three lines did reach
    // their columns.
    double x21 = 0, other = 0, none = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        x21 += rows.value(r, "BranchX21").toDouble();
        other += rows.value(r, "OtherBranches").toDouble();
        none += rows.value(r, "NoBranch").toDouble();
    }
    EXPECT_GT(x21, 0);
    EXPECT_GT(other, 0);
    EXPECT_GT(none, 0);
    // Split columns add up to what was allocated.
    const double allocated = company("SELECT SUM(D.Amount) FROM CRDTxanDetails D INNER JOIN CRDTxans P ON P.CO = D.CO AND P.Branch = "
                                     "D.Branch AND P.Account = D.Account AND P.TxNo = D.SourceTxNo AND P.TxTp = 'CRDPMT' WHERE "
                                     "P.TranDate >= '2023/03/01' AND P.TranDate <= '2024/03/15'")
                                 .value(0, 0)
                                 .toDouble();
    double split = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        for (const auto& c : rows.columns())
            if (c.name.startsWith("Branch") || c.name == "NoBranch" || c.name == "OtherBranches") split += rows.value(r, c.name).toDouble();
    // Half a cent of room absorbs the rounding of many added doubles, while a lost or doubled cent
    // still fails.
    EXPECT_NEAR(split, allocated, 0.005);
}

// Each row's split adds up to its payment: what is not allocated yet is
// its own column, the payment less its allocation lines read directly.
TEST_F(Rcr018, EachSplitAddsUpToItsPayment) {
    run("2023/03/01", "2024/03/15", "*ALL*", "D");
    // The EXISTS keeps the inner SUM from being NULL, which would make the whole difference NULL
    // for a payment without lines.
    const QStringList want = lines("SELECT P.Account, P.TxNo, ROUND(P.Amount - (SELECT SUM(D.Amount) FROM CRDTxanDetails D WHERE D.CO = P.CO "
                                   "AND D.Branch = P.Branch AND D.Account = P.Account AND D.SourceTxNo = P.TxNo), 2) FROM CRDTxans P "
                                   "WHERE P.CO = '01' AND P.Branch = 'HO' AND P.TxTp = 'CRDPMT' AND P.TranDate >= '2023/03/01' AND "
                                   "P.TranDate <= '2024/03/15' AND EXISTS (SELECT 1 FROM CRDTxanDetails D WHERE D.CO = P.CO AND D.Branch = "
                                   "P.Branch AND D.Account = P.Account AND D.SourceTxNo = P.TxNo)");
    QStringList unallocated;
    // Adding 0.0 turns a negative zero into a plain one, so the text cannot come out with a minus
    // sign on one side only.
    for (const QString& l : want) unallocated << QString::number(l.section('|', 2, 2).toDouble() + 0.0, 'f', 2);
    QStringList have;
    // Has to hold before the lists are compared, and stops the test early when a payment is
    // missing or doubled.
    ASSERT_EQ(rows.rowCount(), want.size());
    for (int r = 0; r < rows.rowCount(); ++r) {
        double split = 0;
        // Unallocated belongs in this sum, unlike in the test before, because the target is now
        // the payment and not its lines. A payment of 500.00 with 300.00 at one branch and 120.00
        // without a branch needs 80.00 unallocated.
        for (const auto& c : rows.columns())
            if (c.name.startsWith("Branch") || c.name == "NoBranch" || c.name == "OtherBranches" || c.name == "Unallocated")
                split += rows.value(r, c.name).toDouble();
        EXPECT_NEAR(split, rows.value(r, "Amount").toDouble(), 0.005) << "payment of " << value(rows, r, "Account").toStdString() << " on "
                                                                       << value(rows, r, "TranDate").toStdString();
        have << QString::number(rows.value(r, "Unallocated").toDouble() + 0.0, 'f', 2);
    }
    // Both lists are sorted because the query above sets no order and the report leaves payments
    // of one date in any order.
    EXPECT_EQ(sorted(have), sorted(unallocated));
    EXPECT_TRUE(std::any_of(have.begin(), have.end(), [](const QString& v) { return v.toDouble() > 0; }))
        << "the demo pays one supplier more than it has allocated";
}

TEST_F(Rcr018, AGLNumberThatIsNotWholeIsReportedAndNothingRuns) {
    // No branch is named, so each record of the account in this company gets the number with a
    // fraction, whichever of them the report reads.
    company("UPDATE CRDMaster SET GLNo = '61.5' WHERE CO = '01' AND Account = 'SER001'");
    auto form = open("RCR018");
    form->Edit("edFromDate")->setText("2023/03/01");
    form->Edit("edToDate")->setText("2024/03/15");
    EXPECT_FALSE(print(*form));
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("RCR018-3|The GL Account No. '61.5' of creditor SER001 is not a whole number"))
        << sg_RecordedDialogs().join("\n").toStdString();
}

TEST_F(Rcr018, RendersToPdf) {
    // The grid's rows printed through the report, as the viewer prints them.
    auto run = sr_ReportServices().run;
    // Puts a wrapper in front of the report service that changes one field and hands on to the
    // function held before. The request arrives as const, so a copy is altered. With gridOutput
    // "Y", which run() expects of a normal print, the viewer would open on its data grid instead.
    sr_ReportServices().run = [run](const ReportRequest& r) {
        ReportRequest printed = r;
        printed.gridOutput = "N";
        return run(printed);
    };
    auto form = open("RCR018");
    form->Edit("edFromDate")->setText("2024/01/01");
    form->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    double total = 0;
    for (int r = 0; r < rows.rowCount(); ++r) total += rows.value(r, "Amount").toDouble();
    // The total is worked out from the rows and formatted the same way as printed figures, so the
    // PDF has to show a sum that agrees with its own data.
    for (const QString& s : {QStringLiteral("Kestrel Hardware"), QStringLiteral("Payments by Branch Split"), QStringLiteral("Selected Accounts"),
                             QStringLiteral("ABR001"), sg_FormatNumber(total, 2)})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR018 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace

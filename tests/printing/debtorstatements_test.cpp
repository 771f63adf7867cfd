// The balance-forward statements (repDEB105R, repDEB305R) of demo accounts:
// every line against a running balance worked out here from the account's
// transactions, the aged buckets of the account type, the statement ageing
// against the newest documents that make up the balance, and statements
// that must not be produced when a read fails.
#include "printing/support/StatementFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "printing/PrintRegistry.h"
#include "printing/repDEB105R.h"
#include "reporting/run/ReportRunner.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <functional>

namespace {


class DebtorStatements : public StatementFixture {
protected:

    PrintOutcome statement(const char* unit, const QString& account, int fromAP, int toAP) {
        PrintJob job;
        job.account = account;
        job.fromAP = fromAP;
        job.toAP = toAP;
        job.fromDate = periodDate(fromAP, "FromDate");
        job.toDate = periodDate(toAP, "ToDate");
        job.stmtDate = QStringLiteral("2024/03/15");
        job.docTitle = QStringLiteral("STMT");
        forget();
        return prt_RunPrintUnit(QLatin1String(unit), job);
    }
    QString periodDate(int ap, const char* column) {
        const auto rs = query(QStringLiteral("SELECT * FROM SysAP WHERE CO = '01' AND AP = ") + QString::number(ap));
        return rs.empty() ? QString() : rs[0].text(QLatin1String(column));
    }
    // The account's transactions of the debtor-share branch.
    std::vector<Row> txans(const QString& account) {
        return query(QStringLiteral("SELECT TranDate, TxTp, DocNo, DrCr, Amount, AP, RecID FROM DEBTxan WHERE CO = '01' AND Branch = '01' "
                                    "AND Account = ") +
                     sg_Quoted(account));
    }
    static double signedAmount(const Row& r) { return r.text("DrCr") == "D" ? r.number("Amount") : -r.number("Amount"); }
    double balanceThrough(const QString& account, int ap) {
        double b = 0;
        for (const Row& r : txans(account))
            if (r.number("AP") <= ap) b += signedAmount(r);
        return std::round(b * 100) / 100;
    }

};

constexpr double kCent = 0.005;

TEST_F(DebtorStatements, LinesFollowTheRunningBalanceFromTheOpeningBalance) {
    const struct {
        const char* account;
        int fromAP, toAP;
    } cases[] = {{"ABE001", 110, 112}, {"HIL001", 104, 113}, {"CAK001", 101, 113}, {"OBR001", 112, 112}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 periods %2-%3").arg(c.account).arg(c.fromAP).arg(c.toAP).toStdString());
        ASSERT_TRUE(statement(kUnitStatement, c.account, c.fromAP, c.toAP).ok)
            << sg_RecordedDialogs().join('\n').toStdString() << runError.toStdString();
        // Independently: the balance before the range, then the range's
        // transactions by date and entry.
        std::vector<Row> in;
        double opening = 0;
        for (const Row& r : txans(c.account)) {
            if (r.number("AP") < c.fromAP) opening += signedAmount(r);
            else if (r.number("AP") <= c.toAP) in.push_back(r);
        }
        std::sort(in.begin(), in.end(), [](const Row& a, const Row& b) {
            return a.text("TranDate") != b.text("TranDate") ? a.text("TranDate") < b.text("TranDate") : a.number("RecID") < b.number("RecID");
        });
        ASSERT_EQ(lines.size(), in.size() + 1) << "an opening line and one line per transaction";
        EXPECT_EQ(lines[0].text("TxTp"), "OPENBAL");
        EXPECT_EQ(lines[0].text("Details"), QString("Opening Balance : %1").arg(c.fromAP));
        EXPECT_NEAR(lines[0].number("Balance"), opening, kCent);
        double running = opening;
        for (size_t i = 0; i < in.size(); ++i) {
            const Row& got = lines[i + 1];
            running += signedAmount(in[i]);
            EXPECT_EQ(got.text("DocNo"), in[i].text("DocNo")) << "line " << i + 1;
            EXPECT_EQ(got.text("TranDate"), in[i].text("TranDate")) << "line " << i + 1;
            EXPECT_NEAR(got.number("Debit") - got.number("Credit"), signedAmount(in[i]), kCent) << "line " << i + 1;
            EXPECT_NEAR(got.number("Balance"), running, 0.01) << "line " << i + 1;
        }
        EXPECT_NEAR(running, balanceThrough(c.account, c.toAP), 0.01) << "the last line ends on the account's balance";
        EXPECT_EQ(request.modCode, "DEB");
        EXPECT_EQ(request.account, c.account);
    }
}

TEST_F(DebtorStatements, BucketsOfTheAccountTypeAndAgeingThatAddsUpToTheBalance) {
    const struct {
        const char* account;
        bool openItem;
    } cases[] = {{"ABE001", false}, {"CAK001", true}, {"HIL001", false}, {"NEW001", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        ASSERT_TRUE(statement(kUnitStatement, c.account, 112, 113).ok);
        ASSERT_FALSE(lines.empty());
        const auto aged = query(QStringLiteral("SELECT * FROM DEBBalance WHERE CO = '01' AND Branch = '01' AND AP = 113 AND Account = ") +
                                sg_Quoted(c.account));
        const char* bf[] = {"DCurr", "D030", "D060", "D090", "D120", "D150", "D180", "DOver"};
        const char* oi[] = {"BCurr", "B030", "B060", "B090", "B120", "B150", "B180", "BOver"};
        double total = 0;
        for (int i = 0; i < 8; ++i) {
            const double want = aged.empty() ? 0 : aged[0].number(QLatin1String(c.openItem ? oi[i] : bf[i]));
            total += want;
            for (const Row& l : lines) EXPECT_NEAR(l.number(QLatin1String(bf[i])), want, kCent) << bf[i];
        }
        EXPECT_NEAR(lines.back().number("TotalBalance"), total, kCent);

        // The statement ageing: the balance made of the newest documents of
        // its side, aged in days back from the period's last day.
        const double balance = balanceThrough(c.account, 113);
        std::vector<Row> side;
        for (const Row& r : txans(c.account))
            if (r.number("AP") <= 113 && r.text("DrCr") == (balance >= 0 ? "D" : "C")) side.push_back(r);
        std::sort(side.begin(), side.end(), [](const Row& a, const Row& b) {
            return a.text("TranDate") != b.text("TranDate") ? a.text("TranDate") > b.text("TranDate") : a.number("RecID") > b.number("RecID");
        });
        const QDate end = QDate::fromString(periodDate(113, "ToDate"), "yyyy/MM/dd");
        double left = std::abs(balance), d007 = 0, d014 = 0, d021 = 0, d030 = 0;
        for (const Row& r : side) {
            const double part = std::min(left, r.number("Amount"));
            left -= part;
            const qint64 days = QDate::fromString(r.text("TranDate"), "yyyy/MM/dd").daysTo(end);
            if (days <= 7) d007 += part;
            else if (days <= 14) d014 += part;
            else if (days <= 21) d021 += part;
            else if (days <= 30) d030 += part;
        }
        const double sign = balance < 0 ? -1 : 1;
        EXPECT_NEAR(lines[0].number("D007"), sign * d007, 0.01);
        EXPECT_NEAR(lines[0].number("D014"), sign * d014, 0.01);
        EXPECT_NEAR(lines[0].number("D021"), sign * d021, 0.01);
        EXPECT_NEAR(lines[0].number("DD30"), sign * d030, 0.01);
        EXPECT_NEAR(lines[0].number("AmountDUE"), balance, 0.01);
    }
}

TEST_F(DebtorStatements, AgeingProceduresAddUpForEveryAccount) {
    const auto accounts = query("SELECT Account FROM DEBMaster WHERE CO = '01' AND Branch = '01'");
    ASSERT_FALSE(accounts.empty());
    for (const Row& a : accounts) {
        const QString acc = a.text("Account");
        const double balance = balanceThrough(acc, 113);
        const char* proc = balance >= 0 ? "DEB_Statement_Positive_Balances" : "DEB_Statement_Negative_Balances";
        const auto rs = query(QStringLiteral("EXEC ") + proc + " '01','01'," + sg_Quoted(acc) + ",'113'");
        ASSERT_EQ(rs.size(), 1u) << acc.toStdString();
        const double sum = rs[0].number("D007") + rs[0].number("D014") + rs[0].number("D021") + rs[0].number("D030") +
                           rs[0].number("D060") + rs[0].number("DOver");
        EXPECT_NEAR(sum, balance, 0.02) << acc.toStdString() << " buckets of " << proc;
        for (const char* col : {"D007", "D014", "D021", "D030", "D060", "DOver"})
            EXPECT_GE(rs[0].number(QLatin1String(col)) * (balance < 0 ? -1 : 1), -kCent) << acc.toStdString() << ' ' << col;
    }
}

TEST_F(DebtorStatements, HeaderTermsMonthsAndTheMailingsLineOfAnEmptyRange) {
    const struct {
        int value;
        const char* type;
        const char* from;
        const char* text;
    } terms[] = {{0, "D", "I", "C.O.D"},
                 {30, "D", "I", "30 Days FROM  Invoice "},
                 {60, "M", "S", "60 Months FROM  Statement "},
                 {-1, "D", "I", ""}};
    for (const auto& t : terms) EXPECT_EQ(rep_DEB105R_TermsText(t.value, t.type, t.from), QString(t.text)) << t.value;

    ASSERT_TRUE(statement(kUnitStatement, "ABE001", 110, 112).ok);
    const QDate to = QDate::fromString(periodDate(112, "ToDate"), "yyyy/MM/dd");
    EXPECT_EQ(lines[0].text("DCurrName"), QLocale(QLocale::English).toString(to, "MMMM"));
    EXPECT_EQ(lines[0].text("D180Name"), QLocale(QLocale::English).toString(to.addMonths(-6), "MMMM"));
    EXPECT_EQ(request.title, "Statement Period [" + periodDate(110, "FromDate") + " - " + periodDate(112, "ToDate") + "]");
    EXPECT_EQ(request.shortTitle, "Statement");
    EXPECT_FALSE(request.mailTo.isEmpty()) << "the viewer's mail goes to the debtor";
    EXPECT_FALSE(pdfPath.isEmpty());
    const QString text = pdfText(pdfPath);
    EXPECT_TRUE(text.contains("Statement : ABE001")) << text.toStdString();
    EXPECT_TRUE(text.contains("Opening Balance : 110"));
    EXPECT_TRUE(text.contains("Total Balance"));

    // The mailing's statement of an account without transactions in the
    // range: the opening line and one blank line of the statement date,
    // which ends on the opening balance.
    const auto empty = query("SELECT COUNT(*) AS N FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND Account = 'NEW001'");
    ASSERT_EQ(empty[0].number("N"), 0);
    gData.Brantel.Execute("INSERT INTO DEBTxan (CO, Branch, Account, AP, TranDate, TxTp, DocNo, DrCr, Amount, Balance, SourceBranch, Details) "
                          "VALUES ('01', '01', 'NEW001', 111, '2023/11/20', 'DEBJDR', 'J900', 'D', 250.40, 250.40, '01', 'Opening journal')");
    const PrintOutcome mailed = statement(kUnitMailedStatement, "NEW001", 112, 113);
    ASSERT_TRUE(mailed.ok) << sg_RecordedDialogs().join('\n').toStdString() << runError.toStdString();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].number("Balance"), 250.40, kCent);
    EXPECT_EQ(lines[1].text("TranDate"), "2024/03/15");
    EXPECT_EQ(lines[1].number("Debit") + lines[1].number("Credit"), 0);
    EXPECT_NEAR(lines[1].number("Balance"), 250.40, kCent) << "the blank line ends on the balance";
    // The account's header as the interactive statement has it.
    const auto master = query("SELECT BusAddress1, Telephone FROM DEBMaster WHERE CO = '01' AND Branch = '01' AND Account = 'NEW001'");
    EXPECT_EQ(lines[0].text("BusAddress1"), master[0].text("BusAddress1"));
    EXPECT_EQ(lines[0].text("Telephone"), master[0].text("Telephone"));
    EXPECT_EQ(lines[0].text("DCurrName"), QLocale(QLocale::English).toString(QDate::fromString(periodDate(113, "ToDate"), "yyyy/MM/dd"), "MMMM"));
    EXPECT_EQ(lines[0].text("STMTDate"), "2024/03/15");
    EXPECT_EQ(request.outputType, "P");
    EXPECT_EQ(request.title, "STMT");
    ASSERT_EQ(mailed.pdfFiles.size(), 1);
    EXPECT_TRUE(QFileInfo(mailed.pdfFiles[0]).fileName().startsWith("NEW001")) << mailed.pdfFiles[0].toStdString();
    // The interactive one prints only the opening line.
    ASSERT_TRUE(statement(kUnitStatement, "NEW001", 112, 113).ok);
    EXPECT_EQ(lines.size(), 1u);
}

// Every line carries the branch's logo: the image code of BRANCH 148, else
// "IMAGESMALL"; a code without a picture leaves it empty and still prints.
TEST_F(DebtorStatements, EveryLineCarriesTheBranchsLogo) {
    gData.Brantel.Execute("INSERT INTO SysRepImages (CO, ImageCode, ImageData) VALUES ('01', 'DEBLOGO', 0x89504e470d0a1a0a)");
    const auto picture = [&](const char* code) {
        return gData.Brantel.OpenDataSet(QStringLiteral("SELECT ImageData FROM SysRepImages WHERE CO = '01' AND ImageCode = '%1'").arg(code))
            .value(0, 0)
            .toByteArray();
    };
    ASSERT_FALSE(picture("IMAGESMALL").isEmpty());
    const struct {
        const char* param;
        QByteArray logo;
    } cases[] = {{"", picture("IMAGESMALL")}, {"DEBLOGO", picture("DEBLOGO")}, {"NOPICTURE", QByteArray()}};
    for (const char* unit : {kUnitStatement, kUnitMailedStatement})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(unit) + " " + c.param);
            slipfixture::setParam(QStringLiteral("BRANCH"), 148, QString::fromLatin1(c.param));
            ASSERT_TRUE(statement(unit, "ABE001", 110, 112).ok) << runError.toStdString();
            ASSERT_GT(lines.size(), 1u);
            for (const Row& line : lines) EXPECT_EQ(line["ImageSmall"].toByteArray(), c.logo);
            EXPECT_FALSE(pdfPath.isEmpty());
        }
    slipfixture::setParam(QStringLiteral("BRANCH"), 148, QString());
}

// A statement whose account, balances, ageing or lines could not be read is
// not produced (a mailing would otherwise send empty fields and zero
// buckets); an account not on file prints nothing and says nothing.
TEST_F(DebtorStatements, NoStatementWhenAReadFails) {
    // Each case drops one more table, read before the ones dropped earlier.
    const struct {
        const char* drops;  // the table whose read then fails
        const char* account;
        const char* unit;
        const char* error;  // expected among the dialogs; empty: none at all
    } cases[] = {
        {"", "ZZZ999", kUnitStatement, ""},
        {"DEBTxan", "ABE001", kUnitStatement, "deb_GetLastPaidDate"},
        {"", "ABE001", kUnitMailedStatement, "deb_ReCalc_Aged_Balances"},
        {"DEBBalance", "ABE001", kUnitStatement, "SQL Error on Table: DEBBALANCE :-"},
        {"DEBMaster", "ABE001", kUnitStatement, "SQL Error on Table: DEBMASTER :-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 / %2 / %3").arg(c.drops, c.account, c.unit).toStdString());
        if (*c.drops) gData.Brantel.Execute(QStringLiteral("DROP TABLE ") + c.drops);
        sg_RecordedDialogs().clear();
        const PrintOutcome done = statement(c.unit, c.account, 110, 112);
        EXPECT_FALSE(done.ok);
        EXPECT_EQ(runs, 0) << "no report ran";
        EXPECT_TRUE(done.pdfFiles.isEmpty());
        if (*c.error) EXPECT_TRUE(errors().join('\n').contains(QLatin1String(c.error))) << errors().join('\n').toStdString();
        else EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    }
}


// A debtor reads one statement whichever way it leaves: the mailed PDF and
// the printed one carry the same address block and telephone (the master's
// first number), the same last payment (the newest payment on file) and the
// same lines, buckets and balances.
TEST_F(DebtorStatements, TheMailedStatementReadsAsThePrintedOne) {
    // The PDF's text from the column headings on (above them the print time).
    const auto body = [](const QString& text) { return text.mid(text.indexOf(QRegularExpression("^Date +Type", QRegularExpression::MultilineOption))); };
    const auto money = [](double v) { return sg_FormatNumber(v, 2, true); };
    const struct {
        const char* account;
        int fromAP, toAP;
    } cases[] = {{"ABE001", 110, 112}, {"OBR001", 112, 112}, {"CAK001", 101, 113}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 periods %2-%3").arg(c.account).arg(c.fromAP).arg(c.toAP).toStdString());
        // The mailing's statement first: it rebuilds the aged buckets that
        // the printed one then reads.
        ASSERT_TRUE(statement(kUnitMailedStatement, c.account, c.fromAP, c.toAP).ok) << runError.toStdString();
        const QString mailed = body(pdfText(pdfPath));
        ASSERT_TRUE(statement(kUnitStatement, c.account, c.fromAP, c.toAP).ok) << runError.toStdString();
        const QString printed = body(pdfText(pdfPath));
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_EQ(mailed.toStdString(), printed.toStdString());

        const auto master = query(QStringLiteral("SELECT BusAddress1, BusPostCode, Telephone, Telephone2 FROM DEBMaster WHERE CO = '01' AND "
                                                 "Branch = '01' AND Account = ") + sg_Quoted(c.account));
        ASSERT_EQ(master.size(), 1u);
        const QString simplified = mailed.simplified();
        for (const char* field : {"BusAddress1", "BusPostCode"}) EXPECT_TRUE(simplified.contains(master[0].text(field))) << field;
        EXPECT_TRUE(simplified.contains("Tel " + master[0].text("Telephone") + " ")) << simplified.toStdString();
        if (!master[0].text("Telephone2").isEmpty() && master[0].text("Telephone2") != master[0].text("Telephone")) {
            EXPECT_FALSE(simplified.contains(master[0].text("Telephone2")));
        }
        const auto paid = query(QStringLiteral("SELECT TranDate, Amount FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND Account = ") +
                                sg_Quoted(c.account) + QStringLiteral(" AND TxTp IN ('DEBPMT', 'DEBPMX') ORDER BY TranDate DESC"));
        ASSERT_FALSE(paid.empty());
        EXPECT_TRUE(simplified.contains("Last Paid " + paid[0].text("TranDate") + " " + money(paid[0].number("Amount"))))
            << simplified.toStdString();
        EXPECT_TRUE(simplified.contains("Total Balance " + money(balanceThrough(c.account, c.toAP)) + " ")) << simplified.toStdString();
    }
}

// The work table is made before anything is read (a table that cannot be
// made stops the statement with the executor's error, also for an account
// not on file), and a failed line read names the statement's own program.
TEST_F(DebtorStatements, TheWorkTableComesFirstAndTheLineReadNamesItsProgram) {
    const struct {
        const char* what;
        const char* unit;
        const char* account;
        std::function<void()> fault;
        const char *errorNo, *program, *routine;  // errorNo empty: the executor's box
    } cases[] = {
        {"no work table, an account not on file", kUnitStatement, "ZZZ999", [] { gWorkTableSession = "7 7"; }, "", "", ""},
        {"no work table, the mailing's", kUnitMailedStatement, "ABE001", [] { gWorkTableSession = "7 7"; }, "", "", ""},
        {"the line read", kUnitStatement, "ABE001", [] { gData.Brantel.Execute("ALTER TABLE DEBTxan DROP COLUMN Reference"); }, "100073",
         "DEB105R", "ExtractData"},
        {"the mailing's line read", kUnitMailedStatement, "ABE001", [] {}, "100073", "DEB305R", "ExtractData"},
    };
    const QString session = gWorkTableSession;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gWorkTableSession = session;
        c.fault();
        sg_RecordedDialogs().clear();
        sg_RecordedErrors().clear();
        const PrintOutcome done = statement(c.unit, c.account, 110, 112);
        gWorkTableSession = session;
        EXPECT_FALSE(done.ok);
        EXPECT_EQ(runs, 0);
        if (!*c.errorNo) {
            EXPECT_TRUE(sg_RecordedErrors().isEmpty()) << "no read ran";
            EXPECT_FALSE(errors().isEmpty()) << "the executor says the table could not be made";
            for (const QString& e : errors()) EXPECT_TRUE(e.startsWith("ErrorBox|SQL Error")) << e.toStdString();
            continue;
        }
        ASSERT_EQ(sg_RecordedErrors().size(), 1) << errors().join('\n').toStdString();
        const ErrorDialogData& e = sg_RecordedErrors()[0];
        EXPECT_EQ(e.xErrorNo.toStdString(), c.errorNo);
        EXPECT_TRUE(e.xMessage.contains("SQL Error on Table: DEBTxan :-")) << e.xMessage.toStdString();
        EXPECT_EQ(e.xPrgName.toStdString(), c.program);
        EXPECT_EQ(e.xRoutine.toStdString(), c.routine);
    }
}

}  // namespace

// The creditor statement print and the statement's maintenance actions:
// the statement's rows against the ledger read directly, its summary by
// type, its PDF, the print-audit row only for a printed statement, the
// balance recalculation's checks and the administrator's delete, table by
// table.
#include "support/AccountsFixture.h"

#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "printing/repCRD030R.h"
#include "printing/repCRD103R.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/run/SysReport.h"
#include "tools/accounts/TfrmCRD103.h"

#include <memory>

namespace {

const auto setParameter = acc_SetParameter;

// What one report run was given, read while its work tables are there.
struct Captured {
    // Plain text copies are kept because the work tables can be gone once the run returns. A row
    // is its columns joined by '|', for example type|document|debit|credit|balance.
    QString repName, title, docNo, account, mailTo;
    // `summary` stays empty when the request carries no second data set, which is how a test tells
    // the two forms of the statement apart.
    QStringList rows, summary;
};

// Fixture for the statement tests. A test first picks what a report run does, with printToPdf() or
// capture(), or leaves the services at their defaults to run the real report. It then sets the
// report's global inputs through setInputs(), or opens the form with openStatement(). Expected
// figures come from the ledger through busyAccount(), opening() and expectedRows(), not from the
// report's own tables.
class CreditorStatement : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        gRootDir = site_ + "/";
        // The output types are globals that some tests set to "P"; clearing them here keeps one
        // test's choice from reaching the next.
        rep_CRD103R_OutputType.clear();
        rep_CRD030R_OutputType.clear();
    }
    void TearDown() override {
        // The handlers hold references to this fixture or to locals of the test body, which are
        // already gone at this point, so they are dropped before anything else can run a report.
        sr_ReportServices() = ReportServices{};
        // This parameter switches the summary by type on ("Y"); blank is the state the next test
        // starts from.
        setParameter("CRD", 46, "");
        AccountsTest::TearDown();
    }
    // Every run writes its PDF (its path into `pdf`) instead of showing it;
    // `look` sees the request first, while its work tables are there.
    static void printToPdf(QString& pdf, std::function<void(const ReportRequest&)> look = {}) {
        sr_ReportServices().run = [&pdf, look](const ReportRequest& r) {
            if (look) look(r);
            // The request arrives const, so the output type is changed on a copy; everything else
            // goes to the real runner as the caller built it.
            ReportRequest toPdf = r;
            toPdf.outputType = "P";
            ReportResult done = sr_RunReport(toPdf);
            pdf = done.pdfPath;
            return done;
        };
        // Presenting is replaced by a handler that does nothing, so a finished PDF opens no
        // preview.
        sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
    }
    // Every run is recorded instead of shown; `ok` false fails it.
    void capture(bool ok = true) {
        sr_ReportServices().run = [this, ok](const ReportRequest& r) {
            Captured c{r.repName, r.title, r.docNo, r.account, r.mailTo, {}, {}};
            // The first data set holds the statement's lines and the second, when given, the
            // totals by type. Both have to be read inside the handler, while the tables exist.
            c.rows = query(columnsOf("TXTP, DOCNO, DEBIT, CREDIT, BALANCE", r.data[0].statement()));
            if (r.data[1].given()) c.summary = query(columnsOf("TxTp, Total, TotalOwing", r.data[1].statement()));
            // Overwritten rather than appended, so `header` describes the last run. It comes from
            // the same rows as the statement lines, since the header fields are repeated on them.
            header = query(columnsOf("ACCOUNT, NAME, EMAIL, TERMS, DCURR, D030, D060, D090, D120, TOTALBALANCE, STMTDATE",
                                     r.data[0].statement(), true));
            runs.push_back(c);
            ReportResult done;
            // Previewable is what the callers take as a successful print; Failed lets a test check
            // what they leave out when the report does not come through.
            done.status = ok ? ReportResult::Status::Previewable : ReportResult::Status::Failed;
            return done;
        };
    }
    // The dates are set wide open so that the period range alone decides which transactions
    // appear.
    static void setInputs(const QString& account, int from, int to) {
        rep_CRD103R_Account = account;
        rep_CRD103R_FromAP = from;
        rep_CRD103R_ToAP = to;
        rep_CRD103R_FromDate = "2000/01/01";
        rep_CRD103R_ToDate = "2100/12/31";
        rep_CRD103R_StmtDate = sg_GetDate(0);
    }
    // The account with the most transactions in the range.
    static QString busyAccount(int from, int to) {
        const QStringList r = query("SELECT Account FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' AND AP BETWEEN " + QString::number(from) +
                                    " AND " + QString::number(to) + " GROUP BY Account ORDER BY COUNT(*) DESC, Account");
        return r.value(0);
    }
    // The opening balance is what stood at the end of the period before `from`: for 111 it adds
    // the eight D buckets of period 110. IFNULL keeps one empty bucket from turning the whole sum
    // into null.
    static double opening(const QString& account, int from) {
        return number("SELECT IFNULL(DCurr,0)+IFNULL(D030,0)+IFNULL(D060,0)+IFNULL(D090,0)+IFNULL(D120,0)+IFNULL(D150,0)+IFNULL(D180,0)+"
                      "IFNULL(DOver,0) FROM CRDBalances WHERE CO = '01' AND Branch = 'HO' AND Account = " + sg_Quoted(account) +
                      " AND AP = " + QString::number(from - 1));
    }
    // The statement's rows computed from the ledger: credits raise it.
    static QStringList expectedRows(const QString& account, int from, int to) {
        double running = opening(account, from);
        // Rounds to cents only for the text; `running` keeps its full value, so rounding does not
        // build up from row to row.
        const auto m = [](double v) { return QString::number(std::round(v * 100) / 100, 'f', 2); };
        QStringList out{"OPENBAL||0.00|0.00|" + m(running)};
        for (const QString& r : query("SELECT TxTp, DocNo, DrCr, Amount FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' AND Account = " +
                                      sg_Quoted(account) + " AND AP BETWEEN " + QString::number(from) + " AND " + QString::number(to) +
                                      " ORDER BY TranDate, RecID")) {
            const QStringList c = r.split('|');
            const double a = c[3].toDouble();
            running += c[2] == "C" ? a : -a;
            out << c[0] + "|" + c[1] + "|" + m(c[2] == "D" ? a : 0) + "|" + m(c[2] == "C" ? a : 0) + "|" + m(running);
        }
        return out;
    }
    // Brings amounts from different sources to the same text, so 12.5 and 12.50 compare equal. The
    // first two columns are taken as text and left alone; callers whose rows hold only amounts put
    // two 'x' columns in front.
    static QStringList money(const QStringList& rows) {
        QStringList out;
        for (const QString& r : rows) {
            QStringList c = r.split('|');
            for (int i = 2; i < c.size(); ++i) c[i] = QString::number(std::round(c[i].toDouble() * 100) / 100, 'f', 2);
            out << c.join('|');
        }
        return out;
    }
    // The form takes its account and periods from these global slots, so they are filled before it
    // is built and shown. The caller owns the form.
    std::unique_ptr<TfrmCRD103> openStatement(const QString& account, int from, int to) {
        gRetText[1] = account;
        gRetInteger[11] = from;
        gRetInteger[12] = to;
        auto f = std::make_unique<TfrmCRD103>();
        f->FormShow();
        return f;
    }
    // Counts the audit rows of every account, so a test that expects an exact number empties them
    // first.
    static int printAudits() { return int(number("SELECT COUNT(*) FROM SYSPrintAudit WHERE TxTp = 'CRDRCN'")); }

    std::vector<Captured> runs;
    QStringList header;
};

TEST_F(CreditorStatement, TermsText) {
    const struct {
        int value;
        const char *type, *from, *text;
    } cases[] = {
        {0, "D", "I", "C.O.D"},
        {30, "D", "I", "30 Days FROM  Invoice "},
        {60, "M", "S", "60 Months FROM  Statement "},
        {45, "X", "Y", "45 Months FROM  Statement "},
        {-1, "D", "I", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(rep_CRD103R_TermsText(c.value, c.type, c.from), QString(c.text)) << c.value;
}

// Runs the same account and periods twice, with the summary off and on, and expects identical
// lines and header both times; what differs is the report name and the second data set.
TEST_F(CreditorStatement, RowsHeaderAndSummaryFollowTheLedger) {
    const int from = 111, to = 113;
    const QString account = busyAccount(from, to);
    ASSERT_FALSE(account.isEmpty());
    const QStringList master = query("SELECT Name, EMail, TermFromValue, TermFromType, TermFrom FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' "
                                     "AND Account = " + sg_Quoted(account));
    ASSERT_EQ(master.size(), 1);
    const QStringList m = master.first().split('|');
    // The ageing columns come from the B buckets of the closing period, with everything from 120
    // days up folded into one figure, while the total is the sum of the D buckets. The two 'x'
    // columns are there because money() skips the first two.
    const QStringList buckets = money(query("SELECT 'x', 'x', IFNULL(BCurr,0), IFNULL(B030,0), IFNULL(B060,0), IFNULL(B090,0), "
                                            "IFNULL(B120,0)+IFNULL(B150,0)+IFNULL(B180,0)+IFNULL(BOver,0), IFNULL(DCurr,0)+IFNULL(D030,0)+"
                                            "IFNULL(D060,0)+IFNULL(D090,0)+IFNULL(D120,0)+IFNULL(D150,0)+IFNULL(D180,0)+IFNULL(DOver,0) FROM "
                                            "CRDBalances WHERE CO = '01' AND Branch = 'HO' AND Account = " + sg_Quoted(account) + " AND AP = 113"));
    const QStringList rows = expectedRows(account, from, to);
    for (const bool summary : {false, true}) {
        SCOPED_TRACE(summary);
        // capture() appends, so the run of the previous pass has to go before the size is checked.
        runs.clear();
        setParameter("CRD", 46, summary ? "Y" : "N");
        capture();
        setInputs(account, from, to);
        ASSERT_TRUE(rep_CRD103R_PrintStatement());
        ASSERT_EQ(runs.size(), 1u);
        const Captured& c = runs[0];
        EXPECT_EQ(c.repName, summary ? "CRD103RA" : "CRD103R");
        EXPECT_EQ(c.title, "Statement [111-113]");
        EXPECT_EQ(c.docNo, "111-113");
        EXPECT_EQ(c.account, account);
        EXPECT_EQ(c.mailTo, m[1].trimmed());
        EXPECT_EQ(money(c.rows), rows);
        ASSERT_EQ(header.size(), 1) << "the header repeats unchanged on every row";
        const QStringList h = header.first().split('|');
        EXPECT_EQ(h[1], m[0]);
        EXPECT_EQ(h[3], rep_CRD103R_TermsText(m[2].toInt(), m[3], m[4]));
        // An account without a balance row for the period is expected to show zeros, not blanks.
        const QStringList b = buckets.isEmpty() ? QStringList{"x", "x", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"} : buckets.first().split('|');
        // Fields 4 to 9 of the header are the five ageing columns and the total. The added x|x|
        // puts them where money() rounds, in the same layout as `buckets`.
        EXPECT_EQ(money({"x|x|" + QStringList(h.mid(4, 6)).join('|')}).first(), "x|x|" + QStringList(b.mid(2)).join('|'));
        if (!summary) {
            EXPECT_TRUE(c.summary.isEmpty());
            continue;
        }
        // Per type: its credits less its debits; the opening balance; what
        // is owing in all on every row.
        double owing = 0;
        QStringList expected;
        // The fifth field of the last expected row is the balance after the last transaction,
        // which the summary repeats as the total owing.
        const QString closing = rows.last().section('|', 4, 4);
        // A type without a description is shown by its code. MAX keeps the subquery to one value
        // where a type has several descriptions.
        for (const QString& r : query("SELECT T.TxTp, IFNULL((SELECT MAX(S.TxTpDesc) FROM SysTxTp S WHERE S.TxTp = T.TxTp), T.TxTp), "
                                      "SUM(CASE WHEN T.DrCr = 'C' THEN T.Amount ELSE -T.Amount END) FROM CRDTxans T WHERE T.CO = '01' AND "
                                      "T.Branch = 'HO' AND T.Account = " + sg_Quoted(account) + " AND T.AP BETWEEN 111 AND 113 GROUP BY T.TxTp")) {
            const QStringList c2 = r.split('|');
            expected << c2[1] + "|" + c2[2] + "|" + closing;
            owing += c2[2].toDouble();
        }
        // The opening balance is a summary row of its own; without it the totals would not add up
        // to the closing balance.
        expected << "OPENING BALANCE|" + QString::number(opening(account, from), 'f', 2) + "|" + closing;
        // Like money(), but a summary row has just one text column, so rounding starts at the
        // second.
        const auto cents2 = [](QStringList rows) {
            for (QString& r : rows) {
                QStringList c = r.split('|');
                for (int i = 1; i < c.size(); ++i) c[i] = QString::number(std::round(c[i].toDouble() * 100) / 100, 'f', 2);
                r = c.join('|');
            }
            return rows;
        };
        QStringList got = cents2(c.summary);
        // Both sides are sorted, so the order of the summary rows is deliberately not part of the
        // check.
        got.sort();
        expected = cents2(expected);
        expected.sort();
        EXPECT_EQ(got, expected);
        // Checks the expected figures against each other: the opening balance plus credits less
        // debits must reach the closing balance, to within half a cent.
        EXPECT_NEAR(owing + opening(account, from), closing.toDouble(), 0.005);
    }
}

// The logo prints only where the branch names an image code (BRANCH 148)
// that has a picture; without one the statement prints all the same.
TEST_F(CreditorStatement, TheLogoOfTheBranchsImageCode) {
    // Stores an existing picture under a new code, so the test can tell the configured code from
    // the picture the installation already has.
    gData.Brantel.Execute("INSERT INTO SysRepImages (CO, ImageCode, ImageData) SELECT CO, 'CRDLOGO', ImageData FROM SysRepImages "
                          "WHERE CO = '01' AND ImageCode = 'IMAGESMALL'");
    const QByteArray picture = gData.Brantel.OpenDataSet("SELECT ImageData FROM SysRepImages WHERE CO = '01' AND ImageCode = 'CRDLOGO'")
                                   .value(0, 0).toByteArray();
    ASSERT_FALSE(picture.isEmpty());
    QList<QVariant> logos;
    QString pdf;
    printToPdf(pdf, [&](const ReportRequest& r) {
        // Read as raw values, since query() returns text and the picture has to be compared byte
        // for byte.
        const brt::db::ResultSet rows = gData.Brantel.OpenDataSet(columnsOf("IMAGESMALL", r.data[0].statement()));
        // Each run replaces the list, so the checks after a case see that case's rows alone.
        logos.clear();
        for (int i = 0; i < rows.rowCount(); ++i) logos << rows.value(i, 0);
    });
    const QString account = busyAccount(111, 113);
    // The last case names a code with no stored picture; the statement must still print, just
    // without a logo.
    const struct {
        const char* param;
        bool logo;
    } cases[] = {{"", false}, {"CRDLOGO", true}, {"NOPICTURE", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        setParameter("BRANCH", 148, c.param);
        setInputs(account, 111, 113);
        ASSERT_TRUE(rep_CRD103R_Run().printed);
        // More than one row is needed for the loop below to show that the picture is the same on
        // all rows, not just on the first.
        ASSERT_GT(logos.size(), 1);
        // A null value converts to an empty byte array, so rows without a logo compare equal to
        // QByteArray().
        for (const QVariant& v : logos) EXPECT_EQ(v.toByteArray(), c.logo ? picture : QByteArray());
        EXPECT_FALSE(pdf.isEmpty());
    }
    // TearDown() here resets the summary parameter but not this one, so the test puts it back to
    // blank itself.
    setParameter("BRANCH", 148, "");
}

TEST_F(CreditorStatement, NoReportWithoutTheCreditorOrWithoutTransactions) {
    capture();
    const QString account = busyAccount(113, 113);
    // Gives the period just before the account's first transaction: if that is in 105, the range
    // becomes 104 to 104. The creditor exists, so this case differs from the unknown account above
    // all in why there are no rows.
    const QStringList empty = query("SELECT MIN(AP) - 1 FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' AND Account = " + sg_Quoted(account));
    const struct {
        const char* what;
        QString account;
        int from, to;
    } cases[] = {
        {"no such creditor", "NOSUCH", 111, 113},
        {"a range without transactions", account, empty.first().toInt(), empty.first().toInt()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setInputs(c.account, c.from, c.to);
        // Having nothing to print is not a failure: the call returns true although no report was
        // run. A caller therefore cannot take true to mean that something printed.
        EXPECT_TRUE(rep_CRD103R_PrintStatement());
        EXPECT_TRUE(runs.empty());
    }
    // Two prints in a row: the second shows only its own header.
    const QStringList two = query("SELECT Account FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' AND AP = 113 GROUP BY Account ORDER BY Account");
    ASSERT_GE(two.size(), 2);
    // Both accounts have transactions in the period. If the first print's rows stayed in the work
    // tables, the second would bring two different headers and fail the size check.
    for (const QString& a : {two[0], two[1]}) {
        setInputs(a, 113, 113);
        ASSERT_TRUE(rep_CRD103R_PrintStatement());
        ASSERT_EQ(header.size(), 1);
        EXPECT_EQ(header.first().section('|', 0, 2),
                  query("SELECT Account, Name, EMail FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' AND Account = " + sg_Quoted(a)).first());
    }
}

TEST_F(CreditorStatement, PrintsToPdf) {
    const QString account = busyAccount(111, 113);
    const QString name = query("SELECT Name FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' AND Account = " + sg_Quoted(account)).first();
    // The reverse of the statement's own order, so this is the document on its last line; finding
    // it in the PDF shows that the print runs to the end.
    const QString lastDoc = query("SELECT DocNo FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' AND Account = " + sg_Quoted(account) +
                                  " AND AP BETWEEN 111 AND 113 ORDER BY TranDate DESC, RecID DESC").first();
    for (const bool summary : {false, true}) {
        SCOPED_TRACE(summary);
        setParameter("CRD", 46, summary ? "Y" : "N");
        setInputs(account, 111, 113);
        // No handler is installed in this test, so the request goes through the default services
        // and the output type is what turns it into a file.
        rep_CRD103R_OutputType = "P";
        const CrdStatementRun run = rep_CRD103R_Run();
        ASSERT_TRUE(run.printed);
        const QString text = acc_PdfText(run.pdfPath);
        QStringList shows = {"CREDITOR STATEMENT", name, "Opening Balance : 111", lastDoc, "Closing balance", "111 - 113"};
        // These two texts belong to the summary block, so they are required only when the
        // parameter asks for it.
        if (summary) shows << "OPENING BALANCE" << "Totals by transaction type";
        for (const QString& s : shows) EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
}

// The three cases separate a print that succeeded, one whose report failed, and one that had no
// rows to report. In the third the report service would succeed if called, so the missing audit
// row comes from there being nothing to print.
TEST_F(CreditorStatement, TheStatementsPrintIsAuditedOnlyWhenItPrinted) {
    const QString account = busyAccount(113, 113);
    const struct {
        const char* what;
        bool reportOk;
        int from;
        int audits;
    } cases[] = {
        {"printed", true, 113, 1},
        {"the report failed", false, 113, 0},
        {"nothing to print", true, 90, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // printAudits() counts the whole table, so rows left by an earlier case or by the test
        // data must go first.
        gData.Brantel.Execute("DELETE FROM SYSPrintAudit WHERE TxTp = 'CRDRCN'");
        capture(c.reportOk);
        auto f = openStatement(account, c.from, c.from);
        f->PrintStatement();
        EXPECT_EQ(printAudits(), c.audits);
    }
    // The last case printed nothing, so the table must be empty before the successful print below;
    // that way the single row found afterwards is its own.
    EXPECT_EQ(query("SELECT Branch, DocNo, ModCode, Comment, DTOUser, DTOMacID FROM SYSPrintAudit WHERE TxTp = 'CRDRCN'"), QStringList())
        << "the last case left none";
    capture(true);
    auto f = openStatement(account, 113, 113);
    ASSERT_TRUE(f->PrintStatement());
    // The audit row carries branch 01, while the creditor's ledger rows are kept under branch HO,
    // and its document number is the account.
    EXPECT_EQ(query("SELECT Branch, DocNo, ModCode, Comment, DTOUser, DTOMacID FROM SYSPrintAudit WHERE TxTp = 'CRDRCN'"),
              QStringList{"01|" + account + "|CRD|Creditors Statement Print|DEMO|TEST-PC"});
}

// The form opens on a valid period and the edits are then overwritten, so the checks must read
// what the user typed and not the periods the form was opened with. 112 to 113 fails for
// differing, 114 to 114 for lying beyond the current period, which the message shows in brackets.
TEST_F(CreditorStatement, RecalculationChecksItsPeriods) {
    const QString account = busyAccount(113, 113);
    const struct {
        int from, to;
        const char* refusal;
    } cases[] = {
        {112, 113, "From and To Period MUST BE the Same"},
        {114, 114, "Period to ReCalculate cannot be in the Future [113]"},
        {113, 113, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        auto f = openStatement(account, 113, 113);
        f->edAPFrom->setText(QString::number(c.from));
        f->edAPTo->setText(QString::number(c.to));
        // An empty refusal text marks the case that must be accepted, so the expected result is
        // derived from it.
        EXPECT_EQ(f->RecalculateBalance(), !*c.refusal);
        if (*c.refusal) { EXPECT_EQ(f->StatusText(1), c.refusal); }
    }
}

// The administrator's delete of an allocated payment: what each table
// holds afterwards, for each kind of user and for a change that fails
// half-way.
TEST_F(CreditorStatement, TheAdministratorsDeleteTableByTable) {
    // Needs a payment that touches every table checked below: it has a general-ledger trace and at
    // least one allocation to a document of another type. The newest period comes first, and the
    // record number settles ties.
    const QStringList pick = query("SELECT T.RecID, T.Account, T.TxTp, T.DocNo, T.TxNo, T.GLTrace, T.AP FROM CRDTxans T WHERE T.CO = '01' AND "
                                   "T.Branch = 'HO' AND T.TxTp = 'CRDPMT' AND T.GLTrace > 0 AND EXISTS (SELECT 1 FROM CRDTxanDetails D WHERE "
                                   "D.CO = T.CO AND D.Account = T.Account AND D.SourceTxTp = T.TxTp AND D.SourceDocNo = T.DocNo AND D.TxTp <> "
                                   "T.TxTp) ORDER BY T.AP DESC, T.RecID");
    ASSERT_FALSE(pick.isEmpty());
    const QStringList d = pick.first().split('|');
    const QString recID = d[0], account = sg_Quoted(d[1]), txTp = sg_Quoted(d[2]), docNo = sg_Quoted(d[3]), txNo = d[4], trace = d[5];
    const int ap = d[6].toInt();
    // Another document's line in the same trace.
    gData.Brantel.Execute("INSERT INTO GLGAccTxans (CO, GLTrace, AP, TxTp, DocNo, GLAccNo, Debit, Credit, Amount, DrCr) VALUES ('01', " + trace +
                          ", " + d[6] + ", 'CRDINV', 'OTHER1', '5000', 10, 0, 10, 'D')");
    const QString own = " CO = '01' AND Branch = 'HO' AND Account = " + account;
    // An allocation is stored as two rows, one seen from either document. The first half finds the
    // rows where the payment is the source, the second those where it is the document itself.
    const QString ofDoc = " AND ((SourceTxTp = " + txTp + " AND SourceDocNo = " + docNo + ") OR (TxTp = " + txTp + " AND DocNo = " + docNo + "))";
    // The documents it paid, with what they would be once the payment is gone.
    const QString paidAfter =
        "SELECT T.RecID, T.TxTp, T.DocNo, ROUND(T.PaidAmount - IFNULL((SELECT SUM(D.Amount) FROM CRDTxanDetails D WHERE D.CO = T.CO AND D.Account = "
        "T.Account AND D.TxTp = " + txTp + " AND D.DocNo = " + docNo + " AND D.SourceTxTp = T.TxTp AND D.SourceDocNo = T.DocNo), 0), 2), "
        "ROUND(T.Balance + IFNULL((SELECT SUM(D.Amount) FROM CRDTxanDetails D WHERE D.CO = T.CO AND D.Account = T.Account AND D.TxTp = " + txTp +
        " AND D.DocNo = " + docNo + " AND D.SourceTxTp = T.TxTp AND D.SourceDocNo = T.DocNo), 0), 2) FROM CRDTxans T WHERE T.CO = '01' AND "
        "T.Branch = 'HO' AND T.Account = " + account + " AND EXISTS (SELECT 1 FROM CRDTxanDetails D WHERE D.CO = T.CO AND D.Account = T.Account "
        "AND D.SourceTxTp = " + txTp + " AND D.SourceDocNo = " + docNo + " AND D.TxTp = T.TxTp AND D.DocNo = T.DocNo AND D.TxTp <> " + txTp + ") "
        "ORDER BY T.RecID";
    // Same columns and order as the query above, so the two results compare as text. It goes by
    // record number because the allocations that link the documents to the payment are gone after
    // the delete.
    const QString paidNow = "SELECT T.RecID, T.TxTp, T.DocNo, ROUND(T.PaidAmount, 2), ROUND(T.Balance, 2) FROM CRDTxans T WHERE T.RecID IN (%1) "
                            "ORDER BY T.RecID";
    // Has to run before any delete, since it reads the allocation rows that the delete removes.
    const QStringList expectedPaid = query(paidAfter);
    ASSERT_FALSE(expectedPaid.isEmpty());
    QStringList keys;
    for (const QString& r : expectedPaid) keys << r.section('|', 0, 0);
    // One string per table, addressed by position below: 0 the transaction, 1 its allocations, 2
    // all allocations of the account, 3 the documents it paid, 4 the lines of its trace, 5 the
    // audit rows. Comparing the whole list shows at once that a refused delete changed none of
    // them.
    const auto snapshot = [&] {
        return QStringList{
            query("SELECT COUNT(*) FROM CRDTxans WHERE RecID = " + recID).join(','),
            query("SELECT COUNT(*) FROM CRDTxanDetails WHERE" + own + ofDoc).join(','),
            query("SELECT COUNT(*) FROM CRDTxanDetails WHERE" + own).join(','),
            query(QString(paidNow).arg(keys.join(','))).join(','),
            query("SELECT TxTp, DocNo FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + trace + " ORDER BY RecID").join(','),
            query("SELECT COUNT(*) FROM SYSAudit WHERE FormCode = 'CRD103'").join(','),
        };
    };
    const QStringList before = snapshot();
    ASSERT_NE(before[1], "0");
    // The account's allocations that have nothing to do with this payment; this many must remain.
    const int otherDetails = before[2].toInt() - before[1].toInt();
    // The delete is granted to a supervisor whose card number equals this marker; the first two
    // cases each miss one of the two conditions.
    acc_AdministratorMarker() = "ADM7001";
    // The deleting case must stay last: the others are expected to leave the data as it was, and
    // all of them work on the same transaction.
    const struct {
        const char* what;
        const char *supervisor, *card;
        bool openingLine, fault, deletes;
    } cases[] = {
        {"not a supervisor", "N", "ADM7001", false, false, false},
        {"another card", "Y", "ADM7002", false, false, false},
        {"the opening line", "Y", "ADM7001", true, false, false},
        {"a write that fails half-way", "Y", "ADM7001", false, true, false},
        {"the administrator", "Y", "ADM7001", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gUserSupervisor = c.supervisor;
        gUserSuperCardNo = c.card;
        auto f = openStatement(d[1], ap, ap);
        int row = 0;
        // For the opening line the search is skipped and row 0 stays selected. That row belongs to
        // no transaction, which its record number 0 shows.
        for (int r = 0; r < f->RowCount() && !c.openingLine; ++r)
            if (f->Value(r, "TxanRecID").toString() == recID) row = r;
        ASSERT_TRUE(f->SelectRow(row));
        // Makes sure the intended row is selected; a payment missing from the grid would leave row
        // 0 and be caught here instead of passing as a refusal.
        ASSERT_EQ(f->SelectedValue("TxanRecID").toInt(), c.openingLine ? 0 : recID.toInt());
        acc_SetLedgerFault({});
        if (c.fault)
            acc_SetLedgerFault([](int step, const QString& sql) {
                // Fails the delete at its audit row. The snapshot must still equal `before`, so
                // any write made ahead of it has to be undone with it.
                if (sql.startsWith("INSERT INTO SYSAudit", Qt::CaseInsensitive)) throw brt::db::DbError("disk full");
            });
        sg_RecordedDialogs().clear();
        EXPECT_EQ(f->DeleteTransaction(), c.deletes);
        // The fault is taken away as soon as the delete returns, so it cannot reach the next case.
        acc_SetLedgerFault({});
        const QStringList after = snapshot();
        if (!c.deletes) {
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(after[0], "0") << "the transaction";
        EXPECT_EQ(after[1], "0") << "both rows of its allocations";
        EXPECT_EQ(after[2].toInt(), otherDetails) << "other allocations stay";
        EXPECT_EQ(after[3], expectedPaid.join(',')) << "what it paid is open again";
        EXPECT_EQ(after[4], "CRDINV|OTHER1") << "only its own general-ledger lines";
        EXPECT_EQ(after[5].toInt(), before[5].toInt() + 1) << "one audit row";
        EXPECT_EQ(query("SELECT Account, Description1, FieldDesc FROM SYSAudit WHERE FormCode = 'CRD103'"),
                  QStringList{d[1] + "|CRDPMT " + d[3] + "|Transaction Deleted"});
    }
}

// A paid invoice of 800 with a debit note of 100 and a settlement discount
// of 20 allocated to it, and a payment of 500 made by payment batch 42; and
// a payment allocated to nothing.
class Remittance : public CreditorStatement {
protected:
    // Inserts the five documents with nothing paid and their full amount as balance; the
    // allocations are added only as detail rows. The invoice's stored balance therefore stays 800,
    // and the 180 the tests expect has to be worked out from those rows.
    void SetUp() override {
        CreditorStatement::SetUp();
        account = query("SELECT Account FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' ORDER BY Account").first();
        const struct {
            const char *txTp, *docNo, *drCr, *details, *reference;
            int txNo;
            double amount;
        } docs[] = {
            {"CRDINV", "RINV1", "C", "Roof sheeting", "INV 771", 8800001, 800},
            {"CRDDBN", "RDBN1", "D", "Short delivery", "CN 12", 8800002, 100},
            {"CRDDIS", "RDIS1", "D", "Settlement discount", "DISC", 8800003, 20},
            {"CRDPMT", "RPMT1", "D", "Payment Batch 00000042", "EFT 42", 8800004, 500},
            {"CRDPMT", "RPMT2", "D", "Payment - cheque", "CHQ 9", 8800005, 250},
        };
        // The chained arg() calls each fill the lowest numbered places still open, so their order
        // must follow the numbering in the text. The document number is used twice, giving RINV1
        // the base number B-RINV1.
        for (const auto& d : docs)
            gData.Brantel.Execute(QStringLiteral("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, TxNo, DocNo, BaseDocNo, "
                                                 "BaseDocDate, TranDate, AP, Reference, Details, DrCr, Amount, PaidAmount, Balance) VALUES "
                                                 "('01', 'HO', '01', %1, '%2', %3, '%4', 'B-%4', '2026/12/01', '2026/12/02', 113, '%5', '%6', "
                                                 "'%7', %8, 0, %8)")
                                      .arg(sg_Quoted(account), d.txTp)
                                      .arg(d.txNo)
                                      .arg(d.docNo, d.reference, d.details, d.drCr)
                                      .arg(d.amount));
        // Each allocation from both sides, as the posting writes it.
        const auto alloc = [&](const char* paidTp, const char* paidNo, int paidTxNo, const char* byTp, const char* byNo, int byTxNo, double a) {
            for (int side = 0; side < 2; ++side) {
                const bool paid = side == 0;
                gData.Brantel.Execute(QStringLiteral("INSERT INTO CRDTxanDetails (CO, Branch, Account, SourceBranch, SourceTxTp, SourceDocNo, "
                                                     "SourceTxNo, TranDate, TxNo, TxTp, DocNo, Reference, Details, Amount, DrCr, DocDate) VALUES "
                                                     "('01', 'HO', %1, '01', '%2', '%3', %4, '2026/12/05', %5, '%6', '%7', 'ref %7', 'det %7', %8, "
                                                     "'%9', '2026/12/02')")
                                          .arg(sg_Quoted(account), paid ? byTp : paidTp, paid ? byNo : paidNo)
                                          .arg(paid ? byTxNo : paidTxNo)
                                          .arg(paid ? paidTxNo : byTxNo)
                                          .arg(paid ? paidTp : byTp, paid ? paidNo : byNo)
                                          .arg(a)
                                          .arg(paid ? "C" : "D"));
            }
        };
        alloc("CRDINV", "RINV1", 8800001, "CRDDBN", "RDBN1", 8800002, 100);
        alloc("CRDINV", "RINV1", 8800001, "CRDDIS", "RDIS1", 8800003, 20);
        alloc("CRDINV", "RINV1", 8800001, "CRDPMT", "RPMT1", 8800004, 500);
        // The payment's details name batch 42, and this row gives that batch its pay date, which
        // the remittance is expected to show.
        gData.Brantel.Execute("INSERT INTO CRDEPayBatch (CO, BatchNo, ToDate, PayDate) VALUES ('01', 42, '2026/12/01', '2026/12/03')");
    }
    // The report reads its inputs from globals. The batch number and pay date are emptied so that
    // they have to be found from the payment itself and cannot be left over from an earlier run.
    void inputs(const QString& docNo) {
        rep_CRD030R_Account = account;
        rep_CRD030R_TxTp = "CRDPMT";
        rep_CRD030R_DocNo = docNo;
        rep_CRD030R_BatchNo = 0;
        rep_CRD030R_PayOnDate.clear();
    }
    QString account;
};

// For RPMT1 the invoice opens at 800, the debit note brings it to 700, the discount to 680 and the
// payment to 180. The payment's line carries the invoice's type and number but the payment's own
// details. RPMT2 is allocated to nothing, so it yields a single line for itself, without a pay
// date or discount.
TEST_F(Remittance, RowsOfThePaidDocumentsWithRunningBalancesAndDiscounts) {
    QStringList rows;
    sr_ReportServices().run = [&](const ReportRequest& r) {
        EXPECT_EQ(r.repName, "CRD030");
        EXPECT_EQ(r.docNo, rep_CRD030R_DocNo);
        rows = query(columnsOf("TxTp, DocNo, Debit, Credit, Balance, DocPayment, TxNo, PayOnDate, Discounts, OurRef, PayAmount, Details, Account",
                               r.data[0].statement()));
        ReportResult done;
        done.status = ReportResult::Status::Previewable;
        return done;
    };
    const struct {
        const char* docNo;
        QStringList rows;
    } cases[] = {
        {"RPMT1",
         {"CRDINV|RINV1|0|800|800|0|8800001|2026/12/03|20|EFT 42|500|Roof sheeting",
          "CRDDBN|RDBN1|100|0|700|0|8800001|2026/12/03|20|EFT 42|500|det RDBN1",
          "CRDDIS|RDIS1|20|0|680|0|8800001|2026/12/03|20|EFT 42|500|det RDIS1",
          "CRDINV|RINV1|500|0|180|500|8800001|2026/12/03|20|EFT 42|500|Payment Batch 00000042"}},
        {"RPMT2", {"CRDPMT|RPMT2|250|0|250|250|0||0|CHQ 9|250|Payment - cheque"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.docNo);
        inputs(c.docNo);
        const CrdRemittanceRun run = rep_CRD030R_Run();
        EXPECT_TRUE(run.extracted);
        EXPECT_TRUE(run.printed);
        QStringList want;
        // The account is chosen at run time, so it is the last column read and is added to the
        // fixed expectations here.
        for (const QString& r : c.rows) want << r + "|" + account;
        EXPECT_EQ(rows, want);
    }
    // A payment that is not there: said so, and nothing counts as printed.
    inputs("NOSUCH");
    // Cleared so that the last recorded error can only come from the run below.
    sg_RecordedDialogs().clear();
    const CrdRemittanceRun run = rep_CRD030R_Run();
    EXPECT_FALSE(run.printed);
    ASSERT_FALSE(sg_RecordedErrors().isEmpty());
    EXPECT_EQ(sg_RecordedErrors().last().xMessage.trimmed(), "System Error : CRDTxans Data NOT FOUND");
    EXPECT_EQ(sg_RecordedErrors().last().xErrorNo, "100074");
}

// Leading zeros do not matter, and 0 stands for no batch, whether the number is unreadable or the
// text is of another kind.
TEST_F(Remittance, BatchNumbers) {
    const struct {
        const char* details;
        int batch;
    } cases[] = {{"Payment Batch 00000042", 42}, {"Payment Batch 42", 42}, {"Payment Batch ABC", 0}, {"Payment - EFT", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(rep_CRD030R_BatchOf(c.details), c.batch) << c.details;
}

TEST_F(Remittance, PrintsToPdf) {
    inputs("RPMT1");
    rep_CRD030R_OutputType = "P";
    const CrdRemittanceRun run = rep_CRD030R_Run();
    ASSERT_TRUE(run.printed);
    const QString text = acc_PdfText(run.pdfPath);
    const QString name = query("SELECT Name FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' AND Account = " + sg_Quoted(account)).first();
    // 180.00 is what remains of the invoice, 800 less 100, 20 and 500; 2026/12/03 is the pay date
    // of the batch and not a date of the payment itself.
    for (const QString& s : QStringList{"REMITTANCE ADVICE", name, "RINV1", "RDBN1", "2026/12/03", "180.00", "Paid on these documents", "500.00"})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
}

// Print Txan routes each type to its print; the journal by its own number.
TEST_F(Remittance, PrintTxanRoutesEachType) {
    QStringList runs2;
    sr_ReportServices().run = [&](const ReportRequest& r) {
        // The first three conditions are cut off and the rest kept, which leaves the one that
        // picks the document. A request without a condition is recorded by its report name alone.
        runs2 << r.repName + (r.where[0].isEmpty() ? QString() : " " + r.where[0].section(" AND ", 3));
        ReportResult done;
        done.status = ReportResult::Status::Previewable;
        return done;
    };
    // Adds the types the fixture lacks. They must be in the ledger before the form is opened,
    // because the test looks them up among its rows.
    gData.Brantel.Execute(QStringLiteral("INSERT INTO CRDTxans (CO, Branch, Account, TxTp, TxNo, DocNo, TranDate, AP, DrCr, Amount, Balance) VALUES "
                                         "('01', 'HO', %1, 'CRDJCR', 8800010, 'J77', '2026/12/04', 113, 'C', 5, 5), "
                                         "('01', 'HO', %1, 'CRDINT', 8800011, 'I78', '2026/12/04', 113, 'C', 6, 6), "
                                         "('01', 'HO', %1, 'CRDRTN', 8800012, 'R79', '2026/12/04', 113, 'D', 7, 7)")
                              .arg(sg_Quoted(account)));
    // The journal is picked by document number and the others by transaction number. Interest goes
    // to the same report as the invoice, and a return has no print, so nothing may run for it.
    const struct {
        const char* docNo;
        const char* printed;
    } cases[] = {
        {"RPMT1", "CRD030"},
        {"J77", "CRD020 T0.DOCNO = 'J77'"},
        {"RINV1", "CRD010 T0.TXNO = '8800001'"},
        {"I78", "CRD010 T0.TXNO = '8800011'"},
        {"RDBN1", "CRD090 TXNO = '8800002'"},
        {"R79", ""},
    };
    auto f = openStatement(account, 113, 113);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.docNo);
        runs2.clear();
        // Starting at -1 keeps a document missing from the grid from being mistaken for the first
        // row.
        int row = -1;
        for (int r = 0; r < f->RowCount(); ++r)
            if (f->Value(r, "DocNo").toString() == c.docNo) row = r;
        ASSERT_TRUE(f->SelectRow(row));
        sg_RecordedDialogs().clear();
        f->PrintTxan();
        // The question is asked once for each type, the return included, although nothing prints
        // after it.
        EXPECT_EQ(sg_RecordedDialogs().filter("Print Transaction ?").size(), 1);
        EXPECT_EQ(runs2, *c.printed ? QStringList{c.printed} : QStringList());
    }
}

// The invoice, journal and debit note print through the installation's
// definitions: the document's own rows with their supplier, read back from
// the PDF.
TEST_F(Remittance, PrintTxanPrintsTheDocumentsThroughTheirDefinitions) {
    QString pdf;
    printToPdf(pdf);
    // Two entries under one journal number, a credit of 57.50 with 7.50 VAT and a debit of 23.00
    // with 3.00 VAT, so that the print has to gather both.
    gData.Brantel.Execute(QStringLiteral("INSERT INTO CRDTxans (CO, Branch, Account, TxTp, TxNo, DocNo, TranDate, AP, Reference, Details, DrCr, "
                                         "Amount, VATAmount, Balance) VALUES "
                                         "('01', 'HO', %1, 'CRDJCR', 8800010, 'J77', '2026/12/04', 113, 'JREF', 'Price correction', 'C', 57.5, 7.5, 57.5), "
                                         "('01', 'HO', %1, 'CRDJDR', 8800013, 'J77', '2026/12/04', 113, 'JREF', 'Freight reversed', 'D', 23, 3, 23)")
                              .arg(sg_Quoted(account)));
    const QString name = query("SELECT Name FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' AND Account = " + sg_Quoted(account)).first();
    // The journal's totals add both entries whatever their side: 57.50 + 23.00 = 80.50, VAT 7.50 +
    // 3.00 = 10.50, and 70.00 without VAT. The absent texts belong to other documents of the same
    // account, so finding one would mean that the print is not limited to its own rows.
    const struct {
        const char* docNo;
        QStringList shown;
        QStringList absent;
    } cases[] = {
        {"RINV1", {"SUPPLIER INVOICE", "RINV1", "B-RINV1", "INV 771", "Roof sheeting", "800.00"}, {"Short delivery"}},
        {"RDBN1", {"DEBIT NOTE", "RDBN1", "CN 12", "Short delivery", "100.00"}, {"Roof sheeting"}},
        {"J77", {"CREDITOR JOURNAL", "Price correction", "Freight reversed", "57.50", "23.00", "80.50", "10.50", "70.00"}, {"Roof sheeting"}},
    };
    auto f = openStatement(account, 113, 113);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.docNo);
        int row = -1;
        // J77 matches two rows and the last one is selected; the journal prints by its number, so
        // both entries are still expected.
        for (int r = 0; r < f->RowCount(); ++r)
            if (f->Value(r, "DocNo").toString() == c.docNo) row = r;
        ASSERT_TRUE(f->SelectRow(row));
        // Without this, the path left by the previous case would satisfy the check below even if
        // nothing had been printed.
        pdf.clear();
        ASSERT_TRUE(f->PrintTxan()) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_FALSE(pdf.isEmpty());
        const QString text = acc_PdfText(pdf);
        for (const QString& s : c.shown + QStringList{name}) EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QString& s : c.absent) EXPECT_FALSE(text.contains(s)) << s.toStdString();
    }
}

}  // namespace

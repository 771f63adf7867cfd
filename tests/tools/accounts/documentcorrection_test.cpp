// The correction of a debtor document as a routine: a document as read and
// what the user typed in, the statements or the refusal out, without a
// window; then two users correcting one document of the demo at once.
#include "support/AccountsFixture.h"

#include "core/SysLoadCombo.h"
#include "tools/accounts/DocumentCorrection.h"

namespace {

// The part of an UPDATE between SET and WHERE, and its WHERE.
QString setOf(const QString& sql) { return sql.section(QStringLiteral(" SET "), 1).section(QStringLiteral(" WHERE "), 0, 0).simplified(); }
// Takes everything after the first WHERE. For an empty statement both helpers give an empty
// string, which is how a case says that no such update is expected.
QString whereOf(const QString& sql) { return sql.section(QStringLiteral(" WHERE "), 1); }

// The statement of the change that begins so ("" when none).
QString statement(const LedgerChange& c, const QString& start) {
    // The comparison is case sensitive, so a start must be spelled as the statement is, as with
    // "INSERT INTO SYSAUDIT". Only the first match is returned; count() tells how many there are.
    for (const QString& s : c.statements())
        if (s.startsWith(start)) return s;
    return {};
}
int count(const LedgerChange& c, const QString& start) {
    int n = 0;
    // The bool adds 1 for a match and 0 otherwise.
    for (const QString& s : c.statements()) n += s.startsWith(start);
    return n;
}

// Runs without a database: session, periods and document are filled by hand and passed to
// deb108_CorrectDocument, whose plan is inspected but not applied. Tests go through correct(),
// which lays the typed texts over the fields as read. The members are built anew for each test, so
// one may alter doc or session freely.
class DocumentCorrection : public ::testing::Test {
protected:
    DocumentCorrection() {
        session.co = "01";
        session.branch = "01";
        session.debtorBranch = "01";
        session.userCode = "DEMO";
        session.macID = "TEST-PC";
        session.date = "2024/03/15";
        session.time = "10:00:00";
        session.ap = 113;
        // Period 112 is closed, 113 and 114 are open. The document lies in 113, which leaves an
        // open period to move it to and a closed one to be refused.
        periods = {{112, "2024/02/01", "2024/02/29", false, true}, {113, "2024/03/01", "2024/03/31", true, true},
                   {114, "2024/04/01", "2024/04/30", true, true}};
        doc.account = "C001";
        doc.txTp = "POSASL";
        doc.docNo = "INV00012";
        // The same as the account, so this debtor's transaction is not kept under another one.
        doc.ledgerAccount = "C001";
        // Thirty days from the document's date give the payment date: 2024/03/10 plus 30 days is
        // 2024/04/09, the value in the header below.
        doc.termFromValue = 30;
        doc.termFromType = "D";
        // Paid 40 and Balance 60 make up the total of 100, so the document passes the sum rule as
        // it stands. DeliveryDate is a null value, unlike the empty strings, to tell NULL from
        // blank in the guards. The apostrophe in the name tests the quoting.
        const std::pair<const char*, QVariant> header[] = {
            {"RecID", qlonglong(7)},        {"Account", "C001"},         {"TxTp", "POSASL"},          {"DocNo", "INV00012"},
            {"Name", "Ann's Hardware"},     {"TranDate", "2024/03/10"},  {"AP", qlonglong(113)},      {"PaymentDate", "2024/04/09"},
            {"Reference", "R1"},            {"Details", "Paint"},        {"Address1", "1 Main Road"}, {"Address2", ""},
            {"Address3", ""},               {"Address4", ""},            {"DeliveryAddress1", ""},    {"DeliveryAddress2", ""},
            {"DeliveryAddress3", ""},       {"DeliveryAddress4", ""},    {"Contact", "Ann"},          {"Telephone", "555-0101"},
            {"Fax", ""},                    {"Notes", ""},               {"VATNumber", "4123"},       {"Paid", 40.0},
            {"Balance", 60.0},              {"SalesRep", "S1"},          {"DeliveryDate", QVariant()}, {"TotalIncl", 100.0},
            {"DTODate", "2024/03/10"},      {"MainAccount", ""},         {"MainAccName", "Ann's Hardware"},
        };
        for (const auto& [c, v] : header) doc.header.set(c, v);
        // The same amounts as in the header, but the paid column is called PaidAmount here, so a
        // correction has to write it under two names.
        const std::pair<const char*, QVariant> ledger[] = {
            {"RecID", qlonglong(21)}, {"Amount", 100.0}, {"Reference", "R1"}, {"PaidAmount", 40.0}, {"Balance", 60.0},
            {"TranDate", "2024/03/10"}, {"AP", qlonglong(113)}, {"GLTrace", qlonglong(555)},
        };
        for (const auto& [c, v] : ledger) doc.ledger.set(c, v);
    }
    // The fields as the window fills them from the document.
    TypedFields asRead() const {
        TypedFields t;
        for (const CorrectableField& f : deb108_Fields()) {
            const QVariant v = doc.header.value(f.column);
            // Money is shown with two decimals, so 40 becomes "40.00", and a null date becomes an
            // empty text. Neither may count as a change when it is compared with the value read.
            t.insert(f.column, f.kind == CorrectableField::Kind::Money ? QString::number(v.toDouble(), 'f', 2) : v.toString());
        }
        return t;
    }
    LedgerPlan correct(const std::vector<std::pair<const char*, QString>>& typed) const {
        TypedFields t = asRead();
        // Inserting under an existing column replaces its text, so a case lists only what the user
        // changed.
        for (const auto& [column, text] : typed) t.insert(column, text);
        return deb108_CorrectDocument(session, periods, doc, t);
    }
    ToolSession session;
    PeriodTable periods;
    DebtorDocument doc;
};

// What each correction writes: the header's and the transaction's changed
// columns, the other tables a new date moves, the audit rows and the
// aged-balance rebuild.
TEST_F(DocumentCorrection, EachCorrectionWritesOnlyWhatChanged) {
    // The two date cases differ in their audits. 2024/04/02 falls in period 114 and changes date,
    // period and payment date, which makes 3 rows; 2024/03/20 stays in 113 and changes only date
    // and payment date, which makes 2. "50.00" and "50" are both written as '50', since the value
    // counts and not the text.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, QString>> typed;
        const char *header, *ledger;  // the SET of each update; "" none
        bool moves;                   // the lines and ledger lines move with a new date
        int audits;
        bool aged;
    } cases[] = {
        {"nothing changed", {}, "", "", false, 0, false},
        {"trailing blanks only", {{"Reference", "R1   "}}, "", "", false, 0, false},
        {"the reference", {{"Reference", "R2"}}, "Reference = 'R2'", "Reference = 'R2'", false, 1, false},
        {"the name", {{"Name", "Ann O'Neill"}}, "Name = 'Ann O''Neill'", "", false, 1, false},
        {"paid and balance", {{"Paid", "50.00"}, {"Balance", "50"}}, "Paid = '50', Balance = '50'", "PaidAmount = '50', Balance = '50'", false, 2,
         true},
        {"a new date in the next period", {{"TranDate", "2024/04/02"}},
         "TranDate = '2024/04/02', AP = '114', PaymentDate = '2024/05/02'", "TranDate = '2024/04/02', AP = '114'", true, 3, true},
        {"a new date in the same period", {{"TranDate", "2024/03/20"}}, "TranDate = '2024/03/20', PaymentDate = '2024/04/19'",
         "TranDate = '2024/03/20'", true, 2, true},
        {"a delivery date", {{"DeliveryDate", "2024/03/30"}}, "DeliveryDate = '2024/03/30'", "", false, 1, false},
        {"the notes", {{"Notes", QString(250, 'n')}}, "", "", false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LedgerPlan p = correct(c.typed);
        ASSERT_FALSE(p.refused()) << p.refusal.toStdString();
        const QString header = statement(p.change, "UPDATE DOCHeader"), ledger = statement(p.change, "UPDATE DEBTxan");
        // The notes case is built here because its text of 250 characters, the longest allowed, is
        // made at run time and does not fit the table's literals.
        if (QLatin1String(c.what) == QLatin1String("the notes")) EXPECT_EQ(setOf(header), "Notes = '" + QString(250, 'n') + "'");
        else EXPECT_EQ(setOf(header), QString::fromUtf8(c.header));
        // Name, delivery date and notes are corrected in the header alone, so for them the
        // transaction gets no update and this is empty.
        EXPECT_EQ(setOf(ledger), QString::fromUtf8(c.ledger));
        // One statement moves all lines of the document, and one its ledger lines, so the count is
        // 1 however many rows there are.
        EXPECT_EQ(count(p.change, "UPDATE DOCDetails"), c.moves ? 1 : 0);
        EXPECT_EQ(count(p.change, "UPDATE GLGAccTxans"), c.moves ? 1 : 0);
        EXPECT_EQ(count(p.change, "INSERT INTO SYSAUDIT"), c.audits);
        EXPECT_EQ(p.change.followUps().size(), c.aged ? 1u : 0u);
        if (c.aged) {
            EXPECT_EQ(p.change.followUps()[0].kind, LedgerFollowUp::Kind::DebtorAgedBalances);
            EXPECT_EQ(p.change.followUps()[0].account, "C001");
            // The rebuild starts at 113 even when the document moves to 114, because the period it
            // leaves has changed as well.
            EXPECT_EQ(p.change.followUps()[0].fromAP, 113);
        }
        // Without a header update nothing else may be in the change either, such as a lone audit
        // row or a ledger update.
        EXPECT_EQ(p.change.isEmpty(), header.isEmpty());
    }
}

// Each update holds only while the row still has every value read: the
// header each column the correction may write, the transaction its
// reference, paid amount, balance, date and period.
TEST_F(DocumentCorrection, TheUpdatesAreGuardedByWhatWasRead) {
    // Only the reference is corrected, yet the guards must hold the columns that stay as they are
    // too, or another user's change to one of them would go unnoticed.
    const LedgerPlan p = correct({{"Reference", "R2"}});
    const QString header = whereOf(statement(p.change, "UPDATE DOCHeader"));
    EXPECT_TRUE(header.startsWith("RecID = '7' AND "));
    // An unset date must be tested with IS NULL, because a comparison with NULL is not true for
    // any row. Blank text is compared as '' instead.
    for (const char* held : {"Reference = 'R1'", "Paid = '40'", "Balance = '60'", "Name = 'Ann''s Hardware'", "TranDate = '2024/03/10'",
                             "AP = '113'", "PaymentDate = '2024/04/09'", "DeliveryDate IS NULL", "SalesRep = 'S1'", "Notes = ''"})
        EXPECT_TRUE(header.contains(held)) << held << " in " << header.toStdString();
    const QString ledger = whereOf(statement(p.change, "UPDATE DEBTxan"));
    // Compared whole, so that a column added to or dropped from the guard shows here.
    EXPECT_EQ(ledger, "RecID = '21' AND Reference = 'R1' AND PaidAmount = '40' AND Balance = '60' AND TranDate = '2024/03/10' AND AP = '113'");
    for (const LedgerStep& s : p.change.steps())
        if (s.sql.startsWith("UPDATE DOCHeader") || s.sql.startsWith("UPDATE DEBTxan")) {
            // If a guarded value has changed since the reading, the UPDATE matches no row.
            // Expecting exactly one turns that into the refusal below instead of a silent loss.
            EXPECT_EQ(s.expectRows, 1);
            EXPECT_EQ(s.refusal, "Document CHANGED by another User : [POSASL] : INV00012");
        }
}

// What is refused, and the field the refusal names; nothing to write.
TEST_F(DocumentCorrection, RefusalsNameTheirField) {
    // Paid 50 with the Balance left at 60 makes 110 against an amount of 100. The date 2024/02/10
    // lies in the closed period 112, while 2024/02/30 has the right form but is no day of the
    // calendar. The texts are one character over their limits, as with 21 for 20.
    const struct {
        std::vector<std::pair<const char*, QString>> typed;
        const char *refusal, *field;
    } cases[] = {
        {{{"Paid", "50"}}, "Paid Amount + Balance MUST EQUAL the Document Amount (100.00)", "Paid"},
        {{{"TranDate", "2024/02/10"}}, "The Period of the Doc.Date is NOT OPEN", "TranDate"},
        {{{"TranDate", "2030/01/01"}}, "The Doc.Date is in NO Period", "TranDate"},
        {{{"TranDate", "2024/02/30"}}, "Doc.Date : [2024/02/30] is NOT a valid Date", "TranDate"},
        {{{"TranDate", "10/03/2024"}}, "Doc.Date : [10/03/2024] is NOT a valid Date", "TranDate"},
        {{{"TranDate", ""}}, "Enter the Doc.Date", "TranDate"},
        {{{"DeliveryDate", "soon"}}, "Delivery Date : [soon] is NOT a valid Date", "DeliveryDate"},
        {{{"Reference", QString(21, 'r')}}, "Reference CANNOT BE longer than 20 Characters", "Reference"},
        {{{"Name", QString(51, 'n')}}, "Debtors Name CANNOT BE longer than 50 Characters", "Name"},
        {{{"Notes", QString(251, 'n')}}, "Notes CANNOT BE longer than 250 Characters", "Notes"},
        {{{"SalesRep", QString(11, 's')}}, "Salesrep CANNOT BE longer than 10 Characters", "SalesRep"},
    };
    for (const auto& c : cases) {
        const LedgerPlan p = correct(c.typed);
        EXPECT_EQ(p.refusal, c.refusal);
        // The message uses the caption the user sees, such as "Doc.Date", while the field is given
        // by its column, TranDate.
        EXPECT_EQ(p.field, c.field) << c.refusal;
        EXPECT_TRUE(p.change.isEmpty()) << c.refusal;
    }
}

// Every amount field takes only a finite decimal of two decimals at most,
// not negative.
TEST_F(DocumentCorrection, MalformedAmountsAreRefused) {
    // Texts such as "1e308" and "0x10" can pass for numbers in a lenient parser, so they are
    // listed beside plain words. A readable number gets a reason of its own: negative, too many
    // decimals or too large.
    const struct {
        const char *text, *refusal;  // "%1" the field's caption
    } cases[] = {
        {"nan", "%1 : [nan] is NOT a valid Amount"},
        {"inf", "%1 : [inf] is NOT a valid Amount"},
        {"-inf", "%1 : [-inf] is NOT a valid Amount"},
        {"abc", "%1 : [abc] is NOT a valid Amount"},
        {"12abc", "%1 : [12abc] is NOT a valid Amount"},
        {"-5", "%1 CANNOT BE Negative"},
        {"1e308", "%1 : [1e308] is NOT a valid Amount"},
        {"0x10", "%1 : [0x10] is NOT a valid Amount"},
        {".", "%1 : [.] is NOT a valid Amount"},
        {"10.005", "%1 CANNOT have more than 2 Decimals : [10.005]"},
        {"1000000000000", "%1 is too Large : [1000000000000]"},
    };
    for (const char* column : {"Paid", "Balance"}) {
        const QString caption = QLatin1String(column) == QLatin1String("Paid") ? "Paid Amount" : "Balance";
        for (const auto& c : cases) {
            // Only one of the two amounts is typed, so the pair does not add up to 100 either. The
            // malformed text must be reported before the sum: "10.005" gets the message about
            // decimals.
            const LedgerPlan p = correct({{column, c.text}});
            EXPECT_EQ(p.refusal, QString::fromUtf8(c.refusal).arg(caption)) << column << " " << c.text;
            EXPECT_EQ(p.field, column);
            EXPECT_TRUE(p.change.isEmpty());
        }
    }
}

// The books of a closed period stay: its document's names and addresses may
// be corrected, its amounts and date not.
TEST_F(DocumentCorrection, ADocumentOfAClosedPeriod) {
    doc.header.set("TranDate", "2024/02/10");
    doc.header.set("AP", qlonglong(112));
    EXPECT_FALSE(correct({{"Contact", "Bob"}}).refused());
    // 60 and 40 still add up to 100, so the closed period is the only ground for refusal.
    EXPECT_EQ(correct({{"Paid", "60"}, {"Balance", "40"}}).refusal, "The Period of the Doc.Date is NOT OPEN");
    // The new date lies in the open period 113, but the document may not leave a closed one. The
    // message therefore speaks of the document's period and not of the date's.
    EXPECT_EQ(correct({{"TranDate", "2024/03/12"}}).refusal, "The Period of the Document is NOT OPEN");
}

// A head office's correction also announces the account's new balances.
TEST_F(DocumentCorrection, AHeadOfficeAnnouncesTheNewBalance) {
    // With the constructor's session the same kind of correction has one follow-up, the aged
    // balances; these two settings bring the second.
    session.branchType = "H";
    session.branchCategory = "H";
    const LedgerPlan p = correct({{"Paid", "0"}, {"Balance", "100"}});
    ASSERT_EQ(p.change.followUps().size(), 2u);
    // The announcement comes after the rebuild of the aged balances, which is follow-up 0.
    const LedgerFollowUp& t = p.change.followUps()[1];
    EXPECT_EQ(t.kind, LedgerFollowUp::Kind::ServerTrigger);
    // The trigger carries the period, 113, in its docNo, not a document number.
    EXPECT_EQ(QStringList({t.txTp, t.account, t.docNo, t.allBranches}).join('|'), "DEBBAL|C001|113|Y");
}

// Two users on one document of the demo.
class DocumentCorrectionTwoUsers : public AccountsTest {
protected:
    // The amount must be above 10 because the first test leaves 10 open and pays the rest, which
    // would otherwise be zero or negative.
    void SetUp() override {
        AccountsTest::SetUp();
        const QStringList pick = query(
            "SELECT h.DocNo, h.Account FROM DOCHeader h JOIN DEBTxan t ON t.CO = h.CO AND t.Branch = h.Branch AND t.Account = h.Account AND "
            "t.TxTp = h.TxTp AND t.DocNo = h.DocNo WHERE h.CO = '01' AND h.Branch = '01' AND h.TxTp = 'POSASL' AND h.AP = 113 AND t.Amount > 10 "
            "ORDER BY h.RecID");
        ASSERT_FALSE(pick.isEmpty());
        docNo = pick.first().section('|', 0, 0);
        account = pick.first().section('|', 1, 1);
        periods = acc_ReadPeriods("01");
    }
    // Reads the tables again at each call, so a result kept from earlier plays the part of a
    // window opened before the other user saved.
    DebtorDocument read() const { return deb108_ReadDocument(acc_ToolSession(), account, "POSASL", docNo); }
    static TypedFields fieldsOf(const DebtorDocument& d) {
        TypedFields t;
        for (const CorrectableField& f : deb108_Fields()) {
            const QVariant v = d.header.value(f.column);
            // Trimmed, unlike in the fixture without a database, so blanks stored at the end of a
            // column are not part of the typed text.
            t.insert(f.column, f.kind == CorrectableField::Kind::Money ? QString::number(v.toDouble(), 'f', 2) : v.toString().trimmed());
        }
        return t;
    }
    LedgerOutcome apply(const DebtorDocument& d, const std::vector<std::pair<const char*, QString>>& typed) const {
        TypedFields t = fieldsOf(d);
        for (const auto& [c, v] : typed) t.insert(c, v);
        const LedgerPlan p = deb108_CorrectDocument(acc_ToolSession(), periods, d, t);
        // A plan is judged only against the document as read, so it is not refused even when that
        // is out of date; the conflict appears when it is applied. EXPECT is used because a fatal
        // assertion cannot stand in a function that returns a value.
        EXPECT_FALSE(p.refused()) << p.refusal.toStdString();
        return acc_ApplyLedgerChange(p.change);
    }
    QString where() const { return " WHERE CO = '01' AND Branch = '01' AND TxTp = 'POSASL' AND DocNo = " + sg_Quoted(docNo); }
    QStringList audits() const {
        return query("SELECT FieldName, OldText, NewText FROM SYSAudit WHERE FormCode = 'DEB108' AND StockCode = " + sg_Quoted(docNo) +
                     " ORDER BY RecID");
    }
    QString docNo, account;
    PeriodTable periods;
};

TEST_F(DocumentCorrectionTwoUsers, TheSecondIsToldAndTheFirstStays) {
    const double amount = number("SELECT Amount FROM DEBTxan" + where() + " AND Account = " + sg_Quoted(account));
    const QString reference = query("SELECT Reference FROM DOCHeader" + where()).first();
    const DebtorDocument a = read(), b = read();
    // B corrects the paid amount; A, who read the document before, then
    // corrects its reference.
    const QString paid = QString::number(amount - 10, 'f', 2);
    // A query gives numbers without trailing zeros: for an amount of 100 the user types "90.00"
    // and the table reads back "90".
    const QString paidShort = sld_ShortNumber(paid.toDouble());
    // Amount less 10 as paid and 10 as balance, so the sum rule holds for whatever sale was
    // picked.
    ASSERT_TRUE(apply(b, {{"Paid", paid}, {"Balance", "10.00"}}).applied());
    // A changes only the reference, but the guard still holds the Paid and Balance that A read. B
    // has replaced both, so no row matches.
    const LedgerOutcome second = apply(a, {{"Reference", "A-REF"}});
    EXPECT_EQ(second.state, LedgerOutcome::State::Refused);
    EXPECT_EQ(second.message, "Document CHANGED by another User : [POSASL] : " + docNo);
    // The old reference with B's amounts shows that nothing of A's correction was written; the
    // transaction is checked the same way.
    EXPECT_EQ(query("SELECT Reference, Paid, Balance FROM DOCHeader" + where()).first(),
              QStringList({reference, paidShort, "10"}).join('|'));
    EXPECT_EQ(query("SELECT Reference, PaidAmount, Balance FROM DEBTxan" + where()).first(),
              QStringList({reference, paidShort, "10"}).join('|'));
    // Only B's correction is audited.
    QStringList fields;
    for (const QString& r : audits()) fields << r.section('|', 0, 0);
    EXPECT_EQ(fields, QStringList({"Paid", "Balance"}));
    // Read again, A's correction goes through and keeps B's.
    ASSERT_TRUE(apply(read(), {{"Reference", "A-REF"}}).applied());
    // The second attempt starts from a fresh reading, so its guard matches and B's paid amount is
    // kept.
    EXPECT_EQ(query("SELECT Reference, Paid FROM DOCHeader" + where()).first(), "A-REF|" + paidShort);
}

// An allocation made between the reading and the save moves the
// transaction's paid amount: the correction is refused and the allocation
// stays whole.
TEST_F(DocumentCorrectionTwoUsers, AnAllocationMeanwhileIsNotUndone) {
    const DebtorDocument a = read();
    // Only the transaction is touched and the header stays as read. The header's guard therefore
    // still matches, and it is the transaction's guard that has to stop the correction.
    gData.Brantel.Execute("UPDATE DEBTxan SET PaidAmount = PaidAmount + 5, Balance = Balance - 5" + where() + " AND Account = " +
                          sg_Quoted(account));
    const QString after = query("SELECT PaidAmount, Balance FROM DEBTxan" + where()).first();
    EXPECT_EQ(apply(a, {{"Reference", "A-REF"}}).state, LedgerOutcome::State::Refused);
    EXPECT_EQ(query("SELECT PaidAmount, Balance FROM DEBTxan" + where()).first(), after);
    // The refusal takes back the whole change, so no audit row tells of a correction that did not
    // happen.
    EXPECT_TRUE(audits().isEmpty());
}

}  // namespace

// The expression language and the report-script functions.
#include "core/SessionState.h"
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "reporting/engine/ReportEngine.h"
#include "reporting/engine/ReportExpression.h"
#include "reporting/engine/ReportScriptFunctions.h"
#include "reporting/support/ReportFixtures.h"

#include <gtest/gtest.h>

using namespace brt::report;
using brt::report::test::makeSet;

namespace {

// Stands in for the engine's data pipelines with two result sets. It keeps only pointers, so both
// sets must outlive it.
class OneRow : public FieldResolver {
public:
    OneRow(const brt::db::ResultSet* a, const brt::db::ResultSet* b) : sets_{a, b} {}
    bool resolve(const QString& q, const QString& name, int* p, int* c) const override {
        // No qualifier means the first set, SQL02 in any letter case the second, and anything else
        // is -1. So SQL09.Qty is refused here before a column is looked for, and the outputs are
        // written only on success.
        const int pipe = q.isEmpty() ? 0 : (q.compare(QLatin1String("SQL02"), Qt::CaseInsensitive) == 0 ? 1 : -1);
        if (pipe < 0) return false;
        const int col = sets_[pipe]->indexOf(name);
        if (col < 0) return false;
        *p = pipe;
        *c = col;
        return true;
    }

private:
    const brt::db::ResultSet* sets_[2];
};

// The script context as the runner hands it over: no session is read.
class SessionFixture : public ::testing::Test {
protected:
    // The session is reset first so that nothing left by another test can show up in a result; the
    // values that the functions return are then set in the script context alone.
    void SetUp() override {
        sg_ResetSession();
        script.co.code = QStringLiteral("01");
        script.co.name = QStringLiteral("Brantel Demo Traders");
        script.co.address[0] = QStringLiteral("12 Main Road");
        script.co.address[1] = QStringLiteral("Parow");
        script.co.address[2] = QStringLiteral("Cape Town");
        script.co.address[3] = QStringLiteral("7500");
        script.co.vatNo = QStringLiteral("4123456789");
        script.co.phone = QStringLiteral("021 555 0100");
        script.co.bankName = QStringLiteral("First Bank");
        script.co.bankBranchCode = QStringLiteral("250655");
        script.co.accNo = QStringLiteral("62001234567");
        script.branch.code = QStringLiteral("02");
        script.branch.name = QStringLiteral("Bellville");
        // The debtor branch differs from the current branch 02 on purpose: the balance query must
        // use 00, the message and branch queries 02.
        script.debtorBranch = QStringLiteral("00");
        script.user.code = QStringLiteral("ANNA");
        script.user.name = QStringLiteral("Anna Botha");
        script.programVersion = QStringLiteral("14.50.41");
        // The second name has a blank at each end, which the criteria block has to trim and which
        // also affects its column width.
        script.criteria = {{QStringLiteral("Branch"), QStringLiteral("01")}, {QStringLiteral(" From Date "), QStringLiteral("2024/01/01")}};
        // Entry 2 is the warehouse that WHName falls back to when its argument is empty, and entry
        // 12 is the tender type that GetTenderType3 looks up.
        script.branchParams[2] = QStringLiteral("W1");
        script.branchParams[12] = QStringLiteral("CC");
        script.reportName = QStringLiteral("RST013");
        script.reportDesc = QStringLiteral("Stock On Hand");
        script.user.defAccount = QStringLiteral("CASH01");
    }
    void TearDown() override { sg_ResetSession(); }

    // Takes an expression through the full path: compile the text, bind its field names to
    // columns, evaluate on row 0 of both sets and turn the value into text. Binding has to come
    // before evaluation, since compiling knows nothing of the columns. Both sets are locals that
    // live until the result is made.
    QString eval(const QString& src) {
        // The row mixes texts, an integer and a decimal. Missing is a null value while Blank holds
        // two spaces, so the cases can show that isnull, coalesce and isEmpty treat null and blank
        // text as intended.
        const auto main = makeSet({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Qty"), QStringLiteral("Cost Price"),
                                   QStringLiteral("TranDate"), QStringLiteral("Missing"), QStringLiteral("Blank")},
                                  {{QStringLiteral("X1"), QStringLiteral("Apples"), 3, 12.5, QStringLiteral("2024/02/29"), QVariant(),
                                    QStringLiteral("  ")}});
        const auto second = makeSet({QStringLiteral("Note")}, {{QStringLiteral("second")}});
        Expression e = Expression::compile(src, ScriptFunctionRegistry::standard());
        e.bind(OneRow(&main, &second));
        EvalContext ctx;
        ctx.sets[0] = &main;
        ctx.sets[1] = &second;
        ctx.rows[0] = 0;
        ctx.rows[1] = 0;
        ctx.script = &script;
        ctx.registry = &ScriptFunctionRegistry::standard();
        // The clock is fixed to keep today() and time() repeatable. The whole part is the day
        // number and the fraction counts from midnight, so 0.5 gives 12:00:00 on 2024/03/01.
        ctx.now = double(QDate(2024, 3, 1).toJulianDay()) + 0.5;
        return e.evaluate(ctx).toText();
    }

    ReportScriptContext script;
};

// A pair of UTF-8 texts shared by several tables; in the table of amounts the first member is a
// plain amount, not an expression.
struct Case {
    const char* expr;
    const char* result;
};

using ExpressionTest = SessionFixture;

// Some results are rules of the language that are easy to break: division by zero gives an empty
// text, a number equals its text form, and 0.1 + 0.2 prints as 0.3. Halves round away from zero,
// so 2.5 gives 3 and -2.5 gives -3, and 1.005 gives 1.01 although its binary value lies just below
// the half. A value that rounds to zero loses its minus sign. SelectionCriteriaLines + 1 is 3
// because the context holds two criteria.
TEST_F(ExpressionTest, TableOfCases) {
    const Case cases[] = {
        // arithmetic and precedence
        {"1 + 2 * 3", "7"}, {"(1 + 2) * 3", "9"}, {"10 / 4", "2.5"}, {"10 / 0", ""}, {"7 mod 3", "1"},
        {"-Qty", "-3"}, {"1e3 + 0.5", "1000.5"}, {"0.1 + 0.2", "0.3"},
        // fields: case-insensitive, bracketed, other pipelines
        {"code", "X1"}, {"[Cost Price] * 2", "25"}, {"SQL02.Note", "second"},
        // text joining
        {"'A' & 'B' & 1.5", "AB1.5"}, {"Code & '-' & Qty", "X1-3"}, {"'it''s'", "it's"},
        // comparisons and logic
        {"Qty > 2 and not ([Cost Price] < 1)", "True"}, {"Qty = '3'", "True"}, {"Name <> 'Apples' or Qty >= 4", "False"},
        {"if(Qty > 5, 'many', 'few')", "few"}, {"iif(Missing = '', 'empty', 'set')", "empty"},
        // number formats: "." decimals, a blank groups thousands
        {"format(1234567.891, '#,##0.00')", "1 234 567.89"}, {"format(-1234.5, '#,##0.00;(#,##0.00)')", "(1 234.50)"},
        {"format(-0.004, '0.00')", "0.00"}, {"format(42, '0000')", "0042"}, {"format(3.1, '0.0##')", "3.1"},
        {"format(999.999, '#,##0.00')", "1 000.00"}, {"formatNumber(Qty, '0.000')", "3.000"},
        {"format(2.5, '0')", "3"}, {"format(-2.5, '0')", "-3"}, {"format(1.005, '0.00')", "1.01"}, {"format(0.125, '0.00')", "0.13"},
        {"format(1234.5, '#,##0')", "1 235"}, {"format(0.5, '#.##')", ".5"}, {"format(0, '#,##0.00')", "0.00"},
        // dates are "yyyy/mm/dd" texts
        {"format(TranDate, 'yyyy/mm/dd')", "2024/02/29"}, {"formatDate(TranDate, 'dd mmm yyyy')", "29 Feb 2024"},
        {"formatDate(date('2024-02-29') + 1, 'yyyy/mm/dd')", "2024/03/01"},
        {"date('2024/03/01') - date('2024/02/01')", "29"}, {"today()", "2024/03/01"}, {"time()", "12:00:00"},
        {"year(TranDate) * 100 + month(TranDate)", "202402"},
        // text functions
        {"upper(left(Name, 3))", "APP"}, {"mid('abcdef', 2, 3)", "bcd"}, {"padLeft(Qty, 5, '0')", "00003"},
        {"len(Name)", "6"}, {"trim('  a b  ')", "a b"}, {"replace('a-b-c', '-', '/')", "a/b/c"},
        {"str(2.5, 2)", "2.50"}, {"round(2.675, 2)", "2.68"}, {"round(-2.5)", "-3"}, {"abs(-4)", "4"},
        {"isnull(Missing, 'n/a')", "n/a"}, {"coalesce(Blank, Missing, Code)", "X1"}, {"isEmpty(Blank)", "True"},
        {"len(chr(13))", "1"},
        // report-script functions, with and without brackets
        {"CompanyName", "01 - Brantel Demo Traders"}, {"CompanyName()", "01 - Brantel Demo Traders"},
        {"AmtInWords('1234.50')", "ONE THOUSAND TWO HUNDRED THIRTY FOUR RANDS AND FIFTY  CENTS "},
        {"RePrint", "False"}, {"GetLblType", "NORMAL"}, {"SelectionCriteriaLines + 1", "3"},
        {"ReportName", "(RST013) - Stock On Hand"}, {"UserName", "[ANNA] - Anna Botha"},
        {"BranchName", "02-Bellville"}, {"GetSmallImage", "0102-LOGO-SMALL-1.jpg"}, {"GetLargeImage", "LOGO-FULL-01.jpg"},
        {"DefaultCashAccount", "CASH01"}, {"Version", "14.50.41"},
        {"CompanyBankDetails", "Bank Name   : First Bank\r\nBranch Code : 250655\r\nAccount No. : 62001234567"},
        // the database functions fall back without a database
        {"WHName('', '', '')", ""}, {"GetDebtorBalance('D001', 202401)", "0"}, {"GetMessage('TIL', 'M1')", ""},
        {"GetDBBranchName('', '')", ""}, {"GetTenderType3", ""},
    };
    // Each case is compiled and bound afresh, and a mismatch does not stop the loop, so one run
    // lists all the failing expressions. No company connection is set in the context here, which
    // is why the database functions return their fallbacks.
    for (const auto& c : cases) EXPECT_EQ(eval(QString::fromUtf8(c.expr)), QString::fromUtf8(c.result)) << c.expr;
}

// Positions count from 1. When the text ends too early the position is one past its last
// character: "1 +" has three characters and reports 4. A wrong argument count or an unknown
// function points at the opening bracket, as in left('a'), where it is the fifth character.
TEST_F(ExpressionTest, CompileErrorsNameTheProblem) {
    const Case cases[] = {
        {"1 +", "expression '1 +': value expected at position 4"},
        {"(1 + 2", "expression '(1 + 2': ')' expected at position 7"},
        {"'abc", "expression ''abc': unterminated text at position 1"},
        {"Qty $ 2", "expression 'Qty $ 2': unexpected character '$' at position 5"},
        {"sum(sum(Qty))", "expression 'sum(sum(Qty))': an aggregate inside sum() is not allowed at position 14"},
        {"sum(Qty, Code)", "expression 'sum(Qty, Code)': the scope of sum() is a text: 'report', 'page' or a group name at position 15"},
        {"WHName('a')", "expression 'WHName(\\'a\\')': WHName() takes 3 argument(s) at position 7"},
        {"left('a')", "expression 'left('a')': left() takes 2 argument(s) at position 5"},
        {"system('ls')", "expression 'system('ls')': unknown function 'system' at position 7"},
    };
    for (const auto& c : cases) {
        // This text survives if nothing is thrown, so an expression that wrongly compiles shows up
        // plainly in the failure output.
        QString got = QStringLiteral("(compiled)");
        try {
            Expression::compile(QString::fromUtf8(c.expr), ScriptFunctionRegistry::standard());
        } catch (const ExpressionError& e) {
            got = e.message();
        }
        // One expected text in the table has a backslash before its quotes. They are removed here
        // because the message repeats the expression as it was typed; the other rows are not
        // changed by this.
        EXPECT_EQ(got, QString::fromUtf8(c.result).replace(QLatin1String("\\'"), QLatin1String("'"))) << c.expr;
    }
}

// A template from anywhere cannot exhaust the stack with deep nesting.
TEST_F(ExpressionTest, DeepNestingIsRefused) {
    // With 200001 characters this source exceeds both the length and the nesting limit, which is
    // why the check below accepts either message.
    const QString deepBrackets = QString(100000, QLatin1Char('(')) + QStringLiteral("1") + QString(100000, QLatin1Char(')'));
    QStringList chain;
    // A thousand joined texts make only 5997 characters, well within the length limit, so the
    // nesting limit has to catch a long chain of operators as well as brackets. The 5000 minus
    // signs test the same for a prefix operator.
    for (int i = 0; i < 1000; ++i) chain << QStringLiteral("'a'");
    for (const QString& src : {deepBrackets, chain.join(QStringLiteral(" & ")), QString(5000, QLatin1Char('-')) + QStringLiteral("1")}) {
        QString got;
        try {
            Expression::compile(src, ScriptFunctionRegistry::standard());
        } catch (const ExpressionError& e) {
            got = e.message();
        }
        EXPECT_TRUE(got.contains(QStringLiteral("nested more than 200 deep")) || got.contains(QStringLiteral("longer than 20000")))
            << got.left(80).toStdString();
    }
    // Nor make texts grow without bound: each replace doubles the text.
    QString grow = QStringLiteral("'ab'");
    // Left alone, 24 rounds would turn 'ab' into 2^24 letters a and one b, 16777217 characters.
    // The expected length is 2^20, so the text is held at 1048576 characters.
    for (int i = 0; i < 24; ++i) grow = QStringLiteral("replace(%1, 'a', 'aa')").arg(grow);
    EXPECT_EQ(eval(QStringLiteral("len(") + grow + QStringLiteral(")")), QStringLiteral("1048576"));
    // An ordinary long expression is fine.
    QStringList sum;
    // The sum has 149 operators, below the limit of 200 levels, and 0 to 149 add up to 149 * 150 /
    // 2 = 11175.
    for (int i = 0; i < 150; ++i) sum << QString::number(i);
    EXPECT_EQ(eval(sum.join(QStringLiteral(" + "))), QStringLiteral("11175"));
}

// Compiling accepts any field name, as the columns are not known until bind. The three sources
// fail for different reasons: a misspelt column, a column that exists only in the other set, and
// an unknown qualifier. The second shows that a qualified name does not fall back to the main set.
TEST_F(ExpressionTest, UnknownNamesFailWhenBound) {
    const auto main = makeSet({QStringLiteral("Onhand")}, {{1}});
    const auto second = makeSet({QStringLiteral("Qty")}, {{1}});
    for (const char* src : {"Onhnd * 2", "SQL02.Onhand", "SQL09.Qty"}) {
        // Compiling stays outside the try block, so an error at this stage fails the test instead
        // of passing for a binding error.
        Expression e = Expression::compile(QString::fromUtf8(src), ScriptFunctionRegistry::standard());
        QString got;
        try {
            e.bind(OneRow(&main, &second));
        } catch (const ExpressionError& err) {
            got = err.message();
        }
        EXPECT_TRUE(got.startsWith(QStringLiteral("unknown field '"))) << src << " gave " << got.toStdString();
    }
}

// The 57 functions with their signature texts; CompanyAddress is registered twice.
TEST_F(ExpressionTest, RegistryHoldsTheSystemFunctions) {
    // size() counts distinct names and registrationCount() counts the calls that registered them,
    // so the second CompanyAddress adds to the latter only.
    const auto& reg = ScriptFunctionRegistry::standard();
    EXPECT_EQ(reg.size(), 57);
    EXPECT_EQ(reg.registrationCount(), 58);
    EXPECT_EQ(ScriptFunctionRegistry::kCategory, QStringLiteral("Brantel Functions"));
    struct Sig {
        const char* name;
        const char* className;
        const char* signature;
        int params;
        ScriptType result;
    };
    // The signatures are compared character by character, uneven blanks and parameter names
    // included, so tidying one up in the registry breaks this test.
    const Sig sigs[] = {
        {"CompanyName", "rep_GetCompanyName", "function CompanyName :String;", 0, ScriptType::String},
        {"CompanyBankDetails", "rep_GetCOBankDetails", "function CompanyBankDetails:String;", 0, ScriptType::String},
        {"BranchFax", "rep_GetBranchFax", "function BranchFax:String;", 0, ScriptType::String},
        {"WHName", "rep_GetWHName", "function WHName(aCompany: String; aBranch: String; aWH: String): string;", 3, ScriptType::String},
        {"ReportName", "rep_GetReportName", "function ReportName : String;", 0, ScriptType::String},
        {"AmtInWords", "rep_GetAmtWords", "function AmtInWords(aAmount :String) :String;", 1, ScriptType::String},
        {"GetDebtorBalance", "rep_GetDebBalance", "function GetDebtorBalance(aDebAcc: String; aAP: Integer): Double;", 2, ScriptType::Double},
        {"RePrint", "rep_RePrint", "function RePrint : Boolean;", 0, ScriptType::Boolean},
        {"SelectionCriteriaLines", "rep_SelectionCriteriaLines", "function SelectionCriteriaLines : Integer;", 0, ScriptType::Integer},
        {"GetDBBranchName", "rep_GetDBBranchName", "function GetDBBranchName(aModCode: String; aMsgCode: String): String;", 2, ScriptType::String},
        {"GetTenderType4", "rep_GetTenderType4", "function GetTenderType4 :String;", 0, ScriptType::String},
        {"DefaultCashAccount", "rep_DefaultCashAccount", "function DefaultCashAccount :String;", 0, ScriptType::String},
        {"CompanyAddress", "rep_GetCompanyAddress", "function CompanyAddress :String;", 0, ScriptType::String},
    };
    for (const auto& s : sigs) {
        // The look-up is given the name in lower case, while names() returns it in the spelling it
        // was registered with.
        const ScriptFunction* f = reg.find(QString::fromLatin1(s.name).toLower());
        // A missing function has to end the test here, because the checks that follow dereference
        // the pointer.
        ASSERT_NE(f, nullptr) << s.name;
        EXPECT_EQ(f->className, QString::fromLatin1(s.className));
        EXPECT_EQ(f->signature, QString::fromLatin1(s.signature));
        EXPECT_EQ(int(f->params.size()), s.params) << s.name;
        EXPECT_EQ(f->result, s.result) << s.name;
    }
    // The list keeps the order of registration, so a new function added at the end changes the
    // expected last name as well as the two counts.
    const QStringList names = reg.names();
    EXPECT_EQ(names.first(), QStringLiteral("CompanyName"));
    EXPECT_EQ(names.last(), QStringLiteral("DefaultCashAccount"));
    EXPECT_EQ(names.indexOf(QStringLiteral("CompanyAddress")), 2);  // the second registration keeps the first place
}

TEST(AmountInWords, TableOfAmounts) {
    const Case cases[] = {
        {"0", "ZERO RANDS ONLY "},
        {"100", "ONE HUNDRED RANDS ONLY "},
        {"15", " FIFTEEN RANDS ONLY "},
        {"123", "ONE HUNDRED TWENTY THREE RANDS ONLY "},
        {"1000", "ONE THOUSAND RANDS ONLY "},
        {"100000", "ONE HUNDRED THOUSAND RANDS ONLY "},
        {"1010", "ONE THOUSAND  TEN RANDS ONLY "},
        {"1000000", "ONE MILLION RANDS ONLY "},
        {"20", "TWENTY RANDS ONLY "},
        {"1234.50", "ONE THOUSAND TWO HUNDRED THIRTY FOUR RANDS AND FIFTY  CENTS "},
        {"0.05", "ZERO RANDS AND FIVE  CENTS "},
        {"not a number", "ZERO RANDS ONLY "},
        {"1.15", "ONE RANDS AND  FIFTEEN  CENTS "},
        // Whole cents first: a third decimal rounds, and 10.999 is eleven rands.
        {"10.555", " TEN RANDS AND FIFTY SIX  CENTS "},
        {"10.999", " ELEVEN RANDS ONLY "},
        // A negative amount keeps its rands and says so.
        {"-5.25", "MINUS FIVE RANDS AND TWENTY FIVE  CENTS "},
        // Beyond 32 bits the rands still convert.
        {"2147483648", "TWO BILLION ONE HUNDRED FORTY SEVEN MILLION FOUR HUNDRED EIGHTY THREE THOUSAND SIX HUNDRED FORTY EIGHT RANDS ONLY "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rep_AmountInWords(QString::fromUtf8(c.expr)), QString::fromUtf8(c.result)) << c.expr;
}

using ScriptFunctionTest = SessionFixture;

// The width is measured before trimming: " From Date " has 11 characters, plus one makes 12. So
// Branch gets six full stops and the trimmed From Date three, which lines up the colons. Every
// criterion ends in a carriage return, the last one too.
TEST_F(ScriptFunctionTest, SelectionCriteriaBlockPadsNamesWithFullStops) {
    // The second name is trimmed; W is the longest name plus one.
    EXPECT_EQ(rep_SelectionCriteriaText(script.criteria), QStringLiteral("Branch......: 01\rFrom Date...: 2024/01/01\r"));
    // With no criteria the block is empty, without a stray line end, and the line count that eval
    // reads from the same context is 0.
    script.criteria.clear();
    EXPECT_EQ(rep_SelectionCriteriaText(script.criteria), QString());
    EXPECT_EQ(eval(QStringLiteral("SelectionCriteriaLines")), QStringLiteral("0"));
}

// Mode "W" swaps name, address and telephone for those of the letterhead, while the company code
// in front of the name and the VAT number stay. The two address parts left unset keep their places
// as empty lines, so an address always fills four lines.
TEST_F(ScriptFunctionTest, WarehouseLetterheadSwitchesOnlyTheLetterheadFunctions) {
    script.letterheadMode = QStringLiteral("W");
    script.letterheadName = QStringLiteral("Cold Store");
    script.letterheadAddress[0] = QStringLiteral("5 Dock Road");
    script.letterheadAddress[3] = QStringLiteral("8001");
    script.letterheadTel = QStringLiteral("021 555 0199");
    EXPECT_EQ(eval(QStringLiteral("CompanyName")), QStringLiteral("01 - Cold Store"));
    EXPECT_EQ(eval(QStringLiteral("CompanyNameOnly")), QStringLiteral("Cold Store"));
    EXPECT_EQ(eval(QStringLiteral("CompanyAddress")), QStringLiteral("5 Dock Road\r\n\r\n\r\n8001"));
    EXPECT_EQ(eval(QStringLiteral("CompanyPhone")), QStringLiteral("021 555 0199"));
    EXPECT_EQ(eval(QStringLiteral("CompanyVATNo")), QStringLiteral("4123456789"));
    // The comparison is exact: "w" is no warehouse letterhead.
    script.letterheadMode = QStringLiteral("w");
    // The letterhead fields are still filled at this point, so it is the mode alone that brings
    // back the company's own name and address.
    EXPECT_EQ(eval(QStringLiteral("CompanyName")), QStringLiteral("01 - Brantel Demo Traders"));
    EXPECT_EQ(eval(QStringLiteral("CompanyAddress")), QStringLiteral("12 Main Road\r\nParow\r\nCape Town\r\n7500"));
}

// A company database that answers from a script and records what it was asked.
class ScriptedDb : public brt::db::Connection {
public:
    // Default parameters are enough, since open() does nothing and no server is contacted.
    ScriptedDb() : Connection(brt::db::ConnectParams()) {}
    void open() override {}
    void close() override {}
    bool isOpen() const override { return true; }
    // The bound parameters are ignored because the tests look for the values inside the statement
    // text itself.
    brt::db::ResultSet execute(const QString& sql, const brt::db::Params&) override {
        // The statement is recorded before the failure is thrown, so a test can also check what
        // was asked in a call that failed.
        asked << sql;
        if (fail) throw brt::db::DbError(QStringLiteral("Invalid object name"));
        return answer;
    }
    void beginTransaction() override {}
    void commit() override {}
    void rollback() override {}
    bool inTransaction() const override { return false; }
    QString sessionId() override { return QStringLiteral("51"); }
    // There is no catalogue to return a reference to, so a call that should not happen ends the
    // program at once.
    brt::db::Catalogue& catalogue() override { std::abort(); }

    QStringList asked;
    brt::db::ResultSet answer;
    bool fail = false;
};

// The same connection is used throughout: each step sets the answer, evaluates one function and
// reads the last recorded statement. The order matters, because the answer stays in force until it
// is replaced and the failure switch stays on once it is set.
TEST_F(ScriptFunctionTest, DatabaseFunctionsQuoteTheirValuesAndFallBack) {
    ScriptedDb db;
    script.company = &db;
    db.answer = makeSet({QStringLiteral("WHNAME")}, {{QStringLiteral("Main Store")}});
    // The three empty arguments are replaced by the company, branch and warehouse of the context,
    // which gives 01, 02 and W1 in the statement.
    EXPECT_EQ(eval(QStringLiteral("WHName('', '', '')")), QStringLiteral("Main Store"));
    EXPECT_EQ(db.asked.last(), QStringLiteral("SELECT WHNAME FROM SYSWH WHERE CO = '01' AND BRANCH = '02' AND WH = 'W1'"));
    // In the expression '0''1' stands for the text 0'1, and its quote must be doubled again in the
    // SQL text. The returned name does not matter here, only the statement.
    eval(QStringLiteral("WHName('0''1', 'B', 'X')"));
    EXPECT_EQ(db.asked.last(), QStringLiteral("SELECT WHNAME FROM SYSWH WHERE CO = '0''1' AND BRANCH = 'B' AND WH = 'X'"));

    // The balance is the sum of all the ageing columns of the row: 100.5 + 20 + 3 + 1 = 124.5. The
    // period is passed as an integer but appears as quoted text in the statement.
    db.answer = makeSet({QStringLiteral("DCURR"), QStringLiteral("D030"), QStringLiteral("D060"), QStringLiteral("D090"),
                         QStringLiteral("D120"), QStringLiteral("D150"), QStringLiteral("D180"), QStringLiteral("DOver")},
                        {{100.5, 20, 3, 0, 0, 0, 0, 1}});
    EXPECT_EQ(eval(QStringLiteral("GetDebtorBalance('D001', 202401)")), QStringLiteral("124.5"));
    EXPECT_EQ(db.asked.last(), QStringLiteral("SELECT * FROM DEBBALANCE WITH (NOLOCK) WHERE CO = '01' AND BRANCH = '00' "
                                              "AND ACCOUNT = 'D001' AND AP = '202401'"));

    db.answer = makeSet({QStringLiteral("TenderDesc")}, {{QStringLiteral("Credit Card")}});
    EXPECT_EQ(eval(QStringLiteral("GetTenderType3")), QStringLiteral("Credit Card"));
    EXPECT_EQ(db.asked.last(), QStringLiteral("SELECT TenderDesc FROM SYSTender WITH (NOLOCK) WHERE CO = '01' AND TenderType = 'CC'"));

    // The answer has a column but no row. A message that is not found gives an empty text, which
    // must stay distinct from the error text of a failed query.
    db.answer = makeSet({QStringLiteral("MSGTEXT")}, {});
    EXPECT_EQ(eval(QStringLiteral("GetMessage('TIL', 'M1')")), QString());
    EXPECT_EQ(db.asked.last(), QStringLiteral("SELECT MSGTEXT FROM SYSMESSAGE WHERE CO = '01' AND BRANCH = '02' "
                                              "AND MODCODE = 'TIL' AND MSGCODE = 'M1'"));

    // Server errors: an error text for the message and branch look-ups,
    // the fallback for the others.
    db.fail = true;
    EXPECT_EQ(eval(QStringLiteral("GetMessage('TIL', 'M1')")), QStringLiteral("ERROR : Invalid object name"));
    EXPECT_EQ(eval(QStringLiteral("GetDBBranchName('', '')")), QStringLiteral("ERROR : Invalid object name"));
    EXPECT_EQ(db.asked.last(), QStringLiteral("SELECT BRName FROM SYSBranch WHERE CO = '01' AND Branch = '02'"));
    EXPECT_EQ(eval(QStringLiteral("WHName('', '', '')")), QString());
    EXPECT_EQ(eval(QStringLiteral("GetDebtorBalance('D001', 1)")), QStringLiteral("0"));
    EXPECT_EQ(eval(QStringLiteral("GetTenderType1")), QString());
    // The connection is still set to fail, so a query sent by mistake would show both in the count
    // and as an error text in the result.
    const int before = int(db.asked.size());
    EXPECT_EQ(eval(QStringLiteral("GetMessage('', 'M1')")), QString());
    EXPECT_EQ(int(db.asked.size()), before) << "an empty module code asks nothing";
}

}  // namespace

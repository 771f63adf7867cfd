// RPS024 vouchers list, driven through its form on the demo: the vouchers
// of each criteria case against the voucher table read on its own, with
// the total of the document that paid each out; the totals per voucher
// type (in the detail form too); the detail form's lines against the paying
// documents' lines; the per-day time window; a failed read ends the run.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <QCheckBox>
#include <map>
#include <set>

using namespace tilltest;

namespace {

// Selects and totals the vouchers in C++ and compares them with the report's summary and detail
// forms. A Criteria value describes one filled-in form: expected() applies it to the voucher
// table, while form() types it into the real form and run() also prints that. Its defaults pick
// all vouchers of three days, so a test names just the fields it changes, in the order they are
// declared here. Printing fills the fixture's rows, result and criteria, with the totals per type
// in a second data set read by reportedTotals(). Some tests add rows or drop a table before
// printing.
struct Criteria {
    const char* login = "HO";
    const char* branch = "*ALL*";
    const char* from = "2024/03/03";
    const char* fromTime = "00:00:00";
    const char* to = "2024/03/05";
    const char* toTime = "00:00:00";
    const char* account = "";
    const char* status = "A";
    const char* type = "A";
    const char* cashed = "A";
    const char* paidDate = "";
    const char* till = "";
    const char* report = "S";
};

// paidDoc is empty while a voucher is unpaid, and docTotal stays 0 when no paying document is
// found.
struct Voucher {
    QString no, type, paidTxTp, paidDoc;
    double amount = 0, docTotal = 0;
};

class Rps024 : public ReportFormTest {
protected:
    // The vouchers the criteria select, read and filtered here.
    std::vector<Voucher> expected(const Criteria& c) {
        std::map<QString, double> docTotals;  // source branch|type|number
        for (const Row& h : rowsOf("SELECT SourceBranch, TxTp, DocNo, TotalIncl FROM DOCHeader WHERE CO = '01'"))
            docTotals[h.s("SourceBranch") + "|" + h.s("TxTp") + "|" + h.s("DocNo")] = h.d("TotalIncl");
        // Each field has its own value for "no filter", such as "*ALL*", "A" or an empty text, and
        // the caller passes the one that belongs to the field.
        const auto given = [](const char* v, const char* none) { return QString(v) != none; };
        std::vector<Voucher> out;
        for (const Row& v : rowsOf("SELECT * FROM POSVouchers WHERE CO = '01'")) {
            const QString time = v.s("DTOTime");
            if (given(c.branch, "*ALL*") && v.s("VoucherBranch") != c.branch) continue;
            // The dates have no neutral value and are always applied. Both ends count, and
            // yyyy/mm/dd text compares in date order.
            if (v.s("DateCreated") < c.from || v.s("DateCreated") > c.to) continue;
            // The time is compared apart from the date, so the window holds on each day. With
            // 08:00:00 to 12:00:00 over 3 to 5 March, a voucher of 4 March at 09:00:00 stays and
            // one at 15:00:00 goes.
            if (given(c.fromTime, "00:00:00") && time < c.fromTime) continue;
            // "00:00:00" as the end time means no upper limit; taken as a time it would shut out
            // nearly the whole day.
            if (given(c.toTime, "00:00:00") && time > c.toTime) continue;
            if (given(c.account, "") && v.s("Account") != c.account) continue;
            if (given(c.status, "A") && v.s("Status") != c.status) continue;
            if (given(c.type, "A") && v.s("VoucherType") != c.type) continue;
            if (given(c.cashed, "A") && v.s("Cashed") != c.cashed) continue;
            if (given(c.paidDate, "") && v.s("PaidDate") != c.paidDate) continue;
            if (given(c.till, "") && v.s("TillNo") != c.till) continue;
            // The voucher's branch is matched with the document's SourceBranch. It belongs in the
            // key because the same type and number can occur at two branches.
            const QString key = v.s("VoucherBranch") + "|" + v.s("PaidTxTp") + "|" + v.s("PaidDocNo");
            out.push_back({v.s("VoucherNo"), v.s("VoucherType"), v.s("PaidTxTp"), v.s("PaidDocNo"), v.d("Amount"),
                           docTotals.count(key) ? docTotals[key] : 0});
        }
        // The summary test compares row by row at the same index, so this order has to be the
        // report's own order, by voucher number.
        std::sort(out.begin(), out.end(), [](const Voucher& a, const Voucher& b) { return a.no < b.no; });
        return out;
    }
    // The totals row: the amounts of the typed vouchers, per type.
    static std::vector<double> typeTotals(const std::vector<Voucher>& vouchers) {
        std::vector<double> t(6, 0);
        // The position of the type letter picks the slot: "G" adds to slot 0 and "C" to slot 2. A
        // type outside the six letters, such as "W", gives -1 and adds to no total. The letters
        // must stay in the order of the column names read in reportedTotals().
        for (const Voucher& v : vouchers)
            if (const int i = QString("GTCRPE").indexOf(v.type); i >= 0) t[size_t(i)] += v.amount;
        return t;
    }
    // Returns the filled form without printing it, so that a test can print it twice or expect a
    // refusal. Every field is written, which keeps the form's own starting values out of the
    // result.
    std::unique_ptr<TfrmReportBase> form(const Criteria& c) {
        logIn(c.login);
        auto f = open("RPS024");
        // A branch user's combo is disabled and already stands on that user's branch, so a choice
        // is made only where the form allows one.
        if (f->Combo("cmbBranch")->isEnabled()) choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edFromTime")->setText(c.fromTime);
        f->Edit("edToDate")->setText(c.to);
        f->Edit("edToTime")->setText(c.toTime);
        f->Edit("edAccount")->setText(c.account);
        choose(*f, "cmbStatus", c.status);
        choose(*f, "cmbVoucherType", c.type);
        choose(*f, "cmbCashed", c.cashed);
        f->Edit("edPaidDate")->setText(c.paidDate);
        f->Edit("edTillNo")->setText(c.till);
        choose(*f, "cmbReportType", c.report);
        return f;
    }
    // The form is gone when this returns; what it printed stays in the fixture's members until the
    // next print.
    void run(const Criteria& c, bool pdf = false) {
        auto f = form(c);
        ASSERT_TRUE(print(*f, pdf)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    }
    std::vector<double> reportedTotals() const {
        std::vector<double> t;
        // A missing totals set, or one without exactly one row, gives an empty list.
        // expectTotals() then fails on the size instead of reading values that are not there.
        if (!result.data[1] || result.data[1]->rowCount() != 1) return t;
        for (const char* c : {"Gift", "Charity", "Change", "Returns", "Pension", "Empty"}) t.push_back(result.data[1]->value(0, c).toDouble());
        return t;
    }
};

void expectTotals(const std::vector<double>& got, const std::vector<double>& want) {
    // The sizes must agree before the loop, which indexes both lists by the length of the wanted
    // one.
    ASSERT_EQ(got.size(), want.size()) << "one totals row of six";
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.005) << "total of type " << "GTCRPE"[i];
}

TEST_F(Rps024, SummaryListsTheVouchersOfEachCriterion) {
    const Criteria cases[] = {
        {},
        {.branch = "02"},
        {.status = "P"},
        {.type = "G"},
        {.cashed = "Y"},
        {.paidDate = "2024/03/04"},
        {.till = "02"},
        {.account = "OBR001"},
        {.from = "2024/03/04", .to = "2024/03/04"},
        {.login = "01", .type = "C"},
        // The window of each day: 08:00 to 12:00 on every day of the range.
        {.fromTime = "08:00:00", .toTime = "12:00:00"},
        {.fromTime = "14:00:00"},
    };
    for (const Criteria& c : cases) {
        SCOPED_TRACE(QStringLiteral("login %1 branch %2 %3 %4..%5 %6 status %7 type %8 cashed %9 paid %10 till %11 account %12")
                         .arg(c.login, c.branch, c.from, c.fromTime, c.to, c.toTime, c.status, c.type, c.cashed)
                         .arg(c.paidDate, c.till, c.account)
                         .toStdString());
        // User 01 sees only branch 01 although the case leaves the branch at "*ALL*", so the
        // expectation is built with that branch. Only the type is carried over; a further field
        // set in a case for this user would have to be added here as well.
        const auto exp = expected(QString(c.login) == "01" ? Criteria{.branch = "01", .type = c.type} : c);
        // An empty expectation would leave the rows of a case with nothing to compare.
        ASSERT_FALSE(exp.empty()) << "the demo has vouchers for every case";
        run(c);
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            EXPECT_EQ(value(rows, r, "VoucherNo"), exp[size_t(r)].no) << "in voucher-number order";
            EXPECT_NEAR(rows.value(r, "Amount").toDouble(), exp[size_t(r)].amount, 1e-9);
            EXPECT_NEAR(rows.value(r, "DocTotalIncl").toDouble(), exp[size_t(r)].docTotal, 0.005) << exp[size_t(r)].no.toStdString();
            // The summary has one row per voucher and leaves the document-line columns blank.
            EXPECT_EQ(value(rows, r, "StockCode"), "");
        }
        expectTotals(reportedTotals(), typeTotals(exp));
    }
}

// Shows that each criterion removes at least one voucher from the default selection. If one
// removed none, the summary test would pass even when the form ignored that field.
TEST_F(Rps024, TheCasesAreDiscriminating) {
    const auto all = expected({});
    for (const Criteria& c : {Criteria{.branch = "02"}, Criteria{.status = "P"}, Criteria{.type = "G"}, Criteria{.cashed = "Y"},
                              Criteria{.paidDate = "2024/03/04"}, Criteria{.till = "02"}, Criteria{.account = "OBR001"},
                              Criteria{.fromTime = "08:00:00", .toTime = "12:00:00"}})
        EXPECT_LT(expected(c).size(), all.size());
    // The time window keeps vouchers of all three days.
    std::set<QString> days;
    for (const Row& v : rowsOf("SELECT DateCreated FROM POSVouchers WHERE DTOTime >= '08:00:00' AND DTOTime <= '12:00:00' AND "
                               "DateCreated BETWEEN '2024/03/03' AND '2024/03/05'"))
        days.insert(v.s("DateCreated"));
    // With vouchers inside the window on each of the three dates, the per-day rule is exercised on
    // the middle day as well as on the first and last.
    EXPECT_EQ(days.size(), 3u);
}

TEST_F(Rps024, CriteriaLinesNameEveryChoice) {
    // The from time is entered as 08:00 and expected back as 08:00:00, so the form has to fill in
    // the seconds. The combined choices must still match at least one voucher, because a print
    // that finds none is refused.
    run({.branch = "01", .fromTime = "08:00", .account = "OBR001", .cashed = "Y", .paidDate = "2024/03/04", .till = "02"});
    const QStringList want{"Voucher Branch=01 - ", "Status=A - All Vouchers", "Voucher Type=A - All Voucher Types",
                           "Generated From=2024/03/03 - 08:00:00", "Generated TO=2024/03/05 - 00:00:00", "Account=OBR001",
                           "Cashed=Y - Yes", "Paid Date=2024/03/04", "Till No.=02"};
    // Only the start of each line is compared, which leaves room for text that follows, such as
    // the name after the branch code.
    for (const QString& w : want)
        EXPECT_TRUE(std::any_of(criteria.begin(), criteria.end(), [&](const QString& c) { return c.startsWith(w); }))
            << w.toStdString() << " in " << criteria.join(", ").toStdString();
}

TEST_F(Rps024, DetailListsThePayingDocumentsLinesAndStillTotalsTheTypes) {
    const Criteria c{.report = "D"};
    const auto exp = expected(c);
    run(c);
    std::map<QString, int> lineCount;  // type|number of the paying document
    for (const Row& l : rowsOf("SELECT D.TxTp, D.DocNo FROM DOCDetails D WHERE D.CO = '01' AND D.DocNo LIKE '89%'"))
        ++lineCount[l.s("TxTp") + "|" + l.s("DocNo")];
    int want = 0, unpaid = 0;
    for (const Voucher& v : exp) {
        // Indexing gives 0 for a document that has no counted lines, and for an unpaid voucher,
        // whose key has no number.
        const int n = lineCount[v.paidTxTp + "|" + v.paidDoc];
        // A voucher takes one row per line of its paying document, or a single row if there are no
        // lines. Three vouchers with 4, 1 and 0 lines make 4 + 1 + 1 = 6 rows.
        want += n ? n : 1;
        unpaid += v.paidDoc.isEmpty();
    }
    // Without an unpaid voucher in the range, the checks on rows without lines would prove
    // nothing.
    ASSERT_GT(unpaid, 0);
    ASSERT_EQ(rows.rowCount(), want);
    int lineRows = 0, bare = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const bool hasLine = !value(rows, r, "StockCode").isEmpty();
        lineRows += hasLine;
        // A row counts as bare only if it has neither a line nor a paying document. A paid voucher
        // whose document has no lines is not counted, so the number must equal that of the unpaid
        // vouchers.
        if (!hasLine && value(rows, r, "PaidDocNo").isEmpty()) {
            ++bare;
            EXPECT_EQ(rows.value(r, "DocTotalIncl").toDouble(), 0) << "an unpaid voucher has no document total";
        }
        if (hasLine) {
            const QString link = value(rows, r, "LinkCode");
            // The printed code is the link code where the line has one, otherwise the stock code.
            EXPECT_EQ(value(rows, r, "PrintCode"), link.isEmpty() ? value(rows, r, "StockCode") : link);
        }
    }
    EXPECT_GT(lineRows, 0);
    EXPECT_EQ(bare, unpaid);
    // Each voucher counts once, however many lines its document has.
    expectTotals(reportedTotals(), typeTotals(exp));
    EXPECT_EQ(request.repName, "RPS024A");
}

// The same document number stands at two branches: each voucher lists the
// lines of the document at its own branch, not those of the other one.
TEST_F(Rps024, EachVoucherListsTheLinesOfItsOwnBranchsDocument) {
    const Criteria c{.report = "D"};
    // Finds vouchers of the default dates whose paying document exists at their own branch and has
    // lines. The first by number serves as the original for the copies.
    const std::vector<Row> paid = rowsOf(
        "SELECT V.VoucherBranch, V.VoucherNo, V.PaidTxTp, V.PaidDocNo FROM POSVouchers V WHERE V.CO = '01' AND V.DateCreated >= '" +
        QString(c.from) + "' AND V.DateCreated <= '" + QString(c.to) +
        "' AND EXISTS (SELECT 1 FROM DOCDetails D INNER JOIN DOCHeader H ON H.CO = D.CO AND H.Branch = D.Branch AND H.TxTp = D.TxTp "
        "AND H.DocNo = D.DocNo WHERE H.CO = V.CO AND H.SourceBranch = V.VoucherBranch AND H.TxTp = V.PaidTxTp AND H.DocNo = "
        "V.PaidDocNo) ORDER BY V.VoucherNo");
    ASSERT_FALSE(paid.empty());
    const QString branch = paid.front().s("VoucherBranch"), txTp = paid.front().s("PaidTxTp"), doc = paid.front().s("PaidDocNo");
    // Any branch other than the original's will do: 03 if the voucher is from 02, otherwise 02.
    const QString other = branch == "02" ? "03" : "02";
    // A copy of the voucher and of its document, with lines of its own, at the other branch.
    const auto copy = [&](const QString& table, const QString& where, const std::map<QString, QString>& set) {
        QStringList names, values;
        // The condition is never true, so the query returns the column list without any rows. The
        // copy thus covers whatever columns the table has.
        const auto shape = company("SELECT * FROM " + table + " WHERE 1 = 0");
        for (const auto& col : shape.columns()) {
            // RecID is left out of the insert, so the copy does not repeat the original's value.
            if (col.name.compare("RecID", Qt::CaseInsensitive) == 0) continue;
            names << "[" + col.name + "]";
            // This lookup is case-sensitive, so the keys of set must be spelled like the columns;
            // a key that matches none would leave the original value in place unnoticed.
            const auto v = set.find(col.name);
            // Replacements are SQL expressions, not plain values: a text has to bring its own
            // quotes, and 'ZZ' + [VoucherNo] is worked out by the database.
            values << (v == set.end() ? "[" + col.name + "]" : v->second);
        }
        company("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " + table + " WHERE " + where);
    };
    const QString q = "'" + other + "'";
    const QString ofDoc = "CO = '01' AND SourceBranch = '" + branch + "' AND TxTp = '" + txTp + "' AND DocNo = '" + doc + "'";
    copy("DOCHeader", ofDoc, {{"Branch", q}, {"SourceBranch", q}});
    // The inner query asks for the original source branch, so the header copied just before is not
    // picked up. Every copied line gets the same stock code, which marks it as belonging to the
    // other branch.
    copy("DOCDetails", "CO = '01' AND Branch IN (SELECT Branch FROM DOCHeader WHERE " + ofDoc + ") AND TxTp = '" + txTp +
                           "' AND DocNo = '" + doc + "'",
         {{"Branch", q}, {"SourceBranch", q}, {"StockCode", "'ZZCLASH'"}, {"Description1", "'A line of the other branch'"}});
    // The copied voucher needs a number of its own, since the rows are told apart by voucher
    // number below.
    copy("POSVouchers", "CO = '01' AND VoucherNo = '" + paid.front().s("VoucherNo") + "' AND VoucherBranch = '" + branch + "'",
         {{"VoucherBranch", q}, {"VoucherNo", "'ZZ' + [VoucherNo]"}});
    // ofDoc is cut at " AND " and each condition gets the prefix H., giving H.CO = '01' AND
    // H.SourceBranch = ... and so on. Without the prefix, column names found in both tables would
    // be ambiguous.
    const int lines = int(rowsOf("SELECT D.DocNo FROM DOCDetails D INNER JOIN DOCHeader H ON H.CO = D.CO AND H.Branch = D.Branch AND "
                                 "H.TxTp = D.TxTp AND H.DocNo = D.DocNo WHERE H." + ofDoc.section(" AND ", 0, 0) + " AND H." +
                                 ofDoc.section(" AND ", 1).replace(" AND ", " AND H."))
                          .size());
    ASSERT_GT(lines, 0);
    run(c);
    QStringList mine, theirs;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString no = value(rows, r, "VoucherNo");
        if (no == paid.front().s("VoucherNo")) mine << value(rows, r, "StockCode");
        if (no == "ZZ" + paid.front().s("VoucherNo")) theirs << value(rows, r, "StockCode");
    }
    // For a document of 3 lines, 3 rows are expected. A match on type and number alone would list
    // the lines of both branches, 6 rows.
    EXPECT_EQ(mine.size(), lines) << "the voucher of branch " << branch.toStdString() << " lists its document's lines only";
    EXPECT_FALSE(mine.contains("ZZCLASH")) << "a line of branch " << other.toStdString() << "'s document under branch "
                                           << branch.toStdString() << "'s voucher";
    // The list constructor makes as many copies of the code as there are lines, so both the number
    // of rows and their origin are checked.
    EXPECT_EQ(theirs, QStringList(lines, "ZZCLASH")) << "the other branch's voucher lists its own document's lines";
}

TEST_F(Rps024, TwoRunsInOneFormGiveTheSameTotals) {
    auto f = form({});
    ASSERT_TRUE(print(*f));
    const auto first = reportedTotals();
    // The second print reuses the form object. Totals kept in the form and not reset between
    // prints would come out doubled here.
    ASSERT_TRUE(print(*f));
    expectTotals(reportedTotals(), first);
    // A VIP-redeem voucher is listed but in no total.
    const auto vip = expected({.type = "W"});
    ASSERT_FALSE(vip.empty());
    run({.type = "W"});
    EXPECT_EQ(rows.rowCount(), int(vip.size()));
    // Six zeros are expected, not an empty list: the totals row has to be there even when no
    // listed voucher belongs to it.
    expectTotals(reportedTotals(), std::vector<double>(6, 0));
}

TEST_F(Rps024, BranchComboFollowsTheUsersCategory) {
    logIn("HO");
    auto ho = open("RPS024");
    EXPECT_TRUE(ho->Combo("cmbBranch")->isEnabled());
    EXPECT_EQ(ho->Combo("cmbBranch")->currentIndex(), 0) << "head office starts at all branches";
    EXPECT_EQ(ho->Combo("cmbBranch")->currentText(), "*ALL* - Y");
    // The category is taken from the login, so the second form must be opened after it. form()
    // relies on the disabled combo checked here when it skips the branch choice.
    logIn("02");
    auto own = open("RPS024");
    EXPECT_FALSE(own->Combo("cmbBranch")->isEnabled());
    EXPECT_TRUE(own->Combo("cmbBranch")->currentText().startsWith("02")) << own->Combo("cmbBranch")->currentText().toStdString();
}

TEST_F(Rps024, RefusalsNameTheField) {
    // Each case spoils one thing in an otherwise valid default form. A from date of 2024/03/06,
    // for instance, lies after the default to date of 2024/03/05.
    const struct {
        Criteria c;
        const char* message;
    } cases[] = {{{.from = ""}, "Enter the Generated From Date"},
                 {{.to = ""}, "Enter the TO Date"},
                 {{.from = "2024/03/06"}, "From Date CANNOT BE AFTER the To Date"},
                 {{.fromTime = "25:00"}, "The From Time is not a time of day (hh:mm:ss)"},
                 {{.toTime = "noon"}, "The To Time is not a time of day (hh:mm:ss)"},
                 {{.from = "2030/01/01", .to = "2030/01/02"}, "NO Data Found for Selected Date Range"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.message);
        // Each case gets a new form, so no field spoiled by an earlier case carries over.
        auto f = form(k.c);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, k.message);
        // A refusal has to come before the report is started, so the run count stays 0.
        EXPECT_EQ(runs, 0);
    }
}

TEST_F(Rps024, AFailedLineReadEndsTheRun) {
    // Only the line table is dropped, so the vouchers themselves can still be read and the failure
    // comes with the lines. The detail form is chosen because it lists those lines.
    company("DROP TABLE DOCDetails");
    auto f = form({.report = "D"});
    EXPECT_FALSE(print(*f)) << "no report on vouchers without their lines";
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("SQL Error on Table: DOCDetails :-")) << sg_RecordedDialogs().join("\n").toStdString();
}

TEST_F(Rps024, ThePdfsShowHeadingCriteriaRowsAndTotals) {
    run({}, true);
    EXPECT_TRUE(pdfText.contains("Vouchers List")) << pdfText.left(400).toStdString();
    EXPECT_TRUE(pdfText.contains("Voucher Type"));
    EXPECT_TRUE(pdfText.contains("Sarah O'Neill"));
    EXPECT_TRUE(pdfText.contains("Totals by type"));
    // The totals row prints its figures: the gift vouchers' total among them.
    const QString gift = QString::number(reportedTotals().at(0), 'f', 2);
    // The PDF puts a space before the last three whole digits: 12345.00 is searched as "12
    // 345.00", while 999.99 has six characters and stays as it is. One space is inserted, which is
    // enough for totals below a million.
    EXPECT_TRUE(pdfText.contains(gift.size() > 6 ? gift.left(gift.size() - 6) + " " + gift.right(6) : gift)) << gift.toStdString();
    run({.report = "D"}, true);
    EXPECT_TRUE(pdfText.contains("Vouchers List (Line Items)")) << pdfText.left(400).toStdString();
    EXPECT_TRUE(pdfText.contains("Lines of voucher"));
    EXPECT_TRUE(pdfText.contains("Gift"));
}

}  // namespace

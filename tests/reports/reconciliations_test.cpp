// RPS062 credit notes and RPS065 air-time (VAS) reconciliation, driven
// through their forms on the demo: every return line with its reason and
// what the slip it names sold of the item, and per day, till and voucher the
// air time's cost, each worked out here from the document lines.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <cmath>
#include <map>

using namespace tilltest;

namespace {

// Rounds to cents, halves away from zero. Where it is applied matters: expectedVas rounds each
// line's amount before adding it, so the sums can differ from rounding a finished total once.
double round2(double v) { return std::round(v * 100) / 100; }

class Reconciliations : public ReportFormTest {
protected:
    // The base set-up runs first so the rights and the parameter set here are the ones in force.
    // With the cost right at "N" the RPS065 cost columns come back null, and parameter 154 holds
    // the stock code by which the report picks its air-time lines.
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
        setParameter("SYS", 154, "VASAIRTIME");
    }
};

// ---- RPS062 ----

struct SlipItem {
    double qty = 0;
    // Starts above any line number in use, so the first line read always replaces it and brings
    // its price along.
    int firstLine = 1 << 30;
    QString price;
};

// Each return line as "DocNo|StockCode|Quantity|reason|InvQty|InvPrice": the
// reason's description ("" when the code list lacks it), and of the slip the
// return names the item's quantity and its first line's price (empty when
// the slip does not hold the item, 0 when the return names no slip).
QStringList expectedReturns(const QString& branch, const QString& from, const QString& to, const QString& reason) {
    // Keyed by code, so a return whose code is not in the map gets an empty description instead of
    // being dropped.
    std::map<QString, QString> reasons;
    for (const Row& c : rowsOf("SELECT Code, Description FROM SysCodeMaster WHERE CO = '01' AND CodeType = 'POSCNR'"))
        reasons[c.s("Code")] = c.s("Description");
    // The outer join keeps detail lines that have no header, with a null DeliveryMethod; an inner
    // join would drop them from the expectation. Nothing is filtered by date or branch yet,
    // because a slip may be older than the range its return falls in.
    const auto lines = rowsOf("SELECT D.*, H.DeliveryMethod FROM DOCDetails D LEFT OUTER JOIN DOCHeader H ON H.CO = D.CO AND "
                              "H.SourceBranch = D.SourceBranch AND H.TxTp = D.TxTp AND H.DocNo = D.DocNo AND H.Account = D.Account "
                              "WHERE D.CO = '01'");
    // First pass: totals every document's items, so that the second pass can look up a slip
    // wherever it stands in the result.
    std::map<QString, SlipItem> slips;
    for (const Row& l : lines) {
        // The first use of a key creates an entry with quantity 0. Account and LinkCode are part
        // of the key, so the same item under another link code or account is summed apart.
        SlipItem& s = slips[QStringList{l.s("SourceBranch"), l.s("TxTp"), l.s("DocNo"), l.s("StockCode"), l.s("LinkCode"), l.s("Account")}.join("|")];
        s.qty += l.d("Quantity");
        if (l.d("LineNo") < s.firstLine) {
            s.firstLine = int(l.d("LineNo"));
            // Kept as text made by QString::number, the same conversion the test applies to the
            // report's values, so both sides are cut to the same six significant digits.
            s.price = QString::number(l.d("PriceIncl"));
        }
    }
    QStringList out;
    for (const Row& l : lines) {
        // Second pass: the branch and date limits apply to the return itself, not to the slip it
        // names.
        if (!isReturn(l.s("TxTp")) || (branch != "*ALL*" && l.s("SourceBranch") != branch) || !inRange(l.s("TranDate"), from, to)) continue;
        // Compares the reason's code, not its description, so a code the list lacks can still be
        // selected.
        if (reason != "*ALL*" && l.s("DeliveryMethod") != reason) continue;
        // These zeros stand only when the return names no slip. A named slip that lacks the item
        // turns them into empty strings below, and the two cases must stay distinct.
        QString invQty = "0", invPrice = "0";
        if (!l.s("BaseRef").isEmpty()) {
            // The same six parts in the same order as the key of the first pass, with the return's
            // BaseType and BaseRef in place of TxTp and DocNo. Changing one key without the other
            // makes every lookup fail.
            const auto it = slips.find(
                QStringList{l.s("SourceBranch"), l.s("BaseType"), l.s("BaseRef"), l.s("StockCode"), l.s("LinkCode"), l.s("Account")}.join("|"));
            invQty = it == slips.end() ? QString() : QString::number(it->second.qty);
            invPrice = it == slips.end() ? QString() : it->second.price;
        }
        const auto r = reasons.find(l.s("DeliveryMethod"));
        out << QStringList{l.s("DocNo"), l.s("StockCode"), QString::number(l.d("Quantity")), r == reasons.end() ? QString() : r->second,
                           invQty, invPrice}
                   .join("|");
    }
    return out;
}

// Runs head office over all branches, a branch user, and two single reasons, and compares the
// printed rows with expectedReturns, which reads the tables without going through the report.
TEST_F(Reconciliations, Rps062ListsEveryReturnLineWithItsReasonAndSlip) {
    const struct {
        const char* login;
        const char* branch;
        const char* from;
        const char* to;
        const char* reason;
    } cases[] = {{"HO", "*ALL*", "2024/03/01", "2024/03/15", "*ALL*"},
                 {"01", "01", "2024/01/01", "2024/03/15", "*ALL*"},
                 {"HO", "*ALL*", "2024/03/01", "2024/03/15", "DMG"},
                 {"HO", "03", "2024/03/01", "2024/03/15", "WRG"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3 reason %4").arg(c.branch, c.from, c.to, c.reason).toStdString());
        const QStringList exp = expectedReturns(c.branch, c.from, c.to, c.reason);
        // The login comes before the form is opened, because the form takes its branch choice from
        // the user who is logged in.
        logIn(c.login);
        auto f = open("RPS062");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbReason", c.reason);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        // Two empty lists would compare equal, so a case that selects no returns must fail here
        // rather than pass unnoticed.
        ASSERT_FALSE(exp.isEmpty());
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Null becomes an empty string and zero becomes "0", as in expectedReturns. The
            // parameter c is a column name and hides the loop's case c inside the lambda.
            const auto num = [&](const char* c) { return rows.value(r, c).isNull() ? QString() : QString::number(rows.value(r, c).toDouble()); };
            got << QStringList{value(rows, r, "DocNo"), value(rows, r, "StockCode"), num("Quantity"), value(rows, r, "CreditNoteReason"),
                               num("InvQty"), num("InvPrice")}
                       .join("|");
            // Neighbouring rows must rise by branch, date and document. Equal keys are allowed
            // since a document can hold several lines, and yyyy/mm/dd dates sort correctly as
            // text.
            if (r > 0) {
                EXPECT_LE((QStringList{value(rows, r - 1, "SourceBranch"), value(rows, r - 1, "TranDate"), value(rows, r - 1, "DocNo")}.join("|")),
                          (QStringList{value(rows, r, "SourceBranch"), value(rows, r, "TranDate"), value(rows, r, "DocNo")}.join("|")));
            }
            if (QString(c.reason) != "*ALL*") { EXPECT_EQ(value(rows, r, "DeliveryMethod"), c.reason); }
        }
        // Sorting both sides leaves the order to the check above, yet still counts duplicates: a
        // line printed twice makes the lists differ.
        EXPECT_EQ(sorted(got), sorted(exp));
        EXPECT_EQ(criteria.filter("Sourcebranch=").size(), 1);
        EXPECT_TRUE(criteria.contains(QString("Date Range=%1 - %2").arg(c.from, c.to)));
    }
}

// Follows four known returns through the report, one for each way the slip lookup and the reason
// lookup can end.
TEST_F(Reconciliations, Rps062TheSlipsQuantityAndItsFirstLinesPrice) {
    logIn("HO");
    auto f = open("RPS062");
    f->Edit("edFromDate")->setText("2024/03/01");
    f->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
    // The slip of the damaged return sold the item twice, line 2 written
    // before line 1 at another price: the price is line 1's.
    const auto line1 = company("SELECT PriceIncl FROM DOCDetails WHERE DocNo = '8800001' AND [LineNo] = 1");
    const auto line2 = company("SELECT PriceIncl FROM DOCDetails WHERE DocNo = '8800001' AND [LineNo] = 2");
    // If both lines had the same price, the check below could not tell which of them the report
    // used.
    ASSERT_NE(line1.value(0, 0).toDouble(), line2.value(0, 0).toDouble());
    int seen = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString doc = value(rows, r, "DocNo"), code = value(rows, r, "StockCode");
        // This branch must come before the one for the document number alone, which takes the
        // remaining line of 8800002.
        if (doc == "8800002" && code == "BLD1001") {
            ++seen;
            // The quantity is the sum over both slip lines, while the price comes from one line
            // only.
            EXPECT_EQ(rows.value(r, "InvQty").toDouble(), 3);
            EXPECT_EQ(rows.value(r, "InvPrice").toDouble(), line1.value(0, 0).toDouble()) << "the price of the slip's first line";
            EXPECT_EQ(value(rows, r, "OriginalDocument"), "POSCSH");
            EXPECT_EQ(value(rows, r, "CreditNoteReason"), "Damaged on delivery");
            EXPECT_EQ(value(rows, r, "Supervisor"), "SUPER2");
            EXPECT_EQ(value(rows, r, "RepName"), "Tom Haddon");
            EXPECT_EQ(value(rows, r, "LineNotes"), "Bag split at the seam");
        } else if (doc == "8800002") {
            ++seen;
            // Null, not 0: zero is kept for returns that name no slip, as with 8800005 below.
            EXPECT_TRUE(rows.value(r, "InvQty").isNull()) << "an item the slip never sold";
            EXPECT_TRUE(rows.value(r, "InvPrice").isNull());
        } else if (doc == "8800004") {
            ++seen;
            EXPECT_EQ(value(rows, r, "CreditNoteReason"), "") << "a reason the code list lacks";
            EXPECT_EQ(value(rows, r, "DeliveryMethod"), "ZZZ");
        } else if (doc == "8800005") {
            ++seen;
            EXPECT_EQ(rows.value(r, "InvQty").toDouble(), 0) << "a return naming no slip";
            EXPECT_EQ(rows.value(r, "InvPrice").toDouble(), 0);
        }
    }
    // Each of the four branches must be met once. Without the count, rows absent from the report
    // would leave their checks unrun and the test would still pass.
    EXPECT_EQ(seen, 4);
}

// A branch user gets the own branch, locked; head office starts on all branches. Each failed date
// check must stop the run and leave its message in slot 1.
TEST_F(Reconciliations, Rps062BranchesAndMessages) {
    logIn("01");
    auto f = open("RPS062");
    EXPECT_EQ(f->Combo("cmbBranch")->currentText().left(2), "01");
    EXPECT_FALSE(f->Combo("cmbBranch")->isEnabled());
    EXPECT_EQ(f->Combo("cmbReason")->currentText(), "*ALL* - All Reasons");
    // Three reasons plus the *ALL* entry make four.
    EXPECT_EQ(f->Combo("cmbReason")->count(), 4) << "the company's three reasons";
    logIn("HO");
    f = open("RPS062");
    EXPECT_EQ(f->Combo("cmbBranch")->currentText(), "*ALL* - All Branches");
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{"", "2024/03/01", "Please Enter a From Date!"},
                 {"2024/03/01", "", "Please Enter a To Date!"},
                 {"2024/03/05", "2024/03/01", "From Date Cannot Exceed The To Date!"}};
    for (const auto& c : cases) {
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, QString(c.message));
    }
    // A No ends the run before the checks.
    sg_SetRecordedAnswer(false);
    // Clears the message of the last case. The fields still hold its reversed dates, so the checks
    // would write a new message if they ran, and an empty slot shows that the No came first.
    sg_ResetStatusMessages();
    EXPECT_FALSE(print(*f));
    EXPECT_TRUE(sg_StatusMessage(1).text.isEmpty());
}

// ---- RPS065 ----

struct Vas {
    // Running sums for one printed row. The unit prices are later divided by lines, so the count
    // must grow with every line added.
    double costIncl = 0, costExcl = 0, qty = 0, vat = 0, totalExcl = 0, total = 0;
    int lines = 0;
    bool returned = false;
};

// Groups the air-time lines by day, till and voucher description, which gives one entry for each
// row the report should print.
std::map<QString, Vas> expectedVas(const QString& branch, const QString& till, const QString& from, const QString& to) {
    std::map<QString, Vas> out;
    for (const Row& l : rowsOf("SELECT * FROM DOCDetails WHERE CO = '01' AND StockCode = 'VASAIRTIME'")) {
        if ((branch != "*ALL*" && l.s("SourceBranch") != branch) || (till != "*ALL*" && l.s("TillNo") != till)) continue;
        if (!inRange(l.s("TranDate"), from, to)) continue;
        // The test builds the same key from the printed row; the order of the parts and the
        // separator must agree in both places.
        Vas& v = out[l.s("TranDate") + "|" + l.s("TillNo") + "|" + l.s("Description1")];
        // Only the cost with VAT is added unrounded; the cost without VAT is rounded line by line.
        v.costIncl += l.d("CostIncl");
        v.costExcl += round2(l.d("CostExcl"));
        v.qty += l.d("Quantity");
        // VAT of one unit, without the quantity: a line of 3 at 10.00 and 8.70 adds 1.30 here, not
        // 3.90.
        v.vat += round2(l.d("CostIncl") - l.d("CostExcl"));
        // Rounded after multiplying by the quantity, so 3 at 8.70 adds 26.10.
        v.totalExcl += round2(l.d("CostExcl") * l.d("Quantity"));
        v.total += l.d("CostIncl") * l.d("Quantity");
        ++v.lines;
        v.returned = v.returned || isReturn(l.s("TxTp"));
    }
    return out;
}

TEST_F(Reconciliations, Rps065TotalsTheAirTimeCostPerDayTillAndVoucher) {
    const struct {
        const char* login;
        const char* branch;
        const char* till;
        const char* from;
        const char* to;
    } cases[] = {{"HO", "*ALL*", "*ALL*", "2024/03/01", "2024/03/15"},
                 {"01", "01", "01", "2024/01/15", "2024/03/15"},
                 {"02", "02", "02", "2023/12/01", "2024/03/15"},
                 {"HO", "02", "*ALL*", "2024/02/01", "2024/02/29"}};
    bool returns = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 till %2 %3..%4").arg(c.branch, c.till, c.from, c.to).toStdString());
        const auto exp = expectedVas(c.branch, c.till, c.from, c.to);
        logIn(c.login);
        auto f = open("RPS065");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbTill", c.till);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        ASSERT_FALSE(exp.empty());
        // Together with the key lookup below, this catches both groups that were left out and rows
        // that were not expected.
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = value(rows, r, "Trandate") + "|" + value(rows, r, "TillNo") + "|" + value(rows, r, "Description1");
            // Has to stop the test on an unknown key, since at() on the next line would throw.
            ASSERT_TRUE(exp.count(key)) << key.toStdString();
            const Vas& v = exp.at(key);
            // The average over lines, not weighted by quantity: lines at 10 and 20 give 15 however
            // many vouchers each sold.
            EXPECT_NEAR(rows.value(r, "RA_Price").toDouble(), v.costIncl / v.lines, 1e-6) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "RA_PriceExcl").toDouble(), v.costExcl / v.lines, 1e-6) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "Qty").toDouble(), v.qty, 1e-6) << key.toStdString();
            // VAT and the total without VAT are sums of amounts rounded to cents, so they are
            // compared to within half a cent.
            EXPECT_NEAR(rows.value(r, "RA_VAT").toDouble(), v.vat, 0.005) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "RA_TotalExcl").toDouble(), v.totalExcl, 0.005) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "RA_Total").toDouble(), v.total, 1e-6) << key.toStdString();
            // Gathered over all the cases, so that the check after the loop can demand that at
            // least one printed row included a return.
            returns = returns || v.returned;
            if (r > 0) { EXPECT_LE(value(rows, r - 1, "Trandate") + value(rows, r - 1, "TillNo"), value(rows, r, "Trandate") + value(rows, r, "TillNo")); }
        }
        EXPECT_TRUE(criteria.contains(QString("Sales Start Date=") + c.from));
        EXPECT_TRUE(criteria.contains(QString("Sales End Date=") + c.to));
        EXPECT_EQ(criteria.filter("Till=").size(), 1);
        EXPECT_EQ(criteria.filter("Branch=").size(), 1);
    }
    EXPECT_TRUE(returns) << "a returned voucher counts as stored";
}

// One line with a quantity above 1 separates the unit VAT from the totals: 10.00 - 8.70 = 1.30, 3
// x 8.70 = 26.10 and 3 x 10.00 = 30.00.
TEST_F(Reconciliations, Rps065UnitVatIsSummedPerLineAndTheTotalIsNotRounded) {
    // Three vouchers at 10.00 with VAT and 8.70 without.
    company("INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, [LineNo], TillNo, StockCode, Description1, Quantity, "
            "CostIncl, CostExcl, TranDate) VALUES ('01', '03', '03', 'POSCSH', '9990001', 1, '09', 'VASAIRTIME', 'Test Voucher', 3, "
            "10, 8.7, '2024/03/02')");
    logIn("03");
    auto f = open("RPS065");
    // The same day at both ends: the range includes its limits, so the inserted line is still
    // found.
    f->Edit("edFromDate")->setText("2024/03/02");
    f->Edit("edToDate")->setText("2024/03/02");
    ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
    int found = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "TillNo") == "09") {
            ++found;
            EXPECT_EQ(rows.value(r, "Qty").toDouble(), 3);
            EXPECT_NEAR(rows.value(r, "RA_VAT").toDouble(), 1.30, 1e-9);
            EXPECT_NEAR(rows.value(r, "RA_TotalExcl").toDouble(), 26.10, 1e-9);
            EXPECT_NEAR(rows.value(r, "RA_Total").toDouble(), 30.00, 1e-9);
        }
    // Till 09 must give one row; none would leave the checks above unrun.
    EXPECT_EQ(found, 1);
}

TEST_F(Reconciliations, Rps065CostRightTheParameterTillsAndMessages) {
    // Overrides the right that SetUp granted, before the form is opened and printed.
    gAllowViewCost = "N";
    logIn("HO");
    auto f = open("RPS065");
    f->Edit("edFromDate")->setText("2024/03/01");
    f->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*f));
    ASSERT_GT(rows.rowCount(), 0);
    // Without the cost right the five cost columns are null rather than 0, while the row and its
    // quantity still appear.
    for (const char* cost : {"RA_Price", "RA_PriceExcl", "RA_VAT", "RA_TotalExcl", "RA_Total"}) EXPECT_TRUE(rows.value(0, cost).isNull()) << cost;
    EXPECT_GT(rows.value(0, "Qty").toDouble(), 0);
    // Without the air-time item the report is empty, though text and payment
    // lines carry no stock code either.
    ASSERT_GT(company("SELECT COUNT(*) FROM DOCDetails WHERE StockCode = '' AND TranDate BETWEEN '2024/03/01' AND '2024/03/15'")
                  .value(0, 0)
                  .toInt(),
              0);
    setParameter("SYS", 154, "");
    // The form was opened before the parameter changed, so the empty result also shows that the
    // parameter is read when the run starts.
    ASSERT_TRUE(print(*f));
    EXPECT_EQ(rows.rowCount(), 0);
    // The tills are the user's branch's.
    logIn("01");
    f = open("RPS065");
    EXPECT_EQ(f->Combo("cmbTill")->currentText(), "*ALL* - ALL TILLS");
    // One entry for all tills plus those of branch 01, counted from the table.
    EXPECT_EQ(f->Combo("cmbTill")->count(), 1 + company("SELECT COUNT(*) FROM POSTillMaster WHERE CO = '01' AND Branch = '01'").value(0, 0).toInt());
    EXPECT_FALSE(f->Combo("cmbBranch")->isEnabled());
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{"", "2024/03/01", "Please Enter The From Date!"},
                 {"2024/03/01", "", "Please Enter The To Date!"},
                 {"2024/03/05", "2024/03/01", "From Date Cannot Exceed To Date!"}};
    // The wording differs slightly from that of RPS062, so each report keeps its own list of
    // messages.
    for (const auto& c : cases) {
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, QString(c.message));
    }
}

// The second argument of print asks for the PDF as well, whose text is then searched. Each
// report's text is checked before the next one is printed, as both use the same pdfText.
TEST_F(Reconciliations, ThePdfsShowHeadingCriteriaRowsAndTotals) {
    logIn("HO");
    auto f = open("RPS062");
    f->Edit("edFromDate")->setText("2024/03/01");
    f->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*f, true)) << result.errorText.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(pdfText.contains("Credit Note Report")) << pdfText.left(400).toStdString() << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Date Range"));
    EXPECT_TRUE(pdfText.contains("Damaged on delivery"));
    EXPECT_TRUE(pdfText.contains("Grand Total"));
    f = open("RPS065");
    f->Edit("edFromDate")->setText("2024/03/01");
    f->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*f, true)) << result.errorText.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(pdfText.contains("Airtime VAS Recon Report")) << pdfText.left(400).toStdString() << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Sales Start Date"));
    EXPECT_TRUE(pdfText.contains("Air Time Voucher Vodacell"));
    EXPECT_TRUE(pdfText.contains("Grand Total"));
}

}  // namespace

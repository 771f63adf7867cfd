// RPS064 rewards reconciliation, driven through its form on the demo: the
// summary's loaded funds, redemptions and loyalty and other net sales, and
// the four detail lists, against the tender lines and documents read and
// classified here; a total that cannot be read ends the run.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <cmath>

using namespace tilltest;

namespace {

// What the tables say for one branch and period. A sum and its list are filled in the same step of
// expected(), so the summary and the detail report are held to the same classification.
struct Expected {
    // Loads and redemptions come from the tender lines in DOCPayments, the loyalty and other sales
    // from the document totals in DOCHeader.
    double loads = 0, loyal = 0, other = 0, redeems = 0;
    QStringList lf, lt, nlt, r;  // the lists' rows, "doc|amount"
};

// Works on the demo's own documents of early 2024 and adds none. The tests compare the report with
// expected(), so they follow the demo's amounts, but they do need the March days to hold loads,
// loyalty sales, returns and redemptions.
class Rps064 : public ReportFormTest {
protected:
    // Reads both tables whole for the company and sorts the rows into measures in C++, first the
    // tenders and then the documents, so that no condition of the report's SQL is repeated here.
    Expected expected(const QString& branch, const QString& from, const QString& to) {
        Expected e;
        // The filter shared by both passes. It goes by SourceBranch unless the branch is *ALL*,
        // and compares yyyy/MM/dd text, which sorts by calendar, with both end dates included.
        const auto mine = [&](const Row& x) {
            return (branch == "*ALL*" || x.s("SourceBranch") == branch) && x.s("TranDate") >= from && x.s("TranDate") <= to;
        };
        for (const Row& p : rowsOf("SELECT * FROM DOCPayments WHERE CO = '01'")) {
            if (!mine(p)) continue;
            const QString t = p.s("TxTp");
            // Loaded funds are tenders with voucher type J or K, on a sale or on a wallet load
            // (POSWLD). The amount is taken as stored, without a sign for the document type.
            if ((isSale(t) || t == "POSWLD") && (p.s("VoucherType") == "J" || p.s("VoucherType") == "K")) {
                e.loads += p.d("Amount");
                e.lf << p.s("DocNo") + "|" + QString::number(p.d("Amount"), 'f', 2);
            }
            if (isSale(t) && p.s("PayCode") == "VC" && p.s("VoucherType") == "I") {
                e.redeems += p.d("Amount");
                e.r << p.s("DocNo") + "|" + QString::number(p.d("Amount"), 'f', 2);
            }
        }
        for (const Row& h : rowsOf("SELECT * FROM DOCHeader WHERE CO = '01'")) {
            // A sign of 0 means the type is not a sale or a return, so the document belongs to
            // neither sales figure.
            if (!mine(h) || saleSign(h.s("TxTp")) == 0) continue;
            // A document is loyal when UField4 contains the scheme's name in either case, and
            // other when it does not. The two groups therefore never overlap and together cover
            // the sales kept above.
            const bool loyal = h.s("UField4").contains("Solstice", Qt::CaseInsensitive);
            // The sign makes returns count against sales: a document of 100 with a sign of -1 goes
            // into both the sum and the list as -100.00.
            const double v = saleSign(h.s("TxTp")) * h.d("TotalIncl");
            (loyal ? e.loyal : e.other) += v;
            (loyal ? e.lt : e.nlt) << h.s("DocNo") + "|" + QString::number(v, 'f', 2);
        }
        return e;
    }
    // The log-in and the branch are separate arguments because on this report a user may pick a
    // branch other than his own. The type is S for the summary or D for the detail lists.
    std::unique_ptr<TfrmReportBase> form(const char* login, const char* branch, const char* type, const char* from, const char* to) {
        logIn(login);
        auto f = open("RPS064");
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbReportType", type);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        return f;
    }
    // Builds entries in the form used by Expected, with two decimals so that equal amounts give
    // equal text. The amount column is a parameter because the tender lists hold Amount and the
    // document lists TotalIncl. Sorting means the row order is not tested.
    static QStringList list(const brt::db::ResultSet& rs, const char* amount) {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << value(rs, r, "DocNo") + "|" + QString::number(rs.value(r, amount).toDouble(), 'f', 2);
        return sorted(out);
    }
};

TEST_F(Rps064, SummaryOfEachBranchAndPeriod) {
    const struct {
        const char* login;
        const char* branch;
        const char* from;
        const char* to;
        bool scheme;  // the period has scheme activity
    } cases[] = {{"HO", "*ALL*", "2024/03/03", "2024/03/05", true},
                 {"01", "01", "2024/03/03", "2024/03/05", true},
                 {"02", "02", "2024/03/04", "2024/03/04", true},
                 {"01", "*ALL*", "2024/02/01", "2024/02/05", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3").arg(c.branch, c.from, c.to).toStdString());
        const Expected e = expected(c.branch, c.from, c.to);
        auto f = form(c.login, c.branch, "S", c.from, c.to);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        // The summary is one row even for the quiet period, where the scheme's amounts may be
        // zero.
        ASSERT_EQ(rows.rowCount(), 1);
        EXPECT_EQ(value(rows, 0, "ShiftStartDate"), c.from);
        EXPECT_EQ(value(rows, 0, "ShiftEndDate"), c.to);
        // Half a cent of tolerance, because the sums are built from doubles on both sides and need
        // not agree to the last digit.
        EXPECT_NEAR(rows.value(0, "LoadFunds").toDouble(), e.loads, 0.005);
        // This figure and the next are also the parts of TotalAmount below, which rounds each to
        // cents before adding. Parts of 10.004 and 20.004 would give 30.00, whereas rounding their
        // sum would give 30.01.
        EXPECT_NEAR(rows.value(0, "LoyaltyAmount").toDouble(), e.loyal, 0.005);
        EXPECT_NEAR(rows.value(0, "NonLoyaltyAmount").toDouble(), e.other, 0.005);
        EXPECT_NEAR(rows.value(0, "Redeems").toDouble(), e.redeems, 0.005);
        // The total is the sum of the two sales totals as printed.
        EXPECT_NEAR(rows.value(0, "TotalAmount").toDouble(),
                    std::round(rows.value(0, "LoyaltyAmount").toDouble() * 100) / 100 +
                        std::round(rows.value(0, "NonLoyaltyAmount").toDouble() * 100) / 100,
                    1e-6);
        // Checks the demo and not the report: a period marked as active must have loads, loyalty
        // sales and redemptions, all nonzero, or the comparisons above would prove little.
        EXPECT_EQ(e.loads != 0 && e.loyal != 0 && e.redeems != 0, c.scheme);
        if (!c.scheme) { EXPECT_NE(e.other, 0) << "a quiet period still has its other sales"; }
        EXPECT_TRUE(criteria.contains(QStringLiteral("Date Range=%1 - %2").arg(c.from, c.to)));
        EXPECT_TRUE(criteria.contains("Report Type=S - Summary"));
    }
}

TEST_F(Rps064, DetailListsEachMeasure) {
    for (const char* branch : {"*ALL*", "02"}) {
        SCOPED_TRACE(branch);
        const Expected e = expected(branch, "2024/03/03", "2024/03/05");
        auto f = form("HO", branch, "D", "2024/03/03", "2024/03/05");
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        // The detail run returns four result sets: rows holds the loaded funds, and entries 1 to 3
        // hold loyalty sales, other sales and redemptions. The three are dereferenced below, so
        // their presence has to be asserted first.
        ASSERT_TRUE(result.data[1] && result.data[2] && result.data[3]);
        EXPECT_EQ(request.repName, "RPS064A");
        EXPECT_EQ(list(rows, "Amount"), sorted(e.lf));
        EXPECT_EQ(list(*result.data[1], "TotalIncl"), sorted(e.lt));
        EXPECT_EQ(list(*result.data[2], "TotalIncl"), sorted(e.nlt));
        EXPECT_EQ(list(*result.data[3], "Amount"), sorted(e.r));
        for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "Name").isEmpty(), false);
    }
}

TEST_F(Rps064, ReturnsWalletLoadsAndVoucherTypes) {
    auto f = form("HO", "01", "D", "2024/03/03", "2024/03/05");
    ASSERT_TRUE(print(*f));
    // A loyalty cash return lowers the loyalty sales: negative in its list.
    const auto& lt = *result.data[1];
    // Counts the returns met, so that the test fails if the period holds none and the sign checks
    // in the loop never ran.
    int returns = 0;
    for (int r = 0; r < lt.rowCount(); ++r)
        if (value(lt, r, "TxTp") == "Cash Refund") {
            ++returns;
            EXPECT_LT(lt.value(r, "TotalExcl").toDouble(), 0);
            EXPECT_LT(lt.value(r, "TotalIncl").toDouble(), 0);
        } else {
            EXPECT_EQ(value(lt, r, "TxTp"), "Cash Sale") << "the type's description";
        }
    EXPECT_GT(returns, 0);
    // Wallet loads are loaded funds (their type has no description here)
    // and never sales; a voucher tender of type J is a load, not a redemption.
    int wallet = 0, viaVoucher = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString doc = value(rows, r, "DocNo");
        // The list shows a description where the document has its type code, and a blank for
        // wallet loads, so the code is looked up in the header by document number.
        const QString type = company("SELECT TxTp FROM DOCHeader WHERE CO = '01' AND DocNo = " + sg_Quoted(doc)).value(0, 0).toString();
        if (type == "POSWLD") {
            ++wallet;
            EXPECT_EQ(value(rows, r, "TxTp"), "");
        } else {
            ++viaVoucher;
            EXPECT_EQ(value(rows, r, "TxTp"), "Cash Sale");
        }
    }
    EXPECT_GT(wallet, 0);
    EXPECT_GT(viaVoucher, 0);
    const auto& redeems = *result.data[3];
    ASSERT_GT(redeems.rowCount(), 0);
    for (int r = 0; r < redeems.rowCount(); ++r) {
        EXPECT_EQ(value(redeems, r, "TxTp"), "POSCSH") << "the redeems keep the type's code";
        // Holds because no document of this branch and period carries both a load and a
        // redemption. One that had both tenders would rightly stand in both lists and break this
        // check, so keep it in mind when changing the demo's sales.
        EXPECT_FALSE(column(rows, "DocNo").contains(value(redeems, r, "DocNo")));
    }
    EXPECT_TRUE(column(redeems, "Name").contains("Thandi O'Reilly")) << "a name with an apostrophe, whole";
}

TEST_F(Rps064, TheDatesAreCheckedAfterTheQuestion) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{"", "2024/03/05", "Enter The From Date!"},
                 {"2024/03/03", "", "Enter The To Date!"},
                 {"2024/03/06", "2024/03/05", "From Date Cannot Exceed The To Date!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears the message left by an earlier case, so that the text compared below comes from
        // this run.
        sg_ResetStatusMessages();
        auto f = form("01", "01", "S", c.from, c.to);
        // The same form is printed twice. Declining must end the run before the dates are looked
        // at; accepting must then reach the check and give its message, which fixes the order of
        // question and check.
        sg_SetRecordedAnswer(false);
        EXPECT_FALSE(print(*f));
        EXPECT_NE(sg_StatusMessage(1).text, c.message) << "declined: nothing checked";
        sg_SetRecordedAnswer(true);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
}

TEST_F(Rps064, AnyUserMayChooseTheBranch) {
    logIn("02");
    auto f = open("RPS064");
    EXPECT_TRUE(f->Combo("cmbBranch")->isEnabled());
    // The log-in branch is preselected, although the box stays open to change.
    EXPECT_TRUE(f->Combo("cmbBranch")->currentText().startsWith("02"));
    EXPECT_EQ(f->Combo("cmbBranch")->itemText(0), "*ALL* - BRANCHES");
}

TEST_F(Rps064, ATotalThatCannotBeReadEndsTheRun) {
    company("DROP TABLE DOCPayments");
    auto f = form("01", "01", "S", "2024/03/03", "2024/03/05");
    EXPECT_FALSE(print(*f)) << "no reconciliation without its loaded funds";
    // Tested for the summary alone. The recorded dialogs are not cleared before the detail run, so
    // its failure is recognised by its own status message instead.
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("064-001")) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_EQ(sg_StatusMessage(1).text, "Unable To Print Solstice Summary Recon Report!");
    // The open form is switched to the detail type and run again; it needs the same tender table
    // and must fail with the wording for that type.
    choose(*f, "cmbReportType", "D");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Unable To Print Solstice Detail Recon Report!");
}

TEST_F(Rps064, ThePdfsShowHeadingCriteriaRowsAndTotals) {
    auto f = form("HO", "*ALL*", "S", "2024/03/03", "2024/03/05");
    ASSERT_TRUE(print(*f, true));
    EXPECT_TRUE(pdfText.contains("Solstice Recon Report")) << pdfText.left(400).toStdString();
    EXPECT_TRUE(pdfText.contains("Date Range"));
    EXPECT_TRUE(pdfText.contains("Loyalty Sales"));
    EXPECT_TRUE(pdfText.contains("Funds loaded less rewards redeemed"));
    choose(*f, "cmbReportType", "D");
    // The second run replaces the summary's PDF text, so the texts below are looked for in the
    // detail report.
    ASSERT_TRUE(print(*f, true));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    for (const char* text : {"Solstice Recon Report (Detail)", "Funds Loaded", "Loyalty Sales", "Non-Loyalty Sales",
                             "Rewards Redeemed", "Thandi O'Reilly", "Total rewards redeemed"})
        EXPECT_TRUE(pdfText.contains(text)) << text << "\n" << pdfText.left(3000).toStdString();
}

}  // namespace

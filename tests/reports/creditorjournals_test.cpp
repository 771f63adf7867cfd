// The discounts received (RCR012) and the transaction journals (RCR013)
// through their forms on the demo, each case against the creditor ledger
// asked directly.
#include "support/ReportFormFixture.h"
#include "core/ui/ModalRunner.h"

#include "core/Dialogs.h"
#include "core/RecordClasses.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/lookups/TfrmBRT001.h"

#include <QCheckBox>
#include <QDate>
#include <QRadioButton>
#include <map>

namespace {

// Each test logs in, opens one of the two forms, sets its criteria and prints it, then compares
// rows and criteria lines with a query on CRDTxans. The case tables carry the settings for the
// form together with the SQL condition those settings should amount to, so a new case needs both.
// The login comes before the form is opened, because the starting branch follows the user. On
// RCR012 the account box has to be left before the account type is chosen, as leaving it can
// change that choice. Ledger amounts get their sign from the DrCr column through signedBy() before
// they are compared.
class CreditorJournals : public ReportFormTest {
protected:
    // One test installs a runner that closes the pick list without a choice. It is removed here,
    // so that a later test does not have its lists closed unasked.
    void TearDown() override {
        sg_SetModalRunner({});
        ReportFormTest::TearDown();
    }
    // The cast gives null when the control is missing or is not a radio button, and callers use
    // the result directly, so the name must be that of a radio button on the form.
    static QRadioButton* radio(TfrmReportBase& f, const char* name) { return qobject_cast<QRadioButton*>(f.Control(name)); }
    // Credits count as positive and everything else as negative: 100 on side C stays 100, and on
    // side D it becomes -100.
    static double signedBy(const QString& drCr, double v) { return drCr == "C" ? v : -v; }
};

TEST_F(CreditorJournals, DiscountsReceivedForEachCriteriaCase) {
    // An empty branch leaves the combo as the login set it. For user 01 that is head office, so
    // the condition asks for SourceBranch 'HO'; for user HO it is all branches, so there is no
    // branch condition and no Branch line. Ticking claims adds the types CRDCLM and CRDCLR to the
    // four discount types.
    struct Case {
        const char* user;
        const char* branch;
        const char* accounts;  // rbTrade, rbNonTrade, rbALL
        bool claims;
        const char* account;
        const char* where;  // on the ledger T and the creditor C
        QStringList lines;
    } cases[] = {
        {"HO", "", "rbTrade", false, "", "T.TxTp IN ('CRDDIS','CRDDRV','CRDREB','CRDRRV') AND C.Trade = 'Y'",
         {"From Date=2023/03/01", "To Date=2024/03/15", "Trade=Yes"}},
        {"HO", "", "rbALL", true, "", "T.TxTp IN ('CRDDIS','CRDDRV','CRDCLM','CRDCLR','CRDREB','CRDRRV')",
         {"Include Claims=YES", "From Date=2023/03/01", "To Date=2024/03/15"}},
        {"HO", "", "rbNonTrade", true, "", "T.TxTp IN ('CRDDIS','CRDDRV','CRDCLM','CRDCLR','CRDREB','CRDRRV') AND C.Trade = 'N'",
         {"Include Claims=YES", "From Date=2023/03/01", "To Date=2024/03/15", "Trade=No"}},
        {"01", "", "rbALL", false, "", "T.SourceBranch = 'HO' AND T.TxTp IN ('CRDDIS','CRDDRV','CRDREB','CRDRRV')",
         {"Branch=HO - Head Office", "From Date=2023/03/01", "To Date=2024/03/15"}},
        {"01", "02", "rbALL", true, "", "T.SourceBranch = '02' AND T.TxTp IN ('CRDDIS','CRDDRV','CRDCLM','CRDCLR','CRDREB','CRDRRV')",
         {"Branch=02 - Riverside", "Include Claims=YES", "From Date=2023/03/01", "To Date=2024/03/15"}},
        {"HO", "", "rbTrade", false, "BOL001", "T.Account = 'BOL001' AND T.TxTp IN ('CRDDIS','CRDDRV','CRDREB','CRDRRV')",
         {"From Date=2023/03/01", "To Date=2024/03/15", "Supplier=BOL001 - Bolton Fasteners", "Trade=Yes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("user ") + c.user + " branch '" + c.branch + "' " + c.accounts + (c.claims ? " claims" : "") +
                     " account '" + c.account + "'");
        logIn(c.user);
        auto form = open("RCR012");
        if (*c.branch) choose(*form, "cmbBranch", c.branch);
        form->Edit("edFromDate")->setText("2023/03/01");
        form->Edit("edToDate")->setText("2024/03/15");
        // The account first: leaving its box chooses the account types again.
        form->Edit("edAccount")->setText(c.account);
        emit form->Edit("edAccount")->editingFinished();
        radio(*form, c.accounts)->setChecked(true);
        qobject_cast<QCheckBox*>(form->Control("chkClaims"))->setChecked(c.claims);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        // The left joins keep a ledger row that has no invoice under its document number; its
        // invoice columns are then NULL and read as 0 below. In the cases that test C.Trade, a row
        // without a creditor record drops out, since NULL equals neither Y nor N.
        const auto want = company(QStringLiteral("SELECT T.Account, T.TranDate, T.DocNo, T.TxTp, T.DrCr, T.Amount, I.Amount AS "
                                                 "InvAmount, I.Balance AS InvBalance FROM CRDTxans T LEFT JOIN CRDMaster C ON "
                                                 "C.CO = T.CO AND C.Branch = T.Branch AND C.Account = T.Account LEFT JOIN CRDTxans "
                                                 "I ON I.CO = T.CO AND I.Branch = T.Branch AND I.DocNo = T.DocNo AND I.TxTp = "
                                                 "'CRDINV' WHERE T.CO = '01' AND T.TranDate >= '2023/03/01' AND T.TranDate <= "
                                                 "'2024/03/15' AND %1 ORDER BY T.Account, T.TranDate")
                                      .arg(c.where));
        // The non-trade case may come back empty, and then the report must be empty too.
        if (QString(c.accounts) != "rbNonTrade") { ASSERT_GT(want.rowCount(), 0) << "the demo has rows for this case"; }
        ASSERT_EQ(rows.rowCount(), want.rowCount());
        // Only the account order is compared row by row. Rows of one account on one date may come
        // in either order, so the full lines are sorted before they are compared.
        EXPECT_EQ(column(rows, "Account"), column(want, "Account"));
        // The discount signed by its side; the invoice's figures the other way.
        const auto line = [](const QString& doc, const QString& date, double discount, double total, double balance) {
            return QStringLiteral("%1|%2|%3|%4|%5").arg(doc, date).arg(discount, 0, 'f', 2).arg(total, 0, 'f', 2).arg(balance, 0, 'f', 2);
        };
        QStringList expected, got;
        for (int r = 0; r < want.rowCount(); ++r) {
            const QString dc = value(want, r, "DrCr");
            // A credit discount of 50 on an invoice of 1000 with 200 still open is expected as 50,
            // -1000 and -200; on the debit side all three signs turn round.
            expected << line(value(want, r, "DocNo"), value(want, r, "TranDate"), signedBy(dc, want.value(r, "Amount").toDouble()),
                             -signedBy(dc, want.value(r, "InvAmount").toDouble()),
                             -signedBy(dc, want.value(r, "InvBalance").toDouble()));
        }
        for (int r = 0; r < rows.rowCount(); ++r)
            got << line(value(rows, r, "DocNo"), value(rows, r, "TranDate"), rows.value(r, "DISCOUNT").toDouble(),
                        rows.value(r, "INVTOT").toDouble(), rows.value(r, "INVBAL").toDouble());
        // Sorting keeps duplicates, so a line listed twice must also be in the ledger twice.
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected);
        EXPECT_EQ(criteria, c.lines);
    }
}

TEST_F(CreditorJournals, DiscountsReceivedStartsOnTradeAccountsAndItsAccountBoxFollowsTheCreditor) {
    logIn("01");
    auto form = open("RCR012");
    EXPECT_TRUE(radio(*form, "rbTrade")->isChecked());
    // The digits in the format are copied as they stand, so this is the first day of the current
    // month: on 2024/03/15 it gives 2024/03/01.
    EXPECT_EQ(form->Edit("edFromDate")->text(), QDate::currentDate().toString("yyyy/MM/01"));
    EXPECT_EQ(form->Edit("edToDate")->text(), sg_GetDate(0));
    QLineEdit* account = form->Edit("edAccount");
    const auto leave = [&](const char* text) {
        account->setText(text);
        emit account->editingFinished();
    };
    // A non-trade creditor leaves the choice; a trade creditor, a blank box
    // and a creditor not found return to trade accounts.
    radio(*form, "rbALL")->setChecked(true);
    leave("SER001");
    EXPECT_EQ(form->Edit("edName")->text(), "Swift Courier Services");
    EXPECT_TRUE(radio(*form, "rbALL")->isChecked());
    leave("BOL001");
    EXPECT_TRUE(radio(*form, "rbTrade")->isChecked());
    // The step before left the choice on trade accounts. It is moved away first, because otherwise
    // a blank box that did nothing would pass as well.
    radio(*form, "rbNonTrade")->setChecked(true);
    leave("");
    EXPECT_TRUE(radio(*form, "rbTrade")->isChecked());
    EXPECT_TRUE(form->Edit("edName")->text().isEmpty());
    radio(*form, "rbALL")->setChecked(true);
    // The runner must be in place before the box is left: NOPE is not on file, so the pick list
    // opens, and it is closed here without a choice.
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT001>([](TfrmBRT001& d) { d.dxExitClick(); }));
    leave("NOPE");
    EXPECT_TRUE(radio(*form, "rbTrade")->isChecked());
    EXPECT_EQ(sg_StatusMessage(1).text, "Account Number Entered was NOT FOUND");

    // A discount on no invoice shows nothing for the invoice.
    account->clear();
    // clear() does not emit editingFinished, so the account types are not reset again and this
    // choice holds until the print.
    radio(*form, "rbALL")->setChecked(true);
    // User 01 can choose all branches here because RCR012 leaves the branch box enabled for a
    // branch user.
    choose(*form, "cmbBranch", "*ALL*");
    form->Edit("edFromDate")->setText("2023/03/01");
    ASSERT_TRUE(print(*form));
    // Set when ADJ107 is met. Without it the loop would pass when the row is not listed at all.
    bool loose = false;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "DocNo") == "ADJ107") {
            loose = true;
            // A NULL also reads as 0.0, so these two lines accept either; the payment date must
            // really be NULL.
            EXPECT_EQ(rows.value(r, "INVTOT").toDouble(), 0.0);
            EXPECT_EQ(rows.value(r, "INVBAL").toDouble(), 0.0);
            EXPECT_TRUE(rows.value(r, "PaymentDue").isNull());
        }
    EXPECT_TRUE(loose) << "the demo has a discount without its invoice";
}

TEST_F(CreditorJournals, JournalsForEachCriteriaCase) {
    // Here the cases carry the sort order as well. Each order begins with TxTp, so debit and
    // credit journals stay apart whatever the sequence.
    struct Case {
        const char* user;
        const char* branch;
        const char* drCr;
        const char* seq;
        const char* unallocated;
        const char* where;
        const char* order;
        QStringList lines;
    } cases[] = {
        {"01", "", "*ALL*", "D", "N", "T.SourceBranch = 'HO'", "T.TxTp, T.TranDate", {"Branch=HO - Head Office", "DEB/CRD=ALL"}},
        {"HO", "*ALL*", "D", "A", "N", "T.TxTp = 'CRDJDR'", "T.TxTp, T.Account", {"DEB/CRD=D - Debit Journals"}},
        {"HO", "*ALL*", "C", "N", "N", "T.TxTp = 'CRDJCR'", "T.TxTp, C.Name", {"DEB/CRD=C - Credits Journals"}},
        {"HO", "*ALL*", "*ALL*", "N", "Y", "T.Balance > 0", "T.TxTp, C.Name", {"DEB/CRD=ALL", "Unallocated Only=Y"}},
        {"HO", "01", "*ALL*", "D", "N", "T.SourceBranch = '01'", "T.TxTp", {"Branch=01 - Millbrook", "DEB/CRD=ALL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("user ") + c.user + " branch '" + c.branch + "' " + c.drCr + " seq " + c.seq + " unallocated " + c.unallocated);
        logIn(c.user);
        auto form = open("RCR013");
        if (*c.branch) choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbDrCr", c.drCr);
        choose(*form, "cmbSequence", c.seq);
        choose(*form, "cmbUnallocated", c.unallocated);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_TRUE(result.ok()) << result.errorText.toStdString();
        const auto want = company(QStringLiteral("SELECT T.Account, T.TxTp, T.DocNo, T.DrCr, T.Amount, T.VATAmount, C.Name FROM "
                                                 "CRDTxans T LEFT JOIN CRDMaster C ON C.CO = T.CO AND C.Branch = T.Branch AND "
                                                 "C.Account = T.Account WHERE T.CO = '01' AND T.TxTp IN ('CRDJDR','CRDJCR') AND "
                                                 "%1 ORDER BY %2")
                                      .arg(c.where, c.order));
        // Branch 01 may have no journals of its own; the comparison then expects no rows.
        if (QString(c.branch) != "01") { EXPECT_GT(want.rowCount(), 0) << "the demo has journals for this case"; }
        ASSERT_EQ(rows.rowCount(), want.rowCount());
        EXPECT_EQ(column(rows, "TXTP"), column(want, "TxTp")) << "debit and credit journals in two blocks";
        // Accounts and names are compared in row order only for the sequence that sorts by them.
        // In the other sequences their order among equal keys is open.
        if (QString(c.seq) == "A") { EXPECT_EQ(column(rows, "ACCOUNT"), column(want, "Account")); }
        if (QString(c.seq) == "N") { EXPECT_EQ(column(rows, "NAME"), column(want, "Name")); }
        // Figures are matched by document number, so row order plays no part. A number that came
        // twice would keep only its last figures, but the row count has been compared already.
        std::map<QString, std::vector<double>> expected, got;
        for (int r = 0; r < want.rowCount(); ++r) {
            const QString dc = value(want, r, "DrCr");
            const double amount = want.value(r, "Amount").toDouble(), vat = want.value(r, "VATAmount").toDouble();
            // The three figures are total, VAT and nett, signed alike: a debit of 115 with VAT of
            // 15 is expected as -115, -15 and -100.
            expected[value(want, r, "DocNo")] = {signedBy(dc, amount), signedBy(dc, vat), signedBy(dc, amount - vat)};
        }
        for (int r = 0; r < rows.rowCount(); ++r) {
            got[value(rows, r, "DOCNO")] = {rows.value(r, "TOTAL").toDouble(), rows.value(r, "VAT").toDouble(),
                                            rows.value(r, "NETT").toDouble()};
            // Only the two journal types are selected, so whatever is not CRDJDR must be described
            // as a credit.
            EXPECT_EQ(value(rows, r, "TXTPDesc"), value(rows, r, "TXTP") == "CRDJDR" ? "Debit Journal" : "Credit Journal");
        }
        EXPECT_EQ(got.size(), expected.size());
        // Every expected document must be found, and with equal sizes that also rules out extra
        // ones.
        for (const auto& [doc, v] : expected) {
            ASSERT_TRUE(got.count(doc)) << doc.toStdString();
            // The tolerance of half a cent absorbs rounding in floating-point sums such as amount
            // less VAT.
            for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[doc][i], v[i], 0.005) << doc.toStdString();
        }
        EXPECT_EQ(criteria, c.lines);
    }
}

TEST_F(CreditorJournals, JournalsLeaveOutConsolidationAccountsOnlyWhenTheParameterShowsTheBox) {
    logIn("HO");
    // CAP001 is marked before either form opens, so the two prints differ in the parameter and not
    // in the data.
    company("UPDATE CRDMaster SET Consolidate = 'Y' WHERE CO = '01' AND Account = 'CAP001'");
    auto hidden = open("RCR013");
    ASSERT_TRUE(print(*hidden));
    // This also shows that CAP001 has journals to list; without that, its absence from the second
    // print would prove nothing.
    EXPECT_TRUE(column(rows, "ACCOUNT").contains("CAP001")) << "no box, no condition";
    auto p = std::make_unique<TParameter>();
    p->ParamCode = "CRD";
    p->ParamNo = 35;
    p->ParamValue = "Y";
    // The list takes ownership, so p is empty afterwards. The parameter is added before the second
    // form is opened, because the box is expected on that form from the start.
    gParameters.push_back(std::move(p));
    auto form = open("RCR013");
    EXPECT_TRUE(qobject_cast<QCheckBox*>(form->Control("chkConsolidate"))->isChecked());
    ASSERT_TRUE(print(*form));
    EXPECT_FALSE(column(rows, "ACCOUNT").contains("CAP001"));
    // Other accounts must remain, so that CAP001 is not missing merely because the report is
    // empty.
    EXPECT_GT(rows.rowCount(), 0);
    EXPECT_FALSE(criteria.join(",").contains("Consol")) << "the condition prints no line";
}

TEST_F(CreditorJournals, BothReportsRenderToPdf) {
    logIn("HO");
    auto rcr012 = open("RCR012");
    radio(*rcr012, "rbALL")->setChecked(true);
    // The end date is left as the form set it; only the start moves back, far enough to take in
    // the demo's discounts.
    rcr012->Edit("edFromDate")->setText("2023/06/01");
    ASSERT_TRUE(print(*rcr012, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    // These texts are checked before the second report is printed, because that print fills the
    // same members again.
    for (const char* s : {"Kestrel Hardware", "Discounts Received", "From Date", "2023/06/01", "Abraham Brick & Block",
                          "Settlement discount", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR012 PDF lacks \"" << s << "\"";
    auto rcr013 = open("RCR013");
    ASSERT_TRUE(print(*rcr013, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    for (const char* s : {"Creditors Journals", "DEB/CRD", "Debit Journal", "Credit Journal", "Cape Timber Mills", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR013 PDF lacks \"" << s << "\"";
}

}  // namespace

// Creditor look-ups and the creditor pick list on the demo.
#include "core/ui/ModalRunner.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "reporting/lookups/SysCrd.h"
#include "reporting/lookups/TfrmBRT001.h"
#include "reporting/lookups/TfrmCodePick.h"
#include "support/SessionFixture.h"

#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class CreditorLookups : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    void SetUp() override {
        ASSERT_NO_THROW(fixture::openDemo(dir_));
        gCreditorBranch = "HO";
        sg_RecordedDialogs().clear();
    }
    void TearDown() override {
        sg_SetModalRunner({});
        gData.Brantel.Close();
        cData.BrantelCommon.Close();
        sg_ResetSession();
    }
    static QStringList accounts(const TfrmBRT001& d) {
        QStringList out;
        for (int r = 0; r < d.Grid()->rowCount(); ++r) out << d.Grid()->item(r, 0)->text();
        return out;
    }
};

TEST_F(CreditorLookups, NameAndSlotsOfTheCreditorShareBranchOnly) {
    QString name;
    crd_GetCreditorName("BOL001", name);
    EXPECT_EQ(name, "Bolton Fasteners");
    EXPECT_EQ(gRetText[2], "CV-BOL001") << "CorvanAccNo";
    EXPECT_EQ(gRetText[7], "Y") << "Trade";
    EXPECT_EQ(gRetText[8], "O") << "Status";
    // A deleted creditor is still found, with its status.
    crd_GetCreditorName("OLD001", name);
    EXPECT_EQ(name, "Old Quarry Supplies");
    EXPECT_EQ(gRetText[8], "X");
    // Outside the share branch: nothing, and the slots are cleared.
    gCreditorBranch = "01";
    crd_GetCreditorName("BOL001", name);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(gRetText[2].isEmpty() && gRetText[8].isEmpty());
}

TEST_F(CreditorLookups, BuyerRebatesAndBalance) {
    QString buyer;
    crd_GetAccountBuyer("ABR001", buyer);
    EXPECT_EQ(buyer, "B01");
    EXPECT_EQ(gRetText[1], "Nadia Brooks");
    EXPECT_EQ(gRetText[2], "B01 - Nadia Brooks");
    // Active agreements only; type S never summed; invoice rebates apart.
    EXPECT_TRUE(crd_GetRebateSummed("BOL001"));
    EXPECT_DOUBLE_EQ(gRetValue[1], 2.5);
    EXPECT_DOUBLE_EQ(gRetValue[2], 1.5);
    EXPECT_TRUE(crd_GetRebateSummed("GRN001"));  // no agreement
    EXPECT_DOUBLE_EQ(gRetValue[1] + gRetValue[2], 0.0);
    // The buckets with a NULL one summed; a period without a row is 0.
    const auto row = gData.Brantel.Execute("SELECT DCurr + D030 FROM CRDBalances WHERE CO = '01' AND Account = 'CAP001' AND AP = 113");
    EXPECT_DOUBLE_EQ(crd_GetCRDBalance("CAP001", 113), row.value(0, 0).toDouble());
    EXPECT_DOUBLE_EQ(crd_GetCRDBalance("CAP001", 100), 0.0);  // before the first period
    QString desc;
    crd_GetClaimDesc("PRICE", desc);
    EXPECT_EQ(desc, "Price difference");
    EXPECT_EQ(gRetText[4], "Y") << "PriceDifference";
    EXPECT_EQ(gRetInteger[1], 6100) << "the ledger account the reason posts to";
}

TEST_F(CreditorLookups, AFailingReadRaisesTheRoutinesMessage) {
    gData.Brantel.Execute("DROP TABLE CRDBalances");
    try {
        crd_GetCRDBalance("CAP001", 113);
        FAIL() << "no error raised";
    } catch (const CrdLookupError& e) {
        EXPECT_TRUE(e.message().startsWith("[SysCrd.crd_GetCRDBalance] SQL Error reading object \"CRDBalances\".\r"))
            << e.message().toStdString();
    }
}

TEST_F(CreditorLookups, PickListStartTextSearchesSelectionAndExit) {
    TfrmBRT001 d;
    d.xStart = "ca";
    d.FormShow();
    EXPECT_EQ(accounts(d), QStringList({"CAP001"})) << "names containing the start text";
    EXPECT_TRUE(d.xStart.isEmpty()) << "the start text is used up";
    d.dxRestoreClick();
    EXPECT_FALSE(accounts(d).contains("OLD001")) << "deleted creditors are never listed";
    EXPECT_EQ(accounts(d).size(), 13) << "the nine trading creditors and the four the audit reports find";
    d.ShowSearch("Account No.");
    d.SearchEdit()->setText("PL");
    d.dxSelectClick();  // Enter while the search panel shows runs the search
    EXPECT_EQ(accounts(d), QStringList({"PLM001"}));
    d.ShowSearch("Creditor Name");
    d.SearchEdit()->setText("%");
    d.btnSearchClick();
    EXPECT_TRUE(accounts(d).isEmpty()) << "a typed % matches itself only";
    d.dxRestoreClick();
    d.Grid()->setCurrentCell(0, 0);
    d.dxSelectClick();
    EXPECT_EQ(d.xReturn, "OK");
    EXPECT_EQ(d.xAccount, accounts(d).first());
    EXPECT_FALSE(d.xStatus.isEmpty());

    TfrmBRT001 other;
    other.xTrade = "N";
    other.FormShow();
    EXPECT_EQ(accounts(other), QStringList({"SER001"})) << "non-trade creditors only";
    other.dxExitClick();
    EXPECT_EQ(other.xReturn, "CANCEL");
    EXPECT_TRUE(other.xAccount.isEmpty());
}

TEST_F(CreditorLookups, SelectCreditorCopiesTheChoiceIntoTheReturnArea) {
    sg_SetModalRunner([](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmBRT001&>(dlg);
        d.FormShow();
        d.Grid()->setCurrentCell(0, 0);
        d.dxSelectClick();
        return 0;
    });
    EXPECT_TRUE(crd_SelectCreditor("Bolt"));
    EXPECT_EQ(gRetText[1], "BOL001");
    EXPECT_EQ(gRetText[2], "Bolton Fasteners");
    EXPECT_EQ(gRetText[3], "CV-BOL001");
    EXPECT_EQ(gRetText[8], "O");
    sg_SetModalRunner([](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmBRT001&>(dlg);
        d.FormShow();
        d.dxExitClick();
        return 0;
    });
    EXPECT_FALSE(crd_SelectCreditor(">"));
    EXPECT_TRUE(gRetText[1].isEmpty());
}

}  // namespace

namespace {

TEST_F(CreditorLookups, ClaimReasonAndRebateCodePickLists) {
    QStringList descriptions;
    sg_SetModalRunner([&](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmCodePick&>(dlg);
        d.FormShow();
        for (int r = 0; r < d.Grid()->rowCount(); ++r) descriptions << d.Grid()->item(r, 1)->text();
        d.Grid()->setCurrentCell(d.Grid()->findItems("SHORT", Qt::MatchExactly).value(0)->row(), 0);
        d.dxSelectClick();
        return 0;
    });
    QString claim;
    crd_SelectClaimReason(claim);
    QStringList sorted = descriptions;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(descriptions, sorted) << "claim reasons in description order";
    EXPECT_EQ(claim, "SHORT");
    EXPECT_EQ(gRetText[1], "Short delivery");
    TfrmCRD904 reasons;
    reasons.FormShow();
    const int priceRow = reasons.Grid()->findItems("PRICE", Qt::MatchExactly).value(0)->row();
    EXPECT_EQ(reasons.Grid()->item(priceRow, 3)->checkState(), Qt::Checked) << "Pr.Diff ticked for a price difference";
    EXPECT_EQ(reasons.Grid()->item(priceRow, 4)->checkState(), Qt::Unchecked);

    sg_SetModalRunner([](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmCodePick&>(dlg);
        d.FormShow();
        d.dxExitClick();
        return 0;
    });
    QString rebate = "old";
    crd_SelectRebateCode(rebate);
    EXPECT_TRUE(rebate.isEmpty()) << "leaving without a choice gives no code";

    gData.Brantel.Execute("DROP TABLE CRDRebateCode");
    TfrmCRD906 broken;
    broken.FormShow();
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    EXPECT_EQ(sg_RecordedErrors()[0].xErrorNo, "906-001");
    EXPECT_EQ(sg_RecordedErrors()[0].xPrgName, "CRD906");
    sg_SetModalRunner({});
}

}  // namespace

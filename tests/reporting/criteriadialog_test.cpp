// The stock additional selection criteria dialog on the demo's lists: the
// condition text, criteria lines and selection list of each choice.
#include "core/Dialogs.h"
#include "core/RecordClasses.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "reporting/run/SysReport.h"
#include "reporting/forms/TfrmBRT100.h"
#include "support/SessionFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

class CriteriaDialog : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    void SetUp() override {
        sg_ResetStatusMessages();
        ASSERT_NO_THROW(fixture::openDemo(dir_));
        gCreditorBranch = "HO";
    }
    void TearDown() override {
        TfrmBRT100::SetSupplierPicker({});
        gData.Brantel.Close();
        cData.BrantelCommon.Close();
        sg_ResetSession();
    }
    static QStringList lines() {
        QStringList out;
        for (const auto& c : gExtraCriteria) out << c->Criterion + "=" + c->Value;
        return out;
    }
    // The condition must also run on the stock master under its alias.
    void runs(const QString& alias, const QString& condition) {
        EXPECT_NO_THROW(gData.Brantel.Execute("SELECT COUNT(*) FROM STKMaster " + alias + " WHERE " + alias +
                                              ".CO = '01'" + condition))
            << condition.toStdString();
    }
};

TEST_F(CriteriaDialog, ConditionTextAndCriteriaLinesForEachChoice) {
    struct Case {
        const char* what;
        std::function<void(TfrmBRT100&)> choose;
        const char* sql;
        QStringList lines;
    } cases[] = {
        {"nothing", [](TfrmBRT100&) {}, "", {}},
        {"one department", [](TfrmBRT100& d) { d.Tick("clDept", {"PNT"}); }, " AND T0.DEPTCODE = 'PNT'", {"Department=PNT"}},
        {"two departments in list order",
         [](TfrmBRT100& d) { d.Tick("clDept", {"PNT", "ELE"}); },
         " AND T0.DEPTCODE IN ( 'ELE','PNT')",
         {"Department=ELE, PNT, "}},
        {"status and head group",
         [](TfrmBRT100& d) {
             d.Tick("clStatus", {"A", "H"});
             d.Tick("clHeadGroup", {"PT"});
         },
         " AND T0.STATUS IN ( 'A','H') AND T0.FOOD = 'PT'",
         {"Status=A, H, ", "Head Group=PT"}},
        {"flags and exclusions unqualified under the usual prefixes",
         [](TfrmBRT100& d) {
             d.Box("KVI Items")->setChecked(true);
             d.Box("KIT Items")->setChecked(true);
             d.Box("Scale Items")->setChecked(true);
         },
         " AND KVI = 'Y' AND StockType <> 'K'",
         {}},
        {"a typed stock code matches itself",
         [](TfrmBRT100& d) { d.Edit("edStockCode")->setText(" 100% "); },
         " AND StockCode LIKE '%100[%]%' ",
         {"StockCode= 100% "}},
        {"a description with a quote",
         [](TfrmBRT100& d) { d.Edit("edDescription")->setText("O'Brien"); },
         " AND DESCRIPTION1 LIKE '%O''Brien%' ",
         {"Description=O'Brien"}},
        {"a character range replaces code and description",
         [](TfrmBRT100& d) {
             d.Edit("edStockCode")->setText("BLD");
             d.Edit("edDescFromChar")->setText("A");
             d.Edit("edDescToChar")->setText("C");
         },
         " AND SUBSTRING(Description1,1,1) >= 'A'  AND SUBSTRING(Description1,1,1) <= 'C' ",
         {"Description Char.Range=A - C"}},
        {"a supplier account", [](TfrmBRT100& d) { d.Edit("edAccount")->setText("BOL001"); d.edAccountExit(); },
         " AND T0.SUPPLIER = 'BOL001' ", {"Supplier=BOL001/Bolton Fasteners"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfrmBRT100 d;
        d.SetUsualPrefixes("T0");
        d.FormShow();
        c.choose(d);
        ASSERT_TRUE(d.btnAcceptClick());
        EXPECT_EQ(d.xReturnSQL.toStdString(), c.sql);
        EXPECT_EQ(d.xSelected, QString(*c.sql ? "Y" : "N"));
        EXPECT_EQ(lines(), c.lines);
        runs("T0", d.xReturnSQL);
    }
}

TEST_F(CriteriaDialog, OneAliasForEverythingQualifiesFlagsAndExclusionsToo) {
    TfrmBRT100 d;
    d.xPFAll = "T1";
    d.FormShow();
    d.Tick("clCat1", {"PIP"});
    d.Box("KVI Items")->setChecked(true);
    d.Box(" Parent Items")->setChecked(true);
    d.Box("Services Items")->setChecked(true);
    d.cmbOrderBy()->setCurrentIndex(4);
    ASSERT_TRUE(d.btnAcceptClick());
    EXPECT_EQ(d.xReturnSQL.toStdString(),
              " AND T1.CATEGORY1 = 'PIP' AND T1.KVI = 'Y' AND T1.StockType <> 'P' AND T1.StockType <> 'X'");
    EXPECT_EQ(d.xReturnOrder, " ORDER BY T1.CATEGORY1 ");
    runs("T1", d.xReturnSQL);
    ASSERT_EQ(gSelectionList.size(), 1u);
    EXPECT_EQ(gSelectionList[0]->Type, "CAT1");
    EXPECT_EQ(gSelectionList[0]->Code, "PIP");
}

TEST_F(CriteriaDialog, ValidationMessagesKeepTheDialogOpen) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{"A", "", "Description TO Char. must be entered"}, {"", "C", "Description FROM Char. must be entered"}};
    for (const Case& c : cases) {
        TfrmBRT100 d;
        d.FormShow();
        d.Edit("edDescFromChar")->setText(c.from);
        d.Edit("edDescToChar")->setText(c.to);
        EXPECT_FALSE(d.btnAcceptClick());
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
        EXPECT_EQ(d.xSelected, "N");
    }
    TfrmBRT100 d;
    d.FormShow();
    d.Edit("edAccount")->setText("NOPE01");
    d.edAccountExit();
    EXPECT_EQ(sg_StatusMessage(1).text, "Account Number Entered was NOT FOUND");
    EXPECT_TRUE(d.Edit("edSuppName")->text().isEmpty());
}

TEST_F(CriteriaDialog, AQuestionMarkOpensTheCreditorPickList) {
    int asked = 0;
    TfrmBRT100::SetSupplierPicker([&](QString& account, QString& name) {
        ++asked;
        account = asked == 1 ? "" : "CAP001";
        name = asked == 1 ? "" : "Cape Timber Mills";
        return asked > 1;
    });
    TfrmBRT100 d;
    d.FormShow();
    d.Edit("edAccount")->setText("?");
    d.edAccountExit();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(d.Edit("edAccount")->text(), "?") << "a cancelled pick leaves the edit as it was";
    d.findChild<QAction*>("edAccountButton")->trigger();  // the edit's button does the same
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(d.Edit("edAccount")->text(), "CAP001");
    EXPECT_EQ(d.Edit("edSuppName")->text(), "Cape Timber Mills");
}

TEST_F(CriteriaDialog, AtMostThreeHundredCodesGoIntoTheConditionButAllIntoTheSelectionList) {
    TfrmBRT100 d;
    d.FormShow();
    QListWidget* list = d.List("clVariant");
    list->clear();
    for (int i = 1; i <= 305; ++i) {
        auto* item = new QListWidgetItem(QString("Variant %1 | V%1").arg(i), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    d.ListCommandOn(list, TfrmBRT100::ListCommand::SelectAll);
    ASSERT_TRUE(d.btnAcceptClick());
    EXPECT_EQ(d.xReturnSQL.count(','), 299) << "300 codes in the IN list";
    EXPECT_TRUE(d.xReturnSQL.contains("'V300')"));
    EXPECT_FALSE(d.xReturnSQL.contains("'V301'"));
    EXPECT_EQ(gSelectionList.size(), 305u);
    d.ListCommandOn(list, TfrmBRT100::ListCommand::Invert);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
}

TEST_F(CriteriaDialog, ExitReturnsNothingAndShowEmptiesTheSharedLists) {
    sr_AddExtraCriteria("Old", "line");
    TfrmBRT100 d;
    d.FormShow();
    EXPECT_TRUE(gExtraCriteria.empty()) << "the extra criteria survived the show";
    d.Tick("clDept", {"PNT"});
    d.btnExitClick();
    EXPECT_EQ(d.xSelected, "N");
    EXPECT_TRUE(d.xReturnSQL.isEmpty());
    EXPECT_EQ(d.List("clDept")->count(), 8) << "the departments of the company";
    EXPECT_TRUE(d.List("clDept")->item(0)->text().endsWith(" | BLD")) << d.List("clDept")->item(0)->text().toStdString();
}

}  // namespace

namespace {

TEST_F(CriteriaDialog, AListThatCannotBeReadIsReportedAndTheDialogClosesEmpty) {
    gData.Brantel.Execute("DROP TABLE StkVariant");
    TfrmBRT100 d;
    EXPECT_THROW(d.FormShow(), std::runtime_error) << "a direct caller sees the error";
    sg_RecordedDialogs().clear();
    d.show();  // shown by the window system the error must not escape the event loop
    ASSERT_EQ(sg_RecordedDialogs().size(), 1);
    EXPECT_TRUE(sg_RecordedDialogs()[0].startsWith("ErrorBox|[BrtQuery.LoadCombo] SQL Error reading data for \"clVariant\"."))
        << sg_RecordedDialogs()[0].toStdString();
    EXPECT_EQ(d.xSelected, "N");
    EXPECT_FALSE(d.isVisible());
}

}  // namespace

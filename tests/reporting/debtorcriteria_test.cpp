// The debtor additional-criteria dialogs: the condition each choice returns,
// applied to the demo's debtor master, against the accounts picked out here.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "reporting/forms/CriteriaDialogs.h"
#include "reporting/forms/TfrmBRT101.h"
#include "reporting/run/SysReport.h"
#include "support/SessionFixture.h"

#include <QCheckBox>
#include <QListWidget>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class DebtorCriteria : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    void SetUp() override {
        ASSERT_NO_THROW(fixture::openDemo(dir_));
        sg_RecordedErrors().clear();
    }
    void TearDown() override {
        gData.Brantel.Close();
        cData.BrantelCommon.Close();
        sg_ResetSession();
    }
    QStringList rows(const QString& sql) { return fixture::rows(gData.Brantel, sql); }
    // The accounts of the company that the dialog's condition keeps.
    QStringList selected(const QString& condition) {
        QStringList out = rows("SELECT T0.Account FROM DEBMaster T0 WHERE T0.CO = '01'" + condition);
        out.sort();
        return out;
    }
    // The accounts whose master column holds one of the values.
    QStringList where(const QString& column, const QStringList& values) {
        QStringList out;
        for (const QString& r : rows("SELECT Account, " + column + " FROM DEBMaster WHERE CO = '01'"))
            if (values.contains(r.section('|', 1))) out << r.section('|', 0, 0);
        out.sort();
        return out;
    }
    static QStringList lines() {
        QStringList out;
        for (const auto& e : gExtraCriteria) out << e->Criterion + "=" + e->Value;
        return out;
    }
};

TEST_F(DebtorCriteria, EachFilterGivesItsConditionAndLine) {
    const struct {
        const char* list;
        QStringList codes;
        const char* column;
        const char* condition;
        const char* line;
    } cases[] = {
        // The description holds the items' separator: the code still is CEN.
        {"clArea", {"CEN"}, "Area", " AND T0.AREA = 'CEN'", "Area Codes=Central - Town"},
        {"clRegion", {"INL", "WC"}, "Region", " AND T0.REGION IN ( 'INL','WC')", "Region=Inland, Western coast, "},
        {"clCustGroup", {"FARM"}, "GroupCode", " AND T0.GROUPCODE = 'FARM'", "Debtor Groups=Farms"},
        {"clCategory1", {"LARGE", "SMALL"}, "Category", " AND T0.CATEGORY IN ( 'LARGE','SMALL')",
         "Category 1=Large contractors, Small contractors, "},
        {"clCategory2", {"PRV"}, "Category2", " AND T0.CATEGORY2 = 'PRV'", "Category 2=Private customers"},
        {"clSalesrep", {"R03"}, "SalesRep", " AND T0.SALESREP = 'R03'", "Salesrep=Sipho Dlamini"},
        {"clAccountType", {"C", "B"}, "SaleType", " AND T0.SALETYPE IN ( 'C','B')", "Account Type=Cash Sales Only, Both Cash & Account Sales, "},
        {"clCRM", {"C02"}, "CRMCode", " AND T0.CRMCode = 'C02'", "CRM Manager=Joss Harlan"},
    };
    for (const auto& c : cases) {
        TfrmBRT101 d;
        d.xALL = "T0";
        d.FormShow();
        d.Tick(c.list, c.codes);
        d.dxAcceptClick();
        EXPECT_EQ(d.xSelected, "Y") << c.list;
        EXPECT_EQ(d.xReturnSQL, c.condition) << c.list;
        EXPECT_EQ(lines(), QStringList{c.line}) << c.list;
        const QStringList want = where(c.column, c.codes);
        EXPECT_FALSE(want.isEmpty()) << "the demo has accounts for " << c.list;
        EXPECT_EQ(selected(d.xReturnSQL), want) << c.list;
    }
}

TEST_F(DebtorCriteria, BoxesNothingTickedAliasesAndManyItems) {
    TfrmBRT101 none;
    none.FormShow();
    none.dxAcceptClick();
    EXPECT_EQ(none.xSelected, "N");
    EXPECT_TRUE(none.xReturnSQL.isEmpty());

    // Mail and SMS accounts together are the accounts of either method.
    TfrmBRT101 both;
    both.xALL = "T0";
    both.FormShow();
    both.Box("chkMail")->setChecked(true);
    both.Box("chkSMS")->setChecked(true);
    both.Box("chkVIP")->setChecked(true);
    both.dxAcceptClick();
    EXPECT_EQ(both.xReturnSQL, " AND (T0.COMMSMTHD = 'M' OR T0.COMMSMTHD = 'S') AND T0.VIP       = 'Y'");
    QStringList vip = rows("SELECT Account FROM DEBMaster WHERE CO = '01' AND VIP = 'Y'");
    vip.sort();
    EXPECT_EQ(selected(both.xReturnSQL), vip);
    EXPECT_TRUE(lines().isEmpty()) << "the boxes print no line";

    // Each filter on its own alias; the CRM managers on the account type's.
    TfrmBRT101 aliases;
    aliases.xPDArea = "A";
    aliases.xPDAccType = "X";
    aliases.FormShow();
    aliases.Tick("clArea", {"NTH"});
    aliases.Tick("clCRM", {"C01"});
    aliases.Tick("clRegion", {"WC"});
    aliases.dxAcceptClick();
    EXPECT_EQ(aliases.xReturnSQL, " AND A.AREA = 'NTH' AND REGION = 'WC' AND X.CRMCode = 'C01'");

    // Every ticked item counts, however many.
    gData.Brantel.BeginTrans();
    for (int i = 0; i < 120; ++i)
        gData.Brantel.Execute(QString("INSERT INTO DEBArea (CO, Area, Description) VALUES ('01', 'Z%1', 'Zone %1')").arg(i, 3, 10, QChar('0')));
    gData.Brantel.CommitTrans();
    TfrmBRT101 many;
    many.xALL = "T0";
    many.FormShow();
    QListWidget* areas = many.List("clArea");
    many.ListCommandOn(areas, TfrmBRT101::ListCommand::SelectAll);
    many.dxAcceptClick();
    EXPECT_EQ(many.xReturnSQL.count(','), areas->count() - 1);
    EXPECT_EQ(selected(many.xReturnSQL).size(), rows("SELECT Account FROM DEBMaster WHERE CO = '01'").size());
    many.ListCommandOn(areas, TfrmBRT101::ListCommand::Invert);
    for (int i = 0; i < areas->count(); ++i) EXPECT_EQ(areas->item(i)->checkState(), Qt::Unchecked);

    // Exit returns nothing.
    TfrmBRT101 leave;
    leave.FormShow();
    leave.Tick("clArea", {"NTH"});
    leave.dxExitClick();
    EXPECT_EQ(leave.xSelected, "N");
    EXPECT_TRUE(leave.xReturnSQL.isEmpty());
}

TEST_F(DebtorCriteria, TheRouteTwinPrintsQuotedCodes) {
    TfrmBRT103 d;
    EXPECT_EQ(d.windowTitle(), "Debtors : Additional Selection Critera");
    EXPECT_EQ(d.List("clCRM"), nullptr);
    ASSERT_NE(d.List("clRoute"), nullptr);
    EXPECT_TRUE(d.Box("chkMail")->isHidden());
    CriteriaSpec spec{.item = "Selection Criteria", .kind = CriteriaKind::DebtorRoute, .alias = "T0"};
    sr_PrepareDebtorDialog(d, spec);
    d.FormShow();
    d.Tick("clRoute", {"R1"});
    d.Tick("clCustGroup", {"BUILD", "FARM"});
    d.dxAcceptClick();
    EXPECT_EQ(d.xReturnSQL, " AND T0.Route = 'R1' AND T0.GROUPCODE IN ( 'BUILD','FARM')");
    EXPECT_EQ(lines(), QStringList({"Route='R1'", "Customer Group='BUILD', 'FARM', "}));
    QStringList want;
    for (const QString& r : rows("SELECT Account, Route, GroupCode FROM DEBMaster WHERE CO = '01'"))
        if (r.section('|', 1, 1) == "R1" && (r.section('|', 2, 2) == "BUILD" || r.section('|', 2, 2) == "FARM")) want << r.section('|', 0, 0);
    want.sort();
    EXPECT_EQ(selected(d.xReturnSQL), want);
    const CriteriaChoice choice = sr_DebtorCriteriaChoice(d);
    EXPECT_TRUE(choice.selected);
    EXPECT_EQ(choice.lines.size(), 2u);
}

TEST_F(DebtorCriteria, AListThatCannotBeReadStaysEmpty) {
    gData.Brantel.Execute("DROP TABLE DEBArea");
    TfrmBRT101 d;
    d.xALL = "T0";
    d.FormShow();
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    EXPECT_EQ(sg_RecordedErrors()[0].xErrorNo, "BRT101-1");
    EXPECT_EQ(sg_RecordedErrors()[0].xPrgName, "BRT101");
    EXPECT_EQ(d.List("clArea")->count(), 0);
    d.Tick("clRegion", {"INL"});
    d.dxAcceptClick();
    EXPECT_EQ(d.xReturnSQL, " AND T0.REGION = 'INL'") << "the other lists still work";
}

}  // namespace

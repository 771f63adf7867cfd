// "Report : Items With Invalid Categories": the items of a branch in which
// any flagged category level is null or empty (blanks alone count as empty).
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// Lists stock master rows whose flagged category levels are blank. ReadCriteria turns the five
// yes/no combos into sFlag, in the order of kLevels, and Extract joins the tests of the flagged
// levels with OR into one bracketed condition. Branch, level tests and dialog criteria all narrow
// the same WHERE, so they must be in place before the ORDER BY is added.
const ReportFormSpec kSpec{.code = "RST043",
                           .caption = "Report : Items With Invalid Categories",
                           .memo = "Print a List of the Stock Items with Invalid Categories",
                           .title = "Items Listed with Invalid Categories",
                           .confirm = "",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

// The flags in their order: combo, caption, the test of the level.
struct Level {
    const char* combo;
    const char* caption;
    const char* test;
};
// Each test starts with a space and has no brackets of its own, because Extract strings the texts
// together with OR and brackets the whole.
const Level kLevels[] = {
    {"cmbHGroup", "Head Group", " T0.FOOD IS NULL OR T0.FOOD = ''"},
    {"cmbCat1", "Super Group", " CATEGORY1 IS NULL OR T0.CATEGORY1 = ''"},
    {"cmbCat2", "Category", " CATEGORY2 IS NULL OR T0.CATEGORY2 = ''"},
    {"cmbCat3", "Sub Category", " CATEGORY3 IS NULL OR T0.CATEGORY3 = ''"},
    {"cmbCat4", "Brand Name", " CATEGORY4 IS NULL OR T0.CATEGORY4 = ''"},
};

class TfrmRST043 : public TfrmReportBase {
public:
    TfrmRST043() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", {"S - Stock Code", "D - Description"});
        // Head Group starts on Y and the other four on N, so an untouched form tests FOOD alone.
        for (int i = 0; i < 5; ++i)
            addCombo(QString::fromLatin1(kLevels[i].combo), QString::fromLatin1(kLevels[i].caption), {"N - No", "Y - Yes"},
                     i == 0 ? 1 : 0);
    }

private:
    BrtComboBox *cmbBranch, *cmbSortSeq;
    QString sSortSeq, sFlag[5];  // sHGrp, sCat1 .. sCat4

    void ReadCriteria() override {
        sSortSeq = code(cmbSortSeq);
        for (int i = 0; i < 5; ++i) sFlag[i] = code(Combo(QString::fromLatin1(kLevels[i].combo)));
    }
    bool Extract() override {
        QString sql = QStringLiteral(
                          "SELECT T0.STOCKCODE, T0.LINKCODE, T0.DESCRIPTION1, T0.FOOD, T0.CATEGORY1, T0.CATEGORY2, "
                          "T0.CATEGORY3, T0.CATEGORY4 FROM STKMASTER T0 WITH (NOLOCK) WHERE T0.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        // Stays empty when no flag is Y; no level test is then added, and the items that pass the
        // other conditions are listed whatever their categories.
        QString tests;
        for (int i = 0; i < 5; ++i)
            if (sFlag[i] == QLatin1String("Y"))
                tests += (tests.isEmpty() ? QString() : QStringLiteral(" OR")) + QLatin1String(kLevels[i].test);
        // AND binds tighter than OR, so without the brackets a blank level would bring in rows of
        // other companies and branches. With Head Group and Brand Name flagged, the brackets hold
        // the FOOD test, OR, and the CATEGORY4 test.
        if (!tests.isEmpty()) sql += QStringLiteral(" AND (") + tests + QStringLiteral(") ");
        // The selection the dialog returned narrows the items as in the other stock reports.
        sql += criteriaSQL();
        sql += sSortSeq == QLatin1String("D") ? QStringLiteral(" ORDER BY T0.DESCRIPTION1 ")
                                              : QStringLiteral(" ORDER BY T0.STOCKCODE ");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST043)

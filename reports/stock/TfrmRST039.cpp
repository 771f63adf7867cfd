// "Report : Categories Report": the category tree of the company, each head
// group with its levels 1 to 4 joined from the top, narrowed to the head
// group and levels chosen.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/CategoryReports.h"

namespace {

// Flattens the category tree into one row per path from head group down to level 4. The
// constructor creates four empty combos, OnShow fills them and ReadCriteria stores their codes by
// level. Extract generates the select list, chains the level tables with outer joins and adds a
// condition for each level that was chosen. The same level index links the names, captions,
// combos, codes and filter columns, so their order has to agree.
const ReportFormSpec kSpec{.code = "RST039",
                           .caption = "Report : Categories Report",
                           .memo = "Print a Report Categories with its Links",
                           .title = "Categories Report",
                           .confirm = "",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRST039 : public TfrmReportBase {
public:
    TfrmRST039() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        const char* names[] = {"cmbHGroup", "cmbCat1", "cmbCat2", "cmbCat3"};
        for (int level = 0; level < 4; ++level)
            cmbLevel[level] = addCombo(QString::fromLatin1(names[level]), stk_CategoryCaption(level), {});
    }

private:
    BrtComboBox* cmbBranch;
    BrtComboBox* cmbLevel[4];
    QString sLevel[4];  // sHeadGroup, sCat1 .. sCat3

    void OnShow() override {
        for (int level = 0; level < 4; ++level) stk_LoadCategoryCombo(cmbLevel[level], level);
    }
    void ReadCriteria() override {
        for (int level = 0; level < 4; ++level) sLevel[level] = code(cmbLevel[level]);
    }
    bool Extract() override {
        QString sql = QStringLiteral("SELECT T0.Category0, T0.[Description] AS Desc0");
        // The arg call replaces every %1, so n = 2 gives ISNULL(T2.CATEGORY2,'') AS CATEGORY2 and
        // its Desc2. A missing level comes out as an empty text instead of null.
        for (int n = 1; n <= 4; ++n)
            sql += QStringLiteral(", ISNULL(T%1.CATEGORY%1,'') AS CATEGORY%1, ISNULL(T%1.[DESCRIPTION],'') AS Desc%1").arg(n);
        // Each level hangs on the one above it, and level 1 is tied to its head group through
        // FOODLINK. The outer joins keep a branch of the tree that ends early, such as a head
        // group without any level 1.
        sql += QStringLiteral(
            " FROM STKCategory0 T0 WITH (NOLOCK)"
            " LEFT OUTER JOIN STKCATEGORY1 T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.FOODLINK = T0.Category0"
            " LEFT OUTER JOIN STKCATEGORY2 T2 WITH (NOLOCK) ON T2.CO = T1.CO AND T2.CATEGORY1 = T1.CATEGORY1"
            " LEFT OUTER JOIN STKCATEGORY3 T3 WITH (NOLOCK) ON T3.CO = T2.CO AND T3.CATEGORY2 = T2.CATEGORY2"
            " LEFT OUTER JOIN STKCATEGORY4 T4 WITH (NOLOCK) ON T4.CO = T3.CO AND T4.CATEGORY3 = T3.CATEGORY3"
            " WHERE T0.CO = ") + sg_Quoted(gCO);
        // The tree has no branch; the levels chosen narrow it.
        static const char* const columns[] = {"T0.Category0", "T1.CATEGORY1", "T2.CATEGORY2", "T3.CATEGORY3"};
        // A condition on a lower level also removes the paths that stop above it, because null
        // never equals the chosen code. Level 4 has no combo and is always listed in full under
        // the levels chosen.
        for (int level = 0; level < 4; ++level) {
            if (sLevel[level].isEmpty() || sLevel[level] == QLatin1String("*ALL*")) continue;
            sql += QStringLiteral(" AND ") + QLatin1String(columns[level]) + QStringLiteral(" = ") + sg_Quoted(sLevel[level]);
            line(stk_CategoryCaption(level), cmbLevel[level]);
        }
        // Grouping on every selected column folds identical paths into one row. The ISNULL in the
        // sort puts a path that ends at a level ahead of its deeper siblings.
        sql += QStringLiteral(
            " GROUP BY T0.Category0, T0.[Description], T1.CATEGORY1, T1.[DESCRIPTION], T2.CATEGORY2, T2.[DESCRIPTION], "
            "T3.CATEGORY3, T3.[DESCRIPTION], T4.CATEGORY4, T4.[DESCRIPTION]"
            " ORDER BY T0.Category0, ISNULL(T1.CATEGORY1,''), ISNULL(T2.CATEGORY2,''), ISNULL(T3.CATEGORY3,''), "
            "ISNULL(T4.CATEGORY4,'')");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST039)

// "Report : Suppliers by Category": how many items each supplier has within
// the chosen head group, category levels and department.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysSTK.h"
#include "reports/stock/CategoryReports.h"

namespace {

// Builds one grouped count over the stock master, joined to the creditor master, and hands it to
// UseSelect. The kFilters table ties the steps together: its names find the combos again, and its
// labels and columns make the criteria lines and conditions. ReadCriteria stores the chosen codes
// in sCode by table position, and Extract relies on them being there.
const ReportFormSpec kSpec{.code = "RST041",
                           .caption = "Report : Suppliers by Category",
                           .memo = "Print a Report of Suppliers by Selected  Category",
                           .title = "Suppliers by Category Report",
                           .confirm = "",
                           .waitMessage = "Please wait while report loads..."};

// The filters in their order: the combo, its criteria line, the master column.
struct Filter {
    const char* combo;
    const char* label;
    const char* column;
};
const Filter kFilters[] = {
    {"cmbCat0", "Head Group", "FOOD"},       {"cmbCat1", "Super Group", "CATEGORY1"},
    {"cmbCat2", "Category", "CATEGORY2"},    {"cmbCat3", "Sub Category", "CATEGORY3"},
    {"cmbCat4", "Brand", "CATEGORY4"},       {"cmbDept", "Department", "DEPTCODE"},
};

class TfrmRST041 : public TfrmReportBase {
public:
    TfrmRST041() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        for (int level = 0; level <= 4; ++level)
            addCombo(QString::fromLatin1(kFilters[level].combo), stk_CategoryCaption(level), {});
        // The returned combo is not kept: later steps find it again by name, so this text must
        // match the last entry of kFilters.
        addCombo("cmbDept", "Department", {});
    }

private:
    BrtComboBox* cmbBranch;
    QString sCode[6];  // sHeadGroup, sCat1 .. sCat4, sDept

    void OnShow() override {
        for (int level = 0; level <= 4; ++level) stk_LoadCategoryCombo(Combo(QString::fromLatin1(kFilters[level].combo)), level);
        BrtComboBox* dept = Combo(QStringLiteral("cmbDept"));
        sk_LoadComboBox(QStringLiteral("STKDEPT"), *dept, QStringLiteral("All Department"));
        // An empty department list gets index -1, which in Qt means no selection.
        dept->setCurrentIndex(dept->count() > 0 ? 0 : -1);
    }
    void ReadCriteria() override {
        for (int i = 0; i < 6; ++i) sCode[i] = code(Combo(QString::fromLatin1(kFilters[i].combo)));
    }
    bool Extract() override {
        QString sql = QStringLiteral(
                          "SELECT T1.ACCOUNT, T1.[NAME], COUNT(STOCKCODE) AS STKCOUNT, T0.FOOD FROM STKMASTER T0 WITH (NOLOCK) "
                          "LEFT OUTER JOIN CRDMASTER T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.ACCOUNT = T0.SUPPLIER WHERE T1.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        // Kept apart from sql because the loop still adds conditions, and those must stand before
        // GROUP BY. FOOD is grouped from the start since the SELECT names it, so a supplier with
        // items in two head groups gets two lines.
        QString grouping = QStringLiteral(" GROUP BY T1.ACCOUNT, T1.[NAME],  T0.FOOD ");
        for (int i = 0; i < 6; ++i) {
            // With code 12 for Category and *ALL* elsewhere, only CATEGORY2 is added, to the
            // conditions and to the grouping. A column held to one value splits no line further.
            if (sCode[i].isEmpty() || sCode[i] == QLatin1String("*ALL*")) continue;
            sql += QStringLiteral(" AND T0.") + QLatin1String(kFilters[i].column) + QStringLiteral(" = ") + sg_Quoted(sCode[i]);
            line(QString::fromLatin1(kFilters[i].label), Combo(QString::fromLatin1(kFilters[i].combo)));
            grouping += QStringLiteral(" ,T0.") + QLatin1String(kFilters[i].column);
        }
        return UseSelect(sql + grouping + QStringLiteral(" ORDER BY T1.ACCOUNT "));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST041)

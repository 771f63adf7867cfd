// "Reports : Stock Master Amendment Audit": the stock module's audit trail
// of the company, with old and new texts or values.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// The additional criteria use alias T1, the joined stock master, while branch, dates and user are
// tested on the audit row T0. Renaming either alias in Extract means changing it here as well.
const ReportFormSpec kSpec{.code = "RST002",
                           .caption = "Reports : Stock Master Amendment Audit",
                           .memo = "Print a Report of Stock Master Amendments",
                           .title = "Stock Master Amendment Audit Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T1"}};

class TfrmRST002 : public TfrmReportBase {
public:
    TfrmRST002() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        cmbUser = addLoadedCombo("cmbUser", "User", "SysUser", "Y");
    }

private:
    BrtComboBox *cmbBranch, *cmbUser;
    QLineEdit *edFromDate, *edToDate;

    // Both CASE expressions test the same condition, so old and new are shown in the same form.
    // Texts "A" and "B" print as they are; with equal texts, values 10 and 12.5 print as 10.00 and
    // 12.50, padded on the left to 60 characters. A null text makes the comparison fail and so
    // shows the values too. The outer join keeps audit rows whose item has no master row.
    bool Extract() override {
        // A changed text shows the texts, a changed number its values.
        QString sql = QStringLiteral(
            "SELECT T0.STOCKCODE, T0.DESCRIPTION1, T0.FIELDDESC, CASE WHEN T0.OLDTEXT <> T0.NEWTEXT THEN T0.OLDTEXT "
            "ELSE STR(T0.OLDVALUE, 60, 2) END AS OLDVAL, CASE WHEN T0.OLDTEXT <> T0.NEWTEXT THEN T0.NEWTEXT ELSE "
            "STR(T0.NEWVALUE, 60, 2) END AS NEWVAL, T0.DTODATE, T0.DTOTIME, T0.DTOUSER");
        // The item's own master row: its children share the stock code.
        sql += QStringLiteral(" FROM SYSAUDIT T0 WITH (NOLOCK) LEFT OUTER JOIN STKMASTER T1 WITH (NOLOCK) ON (T1.CO = T0.CO) "
                              "AND (T1.BRANCH = T0.BRANCH) AND (T1.STOCKCODE = T0.STOCKCODE) AND (T1.LINKCODE = T0.LINKCODE)");
        sql += QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
        sql += branchCondition("T0.BRANCH", "Branch");
        sql += QStringLiteral(" AND T0.MODCODE = 'STK'");
        // An empty date leaves that end of the range open and prints no criteria line; a date that
        // is given is itself included.
        if (const QString from = edFromDate->text().trimmed(); !from.isEmpty()) {
            sql += QStringLiteral(" AND T0.DTODATE >= ") + sg_Quoted(from);
            line("From Date", from);
        }
        if (const QString to = edToDate->text().trimmed(); !to.isEmpty()) {
            sql += QStringLiteral(" AND T0.DTODATE <= ") + sg_Quoted(to);
            line("To Date", to);
        }
        // An empty code and "*ALL*" both mean every user, so neither adds a condition.
        if (const QString user = code(cmbUser); !user.isEmpty() && user != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.DTOUSER = ") + sg_Quoted(user);
            line("User", cmbUser);
        }
        // The criteria continue the WHERE clause, so they come last; a sort order, if one is
        // added, has to follow them.
        return UseSelect(sql + criteriaSQL());
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST002)

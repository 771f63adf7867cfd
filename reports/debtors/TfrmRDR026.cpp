// "Reports : Debtors Amendment Audit": the changes made to the debtor
// master, by user and amendment function.
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RDR026",
                           .caption = "Reports : Debtors Amendment Audit",
                           .memo = "Print a Report of Debtors Amendments",
                           .title = "Debtors Master Amendment Audit",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRDR026 : public TfrmReportBase {
public:
    TfrmRDR026() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::DebtorShare);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        cmbUser = addLoadedCombo("cmbUser", "User", "SysUser", "Y");
        cmbFunction = addCombo("cmbFunction", "Function", {});
    }

private:
    BrtComboBox *cmbBranch, *cmbUser, *cmbFunction;
    QLineEdit *edFromDate, *edToDate;
    QStringList fieldNames_;  // the field of each function item

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        loadFunctions();
    }
    // The debtor module's amendment functions, each with its field.
    void loadFunctions() {
        cmbFunction->clear();
        fieldNames_.clear();
        BrtQuery q(QStringLiteral("qryAuditOptions"), &gData.Brantel);
        q.SetSQL(QStringLiteral("SELECT SORTCODE, [DESCRIPTION], FIELDNAME FROM SYSAUDITOPTIONS WHERE MODCODE = 'DEB' ORDER BY SORTCODE"));
        try {
            q.Open();
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("99999"), QStringLiteral("SQL Error: SYSAUDITOPTIONS\r") + e.message(), ReportCode(),
                         QStringLiteral("SYSAUDITOPTIONS"));
            return;
        }
        for (; !q.Eof(); q.Next()) {
            cmbFunction->addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString());
            fieldNames_ << q.Fields(2).AsString().trimmed();
        }
        cmbFunction->setCurrentIndex(cmbFunction->count() > 0 ? 0 : -1);
    }
    bool Extract() override {
        QString sql = QStringLiteral(
                          " SELECT T0.ACCOUNT, T1.[NAME],  T0.FIELDDESC, "
                          "CASE WHEN T0.OLDTEXT <> T0.NEWTEXT THEN T0.OLDTEXT ELSE Str(T0.OLDVALUE, 60, 2) END AS OLDVAL, "
                          "CASE WHEN T0.OLDTEXT <> T0.NEWTEXT THEN T0.NEWTEXT ELSE Str(T0.NEWVALUE, 60, 2) END AS NEWVAL, "
                          " T0.DTODATE, T0.DTOTIME, T0.DTOUSER  FROM SYSAUDIT T0  LEFT OUTER JOIN DEBMASTER T1 ON T1.CO = T0.CO "
                          "AND T1.BRANCH = T0.BRANCH AND T1.ACCOUNT = T0.ACCOUNT WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition("T0.BRANCH", "Branch");
        sql += QStringLiteral(" AND T0.MODCODE = 'DEB'");
        sql += sr_DateRange(flow(), "T0.DTODATE", edFromDate, edToDate);
        if (code(cmbUser) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.DTOUSER = ") + sg_Quoted(code(cmbUser));
            line("User", cmbUser);
        }
        const QString field = fieldNames_.value(cmbFunction->currentIndex());
        if (!field.isEmpty() && field != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.FIELDNAME = ") + sg_Quoted(field);
            line("Function", cmbFunction);
        }
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR026)

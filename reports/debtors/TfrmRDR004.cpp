// "Debtors : CRM Debtor List": the accounts of each customer-relationship
// manager, or of one.
#include "core/BrtQuery.h"
#include "core/ui/ModalRunner.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/TfrmBRT102.h"

namespace {

const ReportFormSpec kSpec{.code = "RDR004",
                           .caption = "Debtors : CRM Debtor List",
                           .memo = "Print a Debtors Age Analysis Report by \nCustomer Relationship Manager (CRM)",
                           .title = "CRM Debtors List",
                           .waitMessage = "Report Executing. Please wait....",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::DebtorRoute, .alias = "T0"}};

class TfrmRDR004 : public TfrmReportBase {
public:
    TfrmRDR004() : TfrmReportBase(kSpec) {
        edCRMCode = addLookupEdit("edCRMCode", "CRM Code", "edName", [this] { pickManager(); }, [this] { edCRMCodeExit(); }, "CRD Name");
        addHint("lblBlankForAll", "[ Blank For All Accounts ]");
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::EveryFromAll);
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit* edCRMCode;

    void OnShow() override { edCRMCode->setFocus(); }
    void pickManager() {
        TfrmBRT102 dlg;
        sg_RunModal(dlg);
        edCRMCode->setText(dlg.xCode);
        edCRMCode->setFocus();
        edCRMCodeExit();
    }
    void edCRMCodeExit() {
        const QString typed = edCRMCode->text().trimmed();
        if (typed.isEmpty()) {
            Edit("edName")->clear();
            return;
        }
        if (typed == QLatin1String("?")) {
            pickManager();
            return;
        }
        BrtQuery q(QStringLiteral("qryCRM"), &gData.Brantel);
        q.SetSQL(QStringLiteral("SELECT CRMNAME FROM DEBCRMMASTER WITH (NOLOCK)  WHERE CO = ") + sg_Quoted(gCO) +
                 QStringLiteral(" AND CRMCode = ") + sg_Quoted(typed));
        try {
            q.Open();
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("200001"), QStringLiteral("SQL Error reading DEBCRMMASTER :\r") + e.message(), ReportCode(),
                         QStringLiteral("deb_GetDebtorName"));
            return;
        }
        if (!q.Eof()) {
            Edit("edName")->setText(q.Fields(0).AsString());
            return;
        }
        Edit("edName")->clear();
        ShowStatus(QStringLiteral("Error"), QStringLiteral("Selected CRM Code is INVALID"));
        edCRMCode->setFocus();
    }
    bool Extract() override {
        line("Source Branch", cmbBranch);
        const QString crm = edCRMCode->text().trimmed();
        const QString name = Edit("edName")->text();
        if (!crm.isEmpty()) line("CRMCode", crm + QStringLiteral(" - ") + name);
        QString sql = QStringLiteral(
                          " SELECT T0.ACCOUNT, T0.[NAME], T0.TELEPHONE, T0.TELEPHONE2,  T0.CRMCODE, T1.CRMNAME  FROM DEBMASTER T0 "
                          " INNER JOIN DEBCRMMASTER T1  ON  (T1.CO = T0.CO)  AND (T1.CRMCODE = T0.CRMCODE)  WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += sSourceBranch == QLatin1String("*ALL*") ? QStringLiteral(" AND T0.BRANCH = ") + sg_Quoted(gDebtorBranch)
                                                       : branchCondition("T0.DEFBRANCH");
        if (!crm.isEmpty()) {
            sql += QStringLiteral(" AND T0.CRMCODE = ") + sg_Quoted(crm);
            line("CRMCODE", crm + QLatin1Char(' ') + name);
        } else {
            // Every account that has a manager.
            sql += QStringLiteral(" AND T0.CRMCODE <> ''");
        }
        sql += criteriaSQL();
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.CRMCODE, T0.ACCOUNT "));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR004)

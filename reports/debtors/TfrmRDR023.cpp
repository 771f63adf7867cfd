// "Quotation / Order Summary Report": the customer quotations and sales
// orders of a date range by type and status.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RDR023",
                           .caption = "Quotation / Order Summary Report",
                           .memo = "Quotation / Order Summary Report",
                           .title = "Debtors : Quotation/Order Summary Report",
                           .confirm = "Begin Printing Report ?",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads...",
                           // The sales-rep filter is the document's rep.
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Debtor, .alias = "T1", .salesRepAlias = "T0"}};

class TfrmRDR023 : public TfrmReportBase {
public:
    TfrmRDR023() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::DebtorAgeing);
        cmbDocType = addCombo("cmbDocType", "Document Type", {"*All* - All Documents", "O - Sales Orders", "Q - Quotations"});
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbDocStatus = addCombo("cmbDocStatus", "Document Status",
                                {"*All* - All Status (s)", "0 - Open", "1 - Picking", "2 - Invoicing", "5 - Partial", "6 - Open and Partial",
                                 "9 - Closed"});
    }

private:
    BrtComboBox *cmbBranch, *cmbDocType, *cmbDocStatus;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        cmbBranch->setFocus();
    }
    bool Validate() override {
        if (edFromDate->text().isEmpty()) return refuse(edFromDate, QStringLiteral("The FROM Date is invalid"));
        if (edToDate->text().isEmpty()) return refuse(edToDate, QStringLiteral("The TO Date is invalid"));
        return true;
    }
    bool Extract() override {
        line("Source Branch", cmbBranch);
        line("From Date", edFromDate->text());
        line("To Date", edToDate->text());
        line("Document Type", cmbDocType);
        line("Document Status", cmbDocStatus);
        QString sql = QStringLiteral("SELECT T0.TxTp, T0.TillNo, T0.DocNo, T0.Account, T1.[Name], T0.TranDate, T0.AP, T0.WH, T0.CellPhone, "
                                     "T0.Telephone, T0.Status, T0.SalesRep, T0.Supervisor, T2.RepName, T0.DTODate, T0.DTOTime, T0.DTOUser, "
                                     "T0.DTOMacID, T0.TotalExcl, T0.TotalIncl, ") +
                      sr_CostColumn(QStringLiteral("T0.TotalCostExcl"), QStringLiteral("TotalCostExcl")) + QStringLiteral(", ") +
                      sr_CostColumn(QStringLiteral("T0.TotalCostIncl"), QStringLiteral("TotalCostIncl")) + QStringLiteral(", ") +
                      sr_ProfitColumn(QStringLiteral("T0.Profit"), QStringLiteral("Profit")) + QStringLiteral(", ") +
                      sr_ProfitColumn(QStringLiteral("CASE WHEN T0.TotalExcl <> 0 THEN T0.Profit / T0.TotalExcl * 100 ELSE 0 END"),
                                      QStringLiteral("GP")) +
                      QStringLiteral(" FROM ORDHeader T0 WITH (NOLOCK) LEFT OUTER JOIN DEBMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO AND "
                                     "T1.Branch = T0.Branch AND T1.Account = T0.Account LEFT OUTER JOIN SysSalesReps T2 WITH (NOLOCK) ON "
                                     "T2.CO = T0.CO AND T2.Branch = T0.SourceBranch AND T2.RepCode = T0.SalesRep WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.SourceBranch"));
        sql += QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(edFromDate->text()) + QStringLiteral(" AND T0.TranDate <= ") +
               sg_Quoted(edToDate->text());
        const QString type = code(cmbDocType), status = code(cmbDocStatus);
        if (type == QLatin1String("O")) sql += QStringLiteral(" AND T0.TxTp = 'DEBSOR'");
        if (type == QLatin1String("Q")) sql += QStringLiteral(" AND T0.TxTp = 'DEBQOT'");
        if (status == QLatin1String("6"))
            sql += QStringLiteral(" AND T0.Status IN ('0','5')");
        else if (status != QLatin1String("*All*"))
            sql += QStringLiteral(" AND T0.Status = ") + sg_Quoted(status);
        sql += criteriaSQL();
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.TranDate, T0.DocNo"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR023)

// "Dispatch Reports : Dispatch Invoices": one line per dispatch invoice of
// a date range with its status.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/DispatchReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RST063",
                           .caption = "Dispatch Reports : Dispatch Invoices",
                           .memo = "Print a List of Dispatch Invoices\nfor a selected Date Range",
                           .title = "Dispatch Invoices",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .toolbar = "YYYYNYNNNN"};

// Unlike the dispatch notes form, this one writes its criteria lines in AddCriteriaLines, leaving
// Extract to build the query and nothing else.
class TfrmRST063 : public TfrmReportBase {
public:
    TfrmRST063() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        // The choices and the condition built from them in Extract both come from the dsp_
        // helpers, so a new status is added there and not in this form.
        cmbStatus = addCombo("cmbStatus", "Status", dsp_StatusItems());
    }

private:
    BrtComboBox *cmbBranch, *cmbStatus;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override { sr_Today({edFromDate, edToDate}); }
    // These lines are printed for every choice, also when a filter is left open.
    void AddCriteriaLines() override {
        line("Branch", cmbBranch);
        line("Date Range", edFromDate->text() + QStringLiteral(" - ") + edToDate->text());
        line("Document Status", cmbStatus);
    }
    bool Extract() override {
        // The document header is joined for its source branch, which the branch condition and the
        // sort order need; an invoice without a header is not listed. Both end dates are included
        // and refer to the invoice date. The status code goes to the helper whatever was chosen,
        // with no test for *ALL* first.
        QString sql = QStringLiteral(
                          "SELECT T0.[CO], T1.[SourceBranch], T0.[Account], T0.[Name], T0.[DocNo], T0.[DocDate], T0.[Status] FROM "
                          "DEBDispInv T0 WITH (NOLOCK) INNER JOIN DOCHeader T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.Branch = "
                          "T0.Branch) AND (T1.Account = T0.Account) AND (T1.TxTp = T0.TxTp) AND (T1.DocNo = T0.DocNo) WHERE T0.[CO] = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T1.[SourceBranch]")) +
                      QStringLiteral(" AND T0.[DocDate] >= ") + sg_Quoted(edFromDate->text()) +
                      QStringLiteral(" AND T0.[DocDate] <= ") + sg_Quoted(edToDate->text()) +
                      dsp_StatusCondition(QStringLiteral("T0.[Status]"), code(cmbStatus));
        // Sorted by branch first, so the invoices of one source branch stay together in document
        // order.
        return UseSelect(sql + QStringLiteral(" ORDER BY T1.[SourceBranch], T0.[DocNo]"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST063)

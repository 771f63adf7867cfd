// "Reports : Stock Document Summary": the stock documents of one type, one
// line each, with the branches or warehouses they move stock between.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockMovementReports.h"


namespace {

// Lists the stock document headers of a single transaction type for a branch and date range.
// OnShow presets the dates, Validate checks their order and Extract builds the statement. The from
// and to columns are chosen inside the SELECT by document type, so one layout serves transfers
// between branches, transfers between warehouses and documents that move nothing between places.
const ReportFormSpec kSpec{.code = "RST036",
                           .caption = "Reports : Stock Document Summary",
                           .memo = "This report will print a report of a Summary of the \nDocuments within the Stock Module.",
                           .title = "Stock Document Summary",
                           .waitMessage = "Please wait while report loads...",
                           .enter = {.stays = "edFromDate edToDate"}};

class TfrmRST036 : public TfrmReportBase {
public:
    TfrmRST036() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbTxTp = addCombo("cmbTxTp", "Transaction Type",
                           {"STKISS - Stock Issues", "STKIBO - I.B.T Out", "STKIBI - I.B.T In", "STKADJ - Stock Adjustments",
                            "STKTRI - Stock Transfers Inward", "STKTRO - Stock Transfers OutWard"});
    }

private:
    BrtComboBox *cmbBranch, *cmbTxTp;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override { setMonthToDate(edFromDate, edToDate); }
    bool Validate() override { return stk_CheckToNotBeforeFrom(*this, edFromDate, edToDate, false); }
    // An STKIBO document shows FROMBRANCH and TOBRANCH, an STKTRO document FROMWH and TOWH, and an
    // STKADJ document two blanks. FROM and TO are reserved words in SQL, hence the quotes around
    // these aliases.
    bool Extract() override {
        // An inter-branch transfer moves stock between branches, a stock
        // transfer between warehouses; other documents show neither.
        QString sql = QStringLiteral(
            "SELECT T0.DOCNO, T0.TRANDATE, T0.REFERENCE, T0.DETAILS, T0.TOTALEXCL, "
            "CASE WHEN T0.TXTP IN ('STKIBO','STKIBI') THEN T0.FROMBRANCH WHEN T0.TXTP IN ('STKTRI','STKTRO') THEN T0.FROMWH "
            "ELSE '' END AS 'FROM', "
            "CASE WHEN T0.TXTP IN ('STKIBO','STKIBI') THEN T0.TOBRANCH WHEN T0.TXTP IN ('STKTRI','STKTRO') THEN T0.TOWH "
            "ELSE '' END AS 'TO' FROM STKDOCHDR T0 WITH (NOLOCK) WHERE T0.CO = ") + sg_Quoted(gCO);
        sql += branchCondition("T0.BRANCH", "Branch");
        sql += dateConditions("T0.TRANDATE", "T0.TRANDATE", edFromDate, edToDate);
        // The combo codes are the stored TXTP values themselves, so no mapping is needed: "STKISS
        // - Stock Issues" filters on STKISS. There is no choice for all types, so this condition
        // is always added.
        sql += QStringLiteral(" AND T0.TXTP = ") + sg_Quoted(code(cmbTxTp));
        line("TXTP", cmbTxTp);
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST036)

// "Reports : IBT Detail Report": the lines of the inter-branch transfers
// from one branch to another in a date range.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockMovementReports.h"


namespace {

// Lists the detail lines of inter-branch transfers, taking dates and branches from the document
// header joined to each line. ReadCriteria copies the combo codes into members, which Validate and
// Extract then share. Validate refuses missing choices, a bad date range and equal branches.
// Extract writes the heading lines first, then builds the conditions, mapping the status and sort
// codes through the two tables below, and passes the statement to UseSelect.
const ReportFormSpec kSpec{.code = "RST038",
                           .caption = "Reports : IBT Detail Report",
                           .memo = "IBT Detail Report",
                           .title = "IBT Detail Report",
                           .confirm = "Begin Printing Report ?"};

// The document-status choices as transfer statuses: authorised, any status
// short of authorised (deleted ones are no transfer), all.
const std::pair<const char*, const char*> kStatus[] = {{"A", "9"}, {"U", "0"}, {"L", "A"}};
// Sort code first, column second. T0 is the detail line and T1 the header in Extract's SELECT, so
// the aliases have to change together.
const std::pair<const char*, const char*> kOrder[] = {
    {"A", "T0.StockCode"}, {"B", "T0.Description1"}, {"C", "T1.TranDate"}, {"D", "T1.DocNo"}};

class TfrmRST038 : public TfrmReportBase {
public:
    TfrmRST038() : TfrmReportBase(kSpec) {
        cmbFromBranch = addBranchCombo("From Branch", BranchPreset::LoginEveryOrTrading, "cmbFromBranch");
        cmbToBranch = addBranchCombo("To Branch", BranchPreset::EveryOrTradingFromAll, "cmbToBranch");
        edDateFrom = addDateEdit("edDateFrom", "From Date");
        edDateTo = addDateEdit("edDateTo", "To Date");
        cmbReportType = addCombo("cmbReportType", "IBT Documents",
                                 {"I - InterBranch Transfer : INWARD", "O - InterBranch Transfer : OUTWARD"}, 1);
        cmbStatus = addCombo("cmbStatus", "Document Status", {"A - Authorised", "U - UnAuthorised", "L - ALL Documents"});
        cmbRepSeq = addCombo("cmbRepSeq", "Sort Sequence", {"A - Stock Code", "B - Description", "C - IBT Date", "D - IBT Number"}, 1);
    }

private:
    BrtComboBox *cmbFromBranch, *cmbToBranch, *cmbReportType, *cmbStatus, *cmbRepSeq;
    QLineEdit *edDateFrom, *edDateTo;
    QString sFromBranch, sToBranch, sRepType, sDocStatus, sRepSeq;

    void OnShow() override {
        setMonthToDate(edDateFrom, edDateTo);
        if (isVisible()) edDateFrom->setFocus();
    }
    // Validate tests these copies for empty values and equal branches, so they have to be filled
    // before it is called.
    void ReadCriteria() override {
        sFromBranch = code(cmbFromBranch);
        sToBranch = code(cmbToBranch);
        sRepType = code(cmbReportType);
        sDocStatus = code(cmbStatus);
        sRepSeq = code(cmbRepSeq);
    }
    bool Validate() override {
        if (sDocStatus.isEmpty()) return refuse(cmbStatus, QStringLiteral("Select the Document Status"));
        if (sRepType.isEmpty()) return refuse(cmbReportType, QStringLiteral("Select the Report Type"));
        if (!stk_CheckDateRange(*this, edDateFrom, edDateTo, kTransferDates)) return false;
        // The codes are compared as they stand, so *ALL* on both sides is refused too, and at
        // least one side has to name a branch.
        if (sFromBranch == sToBranch) return refuse(cmbFromBranch, QStringLiteral("From and TO Branch CANNOT BE the Same"));
        return true;
    }
    bool Extract() override {
        const QString from = edDateFrom->text().trimmed(), to = edDateTo->text().trimmed();
        line("From Branch", cmbFromBranch);
        line("To Branch", cmbToBranch);
        line("Date Range ", from + QStringLiteral(" - ") + to);
        line("IBT Documents", cmbReportType);
        line("Document Status", cmbStatus);
        line("Print Sequence", cmbRepSeq);
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data....."));
        // With inner joins throughout, a line is listed only if its header and both branches
        // exist. Header and line are matched on company, branch, type and number together; with
        // fewer columns, a line could pair with the header of another document that has the same
        // number.
        QString sql = QStringLiteral(
                          "SELECT T0.CO, T0.DocNo, T0.TxTp, T1.TranDate, T0.StockCode, T0.LinkCode, T0.Description1, "
                          "T0.Quantity, T0.TotalExcl, T1.FromBranch, T1.ToBranch, T1.Status, T2.ShortName AS FromBranchName, "
                          "T3.ShortName AS ToBranchName FROM STKDocDet T0 WITH (NOLOCK) INNER JOIN STKDocHdr T1 WITH (NOLOCK) "
                          "ON (T1.CO = T0.CO) AND (T1.Branch = T0.Branch) AND (T1.TxTp = T0.TxTp) AND (T1.DocNo = T0.DocNo) "
                          "INNER JOIN SYSBRANCH T2 WITH (NOLOCK) ON (T2.CO = T1.CO) AND (T2.Branch = T1.FromBranch) "
                          "INNER JOIN SYSBRANCH T3 WITH (NOLOCK) ON (T3.CO = T1.CO) AND (T3.Branch = T1.ToBranch) WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += sRepType == QLatin1String("I") ? QStringLiteral(" AND T0.TxTp = 'STKIBI'") : QStringLiteral(" AND T0.TxTp = 'STKIBO'");
        // *ALL* adds no condition. From 01 to *ALL* therefore lists what 01 sent to every branch.
        if (sFromBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T1.FromBranch = ") + sg_Quoted(sFromBranch);
        if (sToBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T1.ToBranch = ") + sg_Quoted(sToBranch);
        sql += QStringLiteral(" AND T1.TranDate >= ") + sg_Quoted(from) + QStringLiteral(" AND T1.TranDate <= ") + sg_Quoted(to);
        // The form's letters are not the helper's codes and have to be translated first: U is
        // passed on as 0 and L as A. The helper's description is not requested, since the heading
        // already shows the combo's own text.
        for (const auto& [choice, status] : kStatus)
            if (sDocStatus == QLatin1String(choice))
                sql += stk_IBTStatusCondition(QStringLiteral("T0.[Status]"), QLatin1String(status));
        // This has to stay the last addition, because no condition may follow ORDER BY. One code
        // matches at most: C sorts by T1.TranDate.
        for (const auto& [seq, column] : kOrder)
            if (sRepSeq == QLatin1String(seq)) sql += QStringLiteral(" ORDER BY ") + QLatin1String(column);
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST038)

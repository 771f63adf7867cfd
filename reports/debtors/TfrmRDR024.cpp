// "Debtors Price Changes": sales, return and quotation lines whose price
// differs from the price they were first given.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RDR024",
                           .caption = "Debtors Price Changes",
                           .memo = "Print a report of Items where Prices where changed",
                           .title = "Price Changes",
                           .waitMessage = "Please wait while report loads..."};

// Document type -> source tables, types and the "Type" line.
struct DocType {
    const char* code;
    const char* lines;
    const char* header;
    const char* types;
    const char* text;
};
const DocType kDocTypes[] = {{"I", "DOCDETAILS", "DOCHEADER", "'POSCSH', 'POSASL'", "Cash And Account Sales"},
                             {"C", "DOCDETAILS", "DOCHEADER", "'POSCSR', 'POSART'", "Cash And Account Returns"},
                             {"O", "ORDDETAILS", "ORDHEADER", "'DEBQOT'", "Sales Orders"}};

class TfrmRDR024 : public TfrmReportBase {
public:
    TfrmRDR024() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::DebtorShare);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        cmbDocType = addCombo("cmbDocType", "Document Type", {"I - Invoices", "C - Credit Notes", "O - Orders"});
        cmbSalesRep = addLoadedCombo("cmbSalesRep", "Sales Rep", "SysSalesReps", "Y");
        cmbSumDetail = addCombo("cmbSumDetail", "Summary / Details", {"S - Summary", "D - Details"});
        cmbDocDetails = addCombo("cmbDocDetails", "Doc Details", {"N - No", "Y - Yes"});
    }

private:
    BrtComboBox *cmbBranch, *cmbDocType, *cmbSalesRep, *cmbSumDetail, *cmbDocDetails;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
    }
    bool Extract() override {
        const DocType* type = &kDocTypes[0];
        for (const DocType& t : kDocTypes)
            if (code(cmbDocType) == QLatin1String(t.code)) type = &t;
        // One gross-profit figure for every document type: of the selling
        // price over its cost.
        QString sql = QStringLiteral(
                          " SELECT T1.ACCOUNT, T1.[NAME], T1.DOCNO, T1.TRANDATE,  T1.DTOTIME, T1.DTOUSER, T1.SUPERVISOR, T2.REPNAME, "
                          " T0.OLDPRICE, T0.PRICE, T0.PRICEEXCL, T0.STOCKCODE, T0.LINKCODE,  T0.DESCRIPTION1, T0.QUANTITY, "
                          "T0.DISCOUNTVALUE, T1.DOCDISCOUNT,  T1.TOTALINCL, (T0.OLDPRICE - T0.PRICE) AS Diff, ") +
                      sr_CostColumn("T0.COSTEXCL", "COSTEXCL") + QStringLiteral(",  (T0.OLDPRICE * T0.QUANTITY) AS LINTOTOLD, T0.LINETOTALEXCL, ") +
                      sr_CostColumn("T1.TOTALCOSTEXCL", "TOTALCOSTEXCL") + QStringLiteral(", ") +
                      sr_ProfitColumn("CASE WHEN T0.PRICEEXCL <> 0 THEN ((T0.PRICEEXCL - T0.COSTEXCL)/T0.PRICEEXCL) * 100 ELSE 0 END", "GPP") +
                      QStringLiteral(", ") + sg_Quoted(code(cmbSumDetail) == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("Y")) +
                      QStringLiteral(" AS Details,") +
                      sg_Quoted(code(cmbDocDetails) == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("Y")) +
                      QStringLiteral(" AS DocDetails FROM %1 T0  LEFT OUTER JOIN %2 T1  ON  (T1.CO = T0.CO)  AND (T1.BRANCH = T0.BRANCH) "
                                     " AND (T1.DOCNO = T0.DOCNO)  AND (T1.TXTP = T0.TXTP)  LEFT OUTER JOIN SYSSALESREPS T2  ON  "
                                     "(T2.CO = T0.CO)  AND (T2.BRANCH = T1.SourceBranch)  AND (T2.REPCODE = T1.SALESREP)  WHERE T0.CO = ")
                          .arg(QLatin1String(type->lines), QLatin1String(type->header)) +
                      sg_Quoted(gCO);
        sql += branchCondition("T0.BRANCH", "Branch");
        sql += sr_DateRange(flow(), "T1.TRANDATE", edFromDate, edToDate);
        sql += QStringLiteral(" AND T1.TXTP IN (") + QLatin1String(type->types) + QStringLiteral(") ");
        line("Type", QLatin1String(type->text));
        if (code(cmbSalesRep) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.SALESREP = ") + sg_Quoted(code(cmbSalesRep));
            line("Sales Rep", cmbSalesRep);
        }
        return UseSelect(sql + QStringLiteral(" AND T0.PRICE <> T0.OLDPRICE  AND T0.OLDPRICE <> 0  ORDER BY T1.DOCNO, T0.STOCKCODE"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR024)

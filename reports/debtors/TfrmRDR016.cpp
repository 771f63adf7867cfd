// "Debtors Report : Document Summary by Cust Group": the sales documents of
// a date range by the customer group of their account, credit notes
// negated.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

namespace {

// Lists sales documents one row each, sorted by customer group and document number, with returns
// counted negative. The constructor builds the inputs, OnShow prepares the dates, and Extract
// turns the inputs into one SELECT that UseSelect takes as the report's data. No work table is
// filled here, so amounts, signs and group order all come from the SQL. Conditions are appended to
// a single string, which is why the ORDER BY has to go on last.
const ReportFormSpec kSpec{.code = "RDR016",
                           .caption = "Debtors Report : Document Summary by Cust Group",
                           .memo = "Print a summary of Debtor Documents by Cust Group",
                           .title = "Doc Summary by Cust Group",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while Report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Debtor, .alias = "T1"}};

class TfrmRDR016 : public TfrmReportBase {
public:
    TfrmRDR016() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        addBranchCombo("Source Branch", BranchPreset::DebtorShare);
        cmbCustGroup = addLoadedCombo("cmbCustGroup", "Customer Group", "DEBGroup", "ALL Groups");
        cmbDetails = addCombo("cmbDetails", "Print Details", {"Y - Yes", "N - No"});
    }

private:
    QLineEdit *edFromDate, *edToDate;
    BrtComboBox *cmbCustGroup, *cmbDetails;

    void OnShow() override { sr_Today({edFromDate, edToDate}); }
    bool Extract() override {
        // Builds one amount column: the T2 field goes through deb_Signed together with the
        // document type and keeps its own name as alias, so signedAs("TotalVAT") ends in AS
        // TotalVAT. With profit set, sr_ProfitColumn gets the expression and the name instead.
        const auto signedAs = [](const char* c, bool profit = false) {
            const QString e = deb_Signed(QStringLiteral("T2.") + QLatin1String(c), QStringLiteral("T2.TxTp"));
            return profit ? sr_ProfitColumn(e, QLatin1String(c)) : e + QStringLiteral(" AS ") + QLatin1String(c);
        };
        // These are outer joins, so a document whose account, group or sales rep is not found
        // still gives a row, with NULL in the missing fields. The Print Details answer filters
        // nothing; it travels as the constant column Details on each row.
        QString sql = QStringLiteral("SELECT T1.GroupCode, T0.Description, T2.TranDate, T2.Account, T1.[Name], T3.RepName, T2.DocNo, ") +
                      signedAs("TotalVAT") + QStringLiteral(", ") + signedAs("TotalExcl") + QStringLiteral(", ") + signedAs("TotalIncl") +
                      QStringLiteral(", ") +
                      sr_CostColumn(deb_Signed(QStringLiteral("T2.TotalCostExcl"), QStringLiteral("T2.TxTp")), QStringLiteral("TotalCostExcl")) +
                      QStringLiteral(", ") + signedAs("Profit", true) + QStringLiteral(", ") + sg_Quoted(code(cmbDetails)) +
                      QStringLiteral(" AS Details FROM DocHeader T2 LEFT OUTER JOIN DEBMaster T1 ON T1.CO = T2.CO AND T1.Branch = T2.Branch "
                                     "AND T1.Account = T2.Account LEFT OUTER JOIN DEBGroup T0 ON T0.CO = T2.CO AND T0.CustGroup = "
                                     "T1.GroupCode LEFT OUTER JOIN SysSalesReps T3 ON T3.CO = T2.CO AND T3.Branch = T2.SourceBranch AND "
                                     "T3.RepCode = T2.SalesRep WHERE T2.CO = ") +
                      sg_Quoted(gCO);
        // One condition at a time: their criteria lines keep this order.
        sql += branchCondition(QStringLiteral("T2.SourceBranch"), QStringLiteral("Branch"));
        sql += sr_DateRange(flow(), QStringLiteral("T2.TranDate"), edFromDate, edToDate);
        // *ALL* adds no condition. A chosen group also drops documents without a DEBMaster row,
        // because their T1.GroupCode is NULL and equals no value.
        if (code(cmbCustGroup) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T1.GroupCode = ") + sg_Quoted(code(cmbCustGroup));
            line("Group", cmbCustGroup);
        }
        sql += QStringLiteral(" AND T2.TxTp IN (") + QLatin1String(kDebSalesTypes) + QLatin1Char(')') + criteriaSQL();
        return UseSelect(sql + QStringLiteral(" ORDER BY T1.GroupCode, T2.DocNo"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR016)

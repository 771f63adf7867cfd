// "Report : Tender Type Profitibality": the profit of the sale lines of the
// documents paid (wholly or partly) with a chosen tender, signed by each
// line's side; cost and profit only for users who may see them.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// Builds one SELECT over document lines and their headers and hands it straight to UseSelect, with
// no work table in between. The constructor lays out the branch, date and tender inputs, OnShow
// presets the dates, and Extract turns each input into a further AND on the same statement. Each
// condition relies on the WHERE that the company filter opens, so the ORDER BY has to come last.
// The criteria alias T0 in this spec must stay the alias of STKMaster in Extract.
const ReportFormSpec kSpec{.code = "RPS027",
                           .caption = "Report : Tender Type Profitibality",
                           .memo = "Print the Profitability of Sales by Tender Type",
                           .title = "Tender Type Profitibality",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

// The tender-type items in their order, each with the header's tender column.
const char* const kTenders[][2] = {{"*ALL* - All", ""},          {"CA - Cash", "CASH"},          {"CQ - Cheques", "CHEQUES"},
                                   {"CR - Credit Cards", "CREDITCARDS"}, {"VC - Vouchers", "VOUCHERS"}, {"TR - Transfers", "TRANSFERS"}};

// A line value as stored on a debit line, negated on any other.
QString signedValue(const QString& expr) {
    // The ELSE branch needs its brackets because callers pass sums and differences. With a cost of
    // 100 and a rebate of 10, a line that is not 'D' gives (100 - 10) * -1 = -90; without them it
    // would be 100 - 10 * -1 = 110. A null DRCR also takes the ELSE branch.
    return QStringLiteral("CASE WHEN T1.DRCR = 'D' THEN ") + expr + QStringLiteral(" ELSE (") + expr + QStringLiteral(") * -1 END");
}

class TfrmRPS027 : public TfrmReportBase {
public:
    TfrmRPS027() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginHeadOfficeY);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        QStringList items;
        // Items go in with the order of kTenders, because Extract uses the combo's index to look
        // up the column in that same array.
        for (const auto& t : kTenders) items << QLatin1String(t[0]);
        cmbTenderType = addCombo("cmbTenderType", "Tender Type", items);
    }

private:
    BrtComboBox *cmbBranch, *cmbTenderType;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override { sr_Today({edFromDate, edToDate}); }
    bool Extract() override {
        // Amounts are signed first and only then wrapped by the cost and profit helpers, which
        // also receive the column name. STKMaster is joined with a LEFT OUTER JOIN so that a line
        // without a stock record still prints, unless a criterion on T0 drops it.
        QString sql = QStringLiteral("SELECT T2.SOURCEBRANCH, T1.TRANDATE, T1.TXTP, T1.DOCNO, ") +
                      sr_CostColumn(signedValue(QStringLiteral("T1.TOTALCOSTEXCL")), QStringLiteral("TOTALCOSTEXCL")) +
                      QStringLiteral(", ") + signedValue(QStringLiteral("T1.LINETOTALEXCL")) + QStringLiteral(" AS LINETOTALEXCL, ") +
                      signedValue(QStringLiteral("T1.LINETOTALINCL")) + QStringLiteral(" AS LINETOTALINCL, ") +
                      sr_ProfitColumn(signedValue(QStringLiteral("T1.PROFIT")), QStringLiteral("PROFIT")) + QStringLiteral(", ") +
                      sr_CostColumn(signedValue(QStringLiteral("T1.TOTALCOSTEXCL - T1.REBAMNT")), QStringLiteral("NETTCOST")) +
                      QStringLiteral(", ") +
                      sr_ProfitColumn(signedValue(QStringLiteral("T1.PROFIT + T1.REBAMNT")), QStringLiteral("NETTPROFIT")) +
                      QStringLiteral(" FROM DOCDetails T1 WITH (NOLOCK) INNER JOIN DOCHeader T2 WITH (NOLOCK) ON T1.CO = T2.CO AND "
                                     "T1.BRANCH = T2.BRANCH AND T1.DOCNO = T2.DOCNO AND T1.TXTP = T2.TXTP LEFT OUTER JOIN "
                                     "STKMaster T0 WITH (NOLOCK) ON T0.STOCKCODE = T1.STOCKCODE AND T0.LINKCODE = T1.LINKCODE AND "
                                     "T0.CO = T1.CO AND T0.BRANCH = T1.BRANCH WHERE T2.CO = ") +
                      sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T2.SOURCEBRANCH = ") + sg_Quoted(sSourceBranch);
            line("Branch", cmbBranch);
        }
        sql += sr_DateRange(flow(), QStringLiteral("T2.TRANDATE"), edFromDate, edToDate);
        // A document paid partly with the tender counts with all its lines.
        if (const int t = cmbTenderType->currentIndex(); t > 0 && t < int(std::size(kTenders))) {
            // Index 0, "*ALL*", has an empty column name and must never get here, or the SQL would
            // read "T2. <> 0". Index 2, for example, adds "T2.CHEQUES <> 0", which keeps negative
            // amounts as well as positive ones.
            sql += QStringLiteral(" AND T2.") + QLatin1String(kTenders[t][1]) + QStringLiteral(" <> 0");
            line("Tender Type", cmbTenderType);
        }
        // Goes in after the fixed conditions and before the ORDER BY, since it extends the same
        // WHERE clause.
        sql += criteriaSQL();
        // LineNo is bracketed because LINENO is a reserved word in T-SQL.
        return UseSelect(sql + QStringLiteral(" ORDER BY T2.TRANDATE, T1.DOCNO, T1.[LineNo]"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS027)

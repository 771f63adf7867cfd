// "Stock Control : Valuation Audit": how many stock-moving documents of ten
// kinds a branch (or every branch) posted in a date range, and their value
// excluding VAT: the net stock effect of the period, in a one-row work table.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// Totals and counts stock documents by kind and writes the results as a single work table row. The
// table kKinds drives the work: Extract calls RunSQL twice for each entry, once for the value and
// once for the count, and RunSQL leaves the results in two hashes keyed by the kind's tag. Extract
// then lays the hashes out in the order of kColumnOrder, which differs from that of kKinds. An SQL
// error ends the run before the work table is begun.
const ReportFormSpec kSpec{.code = "RST070",
                           .caption = "Stock Control : Valuation Audit",
                           .memo = "This report will extract and calculate the Net Stock Effect for a selected period.",
                           .title = "Stock Valuation Audit",
                           .confirm = "Begin Process ?",
                           .waitMessage = "Printing Report. Please wait.....",
                           .criteria = {.item = "Additional Criteria"}};

// One document kind: what its value and its count read.
struct Kind {
    const char* tag;     // "GRV": the tags GRVTOTAL / GRVCOUNT, the columns GRVVAL / GRVCNT
    // Has to hold " FROM " in capitals with a blank on each side, because RunSQL puts the column
    // alias in front of that text. The same goes for count.
    const char* value;   // the aggregate and its table
    const char* count;
    // The date and branch columns are named for each kind because the tables differ: STKGRVHEAD
    // has GRVDate where the others have TranDate, and DOCHEADER is filtered on SourceBranch.
    const char* dateColumn;
    const char* branchColumn;
    // The TXTP to match when summing; countType is the one to match when counting. They differ
    // only for ADD and ADC, whose values come from detail lines typed STKADD or STKADC while their
    // counts come from headers typed STKADJ.
    const char* valueType;
    const char* countType;
    // A condition on the counted headers (the adjustments count the
    // headers holding lines of their own kind).
    const char* countWhere;
};

// EXISTS counts an adjustment header once, however many matching lines it has. A document holding
// both STKADD and STKADC lines satisfies both conditions, so it is counted under ADD and again
// under ADC, while each value sums only the lines of its own type.
const Kind kKinds[] = {
    {"GRV", "SUM(DocTotalExcl) FROM STKGRVHead", "COUNT(*) FROM STKGRVHEAD", "GRVDate", "Branch", "STKGRV", "STKGRV", ""},
    {"RTD", "SUM(GRVTOTALEXCL) FROM STKGRVHEAD", "COUNT(*) FROM STKGRVHEAD", "GRVDate", "Branch", "STKRTD", "STKRTD", ""},
    {"IBI", "SUM(TOTALEXCL) FROM STKDOCHDR", "COUNT(*) FROM STKDOCHDR", "TranDate", "Branch", "STKIBI", "STKIBI", ""},
    {"IBO", "SUM(TOTALEXCL) FROM STKDOCHDR", "COUNT(*) FROM STKDOCHDR", "TranDate", "Branch", "STKIBO", "STKIBO", ""},
    {"ADD", "SUM(TotalExcl) FROM STKDocDet", "COUNT(*) FROM STKDOCHDR", "TranDate", "Branch", "STKADD", "STKADJ",
     " AND EXISTS (SELECT 1 FROM STKDocDet D WHERE D.CO = STKDOCHDR.CO AND D.Branch = STKDOCHDR.Branch AND "
     "D.DocNo = STKDOCHDR.DocNo AND D.TXTP = 'STKADD')"},
    {"ADC", "SUM(TOTALEXCL) FROM STKDocDet", "COUNT(*) FROM STKDOCHDR", "TranDate", "Branch", "STKADC", "STKADJ",
     " AND EXISTS (SELECT 1 FROM STKDocDet D WHERE D.CO = STKDOCHDR.CO AND D.Branch = STKDOCHDR.Branch AND "
     "D.DocNo = STKDOCHDR.DocNo AND D.TXTP = 'STKADC')"},
    {"CSH", "SUM(TOTALCOSTEXCL) FROM DOCHEADER", "COUNT(*) FROM DOCHEADER", "TranDate", "SourceBranch", "POSCSH", "POSCSH", ""},
    {"CSR", "SUM(TOTALCOSTEXCL) FROM DOCHEADER", "COUNT(*) FROM DOCHEADER", "TranDate", "SourceBranch", "POSCSR", "POSCSR", ""},
    {"ART", "SUM(TOTALCOSTEXCL) FROM DOCHEADER", "COUNT(*) FROM DOCHEADER", "TranDate", "SourceBranch", "POSART", "POSART", ""},
    {"ASL", "SUM(TOTALCOSTEXCL) FROM DOCHEADER", "COUNT(*) FROM DOCHEADER", "TranDate", "SourceBranch", "POSASL", "POSASL", ""},
};
// The work table's order of the kinds, and its columns: the ten counts,
// then the ten values.
const char* const kColumnOrder[] = {"GRV", "IBI", "ADD", "CSR", "ART", "RTD", "IBO", "ADC", "CSH", "ASL"};
// Runs parallel to kColumnOrder: the kind at position i has its count in column i and its value in
// column i + 10. CSR is at position 3, so its columns are CSRCNT at 3 and CSRVAL at 13. A change
// to either array has to be made in both.
const char* const kColumns[] = {"GRVCNT", "IBICNT", "ADDCNT", "CSRCNT", "ARTCNT", "RTDCNT", "IBOCNT",
                                "ADCCNT", "CSHCNT", "ASLCNT", "GRVVAL", "IBIVAL", "ADDVAL", "CSRVAL",
                                "ARTVAL", "RTDVAL", "IBOVAL", "ADCVAL", "CSHVAL", "ASLVAL"};

class TfrmRST070 : public TfrmReportBase {
public:
    TfrmRST070() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo(QStringLiteral("Select Branch"), BranchPreset::StockOrAllBranches);
        edFromDate = addDateEdit(QStringLiteral("edFromDate"), QStringLiteral("From Date"));
        edToDate = addDateEdit(QStringLiteral("edToDate"), QStringLiteral("To Date"));
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edFromDate, *edToDate;
    // Results of the current run by kind tag, written by RunSQL; counts_ is its twin for the
    // counts. Extract clears both first, so figures from an earlier run cannot remain.
    QHash<QString, double> values_;
    QHash<QString, qint64> counts_;

    bool Validate() override {
        ClearStatus();
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        if (from.isEmpty() || to.isEmpty()) return refuse(edFromDate, QStringLiteral("Enter the From and To Dates"));
        // The dates are compared as text, which gives the right order only for a fixed-width
        // format with the year first, such as 2023/12/31 before 2024/01/01.
        if (from > to) return refuse(edFromDate, QStringLiteral("From Date cannot be later then To Date"));
        // The branch is tested through sSourceBranch, which this class reads but does not set;
        // RunSQL filters on the same member.
        if (sSourceBranch.trimmed().isEmpty()) return refuse(cmbBranch, QStringLiteral("Select the Branch"));
        return true;
    }
    void AddCriteriaLines() override {
        line(QStringLiteral("Selected Branch"), cmbBranch);
        line(QStringLiteral("Selected Dates"), edFromDate->text().trimmed() + QStringLiteral(" - ") + edToDate->text().trimmed());
    }

    // One aggregate of one kind; an SQL error stops the report (no report on
    // partial figures).
    bool RunSQL(const Kind& k, bool value) {
        // For GRV with value true the tag is GRVTOTAL, and the statement begins SELECT
        // SUM(DocTotalExcl) AS GRVTOTAL FROM STKGRVHead WHERE CO = followed by the company.
        const QString tag = QLatin1String(k.tag) + (value ? QStringLiteral("TOTAL") : QStringLiteral("COUNT"));
        QString aggregate = QString::fromLatin1(value ? k.value : k.count);
        aggregate.replace(QStringLiteral(" FROM "), QStringLiteral(" AS ") + tag + QStringLiteral(" FROM "));
        QString sql = QStringLiteral("SELECT ") + aggregate + QStringLiteral(" WHERE CO = ") + sg_Quoted(gCO);
        // The entry *ALL* adds no branch condition, so the aggregate then covers the whole
        // company.
        if (sSourceBranch != QLatin1String("*ALL*"))
            sql += QStringLiteral(" AND ") + QLatin1String(k.branchColumn) + QStringLiteral(" = ") + sg_Quoted(sSourceBranch);
        // Both dates are included in the range.
        sql += QStringLiteral(" AND ") + QLatin1String(k.dateColumn) + QStringLiteral(" >= ") + sg_Quoted(edFromDate->text().trimmed()) +
               QStringLiteral(" AND ") + QLatin1String(k.dateColumn) + QStringLiteral(" <= ") + sg_Quoted(edToDate->text().trimmed()) +
               QStringLiteral(" AND TXTP = ") + sg_Quoted(QLatin1String(value ? k.valueType : k.countType));
        // countWhere begins with its own AND and names STKDOCHDR, so it has to follow the WHERE
        // clause and fits only the count query.
        if (!value) sql += QLatin1String(k.countWhere);
        brt::db::ResultSet rs;
        try {
            rs = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            // Takes down the "Extracting Data....." status before the error is shown.
            ClearStatus();
            sg_ShowError(QStringLiteral("300015"), QStringLiteral("SQL Error on SQL Data :-") + kCR + e.message(), ReportCode(),
                         QStringLiteral("RunSQL"));
            return false;
        }
        // The figure is read by position, not by its alias. SUM over no matching documents returns
        // one row holding NULL, which is stored as 0, so a kind without documents shows zero.
        const QVariant v = rs.rowCount() > 0 ? rs.value(0, 0) : QVariant();
        if (value) values_[QLatin1String(k.tag)] = v.isNull() ? 0.0 : v.toDouble();
        else counts_[QLatin1String(k.tag)] = v.isNull() ? 0 : v.toLongLong();
        return true;
    }

    bool Extract() override {
        values_.clear();
        counts_.clear();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data....."));
        // The value is read before the count, and the first failure returns at once without
        // running the remaining queries.
        for (const Kind& k : kKinds)
            if (!RunSQL(k, true) || !RunSQL(k, false)) return false;
        std::vector<WorkColumn> columns;
        // 20 is the length of kColumns and 10 the point where counts end and values begin; both
        // change if a kind is added.
        for (int i = 0; i < 20; ++i) columns.push_back({kColumns[i], i < 10 ? "I" : "F", 0});
        // The counts, then the values, each in the columns' order.
        std::vector<QVariant> row;
        // A tag in kColumnOrder that no kind in kKinds carries would give 0 here without any
        // error, so the tags in the two tables have to match exactly.
        for (const char* tag : kColumnOrder) row.push_back(counts_.value(QLatin1String(tag)));
        for (const char* tag : kColumnOrder) row.push_back(values_.value(QLatin1String(tag)));
        if (!flow().BeginWorkTable(columns)) return false;
        if (!AddWorkValues(row))
            return false;
        ClearStatus();
        return EndWorkTable();
    }
};

}  // namespace

// Uses the class by its bare name, so it has to stay in the file that holds the anonymous
// namespace.
BRT_REPORT_FORM(TfrmRST070)

// "Reports : I.B.T Rebates": the inter-branch transfers in or out of a date
// range, one line per document, with its value and rebate and both split
// into the five product categories.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/AdjustmentReports.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <vector>

namespace {

// Lists inter-branch transfer documents with their value and rebate, in total and per category.
// Extract finds the documents with one grouped query and has GetAmounts add up the lines of each
// distinct document once. Finished rows are collected in memory, because a document met again
// changes its earlier row instead of adding one, and they reach the work table only at the end.
// The amounts travel in a fixed array whose positions must match the numeric columns of that
// table.
const ReportFormSpec kSpec{.code = "RST009",
                           .caption = "Reports : I.B.T Rebates",
                           .memo = "Print a Report of Rebates by I.B.T's",
                           .title = "Rebates by IBT",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::None}};

// The amounts in the work table's order of them: the document's, then each
// category's amount and rebate by the item's FOOD code.
const char kCategories[] = {'F', 'N', 'T', 'C', 'B'};
using Amounts = std::array<double, 12>;

// A text as the server's comparison sees it: trailing spaces aside, case
// folded.
QString sameText(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    // Folding the case and dropping trailing spaces gives "ab1 " and "AB1" the same key. Leading
    // spaces still count.
    return s.toCaseFolded();
}

class TfrmRST009 : public TfrmReportBase {
public:
    TfrmRST009() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        // Extract compares the code of this choice with "I" and takes anything else as outward.
        cmbDocType = addCombo("cmbDocType", "I.B.T In / Out", {"I - In", "O - Out"});
        // Only "Y" leaves documents out; "N" and the blank choice both keep those without a
        // rebate.
        cmbZeroRebates = addCombo("cmbZeroRebates", "Ignore Zero Rebates", {"Y - Yes", "N - No", ""});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
    }

private:
    BrtComboBox *cmbDocType, *cmbZeroRebates, *cmbBranch;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override {
        setMonthToDate(edFromDate, edToDate);
        if (isVisible() && gBranchCategory != QLatin1String("H")) edFromDate->setFocus();
    }
    bool Validate() override {
        // Extract leaves its "No Data" message standing when it gives up, so a new run has to
        // clear it.
        ClearStatus();
        return stk_CheckToNotBeforeFrom(*this, edFromDate, edToDate, false);
    }
    // The lines of one document: value, rebate (per unit times quantity)
    // and their split by category.
    bool GetAmounts(const QString& branch, const QString& docNo, const QString& date, const QString& txTp, Amounts& a) {
        // The caller passes an array that has not been set, and the loop below only adds to it, so
        // it has to start from zero.
        a.fill(0);
        brt::db::ResultSet lines;
        // The outer join keeps a line whose item is missing from STKMASTER. Such a line has no
        // FOOD code, so it counts in the document's totals but in no category.
        if (!adj_Read(QStringLiteral("SELECT T0.*, T1.FOOD FROM STKDOCDET T0 WITH (NOLOCK) LEFT OUTER JOIN STKMASTER T1 WITH "
                                     "(NOLOCK) ON (T1.CO = T0.CO) AND (T1.BRANCH = T0.BRANCH) AND (T1.STOCKCODE = T0.STOCKCODE) AND "
                                     "(T1.LINKCODE = T0.LINKCODE) WHERE T0.CO = ") +
                          sg_Quoted(gCO) + QStringLiteral(" AND T0.BRANCH = ") + sg_Quoted(branch) +
                          QStringLiteral(" AND T0.DOCNO = ") + sg_Quoted(docNo) + QStringLiteral(" AND T0.TRANDATE = ") +
                          sg_Quoted(date) + QStringLiteral(" AND T0.TXTP = ") + sg_Quoted(txTp),
                      lines, QStringLiteral("300013"), QString(), QStringLiteral("TfrmRST009"), QStringLiteral("GetAmounts"),
                      QStringLiteral("SQL Error on Table: STKDOCDET:-\r")))
            return false;
        for (int r = 0; r < lines.rowCount(); ++r) {
            const double total = lines.value(r, QStringLiteral("TOTALEXCL")).toDouble();
            // The rebate is stored per unit while TOTALEXCL is already a line total: a REBAMNT of
            // 0.50 on a QUANTITY of 12 adds 6.00.
            const double rebate = lines.value(r, QStringLiteral("REBAMNT")).toDouble() * lines.value(r, QStringLiteral("QUANTITY")).toDouble();
            a[0] += total;
            a[1] += rebate;
            const QString food = lines.value(r, QStringLiteral("FOOD")).toString();
            // Each category owns a pair of positions after the two totals: "T" is index 2, so its
            // value goes to a[6] and its rebate to a[7], the TOILETRIES columns. The match is
            // exact and case-sensitive. A line with any other code is in no pair, so the five
            // categories can add up to less than the total.
            for (size_t c = 0; c < std::size(kCategories); ++c)
                if (food == QString(QLatin1Char(kCategories[c]))) {
                    a[2 + 2 * c] += total;
                    a[3 + 2 * c] += rebate;
                }
        }
        // A document without matching lines is no failure; it comes back with all amounts at zero.
        return true;
    }
    bool Extract() override {
        // Four text columns, then twelve numbers in the order of Amounts. Moving a column here
        // means changing the index arithmetic in GetAmounts as well.
        if (!BeginWorkTable({{"TRANDATE", "C", 10},     {"DOCNO", "C", 20},         {"BRANCH", "C", 5},
                             {"BRNAME", "C", 50},       {"TOTALEXCL", "F", 0},      {"ReBate", "F", 0},
                             {"FOODAMNT", "F", 0},      {"FOODREB", "F", 0},        {"NONFOODAMNT", "F", 0},
                             {"NONFOODREB", "F", 0},    {"TOILETRIESAMNT", "F", 0}, {"TOILETRIESREB", "F", 0},
                             {"CIGANDCELLAMNT", "F", 0}, {"CIGANDCELLREB", "F", 0}, {"BMAmnt", "F", 0},
                             {"BMReb", "F", 0}}))
            return false;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data...."));
        // Grouping by FOOD returns a document once for each category among its lines, and the
        // inner join leaves out documents without lines. The value printed is the sum of the lines
        // from GetAmounts, not the header's TOTALEXCL.
        QString sql = QStringLiteral(
                          "SELECT T0.TRANDATE, T0.DOCNO, T0.BRANCH, T2.FOOD, T3.BRNAME,  T0.TOTALEXCL, T0.TXTP FROM STKDOCHDR T0 "
                          "WITH (NOLOCK) INNER JOIN STKDOCDET T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.BRANCH = T0.BRANCH) AND "
                          "(T1.DOCNO = T0.DOCNO) AND (T1.TRANDATE = T0.TRANDATE) LEFT OUTER JOIN STKMASTER T2 WITH (NOLOCK) ON "
                          "(T2.CO = T1.CO) AND (T2.BRANCH = T1.BRANCH) AND (T2.STOCKCODE = T1.STOCKCODE) AND (T2.LINKCODE = "
                          "T1.LINKCODE) LEFT OUTER JOIN SYSBRANCH T3 WITH (NOLOCK) ON (T3.CO = T0.CO) AND (T3.BRANCH = T0.BRANCH) "
                          "WHERE T0.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T0.BRANCH")) + QStringLiteral(" AND T0.TXTP = ") +
                      (code(cmbDocType) == QLatin1String("I") ? QStringLiteral("'STKIBI'") : QStringLiteral("'STKIBO'")) +
                      QStringLiteral(" AND T0.TRANDATE >= ") + sg_Quoted(edFromDate->text()) +
                      QStringLiteral(" AND T0.TRANDATE <= ") + sg_Quoted(edToDate->text()) +
                      QStringLiteral(" GROUP BY T0.CO, T0.DOCNO, T0.TRANDATE, T0.BRANCH, T2.FOOD, T3.BRNAME,  T0.TOTALEXCL, T0.TXTP");
        brt::db::ResultSet docs;
        if (!adj_Read(sql, docs, QStringLiteral("999999"), QStringLiteral("STKDOCHDR"), QStringLiteral("TfrmRST009"),
                      QStringLiteral("ExcuteReport")))
            return false;
        // An empty result ends the run with a message instead of an empty report.
        if (docs.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Data  Found"));
            return false;
        }
        const bool ignoreZero = code(cmbZeroRebates) == QLatin1String("Y");
        // A document comes once per category among its lines: its amounts are read once.
        std::map<std::tuple<QString, QString, QString, QString>, Amounts> done;
        // Held back until all documents are read, since a later one may still overwrite the
        // amounts of a row already here.
        std::vector<std::vector<QVariant>> out;
        QHash<QString, size_t> rowOf;  // branch and document as the server compares them -> row of out
        for (int r = 0; r < docs.rowCount(); ++r) {
            const auto text = [&](const char* c) { return docs.value(r, QLatin1String(c)).toString(); };
            // This key uses the exact texts with date and type, so it is finer than the one for
            // rowOf. Two dates under one branch and number are read separately, yet share a row
            // below.
            const auto key = std::make_tuple(text("BRANCH"), text("DOCNO"), text("TRANDATE"), text("TXTP"));
            auto at = done.find(key);
            if (at == done.end()) {
                Amounts a;
                // One failed read abandons the whole report, as a row with partial amounts would
                // look like a real one.
                if (!GetAmounts(text("BRANCH"), text("DOCNO"), text("TRANDATE"), text("TXTP"), a)) return false;
                at = done.emplace(key, a).first;
            }
            const Amounts& a = at->second;
            // Tested on the unrounded sum, so a rebate of 0.004 keeps its document. Rebates that
            // cancel out to exactly zero drop it.
            if (ignoreZero && a[1] == 0) continue;
            // One row per branch and document, in the order first met; a
            // later line of the document sets its amounts again.
            std::vector<QVariant> row{text("TRANDATE"), text("DOCNO"), text("BRANCH"), text("BRNAME")};
            for (double x : a) row.push_back(sg_RoundTo(2, x));
            // Cut to 5 and 20 characters, the widths of BRANCH and DOCNO in the work table, so
            // texts that would look alike there share a row. The separator keeps branch "1" with
            // document "23" apart from branch "12" with document "3".
            const QString k = sameText(text("BRANCH").left(5)) + QChar(0x1f) + sameText(text("DOCNO").left(20));
            if (const auto it = rowOf.constFind(k); it != rowOf.cend()) {
                // Skips the four text columns: date, number, branch and name stay as first met,
                // and only the amounts are replaced.
                std::copy(row.begin() + 4, row.end(), out[*it].begin() + 4);
            } else {
                // The size before the push is the new row's position. Positions are stored because
                // growing the vector may move its rows and would leave pointers dangling.
                rowOf.insert(k, out.size());
                out.push_back(std::move(row));
            }
        }
        for (const std::vector<QVariant>& row : out)
            if (!AddWorkValues(row)) return false;
        // RecID is not among the columns listed above, so it has to come from the work table
        // itself.
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST009)

// "Reports : Stock Adjustment" (by date range): the stock adjustments of one
// branch or of all, line by line or per item, every credit's quantity and
// value reversed.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/AdjustmentReports.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Reads the adjustments with one query, shapes them in memory and writes them to a work table that
// the report prints from. In detail mode a row read becomes a line; in summary mode the rows of
// one branch, stock code and link code are added into a single line. The sign is settled in the
// SQL, so the code after it only adds. Extract returns false on a failed read, on an empty result
// or when a work row cannot be written, and EndWorkTable is reached only once the rows are in.
const ReportFormSpec kSpec{.code = "RST052",
                           .caption = "Reports : Stock Adjustment",
                           .memo = "Stock Adjustment Detail Report",
                           .title = "Stock Adjustment Report",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T2"}};

// The first part must equal the code of an entry in cmbDrCr. The second is placed in the SQL as it
// stands after IN, so it carries its own brackets and quotes.
const std::pair<const char*, const char*> kTypes[] = {
    {"A", "('STKADC','STKADD')"}, {"C", "('STKADC')"}, {"D", "('STKADD')"}};

class TfrmRST052 : public TfrmReportBase {
public:
    TfrmRST052() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockOwnOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbDrCr = addCombo("cmbDrCr", "Debits/Credits", {"A - ALL Adjustments", "C - Credits  (Minus)", "D - Debits (Plus)"});
        cmbDetails = addCombo("cmbDetails", "Summary/Details", {"S - Summary", "D - Detail"});
        cmbStockTake = addCombo("cmbStockTake", "St/Take Adjustment Only", {"Y-Yes", "N-No"}, 1);
    }

private:
    BrtComboBox *cmbBranch, *cmbDrCr, *cmbDetails, *cmbStockTake;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
        lblCnt()->setText(QStringLiteral("Extracted Records : 0"));
    }
    // One line per adjustment, or per branch and item for the summary.
    struct Row {
        // Extract fills a Row by position. The seven texts share one type, so a changed order here
        // would still compile and put values in the wrong columns.
        QString branch, brName, date, code, link, description, user;
        double qty = 0, total = 0;
    };
    bool Extract() override {
        // AddWorkValues below passes its nine values in this column order; a column added here
        // needs its value at the same place there.
        if (!BeginWorkTable({{"Branch", "C", 10}, {"BRName", "C", 50}, {"TranDate", "C", 10}, {"StockCode", "C", 25},
                             {"LinkCode", "C", 25}, {"Description1", "C", 150}, {"Quantity", "F", 0}, {"Total", "F", 0},
                             {"DTOUser", "C", 10}})) {
            sg_ShowMessage(QStringLiteral("Error Creating Temporary Table"), 0);
            return false;
        }
        ClearStatus();
        ShowStatus(QStringLiteral("Msg"), QStringLiteral("Extracting data...."));
        // The list serves both the SELECT and the GROUP BY. The two signed expressions use only
        // TxTp, Qty and Amount, which are in it; SQL Server rejects a selected column that is
        // neither grouped nor aggregated.
        const QString columns = QStringLiteral(
            "T1.TxTp, T1.TranDate, T1.StockCode, T1.LinkCode, T2.Description1, T1.WH, T1.Qty, T1.Amount, T1.DTOUser, "
            "T6.Branch, T6.BRName");
        // A STKADC row with Qty 5 and Amount 20 comes out as -5 and -20, while other types keep
        // the sign they are stored with. The left joins by themselves keep an adjustment whose
        // stock master or branch row is missing.
        QString sql = QStringLiteral("SELECT ") + columns +
                      QStringLiteral(", CASE WHEN T1.TxTp = 'STKADC' THEN T1.Qty * -1 ELSE T1.Qty END AS QUANTITY, "
                                     "CASE WHEN T1.TxTp = 'STKADC' THEN T1.Amount * -1 ELSE T1.Amount END AS TOTAL "
                                     "FROM STKTxan T1 WITH (NOLOCK) LEFT OUTER JOIN STKMaster T2 WITH (NOLOCK) ON (T2.CO = "
                                     "T1.CO) AND (T2.Branch = T1.Branch) AND (T2.StockCode = T1.StockCode) AND (T2.LinkCode = "
                                     "T1.LinkCode) LEFT OUTER JOIN SYSBranch T6 WITH (NOLOCK) ON (T6.CO = T1.CO) AND (T6.Branch = "
                                     "T1.Branch) WHERE T1.CO = ") +
                      sg_Quoted(gCO) + branchCondition(QStringLiteral("T1.BRANCH"));
        // The three codes differ, so at most one condition is added.
        for (const auto& [type, list] : kTypes)
            if (code(cmbDrCr) == QLatin1String(type)) sql += QStringLiteral(" AND T1.TxTp IN ") + QLatin1String(list);
        // A stock-take adjustment names the take in its reference.
        if (code(cmbStockTake) == QLatin1String("Y")) sql += QStringLiteral(" AND UPPER(T1.RefNo) LIKE 'STOCK%'");
        // Both ends are included. OnShow puts the same date in both fields, so an unchanged form
        // asks for that one day.
        sql += QStringLiteral(" AND T1.TRANDATE >= ") + sg_Quoted(edFromDate->text()) + QStringLiteral(" AND T1.TRANDATE <= ") +
               sg_Quoted(edToDate->text());
        if (sCriteria == QLatin1String("Y")) sql += sCriteriaSQL;
        sql += QStringLiteral(" GROUP BY ") + columns;
        brt::db::ResultSet rows;
        if (!adj_Read(sql, rows, QStringLiteral("300016"), QString(), QStringLiteral("TfrmRST052"), QStringLiteral("PrintReport"),
                      QStringLiteral("Error Reading STKTXAN\r")))
            return false;
        // Stops before anything is written to the work table, leaving the message in the status
        // line.
        if (rows.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Records Found!"));
            return false;
        }
        ShowStatus(QStringLiteral("Msg"), QStringLiteral("Saving Extracted Data...."));
        // This counts the rows read, not the lines printed: three adjustments of one item show 3
        // here, though the summary gives them one line.
        lblCnt()->setText(QStringLiteral("Extracted Records : ") + QString::number(rows.rowCount()));
        lblCnt()->show();
        const bool summary = code(cmbDetails) == QLatin1String("S");
        std::vector<Row> out;
        // Maps branch, stock code and link code to a place in the output. An index is kept rather
        // than a pointer, because push_back may move the rows in memory.
        std::map<std::tuple<QString, QString, QString>, size_t> items;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto text = [&](const char* c) { return rows.value(r, QLatin1String(c)).toString(); };
            // The total keeps its sign: a debit that takes stock off stays a minus.
            Row row{text("Branch"), text("BRName"), text("TranDate"), text("StockCode"), text("LinkCode"), text("Description1"),
                    text("DTOUser"), rows.value(r, QStringLiteral("QUANTITY")).toDouble(),
                    rows.value(r, QStringLiteral("TOTAL")).toDouble()};
            if (!summary) {
                out.push_back(row);
                continue;
            }
            const auto key = std::make_tuple(row.branch, row.code, row.link);
            const auto at = items.find(key);
            // The first row of an item becomes its summary line and lends it the branch name and
            // description. Date and user are cleared, since the line may stand for several
            // adjustments. A row of -5 followed by one of 8 ends as a single line of 3.
            if (at == items.end()) {
                row.date.clear();
                row.user.clear();
                items[key] = out.size();
                out.push_back(row);
                continue;
            }
            out[at->second].qty += row.qty;
            out[at->second].total += row.total;
        }
        // Sorting has to wait until the loop is done: it moves the rows, and the indexes held in
        // the map would then point at the wrong items.
        if (summary) std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) {
            return std::tie(a.branch, a.code, a.link) < std::tie(b.branch, b.code, b.link);
        });
        StartProgress();
        for (size_t i = 0; i < out.size(); ++i) {
            StepProgress(int(i) + 1, int(out.size()));
            const Row& o = out[i];
            // The total is rounded here, after the adding up, so that rounding differences do not
            // pile up in a summary line. The quantity is written unrounded.
            if (!AddWorkValues({o.branch, o.brName, o.date, o.code, o.link, o.description, o.qty, sg_RoundTo(2, o.total), o.user}))
                return false;
        }
        EndProgress();
        ShowStatus(QStringLiteral("Msg"), QStringLiteral("PRINTING REPORT...."));
        line("Branch", cmbBranch);
        line("Adjustment Dates", edFromDate->text() + QStringLiteral(" - ") + edToDate->text());
        line("Debits/Credits", cmbDrCr);
        line("Summary/Details", cmbDetails);
        if (code(cmbStockTake) == QLatin1String("Y")) line("St/Take Adjustment Only", cmbStockTake);
        // The returned text is not needed at this point: the additional criteria went into the
        // statement before it was run.
        criteriaSQL();
        return EndWorkTable(summary ? QString() : QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST052)

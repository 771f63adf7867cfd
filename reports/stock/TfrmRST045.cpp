// "Reports : Express Stock Count Report ": the express count sheet, one line
// per stock code with its summed on-hand, bin location, bin maximum and bin
// rate, collected in a work table.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockReports.h"

#include <QCheckBox>

#include <map>
#include <vector>

namespace {

// Collects the count sheet in memory before it is printed. extractionSQL turns the form's choices
// into a grouped query, and Extract runs it, merges rows with the same stock code into one
// CountLine and writes the lines to a work table. The row order of the query is carried through
// the vector and the work table to the printed sheet, so each step must keep it. A failed query or
// work table step ends the run with false.
const ReportFormSpec kSpec{.code = "RST045",
                           .caption = "Reports : Express Stock Count Report ",
                           .memo = "Print a Express Stock Count Report ",
                           .title = "Express Stock Count Report ",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

// Each sequence sorts by UNITS first. When a stock code comes back on several rows, the one with
// the lowest UNITS is thus met first, and Extract takes the link, description and bin from it.
const std::pair<const char*, const char*> kOrder[] = {{"S", " ORDER BY T0.UNITS ASC, T0.STOCKCODE "},
                                                      {"D", " ORDER BY T0.UNITS ASC, T0.DESCRIPTION1 "},
                                                      {"B", " ORDER BY T0.UNITS ASC, T0.Binlocation "}};

// Extract fills this by position, so the order of the fields matters: the five texts first, then
// the three numbers.
struct CountLine {
    QString code, link, description, bin, prtOnhands;
    double onhand = 0, binMax = 0, binRate = 0;
};

class TfrmRST045 : public TfrmReportBase {
public:
    TfrmRST045() : TfrmReportBase(kSpec) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", {"B - Binlocation", "S - Stock Code", "D - Description"});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockHeadOffice);
        cmbPrtOnhands = addCombo("cmbPrtOnhands", "Print on hand", {"Y - Yes", "N - No"});
        chkExpress = addCheckBox("chkExpress", "Print Express Items Only");
        cmbOptions = addCombo("cmbOptions", "Report Options", stk_OnhandOptionItems());
        edFromBinLoc = addTextEdit("edFromBinLoc", "From Bin Loc.");
        edToBinLoc = addTextEdit("edToBinLoc", "To Bin Loc.");
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch, *cmbPrtOnhands, *cmbOptions;
    QCheckBox* chkExpress;
    QLineEdit *edFromBinLoc, *edToBinLoc;
    QString sSortSeq, sRepOptions;

    // Express items only and no bin range are the starting choices.
    void OnShow() override {
        chkExpress->setChecked(true);
        edFromBinLoc->clear();
        edToBinLoc->clear();
    }
    void ReadCriteria() override {
        sSortSeq = code(cmbSortSeq);
        sRepOptions = code(cmbOptions);
    }
    // Besides returning the statement, this records criteria lines as it adds conditions, so it is
    // more than a text builder.
    QString extractionSQL() {
        QString sql = QStringLiteral(
            "SELECT T0.STOCKCODE, T0.LINKCODE, T0.DESCRIPTION1, T0.Binlocation, T0.BinlocMax, T0.BinLocRate, "
            "SUM(T1.ONHAND) AS ONHAND FROM STKMASTER T0 WITH (NOLOCK) LEFT OUTER JOIN STKBALANCE T1 WITH (NOLOCK) ON "
            "(T0.CO = T1.CO) AND (T0.BRANCH = T1.BRANCH) AND (T0.STOCKCODE = T1.STOCKCODE) WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition("T0.BRANCH", "Branch");
        sql += QStringLiteral(" AND T0.STOCKTYPE in ('C','N')");
        if (chkExpress->isChecked()) {
            sql += QStringLiteral(" AND T0.EXPRESS = 'Y'");
            line("Express", "Express Only");
        }
        // The range applies only when both ends are filled; one end alone filters nothing. Both
        // ends are included and compare as text, so A10 comes before A2.
        const QString from = edFromBinLoc->text(), to = edToBinLoc->text();
        if (!from.isEmpty() && !to.isEmpty())
            sql += QStringLiteral(" AND T0.BINLOCATION >= ") + sg_Quoted(from) + QStringLiteral(" AND T0.BINLOCATION <= ") +
                   sg_Quoted(to);
        sql += criteriaSQL();
        // UNITS is not selected, but it must be grouped because every entry of kOrder sorts by it.
        sql += QStringLiteral(
            " GROUP BY T0.STOCKCODE, T0.LINKCODE, T0.DESCRIPTION1, T0.Binlocation, T0.BinlocMax, T0.BinLocRate, T0.UNITS");
        // Tests the on-hand of each row the query returns. Extract adds up rows of one stock code
        // afterwards, so the merged total is not tested again.
        sql += stk_OnhandCondition(flow(), sRepOptions, "SUM(T1.ONHAND)", " HAVING ");
        for (const auto& [seq, order] : kOrder)
            if (sSortSeq == QLatin1String(seq)) {
                sql += QLatin1String(order);
                line("Sequence", cmbSortSeq);
            }
        return sql;
    }
    bool Extract() override {
        brt::db::ResultSet rs;
        try {
            rs = gData.Brantel.OpenDataSet(extractionSQL());
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKMASTER :-") + kCR + e.message(),
                         ReportCode(), QStringLiteral("PrintReport"));
            return false;
        }
        // A stock code that comes back more than once (one row per branch)
        // counts once, with the on-hand of all its rows.
        const QString prt = code(cmbPrtOnhands) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
        std::vector<CountLine> lines;
        // Maps a stock code to its position in lines. Positions stay valid while the vector grows,
        // which pointers to its elements would not. Keys compare with case, so ab1 and AB1 would
        // be two lines.
        std::map<QString, size_t> seen;
        // No rows is not treated as a failure: the message is shown, the loop does nothing, and an
        // empty work table is still made.
        if (rs.empty()) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Data Found"));
        } else {
            ClearStatus();
            ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing : %1 Records....").arg(rs.rowCount()));
            StartProgress();
        }
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const QString stockCode = rs.value(r, "STOCKCODE").toString();
            const double onhand = rs.value(r, "ONHAND").toDouble();
            if (const auto f = seen.find(stockCode); f != seen.end()) {
                // Rows A1 with 10, B2 with 5 and A1 with 3 give two lines, A1 with 13 and then B2
                // with 5. The later row adds only its on-hand; its other values are dropped.
                lines[f->second].onhand += onhand;
                continue;
            }
            // Must come before push_back, while the size is still the position the new line will
            // get.
            seen[stockCode] = lines.size();
            lines.push_back({stockCode, rs.value(r, "LINKCODE").toString(), rs.value(r, "DESCRIPTION1").toString(),
                             rs.value(r, "Binlocation").toString(), prt, onhand, rs.value(r, "BinlocMax").toDouble(),
                             rs.value(r, "BinLocRate").toDouble()});
        }
        EndProgress();
        // The values added below go in by the order of these columns, which differs from the field
        // order of CountLine: the on-hand stands before the bin here. Change both lists together.
        if (!BeginWorkTable({{"STOCKCODE", "C", 25}, {"LINKCODE", "C", 25}, {"DESCRIPTION1", "C", 150}, {"ONHAND", "F", 0},
                             {"BINLOCATION", "C", 50}, {"BinlocMax", "F", 0}, {"BinLocRate", "F", 0}, {"PrtOnhands", "C", 1}}))
            return false;
        for (const CountLine& l : lines)
            if (!AddWorkValues({l.code, l.link, l.description, l.onhand, l.bin, l.binMax, l.binRate, l.prtOnhands}))
                return false;
        // The sheet in the extraction's order.
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST045)

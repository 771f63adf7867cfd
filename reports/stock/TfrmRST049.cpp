// "Stock Control : Stock Ageing Report": the on-hand of each balance row
// spread over seven age bands by the dates of its movements, newest first.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockReports.h"

#include <QCheckBox>

namespace {

// Composes one SQL statement and hands it to UseSelect; no rows are fetched or worked on here. A
// common table expression, Age, nets the STKTxan movements into one column per band, and the outer
// SELECT joins it to the balance rows and fits the bands to the on-hand. Extract reads the item
// choice that ReadCriteria stores, so ReadCriteria has to run first, and Validate stops a blank
// warehouse. The loops in Extract follow the order of kBands, so that table must run from newest
// to oldest without gaps or overlaps.
const ReportFormSpec kSpec{.code = "RST049",
                           .caption = "Stock Control : Stock Ageing Report",
                           .memo = "Print a Stock Ageing Report.\n\nDepending on your selection criteria, the report may run for \n"
                                   "some time.",
                           .title = "Stock Control : Stock Ageing Report",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Stock, .alias = "T2"}};

// The bands and their day ranges (DATEDIFF(DAY, [TranDate], GETDATE())).
const std::pair<const char*, const char*> kBands[] = {
    {"7Days", "BETWEEN 0 AND 7"},    {"14Days", "BETWEEN 8 AND 14"}, {"21Days", "BETWEEN 15 AND 21"},
    {"30Days", "BETWEEN 22 AND 30"}, {"60Days", "BETWEEN 31 AND 60"}, {"90Days", "BETWEEN 61 AND 90"},
    {"90DaysP", "> 90"}};

class TfrmRST049 : public TfrmReportBase {
public:
    TfrmRST049() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Stock Branch", BranchPreset::StockNoFocus);
        cmbWH = addWarehouseCombo("Warehouse");
        cmbSelectItems = addCombo("cmbSelectItems", "Select Items",
                                  {"A - All Items", "B - Items where Onhand > 0", "C - Items where Onhand < 0",
                                   "D - Items where Onhand >= 0", "E - Items where Onhand <= 0", "F - Items where Onhand = 0",
                                   "G - Items where Onhand <> 0"});
        chkCases = addCheckBox("chkCases", "View in Cases");
    }

private:
    BrtComboBox *cmbBranch, *cmbWH, *cmbSelectItems;
    QCheckBox* chkCases;
    QString sSelectItem;

    void ReadCriteria() override { sSelectItem = code(cmbSelectItems); }
    bool Validate() override {
        // "*ALL*" is not blank, so it passes here, and Extract then leaves the warehouse condition
        // out.
        if (!sWH.trimmed().isEmpty()) return true;
        return refuse(cmbWH, QStringLiteral("Select a Valid Warehouse or ALL Warehouses"));
    }
    void AddCriteriaLines() override {
        line("Branch", cmbBranch);
        line("Warehouse", cmbWH);
    }
    bool Extract() override {
        const bool cases = chkCases->isChecked();
        // The first name is for the outer query, where the balance is T1, the second for the
        // movements inside Age. They must switch together, or bands counted in cases would be
        // measured against an on-hand in units.
        const QString q = cases ? QStringLiteral("T1.Cases") : QStringLiteral("T1.Onhand");
        const QString x = cases ? QStringLiteral("[Cases]") : QStringLiteral("[Onhand]");
        const QString co = sg_Quoted(gCO);
        const bool oneBranch = sSourceBranch.trimmed() != QLatin1String("*ALL*");
        const bool oneWH = sWH.trimmed() != QLatin1String("*ALL*");
        // The bands of a balance row come from the movements of that row's
        // company, branch and warehouse; credits count against them.
        QString sql = QStringLiteral("WITH Age (CO, Branch, WH, StockCode");
        // Age names its columns by position, so this loop and the one that writes the sums must
        // walk the same table in the same order.
        for (const auto& [band, days] : kBands) sql += QStringLiteral(", [") + QLatin1String(band) + QLatin1Char(']');
        sql += QStringLiteral(") AS ( SELECT CO, Branch, WH, StockCode");
        // A debit of 5 ten days ago and a credit of 2 twelve days ago give 5 - 2 = 3 in [14Days].
        // A movement dated after today has a negative day count, matches no band and adds 0 to
        // them.
        for (const auto& [band, days] : kBands)
            sql += QStringLiteral(", SUM(CASE WHEN DATEDIFF(DAY, [TranDate], GETDATE()) ") + QLatin1String(days) +
                   QStringLiteral(" THEN (CASE WHEN [DrCr] = 'D' THEN ") + x + QStringLiteral(" ELSE ") + x +
                   QStringLiteral(" * -1 END) ELSE 0 END) AS [") + QLatin1String(band) + QLatin1Char(']');
        sql += QStringLiteral(" FROM STKTxan WITH (NOLOCK) WHERE CO = ") + co;
        // The same two filters return on T1 below. The join alone would drop the other branches
        // and warehouses, but here they spare the server from summing movements that are not
        // wanted.
        if (oneBranch) sql += QStringLiteral(" AND Branch = ") + sg_Quoted(sSourceBranch.trimmed());
        if (oneWH) sql += QStringLiteral(" AND WH = ") + sg_Quoted(sWH.trimmed());
        sql += QStringLiteral(" GROUP BY CO, Branch, WH, StockCode ) ");
        sql += QStringLiteral("SELECT T1.Branch, T0.StockCode, T2.Description1, T1.WH, (") + q + QStringLiteral(") AS Onhand");
        // Each band takes what the newer bands left of the on-hand.
        QString newer;
        // With an on-hand of 10 and bands of 4, 3 and 8, the first shows 4, the second 3 (6 were
        // left) and the third 3 (only 3 were left); after that 10 - 15 is negative and older bands
        // show 0. A negative on-hand lands in the first band: with -5 and no movements there, 0 >
        // -5 shows -5, and the next band gets 0.
        for (const auto& [band, days] : kBands) {
            const QString b = QStringLiteral("T0.[") + QLatin1String(band) + QLatin1Char(']');
            if (newer.isEmpty()) {
                sql += QStringLiteral(", CASE WHEN ") + b + QStringLiteral(" > ") + q + QStringLiteral(" THEN ") + q +
                       QStringLiteral(" ELSE ") + b + QStringLiteral(" END");
                newer = b;
            } else {
                // The inner brackets make the whole sum of newer bands come off the on-hand;
                // without them only the first would be subtracted and the others added.
                const QString rest = QStringLiteral("(") + q + QStringLiteral("-(") + newer + QStringLiteral("))");
                sql += QStringLiteral(", CASE WHEN ") + rest + QStringLiteral(" > 0 THEN (CASE WHEN ") + b + QStringLiteral(" > ") +
                       rest + QStringLiteral(" THEN ") + rest + QStringLiteral(" ELSE ") + b + QStringLiteral(" END) ELSE 0 END");
                // The full band is added, not the capped figure shown, which is what drives the
                // rest below zero once the on-hand is used up.
                newer += QStringLiteral("+") + b;
            }
            sql += QStringLiteral(" AS [") + QLatin1String(band) + QLatin1Char(']');
        }
        // Both joins are inner, so a balance row without movements in Age, or without its stock
        // master row, is not listed.
        sql += QStringLiteral(
            " FROM Age T0 INNER JOIN STKBalance T1 WITH (NOLOCK) ON (T0.CO = T1.CO) AND (T0.Branch = T1.Branch) AND "
            "(T0.WH = T1.WH) AND (T0.StockCode = T1.StockCode) INNER JOIN STKMaster T2 WITH (NOLOCK) ON (T2.CO = T1.CO) "
            "AND (T2.Branch = T1.Branch) AND (T2.StockCode = T1.StockCode) AND (T2.LinkCode = T1.LinkCode) "
            "WHERE T1.CO = ") + co;
        if (oneBranch) sql += QStringLiteral(" AND T1.Branch = ") + sg_Quoted(sSourceBranch.trimmed());
        if (oneWH) sql += QStringLiteral(" AND T1.WH = ") + sg_Quoted(sWH.trimmed());
        sql += criteriaSQL();
        // An empty comparison means no filter and no heading line. Otherwise it is applied to the
        // quantity in view, so with "View in Cases" ticked the test is on cases.
        const QString comparison = stk_SelectItemComparison(sSelectItem);
        if (!comparison.isEmpty()) {
            sql += QStringLiteral(" AND ") + q + QLatin1Char(' ') + comparison;
            line("Onhand", comparison);
        }
        sql += QStringLiteral(" ORDER BY T0.StockCode, T1.Branch, T1.WH");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST049)

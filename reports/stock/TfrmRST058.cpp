// "Reports : Sales Stats By Month": every stock item of a branch (or of the
// global stock master) with the quantity sold in each of six consecutive
// periods ending with a chosen one, from the daily sales statistics, and
// its stock on hand now.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/MovementReports.h"

#include <QRadioButton>

namespace {

// The criteria alias T0 fits both forms of the query in Extract, since GSMMaster and STKMaster
// each take that name there.
const ReportFormSpec kSpec{.code = "RST058",
                           .caption = "Reports : Sales Stats By Month",
                           .memo = "Sales Stats  By Month",
                           .title = "Sales Analysis : 6 Months",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Printing Report.....",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"},
                           .progress = {.total = true}};

// Filled by position from the SELECT list in Extract. HC1 holds the heading of the printed code,
// HM1 to HM6 the period numbers that head the columns, and M1 to M6 the quantities of those
// periods, oldest first.
const std::vector<ReportPrintFlow::WorkColumn> kColumns = {
    {"PrintCode", "C", 25}, {"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"Description1", "C", 150}, {"Supplier", "C", 25},
    {"SuppName", "C", 50},  {"DeptCode", "C", 10},  {"DeptName", "C", 50}, {"Food", "C", 10},          {"Status", "C", 1},
    {"Onhand", "F", 0},     {"Units", "I", 0},      {"HC1", "C", 30},      {"HM1", "C", 6},  {"HM2", "C", 6},
    {"HM3", "C", 6},        {"HM4", "C", 6},        {"HM5", "C", 6},       {"HM6", "C", 6},  {"M1", "F", 0},
    {"M2", "F", 0},         {"M3", "F", 0},         {"M4", "F", 0},        {"M5", "F", 0},   {"M6", "F", 0}};

// The entry's index in the combo selects the clause. Each one sorts by Units downwards before its
// own column, so items of a larger Units value come first whichever sequence is chosen.
const std::pair<const char*, const char*> kSequences[] = {
    {"C - Supplier", " ORDER BY T0.Units DESC, T0.Supplier, T0.StockCode, T0.LinkCode "},
    {"T - Department", " ORDER BY T0.Units DESC, T0.DeptCode, T0.StockCode, T0.LinkCode "},
    {"H - Head Group", " ORDER BY T0.Units DESC, T0.Food, T0.StockCode, T0.LinkCode "},
    {"D - Description #1", " ORDER BY T0.Units DESC, T0.Description1, T0.StockCode, T0.LinkCode "},
    {"S - Stock Code", " ORDER BY T0.Units DESC, T0.StockCode, T0.LinkCode "}};

// startPeriod() turns the end period into the six entries of aPeriods, periodSums() turns those
// into a subquery with six sums per item, and Extract joins that to the stock items. The list has
// to be current before Extract runs, and ReadCriteria sees to that.
class TfrmRST058 : public TfrmReportBase {
public:
    TfrmRST058() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockOwnOrAll);
        QStringList sequences;
        for (const auto& [item, order] : kSequences) sequences << QLatin1String(item);
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", sequences);
        edAPTo = addPeriodEdit("edAPTo", "Select End Period", "Select the Period");
        edAPFrom = addTextEdit("edAPFrom", "Start Period", true);
        edAPFromDates = addTextEdit("edAPFromDates", "", true);
        codes = addRadioButtons("[ Select Code to Print ]",
                                {{"rbStockCode", "Stock Code"}, {"rbSuppCode", "Suppliers Code"}, {"rbBarcode", "Barcode"}}, 1);
        // Keeps the start period and its dates on the form in step with the end period as soon as
        // the user leaves the field.
        connect(edAPTo, &QLineEdit::editingFinished, this, [this] { startPeriod(); });
    }

private:
    BrtComboBox *cmbBranch, *cmbSortSeq;
    QLineEdit *edAPTo, *edAPFrom, *edAPFromDates;
    std::vector<QRadioButton*> codes;
    QStringList aPeriods;

    void OnShow() override {
        edAPTo->setText(QString::number(gAP));
        periodExit(edAPTo);
        startPeriod();
    }
    // The start period is the fifth before the end period (0 when the
    // company has fewer), an end period of 0 the current one.
    void startPeriod() {
        if (edAPTo->text().trimmed().toInt() == 0) edAPTo->setText(QString::number(gAP));
        // Going back five makes six periods with the end one included: where periods are numbered
        // without gaps, an end period of 30 starts at 25.
        const int start = sld_GetPrevAP(edAPTo->text().trimmed().toInt(), 5);
        edAPFrom->setText(QString::number(start));
        // gRetText[3] is read only after sld_GetAP has succeeded for this period; otherwise the
        // field is cleared, so that no text of an earlier look-up shows.
        edAPFromDates->setText(start > 0 && sld_GetAP(start) ? gRetText[3] : QString());
        // The list gets six entries, oldest first, whatever the start: 25 leads to 25 through 30,
        // and a start of 0 to six zeros. periodSums() counts on six when it indexes the list.
        aPeriods = {QString::number(start)};
        for (int i = 1; i < 6; ++i) aPeriods << QString::number(start > 0 ? sld_GetNextAP(aPeriods.last().toInt()) : 0);
    }
    // Works the periods out again at print time, so the list matches the end period then in the
    // field.
    void ReadCriteria() override { startPeriod(); }
    void AddCriteriaLines() override {
        line(sSourceBranch == QLatin1String("*ALL*") ? QStringLiteral("All Branches") : QStringLiteral("Branch"), cmbBranch);
        line("Print Sequence", cmbSortSeq);
        line("From Period", edAPFrom->text());
        line("To Period", edAPTo->text().trimmed());
    }
    // The statistics keep a period as its year and month: each period's
    // month from the company's period list, its sales summed per item.
    bool periodSums(QString& sums) {
        brt::db::ResultSet months;
        // The periods can stand in the IN list without quotes because they were made from
        // integers.
        if (!mv_Read(QStringLiteral("SELECT AP, FromDate FROM SysAP WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
                         QStringLiteral(" AND AP IN (") + aPeriods.join(QStringLiteral(", ")) + QLatin1Char(')'),
                     months, QStringLiteral("SysAP"), QStringLiteral("GetDailyStats")))
            return false;
        QStringList columns, keys;
        for (int i = 0; i < 6; ++i) {
            // A period not found in SysAP keeps month 0, so its column still exists and the SQL
            // stays valid.
            QString month = QStringLiteral("0");
            // Reduces the start date of the period to year and month: 2024/03/01 without slashes
            // is 20240301, and its first six characters are 202403, the form in which the
            // statistics hold a period.
            for (int r = 0; r < months.rowCount(); ++r)
                if (months.value(r, "AP").toString() == aPeriods[i]) month = months.value(r, "FromDate").toString().remove(QLatin1Char('/')).left(6);
            keys << month;
            // Turns the months into columns: a row adds its quantity to the column of its own
            // month and 0 to the others. The first, oldest period becomes M1.
            columns << QStringLiteral("SUM(CASE WHEN Period = %1 THEN LinkQty ELSE 0 END) AS M%2").arg(month).arg(i + 1);
        }
        // The result is a subquery in brackets without an alias; Extract names it S. Grouping by
        // both codes gives one row per item, so the join cannot repeat an item. Without a branch
        // condition the quantities of the branches are added together.
        sums = QStringLiteral("(SELECT StockCode, LinkCode, ") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM STKDailyStats WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
               (sSourceBranch == QLatin1String("*ALL*") ? QString() : QStringLiteral(" AND Branch = ") + sg_Quoted(sSourceBranch)) +
               QStringLiteral(" AND Period IN (") + keys.join(QStringLiteral(", ")) + QStringLiteral(") GROUP BY StockCode, LinkCode)");
        return true;
    }
    bool Extract() override {
        QString sums;
        if (!periodSums(sums)) return false;
        const bool all = sSourceBranch == QLatin1String("*ALL*");
        // Falls back to the stock code when neither of the other two buttons is checked.
        const int chosen = codes[1]->isChecked() ? 1 : codes[2]->isChecked() ? 2 : 0;
        // The stock code choice prints the link code if that is not blank and the stock code
        // otherwise. The cut to 25 characters matches the width of the PrintCode column.
        const QString codeExpr = chosen == 1   ? QStringLiteral("LEFT(T0.SuppCode, 25)")
                                 : chosen == 2 ? QStringLiteral("LEFT(T0.Barcode, 25)")
                                               : QStringLiteral("LEFT(CASE WHEN LTRIM(RTRIM(T0.LinkCode)) <> '' THEN T0.LinkCode ELSE "
                                                                "T0.StockCode END, 25)");
        const QString heading = chosen == 1 ? QStringLiteral("'Suppl.Code'") : chosen == 2 ? QStringLiteral("'Barcode'") : QStringLiteral("'Stock Code'");
        QStringList heads;
        // The period numbers go in as constants, so each work row carries the same six column
        // headings.
        for (const QString& p : aPeriods) heads << sg_Quoted(p);
        const QString co = sg_Quoted(gCO);
        QString sql = QStringLiteral("SELECT ") + codeExpr +
                      QStringLiteral(", T0.StockCode, T0.LinkCode, T0.Description1, T0.Supplier, ISNULL(T1.Name, ''), T0.DeptCode, "
                                     "ISNULL(T2.Description, ''), T0.Food, T0.Status, ISNULL(T4.Onhand, 0), T0.Units, ") +
                      heading + QStringLiteral(", ") + heads.join(QStringLiteral(", ")) +
                      QStringLiteral(", ISNULL(S.M1, 0), ISNULL(S.M2, 0), ISNULL(S.M3, 0), ISNULL(S.M4, 0), ISNULL(S.M5, 0), "
                                     "ISNULL(S.M6, 0)");
        // The global master is not tied to a company in this query, so the supplier join takes the
        // company as a constant, and departments are matched by code alone. The branch form joins
        // on the CO of the item instead.
        if (all)
            sql += QStringLiteral(" FROM GSMMaster T0 WITH (NOLOCK) LEFT JOIN CRDMaster T1 WITH (NOLOCK) ON T1.CO = ") + co +
                   QStringLiteral(" AND T1.Account = T0.Supplier LEFT JOIN GSMDept T2 WITH (NOLOCK) ON T2.DeptCode = T0.DeptCode");
        else
            sql += QStringLiteral(" FROM STKMaster T0 WITH (NOLOCK) LEFT JOIN CRDMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO AND "
                                  "T1.Account = T0.Supplier LEFT JOIN STKDept T2 WITH (NOLOCK) ON T2.CO = T0.CO AND T2.DeptCode = "
                                  "T0.DeptCode");
        // Outer joins keep items without sales or stock in the report, with the missing figures
        // shown as 0. Sales match on both codes but on-hand on the stock code alone, so items that
        // share a stock code show the same on-hand.
        sql += QStringLiteral(" LEFT JOIN ") + sums + QStringLiteral(" S ON S.StockCode = T0.StockCode AND S.LinkCode = T0.LinkCode LEFT JOIN ") +
               mv_OnhandByCode(sSourceBranch) + QStringLiteral(" T4 ON T4.CO = ") + co + QStringLiteral(" AND T4.StockCode = T0.StockCode");
        sql += all ? QStringLiteral(" WHERE T0.StockType <> 'P'")
                   : QStringLiteral(" WHERE T0.CO = ") + co + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch) +
                         QStringLiteral(" AND T0.StockType <> 'P'");
        // The criteria continue the WHERE clause and the sort must end the statement. Index -1, a
        // combo without a selection, counts as the first sequence.
        sql += criteriaSQL() + QLatin1String(kSequences[std::max(cmbSortSeq->currentIndex(), 0)].second);
        if (!flow().BeginWorkTable(kColumns) ||
            !AddWorkRow(QStringLiteral("INSERT INTO ") + sTempFileName + QStringLiteral(" (") +
                        mv_ColumnNames(kColumns).join(QStringLiteral(", ")) + QStringLiteral(") ") + sql) ||
            !flow().EndWorkTable(QStringLiteral(" ORDER BY RecID")))
            return false;
        brt::db::ResultSet count;
        // The insert also succeeds when it selects nothing, so the rows are counted afterwards to
        // tell an empty report from a filled one.
        if (!mv_Read(QStringLiteral("SELECT COUNT(*) FROM ") + sTempFileName, count, QStringLiteral("STKDailyStats"), QStringLiteral("PrintReport")))
            return false;
        if (count.value(0, 0).toInt() > 0) return true;
        ClearStatus();
        ShowStatus(QStringLiteral("Error"), QStringLiteral("No Data Found"));
        return false;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST058)

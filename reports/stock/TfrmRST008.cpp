// "Report: IBT / Warehouse Transfers": the lines of the warehouse or
// inter-branch transfers of one direction stored under the stock branch in
// a date range, as a summary or with their lines.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/AdjustmentReports.h"

#include <QRadioButton>

#include <iterator>
#include <vector>

namespace {

// Prints the lines of stock transfer documents for one direction and one date range. The form's
// radio choice picks a row of kTransfers, and that row supplies the document type, the two filter
// columns and the heading used later. ReadCriteria must run before Extract, which takes the choice
// from sXFer and sRepType. Extract builds one SQL statement, then copies each joined line into the
// work table. kColumns both defines that table and steers the copy, so one list fixes the order on
// both sides.
const ReportFormSpec kSpec{.code = "RST008",
                           .caption = "Report: IBT / Warehouse Transfers",
                           .memo = "Print a Report of Items processed via \nWarehouse Transfers\nor\nInter-Branch Transfers",
                           .title = "Stock Transfers",
                           .waitMessage = "",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Stock, .alias = "T2"}};

// A transfer option: its type and the branch and warehouse columns it is
// chosen by.
struct Transfer {
    // Name and caption of the radio button, passed on as a pair by the constructor.
    const char* button;
    const char* caption;
    // Both warehouse directions carry STKWHT, so only the two columns below tell them apart. With
    // "*ALL*" for branch and warehouse the OUT and IN options run the same query and differ in the
    // heading alone.
    const char* txTp;
    // This name and the next are spliced into the WHERE clause as column names, not as quoted
    // values, so they must be real columns of STKDocHdr.
    const char* branch;
    const char* wh;
    const char* description;
};
// The row order matters: ReadCriteria uses the position of the checked button as the index into
// this table.
const Transfer kTransfers[] = {
    {"rbWHTOut", "Warehouse Transfers OUT", "STKWHT", "FromBranch", "FromWH", "Warehouse Transfers - OUTWARD "},
    {"rbWHTIn", "Warehouse Transfers IN", "STKWHT", "ToBranch", "ToWH", "Warehouse Transfers - INWARD "},
    {"rbIBTOut", "Inter-Branch Transfers OUT", "STKIBO", "FromBranch", "FromWH", "Inter-Branch Transfers - OUTWARD "},
    {"rbIBTIn", "Inter-Branch Transfers IN", "STKIBI", "ToBranch", "ToWH", "Inter-Branch Transfers - INWARD "},
};

// The work table's columns and the width of each text column.
const ReportPrintFlow::WorkColumn kColumns[] = {
    {"DocNo", "C", 25},        {"TxTp", "C", 10},         {"TranDate", "C", 10},     {"Reference", "C", 50},
    {"Details", "C", 50},      {"TotalExcl", "F", 0},     {"DocVAT", "F", 0},        {"TotalIncl", "F", 0},
    {"FromBranch", "C", 50},   {"FromWH", "C", 50},       {"ToBranch", "C", 50},     {"ToWH", "C", 50},
    {"StockCode", "C", 25},    {"LinkCode", "C", 25},     {"PrintCode", "C", 25},    {"Description1", "C", 150},
    {"Quantity", "F", 0},      {"LinkQty", "F", 0},       {"Units", "I", 0},         {"LastCostExcl", "F", 0},
    {"LastCostIncl", "F", 0},  {"AvgCostExcl", "F", 0},   {"AvgCostIncl", "F", 0},   {"LineTotalExcl", "F", 0},
    {"LineVAT", "F", 0},       {"LineTotalIncl", "F", 0}, {"PrtDetails", "C", 1}};

class TfrmRST008 : public TfrmReportBase {
public:
    TfrmRST008() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbBranch = addBranchCombo("Select Branch", BranchPreset::Stock);
        cmbWH = addWarehouseCombo("Select Warehouse");
        std::vector<std::pair<QString, QString>> kinds;
        for (const Transfer& t : kTransfers) kinds.emplace_back(QLatin1String(t.button), QLatin1String(t.caption));
        // Must stay in kTransfers order, since the buttons are matched to the rows by position.
        transfers = addRadioButtons("Transfers", kinds, 0);
        const auto print = addRadioButtons("Print", {{"rbSummary", "Print Summary Report"}, {"rbDetails", "Print Detail Lines"}}, 1);
        // Only the summary button is kept; the detail choice is read as summary not being checked.
        rbSummary = print[0];
    }

private:
    BrtComboBox *cmbBranch, *cmbWH;
    QLineEdit *edFromDate, *edToDate;
    std::vector<QRadioButton*> transfers;
    QRadioButton* rbSummary;
    // Points into the constant table and is never freed. Starting at the first row keeps it valid
    // even if no button is checked.
    const Transfer* sXFer = &kTransfers[0];
    // "S" for summary or "D" for details, written into every row as PrtDetails. The query itself
    // is the same for both.
    QString sRepType;

    void OnShow() override {
        setMonthToDate(edFromDate, edToDate);
        // With branch category H the focus is left where it is, otherwise typing starts at the
        // first date.
        if (isVisible() && gBranchCategory != QLatin1String("H")) edFromDate->setFocus();
    }
    void ReadCriteria() override {
        for (size_t i = 0; i < transfers.size(); ++i)
            if (transfers[i]->isChecked()) sXFer = &kTransfers[i];
        sRepType = rbSummary->isChecked() ? QStringLiteral("S") : QStringLiteral("D");
    }
    // The old message is cleared first, so that what the panel shows belongs to this run. The
    // dates are the only criteria checked here.
    bool Validate() override {
        ClearStatus();
        return stk_CheckDateRange(*this, edFromDate, edToDate, kTransferListDates);
    }
    bool Extract() override {
        if (!flow().BeginWorkTable(std::vector<ReportPrintFlow::WorkColumn>(std::begin(kColumns), std::end(kColumns))))
            return false;
        const QString txTp = QLatin1String(sXFer->txTp);
        // The inner joins drop a document without lines and a line whose item is not in STKMaster.
        // Header amounts repeat on every line: a document of three lines gives three rows with the
        // same TotalExcl, so adding that column up would count it three times. The line amounts
        // get aliases because header and line share column names and the copy below reads by name.
        QString sql = QStringLiteral(
                          " SELECT T0.[DocNo], T0.[TxTp], T0.[TranDate], T0.[Reference], T0.[Details], "
                          " T0.[TotalExcl], T0.[TotalIncl], T0.[DocVAT], "
                          " T0.[FromBranch], T0.[FromWH], T0.[ToBranch], T0.[ToWH], "
                          " T2.[StockCode], T2.[LinkCode], T2.[Description1], T1.[Quantity], T1.[LinkQty], T1.[Units], "
                          " T1.[LastCostExcl], T1.[LastCostIncl], T1.[AvgCostExcl], T1.[AvgCostIncl], "
                          " T1.[TotalExcl] AS LineTotalExcl, "
                          " T1.[TotalIncl] AS LineTotalIncl, "
                          " T1.[TotalVAT] AS LineVAT "
                          " FROM STKDocHdr T0 WITH (NOLOCK) "
                          " INNER JOIN STKDocDet T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.Branch = T0.Branch) AND "
                          "(T1.TxTp = T0.TxTp) AND (T1.DocNo = T0.DocNo) "
                          " INNER JOIN STKMaster T2 WITH (NOLOCK) ON (T2.CO = T1.CO) AND (T2.Branch = T1.Branch) AND "
                          "(T2.StockCode = T1.StockCode) AND (T2.LinkCode = T1.LinkCode) "
                          " WHERE T0.[CO] = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(gStockBranch) +
                      QStringLiteral(" AND T0.[TranDate] >= ") + sg_Quoted(edFromDate->text().trimmed()) +
                      QStringLiteral(" AND T0.[TranDate] <= ") + sg_Quoted(edToDate->text().trimmed()) +
                      QStringLiteral(" AND T0.[TxTp] = ") + sg_Quoted(txTp);
        // "*ALL*" means no condition. Otherwise the chosen row decides the side: for rbWHTIn the
        // branch is compared with ToBranch and the warehouse with ToWH, for rbWHTOut with
        // FromBranch and FromWH.
        if (sSourceBranch != QLatin1String("*ALL*"))
            sql += QStringLiteral(" AND T0.[%1] = ").arg(QLatin1String(sXFer->branch)) + sg_Quoted(sSourceBranch);
        if (sWH != QLatin1String("*ALL*"))
            sql += QStringLiteral(" AND T0.[%1] = ").arg(QLatin1String(sXFer->wh)) + sg_Quoted(sWH);
        // Goes last, as a continuation of the WHERE clause. The alias T2 given in kSpec has to
        // stay the alias of STKMaster in this statement.
        sql += criteriaSQL();
        line("Report Type", QLatin1String(sXFer->description));
        line("From Branch", cmbBranch);
        line("From Warehouse", cmbWH);
        line("Date Range", edFromDate->text() + QStringLiteral(" - ") + edToDate->text());
        brt::db::ResultSet rows;
        if (!adj_Read(sql, rows, QStringLiteral("999999"), QStringLiteral("STKDocHdr"), QStringLiteral("Unit"),
                      QStringLiteral("Method"), QStringLiteral("SQL Error reading table: \r")))
            return false;
        // No line in the range is an empty report, not a message.
        if (rows.rowCount() > 0) ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data....."));
        for (int r = 0; r < rows.rowCount(); ++r) {
            std::vector<QVariant> values;
            values.reserve(std::size(kColumns));
            // Values are pushed in kColumns order. Apart from PrintCode and PrtDetails, which are
            // worked out here, each column name must match a column or alias of the SELECT.
            for (const auto& c : kColumns) {
                const QString name = QLatin1String(c.name);
                const QVariant v = rows.value(r, name);
                if (name == QLatin1String("PrintCode")) {
                    const QString link = rows.value(r, QStringLiteral("LinkCode")).toString();
                    // The link code is printed if it has one, else the stock code: stock code 1001
                    // with a blank link code prints 1001, with link code 1001-6 it prints 1001-6.
                    values.push_back(link.trimmed().isEmpty() ? rows.value(r, QStringLiteral("StockCode")).toString() : link);
                } else if (name == QLatin1String("PrtDetails")) {
                    values.push_back(sRepType);
                } else if (*c.type == 'C') {
                    values.push_back(v.toString());
                } else if (*c.type == 'I') {
                    // Rounded and not cut off, so a stored 11.9999 becomes 12 units. A null
                    // QVariant converts to 0 here and to an empty text in the branch above.
                    values.push_back(qRound64(v.toDouble()));
                } else {
                    values.push_back(v.toDouble());
                }
            }
            if (!AddWorkValues(values)) return false;
        }
        // The panel is clear while the report runs.
        ClearStatus();
        return EndWorkTable();
    }
};

}  // namespace

// Stands outside the unnamed namespace but in the same file, the only place where the class can be
// named.
BRT_REPORT_FORM(TfrmRST008)

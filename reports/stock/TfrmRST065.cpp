// "Stock Audit Report : Balance Audit": the stock movements of a branch
// over a date range on screen, one column per transaction type (debit
// types, their total, credit types, their total), two lines per item
// (quantities and cost values), from the on-hand before the range to the
// on-hand at its end, with the variance against the stored balance. The
// grid goes to an Excel workbook on request, and prints as the audit's
// lines, one per item, through the report of the form's code.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/BalanceAuditGrid.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QVBoxLayout>

namespace {

const ReportFormSpec kSpec{.code = "RST065",
                           .caption = "Stock Audit Report : Balance Audit",
                           .memo = "This report prints a Stock Item Balance Audit Report for a selected Date Range.",
                           .title = "Stock Audit Report : Balance Audit",
                           .confirm = "Begin Extract ?",
                           .waitMessage = "",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T1"},
                           .progress = {.total = true}};

class TfrmRST065 : public TfrmReportBase {
public:
    TfrmRST065() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo(QStringLiteral("Source Branch"), BranchPreset::StockChosenByHO);
        edFromDate = addDateEdit(QStringLiteral("edFromDate"), QStringLiteral("From Date"));
        edToDate = addDateEdit(QStringLiteral("edToDate"), QStringLiteral("To Date"));
        grdLines = new BrtGrid(this);
        grdLines->setObjectName(QStringLiteral("grdLines"));
        grdLines->setScreenId(QStringLiteral("RST065"));
        grdLines->setMinimumHeight(240);
        addField(QString(), grdLines, {grdLines});
        addFunction("dxExport", QStringLiteral("Export to Excel"), Qt::Key_F9, [this] { dxExportClick(); });
        addFunction("dxPrintAudit", QStringLiteral("Print Audit"), Qt::Key_F8, [this] { dxPrintAuditClick(); });
    }

    // "Print Audit" (F8): the grid on screen printed, an item a line with
    // its quantities and values, under the criteria of the run that built
    // it. False when there is no grid yet.
    bool dxPrintAuditClick() {
        if (!grid_ || grid_->empty()) {
            ClearStatus();
            ShowStatus(QStringLiteral("Error"), QStringLiteral("Print/Preview the audit before printing it"));
            return false;
        }
        flow().Begin();
        flow().Lines(gridCriteria_);
        flow().UseRows(bag_PrintLines(*grid_));
        flow().Print();
        flow().CleanUp();
        return true;
    }

    // "Export to Excel" (F9): the grid as Temp/STKAudit-<from period>.xlsx,
    // one sheet named after the period, opened when written. The path, or
    // empty when nothing was written.
    QString dxExportClick() {
        if (!grid_ || grid_->rowCount() < 2) return QString();  // the header and an item's two rows
        if (!sg_AskYesNo(QStringLiteral("Grid Export"), QStringLiteral("Export to Excel?"))) return QString();
        QDir().mkpath(gRootDir + QStringLiteral("Temp"));
        const QString path = gRootDir + QStringLiteral("Temp/STKAudit-") + QString::number(sFAP) + QStringLiteral(".xlsx");
        QFile::remove(path);
        grdLines->setExportName(QString::number(sFAP));
        QString error;
        if (!grdLines->exportToXlsx(path, &error)) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("Excel Export Failed :-") + kCR + error, ReportCode(),
                         QStringLiteral("dxExportClick"));
            return QString();
        }
        if (QFile::exists(path)) sg_OpenFile(path);
        return path;
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edFromDate, *edToDate;
    BrtGrid* grdLines;
    std::shared_ptr<const brt::db::ResultSet> grid_;
    std::vector<brt::report::ReportCriterionLine> gridCriteria_;
    int sFAP = 0, sTAP = 0;
    QString sFDayNo, sTDayNo;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
    }
    bool Validate() override {
        ClearStatus();
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        if (from.isEmpty()) return refuse(edFromDate, QStringLiteral("Select the From Date"));
        if (to.isEmpty()) return refuse(edToDate, QStringLiteral("Select the To Date"));
        if (from > to) return refuse(edFromDate, QStringLiteral("From Date CANNOT be after the TO Date"));
        sFAP = sld_GetPeriod(from);
        sTAP = sld_GetPeriod(to);
        if (sFAP <= 0) return refuse(edFromDate, QStringLiteral("Date Selected is not in an Accounting Period"));
        if (sTAP <= 0) return refuse(edToDate, QStringLiteral("Date Selected is not in an Accounting Period"));
        sFDayNo = from.right(2);
        sTDayNo = to.right(2);
        return true;
    }
    void AddCriteriaLines() override {
        line(QStringLiteral("Source Branch"), cmbBranch);
        line(QStringLiteral("Dates"), edFromDate->text().trimmed() + QStringLiteral(" - ") + edToDate->text().trimmed());
    }

    QString movementWhere() {
        return QStringLiteral(" FROM STKTxan T0  RIGHT JOIN STKMaster T1  ON T0.CO = T1.CO  AND T0.Branch = T1.Branch  AND "
                              "T0.StockCode = T1.StockCode  AND T0.LinkCode = T1.LinkCode  WHERE T0.CO = ") +
               sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch) + QStringLiteral(" AND T0.TranDate >= ") +
               sg_Quoted(edFromDate->text().trimmed()) + QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(edToDate->text().trimmed());
    }

    bool Extract() override {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Building Grid..."));
        const QString criteria = criteriaSQL();
        brt::db::ResultSet types, moves;
        try {
            types = gData.Brantel.OpenDataSet(QStringLiteral("SELECT DISTINCT(T0.TxTp) as TxTp, T0.DrCr ") + movementWhere() + criteria +
                                              QStringLiteral(" ORDER BY T0.DrCr DESC, T0.TxTp"));
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKTxan :-") + kCR + e.message(), ReportCode(),
                         QStringLiteral("BuildGrid"));
            return false;
        }
        if (types.empty()) {
            ClearStatus();
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO DATA FOUND"));
            return false;
        }
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data..."));
        try {
            // Quantities and cost values as stored (positive: the direction
            // is the type's), in the base units the balances are stored in:
            // a link quantity counts the packs of the link code moved.
            moves = gData.Brantel.OpenDataSet(
                QStringLiteral("SELECT T0.StockCode, T0.LinkCode, T0.TxTp, T1.Description1,  SUM(T0.Qty) AS Qty,  "
                               "SUM(T0.AvgCostExcl * T0.Qty) AS Excl,  SUM(T0.RebateAvgExcl * T0.Qty) AS RebExcl, T0.DrCr ") +
                movementWhere() + QStringLiteral(" AND T1.StockType NOT IN ( 'P','K')") + criteria +
                QStringLiteral(" GROUP BY T0.StockCode, T0.LinkCode, T0.TxTp, T1.Description1, T0.DrCr  ORDER BY T0.StockCode, "
                               "T0.LinkCode "));
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKTxan :-") + kCR + e.message(), ReportCode(),
                         QStringLiteral("ExtractData"));
            return false;
        }
        // The on-hand before the range (the end of the day before it, so
        // that the first day's movements are not counted twice) and at its end.
        QHash<QString, double> open, close;
        const QDate from = QDate::fromString(edFromDate->text().trimmed(), QStringLiteral("yyyy/MM/dd"));
        const QDate to = QDate::fromString(edToDate->text().trimmed(), QStringLiteral("yyyy/MM/dd"));
        if (!bag_OnhandAt(sSourceBranch, from.addDays(-1), open, ReportCode()) ||
            !bag_OnhandAt(sSourceBranch, to, close, ReportCode()))
            return false;
        auto grid = bag_BuildGrid(types, moves, open, close, [this](int row, int rowCount) {
            StepProgress(row, rowCount);
        });
        EndProgress();
        flow().UseRows(std::move(grid));
        plan().grid = true;
        return true;
    }

    void ShowGrid(const std::shared_ptr<const brt::db::ResultSet>& rows) override {
        grid_ = rows;
        gridCriteria_ = plan().criteria;
        grdLines->setResultSet(*rows);
        for (int c = 3; c < rows->columnCount(); ++c) {
            const QString& name = rows->columns()[size_t(c)].name;
            grdLines->setColumnWidth(name, 90);
            // A type on both sides keeps both columns, the credit one as
            // "<type>_1"; its heading is the type, as on the debit side.
            const int cut = name.lastIndexOf(QLatin1Char('_'));
            if (cut > 0 && rows->indexOf(name.left(cut)) >= 0 && rows->indexOf(name.left(cut)) < c)
                grdLines->setCaption(name, name.left(cut));
        }
        ClearStatus();
        ShowStatus(QStringLiteral("Msg"), QStringLiteral("Extracting Data...COMPLETE"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST065)

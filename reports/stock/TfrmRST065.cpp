// "Stock Audit Report : Balance Audit": the stock movements of a branch
// over a date range on screen, one column per transaction type (debit
// types, their total, credit types, their total), two lines per item
// (quantities and cost values), from the on-hand before the range to the
// on-hand at its end, with the variance against the stored balance; the
// grid goes to an Excel workbook on request.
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
#include "reporting/procedures/StockValuations.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QVBoxLayout>
#include <map>

namespace {

const ReportFormSpec kSpec{.code = "RST065",
                           .caption = "Stock Audit Report : Balance Audit",
                           .memo = "This report prints a Stock Item Balance Audit Report for a selected Date Range.",
                           .title = "Stock Audit Report : Balance Audit",
                           .confirm = "Begin Extract ?",
                           .waitMessage = "",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T1"}};

using brt::db::ColumnType;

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
        auto* exportAction = new QAction(QStringLiteral("Export to Excel"), this);
        exportAction->setShortcut(Qt::Key_F9);
        connect(exportAction, &QAction::triggered, this, [this] { dxExportClick(); });
        addAction(exportAction);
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

    // The summed on-hand of every stock code of the branch at the end of a
    // day (all warehouses and link codes); false after a shown error.
    bool onhandAt(const QDate& day, QHash<QString, double>& out) {
        const QString text = sg_FormatDate(day);
        const int ap = sld_GetPeriod(text);
        if (ap <= 0) return true;  // before every period: nothing on hand
        StockAtDate at;
        at.ap = ap;
        at.day = text.right(2);
        const QString column = stk_DayColumn(QStringLiteral("Onhand"), at.day);
        QString sql = QStringLiteral("SELECT StockCode, SUM(") + column + QStringLiteral(") AS Onhand FROM ") +
                      (ap == gAP ? QStringLiteral("STKBalance") : QStringLiteral("STKBalHist")) + QStringLiteral(" WHERE CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") + sg_Quoted(sSourceBranch);
        if (ap != gAP) sql += QStringLiteral(" AND AP = ") + sg_Quoted(QString::number(ap));
        try {
            const auto rs = gData.Brantel.OpenDataSet(sql + QStringLiteral(" GROUP BY StockCode"));
            for (int r = 0; r < rs.rowCount(); ++r) out.insert(rs.value(r, 0).toString(), rs.value(r, 1).toDouble());
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKBalHist :-") + kCR + e.message(), ReportCode(),
                         QStringLiteral("GetOpenBalance"));
            return false;
        }
        return true;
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
        // The columns: the fixed four, the debit types and their total, the
        // credit types and theirs, then the nett, the on-hand and the variance.
        std::vector<brt::db::ColumnDef> columns{{QStringLiteral("Stock Code"), ColumnType::Text},
                                                {QStringLiteral("Description #1"), ColumnType::Text},
                                                {QStringLiteral("Type"), ColumnType::Text},
                                                {QStringLiteral("Open.Balance"), ColumnType::Float}};
        // A type booked on both sides (a transfer between warehouses) has a
        // column on each; a movement counts on its own side's.
        const auto side = [](const QVariant& drCr) { return drCr.toString() == QLatin1String("D") ? QStringLiteral("|D") : QStringLiteral("|C"); };
        QHash<QString, int> typeColumn;
        int colDR = 0, colCR = 0;
        for (const char* group : {"D", "C"}) {
            bool any = false;
            for (int r = 0; r < types.rowCount(); ++r) {
                if ((types.value(r, 1).toString() == QLatin1String("D")) != (QLatin1String(group) == QLatin1String("D"))) continue;
                any = true;
                typeColumn.insert(types.value(r, 0).toString() + side(types.value(r, 1)), int(columns.size()));
                columns.push_back({types.value(r, 0).toString(), ColumnType::Float});
            }
            if (!any) continue;
            (QLatin1String(group) == QLatin1String("D") ? colDR : colCR) = int(columns.size());
            columns.push_back({QStringLiteral("Total ") + (QLatin1String(group) == QLatin1String("D") ? QStringLiteral("DR")
                                                                                                        : QStringLiteral("CR")),
                               ColumnType::Float});
        }
        const int colNett = int(columns.size()), colOnhand = colNett + 1, colVariance = colNett + 2;
        for (const char* c : {"Nett Total", "Onhand", "Variance"}) columns.push_back({QLatin1String(c), ColumnType::Float});

        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data..."));
        try {
            // Quantities and cost values by size, whatever sign the movement
            // was stored with (the direction is the type's), in the base
            // units the balances are stored in: a link quantity counts the
            // packs of the link code moved.
            moves = gData.Brantel.OpenDataSet(
                QStringLiteral("SELECT T0.StockCode, T0.LinkCode, T0.TxTp, T1.Description1,  SUM(ABS(T0.Qty)) AS Qty,  "
                               "SUM(T0.AvgCostExcl * ABS(T0.Qty)) AS Excl,  SUM(T0.RebateAvgExcl * ABS(T0.Qty)) AS RebExcl, T0.DrCr ") +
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
        if (!onhandAt(from.addDays(-1), open) || !onhandAt(to, close)) return false;

        // The lines are built in place, then handed over as one result.
        std::vector<std::vector<QVariant>> lines;
        QHash<QString, int> rowOf;
        for (int r = 0; r < moves.rowCount(); ++r) {
            StepProgress(r + 1, moves.rowCount());
            lblCnt()->setText(QStringLiteral("Processing : %1/%2").arg(r + 1).arg(moves.rowCount()));
            const QString code = moves.value(r, 0).toString();
            auto it = rowOf.constFind(code);
            if (it == rowOf.constEnd()) {
                std::vector<QVariant> qty(columns.size(), 0.0), value(columns.size(), 0.0);
                qty[0] = value[0] = code;
                qty[1] = value[1] = moves.value(r, 3);
                qty[2] = QStringLiteral("Qty");
                value[2] = QStringLiteral("Value");
                qty[3] = open.value(code, 0.0);
                value[3] = QVariant();
                qty[size_t(colOnhand)] = close.value(code, 0.0);
                lines.push_back(std::move(qty));
                lines.push_back(std::move(value));
                it = rowOf.insert(code, int(lines.size()) - 2);
            }
            const int c = typeColumn.value(moves.value(r, 2).toString() + side(moves.value(r, 7)), -1);
            if (c < 0) continue;
            auto& qtyLine = lines[size_t(*it)];
            auto& valueLine = lines[size_t(*it) + 1];
            qtyLine[size_t(c)] = qtyLine[size_t(c)].toDouble() + moves.value(r, 4).toDouble();
            valueLine[size_t(c)] = valueLine[size_t(c)].toDouble() + moves.value(r, 5).toDouble();
        }
        EndProgress();
        // Totals per line.
        brt::db::ResultSet grid(columns);
        for (auto& row : lines) {
            const auto sum = [&row](int first, int last) {
                double s = 0;
                for (int c = first; c < last; ++c) s += row[size_t(c)].toDouble();
                return s;
            };
            const double dr = colDR ? sum(4, colDR) : 0;
            const double cr = colCR ? sum(colDR ? colDR + 1 : 4, colCR) : 0;
            if (colDR) row[size_t(colDR)] = dr;
            if (colCR) row[size_t(colCR)] = cr;
            const bool qtyRow = row[2].toString() == QLatin1String("Qty");
            const double nett = (qtyRow ? row[3].toDouble() : 0) + dr - cr;
            row[size_t(colNett)] = nett;
            if (!qtyRow) row[size_t(colOnhand)] = 0.0;
            // Compared at two decimals: a float's last digits are no variance.
            row[size_t(colVariance)] = qtyRow ? std::round((nett - row[size_t(colOnhand)].toDouble()) * 100.0) / 100.0 : nett;
            grid.addRow(std::move(row));
        }
        flow().UseRows(std::move(grid));
        plan().grid = true;
        return true;
    }

    void ShowGrid(const std::shared_ptr<const brt::db::ResultSet>& rows) override {
        grid_ = rows;
        grdLines->setResultSet(*rows);
        for (int c = 3; c < rows->columnCount(); ++c) grdLines->setColumnWidth(rows->columns()[size_t(c)].name, 90);
        ClearStatus();
        ShowStatus(QStringLiteral("Msg"), QStringLiteral("Extracting Data...COMPLETE"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST065)

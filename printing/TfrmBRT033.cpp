#include "printing/TfrmBRT033.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/MessageStatusBar.h"
#include "ui_TfrmBRT033.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>
#include <QTableView>

namespace {

const QString kScreen = QStringLiteral("BRT033");

// The grid's columns in the order shown; the table's other columns stay
// hidden.
struct Column {
    const char* field;
    const char* caption;
};
const Column kColumns[] = {
    {"TxTp", "Transaction Type"},      {"DocNo", "Document No."},      {"Comment", "Details"},
    {"ModCode", "Module"},             {"DTOUser", "DTO:User"},        {"DTODate", "DTO:Date"},
    {"DTOTime", "DTO:Time"},           {"DTOMacID", "PC Name"},        {"PrtTxTp", "Sub.Transaction Type"},
    {"PrtDocNo", "Sub-Document No."},
};

}  // namespace

TfrmBRT033::TfrmBRT033(QWidget* parent) : QDialog(parent), ui(new Ui::TfrmBRT033) {
    ui->setupUi(this);
    ui->StatusBar1->addPanel(kScreen, 70);
    ui->StatusBar1->addPanel(QString(), 200, true);
    ui->StatusBar1->setPanelStyle(1, MessageStatusBar::PanelStyle::OwnerDraw);
    ui->StatusBar1->setOwnerDraw([](MessageStatusBar& bar, int panel, const QRect& rect, QPainter& painter) {
        sg_DrawStatusPanel(&bar, panel, rect, painter);
    });
    ui->cxGrid1->setScreenId(kScreen);
    ui->cxGrid1->setPrintTitle(kScreen + QStringLiteral(" - ") + windowTitle());
    ui->cxGrid1->setGroupBoxVisible(false);
    ui->cxGrid1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->cxGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    addAction(ui->acF5);
    addAction(ui->acExit);
    connect(ui->acF5, &QAction::triggered, this, &TfrmBRT033::dxShowAllClick);
    connect(ui->acExit, &QAction::triggered, this, &TfrmBRT033::dxExitClick);
    connect(ui->dxShowAll, &QPushButton::clicked, this, &TfrmBRT033::dxShowAllClick);
    connect(ui->dxExit, &QPushButton::clicked, this, &TfrmBRT033::dxExitClick);
}

TfrmBRT033::~TfrmBRT033() = default;

BrtGrid& TfrmBRT033::Grid() const { return *ui->cxGrid1; }
MessageStatusBar& TfrmBRT033::StatusBar() const { return *ui->StatusBar1; }
int TfrmBRT033::RowCount() const { return ui->cxGrid1->filteredRowCount(); }

QString TfrmBRT033::CellText(int row, const QString& caption) const {
    const std::vector<int> shown = ui->cxGrid1->filteredRows();
    if (row < 0 || row >= int(shown.size())) return QString();
    for (const Column& c : kColumns)
        if (caption == QLatin1String(c.caption)) return ui->cxGrid1->cellText(shown[size_t(row)], QLatin1String(c.field));
    return QString();
}

void TfrmBRT033::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TfrmBRT033::closeEvent(QCloseEvent* e) {
    ui->cxGrid1->setResultSet(brt::db::ResultSet());
    QDialog::closeEvent(e);
}

void TfrmBRT033::FormShow() { BuildGrid(QString()); }

void TfrmBRT033::BuildGrid(const QString& xSQL) {
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Extracting Data. Please Wait..."), ui->StatusBar1, 1);
    sg_SetCursor(QStringLiteral("BUSY"));
    QString sql = QStringLiteral("SELECT * FROM SYSPrintAudit WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                  QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND [TxTp] = ") + sg_Quoted(xTxTp);
    if (xSQL.trimmed().isEmpty()) sql += QStringLiteral(" AND [DocNo] = ") + sg_Quoted(xDocNo);
    sql += QStringLiteral(" ORDER BY [RecID] DESC");
    brt::db::ResultSet rows;
    bool ok = true;
    try {
        rows = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        ok = false;
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SYSPrintAudit :-") + kCR + e.message(),
                     kScreen, QStringLiteral("BuildGrid"));
    }
    // The type's code is shown as its description.
    txTpDesc_.clear();
    if (const int tx = rows.indexOf(QStringLiteral("TxTp")); tx >= 0)
        for (int r = 0; r < rows.rowCount(); ++r) rows.setValue(r, tx, GetTxTpDesc(rows.value(r, tx).toString()));
    BrtGrid& grid = *ui->cxGrid1;
    grid.setResultSet(std::move(rows));
    for (const QString& name : grid.columnOrder()) grid.setColumnVisible(name, false);
    int position = 0;
    for (const Column& c : kColumns) {
        const QString f = QLatin1String(c.field);
        if (grid.logicalColumn(f) < 0) continue;
        grid.setCaption(f, QLatin1String(c.caption));
        grid.setColumnVisible(f, true);
        grid.moveColumn(f, position++);
    }
    grid.markDesignedLayout();
    if (ok) {
        try {
            sfbrt_LoadGridLayout(grid, kScreen);
        } catch (const brt::db::DbError&) {
            // No saved layout to be had: the designed one stays.
        }
    }
    sg_SetCursor(QStringLiteral("RESET"));
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    if (RowCount() > 0) grid.goFirst();
    grid.view()->setFocus();
}

QString TfrmBRT033::GetTxTpDesc(const QString& txTp) {
    const auto known = txTpDesc_.constFind(txTp);
    if (known != txTpDesc_.constEnd()) return *known;
    QString description;
    BrtQuery& q = gData.vLoadQuery1;
    q.Close();
    q.SetSQL(QStringLiteral("SELECT [TxTpDesc] FROM SysTxTp WITH (NOLOCK) WHERE [TxTp] = ") + sg_Quoted(txTp));
    try {
        q.Open();
        if (!q.Eof()) description = q.FieldByName(QStringLiteral("TxTpDesc")).AsString();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("800016"), QStringLiteral("SQL Error on Table: SysTxTp :-") + kCR + e.message(), kScreen,
                     QStringLiteral("GetTxTpDesc"));
    }
    q.Close();
    txTpDesc_.insert(txTp, description);
    return description;
}

void TfrmBRT033::dxShowAllClick() {
    if (sg_AskYesNo(QStringLiteral("Info"), QStringLiteral("Show All Transactions For This Transaction Type?"))) BuildGrid(xTxTp);
}

void TfrmBRT033::dxExitClick() { close(); }

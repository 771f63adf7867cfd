/*
 * Lists the bins of the current company and branch in a grid and hands back the bin and warehouse
 * of the chosen row. The first show runs FormShow, which blanks the outputs and has BuildGrid fill
 * model_ from SQL; Select or Exit then closes the dialog. Each cell keeps the stored value beside
 * the shown text, so a choice returns database values, not display words. xBinType has to be set
 * before the first show, because the status text and the query read it there.
 */
#include "reporting/lookups/TfrmBRT106.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "ui_TfrmBRT106.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {
// Grid columns: caption and field.
const char* const kColumns[][2] = {{"Warehouse", "WH"},        {"Bin Location", "BINLOC"}, {"Bin Type", "BinType"},
                                   {"Stock Code", "StockCode"}, {"Link Code", "LinkCode"}, {"Description", "Description1"}};
}  // namespace

TfrmBRT106::TfrmBRT106(QWidget* parent) : PickDialog(parent), ui(std::make_unique<Ui::TfrmBRT106>()) {
    ui->setupUi(this);
    ui->grdBins->setModel(&model_);
    ui->grdBins->verticalHeader()->hide();
    ui->StatusBar1->addPanel(QStringLiteral("BRT106"), 80);
    ui->StatusBar1->addPanel(QString(), 300, true);
    ui->StatusBar1->addPanel(QString(), 240);
    connect(ui->btnSelect, &QPushButton::clicked, this, &TfrmBRT106::Select);
    connect(ui->btnExit, &QPushButton::clicked, this, &TfrmBRT106::Exit);
    connect(ui->grdBins, &QTableView::doubleClicked, this, &TfrmBRT106::Select);
}

// Defined here, where Ui::TfrmBRT106 is a complete type, because unique_ptr has to be able to
// delete it.
TfrmBRT106::~TfrmBRT106() = default;

MessageStatusBar* TfrmBRT106::StatusBar() const { return ui->StatusBar1; }

QString TfrmBRT106::BinTypeText(const QString& type) {
    if (type == QLatin1String("P")) return QStringLiteral("Pick Bin");
    if (type == QLatin1String("R")) return QStringLiteral("Receive Bin");
    if (type == QLatin1String("B")) return QStringLiteral("Bulk Bin");
    return type;
}

// Qt sends a show event each time a hidden dialog is shown again, so shown_ limits FormShow to the
// first one. A dialog that is reused needs an explicit FormShow call to reload.
void TfrmBRT106::showEvent(QShowEvent* e) {
    PickDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmBRT106::FormShow() {
    xBinLoc.clear();
    xWH.clear();
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    const struct {
        const char* type;
        const char* text;
    } only[] = {{"P", "Select only : PICK BINS"}, {"R", "Select only : RECEIVING BINS"}, {"B", "Select only : BUKL BINS"}};
    for (const auto& o : only)
        if (xBinType == QLatin1String(o.type)) sg_SetStatusPanel(QStringLiteral("Info"), QLatin1String(o.text), ui->StatusBar1, 2);
    BuildGrid();
}

void TfrmBRT106::BuildGrid() {
    // clear() drops the column headers along with the rows, so they are set again below. It runs
    // before the query, which is why a failed read leaves headers without rows.
    model_.clear();
    QStringList headers;
    for (const auto& c : kColumns) headers << QLatin1String(c[0]);
    model_.setHorizontalHeaderLabels(headers);
    // The left join keeps bins whose stock code and link code have no match in STKMaster; their
    // Description1 is null.
    QString sql = QStringLiteral(
                      "SELECT T0.[WH], T0.[BinLoc], T0.[BinType], T0.[StockCode], T0.[LinkCode], T1.[Description1] "
                      "FROM STKBinLoc T0 WITH (NOLOCK) LEFT OUTER JOIN STKMaster T1 WITH (NOLOCK) ON T1.[CO] = T0.[CO] "
                      "AND T1.[Branch] = T0.[Branch] AND T1.[StockCode] = T0.[StockCode] AND T1.[LinkCode] = T0.[LinkCode] "
                      "WHERE T0.[CO] = ") +
                  sg_Quoted(gCO) + QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(gBranch);
    // A type other than P, R or B still filters the list, although FormShow has no status text for
    // it.
    if (!xBinType.trimmed().isEmpty()) sql += QStringLiteral(" AND T0.[BinType] = ") + sg_Quoted(xBinType);
    sql += QStringLiteral(" ORDER BY T0.[BinLoc], T0.[WH]");
    BrtQuery q(QStringLiteral("Query1"), &gData.Brantel);
    q.SetSQL(sql);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKBinLoc :-") + kCR + e.message(),
                     QStringLiteral("BRT106"), QStringLiteral("BuildGrid"));
        return;
    }
    for (; !q.Eof(); q.Next()) {
        QList<QStandardItem*> row;
        for (const auto& c : kColumns) {
            const QString v = q.FieldByName(QLatin1String(c[1])).AsString();
            // A stored "P" is shown as "Pick Bin", while the user role below keeps "P".
            auto* item = new QStandardItem(QLatin1String(c[1]) == QLatin1String("BinType") ? BinTypeText(v) : v);
            item->setData(v, Qt::UserRole);
            row << item;
        }
        model_.appendRow(row);
    }
    q.Close();
    ui->grdBins->resizeColumnsToContents();
    if (model_.rowCount() > 0) SetCurrentRow(0);
    ui->grdBins->setFocus();
}

QString TfrmBRT106::Cell(int row, int column) const {
    // item() gives null outside the grid, which becomes blank text. The result is the shown text,
    // not the stored code.
    const QStandardItem* item = model_.item(row, column);
    return item ? item->text() : QString();
}

void TfrmBRT106::SetCurrentRow(int row) { ui->grdBins->setCurrentIndex(model_.index(row, 0)); }

void TfrmBRT106::Select() {
    const int row = ui->grdBins->currentIndex().row();
    if (model_.rowCount() == 0 || row < 0) return;
    // Columns 1 and 0 are BINLOC and WH by their place in kColumns; reordering that table means
    // changing these indexes too.
    xBinLoc = model_.item(row, 1)->data(Qt::UserRole).toString();
    xWH = model_.item(row, 0)->data(Qt::UserRole).toString();
    accept();
}

void TfrmBRT106::Exit() {
    xBinLoc.clear();
    xWH.clear();
    reject();
}

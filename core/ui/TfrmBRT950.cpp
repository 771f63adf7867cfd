/*
 * Lists the parameters and access rules held in gParameters and gAccessRules in two searchable
 * grids. The constructor sets up the grids, search bars and keys and then calls FormShow, so both
 * lists must be loaded before the dialog is created. FormShow copies the entries into cell texts;
 * later changes to the lists appear only after another call.
 */
#include "core/ui/TfrmBRT950.h"

#include "core/SessionState.h"
#include "core/ui/GridSearchBar.h"
#include "core/ui/SysFuncUi.h"
#include "ui_TfrmBRT950.h"

#include <QHeaderView>
#include <QShortcut>
#include <QTableWidget>

namespace {

// Alignment belongs to the cell items, so this has to run after fill has created them. Cells
// without an item are skipped.
void centre(QTableWidget* grid, int column) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (QTableWidgetItem* it = grid->item(r, column)) it->setTextAlignment(Qt::AlignCenter);
}

// One row per entry; drawing waits until all are in.
template <class List, class Cells>
void fill(QTableWidget* grid, const List& list, Cells cells) {
    // The cells function turns one entry into its column texts, which lets both lists share this
    // loop. The entries are pointer-like and are dereferenced without a test, so none may be null.
    // An empty list adds no rows.
    grid->setUpdatesEnabled(false);
    sg_ClearGridRows(grid, false, 0);
    if (!list.empty()) grid->setRowCount(int(list.size()));
    int r = 0;
    for (const auto& entry : list) {
        const QStringList texts = cells(*entry);
        for (int c = 0; c < texts.size(); ++c) grid->setItem(r, c, new QTableWidgetItem(texts[c]));
        ++r;
    }
    grid->setUpdatesEnabled(true);
}

}  // namespace

TfrmBRT950::TfrmBRT950(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmBRT950>()) {
    ui->setupUi(this);
    paramsSearch_ = new TGridSearchBar(ui->grdParams, ui->pnlParameters);
    ui->layParameters->addWidget(paramsSearch_);
    accessSearch_ = new TGridSearchBar(ui->grdAccess, ui->pnlAccess);
    ui->layAccess->addWidget(accessSearch_);
    // The last column takes the remaining width; the widths set below are for the name columns.
    for (QTableWidget* g : {ui->grdParams, ui->grdAccess}) g->horizontalHeader()->setStretchLastSection(true);
    ui->grdParams->setColumnWidth(3, 330);
    ui->grdAccess->setColumnWidth(3, 260);
    connect(ui->dxClose, &QPushButton::clicked, this, &TfrmBRT950::dxCloseClick);
    connect(ui->dxSearch, &QPushButton::clicked, this, &TfrmBRT950::dxSearchClick);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, &TfrmBRT950::dxCloseClick);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            &TfrmBRT950::dxSearchClick);
    FormShow();
}

TfrmBRT950::~TfrmBRT950() = default;

QTableWidget* TfrmBRT950::grdParams() const { return ui->grdParams; }
QTableWidget* TfrmBRT950::grdAccess() const { return ui->grdAccess; }

void TfrmBRT950::FormShow() {
    fill(ui->grdParams, gParameters, [](const TParameter& p) {
        // The fifth text is empty and lands in the column after the name.
        return QStringList{p.ParamCode, QString::number(p.ParamNo), p.ParamValue, p.ParamName, QString()};
    });
    fill(ui->grdAccess, gAccessRules, [](const TAccessRule& a) {
        return QStringList{a.ModCode, QString::number(a.AccessNo), a.AccessValue, a.AccessName};
    });
    // Numbers are centred in both grids, and the access value as well.
    centre(ui->grdParams, 1);
    centre(ui->grdAccess, 1);
    centre(ui->grdAccess, 2);
}

void TfrmBRT950::dxSearchClick() {
    // Focus on the access grid or its search bar selects the access bar; any other focus, or none,
    // falls back to the parameters bar.
    QWidget* focus = focusWidget();
    const bool inAccess = focus == ui->grdAccess || focus == accessSearch_;
    (inAccess ? accessSearch_ : paramsSearch_)->toggle();
}

void TfrmBRT950::dxCloseClick() {
    // One bar goes per call, so with both open the third call closes the window. reject() is not
    // overridden here, and a dialog rejected directly does not pass through these steps.
    for (TGridSearchBar* bar : {paramsSearch_, accessSearch_})
        if (bar->shown()) {
            bar->hideBar();
            return;
        }
    accept();
}

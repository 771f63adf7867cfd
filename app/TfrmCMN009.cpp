/*
 * Lists the open windows from gOpenForms and lets the user pick one. The constructor wires the
 * Select button, double click and Enter to the same handler and fills the grid through FormShow.
 * The chosen window number is left in xFormNo for the caller to read after an accepted run.
 */
#include "app/TfrmCMN009.h"

#include "core/SessionState.h"
#include "core/ui/MessageStatusBar.h"
#include "ui_TfrmCMN009.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmCMN009::TfrmCMN009(QWidget* parent) : QDialog(parent), ui(new Ui::TfrmCMN009) {
    ui->setupUi(this);
    grdMain = ui->grdMain;
    grdMain->setColumnWidth(0, 283);
    grdMain->setColumnWidth(1, 107);
    grdMain->setColumnWidth(2, 90);
    ui->StatusBar1->addPanel(QStringLiteral("CMN009"), 70);
    ui->StatusBar1->addPanel(QString(), 200, true);
    connect(ui->dxSelect, &QPushButton::clicked, this, &TfrmCMN009::dxSelectClick);
    connect(ui->dxExit, &QPushButton::clicked, this, &TfrmCMN009::dxExitClick);
    connect(grdMain, &QTableWidget::cellDoubleClicked, this, &TfrmCMN009::dxSelectClick);
    auto* enter = new QAction(this);
    enter->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    connect(enter, &QAction::triggered, this, &TfrmCMN009::dxSelectClick);
    addAction(enter);
    FormShow();
}

TfrmCMN009::~TfrmCMN009() { delete ui; }

void TfrmCMN009::FormShow() {
    xFormNo.clear();
    grdMain->setRowCount(0);
    for (const auto& f : gOpenForms) {
        const int r = grdMain->rowCount();
        grdMain->insertRow(r);
        grdMain->setItem(r, 0, new QTableWidgetItem(f->FormTitle));
        grdMain->setItem(r, 1, new QTableWidgetItem(f->FormName));
        grdMain->setItem(r, 2, new QTableWidgetItem(QString::number(f->FormNumber)));
    }
    if (grdMain->rowCount() > 0) grdMain->selectRow(0);
}

// Column 2 holds the window number as text. With an empty list there is no current row, so the
// dialog is still accepted but xFormNo stays empty; the caller has to allow for that.
void TfrmCMN009::dxSelectClick() {
    const int r = grdMain->currentRow();
    if (r >= 0 && grdMain->item(r, 2)) xFormNo = grdMain->item(r, 2)->text();
    accept();
}

void TfrmCMN009::dxExitClick() { reject(); }

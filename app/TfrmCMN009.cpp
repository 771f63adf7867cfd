#include "app/TfrmCMN009.h"

#include "core/SessionState.h"
#include "core/ui/MessageStatusBar.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmCMN009::TfrmCMN009(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Open Forms"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Select a form from the list below to bring it to the front"), this));
    auto* body = new QHBoxLayout;
    grdMain = new QTableWidget(0, 3, this);
    grdMain->setHorizontalHeaderLabels({QStringLiteral("Form Title"), QStringLiteral("Form Name"), QStringLiteral("No.")});
    grdMain->setColumnWidth(0, 283);
    grdMain->setColumnWidth(1, 107);
    grdMain->setColumnWidth(2, 90);
    grdMain->verticalHeader()->hide();
    grdMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMain->setSelectionMode(QAbstractItemView::SingleSelection);
    body->addWidget(grdMain, 1);
    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* ol = new QVBoxLayout(options);
    auto* select = new QPushButton(QStringLiteral("Select Form"), options);
    auto* exit = new QPushButton(QStringLiteral("Exit"), options);
    ol->addWidget(select);
    ol->addWidget(exit);
    ol->addStretch();
    body->addWidget(options);
    lay->addLayout(body);
    auto* bar = new MessageStatusBar(this);
    bar->addPanel(QStringLiteral("CMN009"), 70);
    bar->addPanel(QString(), 200, true);
    lay->addWidget(bar);
    resize(640, 360);
    connect(select, &QPushButton::clicked, this, &TfrmCMN009::dxSelectClick);
    connect(exit, &QPushButton::clicked, this, &TfrmCMN009::dxExitClick);
    connect(grdMain, &QTableWidget::cellDoubleClicked, this, &TfrmCMN009::dxSelectClick);
    auto* enter = new QAction(this);
    enter->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    connect(enter, &QAction::triggered, this, &TfrmCMN009::dxSelectClick);
    addAction(enter);
    FormShow();
}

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

void TfrmCMN009::dxSelectClick() {
    const int r = grdMain->currentRow();
    if (r >= 0 && grdMain->item(r, 2)) xFormNo = grdMain->item(r, 2)->text();
    accept();
}

void TfrmCMN009::dxExitClick() { reject(); }

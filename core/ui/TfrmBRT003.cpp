/*
 * Lets the user pick one accounting period of the current company from the SYSAP table. Showing
 * the dialog resets the result and refills the model; Select copies the chosen row into the public
 * result fields and accepts, while Exit rejects without touching them. The caller reads xAP after
 * the modal run, as the picker function installed at the end does.
 */
#include "core/ui/TfrmBRT003.h"

#include "core/ui/ModalRunner.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "ui_TfrmBRT003.h"

#include <QHeaderView>

TfrmBRT003::TfrmBRT003(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmBRT003>()) {
    ui->setupUi(this);
    ui->grdPeriods->setModel(&model_);
    ui->grdPeriods->verticalHeader()->hide();
    connect(ui->btnSelect, &QPushButton::clicked, this, &TfrmBRT003::Select);
    connect(ui->btnExit, &QPushButton::clicked, this, &TfrmBRT003::Exit);
    connect(ui->grdPeriods, &QTableView::doubleClicked, this, &TfrmBRT003::Select);
}

TfrmBRT003::~TfrmBRT003() = default;

void TfrmBRT003::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TfrmBRT003::FormShow() {
    xAP = 0;
    xAPFrom.clear();
    xAPTo.clear();
    BuildGrid();
}

void TfrmBRT003::BuildGrid() {
    // clear() drops the header labels too, so they are set again after it.
    model_.clear();
    model_.setHorizontalHeaderLabels({QStringLiteral("Period"), QStringLiteral("From Date"), QStringLiteral("To Date"),
                                      QStringLiteral("Active"), QStringLiteral("Open")});
    BrtQuery q(QStringLiteral("Query1"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SYSAP WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" ORDER BY [AP] DESC"));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("900001"), QStringLiteral("SQL Error on Table: SYSAP :-") + QStringLiteral("\r") + e.message(),
                     QStringLiteral("BRT003"), QStringLiteral("BuildGrid"));
        return;
    }
    int current = 0;
    for (; !q.Eof(); q.Next()) {
        const int ap = q.FieldByName(QStringLiteral("AP")).AsInteger();
        // Before the append, rowCount() is the index this row will get: with periods 12, 11, 10
        // and gAP 10, current becomes 2. If gAP is not in the list it stays 0, the newest period.
        if (ap == gAP) current = model_.rowCount();
        auto* period = new QStandardItem(QString::number(ap));
        period->setData(ap, Qt::UserRole);
        period->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const auto flag = [&q](const char* column) {
            auto* item = new QStandardItem;
            item->setCheckable(true);
            item->setCheckState(q.FieldByName(QLatin1String(column)).AsString() == QLatin1String("Y") ? Qt::Checked
                                                                                                     : Qt::Unchecked);
            // The box shows its state but cannot be ticked by the user.
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            return item;
        };
        model_.appendRow({period, new QStandardItem(q.FieldByName(QStringLiteral("FromDate")).AsString()),
                          new QStandardItem(q.FieldByName(QStringLiteral("ToDate")).AsString()), flag("APActive"),
                          flag("APOpen")});
    }
    if (model_.rowCount() > 0) SetCurrentRow(current);
    ui->grdPeriods->setFocus();
}

int TfrmBRT003::CurrentRow() const { return ui->grdPeriods->currentIndex().row(); }

void TfrmBRT003::SetCurrentRow(int row) { ui->grdPeriods->setCurrentIndex(model_.index(row, 0)); }

void TfrmBRT003::Select() {
    if (model_.rowCount() == 0) return;
    // CurrentRow() is -1 when the table has no current index; the first row is then taken.
    const int row = CurrentRow() < 0 ? 0 : CurrentRow();
    xAP = model_.item(row, 0)->data(Qt::UserRole).toInt();
    xAPFrom = model_.item(row, 1)->text();
    xAPTo = model_.item(row, 2)->text();
    xAPDates = xAPFrom + QStringLiteral(" - ") + xAPTo;
    accept();
}

void TfrmBRT003::Exit() { reject(); }

namespace {
// Returns 0 when the dialog is left without a selection, since FormShow zeroes xAP and just Select
// sets it afterwards.
int pickPeriod() {
    TfrmBRT003 f;
    sg_RunModal(f);
    return f.xAP;
}
}  // namespace

void sg_InstallPeriodPicker() { sld_SetPeriodPicker(&pickPeriod); }

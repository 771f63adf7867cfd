/*
 * Implements a read-only pick list driven by a Spec that names the table, sort order and columns,
 * and defines two creditor lists on top of it. The constructor builds the grid from the Spec, and
 * the first show runs FormShow to load the current company's rows. Choosing a row copies its first
 * two columns to xCode and xDesc and accepts the dialog. A failed query goes to the virtual
 * ListFailed, where each derived list decides whether to stay open.
 */
#include "reporting/lookups/TfrmCodePick.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {


}  // namespace


// The Spec is copied, so a temporary may be passed, but its char pointers are not duplicated and
// must outlive the dialog, as string literals do. It needs at least two columns, because
// dxSelectClick reads columns 0 and 1.
TfrmCodePick::TfrmCodePick(const Spec& spec, QWidget* parent) : QDialog(parent), spec_(spec) {
    setObjectName(QStringLiteral("Tfrm") + QLatin1String(spec_.unit));
    setWindowTitle(QLatin1String(spec_.caption));
    auto* outer = new QHBoxLayout(this);
    grid_ = new QTableWidget(this);
    grid_->setColumnCount(int(spec_.columns.size()));
    QStringList headers;
    for (const Column& c : spec_.columns) headers << QLatin1String(c.caption);
    grid_->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < grid_->columnCount(); ++c) grid_->setColumnHidden(c, spec_.columns[size_t(c)].hidden);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { dxSelectClick(); });
    outer->addWidget(grid_, 1);
    auto* nav = new QVBoxLayout;
    auto* select = new QPushButton(QStringLiteral("Select"), this);
    auto* exitButton = new QPushButton(QStringLiteral("Exit"), this);
    // Keeps QDialog from making these the button that Enter presses; keyPressEvent handles that
    // key.
    select->setAutoDefault(false);
    exitButton->setAutoDefault(false);
    connect(select, &QPushButton::clicked, this, [this] { dxSelectClick(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { dxExitClick(); });
    nav->addWidget(select);
    nav->addWidget(exitButton);
    nav->addStretch(1);
    outer->addLayout(nav);
    resize(640, 400);
}

TfrmCodePick::~TfrmCodePick() = default;

void TfrmCodePick::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loading waits for the first show, when the derived object is complete. From the constructor,
    // the pure virtual ListFailed could not be dispatched to the derived class.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmCodePick::FormShow() {
    xCode.clear();
    xDesc.clear();
    // Old rows go before the query runs, so a failed read leaves an empty grid and blank outputs.
    grid_->setRowCount(0);
    BrtQuery q(QStringLiteral("qryCodes"), &gData.Brantel);
    // Table and order are joined in without quoting, so a Spec may hold only fixed SQL names
    // there. The order text may carry its own brackets, as "[DESCRIPTION]" does.
    q.SetSQL(QStringLiteral("SELECT * FROM ") + QLatin1String(spec_.table) + QStringLiteral(" WITH (NOLOCK) WHERE [CO] = ") +
             sg_Quoted(gCO) + QStringLiteral(" ORDER BY ") + QLatin1String(spec_.order));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        ListFailed(QString::fromUtf8(e.what()));
        return;
    }
    grid_->setRowCount(q.RecordCount());
    for (int r = 0; !q.Eof(); q.Next(), ++r)
        for (int c = 0; c < grid_->columnCount(); ++c) {
            const Column& col = spec_.columns[size_t(c)];
            // A column whose field is absent from the result is left blank instead of failing the
            // whole list.
            const QString v = q.FindField(QLatin1String(col.field)) ? q.FieldByName(QLatin1String(col.field)).AsString() : QString();
            auto* cell = new QTableWidgetItem(col.tick ? QString() : v);
            // A tick cell has no text: a stored "Y" shows a ticked box, while "N", "y" or blank
            // shows a clear one. The user role keeps the stored value for both kinds of cell.
            if (col.tick) cell->setCheckState(v == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked);
            cell->setData(Qt::UserRole, v);
            grid_->setItem(r, c, cell);
        }
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, 0);
}

void TfrmCodePick::dxSelectClick() {
    const int r = grid_->currentRow();
    // With no current row, as in an empty list, the dialog stays open.
    if (r < 0 || r >= grid_->rowCount()) return;
    // FormShow puts an item in each cell of the rows it loads, so these lookups rely on the list
    // having been filled there. Column order in the Spec decides what is returned.
    xCode = grid_->item(r, 0)->data(Qt::UserRole).toString();
    xDesc = grid_->item(r, 1)->data(Qt::UserRole).toString();
    accept();
}

void TfrmCodePick::dxExitClick() { reject(); }

// Enter and Escape are handled before QDialog sees them, so both follow the same paths as the two
// buttons.
void TfrmCodePick::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        dxSelectClick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        dxExitClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Sorted by description, not by code. The last three columns are flags and appear as tick boxes.
TfrmCRD904::TfrmCRD904(QWidget* parent)
    : TfrmCodePick({"CRD904", "Creditors : Select a Claim Reason", "CRDClaimRsn", "ClaimCode", "[DESCRIPTION]",
                    {{"Code", "CLAIMCODE"},
                     {"Description", "DESCRIPTION"},
                     {"Short Name", "SHORTNAME"},
                     {"Pr.Diff", "PRICEDIFFERENCE", true},
                     {"O/Income", "OTHERINCOME", true},
                     {"Sett.Disc", "SETTLEMENTDISC", true}}},
                   parent) {}

void TfrmCRD904::ListFailed(const QString& serverMessage) {
    sg_ShowError(QStringLiteral("100130"), QStringLiteral("SQL Error on Table: CRDClaimRsn :-") + QLatin1Char('\r') + serverMessage,
                 QStringLiteral("CRD904"), QStringLiteral("BuildGrid"));
}

// The columns from RECID on are hidden, yet their values are loaded and can be read through
// Grid().
TfrmCRD906::TfrmCRD906(QWidget* parent)
    : TfrmCodePick({"CRD906", "Creditors : Select a Rebate Code", "CRDRebateCode", "RebateCode", "[RebateCode]",
                    {{"Code", "REBATECODE"},
                     {"Rebate Description", "DESCRIPTION"},
                     {"Short Name", "SHORTNAME"},
                     {"Rebate Type", "REBATETYPE"},
                     {"Claim Code", "CLAIMCODE"},
                     {"RecID", "RECID", false, true},
                     {"Comp.", "CO", false, true},
                     {"GL.Account", "GLACNO", false, true},
                     {"TimeStamp: Date", "DTODATE", false, true},
                     {"TimeStamp: Time", "DTOTIME", false, true},
                     {"TimeStamp: User", "DTOUSER", false, true},
                     {"TimeStamp: Machine", "DTOMACID", false, true}}},
                   parent) {}

void TfrmCRD906::ListFailed(const QString& serverMessage) {
    sg_ShowError(QStringLiteral("906-001"),
                 QStringLiteral("ERROR Loading Rebate Codes.") + QLatin1Char('\r') +
                     QStringLiteral("[BrtQuery.BuildGrid] SQL Error reading object \"CRDRebateCode\".\r") + serverMessage,
                 QStringLiteral("CRD906"), QStringLiteral("FormShow"));
    // FormShow returns straight after this call, so the caller gets a rejected dialog with blank
    // outputs.
    reject();
}

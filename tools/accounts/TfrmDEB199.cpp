/*
 * Shows one debtor document with the transactions allocated to it and can reverse all those
 * allocations together. The caller fills the public x fields before the dialog is shown; the first
 * show copies them into the header edits and builds the grid. Building the grid also stores the
 * document's record id, period and balance, which the reversal later passes on, so a reversal
 * depends on a grid that found its document. Refusals go to status panel 1, while panel 2 holds
 * the search hint.
 */
#include "tools/accounts/TfrmDEB199.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/ui/MessageStatusBar.h"
#include "tools/accounts/LedgerReads.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/DebtorAllocation.h"
#include "core/ui/GridSearchBar.h"
#include "tools/accounts/ToolFormParts.h"
#include "ui_TfrmDEB199.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kProgram = QStringLiteral("DEB199");
// The order matters: BuildGrid fills cells by position and aligns by it, with columns 5 to 8
// (Debit to Discount) right-aligned as money and 9 onwards centred. A column inserted here must be
// matched in both addRow calls and in those limits.
const QStringList kColumns = {"Date", "TxTp", "DocNo", "Reference", "Details", "Debit", "Credit", "Balance", "Discount", "RecID", "TxNo"};

const auto money = acc_Money;
const auto gridMoney = acc_GridMoney;

}  // namespace

// setupUi has to come first, since the status bar, grid, layout and actions used below are created
// by it.
TfrmDEB199::TfrmDEB199(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmDEB199>()) {
    ui->setupUi(this);
    acc_SetUpToolDialog(this, ui->StatusBar1, kProgram);
    status_ = ui->StatusBar1;
    grid_ = ui->grdTxans;
    grid_->setColumnCount(int(kColumns.size()));
    grid_->setHorizontalHeaderLabels(kColumns);
    search_ = new TGridSearchBar(grid_, this);
    ui->layLeft->addWidget(search_);
    connect(ui->acUnAllocate, &QAction::triggered, this, [this] { Reverse(); });
    connect(ui->acGridSearch, &QAction::triggered, this, [this] { GridSearch(); });
    connect(ui->acExit, &QAction::triggered, this, [this] { EscapeKey(); });
}

void TfrmDEB199::GridSearch() {
    if (search_->shown()) {
        search_->hideBar();
        sg_ClearStatusPanel(status_, 2);
        return;
    }
    acc_ShowHint(status_, QStringLiteral("Press [Esc] to Close Search Box"));
    search_->showBar();
}

bool TfrmDEB199::GridSearchShown() const { return search_->shown(); }

void TfrmDEB199::EscapeKey() {
    if (!search_->shown()) {
        // Leaving this way rejects the dialog, whereas a completed reversal accepts it, so the
        // dialog's result tells the two apart.
        reject();
        return;
    }
    search_->hideBar();
    sg_ClearStatusPanel(status_, 2);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
TfrmDEB199::~TfrmDEB199() = default;

void TfrmDEB199::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // FormShow sets shown_ itself, so hiding and showing the dialog again does not refill it, nor
    // does a first show after a direct call of FormShow.
    if (!shown_) FormShow();
}

QString TfrmDEB199::StatusText() const { return acc_StatusText(status_, 1); }

void TfrmDEB199::FormShow() {
    shown_ = true;
    sg_ClearStatusPanel(status_, 1);
    ui->edAccount->setText(xAccount);
    ui->edName->setText(xName);
    ui->edDocNo->setText(xDocNo);
    ui->edTranDate->setText(xDocDate);
    ui->edTxDesc->setText(xTxDesc);
    BuildGrid();
}

void TfrmDEB199::BuildGrid() {
    grid_->setRowCount(0);
    // Cleared before the read, so that a missing document or a failed query leaves 0 and Reverse
    // stops there.
    docRecID_ = 0;
    const auto addRow = [this](const QStringList& cells) {
        const int r = grid_->rowCount();
        grid_->insertRow(r);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 5 && c <= 8) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c >= 9) item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, c, item);
        }
    };
    QString drCr;
    try {
        const brt::db::ResultSet d = deb199_ReadDocument(acc_ToolSession(), xAccount, xTxTp, xDocNo);
        if (d.rowCount()) {
            const auto v = [&](const char* c) { return d.value(0, QLatin1String(c)); };
            docRecID_ = v("RecID").toInt();
            docAP_ = v("AP").toInt();
            docBalance_ = v("Balance").toDouble();
            // Despite its name this is the document's full Amount, the figure the running balance
            // starts from; what is still outstanding is docBalance_.
            openBalance_ = v("Amount").toDouble();
            drCr = v("DrCr").toString();
            ui->edBalance->setText(money(v("Balance").toDouble()));
            const bool debit = drCr == QLatin1String("D");
            addRow({v("TranDate").toString(), v("TxTp").toString(), v("DocNo").toString(), v("Reference").toString(), v("Details").toString(),
                    gridMoney(debit ? openBalance_ : 0), gridMoney(debit ? 0 : openBalance_), gridMoney(openBalance_), gridMoney(0),
                    v("RecID").toString(), v("TxNo").toString()});
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100019"), QStringLiteral("SQL Error on Table: DEBTxan :-") + kCR + e.message(), kProgram,
                     QStringLiteral("GetSourceTxan"));
        // Without the document there is no starting amount or side, so the allocations are not
        // listed either.
        return;
    }
    try {
        const brt::db::ResultSet a = deb199_ReadAllocations(acc_ToolSession(), xAccount, xTxTp, xDocNo);
        double running = openBalance_;
        for (int r = 0; r < a.rowCount(); ++r) {
            const auto v = [&](const char* c) { return a.value(r, QLatin1String(c)); };
            // The document's own entry is already the first row; counting it again would distort
            // the running balance.
            if (v("DocNo").toString() == xDocNo && v("TxTp").toString() == xTxTp) continue;
            const double m = v("Amount").toDouble();
            const bool d = v("DrCr").toString() == QLatin1String("D");
            const double count = d ? m : -m;
            // An entry on the document's own side raises the balance and one on the other side
            // lowers it. For a debit document of 100, a credit of 30 gives count -30 and leaves
            // 70; for a credit document of 100, a debit of 40 gives count 40, which is subtracted
            // to leave 60.
            running += drCr == QLatin1String("D") ? count : -count;
            addRow({v("DocDate").toString(), v("TxTp").toString(), v("DocNo").toString(), v("Reference").toString(), v("Details").toString(),
                    gridMoney(d ? m : 0), gridMoney(d ? 0 : m), gridMoney(running), gridMoney(v("Discount").toDouble()), v("RecID").toString(),
                    QString()});
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100018"), QStringLiteral("SQL Error on Table: DEBTxanDetail :-") + kCR + e.message(), kProgram,
                     QStringLiteral("BuildGrid"));
    }
}

bool TfrmDEB199::Reverse() {
    sg_ClearStatusPanel(status_, 1);
    if (!sg_AskYesNo(QStringLiteral("Allocations"), QStringLiteral("UN-ALLOCATE this Transaction"))) return false;
    // BuildGrid found no document, so there is nothing to reverse; the dialog stays open without a
    // message.
    if (docRecID_ == 0) return false;
    if (!acc_CheckRight(QStringLiteral("DEB"), accright::kDebReverseAlloc)) return false;
    // The allocations as they stand now, read for the reversal itself.
    DebtorReversal read;
    try {
        // The period and balance passed are those stored when the grid was last built, not values
        // fetched at this moment.
        read = deb199_ReadReversal(acc_ToolSession(), xAccount, {docRecID_, xTxTp, xDocNo}, docAP_, docBalance_);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTxan :-") + kCR + e.message(), kProgram,
                     QStringLiteral("dxUnAllocateClick"));
        return false;
    }
    const LedgerPlan plan = deb199_Reverse(acc_ToolSession(), read);
    if (plan.refused()) {
        sg_SetStatusPanel(QStringLiteral("Error"), plan.refusal, status_, 1);
        return false;
    }
    // An empty change means there is nothing to write, so the dialog stays open and the enquiry is
    // not marked for refresh.
    if (plan.change.isEmpty()) return false;
    const LedgerOutcome done = acc_ApplyLedgerChange(plan.change);
    if (!done.applied()) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Reversal NOT done : ") + done.message, status_, 1);
        // The grid is read again to show the ledger as it now stands. BuildGrid leaves panel 1
        // alone, so the error just set stays visible, which FormShow would have cleared.
        BuildGrid();
        return false;
    }
    // Set only after the change was applied, and before accept() hands control back to the opener.
    gRefreshEnquiry = 1;
    accept();
    return true;
}

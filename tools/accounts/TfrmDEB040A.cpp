#include "tools/accounts/TfrmDEB040A.h"

#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "core/StatusMessages.h"
#include "core/SysFuncGlobal.h"
#include "core/SysLoadData.h"
#include "core/ui/GridSearchBar.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/NavBar.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/SysDEBDocDeAllocate.h"
#include "tools/accounts/TfrmDEB199.h"
#include "tools/accounts/ToolFormParts.h"
#include "ui_TfrmDEB040A.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kProgram = QStringLiteral("DEB040A");
const QStringList kAllocColumns = {"Date", "TxTp", "DocNo", "Reference", "Details", "Debit", "Credit", "Balance", "RecID", "TxNo"};
const QStringList kTxanColumns = {"Date",   "Doc.No",     "TxTp",        "Details",     "Doc.Amount", "Debit",
                                  "Credit", "Balance",    "Allocate",    "RecID",       "DrCR",       "TxNo",
                                  "Reference", "Payment Due", "Paid Amount", "Period", "Details", "DocAge"};
constexpr int kAllocateColumn = 8;
constexpr int kBalanceColumn = 7;
// Open items of the credit side are painted. (The document's own row
// among its allocations is not listed at all, so it needs no colour.)
const QColor kCreditRow(0xFF, 0xFA, 0xE6);

void paintRow(QTableWidget& g, int row, const QColor& colour) {
    for (int c = 0; c < g.columnCount(); ++c)
        if (QTableWidgetItem* it = g.item(row, c)) it->setBackground(colour);
}

const auto money = acc_Money;
const auto gridMoney = acc_GridMoney;

// A read-only row; the amount columns right-aligned.
void setRow(QTableWidget& g, int row, const QStringList& cells, std::initializer_list<int> amounts) {
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (std::find(amounts.begin(), amounts.end(), c) != amounts.end()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g.setItem(row, c, item);
    }
}

}  // namespace

TfrmDEB040A::TfrmDEB040A(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TfrmDEB040A>()) {
    ui->setupUi(this);
    // The opener's document and account, taken as the window is made: the
    // workspace's activation of the new window may use the return area.
    sRecID = gRetInteger[1];
    ui->edAccount->setText(gRetText[1]);
    ui->edName->setText(gRetText[2]);
    sAccType = gRetText[3];
    sg_ClearReturnVars(QString());
    acc_SetUpToolWindow(this, ui->StatusBar1, kProgram);
    status_ = ui->StatusBar1;
    grdAllocs_ = ui->grdAllocs;
    grdTxans_ = ui->grdTxans;
    footer_ = ui->grdTxansFooter;
    grdAllocs_->setColumnCount(int(kAllocColumns.size()));
    grdAllocs_->setHorizontalHeaderLabels(kAllocColumns);
    grdTxans_->setColumnCount(int(kTxanColumns.size()));
    grdTxans_->setHorizontalHeaderLabels(kTxanColumns);
    // The footer: one fixed row under the open items, its columns kept
    // under theirs.
    footer_->setColumnCount(int(kTxanColumns.size()));
    footer_->setRowCount(1);
    footer_->horizontalHeader()->hide();
    footer_->verticalHeader()->hide();
    footer_->setFixedHeight(footer_->rowHeight(0) + 2 * footer_->frameWidth());
    connect(grdTxans_->horizontalHeader(), &QHeaderView::sectionResized, footer_,
            [this](int column, int, int size) { footer_->setColumnWidth(column, size); });
    connect(grdTxans_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_->horizontalScrollBar(), &QScrollBar::setValue);
    search_ = new TGridSearchBar(grdTxans_, ui->pgPage1);
    ui->layPage1->addWidget(search_);
    connect(grdTxans_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (filling_ || column != kAllocateColumn) return;
        TypeAllocation(row, grdTxans_->item(row, column)->text());
    });
    connect(ui->acSave, &QAction::triggered, this, [this] { Save(); });
    connect(ui->acExit, &QAction::triggered, this, [this] { EscapeKey(); });
    connect(ui->acDeAllocate, &QAction::triggered, this, [this] { DeAllocate(grdAllocs_->currentRow()); });
    connect(ui->acAllocateLine, &QAction::triggered, this, [this] { AllocateLine(grdTxans_->currentRow()); });
    connect(ui->acAutoAllocate, &QAction::triggered, this, [this] { AutoAllocate(); });
    connect(ui->acViewAllocations, &QAction::triggered, this, [this] { ViewAllocation(grdTxans_->currentRow()); });
    connect(ui->acGridSearch, &QAction::triggered, this, [this] { GridSearch(); });
    connect(ui->pgMain, &QTabWidget::currentChanged, this, [this](int page) { pageChanged(page); });
    pageChanged(ui->pgMain->currentIndex());
}

void TfrmDEB040A::pageChanged(int page) {
    const bool allocation = page == 1;
    ui->dxDeAllocate->setVisible(!allocation);
    ui->dxAllocateLine->setVisible(allocation);
    ui->dxAutoAllocate->setVisible(allocation);
    ui->dxGridSearchGroup->setVisible(allocation);
    ui->acGridSearch->setEnabled(allocation);
    if (!allocation && GridSearchShown()) {
        search_->hideBar();
        sg_ClearStatusPanel(status_, 2);
    }
}

void TfrmDEB040A::ShowPage(int page) { ui->pgMain->setCurrentIndex(page); }

bool TfrmDEB040A::GridSearchShown() const { return search_->shown(); }

void TfrmDEB040A::GridSearch() {
    if (ui->pgMain->currentIndex() != 1) return;
    if (GridSearchShown()) {
        search_->hideBar();
        sg_ClearStatusPanel(status_, 2);
        return;
    }
    sFocusRow = std::max(grdTxans_->currentRow(), 0);
    acc_ShowHint(status_, QStringLiteral("Press [Esc] to Close Search Box"));
    search_->showBar();
}

void TfrmDEB040A::EscapeKey() {
    if (!GridSearchShown()) {
        close();
        return;
    }
    search_->hideBar();
    sg_ClearStatusPanel(status_, 2);
    if (sFocusRow < grdTxans_->rowCount()) grdTxans_->setCurrentCell(sFocusRow, kBalanceColumn);
}

QString TfrmDEB040A::SideShown() const {
    return ui->rbDebit->isChecked() ? QStringLiteral("D") : ui->rbCredit->isChecked() ? QStringLiteral("C") : QString();
}

TfrmDEB040A::~TfrmDEB040A() = default;

void TfrmDEB040A::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!shown_) FormShow();
}

QString TfrmDEB040A::StatusText(int panel) const { return acc_StatusText(status_, panel); }
QString TfrmDEB040A::AvailableText() const { return ui->edAllocBalance->text(); }
QStringList TfrmDEB040A::NavigationItems() const { return acc_ShownItems(ui->dxNavBar1); }

void TfrmDEB040A::FormShow() {
    shown_ = true;
    Load();
}

void TfrmDEB040A::Load() {
    sg_ClearStatusPanel(status_, 1);
    model_.Load(sRecID, ui->edAccount->text().trimmed());
    const AllocationDocument& d = model_.Document();
    ui->edTranDate->setText(d.tranDate);
    ui->edDocNo->setText(d.docNo);
    ui->edAmount->setText(d.found ? money(d.amount) : QString());
    ui->edBalance->setText(d.found ? money(d.balance) : QString());
    // Both off first: a document not found shows neither side.
    ui->rbDebit->setAutoExclusive(false);
    ui->rbCredit->setAutoExclusive(false);
    ui->rbDebit->setChecked(d.found && d.drCr == QLatin1String("D"));
    ui->rbCredit->setChecked(d.found && d.drCr == QLatin1String("C"));
    ui->rbDebit->setAutoExclusive(true);
    ui->rbCredit->setAutoExclusive(true);
    if (model_.Items().empty())
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("NO UnAllocated Transaction Exist for this account"), status_, 1);
    fillGrids();
    ui->pgMain->setCurrentIndex(1);
}

void TfrmDEB040A::fillGrids() {
    filling_ = true;
    const auto& current = model_.Current();
    grdAllocs_->setRowCount(int(current.size()));
    for (int r = 0; r < int(current.size()); ++r) {
        const CurrentAllocation& c = current[size_t(r)];
        setRow(*grdAllocs_, r,
               {c.tranDate, c.txTp, c.docNo, c.reference, c.details, gridMoney(c.debit), gridMoney(c.credit), gridMoney(c.running),
                QString::number(c.recID), QStringLiteral("0")},
               {5, 6, 7});
    }
    const auto& items = model_.Items();
    grdTxans_->setRowCount(int(items.size()));
    for (int r = 0; r < int(items.size()); ++r) {
        const OpenItem& it = items[size_t(r)];
        const bool d = it.drCr == QLatin1String("D");
        setRow(*grdTxans_, r,
               {it.tranDate, it.docNo, it.txTp, it.details, gridMoney(it.amount), gridMoney(d ? it.amount : 0), gridMoney(d ? 0 : it.amount),
                gridMoney(it.balance), gridMoney(it.allocate), QString::number(it.recID), it.drCr, QString::number(it.txNo), it.reference,
                it.paymentDue, gridMoney(it.paid), QString::number(it.ap), it.details, QString::number(it.docAge)},
               {4, 5, 6, 7, 8, 14});
        grdTxans_->item(r, kAllocateColumn)->setFlags(grdTxans_->item(r, kAllocateColumn)->flags() | Qt::ItemIsEditable);
        if (!d) paintRow(*grdTxans_, r, kCreditRow);
    }
    filling_ = false;
    showTotals();
}

void TfrmDEB040A::showTotals() {
    filling_ = true;
    const auto& items = model_.Items();
    // A typed text that is no amount stays as typed for the user to mend.
    for (int r = 0; r < int(items.size()) && r < grdTxans_->rowCount(); ++r)
        if (auto* cell = grdTxans_->item(r, kAllocateColumn))
            cell->setText(items[size_t(r)].rejected.isEmpty() ? gridMoney(items[size_t(r)].allocate) : items[size_t(r)].rejected);
    filling_ = false;
    auto* total = new QTableWidgetItem(gridMoney(model_.Allocated()));
    total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer_->setItem(0, kAllocateColumn, total);
    const double available = model_.Available();
    ui->edAllocBalance->setText(money(available));
    const QString colour = available == 0 ? QStringLiteral("#00FF00")
                           : available == model_.Document().balance ? QStringLiteral("#FFFAE6")
                                                                     : QStringLiteral("#FF9B9B");
    ui->edAllocBalance->setStyleSheet(QStringLiteral("background-color: %1").arg(colour));
}

void TfrmDEB040A::TypeAllocation(int row, const QString& text) {
    sg_ClearStatusPanel(status_, 1);
    const QString refusal = model_.TypeAllocation(row, text);
    if (!refusal.isEmpty()) sg_SetStatusPanel(QStringLiteral("Error"), refusal, status_, 1);
    showTotals();
}

void TfrmDEB040A::AllocateLine(int row) {
    sg_ClearStatusPanel(status_, 1);
    if (!model_.AllocateLine(row) && row >= 0)
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Allocated Amount is Greater Than Document Balance"), status_, 1);
    showTotals();
}

void TfrmDEB040A::AutoAllocate() {
    model_.AutoAllocate();
    showTotals();
}

bool TfrmDEB040A::Save() {
    sg_ClearStatusPanel(status_, 1);
    const QString refusal = model_.SaveRefusal();
    if (!refusal.isEmpty()) {
        if (!refusal.trimmed().isEmpty()) sg_SetStatusPanel(QStringLiteral("Error"), refusal, status_, 1);
        return false;
    }
    if (!sg_AskYesNo(QStringLiteral("Document Allocation"), QStringLiteral("Process Allocation ?"))) return false;
    sg_SetCursor(QStringLiteral("BUSY"));
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Saving Allocation....."), status_, 1);
    const LedgerOutcome done = model_.Save();
    sg_SetCursor(QStringLiteral("RESET"));
    if (!done.applied()) {
        // Nothing was written: the form stays with the rows as they now are.
        Load();
        sg_SetStatusPanel(QStringLiteral("Error"),
                          QStringLiteral("Allocation NOT saved") + (done.message.isEmpty() ? QString() : QStringLiteral(" : ") + done.message),
                          status_, 1);
        return false;
    }
    sg_ClearStatusPanel(status_, 1);
    // The statement it returns to says so.
    acc_TellOpener(this, QStringLiteral("Info"), QStringLiteral("Allocation Saved : ") + model_.Document().docNo);
    close();
    return true;
}

bool TfrmDEB040A::DeAllocate(int row) {
    const auto& current = model_.Current();
    if (row < 0 || row >= int(current.size())) return false;
    const CurrentAllocation& c = current[size_t(row)];
    if (!sg_AskYesNo(QStringLiteral("Document Allocation"),
                     QStringLiteral("De-Allocate Document : ") + c.docNo + QLatin1Char('[') + c.txTp + QLatin1Char(']') + QStringLiteral(" ?")))
        return false;
    gSddaAccount = ui->edAccount->text().trimmed();
    gSddaSourceTxTp = model_.Document().txTp;
    gSddaSourceDocNo = model_.Document().docNo;
    gSddaTxTp = c.txTp;
    gSddaDocNo = c.docNo;
    if (sdda_DeAllocate_Document()) {
        Load();
        return true;
    }
    sg_ShowError(QStringLiteral("999999"), QStringLiteral("De-Allocation FAILED") + QLatin1Char('\r') + gSddaError, kProgram,
                 QStringLiteral("dxDeAllocateClick"));
    Load();
    return false;
}

void TfrmDEB040A::ViewAllocation(int row) {
    const auto& items = model_.Items();
    if (row < 0 || row >= int(items.size())) return;
    const OpenItem& it = items[size_t(row)];
    TfrmDEB199 view(this);
    view.xAccount = ui->edAccount->text().trimmed();
    view.xName = ui->edName->text();
    view.xDocNo = it.docNo;
    view.xDocDate = it.tranDate;
    view.xTxTp = it.txTp;
    sld_GetTxDesc(it.txTp, view.xTxDesc);
    view.xBalance = it.balance;
    view.xSourceRecID = it.recID;
    view.xSourceTxNo = 0;
    sg_RunModal(view);
}

BRT_TOOL_FORM(TfrmDEB040A)

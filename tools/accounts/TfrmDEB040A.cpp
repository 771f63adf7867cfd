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

TfrmDEB040A::TfrmDEB040A(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Debtors : Document Allocation"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QFormLayout;
    const auto edit = [&](const char* caption) { return acc_HeaderEdit(this, header, QLatin1String(caption)); };
    edAccount_ = edit("Account No.");
    edName_ = edit("");
    edTranDate_ = edit("Transaction Date");
    edDocNo_ = edit("Document No.");
    edAmount_ = edit("Document Amount");
    edBalance_ = edit("Document Balance");
    edAllocBalance_ = edit("Available for Allocation");
    auto* sides = new QHBoxLayout;
    rbDebit_ = new QRadioButton(QStringLiteral("Debit"), this);
    rbCredit_ = new QRadioButton(QStringLiteral("Credit"), this);
    for (QRadioButton* rb : {rbDebit_, rbCredit_}) {
        // They show the document's side; the user does not choose it.
        rb->setEnabled(false);
        sides->addWidget(rb);
    }
    sides->addStretch(1);
    header->addRow(QString(), sides);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(header);
    pages_ = new QTabWidget(this);
    grdAllocs_ = new QTableWidget(0, int(kAllocColumns.size()), pages_);
    grdAllocs_->setHorizontalHeaderLabels(kAllocColumns);
    auto* allocation = new QWidget(pages_);
    auto* pageLayout = new QVBoxLayout(allocation);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    grdTxans_ = new QTableWidget(0, int(kTxanColumns.size()), allocation);
    grdTxans_->setHorizontalHeaderLabels(kTxanColumns);
    // The footer: one fixed row under the open items, its columns kept
    // under theirs.
    footer_ = new QTableWidget(1, int(kTxanColumns.size()), allocation);
    footer_->setObjectName(QStringLiteral("grdTxansFooter"));
    footer_->horizontalHeader()->hide();
    footer_->verticalHeader()->hide();
    footer_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    footer_->setFocusPolicy(Qt::NoFocus);
    footer_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    footer_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    footer_->setFixedHeight(footer_->rowHeight(0) + 2 * footer_->frameWidth());
    connect(grdTxans_->horizontalHeader(), &QHeaderView::sectionResized, footer_,
            [this](int column, int, int size) { footer_->setColumnWidth(column, size); });
    connect(grdTxans_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_->horizontalScrollBar(), &QScrollBar::setValue);
    search_ = new TGridSearchBar(grdTxans_, allocation);
    pageLayout->addWidget(grdTxans_, 1);
    pageLayout->addWidget(footer_);
    pageLayout->addWidget(search_);
    pages_->addTab(grdAllocs_, QStringLiteral("Current Allocations"));
    pages_->addTab(allocation, QStringLiteral("Allocation"));
    left->addWidget(pages_, 1);
    body->addLayout(left, 1);
    nav_ = new NavBar(this);
    body->addWidget(nav_);
    layout->addLayout(body, 1);
    status_ = acc_StatusBar(this, layout, kProgram);
    connect(grdTxans_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (filling_ || column != kAllocateColumn) return;
        bool ok = false;
        const double v = acc_ParseMoney(grdTxans_->item(row, column)->text(), &ok);
        TypeAllocation(row, ok ? v : 0);
    });
    const auto act = [this](const QKeySequence& key, const std::function<void()>& run) { acc_Shortcut(this, key, run); };
    QGroupBox* options = nav_->addGroup(QStringLiteral("dxOptions"), QStringLiteral("Options"));
    QGroupBox* functions = nav_->addGroup(QStringLiteral("dxFunctions"), QStringLiteral("Functions"));
    gridSearch_ = nav_->addGroup(QStringLiteral("dxGridSearch"), QStringLiteral("Grid Search"));
    const std::function<void()> save = [this] { Save(); }, deAllocate = [this] { DeAllocate(grdAllocs_->currentRow()); },
                                allocateLine = [this] { AllocateLine(grdTxans_->currentRow()); }, autoAllocate = [this] { AutoAllocate(); },
                                view = [this] { ViewAllocation(grdTxans_->currentRow()); }, search = [this] { GridSearch(); };
    nav_->addItem(options, QStringLiteral("dxSave"), QStringLiteral("Save"), save);
    nav_->addItem(options, QStringLiteral("dxExit"), QStringLiteral("Exit"), [this] { close(); });
    dxDeAllocate_ = nav_->addItem(functions, QStringLiteral("dxDeAllocate"), QStringLiteral("De-Allocate"), deAllocate);
    dxAllocateLine_ = nav_->addItem(functions, QStringLiteral("dxAllocateLine"), QStringLiteral("Allocate Line"), allocateLine);
    dxAutoAllocate_ = nav_->addItem(functions, QStringLiteral("dxAutoAllocate"), QStringLiteral("Auto-Allocate"), autoAllocate);
    nav_->addItem(functions, QStringLiteral("dxViewAllocations"), QStringLiteral("View Allocation"), view);
    nav_->addItem(gridSearch_, QStringLiteral("dxGridSearch"), QStringLiteral("Search in Grid"), search);
    act(Qt::Key_F10, save);
    act(Qt::Key_Escape, [this] { EscapeKey(); });
    act(Qt::Key_F7, deAllocate);
    act(Qt::Key_F2, allocateLine);
    act(Qt::Key_F9, autoAllocate);
    act(QKeySequence(Qt::CTRL | Qt::Key_X), view);
    act(QKeySequence(Qt::CTRL | Qt::Key_S), search);
    acGridSearch_ = actions().last();
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) { pageChanged(page); });
    pageChanged(pages_->currentIndex());
}

void TfrmDEB040A::pageChanged(int page) {
    const bool allocation = page == 1;
    dxDeAllocate_->setVisible(!allocation);
    dxAllocateLine_->setVisible(allocation);
    dxAutoAllocate_->setVisible(allocation);
    gridSearch_->setVisible(allocation);
    acGridSearch_->setEnabled(allocation);
    if (!allocation && GridSearchShown()) {
        search_->hideBar();
        sg_ClearStatusPanel(status_, 2);
    }
}

void TfrmDEB040A::ShowPage(int page) { pages_->setCurrentIndex(page); }

bool TfrmDEB040A::GridSearchShown() const { return search_->shown(); }

void TfrmDEB040A::GridSearch() {
    if (pages_->currentIndex() != 1) return;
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
    return rbDebit_->isChecked() ? QStringLiteral("D") : rbCredit_->isChecked() ? QStringLiteral("C") : QString();
}

TfrmDEB040A::~TfrmDEB040A() = default;

void TfrmDEB040A::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!shown_) FormShow();
}

QString TfrmDEB040A::StatusText(int panel) const { return acc_StatusText(status_, panel); }
QString TfrmDEB040A::AvailableText() const { return edAllocBalance_->text(); }

void TfrmDEB040A::FormShow() {
    shown_ = true;
    sRecID = gRetInteger[1];
    edAccount_->setText(gRetText[1]);
    edName_->setText(gRetText[2]);
    sAccType = gRetText[3];
    sg_ClearReturnVars(QString());
    Load();
}

void TfrmDEB040A::Load() {
    sg_ClearStatusPanel(status_, 1);
    model_.Load(sRecID, edAccount_->text().trimmed());
    const AllocationDocument& d = model_.Document();
    edTranDate_->setText(d.tranDate);
    edDocNo_->setText(d.docNo);
    edAmount_->setText(d.found ? money(d.amount) : QString());
    edBalance_->setText(d.found ? money(d.balance) : QString());
    // Both off first: a document not found shows neither side.
    rbDebit_->setAutoExclusive(false);
    rbCredit_->setAutoExclusive(false);
    rbDebit_->setChecked(d.found && d.drCr == QLatin1String("D"));
    rbCredit_->setChecked(d.found && d.drCr == QLatin1String("C"));
    rbDebit_->setAutoExclusive(true);
    rbCredit_->setAutoExclusive(true);
    if (model_.Items().empty())
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("NO UnAllocated Transaction Exist for this account"), status_, 1);
    fillGrids();
    pages_->setCurrentIndex(1);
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
    for (int r = 0; r < int(items.size()) && r < grdTxans_->rowCount(); ++r)
        if (auto* cell = grdTxans_->item(r, kAllocateColumn)) cell->setText(gridMoney(items[size_t(r)].allocate));
    filling_ = false;
    auto* total = new QTableWidgetItem(gridMoney(model_.Allocated()));
    total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer_->setItem(0, kAllocateColumn, total);
    const double available = model_.Available();
    edAllocBalance_->setText(money(available));
    const QString colour = available == 0 ? QStringLiteral("#00FF00")
                           : available == model_.Document().balance ? QStringLiteral("#FFFAE6")
                                                                     : QStringLiteral("#FF9B9B");
    edAllocBalance_->setStyleSheet(QStringLiteral("background-color: %1").arg(colour));
}

void TfrmDEB040A::TypeAllocation(int row, double amount) {
    sg_ClearStatusPanel(status_, 1);
    if (!model_.SetAllocation(row, amount))
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Allocated Amount is Greater Than Document Balance"), status_, 1);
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
    const bool ok = model_.Save();
    sg_SetCursor(QStringLiteral("RESET"));
    if (!ok) {
        // Nothing was written: the form stays with the rows as they now are.
        const QString reason = gLastError;
        Load();
        sg_SetStatusPanel(QStringLiteral("Error"),
                          QStringLiteral("Allocation NOT saved") + (reason.isEmpty() ? QString() : QStringLiteral(" : ") + reason), status_, 1);
        return false;
    }
    sg_ClearStatusPanel(status_, 1);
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
    gSddaAccount = edAccount_->text().trimmed();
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
    view.xAccount = edAccount_->text().trimmed();
    view.xName = edName_->text();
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

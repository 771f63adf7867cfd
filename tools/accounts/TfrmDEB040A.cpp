#include "tools/accounts/TfrmDEB040A.h"

#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "core/StatusMessages.h"
#include "core/SysFuncGlobal.h"
#include "core/SysLoadData.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/ModalRunner.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/SysDEBDocDeAllocate.h"
#include "tools/accounts/TfrmDEB199.h"
#include "tools/accounts/ToolFormParts.h"

#include <QAction>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kProgram = QStringLiteral("DEB040A");
const QStringList kAllocColumns = {"Date", "TxTp", "DocNo", "Reference", "Details", "Debit", "Credit", "Balance", "RecID", "TxNo"};
const QStringList kTxanColumns = {"Date",   "Doc.No",     "TxTp",        "Details",     "Doc.Amount", "Debit",
                                  "Credit", "Balance",    "Allocate",    "RecID",       "DrCR",       "TxNo",
                                  "Reference", "Payment Due", "Paid Amount", "Period", "Details", "DocAge"};
constexpr int kAllocateColumn = 8;

const auto money = acc_Money;

void setRow(QTableWidget& g, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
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
    layout->addLayout(header);
    pages_ = new QTabWidget(this);
    grdAllocs_ = new QTableWidget(0, int(kAllocColumns.size()), pages_);
    grdAllocs_->setHorizontalHeaderLabels(kAllocColumns);
    grdTxans_ = new QTableWidget(0, int(kTxanColumns.size()), pages_);
    grdTxans_->setHorizontalHeaderLabels(kTxanColumns);
    pages_->addTab(grdAllocs_, QStringLiteral("Current Allocations"));
    pages_->addTab(grdTxans_, QStringLiteral("Allocation"));
    layout->addWidget(pages_, 1);
    status_ = acc_StatusBar(this, layout, kProgram);
    connect(grdTxans_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (filling_ || column != kAllocateColumn) return;
        bool ok = false;
        const double v = grdTxans_->item(row, column)->text().toDouble(&ok);
        TypeAllocation(row, ok ? v : 0);
    });
    const auto act = [this](const QKeySequence& key, const std::function<void()>& run) { acc_Shortcut(this, key, run); };
    act(Qt::Key_F10, [this] { Save(); });
    act(Qt::Key_Escape, [this] { close(); });
    act(Qt::Key_F7, [this] { DeAllocate(grdAllocs_->currentRow()); });
    act(Qt::Key_F2, [this] { AllocateLine(grdTxans_->currentRow()); });
    act(Qt::Key_F9, [this] { AutoAllocate(); });
    act(QKeySequence(Qt::CTRL | Qt::Key_X), [this] { ViewAllocation(grdTxans_->currentRow()); });
}

TfrmDEB040A::~TfrmDEB040A() = default;

void TfrmDEB040A::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!shown_) FormShow();
}

QString TfrmDEB040A::StatusText() const { return acc_StatusText(status_, 1); }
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
        setRow(*grdAllocs_, r, {c.tranDate, c.txTp, c.docNo, c.reference, c.details, money(c.debit), money(c.credit), money(c.running),
                                QString::number(c.recID), QStringLiteral("0")});
    }
    const auto& items = model_.Items();
    grdTxans_->setRowCount(int(items.size()));
    for (int r = 0; r < int(items.size()); ++r) {
        const OpenItem& it = items[size_t(r)];
        const bool d = it.drCr == QLatin1String("D");
        setRow(*grdTxans_, r,
               {it.tranDate, it.docNo, it.txTp, it.details, money(it.amount), money(d ? it.amount : 0), money(d ? 0 : it.amount),
                money(it.balance), money(it.allocate), QString::number(it.recID), it.drCr, QString::number(it.txNo), it.reference,
                it.paymentDue, money(it.paid), QString::number(it.ap), it.details, QString::number(it.docAge)});
        grdTxans_->item(r, kAllocateColumn)->setFlags(grdTxans_->item(r, kAllocateColumn)->flags() | Qt::ItemIsEditable);
    }
    filling_ = false;
    showTotals();
}

void TfrmDEB040A::showTotals() {
    filling_ = true;
    const auto& items = model_.Items();
    for (int r = 0; r < int(items.size()) && r < grdTxans_->rowCount(); ++r)
        if (auto* cell = grdTxans_->item(r, kAllocateColumn)) cell->setText(money(items[size_t(r)].allocate));
    filling_ = false;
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

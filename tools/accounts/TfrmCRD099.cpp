#include "tools/accounts/TfrmCRD099.h"

#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/NavBar.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/ToolFormParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kProgram = QStringLiteral("CRD099");
const QStringList kHeaders = {"Date",      "Doc.No",    "TxTp",        "Details",     "Doc.Amount", "Debit",  "Credit",
                              "Balance",   "Alloc.Amnt", "Alloc.Disc.", "Allocate",    "RecID",      "DrCR",   "TxNo",
                              "Reference", "Payment Due", "Paid Amount", "Period",     "GRVNo",      "DocAge", "TickBox"};
const QColor kCream(0xFF, 0xFA, 0xE6);
const QColor kGreen(0x80, 0xFF, 0x00);

}  // namespace

TfrmCRD099::TfrmCRD099(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Creditor Allocations"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* nav = new NavBar(this);
    QGroupBox* options = nav->addGroup(QStringLiteral("Options"), QStringLiteral("Options"));
    nav->addItem(options, QStringLiteral("dxAbort"), QStringLiteral("Abort"), [this] { Abort(); });
    nav->addItem(options, QStringLiteral("dxSave"), QStringLiteral("Save && Exit"), [this] { SaveAndExit(); });
    QGroupBox* functions = nav->addGroup(QStringLiteral("Functions"), QStringLiteral("Functions"));
    nav->addItem(functions, QStringLiteral("dxAuto"), QStringLiteral("Auto-Alloc"), [this] { AutoAlloc(); });
    nav->addItem(functions, QStringLiteral("dxLine"), QStringLiteral("Allocate Line"), [this] { AllocateLine(grid_->currentRow()); });
    nav->addItem(functions, QStringLiteral("dxClear"), QStringLiteral("Clear Allocations"), [this] { ClearAllocations(); });
    nav->addItem(functions, QStringLiteral("dxRemainder"), QStringLiteral("Un-Alloc,Remainder"), [this] { UnAllocRemainder(); });
    top->addWidget(nav);
    auto* headerBox = new QVBoxLayout;
    auto* header = new QHBoxLayout;
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    const auto edit = [this](QFormLayout* f, const char* caption) { return acc_HeaderEdit(this, f, QString::fromUtf8(caption)); };
    edTxTp_ = edit(left, "Transaction Type");
    edAmount_ = edit(left, "Amount (Incl.)");
    edDocNo_ = edit(left, "Document No.");
    edTranDate_ = edit(left, "Transaction Date");
    edVAT_ = edit(left, "V.A.T Amount");
    edAccount_ = edit(right, "Account No.");
    edToAllocate_ = edit(right, "Balance to Allocate");
    edTermDisc_ = edit(right, "Settlement Discount ");
    edDiscount_ = edit(right, "Discount");
    edNett_ = edit(right, "Nett Amount");
    lblDiscPerc_ = new QLabel(this);
    lblDiscPerc_->setVisible(false);
    right->addRow(QString(), lblDiscPerc_);
    rbDebit_ = new QRadioButton(QStringLiteral("  Debit"), this);
    rbCredit_ = new QRadioButton(QStringLiteral("  Credit"), this);
    rbDebit_->setEnabled(false);
    rbCredit_->setEnabled(false);
    auto* sides = new QHBoxLayout;
    sides->addWidget(rbDebit_);
    sides->addWidget(rbCredit_);
    right->addRow(QString(), sides);
    header->addLayout(left);
    header->addLayout(right);
    headerBox->addLayout(header);
    grid_ = new QTableWidget(0, int(kHeaders.size()), this);
    grid_->setHorizontalHeaderLabels(kHeaders);
    headerBox->addWidget(grid_, 1);
    auto* totals = new QHBoxLayout;
    auto* t1 = new QFormLayout;
    auto* t2 = new QFormLayout;
    edDebitAlloc_ = edit(t1, "Debit Allocation");
    edCreditAlloc_ = edit(t1, "Credit Allocation");
    edNettAlloc_ = edit(t1, "Nett Allocated");
    edCreditDisc_ = edit(t2, "Credit Discount");
    edDebitDisc_ = edit(t2, "Debit Discount");
    edNettDisc_ = edit(t2, "Nett Discount");
    totals->addLayout(t1);
    totals->addLayout(t2);
    headerBox->addLayout(totals);
    top->addLayout(headerBox, 1);
    layout->addLayout(top, 1);
    status_ = acc_StatusBar(this, layout, kProgram);
    acc_Shortcut(this, Qt::Key_F10, [this] { SaveAndExit(); });
    acc_Shortcut(this, Qt::Key_F9, [this] { AutoAlloc(); });
    acc_Shortcut(this, Qt::Key_F2, [this] { AllocateLine(grid_->currentRow()); });
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || !item) return;
        const int c = item->column();
        if (c == 10)
            TickLine(item->row(), item->checkState() == Qt::Checked);
        else if (c == 8 || c == 9)
            TypeCell(item->row(), c, acc_ParseMoney(item->text()));
    });
    resize(1100, 600);
}

TfrmCRD099::~TfrmCRD099() = default;

void TfrmCRD099::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!shown_) FormShow();
}

void TfrmCRD099::reject() { Abort(); }

QString TfrmCRD099::StatusText() const { return acc_StatusText(status_, 1); }

QString TfrmCRD099::TotalText(const QString& caption) const {
    const struct {
        const char* caption;
        QLineEdit* edit;
    } boxes[] = {{"Debit Allocation", edDebitAlloc_}, {"Credit Allocation", edCreditAlloc_}, {"Nett Allocated", edNettAlloc_},
                 {"Credit Discount", edCreditDisc_},  {"Debit Discount", edDebitDisc_},     {"Nett Discount", edNettDisc_},
                 {"Balance to Allocate", edToAllocate_}};
    for (const auto& b : boxes)
        if (caption == QLatin1String(b.caption)) return b.edit->text();
    return QString();
}

void TfrmCRD099::FormShow() {
    shown_ = true;
    sg_ClearStatusPanel(status_, 1);
    xAllocatedValue = 0;
    xAllocSaved = QStringLiteral("N");
    CrdAllocInput in;
    in.account = xAccount, in.name = xName, in.txTp = xTxTp, in.docNo = xDocNo, in.tranDate = xTranDate, in.drCr = xDrCr;
    in.amount = xAmount, in.discount = xDiscount, in.vat = xVAT, in.termDiscount = xTermDiscount;
    in.ignoreRecID = xIgnoreRecID, in.allowPartial = xAllowPartial;
    QString desc;
    try {
        sld_GetTxDesc(xTxTp, desc);
    } catch (const std::exception& e) {
        sg_ShowError(QStringLiteral("099-001"), QStringLiteral("ERROR Getting Transaction Type Description.") + kCR + QString::fromUtf8(e.what()),
                     kProgram, QStringLiteral("FormShow"));
        done(QDialog::Rejected);
        return;
    }
    if (!model_.Open(in)) {
        done(QDialog::Rejected);
        return;
    }
    const CrdAllocInput& m = model_.Input();
    edTxTp_->setText(xTxTp + QStringLiteral("  ") + desc);
    edAmount_->setText(acc_GridMoney(m.amount));
    edDocNo_->setText(xDocNo);
    edTranDate_->setText(xTranDate);
    edVAT_->setText(acc_GridMoney(xVAT));
    edAccount_->setText(xAccount + QStringLiteral("  ") + xName);
    edTermDisc_->setText(acc_GridMoney(xTermDiscount));
    edDiscount_->setText(acc_GridMoney(m.discount));
    edNett_->setText(acc_GridMoney(m.amount - m.discount));
    lblDiscPerc_->setVisible(m.discount != 0);
    lblDiscPerc_->setText(sg_SqlNumber(model_.DiscPerc()) + QLatin1Char('%'));
    rbDebit_->setChecked(xDrCr == QLatin1String("D"));
    rbCredit_->setChecked(xDrCr == QLatin1String("C"));
    fillGrid();
    if (!model_.OpenMessage().isEmpty()) sg_SetStatusPanel(QStringLiteral("Error"), model_.OpenMessage(), status_, 1);
    if (grid_->rowCount()) grid_->setCurrentCell(0, 10);
}

void TfrmCRD099::fillGrid() {
    filling_ = true;
    const auto& lines = model_.Lines();
    grid_->setRowCount(int(lines.size()));
    const bool discEditable = model_.DiscountEditable();
    for (int r = 0; r < int(lines.size()); ++r) {
        const CrdAllocLine& l = lines[size_t(r)];
        const QStringList cells = {l.date,
                                   l.docNo,
                                   l.txTp,
                                   l.details,
                                   acc_GridMoney(l.amount),
                                   acc_GridMoney(l.debit),
                                   acc_GridMoney(l.credit),
                                   acc_GridMoney(l.balance),
                                   acc_GridMoney(l.alloc),
                                   acc_GridMoney(l.disc),
                                   QString(),
                                   QString::number(l.recID),
                                   l.drCr,
                                   QString::number(l.txNo),
                                   l.reference,
                                   l.paymentDue,
                                   acc_GridMoney(l.paid),
                                   QString::number(l.ap),
                                   QString::number(l.grvNo),
                                   QString::number(l.docAge),
                                   l.allocated ? QStringLiteral("Y") : QStringLiteral("N")};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c == 8 || (c == 9 && discEditable)) flags |= Qt::ItemIsEditable;
            if (c == 10) {
                flags |= Qt::ItemIsUserCheckable;
                item->setCheckState(l.ticked ? Qt::Checked : Qt::Unchecked);
            }
            item->setFlags(flags);
            if ((c >= 4 && c <= 9) || c == 16) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if ((c >= 10 && c <= 13) || c >= 17) item->setTextAlignment(Qt::AlignCenter);
            if (c == 8 || c == 9) item->setBackground(kCream);
            grid_->setItem(r, c, item);
        }
    }
    filling_ = false;
    calcTotals();
}

void TfrmCRD099::calcTotals() {
    const CrdAllocTotals t = model_.Totals();
    edDebitAlloc_->setText(acc_GridMoney(t.debitAlloc));
    edCreditAlloc_->setText(acc_GridMoney(t.creditAlloc));
    edNettAlloc_->setText(acc_GridMoney(t.nettAlloc));
    edCreditDisc_->setText(acc_GridMoney(t.creditDisc));
    edDebitDisc_->setText(acc_GridMoney(t.debitDisc));
    edNettDisc_->setText(acc_GridMoney(t.nettDisc));
    edToAllocate_->setText(acc_GridMoney(t.toAllocate));
    edToAllocate_->setStyleSheet(QStringLiteral("background-color: %1;").arg((t.toAllocate == 0 ? kGreen : kCream).name()));
}

void TfrmCRD099::TypeCell(int row, int column, double value) {
    sg_ClearStatusPanel(status_, 1);
    const QString message = model_.TypeAllocation(row, value, column == 9);
    if (!message.isEmpty()) sg_SetStatusPanel(QStringLiteral("Error"), message, status_, 1);
    fillGrid();
}

void TfrmCRD099::TickLine(int row, bool on) {
    sg_ClearStatusPanel(status_, 1);
    model_.Tick(row, on);
    fillGrid();
}

void TfrmCRD099::AllocateLine(int row) {
    sg_ClearStatusPanel(status_, 1);
    model_.AllocateLine(row);
    fillGrid();
}

void TfrmCRD099::AutoAlloc() {
    if (!sg_AskYesNo(QStringLiteral("Allocations"), QStringLiteral("Auto-Allocate Values?"))) return;
    model_.AutoAllocate();
    fillGrid();
}

void TfrmCRD099::ClearAllocations() {
    if (!sg_AskYesNo(QStringLiteral("Allocations"), QStringLiteral("Clear Allocations?"))) return;
    model_.ClearAllocations();
    fillGrid();
}

void TfrmCRD099::UnAllocRemainder() {
    if (model_.AddRemainder()) fillGrid();
}

bool TfrmCRD099::SaveAndExit() {
    sg_ClearStatusPanel(status_, 1);
    bool askPartial = false;
    const QString refusal = model_.SaveRefusal(askPartial);
    if (!refusal.isEmpty()) {
        sg_SetStatusPanel(QStringLiteral("Error"), refusal, status_, 1);
        return false;
    }
    if (askPartial && !sg_AskYesNo(QStringLiteral("Allocations"), QStringLiteral("Allow Partial Allocation ?"))) {
        sg_ClearStatusPanel(status_, 1);
        return false;
    }
    if (!acc_CheckRight(QStringLiteral("CRD"), accright::kCrdAllocate)) return false;
    model_.Save(xAllocatedValue, xAllocDiscount);
    xAllocSaved = QStringLiteral("Y");
    done(QDialog::Accepted);
    return true;
}

bool TfrmCRD099::Abort() {
    if (model_.Totals().nettAlloc != 0 && !sg_AskYesNo(QStringLiteral("Allocations"), QStringLiteral("Abort Allocations"))) return false;
    xAllocatedValue = xAllocDiscount = 0;
    xAllocSaved = QStringLiteral("N");
    model_.Abort();
    done(QDialog::Rejected);
    return true;
}

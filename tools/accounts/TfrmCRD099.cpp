/*
 * Lets the user spread one creditor document over the account's open lines. The CreditorAllocation
 * model holds the lines, the rules and the totals; the dialog passes typing, ticks and menu
 * actions to it and then redraws the whole grid from it. FormShow copies the caller's x fields
 * into the model and closes the dialog at once if that fails. The result goes back through
 * xAllocSaved, xAllocatedValue and xAllocDiscount, which SaveAndExit fills and Abort resets.
 * filling_ separates the program's own cell changes from the user's.
 */
#include "tools/accounts/TfrmCRD099.h"

#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/ui/MessageStatusBar.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/ToolFormParts.h"
#include "ui_TfrmCRD099.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kProgram = QStringLiteral("CRD099");
// The position of a header is the column number used as a constant below: 8 is the allocated
// amount, 9 the discount and 10 the tick box. The cells list in fillGrid has to keep the same
// order.
const QStringList kHeaders = {"Date",      "Doc.No",    "TxTp",        "Details",     "Doc.Amount", "Debit",  "Credit",
                              "Balance",   "Alloc.Amnt", "Alloc.Disc.", "Allocate",    "RecID",      "DrCR",   "TxNo",
                              "Reference", "Payment Due", "Paid Amount", "Period",     "GRVNo",      "DocAge", "TickBox"};
const QColor kCream(0xFF, 0xFA, 0xE6);
const QColor kGreen(0x80, 0xFF, 0x00);

}  // namespace

TfrmCRD099::TfrmCRD099(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmCRD099>()) {
    ui->setupUi(this);
    acc_SetUpToolDialog(this, ui->StatusBar1, kProgram);
    status_ = ui->StatusBar1;
    grid_ = ui->grdLines;
    grid_->setColumnCount(int(kHeaders.size()));
    grid_->setHorizontalHeaderLabels(kHeaders);
    ui->lblDiscPerc->setVisible(false);
    connect(ui->acAbort, &QAction::triggered, this, [this] { Abort(); });
    connect(ui->acSave, &QAction::triggered, this, [this] { SaveAndExit(); });
    connect(ui->acAutoAlloc, &QAction::triggered, this, [this] { AutoAlloc(); });
    connect(ui->acAllocateLine, &QAction::triggered, this, [this] { AllocateLine(grid_->currentRow()); });
    connect(ui->acClear, &QAction::triggered, this, [this] { ClearAllocations(); });
    connect(ui->acRemainder, &QAction::triggered, this, [this] { UnAllocRemainder(); });
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Setting items from code raises itemChanged as well. Without the filling_ test a redraw
        // would come back as typing, which redraws again.
        if (filling_ || !item) return;
        const int c = item->column();
        if (c == 10)
            TickLine(item->row(), item->checkState() == Qt::Checked);
        else if (c == 8 || c == 9)
            TypeCell(item->row(), c, item->text());
    });
}

TfrmCRD099::~TfrmCRD099() = default;

void TfrmCRD099::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!shown_) FormShow();
}

// Qt routes Escape and the window's close button through reject, so these also get the question
// and the reset of the results. Abort ends with done(), which does not call reject again.
void TfrmCRD099::reject() { Abort(); }

QString TfrmCRD099::StatusText() const { return acc_StatusText(status_, 1); }

QString TfrmCRD099::TotalText(const QString& caption) const {
    const struct {
        const char* caption;
        QLineEdit* edit;
    } boxes[] = {{"Debit Allocation", ui->edDebitAlloc}, {"Credit Allocation", ui->edCreditAlloc}, {"Nett Allocated", ui->edNettAlloc},
                 {"Credit Discount", ui->edCreditDisc},  {"Debit Discount", ui->edDebitDisc},     {"Nett Discount", ui->edNettDisc},
                 {"Balance to Allocate", ui->edToAllocate}};
    for (const auto& b : boxes)
        if (caption == QLatin1String(b.caption)) return b.edit->text();
    // A caption that is not in the table gives an empty text, not an error.
    return QString();
}

void TfrmCRD099::FormShow() {
    shown_ = true;
    sg_ClearStatusPanel(status_, 1);
    xAllocatedValue = 0;
    // Reset before anything can fail: a caller that finds the dialog closed by one of the early
    // exits below then reads "N" and posts nothing.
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
    // Amount and discount are shown as the model holds them after Open, not as the caller passed
    // them, so the header agrees with the figures being allocated.
    const CrdAllocInput& m = model_.Input();
    ui->edTxTp->setText(xTxTp + QStringLiteral("  ") + desc);
    ui->edAmount->setText(acc_GridMoney(m.amount));
    ui->edDocNo->setText(xDocNo);
    ui->edTranDate->setText(xTranDate);
    ui->edVAT->setText(acc_GridMoney(xVAT));
    ui->edAccount->setText(xAccount + QStringLiteral("  ") + xName);
    ui->edTermDisc->setText(acc_GridMoney(xTermDiscount));
    ui->edDiscount->setText(acc_GridMoney(m.discount));
    ui->edNett->setText(acc_GridMoney(m.amount - m.discount));
    ui->lblDiscPerc->setVisible(m.discount != 0);
    ui->lblDiscPerc->setText(sg_SqlNumber(model_.DiscPerc()) + QLatin1Char('%'));
    ui->rbDebit->setChecked(xDrCr == QLatin1String("D"));
    ui->rbCredit->setChecked(xDrCr == QLatin1String("C"));
    fillGrid();
    // Open can succeed and still leave a message; it is shown after the grid is filled and does
    // not stop the work.
    if (!model_.OpenMessage().isEmpty()) sg_SetStatusPanel(QStringLiteral("Error"), model_.OpenMessage(), status_, 1);
    // A current row is needed from the start because the allocate-line action works on
    // currentRow(). An empty grid has none.
    if (grid_->rowCount()) grid_->setCurrentCell(0, 10);
}

void TfrmCRD099::fillGrid() {
    // Held until the last cell is set. Each call builds new items for all cells, as one edit may
    // change other lines in the model.
    filling_ = true;
    const auto& lines = model_.Lines();
    grid_->setRowCount(int(lines.size()));
    const bool discEditable = model_.DiscountEditable();
    for (int r = 0; r < int(lines.size()); ++r) {
        const CrdAllocLine& l = lines[size_t(r)];
        // One text per header, in the order of kHeaders. Column 10 stays without text because its
        // state is a check mark from l.ticked; the last column shows l.allocated, a separate flag.
        const QStringList cells = {l.date,
                                   l.docNo,
                                   l.txTp,
                                   l.details,
                                   acc_GridMoney(l.amount),
                                   acc_GridMoney(l.debit),
                                   acc_GridMoney(l.credit),
                                   acc_GridMoney(l.balance),
                                   // A typed text that is no amount stays for the user to mend.
                                   l.rejectedAlloc.isEmpty() ? acc_GridMoney(l.alloc) : l.rejectedAlloc,
                                   l.rejectedDisc.isEmpty() ? acc_GridMoney(l.disc) : l.rejectedDisc,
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
            // The discount column keeps its cream background even when the model does not allow
            // discounts; the missing edit flag is what blocks typing there.
            if (c == 8 || (c == 9 && discEditable)) flags |= Qt::ItemIsEditable;
            if (c == 10) {
                flags |= Qt::ItemIsUserCheckable;
                item->setCheckState(l.ticked ? Qt::Checked : Qt::Unchecked);
            }
            item->setFlags(flags);
            if ((c >= 4 && c <= 9) || c == 16) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if ((c >= 10 && c <= 13) || c >= 17) item->setTextAlignment(Qt::AlignCenter);
            if (c == 8 || c == 9) item->setBackground(kCream);
            // The table takes ownership of the item and deletes the one it replaces, so pointers
            // to cells do not outlive a redraw.
            grid_->setItem(r, c, item);
        }
    }
    filling_ = false;
    calcTotals();
}

void TfrmCRD099::calcTotals() {
    const CrdAllocTotals t = model_.Totals();
    ui->edDebitAlloc->setText(acc_GridMoney(t.debitAlloc));
    ui->edCreditAlloc->setText(acc_GridMoney(t.creditAlloc));
    ui->edNettAlloc->setText(acc_GridMoney(t.nettAlloc));
    ui->edCreditDisc->setText(acc_GridMoney(t.creditDisc));
    ui->edDebitDisc->setText(acc_GridMoney(t.debitDisc));
    ui->edNettDisc->setText(acc_GridMoney(t.nettDisc));
    ui->edToAllocate->setText(acc_GridMoney(t.toAllocate));
    // Green needs exactly 0: with 0.01 left to allocate the box stays cream.
    ui->edToAllocate->setStyleSheet(QStringLiteral("background-color: %1;").arg((t.toAllocate == 0 ? kGreen : kCream).name()));
}

void TfrmCRD099::TypeCell(int row, int column, const QString& text) {
    sg_ClearStatusPanel(status_, 1);
    // The last argument tells the model that the discount was typed, not the amount. The grid is
    // redrawn after a refusal too, since the model keeps the rejected text for display.
    const QString message = model_.TypeCell(row, text, column == 9);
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
    // Asked before the model is touched, so a "No" leaves the lines and typed values as they are.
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
    // When the model adds nothing the grid still matches it and needs no redraw.
    if (model_.AddRemainder()) fillGrid();
}

bool TfrmCRD099::SaveAndExit() {
    sg_ClearStatusPanel(status_, 1);
    bool askPartial = false;
    // Two kinds of objection come back: a text forbids the save outright, while askPartial leaves
    // the decision to the user. The text is dealt with first, so no question is asked about a save
    // that cannot go ahead.
    const QString refusal = model_.SaveRefusal(askPartial);
    if (!refusal.isEmpty()) {
        sg_SetStatusPanel(QStringLiteral("Error"), refusal, status_, 1);
        return false;
    }
    if (askPartial && !sg_AskYesNo(QStringLiteral("Allocations"), QStringLiteral("Allow Partial Allocation ?"))) {
        sg_ClearStatusPanel(status_, 1);
        return false;
    }
    // Checked after the question and before the model saves; without the right the dialog stays
    // open with the allocations kept.
    if (!acc_CheckRight(QStringLiteral("CRD"), accright::kCrdAllocate)) return false;
    // Both x fields are passed for the model to fill. xAllocSaved turns to "Y" afterwards, and it
    // is what callers test before they use the value.
    model_.Save(xAllocatedValue, xAllocDiscount);
    xAllocSaved = QStringLiteral("Y");
    done(QDialog::Accepted);
    return true;
}

bool TfrmCRD099::Abort() {
    // With a nett allocation of 0, as in an untouched dialog, it closes without asking. "No"
    // returns false and leaves everything in place.
    if (model_.Totals().nettAlloc != 0 && !sg_AskYesNo(QStringLiteral("Allocations"), QStringLiteral("Abort Allocations"))) return false;
    // Both results go back to 0 before the close, so a caller that looks at the value alone finds
    // nothing to post.
    xAllocatedValue = xAllocDiscount = 0;
    xAllocSaved = QStringLiteral("N");
    model_.Abort();
    done(QDialog::Rejected);
    return true;
}

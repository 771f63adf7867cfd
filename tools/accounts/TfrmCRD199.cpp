/*
 * Lists a creditor transaction with its allocation rows and a running balance, and lets the user
 * edit details, switch a row between debit and credit, or reverse allocations. The opener fills
 * the x fields before the first show, when FormShow copies them and loads the grid. LoadGrid must
 * read the transaction first, since its TxNo and signed amount select and start the allocation
 * rows. Edits, side changes and recalculations are planned by crd199_ functions and written
 * through run(), while other reversals are left to TfrmCRD199A. xReversal tells the opener whether
 * a reversal went through.
 */
#include "tools/accounts/TfrmCRD199.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/ModalRunner.h"
#include "tools/accounts/LedgerReads.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/SysCRDBalance_ReCalc.h"
#include "tools/accounts/TfrmCRD199A.h"
#include "tools/accounts/CreditorAllocationRows.h"
#include "tools/accounts/ToolFormParts.h"
#include "ui_TfrmCRD199.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kProgram = QStringLiteral("CRD199");
const QStringList kColumns = {"Date",    "TxTp",   "DocNo",      "Supp.Doc", "Reference", "Details",  "Debit",
                              "Credit",  "Balance", "Doc.Amount", "RecID",    "TxNo",      "Doc.Date", "Period"};
// Must keep the order of kColumns and of the cell lists built in LoadGrid. The alignment there
// also tests ranges of these values, so a column inserted in the middle shifts what is aligned.
enum Col { cDate, cTxTp, cDocNo, cSuppDoc, cReference, cDetails, cDebit, cCredit, cBalance, cDocAmount, cRecID, cTxNo, cDocDate, cPeriod };
// Background of the allocation rows whose TxNo equals xSourceTxNo.
const QColor kOwnRow(0xFF, 0xE8, 0x8A);

}  // namespace

TfrmCRD199::TfrmCRD199(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmCRD199>()) {
    ui->setupUi(this);
    acc_SetUpToolDialog(this, ui->StatusBar1, kProgram);
    status_ = ui->StatusBar1;
    grid_ = ui->grdTxans;
    grid_->setColumnCount(int(kColumns.size()));
    grid_->setHorizontalHeaderLabels(kColumns);
    connect(ui->acExit, &QAction::triggered, this, [this] { reject(); });
    connect(ui->acExcel, &QAction::triggered, this, [this] { ExcelExport(); });
    connect(ui->acReverse, &QAction::triggered, this, [this] { ReverseAllocation(grid_->currentRow()); });
    connect(ui->acSetCredit, &QAction::triggered, this, [this] { SetDrCr(grid_->currentRow(), QStringLiteral("C")); });
    connect(ui->acSetDebit, &QAction::triggered, this, [this] { SetDrCr(grid_->currentRow(), QStringLiteral("D")); });
    // itemChanged also fires while LoadGrid inserts items; loading_ keeps those from being taken
    // as typing. Row and text are passed rather than the item, because the reload after an edit
    // deletes it.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!loading_ && item && item->column() == cDetails) EditDetails(item->row(), item->text());
    });
}

TfrmCRD199::~TfrmCRD199() = default;

void TfrmCRD199::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Loading waits for the first show because the x fields are set after construction.
    if (!shown_) FormShow();
}

QString TfrmCRD199::StatusText() const { return acc_StatusText(status_, 1); }

QString TfrmCRD199::cell(int row, int column) const {
    // A row outside the grid or a cell without an item reads as empty text, which callers then
    // convert to 0.
    const QTableWidgetItem* i = row >= 0 && row < grid_->rowCount() ? grid_->item(row, column) : nullptr;
    return i ? i->text() : QString();
}

void TfrmCRD199::FormShow() {
    shown_ = true;
    ui->edAccount->setText(xAccount);
    ui->edName->setText(xName);
    ui->edDocNo->setText(xDocNo);
    ui->edDocDate->setText(xDocDate);
    ui->edBalance->setText(acc_GridMoney(xBalance));
    ui->edTxDesc->setText(xTxDesc);
    sMainRecID = xSourceRecID;
    sTxTp = xTxTp;
    xReversal = QStringLiteral("NO");
    ui->lblRecID->setText(QString::number(sMainRecID));
    LoadGrid();
}

// Rebuilds the grid from the database. readDetails_ and readDrCr_ are filled in step with the
// rows, so the same row index finds the values as they were read.
void TfrmCRD199::LoadGrid() {
    loading_ = true;
    grid_->setRowCount(0);
    readDetails_.clear();
    readDrCr_.clear();
    const auto addRow = [this](const QStringList& cells, bool own, const QString& drCr) {
        readDetails_ << cells[cDetails];
        readDrCr_ << drCr;
        const int r = grid_->rowCount();
        grid_->insertRow(r);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Details is the only column the user can type in.
            if (c != cDetails) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c >= cDebit && c <= cBalance) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c >= cRecID) item->setTextAlignment(Qt::AlignCenter);
            if (own) item->setBackground(kOwnRow);
            grid_->setItem(r, c, item);
        }
    };
    // Row 1: the transaction itself.
    bool found = false;
    try {
        const brt::db::ResultSet t = crd104_ReadTransaction(acc_ToolSession(), sMainRecID);
        if (t.rowCount()) {
            const auto v = [&](const char* c) { return t.value(0, QLatin1String(c)); };
            found = true;
            sDrCr = v("DrCr").toString();
            sMainTxanAmnt = v("Amount").toDouble();
            sTxNo = v("TxNo").toInt();
            sAP = v("AP").toInt();
            const bool d = sDrCr == QLatin1String("D");
            // Credits count as positive and debits as negative, so the first Balance cell is the
            // signed amount of the transaction.
            sOpenBalance = d ? -sMainTxanAmnt : sMainTxanAmnt;
            addRow({v("TranDate").toString(), v("TxTp").toString(), v("DocNo").toString(), v("BaseDocNo").toString(),
                    v("Reference").toString(), v("Details").toString(), acc_GridMoney(d ? sMainTxanAmnt : 0),
                    acc_GridMoney(d ? 0 : sMainTxanAmnt), acc_GridMoney(sOpenBalance), acc_GridMoney(sMainTxanAmnt),
                    v("RecID").toString(), v("TxNo").toString(), v("TranDate").toString(), v("AP").toString()},
                   false, sDrCr);
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("199-01"), QStringLiteral("SQL Error on Table: CRDTxans :-") + kCR + e.message(), kProgram,
                     QStringLiteral("GetSourceTxan"));
    }
    // Without the transaction there is no TxNo to select by and no balance to start from, so the
    // grid stays empty.
    if (found) try {
            const brt::db::ResultSet a = crd199_ReadAllocations(acc_ToolSession(), xAccount, sTxTp, xDocNo, sTxNo);
            double running = sOpenBalance;
            for (int r = 0; r < a.rowCount(); ++r) {
                const auto v = [&](const char* c) { return a.value(r, QLatin1String(c)); };
                const int txNo = v("TxNo").toInt();
                // Skipped before the running balance is touched, so such a payment row is missing
                // from both the list and the total.
                if (txNo == xSourceTxNo && v("TxTp").toString() == QLatin1String("CRDPMT")) continue;
                const double m = v("Amount").toDouble();
                const bool d = v("DrCr").toString() == QLatin1String("D");
                // A credit of 500.00 opens at 500.00; a debit row of 200.00 takes it to 300.00,
                // and a credit row of 50.00 then to 350.00.
                running += d ? -m : m;
                // The last cell is the period worked out from MainTxanDate; SetDrCr and
                // ReverseAllocation read it back as their starting period.
                addRow({v("MainTxanDate").toString(), v("TxTp").toString(), v("DocNo").toString(), v("SuppDocNo").toString(),
                        v("Reference").toString(), v("Details").toString(), acc_GridMoney(d ? m : 0), acc_GridMoney(d ? 0 : m),
                        acc_GridMoney(running), acc_GridMoney(m), v("RecID").toString(), QString::number(txNo), v("DocDate").toString(),
                        QString::number(sld_GetPeriod(v("MainTxanDate").toString()))},
                       txNo == xSourceTxNo, v("DrCr").toString());
            }
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("199-02"), QStringLiteral("SQL Error on Table: CRDTxanDetails :-") + kCR + e.message(), kProgram,
                         QStringLiteral("BuildGrid"));
        }
    // Both error paths also arrive here; if the flag stayed set, later edits of Details would be
    // ignored.
    loading_ = false;
}

bool TfrmCRD199::EditDetails(int row, const QString& details) {
    sg_ClearStatusPanel(status_, 1);
    // Without the right, the reload puts the stored text back over what was typed.
    if (row < 0 || row >= grid_->rowCount() || !acc_CheckRight(QStringLiteral("CRD"), accright::kCrdReverseAlloc)) {
        LoadGrid();
        return false;
    }
    // The old text as read goes along with the new one, since the cell already holds the typed
    // text.
    const LedgerPlan plan = crd199_EditDetails(acc_ToolSession(), xAccount, cell(row, cTxTp), cell(row, cDocNo), readDetails_.value(row), details);
    if (!run(plan)) return false;
    LoadGrid();
    // True only when something was written; an unchanged text that yields an empty plan reloads
    // the grid and returns false.
    return !plan.change.isEmpty();
}

// Shows the refusal or applies the change; false when nothing was written
// (a refused text stays in its cell).
bool TfrmCRD199::run(const LedgerPlan& plan) {
    if (plan.refused()) {
        sg_SetStatusPanel(QStringLiteral("Error"), plan.refusal, status_, 1);
        return false;
    }
    // Nothing to write is a success here, so callers that must know whether data changed test the
    // plan's change themselves.
    if (plan.change.isEmpty()) return true;
    const LedgerOutcome done = acc_ApplyLedgerChange(plan.change);
    if (!done.applied()) {
        sg_SetStatusPanel(QStringLiteral("Error"), done.message, status_, 1);
        LoadGrid();
        return false;
    }
    gRefreshEnquiry = 1;
    return true;
}

bool TfrmCRD199::SetDrCr(int row, const QString& side) {
    sg_ClearStatusPanel(status_, 1);
    // Row 1 is the transaction itself, not an allocation row.
    if (row < 1 || row >= grid_->rowCount()) return false;
    const int recID = cell(row, cRecID).toInt();
    // An empty or non-numeric RecID cell converts to 0 and cannot name an allocation row.
    if (recID == 0 || !acc_CheckRight(QStringLiteral("CRD"), accright::kCrdReverseAlloc)) return false;
    // The earlier of the two periods, so both the transaction and the allocation are covered. With
    // sAP 12 and a row period of 9 it is 9; a row period of 0 falls back to 12.
    const int fromAP = std::max(0, std::min(sAP, cell(row, cPeriod).toInt() > 0 ? cell(row, cPeriod).toInt() : sAP));
    const LedgerPlan plan = crd199_SetDrCr(acc_ToolSession(), xAccount, recID, readDrCr_.value(row), side, {sTxTp, xDocNo, sTxNo}, fromAP);
    const bool ok = run(plan) && !plan.change.isEmpty();
    // Reloads after a refusal as well; LoadGrid leaves the status panel alone, so the message
    // stays readable.
    LoadGrid();
    return ok;
}

// Works on whichever document the row names, the first row included. A document without
// allocations is recalculated here, then the line dialog runs in either case.
bool TfrmCRD199::ReverseAllocation(int row) {
    sg_ClearStatusPanel(status_, 1);
    if (row < 0 || row >= grid_->rowCount()) return false;
    const QString txTp = cell(row, cTxTp), docNo = cell(row, cDocNo);
    const int txNo = cell(row, cTxNo).toInt();
    int count = 0;
    try {
        count = crd199_CountAllocations(acc_ToolSession(), xAccount, txTp, docNo);
    } catch (const brt::db::DbError& e) {
        // Without the count nothing is known of its allocations: stop.
        sg_ShowError(QStringLiteral("199A-02"), QStringLiteral("SQL Error on Table: CRDTxanDetails :-") + kCR + e.message(), kProgram,
                     QStringLiteral("BuildGrid"));
        return false;
    }
    bool changed = false;
    if (count == 0) {
        // No allocation row names it: its paid amount is what its rows say.
        if (!acc_CheckRight(QStringLiteral("CRD"), accright::kCrdReverseAlloc)) return false;
        // A row whose period is not above 0 uses the period of the main transaction.
        const int fromAP = cell(row, cPeriod).toInt() > 0 ? cell(row, cPeriod).toInt() : sAP;
        if (!run(crd199_Recalculate(acc_ToolSession(), xAccount, {txTp, docNo, txNo}, fromAP))) return false;
        // run() also accepts an empty plan, so this says that the recalculation went through, not
        // that a row was changed.
        xReversal = QStringLiteral("Y");
        closeAfter_ = true;
        changed = true;
    }
    TfrmCRD199A line(this);
    line.xAccount = xAccount;
    line.xTxTp = txTp;
    line.xDocNo = docNo;
    line.xTxNo = txNo;
    sg_RunModal(line);
    // Any other return leaves the grid and xReversal as they were.
    if (line.xReturn == QLatin1String("OK")) {
        xReversal = QStringLiteral("Y");
        changed = true;
        LoadGrid();
    }
    // Closing waits until the line dialog has returned. The result is Accepted here, while the
    // exit action rejects.
    if (closeAfter_) done(QDialog::Accepted);
    return changed;
}

// Exports the cells as displayed: each value is copied as text into a result set, and a local
// BrtGrid that is not shown here carries it to the export. Money therefore leaves in its grid
// format.
QString TfrmCRD199::ExcelExport() {
    std::vector<brt::db::ColumnDef> columns;
    for (const QString& c : kColumns) columns.push_back({c});
    brt::db::ResultSet rows(columns);
    for (int r = 0; r < grid_->rowCount(); ++r) {
        std::vector<QVariant> v;
        for (int c = 0; c < int(kColumns.size()); ++c) v.emplace_back(cell(r, c));
        rows.addRow(v);
    }
    BrtGrid grid;
    grid.setScreenId(kProgram);
    grid.setResultSet(std::move(rows));
    return sfbrt_ExportGridToExcel(grid, xAccount);
}

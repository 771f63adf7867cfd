/*
 * Shows a creditor's transactions over a range of periods with a running balance, and starts
 * printing, allocation, ledger tracing and corrections from the selected line. FormShow takes the
 * account and periods from the return globals; BuildGrid reads the opening balance and the ledger
 * lines, writes the computed statement to the work table table_ and loads the grid from there. The
 * actions read their line back with SelectedValue, and allocating, reversing, recalculating and
 * deleting lead to a rebuild. sDoExit tells EscapeKey whether to close or to step back.
 */
#include "tools/accounts/TfrmCRD103.h"

#include "tools/stock/TfrmSTK299A.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/SysLoadData.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/MessageStatusBar.h"
#include "core/SqlBatch.h"
#include "core/ui/ModalRunner.h"
#include "reporting/lookups/SysCrd.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "printing/repCRD030R.h"
#include "printing/repCRD103R.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/run/ReportRunLock.h"
#include "tools/accounts/LedgerReads.h"
#include "tools/accounts/ToolFormParts.h"
#include "reporting/run/ReportRunner.h"
#include "printing/vtSysPrintAudit.h"
#include "reporting/balances/SysCRDCalcBalances.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/CreditorStatementActions.h"
#include "tools/accounts/SysCRDBalance_ReCalc.h"
#include "tools/accounts/CreditorAllocation.h"
#include "tools/accounts/SysCRDPostAllocations.h"
#include "tools/accounts/TfrmCRD099.h"
#include "tools/accounts/TfrmCRD199.h"
#include "ui_TfrmCRD103.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

const StatementTexts kTexts{"CRD103", "Creditors Transaction Statement", "200074", "The From PERIOD is invalid",
                            "The To PERIOD is invalid", "The To PERIOD is Invalid", "CRD103 - Creditors Transaction Statement", ""};

// Layout of the work table as name, type letter and width. BuildGrid adds its rows by position, so
// an inserted or moved column means changing both AddRow calls and the fixed indexes of the
// opening line.
const std::vector<WorkColumn> kColumns = {
    {"TranDate", "C", 10},    {"TxTp", "C", 6},          {"DocNo", "C", 20},     {"Reference", "C", 100},
    {"Details", "C", 100},    {"Debit", "F", 0},         {"Credit", "F", 0},     {"Balance", "F", 0},
    {"SourceBranch", "C", 10}, {"PaymentDue", "C", 10},  {"BaseDocNo", "C", 20}, {"BaseDocDate", "C", 10},
    {"BaseDocType", "C", 20}, {"DocBalance", "F", 0},    {"Discount", "F", 0},   {"TxanRecID", "I", 0},
    {"TxNo", "I", 0},         {"OtherIncome", "C", 1},   {"ChildAcc", "C", 10},  {"GRVNo", "I", 0},
    {"ReconNo", "I", 0},      {"GLTrace", "I", 0},       {"DrCr", "C", 1},       {"AP", "I", 0},
    {"AllocNo", "I", 0},
};

// Captions for the grid, in an order of their own. Discount and DrCr have none, yet AllocateLine
// reads them from the selected row, so they must stay in kColumns.
const std::vector<std::pair<const char*, const char*>> kCaptions = {
    {"TranDate", "Date"},       {"TxTp", "TxTp"},           {"DocNo", "DocNo"},         {"Reference", "Reference"},
    {"BaseDocNo", "Base Doc.No."}, {"Details", "Details"},  {"Debit", "Debit"},         {"Credit", "Credit"},
    {"Balance", "Balance"},     {"DocBalance", "Doc.Balance"}, {"PaymentDue", "PaymentDue"}, {"GLTrace", "GLTrace"},
    {"SourceBranch", "SourceBranch"}, {"TxanRecID", "TxanRecID"}, {"TxNo", "TxNo"},    {"OtherIncome", "OtherIncome"},
    {"GRVNo", "GRVNo"},         {"AllocNo", "Alloc.No"},    {"ReconNo", "ReconNo"},     {"BaseDocDate", "Base Doc.Date"},
    {"AP", "Period"},
};

const QString kProgram = QStringLiteral("CRD103");

}  // namespace

TfrmCRD103::TfrmCRD103(QWidget* parent) : StatementFormBase(kTexts, kColumns, parent), ui(std::make_unique<Ui::TfrmCRD103>()) {
    ui->setupUi(this);
    // The list is positional. It has to come before the connects below, which use the base form's
    // pointers such as cmbTxTp and edAccount.
    bindWidgets({ui->edAccount, ui->edName, ui->edAPFrom, ui->edAPTo, ui->edBalance, ui->lblAPFrom, ui->lblAPTo, ui->lblBalance, ui->cmbTxTp,
                 ui->chkUnAllocated, ui->cxGrid1, ui->dxNavBar1, ui->StatusBar1});
    StatusBar().setPanelText(1, QStringLiteral("Creditor Transaction Enquiry"));
    // Ties an action to a lambda with this form as context, so Qt drops the connection when the
    // form is destroyed.
    const auto on = [this](QAction* a, auto run) { connect(a, &QAction::triggered, this, run); };
    on(ui->acViewDetails, [this] { ViewDetails(false); });
    on(ui->acExit, [this] { close(); });
    on(ui->acEscape, [this] { EscapeKey(); });
    on(ui->acPrintStatement, [this] { PrintStatement(); });
    on(ui->acPrintTxan, [this] { PrintTxan(); });
    on(ui->acPrintGRV, [this] { PrintGRV(); });
    on(ui->acViewGLPosting, [this] { ViewGLPosting(); });
    on(ui->acViewAllocations, [this] { ViewAllocations(); });
    on(ui->acAllocateLine, [this] { AllocateLine(); });
    on(ui->acPrevPeriod, [this] { PrevPeriod(); });
    on(ui->acNextPeriod, [this] { NextPeriod(); });
    // The actions of keys only.
    on(ui->acCorrectDetails, [this] { ViewDetails(true); });
    on(ui->acRecalculate, [this] { RecalculateBalance(); });
    on(ui->acDeleteTransaction, [this] { DeleteTransaction(); });
    // FormShow fills the combo before the periods are validated and then builds the grid itself;
    // both flags hold back a query during that time.
    connect(cmbTxTp, &QComboBox::currentIndexChanged, this, [this] {
        if (!loadingCombo_ && shown_) BuildGrid();
    });
    // clicked, unlike toggled, does not fire when code calls setChecked, so just the user's own
    // click rebuilds the grid.
    connect(chkUnAllocated, &QCheckBox::clicked, this, [this] { BuildGrid(); });
    // Fires on Return and on leaving the field. It checks and names the account but does not read
    // its lines; Return in the To period does that.
    connect(edAccount, &QLineEdit::editingFinished, this, [this] { AccountCheck(); });
    connect(edAPFrom, &QLineEdit::editingFinished, this, [this] {
        if (!ValidateAP(QStringLiteral("F"))) setStatus(QStringLiteral("Error"), QStringLiteral("From Period is Invalid"));
        else showDates(QStringLiteral("F"));
    });
    // returnPressed and not editingFinished: leaving the field with Tab must not start the query.
    connect(edAPTo, &QLineEdit::returnPressed, this, [this] {
        if (!ValidateAP(QStringLiteral("T"))) {
            setStatus(QStringLiteral("Error"), QStringLiteral("To Period is Invalid"));
            return;
        }
        showDates(QStringLiteral("T"));
        BuildGrid();
    });
}

TfrmCRD103::~TfrmCRD103() = default;

void TfrmCRD103::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!shown_) FormShow();
}

void TfrmCRD103::closeEvent(QCloseEvent* e) {
    // The work table belongs to the open window. BuildGrid calls Create again on each run, so
    // dropping it here loses nothing that a rebuild cannot restore.
    table_.Drop();
    QWidget::closeEvent(e);
}

void TfrmCRD103::FormShow() {
    shown_ = true;
    // Stays 1 until BuildGrid begins to read lines, so Escape closes the form at once if a period
    // turns out to be invalid.
    sDoExit = 1;
    edAccount->setText(gRetText[1]);
    edName->setText(gRetText[2]);
    sLocateRef = gRetText[3];
    int from = gRetInteger[11], to = gRetInteger[12];
    // Just the pair 0 and 0 means that the caller gave no periods, and then both become the
    // current one. A range with a single 0 is left as it came.
    if (from == 0 && to == 0) from = to = gAP;
    edAPFrom->setText(QString::number(from));
    edAPTo->setText(QString::number(to));
    // The globals are cleared once account, name, reference and periods have been copied out, so
    // that they do not reach the next form as its parameters.
    sg_ClearReturnVars(QString());
    loadingCombo_ = true;
    slc_LoadCombo(QStringLiteral("vcSysTxTp"), *cmbTxTp, QStringLiteral("ALL Transactions"), QStringLiteral("CRD"));
    cmbTxTp->setCurrentIndex(0);
    loadingCombo_ = false;
    try {
        edBalance->setText(sg_FormatNumber(crd_GetCRDBalance(edAccount->text().trimmed(), gAP), 2));
    } catch (const std::exception&) {
        // A balance that cannot be read leaves the box blank and the form goes on; the transaction
        // lines do not depend on it.
        edBalance->clear();
    }
    if (!ValidateAP(QStringLiteral("F"))) {
        setStatus(QStringLiteral("Error"), QStringLiteral("From Period is Invalid"));
        return;
    }
    showDates(QStringLiteral("F"));
    if (!ValidateAP(QStringLiteral("T"))) {
        setStatus(QStringLiteral("Error"), QStringLiteral("To Period is Invalid"));
        return;
    }
    showDates(QStringLiteral("T"));
    BuildGrid();
}

bool TfrmCRD103::AccountCheck() {
    clearStatus();
    const QString account = edAccount->text().trimmed();
    // "?" opens the creditor selection, which returns its choice in gRetText[1]. When nothing is
    // chosen the "?" stays in the field and goes on to the name look-up below.
    if (account == QLatin1String("?")) {
        if (crd_SelectCreditor(QString())) edAccount->setText(gRetText[1]);
    }
    // Called before the checks, so it also runs when the new account is empty or unknown and the
    // method returns early.
    forgetOtherAccountsLines();
    if (edAccount->text().trimmed().isEmpty()) {
        edAccount->setFocus();
        return false;
    }
    QString name;
    // A failed look-up and an unknown account end the same way: the empty name is the sign for
    // "not found", and the focus goes back to the account.
    try {
        crd_GetCreditorName(edAccount->text().trimmed(), name);
    } catch (const std::exception&) {
        name.clear();
    }
    edName->setText(name);
    if (name.isEmpty()) {
        setStatus(QStringLiteral("Error"), QStringLiteral("Account Number Entered was NOT FOUND"));
        edAccount->setFocus();
        return false;
    }
    return true;
}

void TfrmCRD103::GetOpeningBalance() {
    // Zeroed first, so that a missing period or a failed read gives 0 and not the balance of the
    // account shown before.
    sOpenBal = 0;
    readPreviousPeriod();
    // A previous period of 0 means there is none to read from; the statement then opens at 0 with
    // a message.
    if (sPrevAP == 0) {
        setStatus(QStringLiteral("Error"), QStringLiteral("No Opening Balance Found for : 0"));
        return;
    }
    try {
        sOpenBal = crd103_OpeningBalance(acc_ToolSession(), edAccount->text().trimmed(), sPrevAP);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100016"), QStringLiteral("SQL Error Reading CRDBALANCES ") + kCR + e.message(), kProgram,
                     QStringLiteral("GetOpeningBalance"));
    }
}

// False is returned just when the work table cannot be created. A failed read of the lines shows
// its error and still returns true, so the result does not tell whether lines were loaded.
bool TfrmCRD103::BuildGrid() {
    sg_SetCursor(QStringLiteral("BUSY"));
    QString filter = sg_GetCode(cmbTxTp->currentText(), QStringLiteral("-"), QStringLiteral("Y")).trimmed();
    if (filter.isEmpty()) filter = QStringLiteral("*ALL*");
    const bool unallocated = chkUnAllocated->isChecked();
    // A running balance makes sense only if no line is left out. With a type chosen or the
    // unallocated box ticked, the opening line and the Balance column are therefore dropped.
    const bool opening = !unallocated && filter == QLatin1String("*ALL*");
    GetOpeningBalance();
    try {
        // The figure is for the current period gAP, whatever range the grid shows. If the read
        // fails, the text already in the box stays.
        edBalance->setText(sg_FormatNumber(crd_GetCRDBalance(edAccount->text().trimmed(), gAP), 2));
    } catch (const std::exception&) {
    }
    if (!table_.Create()) {
        sg_SetCursor(QStringLiteral("RESET"));
        return false;
    }
    showPeriodControls(true);
    lblBalance->setText(QStringLiteral("Current Balance"));
    sg_ClearSQL();
    if (!opening) {
        // Discards the balance that GetOpeningBalance has just read, so the running sum covers the
        // selected lines alone.
        sOpenBal = 0;
        showPeriodControls(false);
        lblBalance->setText(QStringLiteral("Balance"));
    } else {
        // Slots follow kColumns: 0 date, 1 type, 4 details, 7 balance, 23 period. The others stay
        // null, so TxanRecID reads as 0, and that is how ViewDetails and the print methods
        // recognise the opening line.
        std::vector<QVariant> line(25);
        line[0] = sFAPFrom;
        line[1] = QStringLiteral("OBAL");
        line[4] = QStringLiteral("Opening Balance (") + QString::number(sPrevAP) + QLatin1Char(')');
        line[7] = sOpenBal;
        line[23] = edAPFrom->text().toInt();
        table_.AddRow(line);
    }
    // From here Escape steps back through the fields and no longer closes at once.
    sDoExit = 0;
    brt::db::ResultSet rs;
    try {
        // The reader gets an empty type for "no restriction"; the text "*ALL*" belongs to this
        // form and must not reach the query as a type.
        rs = crd103_ReadLines(acc_ToolSession(), {edAccount->text().trimmed(), edAPFrom->text().toInt(), edAPTo->text().toInt(), unallocated,
                                                  filter == QLatin1String("*ALL*") ? QString() : filter});
    } catch (const brt::db::DbError& e) {
        sg_ClearSQL();
        sg_SetCursor(QStringLiteral("RESET"));
        sg_ShowError(QStringLiteral("100015"), QStringLiteral("SQL Error on Table: CRDTXANS :-") + kCR + e.message(), kProgram,
                     QStringLiteral("ExtractData"));
        return true;
    }
    if (rs.rowCount() == 0) setStatus(QStringLiteral("Warn"), QStringLiteral("No Transactions Found for Selected Period"));
    double running = sOpenBal;
    const auto col = [&rs](int r, const char* name) { return rs.value(r, QLatin1String(name)); };
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString drCr = col(r, "DrCr").toString();
        // Takes the balance so far and returns the new one together with the amount placed as
        // debit or credit. Each step builds on the one before, so the lines have to be handled in
        // the order read.
        const StatementLine l = acc_StatementStep(running, drCr, col(r, "Amount").toDouble(), QStringLiteral("C"));
        running = l.running;
        // The open balance gets its sign from the side: 250.00 becomes 250.00 on a "C" line and
        // -250.00 on a "D" line. Another side gives 0, which AllocateLine treats as fully
        // allocated.
        const double docBalance = drCr == QLatin1String("C") ? col(r, "Balance").toDouble()
                                  : drCr == QLatin1String("D") ? -col(r, "Balance").toDouble()
                                                               : 0.0;
        // 25 values in the order of kColumns. The ledger's RecID is stored as TxanRecID, and the
        // empty string fills ChildAcc, which has no source in this query.
        table_.AddRow({col(r, "TranDate"), col(r, "TxTp"), col(r, "DocNo"), col(r, "Reference"), col(r, "Details"), l.debit,
                       l.credit, running, col(r, "SourceBranch"), col(r, "PaymentDue"), col(r, "BaseDocNo"),
                       col(r, "BaseDocDate"), col(r, "BaseDocType"), docBalance, col(r, "Discount"), col(r, "RecID"),
                       col(r, "TxNo"), col(r, "OtherIncome"), QString(), col(r, "GRVNo"), col(r, "ReconNo"),
                       col(r, "GLTrace"), drCr, col(r, "AP"), col(r, "AllocNo")});
    }
    const bool filled = table_.Flush();
    loadGrid(kCaptions);
    // Without an opening line the running figure is a sum of selected lines and not the account's
    // balance, so the column is hidden.
    Grid().setColumnVisible(QStringLiteral("Balance"), opening);
    if (!filled) setStatus(QStringLiteral("Error"), QStringLiteral("The statement could not be built"));
    // Selects the first line whose reference starts with the text given by the caller: "INV12"
    // would also stop at "INV123". The text is kept, so later rebuilds return to that line.
    if (!sLocateRef.trimmed().isEmpty())
        for (int r = 0; r < RowCount(); ++r)
            if (Value(r, QStringLiteral("Reference")).toString().startsWith(sLocateRef.trimmed())) {
                SelectRow(r);
                break;
            }
    sg_SetCursor(QStringLiteral("RESET"));
    return true;
}

void TfrmCRD103::EscapeKey() {
    // With lines on screen Escape works in stages: the first moves to the From period, the second
    // resets both periods to gAP and empties the grid, and the third closes.
    if (sDoExit == 1) {
        close();
        return;
    }
    if (edAPFrom->hasFocus()) {
        edAPFrom->setText(QString::number(gAP));
        edAPTo->setText(QString::number(gAP));
        lblAPFrom->clear();
        lblAPTo->clear();
        Grid().setResultSet(brt::db::ResultSet());
        sDoExit = 1;
        edAPFrom->selectAll();
    } else if (chkUnAllocated->isChecked()) {
        // In the unallocated view BuildGrid has switched off the period controls, so there is no
        // field to step back to.
        close();
    } else {
        edAPFrom->setFocus();
    }
}

void TfrmCRD103::ViewDetails(bool reschedule) {
    clearStatus();
    const int recID = SelectedValue(QStringLiteral("TxanRecID")).toInt();
    if (recID == 0 && !reschedule) {
        setStatus(QStringLiteral("Error"), QStringLiteral("Opening Balance Line.... Please select a Transaction Line"));
        return;
    }
    // The details form gets its input through these globals, so they must be set before
    // acc_OpenTool. The "Y" in gRetText[1] asks for the correcting mode; a plain view passes an
    // empty text.
    gRecID = recID;
    gRetText[1] = reschedule ? QStringLiteral("Y") : QString();
    gNewFormTitle = QStringLiteral("View Transaction Details : ") + edAccount->text().trimmed() + QStringLiteral(" [") +
                    SelectedValue(QStringLiteral("TxTp")).toString() + QLatin1Char(']');
    acc_OpenTool(&StatusBar(), QStringLiteral("TfrmCRD104"), QStringLiteral("The transaction details"));
}

void TfrmCRD103::ViewAllocations() {
    // The opening line is a computed row without a document behind it, so it has no allocations to
    // show.
    if (SelectedRow() < 0 || SelectedValue(QStringLiteral("TxTp")).toString() == QLatin1String("OBAL")) return;
    TfrmCRD199 view(this);
    view.xAccount = edAccount->text().trimmed();
    view.xName = edName->text();
    view.xDocNo = SelectedValue(QStringLiteral("DocNo")).toString();
    view.xDocDate = SelectedValue(QStringLiteral("TranDate")).toString();
    view.xTxTp = SelectedValue(QStringLiteral("TxTp")).toString();
    view.xTxDesc = SelectedValue(QStringLiteral("Details")).toString();
    view.xBalance = SelectedValue(QStringLiteral("DocBalance")).toDouble();
    view.xSourceRecID = SelectedValue(QStringLiteral("TxanRecID")).toInt();
    view.xSourceTxNo = SelectedValue(QStringLiteral("TxNo")).toInt();
    view.xSourceAP = SelectedValue(QStringLiteral("AP")).toInt();
    view.xAllocNo = SelectedValue(QStringLiteral("AllocNo")).toInt();
    sg_RunModal(view);
    // The call above returns when the dialog is closed. Just a reversal changes the ledger lines,
    // so plain viewing skips the rebuild and keeps the selected row.
    if (view.xReversal == QLatin1String("Y")) BuildGrid();
}

void TfrmCRD103::AllocateLine() {
    clearStatus();
    if (SelectedRow() < 0) return;
    const double docBalance = SelectedValue(QStringLiteral("DocBalance")).toDouble();
    if (docBalance == 0) {
        setStatus(QStringLiteral("Error"), QStringLiteral("This document is fully Allocated"));
        return;
    }
    TfrmCRD099 form(this);
    form.xAccount = edAccount->text().trimmed();
    form.xName = edName->text();
    form.xTranDate = SelectedValue(QStringLiteral("TranDate")).toString();
    form.xTxTp = SelectedValue(QStringLiteral("TxTp")).toString();
    // What goes in is the signed open balance, not the original amount, so on a "D" line the
    // dialog receives a negative value.
    form.xAmount = docBalance;
    form.xDiscount = SelectedValue(QStringLiteral("Discount")).toDouble();
    form.xDocNo = SelectedValue(QStringLiteral("DocNo")).toString();
    form.xIgnoreRecID = SelectedValue(QStringLiteral("TxanRecID")).toInt();
    form.xDrCr = SelectedValue(QStringLiteral("DrCr")).toString();
    form.xAllowPartial = QStringLiteral("Y");
    sg_RunModal(form);
    // The value counts just with "Y"; an aborted dialog gives 0 and the posting is skipped.
    const double value = form.xAllocSaved == QLatin1String("Y") ? form.xAllocatedValue : 0;
    bool posted = false;
    if (value != 0) {
        // The posting takes its parameters from globals and finds the source document by this
        // record number. The other three keys are emptied, so that values of an earlier posting
        // play no part.
        gScpaRecID = SelectedValue(QStringLiteral("TxanRecID")).toInt();
        gScpaAccount.clear(), gScpaTxTp.clear(), gScpaDocNo.clear();
        gScpaAP = SelectedValue(QStringLiteral("AP")).toInt();
        // Reads the lines the dialog left in gAllocWorkGrid, so it has to run before that grid is
        // cleared. The period passed above is the document's own, not the current one.
        posted = scpa_Post_Allocations();
        if (!posted)
            sg_ShowError(QStringLiteral("103-99"), QStringLiteral("Error Postin Allocations") + kCR + gScpaError, kProgram,
                         QStringLiteral("dxAllocateClick"));
    }
    // Lines not posted are never offered to another document.
    gAllocWorkGrid.clear();
    BuildGrid();
    // Set after the rebuild, which writes its own messages to the status bar. The number comes
    // from the dialog because the selection may have changed.
    if (posted) setStatus(QStringLiteral("Info"), QStringLiteral("Allocation Saved : ") + form.xDocNo);
}

void TfrmCRD103::ViewGLPosting() {
    // The opening line has no GLTrace value and reads as 0, so it is refused here together with
    // lines without a trace.
    const int trace = SelectedValue(QStringLiteral("GLTrace")).toInt();
    if (trace == 0) {
        setStatus(QStringLiteral("Error"), QStringLiteral("No GL Trace Number Found for this Txan Line"));
        return;
    }
    // The period look-up uses the return area itself: read it first.
    int period = 0;
    // A failed look-up leaves the period at 0 and the trace still opens.
    try {
        period = sld_GetPeriod(SelectedValue(QStringLiteral("TranDate")).toString());
    } catch (const std::exception&) {
    }
    // Cleared first, so the trace form finds nothing in the return area but the values set below.
    sg_ClearReturnVars(QString());
    gRetInteger[1] = trace;
    const QString branch = SelectedValue(QStringLiteral("SourceBranch")).toString();
    gRetInteger[2] = period;
    gRetText[1] = branch;
    gRetText[2] = SelectedValue(QStringLiteral("TxTp")).toString();
    gNewFormTitle = kGLTraceTitle + branch + QStringLiteral("]");
    // If the form did not open, nothing has used the title, and it would otherwise turn up on the
    // next form opened.
    if (!acc_OpenTool(&StatusBar(), QStringLiteral("TfrmGLG302"), QStringLiteral("The general-ledger trace"))) gNewFormTitle.clear();
}

bool TfrmCRD103::PrintTxan() {
    clearStatus();
    if (SelectedRow() < 0 || SelectedValue(QStringLiteral("TxanRecID")).toInt() == 0) return false;
    // The lock is held until the method returns, on whichever path, so it covers the whole print
    // run and not just the test below.
    const ReportRunLock lock;
    if (acc_ReportRunRefused(lock, &StatusBar())) return false;
    const QString txTp = SelectedValue(QStringLiteral("TxTp")).toString(), docNo = SelectedValue(QStringLiteral("DocNo")).toString();
    const QString txNo = QString::number(SelectedValue(QStringLiteral("TxNo")).toInt()), account = edAccount->text().trimmed();
    // These two are left over from any earlier remittance run; emptied, they cannot restrict the
    // print of this one document.
    rep_CRD030R_BatchNo = 0;
    rep_CRD030R_PayOnDate.clear();
    if (!sg_ConfirmPrint(QStringLiteral("Print Transaction ?"))) return false;
    // Payments print through the remittance run, which has its own globals and result. The other
    // types go on to the general report request below.
    if (txTp.startsWith(QLatin1String("CRDPM"))) {
        rep_CRD030R_Account = account;
        rep_CRD030R_DocNo = docNo;
        rep_CRD030R_TxTp = txTp;
        const CrdRemittanceRun run = rep_CRD030R_Run();
        sLastPdf = run.pdfPath;
        return run.printed;
    }
    // Builds the key condition with an optional table alias: "T0." gives T0.CO, T0.BRANCH and
    // T0.ACCOUNT, an empty text the bare names. The branch is gCreditorBranch, not the log-in
    // branch.
    const auto keys = [&](const QString& p) {
        return QStringLiteral(" WHERE ") + p + QStringLiteral("CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND ") + p + QStringLiteral("BRANCH = ") +
               sg_Quoted(gCreditorBranch) + QStringLiteral(" AND ") + p + QStringLiteral("ACCOUNT = ") + sg_Quoted(account);
    };
    QString report, where;
    if (txTp.startsWith(QLatin1String("CRDJ"))) {
        // A journal by its own document number.
        report = QStringLiteral("CRD020");
        where = keys(QStringLiteral("T0.")) + QStringLiteral(" AND T0.DOCNO = ") + sg_Quoted(docNo);
    } else if (txTp == QLatin1String("CRDINN") || txTp == QLatin1String("CRDINT") || txTp == QLatin1String("CRDINV")) {
        // Every invoice type prints as an invoice.
        report = QStringLiteral("CRD010");
        where = keys(QStringLiteral("T0.")) + QStringLiteral(" AND T0.TXNO = ") + sg_Quoted(txNo);
    } else if (txTp == QLatin1String("CRDDBN")) {
        // This report is given its condition without the alias, unlike the two above; the prefix
        // has to match the report's own query.
        report = QStringLiteral("CRD090");
        where = keys(QString()) + QStringLiteral(" AND TXNO = ") + sg_Quoted(txNo);
    } else {
        return false;
    }
    // The condition and the account and document number travel in the request itself, so this path
    // sets no report globals.
    ReportRequest r = sr_SessionRequest(QStringLiteral("CRD"), report);
    r.where[0] = where;
    r.account = account;
    r.docNo = docNo;
    const ReportResult done = sr_PrintRequest(r);
    sLastPdf = done.pdfPath;
    return done.ok();
}

// A supplier invoice opens the GRV print utility on its voucher; a debit
// note opens the supplier-return print.
void TfrmCRD103::PrintGRV() {
    if (SelectedRow() < 0) return;
    clearStatus();
    if (SelectedValue(QStringLiteral("TxanRecID")).toInt() == 0) {
        setStatus(QStringLiteral("Error"), QStringLiteral("Opening Balance Line.... Please select a Transaction Line"));
        return;
    }
    const QString txTp = SelectedValue(QStringLiteral("TxTp")).toString(), account = edAccount->text().trimmed();
    // The voucher print is a modal dialog that takes its input from x fields, so it can live on
    // the stack. The return print below opens as a child window and gets its values through the
    // globals.
    if (txTp == QLatin1String("CRDINV")) {
        gRetText[1] = account;
        TfrmSTK299A f;
        f.xAccount = account;
        f.xName = edName->text();
        f.xTxTp = QStringLiteral("STKGRV");
        f.xGRVNo = SelectedValue(QStringLiteral("GRVNo")).toInt();
        f.xBranch = SelectedValue(QStringLiteral("SourceBranch")).toString();
        f.xGRVDate = SelectedValue(QStringLiteral("TranDate")).toString();
        f.xSuppDocNo = SelectedValue(QStringLiteral("DocNo")).toString();
        sg_RunModal(f);
    } else if (txTp == QLatin1String("CRDDBN")) {
        // Emptied before filling, so that the child window does not read remains of another call
        // in the positions not set here.
        sg_ClearReturnVars();
        gRetText[1] = account;
        gRetText[2] = edName->text();
        gRetText[3] = SelectedValue(QStringLiteral("DocNo")).toString();
        gRetText[4] = SelectedValue(QStringLiteral("TranDate")).toString();
        gRetText[5] = QStringLiteral("STKRTD");
        gRetInteger[1] = SelectedValue(QStringLiteral("GRVNo")).toInt();
        OpenMDIChild(QStringLiteral("TfrmSTK213"), true);
    } else {
        // Only an invoice's voucher or a debit note's return has a GRV to print.
        setStatus(QStringLiteral("Error"), QStringLiteral("No GRV to Print for : [") + txTp + QStringLiteral("] - ") +
                                               SelectedValue(QStringLiteral("DocNo")).toString() +
                                               QStringLiteral(" : only a Supplier Invoice or Debit Note has one"));
    }
}

bool TfrmCRD103::PrintStatement() {
    // Taken before the question, so the user is not asked to confirm a print that another running
    // report would refuse.
    const ReportRunLock lock;
    if (acc_ReportRunRefused(lock, &StatusBar())) return false;
    if (!sg_AskYesNo(QStringLiteral("Creditors Statement"), QStringLiteral("Print Transaction Statement ?"))) return false;
    // The report reads its parameters from these globals, so all six have to be set before the
    // run. The periods come from the fields as they stand now, not from the last rebuild.
    rep_CRD103R_Account = edAccount->text().trimmed();
    rep_CRD103R_FromAP = edAPFrom->text().toInt();
    rep_CRD103R_ToAP = edAPTo->text().toInt();
    rep_CRD103R_FromDate = sFAPFrom;
    rep_CRD103R_ToDate = sTAPTo;
    rep_CRD103R_StmtDate = sg_GetDate(0);
    const CrdStatementRun run = rep_CRD103R_Run();
    sLastPdf = run.pdfPath;
    // The audit says printed only for a statement that was.
    if (!run.printed) return false;
    spa_WriteSessionAudit(QStringLiteral("CRDRCN"), rep_CRD103R_Account, QStringLiteral("CRD"), QStringLiteral("Creditors Statement Print"));
    return true;
}

bool TfrmCRD103::RecalculateBalance() {
    clearStatus();
    const ToolSession s = acc_ToolSession();
    // Works out a plan first; a refusal is shown without asking anything. The change is applied by
    // acc_ApplyLedgerChange below, after the user's "Yes".
    const LedgerPlan plan = crd103_Recalculate(s, edAccount->text().trimmed(), edAPFrom->text().toInt(), edAPTo->text().toInt());
    if (plan.refused()) {
        setStatus(QStringLiteral("Error"), plan.refusal);
        return false;
    }
    if (!sg_AskYesNo(QStringLiteral("Account Balance Utility"), QStringLiteral("Re-Calculate Closing Balance ?"))) return false;
    const LedgerOutcome done = acc_ApplyLedgerChange(plan.change);
    // Rebuilt whether or not the change went through, and before the message, as the rebuild sets
    // the status itself.
    BuildGrid();
    if (done.applied()) setStatus(QStringLiteral("Info"), QStringLiteral("Closing Balance Re-Calculated"));
    else setStatus(QStringLiteral("Error"), QStringLiteral("Closing Balance NOT Re-Calculated : ") + done.message);
    return done.applied();
}

bool TfrmCRD103::DeleteTransaction() {
    if (SelectedRow() < 0 || SelectedValue(QStringLiteral("TranDate")).toString().trimmed().isEmpty()) return false;
    // Both conditions are needed: the supervisor flag and a card number known as administrator.
    // Others leave without a message, before a right is checked or a question asked.
    if (gUserSupervisor != QLatin1String("Y") || !acc_IsAdministrator(gUserSuperCardNo)) return false;
    if (!acc_CheckRight(QStringLiteral("CRD"), accright::kCrdAmend)) return false;
    if (!sg_AskYesNo(QStringLiteral("Administrator Utility"), QStringLiteral("Clear Transaction ?"))) return false;
    const int recID = SelectedValue(QStringLiteral("TxanRecID")).toInt();
    // The opening line has no record number and ends here, before anything is read for deletion.
    if (recID <= 0) return false;
    const ToolSession s = acc_ToolSession();
    CreditorDeletion read;
    try {
        // The transaction is read again from the database, because the grid shows the state at the
        // last rebuild. An empty result, for instance when the row is already gone, ends the
        // deletion below.
        read = crd103_ReadDeletion(s, edAccount->text().trimmed(), recID);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100015"), QStringLiteral("SQL Error on Table: CRDTXANS :-") + kCR + e.message(), kProgram,
                     QStringLiteral("dxClearTransaction"));
        return false;
    }
    if (read.txan.empty()) return false;
    const LedgerPlan plan = crd103_DeleteTransaction(s, read, edAPFrom->text().toInt());
    // A refused plan is turned into an outcome with the same fields, so one set of steps below
    // handles refusal, failure and success.
    const LedgerOutcome done = plan.refused() ? LedgerOutcome{LedgerOutcome::State::Refused, plan.refusal} : acc_ApplyLedgerChange(plan.change);
    // Raised just for a deletion that was really applied; a refused or failed one leaves the flag
    // as it was.
    if (done.applied()) gRefreshEnquiry = 1;
    BuildGrid();
    // The rebuild has removed the deleted line from the grid, so type and number for the message
    // come from the record read before.
    if (done.applied())
        setStatus(QStringLiteral("Info"), QStringLiteral("Transaction Deleted : [") + read.txan.text(QStringLiteral("TxTp")) + QStringLiteral("] - ") +
                                              read.txan.text(QStringLiteral("DocNo")));
    else if (!done.message.isEmpty())
        setStatus(QStringLiteral("Error"), done.message);
    return done.applied();
}

BRT_TOOL_FORM(TfrmCRD103)

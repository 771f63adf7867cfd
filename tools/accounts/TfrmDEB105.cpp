/*
 * Builds a debtor's statement for a range of periods and offers the work that starts from one of
 * its lines: viewing, re-printing, allocating, deleting, moving to another branch. FormShow takes
 * the account and periods from the shared gRetText and gRetInteger arrays, checks them, loads the
 * type combo and calls BuildGrid, which reads the ledger lines into a work table that showLines
 * then puts in the grid. Line actions read the selected row back from that grid, and ledger
 * changes go through apply as a prepared plan. Periods must be validated and the combo loaded
 * before BuildGrid, because it relies on both.
 */
#include "tools/accounts/TfrmDEB105.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/SysParams.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/ModalRunner.h"
#include "core/SysServerDate.h"
#include "printing/repDEB105R.h"
#include "printing/repDEB105RA.h"
#include "printing/repDEB105RB.h"
#include "printing/SysDocPrintControl.h"
#include "reporting/balances/SysDEBBalance_ReCalc.h"
#include "reporting/balances/SysDEBCalcBalance.h"
#include "reporting/run/ReportRunLock.h"
#include "reporting/run/ReportRunner.h"
#include "printing/vtSysPrintAudit.h"
#include "reporting/balances/SysDEBBalances.h"
#include "reporting/lookups/SysDeb.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/LedgerReads.h"
#include "tools/accounts/TfrmDEB105A.h"
#include "tools/accounts/ToolFormParts.h"
#include "tools/accounts/TfrmDEB199.h"
#include "ui_TfrmDEB105.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

const StatementTexts kTexts{"DEB105", "Debtors : Transaction Statement", "105-003", "The From PERIOD is invalid",
                            "The To PERIOD is invalid", "The To PERIOD is invalid", "DEB105 - Debtors Statement", "DEBSTM"};

// BuildGrid fills these columns by position, in two AddRow calls of 17 values each: the opening
// line and the ledger lines. A column added, removed or moved here needs the same change in both
// calls, or values land under the wrong names.
const std::vector<WorkColumn> kColumns = {
    {"SubAccount", "C", 10}, {"TranDate", "C", 10}, {"TxTp", "C", 6},     {"DocNo", "C", 20},        {"Reference", "C", 100},
    {"Details", "C", 100},   {"Debit", "F", 0},     {"Credit", "F", 0},   {"Balance", "F", 0},       {"DocBalance", "F", 0},
    {"PaidAmount", "F", 0},  {"PaymentDue", "C", 10}, {"SourceBranch", "C", 10}, {"GLTrace", "I", 0}, {"DrCr", "C", 1},
    {"AP", "I", 0},          {"MainRecID", "I", 0},
};

// DrCr and AP have no caption here although they are in the work table. AP is still read by name
// from the selected row, for the general-ledger trace and for selectedLine.
const std::vector<std::pair<const char*, const char*>> kCaptions = {
    {"TranDate", "Date"},         {"SubAccount", "Sub-Account"}, {"TxTp", "TxTp"},       {"DocNo", "DocNo"},
    {"Reference", "Reference"},   {"Details", "Details"},        {"Debit", "Debit"},     {"Credit", "Credit"},
    {"Balance", "Balance"},       {"DocBalance", "Doc.Balance"}, {"PaymentDue", "PaymentDue"},
    {"GLTrace", "GLTrace"},       {"SourceBranch", "SourceBranch"}, {"MainRecID", "MainRecID"},
    {"PaidAmount", "Paid Amount"},
};

const QString kProgram = QStringLiteral("DEB105");

}  // namespace

TfrmDEB105::TfrmDEB105(QWidget* parent) : StatementFormBase(kTexts, kColumns, parent), ui(std::make_unique<Ui::TfrmDEB105>()) {
    ui->setupUi(this);
    // Has to come before the connections below, which use cmbTxTp, chkUnAllocated, edAccount and
    // the period edits through the base form's pointers.
    bindWidgets({ui->edAccount, ui->edName, ui->edAPFrom, ui->edAPTo, ui->edBalance, ui->lblAPFrom, ui->lblAPTo, ui->lblBalance, ui->cmbTxTp,
                 ui->chkUnAllocated, ui->cxGrid1, ui->dxNavBar1, ui->StatusBar1});
    edLastPaid_ = ui->edLastPaid;
    lblMain_ = ui->lblMain;
    lblMain_->setVisible(false);
    cmbMoveBranch = ui->cmbMoveBranch;
    edMoveDocNo = ui->edMoveDocNo;
    edMoveDocDate = ui->edMoveDocDate;
    edMoveAmount = ui->edMoveAmount;
    edMoveTxTp = ui->edMoveTxTp;
    pnlMove_ = ui->pnlMove;
    const auto on = [this](QAction* a, auto run) { connect(a, &QAction::triggered, this, run); };
    on(ui->acViewTxanDetails, [this] { ViewTxanDetails(); });
    on(ui->acViewDocument, [this] { ViewDocument(); });
    // The item closes at once; Esc steps back to the periods first.
    on(ui->acExit, [this] { close(); });
    on(ui->acEscape, [this] { EscapeKey(); });
    on(ui->acPrintStatement, [this] { PrintStatement(); });
    on(ui->acPrintOIStatement, [this] { PrintOIStatement(); });
    on(ui->acPrintTxan, [this] { PrintTxan(); });
    on(ui->acViewGLPosting, [this] { ViewGLPosting(); });
    on(ui->acViewAllocations, [this] { ViewAllocations(); });
    on(ui->acAllocateLine, [this] { AllocateLine(); });
    on(ui->acPrevPeriod, [this] { PrevPeriod(); });
    on(ui->acNextPeriod, [this] { NextPeriod(); });
    // Only where the company moves debtors between branches (CO 79).
    on(ui->acMoveToBranch, [this] {
        // FormShow sets the flag after this connection is made, so it is tested at each trigger
        // and not once here.
        if (moveToBranch_) MoveToBranch();
    });
    // The maintenance actions: their keys, and the grid's pop-up menu that
    // shows them with their keys (the delete only to the administrator).
    on(ui->acRecalculate, [this] { RecalculateBalance(); });
    on(ui->acNewBalance, [this] { NewBalance(); });
    on(ui->acRetransmit, [this] { Retransmit(); });
    on(ui->acClearTxan, [this] { DeleteTransaction(); });
    // The order counts: PopupActions knows the administrator's delete action by its being last. A
    // new action goes before acClearTxan, or the wrong one is held back.
    popup_ = {ui->acRecalculate, ui->acNewBalance, ui->acRetransmit, ui->acClearTxan};
    Grid().view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid().view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Built afresh for each request, so the administrator test in PopupActions is made for the
        // user of that moment.
        QMenu menu(this);
        for (QAction* a : PopupActions()) menu.addAction(a);
        menu.exec(Grid().view()->viewport()->mapToGlobal(at));
    });
    // The move panel below the grid, hidden until Move to Branch opens it.
    connect(ui->btnMove, &QPushButton::clicked, this, [this] { MoveDocument(); });
    connect(ui->btnCancelMove, &QPushButton::clicked, this, [this] { CancelMove(); });
    pnlMove_->setVisible(false);
    connect(cmbTxTp, &QComboBox::currentIndexChanged, this, [this] {
        // Clearing and refilling the combo changes its index too. Without loadingCombo_ the grid
        // would be built in the middle of Load_TxTpCombo, and without shown_ it could be built
        // before FormShow has set the account and periods.
        if (!loadingCombo_ && shown_) BuildGrid();
    });
    // Listens to clicked and not toggled, so that AccountCheck and EscapeKey can untick the box
    // with setChecked without setting off a rebuild.
    connect(chkUnAllocated, &QCheckBox::clicked, this, [this] { BuildGrid(); });
    // Checks the account and refreshes its name and balance but loads no lines; those come when
    // Enter is pressed in the To period.
    connect(edAccount, &QLineEdit::editingFinished, this, [this] { AccountCheck(); });
    connect(edAPTo, &QLineEdit::returnPressed, this, [this] {
        if (edAPTo->text().trimmed().isEmpty()) return;
        if (!ValidateAP(QStringLiteral("T"))) {
            setStatus(QStringLiteral("Error"), QStringLiteral("The TO PERIOD is invalid"));
            edAPTo->setFocus();
            return;
        }
        showDates(QStringLiteral("T"));
        // The previous period has to be known before BuildGrid, which names it in the opening
        // line. The combo is loaded before the build too, as BuildGrid takes its type filter from
        // there; loading puts the filter back to *ALL*.
        readPreviousPeriod();
        Load_TxTpCombo();
        BuildGrid();
    });
    connect(edAPFrom, &QLineEdit::returnPressed, this, [this] {
        if (edAPFrom->text().trimmed().isEmpty()) return;
        if (!ValidateAP(QStringLiteral("F"))) {
            setStatus(QStringLiteral("Error"), QStringLiteral("The FROM PERIOD is invalid"));
            edAPFrom->setFocus();
            return;
        }
        showDates(QStringLiteral("F"));
        // An empty or non-numeric To reads as 0 and takes over the From period, so a single period
        // needs typing only once. A To that is already filled stays.
        if (edAPTo->text().toInt() == 0) edAPTo->setText(edAPFrom->text());
        edAPTo->setFocus();
        edAPTo->selectAll();
    });
}

// Defined here because the unique_ptr needs the complete Ui::TfrmDEB105 to delete it, and
// ui_TfrmDEB105.h supplies that type.
TfrmDEB105::~TfrmDEB105() = default;

QList<QAction*> TfrmDEB105::PopupActions() const {
    QList<QAction*> shown;
    for (QAction* a : popup_)
        if (a != popup_.last() || acc_IsAdministrator(gUserSuperCardNo.trimmed())) shown << a;
    return shown;
}

QString TfrmDEB105::LastPaidDate() const { return edLastPaid_->text(); }
// isVisibleTo tells whether the label would show once the form itself is shown, so the answer also
// holds while the form is hidden. It takes a non-const pointer, hence the cast.
bool TfrmDEB105::SubAccountShown() const { return lblMain_->isVisibleTo(const_cast<TfrmDEB105*>(this)); }

void TfrmDEB105::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A show event also comes when a hidden window is shown again. FormShow must run just once,
    // since it takes its input from shared variables that other code reuses.
    if (!shown_) FormShow();
}

void TfrmDEB105::closeEvent(QCloseEvent* e) {
    // The work table lives no longer than the window; BuildGrid creates it again for each build.
    table_.Drop();
    QWidget::closeEvent(e);
}


// Entries 1, 2 and 5 of gRetText bring the account, its name and its type; entries 1 and 2 of
// gRetInteger bring the periods. An invalid period stops the opening with the focus on the field
// at fault, before any lines are read.
void TfrmDEB105::FormShow() {
    shown_ = true;
    clearStatus();
    edAccount->setText(gRetText[1]);
    edName->setText(gRetText[2]);
    // Kept in a member because gRetText is reused by later calls; AllocateLine hands it on.
    sAccType = gRetText[5];
    gRetText[1].clear();
    gRetText[2].clear();
    sDoExit = true;
    moveToBranch_ = sfbrt_GetParamValue(QStringLiteral("CO"), 79).trimmed() == QLatin1String("Y");
    ui->dxMoveToBranch->setVisible(moveToBranch_);
    // Each period falls back to gAP by itself. With gAP at 8, a caller that passes 5 and 0 gets
    // the range 5 to 8.
    int from = gAP, to = gAP;
    if (gRetInteger[1] != 0) from = gRetInteger[1];
    if (gRetInteger[2] != 0) to = gRetInteger[2];
    edAPFrom->setText(QString::number(from));
    edAPTo->setText(QString::number(to));
    // Runs before the build because it sets sGroupType, by which showLines decides on the
    // SubAccount column.
    AccountCheck();
    if (from > 0) {
        if (!ValidateAP(QStringLiteral("F"))) {
            setStatus(QStringLiteral("Error"), QStringLiteral("The FROM PERIOD is invalid"));
            edAPFrom->setFocus();
            return;
        }
        showDates(QStringLiteral("F"));
        readPreviousPeriod();
    }
    // Without a To period there is no range to read, so the form opens with no lines and waits for
    // input.
    if (to <= 0) return;
    if (!ValidateAP(QStringLiteral("T"))) {
        setStatus(QStringLiteral("Error"), QStringLiteral("The TO PERIOD is invalid"));
        edAPTo->setFocus();
        return;
    }
    showDates(QStringLiteral("T"));
    Load_TxTpCombo();
    BuildGrid();
}

// Looks up the name and group type, then refreshes the balance and resets the unallocated filter.
// An entry of "?" opens the debtor selection first and goes on with what was chosen. The result is
// true only when a name was found.
bool TfrmDEB105::AccountCheck() {
    clearStatus();
    QString account = edAccount->text().trimmed();
    if (account == QLatin1String("?")) {
        deb_SelectDebtor(QStringLiteral("?"), account);
        edAccount->setText(account);
    }
    forgetOtherAccountsLines();
    if (account.isEmpty()) {
        edAccount->setFocus();
        return false;
    }
    QString name;
    try {
        deb_GetDebtorName(account, name);
    } catch (const std::exception&) {
        // A failed lookup is treated like an unknown account: the empty name leads to the error
        // status and a false result.
        name.clear();
    }
    // Copied at once, because gRetText is shared with other calls. "M" marks a main account, whose
    // statement can hold lines of its sub-accounts.
    sGroupType = gRetText[12];
    if (name.isEmpty()) {
        setStatus(QStringLiteral("Error"), QStringLiteral("Account Number Entered is INVALID"));
        edAccount->setFocus();
    }
    edName->setText(name);
    const bool main = sGroupType == QLatin1String("M");
    lblMain_->setVisible(main);
    try {
        // The balance is the one for gAP, whatever periods the statement covers. If it cannot be
        // read the field goes blank, so no earlier account's figure stays behind.
        edBalance->setText(sg_FormatNumber(deb_GetDEBBalance(account, gAP), 2));
    } catch (const std::exception&) {
        edBalance->clear();
    }
    chkUnAllocated->setChecked(false);
    showPeriodControls(true);
    return !name.isEmpty();
}

// Offers the transaction types found for this account and range. Entries have the form "code -
// description", and BuildGrid cuts the code off again at the dash, so the two must keep the same
// separator.
void TfrmDEB105::Load_TxTpCombo() {
    loadingCombo_ = true;
    cmbTxTp->clear();
    cmbTxTp->addItem(QStringLiteral("*ALL* - All Transaction Types"));
    try {
        for (const QString& txTp :
             deb105_ReadTypes(acc_ToolSession(), edAccount->text().trimmed(), edAPFrom->text().toInt(), edAPTo->text().toInt())) {
            QString desc;
            sld_GetTxDesc(txTp, desc);
            cmbTxTp->addItem(txTp + QStringLiteral(" - ") + desc);
        }
    } catch (const brt::db::DbError& e) {
        // After a failed read the combo still has its *ALL* entry, so a build remains possible.
        sg_ShowError(QStringLiteral("105-007"), QStringLiteral("SQL Error on Table: DEBTxan :-") + kCR + e.message(), kProgram,
                     QStringLiteral("Load_TxTpCombo"));
    }
    cmbTxTp->setCurrentIndex(0);
    loadingCombo_ = false;
}

// Recreates the work table and fills it from the ledger. False means only that the table could not
// be created; a failed read or flush is reported to the user and still returns true.
bool TfrmDEB105::BuildGrid() {
    if (!table_.Create()) return false;
    QString lastPaid;
    try {
        deb_GetLastPaidDate(edAccount->text().trimmed(), lastPaid);
    } catch (const std::exception&) {
        lastPaid.clear();
    }
    edLastPaid_->setText(lastPaid);
    sOpenBal = 0;
    // With lines loaded, the next Esc steps back to the periods and does not close the window.
    sDoExit = false;
    sTxTp = sg_GetCode(cmbTxTp->currentText(), QStringLiteral("-"));
    // An empty combo text yields no code and counts as all types.
    if (sTxTp.isEmpty()) sTxTp = QStringLiteral("*ALL*");
    const bool all = sTxTp == QLatin1String("*ALL*");
    const bool unallocated = chkUnAllocated->isChecked();
    sg_ClearSQL();
    if (all) {
        // An opening balance is worked out only when all types are listed. With one type chosen
        // the running balance starts at 0 and adds up the lines of that type alone.
        sOpenBal = sdca_Calc_CurrAP_Balance(edAccount->text().trimmed(), edAPFrom->text().toInt());
        if (unallocated) {
            // A list of unallocated items starts from 0 and gets no opening line, since it does
            // not carry on from an earlier period's balance.
            sOpenBal = 0;
            showPeriodControls(false);
        } else {
            // The opening line is no ledger record: its type is OBAL and its GLTrace and MainRecID
            // are 0. The line actions use these values to turn it away, so they must stay as they
            // are.
            table_.AddRow({QString(), sFAPFrom, QStringLiteral("OBAL"), QString(), QString(),
                           QStringLiteral("Opening Balance (") + QString::number(sPrevAP) + QLatin1Char(')'), 0.0, 0.0, sOpenBal,
                           0.0, 0.0, QString(), gBranch, 0, QString(), edAPFrom->text().toInt(), 0});
            showPeriodControls(true);
        }
    }
    brt::db::ResultSet rs;
    try {
        // An empty type asks for all types; otherwise only lines of the chosen type are read.
        rs = deb105_ReadLines(acc_ToolSession(), {edAccount->text().trimmed(), edAPFrom->text().toInt(), edAPTo->text().toInt(), unallocated,
                                                  all ? QString() : sTxTp});
    } catch (const brt::db::DbError& e) {
        sg_ClearSQL();
        sg_ShowError(QStringLiteral("105-001"), QStringLiteral("SQL Error on Table: DEBTxan :-") + kCR + e.message(), kProgram,
                     QStringLiteral("BuildGrid"));
        // Leaves before Flush and showLines, so the grid is not reloaded with a statement that
        // holds only its opening line.
        return true;
    }
    if (rs.rowCount() == 0) setStatus(QStringLiteral("Error"), QStringLiteral("No Transactions Found for Selected Period"));
    double running = sOpenBal;
    const auto col = [&rs](int r, const char* name) { return rs.value(r, QLatin1String(name)); };
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString drCr = col(r, "DrCr").toString();
        // Each step starts from the balance the line before it left, so the lines must be handled
        // in the order they were read. The step also splits the amount between the debit and
        // credit columns.
        const StatementLine l = acc_StatementStep(running, drCr, col(r, "Amount").toDouble(), QStringLiteral("D"));
        running = l.running;
        // The document balance and paid amount are shown with the side of the line. A credit with
        // Balance 40 and PaidAmount 60 appears as -40 and -60; any DrCr other than "D" counts as
        // credit.
        const double sign = drCr == QLatin1String("D") ? 1.0 : -1.0;
        table_.AddRow({col(r, "SubAccount"), col(r, "TranDate"), col(r, "TxTp"), col(r, "DocNo"), col(r, "Reference"),
                       col(r, "Details"), l.debit, l.credit, running, sign * col(r, "Balance").toDouble(),
                       sign * col(r, "PaidAmount").toDouble(), col(r, "PaymentDue"), col(r, "SourceBranch"), col(r, "GLTrace"),
                       drCr, col(r, "AP"), col(r, "RecID")});
    }
    const bool filled = table_.Flush();
    // Whatever the server holds is what the window shows.
    showLines();
    if (!filled) {
        setStatus(QStringLiteral("Error"), QStringLiteral("The statement could not be built"));
        return true;
    }
    acc_ShowHint(&StatusBar(), QStringLiteral("[Ctrl-LeftClick] to Select Multiple Rows"));
    // Finds the line again by record ID, as its row number may have changed. ViewAllocations sets
    // the ID and nothing here resets it, so later builds select the same line for as long as it is
    // listed.
    if (sMainRecID > 0)
        for (int r = 0; r < RowCount(); ++r)
            if (Value(r, QStringLiteral("MainRecID")).toInt() == sMainRecID) {
                SelectRow(r);
                break;
            }
    return true;
}

// Esc goes back one level at a time: an open move panel is closed first, then the focus returns to
// the periods, and the next press closes the window.
void TfrmDEB105::EscapeKey() {
    if (MovePanelShown()) {
        CancelMove();
        return;
    }
    if (sDoExit) {
        close();
        return;
    }
    if (!lblAPFrom->text().trimmed().isEmpty()) {
        showPeriodControls(true);
        chkUnAllocated->setChecked(false);
        edAPFrom->setFocus();
    }
    // The next Esc closes, unless BuildGrid runs in between and clears the flag.
    sDoExit = true;
}

void TfrmDEB105::ViewTxanDetails() {
    const int recID = SelectedValue(QStringLiteral("MainRecID")).toInt();
    // The opening line has record ID 0, and there is no transaction behind it to show.
    if (recID == 0) return;
    TfrmDEB105A detail(this);
    // The dialog gets its input through these fields, so they are set before it runs. It is a
    // local object and is gone once the method returns.
    detail.xAccount = edAccount->text().trimmed();
    detail.xName = edName->text();
    detail.xRecID = recID;
    sg_RunModal(detail);
}

void TfrmDEB105::ViewDocument() {
    if (SelectedValue(QStringLiteral("TxTp")).toString() == QLatin1String("DEBJDR")) {
        setStatus(QStringLiteral("Error"), QStringLiteral("Journals have no Documents"));
        return;
    }
    // Cleared first so that values left by an earlier call do not reach the document view along
    // with the four set here.
    sg_ClearReturnVars(QString());
    gRetText[1] = edAccount->text().trimmed();
    gRetText[2] = edName->text();
    gRetText[3] = SelectedValue(QStringLiteral("DocNo")).toString();
    gRetText[4] = SelectedValue(QStringLiteral("TxTp")).toString();
    acc_OpenTool(&StatusBar(), QStringLiteral("TfrmDEB108"), QStringLiteral("The document view"));
}

void TfrmDEB105::PrintStatement() {
    // The lock is held until the method returns, so it covers the questions as well as the
    // printing. It is tested first, so nobody is asked to confirm a run that cannot start.
    const ReportRunLock lock;
    if (acc_ReportRunRefused(lock, &StatusBar())) return;
    if (!sfbrt_CheckUserAccess(QStringLiteral("DEB"), 45, QStringLiteral("Y"))) return;
    if (!sg_AskYesNo(QStringLiteral("Debtors Statement"), QStringLiteral("Print Transaction Statement ?"))) return;
    // The report takes no arguments and reads these globals, so all of them must be set before the
    // print call.
    gDeb105RAccount = edAccount->text().trimmed();
    gDeb105RFromAP = edAPFrom->text().trimmed().toInt();
    gDeb105RToAP = edAPTo->text().trimmed().toInt();
    gDeb105RFromAPStart = sFAPFrom;
    gDeb105RToAPEnd = sTAPTo;
    gDeb105RStmtDate = sg_GetDate(0);
    // The audit says printed only for a statement that was.
    if (!rep_DEB105R_PrintStatement()) return;
    spa_WriteSessionAudit(QStringLiteral("DEBSTM"), gDeb105RAccount, QStringLiteral("DEB"), QStringLiteral("Debtor Statement Print"));
}

void TfrmDEB105::PrintOIStatement() {
    const ReportRunLock lock;
    if (acc_ReportRunRefused(lock, &StatusBar())) return;
    if (!sg_AskYesNo(QStringLiteral("Debtors Open Item Statement"), QStringLiteral("Print Transaction Statement ?"))) return;
    // Only the account is handed over; the period range on the form plays no part in this
    // statement.
    gDeb105RAAccount = edAccount->text().trimmed();
    rep_DEB105RA_PrintStatement();
}

void TfrmDEB105::ViewGLPosting() {
    sg_ClearReturnVars(QString());
    gRetInteger[1] = SelectedValue(QStringLiteral("GLTrace")).toInt();
    // A trace number of 0 means there is no posting to follow, as on the opening line.
    if (gRetInteger[1] == 0) {
        setStatus(QStringLiteral("Error"), QStringLiteral("No GL Trace Number Found for this Txan Line"));
        return;
    }
    // The trace uses the branch the line came from, which need not be the branch the user is
    // working in.
    const QString branch = SelectedValue(QStringLiteral("SourceBranch")).toString();
    gRetInteger[2] = SelectedValue(QStringLiteral("AP")).toInt();
    gRetText[1] = branch;
    gRetText[2] = SelectedValue(QStringLiteral("TxTp")).toString();
    gNewFormTitle = kGLTraceTitle + branch + QStringLiteral("]");
    // The title is a global meant for the form about to open. If that form does not open, the
    // title is cleared so that it cannot turn up on another one.
    if (!acc_OpenTool(&StatusBar(), QStringLiteral("TfrmGLG302"), QStringLiteral("The general-ledger trace"))) gNewFormTitle.clear();
}

void TfrmDEB105::ViewAllocations() {
    const int row = SelectedRow();
    if (row < 0) return;
    // Remembered so that the rebuild below selects this line again.
    sMainRecID = Value(row, QStringLiteral("MainRecID")).toInt();
    TfrmDEB199 view(this);
    view.xAccount = edAccount->text().trimmed();
    view.xName = edName->text();
    view.xDocNo = Value(row, QStringLiteral("DocNo")).toString();
    view.xDocDate = Value(row, QStringLiteral("TranDate")).toString();
    view.xTxTp = Value(row, QStringLiteral("TxTp")).toString();
    sld_GetTxDesc(view.xTxTp, view.xTxDesc);
    view.xBalance = Value(row, QStringLiteral("Balance")).toDouble();
    view.xSourceRecID = sMainRecID;
    view.xSourceTxNo = 0;
    sg_RunModal(view);
    // Rebuilt after the dialog closes, because allocations changed there alter the document
    // balances and paid amounts shown here.
    BuildGrid();
}

void TfrmDEB105::AllocateLine() {
    clearStatus();
    sg_ClearReturnVars(QString());
    const int row = SelectedRow();
    // Only a real ledger line can be allocated: the row needs both a type and a record ID. The
    // opening line has a type but ID 0 and is turned away.
    if (row < 0 || Value(row, QStringLiteral("TxTp")).toString().trimmed().isEmpty() ||
        Value(row, QStringLiteral("MainRecID")).toInt() == 0)
        return;
    gRetInteger[1] = Value(row, QStringLiteral("MainRecID")).toInt();
    gRetText[1] = edAccount->text().trimmed();
    gRetText[2] = edName->text();
    gRetText[3] = sAccType;
    acc_OpenTool(&StatusBar(), QStringLiteral("TfrmDEB040A"), QStringLiteral("The allocation"));
}

// Takes a copy of the selected row, so an action keeps its values even after the grid is rebuilt.
// With no row selected the result is a line as constructed, so callers test the row, the record ID
// or the type before they act.
DebtorStatementLine TfrmDEB105::selectedLine() const {
    DebtorStatementLine l;
    const int row = SelectedRow();
    if (row < 0) return l;
    l.recID = Value(row, QStringLiteral("MainRecID")).toInt();
    l.txTp = Value(row, QStringLiteral("TxTp")).toString().trimmed();
    l.docNo = Value(row, QStringLiteral("DocNo")).toString().trimmed();
    l.tranDate = Value(row, QStringLiteral("TranDate")).toString();
    l.sourceBranch = Value(row, QStringLiteral("SourceBranch")).toString().trimmed();
    l.ap = Value(row, QStringLiteral("AP")).toInt();
    l.debit = Value(row, QStringLiteral("Debit")).toDouble();
    l.credit = Value(row, QStringLiteral("Credit")).toDouble();
    return l;
}

// Re-reads the work table into the grid with the columns the choices show.
void TfrmDEB105::showLines() {
    loadGrid(kCaptions);
    // Sub-accounts matter only on a main account's statement; on others the column is hidden.
    Grid().setColumnVisible(QStringLiteral("SubAccount"), sGroupType == QLatin1String("M"));
    // With unallocated items alone the running total is not the account's balance, so its column
    // is hidden. For a single type neither branch applies, and the column stays as loadGrid left
    // it.
    if (chkUnAllocated->isChecked()) Grid().setColumnVisible(QStringLiteral("Balance"), false);
    else if (sTxTp == QLatin1String("*ALL*")) Grid().setColumnVisible(QStringLiteral("Balance"), true);
}

// Used after a ledger change. BuildGrid does not touch the balance field in the heading, so that
// is refreshed here first.
void TfrmDEB105::reloadGrid() {
    try {
        edBalance->setText(sg_FormatNumber(deb_GetDEBBalance(edAccount->text().trimmed(), gAP), 2));
    } catch (const std::exception&) {
        edBalance->clear();
    }
    BuildGrid();
}

// Re-prints a document or a payment from its stored header. The payment flag selects the wording
// and error codes, and keeps the sub-account and price settings for documents only. False covers a
// declined question, a failed read and a missing header as well as a failed print.
bool TfrmDEB105::printDocument(const QString& txTp, const QString& docNo, bool payment) {
    const QString title = payment ? QStringLiteral("Payment Re-Print") : QStringLiteral("Document Re-Print");
    const QString ask = payment ? QStringLiteral(" Re-Print Payment : ") + docNo + QStringLiteral(" ?")
                                : QStringLiteral(" Print Document : [") + txTp + QStringLiteral("] - ") + docNo + QStringLiteral(" ?");
    if (!sg_AskYesNo(title, ask)) return false;
    // A group's main account holds its sub-accounts' documents.
    QString account = edAccount->text().trimmed();
    if (!payment && sGroupType == QLatin1String("M")) {
        // If the selected line of a main account names sub-account S1, the header is looked up
        // under S1. An empty sub-account keeps the main account.
        const QString sub = SelectedValue(QStringLiteral("SubAccount")).toString().trimmed();
        if (!sub.isEmpty()) account = sub;
    }
    brt::db::ResultSet rs;
    try {
        rs = deb105_ReadDocumentHeader(acc_ToolSession(), txTp, docNo, account);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(payment ? QStringLiteral("105-006") : QStringLiteral("105-004"), QStringLiteral("SQL Error Reading DOCHEADER") + kCR + e.message(),
                     kProgram, QStringLiteral("dxPrintInvoiceClick"));
        return false;
    }
    if (rs.rowCount() == 0) {
        if (payment)
            sg_ShowError(QStringLiteral("105-005"),
                         QStringLiteral("System Error : Payment Document NOT FOUND [") + txTp + QStringLiteral("] - ") + docNo, kProgram,
                         QStringLiteral("Print_Payment"));
        return false;
    }
    const auto v = [&rs](const char* c) { return rs.value(0, QLatin1String(c)).toString(); };
    if (!payment) sdpc_PrintPrices = QStringLiteral("Y");
    // The print control takes no arguments and works from these globals. They are filled from the
    // header that was found, not from the parameters, and must all be set before the call.
    sdpc_Branch = v("SourceBranch");
    sdpc_TxTp = v("TxTp");
    sdpc_DocNo = v("DocNo");
    sdpc_Account = v("Account");
    // Only an indicator of exactly "N" turns the re-print mark off; an empty one leaves it on.
    sdpc_MarkReprint = v("VATIndicator") == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("Y");
    return sdpc_PrintControl();
}

// The transaction type decides the route: listed POS types print as documents, DEBJ types as
// journals through a report, DEBP types as payments, and DEBRFN as a refund. Other types print
// nothing and return false.
bool TfrmDEB105::PrintTxan() {
    if (SelectedRow() < 0) return false;
    const ReportRunLock lock;
    if (acc_ReportRunRefused(lock, &StatusBar())) return false;
    if (!sfbrt_CheckUserAccess(QStringLiteral("DEB"), accright::kDebPrintTxan, QStringLiteral("Y"))) return false;
    const DebtorStatementLine l = selectedLine();
    const QString document = QStringLiteral("[") + l.txTp + QStringLiteral("] - ") + l.docNo;
    // A re-print that went out says so.
    const auto said = [this](bool printed, const QString& text) {
        if (printed) setStatus(QStringLiteral("Info"), text);
        return printed;
    };
    static const QStringList documents = {QStringLiteral("POSCSH"), QStringLiteral("POSASL"), QStringLiteral("POSCSR"), QStringLiteral("POSART"),
                                          QStringLiteral("POSVSA")};
    if (documents.contains(l.txTp)) return said(printDocument(l.txTp, l.docNo, false), QStringLiteral("Document Re-Printed : ") + document);
    if (l.txTp.left(4) == QLatin1String("DEBJ")) {
        if (!sg_AskYesNo(QStringLiteral("Journal Re-Print"), QStringLiteral(" Print Journal : ") + l.docNo + QStringLiteral(" ?"))) return false;
        ReportRequest r = sr_SessionRequest(QStringLiteral("DEB"), QStringLiteral("DEB050"));
        // The condition goes into the report as SQL text, so each value passes through sg_Quoted
        // to become a literal. The columns are named through T0, the alias the report's query has
        // to use.
        r.where[0] = QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gDebtorBranch) +
                     QStringLiteral(" AND T0.Account = ") + sg_Quoted(edAccount->text().trimmed()) + QStringLiteral(" AND T0.DocNo = ") +
                     sg_Quoted(l.docNo);
        r.account = edAccount->text().trimmed();
        r.docNo = l.docNo;
        return said(sr_PrintRequest(r).ok(), QStringLiteral("Journal Re-Printed : ") + l.docNo);
    }
    if (l.txTp.left(4) == QLatin1String("DEBP")) return said(printDocument(l.txTp, l.docNo, true), QStringLiteral("Payment Re-Printed : ") + l.docNo);
    if (l.txTp == QLatin1String("DEBRFN")) {
        rep_DEB105RB_Branch = l.sourceBranch;
        // A refund line is DEBRFN in the debtors ledger, but its document is looked up as type
        // POSCOP in the branch the line came from.
        rep_DEB105RB_TxTp = QStringLiteral("POSCOP");
        rep_DEB105RB_DocNo = l.docNo;
        return said(repDEB105RB::sp_PrintControl(), QStringLiteral("Refund Re-Printed : ") + l.docNo);
    }
    return false;
}

// Applies an action's change; says on the status bar what came of it.
bool TfrmDEB105::apply(const LedgerPlan& plan, const QString& done, const QString& failed) {
    // A refused plan is never applied; its reason follows the failure text, as in "Transaction NOT
    // Deleted : reason".
    if (plan.refused()) {
        setStatus(QStringLiteral("Error"), failed + QStringLiteral(" : ") + plan.refusal);
        return false;
    }
    const LedgerOutcome outcome = acc_ApplyLedgerChange(plan.change);
    if (!outcome.applied()) {
        setStatus(QStringLiteral("Error"), failed + (outcome.message.isEmpty() ? QString() : QStringLiteral(" : ") + outcome.message));
        return false;
    }
    // An empty text lets a caller report success in its own way.
    if (!done.isEmpty()) setStatus(QStringLiteral("Info"), done);
    return true;
}

bool TfrmDEB105::DeleteTransaction() {
    // Tested here as well as in PopupActions, because the action's key works without the menu.
    if (!acc_IsAdministrator(gUserSuperCardNo.trimmed())) return false;
    const DebtorStatementLine l = selectedLine();
    if (l.recID == 0) return false;
    if (!acc_CheckRight(QStringLiteral("DEB"), accright::kDebCorrectTxan)) return false;
    if (!sg_AskYesNo(QStringLiteral("Txan Maintenance"), QStringLiteral("Clear Txan ?"))) return false;
    const ToolSession s = acc_ToolSession();
    DebtorDeletion read;
    try {
        // What the deletion needs is read first, and the plan is made from it. If the read fails,
        // nothing has been changed yet.
        read = dsa_ReadDeletion(s, edAccount->text().trimmed(), l.recID);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTxan :-") + kCR + e.message(), kProgram,
                     QStringLiteral("dxClearTxan"));
        return false;
    }
    const bool done = apply(dsa_DeleteTransaction(s, read, edAPFrom->text().toInt()),
                            QStringLiteral("Transaction Deleted : [") + l.txTp + QStringLiteral("] - ") + l.docNo,
                            QStringLiteral("Transaction NOT Deleted"));
    // Set only when the deletion was applied. The reload below runs either way, so the window
    // shows the ledger as it now stands.
    if (done) gRefreshEnquiry = 1;
    reloadGrid();
    return done;
}

bool TfrmDEB105::RecalculateBalance() {
    if (!acc_CheckRight(QStringLiteral("DEB"), accright::kDebRecalcBalance)) return false;
    if (!sg_AskYesNo(QStringLiteral("Account Balance Utility"), QStringLiteral("Re-Calculate Closing Balance ?"))) return false;
    const bool done = apply(dsa_Recalculate(acc_ToolSession(), edAccount->text().trimmed(), edAPFrom->text().toInt()),
                            QStringLiteral("Closing Balance Re-Calculated"), QStringLiteral("Closing Balance NOT Re-Calculated"));
    // Shows the work table again without reading the ledger lines anew, unlike reloadGrid.
    showLines();
    return done;
}

bool TfrmDEB105::Retransmit() {
    const DebtorStatementLine l = selectedLine();
    // The opening line and an empty selection have no document to send again.
    if (SelectedRow() < 0 || l.txTp == QLatin1String("OBAL") || l.txTp.isEmpty()) return false;
    if (!acc_CheckRight(QStringLiteral("DEB"), accright::kDebRetransmit)) return false;
    if (!sg_AskYesNo(QStringLiteral("Re-Transmission"), QStringLiteral("Re-Transmit Document ?"))) return false;
    // The message only for a trigger that was written.
    if (!apply(dsa_Retransmit(acc_ToolSession(), edAccount->text().trimmed(), l), QStringLiteral("Transmission Trigger Created"),
               QStringLiteral("Transmission Trigger NOT Created")))
        return false;
    sg_ShowMessage(QStringLiteral("Transmission Trigger Created"), 0);
    return true;
}

// Rebuilds the aged balance from the account's first period in the ledger up to the To period on
// the form. It works on the whole account, so no line need be selected.
bool TfrmDEB105::NewBalance() {
    if (!acc_CheckRight(QStringLiteral("DEB"), accright::kDebRecalcBalance)) return false;
    const QString account = edAccount->text().trimmed();
    int minAP = 0;
    try {
        minAP = deb105_FirstPeriod(acc_ToolSession(), account);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTxan :-") + kCR + e.message(), kProgram,
                     QStringLiteral("NewBalance"));
        return false;
    }
    const int to = edAPTo->text().toInt();
    return apply(dsa_NewBalance(acc_ToolSession(), account, minAP, to), QStringLiteral("Aged Balance Re-Built for Period ") + QString::number(to),
                 QStringLiteral("Aged Balance NOT Re-Built for Period ") + QString::number(to));
}

bool TfrmDEB105::MovePanelShown() const { return pnlMove_->isVisibleTo(const_cast<TfrmDEB105*>(this)); }

// Only fills and opens the panel for a line whose type may move; the ledger is not changed until
// MoveDocument runs.
void TfrmDEB105::MoveToBranch() {
    const DebtorStatementLine l = selectedLine();
    if (SelectedRow() < 0 || !dsa_CanMove(l.txTp)) return;
    QString desc;
    sld_GetTxDesc(l.txTp, desc);
    edMoveTxTp->setText(desc);
    edMoveDocNo->setText(l.docNo);
    edMoveDocDate->setText(l.tranDate);
    // The amount is taken from the side the line is on: a debit of 0 with a credit of 250 shows
    // 250.
    edMoveAmount->setText(sg_FormatNumber(l.debit > 0 ? l.debit : l.credit, 2));
    cmbMoveBranch->clear();
    try {
        sld_LoadCombo(QStringLiteral("SYSBRANCH"), *cmbMoveBranch, QStringLiteral("N"));
    } catch (const std::exception& e) {
        // The panel still opens when the branches cannot be loaded, with the reason on the status
        // bar.
        setStatus(QStringLiteral("Error"), QString::fromUtf8(e.what()));
    }
    pnlMove_->setVisible(true);
    cmbMoveBranch->setFocus();
}

void TfrmDEB105::CancelMove() {
    pnlMove_->setVisible(false);
    Grid().setFocus();
}

// Reads the line from the grid again when the button is pressed; the panel's fields are for
// display. A refusal or a declined question leaves the panel open for another choice, while an
// attempted move closes it whether or not it succeeded.
bool TfrmDEB105::MoveDocument() {
    const DebtorStatementLine l = selectedLine();
    if (!MovePanelShown() || !dsa_CanMove(l.txTp)) return false;
    // Branch entries have the form "code - name": the code before the dash drives the move, and
    // the name after it is used in the question.
    const QString destination = sg_GetCode(cmbMoveBranch->currentText(), QStringLiteral("-"));
    const QString name = sg_GetTextAfter(cmbMoveBranch->currentText(), QStringLiteral("-"));
    if (destination == gDebtorBranch) {
        sg_ShowError(QStringLiteral("105-008"), QStringLiteral("Destination Beranch CANNOT be the same and the Current Branch"), kProgram,
                     QStringLiteral("RoutineName"));
        return false;
    }
    if (!acc_CheckRight(QStringLiteral("DEB"), accright::kDebMoveBranch)) return false;
    const QString account = edAccount->text().trimmed();
    const ToolSession s = acc_ToolSession();
    QString refusal, failedTable;
    try {
        // The check is handed failedTable so that, if a read throws, the message below can name
        // the table concerned. An empty refusal means the destination can take the document.
        refusal = dsa_CheckToBranchDocument(s, account, destination, l.txTp, l.docNo, &failedTable);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + failedTable + QStringLiteral(" :-") + kCR + e.message(),
                     kProgram, QStringLiteral("Check_ToBranch_Document"));
        return false;
    }
    if (!refusal.isEmpty()) {
        sg_ShowError(QStringLiteral("105-009"), refusal, kProgram, QStringLiteral("btnMoveClick"));
        return false;
    }
    // Asked last, so the user confirms only a move that has passed the branch, right and
    // destination checks.
    if (!sg_AskYesNo(QStringLiteral("Move Document"), QStringLiteral("Move Document : ") + l.docNo + QStringLiteral(" to ") + name)) return false;
    const bool done = apply(dsa_MoveToBranch(s, account, l, destination),
                            QStringLiteral("Document : ") + l.docNo + QStringLiteral(" Moved to Branch : ") + destination,
                            QStringLiteral("Document NOT Moved"));
    if (done) gRefreshEnquiry = 1;
    pnlMove_->setVisible(false);
    reloadGrid();
    return done;
}

BRT_TOOL_FORM(TfrmDEB105)

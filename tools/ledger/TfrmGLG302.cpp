/*
 * Shows the posted lines of one general-ledger trace in a grid and runs the reversal, the
 * administrator's clearing and the print on it. The constructor takes the opener's choice from the
 * global return variables, the first show calls FormShow, and Load fills the grid and sets the
 * branch and reversal state the actions rely on. The reversal and the clearing ask a glg302_
 * routine for a plan, stop if it is refused, and otherwise hand its change to
 * acc_ApplyLedgerChange. Row numbers passed between the methods are positions in the filtered
 * grid, which Value and line turn into result-set rows.
 */
#include "tools/ledger/TfrmGLG302.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/SysLoadData.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/SysFuncUi.h"
#include "core/ui/TfrmBRT710.h"
#include "reporting/lookups/SysGLG.h"
#include "reporting/run/ReportRunLock.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/run/SysReport.h"
#include "reporting/run/SysTempTables.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/ToolFormParts.h"
#include "ui_TfrmGLG302.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QToolButton>

namespace {

const QString kProgram = QStringLiteral("GLG302");
const QString kReversalTitle = QStringLiteral("Transaction Reversal");

// The print tables: the ledger's columns as the report reads them.
std::vector<WorkColumn> printColumns(bool detail) {
    std::vector<WorkColumn> c = {
        {"CO", "C", 10},        {"GLAccNo", "I", 0},     {"GLSubAccNo", "I", 0},   {"GLTrace", "I", 0},     {"AP", "I", 0},
        {"TranDate", "C", 10},  {"TxTp", "C", 6},        {"Details", "C", 100},    {"Debit", "F", 0},       {"Credit", "F", 0},
        {"Amount", "F", 0},     {"DrCr", "C", 1},        {"SourceBranch", "C", 10}, {"Remarks", "C", 50},   {"Account", "C", 20},
        {"DocNo", "C", 20},     {"Ref1", "C", 50},       {"Ref2", "C", 50},        {"Ref3", "C", 50},
    };
    // The account name exists in the detail table only and sits between Ref3 and DTODate.
    // PrintTrace builds its rows by walking this same list, so names and values stay in step
    // whichever way the flag is set.
    if (detail) c.push_back({"GLAccName", "C", 50});
    for (const WorkColumn& w : std::vector<WorkColumn>{{"DTODate", "C", 10},    {"DTOTime", "C", 8},      {"DTOUser", "C", 10},
                                                       {"DTOMacID", "C", 20},   {"DocTxTp", "C", 6},      {"CostCenter", "C", 10},
                                                       {"Reversal", "C", 1},    {"Recon", "C", 1},        {"ReconDate", "C", 10},
                                                       {"PostingDate", "C", 10}, {"VATCode", "C", 10},    {"VATAmount", "F", 0},
                                                       {"ReconNo", "I", 0}})
        c.push_back(w);
    return c;
}


}  // namespace

TfrmGLG302::TfrmGLG302(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TfrmGLG302>()) {
    // The opener's trace, period, branch and type, taken as the window is made.
    openTrace_ = gRetInteger[1];
    sAP = gRetInteger[2];
    // "*ALL*" and a blank branch both end up as an empty string, which FormShow takes to mean that
    // the opener fixed no branch.
    sSourceBranch = gRetText[1].trimmed() == QLatin1String("*ALL*") ? QString() : gRetText[1].trimmed();
    sTxTp = gRetText[2].trimmed();
    // Must come after the reads above, since the return variables are shared by the whole program
    // and are wiped here.
    sg_ClearReturnVars(QString());
    ui->setupUi(this);
    if (!gNewFormTitle.trimmed().isEmpty()) setWindowTitle(gNewFormTitle);
    acc_SetUpToolWindow(this, ui->StatusBar1, kProgram);
    ui->lblReversal->hide();
    ui->cxGrid1->setScreenId(kProgram);
    ui->cxGrid1->setFooterSums({QStringLiteral("Debit"), QStringLiteral("Credit")});
    ui->cxGrid1->setFooter(QStringLiteral("Description"), GridFooterKind::Text, QStringLiteral("Posting Total"));
    // In a Qt mask 0 allows a digit without requiring it, so a partly typed date can still leave
    // the box; the mask fixes the layout, not the validity.
    ui->edTranDate->setInputMask(QStringLiteral("0000/00/00;_"));
    ui->pnlUpdate->hide();
    ui->pnlChangeDate->hide();
    connect(ui->acExit, &QAction::triggered, this, [this] { EscapeKey(); });
    connect(ui->acReverseEntry, &QAction::triggered, this, [this] { ReverseEntry(); });
    connect(ui->acPrintTrace, &QAction::triggered, this, [this] { PrintTrace(); });
    connect(ui->acDeleteTrace, &QAction::triggered, this, [this] { ClearTrace(); });
    // The row is looked up when the action fires, not when it is connected, so it follows the
    // selection of that moment.
    connect(ui->acRemoveVAT, &QAction::triggered, this, [this] { RemoveVAT(SelectedRow()); });
    connect(ui->acChangeGLAccNo, &QAction::triggered, this, [this] { OpenLineDetail(); });
    connect(ui->acChangeDate, &QAction::triggered, this, [this] { OpenChangeDate(); });
    connect(ui->acChangeBranch, &QAction::triggered, this, [this] { ChangeBranchItem(); });
    connect(ui->acUpdateBranch, &QAction::triggered, this, [this] {
        ChangeBranch(SelectedRow(), sg_GetCode(ui->cmbBranch->currentText(), QStringLiteral("-"), QStringLiteral("Y")).trimmed());
    });
    connect(ui->acViewAudit, &QAction::triggered, this, [this] { ViewAudit(); });
    // Choosing a branch in the enabled box starts the branch update.
    connect(ui->cmbBranch, &QComboBox::activated, this, [this] { branchChosen(); });
    connect(ui->btnPickAccount, &QToolButton::clicked, this, [this] {
        // The look-up returns its choice in the shared return variables, so they are read at once.
        // A cancelled look-up leaves both boxes as they were, and focus goes back to the account
        // box either way.
        if (glg_SelectAccount(QString(), QString())) {
            ui->edGLAccNo->setText(QString::number(gRetInteger[1]));
            ui->edGLAccName->setText(gRetText[1]);
        }
        ui->edGLAccNo->setFocus();
    });
    // Qt emits editingFinished on Enter as well as when focus leaves the box, so accountLeft has
    // to cope with being called from both.
    connect(ui->edGLAccNo, &QLineEdit::editingFinished, this, [this] { accountLeft(); });
    connect(ui->btnUpdate, &QPushButton::clicked, this, [this] { UpdateLineDetail(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] {
        ui->pnlUpdate->hide();
        ui->cxGrid1->setFocus();
    });
    connect(ui->btnDateUpdate, &QPushButton::clicked, this, [this] { UpdateDate(); });
    connect(ui->btnDateCancel, &QPushButton::clicked, this, [this] {
        ui->pnlChangeDate->hide();
        ui->cxGrid1->setFocus();
    });
}

// Defined here because deleting the unique_ptr's Ui object needs the complete class, which
// ui_TfrmGLG302.h provides.
TfrmGLG302::~TfrmGLG302() = default;

// Qt sends a show event each time the window is shown again, so shown_ keeps the first-time set-up
// from running twice and resetting the branch box.
void TfrmGLG302::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    sg_AddWindowMenuItem(this, QStringLiteral("Technical Reference"), [] { sfbrt_ShowFormHelp(kProgram); });
    if (!shown_) FormShow();
}

void TfrmGLG302::toolbarKeyPress(QObject*, int key) {
    // Restore reads the trace again from the database; keys other than restore and export are left
    // to the grid itself.
    if (key == kKeyGridRestore) Load();
    else if (key == kKeyGridExcel) sfbrt_ExportGridToExcel(*ui->cxGrid1, kProgram);
    else ui->cxGrid1->handleToolbarKey(key);
}

BrtGrid& TfrmGLG302::Grid() const { return *ui->cxGrid1; }
QLineEdit* TfrmGLG302::AccountEdit() const { return ui->edGLAccNo; }
QLineEdit* TfrmGLG302::AccountNameEdit() const { return ui->edGLAccName; }
QLineEdit* TfrmGLG302::NewDateEdit() const { return ui->edTranDate; }
BrtComboBox* TfrmGLG302::VATCodeBox() const { return ui->cmbVATCode; }
BrtComboBox* TfrmGLG302::BranchBox() const { return ui->cmbBranch; }
bool TfrmGLG302::BranchBoxEnabled() const { return ui->cmbBranch->isEnabled(); }

// Gives the selected line's position among the filtered rows, not its index in the result set.
// With filtered rows 4, 7, 9 and data row 7 current, the answer is 1. When the current row is not
// among them the answer is 0, the same as for the first row, so callers that need a line must
// check RowCount first.
int TfrmGLG302::SelectedRow() const {
    const std::vector<int> rows = ui->cxGrid1->filteredRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == ui->cxGrid1->currentDataRow()) return int(i);
    return 0;
}

// Takes a position in the filtered grid and refuses one outside it, leaving the selection alone.
bool TfrmGLG302::SelectRow(int row) {
    if (row < 0 || row >= RowCount()) return false;
    QAbstractItemModel* m = ui->cxGrid1->view()->model();
    ui->cxGrid1->view()->setCurrentIndex(m->index(row, 0));
    return true;
}

// Read back from the box that FormShow fills; text that is not a number gives 0.
int TfrmGLG302::trace() const { return ui->edGLTrace->text().toInt(); }

QString TfrmGLG302::StatusText() const { return acc_StatusText(ui->StatusBar1, 1); }

void TfrmGLG302::setStatus(const QString& kind, const QString& text) { sg_SetStatusPanel(kind, text, ui->StatusBar1, 1); }

bool TfrmGLG302::ReversedShown() const { return reversed_; }

// isHidden tells whether the utilities themselves were hidden, so the answer does not depend on
// the window being on screen, as isVisible would.
bool TfrmGLG302::UtilitiesShown() const { return !ui->dxUtilities->isHidden(); }

// Before the first load the grid has no data model, which counts as no rows.
int TfrmGLG302::RowCount() const { return ui->cxGrid1->dataModel() ? int(ui->cxGrid1->filteredRows().size()) : 0; }

QVariant TfrmGLG302::Value(int row, const QString& column) const {
    const std::vector<int> rows = ui->cxGrid1->filteredRows();
    // A row outside the filtered grid gives an invalid QVariant, which reads as empty text or 0 in
    // the callers.
    if (row < 0 || row >= int(rows.size())) return {};
    return ui->cxGrid1->dataModel()->resultSet().value(rows[size_t(row)], column);
}

RowImage TfrmGLG302::line(int row) const {
    const std::vector<int> rows = ui->cxGrid1->filteredRows();
    if (row < 0 || row >= int(rows.size())) return {};
    RowImage l = RowImage::of(ui->cxGrid1->dataModel()->resultSet(), rows[size_t(row)]);
    // The grid shows the VAT code as "[code] : rate%"; the line holds the code.
    const QString shown = l.text(QStringLiteral("VATCode"));
    // Undoes the display text that Load writes: "[S1] : 15%" is cut at the bracket to "[S1", and
    // dropping the first character leaves "S1". Without this, a correction would compare the
    // ledger's code with the display text and find a difference.
    if (shown.startsWith(QLatin1Char('['))) l.set(QStringLiteral("VATCode"), shown.section(QLatin1Char(']'), 0, 0).mid(1));
    return l;
}

void TfrmGLG302::FormShow() {
    // Set before anything else so that another show event during the load does not start the
    // set-up again.
    shown_ = true;
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    ui->edGLTrace->setText(QString::number(openTrace_));
    // Marks the time during which the code, not the user, is filling and positioning the branch
    // box; it is lowered only once the branch is settled.
    fillingBranches_ = true;
    try {
        sld_LoadCombo(QStringLiteral("SYSBranch"), *ui->cmbBranch, QStringLiteral("N"), QStringLiteral("Y"));
    } catch (const std::exception&) {
    }
    // Stays -1 when the opener's branch is not in the list, or the list could not be loaded. The
    // box then shows no selection, but sSourceBranch keeps what the opener gave.
    int item = -1;
    for (int i = 0; i < ui->cmbBranch->count() && !sSourceBranch.isEmpty(); ++i)
        if (sg_GetCode(ui->cmbBranch->itemText(i), QStringLiteral("-"), QStringLiteral("Y")).trimmed() == sSourceBranch) item = i;
    if (!sSourceBranch.isEmpty()) {
        ui->cmbBranch->setCurrentIndex(item);
        // A branch fixed by the opener locks the box; with no branch given it stays open and
        // starts at its first entry.
        ui->cmbBranch->setEnabled(false);
    } else if (ui->cmbBranch->count()) {
        ui->cmbBranch->setCurrentIndex(0);
        sSourceBranch = sg_GetCode(ui->cmbBranch->itemText(0), QStringLiteral("-"), QStringLiteral("Y")).trimmed();
    }
    fillingBranches_ = false;
    ui->cxGrid1->setPrintTitle(QStringLiteral("GLG302 - GL Transaction Trace Details : ") + ui->edGLTrace->text());
    Load();
}

// The one filter shared by Load, the reversal and the print, so that all three work on the same
// period and type.
TraceView TfrmGLG302::view() const { return {trace(), sAP, sTxTp}; }

// Returns false only when the read fails. A trace without lines still succeeds, but leaves before
// the branch, the reversal flag and the actions are set, since those come from the first line.
bool TfrmGLG302::Load() {
    brt::db::ResultSet rs;
    try {
        glg302_ReadShownLines(acc_ToolSession(), view(), &rs);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("302-001"), QStringLiteral("SQL Error on Table: GLGAccTxans :-") + kCR + e.message(), kProgram,
                     QStringLiteral("ExtractData"));
        return false;
    }
    // The VAT code as "[code] : rate%", blank without a code.
    const int vatColumn = rs.indexOf(QStringLiteral("VATCode"));
    // Rewrites the code before the grid receives the result set, so code "S1" with a rate shown as
    // 15 becomes "[S1] : 15%". A change to this format must be matched in line, which takes the
    // code back out. The loop is skipped when the column is absent.
    for (int r = 0; r < rs.rowCount() && vatColumn >= 0; ++r) {
        const QString code = rs.value(r, vatColumn).toString().trimmed();
        if (!code.isEmpty())
            rs.setValue(r, vatColumn, QStringLiteral("[") + code + QStringLiteral("] : ") +
                                          sld_ShortNumber(sfbrt_GetVATRate(code, QString())) + QLatin1Char('%'));
    }
    BrtGrid* grid = ui->cxGrid1;
    grid->setResultSet(rs);
    // The trace's columns in their order; the rest of the line stays hidden.
    const QStringList shown = {"TranDate", "TxTp",    "GLAccNo",   "Description", "Debit",      "Credit",  "Details", "SourceBranch",
                               "Remarks",  "Ref1",    "VATCode",   "VATAmount",   "ControlAcc", "DTODate", "DTOTime", "DTOUser"};
    // Hidden columns remain in the result set, so Value can still read RecID, which the print
    // needs to find its line.
    for (const brt::db::ColumnDef& c : rs.columns()) grid->setColumnVisible(c.name, shown.contains(c.name, Qt::CaseInsensitive));
    for (int i = 0; i < shown.size(); ++i) grid->moveColumn(shown[i], i);
    const std::pair<const char*, const char*> captions[] = {
        {"TranDate", "Date"},          {"TxTp", "Txan.Type"},          {"GLAccNo", "GL.Account"},         {"Ref1", "Reference #1"},
        {"SourceBranch", "Source Branch"}, {"ControlAcc", "Control Acc"}, {"DTODate", "TimeStamp: Date"}, {"DTOTime", "TimeStamp: Time"},
        {"DTOUser", "TimeStamp: User"},
    };
    for (const auto& [name, caption] : captions) grid->setCaption(QLatin1String(name), QLatin1String(caption));
    if (rs.rowCount() == 0) return true;
    // The posted branch of the first line replaces whatever FormShow chose, so from here on
    // sSourceBranch describes the trace itself.
    sSourceBranch = rs.value(0, QStringLiteral("SourceBranch")).toString().trimmed();
    // The first line's flag stands for the whole trace and decides the label, the utilities and
    // the two actions below.
    reversed_ = rs.value(0, QStringLiteral("Reversal")).toString() == QLatin1String("Y");
    ui->lblReversal->setVisible(reversed_);
    ui->dxUtilities->setVisible(!reversed_);
    // Set from the flag in both directions, so a reload that finds an unreversed trace enables
    // them again.
    for (QAction* a : {ui->acReverseEntry, ui->acChangeGLAccNo}) a->setEnabled(!reversed_);
    grid->setFocus();
    return true;
}

// Runs the cheap checks and the questions first, then reads the lines, tries the plan, draws a
// trace number, and only then builds and applies the real change. Each step that fails returns
// false and leaves the window open; success closes it.
bool TfrmGLG302::ReverseEntry() {
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    // A reversed trace (and a reversal) offers no reversal.
    if (reversed_) return false;
    if (RowCount() == 0) {
        setStatus(QStringLiteral("Error"), QStringLiteral("Nothing to Reverse on Trace ") + ui->edGLTrace->text());
        return false;
    }
    for (int r = 0; r < RowCount(); ++r)
        if (Value(r, QStringLiteral("ControlAcc")).toString() == QLatin1String("Y")) {
            setStatus(QStringLiteral("Error"), QStringLiteral("Cannot Reverse Entry that contains a CONTROL Account"));
            return false;
        }
    const int n = trace();
    bool intoCurrent = false;
    // The first line's date speaks for the whole trace. If its period is closed, the user may send
    // the reversal into the current period, and answering No ends it with nothing changed.
    if (!sld_ValidAP(Value(0, QStringLiteral("TranDate")).toString())) {
        if (!sg_AskYesNo(kReversalTitle, QStringLiteral("The Period for the above transaction is closed ") + kCR +
                                             QStringLiteral("Do You Wish to Reverse It into the Current Period ?")))
            return false;
        intoCurrent = true;
    }
    if (!sg_AskYesNo(kReversalTitle, QStringLiteral("REVERSE Transaction ?"))) return false;
    // The lines shown, read again: the load's filter, so a trace opened for
    // any period reverses what it shows.
    std::vector<RowImage> lines;
    try {
        lines = glg302_ReadShownLines(acc_ToolSession(), view());
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("302-006"), QStringLiteral("SQL Error on Table: GLGAccTxans :-") + kCR + e.message(), kProgram, kProgram);
        return false;
    }
    // Checked before a number is drawn for it.
    const LedgerPlan check = glg302_ReverseEntry(acc_ToolSession(), n, lines, 1, intoCurrent);
    // The plan was built with 1 in place of the new trace number, and only its refusal is used. A
    // reversal that the rules forbid therefore uses up no number.
    if (check.refused()) {
        setStatus(QStringLiteral("Error"), check.refusal);
        return false;
    }
    try {
        // A failure and a result that is not a number both end as 0, which the check below
        // reports, so no reversal is posted under trace 0.
        sGLTrace = sld_GenerateDocNo(gCO, gLedgerBranch, QStringLiteral("GLG"), QStringLiteral("GLGTRC")).toInt();
    } catch (const std::exception&) {
        sGLTrace = 0;
    }
    if (sGLTrace == 0) {
        sg_ShowError(QStringLiteral("302-005"), QStringLiteral("Error Generating GL Trace Number"), kProgram,
                     QStringLiteral("dxReverseEntryClick"));
        return false;
    }
    // The same lines go into the real plan as into the trial one, now with the drawn number.
    // Applying it can still be refused, for instance when another user has reversed a line since
    // it was read.
    const LedgerOutcome done = acc_ApplyLedgerChange(glg302_ReverseEntry(acc_ToolSession(), n, lines, sGLTrace, intoCurrent).change);
    if (!done.applied()) {
        if (done.state == LedgerOutcome::State::Refused) setStatus(QStringLiteral("Error"), done.message);
        return false;
    }
    gRefreshEnquiry = 1;
    sg_ShowMessage(QStringLiteral("Transaction Reversed") + kCR + QStringLiteral("New Trace Number : ") + QString::number(sGLTrace));
    close();
    return true;
}

bool TfrmGLG302::ClearTrace() {
    // Both the supervisor flag and the administrator's card are required; without either one the
    // action ends without a message.
    if (gUserSupervisor != QLatin1String("Y") || !acc_IsAdministrator(gUserSuperCardNo)) return false;
    if (!sg_AskYesNo(QStringLiteral("Administrator Utility"), QStringLiteral("Clear Transaction ?"))) return false;
    const QString n = QString::number(trace());
    int lines = 0;
    try {
        lines = glg302_CountLines(acc_ToolSession(), trace());
    } catch (const brt::db::DbError&) {
    }
    const LedgerPlan plan = glg302_ClearTrace(acc_ToolSession(), trace(), lines);
    if (plan.refused()) return false;
    if (!acc_ApplyLedgerChange(plan.change).applied()) return false;
    // Repeats the new code for the user, cut to ten characters: company "ABC" gives "XABC", while
    // a ten-character "ABCDEFGHIJ" gives "XABCDEFGHI" and loses its last letter.
    sg_ShowMessage(QStringLiteral("Trace: ") + n + QStringLiteral(" Company Code SET TO ") + (QStringLiteral("X") + gCO).left(10));
    close();
    return true;
}

// Copies the selected line into a header table and the shown lines into a detail table, then runs
// the report over both. The lock is a local object, so it lasts until the method returns by
// whichever path.
bool TfrmGLG302::PrintTrace() {
    const ReportRunLock lock;
    if (acc_ReportRunRefused(lock, ui->StatusBar1)) return false;
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    if (RowCount() == 0) {
        setStatus(QStringLiteral("Error"), QStringLiteral("Unable to print. The data grid is empty."));
        return false;
    }
    if (!sg_ConfirmPrint(QStringLiteral("Print GL Trace List ?"))) return false;
    WindowWorkTable hdr(QStringLiteral("GLG302HDR"), printColumns(false)), det(QStringLiteral("GLG302DET"), printColumns(true));
    if (!hdr.Create() || !det.Create()) return false;
    const int row = SelectedRow();
    std::vector<RowImage> current, shown;
    try {
        // Both reads go back to the ledger instead of the grid, so the print gets the plain VAT
        // code and not the grid's display text. With no line selected, SelectedRow gives 0 and the
        // header comes from the first row.
        current = glg302_ReadLine(acc_ToolSession(), Value(row, QStringLiteral("RecID")).toInt());
        shown = glg302_ReadShownLines(acc_ToolSession(), view());
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("302-007"), QStringLiteral("SQL Error on Table: GLGAccTxans :-") + kCR + e.message(), kProgram,
                     QStringLiteral("PrintReport"));
        return false;
    }
    // The selected line may have gone since the grid was loaded; without it there is no header row
    // to print.
    if (current.empty()) return false;
    // Taken once, so that all the rows of one print carry the same date and time.
    const QString date = sg_GetDate(0), time = sg_GetTime();
    // Each row carries its line's own values (its reversal and reconciliation
    // flags and its VAT included), the print's stamps in place of the line's.
    const auto values = [&](const RowImage& l, bool detail) {
        std::vector<QVariant> v;
        // Follows the column list the table was created from, so the values arrive in column
        // order. A column added to printColumns needs either a field of that name on the line or a
        // case of its own here.
        for (const WorkColumn& c : printColumns(detail)) {
            const QString name = QLatin1String(c.name);
            if (name == QLatin1String("GLAccName")) v.push_back(l.value(QStringLiteral("Description")));
            else if (name == QLatin1String("GLAccNo")) v.push_back(l.value(name).toLongLong());
            else if (name == QLatin1String("DTODate")) v.push_back(date);
            else if (name == QLatin1String("DTOTime")) v.push_back(time);
            else if (name == QLatin1String("DTOUser")) v.push_back(gUserCode);
            else if (name == QLatin1String("DTOMacID")) v.push_back(gMacID);
            else v.push_back(l.value(name));
        }
        return v;
    };
    hdr.AddRow(values(current.front(), false));
    for (const RowImage& l : shown) det.AddRow(values(l, true));
    // Both tables must be written out before the request below is run, because the report selects
    // its data from them.
    if (!hdr.Flush() || !det.Flush()) return false;
    ReportRequest r = sr_SessionRequest(QStringLiteral("GLG"), QStringLiteral("GLG302R"));
    r.data[0] = ReportDataSource::select(QStringLiteral("SELECT * FROM ") + hdr.Name());
    // RecID is not in printColumns, so it is the work table's own column; ordering by it is what
    // fixes the sequence of the printed lines.
    r.data[1] = ReportDataSource::select(QStringLiteral("SELECT * FROM ") + det.Name() + QStringLiteral(" ORDER BY RecID"));
    r.docNo = ui->edGLTrace->text();
    r.title = QStringLiteral("GL Transaction Trace ") + ui->edGLTrace->text();
    // A blank output type keeps the one the session request came with.
    if (!gOutPutType.trimmed().isEmpty()) r.outputType = gOutPutType;
    // Emptied before the run so that LastPdf cannot return an earlier print's path if this one
    // does not finish.
    lastPdf_ = QString();
    const ReportResult done = sr_PrintRequest(r);
    lastPdf_ = done.pdfPath;
    return done.ok();
}

QString TfrmGLG302::LastPdf() const { return lastPdf_; }

BRT_TOOL_FORM(TfrmGLG302)

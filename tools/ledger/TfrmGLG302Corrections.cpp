// The corrections of the posting trace in the window: the right, the
// question, the panels of "Change Line Detl." and "Change Date", the branch
// box of "Change Branch"; the changes themselves are the routines of
// GLTraceCorrections.h.
#include "tools/ledger/TfrmGLG302.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysAudit.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/db/DbError.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/lookups/SysGLG.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/ToolFormParts.h"
#include "ui_TfrmGLG302.h"

#include <QLineEdit>

namespace {

const QString kForm = QStringLiteral("GLG302");
const QString kError = QStringLiteral("Error");

}  // namespace

// The four corrections ask for the right only once their plan is neither refused nor empty, so a
// user without it still learns first why a line cannot be corrected. Without the right nothing is
// written.
bool TfrmGLG302::correctionAllowed() {
    if (acc_CheckRight(QStringLiteral("GLG"), accright::kGlgCorrectTrace)) return true;
    setStatus(kError, QStringLiteral("No Access to correct General Ledger Transactions"));
    return false;
}

// Opening a panel or the branch box reads the facts, and the correction itself reads them again,
// so its checks do not rest on what was true when the panel was opened.
bool TfrmGLG302::facts(TraceFacts& f) {
    QString failed;
    try {
        // When the read throws, f keeps its old content and `failed` carries the name of the table
        // for the message below.
        f = glg302_ReadTrace(acc_ToolSession(), trace(), &failed);
        return true;
    } catch (const brt::db::DbError& e) {
        // The table that failed picks both the error number and the routine name: "SysTxTp" gives
        // 302-003 and Verify_Journal. Any other name, an empty one included, falls to 302-004 and
        // Verify_TxanLines, so the two chains must be kept in step.
        const QString number = failed == QLatin1String("GLGCBTxTp") ? QStringLiteral("302-002")
                               : failed == QLatin1String("SysTxTp") ? QStringLiteral("302-003")
                                                                    : QStringLiteral("302-004");
        const QString routine = failed == QLatin1String("GLGCBTxTp") ? QStringLiteral("Verify_GLGCBTxTp")
                                : failed == QLatin1String("SysTxTp") ? QStringLiteral("Verify_Journal")
                                                                     : QStringLiteral("Verify_TxanLines");
        sg_ShowError(number, QStringLiteral("SQL Error on Table: ") + failed + QStringLiteral(" :-") + kCR + e.message(), kForm, routine);
        return false;
    }
}

// The one way a correction reaches the database. The corrections also call it with a refused or
// empty plan, just to show the refusal: it then returns false before any write.
bool TfrmGLG302::apply(const LedgerPlan& plan, const QString& done) {
    if (plan.refused()) {
        setStatus(kError, plan.refusal);
        return false;
    }
    // Nothing to change is not an error: no message is set, and the false keeps the caller from
    // reloading or closing.
    if (plan.change.isEmpty()) return false;
    const LedgerOutcome outcome = acc_ApplyLedgerChange(plan.change);
    if (!outcome.applied()) {
        // Only the text before the first carriage return is kept, cut at 120 characters, so a
        // server message of several lines fits the status panel.
        setStatus(kError, QStringLiteral("The Correction was NOT Saved: ") + outcome.message.section(QLatin1Char('\r'), 0, 0).left(120));
        return false;
    }
    // Raised only after a successful write; a refused or failed correction leaves it as it was.
    gRefreshEnquiry = 1;
    if (!done.isEmpty()) setStatus(QStringLiteral("Info"), done);
    return true;
}

bool TfrmGLG302::RemoveVAT(int row) {
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    if (row < 0 || row >= RowCount()) return false;
    TraceFacts f;
    if (!facts(f)) return false;
    // The refusals first, then the right and the question.
    const LedgerPlan plan = glg302_RemoveVAT(acc_ToolSession(), line(row), f);
    // In both cases apply returns false without writing, so the user is never asked to confirm a
    // correction that cannot be made.
    if (plan.refused() || plan.change.isEmpty()) return apply(plan, QString());
    if (!correctionAllowed()) return false;
    if (!sg_AskYesNo(QStringLiteral("Remove VAT"), QStringLiteral("Remove the VAT Line ?"))) return false;
    if (!apply(plan, QString())) return false;
    Load();
    // Set after Load, so that nothing the reload shows can cover the message.
    setStatus(QStringLiteral("Info"), QStringLiteral("VAT Line Removed from Trace : ") + QString::number(trace()));
    return true;
}

bool TfrmGLG302::ChangeBranchItem() {
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    // The prompt goes up before the checks, so a refusal found below takes its place.
    setStatus(QStringLiteral("Warn"), QStringLiteral("Change the SourceBranch for these Trace Lines"));
    const int row = SelectedRow();
    if (row < 0 || row >= RowCount()) return false;
    TraceFacts f;
    if (!facts(f)) return false;
    // No new branch is known yet, so only the line and the trace are judged here. ChangeBranch
    // plans again with both branches once one is chosen.
    const QString refusal = glg302_BranchRefusal(line(row), f);
    if (!refusal.isEmpty()) {
        setStatus(kError, refusal);
        return false;
    }
    // The enabled box is itself the state of this correction: branchChosen ignores a disabled box,
    // and EscapeKey disables an enabled one before it will close the window.
    ui->cmbBranch->setEnabled(true);
    ui->cmbBranch->setFocus();
    return true;
}

void TfrmGLG302::branchChosen() {
    // Filling the list can change its current item; the flag keeps that from being taken as the
    // user's choice and moving the trace.
    if (fillingBranches_ || !ui->cmbBranch->isEnabled()) return;
    // The item's text holds more than the code, so the code is cut out first. The result is not
    // needed: ChangeBranch shows its own outcome.
    ChangeBranch(SelectedRow(), sg_GetCode(ui->cmbBranch->currentText(), QStringLiteral("-"), QStringLiteral("Y")).trimmed());
}

bool TfrmGLG302::ChangeBranch(int row, const QString& newBranch) {
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    if (row < 0 || row >= RowCount()) return false;
    TraceFacts f;
    if (!facts(f)) return false;
    const QString to = newBranch.trimmed(), from = sSourceBranch.trimmed();
    const LedgerPlan plan = glg302_ChangeBranch(acc_ToolSession(), line(row), from, to, f);
    if (plan.refused() || plan.change.isEmpty()) return apply(plan, QString());
    if (!correctionAllowed()) return false;
    if (!sg_AskYesNo(QStringLiteral("Source Branch Update"),
                     QStringLiteral("Change Source Branch : ") + kCR + QStringLiteral("From: ") + from + kCR + QStringLiteral("To: ") + to))
        return false;
    if (!apply(plan, QString())) return false;
    // The next change takes its "From" out of this member, so it moves to the new branch only
    // after the write has succeeded.
    sSourceBranch = to;
    // The box is closed on success only; after a refusal or a "No" it stays enabled for another
    // choice or Esc.
    ui->cmbBranch->setEnabled(false);
    Load();
    setStatus(QStringLiteral("Info"), QStringLiteral("Source Branch Changed : ") + from + QStringLiteral(" To ") + to);
    return true;
}

bool TfrmGLG302::ChangeLineDetail(int row, const QString& typedAccount, const QString& newVATCode) {
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    if (row < 0 || row >= RowCount()) return false;
    TraceFacts f;
    if (!facts(f)) return false;
    GLAccountFound account;
    // Empty text, letters or a number too large for an int give 0, and the lookup is then skipped.
    // The routine still gets the text as typed, with an account not marked as found, and judges
    // it.
    const int number = typedAccount.trimmed().toInt();
    if (number > 0 && glg_GetAccName(number)) {
        account.found = true;
        // glg_GetAccName leaves its answer in the shared return slots, which the next routine
        // using them overwrites, so the values are copied at once.
        account.glAccNo = gRetInteger[1];
        account.description = gRetText[1];
        account.allowJnls = gRetText[4];
        account.controlAcc = gRetText[7];
        account.accType = gRetText[8];
    }
    const LedgerPlan plan = glg302_ChangeLineDetail(acc_ToolSession(), line(row), typedAccount, account, newVATCode, f);
    if (plan.refused() || plan.change.isEmpty()) return apply(plan, QString());
    if (!correctionAllowed()) return false;
    if (!apply(plan, QString())) return false;
    Load();
    setStatus(QStringLiteral("Info"), QStringLiteral("Line Details Updated on Trace : ") + QString::number(trace()));
    return true;
}

bool TfrmGLG302::ChangeDate(int row, const QString& newDate) {
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    if (row < 0 || row >= RowCount()) return false;
    TraceFacts f;
    if (!facts(f)) return false;
    const LedgerPlan plan = glg302_ChangeDate(acc_ToolSession(), line(row), newDate, f);
    if (plan.refused() || plan.change.isEmpty()) return apply(plan, QString());
    if (!correctionAllowed()) return false;
    if (!apply(plan, QString())) return false;
    // The other corrections reload the grid; this one ends the window, so a caller must not count
    // on it still being open after true.
    close();
    return true;
}

bool TfrmGLG302::ViewAudit() {
    audit_Clear();
    gAuditBranch = gBranch;
    gAuditModCode = gModCode;
    gAuditFormCode = kForm;
    // The trace number travels in the field name slot. All the slots are set after audit_Clear and
    // before the trail is shown, since the trail takes no arguments.
    gAuditFieldName = QString::number(trace());
    return audit_ShowTrail();
}

// isHidden tells the panel's own state, whereas isVisible would also be false while the window
// itself is not on screen.
bool TfrmGLG302::LineDetailShown() const { return !ui->pnlUpdate->isHidden(); }

bool TfrmGLG302::ChangeDateShown() const { return !ui->pnlChangeDate->isHidden(); }

void TfrmGLG302::EscapeKey() {
    // Each press takes back one step: with a panel open and the branch box enabled, it takes three
    // presses to close the window.
    if (LineDetailShown() || ChangeDateShown()) {
        ui->pnlUpdate->hide();
        ui->pnlChangeDate->hide();
        ui->cxGrid1->setFocus();
    } else if (ui->cmbBranch->isEnabled()) {
        ui->cmbBranch->setEnabled(false);
        ui->cxGrid1->setFocus();
    } else {
        close();
    }
}

// The VAT codes for the account's type: output for income, input otherwise.
// An account that is not on file leaves no name of another beside it.
void TfrmGLG302::accountLeft() {
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    // Empty, zero or non-numeric text opens the account selection; when nothing is selected there,
    // the fields stay as they are.
    if (ui->edGLAccNo->text().toInt() == 0) {
        if (!glg_SelectAccount(QString(), QString())) return;
        ui->edGLAccNo->setText(QString::number(gRetInteger[1]));
    }
    if (!glg_GetAccName(ui->edGLAccNo->text().toInt())) {
        ui->edGLAccName->clear();
        setStatus(kError, QStringLiteral("Account Number Entered was NOT FOUND"));
        ui->edGLAccNo->setFocus();
        return;
    }
    ui->edGLAccName->setText(gRetText[1]);
    // Copied before the list is loaded, because the slot is shared with other routines.
    const QString type = gRetText[8];
    // The first word of an entry is its code. Loading replaces the entries, so the code is kept
    // here and looked up again in the new list below.
    const QString keep = ui->cmbVATCode->currentText().section(QLatin1Char(' '), 0, 0);
    // The letters mean two things: account type "I" or "O" loads list "O", while any other type,
    // blank included, loads list "I".
    try {
        sld_LoadVATColCombo(*ui->cmbVATCode, QStringLiteral("N"),
                            type == QLatin1String("I") || type == QLatin1String("O") ? QStringLiteral("O") : QStringLiteral("I"));
    } catch (const std::exception&) {
    }
    for (int i = 0; i < ui->cmbVATCode->count(); ++i)
        if (ui->cmbVATCode->itemText(i).section(QLatin1Char(' '), 0, 0) == keep) ui->cmbVATCode->setCurrentIndex(i);
}

bool TfrmGLG302::OpenLineDetail() {
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    const int row = SelectedRow();
    if (row < 0 || row >= RowCount()) return false;
    TraceFacts f;
    if (!facts(f)) return false;
    const QString refusal = glg302_LineDetailRefusal(line(row), f);
    if (!refusal.isEmpty()) {
        setStatus(kError, refusal);
        return false;
    }
    // Update works on this remembered row, even when the grid's selection has moved since.
    panelRow_ = row;
    const double debit = Value(row, QStringLiteral("Debit")).toDouble();
    ui->edGLAccNo->setText(Value(row, QStringLiteral("GLAccNo")).toString().trimmed());
    ui->edGLAccName->setText(Value(row, QStringLiteral("Description")).toString());
    ui->edDetails->setText(Value(row, QStringLiteral("Details")).toString());
    // The debit decides the side: debit 0 and credit 150 show 150 as "Credit". With both at 0 the
    // panel shows 0 as "Credit".
    ui->edAmount->setText(sld_ShortNumber(debit > 0 ? debit : Value(row, QStringLiteral("Credit")).toDouble()));
    ui->lblDrCr->setText(debit > 0 ? QStringLiteral("Debit") : QStringLiteral("Credit"));
    const QString code = line(row).text(QStringLiteral("VATCode"));
    // Needs the account field filled above, as it loads the VAT codes by that account's type; an
    // empty field would open the account selection instead.
    accountLeft();
    // accountLeft may have kept the code of the line edited before. Clearing first leaves the box
    // empty when this line's code is not in the list, and Update then passes an empty code.
    ui->cmbVATCode->setCurrentIndex(-1);
    for (int i = 0; i < ui->cmbVATCode->count(); ++i)
        if (ui->cmbVATCode->itemText(i).section(QLatin1Char(' '), 0, 0) == code) ui->cmbVATCode->setCurrentIndex(i);
    ui->pnlChangeDate->hide();
    ui->pnlUpdate->show();
    acc_FitToContents(this);
    ui->edGLAccNo->setFocus();
    return true;
}

bool TfrmGLG302::UpdateLineDetail() {
    const QString vat = ui->cmbVATCode->currentIndex() < 0 ? QString() : ui->cmbVATCode->currentText().section(QLatin1Char(' '), 0, 0);
    const bool done = ChangeLineDetail(panelRow_, ui->edGLAccNo->text(), vat);
    // The panel goes away only after a write; a refusal leaves it open with the typed values for
    // another try.
    if (done || !StatusText().isEmpty()) ui->pnlUpdate->setVisible(!done);
    return done;
}

bool TfrmGLG302::OpenChangeDate() {
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    const int row = SelectedRow();
    if (row < 0 || row >= RowCount()) return false;
    TraceFacts f;
    if (!facts(f)) return false;
    const QString refusal = glg302_DateRefusal(line(row), f);
    if (!refusal.isEmpty()) {
        setStatus(kError, refusal);
        return false;
    }
    // Update uses this row, not the selection at that moment. The new date starts as the old one,
    // so only the part that differs has to be typed.
    panelRow_ = row;
    ui->edOldTranDate->setText(Value(row, QStringLiteral("TranDate")).toString());
    ui->edTranDate->setText(ui->edOldTranDate->text());
    ui->pnlUpdate->hide();
    ui->pnlChangeDate->show();
    acc_FitToContents(this);
    ui->edTranDate->setFocus();
    return true;
}

bool TfrmGLG302::UpdateDate() {
    // Underscores stand for positions not filled in. A date left blank, such as "__/__/____",
    // shrinks to "//" and is passed on as empty text.
    const QString typed = ui->edTranDate->text().remove(QLatin1Char('_'));
    const bool done = ChangeDate(panelRow_, typed == QLatin1String("//") ? QString() : typed);
    if (!done) ui->edTranDate->setFocus();
    return done;
}

// The corrections of the posting trace: fold the VAT line into its
// exclusive line, move the trace to another source branch, change a line's
// account and VAT code, move the trace to another date and period, and the
// view of their audit rows.
#include "tools/ledger/TfrmGLG302.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysAudit.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/lookups/SysGLG.h"
#include "tools/accounts/AccountsLedger.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString kForm = QStringLiteral("GLG302");
const QString kError = QStringLiteral("Error");

QString q(const QString& v) { return sg_Quoted(v); }

bool isVATAccount(const QString& glAccNo) {
    const QString a = glAccNo.trimmed();
    if (a.isEmpty()) return false;
    for (int n : {1, 2})
        if (sfbrt_GetParamValue(QStringLiteral("GLG"), n).trimmed() == a) return true;
    return false;
}

// The TxTp column of a read, trimmed; false (shown) on an SQL error.
bool readTypes(const QString& sql, const char* errorNo, const char* table, const char* routine, QStringList& out) {
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(sql);
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.value(r, 0).toString().trimmed();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QLatin1String(errorNo), QStringLiteral("SQL Error on Table: %1 :-").arg(QLatin1String(table)) + kCR + e.message(), kForm,
                     QLatin1String(routine));
        return false;
    }
}

}  // namespace

bool TfrmGLG302::correctionAllowed() {
    if (acc_CheckRight(QStringLiteral("GLG"), accright::kGlgCorrectTrace)) return true;
    setStatus(kError, QStringLiteral("No Access to correct General Ledger Transactions"));
    return false;
}

// Every period the trace's lines lie in must be open.
bool TfrmGLG302::tracePeriodsOpen() {
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT DISTINCT AP FROM GLGAccTxans WITH (NOLOCK) WHERE CO = ") +
                                                                q(gCO) + QStringLiteral(" AND GLTrace = ") + q(QString::number(trace())));
        for (int r = 0; r < rs.rowCount(); ++r)
            if (!acc_PeriodOpen(rs.value(r, 0).toInt())) {
                setStatus(kError, QStringLiteral("Period of the Transaction is NOT OPEN"));
                return false;
            }
        return rs.rowCount() > 0;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("302-004"), QStringLiteral("SQL Error on Table: GLGAccTxans :-") + kCR + e.message(), kForm,
                     QStringLiteral("Verify_TxanLines"));
        return false;
    }
}

bool TfrmGLG302::isCashBookType(const QString& txTp, bool* failed) {
    QStringList types;
    if (!readTypes(QStringLiteral("SELECT [TxTp] FROM GLGCBTxTp WITH (NOLOCK)"), "302-002", "GLGCBTxTp", "Verify_GLGCBTxTp", types)) {
        *failed = true;
        return false;
    }
    return types.contains(txTp.trimmed());
}

bool TfrmGLG302::isJournalType(const QString& txTp, bool* failed) {
    // The ledger's own journal counts whether or not the types list it.
    if (txTp.trimmed() == QLatin1String("GLGJNL")) return true;
    QStringList types;
    if (!readTypes(QStringLiteral("SELECT [TxTp] FROM SysTxTp WITH (NOLOCK)") + QStringLiteral(" WHERE ([TxTp] LIKE ") + q(QStringLiteral("%CR")) +
                       QStringLiteral(" OR [TxTp] LIKE ") + q(QStringLiteral("%DR")) + QStringLiteral(" OR [TxTp] = ") +
                       q(QStringLiteral("GLGJNL")) + QStringLiteral(")"),
                   "302-003", "SysTxTp", "Verify_Journal", types)) {
        *failed = true;
        return false;
    }
    return types.contains(txTp.trimmed()) || isCashBookType(txTp, failed);
}

bool TfrmGLG302::lineAccountAmendable(int row) {
    if (isVATAccount(Value(row, QStringLiteral("GLAccNo")).toString())) {
        setStatus(kError, QStringLiteral("Not Allowed On VAT Account. Use Remove VAT Option"));
        return false;
    }
    if (Value(row, QStringLiteral("ControlAcc")).toString() == QLatin1String("Y")) {
        setStatus(kError, QStringLiteral("Cannot Amend Account Number. Account Selected is a CONTROL Account"));
        return false;
    }
    return true;
}

bool TfrmGLG302::lineDateChangeable(int row) {
    const QString txTp = Value(row, QStringLiteral("TxTp")).toString().trimmed();
    bool failed = false;
    if (txTp != QLatin1String("GLGJNL") && !isCashBookType(txTp, &failed)) {
        if (!failed) setStatus(kError, QStringLiteral("Cannot Change Date - Transaction Type does not allow"));
        return false;
    }
    return true;
}

QString TfrmGLG302::auditRow(const QString& fieldDesc, const QString& account, const QString& description1, const QString& oldText,
                             const QString& newText, double oldValue, double newValue) const {
    AuditChange a;
    a.modCode = gModCode.trimmed().isEmpty() ? QStringLiteral("GLG") : gModCode;
    a.formCode = kForm;
    a.account = account;
    a.docKey = description1;
    a.fieldName = QString::number(trace());
    a.fieldDesc = fieldDesc;
    a.oldText = oldText;
    a.newText = newText;
    a.oldValue = oldValue;
    a.newValue = newValue;
    return acc_AuditRow(a);
}

bool TfrmGLG302::runCorrection(const LedgerChange& change) {
    if (acc_RunLedgerChange(change)) return true;
    setStatus(kError, QStringLiteral("The Correction was NOT Saved: ") + gLastError.section(QLatin1Char('\r'), 0, 0).left(120));
    return false;
}

bool TfrmGLG302::RemoveVAT(int row) {
    sg_ClearStatusPanel(status_, 1);
    if (row < 0 || row >= RowCount()) return false;
    const int oldRecID = Value(row, QStringLiteral("RecID")).toInt();
    const QString oldGLAccNo = Value(row, QStringLiteral("GLAccNo")).toString().trimmed();
    const QString oldDrCr = Value(row, QStringLiteral("DrCr")).toString();
    bool failed = false;
    if (!isJournalType(Value(row, QStringLiteral("TxTp")).toString(), &failed)) {
        if (!failed) setStatus(kError, QStringLiteral("Cannot Remove VAT. Transaction Selected is NOT a Cash Book or Journal Type"));
        return false;
    }
    brt::db::ResultSet lines;
    try {
        lines = gData.Brantel.OpenDataSet(QStringLiteral("SELECT [RecID], [GLAccNo], [DrCr], [Amount] ") + QStringLiteral(" FROM GLGAccTxans WITH (NOLOCK)") +
                                          QStringLiteral(" WHERE CO = ") + q(gCO) + QStringLiteral(" AND GLTrace = ") + q(QString::number(trace())));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("302-004"), QStringLiteral("SQL Error on Table: GLGAccTxans :-") + kCR + e.message(), kForm,
                     QStringLiteral("Verify_TxanLines"));
        return false;
    }
    if (lines.rowCount() == 0) return false;
    int vatRecID = 0;
    QString vatDrCr;
    double vatAmount = 0;
    for (int r = 0; r < lines.rowCount(); ++r)
        if (isVATAccount(lines.value(r, 1).toString())) {
            vatRecID = lines.value(r, 0).toInt();
            vatDrCr = lines.value(r, 2).toString();
            vatAmount = lines.value(r, 3).toDouble();
        }
    if (vatRecID == 0) {
        setStatus(kError, QStringLiteral("NO VAT Accounts Found in this Transaction"));
        return false;
    }
    if (lines.rowCount() > 3) {
        setStatus(kError, QStringLiteral("Cannot Remove VAT on more than 3 Detail Lines"));
        return false;
    }
    if (isVATAccount(oldGLAccNo) || oldDrCr != vatDrCr) {
        setStatus(kError, QStringLiteral("Cannot Remove VAT - Please select the Exclusive Line and NOT the VAT Line"));
        return false;
    }
    if (!correctionAllowed() || !tracePeriodsOpen()) return false;
    if (!sg_AskYesNo(QStringLiteral("Remove VAT"), QStringLiteral("Remove the VAT Line ?"))) return false;
    const QString amount = q(sld_ShortNumber(vatAmount));
    const QString zero = q(QStringLiteral("0"));
    const bool debit = vatDrCr == QLatin1String("D");
    LedgerChange change;
    change.guard(QStringLiteral("UPDATE GLGAccTxans SET ") + QStringLiteral("[VATAmount] = ") + zero + QStringLiteral(",") +
                     QStringLiteral("[VATCode] = ") + q(QString()) + QStringLiteral(",") + QStringLiteral("[Debit] = [Debit] + ") +
                     (debit ? amount : zero) + QStringLiteral(",") + QStringLiteral("[Credit] = [Credit] + ") + (debit ? zero : amount) +
                     QStringLiteral(",") + QStringLiteral("[Amount] = [Amount] + ") + amount + QStringLiteral(" WHERE RecID = ") +
                     q(QString::number(oldRecID)),
                 1, QStringLiteral("The Transaction Line was changed meanwhile"));
    change.guard(QStringLiteral("DELETE FROM GLGAccTxans ") + QStringLiteral(" WHERE RecID = ") + q(QString::number(vatRecID)), 1,
                 QStringLiteral("The VAT Line was removed meanwhile"));
    const QString audit = auditRow(QStringLiteral("Remove VAT Entry"), oldGLAccNo, QString(),
                                   QStringLiteral("Remove VAT Trace No: ") + QString::number(trace()),
                                   QStringLiteral("Add to Acc.: ") + oldGLAccNo, vatAmount, vatAmount);
    if (audit.isEmpty()) return false;
    change.add(audit);
    if (!runCorrection(change)) return false;
    Load();
    return true;
}

bool TfrmGLG302::ChangeBranch(int row, const QString& newBranch) {
    sg_ClearStatusPanel(status_, 1);
    setStatus(QStringLiteral("Warn"), QStringLiteral("Change the SourceBranch for these Trace Lines"));
    if (row < 0 || row >= RowCount()) return false;
    // The checks hold also when the form was opened without a branch.
    if (Value(row, QStringLiteral("ControlAcc")).toString() == QLatin1String("Y")) {
        setStatus(kError, QStringLiteral("Cannot Amend Sourcebranch. Account Selected is a CONTROL Account"));
        return false;
    }
    if (isVATAccount(Value(row, QStringLiteral("GLAccNo")).toString())) {
        setStatus(kError, QStringLiteral("Cannot Amend Sourcebranch. Account Selected is a VAT Account"));
        return false;
    }
    const QString to = newBranch.trimmed(), from = sSourceBranch.trimmed();
    if (to.isEmpty() || to == from) return false;
    if (!correctionAllowed() || !tracePeriodsOpen()) return false;
    if (!sg_AskYesNo(QStringLiteral("Source Branch Update"),
                     QStringLiteral("Change Source Branch : ") + kCR + QStringLiteral("From: ") + from + kCR + QStringLiteral("To: ") + to))
        return false;
    LedgerChange change;
    change.add(QStringLiteral("UPDATE GLGAccTxans SET ") + QStringLiteral(" SourceBranch = ") + q(to) + QStringLiteral(" WHERE CO = ") + q(gCO) +
               QStringLiteral(" AND GLTrace = ") + q(QString::number(trace())));
    const QString audit = auditRow(QStringLiteral("Change Source Branch"), QString(), QString(), from, to, 0, 0);
    if (audit.isEmpty()) return false;
    change.add(audit);
    if (!runCorrection(change)) return false;
    sSourceBranch = to;
    Load();
    return true;
}

bool TfrmGLG302::ChangeLineDetail(int row, int newGLAccNo, const QString& newVATCode) {
    sg_ClearStatusPanel(status_, 1);
    if (row < 0 || row >= RowCount()) return false;
    const QString oldGLAccNo = Value(row, QStringLiteral("GLAccNo")).toString().trimmed();
    if (!lineAccountAmendable(row)) return false;
    const int recID = Value(row, QStringLiteral("RecID")).toInt();
    const QString oldName = Value(row, QStringLiteral("Description")).toString();
    QString oldVATCode;
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT VATCode FROM GLGAccTxans WITH (NOLOCK) WHERE RecID = ") +
                                                                q(QString::number(recID)));
        if (rs.rowCount() == 0) return false;
        oldVATCode = rs.value(0, 0).toString().trimmed();
    } catch (const brt::db::DbError&) {
        return false;
    }
    if (!glg_GetAccName(newGLAccNo)) {
        setStatus(kError, QStringLiteral("Enter the GL Account No."));
        return false;
    }
    const QString newName = gRetText[1];
    // The new account takes journals and is posted only through itself.
    if (gRetText[7] == QLatin1String("Y")) {
        setStatus(kError, QStringLiteral("Cannot Post to a CONTROL Account"));
        return false;
    }
    if (gRetText[4] == QLatin1String("N")) {
        setStatus(kError, QStringLiteral("Account does not allow Journals"));
        return false;
    }
    if (isVATAccount(QString::number(newGLAccNo))) {
        setStatus(kError, QStringLiteral("Not Allowed On VAT Account. Use Remove VAT Option"));
        return false;
    }
    const QString vat = newVATCode.trimmed();
    const bool accountChanged = QString::number(newGLAccNo) != oldGLAccNo, vatChanged = vat != oldVATCode;
    if (!accountChanged && !vatChanged) return false;
    if (!correctionAllowed() || !tracePeriodsOpen()) return false;
    LedgerChange change;
    if (accountChanged) {
        change.guard(QStringLiteral("UPDATE GLGAccTxans SET ") + QStringLiteral(" GLAccNo = ") + q(QString::number(newGLAccNo)) +
                         QStringLiteral(" WHERE RecID = ") + q(QString::number(recID)),
                     1, QStringLiteral("The Transaction Line was removed meanwhile"));
        const QString a = auditRow(QStringLiteral("UPDATE GL Account No."), QString(), QString(), oldName, newName, oldGLAccNo.toDouble(),
                                   double(newGLAccNo));
        if (a.isEmpty()) return false;
        change.add(a);
    }
    if (vatChanged) {
        change.guard(QStringLiteral("UPDATE GLGAccTxans SET ") + QStringLiteral(" VATCode = ") + q(vat) + QStringLiteral(" WHERE RecID = ") +
                         q(QString::number(recID)),
                     1, QStringLiteral("The Transaction Line was removed meanwhile"));
        const QString a = auditRow(QStringLiteral("Change the VAT Code."), QString(),
                                   QStringLiteral("VAT Code Chnage : ") + oldVATCode + QStringLiteral(" - ") + vat, oldVATCode, vat, 0, 0);
        if (a.isEmpty()) return false;
        change.add(a);
    }
    if (!runCorrection(change)) return false;
    Load();
    return true;
}

bool TfrmGLG302::ChangeDate(int row, const QString& newDate) {
    sg_ClearStatusPanel(status_, 1);
    if (row < 0 || row >= RowCount()) return false;
    if (!lineDateChangeable(row)) return false;
    const QString date = newDate.trimmed(), oldDate = Value(row, QStringLiteral("TranDate")).toString();
    if (date.isEmpty()) {
        setStatus(kError, QStringLiteral("Enter the new Date"));
        return false;
    }
    const int ap = sld_GetPeriod(date);
    if (ap == 0) {
        setStatus(kError, QStringLiteral("No Period holds the New Date"));
        return false;
    }
    if (gRetText[3].trimmed().toUpper() != QLatin1String("Y")) {
        setStatus(kError, QStringLiteral("Period for New Date is NOT Active"));
        return false;
    }
    if (!acc_PeriodOpen(ap)) {
        setStatus(kError, QStringLiteral("Period for New Date is NOT OPEN"));
        return false;
    }
    if (!correctionAllowed() || !tracePeriodsOpen()) return false;
    LedgerChange change;
    change.add(QStringLiteral("UPDATE GLGAccTxans SET ") + QStringLiteral(" TranDate = ") + q(date) + QStringLiteral(",") + QStringLiteral(" AP = ") +
               q(QString::number(ap)) + QStringLiteral(" WHERE CO = ") + q(gCO) + QStringLiteral(" AND GLTrace = ") + q(QString::number(trace())));
    const QString a = auditRow(QStringLiteral("Change Transaction Date"), QString(), QString(), oldDate, date, 0, 0);
    if (a.isEmpty()) return false;
    change.add(a);
    if (!runCorrection(change)) return false;
    gRefreshEnquiry = 1;
    close();
    return true;
}

bool TfrmGLG302::ViewAudit() {
    audit_Clear();
    gAuditBranch = gBranch;
    gAuditModCode = gModCode;
    gAuditFormCode = kForm;
    gAuditFieldName = QString::number(trace());
    return audit_ShowTrail();
}

void TfrmGLG302::buildPanels(QBoxLayout* layout) {
    pnlUpdate = new QGroupBox(QStringLiteral("Amend GL Account Number"), this);
    auto* f = new QFormLayout(pnlUpdate);
    auto* accRow = new QHBoxLayout;
    edGLAccNo = new QLineEdit(pnlUpdate);
    edGLAccNo->setValidator(new QIntValidator(0, 999999999, edGLAccNo));
    auto* pick = new QToolButton(pnlUpdate);
    pick->setText(QStringLiteral("..."));
    accRow->addWidget(edGLAccNo);
    accRow->addWidget(pick);
    f->addRow(QStringLiteral("GL.Account No."), accRow);
    edGLAccName = new QLineEdit(pnlUpdate);
    edGLAccName->setReadOnly(true);
    f->addRow(QStringLiteral("Account Name"), edGLAccName);
    edDetails = new QLineEdit(pnlUpdate);
    edDetails->setReadOnly(true);
    f->addRow(QStringLiteral("Details"), edDetails);
    edAmount = new QLineEdit(pnlUpdate);
    edAmount->setReadOnly(true);
    lblDrCr = new QLabel(QStringLiteral("Debit"), pnlUpdate);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(edAmount);
    amountRow->addWidget(lblDrCr);
    f->addRow(QStringLiteral("Amount"), amountRow);
    cmbVATCode = new BrtComboBox(pnlUpdate);
    f->addRow(QStringLiteral("VAT Code"), cmbVATCode);
    auto* buttons = new QHBoxLayout;
    auto* update = new QPushButton(QStringLiteral("Update"), pnlUpdate);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), pnlUpdate);
    buttons->addWidget(update);
    buttons->addWidget(cancel);
    f->addRow(buttons);
    connect(pick, &QToolButton::clicked, this, [this] {
        if (glg_SelectAccount(QString(), QString())) {
            edGLAccNo->setText(QString::number(gRetInteger[1]));
            edGLAccName->setText(gRetText[1]);
        }
        edGLAccNo->setFocus();
    });
    connect(edGLAccNo, &QLineEdit::editingFinished, this, [this] { accountLeft(); });
    connect(update, &QPushButton::clicked, this, [this] { UpdateLineDetail(); });
    connect(cancel, &QPushButton::clicked, pnlUpdate, &QWidget::hide);
    pnlUpdate->hide();
    layout->addWidget(pnlUpdate);

    pnlChangeDate = new QGroupBox(QStringLiteral("Change Transaction Date"), this);
    auto* d = new QFormLayout(pnlChangeDate);
    edOldTranDate = new QLineEdit(pnlChangeDate);
    edOldTranDate->setReadOnly(true);
    d->addRow(QStringLiteral("Transaction Date"), edOldTranDate);
    edTranDate = new QLineEdit(pnlChangeDate);
    edTranDate->setInputMask(QStringLiteral("0000/00/00;_"));
    d->addRow(QStringLiteral("New Date"), edTranDate);
    auto* dButtons = new QHBoxLayout;
    auto* dUpdate = new QPushButton(QStringLiteral("Update"), pnlChangeDate);
    auto* dCancel = new QPushButton(QStringLiteral("Cancel"), pnlChangeDate);
    dButtons->addWidget(dUpdate);
    dButtons->addWidget(dCancel);
    d->addRow(dButtons);
    connect(dUpdate, &QPushButton::clicked, this, [this] { UpdateDate(); });
    connect(dCancel, &QPushButton::clicked, pnlChangeDate, &QWidget::hide);
    pnlChangeDate->hide();
    layout->addWidget(pnlChangeDate);
}

bool TfrmGLG302::LineDetailShown() const { return !pnlUpdate->isHidden(); }

bool TfrmGLG302::ChangeDateShown() const { return !pnlChangeDate->isHidden(); }

// The VAT codes for the account's type: output for income, input otherwise.
void TfrmGLG302::accountLeft() {
    sg_ClearStatusPanel(status_, 1);
    if (edGLAccNo->text().toInt() == 0) {
        if (!glg_SelectAccount(QString(), QString())) return;
        edGLAccNo->setText(QString::number(gRetInteger[1]));
    }
    if (!glg_GetAccName(edGLAccNo->text().toInt())) {
        setStatus(kError, QStringLiteral("Enter the GL Account No."));
        return;
    }
    edGLAccName->setText(gRetText[1]);
    const QString type = gRetText[8];
    const QString keep = cmbVATCode->currentText().section(QLatin1Char(' '), 0, 0);
    try {
        sld_LoadVATColCombo(*cmbVATCode, QStringLiteral("N"),
                            type == QLatin1String("I") || type == QLatin1String("O") ? QStringLiteral("O") : QStringLiteral("I"));
    } catch (const std::exception&) {
    }
    for (int i = 0; i < cmbVATCode->count(); ++i)
        if (cmbVATCode->itemText(i).section(QLatin1Char(' '), 0, 0) == keep) cmbVATCode->setCurrentIndex(i);
}

bool TfrmGLG302::OpenLineDetail() {
    sg_ClearStatusPanel(status_, 1);
    const int row = selectedRow();
    if (row < 0 || row >= RowCount()) return false;
    if (!lineAccountAmendable(row)) return false;
    panelRow_ = row;
    const double debit = Value(row, QStringLiteral("Debit")).toDouble();
    edGLAccNo->setText(Value(row, QStringLiteral("GLAccNo")).toString().trimmed());
    edGLAccName->setText(Value(row, QStringLiteral("Description")).toString());
    edDetails->setText(Value(row, QStringLiteral("Details")).toString());
    edAmount->setText(sld_ShortNumber(debit > 0 ? debit : Value(row, QStringLiteral("Credit")).toDouble()));
    lblDrCr->setText(debit > 0 ? QStringLiteral("Debit") : QStringLiteral("Credit"));
    // The grid shows the code as "[code] : rate%".
    const QString code = Value(row, QStringLiteral("VATCode")).toString().section(QLatin1Char(']'), 0, 0).remove(QLatin1Char('['));
    accountLeft();
    cmbVATCode->setCurrentIndex(-1);
    for (int i = 0; i < cmbVATCode->count(); ++i)
        if (cmbVATCode->itemText(i).section(QLatin1Char(' '), 0, 0) == code) cmbVATCode->setCurrentIndex(i);
    pnlChangeDate->hide();
    pnlUpdate->show();
    edGLAccNo->setFocus();
    return true;
}

bool TfrmGLG302::UpdateLineDetail() {
    const QString vat = cmbVATCode->currentIndex() < 0 ? QString() : cmbVATCode->currentText().section(QLatin1Char(' '), 0, 0);
    const bool done = ChangeLineDetail(panelRow_, edGLAccNo->text().toInt(), vat);
    if (done || !StatusText().isEmpty()) pnlUpdate->setVisible(!done);
    return done;
}

bool TfrmGLG302::OpenChangeDate() {
    sg_ClearStatusPanel(status_, 1);
    const int row = selectedRow();
    if (row < 0 || row >= RowCount()) return false;
    if (!lineDateChangeable(row)) return false;
    panelRow_ = row;
    edOldTranDate->setText(Value(row, QStringLiteral("TranDate")).toString());
    edTranDate->setText(edOldTranDate->text());
    pnlUpdate->hide();
    pnlChangeDate->show();
    edTranDate->setFocus();
    return true;
}

bool TfrmGLG302::UpdateDate() {
    const QString typed = edTranDate->text().remove(QLatin1Char('_'));
    const bool done = ChangeDate(panelRow_, typed == QLatin1String("//") ? QString() : typed);
    if (!done) edTranDate->setFocus();
    return done;
}

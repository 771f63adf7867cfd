/*
 * Shows one stored debtor transaction in a table-driven form and lets two of its values, the paid
 * amount and the balance, be corrected. The first show runs FormShow, which locks the fields and
 * has ExtractData read the row into read_ and copy it to the edits. EditMode unlocks the two
 * values; Save hands their text, together with read_, to the correction planner, applies the
 * resulting change and reads the row again. read_ is therefore both the source of the display and
 * the starting point of a correction, so a load has to come before a save.
 */
#include "tools/accounts/TfrmDEB105A.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "tools/accounts/LedgerReads.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/ToolFormParts.h"
#include "tools/accounts/TransactionCorrection.h"
#include "ui_TfrmDEB105A.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

const QString kProgram = QStringLiteral("DEB105A");

// The fields: caption, edit ("ed" + key), column ("" for a composed text),
// money.
struct FieldDef {
    const char *caption, *key, *column;
    bool money;
};
// A row with a column is filled by the loop in ExtractData; a row with an empty column needs its
// own SetField, in FormShow for account and name and in ExtractData for the others. Captions must
// stay unique, because edit() takes the first match, and a new row shows only if the layout has a
// line edit named "ed" plus the key.
const FieldDef kFields[] = {
    {"Debtors Account", "Account", "", false},  {"Name", "Name", "", false},
    {"Txan.Date", "TranDate", "TranDate", false}, {"Source Branch", "SourceBranch", "", false},
    {"Period", "AP", "AP", false},              {"Document No.", "DocNo", "DocNo", false},
    {"Reference", "Reference", "Reference", false}, {"Amount", "Amount", "Amount", true},
    {"DR/CR", "DrCr", "", false},               {"VAT Amount", "VATAmount", "VATAmount", true},
    {"Txan.Balance", "Balance", "Balance", true}, {"Discount", "Discount", "Discount", true},
    {"Discount VAT", "DiscVATAmount", "DiscVATAmount", true}, {"Txan.Type", "TxTp", "", false},
    {"VAT Code/Rate", "VATCode", "", false},    {"Details", "Details", "Details", false},
    {"Payment Due", "PaymentDue", "PaymentDue", false}, {"Payment Method", "PaymentMethod", "PaymentMethod", false},
    {"Payment Ref.", "PaymentRef", "PaymentRef", false}, {"Paid Amount", "PaidAmount", "PaidAmount", true},
    {"Payment Status", "PaymentStatus", "PaymentStatus", false}, {"Payment Date", "PaymentDate", "PaymentDate", false},
    {"Txan.No.", "TxNo", "TxNo", false},        {"GL.Trace No.", "GLTrace", "GLTrace", false},
    {"Current", "DCURR", "DCURR", true},        {"30 Days", "D030", "D030", true},
    {"60 Days", "D060", "D060", true},          {"90 Days", "D090", "D090", true},
    {"120 Days", "D120", "D120", true},         {"150 Days", "D150", "D150", true},
    {"180 Days", "D180", "D180", true},         {"Over 180 Days", "DOver", "DOver", true},
    {"Date", "DTODate", "DTODate", false},      {"Time", "DTOTime", "DTOTime", false},
    {"User", "DTOUser", "DTOUser", false},      {"Machine", "DTOMacID", "DTOMacID", false},
    {"Base Doc.Type", "BaseDocType", "BaseDocType", false}, {"Base Doc.No.", "BaseDocNo", "BaseDocNo", false},
    {"Base Doc.Date", "BaseDocDate", "BaseDocDate", false}, {"Previous Posting", "PreviousPost", "PreviousPost", false},
};

// These must match the captions in kFields letter for letter, since edit() finds the widget
// through them.
const QString kPaid = QStringLiteral("Paid Amount");
const QString kBalance = QStringLiteral("Txan.Balance");

}  // namespace

TfrmDEB105A::TfrmDEB105A(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmDEB105A>()) {
    ui->setupUi(this);
    acc_SetUpToolDialog(this, ui->StatusBar1, kProgram);
    connect(ui->acEditMode, &QAction::triggered, this, [this] { EditMode(); });
    connect(ui->acSave, &QAction::triggered, this, [this] { Save(); });
    connect(ui->acExit, &QAction::triggered, this, [this] { reject(); });
}

TfrmDEB105A::~TfrmDEB105A() = default;

// A dialog can get several show events, so shown_ limits the load to the first. The opener has to
// set xAccount, xName and xRecID before that, as FormShow reads them at once.
void TfrmDEB105A::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!shown_) FormShow();
}

// Goes from caption to key to object name: "Txan.Balance" has the key "Balance" and so finds
// edBalance. An unknown caption gives null, which Field turns into an empty text and SetField
// ignores.
QLineEdit* TfrmDEB105A::edit(const QString& caption) const {
    for (const FieldDef& f : kFields)
        if (caption == QLatin1String(f.caption)) return findChild<QLineEdit*>(QStringLiteral("ed") + QLatin1String(f.key));
    return nullptr;
}

QString TfrmDEB105A::Field(const QString& caption) const {
    const QLineEdit* e = edit(caption);
    return e ? e->text() : QString();
}

void TfrmDEB105A::SetField(const QString& caption, const QString& text) {
    if (QLineEdit* e = edit(caption)) e->setText(text);
}

QString TfrmDEB105A::StatusText() const { return acc_StatusText(ui->StatusBar1, 1); }

bool TfrmDEB105A::SaveShown() const { return !ui->dxSave->isHidden(); }

void TfrmDEB105A::FormShow() {
    shown_ = true;
    SetField(QStringLiteral("Debtors Account"), xAccount);
    SetField(QStringLiteral("Name"), xName);
    setEditable(false);
    ExtractData();
}

// Reads by xRecID and replaces read_ only when a row came back. After a read error or an empty
// result the method leaves early, and both the image and the shown texts stay as they were.
void TfrmDEB105A::ExtractData() {
    brt::db::ResultSet rs;
    try {
        rs = deb105a_ReadTransaction(acc_ToolSession(), xRecID);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTXAN :-") + kCR + e.message(), kProgram,
                     QStringLiteral("ExtractData"));
        return;
    }
    if (rs.rowCount() == 0) return;
    read_ = RowImage::of(rs, 0);
    for (const FieldDef& f : kFields) {
        if (!*f.column) continue;
        const QVariant v = read_.value(QLatin1String(f.column));
        SetField(QLatin1String(f.caption), f.money ? acc_Money(v.toDouble()) : v.toString());
    }
    const QString branch = read_.text(QStringLiteral("SourceBranch")).trimmed();
    QString branchName;
    sld_GetBranchName(gCO, branch, branchName);
    SetField(QStringLiteral("Source Branch"), branch + QStringLiteral(" - ") + branchName);
    const QString drCr = read_.text(QStringLiteral("DrCr"));
    SetField(QStringLiteral("DR/CR"), drCr == QLatin1String("D") ? QStringLiteral("DR") : drCr == QLatin1String("C") ? QStringLiteral("CR") : QString());
    QString desc;
    sld_GetTxDesc(read_.text(QStringLiteral("TxTp")), desc);
    SetField(QStringLiteral("Txan.Type"), read_.text(QStringLiteral("TxTp")) + QStringLiteral(" - ") + desc);
    // A rate of zero leaves the field blank, even when the row has a code. With code "1" and rate
    // 15 the text becomes "1  [15 %]".
    const double rate = read_.number(QStringLiteral("VATRate"));
    SetField(QStringLiteral("VAT Code/Rate"), rate == 0 ? QString()
                                                        : read_.text(QStringLiteral("VATCode")) + QStringLiteral("  [") + QString::number(rate) +
                                                              QStringLiteral(" %]"));
    ui->memNotes->setPlainText(read_.text(QStringLiteral("Notes")));
}

// Switches only the two correctable edits; without editing they also refuse focus, so Tab passes
// them by. Both must exist in the layout, because the pointer from edit() is used directly.
void TfrmDEB105A::setEditable(bool on) {
    editing_ = on;
    for (const QString& c : {kPaid, kBalance}) {
        QLineEdit* e = edit(c);
        e->setReadOnly(!on);
        e->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    }
    acc_ShowItem(this, QStringLiteral("Save"), on);
    if (on) edit(kPaid)->setFocus();
}

void TfrmDEB105A::EditMode() { setEditable(true); }

// Works in a fixed order: right, periods, plan, write, reload. Up to and including a refused plan
// the form stays in edit mode with the typed text; from the write on it is locked again, whatever
// the outcome.
bool TfrmDEB105A::Save() {
    if (!editing_) return false;
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    const auto refuse = [this](const QString& text, const QString& focus) {
        sg_SetStatusPanel(QStringLiteral("Error"), text, ui->StatusBar1, 1);
        edit(focus)->setFocus();
        return false;
    };
    if (!acc_CheckRight(QStringLiteral("DEB"), accright::kDebCorrectTxan)) return refuse(QStringLiteral("No Access to correct Transactions"), kPaid);
    PeriodTable periods;
    try {
        periods = acc_ReadPeriods(gCO);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysAP :-") + kCR + e.message(), kProgram, QStringLiteral("Save"));
        return false;
    }
    // The values go in as typed text, so the planner judges them; read_ supplies the row they are
    // to change.
    const LedgerPlan plan =
        deb105a_CorrectBalance(acc_ToolSession(), periods, read_, {{QStringLiteral("PaidAmount"), Field(kPaid)}, {QStringLiteral("Balance"), Field(kBalance)}});
    // A refused value stays for the user to mend.
    if (plan.refused()) return refuse(plan.refusal, plan.field == QLatin1String("Balance") ? kBalance : kPaid);
    // An empty change counts as applied without calling the ledger, so unchanged values still
    // leave edit mode and reload the row.
    const LedgerOutcome done = plan.change.isEmpty() ? LedgerOutcome{LedgerOutcome::State::Applied, {}} : acc_ApplyLedgerChange(plan.change);
    setEditable(false);
    // The stored values show, whether or not the change was made.
    ExtractData();
    if (!done.applied()) {
        sg_SetStatusPanel(QStringLiteral("Error"),
                          QStringLiteral("Correction NOT saved") + (done.message.isEmpty() ? QString() : QStringLiteral(" : ") + done.message),
                          ui->StatusBar1, 1);
        return false;
    }
    // Nothing was written here, so the caller gets false, no message appears and the enquiry
    // refresh flag is left alone.
    if (plan.change.isEmpty()) return false;
    gRefreshEnquiry = 1;
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Transaction Updated"), ui->StatusBar1, 1);
    return true;
}

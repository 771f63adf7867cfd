/*
 * Shows one creditor transaction in line edits driven by a single field table and, when opened for
 * rescheduling, writes the typed values back. The constructor takes the record id and mode from
 * the globals, and the first show loads the row into both read_ and the edits. Save sends read_
 * and the typed text to crd104_Amend for the administrator or crd104_Reschedule for others. The
 * plan that comes back is refused, or put to the user and applied, so the window itself decides
 * nothing about the ledger.
 */
#include "tools/accounts/TfrmCRD104.h"

#include "core/DataModules.h"
#include "core/SysServerDate.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/lookups/SysCrd.h"
#include "tools/accounts/LedgerReads.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/ToolFormParts.h"
#include "tools/accounts/TransactionCorrection.h"
#include "ui_TfrmCRD104.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

namespace {

const QString kProgram = QStringLiteral("CRD104");

// Edit, caption, column ("" composed), money, editable in reschedule mode
// by the administrator ("A"), by anyone ("Y"), never ("N").
struct FieldDef {
    // The column name does three jobs: it picks the value from the row, keys the typed text for
    // the plan, and is what a refusal's field is matched against.
    const char *edit, *caption, *column;
    bool money;
    char editable;
};
// An entry marked 'Y' or 'A' needs a column and an edit of that name in the layout, because
// FormShow uses the looked-up edit directly and Save stores its text under the column.
const FieldDef kFields[] = {
    {"edAccount", "Account", "ACCOUNT", false, 'N'},          {"edSubAccount", "Main Account", "SUBACCOUNT", false, 'N'},
    {"edName", "Creditor Name", "", false, 'N'},              {"edTxNo", "Txan.No", "TXNO", false, 'N'},
    {"edTxTp", "Txan.Type", "TXTP", false, 'N'},              {"edTxDesc", "", "", false, 'N'},
    {"edDocNo", "Document No.", "DOCNO", false, 'N'},         {"edSourceBranch", "Source Branch", "", false, 'N'},
    {"edTranDate", "Date", "TRANDATE", false, 'A'},           {"edAP", "Period (AP)", "AP", false, 'N'},
    {"edReference", "Reference", "REFERENCE", false, 'A'},    {"edDetails", "Details", "DETAILS", false, 'A'},
    {"edDiscount", "Discount", "DISCOUNT", true, 'N'},        {"edGRVNo", "GRV Number", "GRVNO", false, 'N'},
    {"edGRVDate", "GRV Date", "GRVDATE", false, 'N'},         {"edBalance", "Balance", "BALANCE", true, 'A'},
    {"edAmount", "Amount", "AMOUNT", true, 'N'},              {"edVATAmount", "VAT Amount", "VATAMOUNT", true, 'A'},
    {"edPaidAmount", "Paid", "PAIDAMOUNT", true, 'A'},        {"edDRCR", "Dr/Cr", "", false, 'N'},
    {"edBaseDocType", "Base Doc.Type", "BASEDOCTYPE", false, 'N'}, {"edBaseDocNo", "Base Doc.No", "BASEDOCNO", false, 'N'},
    {"edBaseDocDate", "Base Doc.Date", "BASEDOCDATE", false, 'N'}, {"edPaymentDue", "Payment Due Date", "PAYMENTDUE", false, 'Y'},
    {"edOrigPayDate", "Orig.Payment Date", "OrigPayDate", false, 'N'}, {"edOtherIncome", "Other Income", "", false, 'N'},
    {"edReconNo", "Stmt.Recon.No", "ReconNo", false, 'Y'},    {"edRebateNo", "Rebate No.", "RebateNo", false, 'N'},
    {"edRebateCode", "Rebate Code", "RebateCode", false, 'A'}, {"edRebateDesc", "Rebate Descr.", "", false, 'N'},
    {"edClaimCode", "Claim Code", "ClaimCode", false, 'A'},   {"edClaimDesc", "Claim Descr.", "", false, 'N'},
    {"edDTOUser", "User", "DTOUser", false, 'N'},             {"edDTODate", "Date", "DTODate", false, 'N'},
    {"edDTOMacID", "Machine", "DTOMacID", false, 'N'},        {"edDTOTime", "Time", "DTOTime", false, 'N'},
};

const auto money = acc_Money;

}  // namespace

TfrmCRD104::TfrmCRD104(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TfrmCRD104>()) {
    // The opener's record id and mode ("Y": reschedule) and title.
    sRecID = gRecID;
    // Taken once, so a window opened later without setting its own id does not pick up this
    // record.
    gRecID = 0;
    // Copied now because ExtractData uses the same slot for the branch name and clears it.
    sReschedule = gRetText[1];
    ui->setupUi(this);
    if (!gNewFormTitle.trimmed().isEmpty()) setWindowTitle(gNewFormTitle);
    acc_SetUpToolWindow(this, ui->StatusBar1, kProgram);
    connect(ui->acSave, &QAction::triggered, this, [this] { Save(); });
    connect(ui->acExit, &QAction::triggered, this, [this] { close(); });
    connect(ui->acPayUp, &QAction::triggered, this, [this] { PayUp(); });
    connect(ui->acUnPay, &QAction::triggered, this, [this] { UnPay(); });
}

TfrmCRD104::~TfrmCRD104() = default;

void TfrmCRD104::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Qt sends a show event again when a hidden window is shown; loading a second time would
    // overwrite text the user has typed.
    if (!shown_) FormShow();
}

QString TfrmCRD104::Field(const QString& name) const {
    const QLineEdit* e = findChild<QLineEdit*>(name);
    // An unknown name gives the same empty text as a blank edit.
    return e ? e->text() : QString();
}

void TfrmCRD104::SetField(const QString& name, const QString& text) {
    if (QLineEdit* e = findChild<QLineEdit*>(name)) e->setText(text);
}

bool TfrmCRD104::Editable(const QString& name) const {
    const QLineEdit* e = findChild<QLineEdit*>(name);
    return e && !e->isReadOnly();
}

QString TfrmCRD104::StatusText() const { return acc_StatusText(ui->StatusBar1, 1); }

// isHidden reports whether the button itself was hidden, so the answer holds even while the window
// is not on screen.
bool TfrmCRD104::SaveShown() const { return !ui->dxSave->isHidden(); }

void TfrmCRD104::FormShow() {
    shown_ = true;
    ExtractData();
    const bool reschedule = sReschedule == QLatin1String("Y");
    acc_ShowItem(this, QStringLiteral("Save"), reschedule);
    // A view-only opening ends here, which leaves the edits as locked as the layout made them.
    if (!reschedule) return;
    const bool admin = acc_IsAdministrator(gUserSuperCardNo);
    for (const FieldDef& f : kFields)
        if (f.editable == 'Y' || (f.editable == 'A' && admin)) findChild<QLineEdit*>(QLatin1String(f.edit))->setReadOnly(false);
    ui->edTranDate->setFocus();
}

// Fills the edits from a fresh read of the row. On a database error or a missing row it returns
// before read_ is replaced, so a failed first load leaves read_ empty and Save does nothing.
bool TfrmCRD104::ExtractData() {
    brt::db::ResultSet rs;
    try {
        rs = crd104_ReadTransaction(acc_ToolSession(), sRecID);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100044"), QStringLiteral("SQL Error on Table: CRDTXANS :-") + kCR + e.message(), kProgram,
                     QStringLiteral("ExtractData"));
        return false;
    }
    if (rs.rowCount() == 0) {
        sg_ShowError(QStringLiteral("100055"), QStringLiteral("System Error : Transaction Record NOT FOUND"), kProgram,
                     QStringLiteral("ExtractData"));
        return false;
    }
    read_ = RowImage::of(rs, 0);
    const auto v = [&](const char* c) { return read_.text(QLatin1String(c)); };
    // Entries without a column are skipped here and composed below. Money goes through a double,
    // so an empty amount shows as zero.
    for (const FieldDef& f : kFields)
        if (*f.column) SetField(QLatin1String(f.edit), f.money ? money(v(f.column).toDouble()) : v(f.column));
    QString name, desc, branch;
    // A failed name lookup is swallowed on purpose of display: the rest of the transaction still
    // appears.
    try {
        crd_GetCreditorName(v("ACCOUNT"), name);
    } catch (const std::exception&) {
    }
    SetField(QStringLiteral("edName"), name);
    sld_GetTxDesc(v("TXTP"), desc);
    SetField(QStringLiteral("edTxDesc"), desc);
    sld_GetBranchName(gCO, v("SOURCEBRANCH"), branch);
    // Without a branch name the code from the row is shown. Otherwise the text comes from
    // gRetText[1], so nothing that writes that slot may come between the lookup and this line.
    SetField(QStringLiteral("edSourceBranch"), branch.isEmpty() ? v("SOURCEBRANCH") : gRetText[1]);
    gRetText[1].clear();
    // Whatever is not "D", an empty value included, shows as CREDIT.
    SetField(QStringLiteral("edDRCR"), v("DRCR") == QLatin1String("D") ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT"));
    SetField(QStringLiteral("edOtherIncome"), v("OTHERINCOME") == QLatin1String("Y") ? QStringLiteral("YES") : QStringLiteral("NO"));
    return true;
}

// With an amount of 150.00 the balance becomes zero and paid becomes 150.00. Both columns are the
// administrator's, so a save by anyone else does not send them.
void TfrmCRD104::PayUp() {
    SetField(QStringLiteral("edBalance"), money(0));
    SetField(QStringLiteral("edPaidAmount"), Field(QStringLiteral("edAmount")));
}

void TfrmCRD104::UnPay() {
    SetField(QStringLiteral("edBalance"), Field(QStringLiteral("edAmount")));
    SetField(QStringLiteral("edPaidAmount"), money(0));
}

// Builds the plan first, so a refusal appears before the right is checked or the question asked.
// Only after a yes is the change applied.
bool TfrmCRD104::Save() {
    if (sReschedule != QLatin1String("Y") || read_.empty()) return false;
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    // What a save may store follows the administrator rule.
    const bool admin = acc_IsAdministrator(gUserSuperCardNo);
    // For a user who is not the administrator this holds just PAYMENTDUE and ReconNo.
    TypedFields typed;
    for (const FieldDef& f : kFields)
        if (f.editable == 'Y' || (f.editable == 'A' && admin)) typed.insert(QLatin1String(f.column), Field(QLatin1String(f.edit)));
    LedgerPlan plan;
    if (admin) {
        PeriodTable periods;
        try {
            // Only an amendment needs the period table; if it cannot be read, the save stops
            // before a plan is made.
            periods = acc_ReadPeriods(gCO);
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("100044"), QStringLiteral("SQL Error on Table: SysAP :-") + kCR + e.message(), kProgram, QStringLiteral("Save"));
            return false;
        }
        plan = crd104_Amend(acc_ToolSession(), periods, read_, typed);
    } else {
        plan = crd104_Reschedule(acc_ToolSession(), read_, typed);
    }
    if (plan.refused()) {
        // The typed text stays for the user to mend.
        sg_SetStatusPanel(QStringLiteral("Error"), plan.refusal, ui->StatusBar1, 1);
        // The table mixes upper and mixed case column names, so the match ignores case. A refusal
        // that names no listed column leaves the focus where it is.
        for (const FieldDef& f : kFields)
            if (plan.field.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0) findChild<QLineEdit*>(QLatin1String(f.edit))->setFocus();
        return false;
    }
    if (!acc_CheckRight(QStringLiteral("CRD"), admin ? accright::kCrdAmend : accright::kCrdReschedule)) return false;
    const bool yes = admin ? sg_AskYesNo(QStringLiteral("Transaction Updates"), QStringLiteral("Update Transaction Data ?"))
                           : sg_AskYesNo(QStringLiteral("Reschedule Transaction"),
                                         QStringLiteral("Reschedule Document to : ") + Field(QStringLiteral("edPaymentDue")).trimmed() + QStringLiteral(" ?"));
    if (!yes) return false;
    // An empty change still counts as success: the message appears and the window closes, but
    // saved() is not emitted and no refresh is requested.
    if (!plan.change.isEmpty()) {
        const LedgerOutcome done = acc_ApplyLedgerChange(plan.change);
        if (!done.applied()) {
            sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Transaction NOT Updated : ") + done.message, ui->StatusBar1, 1);
            // Unlike a refusal, a failed write reloads the row, so the typed text is replaced by
            // what the table now holds.
            ExtractData();
            return false;
        }
        // Set before saved() goes out, so a directly connected receiver already finds the flag.
        gRefreshEnquiry = 1;
        emit saved();
    }
    sg_ShowMessage(QStringLiteral("Transaction Data"), 0);
    close();
    return true;
}

BRT_TOOL_FORM(TfrmCRD104)

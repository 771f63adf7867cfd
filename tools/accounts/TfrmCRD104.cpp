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
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/ToolFormParts.h"

#include <QAction>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kProgram = QStringLiteral("CRD104");

// Edit, caption, column ("" composed), money, editable in reschedule mode
// by the administrator ("A"), by anyone ("Y"), never ("N").
struct FieldDef {
    const char *edit, *caption, *column;
    bool money;
    char editable;
};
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

TfrmCRD104::TfrmCRD104(QWidget* parent) : QWidget(parent) {
    // The opener's record id and mode ("Y": reschedule) and title.
    sRecID = gRecID;
    gRecID = 0;
    sReschedule = gRetText[1];
    setWindowTitle(gNewFormTitle.trimmed().isEmpty() ? QStringLiteral("Creditor : View Transaction Details") : gNewFormTitle);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const FieldDef& f : kFields) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        if (f.money) e->setAlignment(Qt::AlignRight);
        fields_.add(QLatin1String(f.edit), e);
        form->addRow(QLatin1String(f.caption), e);
    }
    layout->addLayout(form);
    status_ = acc_StatusBar(this, layout, kProgram);
    const auto act = [this](const QKeySequence& key, const std::function<void()>& run) { acc_Shortcut(this, key, run); };
    act(Qt::Key_F10, [this] { Save(); });
    act(Qt::Key_Escape, [this] { close(); });
    act(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PayUp(); });
    act(QKeySequence(Qt::CTRL | Qt::Key_U), [this] { UnPay(); });
}

TfrmCRD104::~TfrmCRD104() = default;

void TfrmCRD104::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!shown_) FormShow();
}

QString TfrmCRD104::Field(const QString& name) const { return fields_.text(name); }

void TfrmCRD104::SetField(const QString& name, const QString& text) { fields_.setText(name, text); }

bool TfrmCRD104::Editable(const QString& name) const {
    const QLineEdit* e = fields_.edit(name);
    return e && !e->isReadOnly();
}

QString TfrmCRD104::StatusText() const { return acc_StatusText(status_, 1); }

void TfrmCRD104::FormShow() {
    shown_ = true;
    ExtractData();
    if (sReschedule != QLatin1String("Y")) return;
    const bool admin = acc_IsAdministrator(gUserSuperCardNo);
    for (const FieldDef& f : kFields)
        if (f.editable == 'Y' || (f.editable == 'A' && admin)) fields_.edit(QLatin1String(f.edit))->setReadOnly(false);
    fields_.edit(QStringLiteral("edTranDate"))->setFocus();
}

bool TfrmCRD104::ExtractData() {
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM CRDTxans WITH (NOLOCK)  WHERE [RecID] = ") +
                                       sg_Quoted(QString::number(sRecID)));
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
    read_.clear();
    for (int c = 0; c < rs.columnCount(); ++c) read_.insert(rs.columns()[size_t(c)].name.toUpper(), rs.value(0, c).toString());
    const auto v = [&](const char* c) { return read_.value(QString::fromLatin1(c).toUpper()); };
    for (const FieldDef& f : kFields)
        if (*f.column) SetField(QLatin1String(f.edit), f.money ? money(v(f.column).toDouble()) : v(f.column));
    QString name, desc, branch;
    try {
        crd_GetCreditorName(v("ACCOUNT"), name);
    } catch (const std::exception&) {
    }
    SetField(QStringLiteral("edName"), name);
    sld_GetTxDesc(v("TXTP"), desc);
    SetField(QStringLiteral("edTxDesc"), desc);
    sld_GetBranchName(gCO, v("SOURCEBRANCH"), branch);
    SetField(QStringLiteral("edSourceBranch"), branch.isEmpty() ? v("SOURCEBRANCH") : gRetText[1]);
    gRetText[1].clear();
    SetField(QStringLiteral("edDRCR"), v("DRCR") == QLatin1String("D") ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT"));
    SetField(QStringLiteral("edOtherIncome"), v("OTHERINCOME") == QLatin1String("Y") ? QStringLiteral("YES") : QStringLiteral("NO"));
    sCO = v("CO");
    sBranch = v("BRANCH");
    sGLTrace = v("GLTRACE").toInt();
    sTranDate = v("TRANDATE");
    return true;
}

void TfrmCRD104::PayUp() {
    SetField(QStringLiteral("edBalance"), money(0));
    SetField(QStringLiteral("edPaidAmount"), Field(QStringLiteral("edAmount")));
}

void TfrmCRD104::UnPay() {
    SetField(QStringLiteral("edBalance"), Field(QStringLiteral("edAmount")));
    SetField(QStringLiteral("edPaidAmount"), money(0));
}

bool TfrmCRD104::Save() {
    if (sReschedule != QLatin1String("Y") || read_.isEmpty()) return false;
    sg_ClearStatusPanel(status_, 1);
    const bool ok = acc_IsAdministrator(gUserSuperCardNo) ? saveAdministrator() : saveOrdinary();
    if (!ok) return false;
    gRefreshEnquiry = 1;
    emit saved();
    sg_ShowMessage(QStringLiteral("Transaction Data"), 0);
    close();
    return true;
}

namespace {

// One changed column: its SET part and its audit row.
struct Changed {
    QString column, caption, before, after;
    bool number;
};

}  // namespace

bool TfrmCRD104::saveOrdinary() {
    const QString due = Field(QStringLiteral("edPaymentDue")).trimmed();
    bool recon = false;
    Field(QStringLiteral("edReconNo")).trimmed().toInt(&recon);
    if (!recon && !Field(QStringLiteral("edReconNo")).trimmed().isEmpty()) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Stmt.Recon.No MUST BE a Number"), status_, 1);
        return false;
    }
    if (!due.isEmpty() && !QDate::fromString(due, QStringLiteral("yyyy/MM/dd")).isValid()) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Enter a valid Payment Due Date"), status_, 1);
        return false;
    }
    if (!acc_CheckRight(QStringLiteral("CRD"), accright::kCrdReschedule)) return false;
    if (!sg_AskYesNo(QStringLiteral("Reschedule Transaction"), QStringLiteral("Reschedule Document to : ") + due + QStringLiteral(" ?")))
        return false;
    LedgerChange change;
    const QString reconNo = QString::number(Field(QStringLiteral("edReconNo")).trimmed().toInt());
    change.guard(QStringLiteral("UPDATE CRDTxans SET  ReconNo = ") + sg_Quoted(reconNo) + QStringLiteral(", PaymentDue = ") +
                     sg_Quoted(due) + QStringLiteral(", ") + sg_GetDTOFields() + QStringLiteral(" WHERE RecID = ") +
                     sg_Quoted(QString::number(sRecID)),
                 1, QStringLiteral("Transaction Record NOT FOUND"));
    const QString key = read_.value(QStringLiteral("TXTP")) + QLatin1Char(' ') + read_.value(QStringLiteral("DOCNO"));
    for (const Changed& c : {Changed{QStringLiteral("PaymentDue"), QStringLiteral("Payment Due Date"), read_.value(QStringLiteral("PAYMENTDUE")), due, false},
                             Changed{QStringLiteral("ReconNo"), QStringLiteral("Stmt.Recon.No"), read_.value(QStringLiteral("RECONNO")), reconNo, true}})
        if (c.before != c.after)
            change.add(acc_AuditRow({QStringLiteral("CRD"), kProgram, read_.value(QStringLiteral("ACCOUNT")), key, c.column, c.caption,
                                     c.before, c.after, c.number ? c.before.toDouble() : 0, c.number ? c.after.toDouble() : 0}));
    if (acc_RunLedgerChange(change)) return true;
    sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Transaction NOT Updated : ") + gLastError, status_, 1);
    ExtractData();
    return false;
}

bool TfrmCRD104::saveAdministrator() {
    const auto refuse = [this](const QString& text, const char* focus = nullptr) {
        sg_SetStatusPanel(QStringLiteral("Error"), text, status_, 1);
        if (focus) fields_.edit(QLatin1String(focus))->setFocus();
        return false;
    };
    const auto number = [this](const char* edit, bool& ok) { return Field(QLatin1String(edit)).trimmed().toDouble(&ok); };
    bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
    const double amount = number("edAmount", ok1), balance = number("edBalance", ok2), paid = number("edPaidAmount", ok3),
                 vat = number("edVATAmount", ok4);
    if (!ok2 || !ok3 || !ok4) return refuse(QStringLiteral("Balance, Paid and VAT Amount MUST BE Numbers"));
    if (balance < 0 || paid < 0 || vat < 0) return refuse(QStringLiteral("Balance, Paid and VAT Amount CANNOT BE Negative"));
    if (sg_RoundTo(2, amount) != sg_RoundTo(2, balance + paid))
        return refuse(QStringLiteral("Balance + Paid does not equal the transaction Amount"));
    const QString date = Field(QStringLiteral("edTranDate")).trimmed();
    if (date.isEmpty()) return refuse(QStringLiteral("Enter the Transaction Date"), "edTranDate");
    if (!QDate::fromString(date, QStringLiteral("yyyy/MM/dd")).isValid()) return refuse(QStringLiteral("Enter the Transaction Date"), "edTranDate");
    if (date > sg_GetDate(0)) return refuse(QStringLiteral("The Transaction Date Cannot be Future Dated"), "edTranDate");
    int ap = 0;
    try {
        ap = sld_GetPeriod(date);
    } catch (const std::exception&) {
        ap = 0;
    }
    const int oldAP = read_.value(QStringLiteral("AP")).toInt();
    if (!acc_PeriodOpen(ap) || (ap != oldAP && !acc_PeriodOpen(oldAP)))
        return refuse(QStringLiteral("The Period of the Transaction Date is NOT OPEN"), "edTranDate");
    SetField(QStringLiteral("edAP"), QString::number(ap));
    if (!acc_CheckRight(QStringLiteral("CRD"), accright::kCrdAmend)) return false;
    if (!sg_AskYesNo(QStringLiteral("Transaction Updates"), QStringLiteral("Update Transaction Data ?"))) return false;
    const QString reconNo = QString::number(Field(QStringLiteral("edReconNo")).trimmed().toInt());
    const std::vector<Changed> cols = {
        {QStringLiteral("ReconNo"), QStringLiteral("Stmt.Recon.No"), read_.value(QStringLiteral("RECONNO")), reconNo, true},
        {QStringLiteral("RebateCode"), QStringLiteral("Rebate Code"), read_.value(QStringLiteral("REBATECODE")), Field(QStringLiteral("edRebateCode")).trimmed().toUpper().left(10), false},
        {QStringLiteral("ClaimCode"), QStringLiteral("Claim Code"), read_.value(QStringLiteral("CLAIMCODE")), Field(QStringLiteral("edClaimCode")).trimmed().toUpper().left(10), false},
        {QStringLiteral("TranDate"), QStringLiteral("Date"), read_.value(QStringLiteral("TRANDATE")), date, false},
        {QStringLiteral("AP"), QStringLiteral("Period (AP)"), read_.value(QStringLiteral("AP")), QString::number(ap), true},
        {QStringLiteral("Details"), QStringLiteral("Details"), read_.value(QStringLiteral("DETAILS")), Field(QStringLiteral("edDetails")), false},
        {QStringLiteral("Reference"), QStringLiteral("Reference"), read_.value(QStringLiteral("REFERENCE")), Field(QStringLiteral("edReference")), false},
        {QStringLiteral("PaymentDue"), QStringLiteral("Payment Due Date"), read_.value(QStringLiteral("PAYMENTDUE")), Field(QStringLiteral("edPaymentDue")).trimmed(), false},
        {QStringLiteral("VATAmount"), QStringLiteral("VAT Amount"), read_.value(QStringLiteral("VATAMOUNT")), sg_SqlNumber(vat), true},
        {QStringLiteral("PaidAmount"), QStringLiteral("Paid"), read_.value(QStringLiteral("PAIDAMOUNT")), sg_SqlNumber(paid), true},
        {QStringLiteral("Balance"), QStringLiteral("Balance"), read_.value(QStringLiteral("BALANCE")), sg_SqlNumber(balance), true},
    };
    QStringList sets;
    for (const Changed& c : cols) sets << c.column + QStringLiteral(" = ") + sg_Quoted(c.after);
    LedgerChange change;
    change.guard(QStringLiteral("UPDATE CRDTxans SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(", ") + sg_GetDTOFields() +
                     QStringLiteral(" WHERE RecID = ") + sg_Quoted(QString::number(sRecID)),
                 1, QStringLiteral("Transaction Record NOT FOUND"));
    // Only this document's lines of the trace: a trace may hold the lines
    // of other documents posted with it.
    if (date != sTranDate && sGLTrace > 0)
        change.add(QStringLiteral("UPDATE GLGACCTxans SET  TranDate = ") + sg_Quoted(date) + QStringLiteral(", AP = ") +
                   sg_Quoted(QString::number(ap)) + QStringLiteral(", ") + sg_GetDTOFields() + QStringLiteral(" WHERE CO = ") +
                   sg_Quoted(gCO) + QStringLiteral(" AND GLTrace = ") + sg_Quoted(QString::number(sGLTrace)) +
                   QStringLiteral(" AND TxTp = ") + sg_Quoted(read_.value(QStringLiteral("TXTP"))) + QStringLiteral(" AND DocNo = ") +
                   sg_Quoted(read_.value(QStringLiteral("DOCNO"))));
    const QString key = read_.value(QStringLiteral("TXTP")) + QLatin1Char(' ') + read_.value(QStringLiteral("DOCNO"));
    for (const Changed& c : cols) {
        const bool same = c.number ? sg_RoundTo(2, c.before.toDouble()) == sg_RoundTo(2, c.after.toDouble()) : c.before == c.after;
        if (!same)
            change.add(acc_AuditRow({QStringLiteral("CRD"), kProgram, read_.value(QStringLiteral("ACCOUNT")), key, c.column, c.caption,
                                     c.before, c.after, c.number ? c.before.toDouble() : 0, c.number ? c.after.toDouble() : 0}));
    }
    if (acc_RunLedgerChange(change)) return true;
    sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Transaction NOT Updated : ") + gLastError, status_, 1);
    ExtractData();
    return false;
}

BRT_TOOL_FORM(TfrmCRD104)

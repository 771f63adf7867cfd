#include "tools/accounts/TfrmDEB105A.h"

#include "core/DataModules.h"
#include "core/SysServerDate.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/ui/MessageStatusBar.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/ToolFormParts.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kProgram = QStringLiteral("DEB105A");

// The pages and their fields: caption and column ("" for a composed text).
struct FieldDef {
    const char* caption;
    const char* column;
    bool money;
};
const FieldDef kDetails[] = {
    {"Txan.Date", "TranDate", false},     {"Source Branch", "", false},       {"Period", "AP", false},
    {"Document No.", "DocNo", false},     {"Reference", "Reference", false},  {"Amount", "Amount", true},
    {"DR/CR", "", false},                 {"VAT Amount", "VATAmount", true},  {"Txan.Balance", "Balance", true},
    {"Discount", "Discount", true},       {"Discount VAT", "DiscVATAmount", true}, {"Txan.Type", "", false},
    {"VAT Code/Rate", "", false},         {"Details", "Details", false},      {"Payment Due", "PaymentDue", false},
    {"Payment Method", "PaymentMethod", false}, {"Payment Ref.", "PaymentRef", false}, {"Paid Amount", "PaidAmount", true},
    {"Payment Status", "PaymentStatus", false}, {"Payment Date", "PaymentDate", false}, {"Txan.No.", "TxNo", false},
    {"GL.Trace No.", "GLTrace", false},
};
const FieldDef kBalances[] = {
    {"Current", "DCURR", true},  {"30 Days", "D030", true},   {"60 Days", "D060", true},    {"90 Days", "D090", true},
    {"120 Days", "D120", true},  {"150 Days", "D150", true},  {"180 Days", "D180", true},   {"Over 180 Days", "DOver", true},
    {"Date", "DTODate", false},  {"Time", "DTOTime", false},  {"User", "DTOUser", false},   {"Machine", "DTOMacID", false},
    {"Base Doc.Type", "BaseDocType", false}, {"Base Doc.No.", "BaseDocNo", false}, {"Base Doc.Date", "BaseDocDate", false},
    {"Previous Posting", "PreviousPost", false},
};

const QString kPaid = QStringLiteral("Paid Amount");
const QString kBalance = QStringLiteral("Txan.Balance");

const auto money = acc_Money;

}  // namespace

TfrmDEB105A::TfrmDEB105A(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Debtors : Transaction Detail Enquiry"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QFormLayout;
    for (const char* c : {"Debtors Account", "Name"}) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        fields_.add(QLatin1String(c), e);
        header->addRow(QLatin1String(c), e);
    }
    layout->addLayout(header);
    auto* pages = new QTabWidget(this);
    const auto page = [&](const QString& title, const auto& defs) {
        auto* w = new QWidget(pages);
        auto* form = new QFormLayout(w);
        for (const FieldDef& f : defs) {
            auto* e = new QLineEdit(w);
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            if (f.money) e->setAlignment(Qt::AlignRight);
            fields_.add(QLatin1String(f.caption), e);
            form->addRow(QLatin1String(f.caption), e);
        }
        pages->addTab(w, title);
    };
    page(QStringLiteral("Transaction Details"), kDetails);
    page(QStringLiteral("Balances"), kBalances);
    notes_ = new QPlainTextEdit(pages);
    notes_->setReadOnly(true);
    pages->addTab(notes_, QStringLiteral("Notes"));
    layout->addWidget(pages);
    status_ = acc_StatusBar(this, layout, kProgram);
    acc_Shortcut(this, QKeySequence(Qt::CTRL | Qt::Key_U), [this] { EditMode(); });
    acc_Shortcut(this, Qt::Key_F10, [this] { Save(); });
}

TfrmDEB105A::~TfrmDEB105A() = default;

void TfrmDEB105A::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!shown_) FormShow();
}

QString TfrmDEB105A::Field(const QString& caption) const { return fields_.text(caption); }

void TfrmDEB105A::SetField(const QString& caption, const QString& text) { fields_.setText(caption, text); }

QString TfrmDEB105A::StatusText() const { return acc_StatusText(status_, 1); }

void TfrmDEB105A::FormShow() {
    shown_ = true;
    SetField(QStringLiteral("Debtors Account"), xAccount);
    SetField(QStringLiteral("Name"), xName);
    setEditable(false);
    ExtractData();
}

void TfrmDEB105A::ExtractData() {
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM DEBTxan WHERE RecID = ") + sg_Quoted(QString::number(xRecID)));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTXAN :-") + kCR + e.message(), kProgram,
                     QStringLiteral("ExtractData"));
        return;
    }
    if (rs.rowCount() == 0) return;
    const auto v = [&rs](const char* c) { return rs.value(0, QLatin1String(c)); };
    const auto fill = [&](const auto& defs) {
        for (const FieldDef& f : defs) {
            if (!*f.column) continue;
            SetField(QLatin1String(f.caption), f.money ? money(v(f.column).toDouble()) : v(f.column).toString());
        }
    };
    fill(kDetails);
    fill(kBalances);
    QString branchName;
    sld_GetBranchName(gCO, v("SourceBranch").toString(), branchName);
    SetField(QStringLiteral("Source Branch"), branchName.isEmpty() ? v("SourceBranch").toString() : gRetText[2]);
    const QString drCr = v("DrCr").toString();
    SetField(QStringLiteral("DR/CR"), drCr == QLatin1String("D") ? QStringLiteral("DR") : drCr == QLatin1String("C") ? QStringLiteral("CR") : QString());
    QString desc;
    sld_GetTxDesc(v("TxTp").toString(), desc);
    SetField(QStringLiteral("Txan.Type"), v("TxTp").toString() + QStringLiteral(" - ") + desc);
    const double rate = v("VATRate").toDouble();
    SetField(QStringLiteral("VAT Code/Rate"),
             rate == 0 ? QString() : v("VATCode").toString() + QStringLiteral("  [") + QString::number(rate) + QStringLiteral(" %]"));
    notes_->setPlainText(v("Notes").toString());
    amount_ = v("Amount").toDouble();
    paid_ = v("PaidAmount").toDouble();
    balance_ = v("Balance").toDouble();
    ap_ = v("AP").toInt();
    txTp_ = v("TxTp").toString();
    docNo_ = v("DocNo").toString();
}

void TfrmDEB105A::setEditable(bool on) {
    editing_ = on;
    for (const QString& c : {kPaid, kBalance}) {
        QLineEdit* e = fields_.edit(c);
        e->setReadOnly(!on);
        e->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (on) fields_.edit(kPaid)->setFocus();
}

void TfrmDEB105A::EditMode() { setEditable(true); }

bool TfrmDEB105A::Save() {
    if (!editing_) return false;
    sg_ClearStatusPanel(status_, 1);
    const auto refuse = [this](const QString& text) {
        sg_SetStatusPanel(QStringLiteral("Error"), text, status_, 1);
        fields_.edit(kPaid)->setFocus();
        return false;
    };
    bool okPaid = false, okBal = false;
    const double paid = Field(kPaid).trimmed().toDouble(&okPaid);
    const double balance = Field(kBalance).trimmed().toDouble(&okBal);
    if (!okPaid || !okBal) return refuse(QStringLiteral("Paid Amount and Txan Balance MUST BE Numbers"));
    if (paid < 0 || balance < 0) return refuse(QStringLiteral("Paid Amount and Txan Balance CANNOT BE Negative"));
    if (paid > amount_) return refuse(QStringLiteral("Paid Amount CANNOT BE Greater that Amount"));
    if (balance > amount_) return refuse(QStringLiteral("Txan Balance CANNOT BE Greater that Amount"));
    if (acc_Cents(paid + balance) > acc_Cents(amount_))
        return refuse(QStringLiteral("Paid + Txan Balance CANNOT BE Greater that Transaction Amount"));
    if (acc_Cents(paid + balance) != acc_Cents(amount_))
        return refuse(QStringLiteral("Paid + Txan Balance MUST EQUAL the Transaction Amount"));
    if (!acc_PeriodOpen(ap_)) return refuse(QStringLiteral("The Period of this Transaction is CLOSED"));
    if (!acc_CheckRight(QStringLiteral("DEB"), accright::kDebCorrectTxan))
        return refuse(QStringLiteral("No Access to correct Transactions"));
    LedgerChange change;
    // The row must still hold what was read: another user's change since
    // then fails the save instead of being overwritten unseen.
    change.guard(QStringLiteral("UPDATE DEBTxan SET Balance = ") + sg_Quoted(sg_SqlNumber(balance)) + QStringLiteral(", PaidAmount = ") +
                     sg_Quoted(sg_SqlNumber(paid)) + QStringLiteral(", ") + sg_GetDTOFields() + QStringLiteral(" WHERE RecID = ") +
                     sg_Quoted(QString::number(xRecID)) + QStringLiteral(" AND ROUND(Balance,2) = ") +
                     sg_Quoted(sg_SqlNumber(acc_Cents(balance_))) + QStringLiteral(" AND ROUND(PaidAmount,2) = ") +
                     sg_Quoted(sg_SqlNumber(acc_Cents(paid_))),
                 1, QStringLiteral("The transaction was changed by another user"));
    const QString key = txTp_ + QLatin1Char(' ') + docNo_;
    const auto audit = [&](const char* field, const char* desc, double before, double after) {
        if (acc_Cents(before) == acc_Cents(after)) return;
        change.add(acc_AuditRow({QStringLiteral("DEB"), kProgram, xAccount, key, QLatin1String(field), QLatin1String(desc),
                                 money(before), money(after), before, after}));
    };
    audit("Balance", "Txan Balance", balance_, balance);
    audit("PaidAmount", "Paid Amount", paid_, paid);
    const bool ok = acc_RunLedgerChange(change);
    if (!ok)
        sg_SetStatusPanel(QStringLiteral("Error"),
                          QStringLiteral("Correction NOT saved") + (gLastError.isEmpty() ? QString() : QStringLiteral(" : ") + gLastError),
                          status_, 1);
    setEditable(false);
    // The stored values show, whether or not the change was made.
    ExtractData();
    if (ok) gRefreshEnquiry = 1;
    return ok;
}

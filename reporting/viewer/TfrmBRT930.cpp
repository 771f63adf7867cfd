#include "reporting/viewer/TfrmBRT930.h"

#include "ui_TfrmBRT930.h"

#include "reporting/viewer/SendForms.h"

#include "channels/SysComms.h"
#include "channels/SysWhatsAppMessage.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>

namespace {

const QString kProgram = QStringLiteral("BRT930");
constexpr int kNarrowHeight = 300;  // the form without the contacts list
constexpr int kCloseDelayMs = 2000;

// The debtor tables belong to the debtors' part of the suite; a company
// database that has none has no contacts. A catalogue that cannot answer
// leaves the question to the query itself.
bool hasContactsTable(BrtConnection& db) {
    if (!db.Connected() || !db.Native()) return false;
    try {
        return db.Native()->catalogue().tableExists(QStringLiteral("DEBContacts"));
    } catch (const std::exception&) {
        return true;
    }
}

QTableWidgetItem* cell(const QString& text, bool centred) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (centred) item->setTextAlignment(Qt::AlignCenter);
    return item;
}

}  // namespace


TfrmBRT930::TfrmBRT930(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmBRT930>()) {
    ui->setupUi(this);
    rep_SetUpSendForm(*this, *ui->StatusBar1, kProgram, [this] { btnSendClick(); });
    ui->grdContacts->setColumnWidth(0, 30);
    ui->grdContacts->setColumnWidth(1, 260);
    TimerClose.setSingleShot(true);
    TimerClose.setInterval(kCloseDelayMs);
    connect(&TimerClose, &QTimer::timeout, this, &QDialog::accept);
    connect(ui->memTitle, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = ui->memTitle->toPlainText();
        if (text.size() <= kMaxMessageLength) return;
        const QSignalBlocker block(ui->memTitle);
        ui->memTitle->setPlainText(text.left(kMaxMessageLength));
        ui->memTitle->moveCursor(QTextCursor::End);
    });
    connect(ui->btnSend, &QPushButton::clicked, this, [this] { btnSendClick(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnBrowse, &QToolButton::clicked, this, &TfrmBRT930::browseAttachment);
}

TfrmBRT930::~TfrmBRT930() { TimerClose.stop(); }

QLineEdit* TfrmBRT930::edCellNo() const { return ui->edCellNo; }
QPlainTextEdit* TfrmBRT930::memTitle() const { return ui->memTitle; }
QLineEdit* TfrmBRT930::edAttachment() const { return ui->edAttachment; }
QTableWidget* TfrmBRT930::grdContacts() const { return ui->grdContacts; }
MessageStatusBar* TfrmBRT930::statusBar() const { return ui->StatusBar1; }

bool TfrmBRT930::FormShow() {
    TimerClose.stop();
    sCellNos.clear();
    if (!xAccount.trimmed().isEmpty()) {
        LoadWhatsAppGrid();
    } else {
        ui->lblContacts->hide();
        ui->grdContacts->hide();
        resize(width(), kNarrowHeight);
    }
    if (!xCellNo.trimmed().isEmpty()) ui->edCellNo->setText(xCellNo);
    if (!xAttachment.trimmed().isEmpty()) ui->edAttachment->setText(xAttachment);
    if (swa_CheckSettings()) {
        if (!swa_GetPrepaidBalance()) {
            const QString why = gLastError;
            sg_ShowError(QStringLiteral("999-99"), why, kProgram, QStringLiteral("WhatsAPP Settings : Formshow"));
            return false;
        }
        if (gRetText[1] == QLatin1String("BRT")) {
            ui->lblBalance->setText(QStringLiteral("Balance : ") + QString::number(gRetValue[1], 'f', 2));
            ui->lblBalance->show();
        }
    }
    ui->edCellNo->setFocus();
    return true;
}

void TfrmBRT930::LoadWhatsAppGrid() {
    ui->grdContacts->setRowCount(0);
    if (!hasContactsTable(gData.Brantel)) return;
    BrtQuery q(QStringLiteral("qryWhatsAppContacts"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [Name], [Surname], [CellPhone] FROM DEBContacts WITH (NOLOCK)") +
             QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gDebtorBranch) +
             QStringLiteral(" AND [Account] = ") + sg_Quoted(xAccount) +
             QStringLiteral(" AND [CellPhone] <> '' AND [WhatsAppTxans] = 'Y' ORDER BY [Name]"));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBContacts :-\r") + e.message(), kProgram,
                     QStringLiteral("LoadWhatsAppGrid"));
        return;
    }
    for (; !q.Eof(); q.Next()) {
        const int row = ui->grdContacts->rowCount();
        ui->grdContacts->insertRow(row);
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(Qt::Unchecked);
        ui->grdContacts->setItem(row, 0, tick);
        ui->grdContacts->setItem(row, 1,
                                 cell(q.FieldByName(QStringLiteral("Name")).AsString() + QLatin1Char(' ') +
                                          q.FieldByName(QStringLiteral("Surname")).AsString(),
                                      false));
        ui->grdContacts->setItem(row, 2, cell(q.FieldByName(QStringLiteral("CellPhone")).AsString(), true));
    }
}

int TfrmBRT930::ContactCount() const { return ui->grdContacts->rowCount(); }
QString TfrmBRT930::ContactName(int row) const { return ui->grdContacts->item(row, 1)->text(); }
QString TfrmBRT930::ContactCellNo(int row) const { return ui->grdContacts->item(row, 2)->text(); }
bool TfrmBRT930::ContactTicked(int row) const { return ui->grdContacts->item(row, 0)->checkState() == Qt::Checked; }
void TfrmBRT930::SetContactTicked(int row, bool ticked) {
    ui->grdContacts->item(row, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QStringList TfrmBRT930::SendLog() const {
    QStringList out;
    for (int i = 0; i < ui->lstSent->count(); ++i) out << ui->lstSent->item(i)->text();
    return out;
}

bool TfrmBRT930::BalanceShown() const { return !ui->lblBalance->isHidden(); }
QString TfrmBRT930::BalanceText() const { return ui->lblBalance->text(); }

bool TfrmBRT930::fail(const QString& text, QWidget* focus) { return rep_CheckFailed(*ui->StatusBar1, text, focus); }

bool TfrmBRT930::ValidateInput() {
    if (!swa_CheckSettings()) {
        sg_ShowError(QStringLiteral("999-99"), swa_Error, kProgram, QStringLiteral("Validation"));
        return false;
    }
    sGridCount = 0;
    for (int r = 0; r < ContactCount(); ++r)
        if (ContactTicked(r)) ++sGridCount;
    if (sGridCount == 0 && ui->edCellNo->text().trimmed().isEmpty())
        return fail(QStringLiteral("Enter the WhatsApp Number"), ui->edCellNo);
    if (ui->memTitle->toPlainText().trimmed().isEmpty()) return fail(QStringLiteral("Enter Message Text"), ui->memTitle);
    const QString attachment = ui->edAttachment->text().trimmed();
    if (!attachment.isEmpty() && !QFileInfo::exists(attachment))
        return fail(QStringLiteral("File Attachment was NOT FOUND"), ui->edAttachment);
    // A typed number is checked before anything goes out, so that a wrong
    // one cannot leave the others half sent.
    sCellNos = swa_SplitCellNumbers(ui->edCellNo->text());
    for (const QString& number : sCellNos)
        if (!sysc_ValidCellNo(number)) return fail(QStringLiteral("Invalid WhatsApp Number : ") + number, ui->edCellNo);
    return true;
}

bool TfrmBRT930::sendTo(const QString& number) {
    swa_Phone = number;
    swa_Message = ui->memTitle->toPlainText();
    swa_Attachment = ui->edAttachment->text();
    QCoreApplication::processEvents();
    if (swa_SendMessage()) {
        const QString text = QStringLiteral("Message Sent to ") + number;
        ui->lstSent->addItem(text);
        sg_SetStatusPanel(QStringLiteral("Msg"), text, ui->StatusBar1, 1);
        return true;
    }
    QString why = gLastError;
    if (why.startsWith(QLatin1String(kWhatsAppSendFailed))) why = why.mid(int(strlen(kWhatsAppSendFailed)));
    if (why.trimmed().isEmpty()) why = QStringLiteral("the chat service gave no reason");
    const QString text = QStringLiteral("Message NOT Sent to ") + number + QStringLiteral(" : ") + why.simplified();
    ui->lstSent->addItem(text);
    sg_SetStatusPanel(QStringLiteral("Error"), text, ui->StatusBar1, 1);
    return false;
}

bool TfrmBRT930::btnSendClick() {
    if (!ValidateInput()) return false;
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    ui->lstSent->clear();
    int sends = 0, failed = 0;
    for (int r = 0; r < ContactCount(); ++r) {
        if (!ContactTicked(r)) continue;
        ++sends;
        // A contact who has the message is not sent it again on another try.
        if (sendTo(ContactCellNo(r))) SetContactTicked(r, false);
        else ++failed;
    }
    QStringList notSent;
    if (!ui->edCellNo->text().trimmed().isEmpty())
        for (const QString& number : sCellNos) {
            ++sends;
            if (!sendTo(number)) {
                ++failed;
                notSent << number;
            }
        }
    if (failed == 0) {
        TimerClose.start();
        return true;
    }
    ui->edCellNo->setText(notSent.join(QLatin1Char(';')));
    sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("%1 of %2 Messages NOT Sent").arg(failed).arg(sends),
                      ui->StatusBar1, 1);
    return false;
}

void TfrmBRT930::browseAttachment() {
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Attach a PDF to WhatsApp Message"), gPDFDir,
                                                      QStringLiteral("All PDF Files (*.*);;PDF (*.pdf)"));
    if (!file.isEmpty()) ui->edAttachment->setText(file);
}

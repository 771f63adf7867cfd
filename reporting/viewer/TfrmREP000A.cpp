#include "reporting/viewer/TfrmREP000A.h"

#include "ui_TfrmREP000A.h"

#include "reporting/viewer/SendForms.h"

#include "channels/SmtpMail.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/ui/MessageStatusBar.h"

#include <QCoreApplication>

namespace {

const QString kProgram = QStringLiteral("REP000A");

}  // namespace


TfrmREP000A::TfrmREP000A(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmREP000A>()) {
    ui->setupUi(this);
    rep_SetUpSendForm(*this, *ui->StatusBar1, kProgram, [this] { btnSendMailClick(); });
    connect(ui->btnSendMail, &QPushButton::clicked, this, [this] { btnSendMailClick(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmREP000A::~TfrmREP000A() = default;

QLineEdit* TfrmREP000A::edSender() const { return ui->edSender; }
QLineEdit* TfrmREP000A::edFromAddress() const { return ui->edFromAddress; }
QLineEdit* TfrmREP000A::edToAddress() const { return ui->edToAddress; }
QLineEdit* TfrmREP000A::edToCCAddress() const { return ui->edToCCAddress; }
QLineEdit* TfrmREP000A::edSubject() const { return ui->edSubject; }
QLineEdit* TfrmREP000A::edAttachment() const { return ui->edAttachment; }
QPlainTextEdit* TfrmREP000A::memMailBody() const { return ui->memMailBody; }
MessageStatusBar* TfrmREP000A::statusBar() const { return ui->StatusBar1; }

void TfrmREP000A::FormShow() {
    ui->edSender->setText(gCOName);
    ui->edFromAddress->setText(mail_SenderAddress());
    if (!xMailTo.trimmed().isEmpty()) ui->edToAddress->setText(xMailTo);
}

bool TfrmREP000A::fail(const QString& text, QWidget* focus) { return rep_CheckFailed(*ui->StatusBar1, text, focus); }

bool TfrmREP000A::btnSendMailClick() {
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    if (ui->edFromAddress->text().trimmed().isEmpty())
        return fail(QStringLiteral("From EMail Address Cannot be Blank"), ui->edFromAddress);
    if (ui->edToAddress->text().trimmed().isEmpty())
        return fail(QStringLiteral("The TO EMail Address Cannot be Blank"), ui->edToAddress);
    if (ui->edSubject->text().trimmed().isEmpty()) return fail(QStringLiteral("Enter the Mail Subject"), ui->edSubject);

    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Sending Mail....."), ui->StatusBar1, 1);
    MailMessage m;
    m.senderName = ui->edSender->text();
    m.fromAddress = ui->edFromAddress->text();
    m.to = ui->edToAddress->text();
    // What the user typed as copies goes to them.
    m.cc = ui->edToCCAddress->text();
    m.subject = ui->edSubject->text();
    m.body = ui->memMailBody->toPlainText();
    if (!ui->edAttachment->text().trimmed().isEmpty()) m.attachments = {ui->edAttachment->text()};
    const MailServer server = mail_CompanyServer();
    SmtpOptions options;
    options.beforeSend = [] { QCoreApplication::processEvents(); };
    sg_SetCursor(QStringLiteral("BUSY"));
    const MailResult sent = mail_SendSMTP(server, m, options);
    sg_SetCursor(QStringLiteral("RESET"));
    if (!sent) {
        // One case for every failure, connecting through sending; the form
        // stays open with the reason, so that nothing looks sent.
        // The suite's text first, then what the transport said went wrong
        // (a certificate not trusted, a log-in refused, no server there).
        gPendingLogText = QLatin1String(kMailServerParameters);
        sg_ShowError(QStringLiteral("000A-01"), QLatin1String(kMailFormConnectFailed) + server.host + kCR + sent.error, kProgram,
                     QStringLiteral("Send_Statement"));
        return fail(QStringLiteral("EMail NOT Sent : ") + sent.error, nullptr);
    }
    sg_SetStatusPanel(QStringLiteral("Msg"), QStringLiteral("EMail Sent"), ui->StatusBar1, 1);
    xSent = true;
    accept();
    return true;
}

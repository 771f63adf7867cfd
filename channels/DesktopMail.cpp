/*
 * Turns a mail item into an .eml draft on disk and has a handler open it. mail_ShowInDesktopClient
 * fills an item from a message, and Display composes it, writes the file and passes the path to
 * the current handler. A failure at any of these steps comes back as a MailResult with its reason.
 */
#include "channels/DesktopMail.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

class XdgMailHandler : public DesktopMailHandler {
public:
    MailResult open(const QString& emlPath) override {
        // Success means that xdg-open was started; what it does with the file afterwards is not
        // known here.
        if (QProcess::startDetached(QStringLiteral("xdg-open"), {emlPath})) return MailResult{true, QString()};
        return MailResult{false, QStringLiteral("The desktop mail handler (xdg-open) could not be started for %1").arg(emlPath)};
    }
};

// Not owned: whoever sets a handler must keep it alive until it is replaced or reset to nullptr.
DesktopMailHandler* gHandler = nullptr;

QString mailFolder() {
    const QString base = gTempDir.trimmed().isEmpty() ? QDir::tempPath() : gTempDir;
    QDir dir(base);
    dir.mkpath(QStringLiteral("Mail"));
    return dir.filePath(QStringLiteral("Mail"));
}

}  // namespace

void mail_SetDesktopMailHandler(DesktopMailHandler* handler) { gHandler = handler; }

DesktopMailHandler& mail_DesktopMailHandler() {
    static XdgMailHandler desktop;
    return gHandler ? *gHandler : desktop;
}

DesktopMailItem::Recipient& DesktopMailItem::RecipientsAdd(const QString& text) {
    recipients_.push_back(Recipient{text, olTo});
    // The reference points into a vector, so the next RecipientsAdd may invalidate it; set the
    // type straight away.
    return recipients_.back();
}

MailResult DesktopMailItem::Display() {
    MailMessage m;
    // The copy field comes first and recipients of type olCC follow. An empty field only adds an
    // empty entry, which the address parsing drops.
    QStringList to, cc{CC}, bcc;
    for (const Recipient& r : recipients_) (r.Type == olBCC ? bcc : r.Type == olCC ? cc : to) << r.Address;
    m.to = to.join(QLatin1Char(';'));
    m.cc = cc.join(QLatin1Char(';'));
    m.bcc = bcc.join(QLatin1Char(';'));
    m.subject = Subject;
    m.body = Body;
    m.attachments = attachments_;
    QByteArray eml;
    QString error;
    if (!mail_Compose(m, ComposeOptions{true, true}, eml, error)) return MailResult{false, error};
    // One file per item, also for several items in one millisecond.
    const QDir folder(mailFolder());
    const QString stem = QStringLiteral("brtMail-") + sg_GetTimeStampID();
    fileName_ = folder.filePath(stem + QStringLiteral(".eml"));
    for (int n = 2; QFile::exists(fileName_); ++n) fileName_ = folder.filePath(stem + QStringLiteral("-%1.eml").arg(n));
    QFile f(fileName_);
    if (!f.open(QIODevice::WriteOnly) || f.write(eml) != eml.size() || !f.flush())
        return MailResult{false, QStringLiteral("The mail item %1 could not be written: %2").arg(fileName_, f.errorString())};
    // Closed before the hand-over, so that the handler finds a complete file.
    f.close();
    return mail_DesktopMailHandler().open(fileName_);
}

std::unique_ptr<DesktopMailItem> mail_CreateItem(int) { return std::make_unique<DesktopMailItem>(); }

MailResult mail_ShowInDesktopClient(const MailMessage& message) {
    std::unique_ptr<DesktopMailItem> item = mail_CreateItem(olMailItem);
    item->RecipientsAdd(message.to);
    if (!message.bcc.trimmed().isEmpty()) item->RecipientsAdd(message.bcc).Type = olBCC;
    if (!message.cc.trimmed().isEmpty()) item->CC = message.cc;
    item->Subject = message.subject;
    item->Body = message.body;
    for (const QString& path : message.attachments) item->AttachmentsAdd(path);
    return item->Display();
}

#pragma once
// One e-mail as both ways of sending take it, and its MIME form: the SMTP
// client sends the composed bytes, the desktop hand-off writes them to an
// unsent .eml file.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

struct MailMessage {
    QString senderName;   // display name of the sender
    QString fromAddress;  // sender address
    QString to, cc, bcc;  // address lists as typed: addresses between ";" or ","
    QString subject;
    QString body;             // plain text, its lines kept
    QStringList attachments;  // full paths, one part each under the file's own name
};

struct MailResult {
    bool ok = false;
    QString error;  // what went wrong, in the mail library's or the program's words
    explicit operator bool() const { return ok; }
};

// The addresses of a list ("a@x.co.za; Pat <b@y.com>, c@z"), each the bare
// address; blanks and empty entries dropped. An entry that is no plain
// address (a line break, blanks or angle brackets inside it, no "@") is put
// in `invalid`.
QStringList mail_AddressList(const QString& text, QStringList* invalid = nullptr);

struct ComposeOptions {
    bool withBcc = false;     // a Bcc header (the desktop client's draft)
    bool markUnsent = false;  // "X-Unsent: 1": opened as a draft to finish and send
    QDateTime date = QDateTime::currentDateTime();
};

// The message as RFC 5322 text with MIME parts, CR LF line ends. False with
// the reason when an attachment cannot be read or an address is not one.
bool mail_Compose(const MailMessage& message, const ComposeOptions& options, QByteArray& out, QString& error);

#pragma once
// The SMTP way: one message delivered to the company's mail server over
// TLS. Port 465 is TLS from the first byte; every other port is a plain
// connection that must be upgraded with STARTTLS before anything else, so
// the log-in is never sent in the clear (a server that does not offer
// STARTTLS is refused). TLS 1.2 or later, the server's certificate verified
// against the system's store and the site's CA file ([Channels] SiteCAFile).
#include "channels/MailMessage.h"

#include <functional>

// Company mail parameters (module "CO"), read each time a send starts.
struct MailServer {
    QString host;      // 56
    QString port;      // 57, a whole number held as text
    QString user;      // 58
    QString password;  // 59; passed to the mail library only
};
MailServer mail_CompanyServer();

// The sender address: the user's own (gUserEMail) when not blank, else the
// company's mail parameter 60, else the company address gCOEMail.
QString mail_SenderAddress();

// The texts the callers show when a send fails: the send form's error
// "000A-01" (followed by the host) with the parameters as its log line, and
// the statement run's "Error Msg" cell (followed by the host).
inline constexpr const char* kMailServerParameters = "Company Parameters: [56]/[57]/[58]/[59]";
inline constexpr const char* kMailFormConnectFailed = "Failed to Connect to to the Mail Server\r\nHost : ";
inline constexpr const char* kMailRunConnectFailed = "Failed to Connect to the Mail Server. Host : ";

struct SmtpOptions {
    // Runs once just before the message goes out (the form lets its status
    // text paint).
    std::function<void()> beforeSend;
    int timeoutSeconds = 0;  // 0: the installation's setting
};

// Connects, logs in with the user name and password when a user name is
// set, sends the message to every To, Cc and Bcc address (Bcc in no header)
// and disconnects, whether the send succeeded or not. A port that is not a
// whole number, an unreadable attachment or an address that is none stops
// the send before any connection is made.
MailResult mail_SendSMTP(const MailServer& server, const MailMessage& message, const SmtpOptions& options = {});

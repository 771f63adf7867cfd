#pragma once
// The desktop-mail way: a new message for the user to check and send in the
// desktop's own mail client; the program never sends it. The item takes the
// calls a mail client's automation takes (a recipient, a blind-copy
// recipient of type 3, the copy field, subject, body, attachments by full
// path, display). Displaying writes the item as an unsent .eml file
// ("X-Unsent: 1") into the Temp folder and hands it to the desktop's mail
// handler.
#include "channels/MailMessage.h"

#include <memory>
#include <vector>

// Who opens the .eml: the desktop (xdg-open) unless a test stands in.
class DesktopMailHandler {
public:
    virtual ~DesktopMailHandler() = default;
    virtual MailResult open(const QString& emlPath) = 0;
};
void mail_SetDesktopMailHandler(DesktopMailHandler* handler);  // nullptr: the desktop's
DesktopMailHandler& mail_DesktopMailHandler();

inline constexpr int olMailItem = 0;
inline constexpr int olTo = 1, olCC = 2, olBCC = 3;

class DesktopMailItem {
public:
    struct Recipient {
        QString Address;  // as given: may hold several addresses
        int Type = olTo;
    };
    // Recipients.Add: one recipient of the given text, type To.
    Recipient& RecipientsAdd(const QString& text);
    // Attachments.Add by full path.
    void AttachmentsAdd(const QString& path) { attachments_ << path; }
    QString CC, Subject, Body;
    // Writes the item and hands it to the mail handler. The user finishes
    // and sends it there.
    MailResult Display();
    // The .eml written by the last Display.
    const QString& FileName() const { return fileName_; }

private:
    std::vector<Recipient> recipients_;
    QStringList attachments_;
    QString fileName_;
};

// The client's "CreateItem": the running mail handler is the client, so
// there is nothing to attach to or start.
std::unique_ptr<DesktopMailItem> mail_CreateItem(int itemType = olMailItem);

// A message as a new desktop-mail item, by the call sequence of the suite:
// the To text as one recipient; the blind-copy text (when given) as a second
// recipient of type 3; the copy text into the copy field; subject, body and
// each attachment; display. The sender is the mail client's own account.
MailResult mail_ShowInDesktopClient(const MailMessage& message);

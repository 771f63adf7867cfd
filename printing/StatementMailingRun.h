#pragma once
// The statement mailing run without its window: for each selected contact
// of the mailing work table, the account's statement PDF (and its sale and
// return documents of the document date range) made through the print
// units, then sent by SMTP, by the desktop mail client or by WhatsApp, an
// SMS after an e-mail when asked, and a mail-log row for each contact sent.
//
// A contact gets exactly the files made for its own account in this run
// (the print units report the files they wrote), so no debtor is sent
// another's statement. Each document goes as its page report, whatever
// till slip the document's type prints (printing/SysDocPrintControl.h, a
// page print); a document that cannot be made is left out, the statement
// goes, and the row says which documents were left out and why. A contact
// whose statement could not be made, or whose send failed, is
// "**NOT SENT**" with the reason in the cause's words and is neither logged
// nor counted as sent. A run that sent nothing says so and never shows
// "Utility Complete!".
//
// The mail log keeps a contact from being mailed the statement of the same
// period twice, across runs and by two runs at once: a "sent" row of the
// company, branch, module, address and account written on or after the
// last day of the To period (or today, for a period that has not ended)
// counts. Before its send a run claims the contact in one transaction: the
// claim is a log row "sending", written only when no "sent" row and no
// other claim is there; after the send the row becomes "sent", and a failed
// send takes it out again. A run stopped during a send leaves that one
// contact "sending": a later run does not send it again by itself (the
// statement may have reached the contact) but lists it "**NOT SENT**"
// saying so, and "Re-send Failed Mail" takes the claim over and sends it.
// A claim of a run that may still be sending (one of this program, or of
// another workstation or user younger than kMailClaimMinutes) is never
// taken over.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The hand-over of the mailing form.
struct MailingRunInput {
    int fromAP = 0, toAP = 0;
    int pauseCount = 0;               // the desktop mail client pauses after this many rows
    QString fromDate, toDate;         // first day of the From period, last day of the To period
    QString docFromDate, docToDate;   // the attached documents' date range
    QString mailCC;                   // blind-copy addresses
    QString message;                  // body of every message
    bool ignoreNegative = false, ignoreZero = false;
    bool noMail = false;       // make the files, send nothing
    bool emailClient = false;  // the desktop mail client instead of SMTP
    bool sendSms = false;      // an SMS after each e-mail
    bool attachDocuments = false;
    QString commsMethod = QStringLiteral("EMAIL");  // or "WHATSAPP"
    QString tempTable;                              // the mailing work table
};

inline constexpr const char* kMailSending = "**SENDING**";
inline constexpr const char* kMailSent = "**SENT**";
inline constexpr const char* kMailSkipped = "**SKIPPED**";
inline constexpr const char* kMailNotSent = "**NOT SENT**";
// A claim older than this may be taken over from another workstation or user.
inline constexpr int kMailClaimMinutes = 15;

struct MailingRow {
    QString account, name, email, branch, cell;
    double balance = 0;
    QString status, errorMsg;
    QString retry = QStringLiteral("N");
    QStringList files;  // statement first, then the documents
    QStringList leftOut;  // documents not attached: "POSASL 100242 - why"
    int claim = 0;      // RecID of the "sending" log row while this run holds it
};

class StatementMailingRun {
public:
    explicit StatementMailingRun(MailingRunInput input);

    // The rows of the work table marked to send, in account order, without
    // the balances the input ignores. False after a read error (shown).
    bool BuildRows();
    std::vector<MailingRow>& Rows() { return rows_; }
    const MailingRunInput& Input() const { return in_; }

    // Every row (a re-send pass: the rows not done yet and the failed
    // ones). False when a mail-log row could not be written: the run stops
    // there.
    bool Run(bool resend = false);
    // Rows "**NOT SENT**" after the last pass.
    int Failed() const;
    // Rows of a status after the last pass.
    int Count(const char* status) const;

    // The PDF files the run wrote; RemoveFiles deletes them (and nothing
    // else of the PDF folder).
    const QStringList& Files() const { return files_; }
    void RemoveFiles();

    // The window's part: a row changed, the status text, a pause.
    std::function<void(int row)> rowChanged;
    std::function<void(const QString& kind, const QString& text)> status;

private:
    enum class Claim { Claimed, Sent, Held, Failed };
    bool makeFiles(MailingRow& row);
    Claim claim(MailingRow& row, bool takeOver);
    bool finishClaim(MailingRow& row);
    void releaseClaim(MailingRow& row);
    bool send(MailingRow& row);
    bool sendMail(MailingRow& row);
    bool sendWhatsApp(MailingRow& row);
    void sendSms(const MailingRow& row);
    QString logAddress(const MailingRow& row) const;
    void fail(MailingRow& row, const QString& why);
    void sayDone();
    void changed(int row);
    void say(const QString& kind, const QString& text);

    MailingRunInput in_;
    std::vector<MailingRow> rows_;
    QStringList files_;
    int count_ = 0;
};

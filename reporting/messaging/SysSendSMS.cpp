/*
 * Turns one transaction request into text messages, using the templates that SysTxanSMS holds for
 * its transaction type. For each template, syssms_ProcessTransaction fills the placeholders,
 * stores the text in the request and picks the recipients by message type: system users, debtor
 * contacts or a loyalty member. The recipient routines write a PIN request row where one is needed
 * and then send. A failed send is remembered and the run goes on, while a failed read or PIN row
 * ends it. The request carries the message to these routines and the result text back to the
 * caller.
 */
#include "reporting/messaging/SysSendSMS.h"

#include "channels/SysComms.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"

#include <cmath>

namespace {

constexpr const char* kUnit = "SysSendSMS";
// What the PIN request row keeps of the message in place of the PIN.
constexpr const char* kMaskedPin = "******";

// Empty until syssms_SetSender fills it. send() uses it when set and falls back to sms_Send
// otherwise, so setting an empty sender restores normal sending.
SmsSender& replacement() {
    static SmsSender s;
    return s;
}

SmsSendResult send(const QString& cellNo, const QString& message) {
    if (replacement()) return replacement()(cellNo, message);
    const SmsResult r = sms_Send(cellNo, message);
    return {r.ok, r.error};
}

// One run: the request and what became of it.
struct Run {
    // Held by reference: the routines below read the current message from the caller's request and
    // write the result text into it.
    SmsRequest& req;
    QString firstFailure{};
};

// The error has already been shown when this returns false, so callers only need to stop.
bool openRead(BrtQuery& q, const char* table, const char* routine) {
    try {
        q.Open();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: %1 :-\r").arg(QLatin1String(table)) + e.message(),
                     QLatin1String(kUnit), QLatin1String(routine));
        return false;
    }
}

// Two decimals, at most 8 significant digits before falling back to the
// exponent form.
QString amountText(double v) {
    // 1234.5 gives "1234.50" and 99999999.99 stays in fixed form, while 123456789 gives
    // "1.2345679E+08". The absolute value makes large negative amounts switch at the same size.
    if (std::fabs(v) >= 1e8) return QString::number(v, 'E', 7);
    return QString::number(v, 'f', 2);
}

}  // namespace

QString syssms_FillPlaceholders(const SmsRequest& r, const QString& text, bool maskPin) {
    if (!text.contains(QLatin1Char('@'))) return text;
    // "@CurrDate" is the common start of both date placeholders, so one test covers them, and
    // sg_GetDate is called only for texts that use either.
    const QString today = text.contains(QLatin1String("@CurrDate")) ? sg_GetDate(0) : QString();
    const QPair<const char*, QString> values[] = {
        {"@Account#", r.Account},
        {"@AccName#", r.AccName},
        {"@Amount#", amountText(r.Amount1)},
        {"@TranDate#", r.TranDate},
        {"@CurrDate#", today},
        {"@CurrDateTime#", today + QLatin1Char(' ') + sg_GetTime()},
        {"@User#", r.UserCode},
        {"@RefNo#", r.Reference1.trimmed()},
        {"@DocNo#", r.Reference2.trimmed()},
        {"@Details#", r.Reference3.trimmed()},
        {"@Balance#", amountText(r.Amount2)},
        {"@OTP#", maskPin ? QLatin1String(kMaskedPin) : QString::number(r.OTP)},
    };
    QString out = text;
    // The value gets a space on each side, so "Ref@RefNo#ok" with reference 123 becomes "Ref 123
    // ok". The closing "#" keeps "@CurrDate#" from matching inside "@CurrDateTime#". Matching is
    // case-sensitive, and unknown placeholders stay in the text.
    for (const auto& [placeholder, value] : values)
        out.replace(QLatin1String(placeholder), QLatin1Char(' ') + value + QLatin1Char(' '), Qt::CaseSensitive);
    return out;
}

namespace {

QString compose(const SmsRequest& r, bool maskPin) {
    const QString header = syssms_FillPlaceholders(r, r.HeaderText, maskPin);
    const QString trailer = r.TrailerText.trimmed().isEmpty() ? QString() : syssms_FillPlaceholders(r, r.TrailerText, maskPin);
    // The joining space is added even when both parts are blank, so an empty template yields " ".
    // That is why the caller trims before testing for an empty message.
    return header.trimmed() + QLatin1Char(' ') + trailer.trimmed();
}

void sendTo(Run& run, const QString& cellNo) {
    const SmsSendResult r = send(cellNo.trimmed(), run.req.Message);
    // Only the first failure is kept, and nothing is returned, so the remaining recipients are
    // still tried. Carriage returns in the error become spaces to keep the result on one line.
    if (!r.ok && run.firstFailure.isEmpty())
        run.firstFailure = QStringLiteral("SMS to %1 not sent: %2").arg(cellNo.trimmed(), QString(r.error).replace(QLatin1Char('\r'), QLatin1Char(' ')));
}

// The PIN request row. The PIN itself is what the verifying program
// compares; the message is kept with the PIN masked, and a failed batch
// shows the PIN masked too.
bool writeOTPRequest(Run& run, const QString& cellNo) {
    const SmsRequest& r = run.req;
    // The values are matched to the INSERT's column list by position, so the two must change
    // together. Status starts at "0", and UpdDate, UpdTime and DocNo start blank.
    const QStringList values = {gCO, gBranch, r.TxTp, r.TxTpKey, QStringLiteral("0"), QString::number(r.OTP), cellNo.trimmed(),
                                sg_GetDate(0), sg_GetTime(), gUserCode, gMacID, QString(), QString(), QString(), compose(r, true)};
    QStringList quoted;
    for (const QString& v : values) quoted << sg_Quoted(v);
    sg_AddSQL(QStringLiteral("INSERT INTO SysTxanOTP ( [CO], [Branch], [TxTp], [TxTpKey], [Status], [OTP], [CellNo], [ReqDate], "
                             "[ReqTime], [ReqUser], [ReqMacID], [UpdDate], [UpdTime], [DocNo], [SMSMessage] ) VALUES ( ") +
                  quoted.join(QLatin1Char(',')) + QStringLiteral(" )"),
              QStringLiteral("NEW"));
    // Has to come after the statement is added and before the batch runs, since a failure is shown
    // during the run.
    sg_MarkSQLSecret(1, QString::number(r.OTP));
    if (gData.brt_ExecSQL(1)) return true;
    // Setting the text here stops syssms_ProcessTransaction from replacing it with its general
    // message about recipients.
    run.req.ResultText = QStringLiteral("The PIN request could not be recorded");
    return false;
}

bool pinRequest(const SmsRequest& r) { return r.ReqType.trimmed() == QLatin1String("O"); }

// Serves the "O" and "U" message types. False means the read or a PIN row failed; a message that
// could not be sent still gives true and is found in run.firstFailure.
bool usersOf(Run& run, const QString& msgType) {
    BrtQuery q(QStringLiteral("qrySMSUsers"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT T1.[CellNo] FROM SysUserSMS T0 WITH (NOLOCK) INNER JOIN SysUser T1 WITH (NOLOCK) "
                            "ON T1.[UserCode] = T0.[UserCode] WHERE T0.[CO] = ") +
             sg_Quoted(gCO) + QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND T0.[TxTp] = ") +
             sg_Quoted(run.req.TxTp) + QStringLiteral(" AND T0.[MsgType] = ") + sg_Quoted(msgType) +
             QStringLiteral(" AND T1.[CellNo] <> ''"));
    if (!openRead(q, "SysUserSMS", "syssms_GetUsers")) return false;
    for (; !q.Eof(); q.Next()) {
        const QString cell = q.Fields(0).AsString();
        if (cell.trimmed().isEmpty()) continue;
        // The row is written before the message goes out, so nobody receives a PIN that was not
        // recorded. Each user gets a separate row with the same PIN, and a failed row also skips
        // the users after it.
        if (pinRequest(run.req) && !writeOTPRequest(run, cell)) return false;
        sendTo(run, cell);
    }
    return true;
}

// The contacts flagged for this kind of message ("SMSTxans" or "SMSOTP");
// a failed read names the routine of that kind.
bool contactsOf(Run& run, const char* flag, bool withPin, const char* routine) {
    BrtQuery q(QStringLiteral("qrySMSContacts"), &gData.Brantel);
    // The flag is placed in the statement as a column name, so it must be a fixed name from the
    // code. PrtySeq sets the sending order and therefore which failure is reported first.
    q.SetSQL(QStringLiteral("SELECT [CellPhone] FROM DEBContacts WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [Branch] = ") + sg_Quoted(gDebtorBranch) + QStringLiteral(" AND [Account] = ") +
             sg_Quoted(run.req.Account) + QStringLiteral(" AND [%1] = 'Y' ORDER BY [PrtySeq]").arg(QLatin1String(flag)));
    if (!openRead(q, "DEBContacts", routine)) return false;
    for (; !q.Eof(); q.Next()) {
        const QString cell = q.Fields(0).AsString();
        // The query does not filter out contacts without a number, so they are skipped here,
        // before a PIN row is written for them.
        if (cell.trimmed().isEmpty()) continue;
        if (withPin && pinRequest(run.req) && !writeOTPRequest(run, cell)) return false;
        sendTo(run, cell);
    }
    return true;
}

// The first member whose card or cellphone number is the request's
// account: a PIN request row for its number, then the message.
bool memberOf(Run& run, const char* routine) {
    BrtQuery q(QStringLiteral("qrySMSMember"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [VIPCardNo], [CellNo], [Name] FROM POSVIPMembers WITH (NOLOCK) WHERE [VIPCardNo] = ") +
             sg_Quoted(run.req.Account) + QStringLiteral(" OR [CellNo] = ") + sg_Quoted(run.req.Account) +
             QStringLiteral(" ORDER BY [RecID]"));
    if (!openRead(q, "POSVIPMembers", routine)) return false;
    // No matching member is not an error: nothing is sent and the run continues.
    if (q.Eof()) return true;
    const QString cell = q.Fields(1).AsString();
    if (!writeOTPRequest(run, cell)) return false;
    sendTo(run, cell);
    return true;
}

}  // namespace

void syssms_SetSender(SmsSender s) { replacement() = std::move(s); }

// Returns true only when the reads, the PIN rows and every attempted send succeeded. On false,
// ResultText gives the reason, and some recipients may already have received their message.
bool syssms_ProcessTransaction(SmsRequest& req) {
    req.ResultText.clear();
    if (req.TxTp.trimmed().isEmpty()) {
        req.ResultText = QStringLiteral("No Transaction Type");
        return false;
    }
    BrtQuery q(QStringLiteral("qrySMSTxTp"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [MsgType], [TxtHeader], [TxtTrailer] FROM SysTxanSMS WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND [TxTp] = ") + sg_Quoted(req.TxTp) +
             (pinRequest(req) ? QStringLiteral(" AND [MsgType] IN ('O', 'N')") : QStringLiteral(" AND [MsgType] <> 'O'")));
    if (!openRead(q, "SysTxanSMS", "syssms_GetTxTp")) {
        req.ResultText = QStringLiteral("SQL Error on Table: SysTxanSMS");
        return false;
    }
    if (q.Eof()) {
        req.ResultText = QStringLiteral("No SMS Message for Transaction Type ") + req.TxTp;
        return false;
    }
    // A type such as "VIP01" sends its "C" and "N" messages to a loyalty member instead of the
    // debtor's contacts.
    const bool loyalty = req.TxTp.left(3) == QLatin1String("VIP");
    // One Run spans all templates, so the failure reported is the first of the whole request.
    Run run{req};
    for (; !q.Eof(); q.Next()) {
        // The request's texts are overwritten for each template and must be set before the
        // recipients are handled, because sendTo reads Message and the PIN row is composed from
        // the header and trailer.
        req.HeaderText = q.FieldByName(QStringLiteral("TxtHeader")).AsString();
        req.TrailerText = q.FieldByName(QStringLiteral("TxtTrailer")).AsString();
        req.Message = compose(req, false);
        if (req.Message.trimmed().isEmpty()) continue;
        const QString type = q.FieldByName(QStringLiteral("MsgType")).AsString().trimmed();
        // A message type outside O, U, C and N reaches nobody and leaves ok true, so the next
        // template is tried.
        bool ok = true;
        if (type == QLatin1String("O") || type == QLatin1String("U"))
            ok = usersOf(run, type);
        else if (type == QLatin1String("C"))
            ok = loyalty ? memberOf(run, "syssms_Process_VIPMember_SMS") : contactsOf(run, "SMSTxans", false, "syssms_Process_Contact_SMS");
        else if (type == QLatin1String("N"))
            ok = loyalty ? memberOf(run, "syssms_Process_VIPMember_OTP") : contactsOf(run, "SMSOTP", true, "syssms_Process_Contact_OTP");
        if (!ok) {
            // A more exact text from writeOTPRequest is kept; the general one only fills a blank.
            if (req.ResultText.isEmpty()) req.ResultText = QStringLiteral("The SMS recipients could not be read");
            return false;
        }
    }
    // Blank when every send worked, which is also the success test on the next line.
    req.ResultText = run.firstFailure;
    return run.firstFailure.isEmpty();
}

void syssms_InstallProcessor() { syssms_SetProcessor(&syssms_ProcessTransaction); }

/*
 * Turns one transaction into text messages and sends them to the people set up for it.
 * syssms_Process reads the message rows of the transaction type, fills the templates and passes
 * each text to usersOf, contactsOf or memberOf, which look up the numbers and call sendTo. They
 * share one Outcome: a failed read ends the run, while a failed send is only noted and the
 * remaining numbers are still tried. The session globals gCO, gBranch and gDebtorBranch must be
 * set beforehand, because queries here filter by them.
 */
#include "channels/SysSendSMS.h"

#include "channels/SysComms.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

namespace {

constexpr const char* kUnit = "SysSendSMS";

struct Outcome {
    QString readError;     // an SQL error that ended the run
    QString firstFailure;  // the first send that did not go
};

// Runs a read; an SQL error is the run's result text (the log-in, which
// serves these requests, logs it rather than stopping at a dialog).
bool openRead(BrtQuery& q, const char* table, const char* routine, QString& error) {
    try {
        q.Open();
        return true;
    } catch (const brt::db::DbError& e) {
        error = QStringLiteral("[%1.%2] SQL Error on Table: %3 :- ").arg(QLatin1String(kUnit), QLatin1String(routine), QLatin1String(table)) +
                e.message();
        return false;
    }
}

// Only the first failure is kept, and the run goes on with the next number. Error texts may hold a
// carriage return, as kInvalidCellNo does, so it is made a space to keep the result on one line.
void sendTo(const QString& cellNo, const QString& message, Outcome& outcome) {
    const SmsResult r = sms_Send(cellNo.trimmed(), message);
    if (!r && outcome.firstFailure.isEmpty())
        outcome.firstFailure = QStringLiteral("SMS to %1 not sent: %2").arg(cellNo.trimmed(), QString(r.error).replace(QLatin1Char('\r'), QLatin1Char(' ')));
}

void usersOf(const SmsRequest& req, const QString& msgType, const QString& message, Outcome& outcome) {
    BrtQuery q(QStringLiteral("qrySMSUsers"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT T1.[CellNo] FROM SysUserSMS T0 WITH (NOLOCK) "
                            "INNER JOIN SysUser T1 WITH (NOLOCK) ON T1.[UserCode] = T0.[UserCode] "
                            "WHERE T0.[CO] = ") +
             sg_Quoted(gCO) + QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND T0.[TxTp] = ") +
             sg_Quoted(req.TxTp) + QStringLiteral(" AND T0.[MsgType] = ") + sg_Quoted(msgType) +
             QStringLiteral(" AND T1.[CellNo] <> '' ORDER BY T0.[UserCode]"));
    if (!openRead(q, "SysUserSMS", "syssms_GetUsers", outcome.readError)) return;
    for (; !q.Eof(); q.Next())
        if (!q.FieldByName(QStringLiteral("CellNo")).AsString().trimmed().isEmpty())
            sendTo(q.FieldByName(QStringLiteral("CellNo")).AsString(), message, outcome);
}

// flag is a column name set into the SQL as it stands, so it must be a constant from the code; the
// callers pass SMSTxans or SMSOTP. The debtor branch selects here, not gBranch as in usersOf.
void contactsOf(const SmsRequest& req, const char* flag, const QString& message, Outcome& outcome) {
    BrtQuery q(QStringLiteral("qrySMSContacts"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [CellPhone] FROM DEBContacts WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [Branch] = ") + sg_Quoted(gDebtorBranch) + QStringLiteral(" AND [Account] = ") +
             sg_Quoted(req.Account) + QStringLiteral(" AND [") + QLatin1String(flag) +
             QStringLiteral("] = 'Y' ORDER BY [PrtySeq]"));
    if (!openRead(q, "DEBContacts", "sysc_SendSMS_By_TxTp", outcome.readError)) return;
    for (; !q.Eof(); q.Next())
        if (!q.FieldByName(QStringLiteral("CellPhone")).AsString().trimmed().isEmpty())
            sendTo(q.FieldByName(QStringLiteral("CellPhone")).AsString(), message, outcome);
}

// Loyalty transactions reach the first member whose card or cellphone
// number is the request's account.
void memberOf(const SmsRequest& req, const char* routine, const QString& message, Outcome& outcome) {
    BrtQuery q(QStringLiteral("qrySMSMember"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [CellNo] FROM POSVIPMembers WITH (NOLOCK) WHERE [VIPCardNo] = ") + sg_Quoted(req.Account) +
             QStringLiteral(" OR [CellNo] = ") + sg_Quoted(req.Account));
    if (!openRead(q, "POSVIPMembers", routine, outcome.readError)) return;
    // No matching member sends nothing and notes no failure, so the row counts as done.
    if (!q.Eof()) sendTo(q.FieldByName(QStringLiteral("CellNo")).AsString(), message, outcome);
}

// 12.5 gives "12.50": two decimals, a point and no thousands separator.
QString amount(double v) { return QString::number(v, 'f', 2); }

}  // namespace

QString syssms_FillPlaceholders(const SmsRequest& r, const QString& templateText) {
    // The server's date only when a template asks for it.
    const QString today = templateText.contains(QLatin1String("@CurrDate")) ? sg_GetDate(0) : QString();
    const QPair<const char*, QString> values[] = {
        {"@Account#", r.Account},
        {"@AccName#", r.AccName},
        {"@Amount#", amount(r.Amount1)},
        {"@TranDate#", r.TranDate},
        {"@CurrDate#", today},
        {"@CurrDateTime#", today + QLatin1Char(' ') + sg_GetTime()},
        {"@User#", r.UserCode},
        {"@RefNo#", r.Reference1.trimmed()},
        {"@DocNo#", r.Reference2.trimmed()},
        {"@Details#", r.Reference3.trimmed()},
        {"@Balance#", amount(r.Amount2)},
    };
    QString text = templateText;
    // Each value is set between two spaces: "Paid @Amount#" with 150 gives "Paid  150.00 ". The
    // replacements run in table order over the text so far, so a placeholder inside an inserted
    // value is filled too if its entry comes later.
    for (const auto& v : values) text.replace(QLatin1String(v.first), QLatin1Char(' ') + v.second + QLatin1Char(' '));
    return text;
}

// Returns true with an empty ResultText, or false with the reason in it. True also covers a run
// that found no recipients. HeaderText and TrailerText of the request are overwritten and end up
// holding the last row read.
bool syssms_Process(SmsRequest& req) {
    req.ResultText.clear();
    if (req.TxTp.trimmed().isEmpty()) {
        req.ResultText = QStringLiteral("No Transaction Type");
        return false;
    }
    BrtQuery q(QStringLiteral("qrySMSTxTp"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [MsgType], [TxtHeader], [TxtTrailer] FROM SysTxanSMS WITH (NOLOCK) WHERE [CO] = ") +
             sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND [TxTp] = ") +
             sg_Quoted(req.TxTp) + QStringLiteral(" AND [MsgType] <> 'O'"));
    if (!openRead(q, "SysTxanSMS", "syssms_GetTxTp", req.ResultText)) return false;
    if (q.Eof()) {
        req.ResultText = QStringLiteral("No SMS Message for Transaction Type ") + req.TxTp;
        return false;
    }
    const bool loyalty = req.TxTp.left(3) == QLatin1String("VIP");
    Outcome outcome;
    // A read error stops the loop, but messages sent for earlier rows have already gone, so
    // running the request again would repeat them.
    for (; !q.Eof() && outcome.readError.isEmpty(); q.Next()) {
        req.HeaderText = q.FieldByName(QStringLiteral("TxtHeader")).AsString();
        req.TrailerText = q.FieldByName(QStringLiteral("TxtTrailer")).AsString();
        const QString header = syssms_FillPlaceholders(req, req.HeaderText);
        const QString trailer = req.TrailerText.trimmed().isEmpty() ? QString() : syssms_FillPlaceholders(req, req.TrailerText);
        const QString message = header.trimmed() + QLatin1Char(' ') + trailer.trimmed();
        if (message.trimmed().isEmpty()) continue;
        const QString type = q.FieldByName(QStringLiteral("MsgType")).AsString().trimmed();
        // U goes to users; C and N go to the loyalty member or the account's contacts, where the
        // type picks the flag column. Any other type is passed over without an entry in the
        // result.
        if (type == QLatin1String("U")) usersOf(req, type, message, outcome);
        else if (type == QLatin1String("C"))
            loyalty ? memberOf(req, "syssms_Process_VIPMember_SMS", message, outcome) : contactsOf(req, "SMSTxans", message, outcome);
        else if (type == QLatin1String("N"))
            loyalty ? memberOf(req, "syssms_Process_VIPMember_OTP", message, outcome) : contactsOf(req, "SMSOTP", message, outcome);
    }
    // A read error outranks a failed send in the result text.
    if (!outcome.readError.isEmpty()) {
        req.ResultText = outcome.readError;
        return false;
    }
    req.ResultText = outcome.firstFailure;
    return outcome.firstFailure.isEmpty();
}

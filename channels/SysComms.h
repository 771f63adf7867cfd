#pragma once
// SysComms: a cellphone number and a text on one of the two SMS roads (the
// bulk-SMS REST service or the legacy HTTP gateway), the cellphone-number
// check, and the reader of flat JSON replies that the chat client shares.
//
// Callers set sysc_CellNo and sysc_Message (and optionally sysc_Sender)
// after sysc_ClearVars, call one send routine and read sysc_Error after a
// false result; or call the value routines below, which leave the globals
// alone. Nothing here shows a dialog, and no password, key or message text
// is logged.
#include "channels/SysMyMobileAPI.h"

#include <QList>
#include <QString>

extern QString sysc_CellNo, sysc_Message, sysc_Sender, sysc_Error;

inline constexpr const char* kInvalidCellNo = "CANNOT SEND SMS\rInvalid Cellphone Number Format";

void sysc_ClearVars();

// Ten digits in groups of 3, 3 and 4, the first group optionally in
// parentheses, one optional "-", "." or "●" between groups; checked as
// given (no trimming), so blanks and an international prefix fail.
bool sysc_ValidCellNo(const QString& cellNo);

// The text of the first top-level member named `key` (case-sensitive) of a
// JSON object: "True"/"False" for the literals, a string's content, a
// number's digits; "" for a missing key or a text that is not an object.
void sysc_GetJSONValue(const QString& jsonText, const QString& key, QString& value);
QString sysc_GetJSONValue(const QString& jsonText, const QString& key);

// sysc_Message to sysc_CellNo through the legacy gateway (system parameters
// 99, 104 to 106) or the REST service (239 to 241).
bool sysc_SendSMS_Gateway();
bool sysc_SendSMS_API();
// The road system parameter 238 names: "C" the REST service, any other the
// gateway.
bool sysc_SendSMS();

// ---- value routines for forms and runs ----

struct SmsResult {
    bool ok = false;
    QString error;  // the text sysc_Error would hold
    explicit operator bool() const { return ok; }
};

// One message on the road of parameter 238; `sender` only counts on the
// gateway (blank: parameter 99).
SmsResult sms_Send(const QString& cellNo, const QString& message, const QString& sender = QString());
SmsResult sms_SendByGateway(const QString& cellNo, const QString& message, const QString& sender = QString());
SmsResult sms_SendByService(const QString& cellNo, const QString& message);

// Several messages in one request of the REST service. Every number is
// checked first; one that fails sends nothing.
SmsResult sms_SendBulk(const QList<TMyMobileMessage>& messages);

struct SmsBalance {
    bool ok = false;
    double balance = 0;
    QString error;
};
SmsBalance sms_Balance();

// A REST client set up from system parameters 239 to 241 (a blank 239: the
// installation's default address), with the log target given.
void sms_ConfigureService(TSysMyMobileAPI& client, QStringList* log = nullptr);

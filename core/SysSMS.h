#pragma once
// The transaction-SMS request that the log-in fills for birthday messages.
// The sending itself belongs to the SMS channel, which registers its
// processor at start-up; until one is registered every request reports that
// SMS sending is not configured and nothing is sent.
#include <QString>
#include <functional>

struct SmsRequest {
    QString TxTp, Account, AccName, TranDate, Reference1, Reference2, Reference3, HeaderText, TrailerText, UserCode;
    double Amount1 = 0, Amount2 = 0;
    QString ResultText;
    // One-time-PIN requests: ReqType "O", the transaction's key and the PIN
    // the caller made. Message is the last composed text; a reset keeps it.
    QString TxTpKey, ReqType;
    int OTP = 0;
    QString Message;
};
extern SmsRequest gSmsRequest;

// Reads the request's message definitions and sends them; true when every
// message went out. The result text goes into request.ResultText.
using SmsProcessor = std::function<bool(SmsRequest& request)>;
void syssms_SetProcessor(SmsProcessor processor);

inline constexpr const char* kSmsNotConfigured = "SMS sending is NOT configured";

void syssms_ClearVars();
bool syssms_ProcessSMS();

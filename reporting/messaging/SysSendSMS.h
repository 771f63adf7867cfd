#pragma once
// Transaction SMS: the templates of a transaction type (SysTxanSMS, per
// company, branch and type) filled from a request and sent to their
// recipients: the users listed for the template (SysUserSMS with their
// SysUser cellphone), the contacts of a debtor account (DEBContacts of the
// debtor-share branch) or, for a loyalty type ("VIP..."), the first loyalty
// member whose card or cellphone number is the request's account. A PIN
// request ("O") serves the "O" and "N" templates and writes a SysTxanOTP row
// per PIN recipient; an ordinary request serves every template but "O".
//
// The request is core's SmsRequest (syssms_ClearVars, then set it, then
// syssms_ProcessSMS): Account, AccName, TranDate, UserCode as "@Account#",
// "@AccName#", "@TranDate#", "@User#"; Reference1..3 the reference, document
// number and details ("@RefNo#", "@DocNo#", "@Details#"); Amount1 and
// Amount2 the amount and balance ("@Amount#", "@Balance#"); OTP "@OTP#";
// HeaderText and TrailerText the template being sent; Message the text last
// composed; ResultText why the run failed.
//
// The messages leave on the SMS road that system parameter 238 names
// (channels/SysComms.h, sms_Send); the texts go to it as composed and the
// channel encodes them for its service.
#include "core/SysSMS.h"

#include <QString>
#include <functional>

struct SmsSendResult {
    bool ok = false;
    QString error;  // the channel's reason when the message did not go
};
using SmsSender = std::function<SmsSendResult(const QString& cellNo, const QString& message)>;

// A template text filled: each placeholder becomes a blank, the value and a
// blank; with maskPin the PIN shows as a mask (for what is kept of a sent
// PIN message).
QString syssms_FillPlaceholders(const SmsRequest& request, const QString& templateText, bool maskPin = false);

// Puts another sender in the channel's place (an empty one puts the
// channel back).
void syssms_SetSender(SmsSender sender);

// Serves the request. True when the type has templates, every read
// succeeded and every message went; false otherwise, with the reason (the
// first failed send, or the read that failed) in request.ResultText.
bool syssms_ProcessTransaction(SmsRequest& request);

// Makes syssms_ProcessTransaction the processor of core's syssms_ProcessSMS
// (in place of the channel's own, which serves no PIN requests).
void syssms_InstallProcessor();

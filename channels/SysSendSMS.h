#pragma once
// SysSendSMS: the templates of a transaction type (SysTxanSMS, per company,
// branch and type) filled from a request and sent to their recipients: the
// users listed for the template (SysUserSMS), the contacts of a debtor
// account, or a loyalty member. This is the processor behind
// syssms_ProcessSMS (core/SysSMS.h) that sg_InstallChannels registers.
//
// Ordinary requests: every template row of the type whose MsgType is not
// "O". A failed send does not stop the others but makes the result false,
// with the first failure in ResultText, so a caller never records a message
// as sent that did not go. An SQL error ends the run with its text there.
#include "core/SysSMS.h"

#include <QString>

// Template texts filled: each placeholder ("@Account#", "@AccName#",
// "@Amount#", "@TranDate#", "@CurrDate#", "@CurrDateTime#", "@User#",
// "@RefNo#", "@DocNo#", "@Details#", "@Balance#") becomes a blank, the
// value and a blank. The request's Reference1..3 are the reference,
// document number and details; Amount1 and Amount2 the amount and balance.
QString syssms_FillPlaceholders(const SmsRequest& request, const QString& templateText);

bool syssms_Process(SmsRequest& request);

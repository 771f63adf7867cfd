/*
 * Keeps one shared SMS request and passes it to the registered processor, or refuses with a result
 * text when the transaction type is blank or no processor is set.
 */
#include "core/SysSMS.h"

#include "core/SessionState.h"

SmsRequest gSmsRequest;

namespace {
SmsProcessor& processor() {
    static SmsProcessor p;
    return p;
}
}  // namespace

void syssms_SetProcessor(SmsProcessor p) { processor() = std::move(p); }

void syssms_ClearVars() {
    // Saved first, because the assignment below resets every field.
    const QString message = gSmsRequest.Message;
    gSmsRequest = SmsRequest{};
    gSmsRequest.UserCode = gUserCode;
    gSmsRequest.Message = message;
}

bool syssms_ProcessSMS() {
    if (gSmsRequest.TxTp.trimmed().isEmpty()) {
        gSmsRequest.ResultText = QStringLiteral("No Transaction Type");
        return false;
    }
    if (!processor()) {
        gSmsRequest.ResultText = QLatin1String(kSmsNotConfigured);
        return false;
    }
    return processor()(gSmsRequest);
}

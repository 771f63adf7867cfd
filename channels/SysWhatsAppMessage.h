#pragma once
// SysWhatsAppMessage: the client of the prepaid chat web service
// ("brtChat"): one text with an optional PDF to one phone number, and the
// installation's prepaid balance. Settings are system parameters 186 to 190
// (module "SYS") and the installation's account code (brtSettings.ini,
// [WhatsApp] Account).
//
// The bearer token goes only into the Authorization header. Every value of
// a request's query is percent-encoded, the number must pass
// sysc_ValidCellNo, and only an https:// service address is used.
#include <QString>
#include <QStringList>

inline constexpr const char* kWhatsAppAction = "SEND_PREPAID_PDF";
inline constexpr const char* kWhatsAppSendFailed = "WhatsApp Message Sending FAILED\r\r";
inline constexpr const char* kWhatsAppUserAgent = "Mozilla/5.0 (compatible; MyApp/1.0";

struct WhatsAppSettings {
    QString url, companyCode, user, token, version, account;
};

// Reads the parameters and the account; false with the reason of the first
// missing setting (the texts swa_CheckSettings leaves in swa_Error).
bool swa_ReadSettings(WhatsAppSettings& settings, QString& error);

struct WhatsAppResult {
    bool ok = false;
    QString error;  // "WhatsApp Message Sending FAILED\r\r" + the reason
    QString reply;  // the service's reply, or the transport's error text
    explicit operator bool() const { return ok; }
};

struct WhatsAppBalance {
    bool ok = false;
    QString error;
    QString co, account, status;
    double balance = 0;  // rounded to 2 decimals
};

class WhatsAppClient {
public:
    explicit WhatsAppClient(WhatsAppSettings settings);
    // `pdfPath` blank: the text alone (the form is sent empty).
    WhatsAppResult send(const QString& phone, const QString& message, const QString& pdfPath = QString()) const;
    WhatsAppBalance balance() const;
    // The request URLs, in the service's order of keys.
    QString sendUrl(const QString& phone, const QString& message) const;
    QString balanceUrl() const;

private:
    WhatsAppSettings s_;
};

// The numbers typed into the form's "WhatsApp to Number/s" field: a text
// shorter than 11 characters is one number as typed; a longer one is split
// at ";" and blanks, a part in double quotes staying whole. Empty parts are
// dropped. Each number still has to pass sysc_ValidCellNo when sent.
QStringList swa_SplitCellNumbers(const QString& typed);

// ---- the unit's routines on its variables ----

extern QString swa_URL, swa_CompanyCode, swa_User, swa_Token, swa_Version, swa_Action, swa_Account;
extern QString swa_Phone, swa_Message, swa_Attachment, swa_Reply, swa_Error;

// Loads and checks the settings; false with the reason in swa_Error.
bool swa_CheckSettings();
// swa_Message and swa_Attachment to swa_Phone; false with the reason in
// gLastError. Needs a successful swa_CheckSettings earlier in the run.
bool swa_SendMessage();
// gRetText01..03 the reply's CO, ACCOUNT and STATUS, gRetValue01 its
// BALANCE; false with the reason in gLastError.
bool swa_GetPrepaidBalance();

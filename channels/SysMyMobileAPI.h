#pragma once
// TSysMyMobileAPI: the client of the bulk-SMS REST service. It logs in with
// the account's user name and password for an API key, then sends with the
// key: HTTP Basic on every request, JSON bodies in UTF-8. Only https://
// base URLs are used, since both the log-in and the key travel in the
// Authorization header. Every operation returns false with its reason in
// LastErrorMessage(); the optional log never holds the password, the key
// or a message's content.
#include <QList>
#include <QString>
#include <QStringList>

class TMyMobileMessage {
public:
    TMyMobileMessage() = default;
    TMyMobileMessage(const QString& ATo, const QString& ABody, const QString& AMessageId = QString())
        : zTo(ATo), zBody(ABody), zMessageId(AMessageId) {}
    QString zTo, zBody, zMessageId;
};

enum TLogMessageType { lmtInformation, lmtWarning, lmtError };
enum TLogDirection { ldNone, ldIn, ldOut };

class TSysMyMobileAPI {
public:
    TSysMyMobileAPI();

    const QString& BaseURL() const { return zBaseURL; }
    void SetBaseURL(const QString& url);  // a "/" is appended when missing
    void SetUsername(const QString& v) { zUsername = v; }
    void SetPassword(const QString& v) { zPassword = v; }
    void SetReponseTimeOut(int ms) { zReponseTimeOut = ms; }
    void SetLogMessages(QStringList* log) { zLogMessages = log; }
    int ReponseTimeOut() const { return zReponseTimeOut; }

    const QString& LastResponse() const { return zLastResponse; }
    const QString& LastErrorMessage() const { return zLastErrorMessage; }
    bool IsAuthenticated() const { return zIsAuthenticated; }
    double LastBalance() const { return zLastBalance; }
    bool LastAuthCheck() const { return zLastAuthCheck; }
    QList<TMyMobileMessage>& BulkMessages() { return zBulkMessages; }

    bool Authenticate();
    bool CheckAPIKeyValid();
    bool GetBalance();
    bool SendSingleMessage(const QString& xTo, const QString& xBody, const QString& xMessageId = QString());
    bool SendBulkMessages();

    void WriteLog(const QString& xMessage, TLogMessageType type = lmtInformation, TLogDirection direction = ldNone);

    // The JSON body of a send: {"messages":[{"destination":..,"content":..,
    // "messageId":..}]}, every character outside 32..127 escaped.
    static QString MessagesBody(const QList<TMyMobileMessage>& messages);

private:
    struct Prepared;
    // Throws std::runtime_error with the reason when the request cannot be
    // made (no key yet, an address that is not https://).
    Prepared ConfigureRequest(bool UseLogin);
    bool DoRequest(const QString& Method, const QString& Path, QString& Response, const QString& Body = QString());

    QString zBaseURL;
    int zReponseTimeOut = 30000;
    QString zUsername, zPassword;
    QStringList* zLogMessages = nullptr;
    QString zLastResponse, zLastErrorMessage, zAPIKey;
    bool zIsAuthenticated = false;
    QList<TMyMobileMessage> zBulkMessages;
    double zLastBalance = 0;
    bool zLastAuthCheck = false;
};

inline constexpr const char* kMyMobileUserAgent = "BrantelReports-SMS/1.0";

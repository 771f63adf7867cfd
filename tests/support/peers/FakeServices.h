#pragma once
// Loopback stand-ins for the outside services, speaking what the channels
// expect of them: the chat service, the bulk-SMS REST service and the legacy
// SMS gateway. Each checks its credentials as the real one would and can be
// told to refuse or to answer with a malformed reply.
#include <httplib.h>
#include <mutex>
#include <string>
#include <vector>

namespace peers {

enum class Reply { Accept, Refuse, Malformed };

// The chat web service: POST API/<version>/Chat_PUT/ and .../GET_CMS/ with
// a bearer token and a multipart form, which may be empty.
struct ChatService {
    // The file parts of the last form the service read.
    std::vector<httplib::MultipartFormData> files;
    bool lastFormEmpty = false;  // the last form was the closing boundary alone
    std::string token = "chat-t0ken";
    std::string version = "v2";
    Reply send = Reply::Accept;
    Reply balance = Reply::Accept;
    std::string balanceCO = "BRT";
    void install(httplib::Server& server);
};

// The bulk-SMS REST service: Basic log-in for a key, then Basic with the
// key.
struct SmsRestService {
    std::string user = "smsuser";
    std::string password = "p@ss&word";
    std::string key = "api-key-7f3a";
    enum class Login { Token, NoToken, EmptyToken, NotJson } login = Login::Token;
    int sendStatus = 200;
    std::string balanceBody = R"({"balance":42.5})";
    void install(httplib::Server& server);
};

// The legacy gateway: a form POST to /gateway/send.
struct SmsGatewayService {
    std::string user = "gwuser";
    std::string password = "gw&pass";
    Reply reply = Reply::Accept;
    void install(httplib::Server& server);
};

}  // namespace peers

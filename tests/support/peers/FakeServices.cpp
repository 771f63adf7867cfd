/*
 * Answers HTTP requests in place of a chat service, an SMS REST service and an SMS gateway, with
 * canned replies that a test picks through the service's fields. Each install registers handlers
 * that hold a pointer to the service object and read its fields when a request arrives. A test can
 * therefore change the credentials or the kind of reply between requests, but the object must
 * outlive the server's use of it. The path version of the chat service is the exception, being
 * fixed at install time. Handlers check credentials before choosing a reply, and many failures are
 * told in the body rather than by the HTTP status.
 */
#include "support/peers/FakeServices.h"

#include <QByteArray>
#include <QString>

namespace peers {

namespace {

constexpr const char* kJson = "application/json";

// "user:password" of a Basic Authorization header, "" when none.
std::string basicCredentials(const httplib::Request& req) {
    const std::string h = req.get_header_value("Authorization");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test; a
    // missing header reads as empty and fails it too. "Basic dTpw" gives "u:p".
    if (h.rfind("Basic ", 0) != 0) return {};
    return QByteArray::fromBase64(QByteArray::fromStdString(h.substr(6))).toStdString();
}

}  // namespace

void ChatService::install(httplib::Server& server) {
    // Writes the 401 reply itself, so a handler that gets false has only to return.
    const auto authorised = [this](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Authorization") == "Bearer " + token) return true;
        res.status = 401;
        res.set_content(R"({"CODE":"401","MESSAGE":"Invalid token"})", kJson);
        return false;
    };
    // The library refuses a multipart form without parts (the closing
    // boundary alone) before any handler sees it, while the service takes
    // one. Such a form is marked before routing and read as it is.
    server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        const std::string type = req.get_header_value("Content-Type");
        const auto at = type.find("boundary=");
        // The closing boundary alone is "--", the boundary, "--" and CRLF: the boundary's length
        // plus 6. The 9 is the length of "boundary=", so a boundary "abc" means a Content-Length
        // of 9. The boundary must be the last thing in the header and unquoted. The leading "0"
        // lets a missing Content-Length read as 0 instead of making stoul throw.
        if (type.rfind("multipart/form-data", 0) == 0 && at != std::string::npos &&
            std::stoul("0" + req.get_header_value("Content-Length")) == type.size() - at - 9 + 6) {
            // The handler gets the request as const, yet the type has to change before routing.
            // The headers are a multimap, so the old Content-Type is erased first; emplace alone
            // would leave two.
            auto& headers = const_cast<httplib::Request&>(req).headers;
            headers.erase("Content-Type");
            headers.emplace("Content-Type", "application/x-empty-form");
            headers.emplace("X-Form-Boundary", type.substr(at + 9));
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Starts by clearing the parts of the previous request, so files holds those of the latest
    // form only. A body that is neither multipart nor a marked empty form gives false.
    const auto readForm = [this](const httplib::Request& req, const httplib::ContentReader& reader) {
        files.clear();
        lastFormEmpty = req.get_header_value("Content-Type") == "application/x-empty-form";
        if (lastFormEmpty) {
            std::string body;
            // The callback returns true after each chunk to keep the read going. The collected
            // body must then equal the closing boundary exactly, since so far only its length was
            // checked.
            return reader([&body](const char* d, size_t n) { return body.append(d, n), true; }) &&
                   body == "--" + req.get_header_value("X-Form-Boundary") + "--\r\n";
        }
        if (!req.is_multipart_form_data()) return false;
        // The first callback opens a part and the second appends to the latest one. The library
        // announces a part before its content, so files.back() exists by then, and content may
        // arrive in several chunks.
        return reader(
            [this](const httplib::MultipartFormData& f) { return files.push_back(f), true; },
            [this](const char* d, size_t n) { return files.back().content.append(d, n), true; });
    };
    server.Post("/API/" + version + "/Chat_PUT/",
                [this, authorised, readForm](const httplib::Request& req, httplib::Response& res,
                                             const httplib::ContentReader& reader) {
        // The form is read before the token is checked, so the parts of a refused request are
        // recorded too, and a bad form answers 400 whatever the token.
        if (!readForm(req, reader)) {
            res.status = 400;
            return;
        }
        if (!authorised(req, res)) return;
        switch (send) {
        case Reply::Accept:
            res.set_content(R"({"CODE":"0","MESSAGE":"Message queued","LAST-BALANCE":"117.50"})", kJson);
            break;
        case Reply::Refuse:
            res.set_content(R"({"CODE":"3","MESSAGE":"Insufficient prepaid balance","LAST-BALANCE":"0.00"})", kJson);
            break;
        case Reply::Malformed:
            res.set_content("<html><body>Service unavailable</body></html>", "text/html");
            break;
        }
    });
    server.Post("/API/" + version + "/GET_CMS/",
                [this, authorised, readForm](const httplib::Request& req, httplib::Response& res,
                                             const httplib::ContentReader& reader) {
        // The balance request must be a form without parts; any part at all is answered with 400.
        if (!readForm(req, reader) || !files.empty()) {
            res.status = 400;
            return;
        }
        if (!authorised(req, res)) return;
        switch (balance) {
        case Reply::Accept:
            res.set_content(R"({"CODE":"0","MESSAGE":"","ACCOUNT":"ACC-1","CO":")" + balanceCO +
                                R"(","STATUS":"ACTIVE","BALANCE":"118.456"})",
                            kJson);
            break;
        case Reply::Refuse:
            res.set_content(R"({"CODE":"9","MESSAGE":"Account suspended"})", kJson);
            break;
        case Reply::Malformed:
            res.set_content("not json", "text/plain");
            break;
        }
    });
}

void SmsRestService::install(httplib::Server& server) {
    server.Post("/Authentication", [this](const httplib::Request& req, httplib::Response& res) {
        if (basicCredentials(req) != user + ":" + password) {
            res.status = 401;
            res.set_content(R"({"errors":["Invalid credentials"]})", kJson);
            return;
        }
        // The last three answers come with a success status but carry no usable token: a number
        // instead of text, an empty string, and a page that isn't JSON.
        switch (login) {
        case Login::Token: res.set_content(R"({"token":")" + key + R"(","schema":"Bearer"})", kJson); break;
        case Login::NoToken: res.set_content(R"({"token":17})", kJson); break;
        case Login::EmptyToken: res.set_content(R"({"token":""})", kJson); break;
        case Login::NotJson: res.set_content("<html>login</html>", "text/html"); break;
        }
    });
    const auto withKey = [this](const httplib::Request& req, httplib::Response& res) {
        // After login the key is sent as the Basic user name with an empty password, hence the
        // trailing colon.
        if (basicCredentials(req) == key + ":") return true;
        res.status = 401;
        res.set_content(R"({"errors":["Invalid API key"]})", kJson);
        return false;
    };
    server.Get("/Authentication", [withKey](const httplib::Request& req, httplib::Response& res) {
        if (withKey(req, res)) res.set_content(R"({"authenticated":true})", kJson);
    });
    server.Get("/v3/balance", [this, withKey](const httplib::Request& req, httplib::Response& res) {
        if (withKey(req, res)) res.set_content(balanceBody, kJson);
    });
    server.Post("/v3/bulkmessages", [this, withKey](const httplib::Request& req, httplib::Response& res) {
        if (!withKey(req, res)) return;
        // One field drives both status and body: 200 brings the cost and remaining balance, 400
        // the error list.
        res.status = sendStatus;
        res.set_content(sendStatus < 300 ? R"({"cost":1,"remainingBalance":41.5})" : R"({"errors":["Invalid destination"]})",
                        kJson);
    });
}

void SmsGatewayService::install(httplib::Server& server) {
    server.Post("/gateway/send", [this](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("username") != user || req.get_param_value("password") != password) {
            // A failed login keeps the HTTP success status, like a refused message; the caller can
            // tell only from the "status" field, "0" against "1".
            res.set_content(R"({"status":"0","message":"Login failed","details":"Invalid user or password"})", kJson);
            return;
        }
        switch (reply) {
        case Reply::Accept: res.set_content(R"({"status":"1","message":"Sent","details":"1 message"})", kJson); break;
        case Reply::Refuse:
            res.set_content(R"({"status":"0","message":"Rejected","details":"No credits"})", kJson);
            break;
        case Reply::Malformed: res.set_content("Internal error", "text/plain"); break;
        }
    });
}

}  // namespace peers

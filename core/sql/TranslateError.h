#pragma once
#include <QString>
#include <stdexcept>

namespace brt::sql {

// Why the translator did not translate a batch. The message names the
// construct, in the server's words where the server would refuse the text
// too (syntax, a rule broken).
class TranslateError : public std::runtime_error {
public:
    enum class Kind {
        Unsupported,  // a construct outside the supported dialect
        Refused,      // text the server itself refuses
    };
    explicit TranslateError(const QString& message, Kind kind = Kind::Refused)
        : std::runtime_error(message.toStdString()), message_(message), kind_(kind) {}
    const QString& message() const { return message_; }
    Kind kind() const { return kind_; }

private:
    QString message_;
    Kind kind_;
};

}  // namespace brt::sql

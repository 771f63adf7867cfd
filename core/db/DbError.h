#pragma once
#include <QString>
#include <stdexcept>

namespace brt::db {

// Every failure of the database layer: the server's (or the translator's)
// message as the user will see it.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Sql,             // the server refused a statement
        Connect,         // could not connect
        ConnectionLost,  // the connection dropped during an operation
        Unsupported,     // a construct outside the supported dialect
        NotOpen,         // the connection is not open
    };
    DbError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}
    explicit DbError(const QString& message) : DbError(Kind::Sql, message) {}
    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

}  // namespace brt::db

#pragma once
// The cipher of stored fingerprint templates: AES-256 (Rijndael) keyed by
// the SHA-256 of a pass phrase, through OpenSSL. The pass phrase is a
// setting ([LogIn] FingerPassPhrase of brtSettings.ini); without one the
// hasher is off and enciphers nothing. Every text gets a fresh random
// initial vector, carried in front of the cipher text; both go out as
// Base64.
#include <QByteArray>
#include <QString>

class IFingerHasher {
public:
    virtual ~IFingerHasher() = default;
    virtual QString Encrypt(const QString& fingerPrint) const = 0;
    virtual QString Decrypt(const QString& fingerPrint) const = 0;
};

class TFingerHasher : public IFingerHasher {
public:
    explicit TFingerHasher(QString passPhrase = {}) : passPhrase_(std::move(passPhrase)) {}
    void setPassPhrase(const QString& passPhrase) { passPhrase_ = passPhrase; }
    bool ready() const { return !passPhrase_.isEmpty(); }
    // Empty when the hasher is off.
    QString Encrypt(const QString& fingerPrint) const override;
    // Empty when the hasher is off or the text was not enciphered with this
    // pass phrase.
    QString Decrypt(const QString& fingerPrint) const override;

private:
    QByteArray key() const;
    QString passPhrase_;
};

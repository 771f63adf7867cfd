/*
 * Enciphers and deciphers short texts with AES-256-CBC, the key being the SHA-256 of the pass
 * phrase. Encrypt puts a new random vector before the cipher text and encodes both as Base64;
 * Decrypt splits them at the same 16 bytes. Both go through run, and every failure comes back as
 * an empty result.
 */
#include "core/FingerHasher.h"

#include <QCryptographicHash>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

// The AES block size, which is both the length of the vector and the most that padding can add.
constexpr int kIvSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// One pass of AES-256-CBC; empty on any failure (a wrong key shows as a
// padding failure at the end).
QByteArray run(bool encrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& input) {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return {};
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1) return {};
    // Padding always adds 1 to 16 bytes: 32 bytes of input become 48.
    QByteArray out(input.size() + kIvSize, Qt::Uninitialized);
    int n = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(input.constData()), int(input.size())) != 1)
        return {};
    if (EVP_CipherFinal_ex(ctx.get(), o + n, &tail) != 1) return {};
    out.truncate(n + tail);
    return out;
}

}  // namespace

QByteArray TFingerHasher::key() const {
    return QCryptographicHash::hash(passPhrase_.toUtf8(), QCryptographicHash::Sha256);
}

QString TFingerHasher::Encrypt(const QString& fingerPrint) const {
    if (!ready()) return {};
    QByteArray iv(kIvSize, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), kIvSize) != 1) return {};
    const QByteArray cipher = run(true, key(), iv, fingerPrint.toUtf8());
    // Even an empty text yields one padding block, so an empty result can only mean failure.
    if (cipher.isEmpty()) return {};
    return QString::fromLatin1((iv + cipher).toBase64());
}

QString TFingerHasher::Decrypt(const QString& fingerPrint) const {
    if (!ready()) return {};
    const QByteArray all = QByteArray::fromBase64(fingerPrint.trimmed().toLatin1());
    if (all.size() <= kIvSize) return {};
    const QByteArray plain = run(false, key(), all.left(kIvSize), all.mid(kIvSize));
    return QString::fromUtf8(plain);
}

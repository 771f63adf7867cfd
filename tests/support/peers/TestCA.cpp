/*
 * Builds a self-signed authority and a server certificate signed by it, both in memory through
 * OpenSSL, then writes three PEM files. The constructor drives the helpers in a fixed order: key,
 * certificate, issuer name, extensions, signature. The authority has to be finished first, because
 * the server certificate takes its issuer name and key identifier from it. Failures that are
 * checked surface as std::runtime_error through check().
 */
#include "support/peers/TestCA.h"

#include <QDir>
#include <QFile>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace peers {

namespace {

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test CA: ") + what);
}

EVP_PKEY* newKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    check(key != nullptr, "key generation");
    return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    // The context gives OpenSSL both certificates, which values such as "hash" and "keyid:always"
    // are computed from.
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    // X509_add_ext stores a copy, so the extension made here is still ours to free; -1 appends it.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

X509* newCert(EVP_PKEY* key, const QString& commonName, long serial) {
    X509* cert = X509_new();
    // Versions count from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from an hour ago, so a slightly slow clock does not reject it, until seven days ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7L * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Brantel Tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
    return cert;
}

void writePem(const QString& path, X509* cert, EVP_PKEY* key) {
    FILE* f = fopen(QFile::encodeName(path).constData(), "w");
    check(f != nullptr, "file");
    // Either pointer may be null, which leaves that part out of the file.
    if (cert) PEM_write_X509(f, cert);
    if (key) PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    fclose(f);
}

}  // namespace

TestCA::TestCA(const QString& folder, const QString& name, const QStringList& ips) {
    QDir().mkpath(folder);
    const QDir dir(folder);
    caFile = dir.filePath("ca.pem");
    certFile = dir.filePath("server.pem");
    keyFile = dir.filePath("server.key");

    EVP_PKEY* caKey = newKey();
    X509* ca = newCert(caKey, name, 1);
    // Issuer equal to subject makes this the self-signed root.
    X509_set_issuer_name(ca, X509_get_subject_name(ca));
    addExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(ca, ca, NID_subject_key_identifier, "hash");
    // The signature covers the extensions, so it comes after all of them.
    check(X509_sign(ca, caKey, EVP_sha256()) > 0, "CA signature");

    EVP_PKEY* serverKey = newKey();
    X509* server = newCert(serverKey, QStringLiteral("localhost"), 2);
    X509_set_issuer_name(server, X509_get_subject_name(ca));
    QString san = QStringLiteral("DNS:localhost,IP:127.0.0.1");
    for (const QString& ip : ips) san += QStringLiteral(",IP:") + ip;
    addExtension(server, ca, NID_subject_alt_name, san.toLatin1().constData());
    addExtension(server, ca, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server, ca, NID_ext_key_usage, "serverAuth");
    // Copies the authority's subject key identifier, which therefore had to be added to ca above.
    addExtension(server, ca, NID_authority_key_identifier, "keyid:always");
    check(X509_sign(server, caKey, EVP_sha256()) > 0, "server signature");

    writePem(caFile, ca, nullptr);
    writePem(certFile, server, nullptr);
    writePem(keyFile, nullptr, serverKey);
    X509_free(server);
    X509_free(ca);
    EVP_PKEY_free(serverKey);
    EVP_PKEY_free(caKey);
}

}  // namespace peers

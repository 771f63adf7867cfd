/*
 * Parses typed address lists and builds the MIME text of a message. mail_Compose first checks the
 * addresses and reads the attachments into memory, and only then writes headers and body, so a
 * failure leaves the output empty. The helpers above it encode one kind of content each: header
 * words, mailbox, quoted-printable text, base64 data and file names. Without attachments the
 * result is a single text part, otherwise a multipart/mixed message with the text first.
 */
#include "channels/MailMessage.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QByteArray kCRLF = "\r\n";

// Control characters count as not plain, so a text with a tab or line break takes the encoded
// route in the callers.
bool isPlainAscii(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() < 32 || c.unicode() > 126) return false;
    return true;
}

// RFC 2047 encoded words of at most 45 bytes each, never splitting a
// character, joined by folding white space.
QByteArray encodedWords(const QString& text) {
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one unit, because half of it has no valid UTF-8 form.
        qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray bytes = text.mid(i, n).toUtf8();
        i += n - 1;
        // 45 bytes become 60 base64 characters; with the 12 of "=?UTF-8?B?" and "?=" a word is 72
        // long, within the 75 that RFC 2047 allows.
        if (chunk.size() + bytes.size() > 45) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty() || words.isEmpty()) words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    return words.join(kCRLF + " ");
}

// A header text: as it is when plain ASCII, else encoded (line breaks in
// it therefore cannot start a header of their own).
QByteArray headerText(const QString& text) {
    // The length limit keeps an unfolded header line under the 998 characters of RFC 5322; a
    // longer plain text is encoded too, because encodedWords folds it.
    return isPlainAscii(text) && text.size() < 900 ? text.toLatin1() : encodedWords(text);
}

QByteArray mailbox(const QString& name, const QString& address) {
    QString n = name;
    n.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    n = n.trimmed();
    if (n.isEmpty()) return address.toLatin1();
    QByteArray display;
    if (isPlainAscii(n)) {
        QString quoted = n;
        // Backslashes are doubled before quotes are escaped; the other way round, the backslashes
        // added for the quotes would be doubled as well. Pat "P" becomes "Pat \"P\"".
        quoted.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("\""), QLatin1String("\\\""));
        display = "\"" + quoted.toLatin1() + "\"";
    } else {
        display = encodedWords(n);
    }
    return display + " <" + address.toLatin1() + ">";
}

// Quoted-printable body of text lines with CR LF ends, lines of at most 76.
QByteArray quotedPrintable(const QString& text) {
    QString normal = text;
    // CR LF, lone CR and lone LF all become LF first, so that one split finds every line and no
    // bare CR reaches the output.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray out;
    const QList<QByteArray> lines = normal.toUtf8().split('\n');
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QByteArray& line = lines[l];
        QByteArray encoded;
        int width = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const uchar c = uchar(line[i]);
            const bool last = i + 1 == line.size();
            QByteArray piece;
            // A blank or tab stays readable inside a line but is encoded at its end (a blank as
            // =20), since mail transport may strip trailing white space. "=" is encoded because it
            // starts an escape.
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last))
                piece = QByteArray(1, char(c));
            else
                piece = "=" + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
            // The 76th column is kept for the "=" of a soft break. At width 73 a piece such as =C3
            // would make 76, so the break goes before it and an escape is never split.
            if (width + piece.size() > 75) {
                encoded += "=" + kCRLF;
                width = 0;
            }
            encoded += piece;
            width += int(piece.size());
        }
        out += encoded;
        if (l + 1 < lines.size()) out += kCRLF;
    }
    return out + kCRLF;
}

QByteArray base64Lines(const QByteArray& data) {
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    // 76 characters hold 57 bytes of data. Empty data gives no lines at all.
    for (qsizetype i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + kCRLF;
    return out;
}

// filename="..." for plain names; RFC 2231 filename*= for others.
QByteArray fileNameParameter(const QString& name) {
    // Quotes, backslashes, control characters and non-ASCII letters would break or garble the
    // quoted form, so such names are percent-encoded as UTF-8: "café.pdf" becomes caf%C3%A9.pdf.
    if (isPlainAscii(name) && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\\')))
        return "filename=\"" + name.toLatin1() + "\"";
    return "filename*=UTF-8''" + QUrl::toPercentEncoding(name);
}

// The Latin-1 conversion loses nothing, because mail_AddressList lets only ASCII addresses
// through.
QByteArray addressHeader(const QStringList& addresses) { return addresses.join(QStringLiteral(", ")).toLatin1(); }

bool plainAddress(const QString& a) {
    static const QRegularExpression pattern(QStringLiteral("^[^\\s<>()\\[\\],;:\"@]+@[^\\s<>()\\[\\],;:\"@]+$"));
    // "$" also matches before a final line break; isPlainAscii refuses that case. The domain needs
    // no dot, so c@z passes.
    return pattern.match(a).hasMatch() && isPlainAscii(a);
}

}  // namespace

QStringList mail_AddressList(const QString& text, QStringList* invalid) {
    QStringList out;
    // Split at ";" and "," outside double quotes and angle brackets.
    QStringList entries;
    QString current;
    bool quoted = false;
    int angle = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) quoted = !quoted;
        else if (!quoted && c == QLatin1Char('<')) ++angle;
        else if (!quoted && c == QLatin1Char('>') && angle > 0) --angle;
        if (!quoted && angle == 0 && (c == QLatin1Char(';') || c == QLatin1Char(','))) {
            entries << current;
            current.clear();
        } else {
            current += c;
        }
    }
    entries << current;
    for (QString e : entries) {
        e = e.trimmed();
        if (e.isEmpty()) continue;
        const qsizetype open = e.lastIndexOf(QLatin1Char('<'));
        QString address = e;
        // With a display name, the address is what stands between the last "<" and the closing
        // ">"; otherwise the whole entry must be an address.
        if (open >= 0 && e.endsWith(QLatin1Char('>'))) address = e.mid(open + 1, e.size() - open - 2).trimmed();
        if (plainAddress(address)) out << address;
        else if (invalid) *invalid << e;
    }
    return out;
}

bool mail_Compose(const MailMessage& m, const ComposeOptions& o, QByteArray& out, QString& error) {
    out.clear();
    QStringList invalid;
    const QStringList to = mail_AddressList(m.to, &invalid), cc = mail_AddressList(m.cc, &invalid),
                      bcc = mail_AddressList(m.bcc, &invalid);
    QStringList from;
    // A blank sender is no error here: the message then has no From header, as in a desktop draft.
    // The SMTP route refuses a missing sender itself.
    if (!m.fromAddress.trimmed().isEmpty()) from = mail_AddressList(m.fromAddress, &invalid);
    // The faulty entries of all lists are gathered first, so that one error names them together.
    if (!invalid.isEmpty()) {
        error = QStringLiteral("Not an e-mail address: %1").arg(invalid.join(QStringLiteral("; ")));
        return false;
    }
    struct Part {
        QString name, type;
        QByteArray data;
    };
    QList<Part> parts;
    const QMimeDatabase types;
    for (const QString& path : m.attachments) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("The attachment %1 cannot be read: %2").arg(path, f.errorString());
            return false;
        }
        // The content type is judged by the file's extension alone. The whole file is held in
        // memory.
        parts.append({QFileInfo(path).fileName(), types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name(), f.readAll()});
    }

    QByteArray h;
    h += "Date: " + o.date.toString(Qt::RFC2822Date).toLatin1() + kCRLF;
    if (!from.isEmpty()) h += "From: " + mailbox(m.senderName, from.front()) + kCRLF;
    if (!to.isEmpty()) h += "To: " + addressHeader(to) + kCRLF;
    if (!cc.isEmpty()) h += "Cc: " + addressHeader(cc) + kCRLF;
    if (o.withBcc && !bcc.isEmpty()) h += "Bcc: " + addressHeader(bcc) + kCRLF;
    h += "Subject: " + headerText(m.subject) + kCRLF;
    const QString domain = from.isEmpty() ? QStringLiteral("localhost") : from.front().section(QLatin1Char('@'), 1);
    // Time plus a random 64-bit number keeps the IDs of messages made in the same millisecond
    // apart.
    h += "Message-ID: <" + o.date.toString(QStringLiteral("yyyyMMddHHmmsszzz")).toLatin1() + "." +
         QByteArray::number(QRandomGenerator::global()->generate64(), 36) + "@" + domain.toLatin1() + ">" + kCRLF;
    if (o.markUnsent) h += "X-Unsent: 1" + kCRLF;
    h += "MIME-Version: 1.0" + kCRLF;
    const QByteArray textHeaders = "Content-Type: text/plain; charset=UTF-8" + kCRLF + "Content-Transfer-Encoding: quoted-printable" + kCRLF;
    if (parts.isEmpty()) {
        // The text headers end in CR LF, so the further one makes the empty line that separates
        // headers from body.
        out = h + textHeaders + kCRLF + quotedPrintable(m.body);
        return true;
    }
    // The boundary cannot turn up in a part's content: in quoted-printable a "=" is followed by
    // hex digits or a line break, never by "_", and base64 has no "_" at all.
    const QByteArray boundary = "=_brt_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + "_" +
                                QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    out = h + "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"" + kCRLF + kCRLF +
          "This is a multi-part message in MIME format." + kCRLF;
    out += "--" + boundary + kCRLF + textHeaders + kCRLF + quotedPrintable(m.body);
    for (const Part& p : parts) {
        out += "--" + boundary + kCRLF;
        out += "Content-Type: " + p.type.toLatin1() + kCRLF;
        out += "Content-Transfer-Encoding: base64" + kCRLF;
        out += "Content-Disposition: attachment; " + fileNameParameter(p.name) + kCRLF + kCRLF;
        out += base64Lines(p.data);
    }
    // The two trailing hyphens mark the end of the last part.
    out += "--" + boundary + "--" + kCRLF;
    return true;
}

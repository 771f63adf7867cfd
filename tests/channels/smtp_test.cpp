// The SMTP way against a real SMTP server on loopback (aiosmtpd): STARTTLS
// and implicit TLS with the run's own certificate authority, what a
// message looks like when it arrives, and each way a send is refused before
// a password could leave in the clear.
#include "channels/SmtpMail.h"
#include "support/peers/ChannelFixture.h"

#include <QJsonArray>
#include <QRandomGenerator>

namespace {

using peers::SmtpPeer;

// A PDF-like attachment with every byte value in it.
QByteArray pdfBytes() {
    // Builds 272 bytes: 9 of header, the 256 values 0 to 255, then 7 of trailer. The middle holds
    // NUL, CR, LF and bytes above 127, so any text conversion or line-end change on the way shows
    // up when the attachment is compared.
    QByteArray b = "%PDF-1.4\n";
    // The counter is an int because an 8-bit char can never reach 256, so a char counter would
    // loop for ever.
    for (int i = 0; i < 256; ++i) b += char(i);
    return b + "\n%%EOF\n";
}

// Supplies the two inputs of a send: the log-in details of a running peer and a complete message.
// Tests copy these and spoil one field, so a failure can be traced to that field alone.
class Smtp : public peers::ChannelTest {
protected:
    // Host and port come from the running peer, so a test must create the peer first. The port
    // travels as text, which is what lets a later test hand over "25x".
    MailServer serverOf(const SmtpPeer& peer) const {
        return MailServer{peer.host(), QString::number(peer.port()), SmtpPeer::user(), SmtpPeer::password()};
    }
    // Makes a new message on each call, so a test may change its copy without affecting another
    // send.
    MailMessage statement() {
        MailMessage m;
        m.senderName = "Kestrel Hardware";
        m.fromAddress = "reports@kestrel.co.za";
        // Two addresses in one field, parted by a semicolon: the sender has to split them into
        // separate recipients and write the header with a comma.
        m.to = "accounts@debtor.co.za; buyer@debtor.co.za";
        m.cc = "manager@kestrel.co.za";
        m.bcc = "archive@kestrel.co.za";
        // The dash and the accented letter are outside ASCII, so the subject arrives intact only
        // if the header is encoded and can be decoded again.
        m.subject = QString::fromUtf8("Statement \u2013 Caf\u00e9 D1001");
        // The line with a single dot is deliberate. In SMTP such a line ends the message, so the
        // sender must double the dot; without that the text would stop after "attached." and
        // "Regards" would be lost.
        m.body = "Dear Customer,\r\n\r\nPlease find your statement attached.\r\n.\r\nRegards";
        m.attachments = {file("D1001_STMT_20240315.PDF", pdfBytes())};
        return m;
    }
};

TEST_F(Smtp, StartTlsDeliversTheWholeMessage) {
    SmtpPeer peer(SmtpPeer::StartTls, *ca_);
    int hooks = 0;
    // The hook counts its calls through a reference to the local counter, which outlives the send.
    const MailResult r = mail_SendSMTP(serverOf(peer), statement(), SmtpOptions{[&hooks] { ++hooks; }});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(hooks, 1) << "window messages run once before the message goes out";
    const QList<QJsonObject> got = peer.messages();
    // Stops the test here if nothing arrived, because front() on an empty list is undefined. The
    // list is kept in a local so that the reference taken from it stays valid.
    ASSERT_EQ(got.size(), 1);
    const QJsonObject& m = got.front();
    EXPECT_TRUE(m.value("encrypted").toBool()) << "the message went out before STARTTLS";
    EXPECT_EQ(m.value("login").toString().toStdString(), "mailer");
    EXPECT_EQ(m.value("mail_from").toString().toStdString(), "reports@kestrel.co.za");
    // These are the envelope recipients, which decide who gets the mail, as opposed to the headers
    // checked below. Expected are the two To addresses, then Cc, then Bcc: four in all.
    QStringList rcpt;
    for (const QJsonValue& v : m.value("rcpt_tos").toArray()) rcpt << v.toString();
    EXPECT_EQ(rcpt.join(",").toStdString(),
              "accounts@debtor.co.za,buyer@debtor.co.za,manager@kestrel.co.za,archive@kestrel.co.za")
        << "the CC and the blind copy are recipients too";

    EXPECT_EQ(peers::headerOf(m, "From").toStdString(), "Kestrel Hardware <reports@kestrel.co.za>");
    EXPECT_EQ(peers::headerOf(m, "To").toStdString(), "accounts@debtor.co.za, buyer@debtor.co.za");
    EXPECT_EQ(peers::headerOf(m, "Cc").toStdString(), "manager@kestrel.co.za");
    EXPECT_EQ(peers::headerOf(m, "Bcc").toStdString(), "") << "a blind copy shows in no header";
    EXPECT_EQ(peers::headerOf(m, "Subject"), QString::fromUtf8("Statement \u2013 Caf\u00e9 D1001"));
    // Date and Message-ID differ from one send to the next, so only their presence is checked.
    EXPECT_FALSE(peers::headerOf(m, "Date").isEmpty());
    EXPECT_FALSE(peers::headerOf(m, "Message-ID").isEmpty());

    const QJsonObject message = m.value("message").toObject();
    // The body was sent with CRLF line ends and the peer reports it with LF, hence the different
    // line ends in the expected text.
    EXPECT_EQ(message.value("body").toString().toStdString(),
              "Dear Customer,\n\nPlease find your statement attached.\n.\nRegards")
        << "the body's lines are kept, a lone dot included";
    const QJsonArray files = message.value("attachments").toArray();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].toObject().value("filename").toString().toStdString(), "D1001_STMT_20240315.PDF");
    EXPECT_EQ(files[0].toObject().value("content_type").toString().toStdString(), "application/pdf");
    // The peer reports attachment data in base64, since JSON text cannot carry arbitrary bytes.
    // Decoding it must give back all 272 bytes.
    EXPECT_EQ(QByteArray::fromBase64(files[0].toObject().value("data").toString().toLatin1()), pdfBytes());

    const QList<QJsonObject> auth = peer.authAttempts();
    // Exactly one attempt, and that one encrypted: a log-in tried in the clear first and repeated
    // after STARTTLS would make two.
    ASSERT_EQ(auth.size(), 1);
    EXPECT_TRUE(auth[0].value("encrypted").toBool());
}

TEST_F(Smtp, SeveralAttachmentsAndABlankBody) {
    SmtpPeer peer(SmtpPeer::StartTls, *ca_);
    MailMessage m = statement();
    // With no text the message consists of attachments only, and with no Cc the header has nothing
    // to list; neither may make the send fail.
    m.body.clear();
    m.cc.clear();
    // The statement already carries one file, so these make three. The last name has a space and a
    // non-ASCII letter, which need quoting or encoding in the part's header.
    m.attachments << file("D1001_POSCSH_IN1001.PDF", "%PDF-1.4 invoice") << file("Ma\u00efa report.pdf", "%PDF-1.4 r");
    const MailResult r = mail_SendSMTP(serverOf(peer), m);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // value(0) yields an empty object when no message arrived, so the chain ends in an empty array
    // and the comparison fails instead of the test crashing.
    const QJsonArray files = peer.messages().value(0).value("message").toObject().value("attachments").toArray();
    QStringList names;
    for (const QJsonValue& f : files) names << f.toObject().value("filename").toString();
    EXPECT_EQ(names.join("|"), QString::fromUtf8("D1001_STMT_20240315.PDF|D1001_POSCSH_IN1001.PDF|Ma\u00efa report.pdf"));
}

// Port 465 is TLS from the first byte. The server listens on a loopback
// address of its own, so the port cannot clash with another run.
class SmtpImplicit : public Smtp {
protected:
    // Tells the fixture which address the server will use. address_ is set while the object is
    // constructed, so it is ready by the time SetUp runs.
    QStringList extraIps() const override { return {address_}; }
    // bounded() excludes its upper limit, so the parts run from 1 to 249 and the last from 2 to
    // 249. The second part is never 0, which keeps the result apart from 127.0.0.1.
    QString address_ = QStringLiteral("127.%1.%2.%3")
                           .arg(QRandomGenerator::global()->bounded(1, 250))
                           .arg(QRandomGenerator::global()->bounded(1, 250))
                           .arg(QRandomGenerator::global()->bounded(2, 250));
};

TEST_F(SmtpImplicit, Port465IsTlsFromTheStart) {
    // Declared outside the try block so that the server lives on until the end of the test.
    std::unique_ptr<SmtpPeer> peer;
    try {
        peer = std::make_unique<SmtpPeer>(SmtpPeer::ImplicitTls, *ca_, address_, 465);
    } catch (const std::exception& e) {
        // GTEST_SKIP returns from the test, so the null pointer is never dereferenced below.
        GTEST_SKIP() << "port 465 cannot be opened here (not root?): " << e.what();
    }
    // Nothing but the port number tells the sender to start with TLS: serverOf() passes no mode
    // and no options are given.
    const MailResult r = mail_SendSMTP(serverOf(*peer), statement());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(peer->messages().size(), 1);
    EXPECT_TRUE(peer->messages()[0].value("encrypted").toBool());
    EXPECT_EQ(peer->messages()[0].value("login").toString().toStdString(), "mailer");
}

TEST_F(Smtp, RefusedBeforeAnyPasswordLeaves) {
    // Each row leaves a single reason to refuse. In the first the authority is trusted but
    // STARTTLS is missing; in the second STARTTLS is offered but the certificate's authority is
    // not trusted.
    const struct {
        const char* why;
        SmtpPeer::Mode mode;
        bool trustCA;
        const char* errorHas;
    } cases[] = {
        {"a server without STARTTLS on an explicit-TLS port", SmtpPeer::Plain, true, "does not offer STARTTLS"},
        {"a certificate no trusted authority signed", SmtpPeer::StartTls, false, "certificate"},
    };
    for (const auto& c : cases) {
        // Set on every pass, so no row inherits the trust setting of the one before.
        sg_ChannelSettings().siteCAFile = c.trustCA ? ca_->caFile : QString();
        // A new peer for each row starts with empty records, so the checks below see this row's
        // traffic only.
        SmtpPeer peer(c.mode, *ca_);
        const MailResult r = mail_SendSMTP(serverOf(peer), statement());
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_TRUE(r.error.contains(c.errorHas, Qt::CaseInsensitive)) << c.why << ": " << r.error.toStdString();
        // A failed result alone would not do: it would also follow from a password that was sent
        // and then rejected. The peer's own record shows that no log-in was tried.
        EXPECT_TRUE(peer.authAttempts().isEmpty()) << c.why << ": the password was offered";
        EXPECT_TRUE(peer.messages().isEmpty()) << c.why;
    }
}

TEST_F(Smtp, FailuresAreReportedNotSent) {
    SmtpPeer peer(SmtpPeer::StartTls, *ca_);
    MailServer wrong = serverOf(peer);
    wrong.password = "guess";
    MailResult r = mail_SendSMTP(wrong, statement());
    EXPECT_FALSE(r.ok) << "a refused log-in";
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(r.error.contains("guess")) << "the password is not repeated in the error";
    // Also the baseline for the next case, where the count must still be 1.
    ASSERT_EQ(peer.authAttempts().size(), 1);
    EXPECT_FALSE(peer.authAttempts()[0].value("ok").toBool());

    MailMessage unreadable = statement();
    // Added behind the readable statement file, so the check must reach every attachment and not
    // just the first. The name searched for in the error does not occur in the other file's name,
    // "D1001_STMT_20240315.PDF".
    unreadable.attachments << dir_.filePath("gone/D1001_STMT.PDF");
    r = mail_SendSMTP(serverOf(peer), unreadable);
    EXPECT_FALSE(r.ok) << "an attachment that cannot be read";
    EXPECT_TRUE(r.error.contains("D1001_STMT.PDF")) << r.error.toStdString();
    EXPECT_EQ(peer.authAttempts().size(), 1) << "nothing connected for the unreadable attachment";

    MailServer badPort = serverOf(peer);
    // Starts with valid digits on purpose: a lenient conversion would read 25 and go on to
    // connect.
    badPort.port = "25x";
    r = mail_SendSMTP(badPort, statement());
    EXPECT_EQ(r.error.toStdString(), "'25x' is not a valid integer value");

    MailMessage noOne = statement();
    // Splits into blank entries only. Cc and Bcc are cleared as well, because an address in either
    // would still be a recipient.
    noOne.to = "; ";
    noOne.cc.clear();
    noOne.bcc.clear();
    EXPECT_EQ(mail_SendSMTP(serverOf(peer), noOne).error.toStdString(), "No recipient address");
    // One peer served all four cases, so this covers every one of them.
    EXPECT_TRUE(peer.messages().isEmpty());
}

TEST_F(Smtp, UnreachableServer) {
    int closedPort = 0;
    {
        // The inner block exists to end the peer's life: afterwards the port number is known, but
        // its server is gone.
        SmtpPeer peer(SmtpPeer::StartTls, *ca_);
        closedPort = peer.port();
    }
    const MailResult r = mail_SendSMTP(MailServer{"127.0.0.1", QString::number(closedPort), "mailer", "s3cret"}, statement(),
                                       SmtpOptions{{}, 5});
    EXPECT_FALSE(r.ok);
    // Only the presence of a reason is checked, not its wording.
    EXPECT_FALSE(r.error.isEmpty());
}

TEST_F(Smtp, CompanyParametersAndSenderPrecedence) {
    // Parameters 56 to 59 supply host, port, user and password in that order; joining them with a
    // bar checks all four and their order at once.
    peers::setParam("CO", 56, "mail.kestrel.co.za");
    peers::setParam("CO", 57, "587");
    peers::setParam("CO", 58, "mailer");
    peers::setParam("CO", 59, "pw");
    const MailServer s = mail_CompanyServer();
    EXPECT_EQ((QStringList{s.host, s.port, s.user, s.password}).join("|").toStdString(), "mail.kestrel.co.za|587|mailer|pw");

    // The order is the user's address, then parameter 60, then the company's. In the second row
    // the user's address is a single space, which counts as blank, so parameter 60 wins; in the
    // third only the company's address is left.
    const struct {
        const char *user, *param60, *company, *sender;
    } cases[] = {
        {"me@kestrel.co.za", "reports@kestrel.co.za", "info@kestrel.co.za", "me@kestrel.co.za"},
        {" ", "reports@kestrel.co.za", "info@kestrel.co.za", "reports@kestrel.co.za"},
        {"", "", "info@kestrel.co.za", "info@kestrel.co.za"},
    };
    for (const auto& c : cases) {
        // All three sources are set on each pass, so none carries over from the row before.
        gUserEMail = c.user;
        peers::setParam("CO", 60, c.param60);
        gCOEMail = c.company;
        EXPECT_EQ(mail_SenderAddress().toStdString(), c.sender);
    }
}

}  // namespace

// The statement mailing run on the demo against the loopback peers: the
// SMTP server, the recording desktop mail handler, the chat service and
// the SMS gateway. Every message is read back: the right account's
// statement (by its PDF's own text) to that account's contact, also for an
// account whose code is the end of another's; a statement that cannot be
// made is not sent nor logged; a contact without e-mail is listed and the
// run goes on; the mail log keeps a second run from mailing again; the
// grid shows what the run did; the run removes only its own files.
#include "support/AccountsFixture.h"

#include "channels/ChannelSettings.h"
#include "channels/DesktopMail.h"
#include "core/SysFuncGlobal.h"
#include "printing/StatementMailingRun.h"
#include "support/peers/ChannelFixture.h"
#include "support/peers/FakeServices.h"
#include "support/peers/Peers.h"
#include "tools/mailing/StatementMailing.h"
#include "tools/mailing/TfrmRDR006C.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTableWidget>
#include <QUrlQuery>
#include <map>

namespace {

using peers::setParam;

// A contact of the mailing table.
struct Contact {
    const char *account, *email, *cell;
};

class MailingRun : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        sg_ChannelSettings() = ChannelSettings{};
        ca_ = std::make_unique<peers::TestCA>(dir_.filePath("ca"), QStringLiteral("Brantel Test CA"), QStringList{});
        peers::trustTestCA(*ca_);
        gTempDir = dir_.filePath("Temp") + "/";
        QDir().mkpath(gTempDir);
        gBRName = "Kestrel Hardware";
        gBRShortName = "Kestrel";
        gUserEMail = "accounts@kestrel.example";
        // An account whose code is the end of ABE001's, with ABE001's lines.
        exec("INSERT INTO DEBMaster (CO, Branch, Account, Name, Status) SELECT CO, Branch, 'BE001', 'Be Enterprises', Status FROM DEBMaster "
             "WHERE CO = '01' AND Branch = '01' AND Account = 'ABE001'");
        exec("INSERT INTO DEBTxan (CO, Branch, Account, AP, TranDate, TxTp, DocNo, DrCr, Amount, Balance, PaidAmount, SourceBranch, Details) "
             "SELECT CO, Branch, 'BE001', AP, TranDate, TxTp, 'B' + DocNo, DrCr, Amount, Balance, PaidAmount, SourceBranch, Details FROM DEBTxan "
             "WHERE CO = '01' AND Branch = '01' AND Account = 'ABE001' AND AP BETWEEN 110 AND 112");
        // Another report's PDF already in the folder.
        QDir().mkpath(gRootDir + "PDF");
        other_ = gRootDir + "PDF/RST013-earlier.pdf";
        QFile f(other_);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 another report");
    }
    void TearDown() override {
        mail_SetDesktopMailHandler(nullptr);
        sg_ChannelSettings() = ChannelSettings{};
        AccountsTest::TearDown();
    }
    static void exec(const QString& sql) { gData.Brantel.Execute(sql); }

    // The mailing table with the contacts to send (and one not ticked).
    QString table(const std::vector<Contact>& contacts) {
        const QString name = sg_TempTableName("RDR006");
        EXPECT_TRUE(rdr006_CreateMailingTable(name));
        for (const Contact& c : contacts)
            exec("INSERT INTO " + name + " (Send, Branch, Account, Name, NumOfTxans, Balance, ContactName, ContactEmail, ContactCell, Message) "
                 "VALUES ('Y', '01', " + sg_Quoted(c.account) + ", " + sg_Quoted(c.account) + ", 1, 100, 'Accounts', " + sg_Quoted(c.email) +
                 ", " + sg_Quoted(c.cell) + ", '')");
        exec("INSERT INTO " + name + " (Send, Branch, Account, Name, NumOfTxans, Balance, ContactName, ContactEmail, ContactCell, Message) "
             "VALUES ('N', '01', 'HIL001', 'HIL001', 1, 100, 'Accounts', 'hil@example.com', '', '')");
        return name;
    }
    MailingRunInput input(const QString& table, const QString& method = "EMAIL") {
        MailingRunInput in;
        in.fromAP = 110;
        in.toAP = 112;
        const QStringList from = query("SELECT FromDate FROM SysAP WHERE CO = '01' AND AP = 110"), to = query("SELECT ToDate FROM SysAP WHERE CO = '01' AND AP = 112");
        in.fromDate = from.value(0);
        in.toDate = to.value(0);
        in.message = "Please find your statement attached.";
        in.commsMethod = method;
        in.tempTable = table;
        return in;
    }
    // The account a statement PDF is of, by its own text.
    static bool statementOf(const QString& pdf, const QString& account) {
        const QString text = acc_PdfText(pdf);
        return QRegularExpression("(^|\\s)" + QRegularExpression::escape(account) + "(\\s|$)").match(text).hasMatch();
    }
    static QStringList statuses(const StatementMailingRun& run) {
        QStringList out;
        for (const MailingRow& r : const_cast<StatementMailingRun&>(run).Rows()) out << r.account + "|" + r.email + "|" + r.status;
        return out;
    }
    QStringList mailLog() { return query("SELECT Account, Email, Status FROM SysMailLog ORDER BY Account, Email"); }

    std::unique_ptr<peers::TestCA> ca_;
    QString other_;
};

// SMTP: the statements read back from the server, the failures listed, the
// log, the second run and the files.
TEST_F(MailingRun, SmtpSendsEachAccountItsOwnStatement) {
    peers::SmtpPeer peer(peers::SmtpPeer::StartTls, *ca_);
    setParam("CO", 56, peer.host());
    setParam("CO", 57, QString::number(peer.port()));
    setParam("CO", 58, peers::SmtpPeer::user());
    setParam("CO", 59, peers::SmtpPeer::password());
    // ZZZ999 has no master: its statement cannot be made.
    const QString t = table({{"ABE001", "abe@example.com", ""}, {"BE001", "be@example.com", ""}, {"OBR001", "", "0825550101"},
                             {"ZZZ999", "zz@example.com", ""}});
    MailingRunInput in = input(t);
    in.mailCC = "office@kestrel.example";
    StatementMailingRun run(in);
    ASSERT_TRUE(run.BuildRows());
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(statuses(run), (QStringList{"ABE001|abe@example.com|**SENT**", "BE001|be@example.com|**SENT**", "OBR001||**NOT SENT**",
                                          "ZZZ999|zz@example.com|**NOT SENT**"}));
    EXPECT_EQ(run.Rows()[2].errorMsg, "No E-mail Address for this Contact");
    EXPECT_EQ(run.Rows()[3].errorMsg, "The Statement could not be created");
    EXPECT_EQ(run.Failed(), 2);

    const QList<QJsonObject> messages = peer.messages();
    ASSERT_EQ(messages.size(), 2);
    std::map<QString, QString> wantTo{{"ABE001", "abe@example.com"}, {"BE001", "be@example.com"}};
    for (const QJsonObject& m : messages) {
        const QJsonObject msg = m.value("message").toObject();
        const QString subject = peers::headerOf(m, "Subject");
        const QString account = subject.section(" - ", -1);
        SCOPED_TRACE(account.toStdString());
        ASSERT_TRUE(wantTo.count(account)) << subject.toStdString();
        EXPECT_EQ(subject, "Kestrel Invoices and Statements - " + account);
        QStringList rcpt;
        for (const QJsonValue& v : m.value("rcpt_tos").toArray()) rcpt << v.toString();
        EXPECT_EQ(rcpt, (QStringList{wantTo[account], "office@kestrel.example"}));
        EXPECT_EQ(peers::headerOf(m, "Bcc"), "");
        const QJsonArray attachments = msg.value("attachments").toArray();
        ASSERT_EQ(attachments.size(), 1) << "its own statement, nothing of the other account";
        const QJsonObject a = attachments[0].toObject();
        EXPECT_TRUE(a.value("filename").toString().startsWith(account + "_STMT_")) << a.value("filename").toString().toStdString();
        const QString pdf = dir_.filePath(account + ".pdf");
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromBase64(a.value("data").toString().toLatin1()));
        f.close();
        EXPECT_TRUE(statementOf(pdf, account));
        EXPECT_FALSE(statementOf(pdf, account == "BE001" ? "ABE001" : "BE001")) << "another account's statement";
    }
    EXPECT_EQ(mailLog(), (QStringList{"ABE001|abe@example.com|1", "BE001|be@example.com|1"}));

    // A second run of the same period sends nothing again.
    StatementMailingRun again(in);
    ASSERT_TRUE(again.BuildRows());
    ASSERT_TRUE(again.Run());
    EXPECT_EQ(statuses(again).mid(0, 2), (QStringList{"ABE001|abe@example.com|**SKIPPED**", "BE001|be@example.com|**SKIPPED**"}));
    EXPECT_EQ(peer.messages().size(), 2);
    EXPECT_EQ(mailLog().size(), 2);

    // The run's files go; the other report's PDF stays.
    ASSERT_FALSE(run.Files().isEmpty());
    const QStringList files = run.Files();
    run.RemoveFiles();
    for (const QString& f : files) EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    EXPECT_TRUE(QFile::exists(other_));
}

// Two rows of one account and address (two cell numbers): the second is
// skipped, also in a run of a period that has not ended.
TEST_F(MailingRun, OneAddressOfAnAccountIsMailedOnce) {
    peers::SmtpPeer peer(peers::SmtpPeer::StartTls, *ca_);
    setParam("CO", 56, peer.host());
    setParam("CO", 57, QString::number(peer.port()));
    setParam("CO", 58, peers::SmtpPeer::user());
    setParam("CO", 59, peers::SmtpPeer::password());
    const QString t = table({{"ABE001", "abe@example.com", "0825550101"}, {"ABE001", "abe@example.com", "0825550102"}});
    MailingRunInput in = input(t);
    in.toDate = "2999/12/31";
    StatementMailingRun run(in);
    ASSERT_TRUE(run.BuildRows());
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(statuses(run), (QStringList{"ABE001|abe@example.com|**SENT**", "ABE001|abe@example.com|**SKIPPED**"}));
    EXPECT_EQ(peer.messages().size(), 1);
    EXPECT_EQ(mailLog(), QStringList{"ABE001|abe@example.com|1"});
    run.RemoveFiles();
}

// A server that cannot be reached: every row "**NOT SENT**" with the host,
// nothing logged; the re-send pass tries the failed rows again.
TEST_F(MailingRun, UnreachableServerFailsTheRowsAndResends) {
    setParam("CO", 56, "127.0.0.1");
    setParam("CO", 57, "1");
    const QString t = table({{"ABE001", "abe@example.com", ""}, {"BE001", "be@example.com", ""}});
    StatementMailingRun run(input(t));
    ASSERT_TRUE(run.BuildRows());
    ASSERT_TRUE(run.Run());
    for (const MailingRow& r : run.Rows()) {
        EXPECT_EQ(r.status, kMailNotSent);
        EXPECT_EQ(r.errorMsg, "Failed to Connect to the Mail Server. Host : 127.0.0.1");
        EXPECT_EQ(r.retry, "Y");
    }
    EXPECT_TRUE(mailLog().isEmpty());
    peers::SmtpPeer peer(peers::SmtpPeer::StartTls, *ca_);
    setParam("CO", 56, peer.host());
    setParam("CO", 57, QString::number(peer.port()));
    setParam("CO", 58, peers::SmtpPeer::user());
    setParam("CO", 59, peers::SmtpPeer::password());
    ASSERT_TRUE(run.Run(true));
    EXPECT_EQ(run.Failed(), 0);
    EXPECT_EQ(peer.messages().size(), 2);
    EXPECT_EQ(mailLog().size(), 2);
}

// The desktop client: one unsent message per contact with its own files;
// "Do not send emails": the files, the log, no message.
TEST_F(MailingRun, DesktopClientAndNoMail) {
    peers::RecordingMailHandler handler;
    mail_SetDesktopMailHandler(&handler);
    const struct {
        const char* what;
        bool noMail;
        int opened;
    } cases[] = {{"the desktop mail client", false, 2}, {"do not send emails", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM SysMailLog");
        handler.opened.clear();
        const QString t = table({{"ABE001", "abe@example.com", ""}, {"BE001", "be@example.com", ""}});
        MailingRunInput in = input(t);
        in.emailClient = true;
        in.noMail = c.noMail;
        StatementMailingRun run(in);
        ASSERT_TRUE(run.BuildRows());
        ASSERT_TRUE(run.Run());
        EXPECT_EQ(run.Failed(), 0);
        ASSERT_EQ(handler.opened.size(), c.opened);
        for (const QString& eml : handler.opened) {
            const QJsonObject parsed = peers::readEml(eml);
            const QString subject = peers::emlHeader(parsed, "Subject");
            const QString account = subject.section("Account- ", -1);
            EXPECT_EQ(peers::emlHeader(parsed, "To"), account == "ABE001" ? "abe@example.com" : "be@example.com");
            const QJsonArray attachments = parsed.value("attachments").toArray();
            ASSERT_EQ(attachments.size(), 1);
            EXPECT_TRUE(attachments[0].toObject().value("filename").toString().startsWith(account + "_STMT_"));
        }
        EXPECT_EQ(mailLog(), (QStringList{"ABE001|abe@example.com|1", "BE001|be@example.com|1"}));
        for (const MailingRow& r : run.Rows()) EXPECT_TRUE(QFile::exists(r.files.value(0))) << "the statement was made";
        run.RemoveFiles();
    }
}

// WhatsApp: the statement with the message to the contact's number; the
// log keeps the number.
TEST_F(MailingRun, WhatsAppSendsTheStatementToTheNumber) {
    peers::HttpsPeer peer(*ca_);
    peers::ChatService chat;
    chat.install(peer.server());
    peer.start();
    setParam("SYS", 186, peer.baseUrl());
    setParam("SYS", 187, "KHW");
    setParam("SYS", 188, "reports");
    setParam("SYS", 189, QString::fromStdString(chat.token));
    setParam("SYS", 190, QString::fromStdString(chat.version));
    sg_ChannelSettings().whatsAppAccount = "INST-9";
    const QString t = table({{"BE001", "", "0825550101"}, {"ABE001", "", "0825550102"}});
    StatementMailingRun run(input(t, "WHATSAPP"));
    ASSERT_TRUE(run.BuildRows());
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(statuses(run), (QStringList{"ABE001||**SENT**", "BE001||**SENT**"}));
    QStringList phones;
    for (const peers::SeenRequest& r : peer.requests())
        if (r.path.find("Chat_PUT") != std::string::npos)
            phones << QUrlQuery(QUrl(QString::fromStdString(r.target)).query()).queryItemValue("Phone");
    EXPECT_EQ(phones.size(), 2) << phones.join(',').toStdString();
    ASSERT_EQ(chat.files.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(chat.files[0].filename).startsWith("BE001_STMT_")) << "the last row's own statement";
    EXPECT_EQ(mailLog(), (QStringList{"ABE001|0825550102|1", "BE001|0825550101|1"}));
}

// The SMS after each e-mail goes to the gateway; a refused SMS is reported
// and the mail stays sent.
TEST_F(MailingRun, SmsAfterTheMail) {
    peers::SmtpPeer smtp(peers::SmtpPeer::StartTls, *ca_);
    setParam("CO", 56, smtp.host());
    setParam("CO", 57, QString::number(smtp.port()));
    setParam("CO", 58, peers::SmtpPeer::user());
    setParam("CO", 59, peers::SmtpPeer::password());
    peers::HttpsPeer peer(*ca_);
    peers::SmsGatewayService gateway;
    gateway.install(peer.server());
    peer.start();
    setParam("SYS", 104, peer.baseUrl() + "gateway/send?");
    setParam("SYS", 105, QString::fromStdString(gateway.user));
    setParam("SYS", 106, QString::fromStdString(gateway.password));
    for (const auto reply : {peers::Reply::Accept, peers::Reply::Refuse}) {
        SCOPED_TRACE(reply == peers::Reply::Accept ? "accepted" : "refused");
        exec("DELETE FROM SysMailLog");
        gateway.reply = reply;
        sg_RecordedErrors().clear();
        const int before = peer.requests().size();
        const QString t = table({{"ABE001", "abe@example.com", "0825550101"}});
        MailingRunInput in = input(t);
        in.sendSms = true;
        StatementMailingRun run(in);
        ASSERT_TRUE(run.BuildRows());
        ASSERT_TRUE(run.Run());
        EXPECT_EQ(run.Rows()[0].status, kMailSent);
        ASSERT_EQ(peer.requests().size(), before + 1);
        const QUrlQuery form(QString::fromStdString(peer.requests().last().body).replace('+', "%20"));
        EXPECT_EQ(form.queryItemValue("to"), "0825550101");
        EXPECT_TRUE(form.queryItemValue("text", QUrl::FullyDecoded).startsWith("The Statements from Kestrel has been mailed to you. Your Statement Balance is : 100"))
            << form.queryItemValue("text", QUrl::FullyDecoded).toStdString();
        EXPECT_EQ(sg_RecordedErrors().size(), reply == peers::Reply::Accept ? 0 : 1);
        if (reply == peers::Reply::Refuse) { EXPECT_EQ(sg_RecordedErrors()[0].xErrorNo, "305-09"); }
        run.RemoveFiles();
    }
}

// The progress window: the grid shows what the run did, the re-send is
// offered while a row failed, closing removes the run's files.
TEST_F(MailingRun, ProgressWindow) {
    setParam("CO", 56, "127.0.0.1");
    setParam("CO", 57, "1");
    const QString t = table({{"ABE001", "abe@example.com", ""}, {"ZZZ999", "zz@example.com", ""}});
    const MailingRunInput in = input(t);
    sg_ClearReturnVars(QString());
    gRetInteger[1] = in.fromAP;
    gRetInteger[2] = in.toAP;
    gRetText[2] = in.fromDate;
    gRetText[3] = in.toDate;
    gRetText[5] = in.message;
    gRetText[13] = "EMAIL";
    gRetText[14] = t;
    TfrmRDR006C w;
    w.FormShow();
    ASSERT_EQ(w.Grid().rowCount(), 2);
    EXPECT_EQ(w.Cell(0, 0), "ABE001");
    EXPECT_EQ(w.Cell(0, 3), "100.00");
    EXPECT_FALSE(w.ResendOffered());
    ASSERT_TRUE(w.RunMailing());
    EXPECT_EQ(w.Cell(0, 4), kMailNotSent);
    EXPECT_EQ(w.Cell(0, 7), "Failed to Connect to the Mail Server. Host : 127.0.0.1");
    EXPECT_EQ(w.Cell(1, 7), "The Statement could not be created");
    EXPECT_EQ(w.Grid().item(0, 4)->background().color(), QColor(Qt::red));
    EXPECT_TRUE(w.ResendOffered());
    const QStringList files = w.Run().Files();
    ASSERT_FALSE(files.isEmpty());
    w.close();
    for (const QString& f : files) EXPECT_FALSE(QFile::exists(f));
    EXPECT_TRUE(QFile::exists(other_));
}

}  // namespace

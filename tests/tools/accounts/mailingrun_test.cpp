// The statement mailing run on the demo against the loopback peers: the
// SMTP server, the recording desktop mail handler, the chat service and
// the SMS gateway. Every message is read back: the right account's
// statement (by its PDF's own text) to that account's contact, also for an
// account whose code is the end of another's; a statement that cannot be
// made is not sent nor logged; a contact without e-mail is listed and the
// run goes on; the mail log keeps a second run from mailing again; the
// grid shows what the run did; the run removes only its own files; two
// runs at once (two processes) mail each contact once, and the contact a
// killed run was sending is told apart by the next run.
#include "support/AccountsFixture.h"

#include "channels/ChannelSettings.h"
#include "channels/DesktopMail.h"
#include "core/SysFuncGlobal.h"
#include "core/SysServerDate.h"
#include "printing/RawPrintTarget.h"
#include "printing/StatementMailingRun.h"
#include "support/peers/ChannelFixture.h"
#include "support/peers/FakeServices.h"
#include "support/peers/Peers.h"
#include "tools/mailing/StatementMailing.h"
#include "tools/mailing/TfrmRDR006C.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTableWidget>
#include <QThread>
#include <QUrlQuery>
#include <map>
#include <unistd.h>

namespace {

using peers::setParam;

// A contact of the mailing table.
struct Contact {
    const char *account, *email, *cell;
};

// The company's mail server (parameters 56 to 59), with the peer's log-in.
void useMailServer(const QString& host, const QString& port) {
    setParam("CO", 56, host);
    setParam("CO", 57, port);
    setParam("CO", 58, peers::SmtpPeer::user());
    setParam("CO", 59, peers::SmtpPeer::password());
}

// The mailing table with the contacts to send (and one not ticked).
QString mailingTable(const std::vector<Contact>& contacts) {
    const QString name = sg_TempTableName("RDR006");
    EXPECT_TRUE(rdr006_CreateMailingTable(name));
    const auto add = [&](const char* send, const QString& account, const QString& email, const QString& cell) {
        gData.Brantel.Execute("INSERT INTO " + name +
                              " (Send, Branch, Account, Name, NumOfTxans, Balance, ContactName, ContactEmail, ContactCell, Message) VALUES (" +
                              sg_Quoted(send) + ", '01', " + sg_Quoted(account) + ", " + sg_Quoted(account) + ", 1, 100, 'Accounts', " +
                              sg_Quoted(email) + ", " + sg_Quoted(cell) + ", '')");
    };
    for (const Contact& c : contacts) add("Y", c.account, c.email, c.cell);
    add("N", "HIL001", "hil@example.com", "");
    return name;
}

// The run of periods 110 to 112 over the table.
MailingRunInput mailingInput(const QString& table, const QString& method = "EMAIL") {
    MailingRunInput in;
    in.fromAP = 110;
    in.toAP = 112;
    in.fromDate = gData.Brantel.OpenDataSet("SELECT FromDate FROM SysAP WHERE CO = '01' AND AP = 110").value(0, 0).toString();
    in.toDate = gData.Brantel.OpenDataSet("SELECT ToDate FROM SysAP WHERE CO = '01' AND AP = 112").value(0, 0).toString();
    in.message = "Please find your statement attached.";
    in.commsMethod = method;
    in.tempTable = table;
    return in;
}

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

    QString table(const std::vector<Contact>& contacts) { return mailingTable(contacts); }
    MailingRunInput input(const QString& table, const QString& method = "EMAIL") { return mailingInput(table, method); }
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
    useMailServer(peer.host(), QString::number(peer.port()));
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
    EXPECT_EQ(run.Rows()[3].errorMsg, "The Statement could not be created : Account ZZZ999 NOT FOUND in DEBMaster");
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
    useMailServer(peer.host(), QString::number(peer.port()));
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
        EXPECT_TRUE(r.errorMsg.startsWith("Failed to Connect to the Mail Server. Host : 127.0.0.1 : ")) << r.errorMsg.toStdString();
        EXPECT_GT(r.errorMsg.size(), QString("Failed to Connect to the Mail Server. Host : 127.0.0.1 : ").size()) << "the reason";
        EXPECT_EQ(r.retry, "Y");
    }
    EXPECT_TRUE(mailLog().isEmpty());
    peers::SmtpPeer peer(peers::SmtpPeer::StartTls, *ca_);
    useMailServer(peer.host(), QString::number(peer.port()));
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
    useMailServer(smtp.host(), QString::number(smtp.port()));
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
    EXPECT_TRUE(w.Cell(0, 7).startsWith("Failed to Connect to the Mail Server. Host : 127.0.0.1 : ")) << w.Cell(0, 7).toStdString();
    EXPECT_EQ(w.Cell(1, 7), "The Statement could not be created : Account ZZZ999 NOT FOUND in DEBMaster");
    EXPECT_EQ(w.Grid().item(0, 4)->background().color(), QColor(Qt::red));
    EXPECT_TRUE(w.ResendOffered());
    const QStringList files = w.Run().Files();
    ASSERT_FALSE(files.isEmpty());
    w.close();
    for (const QString& f : files) EXPECT_FALSE(QFile::exists(f));
    EXPECT_TRUE(QFile::exists(other_));
}

// ---- the documents, and what a run says at its end ----

class MailingDocuments : public MailingRun {
protected:
    // The dialogs shown, each line break of a text as " / ".
    static QStringList shown() {
        QStringList out;
        for (QString d : sg_RecordedDialogs()) out << d.replace("|\r", "|").replace('\r', " / ");
        return out;
    }
    void SetUp() override {
        MailingRun::SetUp();
        RawPrinterSettings printers;
        printers.setTarget("Demo Slips", "file:" + slips());
        QDir().mkpath(slips());
        raw_SetPrinterSettings(printers);
    }
    void TearDown() override {
        raw_SetPrinterSettings(RawPrinterSettings());
        MailingRun::TearDown();
    }
    QString slips() const { return dir_.filePath("slips"); }
    // The account's documents of the run's date range, as the ledger has them.
    QStringList documents(const MailingRunInput& in, const QString& account) {
        return query("SELECT TxTp, DocNo FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND Account = " + sg_Quoted(account) +
                     " AND TranDate >= " + sg_Quoted(in.fromDate) + " AND TranDate <= " + sg_Quoted(in.toDate) +
                     " AND TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') ORDER BY TranDate, RecID");
    }
    // The texts of a message's attachments, after the statement.
    QStringList attachedTexts(const QJsonObject& message) {
        QStringList out;
        const QJsonArray attachments = message.value("message").toObject().value("attachments").toArray();
        for (int i = 0; i < attachments.size(); ++i) {
            const QString pdf = dir_.filePath(QString("attachment-%1.pdf").arg(i));
            QFile f(pdf);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromBase64(attachments[i].toObject().value("data").toString().toLatin1()));
            f.close();
            out << acc_PdfText(pdf);
        }
        return out;
    }
};

// Each document goes as its page report whatever till slip the type prints
// for the user (the slip recipe of the README), and no slip reaches the
// till's printer; a type whose forms have no page report leaves its
// documents out, the statement goes and the row says which and why.
TEST_F(MailingDocuments, DocumentsGoAsTheirPageReportWhateverSlipTheTillPrints) {
    peers::SmtpPeer peer(peers::SmtpPeer::StartTls, *ca_);
    useMailServer(peer.host(), QString::number(peer.port()));
    const struct {
        const char* what;
        const char* setUp;
        bool attached;  // every document attached; else each left out
        const char* why;
    } cases[] = {
        {"the type's own page form", "", true, ""},
        {"a till slip for the user", "INSERT INTO SYSForms (FormCode, DirectPrint, Description) VALUES ('SLIP3', 'Y', 'Till slip'); "
                                     "INSERT INTO SysUserForms (CO, Branch, UserCode, TxTp, FormCode, PrinterName, PrtCopies) "
                                     "VALUES ('01', '', 'DEMO', 'POSASL', 'SLIP3', 'Demo Slips', 1)", true, ""},
        {"a till slip also by default", "UPDATE SYSDefForms SET FormCode = 'SLIP1' WHERE TxTp = 'POSASL'", false,
         "Print form SLIP3 of POSASL has no page report, nor has its default form SLIP1"},
    };
    int before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM SysMailLog");
        if (*c.setUp) for (const QString& sql : QString(c.setUp).split("; ")) exec(sql);
        sg_RecordedDialogs().clear();
        MailingRunInput in = input(table({{"ABE001", "abe@example.com", ""}}));
        in.attachDocuments = true;
        const QStringList docs = documents(in, "ABE001");
        ASSERT_GE(docs.size(), 2) << "the demo account has sales and returns in the range";
        ASSERT_TRUE(docs.join(',').contains("POSASL|")) << docs.join(',').toStdString();
        StatementMailingRun run(in);
        ASSERT_TRUE(run.BuildRows());
        ASSERT_TRUE(run.Run());
        const MailingRow& row = run.Rows()[0];
        EXPECT_EQ(row.status, kMailSent) << row.errorMsg.toStdString();
        ASSERT_EQ(peer.messages().size(), before + 1);
        const QStringList texts = attachedTexts(peer.messages().last());
        before = peer.messages().size();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts[0].contains("Statement : ABE001")) << "the statement first";
        QStringList leftOut;
        int attached = 1;
        for (const QString& d : docs) {
            const QString type = d.section('|', 0, 0), number = d.section('|', 1, 1);
            const bool expected = c.attached || type != "POSASL";
            bool found = false;
            for (int i = 1; i < texts.size(); ++i) found = found || texts[i].contains(number);
            EXPECT_EQ(found, expected) << type.toStdString() << " " << number.toStdString();
            if (expected) ++attached;
            else leftOut << type + " " + number + " - " + c.why;
        }
        EXPECT_EQ(texts.size(), attached) << "one page report per document";
        EXPECT_EQ(row.errorMsg, leftOut.isEmpty() ? QString() : "Documents NOT attached : " + leftOut.join("; "));
        EXPECT_TRUE(QDir(slips()).entryList(QDir::Files).isEmpty()) << "a slip went to the till's printer";
        const QString said = shown().filter("Message|Utility Complete!").join('\n');
        EXPECT_FALSE(said.isEmpty()) << shown().join('\n').toStdString();
        EXPECT_EQ(said.contains("without some of their Documents"), !leftOut.isEmpty()) << said.toStdString();
        run.RemoveFiles();
    }
}

// The run's last word: a run that sent nothing never says "Utility
// Complete!", one that sent part of its rows says how many failed.
TEST_F(MailingDocuments, ARunThatSentNothingSaysSo) {
    const struct {
        const char* what;
        std::vector<Contact> contacts;
        bool server;
        const char* said;  // the start of the last dialog
    } cases[] = {
        {"no server", {{"ABE001", "abe@example.com", ""}, {"BAK001", "bak@example.com", ""}}, false,
         "ErrorBox|NO Statements were Sent : 2 of 2 Accounts failed (see Error Msg)"},
        {"no account on file", {{"ZZZ999", "zz@example.com", ""}}, true, "ErrorBox|NO Statements were Sent : 1 of 1 Accounts failed"},
        {"nothing selected", {}, true, "ErrorBox|No Data Found"},
        {"one of two", {{"ABE001", "abe@example.com", ""}, {"ZZZ999", "zz@example.com", ""}}, true,
         "Message|Utility Complete! / 1 of 2 Statements NOT SENT (see Error Msg)"},
        {"all", {{"ABE001", "abe@example.com", ""}}, true, "Message|Utility Complete!"},
    };
    peers::SmtpPeer peer(peers::SmtpPeer::StartTls, *ca_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM SysMailLog");
        useMailServer(c.server ? peer.host() : "127.0.0.1", c.server ? QString::number(peer.port()) : "1");
        sg_RecordedDialogs().clear();
        StatementMailingRun run(input(table(c.contacts)));
        ASSERT_TRUE(run.BuildRows());
        ASSERT_TRUE(run.Run());
        ASSERT_FALSE(shown().isEmpty());
        EXPECT_TRUE(shown().last().startsWith(c.said)) << shown().last().toStdString();
        EXPECT_EQ(shown().filter("Utility Complete").isEmpty(), QString(c.said).startsWith("ErrorBox"));
        run.RemoveFiles();
    }
}

// ---- two runs at once, and a run killed in its send ----

const std::vector<Contact> kWorkerContacts = {{"ABE001", "abe@example.com", ""},
                                              {"BAK001", "bak@example.com", ""},
                                              {"CAK001", "cak@example.com", ""},
                                              {"NEW001", "new@example.com", ""},
                                              {"OBR001", "obr@example.com", ""}};

// A desktop mail handler that never comes back: the run is killed in its send.
class HangingMailHandler : public DesktopMailHandler {
public:
    MailResult open(const QString&) override {
        printf("IN-SEND\n");
        fflush(stdout);
        for (;;) QThread::sleep(1);
    }
};

// One mailing run of kWorkerContacts in a process of its own, on the site
// the test gives: by SMTP ("smtp"), or through a mail handler that hangs
// ("hang"). Prints each row's "account|status|message".
TEST(MailingRunWorker, Run) {
    const QString spec = qEnvironmentVariable("BRT_MAILING_WORKER");
    if (spec.isEmpty()) GTEST_SKIP() << "runs only as a worker of the two-run and killed-run cases";
    // site | own folder | user | SMTP port | CA file | file to wait for | mode
    const QStringList p = spec.split('|');
    ASSERT_EQ(p.size(), 7);
    brt_RegisterEmbeddedProcedures();
    sg_ResetSession();
    sg_CreateDataModules();
    ASSERT_NO_THROW(demofiles::connectDemo(p[0]));
    gSuite = "BRANTEL";
    gCO = "01";
    gBranch = gDebtorBranch = "01";
    gRootDir = p[1] + "/";
    QDir().mkpath(gRootDir + "PDF");
    gTempDir = gRootDir + "Temp/";
    QDir().mkpath(gTempDir);
    gAP = 113;
    gWorkTableSession = "78";
    gMacID = "TEST-PC";
    gUserCode = p[2];
    gBRName = "Kestrel Hardware";
    gBRShortName = "Kestrel";
    gUserEMail = "accounts@kestrel.example";
    sg_SetRecordedAnswer(true);
    sg_ChannelSettings() = ChannelSettings{};
    sg_ChannelSettings().siteCAFile = p[4];
    useMailServer("127.0.0.1", p[3]);
    HangingMailHandler hang;
    MailingRunInput in = mailingInput(mailingTable(kWorkerContacts));
    if (p[6] == "hang") {
        mail_SetDesktopMailHandler(&hang);
        in.emailClient = true;
    }
    StatementMailingRun run(in);
    ASSERT_TRUE(run.BuildRows());
    // Both workers start their sends together.
    for (int i = 0; i < 6000 && !QFile::exists(p[5]); ++i) QThread::msleep(5);
    ASSERT_TRUE(run.Run());
    QStringList rows;
    for (const MailingRow& r : run.Rows()) rows << r.account + "|" + r.status + "|" + r.errorMsg;
    printf("ROWS %s\n", rows.join(';').toUtf8().constData());
}

class MailingRunsAtOnce : public MailingRun {
protected:
    std::unique_ptr<QProcess> worker(const QString& user, int port, const QString& go, const QString& mode) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString folder = dir_.filePath("worker-" + user);
        QDir().mkpath(folder);
        env.insert("BRT_MAILING_WORKER", QStringList{site_, folder, user, QString::number(port), ca_->caFile, go, mode}.join('|'));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=MailingRunWorker.Run"});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    static std::map<QString, QString> rowsOf(QProcess& p) {
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const int at = out.indexOf("ROWS ");
        std::map<QString, QString> rows;
        if (at < 0) {
            ADD_FAILURE() << "a worker gave no rows: " << out.toStdString() << p.readAllStandardError().toStdString();
            return rows;
        }
        for (const QString& r : out.mid(at + 5).section('\n', 0, 0).split(';')) rows[r.section('|', 0, 0)] = r.section('|', 1);
        return rows;
    }
    // The statements the server took, per account.
    static std::map<QString, int> mailedPerAccount(const peers::SmtpPeer& peer) {
        std::map<QString, int> n;
        for (const QJsonObject& m : peer.messages()) ++n[peers::headerOf(m, "Subject").section(" - ", -1)];
        return n;
    }
    // A claim row of the mail log, as a run writes it before its send.
    static void claimRow(const QString& account, const QString& email, const QString& user, const QString& mac, int minutesAgo) {
        const QDateTime at = QDateTime(sg_ParseDate(sg_GetDate(0)), QTime::currentTime()).addSecs(-60 * minutesAgo);
        exec("INSERT INTO SysMailLog (CO, Branch, ModCode, Email, Account, Status, DTODate, DTOTime, DTOUser, DTOMacID) VALUES ('01', '01', "
             "'DEB', " + sg_Quoted(email) + ", " + sg_Quoted(account) + ", '2', " + sg_Quoted(sg_FormatDate(at.date())) + ", " +
             sg_Quoted(sg_FormatTime(at.time())) + ", " + sg_Quoted(user) + ", " + sg_Quoted(mac) + ")");
    }
};

// Two users mail the same contacts at once, each run in a process of its
// own: every contact gets one message, one run marks it sent and the other
// skips it or finds it being sent; the log holds one sent row per contact
// and no claim.
TEST_F(MailingRunsAtOnce, TwoRunsMailEachContactOnce) {
    peers::SmtpPeer peer(peers::SmtpPeer::StartTls, *ca_);
    const QString go = dir_.filePath("go");
    std::vector<std::unique_ptr<QProcess>> workers;
    for (const QString user : {"DEMO", "SUPER1"}) workers.push_back(worker(user, peer.port(), go, "smtp"));
    QThread::msleep(300);
    QFile(go).open(QIODevice::WriteOnly);
    std::vector<std::map<QString, QString>> rows;
    for (auto& w : workers) {
        ASSERT_TRUE(w->waitForFinished(180000)) << "a worker did not finish";
        rows.push_back(rowsOf(*w));
    }
    const std::map<QString, int> mailed = mailedPerAccount(peer);
    for (const Contact& c : kWorkerContacts) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(mailed.count(c.account) ? mailed.at(c.account) : 0, 1) << "messages to " << c.email;
        int sent = 0;
        for (auto& r : rows) {
            const QString status = r[c.account].section('|', 0, 0), why = r[c.account].section('|', 1);
            if (status == kMailSent) ++sent;
            else EXPECT_TRUE(status == kMailSkipped || why.startsWith("Being sent by another run : ")) << r[c.account].toStdString();
        }
        EXPECT_EQ(sent, 1) << "runs that marked it sent";
    }
    EXPECT_EQ(query("SELECT Account, Status, COUNT(*) FROM SysMailLog GROUP BY Account, Status ORDER BY Account"),
              (QStringList{"ABE001|1|1", "BAK001|1|1", "CAK001|1|1", "NEW001|1|1", "OBR001|1|1"}));
}

// A run killed in the middle of a send leaves that contact "sending"; the
// next run of this workstation and user does not send it by itself but
// lists it with the reason, mails the others, and its re-send pass sends
// it; no claim is left.
TEST_F(MailingRunsAtOnce, AKilledRunsContactIsSeenByTheNextRun) {
    peers::SmtpPeer peer(peers::SmtpPeer::StartTls, *ca_);
    const QString go = dir_.filePath("go");
    QFile(go).open(QIODevice::WriteOnly);
    auto w = worker(gUserCode, peer.port(), go, "hang");
    QString out;
    while (!out.contains("IN-SEND") && w->waitForReadyRead(120000)) out += QString::fromUtf8(w->readAllStandardOutput());
    ASSERT_TRUE(out.contains("IN-SEND")) << out.toStdString() << w->readAllStandardError().toStdString();
    w->kill();
    ASSERT_TRUE(w->waitForFinished(10000));
    EXPECT_EQ(query("SELECT Account, Email, Status, DTOUser, DTOMacID FROM SysMailLog"),
              QStringList{"ABE001|abe@example.com|2|" + gUserCode + "|TEST-PC"});

    useMailServer(peer.host(), QString::number(peer.port()));
    StatementMailingRun run(input(table(kWorkerContacts)));
    ASSERT_TRUE(run.BuildRows());
    ASSERT_TRUE(run.Run());
    ASSERT_EQ(run.Rows()[0].account, "ABE001");
    EXPECT_EQ(run.Rows()[0].status, kMailNotSent);
    EXPECT_TRUE(run.Rows()[0].errorMsg.startsWith("A run stopped while sending this Statement (" + gUserCode + " (TEST-PC) at "))
        << run.Rows()[0].errorMsg.toStdString();
    EXPECT_EQ(run.Failed(), 1);
    EXPECT_EQ(mailedPerAccount(peer), (std::map<QString, int>{{"BAK001", 1}, {"CAK001", 1}, {"NEW001", 1}, {"OBR001", 1}}));
    ASSERT_TRUE(run.Run(true));
    EXPECT_EQ(run.Rows()[0].status, kMailSent);
    EXPECT_EQ(mailedPerAccount(peer), (std::map<QString, int>{{"ABE001", 1}, {"BAK001", 1}, {"CAK001", 1}, {"NEW001", 1}, {"OBR001", 1}}));
    EXPECT_EQ(query("SELECT Status, COUNT(*) FROM SysMailLog GROUP BY Status"), QStringList{"1|5"});
    run.RemoveFiles();
}

// A claim left by another workstation or user: taken over by a re-send pass
// only once it is older than a send can take; never the first pass.
TEST_F(MailingRunsAtOnce, AnotherRunsClaimIsTakenOverOnlyWhenOld) {
    peers::SmtpPeer peer(peers::SmtpPeer::StartTls, *ca_);
    useMailServer(peer.host(), QString::number(peer.port()));
    const struct {
        const char *what, *user, *mac;
        int minutesAgo;
        const char* firstPass;  // the reason the first pass gives
        bool resendSends;
    } cases[] = {
        {"another user, now", "SUPER1", "TEST-PC", 0, "Being sent by another run : SUPER1 (TEST-PC) at ", false},
        {"another workstation, now", "DEMO", "TILL-2", 1, "Being sent by another run : DEMO (TILL-2) at ", false},
        {"another workstation, an hour ago", "DEMO", "TILL-2", 60, "A run stopped while sending this Statement (DEMO (TILL-2) at ", true},
        {"this workstation and user, now", "DEMO", "TEST-PC", 0, "A run stopped while sending this Statement (DEMO (TEST-PC) at ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM SysMailLog");
        const int before = peer.messages().size();
        claimRow("ABE001", "abe@example.com", c.user, c.mac, c.minutesAgo);
        StatementMailingRun run(input(table({{"ABE001", "abe@example.com", ""}})));
        ASSERT_TRUE(run.BuildRows());
        ASSERT_TRUE(run.Run());
        EXPECT_EQ(run.Rows()[0].status, kMailNotSent);
        EXPECT_TRUE(run.Rows()[0].errorMsg.startsWith(c.firstPass)) << run.Rows()[0].errorMsg.toStdString();
        ASSERT_TRUE(run.Run(true));
        EXPECT_EQ(run.Rows()[0].status, c.resendSends ? kMailSent : kMailNotSent);
        EXPECT_EQ(peer.messages().size(), before + (c.resendSends ? 1 : 0));
        EXPECT_EQ(query("SELECT Status, DTOUser FROM SysMailLog"),
                  QStringList{c.resendSends ? "1|" + gUserCode : QString("2|") + c.user});
        run.RemoveFiles();
    }
}

}  // namespace

// The viewer's sending from a preview of RST013, to real peers on loopback:
// the SMTP form to an SMTP server (STARTTLS and implicit TLS) that reads the
// message back, the desktop mail client's unsent .eml, and the WhatsApp form
// to the chat service with typed numbers and a debtor's contacts; each
// refusal and bad reply shown on the form that stays open.
#include "support/ViewerFixture.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/ModalRunner.h"

#include "channels/ChannelSettings.h"
#include "channels/DesktopMail.h"
#include "support/peers/ChannelFixture.h"
#include "support/peers/FakeServices.h"

#include <QJsonArray>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryFile>

using namespace viewertest;
using peers::setParam;
using peers::SmtpPeer;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of PDF bytes, through a file of their own.
QString pdfTextOf(const QByteArray& bytes) {
    QTemporaryFile f;
    if (!f.open()) return {};
    f.write(bytes);
    f.flush();
    return pdfToText(f.fileName());
}

class ViewerSend : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        ca_ = std::make_unique<peers::TestCA>(dir_.filePath("ca"), QStringLiteral("Brantel Test CA"), QStringList{address_});
        sg_ChannelSettings() = ChannelSettings{};
        peers::trustTestCA(*ca_);
        gTempDir = gRootDir + "Temp/";
        gDebtorBranch = "01";
    }
    void TearDown() override {
        mail_SetDesktopMailHandler(nullptr);
        sg_ChannelSettings() = ChannelSettings{};
        ViewerTest::TearDown();
    }
    void useMailServer(const QString& host, int port, const QString& password = SmtpPeer::password()) {
        setParam("CO", 56, host);
        setParam("CO", 57, QString::number(port));
        setParam("CO", 58, SmtpPeer::user());
        setParam("CO", 59, password);
        setParam("CO", 60, "reports@kestrel.co.za");
    }
    // A loopback address of its own for a server on port 465.
    QString address_ = QStringLiteral("127.%1.%2.%3")
                           .arg(QRandomGenerator::global()->bounded(1, 250))
                           .arg(QRandomGenerator::global()->bounded(1, 250))
                           .arg(QRandomGenerator::global()->bounded(2, 250));
    std::unique_ptr<peers::TestCA> ca_;
};

// ---- e-mail ----

TEST_F(ViewerSend, TheSmtpFormSendsTheReportAndTheServerReadsItBack) {
    adjust = [](ReportRequest& r) {
        r.mailTo = "buyer@debtor.co.za";
        r.title = "Stock on Hand - Millbrook";
        r.account = "D1001";
        r.docNo = "INV9";
    };
    const struct {
        const char* way;
        SmtpPeer::Mode mode;
    } ways[] = {{"STARTTLS on a submission port", SmtpPeer::StartTls}, {"implicit TLS on port 465", SmtpPeer::ImplicitTls}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        std::unique_ptr<SmtpPeer> peer;
        try {
            peer = w.mode == SmtpPeer::ImplicitTls ? std::make_unique<SmtpPeer>(w.mode, *ca_, address_, 465)
                                                   : std::make_unique<SmtpPeer>(w.mode, *ca_);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the SMTP peer did not start (port 465 needs root): " << e.what();
            continue;
        }
        useMailServer(peer->host(), peer->port());
        QString attachment;
        sg_SetModalRunner(sg_ModalRunnerFor<TfrmREP000A>([&](TfrmREP000A& f) {
            EXPECT_EQ(f.edSender()->text(), gCOName);
            EXPECT_EQ(f.edFromAddress()->text(), "reports@kestrel.co.za");
            EXPECT_EQ(f.edToAddress()->text(), "buyer@debtor.co.za");
            EXPECT_EQ(f.edSubject()->text(), "Stock on Hand - Millbrook") << "the subject starts as the report's title";
            EXPECT_TRUE(f.edAttachment()->isReadOnly());
            attachment = f.edAttachment()->text();
            f.edToCCAddress()->setText("manager@kestrel.co.za");
            f.memMailBody()->setPlainText("Dear Buyer,\nThe stock on hand is attached.");
            EXPECT_TRUE(f.btnSendMailClick()) << sg_StatusMessage(1).text.toStdString();
            EXPECT_EQ(f.result(), QDialog::Accepted) << "the form closes once sent";
            EXPECT_EQ(sg_StatusMessage(1).text, "EMail Sent");
        }));
        viewRst013([&](TfrmREP000& v) {
            v.btnEMailClick();
            EXPECT_TRUE(v.xPDFLocation.isEmpty()) << "e-mail leaves the viewer's PDF alone";
            EXPECT_EQ(sg_StatusMessage(1).text, "EMail Sent to buyer@debtor.co.za, Cc: manager@kestrel.co.za")
                << "the viewer says the mail went, and to whom";
        });
        EXPECT_EQ(attachment, sr_SmtpMailPdfFileName(request));
        EXPECT_TRUE(QFileInfo(attachment).fileName().startsWith("D1001-INV9-")) << attachment.toStdString();

        const QList<QJsonObject> got = peer->messages();
        ASSERT_EQ(got.size(), 1);
        const QJsonObject& m = got.front();
        EXPECT_TRUE(m.value("encrypted").toBool());
        EXPECT_EQ(m.value("login").toString(), SmtpPeer::user());
        QStringList rcpt;
        for (const QJsonValue& r : m.value("rcpt_tos").toArray()) rcpt << r.toString();
        EXPECT_EQ(rcpt.join(','), "buyer@debtor.co.za,manager@kestrel.co.za") << "the CC text reaches the CC";
        EXPECT_EQ(peers::headerOf(m, "From"), gCOName + " <reports@kestrel.co.za>");
        EXPECT_EQ(peers::headerOf(m, "Cc"), "manager@kestrel.co.za");
        EXPECT_EQ(peers::headerOf(m, "Subject"), "Stock on Hand - Millbrook");
        const QJsonObject message = m.value("message").toObject();
        EXPECT_EQ(message.value("body").toString(), "Dear Buyer,\nThe stock on hand is attached.");
        const QJsonArray files = message.value("attachments").toArray();
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(files[0].toObject().value("filename").toString(), QFileInfo(attachment).fileName());
        const QByteArray pdf = QByteArray::fromBase64(files[0].toObject().value("data").toString().toLatin1());
        EXPECT_EQ(pdf, fileBytes(attachment));
        const QString text = pdfTextOf(pdf);
        EXPECT_TRUE(text.contains("Stock Onhand Report")) << "the attachment is the report";
        EXPECT_TRUE(text.contains(value(result.data[0] ? *result.data[0] : brt::db::ResultSet(), 0, "StockCode")));
        sg_SetModalRunner({});
    }
}

TEST_F(ViewerSend, ASendThatFailsSaysWhyAndTheFormStaysOpen) {
    SmtpPeer starttls(SmtpPeer::StartTls, *ca_);
    SmtpPeer plain(SmtpPeer::Plain, *ca_);
    // A server whose certificate no trusted authority signed.
    peers::TestCA stranger(dir_.filePath("stranger"), QStringLiteral("Stranger CA"), QStringList{address_});
    SmtpPeer untrusted(SmtpPeer::StartTls, stranger);
    int closedPort = 0;
    {
        SmtpPeer gone(SmtpPeer::StartTls, *ca_);
        closedPort = gone.port();
    }
    sg_ChannelSettings().timeoutSeconds = 10;
    const struct {
        const char* why;
        int port;
        const char* password;
        const char* reasonHas;
    } cases[] = {
        {"a refused log-in", starttls.port(), "guess", ""},
        {"a certificate that is not trusted", untrusted.port(), "s3cret", "certificate"},
        {"a server that does not offer STARTTLS", plain.port(), "s3cret", "does not offer STARTTLS"},
        {"a server that is not there", closedPort, "s3cret", ""},
    };
    adjust = [](ReportRequest& r) { r.mailTo = "buyer@debtor.co.za"; };
    viewRst013([&](TfrmREP000& v) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.why);
            // An earlier send's word does not outlive a failed one.
            sg_SetStatusPanel("Msg", "EMail Sent to someone@earlier.example", v.statusBar(), 1);
            useMailServer("127.0.0.1", c.port, c.password);
            sg_RecordedErrors().clear();
            sg_SetModalRunner(sg_ModalRunnerFor<TfrmREP000A>([&](TfrmREP000A& f) {
                f.edSubject()->setText("Stock");
                EXPECT_FALSE(f.btnSendMailClick());
                EXPECT_NE(f.result(), QDialog::Accepted) << "the form closed as if sent";
                EXPECT_FALSE(f.xSent);
                const QString status = sg_StatusMessage(1).text;
                EXPECT_TRUE(status.startsWith("EMail NOT Sent : ")) << status.toStdString();
                EXPECT_TRUE(status.contains(c.reasonHas)) << status.toStdString();
                EXPECT_FALSE(status.contains(c.password)) << "the password is not shown";
            }));
            v.btnEMailClick();
            for (int i = 0; i < v.statusBar()->panelCount(); ++i)
                EXPECT_FALSE(v.statusBar()->panelText(i).contains("EMail Sent")) << v.statusBar()->panelText(i).toStdString();
            ASSERT_EQ(sg_RecordedErrors().size(), 1);
            const ErrorDialogData& e = sg_RecordedErrors().front();
            EXPECT_EQ(e.xErrorNo, "000A-01");
            // The suite's text, then the transport's reason.
            const QString text = "\rFailed to Connect to to the Mail Server\r\nHost : 127.0.0.1\r";
            EXPECT_TRUE(e.xMessage.startsWith(text)) << e.xMessage.toStdString();
            EXPECT_GT(e.xMessage.size(), text.size()) << "no reason was given";
            EXPECT_TRUE(e.xMessage.contains(c.reasonHas)) << e.xMessage.toStdString();
            EXPECT_FALSE(e.xMessage.contains(c.password)) << "the password is not shown";
            EXPECT_EQ(e.xLogMsg, "Company Parameters: [56]/[57]/[58]/[59]");
            EXPECT_EQ(e.xRoutine, "Send_Statement");
        }
    });
    EXPECT_TRUE(starttls.messages().isEmpty());
    EXPECT_TRUE(plain.messages().isEmpty());
    EXPECT_TRUE(untrusted.authAttempts().isEmpty()) << "the log-in went to a server that was not trusted";
    EXPECT_TRUE(plain.authAttempts().isEmpty()) << "the password went out without encryption";
}

TEST_F(ViewerSend, TheSmtpFormChecksItsFieldsBeforeSending) {
    SmtpPeer peer(SmtpPeer::StartTls, *ca_);
    useMailServer(peer.host(), peer.port());
    const struct {
        const char *from, *to, *subject, *error;
    } cases[] = {
        {" ", "a@b.co.za", "S", "From EMail Address Cannot be Blank"},
        {"r@k.co.za", " ", "S", "The TO EMail Address Cannot be Blank"},
        {"r@k.co.za", "a@b.co.za", "  ", "Enter the Mail Subject"},
    };
    viewRst013([&](TfrmREP000& v) {
        for (const auto& c : cases) {
            sg_SetModalRunner(sg_ModalRunnerFor<TfrmREP000A>([&](TfrmREP000A& f) {
                f.edFromAddress()->setText(c.from);
                f.edToAddress()->setText(c.to);
                f.edSubject()->setText(c.subject);
                EXPECT_FALSE(f.btnSendMailClick());
                EXPECT_EQ(sg_StatusMessage(1).text, c.error);
                EXPECT_EQ(sg_StatusMessage(1).kind, "Error");
            }));
            v.btnEMailClick();
        }
    });
    EXPECT_TRUE(peer.authAttempts().isEmpty()) << "nothing was sent after a failed check";
    EXPECT_TRUE(sg_RecordedErrors().isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
}

TEST_F(ViewerSend, TheDesktopMailClientGetsAnUnsentEmlWithTheReport) {
    peers::RecordingMailHandler handler;
    mail_SetDesktopMailHandler(&handler);
    adjust = [](ReportRequest& r) {
        r.mailTo = "buyer@debtor.co.za";
        r.title = "Stock on Hand - Millbrook";
    };
    viewRst013([](TfrmREP000& v) {
        v.SetUseOutlook(true);
        v.btnEMailClick();
        EXPECT_TRUE(v.xPDFLocation.isEmpty());
    });
    ASSERT_EQ(handler.opened.size(), 1) << sg_RecordedDialogs().join("\n").toStdString();
    const QJsonObject eml = peers::readEml(handler.opened.front());
    EXPECT_EQ(peers::emlHeader(eml, "X-Unsent"), "1") << "a draft for the user to send";
    EXPECT_EQ(peers::emlHeader(eml, "To"), "buyer@debtor.co.za");
    EXPECT_EQ(peers::emlHeader(eml, "Subject"), "Stock on Hand - Millbrook");
    const QJsonArray files = eml.value("attachments").toArray();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].toObject().value("filename").toString(), "RST013.PDF");
    const QString path = sr_DesktopMailPdfFileName(request);
    EXPECT_EQ(QByteArray::fromBase64(files[0].toObject().value("data").toString().toLatin1()), fileBytes(path));
    EXPECT_TRUE(pdfToText(path).contains("Stock Onhand Report"));
}

TEST_F(ViewerSend, MailSubjects) {
    const struct {
        const char *rep, *title, *account, *doc, *desktop, *smtp;
    } cases[] = {
        {"RST013", "Stock Onhand Report", "D1001", "", "Stock Onhand Report", "Stock Onhand Report"},
        {"RST013", " ", "D1001", "", "Account: D1001 -  ", "Account: D1001 -  "},
        {"RST013", "", "", "", "", ""},
        {"PUR010", "Purchase Order", "C01", "PO77", "Purchase-Order-PO77",
         "Kestrel Hardware & Building Supplies Purchase Order : PO77"},
    };
    for (const auto& c : cases) {
        ReportRequest r = sr_SessionRequest("RPT", c.rep);
        r.title = c.title;
        r.account = c.account;
        r.docNo = c.doc;
        TfrmREP000 v(r, ReportResult{});
        EXPECT_EQ(v.DesktopMailSubject(), c.desktop) << c.rep << " '" << c.title << "'";
        EXPECT_EQ(v.SmtpMailSubject(), c.smtp) << c.rep << " '" << c.title << "'";
    }
}

// ---- WhatsApp ----

class ViewerWhatsApp : public ViewerSend {
protected:
    void SetUp() override {
        ViewerSend::SetUp();
        peer_ = std::make_unique<peers::HttpsPeer>(*ca_);
        service_.install(peer_->server());
        peer_->start();
        setParam("SYS", 186, peer_->baseUrl());
        setParam("SYS", 187, "KHW");
        setParam("SYS", 188, "reports");
        setParam("SYS", 189, QString::fromStdString(service_.token));
        setParam("SYS", 190, QString::fromStdString(service_.version));
        sg_ChannelSettings().whatsAppAccount = "INST-9";
        adjust = [](ReportRequest& r) {
            r.account = "D1001";
            r.shortTitle = "Stock Onhand";
        };
    }
    // The demo's contacts replaced by some of D1001 and of others.
    void addContacts() {
        for (const char* sql : {
                 "DELETE FROM DEBContacts",
                 "INSERT INTO DEBContacts (CO, Branch, Account, Name, Surname, CellPhone, WhatsAppTxans) VALUES "
                 "('01', '01', 'D1001', 'Zoe', 'Adams', '0821110001', 'Y')",
                 "INSERT INTO DEBContacts (CO, Branch, Account, Name, Surname, CellPhone, WhatsAppTxans) VALUES "
                 "('01', '01', 'D1001', 'Anna', 'Botha', '082-111-0002', 'Y')",
                 "INSERT INTO DEBContacts (CO, Branch, Account, Name, Surname, CellPhone, WhatsAppTxans) VALUES "
                 "('01', '01', 'D1001', 'Carl', 'Nel', '0821110003', 'N')",
                 "INSERT INTO DEBContacts (CO, Branch, Account, Name, Surname, CellPhone, WhatsAppTxans) VALUES "
                 "('01', '01', 'D1001', 'Dan', 'Dube', '  ', 'Y')",
                 "INSERT INTO DEBContacts (CO, Branch, Account, Name, Surname, CellPhone, WhatsAppTxans) VALUES "
                 "('01', '02', 'D1001', 'Eve', 'Els', '0821110005', 'Y')",
                 "INSERT INTO DEBContacts (CO, Branch, Account, Name, Surname, CellPhone, WhatsAppTxans) VALUES "
                 "('01', '01', 'D2002', 'Fay', 'Fox', '0821110006', 'Y')",
             })
            gData.Brantel.Execute(sql);
    }
    QList<peers::SeenRequest> sends() const {
        QList<peers::SeenRequest> out;
        for (const auto& r : peer_->requests())
            if (r.path.find("/Chat_PUT/") != std::string::npos) out << r;
        return out;
    }
    static QString phoneOf(const peers::SeenRequest& r) {
        const QString target = QString::fromStdString(r.target);
        const int at = target.indexOf("&phone=");
        return target.mid(at + 7, target.indexOf('&', at + 1) - at - 7);
    }
    peers::ChatService service_;
    std::unique_ptr<peers::HttpsPeer> peer_;
};

TEST_F(ViewerWhatsApp, TheReportGoesToTickedContactsAndTypedNumbers) {
    addContacts();
    QString pdf;
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT930>([&](TfrmBRT930& f) {
        pdf = f.edAttachment()->text();
        QStringList contacts;
        for (int r = 0; r < f.ContactCount(); ++r) contacts << f.ContactName(r) + "|" + f.ContactCellNo(r);
        EXPECT_EQ(contacts, QStringList({"Anna Botha|082-111-0002", "Zoe Adams|0821110001"}))
            << "D1001's WhatsApp contacts of the debtor branch with a number, by name";
        EXPECT_EQ(f.memTitle()->toPlainText(), "Stock Onhand") << "the report's short title";
        EXPECT_TRUE(f.edCellNo()->text().isEmpty());
        EXPECT_TRUE(f.BalanceShown());
        EXPECT_EQ(f.BalanceText(), "Balance : 118.46");
        f.SetContactTicked(1, true);
        f.edCellNo()->setText("0831234567; 084-123-4567");
        EXPECT_TRUE(f.btnSendClick()) << f.SendLog().join("\n").toStdString();
        EXPECT_EQ(f.SendLog(), QStringList({"Message Sent to 0821110001", "Message Sent to 0831234567",
                                            "Message Sent to 084-123-4567"}))
            << "contacts first, then the typed numbers";
        EXPECT_TRUE(f.TimerClose.isActive()) << "the form closes by itself after a send that all went out";
        EXPECT_EQ(f.TimerClose.interval(), 2000);
    }));
    viewRst013([&](TfrmREP000& v) {
        v.btnWhatsAppClick();
        EXPECT_EQ(v.xPDFLocation, pdf) << "the form attaches the PDF the button wrote, the viewer's last";
    });
    EXPECT_TRUE(pdf.startsWith(gRootDir + "PDF/RST013-")) << pdf.toStdString();
    const QList<peers::SeenRequest> got = sends();
    ASSERT_EQ(got.size(), 3);
    QStringList phones;
    for (const auto& r : got) phones << phoneOf(r);
    EXPECT_EQ(phones, QStringList({"0821110001", "0831234567", "084-123-4567"}));
    EXPECT_NE(got[0].target.find("&message=Stock+Onhand&"), std::string::npos) << got[0].target;
    EXPECT_NE(got[0].target.find("&account=INST-9&"), std::string::npos);
    ASSERT_EQ(service_.files.size(), 1u);
    EXPECT_EQ(service_.files.front().filename, QFileInfo(pdf).fileName().toStdString());
    EXPECT_EQ(QByteArray::fromStdString(service_.files.front().content), fileBytes(pdf));
    EXPECT_TRUE(pdfToText(pdf).contains("Stock Onhand Report"));
}

TEST_F(ViewerWhatsApp, RefusalsAndBadRepliesStayOnTheFormWithTheirNumbers) {
    const struct {
        const char* why;
        peers::Reply reply;
        const char* logged;
    } cases[] = {
        {"a refusal", peers::Reply::Refuse, "Message NOT Sent to 0831234567 : Insufficient prepaid balance"},
        {"a reply that is not JSON", peers::Reply::Malformed, "Message NOT Sent to 0831234567 : the chat service gave no reason"},
    };
    viewRst013([&](TfrmREP000& v) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.why);
            service_.send = c.reply;
            sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT930>([&](TfrmBRT930& f) {
                EXPECT_EQ(f.ContactCount(), 0) << "no debtor tables: no contacts";
                f.edCellNo()->setText("0831234567");
                EXPECT_FALSE(f.btnSendClick());
                EXPECT_EQ(f.SendLog(), QStringList{c.logged});
                EXPECT_FALSE(f.TimerClose.isActive()) << "a failed send must not close the form as if sent";
                EXPECT_EQ(f.edCellNo()->text(), "0831234567") << "the number stays for another try";
                EXPECT_EQ(sg_StatusMessage(1).text, "1 of 1 Messages NOT Sent");
                EXPECT_EQ(sg_StatusMessage(1).kind, "Error");
            }));
            v.btnWhatsAppClick();
        }
        EXPECT_TRUE(sg_RecordedErrors().isEmpty()) << "a refusal is shown on the form, not in a dialog";
    });
}

TEST_F(ViewerWhatsApp, APartlyFailedSendKeepsOnlyWhatDidNotGoOut) {
    addContacts();
    // A contact whose number the chat client refuses to send to.
    gData.Brantel.Execute("INSERT INTO DEBContacts (CO, Branch, Account, Name, Surname, CellPhone, WhatsAppTxans) VALUES "
                          "('01', '01', 'D1001', 'Gus', 'Gray', '+27821110007', 'Y')");
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT930>([&](TfrmBRT930& f) {
        ASSERT_EQ(f.ContactCount(), 3);
        ASSERT_EQ(f.ContactName(1), "Gus Gray");
        for (int r = 0; r < 3; ++r) f.SetContactTicked(r, true);
        f.edCellNo()->setText("0831234567");
        EXPECT_FALSE(f.btnSendClick());
        ASSERT_EQ(f.SendLog().size(), 4);
        EXPECT_TRUE(f.SendLog()[1].startsWith("Message NOT Sent to +27821110007 : Invalid Cellphone Number Format"))
            << f.SendLog()[1].toStdString();
        EXPECT_EQ(sg_StatusMessage(1).text, "1 of 4 Messages NOT Sent");
        EXPECT_FALSE(f.TimerClose.isActive());
        EXPECT_FALSE(f.ContactTicked(0)) << "a contact who has the message is not sent it again";
        EXPECT_TRUE(f.ContactTicked(1));
        EXPECT_FALSE(f.ContactTicked(2));
        EXPECT_EQ(f.edCellNo()->text(), "") << "the typed number went out";
    }));
    viewRst013([](TfrmREP000& v) { v.btnWhatsAppClick(); });
    QStringList phones;
    for (const auto& r : sends()) phones << phoneOf(r);
    EXPECT_EQ(phones, QStringList({"082-111-0002", "0821110001", "0831234567"}));
}

TEST_F(ViewerWhatsApp, TheFormsChecksStopTheSendBeforeAnyRequest) {
    addContacts();
    const struct {
        const char *numbers, *message;
        bool tick, missingFile;
        const char* error;
    } cases[] = {
        {"", "Stock", false, false, "Enter the WhatsApp Number"},
        {"0831234567", " ", false, false, "Enter Message Text"},
        {"0831234567", "Stock", false, true, "File Attachment was NOT FOUND"},
        {"0831234567&phone=0841234567", "Stock", false, false, "Invalid WhatsApp Number : 0831234567&phone=0841234567"},
        {"0831234567;+27831234567", "Stock", true, false, "Invalid WhatsApp Number : +27831234567"},
    };
    viewRst013([&](TfrmREP000& v) {
        for (const auto& c : cases) {
            sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT930>([&](TfrmBRT930& f) {
                f.edCellNo()->setText(c.numbers);
                f.memTitle()->setPlainText(c.message);
                if (c.missingFile) f.edAttachment()->setText(gRootDir + "PDF/gone.PDF");
                f.SetContactTicked(0, c.tick);
                EXPECT_FALSE(f.btnSendClick()) << c.numbers;
                EXPECT_EQ(sg_StatusMessage(1).text, c.error);
            }));
            v.btnWhatsAppClick();
        }
    });
    EXPECT_TRUE(sends().isEmpty()) << "nothing reached the chat service";
}

TEST_F(ViewerWhatsApp, WithoutTheServiceOrItsBalanceNoFormOpens) {
    int opened = 0;
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT930>([&](TfrmBRT930&) { ++opened; }));
    viewRst013([&](TfrmREP000& v) {
        setParam("SYS", 186, " ");
        sg_SetStatusPanel("Info", "before", v.statusBar(), 1);
        sg_RecordedDialogs().clear();
        v.btnWhatsAppClick();
        EXPECT_EQ(opened, 0);
        EXPECT_TRUE(v.xPDFLocation.isEmpty()) << "no PDF without the chat service";
        EXPECT_EQ(sg_StatusMessage(1).text, "before") << "without the chat service the button does nothing";
        EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();

        setParam("SYS", 186, peer_->baseUrl());
        service_.balance = peers::Reply::Refuse;
        v.btnWhatsAppClick();
        EXPECT_EQ(opened, 0) << "a failed balance request closes the form";
        ASSERT_EQ(sg_RecordedErrors().size(), 1);
        EXPECT_EQ(sg_RecordedErrors().front().xErrorNo, "999-99");
        EXPECT_EQ(sg_RecordedErrors().front().xMessage, "\rWhatsApp Message Sending FAILED\r\rAccount suspended");

        // A settings check that fails opens the form without a balance.
        service_.balance = peers::Reply::Accept;
        setParam("SYS", 187, "");
        sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT930>([&](TfrmBRT930& f) {
            ++opened;
            EXPECT_FALSE(f.BalanceShown());
        }));
        v.btnWhatsAppClick();
        EXPECT_EQ(opened, 1);
    });
}

}  // namespace

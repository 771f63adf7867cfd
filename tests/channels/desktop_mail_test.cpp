// The desktop-mail way: the item the suite's call sequence builds, written
// as an unsent .eml and handed to a recording mail handler; the file is read
// back with Python's own mail parser.
#include "channels/DesktopMail.h"
#include "support/peers/ChannelFixture.h"

#include <QJsonArray>

namespace {

using peers::readEml;
using peers::RecordingMailHandler;

QString header(const QJsonObject& parsed, const QString& name) { return peers::emlHeader(parsed, name); }

// Registers a handler that records the files it is given, so no real mail client opens. The
// registration is global, not per test, which is why SetUp and TearDown have to come as a pair.
class DesktopMail : public peers::ChannelTest {
protected:
    void SetUp() override {
        ChannelTest::SetUp();
        mail_SetDesktopMailHandler(&handler_);
    }
    void TearDown() override {
        // The registered pointer refers to a member of this fixture, so it is cleared before the
        // fixture goes away; a later display would otherwise call a destroyed object.
        mail_SetDesktopMailHandler(nullptr);
        ChannelTest::TearDown();
    }
    RecordingMailHandler handler_;
};

TEST_F(DesktopMail, AnUnsentItemWithEveryPartReachesTheHandler) {
    MailMessage m;
    // The trailing "; " is the form the address may arrive in; the To header checked below must
    // hold the bare address without it.
    m.to = "accounts@debtor.co.za; ";
    m.bcc = "archive@kestrel.co.za";
    m.cc = "manager@kestrel.co.za";
    m.subject = "KHW Statements and Invoices for Account- D1001";
    m.body = "Dear Customer,\nYour statement is attached.";
    m.attachments = {file("D1001_STMT_20240315.PDF", "%PDF-1.4 statement"), file("D1001_POSCSH_IN7.PDF", "%PDF-1.4 invoice")};
    const MailResult r = mail_ShowInDesktopClient(m);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(handler_.opened.size(), 1) << "the item is displayed once";
    const QString eml = handler_.opened.front();
    EXPECT_TRUE(eml.startsWith(gTempDir)) << eml.toStdString();
    EXPECT_TRUE(eml.endsWith(".eml"));

    const QJsonObject parsed = readEml(eml);
    EXPECT_EQ(header(parsed, "X-Unsent").toStdString(), "1") << "opened as a draft, not sent";
    EXPECT_EQ(header(parsed, "To").toStdString(), "accounts@debtor.co.za");
    EXPECT_EQ(header(parsed, "Cc").toStdString(), "manager@kestrel.co.za");
    EXPECT_EQ(header(parsed, "Bcc").toStdString(), "archive@kestrel.co.za") << "the blind copy is the type-3 recipient";
    EXPECT_EQ(header(parsed, "From").toStdString(), "") << "the mail client's own account sends";
    EXPECT_EQ(header(parsed, "Subject").toStdString(), "KHW Statements and Invoices for Account- D1001");
    EXPECT_EQ(parsed.value("body").toString().toStdString(), "Dear Customer,\nYour statement is attached.");
    QStringList names;
    // The parser returns attachment data as base64 inside JSON. Decoding it and joining
    // "name=content" lets one comparison cover names, bytes and order.
    for (const QJsonValue& a : parsed.value("attachments").toArray())
        names << a.toObject().value("filename").toString() + "=" +
                     QString::fromLatin1(QByteArray::fromBase64(a.toObject().value("data").toString().toLatin1()));
    EXPECT_EQ(names.join("|").toStdString(),
              "D1001_STMT_20240315.PDF=%PDF-1.4 statement|D1001_POSCSH_IN7.PDF=%PDF-1.4 invoice");
}

TEST_F(DesktopMail, TheCallSequenceOnTheItem) {
    std::unique_ptr<DesktopMailItem> item = mail_CreateItem(olMailItem);
    item->RecipientsAdd("one@x.co.za");
    // RecipientsAdd returns the recipient it added, and a recipient whose Type is left alone is a
    // To address. Setting Type here covers both addresses in the string, so the two appear
    // together in Bcc, joined with a comma.
    item->RecipientsAdd("two@x.co.za; three@x.co.za").Type = olBCC;
    item->Subject = "Purchase-Order-PO123";
    item->AttachmentsAdd(file("Purchase-Order-PO123.PDF", "%PDF"));
    ASSERT_TRUE(item->Display().ok);
    // The name is read after Display, which is the step that writes the file.
    const QJsonObject parsed = readEml(item->FileName());
    EXPECT_EQ(header(parsed, "To").toStdString(), "one@x.co.za");
    EXPECT_EQ(header(parsed, "Bcc").toStdString(), "two@x.co.za, three@x.co.za");
    EXPECT_EQ(header(parsed, "Cc").toStdString(), "");
    EXPECT_EQ(parsed.value("body").toString().toStdString(), "") << "an empty body";

    // Two items in one moment are two files.
    ASSERT_TRUE(item->Display().ok);
    ASSERT_EQ(handler_.opened.size(), 2);
    // A name built from the time alone could repeat here, and the second draft would then
    // overwrite the first while the mail client may still have it open.
    EXPECT_NE(handler_.opened[0], handler_.opened[1]);
}

// The attachment's folder does not exist, so reading it fails. The error has to name the file, and
// the handler must not be called, or the user would see a draft without its attachment.
TEST_F(DesktopMail, AnUnreadableAttachmentIsReportedAndNothingOpens) {
    MailMessage m;
    m.to = "accounts@debtor.co.za";
    m.subject = "Statement";
    m.attachments = {dir_.filePath("missing/D1001_STMT.PDF")};
    const MailResult r = mail_ShowInDesktopClient(m);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("D1001_STMT.PDF")) << r.error.toStdString();
    EXPECT_TRUE(handler_.opened.isEmpty());
}

TEST_F(DesktopMail, AHandlerThatFailsIsReported) {
    class Refusing : public DesktopMailHandler {
    public:
        // Stands for a machine where the file is written but nothing can open it. The handler's
        // own error must reach the caller unchanged.
        MailResult open(const QString&) override { return MailResult{false, "no mail client"}; }
    } refusing;
    // Replaces the recording handler that SetUp registered. TearDown clears the registration
    // whichever handler is in place, so this test does not restore the earlier one.
    mail_SetDesktopMailHandler(&refusing);
    MailMessage m;
    m.to = "accounts@debtor.co.za";
    const MailResult r = mail_ShowInDesktopClient(m);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.toStdString(), "no mail client");
}

}  // namespace

// What the mail layer writes into a header is one line: a line break stored
// in a subject or a file name adds no header, text beyond ASCII arrives
// encoded (RFC 2047 words, RFC 2231 for the file name) and reads back as
// written, and an address that is not one is refused before anything goes
// out. Checked on a real SMTP server and read with python's email parser.
#include "platform/Mail.h"

#include "support/SmtpServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MailHeaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile f(m_dir.filePath("Taxcoll2018.zip"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK the archive");
    }
    bool start()
    {
        if (!server.start({})) {
            ADD_FAILURE() << server.why().toStdString();
            return false;
        }
        return true;
    }
    mail::Account account() const
    {
        mail::Account a;
        a.server = QStringLiteral("127.0.0.1");
        a.port = server.port();
        a.security = mail::Security::None;
        a.sender = QStringLiteral("collector@millbrook.test");
        return a;
    }
    mail::Message message(const QString& to, const QString& subject, const QString& name = QStringLiteral("Taxcoll2018.zip")) const
    {
        return {to, subject, subject, m_dir.filePath("Taxcoll2018.zip"), name, QStringLiteral("application/zip")};
    }

    test::SmtpServer server;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(MailHeaders, EachHeaderIsOneLineAndTextBeyondAsciiReadsBackAsWritten)
{
    REQUIRE_SMTP_SERVER();
    ASSERT_TRUE(start());
    struct Case {
        QString subject, name;   // as stored
        QString readSubject, readName;
    } cases[] = {
        {"Quarne County Tax Collector Data File - District 14", "Taxcoll2018.zip",
         "Quarne County Tax Collector Data File - District 14", "Taxcoll2018.zip"},
        {QString::fromUtf8("Quarn\u00e9 County\r\nBcc: evil@x.example Tax Collector Data File - District 14"),
         QString::fromUtf8("Quarn\u00e9\r\nBcc: evil@x.example.zip"),
         QString::fromUtf8("Quarn\u00e9 County  Bcc: evil@x.example Tax Collector Data File - District 14"),
         QString::fromUtf8("Quarn\u00e9  Bcc: evil@x.example.zip")},
        // Long enough for several encoded words, none parting a character.
        {QString::fromUtf8("\u00c4\u00d6\u00dc").repeated(20) + QString::fromUtf8("\U0001F600\nX"), "a \"quoted\" name.zip",
         QString::fromUtf8("\u00c4\u00d6\u00dc").repeated(20) + QString::fromUtf8("\U0001F600 X"), "a \"quoted\" name.zip"},
        // What only looks like an encoded word arrives as typed.
        {"=?UTF-8?B?ZXZpbA==?= County\tDistrict 14", "x.zip", "=?UTF-8?B?ZXZpbA==?= County District 14", "x.zip"},
    };
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readSubject.toStdString());
        const mail::Result r = mail::send(account(), message("support@vorn.test", c.subject, c.name));
        ASSERT_TRUE(r.sent) << r.error.toStdString();
        const auto mails = server.received();
        ASSERT_EQ(mails.size(), size_t(++sent));
        const test::ReceivedMail& got = mails.back();
        EXPECT_EQ(got.to, QStringList{"support@vorn.test"});   // no recipient added
        const test::ParsedHeaders h = test::parsedHeaders(got.raw);
        ASSERT_FALSE(h.names.isEmpty()) << "python could not read the message";
        EXPECT_EQ(h.subjects, QStringList{c.readSubject});
        EXPECT_EQ(h.fileNames, QStringList{c.readName});
        for (const QString& name : h.names)
            EXPECT_EQ(h.names.count(name), 1) << name.toStdString();
        EXPECT_FALSE(h.names.contains("Bcc", Qt::CaseInsensitive));
        // The header block is plain ASCII.
        EXPECT_TRUE(std::all_of(h.headerBytes.cbegin(), h.headerBytes.cend(), [](char b) { return uchar(b) < 0x80; }));
        ASSERT_EQ(got.attachments.size(), 1u);
        EXPECT_EQ(got.attachments[0].bytes, QByteArray("PK the archive"));
    }
}

TEST_F(MailHeaders, AnAddressThatIsNotOneIsRefusedInWordsAndNothingIsSent)
{
    REQUIRE_SMTP_SERVER();
    ASSERT_TRUE(start());
    const QString bad[] = {"support@vorn.test\r\nBcc: evil@x.example", "support@vorn.test, evil@x.example", "support vorn@test",
                           "<support@vorn.test>", "support@", "@vorn.test", "support@vorn..test", QString::fromUtf8("s\u00fcpport@vorn.test")};
    for (const QString& to : bad) {
        SCOPED_TRACE(to.toStdString());
        const mail::Result r = mail::send(account(), message(to, "Data File"));
        EXPECT_FALSE(r.sent);
        EXPECT_EQ(r.attempts, 0);
        EXPECT_TRUE(r.error.endsWith("is not an e-mail address")) << r.error.toStdString();
        EXPECT_FALSE(r.error.contains('\n'));
    }
    mail::Account wrongSender = account();
    wrongSender.sender = "collector@millbrook.test\nBcc: evil@x.example";
    EXPECT_EQ(mail::send(wrongSender, message("support@vorn.test", "Data File")).error,
              "\"collector@millbrook.test Bcc: evil@x.example\" is not an e-mail address");
    EXPECT_TRUE(server.received().empty());
    // A plain address still goes.
    EXPECT_TRUE(mail::send(account(), message(" support@vorn.test ", "Data File")).sent);
}

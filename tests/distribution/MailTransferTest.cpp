// Transfer Distribution File - EMail against a real SMTP server on 127.0.0.1:
// what arrives (envelope, headers, text, attachment bytes), the login, the
// retry, the bodies already sent when a later one fails, STARTTLS, and the
// school district's mailbox.
#include "distribution/DistributionFixture.h"
#include "distribution/Run.h"
#include "distribution/frmTransferDistribution.h"
#include "platform/Mail.h"
#include "support/HiddenPassword.h"
#include "support/ScriptedMessages.h"
#include "support/SmtpServer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace distribution;
using test::m;

namespace {

// The space and the quote mark belong to the password, so a login works only if the settings and
// the mail code both carry them through unchanged.
const char kPassword[] = "s3cret pass'word";

// Compared with startsWith, because the window adds the bodies already sent and the server's reply
// after it.
const char kSendError[] = "Error Sending Email - Please make sure that you have already created the distribution file and have "
                          "entered the correct distribution number.";

// Each test starts with the real estate files of all three bodies already written as distribution
// 1, so only the sending is under test. The server is not started here: each test picks the login
// and the recipients to refuse.
class MailTransfer : public test::DistributionTest {
protected:
    void SetUp() override
    {
        test::DistributionTest::SetUp();
        settings::setValue("Mail/Server", "127.0.0.1");
        settings::setValue("Mail/Security", "none");
        settings::setValue("Mail/User", "collector");
        settings::setValue("Mail/Password", kPassword);
        settings::setValue("Mail/Sender", "collector@millbrook.test");
        settings::setValue("Mail/CountyTaxOffice", "taxoffice@quarne.test");
        settings::setValue("Mail/SchoolDistrict/94050", "");
        settings::setValue("Mail/SchoolDistrict/94110", "business@sd94110.test");
        t.addSpecialTax({.district = "05", .ward = "1", .taxKey = "000001", .mill = 1});
        // One receipt with an amount for each body (10.00, 2.50 and 30.00) gives each of the three
        // passes something to write.
        test::addReceipt({.recnum = "201809140001", .name = "O'NEIL, PAT",
                          .amounts = {{"County", m(10)}, {"Twp", m(2, 50)}, {"School", m(30)}},
                          .flags = {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}}});
        // A fatal failure in SetUp keeps the test body from running, so no test tries to mail a
        // file that was not made.
        for (Body b : kBodies)
            ASSERT_EQ(runPass(installation(), {TaxKind::RealEstate, b, QDate(2018, 9, 14), 1, std::nullopt}, {}).outcome,
                      PassResult::Outcome::Distributed);
    }
    void TearDown() override
    {
        // A QPointer turns null when its window has already deleted itself, so the delete does
        // nothing then and no window is freed twice.
        for (QPointer<QWidget>& w : m_windows)
            delete w.data();
        test::DistributionTest::TearDown();
    }
    // Call it before anything is sent: the port is known only once the server runs, and Mail/Port
    // is written from it. ADD_FAILURE does not end the test, so callers wrap the result in
    // ASSERT_TRUE. The last member of the options lists the recipients to refuse, counted from 1
    // over all attempts; by default none is.
    bool startServer(const test::SmtpServer::Options& options = {"collector", kPassword, {}})
    {
        if (!server.start(options)) {
            ADD_FAILURE() << server.why().toStdString();
            return false;
        }
        settings::setValue("Mail/Port", QString::number(server.port()));
        return true;
    }
    frmTransferDistribution* open()
    {
        QWidget* w = frmTransferDistribution::create(TaxKind::RealEstate, frmTransferDistribution::Road::EMail);
        // Kept before the cast, so the window is freed even when the cast gives null.
        m_windows << w;
        return qobject_cast<frmTransferDistribution*>(w);
    }
    QList<QPointer<QWidget>> m_windows;
    ScriptedMessages msgs;
    test::SmtpServer server;
};

TEST_F(MailTransfer, EachBodyGetsOneMessageWithItsFile)
{
    REQUIRE_SMTP_SERVER();
    ASSERT_TRUE(startServer());
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "frmRETransferDistributionEMail");
    // The window fills in the county's number itself, as two digits.
    EXPECT_EQ(w->txtCDisbNum->text(), "01");
    w->chkCounty->setChecked(true);
    w->chkTownship->setChecked(true);
    w->chkSchool->setChecked(true);
    // Typed as one digit on purpose: message, subject and file lookup must still come out as
    // number 01.
    w->txtTDisbNum->setText("1");
    // One answer for each expected box, queued before the click because the click runs through all
    // three sends.
    msgs.then(ui::Answer::Ok).then(ui::Answer::Ok).then(ui::Answer::Ok);
    w->cmdTransfer->click();
    EXPECT_EQ(msgs.texts(), (QStringList{"County R/E Distribution # 01 has been E-Mailed", "Twp/Boro/City R/E Distribution # 01 has been E-Mailed",
                                         "School R/E Distribution # 01 has been E-Mailed"}));
    EXPECT_EQ(msgs.last()->title, "Transfer Distribution By EMail");

    const std::vector<test::ReceivedMail> mails = server.received();
    // Fatal, since the loop below indexes three mails.
    ASSERT_EQ(mails.size(), 3u);
    const char* files[3] = {"RE05County201801.txt", "RE05TwpBoroCity201801.txt", "RE05School201801.txt"};
    const char* subjects[3] = {"County R/E Distribution # 01 - District 05", "Twp/Boro/City R/E Distribution # 01 - District 05",
                               "School R/E Distribution # 01 - District 05"};
    // The municipality's file goes to the county tax office like the county's own; the school's
    // goes to the address set for district 94110.
    const char* to[3] = {"taxoffice@quarne.test", "taxoffice@quarne.test", "business@sd94110.test"};
    for (int i = 0; i < 3; ++i) {
        const test::ReceivedMail& mail = mails[i];
        EXPECT_EQ(mail.from, "collector@millbrook.test");
        EXPECT_EQ(mail.to, QStringList{to[i]});
        EXPECT_EQ(mail.headerTo, to[i]);
        EXPECT_EQ(mail.subject, subjects[i]);
        EXPECT_EQ(mail.text.trimmed(), subjects[i]);
        EXPECT_EQ(mail.login, "collector");
        ASSERT_EQ(mail.attachments.size(), 1u);
        EXPECT_EQ(mail.attachments[0].name, files[i]);
        EXPECT_EQ(mail.attachments[0].transferEncoding, "base64");
        EXPECT_EQ(mail.attachments[0].bytes, bytes(path(files[i])));
        // Two empty arrays would pass the comparison above, so an empty attachment is ruled out
        // separately.
        EXPECT_FALSE(mail.attachments[0].bytes.isEmpty());
    }
}

TEST_F(MailTransfer, RefusedFirstAttemptIsRetriedOnceAndArrivesOnce)
{
    REQUIRE_SMTP_SERVER();
    // The first recipient is refused, so attempt 1 fails and attempt 2 is accepted.
    ASSERT_TRUE(startServer({"collector", kPassword, {1}}));
    auto* w = open();
    w->chkCounty->setChecked(true);
    // A single answer is enough: the failed first attempt is not shown to the user, only the
    // success after the retry.
    msgs.then(ui::Answer::Ok);
    w->cmdTransfer->click();
    EXPECT_EQ(msgs.texts(), QStringList{"County R/E Distribution # 01 has been E-Mailed"});
    EXPECT_EQ(server.received().size(), 1u);
}

// Bodies go in the order county, municipality, school. Recipient 1 is accepted, 2 and 3 are
// refused, and the run stops there: the server would have taken a fourth, yet only the county's
// mail arrives and the school stays ticked.
TEST_F(MailTransfer, MunicipalityRefusedTwiceLeavesTheCountySentAndUnticked)
{
    REQUIRE_SMTP_SERVER();
    // The county's recipient is the first; the municipality's two attempts the second and third.
    ASSERT_TRUE(startServer({"collector", kPassword, {2, 3}}));
    // Created before the click, so that it holds what the sending logs.
    test::CapturedLog log;
    auto* w = open();
    w->chkCounty->setChecked(true);
    w->chkTownship->setChecked(true);
    w->chkSchool->setChecked(true);
    w->txtTDisbNum->setText("01");
    w->txtSDisbNum->setText("01");
    msgs.then(ui::Answer::Ok);
    w->cmdTransfer->click();
    // The county's success gets no box of its own here; it is told inside the one error box.
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.last()->text.startsWith(kSendError)) << msgs.last()->text.toStdString();
    EXPECT_TRUE(msgs.last()->text.contains("unticked so that pressing again does not send them twice: County R/E Distribution # 01."));
    // The server's refusal in its own words, and no login with it.
    EXPECT_TRUE(msgs.last()->text.endsWith("\n\n(RCPT failed: 550 5.1.1 <taxoffice@quarne.test>: Recipient address rejected: "
                                           "User unknown in local recipient table)"))
        << msgs.last()->text.toStdString();
    EXPECT_TRUE(test::showsNoPassword(msgs.last()->text, "collector", kPassword));
    EXPECT_TRUE(test::showsNoPassword(log.text(), "collector", kPassword));
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].attachments.at(0).name, "RE05County201801.txt");
    // Only the body that was sent loses its tick, so a second click takes up the municipality and
    // the school alone.
    EXPECT_FALSE(w->chkCounty->isChecked());
    EXPECT_TRUE(w->chkTownship->isChecked());
    EXPECT_TRUE(w->chkSchool->isChecked());
    EXPECT_FALSE(m_windows.first().isNull());  // the window stays open
}

TEST_F(MailTransfer, StartTlsIsNeverGivenUpAndAWrongPasswordSendsNothing)
{
    REQUIRE_SMTP_SERVER();
    ASSERT_TRUE(startServer());
    test::CapturedLog log;
    // The test server offers no STARTTLS: nothing may go in plain text.
    settings::setValue("Mail/Security", "starttls");
    // Calls the mail code directly, without a window, to see the result's error text and number of
    // attempts.
    mail::Result r = mail::send(mail::accountFromSettings(), {"taxoffice@quarne.test", "s", "t", path("RE05County201801.txt"), "x.txt"});
    EXPECT_FALSE(r.sent);
    // A server without STARTTLS is treated like any other failure: one retry, then the send is
    // given up.
    EXPECT_EQ(r.attempts, 2);
    EXPECT_TRUE(test::showsNoPassword(r.error, "collector", kPassword));
    settings::setValue("Mail/Security", "plain please");  // unknown: starttls too
    // Server, login and password are all right here, so this mail would arrive if the unknown word
    // were read as "none".
    EXPECT_FALSE(mail::send(mail::accountFromSettings(), {"taxoffice@quarne.test", "s", "t", path("RE05County201801.txt"), "x.txt"}).sent);

    // Encryption is off again, which leaves the password as the only reason to fail.
    settings::setValue("Mail/Security", "none");
    settings::setValue("Mail/Password", "wrong");
    r = mail::send(mail::accountFromSettings(), {"taxoffice@quarne.test", "s", "t", path("RE05County201801.txt"), "x.txt"});
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(test::showsNoPassword(r.error, "collector", "wrong"));
    EXPECT_TRUE(test::showsNoPassword(log.text(), "collector", "wrong"));
    // The log covers all the sends above, so it is searched for the right password as well as the
    // wrong one.
    EXPECT_TRUE(test::showsNoPassword(log.text(), "collector", kPassword));
    EXPECT_TRUE(server.received().empty());
}

TEST_F(MailTransfer, SchoolOfAnUnknownDistrictGoesToTheCountyAndSettingsAreChecked)
{
    REQUIRE_SMTP_SERVER();
    ASSERT_TRUE(startServer());
    // The installation's own municipality row decides, not the first row of the table.
    db::exec("DELETE FROM tbl_Twpboro");
    // This row comes first and its school, 94110, has an address. The installation's row below has
    // school 12345, which has none, so the mail reaches the county tax office only if the row is
    // chosen by district and the missing address falls back to the county's.
    db::insert("tbl_Twpboro", {{"District", "07"}, {"Ward", "1"}, {"Twpboro", "ELSEWHERE"}, {"BTFlag", "B"}, {"SchoolID", 94110}});
    db::insert("tbl_Twpboro", {{"District", "05"}, {"Ward", "1"}, {"Twpboro", "MILLBROOK"}, {"BTFlag", "T"}, {"SchoolID", 12345}});
    // Opened while the county's address is still set: the stop below shows that the setting is
    // read at the click, not when the window opens.
    auto* w = open();
    w->chkSchool->setChecked(true);
    w->txtSDisbNum->setText("1");

    // An empty setting is named, and nothing goes.
    settings::setValue("Mail/CountyTaxOffice", "");
    msgs.then(ui::Answer::Ok);
    w->cmdTransfer->click();
    EXPECT_TRUE(msgs.last()->text.startsWith("Nothing was sent: the setting Mail/CountyTaxOffice in ")) << msgs.last()->text.toStdString();
    EXPECT_TRUE(server.received().empty());

    settings::setValue("Mail/CountyTaxOffice", "taxoffice@quarne.test");
    msgs.then(ui::Answer::Ok);
    // The same window sends now without being ticked again, so a stop over a setting leaves the
    // choices in place.
    w->cmdTransfer->click();
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].to, QStringList{"taxoffice@quarne.test"});
}

} // namespace

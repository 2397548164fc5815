// Zip And Email Data File: the archive is today's database under its bare
// name, and what reaches a real SMTP server on 127.0.0.1 is that archive, or
// nothing: a leftover archive, a failed zip, a missing setting or row, a
// database in use or a full disk send nothing and leave the files as they were.
#include "CareFixture.h"

#include "app/Windows.h"
#include "care/DataFileMail.h"
#include "care/frmEmailDataFile.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "platform/Zip.h"
#include "shell/frmMessage.h"
#include "shell/frmTaxCollector.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/SizeLimit.h"
#include "support/SmtpServer.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The subject expected for the fixture's county and district. The window tests compare the message
// body with it as well, since the same text is sent there.
const char kSubject[] = "Quarne County Tax Collector Data File - District 14";

// Gives a test a complete set of rows and settings, so that it can spoil one thing and know what
// caused the refusal. The mail server is not started here: a test that sends calls startServer
// first, and a test of planning or zipping alone needs none.
class DataFileMail : public CareFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the statements below run on the database it has opened.
        CareFixture::SetUp();
        db::exec("INSERT INTO tbl_District (District, Ward) VALUES (?, ?)", {"14", "1"});
        // The spaces around the name are wanted. kSubject has none, so a comparison with it also
        // proves that the stored name is trimmed.
        db::exec("UPDATE tbl_County SET County = ?", {" Quarne County "});
        QDir().mkpath(dir("program"));
        settings::setValue("Folders/ProgramFolder", dir("program"));
        settings::setValue("Mail/Server", "127.0.0.1");
        settings::setValue("Mail/Security", "none");
        settings::setValue("Mail/Sender", "collector@millbrook.test");
        settings::setValue("Mail/Support", "support@vorn.test");
        // The reset goes before the assignment, so that the year set here is what the test finds.
        resetSharedState();
        shared().gTaxYear = QStringLiteral("2018");
    }
    void TearDown() override
    {
        // The window may already have deleted itself after a successful send. The QPointer is then
        // null, and deleting null does nothing.
        delete m_window.data();
        resetSharedState();
        CareFixture::TearDown();
    }
    // Starts the server and then writes its port to the settings, as the port is asked of the
    // running server. On failure the reason is recorded and false returned; callers wrap the call
    // in ASSERT_TRUE, so that the test ends there.
    bool startServer(const test::SmtpServer::Options& options = {})
    {
        if (!server.start(options)) {
            ADD_FAILURE() << server.why().toStdString();
            return false;
        }
        settings::setValue("Mail/Port", QString::number(server.port()));
        return true;
    }
    // Keeps the window in m_window and returns it under its own type, or null if the cast fails.
    // After a successful send the returned pointer must not be used again; m_window can still be
    // asked whether the window exists.
    frmEmailDataFile* open(const care::DataFileVariant& variant = care::vornDataFile())
    {
        m_window = frmEmailDataFile::create(variant);
        return qobject_cast<frmEmailDataFile*>(m_window.data());
    }
    QString archive() const { return dir("program") + "/Taxcoll2018.zip"; }
    // Hidden files are listed too, so that a temporary file whose name starts with a dot would be
    // noticed.
    QStringList programFiles() const { return QDir(dir("program")).entryList(QDir::Files | QDir::Hidden); }
    // The attachment's archive holds the database, byte for byte, alone.
    void expectDatabaseIn(const QByteArray& zipBytes)
    {
        // The zip functions take a path, so the received bytes are first written to a folder that
        // goes away with this object.
        QTemporaryDir d;
        writeFile(d.filePath("got.zip"), zipBytes);
        const auto entries = platform::readZipEntries(d.filePath("got.zip"));
        // A failed ASSERT here leaves this helper and not the calling test. It keeps the lines
        // below from reading an entry that does not exist.
        ASSERT_TRUE(entries);
        ASSERT_EQ(entries->size(), 1u);
        EXPECT_EQ(entries->front().name, "Taxcoll2018.db");
        EXPECT_TRUE(platform::zipEntryMatchesFile(d.filePath("got.zip"), "Taxcoll2018.db", dbPath()));
    }

    // An answer is queued with then() before the click that raises the box. Tests that click in a
    // loop call clear() first, so that the count of boxes covers the current round alone.
    ScriptedMessages msgs;
    test::SmtpServer server;
    // Turns null when the window is destroyed, which is how the tests tell a closed window from
    // one that stayed open.
    QPointer<QWidget> m_window;
};

TEST(DataFileFigures, SubjectAndArchiveName)
{
    EXPECT_EQ(care::dataFileArchiveName("2018"), "Taxcoll2018.zip");
    EXPECT_EQ(care::dataFileSubject(" Quarne County ", "14"), kSubject);
    // The district is text, not a number: "07" keeps its leading zero.
    EXPECT_EQ(care::dataFileSubject("Quarne County", "07"), "Quarne County Tax Collector Data File - District 07");
    EXPECT_EQ(care::vornDataFile().caption, "Zip And Email Data File");
    EXPECT_EQ(care::countyDataFile().caption, "Zip And Email Data File To County");
}

TEST_F(DataFileMail, TheArchiveHoldsTheOpenDatabaseAloneAndReplacesALeftover)
{
    writeFile(archive(), "a junk archive left from before");
    QString problem;
    // Planning gathers the subject, paths and support address without zipping; zipDataFile then
    // works from the plan alone. When there is no plan, the reason is in problem.
    const auto plan = care::planDataFileMail(care::vornDataFile(), "2018", &problem);
    ASSERT_TRUE(plan) << problem.toStdString();
    EXPECT_EQ(plan->subject, kSubject);
    EXPECT_EQ(plan->databasePath, dbPath());
    EXPECT_EQ(plan->archivePath, archive());
    EXPECT_EQ(plan->archiveName, "Taxcoll2018.zip");
    EXPECT_EQ(plan->support, "support@vorn.test");

    ASSERT_TRUE(care::zipDataFile(*plan));
    expectDatabaseIn(bytes(archive()));
    EXPECT_EQ(programFiles(), QStringList{"Taxcoll2018.zip"});   // no temporary file stays
    // Not private like a temporary file: as any new file of the collector's.
    writeFile(dir("reference"), "x");
    // Compared with a file written in the same way a moment ago, as the permissions of a new file
    // depend on the umask of the account that runs the test.
    EXPECT_EQ(QFileInfo(archive()).permissions(), QFileInfo(dir("reference")).permissions());
    // The count shows that the open connection still reads, and the added note that it still
    // writes, so the zip has left no lock behind.
    EXPECT_EQ(noteCount(), 1);
    addNote("after the zip");   // the connection is as it was
}

TEST_F(DataFileMail, OneMessageWithTheDatabaseZippedThenTheWindowCloses)
{
    REQUIRE_SMTP_SERVER();
    ASSERT_TRUE(startServer());
    writeFile(archive(), "a junk archive left from before");
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "frmEmailDataFile");
    EXPECT_EQ(w->windowTitle(), "Zip And Email Data File");
    EXPECT_EQ(w->cmdZipAndEmail->text(), "Zip And Email");
    EXPECT_EQ(w->cmdZipAndEmail->geometry(), twips::rect(1560, 960, 1455, 495));

    // The answer must be waiting before the click: the zip, the sending and the message box all
    // happen inside click(), and the checks follow as soon as it returns.
    msgs.then(ui::Answer::Ok);
    w->cmdZipAndEmail->click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.last()->text, "Tax Collector Data File has been E-Mailed");
    EXPECT_EQ(msgs.last()->title, "Zip And E-Mail Data File");
    EXPECT_EQ(msgs.last()->icon, ui::Icon::None);
    EXPECT_EQ(frmMessage::current(), nullptr);
    // A deferred deletion is carried out by the event loop, which does not run here. Sending those
    // events by hand, with null for every receiver, lets the window go before the pointer is
    // checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());

    const auto mails = server.received();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].from, "collector@millbrook.test");
    EXPECT_EQ(mails[0].to, QStringList{"support@vorn.test"});
    EXPECT_EQ(mails[0].subject, kSubject);
    // Trimmed because the text of a mail arrives with a line end of its own.
    EXPECT_EQ(mails[0].text.trimmed(), kSubject);
    ASSERT_EQ(mails[0].attachments.size(), 1u);
    EXPECT_EQ(mails[0].attachments[0].name, "Taxcoll2018.zip");
    // The archive is still on disk after the sending, and the attachment came through the mail
    // encoding without a changed byte.
    EXPECT_EQ(mails[0].attachments[0].bytes, bytes(archive()));
    expectDatabaseIn(mails[0].attachments[0].bytes);
}

TEST_F(DataFileMail, ARefusedFirstAttemptIsSentAgainAndArrivesOnce)
{
    REQUIRE_SMTP_SERVER();
    // The third member lists the attempts to refuse, counted from 1. With {1} the first is refused
    // and the second accepted; the test below uses {1, 2}, so that the second fails as well.
    ASSERT_TRUE(startServer({{}, {}, {1}}));
    auto* w = open();
    msgs.then(ui::Answer::Ok);
    w->cmdZipAndEmail->click();
    // The first refusal is not shown to the user: the one box is the success message.
    EXPECT_EQ(msgs.texts(), QStringList{"Tax Collector Data File has been E-Mailed"});
    const auto mails = server.received();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, QStringList{"support@vorn.test"});   // the same address, no "smtp:" before it
}

TEST_F(DataFileMail, RefusedTwiceSaysSoAndTheWindowStaysOpen)
{
    REQUIRE_SMTP_SERVER();
    ASSERT_TRUE(startServer({{}, {}, {1, 2}}));
    auto* w = open();
    msgs.then(ui::Answer::Ok);
    w->cmdZipAndEmail->click();
    // Two refusals still give one box, raised after the last attempt.
    ASSERT_EQ(msgs.boxes().size(), 1u);
    // The sender's reason follows, in the server's own words, as in the distribution e-mail.
    EXPECT_EQ(msgs.last()->text, "Error Sending Email.\n\n(RCPT failed: 550 5.1.1 <support@vorn.test>: Recipient address rejected: "
                                 "User unknown in local recipient table)");
    EXPECT_EQ(msgs.last()->title, "Email Data File");
    EXPECT_EQ(msgs.last()->icon, ui::Icon::None);
    EXPECT_EQ(frmMessage::current(), nullptr);
    EXPECT_TRUE(server.received().empty());
    // Without this, a window already marked for deletion would still exist and the next check
    // would pass for the wrong reason.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_window.isNull());
}

TEST_F(DataFileMail, TheCountyWindowHasItsOwnTexts)
{
    REQUIRE_SMTP_SERVER();
    ASSERT_TRUE(startServer());
    db::exec("UPDATE tbl_County SET County = ?", {"Ostvale"});   // not read by this window
    auto* w = open(care::countyDataFile());
    EXPECT_EQ(w->objectName(), "frmEmailDataFileCounty");
    EXPECT_EQ(w->windowTitle(), "Zip And Email Data File To County");
    msgs.then(ui::Answer::Ok);
    w->cmdZipAndEmail->click();
    // The county in this message is the window's own text, as tbl_County now holds Ostvale.
    EXPECT_EQ(msgs.texts(), QStringList{"Quarne County Tax Collector Data File has been E-Mailed"});
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].subject, kSubject);
}

TEST_F(DataFileMail, AMissingRowOrSettingIsNamedAndNothingIsZippedOrSent)
{
    REQUIRE_SMTP_SERVER();
    ASSERT_TRUE(startServer());
    // Each case takes one thing away with take and puts it back with give, so that the next case
    // lacks nothing but its own. The box must contain the text in named.
    struct Case {
        const char* named;
        std::function<void()> take, give;
    };
    // Support is set to a single space and the other two settings to nothing, so a blank value has
    // to count as missing too.
    const std::vector<Case> cases = {
        {"tbl_County", [] { db::exec("DELETE FROM tbl_County"); }, [] { db::exec("INSERT INTO tbl_County VALUES ('Quarne County')"); }},
        {"tbl_District", [] { db::exec("DELETE FROM tbl_District"); }, [] { db::exec("INSERT INTO tbl_District (District, Ward) VALUES ('14', '1')"); }},
        {"Mail/Support", [] { settings::setValue("Mail/Support", " "); }, [] { settings::setValue("Mail/Support", "support@vorn.test"); }},
        {"Mail/Server", [] { settings::setValue("Mail/Server", ""); }, [] { settings::setValue("Mail/Server", "127.0.0.1"); }},
        {"Mail/Sender", [] { settings::setValue("Mail/Sender", ""); }, [] { settings::setValue("Mail/Sender", "collector@millbrook.test"); }},
    };
    // Opened once, while everything is in place. Each click in the loop must therefore read the
    // rows and settings afresh, not rely on what was there at opening.
    auto* w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        c.take();
        msgs.clear();
        msgs.then(ui::Answer::Ok);
        w->cmdZipAndEmail->click();
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_TRUE(msgs.last()->text.contains(c.named)) << msgs.last()->text.toStdString();
        EXPECT_EQ(msgs.last()->title, "Email Data File");
        EXPECT_TRUE(programFiles().isEmpty());
        c.give();
    }
    // The server keeps what it receives, so one check after the loop covers all the cases.
    EXPECT_TRUE(server.received().empty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_window.isNull());
}

TEST_F(DataFileMail, AZipThatFailsSendsNothingAndLeavesTheOldArchive)
{
    REQUIRE_SMTP_SERVER();
    ASSERT_TRUE(startServer());
    // Incompressible bytes, so that the archive needs room.
    db::exec("INSERT INTO Notes VALUES (3, randomblob(300000))");
    writeFile(archive(), "a junk archive left from before");
    // Taken after the large note is stored, to be compared at the very end: none of the failures
    // may alter the database.
    const QByteArray database = bytes(dbPath());
    // fault brings the trouble about before the click, mend ends it afterwards, and says is a part
    // of the message the user must see.
    struct Case {
        const char* what;
        const char* says;
        std::function<void()> fault, mend;
    };
    const std::vector<Case> cases = {
        {"database in use", "in use by another program",
         [this] {
             // Another connection in the middle of a write.
             QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "care-other");
             other.setDatabaseName(dbPath());
             ASSERT_TRUE(other.open());
             // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write.
             // The transaction belongs to the connection, so it stays open after this temporary
             // query is gone.
             ASSERT_TRUE(QSqlQuery(other).exec("BEGIN IMMEDIATE"));
         },
         [] {
             {
                 // The inner block destroys this handle before removeDatabase is called, as Qt
                 // requires that no handle to a connection is left when it is removed.
                 QSqlDatabase other = QSqlDatabase::database("care-other");
                 QSqlQuery(other).exec("ROLLBACK");
                 other.close();
             }
             QSqlDatabase::removeDatabase("care-other");
         }},
        {"folder missing", "could not be zipped",
         [this] { settings::setValue("Folders/ProgramFolder", dir("program/none")); },
         [this] { settings::setValue("Folders/ProgramFolder", dir("program")); }},
    };
    auto* w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fault();
        msgs.clear();
        msgs.then(ui::Answer::Ok);
        w->cmdZipAndEmail->click();
        // Mended before the checks, as a failed ASSERT would leave the test with the lock still
        // held or the folder setting still wrong.
        c.mend();
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_TRUE(msgs.last()->text.contains(c.says)) << msgs.last()->text.toStdString();
        EXPECT_EQ(frmMessage::current(), nullptr);
        EXPECT_EQ(bytes(archive()), "a junk archive left from before");
        // The old archive is the one file there, so the failed attempt has left no temporary file
        // either.
        EXPECT_EQ(programFiles(), QStringList{"Taxcoll2018.zip"});
    }
    {
        msgs.clear();
        msgs.then(ui::Answer::Ok);
        // The random note alone is 300000 bytes and does not compress, so the archive needs about
        // three times this limit. The block ends the limit before the checks below.
        test::SizeLimit disk(100000);
        w->cmdZipAndEmail->click();
    }
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.last()->text.contains("not enough room on the disk")) << msgs.last()->text.toStdString();
    EXPECT_EQ(bytes(archive()), "a junk archive left from before");
    EXPECT_EQ(programFiles(), QStringList{"Taxcoll2018.zip"});
    EXPECT_TRUE(server.received().empty());
    EXPECT_EQ(bytes(dbPath()), database);
}

// On a data source reached through ODBC there is no database file here to
// zip: the window says what the zipped data file needs, not how to back up.
TEST(DataFileMailOnServer, SaysOnlyTheBuiltInFileIsZippedAndEmailed)
{
    if (!test::onServer())
        GTEST_SKIP() << "runs in the run on the server database";
    test::TestDatabase t;
    // The county and district rows are present, so that the refusal comes from the kind of data
    // source and not from a missing row.
    t.addCounty("Quarne County");
    t.addDistrict({});
    ScriptedMessages msgs;
    std::unique_ptr<QWidget> w(frmEmailDataFile::create(care::vornDataFile()));
    msgs.then(ui::Answer::Ok);
    qobject_cast<frmEmailDataFile*>(w.get())->cmdZipAndEmail->click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.last()->text, "The data file can be zipped and e-mailed only when it is the built-in database file. "
                                 "This data source is reached through ODBC and has no file here; nothing was zipped or sent.");
    EXPECT_EQ(msgs.last()->title, "Email Data File");
}

TEST_F(DataFileMail, TheMenuItemOpensTheWindowWithTheButtonFocusedAndTheCountyItemStaysHidden)
{
    frmTaxCollector main;
    registerWindows(main);
    main.show();
    main.activateWindow();
    // Qt reports no focus widget unless one of the application's windows is active, so the focus
    // check further down depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ASSERT_TRUE(main.menuItem("mnuUtilitiesZipAndEmail")->isEnabled());
    EXPECT_FALSE(main.menuItem("mnuUtilitiesZipAndEmailCounty")->isVisible());
    main.chooseMenuItem("mnuUtilitiesZipAndEmail");
    QWidget* w = main.childForm("frmEmailDataFile");
    ASSERT_TRUE(w);
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QPushButton*>("cmdZipAndEmail"));
    // The child window is closed and the registration undone while main still exists.
    main.closeOtherWindows();
    test::unregisterWindows();
}

}  // namespace

// Fault: the stored tax year went into the archive's name as it stood, and a
// year stored as "2024" and a line feed was judged by the caption's four
// characters of it: Taxcoll2024.zip was written and sent, where every other
// file named after the year is refused.
TEST_F(DataFileMail, ATaxYearThatCannotNameAFileZipsAndSendsNothing)
{
    // stored goes into the database and shown is how the message prints it: the line feed of
    // "2024\n" appears as a space. "20245" has digits only, but five of them.
    const struct {
        QString stored, shown;
    } cases[] = {{"/../", "/../"}, {"2024\n", "2024 "}, {"20245", "20245"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // The year is set in the row and in the shared state alike, so the result does not depend
        // on which of them is read.
        db::exec("UPDATE Millfile SET TaxYear = ? WHERE District = '00'", {c.stored});
        shared().gTaxYear = c.stored;
        delete m_window.data();
        auto* w = open();
        msgs.clear();
        msgs.then(ui::Answer::Ok);
        w->cmdZipAndEmail->click();
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.last()->text.toStdString(),
                  ("The tax year stored in Millfile, \"" + c.shown +
                   "\", is not four digits, so no file can be named after it. Nothing was zipped or sent.")
                      .toStdString());
        EXPECT_TRUE(programFiles().isEmpty());
        // With "/../" the name would read Taxcoll/../.zip, which a path clean-up turns into a
        // hidden .zip in the program folder; programFiles() lists hidden files and would show it.
        // The folder above is searched as well.
        EXPECT_TRUE(QDir(dir("program") + "/..").entryList({"Taxcoll*"}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

// Fault: a county name stored with a line break wrote a header of its own
// (Bcc) into the message and its é raw. The subject arrives as one header,
// encoded, and reads back as the county's name on one line.
TEST_F(DataFileMail, ACountyNameWithALineBreakAddsNoHeader)
{
    REQUIRE_SMTP_SERVER();
    ASSERT_TRUE(startServer());
    db::exec("UPDATE tbl_County SET County = ?", {QString::fromUtf8("Quarn\u00e9 County\r\nBcc: evil@x.example")});
    auto* w = open();
    ASSERT_TRUE(w);
    msgs.then(ui::Answer::Ok);
    w->cmdZipAndEmail->click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.last()->text, "Tax Collector Data File has been E-Mailed");
    const auto mails = server.received();
    ASSERT_EQ(mails.size(), 1u);
    // The address inside the county's name has not become a recipient.
    EXPECT_EQ(mails[0].to, QStringList{"support@vorn.test"});
    const test::ParsedHeaders h = test::parsedHeaders(mails[0].raw);
    // The carriage return and the line feed each become one space, hence the two spaces before
    // "Bcc:". What followed the break stays in the subject as plain text.
    EXPECT_EQ(h.subjects, QStringList{QString::fromUtf8("Quarn\u00e9 County  Bcc: evil@x.example Tax Collector Data File - District 14")});
    EXPECT_EQ(h.names.count("Subject"), 1);
    EXPECT_FALSE(h.names.contains("Bcc", Qt::CaseInsensitive));
    EXPECT_FALSE(h.headerBytes.contains("\r\nBcc"));
    // The é arrives encoded, so no header byte reaches 0x80. The cast matters where char is
    // signed: such a byte would be negative and pass the comparison.
    EXPECT_TRUE(std::all_of(h.headerBytes.cbegin(), h.headerBytes.cend(), [](char b) { return uchar(b) < 0x80; }));
}

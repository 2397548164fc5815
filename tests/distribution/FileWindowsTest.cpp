// Recreate Distribution File and Transfer Distribution File - Desktop, driven
// as the collector drives them.
#include "distribution/DistributionFixture.h"
#include "distribution/Run.h"
#include "distribution/frmCreateDistributionFile.h"
#include "distribution/frmTransferDistribution.h"
#include "support/ReaderCopy.h"
#include "support/ScriptedMessages.h"
#include "support/TestEngine.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace distribution;
using test::m;

namespace {

// Each test starts from two distributions numbered 1: the county's real estate pass, which leaves
// RE05County201801.txt, and the school's per capita pass, which leaves PC05School201801.txt. The
// tests compare rebuilt or copied files with these.
class FileWindows : public test::DistributionTest {
protected:
    void SetUp() override
    {
        test::DistributionTest::SetUp();
        QDir().mkpath(desktop());
        // The desktop is a folder under the test's own m_dir, so copies land there and can be
        // counted.
        settings::setValue("Folders/Desktop", desktop());
        // These amounts come back in the file text the first test spells out: 12.30 for County,
        // -.25 for DCounty and "D" for the flag.
        test::addReceipt({.recnum = "201809140001", .amounts = {{"County", m(12, 30)}, {"DCounty", -m(0, 25)}},
                          .flags = {{"CPayFlag", "D"}}});
        test::addPCReceiptRow("PCReceipt", {.recnum = "201809140001", .amounts = {{"SPerCapita", m(5)}}, .flags = {{"SPayFlag", "F"}}});
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the files both passes write.
        ASSERT_EQ(runPass(installation(), {TaxKind::RealEstate, Body::County, QDate(2018, 9, 14), 1, std::nullopt}, {}).outcome,
                  PassResult::Outcome::Distributed);
        ASSERT_EQ(runPass(installation(), {TaxKind::PerCapita, Body::School, QDate(2018, 9, 14), 1, std::nullopt}, {}).outcome,
                  PassResult::Outcome::Distributed);
    }
    void TearDown() override
    {
        // A window may already have been deleted by the time the test ends. Its QPointer is then
        // null, and deleting null does nothing.
        for (QPointer<QWidget>& w : m_windows)
            delete w.data();
        test::DistributionTest::TearDown();
    }
    QString desktop() const { return m_dir.filePath("desktop"); }
    template <class W, class... Args>
    W* open(Args... args)
    {
        QWidget* w = W::create(args...);
        // The widget is listed before the cast, so TearDown deletes it even when it is not a W and
        // the caller gets null.
        m_windows << w;
        return qobject_cast<W*>(w);
    }
    QList<QPointer<QWidget>> m_windows;
    // The answer is queued before each click, because click() returns only after the slot, message
    // box included, has run.
    ScriptedMessages msgs;
};

TEST_F(FileWindows, RecreateWritesTheRunsBytesAndRefusesBadNumbers)
{
    // The pass's bytes are kept before the file is removed, so a file found later must come from
    // the click and can still be compared with the original.
    const QByteArray run = bytes(path("RE05County201801.txt"));
    QFile::remove(path("RE05County201801.txt"));
    // Only the county special tax: the county is offered all the same.
    db::exec("UPDATE Millfile SET SMR = 0, S1MR = 0 WHERE District = '00'");
    db::exec("UPDATE Millfile SET TMR = 0 WHERE District = '05'");
    t.addSpecialTax({.district = "00", .ward = "0", .taxKey = "000001", .mill = 0.75});
    auto* w = open<frmCreateDistributionFile>(TaxKind::RealEstate);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "frmRECreateDistributionFile");
    // isVisibleTo(w) tells whether the box would show if w were shown. This window is not shown,
    // so isVisible() would be false for every box.
    EXPECT_TRUE(w->chkCounty->isVisibleTo(w) && w->chkCounty->isChecked());
    EXPECT_FALSE(w->chkTwp->isVisibleTo(w));
    // The school has no real estate distribution, so left ticked it would be named in the messages
    // below as well.
    w->chkSchool->setChecked(false);

    // "0", "-1" and ".5" are numbers, yet they get the same refusal as "" and "A": a distribution
    // number is a whole number from 1 up.
    for (const char* bad : {"", "A", "0", "-1", ".5"}) {
        w->txtDisbNum->setText(bad);
        msgs.then(ui::Answer::Ok);
        w->cmdCreate->click();
        EXPECT_EQ(msgs.last()->text, "Distribution number must be numeric.") << bad;
    }
    // A number nobody made: named, and no file.
    w->txtDisbNum->setText("3");
    msgs.then(ui::Answer::Ok);
    w->cmdCreate->click();
    EXPECT_TRUE(msgs.last()->text.startsWith("There is no County R/E Distribution # 03:")) << msgs.last()->text.toStdString();
    // The digits before .txt are the year and the two-digit distribution number, not a month:
    // 201803 is number 03 of 2018.
    EXPECT_FALSE(QFileInfo::exists(path("RE05County201803.txt")));

    w->txtDisbNum->setText("1");
    msgs.then(ui::Answer::Ok);
    w->cmdCreate->click();
    EXPECT_EQ(msgs.last()->text, "Distribution File Created\n\nWritten: County R/E Distribution # 01 (RE05County201801.txt).");
    EXPECT_EQ(msgs.last()->title, "Create Distribution File");
    EXPECT_EQ(bytes(path("RE05County201801.txt")), run);
    // Comparing with run alone would still pass if the pass and the rebuild changed in the same
    // way, so the record is spelled out too. Amounts below one have no leading zero (-.25, .00),
    // and the line ends in CR LF.
    EXPECT_EQ(run, "\"05\",\"1\",\"00001001\",\"     1\",0,\"201809140001\",\"TEST OWNER\",\"14-001-001\",12.30,-.25,.00,.00,.00,.00,"
                   "\"D\",\"201801\"\r\n");
}

// Fault: with every body ticked, the first body without a distribution of the
// number stopped the click, and the bodies after it that had one were neither
// written nor named. Each ticked body is handled; one message closes the click.
TEST_F(FileWindows, RecreateWritesEveryBodyThatHasTheNumberAndNamesTheOthers)
{
    // The township and the school get number 2 in the register with no receipts behind it, which
    // is enough for the number to count as existing. The county gets none.
    addRegister(TaxKind::PerCapita, Body::Twp, 2, QDate(2018, 9, 15));
    addRegister(TaxKind::PerCapita, Body::School, 2, QDate(2018, 9, 15));
    write(path("PC05School201802.txt"), "an older file");
    auto* w = open<frmCreateDistributionFile>(TaxKind::PerCapita);
    ASSERT_TRUE(w);
    for (QCheckBox* c : {w->chkCounty, w->chkTwp, w->chkSchool})
        ASSERT_TRUE(c->isVisibleTo(w) && c->isChecked());
    // The window is shown so that the isVisible() check after the click proves it closed. A window
    // not yet shown would pass that check anyway.
    w->show();
    w->txtDisbNum->setText("2");
    msgs.then(ui::Answer::Ok);
    w->cmdCreate->click();
    // The whole list of texts is compared, so a second box, for instance one per body, would fail
    // here.
    EXPECT_EQ(msgs.texts(), QStringList{"Distribution File Created\n\n"
                                        "Written: Twp/Boro/City P/C Distribution # 02 (PC05TwpBoroCity201802.txt), "
                                        "School P/C Distribution # 02 (PC05School201802.txt).\n\n"
                                        "There is no County P/C Distribution # 02: neither the distribution register nor any "
                                        "distribution row holds it. No file was written for it."});
    EXPECT_EQ(msgs.last()->icon, ui::Icon::Information);
    EXPECT_EQ(bytes(path("PC05TwpBoroCity201802.txt")), "");
    EXPECT_EQ(bytes(path("PC05School201802.txt")), "");   // rebuilt from its (no) rows
    EXPECT_FALSE(QFileInfo::exists(path("PC05County201802.txt")));
    EXPECT_FALSE(w->isVisible());   // closed

    // A number no ticked body has: refused, all of them named, the window open at the number.
    w = open<frmCreateDistributionFile>(TaxKind::PerCapita);
    w->show();
    // With the school unticked the refusal must name the county and the township alone, though the
    // school has no number 7 either.
    w->chkSchool->setChecked(false);
    w->txtDisbNum->setText("7");
    msgs.then(ui::Answer::Ok);
    w->cmdCreate->click();
    EXPECT_EQ(msgs.last()->text, "There is no County P/C Distribution # 07, nor Twp/Boro/City P/C Distribution # 07: neither the "
                                 "distribution register nor any distribution row holds them. No file was written.");
    // The icon follows the result: Information when at least one ticked body was written, as
    // above, Warning when none was.
    EXPECT_EQ(msgs.last()->icon, ui::Icon::Warning);
    EXPECT_TRUE(w->isVisible());
}

// Fault: the reason a file could not be written ran into the next sentence
// without its full stop.
TEST_F(FileWindows, RecreateInACopyThatCanOnlyReadSaysWhyInSentences)
{
    TAX_SQLITE_ONLY("a database file this user may only read");
    const QByteArray run = bytes(path("RE05County201801.txt"));
    auto* w = open<frmCreateDistributionFile>(TaxKind::RealEstate);
    ASSERT_TRUE(w);
    w->chkSchool->setChecked(false);
    w->txtDisbNum->setText("1");
    // The reader copy is made after the window is open and lasts to the end of the test, so it is
    // the click that meets the read-only database.
    test::ReaderCopy reader(t.file());
    msgs.then(ui::Answer::Ok);
    w->cmdCreate->click();
    EXPECT_EQ(msgs.last()->text.toStdString(),
              ("The file of County R/E Distribution # 01 could not be written: " + path("RE05County201801.txt") +
               ": this copy of the program can only read the tax database, so it changes no file of the program folder.\n"
               "The file that was there is unchanged.")
                  .toStdString());
    EXPECT_EQ(bytes(path("RE05County201801.txt")), run);
}

TEST_F(FileWindows, DesktopCopyChecksEveryBodyBeforeCopying)
{
    // The school's number 1 is put in the register without a pass, so the window knows the number
    // while the folder has no file for it.
    addRegister(TaxKind::RealEstate, Body::School, 1, QDate(2018, 9, 1));
    auto* w = open<frmTransferDistribution>(TaxKind::RealEstate, frmTransferDistribution::Road::Desktop);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "frmRETransferDistributionDesktop");
    EXPECT_EQ(w->txtCDisbNum->text(), "01");
    EXPECT_EQ(w->txtTDisbNum->text(), "");

    w->chkCounty->setChecked(true);
    w->chkSchool->setChecked(true);
    // Both numbers are bad here, but one message is expected: the county is checked first and its
    // error ends the click.
    w->txtCDisbNum->setText("");
    w->txtSDisbNum->setText("AB");
    msgs.then(ui::Answer::Ok);
    w->cmdTransfer->click();
    EXPECT_EQ(msgs.texts(), QStringList{"County Distribution Number Must Be Specified"});

    // The school's file was never written: nothing is copied.
    w->txtCDisbNum->setText("1");
    w->txtSDisbNum->setText("1");
    msgs.then(ui::Answer::Ok);
    w->cmdTransfer->click();
    EXPECT_EQ(msgs.last()->text, "School Distribution File #01 has not yet been created.");
    // The number that failed is cleared for retyping, while the county's valid "1" stays, written
    // as "01".
    EXPECT_EQ(w->txtSDisbNum->text(), "");
    EXPECT_EQ(w->txtCDisbNum->text(), "01");
    // The county's file exists and its body comes first, so copying body by body would have left
    // it here. An empty desktop shows that the school was checked before anything was copied.
    EXPECT_TRUE(QDir(desktop()).isEmpty());

    w->chkSchool->setChecked(false);
    // QFile::copy does not overwrite an existing file, so a copy already on the desktop has to be
    // replaced deliberately.
    write(desktop() + "/RE05County201801.txt", "an older copy");
    msgs.then(ui::Answer::Ok);
    w->cmdTransfer->click();
    EXPECT_EQ(msgs.last()->text, "County R/E Distribution # 01 has been copied to your desktop.");
    EXPECT_EQ(bytes(desktop() + "/RE05County201801.txt"), bytes(path("RE05County201801.txt")));
}

TEST_F(FileWindows, DesktopCopyWithoutDesktopOrFailingSaysSo)
{
    // A setting of blanks counts as no folder.
    settings::setValue("Folders/Desktop", "   ");
    auto* w = open<frmTransferDistribution>(TaxKind::PerCapita, frmTransferDistribution::Road::Desktop);
    w->chkSchool->setChecked(true);
    msgs.then(ui::Answer::Ok);
    w->cmdTransfer->click();
    EXPECT_TRUE(msgs.last()->text.startsWith("No desktop folder is known")) << msgs.last()->text.toStdString();
    // With the blanks trimmed to nothing, folder plus "/" plus file name would point at the root
    // of the file system.
    EXPECT_FALSE(QFileInfo::exists("/PC05School201801.txt"));

    // This folder is not created, so the copy itself fails. The same window must pick up each
    // changed setting at the next click.
    settings::setValue("Folders/Desktop", m_dir.filePath("no-such-desktop"));
    msgs.then(ui::Answer::Ok);
    w->cmdTransfer->click();
    EXPECT_EQ(msgs.last()->text, "Error Copying File(s) To Desktop");

    settings::setValue("Folders/Desktop", desktop());
    msgs.then(ui::Answer::Ok);
    w->cmdTransfer->click();
    EXPECT_EQ(msgs.last()->text, "School P/C Distribution # 01 has been copied.");
    EXPECT_EQ(bytes(desktop() + "/PC05School201801.txt"), bytes(path("PC05School201801.txt")));
}

} // namespace

// The distribution passes of both tax kinds, their files byte for byte, the
// reversal and the rebuild, on fixture receipts and voids.
#include "distribution/DistributionFile.h"
#include "distribution/DistributionFixture.h"
#include "distribution/Run.h"
#include "support/TestEngine.h"
#include "taxbill/VoidReceipt.h"

using namespace distribution;
using test::m;
using test::addPCReceiptRow;
using test::addVoidedPCReceipt;
using Outcome = PassResult::Outcome;

namespace {

// Tests go through run(), which plays a window that has just read the register, and then look at
// the three things a pass leaves behind: database rows and stamps, the register, and the file's
// bytes. The hook records are kept for the length of one test and add up over its runs.
class DistributionPass : public test::DistributionTest {
protected:
    PassResult run(TaxKind kind, Body body, const QDate& date, int number, bool distributeEmpty = true)
    {
        // The last number is read immediately before the pass, so the pass finds the register as
        // expected. A test that needs an outdated expectation has to call runPass itself, as the
        // RegisterChanged test does.
        const auto last = lastDistribution(kind, body);
        PassHooks hooks;
        // The pass asks this when it finds nothing to distribute; the answer decides between
        // Declined and an empty distribution. Counting the calls lets a test prove that a pass
        // with receipts did not ask.
        hooks.distributeEmpty = [this, distributeEmpty] {
            ++asked;
            return distributeEmpty;
        };
        // Voids get a V after the receipt number, so one list shows both what was handled and in
        // which order.
        hooks.progress = [this](const QString& recnum, bool isVoid) { progress << recnum + (isVoid ? "V" : ""); };
        return runPass(installation(), {kind, body, date, number, last ? std::optional<int>(last->number) : std::nullopt}, hooks);
    }
    // Distributions 1 and 2 of the body already made, so the examples run as number 3.
    static void twoEarlier(TaxKind kind, Body body)
    {
        // Only register rows are made here, without receipts, distribution rows or files. That is
        // enough for 3 to be the next number, and the distribution tables stay empty for the tests
        // that expect a single row.
        addRegister(kind, body, 1, QDate(2018, 2, 1));
        addRegister(kind, body, 2, QDate(2018, 3, 1));
    }
    // Hidden files are listed as well, so a leftover with a dotted name would also break the
    // comparisons of the folder's contents.
    QStringList filesInFolder() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }

    int asked = 0;
    QStringList progress;
};

// One receipt carries municipal and county money, and the municipal pass may take only its own
// part: the 40.00 of the county must show neither in the line nor in the row, and the county stamp
// must stay blank.
TEST_F(DistributionPass, RealEstateMunicipalExampleLine)
{
    twoEarlier(TaxKind::RealEstate, Body::Twp);
    test::addReceipt({.recnum = "201804150003", .control = "4417", .billNo = "  1234", .name = "OWNER'S TRUST", .map = "12-345-678",
                      .amounts = {{"Twp", m(85, 40)}, {"DTwp", -m(1, 71)}, {"S1Face", m(10)}, {"DS1Face", -m(0, 20)}, {"County", m(40)}},
                      .flags = {{"TPayFlag", "D"}, {"CPayFlag", "D"}}});
    const PassResult r = run(TaxKind::RealEstate, Body::Twp, QDate(2018, 4, 15), 3);
    ASSERT_EQ(r.outcome, Outcome::Distributed) << r.detail.toStdString();
    EXPECT_EQ(r.path, path("RE05TwpBoroCity201803.txt"));
    // Twelve amounts follow the map number, in pairs of face and discount: 85.40 with -1.71, then
    // 10.00 with -.20 for the first special tax, then eight zeros. The 20 cents print without a
    // leading zero. Key 201803 is the year 2018 with number 03.
    EXPECT_EQ(bytes(r.path), "\"05\",\"1\",\"4417\",\"  1234\",0,\"201804150003\",\"OWNER'S TRUST\",\"12-345-678\",85.40,-1.71,10.00,-.20,"
                             ".00,.00,.00,.00,.00,.00,.00,.00,\"D\",\"201803\"\r\n");
    // The row holds the municipal amounts only, its key and the other keys blank; the receipt is stamped.
    const db::Row row = *db::selectOne("SELECT * FROM TCDistribution");
    EXPECT_EQ(row.text("CTS"), "T");
    EXPECT_EQ(row.text("Name"), "OWNER'S TRUST");
    EXPECT_EQ(row.money("Twp"), m(85, 40));
    EXPECT_EQ(row.money("County"), Money());
    EXPECT_EQ(row.text("CPayFlag"), " ");
    EXPECT_EQ(row.text("TDisbNum"), "201803");
    // An unused key is six blanks, not null or an empty text; the tests compare with exactly that
    // width.
    EXPECT_EQ(row.text("CDisbNum"), "      ");
    EXPECT_EQ(test::receiptRow("201804150003").text("TDisbNum"), "201803");
    EXPECT_EQ(test::receiptRow("201804150003").text("CDisbNum"), "      ");
    EXPECT_EQ(lastDistribution(TaxKind::RealEstate, Body::Twp)->number, 3);
    EXPECT_EQ(progress, QStringList{"201804150003"});
}

// The receipt is built so that the early flag F and the blank late flags differ. A line that took
// the wrong set would show F after the D and fail.
TEST_F(DistributionPass, RealEstateSchoolExampleLineCarriesLateInstallmentFlagsAndPayor)
{
    twoEarlier(TaxKind::RealEstate, Body::School);
    // Early-billing installment flag F, late ones blank: the line carries the late ones.
    test::addReceipt({.recnum = "201809140007", .control = "4417", .scBillNo = "  2345", .name = "OWNER'S TRUST", .map = "12-345-678",
                      .amounts = {{"School", m(1234, 56)}, {"DSchool", -m(24, 69)}, {"Payment1", m(7)}, {"LatePayment2", m(3)}},
                      .flags = {{"SPayFlag", "D"}, {"Pay1Flag", "F"}},
                      .payor = "OWNER'S TRUST",
                      .checknum = "1042",
                      .columns = {{"PAddr1", "12 MAIN ST"}, {"PCity", "ANYTOWN"}, {"PState", "PA"}, {"PZipCode", "17000"}}});
    const PassResult r = run(TaxKind::RealEstate, Body::School, QDate(2018, 9, 14), 3);
    ASSERT_EQ(r.outcome, Outcome::Distributed) << r.detail.toStdString();
    // Four amounts, four flags and the key are followed by the payor's name and address and the
    // check number. An address part that was not given prints as "", while a blank flag prints as
    // one space. The 3.00 of LatePayment2 is in no field of the line and is checked on the row
    // instead.
    const QByteArray line = "\"05\",\"1\",\"4417\",\"  2345\",0,\"201809140007\",\"OWNER'S TRUST\",\"12-345-678\",1234.56,-24.69,.00,.00,"
                            "\"D\",\" \",\" \",\" \",\"201803\",\"OWNER'S TRUST\",\"12 MAIN ST\",\"\",\"ANYTOWN\",\"PA\",\"17000\",\"1042\"\r\n";
    EXPECT_EQ(bytes(path("RE05School201803.txt")), line);
    // The school row keeps both sets of flags; a live row leaves the early installment amounts at 0.
    const db::Row row = *db::selectOne("SELECT * FROM TCDistribution");
    EXPECT_EQ(row.text("Pay1Flag"), "F");
    EXPECT_EQ(row.money("Payment1"), Money());
    EXPECT_EQ(row.money("LatePayment2"), m(3));
    // The rebuild writes the same bytes: the late flags, not Pay1Flag..Pay3Flag.
    ASSERT_EQ(rebuildFile(installation(), TaxKind::RealEstate, Body::School, 3).outcome, RebuildResult::Outcome::Written);
    EXPECT_EQ(bytes(path("RE05School201803.txt")), line);
}

// County and municipality both run as number 3 on different dates: each body counts for itself, so
// the two registers are prepared separately.
TEST_F(DistributionPass, PerCapitaCountyAndMunicipalExampleLines)
{
    twoEarlier(TaxKind::PerCapita, Body::County);
    twoEarlier(TaxKind::PerCapita, Body::Twp);
    addPCReceiptRow("PCReceipt", {.recnum = "201803150002", .control = "012345", .name = "OWNER'S TRUST",
                                  .amounts = {{"CPerCapita", m(5)}, {"DCPerCapita", -m(0, 10)}, {"COccupation", m(10)}, {"DCOccupation", -m(0, 20)}},
                                  .flags = {{"CPayFlag", "D"}}});
    addPCReceiptRow("PCReceipt", {.recnum = "201804150003", .control = "00012345", .name = "OWNER'S TRUST",
                                  .amounts = {{"TPerCapita", m(10)}, {"DTPerCapita", -m(0, 20)}, {"TOccupation", m(20)}, {"DTOccupation", -m(0, 40)}},
                                  .flags = {{"TPayFlag", "D"}}});
    ASSERT_EQ(run(TaxKind::PerCapita, Body::County, QDate(2018, 3, 15), 3).outcome, Outcome::Distributed);
    ASSERT_EQ(run(TaxKind::PerCapita, Body::Twp, QDate(2018, 4, 15), 3).outcome, Outcome::Distributed);
    // The county line has two pairs of amounts, per capita 5.00 with -.10 and occupation 10.00
    // with -.20. The bill number was not set above and comes from the helper's default.
    EXPECT_EQ(bytes(path("PC05County201803.txt")),
              "\"05\",\"1\",\"012345\",\"  1234\",0,\"201803150002\",\"OWNER'S TRUST\",5.00,-.10,10.00,-.20,\"D\",\"201803\"\r\n");
    // The municipal line has a third pair between per capita and occupation, here .00,.00.
    // Dropping it when it is zero would shift every later field.
    EXPECT_EQ(bytes(path("PC05TwpBoroCity201803.txt")),
              "\"05\",\"1\",\"00012345\",\"  1234\",0,\"201804150003\",\"OWNER'S TRUST\",10.00,-.20,.00,.00,20.00,-.40,\"D\",\"201803\"\r\n");
    // A distribution row belongs to one body: CTS is C, the county key is set, and the municipal
    // key stays at six blanks although the municipality also ran.
    EXPECT_EQ(count("SELECT count(*) FROM PCDistribution WHERE CTS = 'C' AND CDisbNum = '201803' AND TDisbNum = '      '"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM PCReceipt WHERE TDisbNum = '201803'"), 1);
}

// The mask is tried on a single row without a database or file, then the text rules on a whole
// pass. Zero prints as .00, amounts below one lose their leading zero even when negative, and
// 1234567.50 gets no thousands separator.
TEST_F(DistributionPass, AmountsGoThroughTheFileMask)
{
    const PassSpec& spec = passSpec(TaxKind::PerCapita, Body::County);
    const struct {
        Money amount;
        const char* printed;
    } cases[] = {{Money(), ".00"}, {m(0, 50), ".50"}, {m(12, 30), "12.30"}, {-m(1, 25), "-1.25"}, {-m(0, 40), "-.40"},
                 {m(1234567, 50), "1234567.50"}};
    for (const auto& c : cases) {
        db::Row row;
        row.set("CPerCapita", c.amount.toVariant());
        // Splitting at every comma works only because nothing in this row contains one. Seven
        // fields come before the amounts, from the district to the name, so index 7 is the first
        // amount.
        const QStringList fields = fileLine(spec, "05", "1", row, db::Row()).split(',');
        EXPECT_EQ(fields.value(7), c.printed) << c.printed;
    }
    // Commas and apostrophes stand unchanged inside the quotes, a quote is doubled; the text is Windows-1252.
    addPCReceiptRow("PCReceipt", {.recnum = "201803150002", .name = "O'NEIL, \"DOC\" JOSÉ", .amounts = {{"CPerCapita", m(5)}},
                                  .flags = {{"CPayFlag", "F"}}});
    // Number 1 is already registered, so the pass below runs as number 2 and the key reads 201802.
    addRegister(TaxKind::PerCapita, Body::County, 1, QDate(2018, 2, 1));
    ASSERT_EQ(run(TaxKind::PerCapita, Body::County, QDate(2018, 3, 15), 2).outcome, Outcome::Distributed);
    // É must come out as the single byte C9, not as the two bytes of UTF-8. In the literal the
    // escape has to be followed by a character that is no hex digit, or the compiler would read it
    // as part of the escape.
    EXPECT_TRUE(bytes(path("PC05County201802.txt")).contains(",\"O'NEIL, \"\"DOC\"\" JOS\xC9\",5.00,.00,.00,.00,\"F\",\"201802\"\r\n"));
    // Doubled quotes and the code page concern the file only; the row keeps the name as it was
    // entered.
    EXPECT_EQ(db::scalar("SELECT Name FROM PCDistribution").toString(), "O'NEIL, \"DOC\" JOSÉ");
}

// Receipts are bounded by their number, whose first eight digits are a date: for March 15 the
// highest one taken is 201803159999. Voids follow a different rule in each tax kind, which is why
// both kinds run here on the same date.
TEST_F(DistributionPass, BoundsRealEstateVoidsByVoidDatePerCapitaVoidsByReceiptNumber)
{
    // Entered on the distribution date: in, whatever the date credited; the next day: out.
    test::addReceipt({.recnum = "201803159999", .rDate = {2018, 3, 20}, .amounts = {{"County", m(1)}}, .flags = {{"CPayFlag", "F"}}});
    // Credited on March 1 but numbered on the 16th, so it lies above the bound and stays out.
    // Together with the receipt before it, this fails if the pass goes by the credited date.
    test::addReceipt({.recnum = "201803160001", .rDate = {2018, 3, 1}, .amounts = {{"County", m(2)}}, .flags = {{"CPayFlag", "F"}}});
    // Voided on the date: in; voided the next day: out (both receipts themselves are in).
    test::addReceipt({.recnum = "201803010001", .amounts = {{"County", m(3)}}, .flags = {{"CPayFlag", "F"}}});
    test::addReceipt({.recnum = "201803010002", .amounts = {{"County", m(4)}}, .flags = {{"CPayFlag", "F"}}});
    ASSERT_EQ(taxbill::voidReceipt("201803010001", "WRONG BILL", QDate(2018, 3, 15), "2018").outcome, taxbill::VoidResult::Outcome::Voided);
    // The receipt itself is from March 1 and gets its live row; only its void, dated one day after
    // the distribution, is left out.
    ASSERT_EQ(taxbill::voidReceipt("201803010002", "WRONG BILL", QDate(2018, 3, 16), "2018").outcome, taxbill::VoidResult::Outcome::Voided);
    // A receipt that paid no county share is not the county's.
    test::addReceipt({.recnum = "201803010003", .amounts = {{"Twp", m(5)}}, .flags = {{"TPayFlag", "F"}}});

    ASSERT_EQ(run(TaxKind::RealEstate, Body::County, QDate(2018, 3, 15), 1).outcome, Outcome::Distributed);
    // The rows are read in receipt order, so the comparison does not depend on the order in which
    // the pass stored them.
    const QStringList recnums = [] {
        QStringList l;
        for (const db::Row& r : db::select("SELECT Recnum FROM TCDistribution ORDER BY Recnum"))
            l << r.text("Recnum");
        return l;
    }();
    // Three of the five receipts are taken. Missing are 201803160001, above the bound, and
    // 201803010003, which paid only the municipality.
    EXPECT_EQ(recnums, (QStringList{"201803010001", "201803010002", "201803159999"}));
    EXPECT_EQ(db::scalar("SELECT Recnum FROM TCVoidDistribution").toString(), "201803010001");
    EXPECT_EQ(count("SELECT count(*) FROM TCVoidDistribution"), 1);

    // Per capita: a void is taken with the receipt it voids, however late the void.
    addVoidedPCReceipt({.recnum = "201803150005", .amounts = {{"SPerCapita", m(5)}}, .flags = {{"SPayFlag", "F"}}});
    // This number is above the bound, so the receipt stays out.
    addVoidedPCReceipt({.recnum = "201803160001", .amounts = {{"SPerCapita", m(6)}}, .flags = {{"SPayFlag", "F"}}});
    ASSERT_EQ(run(TaxKind::PerCapita, Body::School, QDate(2018, 3, 15), 1).outcome, Outcome::Distributed);
    EXPECT_EQ(count("SELECT count(*) FROM PCDistribution WHERE Recnum = '201803150005'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM PCVoidDistribution WHERE Recnum = '201803150005'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM PCDistribution WHERE Recnum = '201803160001'"), 0);
}

// A receipt voided before it was ever distributed is still reported twice, once as paid and once
// as taken back, so that the two lines cancel out in the body's total.
TEST_F(DistributionPass, VoidedUndistributedReceiptGivesLiveLineThenNegativeVoidLine)
{
    test::addReceipt({.recnum = "201803100001", .billNo = "     9", .amounts = {{"County", m(100)}, {"DCounty", -m(2)}},
                      .flags = {{"CPayFlag", "D"}}});
    test::addReceipt({.recnum = "201803100002", .billNo = "    10", .amounts = {{"County", m(50)}}, .flags = {{"CPayFlag", "F"}}});
    ASSERT_EQ(taxbill::voidReceipt("201803100001", "BAD CHECK", QDate(2018, 3, 12), "2018").outcome, taxbill::VoidResult::Outcome::Voided);
    ASSERT_EQ(run(TaxKind::RealEstate, Body::County, QDate(2018, 3, 15), 1).outcome, Outcome::Distributed);
    const QByteArray file = bytes(path("RE05County201801.txt"));
    // Splitting at LF leaves the CR at the end of each piece, which is why the expected texts
    // below end in \r.
    const QList<QByteArray> lines = file.split('\n');
    ASSERT_EQ(lines.size(), 4);  // three lines and the empty rest after the last CR LF
    EXPECT_TRUE(lines[0].startsWith("\"05\",\"1\",\"00001001\",\"     9\",0,\"201803100001\"")) << lines[0].constData();
    EXPECT_TRUE(lines[0].contains(",100.00,-2.00,.00,.00,.00,.00,\"D\",\"201801\"\r"));
    EXPECT_TRUE(lines[1].contains("\"    10\",0,\"201803100002\""));
    // The void's line repeats the receipt with each sign turned: 100.00 and -2.00 become -100.00
    // and 2.00. Flag and key are the same as on the live line.
    EXPECT_TRUE(lines[2].contains("\"201803100001\"") && lines[2].contains(",-100.00,2.00,.00,.00,.00,.00,\"D\",\"201801\"\r"))
        << lines[2].constData();
    EXPECT_EQ(test::receiptRow("201803100001").text("CDisbNum"), "201801");
    // The void's own record is stamped too, not just the receipt, so both show that they went out
    // under 201801.
    EXPECT_EQ(db::scalar("SELECT CDisbNum FROM TCVoidReceipt").toString(), "201801");
    // Live receipts come first and voids after them: the void of the first receipt is reported
    // after the second receipt, not next to its own.
    EXPECT_EQ(progress, (QStringList{"201803100001", "201803100002", "201803100001V"}));
}

// Running a number again adds the receipts that have come in since, but the file is written from
// all rows of the number, old and new. A file with just the new rows would lose what the first run
// reported.
TEST_F(DistributionPass, RerunFileHoldsEveryRowOfItsNumber)
{
    test::addReceipt({.recnum = "201803150001", .amounts = {{"County", m(1)}}, .flags = {{"CPayFlag", "F"}}});
    ASSERT_EQ(run(TaxKind::RealEstate, Body::County, QDate(2018, 3, 15), 1).outcome, Outcome::Distributed);
    const QByteArray first = bytes(path("RE05County201801.txt"));
    test::addReceipt({.recnum = "201803180001", .amounts = {{"County", m(2)}}, .flags = {{"CPayFlag", "F"}}});
    ASSERT_EQ(run(TaxKind::RealEstate, Body::County, QDate(2018, 3, 20), 1).outcome, Outcome::Distributed);
    const QByteArray both = bytes(path("RE05County201801.txt"));
    // The first run's bytes stand unchanged at the front, with the new receipt's line after them;
    // two line feeds mean two rows.
    EXPECT_TRUE(both.startsWith(first));
    EXPECT_EQ(both.count('\n'), 2);
    // A re-run moves the date of the existing register row from March 15 to March 20 and adds no
    // second row.
    EXPECT_EQ(lastDistribution(TaxKind::RealEstate, Body::County)->date, QDate(2018, 3, 20));
    EXPECT_EQ(count("SELECT count(*) FROM tbl_DisbDates"), 1);
    // An empty re-run, let go on, keeps every line of the number.
    EXPECT_EQ(run(TaxKind::RealEstate, Body::County, QDate(2018, 3, 21), 1).outcome, Outcome::Distributed);
    // Three passes have run, and only the last found nothing new, so the question was put once.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(bytes(path("RE05County201801.txt")), both);
    // The rebuild agrees byte for byte.
    ASSERT_EQ(rebuildFile(installation(), TaxKind::RealEstate, Body::County, 1).outcome, RebuildResult::Outcome::Written);
    EXPECT_EQ(bytes(path("RE05County201801.txt")), both);
}

// Fault: a line break stored in a name or a payor went raw into the file,
// the one written by the pass and the one written again alike.
TEST_F(DistributionPass, AStoredLineBreakOrTabLeavesEveryRowOnItsLine)
{
    // Each control character becomes one blank and none is dropped: LF gives one blank, CR LF
    // gives two, a tab gives one. That makes "DOE JOHN  JR X" with two blanks before JR.
    test::addReceipt({.recnum = "201803150001", .name = "DOE\nJOHN\r\nJR\tX", .amounts = {{"School", m(1)}},
                      .flags = {{"SPayFlag", "F"}}, .payor = "PAYOR\r\nTWO"});
    test::addReceipt({.recnum = "201803150002", .amounts = {{"School", m(2)}}, .flags = {{"SPayFlag", "F"}}});
    ASSERT_EQ(run(TaxKind::RealEstate, Body::School, QDate(2018, 3, 15), 1).outcome, Outcome::Distributed);
    const QString file = path("RE05School201801.txt");
    const QByteArray made = bytes(file);
    // The three counts belong together: two CR LF pairs, and no further CR or LF anywhere, so the
    // only breaks left are the ones that end the two rows.
    EXPECT_EQ(made.count("\r\n"), 2);
    EXPECT_EQ(made.count('\n'), 2);
    EXPECT_EQ(made.count('\r'), 2);
    EXPECT_FALSE(made.contains('\t'));
    EXPECT_TRUE(made.contains(",\"DOE JOHN  JR X\",")) << made.constData();
    EXPECT_TRUE(made.contains(",\"PAYOR  TWO\",")) << made.constData();
    // The file is removed first, so the comparison can only succeed on one that the rebuild has
    // really written.
    QFile::remove(file);
    ASSERT_EQ(rebuildFile(installation(), TaxKind::RealEstate, Body::School, 1).outcome, RebuildResult::Outcome::Written);
    EXPECT_EQ(bytes(file), made);
}

// With no receipts at all the outcome hangs on the answer. Declined leaves the folder and register
// untouched, so the number is still free for the second run.
TEST_F(DistributionPass, EmptyDistributionDeclinedWritesNothingAcceptedWritesEmptyFile)
{
    EXPECT_EQ(run(TaxKind::PerCapita, Body::Twp, QDate(2018, 3, 15), 1, false).outcome, Outcome::Declined);
    EXPECT_TRUE(filesInFolder().isEmpty());
    EXPECT_FALSE(lastDistribution(TaxKind::PerCapita, Body::Twp));
    EXPECT_EQ(run(TaxKind::PerCapita, Body::Twp, QDate(2018, 3, 15), 1, true).outcome, Outcome::Distributed);
    EXPECT_EQ(bytes(path("PC05TwpBoroCity201801.txt")), "");
    // An empty distribution that was accepted uses up its number like any other.
    EXPECT_EQ(lastDistribution(TaxKind::PerCapita, Body::Twp)->number, 1);
    EXPECT_EQ(asked, 2);
}

// A pass has to be all or nothing. The test prepares a re-run of number 1, so there is an older
// register date and an older file that a half-finished pass could damage, and then makes it fail
// at the second receipt.
TEST_F(DistributionPass, FailureMidPassLeavesRowsStampsRegisterAndFileAsTheyWere)
{
    test::addReceipt({.recnum = "201803150001", .amounts = {{"County", m(1)}}, .flags = {{"CPayFlag", "F"}}});
    test::addReceipt({.recnum = "201803150002", .amounts = {{"County", m(2)}}, .flags = {{"CPayFlag", "F"}}});
    addRegister(TaxKind::RealEstate, Body::County, 1, QDate(2018, 3, 1));
    // The content is deliberately unlike any real line, so even a replacement by a correct file
    // would be noticed.
    write(path("RE05County201801.txt"), "the file of the first run\r\n");
    // The stamp of the second receipt fails, after the first receipt's row and stamp.
    test::createRefusingTrigger("CREATE TRIGGER fail_stamp BEFORE UPDATE OF CDisbNum ON TCReceipt WHEN NEW.Recnum = '201803150002' "
             "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");

    const PassResult r = run(TaxKind::RealEstate, Body::County, QDate(2018, 3, 15), 1);
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_FALSE(r.detail.isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM TCDistribution"), 0);
    // The first receipt had been stamped before the failure, so a count of 0 shows that its stamp
    // was taken back as well.
    EXPECT_EQ(count("SELECT count(*) FROM TCReceipt WHERE trim(CDisbNum) <> ''"), 0);
    // The re-run would have moved the date to March 15; it still reads March 1.
    EXPECT_EQ(lastDistribution(TaxKind::RealEstate, Body::County)->date, QDate(2018, 3, 1));
    EXPECT_EQ(bytes(path("RE05County201801.txt")), "the file of the first run\r\n");
    // The old file must also be the only one, so no half-written file stays behind under another
    // name.
    EXPECT_EQ(filesInFolder(), QStringList{"RE05County201801.txt"});

    // A file that cannot be written is a failure of the whole pass too.
    test::dropRefusingTrigger("fail_stamp");
    // A directory under the file's name makes the write fail. The trigger is gone by now, so the
    // file alone causes this failure, and the rows and register entry of number 2 must not survive
    // it.
    QDir().mkpath(path("RE05County201802.txt"));
    EXPECT_EQ(run(TaxKind::RealEstate, Body::County, QDate(2018, 3, 15), 2).outcome, Outcome::Failed);
    EXPECT_EQ(count("SELECT count(*) FROM TCDistribution"), 0);
    EXPECT_EQ(lastDistribution(TaxKind::RealEstate, Body::County)->number, 1);
}

// The caller passes the last number it has seen, and the pass compares it with the register before
// doing anything. Without this, two windows could give out the same number or stamp receipts under
// a reversed one.
TEST_F(DistributionPass, RegisterChangedSinceTheWindowReadItWritesNothing)
{
    test::addReceipt({.recnum = "201803150001", .amounts = {{"County", m(1)}}, .flags = {{"CPayFlag", "F"}}});
    // The window read "no distribution yet"; another window has since made number 1.
    addRegister(TaxKind::RealEstate, Body::County, 1, QDate(2018, 3, 1));
    // The expected last number is given as none, while the register now holds 1. Calling runPass
    // directly is necessary, since run() would read the new state.
    PassResult r = runPass(installation(), {TaxKind::RealEstate, Body::County, QDate(2018, 3, 15), 1, std::nullopt}, {});
    EXPECT_EQ(r.outcome, Outcome::RegisterChanged);
    // Or the window read 2, which has since been reversed: a "re-run" of 2 would stamp under a number the register lacks.
    r = runPass(installation(), {TaxKind::RealEstate, Body::County, QDate(2018, 3, 15), 2, 2}, {});
    EXPECT_EQ(r.outcome, Outcome::RegisterChanged);
    EXPECT_EQ(count("SELECT count(*) FROM TCDistribution"), 0);
    // The single row is the one the test added itself.
    EXPECT_EQ(count("SELECT count(*) FROM tbl_DisbDates"), 1);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(DistributionPass, MissingFolderIsNamedAndNeverCreated)
{
    // The folder is removed after the fixture has set it up, so everything but the folder is in
    // order.
    QDir(folder()).removeRecursively();
    const PassResult r = run(TaxKind::RealEstate, Body::County, QDate(2018, 3, 15), 1);
    EXPECT_EQ(r.outcome, Outcome::FolderMissing);
    // The detail is the folder's path in the platform's own notation.
    EXPECT_EQ(r.detail, QDir::toNativeSeparators(folder()));
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_FALSE(lastDistribution(TaxKind::RealEstate, Body::County));
    // Number 1 was never registered either, yet the answer is FolderMissing: the rebuild looks at
    // the folder before it looks for the number.
    EXPECT_EQ(rebuildFile(installation(), TaxKind::RealEstate, Body::County, 1).outcome, RebuildResult::Outcome::FolderMissing);
}

// A reversal undoes the last number of one body and one tax kind: its rows, its stamps, its
// register entry and its file. The per capita distribution with the same key 201803 is there to
// show that the other kind keeps all four.
TEST_F(DistributionPass, ReversalOfThreeLeavesTwo)
{
    // Round n takes the receipt of March 10 + n: 201803110001 goes out under 1, 201803120001 under
    // 2 and 201803130001 under 3. Each number therefore has exactly one row.
    for (int n = 1; n <= 3; ++n) {
        test::addReceipt({.recnum = QString("2018031%1").arg(n) + "0001", .amounts = {{"County", m(n)}}, .flags = {{"CPayFlag", "F"}}});
        ASSERT_EQ(run(TaxKind::RealEstate, Body::County, QDate(2018, 3, 10 + n), n).outcome, Outcome::Distributed);
    }
    // A per capita distribution of the same number is another kind's.
    addPCReceiptRow("PCReceipt", {.recnum = "201803130001", .amounts = {{"CPerCapita", m(5)}}, .flags = {{"CPayFlag", "F"}}});
    addRegister(TaxKind::PerCapita, Body::County, 1, QDate(2018, 3, 1));
    addRegister(TaxKind::PerCapita, Body::County, 2, QDate(2018, 3, 2));
    ASSERT_EQ(run(TaxKind::PerCapita, Body::County, QDate(2018, 3, 13), 3).outcome, Outcome::Distributed);

    // The last argument is the number the window shows. It must still be the last one in the
    // register, or nothing is reversed.
    const ReversalResult r = reverseLastDistribution(installation(), TaxKind::RealEstate, Body::County, 3);
    ASSERT_EQ(r.outcome, ReversalResult::Outcome::Reversed) << r.detail.toStdString();
    EXPECT_EQ(lastDistribution(TaxKind::RealEstate, Body::County)->number, 2);
    EXPECT_EQ(count("SELECT count(*) FROM TCDistribution WHERE CDisbNum = '201803'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM TCDistribution"), 2);
    // The receipt's key goes back to six blanks, which makes it available to a later pass; the
    // receipt of number 2 keeps its stamp.
    EXPECT_EQ(test::receiptRow("201803130001").text("CDisbNum"), "      ");
    EXPECT_EQ(test::receiptRow("201803120001").text("CDisbNum"), "201802");
    EXPECT_FALSE(QFileInfo::exists(path("RE05County201803.txt")));
    EXPECT_TRUE(QFileInfo::exists(path("RE05County201802.txt")));
    EXPECT_EQ(count("SELECT count(*) FROM PCDistribution WHERE CDisbNum = '201803'"), 1);
    EXPECT_TRUE(QFileInfo::exists(path("PC05County201803.txt")));
    EXPECT_EQ(lastDistribution(TaxKind::PerCapita, Body::County)->number, 3);

    // The window still showing 03 is told the register moved on; nothing changes.
    EXPECT_EQ(reverseLastDistribution(installation(), TaxKind::RealEstate, Body::County, 3).outcome, ReversalResult::Outcome::RegisterChanged);
    // A file already gone is no obstacle.
    QFile::remove(path("RE05County201802.txt"));
    EXPECT_EQ(reverseLastDistribution(installation(), TaxKind::RealEstate, Body::County, 2).outcome, ReversalResult::Outcome::Reversed);
    // Distributing again restores the same rows and file.
    ASSERT_EQ(run(TaxKind::RealEstate, Body::County, QDate(2018, 3, 13), 2).outcome, Outcome::Distributed);
    // After 3 and 2 were reversed, the receipts of March 12 and 13 are both undistributed. The new
    // number 2 runs up to March 13 and takes both, hence two rows.
    EXPECT_EQ(count("SELECT count(*) FROM TCDistribution WHERE CDisbNum = '201802'"), 2);
}

TEST_F(DistributionPass, ReversalWhoseFileCannotBeRemovedChangesNothing)
{
    test::addReceipt({.recnum = "201803150001", .amounts = {{"County", m(1)}}, .flags = {{"CPayFlag", "F"}}});
    ASSERT_EQ(run(TaxKind::RealEstate, Body::County, QDate(2018, 3, 15), 1).outcome, Outcome::Distributed);
    // Something that is no file stands under the file's name.
    QFile::remove(path("RE05County201801.txt"));
    // The directory holds another one, so it is not empty and cannot be removed as an empty
    // directory either.
    QDir().mkpath(path("RE05County201801.txt") + "/held");
    const ReversalResult r = reverseLastDistribution(installation(), TaxKind::RealEstate, Body::County, 1);
    EXPECT_EQ(r.outcome, ReversalResult::Outcome::FileNotRemoved);
    EXPECT_EQ(count("SELECT count(*) FROM TCDistribution"), 1);
    // Rows, stamp and register entry all stay, so the reversal can be tried again once the file is
    // out of the way.
    EXPECT_EQ(test::receiptRow("201803150001").text("CDisbNum"), "201801");
    EXPECT_EQ(lastDistribution(TaxKind::RealEstate, Body::County)->number, 1);
}

// A rebuild may replace a file only when it has read everything it needs. An unknown number
// creates no file, and a failed read leaves the existing one alone.
TEST_F(DistributionPass, RebuildOfUnknownNumberOrFailingReadLeavesOldFile)
{
    EXPECT_EQ(rebuildFile(installation(), TaxKind::PerCapita, Body::County, 4).outcome, RebuildResult::Outcome::NoSuchDistribution);
    EXPECT_TRUE(filesInFolder().isEmpty());

    addPCReceiptRow("PCReceipt", {.recnum = "201803150002", .amounts = {{"CPerCapita", m(5)}}, .flags = {{"CPayFlag", "F"}}});
    ASSERT_EQ(run(TaxKind::PerCapita, Body::County, QDate(2018, 3, 15), 1).outcome, Outcome::Distributed);
    const QByteArray before = bytes(path("PC05County201801.txt"));
    // Renaming the table makes reading the voids fail, although the live rows of the number can
    // still be read. A file without its voids would be wrong, so the whole rebuild fails.
    db::exec("ALTER TABLE PCVoidDistribution RENAME TO PCVoidDistributionGone");
    const RebuildResult r = rebuildFile(installation(), TaxKind::PerCapita, Body::County, 1);
    EXPECT_EQ(r.outcome, RebuildResult::Outcome::Failed);
    EXPECT_EQ(bytes(path("PC05County201801.txt")), before);
    EXPECT_EQ(filesInFolder(), QStringList{"PC05County201801.txt"});
}

} // namespace

namespace {

// The fields of each line as an RFC 4180 reader splits them: a comma inside
// quotes, or a doubled quote, does not end a field. A line a reader cannot
// split counts -1: a quote inside an unquoted field, a quote that closes its
// field before anything but a comma or the line's end (an undoubled quote
// inside a quoted field), or a quoted field the line does not close.
std::vector<int> fieldsPerLine(const QByteArray& file)
{
    std::vector<int> counts;
    // Cutting at LF first presumes that no field holds a line break, which the pass ensures by
    // writing blanks for them. The empty rest after the last line end is skipped below.
    for (QByteArray line : file.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // QuoteInQuoted means that a quote was seen inside a quoted field and the next character
        // decides: another quote is text, a comma ends the field, and anything else is an error.
        enum class At { FieldStart, Unquoted, Quoted, QuoteInQuoted } at = At::FieldStart;
        // Counting starts at 1 because n separating commas make n + 1 fields.
        int fields = 1;
        bool malformed = false;
        for (qsizetype i = 0; i < line.size() && !malformed; ++i) {
            const char c = line[i];
            switch (at) {
            case At::FieldStart:
            case At::Unquoted:
                if (c == ',') {
                    ++fields;
                    at = At::FieldStart;
                } else if (c == '"') {
                    // The state has to be tested before the next line changes it: a quote is fine
                    // at the start of a field but not after unquoted text.
                    malformed = at == At::Unquoted;
                    at = At::Quoted;
                } else {
                    at = At::Unquoted;
                }
                break;
            case At::Quoted:
                if (c == '"')
                    at = At::QuoteInQuoted;
                break;
            case At::QuoteInQuoted:
                if (c == '"') {
                    at = At::Quoted;   // doubled: one quote of the text
                } else if (c == ',') {
                    ++fields;
                    at = At::FieldStart;
                } else {
                    malformed = true;
                }
                break;
            }
        }
        // A line may end in QuoteInQuoted, since that is a quoted field properly closed. Ending in
        // Quoted means the closing quote is absent. For example, "a""b",c counts 2 and "a"b",c
        // counts -1.
        counts.push_back(malformed || at == At::Quoted ? -1 : fields);
    }
    return counts;
}

} // namespace

// Quotes are put into every kind of text the lines carry: name, map number, payor and address. The
// same two receipts go to county and school, so both line layouts are covered.
TEST_F(DistributionPass, QuotesInNamesAreDoubledAndACharacterOutsideTheCodePageIsOneQuestionMark)
{
    const QString name = "SMITH \"BUD\" JOHN";
    for (const char* recnum : {"201803150001", "201803150002"})
        test::addReceipt({.recnum = recnum, .control = "4417", .billNo = "  1234", .scBillNo = "  2345", .name = name,
                          .map = "12-\"A\"-3",
                          .amounts = {{"County", m(10)}, {"School", m(20)}},
                          .flags = {{"CPayFlag", "F"}, {"SPayFlag", "F"}},
                          .payor = recnum == QString("201803150001") ? name : QString::fromUtf8("JOS\u00c9 \U0001F600 SMITH"),
                          .checknum = "7",
                          .columns = {{"PAddr1", "12 \"A\" ST, APT 3"}, {"PCity", "ANYTOWN"}, {"PState", "PA"}, {"PZipCode", "17000"}}});
    ASSERT_EQ(run(TaxKind::RealEstate, Body::County, QDate(2018, 3, 15), 1).outcome, Outcome::Distributed);
    ASSERT_EQ(run(TaxKind::RealEstate, Body::School, QDate(2018, 3, 15), 1).outcome, Outcome::Distributed);

    const QByteArray county = bytes(path("RE05County201801.txt"));
    EXPECT_EQ(county, "\"05\",\"1\",\"4417\",\"  1234\",0,\"201803150001\",\"SMITH \"\"BUD\"\" JOHN\",\"12-\"\"A\"\"-3\",10.00,.00,.00,.00,"
                      ".00,.00,\"F\",\"201801\"\r\n"
                      "\"05\",\"1\",\"4417\",\"  1234\",0,\"201803150002\",\"SMITH \"\"BUD\"\" JOHN\",\"12-\"\"A\"\"-3\",10.00,.00,.00,.00,"
                      ".00,.00,\"F\",\"201801\"\r\n");
    const QByteArray school = bytes(path("RE05School201801.txt"));
    // The emoji takes two UTF-16 units in a QString but must give a single question mark. É exists
    // in the code page and stays one byte, C9.
    EXPECT_EQ(school, "\"05\",\"1\",\"4417\",\"  2345\",0,\"201803150001\",\"SMITH \"\"BUD\"\" JOHN\",\"12-\"\"A\"\"-3\",20.00,.00,.00,.00,"
                      "\"F\",\" \",\" \",\" \",\"201801\",\"SMITH \"\"BUD\"\" JOHN\",\"12 \"\"A\"\" ST, APT 3\",\"\",\"ANYTOWN\",\"PA\",\"17000\",\"7\"\r\n"
                      "\"05\",\"1\",\"4417\",\"  2345\",0,\"201803150002\",\"SMITH \"\"BUD\"\" JOHN\",\"12-\"\"A\"\"-3\",20.00,.00,.00,.00,"
                      "\"F\",\" \",\" \",\" \",\"201801\",\"JOS\xC9 ? SMITH\",\"12 \"\"A\"\" ST, APT 3\",\"\",\"ANYTOWN\",\"PA\",\"17000\",\"7\"\r\n");
    // County: 8 leading fields, 6 amounts, flag and key make 16. School: 8 fields, 4 amounts, 4
    // flags, the key and 7 for payor and check make 24. The comma in "ST, APT 3" must not add one.
    EXPECT_EQ(fieldsPerLine(county), (std::vector<int>{16, 16}));
    EXPECT_EQ(fieldsPerLine(school), (std::vector<int>{24, 24}));

    // The rebuilt files are the same bytes.
    ASSERT_EQ(rebuildFile(installation(), TaxKind::RealEstate, Body::County, 1).outcome, RebuildResult::Outcome::Written);
    ASSERT_EQ(rebuildFile(installation(), TaxKind::RealEstate, Body::School, 1).outcome, RebuildResult::Outcome::Written);
    EXPECT_EQ(bytes(path("RE05County201801.txt")), county);
    EXPECT_EQ(bytes(path("RE05School201801.txt")), school);
}

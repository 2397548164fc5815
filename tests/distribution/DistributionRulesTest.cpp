// The distribution number, its key and file names, the checks of the
// Distribute Receipts window, the register, and the bodies the windows offer.
#include "distribution/DistributionFixture.h"
#include "distribution/FormBase.h"
#include "distribution/Run.h"
#include "support/ScriptedMessages.h"
#include "support/StoredDistrict.h"

using namespace distribution;
using test::m;

namespace {

// Adds nothing to the shared fixture; it gives these tests their own suite name and the same fresh
// database and folder.
class DistributionRules : public test::DistributionTest {};

TEST_F(DistributionRules, KeyAndFileNamesOfDistributionThree)
{
    // The key is the four-digit year with the number padded to two digits, and the file name is
    // tax kind, district, body and key in one piece. The municipal body is written TwpBoroCity
    // there.
    EXPECT_EQ(distributionKey("2018", 3), "201803");
    EXPECT_EQ(fileName(TaxKind::RealEstate, "05", Body::County, "201803"), "RE05County201803.txt");
    EXPECT_EQ(fileName(TaxKind::RealEstate, "05", Body::Twp, "201803"), "RE05TwpBoroCity201803.txt");
    EXPECT_EQ(fileName(TaxKind::PerCapita, "05", Body::School, "201803"), "PC05School201803.txt");
    // The highest receipt number of the day: the date as eight digits, then 9999.
    EXPECT_EQ(receiptNumberBound(QDate(2018, 3, 15)), "201803159999");
    // The key's year is the installation's own Millfile row, the folder's the run's tax year.
    db::exec("UPDATE Millfile SET TaxYear = '2019' WHERE District = '00'");
    // The installation is loaded after the update, so it has seen 2019 on the county's row 00 and
    // must still form its keys with 2018.
    const Installation in = installation();
    EXPECT_EQ(in.key(3), "201803");
    EXPECT_EQ(in.filePath(TaxKind::PerCapita, Body::Twp, 12), folder() + "/PC05TwpBoroCity201812.txt");
    EXPECT_EQ(in.schoolId, "94110");
}

TEST_F(DistributionRules, NumbersAreWholeFromOneTo99)
{
    using S = NumberEntry::Status;
    // Text that is no number at all is kept apart from a number that cannot be used: "1-" is
    // NotNumeric, while "-1" and "1.5" are OutOfRange. Surrounding blanks and a leading zero are
    // accepted, and the number stays 0 unless the status is Valid.
    const struct {
        const char* typed;
        S status;
        int number;
    } cases[] = {
        {"", S::Empty, 0},       {"  ", S::Empty, 0},       {"A1", S::NotNumeric, 0}, {"1-", S::NotNumeric, 0},
        {"0", S::OutOfRange, 0}, {"-1", S::OutOfRange, 0},  {"1.5", S::OutOfRange, 0}, {"100", S::OutOfRange, 0},
        {"3", S::Valid, 3},      {"03", S::Valid, 3},       {" 7 ", S::Valid, 7},      {"99", S::Valid, 99},
    };
    for (const auto& c : cases) {
        const NumberEntry e = readNumber(c.typed);
        EXPECT_EQ(e.status, c.status) << c.typed;
        EXPECT_EQ(e.number, c.number) << c.typed;
    }
}

TEST_F(DistributionRules, ChecksAgainstLastDistributionSevenOfMarch15)
{
    // With 7 as the last number, only 7 (a re-run) and 8 (the next) can pass, and the date may
    // equal March 15 but not precede it.
    const std::optional<RegisterEntry> last = RegisterEntry{7, QDate(2018, 3, 15)};
    const auto check = [&](const char* date, const char* number) { return checkEntry(Body::County, date, number, last); };

    EntryCheck c = check("03/15/2018", "7");
    EXPECT_TRUE(c.passed());
    EXPECT_EQ(c.numberText, "07");
    EXPECT_EQ(check("03/15/2018", "8").numberText, "08");
    // One below, one too far ahead, no number and zero all get the same message, and the focus is
    // sent to the number field.
    for (const char* refused : {"6", "9", "A1", "0"}) {
        c = check("03/15/2018", refused);
        EXPECT_EQ(c.failure, "Invalid County Distribution Number") << refused;
        EXPECT_EQ(c.title, "Enter Distribution Number");
        EXPECT_EQ(c.focus, EntryCheck::Field::Number);
    }
    c = check("03/14/2018", "8");
    EXPECT_EQ(c.failure, "County Distribution Date Must Later Than Previous Distribution Date");
    EXPECT_EQ(c.focus, EntryCheck::Field::Date);
    // The date comes back padded to two-digit month and day. March 5 lies before the last
    // distribution, so only the text is looked at here.
    c = check("3/5/2018", "8");
    EXPECT_EQ(c.dateText, "03/05/2018");
    // The date has the right form but February has no 30th, so it is refused as invalid before the
    // order of dates matters.
    c = check("02/30/2018", "8");
    EXPECT_EQ(c.failure, "County Distribution Date Must Be A Valid Date");
    EXPECT_EQ(c.title, "Enter Distribution Date");

    // Without any distribution the first must be 1.
    EXPECT_EQ(checkEntry(Body::Twp, "03/15/2018", "2", std::nullopt).failure, "First Twp/Boro/City Distribution Number Must Be 1");
    EXPECT_TRUE(checkEntry(Body::School, "03/15/2018", "01", std::nullopt).passed());
    // The proposal is the last number plus one with two digits, or 01 when there is none.
    EXPECT_EQ(proposedNumber(std::nullopt), "01");
    EXPECT_EQ(proposedNumber(last), "08");
}

TEST_F(DistributionRules, AfterNinetyNineNoNumberIsProposedOrAccepted)
{
    const std::optional<RegisterEntry> last = RegisterEntry{99, QDate(2018, 3, 15)};
    EXPECT_EQ(proposedNumber(last), "");
    // Even an empty or plainly wrong entry gets the message that 99 is used up, since no other
    // number could help the user.
    for (const char* typed : {"100", "", "1"}) {
        const EntryCheck c = checkEntry(Body::County, "03/16/2018", typed, last);
        EXPECT_TRUE(c.failure.startsWith("County Distribution Number 99 has been used")) << typed;
    }
    // 99 itself can still be run again.
    EXPECT_TRUE(checkEntry(Body::County, "03/16/2018", "99", last).passed());
    // Nothing below the window forms a key outside 1-99 either: 100 would be 201810's twin.
    EXPECT_EQ(runPass(installation(), {TaxKind::RealEstate, Body::County, QDate(2018, 3, 16), 100, 99}, {}).outcome, PassResult::Outcome::Failed);
    EXPECT_EQ(rebuildFile(installation(), TaxKind::RealEstate, Body::County, 100).outcome, RebuildResult::Outcome::NoSuchDistribution);
    // Neither refused call may leave a file behind.
    EXPECT_TRUE(QDir(folder()).isEmpty());
}

TEST_F(DistributionRules, RegisterRowAndItsRerun)
{
    addRegister(TaxKind::RealEstate, Body::County, 1, QDate(2018, 2, 1));
    // The last argument tells a new row (false) from a re-run (true), which changes the date of
    // the existing row.
    recordDistribution(TaxKind::RealEstate, Body::County, 2, QDate(2018, 3, 15), false);
    EXPECT_EQ(count("SELECT count(*) FROM tbl_DisbDates WHERE DisbNum = 2 AND DisbDate = ? AND CTS = 'C' AND DisbType = 'RE'",
                    {db::dateParam(QDate(2018, 3, 15))}),
              1);
    recordDistribution(TaxKind::RealEstate, Body::County, 2, QDate(2018, 3, 20), true);
    const auto last = lastDistribution(TaxKind::RealEstate, Body::County);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->number, 2);
    EXPECT_EQ(last->date, QDate(2018, 3, 20));
    // Still two rows, for numbers 1 and 2: the re-run added none.
    EXPECT_EQ(count("SELECT count(*) FROM tbl_DisbDates"), 2);
    // Per capita and the other bodies number on their own; no number twice.
    EXPECT_FALSE(lastDistribution(TaxKind::PerCapita, Body::County));
    // Recording 2 as new a second time throws instead of storing a duplicate.
    EXPECT_THROW(recordDistribution(TaxKind::RealEstate, Body::County, 2, QDate(2018, 3, 21), false), db::Error);
}

TEST_F(DistributionRules, BodiesOfferedFollowTheRates)
{
    // The fixture levies every per capita body and the real-estate county and school.
    db::exec("UPDATE Millfile SET TMR = 0");
    // The array is in the order county, municipality, school. Clearing TMR takes away the
    // real-estate municipality in the middle and leaves per capita as it was.
    EXPECT_EQ(bodiesOffered(TaxKind::RealEstate, installation()), (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(bodiesOffered(TaxKind::PerCapita, installation()), (std::array<bool, 3>{true, true, true}));

    // A county whose only tax is its special tax is offered, as the run distributes it.
    db::exec("UPDATE Millfile SET SMR = 0, S1MR = 0, LMR = 0 WHERE District = '00'");
    EXPECT_FALSE(bodiesOffered(TaxKind::RealEstate, installation())[0]);
    t.addSpecialTax({.district = "00", .ward = "0", .taxKey = "000001", .mill = 0.75});
    EXPECT_TRUE(bodiesOffered(TaxKind::RealEstate, installation())[0]);

    // A municipality whose only tax is its fifth special tax; a sixth does not count.
    for (int k = 1; k <= 6; ++k)
        t.addSpecialTax({.district = "05", .ward = "1", .taxKey = QString("00000%1").arg(k), .mill = k == 5 ? 1.0 : 0.0});
    // Only the fifth of the six special taxes has a rate at this point. Below, the rate moves to
    // the sixth and the offer disappears.
    EXPECT_TRUE(bodiesOffered(TaxKind::RealEstate, installation())[1]);
    db::exec("UPDATE Spectax SET Mill = 0 WHERE District = '05'");
    db::exec("UPDATE Spectax SET Mill = 1 WHERE District = '05' AND TaxKey = '000006'");
    EXPECT_FALSE(bodiesOffered(TaxKind::RealEstate, installation())[1]);
    // A school of blanks only for its tax name and no millage.
    db::exec("UPDATE Millfile SET SMR = 0, S1TaxName = '   ' WHERE District = '05'");
    EXPECT_FALSE(bodiesOffered(TaxKind::RealEstate, installation())[2]);
}

TEST_F(DistributionRules, MissingInstallationRowsAreNamed)
{
    QString why;
    db::exec("DELETE FROM Millfile WHERE District = '05'");
    EXPECT_FALSE(loadInstallation(&why));
    EXPECT_EQ(why, "The Millfile row of district 05, ward 1 is missing.");
    // Now both rows are gone and the message names tbl_District, so that table is looked up first.
    db::exec("DELETE FROM tbl_District");
    EXPECT_FALSE(loadInstallation(&why));
    EXPECT_EQ(why, "The installation's row of tbl_District is missing.");
}

} // namespace

// Fault: a district stored as "/../../../escaped-" built a distribution path
// outside the distribution folder.
TEST_F(DistributionRules, ADistrictOrTaxYearThatCannotNameAFileKeepsTheWindowsClosed)
{
    // District and tax years become parts of file and folder names, so only two and four digits
    // are accepted. Each case spoils one value and leaves the others good, so the message can be
    // tied to it.
    const struct {
        const char* what;
        QString district, taxYear, countyYear, told;
    } cases[] = {
        {"a path for a district", "/../../../escaped-", "2018", "2018",
         "The district stored in tbl_District, \"/../../../escaped-\", is not two digits, so no file can be named after it."},
        {"one digit", "5", "2018", "2018", "The district stored in tbl_District, \"5\", is not two digits, so no file can be named after it."},
        {"the district's tax year", "05", "../x", "2018",
         "The tax year stored in Millfile, \"../x\", is not four digits, so no file can be named after it."},
        {"the county's tax year, the folder's", "05", "2018", "/../",
         "The tax year stored in Millfile, \"/../\", is not four digits, so no file can be named after it."},
        // A message shows what is stored on its one line.
        {"a line break in the tax year", "05", "20\n26", "2018",
         "The tax year stored in Millfile, \"20 26\", is not four digits, so no file can be named after it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::storeDistrictAndTaxYear(c.district, c.taxYear);
        // The county's row 00 is set on its own, because the folder takes its year from there and
        // not from the district's row.
        db::exec("UPDATE Millfile SET TaxYear = ? WHERE District = ?", {c.countyYear, QStringLiteral("00")});
        QString why;
        EXPECT_FALSE(loadInstallation(&why));
        EXPECT_EQ(why.toStdString(), c.told.toStdString());
        ScriptedMessages boxes;
        boxes.then(ui::Answer::Ok);
        EXPECT_FALSE(installationForWindow("Create Distribution File"));
        // The window's way in shows exactly one box, made of the loader's reason and a closing
        // sentence, and returns nothing to open with.
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.last()->text.toStdString(), (c.told + " The window cannot open without it.").toStdString());
    }
}

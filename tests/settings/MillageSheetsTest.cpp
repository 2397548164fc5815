/*
 * Follows a millage row on its round trip: loaded from Millfile with its key, turned into a sheet
 * of box names and texts, checked, and saved under the key that was read. A check also changes the
 * sheet, turning blank rates into 0, so it runs before the save. The county window works on the
 * row of district 00, while the municipal and school windows share the district's row. Many
 * expectations therefore watch that one window leaves the other's columns alone. Results are read
 * back from the database and not from the sheet.
 */
#include "settings/MillageSheets.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace millage;

namespace {

class MillageSheets : public ::testing::Test {
protected:
    void SetUp() override { t.addInstallation(); }
    // Reads the row afresh on each call, so it shows what a save has just written. The row must
    // exist, since the result is dereferenced unchecked.
    db::Row county() { return *db::selectOne("SELECT * FROM Millfile WHERE District = '00'"); }
    // A district can have one row for each tax year, so the year is part of the search. The same
    // precondition holds: the row must be there.
    db::Row district(const QString& year = test::kTaxYear)
    {
        return *db::selectOne("SELECT * FROM Millfile WHERE District = ? AND TaxYear = ?", {test::kDistrict, year});
    }
    test::TestDatabase t;
};

TEST_F(MillageSheets, FillShowsStoredValuesPlainAndWhole)
{
    db::exec("UPDATE Millfile SET TMR = 7.25, TMO = '10.00', Line1 = ?, Tolerance = 0, CertFee = 5, PrintEscrow = 0, "
             "LatePrintEscrow = 1, BillTwp = 'X' WHERE District = ?",
             {QString(60, 'L'), test::kDistrict});
    // Loaded after the update, because the sheet is filled from the row as it was read.
    const Loaded l = loadMunicipal();
    ASSERT_TRUE(l.missing.isEmpty());
    EXPECT_EQ(l.caption, "TESTVILLE");
    EXPECT_EQ(l.key.taxYear.toString(), "2024");
    const Sheet s = municipalSheet(l.row, l.county);
    EXPECT_EQ(s["txtTMR"], "7.25");
    // Rates drop trailing zeros, so the stored 10.00 shows as 10. Amounts of money keep two
    // decimals: 5 shows as 5.00 below, and zero as .00 without a leading digit.
    EXPECT_EQ(s["txtTMO"], "10");
    EXPECT_EQ(s["txtLine1"], QString(60, 'L'));   // longer than a typed line may be, shown whole
    EXPECT_EQ(s["txtTolerance"], ".00");
    EXPECT_EQ(s["txtCertFee"], "5.00");
    EXPECT_EQ(s["txtMailDate"], "03/01/2024");
    // Check boxes travel through the sheet as the texts 0 and 1.
    EXPECT_EQ(s["chkPrintEscrow"], "0");
    EXPECT_EQ(s["chkLatePrintEscrow"], "1");
    EXPECT_EQ(s["BillTwp"], "");                   // neither option for a code other than E or L
    EXPECT_EQ(s["BillCounty"], "E");
    EXPECT_EQ(s["BillSchool"], "L");
    EXPECT_EQ(s["txtCMR"], "5.5");                 // the county's rates from the county row
    EXPECT_EQ(s["txtSMR"], "12.5");                // the school's from the district row
}

TEST_F(MillageSheets, CountySaveStoresBlanksAsZeroAndKeepsAnApostrophe)
{
    // Gives the library rate a value other than zero, so that the blank saved later has something
    // to overwrite.
    db::exec("UPDATE Millfile SET LMR = 1.5 WHERE District = '00'");
    const Loaded l = loadCounty();
    Sheet s = countySheet(l.row);
    EXPECT_EQ(s["txtLMR"], "1.5");
    // Two spaces and not an empty text: a box holding only spaces has to count as blank.
    for (auto it = s.begin(); it != s.end(); ++it)
        it.value() = "  ";
    s["txtC1TaxName"] = "O'Hara Lib";
    EXPECT_EQ(checkCounty(s), std::nullopt);
    // The check itself put the 0 here, in the sheet it was handed; the save then stores it.
    EXPECT_EQ(s["txtCMR"], "0");
    EXPECT_EQ(s["txtLMR"], "0");
    ASSERT_TRUE(saveCounty(l.key, s).saved());
    // The county row keeps its figures under the column names a district row uses for the school:
    // box txtCMR belongs to column SMR, and txtC1TaxName to S1TaxName.
    const db::Row c = county();
    for (const char* column : {"SMR", "LMR", "S1MR", "SD", "SP", "SMO", "SPC", "PCSD", "PCSP"})
        EXPECT_EQ(c.number(column), 0.0) << column;
    EXPECT_EQ(c.text("S1TaxName"), "O'Hara Lib");
    EXPECT_EQ(district().number("SMR"), 12.5);     // the district row's rates are not the county window's
}

// Each case spoils one or more boxes of an otherwise valid sheet and names the single refusal
// expected. Where two boxes are bad, the refusal shows which one that window tests first.
TEST_F(MillageSheets, ChecksStopAtTheFirstFailureInEachWindowsOrder)
{
    struct Case {
        const char* window;
        std::map<QString, QString> typed;
        // Holds the box at fault, the message and its title. The box is empty for a missing
        // billing time frame.
        Refusal expected;
    };
    // With abc in txtTolerance and x in txtCertFee, for example, only the tolerance is reported.
    // The pair txtSMO and txtStebRatio works the same way for the school window.
    const Case cases[] = {
        // The county window tests the library rate before the discount, whatever the screen order.
        {"county", {{"txtLMR", "x"}, {"txtCD", "y"}}, {"txtLMR", "County Library Millage Rate must be numeric.", "Enter Millage Rates"}},
        {"county", {{"txtPCCP", "$1,2x"}}, {"txtPCCP", "County Per Capita Penalty Rate must be numeric", "Enter Millage Rates"}},
        {"municipal", {{"BillTwp", ""}, {"BillCounty", ""}}, {"", "Twp/Boro/City Billing Time Frame must be selected.", "Enter Billing Time Frame"}},
        {"municipal", {{"BillCounty", ""}, {"txtTMR", "x"}}, {"", "County Billing Time Frame must be selected.", "Enter Billing Time Frame"}},
        // Only the mail date filled: the group is checked, and its second box fails.
        {"municipal", {{"txtMailDate", "3/1/2025"}, {"txtDiscDate", ""}, {"txtFaceDate1", ""}, {"txtFaceDate2", ""},
                       {"txtPenDate", ""}, {"txtLastDate", ""}, {"txtTaxDate", ""}},
         {"txtDiscDate", "Early Billing Discount Date Must Be A Valid Date", "Enter Millage Dates"}},
        {"municipal", {{"txtLateTaxDate", "13/45/2025"}}, {"txtLateTaxDate", "Late Billing Tax Claim Date Must Be A Valid Date", "Enter Millage Dates"}},
        {"municipal", {{"txtTolerance", "abc"}, {"txtCertFee", "x"}}, {"txtTolerance", "Overage/Underage Tolerance must be numeric", "Enter Millage Rates"}},
        // A fee is never negative, and no amount is taken beyond what the program holds.
        {"municipal", {{"txtCertFee", "-25"}}, {"txtCertFee", "Certification Fee cannot be less than zero", "Enter Millage Rates"}},
        {"municipal", {{"txtTPC", "12345678901234567890"}},
         {"txtTPC", "The amount is too large. An amount cannot be more than $999,999,999.99.", "Enter Millage Rates"}},
        {"county", {{"txtCMO", "1000000000"}},
         {"txtCMO", "The amount is too large. An amount cannot be more than $999,999,999.99.", "Enter Millage Rates"}},
        {"school", {{"BillSchool", ""}}, {"", "School Billing Time Frame must be selected.", "Enter Billing Time Frame"}},
        {"school", {{"txtPayment3Date", "2/30/2024"}}, {"txtPayment3Date", "Payment # Date Must Be A Valid Date", "Enter Millage Dates"}},
        {"school", {{"txtMailDate", "x"}}, {"txtMailDate", "Mail Date Must Be A Valid Date", "Enter Millage Dates"}},
        {"school", {{"txtSMO", "-"}, {"txtStebRatio", "x"}}, {"txtSMO", "School Occupation Rate must be numeric.", "Enter Millage Rates"}},
    };
    // One load serves all three windows, since it brings both the county row and the district row.
    const Loaded d = loadMunicipal();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.expected.text.toStdString());
        const std::string w = c.window;
        // A fresh sheet for each case, because the checks write into the one they are given.
        Sheet s = w == "county" ? countySheet(d.county) : w == "municipal" ? municipalSheet(d.row, d.county) : schoolSheet(d.row);
        // Boxes not listed keep their stored values, so nothing but the listed ones can cause the
        // refusal.
        for (const auto& [box, text] : c.typed)
            s[box] = text;
        const auto refusal = w == "county" ? checkCounty(s) : w == "municipal" ? checkMunicipal(s) : checkSchool(s);
        EXPECT_EQ(refusal, c.expected);
    }

    // Installment dates are a group of their own: blank ones pass beside a full calendar.
    Sheet s = schoolSheet(d.row);
    for (const char* box : {"txtPayment1Date", "txtPayment2Date", "txtPayment3Date"})
        s[box] = "";
    s["txtSMR"] = "";
    // A bad number placed behind the dates: a refusal that names this box proves the blank
    // installment dates were let through.
    s["txtFSExclusion"] = "bad";
    EXPECT_EQ(checkSchool(s)->box, "txtFSExclusion");
    EXPECT_EQ(s["txtSMR"], "0");   // blanks became 0 before the numbers were tested
}

// Three kinds of column are told apart: those on the sheet, which take the new values, those the
// save clears although no box was filled for them here, and those it must not touch.
TEST_F(MillageSheets, MunicipalSaveWritesItsOwnColumnsOnly)
{
    // Seeds both sides: LMR, PLine1 and LatePLine2 are to be cleared, while TPC2, BillSchool and
    // Payment1Date must come through unchanged.
    db::exec("UPDATE Millfile SET LMR = 3, PLine1 = 'x', LatePLine2 = 'y', TPC2 = 7.5, BillSchool = 'L', "
             "Payment1Date = '2024-06-30' WHERE District = ?",
             {test::kDistrict});
    const Loaded l = loadMunicipal();
    Sheet s = municipalSheet(l.row, l.county);
    s["txtTMR"] = "";
    // A typed dollar sign is accepted and stored as the plain amount 30.
    s["txtTolerance"] = "$30";
    s["txtLine2"] = "PAY AT O'BRIEN'S";
    s["BillTwp"] = "L";
    s["chkPrintEscrow"] = "1";
    s["txtMailDate"] = "3/1/2025";
    // All the late dates are blanked together. With only some of them blank the group would be
    // checked and refused.
    for (const char* box : {"txtLateMailDate", "txtLateDiscDate", "txtLateFaceDate1", "txtLateFaceDate2", "txtLatePenDate",
                            "txtLateLastDate", "txtLateTaxDate"})
        s[box] = " ";
    ASSERT_EQ(checkMunicipal(s), std::nullopt);
    ASSERT_TRUE(saveMunicipal(l.key, s).saved());

    const db::Row r = district();
    EXPECT_EQ(r.number("TMR"), 0.0);
    EXPECT_EQ(r.money("Tolerance"), Money::dollars(30));
    EXPECT_EQ(r.text("Line2"), "PAY AT O'BRIEN'S");
    EXPECT_EQ(r.text("BillTwp"), "L");
    EXPECT_EQ(r.integer("PrintEscrow"), 1);
    EXPECT_EQ(r.date("MailDate"), QDate(2025, 3, 1));
    EXPECT_TRUE(r.isNull("LateMailDate"));         // a wholly blank calendar is stored as no dates
    EXPECT_TRUE(r.isNull("LateTaxDate"));
    // The save resets this rate from 3 to 0 and empties the four lines below, whatever they held.
    EXPECT_EQ(r.number("LMR"), 0.0);
    for (const char* line : {"PLine1", "PLine2", "LatePLine1", "LatePLine2"})
        EXPECT_EQ(r.text(line), "") << line;
    EXPECT_EQ(r.money("TPC2"), Money::dollars(7, 50));
    EXPECT_EQ(r.text("BillSchool"), "L");
    EXPECT_EQ(r.date("Payment1Date"), QDate(2024, 6, 30));   // installment dates are the school window's
    // The municipal sheet shows the county's rates, but saving it must not write them to the
    // county row.
    EXPECT_EQ(county().number("SMR"), 5.5);
}

// The district row holds an early and a late calendar, while the school sheet has one set of date
// boxes. BillSchool decides which calendar fills the boxes and, at save time, which one receives
// them.
TEST_F(MillageSheets, SchoolSaveWritesTheCalendarOfTheFrameChosen)
{
    // The early and late penalties start out different, so reading or writing the wrong set would
    // show.
    db::exec("UPDATE Millfile SET BillSchool = 'E', Payment1Penalty = 'N', LatePayment1Penalty = 'Y', SchoolFormula = 'Y' "
             "WHERE District = ?",
             {test::kDistrict});
    const Loaded l = loadSchool();
    EXPECT_EQ(l.caption, "TESTVILLE AREA SCHOOL DISTRICT");
    Sheet s = schoolSheet(l.row);
    EXPECT_EQ(s["BillSchool"], "E");
    EXPECT_EQ(s["txtMailDate"], "03/01/2024");    // the early calendar is shown
    EXPECT_EQ(s["chkPayment1Penalty"], "0");
    EXPECT_EQ(s["chkFormula"], "1");
    // Changing the frame does not refill the boxes: the early dates stay on the sheet and are
    // saved as the late ones.
    s["BillSchool"] = "L";
    s["chkPayment1Penalty"] = "1";
    s["txtS1TaxName"] = "D'Debt";
    ASSERT_EQ(checkSchool(s), std::nullopt);
    ASSERT_TRUE(saveSchool(l.key, s).saved());
    const db::Row r = district();
    EXPECT_EQ(r.text("BillSchool"), "L");
    EXPECT_EQ(r.date("LateMailDate"), QDate(2024, 3, 1));    // the dates on the screen went into the Late columns
    EXPECT_EQ(r.date("LatePayment3Date"), QDate(2024, 10, 31));
    EXPECT_EQ(r.text("LatePayment1Penalty"), "Y");
    EXPECT_EQ(r.date("MailDate"), QDate(2024, 3, 1));        // the early columns keep theirs
    // Still N although the box was ticked, because the tick went to the late column.
    EXPECT_EQ(r.text("Payment1Penalty"), "N");
    EXPECT_EQ(r.text("S1TaxName"), "D'Debt");
    EXPECT_EQ(r.text("SchoolFormula"), "Y");
    // The next fill shows the late frame.
    EXPECT_EQ(schoolSheet(r)["txtMailDate"], "03/01/2024");
    // The early column holds N, so a 1 can only come from LatePayment1Penalty.
    EXPECT_EQ(schoolSheet(r)["chkPayment1Penalty"], "1");
}

TEST_F(MillageSheets, ASaveChangesOnlyTheRowReadAndReportsARowThatIsGone)
{
    // A second tax year of the same district.
    test::DistrictMillfile next;
    next.taxYear = "2025";
    next.tmr = 9;
    t.addDistrictMillfile(next);
    const Loaded l = loadMunicipal();
    // Two rows now fit the district, and the test does not assume which one is loaded; it takes
    // the year from the key.
    const QString yearRead = l.key.taxYear.toString();
    Sheet s = municipalSheet(l.row, l.county);
    s["txtTMR"] = "4";
    // A running count that other tests may have raised, so only the difference is compared.
    const int before = savesSoFar();
    ASSERT_TRUE(saveMunicipal(l.key, s).saved());
    EXPECT_EQ(savesSoFar(), before + 1);
    EXPECT_EQ(district(yearRead).number("TMR"), 4.0);
    // The other year's row must not have taken the 4, which a save keyed on the district alone
    // would have written to both.
    EXPECT_NE(district(yearRead == "2024" ? "2025" : "2024").number("TMR"), 4.0);

    // The row read is gone, its tax year was changed, or it had none: nothing is saved and no save is counted.
    struct Gone { const char* change; };
    // Both statements take the same two parameters, so one loop can run either of them.
    for (const Gone& g : {Gone{"UPDATE Millfile SET TaxYear = '2030' WHERE District = ? AND TaxYear = ?"},
                          Gone{"DELETE FROM Millfile WHERE District = ? AND TaxYear = ?"}}) {
        // Starts each round with a single 2024 row, which is then changed or deleted after
        // loading, as if by someone else while the window was open.
        db::exec("DELETE FROM Millfile WHERE District = ?", {test::kDistrict});
        t.addDistrictMillfile();
        const Loaded fresh = loadMunicipal();
        db::exec(g.change, {test::kDistrict, "2024"});
        Sheet again = municipalSheet(fresh.row, fresh.county);
        again["txtTMR"] = "8";
        const SaveResult r = saveMunicipal(fresh.key, again);
        EXPECT_FALSE(r.saved()) << g.change;
        // No row matching the key is how a vanished row shows itself; it does not raise an error.
        EXPECT_EQ(r.rowsMatched, 0);
        EXPECT_EQ(savesSoFar(), before + 1);
        // Looks through the whole table: the 8 must not have landed in some other row, nor in a
        // new one.
        EXPECT_EQ(db::scalar("SELECT count(*) FROM Millfile WHERE TMR = 8").toInt(), 0);
    }
    // In SQL, nothing compares equal to NULL, so a row without a tax year can be read but not
    // found again by its year.
    db::exec("UPDATE Millfile SET TaxYear = NULL WHERE District = '00'");
    const Loaded nullYear = loadCounty();
    EXPECT_TRUE(nullYear.key.taxYear.isNull());
    Sheet c = countySheet(nullYear.row);
    c["txtCMR"] = "8";
    EXPECT_FALSE(saveCounty(nullYear.key, c).saved());
    EXPECT_EQ(county().number("SMR"), 5.5);
    // The message has to stay readable without a year, and shows (none) in its place.
    EXPECT_TRUE(notSavedText(nullYear.key, {}).contains("(none)"));
}

// The deletions add up, and that shows the order of the tests: with both tables empty,
// loadMunicipal names tbl_District and not tbl_Twpboro.
TEST_F(MillageSheets, AMissingRowIsNamed)
{
    db::exec("DELETE FROM tbl_Twpboro");
    EXPECT_EQ(loadSchool().missing, "tbl_Twpboro row of district 14 ward 1");
    db::exec("DELETE FROM tbl_District");
    EXPECT_EQ(loadMunicipal().missing, "tbl_District row");
    db::exec("DELETE FROM Millfile WHERE District = '00'");
    // Both other tables are empty by now, yet the county load names only its own row.
    EXPECT_EQ(loadCounty().missing, "county row of Millfile (district 00 ward 0)");
}

} // namespace

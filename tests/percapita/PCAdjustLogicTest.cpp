// The per capita adjustment logic without its window: rates, amounts, name
// composition, the bill's versions in order, and what an adjustment or an
// added bill writes.

#include "percapita/PCAdjust.h"
#include "percapita/PCNames.h"

#include "core/Parse.h"

#include "PCFixture.h"

namespace {

// The text must be a plain decimal number: the optional is dereferenced without a check.
Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

// Runs the logic against the fixture's database with no window, so a test fills an entry by hand
// and has to keep the order the logic needs: faces first, then the computed versions, then the
// record call.
class PCAdjustLogic : public PCDb {
protected:
    // Loads afresh at each call, so a rate changed by SQL inside a test is seen by the next call.
    // The installation rows must all be there, since a failed load is dereferenced unchecked.
    pc::AdjustRates rates() { return *pc::AdjustRates::load(); }

    // An adjustment entry copied from a bill version, with its faces as the boxes show them.
    pc::AdjustEntry entryFor(const db::Row& version)
    {
        pc::AdjustEntry e;
        e.billNo = version.text("BillNo");
        e.control = version.text("Control");
        e.name = version.text("Name");
        e.lName = version.text("LName");
        e.fName = version.text("FName");
        e.reason = "LOWERED";
        // Faces follow the order of kTaxColumns, which the tests index by number: 0 and 1 are the
        // county's, 2 to 4 the municipality's, 5 and 6 the school's.
        for (size_t c = 0; c < pc::kTaxColumnCount; ++c)
            e.sheet.face[c] = pc::amountText(version.money(QLatin1String(pc::kTaxColumns[c].face)));
        // The discount and penalty amounts are worked out from the faces as they are now; a test
        // that changes a face afterwards has to compute again before recording.
        pc::ComputeDiscountPenalty(e.sheet, e.versions, rates());
        return e;
    }
};

} // namespace

TEST_F(PCAdjustLogic, DiscountAndPenaltyVersionsRoundTheFaceFirst)
{
    pc::Sheet s;
    // The seven boxes mix plain, formatted, half-cent, blank, zero, negative and unreadable text,
    // so one call covers each way a box can be read.
    s.face = {"10", "$.00", "10.125", "", "0", "-10.125", "abc"};
    pc::Versions v;
    pc::ComputeDiscountPenalty(s, v, rates());
    // 10.00 less 2 % is 9.80, and with the 10 % penalty 11.00.
    EXPECT_EQ(v.disc[0], m("9.80"));
    EXPECT_EQ(v.pen[0], m("11.00"));
    EXPECT_EQ(s.face[2], "$10.13");
    // Taken off the unrounded 10.125 it would be 9.9225 and so 9.92; 10.13 gives 9.9274 and so
    // 9.93. The penalty on -10.13 is -11.143, stored as -11.14.
    EXPECT_EQ(v.disc[2], m("9.93"));   // 2 % off the rounded 10.13
    EXPECT_EQ(s.face[5], "-$10.13");
    EXPECT_EQ(v.pen[5], m("-11.14"));
    // A box that holds no number is left for ACCEPT to refuse.
    EXPECT_EQ(s.face[6], "abc");
    // The totals are of the face amounts only, and none stands beside a box
    // that holds no number (blank or "abc"): its body's and the grand total are blank.
    EXPECT_EQ(s.cTotal, "$10.00");
    EXPECT_EQ(s.tTotal, "");
    EXPECT_EQ(s.sTotal, "");
    EXPECT_EQ(s.total, "");
    // The same sheet goes in again, so faces already rewritten as "$10.13" and "-$10.13" must be
    // read back from their own format. The school total is 1,500.00 - 10.13 = 1,489.87, and the
    // grand total 10.00 + 10.13 + 1,489.87 = 1,510.00.
    s.face[3] = "$.00";
    s.face[6] = "1,500";
    pc::ComputeDiscountPenalty(s, v, rates());
    EXPECT_EQ(s.tTotal, "$10.13");
    EXPECT_EQ(s.sTotal, "$1,489.87");
    EXPECT_EQ(s.total, "$1,510.00");
}

TEST_F(PCAdjustLogic, CountyPercentagesAreWholeNumbersHalfToEvenTheDistrictsAreNot)
{
    // Both county rates end in a half: 2.5 goes down to 2 and 3.5 up to 4. Rounding halves up
    // would give 3 for the discount, so that one tells the two rules apart.
    db::exec("UPDATE Millfile SET PCSD = 2.5, PCSP = 3.5 WHERE District = '00'");
    db::exec("UPDATE Millfile SET PCTD = 2.5 WHERE District <> '00'");
    const pc::AdjustRates r = rates();
    EXPECT_EQ(r.countyDiscPct, 2);
    EXPECT_EQ(r.countyPenPct, 4);
    pc::Sheet s;
    s.face = {"100", "0", "100", "0", "0", "0", "0"};
    pc::Versions v;
    pc::ComputeDiscountPenalty(s, v, r);
    EXPECT_EQ(v.disc[0], m("98.00"));
    EXPECT_EQ(v.pen[0], m("104.00"));
    // The district's 2.5 % is used as stored: 100.00 - 2.50. Rounded like the county's, it would
    // give 98.00.
    EXPECT_EQ(v.disc[2], m("97.50"));
}

TEST_F(PCAdjustLogic, AMissingInstallationRowIsNamed)
{
    // The deletions pile up, as no row is put back between cases. For each name to come out, the
    // load has to meet the row deleted last before those deleted earlier, so the list runs
    // opposite to the order in which the load looks; a new case must be placed accordingly.
    const std::pair<const char*, const char*> cases[] = {
        {"DELETE FROM tbl_Twpboro", "tbl_Twpboro"},
        {"DELETE FROM Millfile WHERE District <> '00'", "Millfile (district)"},
        {"DELETE FROM Millfile WHERE District = '00'", "Millfile (county)"},
        {"DELETE FROM tbl_District", "tbl_District"},
    };
    for (const auto& [sql, name] : cases) {
        db::exec(QLatin1String(sql));
        QString missing;
        EXPECT_FALSE(pc::AdjustRates::load(&missing).has_value()) << name;
        EXPECT_EQ(missing, name);
    }
}

// Needs no database: the functions work on the given parts alone.
TEST(PCNames, ComposedNamePrintNameAndPrintAddress)
{
    struct Case {
        pc::NameParts parts;
        const char *composed, *print;
    };
    // Parts are prefix, first, middle, last and suffix. The composed name puts last name and
    // suffix before the comma and the rest after it, with a comma only when both sides hold
    // something; a suffix without a last name still counts as the left side, hence "JR, DR". The
    // print name joins the parts in their given order. Blanks around a part are dropped.
    const Case cases[] = {
        {{"DR", "JOHN", "A", "SMITH", "JR"}, "SMITH JR, DR JOHN A", "DR JOHN A SMITH JR"},
        {{"", "", "", "SMITH", ""}, "SMITH", "SMITH"},
        {{"", "MARY", "", "JONES", ""}, "JONES, MARY", "MARY JONES"},
        {{"", "MARY", "", "", ""}, "MARY", "MARY"},
        {{"", "", "", "SMITH", "SR"}, "SMITH SR", "SMITH SR"},
        {{"DR", "", "", "", "JR"}, "JR, DR", "DR JR"},
        {{"", "", "ANN", "", ""}, "ANN", "ANN"},
        {{" DR ", "  JOHN", "", "SMITH  ", ""}, "SMITH, DR JOHN", "DR JOHN SMITH"},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::composedName(c.parts), c.composed);
        EXPECT_EQ(pc::printName(c.parts), c.print);
    }
    EXPECT_EQ(pc::printAddress({"12", "MAIN", "ST"}, pc::kAddressTextWidth), "12 MAIN ST");
    EXPECT_EQ(pc::printAddress({"12", "MAIN"}), "12 MAIN");
    EXPECT_EQ(pc::printAddress({"", ""}), "");

    // Thirty characters, cut step by step in the address change window; whole in the adjustment window.
    const QString last30(30, 'L'), first30(30, 'F');
    // The last name alone fills the thirty places, so suffix, comma and first name are all lost.
    EXPECT_EQ(pc::composedName({"", "JOHN", "", last30, "JR"}, 30), last30);
    // A lone part of thirty letters comes out with 29, so the limited form is not the full text
    // cut at thirty; cutting the finished text instead would change the result.
    EXPECT_EQ(pc::printName({"", first30, "", "", ""}, 30), first30.left(29));
    EXPECT_EQ(pc::printAddress({"", first30, ""}, 30), first30.left(29));
    // 30 letters, a comma and blank, and 13 letters make 45; with no width given nothing is cut.
    const QString long45 = QString(30, 'L') + ", " + QString(13, 'F');
    EXPECT_EQ(pc::composedName({"", QString(13, 'F'), "", QString(30, 'L'), ""}), long45);
}

TEST_F(PCAdjustLogic, TheLookupReadsEveryVersionOfTheBillInOrder)
{
    addStandardBill();
    t->addPCAdjustment({.faces = {{"CPerCapita", m("4")}}});
    t->addPCAdjustment({.faces = {{"CPerCapita", m("3")}}});
    t->addPCAddress({.name = "NEW NAME"});
    // The second argument chooses the number searched: false for the county bill number, true for
    // the school's.
    const pc::BillHistory h = pc::findBill("     1", false);
    ASSERT_EQ(h.outcome, pc::BillHistory::Outcome::Found);
    ASSERT_EQ(h.adjustments.size(), 2u);
    EXPECT_EQ(h.adjustments[1].integer("AdjNo"), 2);
    EXPECT_EQ(h.adjustments[1].money("CPerCapita"), m("3"));
    ASSERT_EQ(h.addresses.size(), 1u);
    // Adjustments and address changes are numbered apart, each going on from its own last row: two
    // adjustments give 3, one address gives 2.
    EXPECT_EQ(h.nextAdjNo, 3);
    EXPECT_EQ(h.nextAddrId, 2);
}

TEST_F(PCAdjustLogic, AFlagWithoutRowsIsAnInterruptedWrite)
{
    t->addPCBill({.adjFlag = "A"});
    EXPECT_EQ(pc::findBill("     1", false).outcome, pc::BillHistory::Outcome::IncompleteAdjustment);
    // The adjustment flag is blanked first, so that only the address flag can account for the
    // second outcome.
    db::exec("UPDATE PCMaster SET AdjFlag = ' ', CAddrFlag = 'A'");
    EXPECT_EQ(pc::findBill("     1", false).outcome, pc::BillHistory::Outcome::IncompleteAddress);
}

// Two bills share the school number 200001 (another bill's county number 2):
// each is read and flagged by its own numbers and control number.
TEST_F(PCAdjustLogic, ABillSharingANumberKeepsItsOwnVersionsAndFlag)
{
    addStandardBill();
    t->addPCAdjustment({.faces = {{"CPerCapita", m("1")}}});
    t->addPCBill({.control = "002002", .billNo = "     2", .scBillNo = "200001", .name = "OTHER"});
    // The school number alone fits both bills; the control number passed with it decides which is
    // read.
    const pc::BillHistory other = pc::findBill("200001", true, QString("002002"));
    ASSERT_EQ(other.outcome, pc::BillHistory::Outcome::Found);
    EXPECT_FALSE(other.adjusted);
    EXPECT_TRUE(other.adjustments.empty());

    const pc::BillHistory first = pc::findBill("200001", true, QString("00002001"));
    // The first bill already has one version, so that version, not the master, is the current one,
    // and the new row becomes number 2.
    const int adjNo = pc::recordAdjustment(first.master, first.adjustments.back(), entryFor(first.adjustments.back()),
                                           pc::prepareAccept({}, rates()), Clock::today());
    EXPECT_EQ(adjNo, 2);
    EXPECT_EQ(bill("002002").text("AdjFlag").trimmed(), "");
    pc::AdjustEntry e = entryFor(other.master);
    // A bill never adjusted has no version to start from: its master row stands in as the current
    // version, and numbering starts at 1.
    EXPECT_EQ(pc::recordAdjustment(other.master, other.master, e, pc::prepareAccept(e, rates()), Clock::today()), 1);
    // The version keeps the master's control number as stored: six digits stay six.
    const db::Row version = row("SELECT * FROM PCAdjust WHERE Control = '002002'");
    EXPECT_EQ(version.text("BillNo"), "     2");
    EXPECT_EQ(version.text("SCBillNo"), "200001");
    EXPECT_EQ(bill("00002001").text("AdjFlag"), "A");
    // The version added at the start and the one recorded here; the other bill's adjustment must
    // not be counted among them.
    EXPECT_EQ(count("SELECT count(*) FROM PCAdjust WHERE Control = '00002001'"), 2);
}

TEST_F(PCAdjustLogic, AnAdjustmentStoresTheScreenWithFlagsAndFallbackTaxYears)
{
    addStandardBill();
    const db::Row master = bill();
    pc::AdjustEntry e = entryFor(master);
    e.lName = "O'BRIEN";
    e.name = "O'BRIEN, TEST";
    e.reason = "O'BRIEN'S REQUEST";
    e.sheet.face[5] = "2";   // school per capita lowered
    e.exoneration = true;
    // County, municipality, school: only the county is ticked for the exoneration.
    e.bodies = {true, false, false};
    // The school face was changed after entryFor computed its versions; without this call the old
    // discount and penalty would be stored beside the new face. From 2.00 they become 1.96 and
    // 2.20.
    pc::ComputeDiscountPenalty(e.sheet, e.versions, rates());
    pc::recordAdjustment(master, master, e, pc::prepareAccept(e, rates()), Clock::today());
    const db::Row v = row("SELECT * FROM PCAdjust");
    EXPECT_EQ(v.integer("AdjNo"), 1);
    EXPECT_EQ(v.text("LName"), "O'BRIEN");
    EXPECT_EQ(v.text("Reason"), "O'BRIEN'S REQUEST");
    EXPECT_EQ(v.money("SPerCapita"), m("2"));
    EXPECT_EQ(v.money("DSPerCapita"), m("1.96"));
    EXPECT_EQ(v.money("PSPerCapita"), m("2.20"));
    EXPECT_EQ(v.text("CFlag"), "A");   // exonerated with "County Payment" ticked
    EXPECT_EQ(v.text("TFlag"), " ");
    // The school was not ticked for the exoneration; its flag comes from the changed amount. The
    // municipality has neither cause and stays blank.
    EXPECT_EQ(v.text("SFlag"), "A");
    EXPECT_EQ(v.text("ExonFlag"), "E");
    // The entry names no tax years, yet both are filled in; the interim date and birthdate left
    // empty are stored as null.
    EXPECT_EQ(v.text("CTTaxYear"), "2024");
    EXPECT_EQ(v.text("SCTaxYear"), "2024");
    EXPECT_TRUE(v.isNull("CTIntDate"));
    EXPECT_TRUE(v.isNull("Birthdate"));
    EXPECT_EQ(v.date("AdjDate"), Clock::today());
}

// Fault: an exoneration flagged the county 'A' whenever "County Payment" was
// ticked, and the window keeps that box ticked (hidden) where the county levies
// no per capita tax. A body is marked exonerated only where it levies something
// on the bill: as billed, or in a version of it.
TEST_F(PCAdjustLogic, AnExonerationMarksOnlyTheBodiesThatLevySomethingOnTheBill)
{
    t->addPCBill({.faces = {{"TPerCapita", Money::dollars(10)}, {"SPerCapita", Money::dollars(5)}}});
    // As billed only the school levies here; the adjustment added next brings in a county tax, so
    // the two ways of asking give different answers.
    t->addPCBill({.control = "00002002", .billNo = "     2", .scBillNo = "200002", .faces = {{"SPerCapita", Money::dollars(5)}}});
    t->addPCAdjustment({.billNo = "     2", .faces = {{"CPerCapita", Money::dollars(5)}, {"SPerCapita", Money::dollars(5)}}});
    EXPECT_EQ(pc::leviedBodies(bill()), (std::array<bool, 3>{false, true, true}));
    // A limit of 0 leaves out the version numbered 1, so just the master's amounts count.
    EXPECT_EQ(pc::leviedBodies(bill("00002002"), 0), (std::array<bool, 3>{false, false, true}));   // as billed
    EXPECT_EQ(pc::leviedBodies(bill("00002002")), (std::array<bool, 3>{true, false, true}));       // and its version

    struct Case {
        const char* control;
        std::array<const char*, 3> flags;
    };
    for (const Case& c : {Case{"00002001", {" ", "A", "A"}}, Case{"00002002", {"A", " ", "A"}}}) {
        SCOPED_TRACE(c.control);
        const db::Row master = bill(c.control);
        // The highest AdjNo is the current version; a bill without one falls back to its master
        // row.
        const db::Row current =
            db::selectOne("SELECT * FROM PCAdjust WHERE Control = ? ORDER BY AdjNo DESC", {QString(c.control)}).value_or(master);
        pc::AdjustEntry e = entryFor(current);
        e.exoneration = true;
        e.bodies = {true, true, true};   // every body box ticked, the county's hidden or not
        const int adjNo = pc::recordAdjustment(master, current, e, pc::prepareAccept(e, rates()), Clock::today());
        // Read by the number just returned, because the second bill already holds version 1, whose
        // flags would otherwise be mixed up with the new row's.
        const db::Row v = row("SELECT * FROM PCAdjust WHERE Control = ? AND AdjNo = ?", {QString(c.control), adjNo});
        EXPECT_EQ(v.text("CFlag"), c.flags[0]);
        EXPECT_EQ(v.text("TFlag"), c.flags[1]);
        EXPECT_EQ(v.text("SFlag"), c.flags[2]);
        EXPECT_EQ(v.text("ExonFlag"), "E");
    }
}

TEST_F(PCAdjustLogic, AnAddedBillStoresItsRowsAsTyped)
{
    pc::AdjustEntry e;
    e.adding = true;
    e.billNo = "A90001";
    e.control = "123";
    e.fName = "PAT";
    e.lName = "NEWCOMER";
    e.name = pc::composedName({"", "PAT", "", "NEWCOMER", ""});
    e.occuCode = "TAX";
    e.birthdate = "3/7/1960";
    e.reason = "MOVED IN";
    // County 5, municipality 10 and an occupation amount of -1, school nothing. The flags in
    // PCAdds follow from these: a positive amount marks its body, zero leaves the school blank.
    e.sheet.face = {"5", "0", "10", "0", "-1", "0", "0"};
    pc::ComputeDiscountPenalty(e.sheet, e.versions, rates());
    ASSERT_FALSE(pc::checkAccept(e).has_value());
    ASSERT_FALSE(pc::checkAddition(e).has_value());
    // Tidying comes after both checks and before prepareAccept, so what is prepared and stored is
    // the tidied entry.
    pc::tidyAddition(e);
    pc::recordAddition(e, pc::prepareAccept(e, rates()), rates(), Clock::today());

    const db::Row b = row("SELECT * FROM PCMaster");
    EXPECT_EQ(b.text("Control"), "00000123");
    EXPECT_EQ(b.text("BillNo"), "A90001");
    EXPECT_EQ(b.text("SCBillNo"), "      ");
    EXPECT_EQ(FormatDate(b.date("Birthdate")), "03/07/1960");
    EXPECT_EQ(b.text("Name"), "NEWCOMER, PAT");
    // Empty parts of the name and street are stored as one blank, while the composed address line
    // stays empty and the occupation value becomes "0".
    EXPECT_EQ(b.text("MName"), " ");
    EXPECT_EQ(b.text("StreetName"), " ");
    EXPECT_EQ(b.text("Addr2"), "");
    EXPECT_EQ(b.text("OccuValue"), "0");
    EXPECT_EQ(b.money("DTPerCapita"), m("9.80"));
    for (const char* flag : {"AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "CAddrFlag"})
        EXPECT_EQ(b.text(flag), " ") << flag;
    const db::Row adds = row("SELECT * FROM PCAdds");
    EXPECT_EQ(adds.text("Control"), "00000123");
    EXPECT_EQ(adds.text("CFlag"), "A");
    EXPECT_EQ(adds.text("TFlag"), "A");   // the negative occupation amount sets nothing of its own
    EXPECT_EQ(adds.text("SFlag"), " ");
    EXPECT_EQ(adds.text("SCTaxYear"), "2024");
}

TEST_F(PCAdjustLogic, AcceptChecksInOrder)
{
    addStandardBill();
    struct Case {
        std::function<void(pc::AdjustEntry&)> change;
        const char* text;
    };
    // Each case spoils one thing in an entry that otherwise passes. An interim tax needs date and
    // year together, and it is tried with either one missing; with both empty, as in the added
    // bill above, the check passes.
    const Case cases[] = {
        {[](pc::AdjustEntry& e) { e.reason = " "; }, "Reason must be specified"},
        {[](pc::AdjustEntry& e) { e.adding = true; e.occuCode = ""; }, "Occupation Status Code must be specified."},
        {[](pc::AdjustEntry& e) { e.adding = true; e.birthdate = "13/40/1960"; }, "Birthdate must be a valid date"},
        {[](pc::AdjustEntry& e) { e.ctTaxYear = "2024"; },
         "County Interim Date and Tax Year must all be specified in order to record an interim tax."},
        {[](pc::AdjustEntry& e) { e.ctIntDate = "13/01/2024"; e.ctTaxYear = "2024"; }, "Invalid County Interim Date."},
        {[](pc::AdjustEntry& e) { e.scIntDate = "05/01/2024"; },
         "School Interim Date and Tax Year must all be specified in order to record an interim tax."},
        {[](pc::AdjustEntry& e) { e.sheet.face[4] = "abc"; }, "Township/Borough/City Occupation Amounts must be numeric"},
    };
    for (const Case& c : cases) {
        pc::AdjustEntry e = entryFor(bill());
        // Set before the change, so the birthdate case gets past the occupation check that the
        // case before it is meant to fail.
        e.occuCode = "TAX";
        c.change(e);
        const auto r = pc::checkAccept(e);
        ASSERT_TRUE(r.has_value()) << c.text;
        EXPECT_EQ(r->text, c.text);
    }
    // The add action's number: blank and taken are refused, a short one right-aligned.
    pc::AdjustEntry e = entryFor(bill());
    e.billNo = " ";
    EXPECT_EQ(pc::checkAddition(e)->text, "Bill Number must be specified");
    // "1" is taken because it is compared as the stored, right-aligned "     1".
    e.billNo = "1";
    EXPECT_EQ(pc::checkAddition(e)->text, "Bill Number Already Used - Choose another Bill Number");
    e.billNo = "12";
    // So is a control number on file, as it is stored.
    e.control = bill().text("Control").right(4);
    EXPECT_EQ(pc::checkAddition(e)->text, "Control Number Already Used - Choose another Control Number");
    e.control = "77";
    EXPECT_FALSE(pc::checkAddition(e).has_value());
    // The check also rewrites the entry: "12" comes back padded to six characters, so the entry
    // that was checked is the one to record.
    EXPECT_EQ(e.billNo, "    12");
}

TEST_F(PCAdjustLogic, ARefusedWriteLeavesNothing)
{
    addStandardBill();
    // With the version table gone the adjustment cannot be inserted, though PCMaster could still
    // take its flag; the blank flag below shows the two are written as one.
    db::exec("DROP TABLE PCAdjust");
    const db::Row master = bill();
    pc::AdjustEntry e = entryFor(master);
    EXPECT_THROW(pc::recordAdjustment(master, master, e, pc::prepareAccept(e, rates()), Clock::today()), db::Error);
    EXPECT_EQ(bill().text("AdjFlag"), " ");

    db::exec("DROP TABLE PCAdds");
    // Numbers not on file, so the refusal can only come from the dropped PCAdds. The master count
    // staying at 1 shows that the new bill's own row does not survive the failure either.
    e.billNo = "    77";
    e.control = "77";
    EXPECT_THROW(pc::recordAddition(e, pc::prepareAccept(e, rates()), rates(), Clock::today()), db::Error);
    EXPECT_EQ(count("SELECT count(*) FROM PCMaster"), 1);
}

// "Update" (the late school billing copied into the bills, then the flag
// rebuild) and "Update Flags Only".

#include "support/InterruptedWrites.h"
#include "batch/SchoolFixture.h"

using namespace test;
using batch::Counter;

namespace {

// Seeds a test database and a school billing source file, runs one of the two batch jobs on them,
// and reads the rows back. Bills go in through addMaster and their adjustment and address rows
// through addRow, while the source gets its bills from the fixture. The job then reports through
// messages and through the counters that sink() collects, and master() reads single columns as
// text. Since the jobs join on bill numbers stored as six characters, padded with blanks on the
// left, the padding in the literals is part of what is tested. Tests of a stopped run preset late
// values first, so that a leftover clear or copy shows up as a changed figure.
class LateSchoolBillingTest : public SchoolFixture {
protected:
    // The extra columns preset values such as LatePayment1, which lets a test tell an untouched
    // bill from one that was cleared or rewritten.
    void addMaster(const QString& control, const QString& billNo, const QString& scBillNo, const QString& district = kDistrict,
                   db::Fields columns = {})
    {
        t.addBill({.district = district, .control = control, .billNo = billNo, .scBillNo = scBillNo, .columns = std::move(columns)});
    }
    static void addRow(const QString& table, const QString& billNo, const QString& scBillNo, int n = 1)
    {
        // Control "X" belongs to no bill added in these tests, so a row can find its master
        // through the bill numbers alone. The running number goes into AdjNo for TCAdjust and into
        // AddrID for the other table.
        db::insert(table, {{"Control", "X"}, {"BillNo", billNo}, {"SCBillNo", scBillNo}, {table == "TCAdjust" ? "AdjNo" : "AddrID", n}});
    }
    static QString master(const QString& column, const QString& control)
    {
        // The column name is put into the text because SQL cannot bind an identifier; the control
        // is bound. Everything comes back as a string, so a blank flag compares as " " and amounts
        // need Money::fromVariant.
        return db::scalar(QStringLiteral("SELECT %1 FROM TCMaster WHERE Control = ?").arg(column), {control}).toString();
    }
    // This job also rebuilds the flags after the copy, which is why a test can expect AdjFlag and
    // CAddrFlag to change through it.
    bool update() { return batch::copyLateSchoolBilling(source.connection(), sink(), messages); }
};

TEST_F(LateSchoolBillingTest, CopiesTheSchoolBillingIntoTheLateColumns)
{
    // Two bills share one school number, so a single source row has to reach both. The source
    // holds "1234" without padding and the bills hold "  1234", so the copy must pad before it
    // matches.
    addMaster("A", "    11", "  1234");
    addMaster("B", "    12", "  1234");
    auto row = sourceBill(kDistrict, "1234", m("100.00"), m("100.00"), m("100.00"),
                          {{"PenPayment2", m("105.00")}, {"ExcFace", m("12.50")}});
    // The one HSExclusion is expected in two columns, LateHomesteadValue and LateHSExclusion,
    // while FSExclusion goes to LateFarmsteadValue.
    row["HSExclusion"] = 5000;
    row["FSExclusion"] = 700;
    row["Assland"] = 20000;
    row["HFFlag"] = "H";
    row["HomesteadFlag"] = "Y";
    source.addSchool(row);
    ASSERT_TRUE(update());
    EXPECT_EQ(messages.texts(), QStringList{"Finished"});
    // One source row was handled, so the count is 1 although two bills took its values.
    EXPECT_EQ(counter(Counter::Count), 1);
    for (const char* control : {"A", "B"}) {
        EXPECT_EQ(master("LateHomesteadValue", control), "5000");
        EXPECT_EQ(master("LateHSExclusion", control), "5000");
        EXPECT_EQ(master("LateFarmsteadValue", control), "700");
        EXPECT_EQ(master("LateAssLand", control), "20000");
        EXPECT_EQ(Money::fromVariant(master("LatePayment1", control)), m("100.00"));
        EXPECT_EQ(Money::fromVariant(master("LatePenPayment2", control)), m("105.00"));
        EXPECT_EQ(Money::fromVariant(master("LateExcFace", control)), m("12.50"));
        EXPECT_EQ(master("LateHFFlag", control), "H");
        // The flag is expected as one blank, not as an empty string, even though a farmstead value
        // of 700 was copied.
        EXPECT_EQ(master("LateFarmsteadFlag", control), " ");
    }
}

// Fault: the clear ran over every bill of every district, and a stop left it
// (and the bills copied before) as written.
TEST_F(LateSchoolBillingTest, NoRecordRollsBackAndOtherDistrictsAreNeverCleared)
{
    addMaster("A", "    11", "  1111", kDistrict, {{"LatePayment1", "40.00"}});
    // The number is padded with zeros here. Source bill 1234 is looked up as "  1234", which does
    // not equal "001234", so the run finds no record and stops.
    addMaster("B", "    12", "001234", kDistrict, {{"LatePayment1", "50.00"}});
    addMaster("C", "    13", "  2222", "22", {{"LatePayment1", "60.00"}});
    source.addSchool(sourceBill(kDistrict, "1111", m("1.00"), m("1.00"), m("1.00")));
    source.addSchool(sourceBill(kDistrict, "1234", m("1.00"), m("1.00"), m("1.00")));
    EXPECT_FALSE(update());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith("No Record -   1234\n"));
    // Bill A does have a source row, so 40.00 here shows that neither the clear nor a finished
    // copy outlived the stop.
    EXPECT_EQ(Money::fromVariant(master("LatePayment1", "A")), m("40.00"));
    EXPECT_EQ(Money::fromVariant(master("LatePayment1", "B")), m("50.00"));

    messages.clear();
    // With the blank padding in place the same source now passes, and the second run replaces
    // 40.00 with 1.00. Bill C is in district 22 and keeps its 60.00.
    db::exec("UPDATE TCMaster SET SCBillNo = '  1234' WHERE Control = 'B'");
    ASSERT_TRUE(update());
    EXPECT_EQ(Money::fromVariant(master("LatePayment1", "A")), m("1.00"));
    EXPECT_EQ(Money::fromVariant(master("LatePayment1", "C")), m("60.00"));
}

// Fault: assessments and exclusion values were read unchecked: 'abc' and
// '5,000' entered the bills as 0, 1e20 as -9223372036854775808, and the run
// said "Finished" (amounts of the same row were already refused).
TEST_F(LateSchoolBillingTest, AValueThatIsNoAmountStopsNamingTheBillAndColumn)
{
    addMaster("A", "    11", "  1111", kDistrict, {{"LateAssLand", 7}, {"LatePayment1", "40.00"}});
    addMaster("B", "    12", "  1234");
    // The shown text is what the message must quote: strings as they stand, and the number 1e20 as
    // "1e+20". Payment2 is an amount column, the other three hold assessments and exclusions, and
    // one message form serves both kinds.
    const struct {
        const char* column;
        QVariant value;
        const char* shown;
    } cases[] = {{"Assland", "abc", "abc"}, {"HSExclusion", "5,000", "5,000"}, {"AssImpr", 1e20, "1e+20"}, {"Payment2", 1e20, "1e+20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // A fresh source for each case keeps one bad value per run, so the message can name just
        // that column.
        SchoolBillingSource bad;
        // Bill 1111 is valid and has a master, which gives the run something it could write. The 7
        // and the 40.00 preset on A must still be there afterwards.
        bad.addSchool(sourceBill(kDistrict, "1111", m("1.00"), m("1.00"), m("1.00")));
        auto row = sourceBill(kDistrict, "1234", m("1.00"), m("1.00"), m("1.00"));
        row[c.column] = c.value;
        bad.addSchool(row);
        messages.clear();
        messages.answerUnplannedWithDefault();
        EXPECT_FALSE(batch::copyLateSchoolBilling(bad.connection(), sink(), messages));
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(messages.texts().front(), QString("%1 of bill 1234 in SchoolBillRE is not an amount: %2\n\nNothing was written: the data "
                                                    "is as it was before.").arg(c.column, c.shown));
        EXPECT_EQ(master("LateAssLand", "A"), "7");
        EXPECT_EQ(Money::fromVariant(master("LatePayment1", "A")), m("40.00"));
    }
}

TEST_F(LateSchoolBillingTest, MissingSourceTableWritesNothing)
{
    addMaster("A", "    11", "  1111", kDistrict, {{"LatePayment1", "40.00"}});
    // The table is missing altogether, so the run has to stop before its clear takes effect; the
    // preset 40.00 would show it otherwise.
    source.dropTable("SchoolBillRE");
    EXPECT_FALSE(update());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains("SchoolBillRE"));
    EXPECT_EQ(Money::fromVariant(master("LatePayment1", "A")), m("40.00"));
}

TEST_F(LateSchoolBillingTest, FlagRebuildCompletesNumbersAndSetsFlags)
{
    // CAddrFlag starts as 'A' although no address row belongs to this bill, so the rebuild has to
    // blank old flags as well as set new ones.
    addMaster("A", "  1234", "  5678", kDistrict, {{"CAddrFlag", "A"}});
    addMaster("S", "      ", "  9000");
    addRow("TCAdjust", "  1234", "      ", 1);
    addRow("TCAdjust", "  1234", "      ", 2);
    addRow("TCAddress", "      ", "  9000");
    // Both numbers are blank, and master S has a blank BillNo too. Blank must not match blank: if
    // it did, this row would take 9000 from S and the count of such rows below would be 2.
    addRow("TCAddress", "      ", "      ");
    addRow("TCAdjust", "  4444", "      "); // no master: skipped
    ASSERT_TRUE(batch::rebuildBillFlags(sink(), messages));
    EXPECT_EQ(messages.texts(), QStringList{"Finished"});
    EXPECT_EQ(rows("TCAdjust", "BillNo = '  1234' AND SCBillNo = '  5678'"), 2);
    EXPECT_EQ(master("AdjFlag", "A"), "A");
    EXPECT_EQ(master("CAddrFlag", "A"), " ");
    EXPECT_EQ(master("CAddrFlag", "S"), "A");
    EXPECT_EQ(master("AdjFlag", "S"), " ");
    EXPECT_EQ(rows("TCAddress", "BillNo = '      ' AND SCBillNo = '  9000'"), 1);
    EXPECT_EQ(rows("TCAdjust", "BillNo = '  4444' AND SCBillNo = '      '"), 1);
    // The three adjustment rows count, the one without a master included. Of the two address rows
    // only the one that has a number does.
    EXPECT_EQ(counter(Counter::Count1), 3);
    EXPECT_EQ(counter(Counter::Count2), 1);
    // Both adjustment rows now carry both numbers: two settings each.
    EXPECT_EQ(counter(Counter::Count3), 5);
    // The address row still has just its school number, because master S has no bill number to
    // give it, so it makes one setting.
    EXPECT_EQ(counter(Counter::Count4), 1);
}

// Fault: the completion rewrote every row of the bill number, so a row that
// had the other number took the master's, blank when the master had none.
TEST_F(LateSchoolBillingTest, CompletionFillsOnlyMissingNumbersFromAMasterThatHasThem)
{
    // Adjustment 1 lacks its school number and takes 5678, while adjustment 2 keeps its own 7777.
    // Master N has no school number, so address row 2 must keep 3000 and not be blanked.
    addMaster("A", "  1234", "  5678");
    addMaster("N", "  2000", "      ");
    addRow("TCAdjust", "  1234", "      ", 1);
    addRow("TCAdjust", "  1234", "  7777", 2);
    addRow("TCAddress", "  2000", "      ");
    addRow("TCAddress", "  2000", "  3000", 2);
    ASSERT_TRUE(batch::rebuildBillFlags(sink(), messages));
    EXPECT_EQ(rows("TCAdjust", "AdjNo = 1 AND SCBillNo = '  5678'"), 1);
    EXPECT_EQ(rows("TCAdjust", "AdjNo = 2 AND SCBillNo = '  7777'"), 1);
    EXPECT_EQ(rows("TCAddress", "AddrID = 2 AND SCBillNo = '  3000'"), 1);
}

TEST_F(LateSchoolBillingTest, WithoutRowsEveryFlagIsBlankAndCountersZero)
{
    addMaster("A", "  1234", "  5678", kDistrict, {{"AdjFlag", "A"}, {"CAddrFlag", "A"}});
    ASSERT_TRUE(update());
    EXPECT_EQ(messages.texts(), QStringList{"Finished"});
    EXPECT_EQ(master("AdjFlag", "A"), " ");
    EXPECT_EQ(master("CAddrFlag", "A"), " ");
    // The fixture's counter() returns -1 for a counter that was never reported, so 0 proves that
    // the job sets each of the five even when there is nothing to do.
    for (Counter c : {Counter::Count, Counter::Count1, Counter::Count2, Counter::Count3, Counter::Count4})
        EXPECT_EQ(counter(c), 0);
}

} // namespace

TEST_F(LateSchoolBillingTest, InterruptedAtAnyWriteLeavesTheBillsAsTheyWere)
{
    // With two bills to copy, a write can fail after the first is done and before the second,
    // which is where a partial update would show.
    addMaster("A", "    11", "  1234");
    addMaster("B", "    12", "  1235");
    source.addSchool(sourceBill(kDistrict, "1234", m("100.00"), m("100.00"), m("100.00")));
    source.addSchool(sourceBill(kDistrict, "1235", m("50.00"), m("50.00"), m("50.00")));
    test::everyWriteFailing([&] {
        // The lambda is one complete run. Clearing first means the texts it returns come from this
        // run and not from an earlier failing one.
        messages.clear();
        messages.answerUnplannedWithDefault();
        update();
        return messages.texts();
    });
}

// The checks of the integrity check, each on a small fixture that shows its
// figures: the bill flag repair and its log entries, the receipt and
// adjustment cross-references, the distribution check, and the log's layout.
#include "support/InterruptedWrites.h"
#include "support/TestEngine.h"
#include "IntegrityFixture.h"

#include "db/Schema.h"
#include "platform/RecordingSurface.h"

using care::Counter;
using test::dollars;

namespace {

using IntegrityChecks = test::IntegrityTest;

// The database tests build a few rows through the fixture, run one check for one tax kind and then
// read up to three results: the log entries returned, the counters raised in the progress sink and
// the message boxes shown. Faults the checks repair come back as entries, while disagreements they
// can only report appear as boxes. Answers to expected boxes are queued in msgs before the check
// runs. Progress adds up over a whole test, so a second run in the same test adds to the first
// one's counts.
constexpr TaxKind RE = TaxKind::RealEstate;
constexpr TaxKind PC = TaxKind::PerCapita;

// Keeps the first line of each entry, which names the bill and the fault, so a test can compare
// which faults were found and in what order. An entry's lines() must not be empty, because first()
// needs an element.
QStringList firstLines(const std::vector<care::LogEntry>& entries)
{
    QStringList l;
    for (const auto& e : entries)
        l << e.lines().first();
    return l;
}

// ------------------------------------------------------------------ bill flag repair

TEST(IntegrityLog, EntryLinesAndTheMunicipalityWord)
{
    // The bill number keeps its padding to six characters, and the item is upper-cased in the
    // first line but stays as given in the third. The fourth, empty line separates entries on the
    // printed page.
    const care::LogEntry e{"Real Estate Bill # ", "   123", "township receipt"};
    EXPECT_EQ(e.lines(), (QStringList{"Real Estate Bill #    123 has an incomplete TOWNSHIP RECEIPT.", "Status: REPAIRED",
                                      "Action required by user: Re-enter the township receipt.", ""}));
    // Exactly "T" and "B" have words of their own; a blank, an empty string and a small "t" fall
    // back to City like "C".
    for (const auto& [flag, word] : std::vector<std::pair<QString, QString>>{
             {"T", "Township"}, {"B", "Borough"}, {"C", "City"}, {" ", "City"}, {"", "City"}, {"t", "City"}})
        EXPECT_EQ(care::municipalityWordFor(flag), word) << flag.toStdString();
}

// The rows change between the calls, and each call must see the change, so a word remembered from
// an earlier call would fail here.
TEST_F(IntegrityChecks, MunicipalityWordComesFromTheInstallationsRows)
{
    EXPECT_EQ(care::municipalityWord(), "Township");
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'B'");
    EXPECT_EQ(care::municipalityWord(), "Borough");
    db::exec("UPDATE tbl_Twpboro SET Ward = '9'");
    EXPECT_EQ(care::municipalityWord(), "City");   // no row of the installation's ward
    // Ward 9 is still in place from the step above, so this shows only that an empty tbl_District
    // also gives City instead of an error.
    db::exec("DELETE FROM tbl_District");
    EXPECT_EQ(care::municipalityWord(), "City");
}

TEST_F(IntegrityChecks, FiveFaultsOfOneBillGiveFiveEntriesInOrder)
{
    // No adjustment, address or receipt row is added, so nothing backs any of the five flags. The
    // pay flags P, F and D differ on purpose: each of them counts as a claim that a receipt
    // exists.
    t.addBill({.cPayFlag = "P", .tPayFlag = "F", .sPayFlag = "D", .adjFlag = "A", .cAddrFlag = "A"});
    // The installation's rows would give Township, but the entry must carry the word passed in, so
    // the pass does not look it up itself.
    const auto entries = care::repairBillFlags(RE, "Borough", progress);
    EXPECT_EQ(firstLines(entries), (QStringList{"Bill #      1 has an incomplete ADJUSTMENT.",
                                                "Real Estate Bill #      1 has an incomplete ADDRESS CHANGE.",
                                                "Real Estate Bill #      1 has an incomplete COUNTY RECEIPT.",
                                                "Real Estate Bill #      1 has an incomplete BOROUGH RECEIPT.",
                                                "Real Estate Bill #      1 has an incomplete SCHOOL RECEIPT."}));
    EXPECT_EQ(entries[3].lines()[2], "Action required by user: Re-enter the borough receipt.");
    // A repaired flag holds one blank, not an empty string or a Null.
    for (const char* column : {"AdjFlag", "CAddrFlag", "CPayFlag", "TPayFlag", "SPayFlag"})
        EXPECT_EQ(flag("TCMaster", column), " ") << column;
    for (Counter c : {Counter::Bills, Counter::Adjustments, Counter::AdjCorrected, Counter::Addresses, Counter::AddrCorrected,
                      Counter::Receipts})
        EXPECT_EQ(progress(RE, c), 1) << int(c);
    // Receipts went up once for the bill, but RecCorrected goes up for each pay flag cleared:
    // county, borough and school make three.
    EXPECT_EQ(progress(RE, Counter::RecCorrected), 3);
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(IntegrityChecks, PayFlagsAgainstTheBillsReceipts)
{
    struct Case {
        const char* what;
        QString c, t, s;
        std::optional<test::Receipt> receipt;
        bool voided;
        // How often the counters are raised, not how many receipt rows exist: the first case has
        // no receipt at all and still counts 1, because the bill claims to be paid.
        int receiptsCounted, corrected;
        QStringList left;   // C, T, S flags afterwards
    };
    // Each body's flag is judged by itself. With P for county and municipality and a receipt for
    // the municipality alone, the county flag is cleared and the other stays, so one correction is
    // counted. X is left alone and does not make a bill count as paid, but it does not shield
    // another flag either: X, blank, F clears the F.
    const std::vector<Case> cases = {
        {"county and municipal paid, no receipt", "P", "P", " ", std::nullopt, false, 1, 2, {" ", " ", " "}},
        {"county paid with its receipt", "D", " ", " ", test::Receipt{.flags = {{"CPayFlag", "D"}}}, false, 1, 0, {"D", " ", " "}},
        {"the only receipt voided, still a receipt", "F", " ", " ", test::Receipt{.flags = {{"CPayFlag", "F"}}}, true, 1, 0, {"F", " ", " "}},
        {"a receipt of the municipality only", "P", "P", " ", test::Receipt{.flags = {{"TPayFlag", "P"}}}, false, 1, 1, {" ", "P", " "}},
        {"exonerated", "X", "X", "X", std::nullopt, false, 0, 0, {"X", "X", "X"}},
        {"exonerated county, unpaid school flag set", "X", " ", "F", std::nullopt, false, 1, 1, {"X", " ", " "}},
        {"blanks only", "  ", " ", " ", std::nullopt, false, 0, 0, {"  ", " ", " "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture lives through the whole loop, so rows of the previous case would otherwise
        // back or contradict the flags of this one.
        db::exec("DELETE FROM TCMaster");
        db::exec("DELETE FROM TCReceipt");
        db::exec("DELETE FROM TCVoidReceipt");
        t.addBill({.cPayFlag = c.c, .tPayFlag = c.t, .sPayFlag = c.s});
        if (c.receipt) {
            test::addReceipt(*c.receipt);
            if (c.voided)
                test::addVoidCopy("TCVoidReceipt", c.receipt->recnum, c.receipt->billNo, c.receipt->control);
        }
        // A fresh sink for each case, since the fixture's own would carry the earlier counts
        // along.
        test::CountingProgress p;
        const auto entries = care::repairBillFlags(RE, "Township", p);
        EXPECT_EQ(p(RE, Counter::Receipts), c.receiptsCounted);
        EXPECT_EQ(p(RE, Counter::RecCorrected), c.corrected);
        EXPECT_EQ(int(entries.size()), c.corrected);
        // Compares the stored text exactly, so the two blanks of the last case must come back as
        // two blanks: a blank flag is not rewritten.
        EXPECT_EQ((QStringList{flag("TCMaster", "CPayFlag"), flag("TCMaster", "TPayFlag"), flag("TCMaster", "SPayFlag")}), c.left);
    }
}

TEST_F(IntegrityChecks, OnlyAnExactAFlagIsExaminedAndRowsMustShareBillAndControl)
{
    // The small "a" has no adjustment row behind it, so it would be cleared if the comparison
    // ignored case.
    t.addBill({.control = "00001001", .billNo = "     1", .adjFlag = "a", .cAddrFlag = " "});
    t.addBill({.control = "00001002", .billNo = "     2"});
    t.addAdjustment({.billNo = "     2"});   // flags the master, with its row
    t.addBill({.control = "00001003", .billNo = "     3"});
    t.addAdjustment({.billNo = "     3"});
    db::exec("UPDATE TCAdjust SET Control = '99999999' WHERE BillNo = '     3'");   // the row belongs to another bill
    const auto entries = care::repairBillFlags(RE, "Township", progress);
    EXPECT_EQ(firstLines(entries), QStringList{"Bill #      3 has an incomplete ADJUSTMENT."});
    EXPECT_EQ(progress(RE, Counter::Bills), 3);
    // Bills 2 and 3 carry an exact A; bill 1 is visited, as the three bills counted show, but its
    // flag is not examined.
    EXPECT_EQ(progress(RE, Counter::Adjustments), 2);
    EXPECT_EQ(flag("TCMaster", "AdjFlag", "     1"), "a");
    EXPECT_EQ(flag("TCMaster", "AdjFlag", "     2"), "A");
}

TEST_F(IntegrityChecks, ThePerCapitaPassRepairsItsOwnBillsOnly)
{
    // The real estate bill has the same number and faults of its own, so a pass that touched the
    // wrong table would show in the flags read below.
    t.addBill({.cPayFlag = "P", .cAddrFlag = "A"});
    t.addPCBill({.tPayFlag = "P", .adjFlag = "A", .cAddrFlag = "A"});
    const auto entries = care::repairBillFlags(PC, "City", progress);
    // The adjustment entry starts with plain "Bill #" for both tax kinds; the address and receipt
    // entries name the kind.
    EXPECT_EQ(firstLines(entries), (QStringList{"Bill #      1 has an incomplete ADJUSTMENT.",
                                                "Per Capita Bill #      1 has an incomplete ADDRESS CHANGE.",
                                                "Per Capita Bill #      1 has an incomplete CITY RECEIPT."}));
    EXPECT_EQ(flag("TCMaster", "CPayFlag"), "P");
    EXPECT_EQ(flag("TCMaster", "CAddrFlag"), "A");
    EXPECT_EQ(progress(PC, Counter::Bills), 1);
    // Counters are kept by tax kind, so the real estate count stays at zero although a real estate
    // bill is on file.
    EXPECT_EQ(progress(RE, Counter::Bills), 0);
}

TEST_F(IntegrityChecks, AStatementThatFailsUndoesThePassesRepairsAndGivesNoEntries)
{
    t.addBill({.control = "00001001", .billNo = "     1", .cPayFlag = "P"});
    t.addBill({.control = "00001002", .billNo = "     2", .cPayFlag = "P"});
    // The trigger refuses the update of bill 2 only. RAISE(ABORT) undoes just the statement that
    // failed, so bill 1's repair disappears only if the pass runs in one transaction and rolls it
    // back.
    test::createRefusingTrigger("CREATE TRIGGER refuse BEFORE UPDATE ON TCMaster WHEN NEW.BillNo = '     2' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Starts with one dummy entry. The exception leaves before the assignment, so the size must
    // still be 1 afterwards; an empty vector would also be what a pass without faults returns.
    std::vector<care::LogEntry> entries{{"x", "x", "x"}};
    EXPECT_THROW(entries = care::repairBillFlags(RE, "Township", progress), db::Error);
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_EQ(flag("TCMaster", "CPayFlag", "     1"), "P");   // bill 1's repair went with the pass
}

// ------------------------------------------------------------------ receipt cross-reference

TEST(ReceiptCrossReference, TheVerdictTable)
{
    struct Row {
        bool lastLive, earlierLive;
        const char* flag;
        bool reported;
    };
    const Row rows[] = {
        {true, false, " ", true},  {true, false, "F", false}, {true, true, "", true},   {true, true, "F", true},
        {false, false, " ", false}, {false, false, "F", true},  // every county receipt voided, the flag set
        {false, true, " ", true},  {false, true, "F", false},
        {true, true, "I", false},   // installments: one live receipt each
        {true, false, "I", false}, {false, true, "I", false}, {false, false, "I", true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(care::countyReceiptsDisagree(r.lastLive, r.earlierLive, r.flag), r.reported)
            << r.lastLive << r.earlierLive << " '" << r.flag << "'";
}

TEST_F(IntegrityChecks, ReceiptCrossReferenceJudgesEachBillForEachCountyReceipt)
{
    struct Bill {
        int n;
        QString masterFlag;
        std::vector<std::pair<QString, bool>> receipts;   // county pay flag, voided
    };
    // Bills are judged once for each county receipt, so a bill with two receipts at fault is
    // reported twice. The voided entries get a void copy next to their receipt row, which itself
    // stays on file.
    const std::vector<Bill> bills = {
        {1, " ", {{"F", false}}},                  // live, flag empty: once
        {2, "F", {{"F", false}, {"F", false}}},    // two live: twice
        {3, "F", {{"F", true}, {"F", true}}},      // all voided, flag set: twice
        {4, "I", {{"I", false}, {"I", false}}},    // installments: none
        {5, "F", {{"F", true}, {"F", false}}},     // voided then live: none
        {6, " ", {{" ", false}}},                  // paid only another body: not visited
    };
    int recnum = 1;
    for (const Bill& b : bills) {
        // The pattern leaves room for one digit, so n has to stay below 10 to keep the control
        // number eight characters long.
        const QString billNo = test::billNo(b.n), control = QString("0000100%1").arg(b.n);
        t.addBill({.control = control, .billNo = billNo, .cPayFlag = b.masterFlag});
        for (const auto& [flag, voided] : b.receipts) {
            // The number runs on over all bills, padded to four digits, so no two receipts share
            // one: the seventh becomes 202407150007.
            const QString r = QString("20240715%1").arg(recnum++, 4, 10, QChar('0'));
            // The municipal flag is set on every receipt, so bill 6's receipt is still a paid one
            // and is passed over only for its blank county flag.
            test::addReceipt({.recnum = r, .control = control, .billNo = billNo, .flags = {{"CPayFlag", flag}, {"TPayFlag", "F"}}});
            if (voided)
                test::addVoidCopy("TCVoidReceipt", r, billNo, control);
        }
    }
    // No bill stands behind this receipt. Its message names the receipt, bill and control numbers,
    // as there is no bill to compare it with.
    test::addReceipt({.recnum = "202407159999", .control = "00009999", .billNo = "   999", .flags = {{"CPayFlag", "F"}}});
    // One answer for each expected box: one for bill 1, two each for bills 2 and 3, and one for
    // the receipt without a bill.
    for (int i = 0; i < 6; ++i)
        msgs.then(ui::Answer::Ok);
    care::checkReceiptCrossReference(RE, progress);
    EXPECT_EQ(msgs.texts(), (QStringList{"Receipts for Bill #      1 do not match. Call Support.",
                                         "Receipts for Bill #      2 do not match. Call Support.",
                                         "Receipts for Bill #      2 do not match. Call Support.",
                                         "Receipts for Bill #      3 do not match. Call Support.",
                                         "Receipts for Bill #      3 do not match. Call Support.",
                                         "Receipt # 202407159999 is for Bill #    999, Control # 00009999, which is not on the duplicate. Call Support."}));
    EXPECT_EQ(msgs.last()->title, "");
    EXPECT_EQ(msgs.last()->icon, ui::Icon::None);
    // One receipt of bill 1, two each of bills 2 to 5 and the one without a bill make ten. Bill
    // 6's receipt is not counted.
    EXPECT_EQ(progress(RE, Counter::Receipts2), 10);
    // This check only reports, so nothing is counted as corrected.
    EXPECT_EQ(progress(RE, Counter::RecCorrected2), 0);

    // The same fault on the per capita side: a live county receipt under a blank flag. The message
    // differs by its PC prefix.
    t.addPCBill({.cPayFlag = " "});
    test::addPCReceipt({.flags = {{"CPayFlag", "F"}}});
    msgs.then(ui::Answer::Ok);
    care::checkReceiptCrossReference(PC, progress);
    EXPECT_EQ(msgs.last()->text, "PC Receipts for Bill #      1 do not match. Call Support.");
    EXPECT_EQ(progress(PC, Counter::Receipts2), 1);
}

// ------------------------------------------------------------------ adjustment cross-reference

TEST_F(IntegrityChecks, AdjustmentRowsUnderABlankFlagAreRemovedOnceForEachRow)
{
    t.addBill({.control = "00001001", .billNo = "     1"});
    // With flagMaster off the row is stored while the bill's adjustment flag stays blank, which is
    // the state the check cleans up.
    t.addAdjustment({.billNo = "     1", .flagMaster = false});
    t.addAdjustment({.billNo = "     1", .flagMaster = false});
    t.addBill({.control = "00001002", .billNo = "     2"});
    t.addAdjustment({.billNo = "     2"});
    t.addPCBill({});
    t.addPCAdjustment({.flagMaster = false});
    const auto re = care::checkAdjustmentCrossReference(RE, progress);
    // One entry for each removed row, not for each bill, so bill 1 is named twice.
    EXPECT_EQ(firstLines(re), QStringList(2, "Real Estate Bill #      1 has an incomplete ADJUSTMENT."));
    EXPECT_EQ(count("SELECT count(*) FROM TCAdjust WHERE BillNo = '     1'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM TCAdjust WHERE BillNo = '     2'"), 1);
    // Both rows of bill 1 and the flagged row of bill 2 are visited, which makes three.
    EXPECT_EQ(progress(RE, Counter::Adjustments2), 3);
    // Each removed row raises RecCorrected here, while AdjCorrected2 stays at zero.
    EXPECT_EQ(progress(RE, Counter::RecCorrected), 2);
    EXPECT_EQ(progress(RE, Counter::AdjCorrected2), 0);
    const auto pc = care::checkAdjustmentCrossReference(PC, progress);
    EXPECT_EQ(firstLines(pc), QStringList{"Per Capita Bill #      1 has an incomplete ADJUSTMENT."});
    EXPECT_EQ(count("SELECT count(*) FROM PCAdjust"), 0);
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(IntegrityChecks, TheCurrentVersionIsComparedWithTheLastLiveReceipt)
{
    const QString message = "RE Receipts for Bill #      1 do not match adjusted amounts. Call Support.";
    struct Receipt {
        std::map<QString, Money> amounts;
        std::map<QString, QString> flags;
        bool voided;
    };
    struct Case {
        const char* what;
        std::vector<Receipt> receipts;
        bool reported;
    };
    // The amounts of the second adjustment below. A receipt with these agrees with the bill's
    // current version, and the two lists must be changed together.
    const std::map<QString, Money> equal{{"County", dollars(80)}, {"C1Face", dollars(4)}, {"Twp", dollars(20)}, {"S4Face", dollars(1)}};
    // Gives a copy of the equal amounts with one column replaced, or added if it is not among
    // them, so a case differs in that column alone.
    auto with = [&](const QString& column, Money m) {
        auto a = equal;
        a[column] = m;
        return a;
    };
    const std::map<QString, QString> county{{"CPayFlag", "F"}};
    // The last receipt without a void copy is the one compared, and only in the columns of the
    // bodies it paid. A municipal receipt with County 81 against 80 is therefore no fault, but
    // S4Face 2 against 1 is. The S5Face case sets both pay flags, so its silence comes from the
    // column and not from an unpaid body.
    const std::vector<Case> cases = {
        {"R1 voided, R2 live and different", {{equal, county, true}, {with("C1Face", dollars(5)), county, false}}, true},
        {"no void at all, the live receipt different", {{with("C1Face", dollars(5)), county, false}}, true},
        {"R1 live and different, R2 voided", {{with("County", dollars(81)), county, false}, {equal, county, true}}, true},
        {"R1 live and equal, R2 voided and different", {{equal, county, false}, {with("County", dollars(81)), county, true}}, false},
        {"every receipt voided", {{with("County", dollars(81)), county, true}}, false},
        {"municipal receipt, county different", {{with("County", dollars(81)), {{"TPayFlag", "D"}}, false}}, false},
        {"municipal receipt, fourth special tax different", {{with("S4Face", dollars(2)), {{"TPayFlag", "D"}}, false}}, true},
        {"fifth special tax different", {{with("S5Face", dollars(2)), {{"CPayFlag", "F"}, {"TPayFlag", "F"}}, false}}, false},
        {"a penalty twin different", {{with("PCounty", dollars(99)), county, false}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"TCMaster", "TCAdjust", "TCReceipt", "TCVoidReceipt"})
            db::exec(QString("DELETE FROM %1").arg(table));
        t.addBill({.faces = {{"County", dollars(100)}}});
        t.addAdjustment({.faces = {{"County", dollars(90)}}});
        // This second version is the current one. Receipts are held against its 80, not the 90 of
        // the first version or the 100 of the bill. Both adjustments also flag the bill, so their
        // rows are not removed as unflagged.
        t.addAdjustment({.faces = {{"County", dollars(80)}, {"C1Face", dollars(4)}, {"Twp", dollars(20)}, {"S4Face", dollars(1)}}});
        int n = 0;
        for (const Receipt& r : c.receipts) {
            // The cases list receipts in rising number order, so the later one in the list is also
            // the later receipt.
            const QString recnum = QString("20240715000%1").arg(++n);
            test::addReceipt({.recnum = recnum, .amounts = r.amounts, .flags = r.flags});
            if (r.voided)
                test::addVoidCopy("TCVoidReceipt", recnum, "     1", "00001001");
        }
        // Drops the boxes of the previous case, since msgs is shared by all of them.
        msgs.clear();
        if (c.reported)
            msgs.then(ui::Answer::Ok).then(ui::Answer::Ok);
        care::checkAdjustmentCrossReference(RE, progress);
        // Once for each of the bill's two adjustment rows.
        EXPECT_EQ(msgs.texts(), c.reported ? QStringList({message, message}) : QStringList());
    }
}

TEST_F(IntegrityChecks, PerCapitaComparesThePerCapitaColumnsAndARowWithoutBillIsNamed)
{
    t.addPCBill({.faces = {{"CPerCapita", dollars(10)}}});
    t.addPCAdjustment({.faces = {{"CPerCapita", dollars(5)}, {"COccupation", dollars(7)}}});
    // COccupation differs, 9 against 7, and the first run must still be silent because CPerCapita
    // is 5 on both sides.
    test::addPCReceipt({.amounts = {{"CPerCapita", dollars(5)}, {"COccupation", dollars(9)}}, .flags = {{"CPayFlag", "F"}}});
    care::checkAdjustmentCrossReference(PC, progress);
    EXPECT_TRUE(msgs.boxes().empty());
    // Now 6 against the adjusted 5, so the second run reports the same receipt.
    db::exec("UPDATE PCReceipt SET CPerCapita = ?", {dollars(6).toVariant()});
    // Inserted directly, because the row must have no bill behind it.
    db::insert("PCAdjust", {{"BillNo", "    77"}, {"Control", "00007777"}, {"AdjNo", 1}});
    msgs.then(ui::Answer::Ok).then(ui::Answer::Ok);
    care::checkAdjustmentCrossReference(PC, progress);
    EXPECT_EQ(msgs.texts(), (QStringList{"PC Receipts for Bill #      1 do not match adjusted amounts. Call Support.",
                                         "PC Adjustment # 1 is for Bill #     77, Control # 00007777, which is not on the duplicate. Call Support."}));
    EXPECT_EQ(count("SELECT count(*) FROM PCAdjust"), 2);   // nothing removed for a row without its bill
}

// Fault: numbers stored by hand with a line break split the messages that
// name them over two lines.
TEST_F(IntegrityChecks, NumbersStoredWithALineBreakAreNamedOnOneLine)
{
    // Every break character becomes one space, so the \r\n in the control number gives two spaces
    // in the message: "0000  9999".
    test::addReceipt({.recnum = "20240715\n9999", .control = "0000\r\n9999", .billNo = "  99\n9", .flags = {{"CPayFlag", "F"}}});
    // A bill on file under such numbers: its county flag blank under a live
    // county receipt, its current version and the receipt's distribution
    // row each unlike the receipt.
    const QString control = "0000\n8888", billNo = "  88\n8";
    t.addBill({.control = control, .billNo = billNo, .faces = {{"County", dollars(50)}}});
    t.addAdjustment({.billNo = billNo, .faces = {{"County", dollars(40)}}});
    // With cDisbNum filled the distribution check looks for a county row for this receipt. It
    // finds the one below with 49 against 50, so the mismatch is reported and not a missing row.
    test::addReceipt({.recnum = "202407158888", .control = control, .billNo = billNo, .amounts = {{"County", dollars(50)}},
                      .flags = {{"CPayFlag", "F"}}, .cDisbNum = "201801"});
    test::addDistributionRow("TCDistribution", {"202407158888", billNo, "C", {{"County", dollars(49)}}, {{"CPayFlag", "F"}}});
    msgs.then(ui::Answer::Ok).then(ui::Answer::Ok);
    care::checkReceiptCrossReference(RE, progress);
    // Stored between the checks, so each run meets just the rows that give its two boxes.
    db::insert("TCAdjust", {{"BillNo", "  77\n7"}, {"Control", "0000\n7777"}, {"AdjNo", 1}});
    msgs.then(ui::Answer::Ok).then(ui::Answer::Ok);
    care::checkAdjustmentCrossReference(RE, progress);
    // cDisbNum is filled but no distribution row is added, which gives the message for a missing
    // record. The receipt has no bill, so the earlier receipt cross-reference would have reported
    // it as well.
    test::addReceipt({.recnum = "20240715\n0005", .flags = {{"CPayFlag", "D"}}, .cDisbNum = "201801"});
    msgs.then(ui::Answer::Ok).then(ui::Answer::Ok);
    care::checkDistributions(RE, progress);
    // The texts of all three checks are compared as one string, in the order the boxes appeared.
    EXPECT_EQ(msgs.texts().join("|").toStdString(),
              QStringList({"Receipts for Bill #   88 8 do not match. Call Support.",
                           "Receipt # 20240715 9999 is for Bill #   99 9, Control # 0000  9999, which is not on the duplicate. Call Support.",
                           "Adjustment # 1 is for Bill #   77 7, Control # 0000 7777, which is not on the duplicate. Call Support.",
                           "RE Receipts for Bill #   88 8 do not match adjusted amounts. Call Support.",
                           "Real Estate Distribution Record for Receipt # 20240715 0005 can not be found in the Distribution File. "
                           "Call Support.",
                           "RE Receipts for Bill #   88 8 do not match distribution amounts. Call Support."})
                  .join("|")
                  .toStdString());
}

// ------------------------------------------------------------------ distribution check

class DistributionCheck : public test::IntegrityTest {
protected:
    // A receipt of bill 1 that paid the county and the municipality and was distributed to both.
    void addDistributedReceipt(const QString& recnum, const QString& cPayFlag = "D")
    {
        // County and C1Face belong to the county, Twp and S4Face to the municipality. Both number
        // columns are filled, so the check expects one row for each of the two bodies.
        test::addReceipt({.recnum = recnum,
                          .amounts = {{"County", dollars(50)}, {"C1Face", dollars(2)}, {"Twp", dollars(12)}, {"S4Face", dollars(1)}},
                          .flags = {{"CPayFlag", cPayFlag}, {"TPayFlag", "D"}},
                          .cDisbNum = "201801", .tDisbNum = "201801"});
    }
    // The county's half of addDistributedReceipt, with equal amounts and flag. A test takes it as
    // it is for agreement or changes one value for a mismatch.
    static test::DistributionRow countyRow(const QString& recnum)
    {
        return {recnum, "     1", "C", {{"County", dollars(50)}, {"C1Face", dollars(2)}}, {{"CPayFlag", "D"}}};
    }
    // The municipality's half of the same receipt, under CTS "T".
    static test::DistributionRow twpRow(const QString& recnum)
    {
        return {recnum, "     1", "T", {{"Twp", dollars(12)}, {"S4Face", dollars(1)}}, {{"TPayFlag", "D"}}};
    }
    static void add(const test::DistributionRow& d) { test::addDistributionRow("TCDistribution", d); }
};

TEST_F(DistributionCheck, EveryRowOfAReceiptIsComparedByItsOwnBody)
{
    const QString mismatch = "RE Receipts for Bill #      1 do not match distribution amounts. Call Support.";
    const auto missing = [](const QString& r) {
        return "Real Estate Distribution Record for Receipt # " + r + " can not be found in the Distribution File. Call Support.";
    };
    // 0001: both rows agree. 0002: the county row says 'F' where the receipt says 'D'.
    // 0003: the county row agrees, the second row is wrong. 0004: the municipal row is missing.
    // 0005: no row at all. 0006: the county row wrong and the municipal row missing: one message, the missing one.
    // 0007: keys blank. 0008: the municipal row differs in S5Face only.
    for (int i = 1; i <= 6; ++i)
        addDistributedReceipt(QString("20240715000%1").arg(i));
    // It has an amount and a pay flag but no distribution number, so no row is looked for and none
    // is missed.
    test::addReceipt({.recnum = "202407150007", .amounts = {{"County", dollars(1)}}, .flags = {{"CPayFlag", "F"}}});
    addDistributedReceipt("202407150008");
    for (const char* r : {"202407150001", "202407150003", "202407150004", "202407150008"})
        add(countyRow(r));
    add(twpRow("202407150001"));
    auto wrongFlag = countyRow("202407150002");
    // The amounts still agree; a different pay flag is enough for a mismatch.
    wrongFlag.flags["CPayFlag"] = "F";
    add(wrongFlag);
    add(twpRow("202407150002"));
    auto wrongTwp = twpRow("202407150003");
    wrongTwp.amounts["S4Face"] = dollars(3);
    add(wrongTwp);
    auto wrongCounty = countyRow("202407150006");
    wrongCounty.amounts["County"] = dollars(49);
    add(wrongCounty);
    auto fifth = twpRow("202407150008");
    // Added on the row alone, and expected to pass: S5Face is not among the compared columns.
    fifth.amounts["S5Face"] = dollars(7);
    add(fifth);

    // Receipts 0002 to 0006 give one box each. Receipt 0005 lacks both rows and is still named
    // once.
    for (int i = 0; i < 5; ++i)
        msgs.then(ui::Answer::Ok);
    care::checkDistributions(RE, progress);
    EXPECT_EQ(msgs.texts(), (QStringList{mismatch, mismatch, missing("202407150004"), missing("202407150005"), missing("202407150006")}));
    for (const ui::Box& b : msgs.boxes()) {
        EXPECT_EQ(b.title, "Verify Data");
        EXPECT_EQ(b.icon, ui::Icon::Warning);
    }
    // Every receipt is counted, including 0007, for which no row is looked for.
    EXPECT_EQ(progress(RE, Counter::Distributions), 8);
    EXPECT_EQ(progress(RE, Counter::DisbCorrected), 0);
}

TEST_F(DistributionCheck, NullsAndBodiesTheReceiptDidNotPayAreNoDifference)
{
    // A distribution table of an older file, whose columns take Nulls.
    QStringList columns;
    // Only name and type are taken over, so constraints such as NOT NULL are gone and the new
    // table accepts Nulls.
    for (const db::ColumnDef& c : db::findTable("TCDistribution")->columns)
        columns << QString("%1 %2").arg(c.name, c.type);
    db::exec("DROP TABLE TCDistribution");
    db::exec("CREATE TABLE TCDistribution (" + columns.join(", ") + ")");

    addDistributedReceipt("202407150001");
    auto nullC1 = countyRow("202407150001");
    nullC1.amounts.erase("C1Face");
    add(nullC1);
    // Has no WHERE, so it must run before the municipal row is added and touches the county row
    // alone. The receipt has 2 in C1Face, and a Null against it must not count as a difference.
    db::exec("UPDATE TCDistribution SET C1Face = NULL");
    add(twpRow("202407150001"));
    // The school row of a receipt that did not pay the school, its School different.
    test::addDistributionRow("TCDistribution", {"202407150001", "     1", "S", {{"School", dollars(99)}}, {}});
    care::checkDistributions(RE, progress);
    EXPECT_TRUE(msgs.boxes().empty());

    // A Null in one column and a real difference in another.
    db::exec("UPDATE TCDistribution SET County = ? WHERE CTS = 'C'", {dollars(51).toVariant()});
    msgs.then(ui::Answer::Ok);
    care::checkDistributions(RE, progress);
    EXPECT_EQ(msgs.texts(), QStringList{"RE Receipts for Bill #      1 do not match distribution amounts. Call Support."});
}

TEST_F(DistributionCheck, PerCapitaMessages)
{
    // The receipt has 9 in COccupation and its row has none, yet only the second receipt, 5
    // against 4, is reported.
    test::addPCReceipt({.recnum = "202407150001", .amounts = {{"CPerCapita", dollars(5)}, {"COccupation", dollars(9)}},
                        .flags = {{"CPayFlag", "F"}, {"CDisbNum", "201801"}}});
    test::addPCReceipt({.recnum = "202407150002", .amounts = {{"CPerCapita", dollars(5)}},
                        .flags = {{"CPayFlag", "F"}, {"CDisbNum", "201801"}}});
    // Six blanks count as no distribution number, so this receipt is counted but stays silent in
    // both runs.
    test::addPCReceipt({.recnum = "202407150003", .flags = {{"CPayFlag", "F"}, {"CDisbNum", "      "}}});
    test::addDistributionRow("PCDistribution", {"202407150001", "     1", "C", {{"CPerCapita", dollars(5)}}, {{"CPayFlag", "F"}}});
    test::addDistributionRow("PCDistribution", {"202407150002", "     1", "C", {{"CPerCapita", dollars(4)}}, {{"CPayFlag", "F"}}});
    msgs.then(ui::Answer::Ok);
    care::checkDistributions(PC, progress);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.last()->text, "PC Receipts for Bill #      1 do not match distribution amounts. Call Support.");
    // The per capita mismatch box has neither title nor icon, unlike the real estate one; the
    // missing-record box below has both.
    EXPECT_EQ(msgs.last()->title, "");
    EXPECT_EQ(msgs.last()->icon, ui::Icon::None);
    EXPECT_EQ(progress(PC, Counter::Distributions), 3);

    // Without rows the first two receipts are both missing theirs, hence two answers.
    db::exec("DELETE FROM PCDistribution");
    msgs.clear();
    msgs.then(ui::Answer::Ok).then(ui::Answer::Ok);
    care::checkDistributions(PC, progress);
    EXPECT_EQ(msgs.texts().first(),
              "Per Capita Distribution Record for Receipt # 202407150001 can not be found in the Distribution File. Call Support.");
    EXPECT_EQ(msgs.last()->title, "Verify Data");
    EXPECT_EQ(msgs.last()->icon, ui::Icon::Warning);
}

// ------------------------------------------------------------------ the log's page

TEST(IntegrityLog, EntriesFollowOneAnotherAndGoOnOverPages)
{
    printing::RecordingSurface s;
    care::setUpLogPage(s);
    EXPECT_EQ(s.orientation(), printing::Orientation::Landscape);
    EXPECT_EQ(s.paperSize(), printing::PaperSize::Letter);
    // Taken after the page set-up and used as the unit for the positions below.
    const double line = s.textHeight();
    std::vector<care::LogEntry> entries;
    // Sixty entries of four lines take 240 line heights, more than one landscape letter page holds
    // at this type size.
    for (int i = 1; i <= 60; ++i)
        entries.push_back({"Per Capita Bill # ", test::billNo(i), "school receipt"});
    care::printLogEntries(s, entries);
    s.endDoc();

    const auto texts = s.opsOfKind(printing::DrawOp::Kind::Text);
    // Stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(texts.size(), 180u);   // three printed lines an entry, the fourth empty
    EXPECT_EQ(texts[0]->text, "Per Capita Bill #      1 has an incomplete SCHOOL RECEIPT.");
    EXPECT_EQ(texts[0]->font, (printing::PrintFont{"Courier New", 8, true, false, false, false}));
    EXPECT_EQ(texts[0]->x, 0);
    EXPECT_EQ(texts[0]->y, 0);
    EXPECT_DOUBLE_EQ(texts[1]->y, line);
    EXPECT_DOUBLE_EQ(texts[3]->y, 4 * line);   // the next entry after the empty line
    EXPECT_GT(s.pageCount(), 1);
    EXPECT_EQ(s.documentCount(), 1);
    // The lower edge of each text must lie within the page, so a line that would be cut off has to
    // move to the next one.
    for (const printing::DrawOp* op : texts)
        EXPECT_LE(op->y2, s.scaleHeight());
    // A line that did not fit starts the next page at its top.
    const auto second = std::find_if(texts.begin(), texts.end(), [](const printing::DrawOp* op) { return op->page == 2; });
    ASSERT_NE(second, texts.end());
    EXPECT_EQ((*second)->y, 0);
}

}  // namespace

TEST_F(IntegrityChecks, RepairsInterruptedAtAnyWriteLeaveTheBillsAsTheyWere)
{
    // Two bills with one repair each give the pass more than one write, so a failure can also come
    // after bill 1 has been changed.
    t.addBill({.control = "00001001", .billNo = "     1", .cPayFlag = "P"});
    t.addBill({.control = "00001002", .billNo = "     2", .cPayFlag = "P"});
    test::everyWriteFailing([&] {
        // The entries and counters are not looked at here; what matters is the state of the bills
        // after the failure.
        care::repairBillFlags(RE, "Township", progress);
        return QStringList{};
    });
}

/*
 * Checks which row of a bill is current and whether a taxing body's share is still unpaid. A flag
 * on the master decides whether its adjustment or address rows count; if so, the highest number
 * wins, and a flag without rows is an integrity error. The fixture builds a small SQLite database
 * for each test, while the installment table works on rows made in memory. Two rules exist both as
 * row code and as SQL, and the tests compare the results so that the two forms stay in step.
 */
#include "db/CurrentValues.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Just the columns the rule reads, so the rule is tested apart from the full schema.
class CurrentValuesTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the tests share no rows. An ASSERT that fails here
    // keeps the test body from running without a database.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath("cv.db");
        {
            QFile f(file);
            // The file is created empty and closed at the end of the block; SQLite treats an empty
            // file as a new database.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(db::openSqliteFile(file));
        // Both tax kinds get the same columns, so one test body can run over either pair of
        // tables. The column order matters, because the helpers below insert without naming
        // columns.
        for (const char* t : {"TCMaster", "PCMaster"})
            db::exec(QStringLiteral("CREATE TABLE %1 (Control TEXT, BillNo TEXT, SCBillNo TEXT, Name TEXT, County NUMERIC, "
                                    "AdjFlag TEXT, CAddrFlag TEXT)").arg(t));
        for (const char* t : {"TCAdjust", "PCAdjust"})
            db::exec(QStringLiteral("CREATE TABLE %1 (Control TEXT, BillNo TEXT, SCBillNo TEXT, AdjNo INTEGER, County NUMERIC)").arg(t));
        // AddrID is an integer column so that 10 sorts after 2; as text it would come before it.
        for (const char* t : {"TCAddress", "PCAddress"})
            db::exec(QStringLiteral("CREATE TABLE %1 (Control TEXT, BillNo TEXT, SCBillNo TEXT, AddrID INTEGER, Name TEXT)").arg(t));
    }
    // The connection is closed before the fixture's members are destroyed, so the database file is
    // no longer open when dir removes it.
    void TearDown() override { db::close(); }

    // Adds a master row with the given flags and returns the table's first row. The query has no
    // condition, so the table must be empty beforehand or the caller may get an older row. The
    // doubled quote in the SQL stores O'Brien Ann.
    db::Row master(const char* table, const char* adj, const char* addr)
    {
        db::exec(QStringLiteral("INSERT INTO %1 VALUES ('00001234', '    12', '      ', 'O''Brien Ann', 100, ?, ?)").arg(table),
                 {QString(adj), QString(addr)});
        return *db::selectOne(QStringLiteral("SELECT * FROM %1").arg(table));
    }
    // The default bill number matches the one master() writes, leading blanks included; another
    // value makes a row that belongs to a different bill.
    void adjustment(const char* table, int no, int county, const char* bill = "    12")
    {
        db::exec(QStringLiteral("INSERT INTO %1 VALUES ('00001234', ?, '      ', ?, ?)").arg(table), {QString(bill), no, county});
    }
    // Bill keys are the same as in master(), so only the id and the name tell these rows apart.
    void address(const char* table, int id, const QString& name)
    {
        db::exec(QStringLiteral("INSERT INTO %1 VALUES ('00001234', '    12', '      ', ?, ?)").arg(table), {id, name});
    }

    // Lives as long as the fixture and removes the database file with its directory.
    QTemporaryDir dir;
};

TEST_F(CurrentValuesTest, LastAdjustmentRowIsCurrentOnlyWhileFlagIsSet)
{
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        // The byte arrays are kept in variables because the helpers take plain character pointers,
        // which must stay valid during the calls.
        const QByteArray m = db::masterTable(kind).toUtf8(), a = db::adjustTable(kind).toUtf8();
        db::exec("DELETE FROM " + QString(m));
        db::exec("DELETE FROM " + QString(a));
        // Inserted out of order: the highest number wins, not the last written.
        adjustment(a, 3, 300);
        adjustment(a, 1, 110);
        adjustment(a, 2, 200);
        adjustment(a, 9, 999, "    13"); // another bill's row
        const db::Row flagged = master(m, "A", " ");
        auto current = db::currentBillVersion(kind, flagged);
        ASSERT_TRUE(current.ok());
        EXPECT_EQ(current.row->integer("AdjNo"), 3);
        EXPECT_EQ(current.row->money("County"), Money::dollars(300));

        // Clears the flagged master so that master() returns the new row; the adjustments stay, so
        // the second half differs only in the flag.
        db::exec("DELETE FROM " + QString(m));
        const db::Row unflagged = master(m, " ", " ");
        current = db::currentBillVersion(kind, unflagged);
        ASSERT_TRUE(current.ok());
        EXPECT_EQ(current.row->money("County"), Money::dollars(100)); // rows behind a clear flag are ignored
    }
}

TEST_F(CurrentValuesTest, FlagWithoutRowsIsAnIntegrityError)
{
    // Both flags are set while the adjustment and address tables are empty, which gives both
    // errors from one row.
    const db::Row adj = master("TCMaster", "A", "A");
    const auto version = db::currentBillVersion(TaxKind::RealEstate, adj);
    EXPECT_FALSE(version.ok());
    EXPECT_EQ(version.error, db::IntegrityError::IncompleteAdjustment);
    const auto addr = db::currentAddress(TaxKind::RealEstate, adj);
    EXPECT_EQ(addr.error, db::IntegrityError::IncompleteAddress);

    EXPECT_EQ(db::integrityErrorText(version.error),
              "The system has detected an incomplete adjustment transaction. Please got to the UTILITIES menu and run the VERIFY DATA INTEGRITY option to correct this issue.");
    // The second argument selects another wording for the same error. These texts are compared
    // letter by letter, so a change to a message must be made here too.
    EXPECT_EQ(db::integrityErrorText(version.error, true),
              "The system has detected an incomplete adjjustment change transaction. Please got to the UTILITIES menu and run the VERIFY DATA INTEGRITY option to correct this issue.");
    EXPECT_EQ(db::integrityErrorText(addr.error),
              "The system has detected an incomplete address change transaction. Please got to the UTILITIES menu and run the VERIFY DATA INTEGRITY option to correct this issue.");
    // A run that stops names the bill: its control number and the bill numbers it has.
    EXPECT_EQ(db::integrityStopText(addr.error, " 00001001", "     1", "      "),
              db::integrityErrorText(addr.error) + "\n\nControl #: 00001001   CT Bill #: 1");
    EXPECT_EQ(db::integrityStopText(addr.error, "00001001", "      ", "200001"),
              db::integrityErrorText(addr.error) + "\n\nControl #: 00001001   SC Bill #: 200001");
    // Numbers stored by hand with a break or a tab stay on the message's line.
    EXPECT_EQ(db::integrityStopText(addr.error, "0001\n0194", "  1\r\n87", "2\t1"),
              db::integrityErrorText(addr.error) + "\n\nControl #: 0001 0194   CT Bill #: 1  87   SC Bill #: 2 1");
}

TEST_F(CurrentValuesTest, LastAddressRowByAddrIdIsCurrent)
{
    address("PCAddress", 2, "Second");
    address("PCAddress", 10, "Tenth"); // numeric order, not text order
    address("PCAddress", 1, "First");
    const db::Row m = master("PCMaster", " ", "A");
    const auto current = db::currentAddress(TaxKind::PerCapita, m);
    ASSERT_TRUE(current.ok());
    EXPECT_EQ(current.row->text("Name"), "Tenth");
    // With a clear flag the row handed in is itself the answer, here the master's own name.
    EXPECT_EQ(db::currentAddress(TaxKind::PerCapita, master("TCMaster", " ", " ")).row->text("Name"), "O'Brien Ann");
}

TEST_F(CurrentValuesTest, SetFormJoinMatchesTheRowRule)
{
    // Two adjustments for one bill show whether the join picks the last or repeats the bill for
    // both.
    adjustment("TCAdjust", 1, 110);
    adjustment("TCAdjust", 2, 200);
    master("TCMaster", "A", " ");
    db::exec("INSERT INTO TCMaster VALUES ('00005555', '    55', '      ', 'Plain', 50, ' ', ' ')");
    db::exec("INSERT INTO TCAdjust VALUES ('00005555', '    55', '      ', 1, 77)"); // behind a clear flag
    // Where the join finds no adjustment, a.County is Null and coalesce falls back to the master's
    // amount.
    const auto rows = db::select(
        "SELECT m.Control, coalesce(a.County, m.County) AS Cur FROM TCMaster m " +
        db::currentVersionJoin(TaxKind::RealEstate, "m", "a") + " ORDER BY m.Control");
    // Exactly two rows: the bill without a current adjustment is not dropped, and the one with two
    // adjustments appears once. The ASSERT also guards the indexing below.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].money("Cur"), Money::dollars(200));
    EXPECT_EQ(rows[1].money("Cur"), Money::dollars(50));
}

// Works on rows built in memory, so it needs no database and no fixture.
TEST(UnpaidTest, PairsInstallmentsWithTheBodysOwnTimeFrame)
{
    // early and late hold one character for each of the three installments, and a blank marks one
    // that is open.
    struct Case { const char* pay; const char* early; const char* late; TimeFrame frame; bool unpaid; };
    const Case cases[] = {
        {" ", "FFF", "FFF", TimeFrame::Early, true},
        {"", "   ", "   ", TimeFrame::Early, true},
        {"D", "   ", "   ", TimeFrame::Early, false},
        {"F", "   ", "   ", TimeFrame::Late, false},
        {"X", "   ", "   ", TimeFrame::Early, false},
        {"I", "FF ", "FFF", TimeFrame::Early, true},   // third early installment open
        {"I", "FF ", "FFF", TimeFrame::Late, false},   // a late-billed body looks at the late flags
        {"I", "F  ", "FFF", TimeFrame::Late, false},
        {"I", "FFF", "F P", TimeFrame::Late, true},
        {"I", "FPF", "   ", TimeFrame::Early, false},
    };
    // The pay flag's column depends on the body while the installment columns do not, so the table
    // is repeated for the different bodies.
    for (Body body : kBodies) {
        for (const Case& c : cases) {
            db::Row row;
            row.set(payFlagColumn(body), QString(c.pay));
            for (int n = 1; n <= 3; ++n) {
                // Installments count from 1 and characters from 0, hence n - 1; the strings need
                // three characters for this to stay in range.
                row.set(installmentFlagColumn(TimeFrame::Early, n), QString(QChar(c.early[n - 1])));
                row.set(installmentFlagColumn(TimeFrame::Late, n), QString(QChar(c.late[n - 1])));
            }
            EXPECT_EQ(db::isBodyUnpaid(row, body, c.frame), c.unpaid)
                << bodyLetter(body).toLatin1() << " '" << c.pay << "' " << c.early << "/" << c.late;
        }
    }
}

TEST_F(CurrentValuesTest, UnpaidConditionAgreesWithTheRowTest)
{
    // Holds just the pay flag and the six installment flags that the rule reads for the school.
    db::exec("CREATE TABLE B (Id INTEGER, SPayFlag TEXT, Pay1Flag TEXT, Pay2Flag TEXT, Pay3Flag TEXT, "
             "LatePay1Flag TEXT, LatePay2Flag TEXT, LatePay3Flag TEXT)");
    // Row 2 has an open installment only on the early side and row 3 only on the late side, so
    // mixing up the time frames shows. Rows 5 and 6 hold NULL: in SQL a plain comparison with NULL
    // is neither true nor false, so a condition that forgot it could drop a row that the C++ test
    // counts.
    db::exec("INSERT INTO B VALUES (1, ' ', 'F','F','F', 'F','F','F'), (2, 'I', 'F','F',' ', 'F','F','F'), "
             "(3, 'I', 'F','F','F', 'F',' ','F'), (4, 'P', ' ',' ',' ', ' ',' ',' '), (5, NULL, NULL,NULL,NULL, NULL,NULL,NULL), "
             "(6, 'I', NULL,'F','F', 'F','F','F')");
    for (TimeFrame frame : {TimeFrame::Early, TimeFrame::Late}) {
        const auto all = db::select("SELECT * FROM B ORDER BY Id");
        const auto unpaid = db::select("SELECT Id FROM B b WHERE " + db::unpaidCondition(Body::School, frame, "b") + " ORDER BY Id");
        // expected comes from the row test in C++, got from the SQL condition. Both queries sort
        // by Id, so the lists can be compared directly, and a mismatch shows which rows differ.
        QList<long long> expected, got;
        for (const auto& r : all)
            if (db::isBodyUnpaid(r, Body::School, frame))
                expected << r.integer("Id");
        for (const auto& r : unpaid)
            got << r.integer("Id");
        EXPECT_EQ(got, expected);
    }
}

} // namespace

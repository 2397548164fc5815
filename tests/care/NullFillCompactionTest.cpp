// The end of the integrity check: the Null fill over every user table (by the
// column's declared kind, money filled like numbers), its bounded retries and
// roll-back, and the compaction that never loses the database, with failures
// put into its copy and its rename.
#include "support/TestEngine.h"
#include "CareFixture.h"
#include "IntegrityFixture.h"

#include "care/Compaction.h"
#include "care/NullFill.h"
#include "support/SizeLimit.h"

#include <QLoggingCategory>

#include <functional>

namespace {

using care::CompactionResult;
using care::FillKind;

TEST(NullFillKinds, FromTheDeclaredType)
{
    // The lower-case numeric shows that letter case does not matter, and the empty entry is a
    // column declared without a type, which falls to Other just as BLOB does.
    const std::pair<const char*, FillKind> kinds[] = {{"TEXT", FillKind::Text},       {"INTEGER", FillKind::Number},
                                                      {"REAL", FillKind::Number},     {"NUMERIC", FillKind::Number},
                                                      {"numeric", FillKind::Number},  {"DATE", FillKind::Date},
                                                      {"BLOB", FillKind::Other},      {"", FillKind::Other}};
    for (const auto& [declared, kind] : kinds)
        EXPECT_EQ(care::fillKindOfDeclared(declared), kind) << declared;
}

using NullFill = test::IntegrityTest;

TEST_F(NullFill, NullsBecomeEmptyTextOrZeroAndDatesKeepTheirs)
{
    TAX_SQLITE_ONLY("declares SQLite column kinds (BLOB) the server has no name for");
    db::exec(R"(CREATE TABLE Loose (T TEXT, I INTEGER, R REAL, M NUMERIC, D DATE, Kind_s_Note TEXT, Gen_Code TEXT, B BLOB))");
    // No column has a default, so DEFAULT VALUES stores a row that is Null throughout. Kind_s_Note
    // and Gen_Code are TEXT like T and yet are expected to stay Null, so the declared type alone
    // does not decide what is filled.
    db::exec("INSERT INTO Loose DEFAULT VALUES");
    db::exec("CREATE TABLE MSysObjects (T TEXT)");
    db::exec("INSERT INTO MSysObjects DEFAULT VALUES");
    // A doubled quote inside a quoted identifier stands for one quote, so the table is named Odd
    // "Name" Table. The fill has to quote and double names in the same way, or its statement on
    // this table breaks.
    db::exec(R"(CREATE TABLE "Odd ""Name"" Table" ("Col One" TEXT))");
    db::exec(R"(INSERT INTO "Odd ""Name"" Table" DEFAULT VALUES)");
    t.addBill({});
    db::exec("UPDATE TCMaster SET Name = NULL, LateAssLand = NULL");

    msgs.then(ui::Answer::Ok);
    const care::NullFillResult r = care::fillNulls(progress);
    ASSERT_TRUE(r.filled);

    const auto loose = db::selectOne("SELECT * FROM Loose");
    EXPECT_EQ(loose->value("T"), QVariant(QString("")));
    // QString treats a null and an empty string as equal, so this separate check is what shows
    // that the Null is gone.
    EXPECT_FALSE(loose->isNull("T"));
    for (const char* c : {"I", "R", "M"}) {
        EXPECT_FALSE(loose->isNull(c)) << c;
        EXPECT_EQ(loose->number(c), 0) << c;
    }
    for (const char* c : {"D", "Kind_s_Note", "Gen_Code", "B"})
        EXPECT_TRUE(loose->isNull(c)) << c;
    EXPECT_TRUE(db::scalar("SELECT T FROM MSysObjects").isNull());
    EXPECT_EQ(db::scalar(R"(SELECT "Col One" FROM "Odd ""Name"" Table")").toString(), "");
    EXPECT_EQ(db::scalar("SELECT Name FROM TCMaster").toString(), "");
    EXPECT_EQ(db::scalar("SELECT LateAssLand FROM TCMaster").toInt(), 0);
    EXPECT_TRUE(db::scalar("SELECT CTIntDate FROM TCMaster").isNull());

    // One box, for the one kind it does not know; the schema's money columns are numbers.
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.last()->text, "Invalid Field Type");
    EXPECT_EQ(msgs.last()->title, "");
    EXPECT_EQ(msgs.last()->icon, ui::Icon::None);

    EXPECT_EQ(progress.fillsStarted, 1);
    EXPECT_TRUE(progress.tables.contains("Loose"));
    EXPECT_TRUE(progress.tables.contains("TCMaster"));
    EXPECT_FALSE(progress.tables.contains("MSysObjects"));
    EXPECT_FALSE(progress.tables.contains("sqlite_stat1"));
    EXPECT_FALSE(progress.columns.contains("Gen_Code"));
    EXPECT_FALSE(progress.columns.contains("Kind_s_Note"));
    // The total over fillTables() must equal the number of columns reported to progress, so a
    // column left out of the reports, or one reported outside the plan, shows up as a difference.
    int columns = 0;
    for (const care::FillTable& ft : care::fillTables())
        columns += int(ft.columns.size());
    EXPECT_EQ(progress.columns.size(), columns);
    EXPECT_EQ(progress.tables.size(), int(care::fillTables().size()));
}

TEST_F(NullFill, AColumnThatFailsTenThousandTimesTakesTheWholeFillBack)
{
    TAX_SQLITE_ONLY("counts the retries of a column SQLite reports locked");
    // Early and column A accept updates. Both must be Null at the end, so whatever the fill had
    // already written to them has to be undone along with the failing column.
    db::exec("CREATE TABLE Early (T TEXT)");
    db::exec("INSERT INTO Early DEFAULT VALUES");
    db::exec("CREATE TABLE Locked (A TEXT, B TEXT)");
    db::exec("INSERT INTO Locked DEFAULT VALUES");
    // The trigger fires only when B is updated, so A can be filled while each attempt on B is
    // refused, however often it is repeated.
    test::createRefusingTrigger("CREATE TRIGGER locked BEFORE UPDATE OF B ON Locked BEGIN SELECT RAISE(ABORT, 'locked'); END");
    int attempts = 0;
    // Only statements that begin with the update of column B are counted. The lambda holds a
    // reference to the local counter, so the watcher has to be taken down before the test returns.
    db::setStatementWatcher([&](const QString& sql, const db::Params&) {
        if (sql.startsWith(R"(UPDATE "Locked" SET "B")"))
            ++attempts;
    });
    // Warnings of the database category are off during the ten thousand refusals. The empty rules
    // set afterwards bring the default logging back for the tests that follow.
    QLoggingCategory::setFilterRules("quarne.db.warning=false");
    const care::NullFillResult r = care::fillNulls(progress);
    QLoggingCategory::setFilterRules({});
    db::setStatementWatcher(nullptr);
    EXPECT_FALSE(r.filled);
    EXPECT_EQ(r.table, "Locked");
    EXPECT_EQ(r.column, "B");
    EXPECT_EQ(attempts, 10000);
    EXPECT_TRUE(db::scalar("SELECT T FROM Early").isNull());
    EXPECT_TRUE(db::scalar("SELECT A FROM Locked").isNull());
    // fillNulls() reports this failure through its result alone; the box that tells the user comes
    // from the run around it.
    EXPECT_TRUE(msgs.boxes().empty());
}

// ------------------------------------------------------------------ compaction

class Compaction : public CareFixture {
protected:
    // The base set-up has to come first, because the statements below need the open database.
    void SetUp() override
    {
        CareFixture::SetUp();
        // Room to give back: rows written and taken away again.
        db::exec("CREATE TABLE Scratch (Filler TEXT)");
        // 200 rows of 2000 characters put about 400000 bytes into the file. Deleting them only
        // marks their pages as free, so the file keeps its size until it is compacted.
        for (int i = 0; i < 200; ++i)
            db::exec("INSERT INTO Scratch VALUES (?)", {QString(2000, QChar('x'))});
        db::exec("DELETE FROM Scratch");
        hooks.closeOtherWindows = [this] { ++closed; };
        hooks.refreshTaxYearCaption = [this](const care::TaxYearInfo& info) { captions << info.taxYear; };
    }
    // Without seams the real copy and the real rename are used. A test passes a seam only for the
    // step it wants to spoil or replace.
    CompactionResult compact(const care::CompactionSeams& seams = {})
    {
        const auto f = care::locateDatabaseFile();
        EXPECT_TRUE(f);
        return care::compactDatabase(*f, hooks, seams);
    }
    QString copy() const { return dir("data") + "/Taxcoll2018.tmp"; }

    care::ShellHooks hooks;
    int closed = 0;
    QStringList captions;
};

TEST_F(Compaction, TheFileShrinksKeepsEveryRowAndOnlyTheOldCompactionCopyGoes)
{
    // This name also ends in .tmp, so clearing leftovers by suffix would delete a restore's safety
    // copy. Only the exact name given by copy() may go.
    const QString safety = dir("data") + "/Taxcoll 2018-06-05 03-07-09 PM.tmp";
    writeFile(safety, "a restore's safety copy");
    writeFile(copy(), "a compaction copy left by a run that stopped");
    const qint64 before = QFileInfo(dbPath()).size();

    const CompactionResult r = compact();
    ASSERT_EQ(r.outcome, CompactionResult::Outcome::Compacted) << r.detail.toStdString();
    EXPECT_TRUE(r.reopened);
    ASSERT_TRUE(r.taxYear);
    EXPECT_EQ(r.taxYear->taxYear, "2018");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(captions, QStringList{"2018"});
    EXPECT_LT(QFileInfo(dbPath()).size(), before);
    EXPECT_EQ(noteCount(), 1);
    // Writing and counting again shows that the reopened connection works on the compacted file
    // and not just that it opened.
    addNote("after the compaction");
    EXPECT_EQ(noteCount(), 2);
    EXPECT_FALSE(QFileInfo::exists(copy()));
    EXPECT_EQ(bytes(safety), "a restore's safety copy");
}

TEST_F(Compaction, AFailureAnywhereLeavesTheDatabaseAsItWas)
{
    struct Case {
        const char* what;
        CompactionResult::Outcome outcome;
        care::CompactionSeams seams;
        std::function<void()> before, after;
    };
    // The copy stays a readable database and is merely one row short, so it can be rejected only
    // by comparing its contents with the original. The inner block ends the handle before the
    // connection is removed.
    const auto removeRow = [](const QString& c) {
        {
            QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "care-spoil");
            d.setDatabaseName(c);
            ASSERT_TRUE(d.open());
            ASSERT_TRUE(QSqlQuery(d).exec("DELETE FROM Notes"));
            d.close();
        }
        QSqlDatabase::removeDatabase("care-spoil");
    };
    // The first seam is handed the path of the finished copy and can spoil it; the second takes
    // the place of the rename. The 8192 bytes of z carry no SQLite header, and the -journal name
    // is the one SQLite gives to a rollback journal.
    const std::vector<Case> cases = {
        {"the copy unreadable", CompactionResult::Outcome::CopyRejected,
         {[](const QString& c) { writeFile(c, QByteArray(8192, 'z')); }, {}}, [] {}, [] {}},
        {"a row missing from the copy", CompactionResult::Outcome::CopyRejected, {removeRow, {}}, [] {}, [] {}},
        {"the rename refused", CompactionResult::Outcome::NotReplaced,
         {{}, [](const QString&, const QString&) { return platform::CopyResult{platform::CopyFailure::BadTarget, "refused"}; }},
         [] {}, [] {}},
        {"another program's journal", CompactionResult::Outcome::InUse, {},
         [this] { writeFile(dbPath() + "-journal", "someone else's transaction"); },
         [this] { QFile::remove(dbPath() + "-journal"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray database = bytes(dbPath());
        c.before();
        const CompactionResult r = compact(c.seams);
        // The foreign journal is removed before the checks, since noteCount() reads the database
        // again.
        c.after();
        EXPECT_EQ(r.outcome, c.outcome) << r.detail.toStdString();
        EXPECT_TRUE(r.reopened);
        EXPECT_EQ(bytes(dbPath()), database);
        EXPECT_FALSE(QFileInfo::exists(copy()));
        EXPECT_EQ(noteCount(), 1);
    }

    const QByteArray database = bytes(dbPath());
    CompactionResult full;
    {
        // With room for only 4096 bytes the copy cannot be completed. The exact outcome is left
        // open; what counts is that the database is unchanged, the copy is gone and the connection
        // is back.
        test::SizeLimit disk(4096);
        full = compact();
    }
    EXPECT_NE(full.outcome, CompactionResult::Outcome::Compacted);
    EXPECT_EQ(bytes(dbPath()), database);
    EXPECT_FALSE(QFileInfo::exists(copy()));
    EXPECT_TRUE(full.reopened);
}

}  // namespace

// What start-up does with the note a stopped pass left when the file cannot
// be written then (a full disk): the note stays and the next start finishes
// the file; a note the program did not write is left alone. (The killed-run
// test proves the notes against real kills.)
#include "distribution/DistributionFixture.h"
#include "distribution/DistributionFile.h"
#include "distribution/Run.h"
#include "distribution/Unfinished.h"
#include "support/SizeLimit.h"

using namespace distribution;
using test::m;

namespace {

class UnfinishedWork : public test::DistributionTest {
protected:
    QStringList hidden() const { return QDir(folder()).entryList({".*"}, QDir::Files | QDir::Hidden); }
};

} // namespace

TEST_F(UnfinishedWork, AFileThatCannotBeWrittenAtStartUpIsWrittenAtTheNext)
{
    test::addReceipt({.recnum = "201803150001", .amounts = {{"County", m(10)}}, .flags = {{"CPayFlag", "F"}}});
    test::addReceipt({.recnum = "201803150002", .amounts = {{"County", m(20)}}, .flags = {{"CPayFlag", "F"}}});
    // The pass runs to its end, but the note it wrote is put back and its
    // file taken away: the program as a kill after the commit leaves it.
    QMap<QString, QByteArray> notes;
    PassHooks hooks;
    hooks.progress = [&](const QString&, bool) {
        for (const QString& name : hidden())
            notes[name] = bytes(path(name));
    };
    const PassResult r = runPass(installation(), {TaxKind::RealEstate, Body::County, QDate(2018, 3, 15), 1, std::nullopt}, hooks);
    ASSERT_EQ(r.outcome, PassResult::Outcome::Distributed);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(hidden().isEmpty()) << "a pass that ends takes its note away";
    const QByteArray file = bytes(r.path);
    QFile::remove(r.path);
    write(path(notes.firstKey()), notes.first());
    write(path(".stranger.unfinished"), "not ours");

    {
        test::SizeLimit disk(16);
        const std::vector<Finished> first = finishInterruptedWork();
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].outcome, Finished::Outcome::FileFailed);
        EXPECT_FALSE(first[0].detail.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(r.path));
        EXPECT_EQ(hidden(), (QStringList{notes.firstKey(), ".stranger.unfinished"}));
    }
    const std::vector<Finished> next = finishInterruptedWork();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].outcome, Finished::Outcome::Made);
    EXPECT_EQ(next[0].body, Body::County);
    EXPECT_EQ(next[0].number, 1);
    EXPECT_EQ(bytes(r.path), file);
    EXPECT_EQ(hidden(), QStringList{".stranger.unfinished"});
    EXPECT_TRUE(finishInterruptedWork().empty());
}

// A distribution pass or its reversal whose write fails at any point leaves
// the receipts, the rows, the register and the files as they were.
#include "distribution/DistributionFixture.h"
#include "distribution/Run.h"
#include "support/InterruptedWrites.h"
#include "support/SizeLimit.h"

using namespace distribution;
using test::m;

namespace {

// The tests make their receipts themselves, then compare files and database around a failing
// write.
class InterruptedDistribution : public test::DistributionTest {
protected:
    void receiptsAndAVoid()
    {
        // Two real estate receipts feed one pass; a per capita receipt and a void feed the other,
        // so that pass has to handle voids too.
        test::addReceipt({.recnum = "201803150001", .amounts = {{"County", m(10)}}, .flags = {{"CPayFlag", "F"}}});
        test::addReceipt({.recnum = "201803150002", .amounts = {{"County", m(20)}}, .flags = {{"CPayFlag", "D"}}});
        test::addPCReceiptRow("PCReceipt", {.recnum = "201803150003", .amounts = {{"CPerCapita", m(5)}}, .flags = {{"CPayFlag", "F"}}});
        test::addVoidedPCReceipt({.recnum = "201803150004", .amounts = {{"CPerCapita", m(5)}}, .flags = {{"CPayFlag", "F"}}});
    }
    // Hidden files are listed so that a temporary file left under a dot name is noticed.
    QStringList files() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }
    // last is the number of the distribution before this one, nullopt for the first.
    PassResult pass(TaxKind kind, int number, std::optional<int> last)
    {
        return runPass(installation(), {kind, Body::County, QDate(2018, 3, 15), number, last}, {});
    }
};

} // namespace

TEST_F(InterruptedDistribution, PassOfEitherKindIsWholeOrNothing)
{
    receiptsAndAVoid();
    for (const TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        // Taken anew for each kind, because the per capita round starts with the real estate file
        // already in the folder.
        const QStringList filesBefore = files();
        // The work runs again and again with a different write failing, so the lambda must accept
        // both a failure and the final success.
        const int writes = test::everyWriteFailing([&] {
            const PassResult r = pass(kind, 1, std::nullopt);
            if (r.outcome != PassResult::Outcome::Distributed) {
                EXPECT_EQ(r.outcome, PassResult::Outcome::Failed);
                EXPECT_EQ(files(), filesBefore) << "a failed pass leaves no file";
            }
            return QStringList{r.detail};
        });
        // A low count would mean that hardly any point of failure had been tried.
        EXPECT_GE(writes, 5);
        EXPECT_EQ(files().size(), filesBefore.size() + 1);
    }
}

TEST_F(InterruptedDistribution, ReversalIsWholeOrNothing)
{
    receiptsAndAVoid();
    ASSERT_EQ(pass(TaxKind::PerCapita, 1, std::nullopt).outcome, PassResult::Outcome::Distributed);
    const QString file = path("PC05County201801.txt");
    const QByteArray written = bytes(file);
    test::everyWriteFailing([&] {
        const ReversalResult r = reverseLastDistribution(installation(), TaxKind::PerCapita, Body::County, 1);
        if (r.outcome != ReversalResult::Outcome::Reversed) {
            EXPECT_EQ(r.outcome, ReversalResult::Outcome::Failed);
            // The file may go only once the reversal has succeeded; until then it must match its
            // rows.
            EXPECT_EQ(bytes(file), written) << "a failed reversal keeps its file";
        }
        return QStringList{r.detail};
    });
    EXPECT_FALSE(QFileInfo::exists(file));
}

// The disk fills while the file is written: the pass records nothing and the
// file rebuilt over an older one leaves the older one whole.
TEST_F(InterruptedDistribution, AFullDiskLeavesNoFileHalfWritten)
{
    receiptsAndAVoid();
    ASSERT_EQ(pass(TaxKind::RealEstate, 1, std::nullopt).outcome, PassResult::Outcome::Distributed);
    const QString first = path("RE05County201801.txt");
    const QByteArray whole = bytes(first);
    // The file must be larger than the 16 byte limit set below, or the rebuild would fit and not
    // fail.
    ASSERT_GT(whole.size(), 16);
    test::addReceipt({.recnum = "201803160001", .amounts = {{"County", m(30)}}, .flags = {{"CPayFlag", "F"}}});
    // Taken after the new receipt is added, so that any difference later comes from the failed
    // pass or rebuild.
    const QStringList before = test::databaseContents();
    {
        // The limit ends with this block, so the comparisons after it run without it.
        test::SizeLimit disk(16);
        const PassResult second = runPass(installation(), {TaxKind::RealEstate, Body::County, QDate(2018, 3, 16), 2, 1}, {});
        EXPECT_EQ(second.outcome, PassResult::Outcome::Failed);
        EXPECT_FALSE(second.detail.isEmpty());
        const RebuildResult rebuilt = rebuildFile(installation(), TaxKind::RealEstate, Body::County, 1);
        EXPECT_EQ(rebuilt.outcome, RebuildResult::Outcome::Failed);
    }
    EXPECT_EQ(test::databaseContents(), before);
    EXPECT_EQ(bytes(first), whole);
    // The exact list rules out both a file for number 2 and a partly written leftover.
    EXPECT_EQ(files(), QStringList{"RE05County201801.txt"});
}

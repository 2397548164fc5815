/*
 * Checks how refund rows get their distribution keys, how they are written, read back by receipt
 * and removed, and how bill number columns and refund amounts are worked out. The database tests
 * build their rows through one helper and insert them step by step, so an expectation depends on
 * the inserts above it and the order of the lines matters. The last test works on plain values and
 * needs no database.
 */
#include "taxbill/RefundRows.h"
#include "support/PayFixture.h"

using namespace taxbill;

namespace {

class RefundRowsTest : public PayDb {
protected:
    // Without a third argument the row belongs to receipt 202404150001, so rows meant for another
    // receipt must pass their own recnum.
    RefundRow row1(const QString& key, int id = 1, const QString& recnum = "202404150001")
    {
        RefundRow r;
        r.control = "00001234";
        r.billNo = "   101";
        r.scBillNo = "      ";
        r.recnum = recnum;
        r.recnumId = id;
        r.map = "21-001-004";
        r.name = "O'NEIL PAT";
        r.reason = "Overpaid";
        // Raw units are ten-thousandths: this is 3.3330, whose part of a cent would reveal any
        // rounding on the way to the table and back.
        r.refund = Money::fromRaw(33330);
        r.disbNum = key;
        r.recorded = QDate(2024, 3, 3);
        return r;
    }
};

TEST_F(RefundRowsTest, NextDistributionKey)
{
    EXPECT_EQ(undistributedKey("2024"), "202400");
    EXPECT_EQ(*nextDistributionKey(TaxKind::RealEstate, "2024"), "202401");   // empty table
    insertRefund(TaxKind::RealEstate, row1("202400"));
    EXPECT_EQ(*nextDistributionKey(TaxKind::RealEstate, "2024"), "202401");
    insertRefund(TaxKind::RealEstate, row1("202407", 2));
    // The next key is one above the highest in use and gaps are not filled: with 00 and 07 on file
    // it is 08, although 01 to 06 are free.
    EXPECT_EQ(*nextDistributionKey(TaxKind::RealEstate, "2024"), "202408");
    EXPECT_EQ(*nextDistributionKey(TaxKind::PerCapita, "2024"), "202401");    // each table counts on its own
    // Past 99 the key would read as the next year's undistributed key.
    insertRefund(TaxKind::RealEstate, row1("202499", 3));
    EXPECT_FALSE(nextDistributionKey(TaxKind::RealEstate, "2024"));
}

TEST_F(RefundRowsTest, RowsAreWrittenAsGivenAndVoidsRemoveOnlyUndistributedOnes)
{
    insertRefund(TaxKind::RealEstate, row1("202400"));
    insertRefund(TaxKind::RealEstate, row1("202400", 2));
    const auto rows = refundsOfReceipt(TaxKind::RealEstate, "202404150001");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("Name"), "O'NEIL PAT");
    EXPECT_EQ(rows[0].money("Refund"), Money::fromRaw(33330));    // kept with its four decimals
    EXPECT_EQ(rows[0].date("RDate"), QDate(2024, 3, 3));
    EXPECT_EQ(rows[1].integer("RecNumID"), 2);

    insertRefund(TaxKind::RealEstate, row1("202403", 1, "202404150002"));
    insertRefund(TaxKind::RealEstate, row1("202400", 2, "202404150002"));
    // One distributed row (202403) is enough to refuse the removal, and the undistributed row
    // beside it has to stay too.
    EXPECT_FALSE(removeUndistributedRefunds(TaxKind::RealEstate, "202404150002", "2024"));
    EXPECT_EQ(refundsOfReceipt(TaxKind::RealEstate, "202404150002").size(), 2u);
    EXPECT_TRUE(removeUndistributedRefunds(TaxKind::RealEstate, "202404150001", "2024"));
    EXPECT_TRUE(refundsOfReceipt(TaxKind::RealEstate, "202404150001").empty());

    // Per capita rows have no map.
    RefundRow pc = row1("202400", 1, "202404150009");
    insertRefund(TaxKind::PerCapita, pc);
    EXPECT_EQ(refundsOfReceipt(TaxKind::PerCapita, "202404150009").size(), 1u);
}

} // namespace

TEST(RefundAmounts, BillNumberColumnsAndTheAmountLeftToRefund)
{
    // The number goes into the column of its kind; the other is six blanks.
    EXPECT_EQ(billNumberColumns("   101", true).billNo, "   101");
    EXPECT_EQ(billNumberColumns("   101", true).scBillNo, "      ");
    EXPECT_EQ(billNumberColumns("   101", false).billNo, "      ");
    EXPECT_EQ(billNumberColumns("   101", false).scBillNo, "   101");
    // An empty number still fills its column with six blanks.
    EXPECT_EQ(billNumberColumns("", true).billNo, "      ");

    // 12.50 is 125000 in raw units, so 125001 below is the smallest amount that is too much.
    const Money left = Money::dollars(12, 50);
    const struct {
        Money amount;
        RefundAmountCheck check;
    } cases[] = {
        {Money::dollars(12, 50), RefundAmountCheck::Ok},              // all that is left
        {Money::fromCents(1), RefundAmountCheck::Ok},
        {Money::fromRaw(125001), RefundAmountCheck::MoreThanLeft},    // a hundredth of a cent over
        {Money(), RefundAmountCheck::NotPositive},
        {Money::fromCents(-5), RefundAmountCheck::NotPositive},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkRefundAmount(c.amount, left), c.check) << c.amount.toDecimalText().toStdString();
    // Nothing left: any amount is more than is left before it is not positive.
    EXPECT_EQ(checkRefundAmount(Money(), Money()), RefundAmountCheck::NotPositive);
    EXPECT_EQ(checkRefundAmount(Money::fromCents(1), Money()), RefundAmountCheck::MoreThanLeft);

    EXPECT_EQ(refundLeftAfter(left, Money::dollars(2, 50)), Money::dollars(10));
    EXPECT_EQ(refundLeftAfter(left, left), Money());
    // 12.5049 less 2.00 is 10.5049, and the part of a cent is not carried into the result.
    EXPECT_EQ(refundLeftAfter(Money::fromRaw(125049), Money::dollars(2)), Money::dollars(10, 50));   // kept to the cent
}

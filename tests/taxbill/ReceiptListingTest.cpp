// The receipt query reads what its grid shows and no more: every statement
// its listing runs, for every search type and every way of moving, reads at
// most a page, along the index of the listing's order, without sorting.
#include "support/TestEngine.h"
#include "db/PagedListing.h"
#include "taxbill/QueryReceipts.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

struct Statement {
    QString sql;
    db::Params params;
};

// Receipts whose sort columns have ties and Nulls, so that every kind of read runs.
void addReceipts()
{
    const QVariant null(QMetaType::fromType<QString>());
    db::Transaction tx;
    for (int n = 0; n < 90; ++n) {
        const bool blank = n % 9 == 0;
        db::insert("TCReceipt", {{"Recnum", QString("20240715%1").arg(n, 4, 10, QChar('0'))},
                                 {"RDate", blank ? null : db::dateParam(QDate(2024, 7, 1 + n % 20))},
                                 {"Name", blank ? null : QVariant(QString("OWNER %1").arg(n % 13))},
                                 {"Control", n % 6 == 0 ? null : QVariant(QString("%1").arg(n % 30, 8, 10, QChar('0')))},
                                 {"Map", blank ? null : QVariant(QString("14-%1").arg(n % 17))},
                                 {"BillNo", test::billNo(n % 40)},
                                 {"SCBillNo", QString("2%1").arg(n % 40, 5, 10, QChar('0'))}});
    }
    tx.commit();
}

} // namespace

TEST(ReceiptListing, EveryReadIsAPageAlongTheIndexOfItsOrder)
{
    TAX_SQLITE_ONLY("reads SQLite's query plans");
    test::TestDatabase t;
    addReceipts();
    struct Case {
        taxbill::ReceiptSearch search;
        const char* index;    // the index of the listing's order
        QVariant value;
    };
    const Case cases[] = {
        {taxbill::ReceiptSearch::RecNum, "ix_TCReceipt_Recnum", "202407150040"},
        {taxbill::ReceiptSearch::Date, "ix_TCReceipt_RDate_Recnum", db::dateParam(QDate(2024, 7, 10))},
        {taxbill::ReceiptSearch::Name, "ix_TCReceipt_Name_Control_Recnum", "OWNER 5"},
        {taxbill::ReceiptSearch::Control, "ix_TCReceipt_Control_Recnum", "00000012"},
        {taxbill::ReceiptSearch::Map, "ix_TCReceipt_Map_Recnum", "14-8"},
        {taxbill::ReceiptSearch::CTBill, "ix_TCReceipt_BillNo_Recnum", test::billNo(20)},
        {taxbill::ReceiptSearch::SCBill, "ix_TCReceipt_SCBillNo_Recnum", "200020"},
    };
    // Planned as a fresh database plans them, and once the planner has statistics.
    for (bool analysed : {false, true}) {
        if (analysed)
            db::exec("ANALYZE");
        for (const Case& c : cases) {
            std::vector<Statement> seen;
            db::PagedListing listing(22, [&seen](const QString& sql, const db::Params& params) {
                seen.push_back({sql, params});
                return db::select(sql, params);
            });
            const db::ListingOrder order = taxbill::receiptListing(c.search);
            // What the window does: search, page both ways, step with the arrow keys.
            listing.place(order, c.value);
            listing.move(22);
            listing.move(-22);
            listing.place(order, QVariant());   // the first rows, the Nulls among them
            listing.scroll(-1);
            for (int i = 0; i < 30; ++i)
                listing.scroll(1);
            for (int i = 0; i < 5; ++i)
                listing.move(22);
            listing.scroll(1);
            listing.place(order, "~");   // past every value: the last page
            ASSERT_FALSE(seen.empty());
            for (const Statement& s : seen) {
                const std::string where = s.sql.mid(s.sql.indexOf(" WHERE")).toStdString();
                EXPECT_LE(s.params.back().toInt(), 22) << where;   // LIMIT
                for (const db::Row& step : db::select("EXPLAIN QUERY PLAN " + s.sql, s.params)) {
                    const QString detail = step.text("detail");
                    EXPECT_FALSE(detail.contains("TEMP B-TREE")) << detail.toStdString() << " for" << where;
                    EXPECT_TRUE(detail.contains(QString("INDEX %1 ").arg(c.index)) || detail.endsWith(c.index))
                        << detail.toStdString() << " for" << where << (analysed ? " (analysed)" : "");
                }
            }
        }
    }
}

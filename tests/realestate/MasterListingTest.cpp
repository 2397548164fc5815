// The master query grid's listing: a bill under its billed name and under
// each other name its address changes gave it, with the totals of its
// current version, and where each search type places the listing.
#include "db/PagedListing.h"
#include "db/SampleDatabase.h"
#include "db/Schema.h"
#include "realestate/QueryMasterList.h"
#include "support/TestDatabase.h"
#include "taxbill/BillLookup.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

test::Bill bill(int n, const QString& name, const QString& situsNumber = "1", const QString& street = "ELM ST")
{
    test::Bill b;
    b.control = QString::number(1000 + n).rightJustified(8, '0');
    b.billNo = test::billNo(n);
    b.scBillNo = QString::number(200000 + n);
    b.map = QString("14-%1").arg(n, 3, 10, QChar('0'));
    b.name = name;
    b.faces = {{"County", Money::dollars(100)}, {"Twp", Money::dollars(10)}, {"School", Money::dollars(200)}};
    b.columns = {{"SitusDesc1", situsNumber + ' ' + street}, {"SitusStreet", street}, {"SitusStreetNumber", situsNumber}};
    return b;
}

QStringList names(const db::PagedListing& l)
{
    QStringList out;
    for (const db::Row& r : l.rows())
        out << r.text("Name");
    return out;
}

QString current(const db::PagedListing& l) { return l.current() < 0 ? QString() : l.rows()[size_t(l.current())].text("Name"); }

} // namespace

TEST(MasterListing, ARenamedBillIsListedUnderEachNameWithTheAmountsOfItsCurrentVersion)
{
    test::TestDatabase t;
    t.addInstallation();
    t.addBill(bill(1, "SMITH JOHN"));
    t.addBill(bill(2, "ADAMS AL"));
    t.addAdjustment({.billNo = test::billNo(1), .faces = {{"County", Money::dollars(80)}}});
    t.addAddress({.billNo = test::billNo(1), .name = "JONES MARY", .columns = {{"Map", "14-999"}}});
    t.addAddress({.billNo = test::billNo(1), .name = "Smith John"});   // the billed name again: no row
    t.addAddress({.billNo = test::billNo(1), .name = "BROWN ANN", .columns = {{"Map", "14-500"}}});
    t.addAddress({.billNo = test::billNo(1), .name = "BROWN ANN", .columns = {{"Map", "14-500"}}});   // the same again: no row
    t.addAddress({.billNo = test::billNo(2), .name = "ADAMS AL"});

    db::PagedListing l(22);
    EXPECT_TRUE(l.place(re::masterListing(re::MasterSearch::Name), QVariant()));
    EXPECT_EQ(names(l), (QStringList{"ADAMS AL", "BROWN ANN", "JONES MARY", "SMITH JOHN"}));
    const db::Row& billed = l.rows()[3];
    for (int r : {1, 2}) {
        const db::Row& renamed = l.rows()[size_t(r)];
        for (const char* c : {"Control", "BillNo", "SCBillNo", "SitusDesc1", "CPayFlag", "AdjFlag", "CAddrFlag", "HFFlag"})
            EXPECT_EQ(renamed.text(c), billed.text(c)) << c;
        for (const char* c : {"Discount", "Face", "Penalty"})
            EXPECT_EQ(renamed.money(c), billed.money(c)) << c;
    }
    EXPECT_EQ(billed.text("Map"), "14-001");
    EXPECT_EQ(l.rows()[2].text("Map"), "14-999");
    EXPECT_EQ(l.rows()[1].text("Map"), "14-500");
    // The adjustment's county 80 with the billed municipal and school taxes.
    EXPECT_EQ(billed.money("Face"), Money::dollars(290));
    EXPECT_EQ(l.rows()[0].money("Face"), Money::dollars(310));
    EXPECT_LT(billed.money("Discount"), billed.money("Face"));
    EXPECT_GT(billed.money("Penalty"), billed.money("Face"));
    EXPECT_EQ(billed.text("CAddrFlag"), "A");
}

TEST(MasterListing, EachSearchTypePlacesTheListingOnTheFirstRowAtOrAfterItsValue)
{
    test::TestDatabase t;
    t.addInstallation();
    t.addBill(bill(1, "ADAMS AL", "12", "MAIN ST"));
    t.addBill(bill(2, "SMITH ZOE", "7", "MAIN ST"));
    t.addBill(bill(3, "SMYTHE BO", "3", "OAK RD"));
    t.addBill(bill(4, "SMITH ANN", "9", "ASH LN"));
    t.addBill(bill(45, "ZED ZED", "2", "PINE ST"));
    t.addBill(bill(5, "O'BRIEN PAT", "1", "MILL RD"));
    t.addBill(bill(6, "SCHOOL ONLY", "5", "MAIN ST"));
    db::exec("UPDATE TCMaster SET BillNo = '      ' WHERE Name = 'SCHOOL ONLY'");
    db::exec("UPDATE TCMaster SET Control = '1234' WHERE Name = 'ZED ZED'");

    struct Case {
        re::MasterSearch search;
        re::MasterCriteria typed;
        const char* current;   // the name on the current row
        bool found = true;
    };
    const Case cases[] = {
        {re::MasterSearch::Name, {.name = "smith"}, "SMITH ANN"},
        {re::MasterSearch::Name, {.name = "o'b"}, "O'BRIEN PAT"},
        {re::MasterSearch::Name, {.name = "zz"}, "ZED ZED", false},
        // The whole situs; else the first house of the street; else the last row.
        {re::MasterSearch::Situs, {.streetNumber = " 7", .street = "main st"}, "SMITH ZOE"},
        {re::MasterSearch::Situs, {.streetNumber = "99", .street = "main st"}, "ADAMS AL"},   // MAIN ST: 12, 5, 7 in text order
        {re::MasterSearch::Situs, {.streetNumber = "99", .street = "maple"}, "O'BRIEN PAT"}, // no MAPLE: MILL RD follows
        {re::MasterSearch::Situs, {.streetNumber = "1", .street = "zulu"}, "ZED ZED", false},
        {re::MasterSearch::Map, {.map = "14-004"}, "SMITH ANN"},
        {re::MasterSearch::Control, {.control = "1234"}, "ZED ZED"},   // no zeros added: "1234" sorts after "00001006"
        {re::MasterSearch::Control, {.control = "00001003"}, "SMYTHE BO"},
        {re::MasterSearch::CTBill, {.ctBill = "45"}, "ZED ZED"},
        {re::MasterSearch::CTBill, {.ctBill = "3", .scBill = "200001"}, "SMYTHE BO"},   // both given: the county number
        {re::MasterSearch::CTBill, {.scBill = "200006"}, "SCHOOL ONLY"},                 // only the school number
    };
    for (const Case& c : cases) {
        const re::MasterFind find = re::masterFind(c.search, c.typed);
        db::PagedListing l(22);
        EXPECT_EQ(re::placeMasterListing(l, find), c.found) << c.current;
        EXPECT_EQ(current(l), c.current) << c.typed.name.toStdString() << c.typed.street.toStdString() << c.typed.map.toStdString();
        EXPECT_EQ(l.rows().size(), 7u) << "a search never filters";
    }
    EXPECT_EQ(re::masterFind(re::MasterSearch::CTBill, {.ctBill = "45"}).value, "    45");
    EXPECT_EQ(re::masterFind(re::MasterSearch::CTBill, {.scBill = "6"}).search, re::MasterSearch::SCBill);
    EXPECT_EQ(taxbill::typedBillNumber("a12"), "A12");
    EXPECT_EQ(taxbill::typedBillNumber(""), "");
}

// On a sample installation (a few bills renamed, some adjusted), measured as
// the program measures a database: every read walks an index in the
// listing's order, and sorts at most the rows that share its leading key.
TEST(MasterListing, EveryReadIsAPageAlongAnIndex)
{
    QTemporaryDir dir;
    test::openNewDatabaseFile(dir.filePath("sample.db"));
    db::writeSampleDatabase(1500, QDate(2024, 4, 15));
    db::measureTables();
    const db::Row middle = *db::selectOne("SELECT * FROM TCMaster WHERE Control = (SELECT max(Control) FROM TCAddress)");
    for (re::MasterSearch s : {re::MasterSearch::Name, re::MasterSearch::Situs, re::MasterSearch::Map, re::MasterSearch::Control,
                               re::MasterSearch::CTBill, re::MasterSearch::SCBill}) {
        std::vector<std::pair<QString, db::Params>> seen;
        db::PagedListing l(22, [&seen](const QString& sql, const db::Params& params) {
            seen.push_back({sql, params});
            return db::select(sql, params);
        });
        re::placeMasterListing(l, re::masterFind(s, {.name = middle.text("Name"), .streetNumber = middle.text("SitusStreetNumber"),
                                                     .street = middle.text("SitusStreet"), .ctBill = middle.text("BillNo"),
                                                     .map = middle.text("Map"), .control = middle.text("Control")}));
        l.move(22);
        l.move(-22);
        l.scroll(-1);
        l.place(re::masterListing(s), "~");
        for (const auto& [sql, params] : seen) {
            const std::string where = sql.mid(sql.indexOf(") L")).toStdString();
            // A sort only of the rows that share a key (one name, one map, one situs).
            bool leadingKeyFixed = false;
            for (const QString& key : re::masterListing(s).keys)
                leadingKeyFixed = leadingKeyFixed || sql.contains(") L WHERE " + key + " = ?");
            for (const db::Row& step : db::select("EXPLAIN QUERY PLAN " + sql, params)) {
                const QString detail = step.text("detail");
                EXPECT_FALSE(detail.startsWith("SCAN") && !detail.contains("INDEX")) << detail.toStdString() << " for" << where;
                EXPECT_TRUE(!detail.contains("TEMP B-TREE FOR ORDER BY") || leadingKeyFixed) << detail.toStdString() << " for" << where;
            }
        }
    }
}

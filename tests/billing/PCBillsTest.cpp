// The per capita tax bill batch: which bills print in which order, the
// copies of a bill and its mailing-address page on a recording surface.
#include "billing/PCBillPage.h"
#include "billing/PCBills.h"

#include "platform/Barcodes.h"
#include "PageLookup.h"
#include "support/TestDatabase.h"
#include "support/TextOverlap.h"

#include <QSqlField>
#include <gtest/gtest.h>

using billing::PCBill;
using billing::PCRunOptions;
using billing::PCRunOutcome;
using printing::DrawOp;
using printing::RecordingSurface;

namespace {

Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }

class PCBillsTest : public ::testing::Test, public test::PageLookup {
protected:
    void SetUp() override
    {
        t.addCountyMillfile();
        t.addDistrictMillfile({.tpc = dollars(5), .tmo = dollars(10), .spc = dollars(5)});
        t.addDistrict();
        t.addCounty();
    }

    // A bill with the municipal per capita tax, at a zip code.
    void bill(int n, const QString& zip = "16999", test::Faces faces = {{"TPerCapita", dollars(5)}}, db::Fields columns = {})
    {
        t.addPCBill({.control = QStringLiteral("%1").arg(2000 + n, 8, 10, QChar('0')), .billNo = test::billNo(n),
                     .scBillNo = QString::number(200000 + n), .zipCode = zip, .faces = faces, .columns = columns});
    }

    billing::PCRunResult run(PCRunOptions o = {})
    {
        if (o.mailers == 0)
            o.mailers = 99999;
        printed.clear();
        bills.clear();
        s.clear();
        const auto in = billing::PCBillInstallation::load();
        EXPECT_TRUE(in.has_value());
        const auto result = billing::runPCBills(s, *in, o, [&](const PCBill& b) {
            printed << b.billNo().trimmed();
            bills.push_back(b);
        });
        s.endDoc();
        return result;
    }

    test::TestDatabase t;
    QStringList printed;
    std::vector<PCBill> bills;
};

} // namespace

// --- the batch -------------------------------------------------------------------------

TEST_F(PCBillsTest, OrderStartBillAndNumberOfBills)
{
    bill(1, "16999");
    bill(2, "15000");
    bill(3, "17000");
    bill(4, "15000");

    EXPECT_EQ(run().printed, 4);
    EXPECT_EQ(printed, QStringList({"1", "2", "3", "4"}));
    run({.ascending = false});
    EXPECT_EQ(printed, QStringList({"4", "3", "2", "1"}));
    run({.order = billing::PCOrder::ZipCode});
    EXPECT_EQ(printed, QStringList({"2", "4", "1", "3"}));
    run({.order = billing::PCOrder::ZipCode, .ascending = false});
    EXPECT_EQ(printed, QStringList({"3", "1", "4", "2"}));

    // A start bill is a place in the order; the rows passed count in the sequence.
    const auto fromFour = run({.order = billing::PCOrder::ZipCode, .startBill = "     4"});
    EXPECT_EQ(printed, QStringList({"4", "1", "3"}));
    EXPECT_EQ(bills.front().sequenceNo, 1);
    EXPECT_EQ(fromFour.sequenceNo, 4);
    run({.startBill = "     2", .mailers = 2});
    EXPECT_EQ(printed, QStringList({"2", "3"}));
    EXPECT_EQ(run({.startBill = "200002"}).outcome, PCRunOutcome::StartNotFound);   // the other frame's number
    EXPECT_EQ(run({.frame = TimeFrame::Late, .startBill = "200002"}).printed, 0);   // no school tax on them
    EXPECT_EQ(s.pageCount(), 0);
    db::exec("UPDATE Millfile SET BillSchool = ' ' WHERE District = '14'");
    EXPECT_EQ(run({.frame = TimeFrame::Late}).outcome, PCRunOutcome::NoBodies);
    db::exec("DELETE FROM PCMaster");
    EXPECT_EQ(run().outcome, PCRunOutcome::NoBills);
}

// A number of mailers of none or fewer prints nothing.
TEST_F(PCBillsTest, NoMailersPrintNothing)
{
    bill(1);
    bill(2);
    for (std::int64_t mailers : {std::int64_t(-1), std::int64_t(-2)}) {
        const auto result = run({.mailers = mailers});
        EXPECT_EQ(result.outcome, PCRunOutcome::Done);
        EXPECT_EQ(result.printed, 0);
        EXPECT_EQ(s.pageCount(), 0);
    }
}

TEST_F(PCBillsTest, WhichBillsPrint)
{
    bill(1, "16999", {});                                                      // nothing billed: no page
    bill(2, "16999", {{"TPerCapita", dollars(5)}}, {{"TPayFlag", "F"}});       // paid, billed: prints
    bill(3, "16999", {{"SPerCapita", dollars(5)}});                            // only the school, billed late
    bill(4, "16999", {{"TPerCapita", dollars(5)}, {"SPerCapita", dollars(5)}}, {{"SPayFlag", "F"}});
    EXPECT_EQ(run({.mailers = 1}).printed, 1);
    EXPECT_EQ(printed, QStringList({"2"}));
    run();
    EXPECT_EQ(printed, QStringList({"2", "4"}));

    // Second notices: a billed, unpaid body with a face sum above 0.
    run({.secondNotice = true});
    EXPECT_EQ(printed, QStringList({"4"}));
    run({.secondNotice = true, .frame = TimeFrame::Late});
    EXPECT_EQ(printed, QStringList({"200003"}));
    EXPECT_TRUE(bills.front().secondNotice);
}

TEST_F(PCBillsTest, TheLateBillingRunPrintsAddedAndReaddressedBills)
{
    bill(1);
    t.addPCBill({.control = "00002002", .billNo = "A00001", .scBillNo = test::kNoBill, .faces = {{"TPerCapita", dollars(5)}}});
    bill(3);
    t.addPCAddress({.billNo = test::billNo(3), .name = "TEST RESIDENT", .addr1 = "9 ELM ST"});
    db::insert("PCLateBillAddress", {{"Billno", test::billNo(3)}, {"Name", "TEST RESIDENT"}, {"Addr1", "1 MAIN ST"},
                                     {"City", "TESTVILLE"}, {"State", "PA"}, {"ZipCode", "16999"}});
    bill(4);
    t.addPCAddress({.billNo = test::billNo(4), .name = "OTHER RESIDENT", .addr1 = "9 ELM ST"});
    db::insert("PCLateBillAddress", {{"Billno", test::billNo(4)}, {"Name", "TEST RESIDENT"}, {"Addr1", "1 MAIN ST"}});
    run({.lateBillingRun = true});
    EXPECT_EQ(printed, QStringList({"3", "A00001"}));
}

// Two added school bills have no county bill number. A look-up by that blank
// number alone finds either one's adjustment and address rows.
TEST_F(PCBillsTest, ABillWithoutACountyNumberGetsItsOwnVersionAndAddress)
{
    db::exec("UPDATE Millfile SET BillSchool = 'E' WHERE District = '14'");
    for (int n : {1, 2})
        t.addPCBill({.control = QStringLiteral("0000300%1").arg(n), .billNo = test::kNoBill, .scBillNo = QStringLiteral("A0000%1").arg(n),
                     .name = QStringLiteral("RESIDENT %1").arg(n), .fName = "RESIDENT", .lName = QString::number(n),
                     .faces = {{"SPerCapita", dollars(5)}}});
    t.addPCAdjustment({.scBillNo = "A00002", .faces = {{"SPerCapita", dollars(7)}}});
    t.addPCAdjustment({.scBillNo = "A00001", .faces = {{"SPerCapita", dollars(3)}}});
    t.addPCAdjustment({.scBillNo = "A00001", .faces = {{"SPerCapita", dollars(4)}}});
    t.addPCAddress({.scBillNo = "A00002", .name = "MOVED TWO", .columns = {{"FName", "MOVED"}, {"LName", "TWO"}}});
    t.addPCAddress({.scBillNo = "A00001", .name = "MOVED ONE", .columns = {{"FName", "MOVED"}, {"LName", "ONE"}}});
    t.addPCAddress({.scBillNo = "A00001", .name = "MOVED ONE AGAIN", .columns = {{"FName", "MOVED"}, {"LName", "AGAIN"}}});

    run();
    ASSERT_EQ(bills.size(), 2u);
    for (const PCBill& b : bills) {
        const bool one = b.master.text("SCBillNo") == "A00001";
        EXPECT_EQ(b.version.money("SPerCapita"), one ? dollars(4) : dollars(7));
        EXPECT_EQ(b.address.text("Name"), one ? "MOVED ONE AGAIN" : "MOVED TWO");
    }
    EXPECT_TRUE(has("7.00"));
    EXPECT_TRUE(has("MOVED TWO"));
}

// --- the copies -------------------------------------------------------------------------

TEST_F(PCBillsTest, CollectorTitleFromTheMunicipalityName)
{
    struct Case { const char* twpboro; const char* title; };
    for (const Case& c : {Case{"ABC TOWNSHIP", "Abc Twp Tax Coll."}, Case{"TOWNSHIP", " Twp Tax Coll."},
                          Case{"abc township  ", "Abc Twp Tax Coll."}, Case{"ABC BOROUGH", "Abc Borough Tax Coll."},
                          Case{"TWP", "Twp Tax Coll."}}) {
        billing::PCBillInstallation in;
        db::Row row = *db::selectOne("SELECT * FROM tbl_Twpboro");
        row.set("Twpboro", QString::fromLatin1(c.twpboro));
        in.municipality = row;
        const QString title = billing::collectorTitle(in);
        EXPECT_EQ(title.size(), 40);
        EXPECT_EQ(title.trimmed(), QString::fromLatin1(c.title).trimmed()) << c.twpboro;
        EXPECT_TRUE(title.startsWith(QString::fromLatin1(c.title))) << c.twpboro;
    }
}

TEST_F(PCBillsTest, ACopysHeadingTableAndRatesWithTheLowerCopyAt7420)
{
    db::exec("UPDATE Millfile SET BillSchool = 'E', Line1 = 'PAT COLLECTOR', Line4 = 'MON-FRI 9-5' WHERE District = '14'");
    db::exec("UPDATE tbl_Twpboro SET Twpboro = 'TESTVILLE TOWNSHIP'");
    db::exec("UPDATE tbl_District SET District = '05'");
    db::exec("UPDATE tbl_Twpboro SET District = '05'");
    db::exec("UPDATE Millfile SET District = '05' WHERE District = '14'");
    t.addPCBill({.district = "05", .billNo = test::billNo(123),
                 .faces = {{"TPerCapita", dollars(5)}, {"TOccupation", dollars(10)}, {"SPerCapita", dollars(5)}}});
    run();
    ASSERT_EQ(bills.size(), 1u);

    const DrawOp& title = text("PER CAPITA TAX NOTICE FOR TAX YEAR 2024 - TESTVILLE TOWNSHIP");
    EXPECT_EQ(title.y, 50 + 650);
    EXPECT_EQ(title.color, QColor(Qt::white));
    EXPECT_EQ(title.font.size, 11);
    EXPECT_TRUE(s.findTextContaining("Testville Twp Tax Coll."));
    EXPECT_TRUE(has("PAT COLLECTOR"));
    const DrawOp& county = text("Test County");
    EXPECT_EQ(county.y, 50 + 1025);
    // The bill line is the wider here: it ends at 11050, the name starts with it.
    const DrawOp& number = text("BILL #    123");
    EXPECT_NEAR(number.x + std::nearbyint(number.x2 - number.x), 11050, 0.001);
    EXPECT_EQ(number.x, county.x);
    const DrawOp& code = text("*(05000123*");
    EXPECT_EQ(code.kind, DrawOp::Kind::Barcode);
    EXPECT_EQ(billing::pcBillBarcodeText(bills.front()), "*(05000123*");

    // The column captions are narrow enough for their columns.
    for (const char* caption : {"DISCOUNT AMOUNT", "PENALTY AMOUNT"}) {
        const DrawOp& c = text(caption);
        EXPECT_LT(c.x2 - c.x, 1400) << caption;
        EXPECT_EQ(c.font.name, "Arial Narrow");
    }

    // The table: the rows that apply close up, the totals on the ninth row position.
    const DrawOp& first = text("TWP OCC");
    const DrawOp& second = text("TOWNSHIP PC");
    const double row = second.y - first.y;
    EXPECT_GT(row, 0);
    EXPECT_EQ(text("SCHOOL PC").y, first.y + 2 * row);
    EXPECT_NEAR(text("TOTAL TAX DUE").y, first.y + 8 * row, 0.01);
    EXPECT_TRUE(has("20.00"));    // the face total
    EXPECT_TRUE(has("Discount: County @ 2%, Twp @ 2%, School @ 2%"));
    EXPECT_TRUE(has("Penalty: County @ 10%, Twp @ 10%, School @ 10%"));
    EXPECT_TRUE(has("Control #: 05-00002001"));
    EXPECT_TRUE(has("TESTVILLE AREA SCHOOL DISTRICT"));
    EXPECT_TRUE(has("TAXPAYER COPY"));
    EXPECT_TRUE(has("TAX COLLECTOR COPY"));
    EXPECT_FALSE(s.findTextContaining("SECOND NOTICE"));

    // The lower copy repeats the upper one 7370 twips further down.
    EXPECT_EQ(text("PER CAPITA TAX NOTICE FOR TAX YEAR 2024 - TESTVILLE TOWNSHIP", 2).y, 7420 + 650);
    EXPECT_EQ(billing::lowerCopyTop(s), 7420);
    EXPECT_EQ(text("TWP OCC", 2).y - first.y, 7370);
    const DrawOp& tear = *s.findTextContaining("TEAR ALONG THIS LINE");
    EXPECT_NEAR((tear.y + 150) + (tear.y2 - tear.y) / 2, 7920, 0.51);
}

TEST_F(PCBillsTest, RateLinesOverTheBodiesBilled)
{
    bill(1, "16999", {{"TPerCapita", dollars(5)}, {"SPerCapita", dollars(5)}});
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'B'");
    db::exec("UPDATE Millfile SET PCTD = 1.5, PCTP = 1.25 WHERE District = '14'");
    run();
    EXPECT_EQ(billing::rateLine(bills.front(), false), "Discount: County @ 2%, Boro @ 1.5%");
    EXPECT_EQ(billing::rateLine(bills.front(), true), "Penalty: County @ 10%, Boro @ 1.25%");
    EXPECT_TRUE(has("BOROUGH PC"));
    EXPECT_FALSE(has("SCHOOL PC"));
    run({.frame = TimeFrame::Late});
    EXPECT_EQ(billing::rateLine(bills.front(), false), "Discount: School @ 2%");
}

TEST_F(PCBillsTest, SecondNoticeBannerAndPaidBodiesLeftOutOfTheTable)
{
    db::exec("UPDATE Millfile SET BillSchool = 'E' WHERE District = '14'");
    bill(1, "16999", {{"TPerCapita", dollars(5)}, {"SPerCapita", dollars(6)}}, {{"SPayFlag", "F"}});
    run({.secondNotice = true});
    EXPECT_EQ(s.texts().count("   ***  SECOND NOTICE  ***"), 2);
    EXPECT_FALSE(has("SCHOOL PC"));
    EXPECT_FALSE(has("6.00"));
    EXPECT_TRUE(has("Discount: County @ 2%, Twp @ 2%, School @ 2%"));   // the rates test the billed flags alone
}

TEST_F(PCBillsTest, TaxpayerNameFromItsParts)
{
    const auto name = [](const QVariant& prefix, const QVariant& first, const QVariant& middle, const QVariant& last,
                         const QVariant& suffix) {
        QSqlRecord rec;
        for (const char* c : {"Prefix", "FName", "MName", "LName", "Suffix"})
            rec.append(QSqlField(QLatin1String(c), QMetaType(QMetaType::QString)));
        db::Row r(rec);
        r.set("Prefix", prefix);
        r.set("FName", first);
        r.set("MName", middle);
        r.set("LName", last);
        r.set("Suffix", suffix);
        return billing::buildTaxpayerName(r);
    };
    EXPECT_EQ(name("", "  jane ", QVariant(), "Doe", "jr"), "JANE DOE JR");
    EXPECT_EQ(name("DR", "A", "B", "C", ""), "DR A B C");
    EXPECT_EQ(name(QString(30, 'X'), QString(30, 'Y'), "Z", "W", "V"), QString(30, 'X') + ' ' + QString(19, 'Y'));
}

// --- the mailing-address page -------------------------------------------------------------

namespace {

// Reads a POSTNET symbol back from its bars as the surface lays them out:
// a frame bar, five bars a digit (two of them tall), a frame bar.
QString decodePostnet(const DrawOp& op, double dotTwips)
{
    const barcode::Symbol sym = barcode::layout(barcode::fontOf(op.font.name), op.text, op.font.size, dotTwips);
    double tallest = 0;
    for (const QRectF& bar : sym.bars)
        tallest = std::max(tallest, bar.height());
    QString digits;
    if (sym.bars.size() < 7 || (sym.bars.size() - 2) % 5 != 0)
        return QStringLiteral("?");
    static const int weights[5] = {7, 4, 2, 1, 0};
    for (size_t i = 1; i + 5 < sym.bars.size(); i += 5) {
        int value = 0, tall = 0;
        for (int k = 0; k < 5; ++k)
            if (sym.bars[i + k].height() > tallest * 0.75) {
                value += weights[k];
                ++tall;
            }
        if (tall != 2)
            return QStringLiteral("?");
        digits += QString::number(value == 11 ? 0 : value);
    }
    return digits;
}

} // namespace

TEST_F(PCBillsTest, TheMailingPageSortLineAddressAndPostnetBars)
{
    db::exec("UPDATE Millfile SET Line1 = 'PAT COLLECTOR', Line2 = '1 HALL ST', Line3 = 'TESTVILLE PA' WHERE District = '14'");
    t.addPCBill({.district = "05", .control = "4711", .billNo = "  1234", .name = "X", .fName = " jane ", .lName = "doe",
                 .zipCode = "12345", .faces = {{"TPerCapita", dollars(5)}}});
    run({.mailingPages = true});
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(s.pageCount(), 2);
    const DrawOp& sort = text("05-4711 E PC " + QString("  1234"));
    EXPECT_EQ(sort.x, 1250);
    EXPECT_EQ(sort.y, 1000);
    EXPECT_EQ(sort.page, 1);
    EXPECT_TRUE(has("Testville Tax Coll."));
    EXPECT_TRUE(has("Forwarding Service"));
    EXPECT_EQ(text("*** OFFICIAL PER CAPITA TAX BILL  ***").y, 3500);
    EXPECT_EQ(text("JANE DOE").y, 4600);
    EXPECT_EQ(text("1 MAIN ST").y, text("JANE DOE").y2);   // Addr1 is blank: Addr2 follows the name
    EXPECT_TRUE(has("TESTVILLE PA  12345 "));
    EXPECT_TRUE(has("      Here"));
    EXPECT_EQ(text("JANE DOE", 2).page, 2);            // the copies' name line

    // In zip-code order the sort line ends with the bill's place in the run.
    PCBill b = bills.front();
    b.order = billing::PCOrder::ZipCode;
    b.sequenceNo = 17;
    s.clear();
    billing::drawMailingAddressPage(s, b);
    EXPECT_TRUE(has("05-4711 E PC   1234  17"));
}

// A name and address lines as long as their boxes take: the bill's copies
// (a second notice, with its banner beside the taxpayer block) and the
// mailing page keep every text apart and on the page, the mailing page's
// address on the band that ends at 11050.
TEST_F(PCBillsTest, TextsAsLongAsTheirBoxesStayApartAndOnThePage)
{
    const QString w(50, u'W'), m(50, u'M');
    t.addPCBill({.name = m, .fName = "", .lName = m, .addr2 = m, .city = QString(35, u'W'), .faces = {{"TPerCapita", dollars(5)}},
                 .columns = {{"Addr1", w}, {"ZipCode2", "1234"}}});
    run({.secondNotice = true, .mailingPages = true});
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(test::overlappingTexts(s).join("\n").toStdString(), "");
    for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Text)) {
        EXPECT_LE(op->x2, s.scaleWidth()) << op->text.toStdString();
        if (op->page == 1 && op->x == 2000) {
            EXPECT_LE(op->x2, 11050) << op->text.toStdString();
        }
    }
}

// A county name and a bill number stored with a line break print on one
// line each, and the county's block is placed by those lines: the wider of
// them and the barcode end at 11050, nothing runs past the paper.
TEST_F(PCBillsTest, TheCountyBlockOfBrokenTextsEndsAtItsEdge)
{
    db::exec("UPDATE tbl_County SET County = ?", {"Quarne\r\nCounty"});
    bill(1);
    t.addPCBill({.control = "00002002", .billNo = "000\r\n02", .faces = {{"TPerCapita", dollars(5)}}});
    run();
    ASSERT_EQ(bills.size(), 2u);
    std::vector<const DrawOp*> numbers;
    for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Text))
        if (op->text.startsWith("BILL # "))
            numbers.push_back(op);
    ASSERT_EQ(numbers.size(), 4u);
    for (int copy = 1; copy <= 4; ++copy) {
        const DrawOp& county = text("Quarne  County", copy);
        EXPECT_NEAR(std::max(county.x2, numbers[size_t(copy - 1)]->x2), 11050, 1) << copy;
    }
    const auto codes = s.opsOfKind(DrawOp::Kind::Barcode);
    ASSERT_EQ(codes.size(), 4u);
    for (const DrawOp* code : codes)
        EXPECT_NEAR(code->x2, 11050, 1) << code->text.toStdString();
    EXPECT_TRUE(has("BILL # 000  02"));
    for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Text))
        EXPECT_LE(op->x2, s.scaleWidth()) << op->text.toStdString();
}

// Fault: the bill line started where the county name starts, so under a
// short name ("Elk") it ran past the paper's edge: "BILL # 200" printed and
// the rest of the number stood off the page. Whatever the name's length the
// block's two lines start together and the wider ends at the title bar's edge.
TEST_F(PCBillsTest, TheCountyBlockStaysOnThePaperWhateverTheNamesLength)
{
    bill(1);
    for (const QString& name : {QStringLiteral("Elk"), QStringLiteral("Lackawanna County"), QString(30, u'W')}) {
        SCOPED_TRACE(name.toStdString());
        db::exec("UPDATE tbl_County SET County = ?", {name});
        run();
        ASSERT_EQ(bills.size(), 1u);
        std::vector<const DrawOp*> numbers;
        for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Text))
            if (op->text.startsWith("BILL # "))
                numbers.push_back(op);
        // The taxpayer's copy and the collector's, each naming the number whole.
        ASSERT_EQ(numbers.size(), 2u);
        for (const DrawOp* number : numbers)
            EXPECT_EQ(number->text.toStdString(), "BILL #      1");
        for (int copy = 1; copy <= 2; ++copy) {
            SCOPED_TRACE(copy);
            const DrawOp& county = text(name, copy);
            const DrawOp* number = numbers[size_t(copy - 1)];
            EXPECT_EQ(number->x, county.x);
            EXPECT_GE(county.x, 500);
            EXPECT_NEAR(std::max(county.x2, number->x2), 11050, 1);
        }
        for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Text))
            EXPECT_LE(op->x2, s.scaleWidth()) << op->text.toStdString();
    }
}

// The POSTNET correction digit brings the digit sum to a multiple of 10:
// 12345 takes 5 (not the 7 of the weighted mod-10 digit), 16999 takes 6.
TEST_F(PCBillsTest, PostnetBarsCarryTheZipAndItsCorrectionDigit)
{
    struct Case { const char* zip; const char* zip2; const char* digits; };
    const Case cases[] = {{"12345", "", "123455"}, {"12345", "6789", "1234567895"}, {"16999", "", "169996"},
                          {"11135", "", "111359"}, {"55550", "", "555500"}};
    t.addPCBill({.faces = {{"TPerCapita", dollars(5)}}});
    run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zip);
        PCBill b = bills.front();
        b.address.set("ZipCode", QString::fromLatin1(c.zip));
        b.address.set("ZipCode2", QString::fromLatin1(c.zip2));
        s.clear();
        billing::drawMailingAddressPage(s, b);
        const auto codes = s.opsOfKind(DrawOp::Kind::Barcode);
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0]->x, 2500);
        EXPECT_EQ(decodePostnet(*codes[0], s.dotTwips()), QString::fromLatin1(c.digits));
    }
    EXPECT_EQ(billing::postnetCorrectionDigit("12345"), 5);
}

// No bars for a ZIP code that is not 5 or 9 digits: an empty one used to
// print "/0/", a symbol of one digit.
TEST_F(PCBillsTest, NoPostnetBarsWithoutAFiveOrNineDigitZip)
{
    t.addPCBill({.faces = {{"TPerCapita", dollars(5)}}});
    run();
    for (const auto& [zip, zip2] : {std::pair{"", ""}, std::pair{"1234", ""}, std::pair{"12345", "67"}, std::pair{"", "6789"}}) {
        PCBill b = bills.front();
        b.address.set("ZipCode", QString::fromLatin1(zip));
        b.address.set("ZipCode2", QString::fromLatin1(zip2));
        s.clear();
        billing::drawMailingAddressPage(s, b);
        EXPECT_TRUE(s.opsOfKind(DrawOp::Kind::Barcode).empty()) << zip << "-" << zip2;
        EXPECT_TRUE(has("Forwarding Service"));
    }
    EXPECT_EQ(billing::postnetBarText("", ""), "");
}

// The second-notice pages on a recording surface: the mailer's sort line,
// return address, heading and Intelligent Mail bars; the reminder letter's
// title, address block, amount lines and comment; margins; and the pages of
// a run in their order.
#include "billing/SecondNoticePrint.h"
#include "platform/Barcodes.h"
#include "platform/RecordingSurface.h"
#include "support/ReadBackTools.h"
#include "support/TextOverlap.h"
#include "billing/BillingFixture.h"

#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <zint.h>

using namespace billing;
using printing::DrawOp;
using printing::RecordingSurface;

namespace {

Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// A test adds its bills first, then calls notices(), then draws with context(). notices() fills
// m_options and m_setup, and context() is built from those two members, so a context taken earlier
// would carry default options and an empty setup.
class SecondNoticePages : public ::testing::Test {
protected:
    void SetUp() override { test::addHillside(t); }

    // The notices of the bills added, as the run writes and reads them back.
    std::vector<db::Row> notices(const NoticeOptions& o)
    {
        // The options go into the member first because the setup is loaded from it. Each call
        // builds the rows again from the bills as they stand, which the installment test uses
        // after its UPDATE.
        m_options = o;
        m_setup = *loadNoticeSetup(m_options).setup;
        writeNoticeRows(buildNoticeRows(m_options, m_setup.bodies).rows);
        return readNoticeRows();
    }
    std::vector<db::Row> notices() { return notices(options()); }
    static NoticeOptions options()
    {
        NoticeOptions o;
        o.year = test::kTaxYear;
        o.startBill = test::kNoBill;
        // With -1 the page-count test gets all three of its notices; with 2 it gets two. A test
        // that wants a limit sets its own number.
        o.mailers = -1;
        return o;
    }
    NoticePageContext context() const { return {m_setup, m_options}; }

    static std::vector<NoticeAmountLine> linesOf(const db::Row& notice, const NoticeSetup& setup)
    {
        return noticeAmountLines(notice, setup);
    }

    test::TestDatabase t;
    NoticeOptions m_options;
    NoticeSetup m_setup;
};

// Builds a row by hand, with no database, holding the columns the sort line tests need. An invalid
// QVariant() stands for a column without a value.
db::Row presorted(const QVariant& tray, const QVariant& zip, const QVariant& zip2)
{
    db::Row r;
    r.set("District", "05");
    r.set("Ward", "1");
    r.set("Control", "1234");
    r.set("Tray", tray);
    r.set("ZipCodeNumber", zip);
    r.set("ZipCodeNumber2", zip2);
    return r;
}

} // namespace

TEST(SecondNoticeMailer, SortLineAndCollectorLine)
{
    // With no tray, nothing follows district, ward and control number. With a tray but no ZIP
    // numbers, the hyphen between them still prints, giving "T1 -". The numbers are passed as
    // text, so "0012" keeps its leading zeros.
    EXPECT_EQ(sortLine(presorted(QVariant(), QVariant(), QVariant())), "05-1-1234");
    EXPECT_EQ(sortLine(presorted("T1", "0012", "0003")), "05-1-1234     T1 0012-0003");
    EXPECT_EQ(sortLine(presorted("T1", QVariant(), QVariant())), "05-1-1234     T1 -");

    struct Case { const char* name; const char* line; };
    // A closing "township" in either case becomes "Twp", while borough, city and town keep their
    // word and change only to title case. "Township" alone leaves nothing in front, hence the
    // leading blank in the expected line.
    for (const Case& c : {Case{"HILLSIDE TOWNSHIP", "Hillside Twp Tax Coll."}, Case{"upper valley township", "Upper Valley Twp Tax Coll."},
                          Case{"Township", " Twp Tax Coll."}, Case{"RIVERTON BOROUGH", "Riverton Borough Tax Coll."},
                          Case{"HARBOR CITY", "Harbor City Tax Coll."}, Case{"TOWN", "Town Tax Coll."}}) {
        const QString name = QLatin1String(c.name);
        // The first argument is padded to 30 characters, like a fixed-width column. The expected
        // lines have no gap before "Tax Coll.", so the padding must not reach the page.
        EXPECT_EQ(collectorLine(name.leftJustified(30), name), c.line) << c.name;
    }
}

TEST_F(SecondNoticePages, MailerPlacesTheReturnAddressIndiciaAndAddressee)
{
    // Addr2 holds three blanks rather than nothing, so the mailer has to treat a line of blanks as
    // missing. That leaves name, street and city as the three lines of the block.
    t.addBill({.name = "OWNER PAT", .addr1 = "12 ELM ST", .faces = {{"County", d(100)}}, .columns = {{"Addr2", "   "}}});
    const db::Row n = notices().at(0);
    RecordingSurface s;
    PrintMailer(s, n, context());

    // This bill has no tray, so the sort line ends at the control number.
    const DrawOp* sort = s.findText("14-1-00001001");
    ASSERT_TRUE(sort);
    EXPECT_EQ(sort->x, 1250);
    EXPECT_EQ(sort->y, 1000);
    EXPECT_EQ(sort->font.size, 9);
    EXPECT_TRUE(s.findText("Hillside Twp Tax Coll."));
    const DrawOp* endorsement = s.findText("Temp Return Service Requested");
    ASSERT_TRUE(endorsement);
    // Its rule is as long as the text and stands 10 twips above it.
    const auto lines = s.opsOfKind(DrawOp::Kind::Line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]->x, 1250);
    EXPECT_DOUBLE_EQ(lines[0]->x2 - lines[0]->x, endorsement->x2 - endorsement->x);
    EXPECT_DOUBLE_EQ(endorsement->y - lines[0]->y, 10);
    EXPECT_EQ(lines[0]->drawWidth, 3);
    // The indicia box: 2200 by 1150 from (8800, 1000).
    EXPECT_EQ(QRectF(QPointF(lines[1]->x, lines[1]->y), QPointF(lines[2]->x2, lines[2]->y2)), QRectF(8800, 1000, 2200, 1150));
    // The last side has to end where the first began, which closes the box.
    EXPECT_EQ(lines[4]->x2, 8800);
    EXPECT_EQ(lines[4]->y2, 1000);
    for (const char* text : {"First Class Mail", "U.S. Postage & Fees Paid", "Pellbrook, PA.", "Permit No. 71"}) {
        const DrawOp* op = s.findText(text);
        ASSERT_TRUE(op) << text;
        // The gap on the left must equal the gap on the right: a text 1000 wide has 600 on the
        // left and 2200 - 1600 = 600 on the right. One twip is allowed for rounding.
        EXPECT_NEAR(op->x - 8800, 2200 - (op->x2 - 8800), 1.0) << text; // centred in the box
    }

    // The heading is centred on X 5775; the addressee closes up the blank second line.
    const DrawOp* heading = s.findText("*** OFFICIAL REAL ESTATE TAX NOTICE  ***");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->y, 3500);
    // The width is rounded to whole twips before it is halved, and the half may be fractional: a
    // width of 1001.4 becomes 1001, and the text starts at 5775 - 500.5 = 5274.5.
    EXPECT_DOUBLE_EQ(heading->x + std::round(heading->x2 - heading->x) / 2, 5775);
    const DrawOp* name = s.findText("OWNER PAT");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->x, 2000);
    EXPECT_EQ(name->y, 4600);
    const DrawOp* city = s.findText("TESTVILLE PA  16999 ");
    ASSERT_TRUE(city);
    // Two line heights below the name is the third line. A gap left for the blank Addr2 would put
    // the city on the fourth.
    EXPECT_DOUBLE_EQ(city->y, name->y + 2 * (name->y2 - name->y));
    // No bar states yet: the barcode line is empty.
    EXPECT_TRUE(s.opsOfKind(DrawOp::Kind::Barcode).empty());
}

namespace {

// The bars of a symbol as bar states: A ascender, D descender, F full, T
// tracker; a bar reaches the top or the bottom within the tolerance.
QString statesOf(const std::vector<QRectF>& bars, double tolerance = 1e-6)
{
    // Y grows downward, so the top is the smallest value. The extremes come from the bars
    // themselves, so the symbol needs at least one bar reaching up and one reaching down; a symbol
    // of trackers alone would read as all F. An empty list gives an empty string.
    double top = 1e9, bottom = -1e9;
    for (const QRectF& b : bars) {
        top = std::min(top, b.top());
        bottom = std::max(bottom, b.bottom());
    }
    // The states are read from left to right, whatever order the bars arrive in. A copy is sorted
    // because the caller's list is const.
    std::vector<QRectF> sorted = bars;
    std::sort(sorted.begin(), sorted.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
    QString states;
    for (const QRectF& b : sorted) {
        // With extremes 0 and 10, a bar from 0 to 7 is A, one from 3 to 10 is D, one from 0 to 10
        // is F and one from 3 to 7 is T.
        const bool up = std::abs(b.top() - top) < tolerance, down = std::abs(b.bottom() - bottom) < tolerance;
        states += up && down ? u'F' : up ? u'A' : down ? u'D' : u'T';
    }
    return states;
}

// zint's USPS Intelligent Mail symbol for a tracking code and routing code.
QString zintStates(const QString& tracking, const QString& routing)
{
    zint_symbol* z = ZBarcode_Create();
    z->symbology = BARCODE_USPS_IMAIL;
    // zint takes the routing code after a hyphen; without a routing code the hyphen is left out as
    // well.
    const QByteArray data = (routing.isEmpty() ? tracking : tracking + "-" + routing).toLatin1();
    std::vector<QRectF> bars;
    // Results below ZINT_ERROR include warnings, which still leave a symbol to read. On an error
    // the list stays empty and the function returns an empty string, so the comparison in the test
    // fails.
    if (ZBarcode_Encode_and_Buffer_Vector(z, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0) < ZINT_ERROR)
        for (zint_vector_rect* r = z->vector->rectangles; r; r = r->next)
            bars.emplace_back(r->x, r->y, r->width, r->height);
    // Deleting the symbol also frees its vector rectangles, so they must be copied into bars
    // before this.
    ZBarcode_Delete(z);
    return statesOf(bars);
}

} // namespace

TEST_F(SecondNoticePages, MailerDrawsTheIntelligentMailBarStatesAsUspsDefinesThem)
{
    // The four examples of USPS-B-3200 Appendix C.
    struct Case { const char* routing; const char* bars; };
    // The routing codes have 0, 5, 9 and 11 digits, one case for each length the symbol allows,
    // and each expected string has 65 states.
    const Case cases[] = {
        {"", "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
        {"01234", "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
        {"012345678", "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
        {"01234567891", "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
    };
    t.addBill({.faces = {{"County", d(100)}}});
    const db::Row fresh = notices().at(0);
    for (const Case& c : cases) {
        // Each case works on its own copy of the notice, with the bar states set directly on the
        // row. The row as built has none, and the mailer then draws no barcode.
        db::Row n = fresh;
        n.set("IMBAlpha", QString::fromLatin1(c.bars));
        RecordingSurface s;
        PrintMailer(s, n, context());
        const auto codes = s.opsOfKind(DrawOp::Kind::Barcode);
        ASSERT_EQ(codes.size(), 1u);
        const DrawOp& code = *codes[0];
        EXPECT_EQ(code.text, c.bars);
        EXPECT_EQ(code.x, 2000);
        const DrawOp* city = s.findText("TESTVILLE PA  16999 ");
        // The bars hang 100 twips below the bottom of the city line, so they move with the length
        // of the address block.
        EXPECT_DOUBLE_EQ(code.y, city->y2 + 100);
        // The bars are laid out again from the font, size and text that the mailer recorded, at
        // the dot size of the same surface, so a wrong font or size on the page shows up here.
        const barcode::Symbol symbol = barcode::layout(barcode::fontOf(code.font.name), code.text, code.font.size, s.dotTwips());
        ASSERT_EQ(symbol.bars.size(), 65u);
        // zint encodes the digits by itself, while the second check uses the letters that were
        // drawn. Together they tie the tracking and routing codes to the bars.
        EXPECT_EQ(statesOf(symbol.bars), zintStates("01234567094987654321", c.routing)) << c.routing;
        EXPECT_EQ(statesOf(symbol.bars), c.bars);
    }
}

TEST(SecondNoticeMailerOnPaper, TheIntelligentMailBarsComeOutBarForBar)
{
    // The same states as the 11-digit case above, which is why the zint comparison at the end
    // passes that routing code.
    const QString bars = "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA";
    test::PdfOutput out(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    auto surface = printing::openPrinter(printing::kBuiltInPdfPrinter, "Mailer");
    surface->setFont({"USPSIMBStandard", 16});
    surface->moveTo(2000, 2000);
    surface->printLine(bars);
    surface->endDoc();
    REQUIRE_TOOLS("pdftoppm");
    const QString png = out.path("bars");
    // At 300 dots to the inch a dot is 1440 / 300 = 4.8 twips. With -singlefile the tool adds no
    // page number, so the image is the given name plus ".png".
    test::runTool("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", surface->lastPdfFile(), png});
    const QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());

    // Each run of dark columns is a bar; its extent up and down names its state.
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    std::vector<QRectF> found;
    // Only the sign of start counts: negative means the scan is between bars. A light column sets
    // it back, so two bars that touched would merge into one and the count would fall below 65.
    // Anything else dark on the page would be counted as a bar too.
    int start = -1;
    for (int x = 0; x < page.width(); ++x) {
        bool any = false;
        // Both start outside the page, so the first dark pixel in the column replaces them. A
        // column dark from row 100 to row 109 gives a height of 109 - 100 + 1 = 10.
        int top = page.height(), bottom = -1;
        for (int y = 0; y < page.height(); ++y)
            if (dark(x, y)) {
                any = true;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        if (any && start < 0) {
            start = x;
            found.emplace_back(x, top, 1, bottom - top + 1);
        } else if (any) {
            // Further dark columns widen the bar that is open: columns 417 to 422 end as one
            // rectangle 6 wide, covering the highest and lowest dark pixel of them all.
            QRectF& bar = found.back();
            bar = bar.united(QRectF(x, top, 1, bottom - top + 1));
        } else {
            start = -1;
        }
    }
    ASSERT_EQ(found.size(), 65u);
    // Within two dots of 300 to the inch, as a reader sees them.
    EXPECT_EQ(statesOf(found, 2), bars);
    EXPECT_EQ(statesOf(found, 2), zintStates("01234567094987654321", "01234567891"));
}

TEST_F(SecondNoticePages, AmountLinesOfACountyAndMunicipalNotice)
{
    t.addBill({.faces = {{"County", d(100)}, {"Twp", d(50)}}});
    const db::Row n = notices().at(0);
    RecordingSurface s;
    // The size set here is what the last check looks for: the total prints at 16, and the caller's
    // 12 must be back afterwards.
    s.setFont({"ARIAL", 12});
    PrintNoticeAmounts(s, n, context());
    const QStringList texts = s.texts();
    // Each line reads description, face, penalty, total. The penalty here is a tenth of the face,
    // so 100 + 10 = 110 and 50 + 5 = 55, and the two totals add up to 165.
    EXPECT_EQ(texts, (QStringList{"County", "$100.00", "$10.00", "$110.00", "Township", "$50.00", "$5.00", "$55.00",
                                  "TOTAL DUE: $165.00"}));
    // Right-aligned at the edges of the headings.
    EXPECT_DOUBLE_EQ(s.findText("County")->x2, 3000);
    EXPECT_DOUBLE_EQ(s.findText("$100.00")->x2, 5000);
    EXPECT_DOUBLE_EQ(s.findText("$10.00")->x2, 7000);
    EXPECT_DOUBLE_EQ(s.findText("$110.00")->x2, 9000);
    const DrawOp* total = s.findText("TOTAL DUE: $165.00");
    EXPECT_EQ(total->x, 1000);
    EXPECT_EQ(total->font.size, 16);
    EXPECT_EQ(s.fontSize(), 12);
}

TEST_F(SecondNoticePages, TheCountySpecialTaxLineIsNamedByTheCountysSpecialTax)
{
    t.addBill({.faces = {{"County", d(100)}, {"C1Face", d(10)}, {"C2Face", d(20)}}});
    QStringList descriptions;
    // linesOf takes the setup by reference, so it sees what notices() has loaded, whichever
    // argument is evaluated first.
    for (const NoticeAmountLine& l : linesOf(notices().at(0), m_setup))
        descriptions << l.description;
    EXPECT_EQ(descriptions, (QStringList{"County", "Library", "County Debt Service"}));
}

TEST_F(SecondNoticePages, SchoolInstallmentsStillOpenMakeTheSchoolLine)
{
    // County and township are flagged F and give no line, so the school line stands alone. Its
    // amounts must come from the installment columns and not from the 300 and 40 of the face
    // columns.
    t.addBill({.faces = {{"School", d(300)}, {"Sch1Face", d(40)}}, .cPayFlag = "F", .tPayFlag = "F", .sPayFlag = "I",
               .columns = {{"LatePayment1", d(100).toVariant()}, {"LatePayment2", d(100).toVariant()},
                           {"LatePayment3", d(100).toVariant()}, {"LatePenPayment1", d(105).toVariant()},
                           {"LatePenPayment2", d(105).toVariant()}, {"LatePenPayment3", d(105).toVariant()},
                           {"LatePay1Flag", "F"}}});
    const std::vector<NoticeAmountLine> firstPaid = linesOf(notices().at(0), m_setup);
    ASSERT_EQ(firstPaid.size(), 1u);    // no school special line on installments
    EXPECT_EQ(firstPaid[0].description, "School");
    // The first installment is paid, leaving two: face 2 x 100 = 200, total 2 x 105 = 210, and the
    // penalty is the 10 between them.
    EXPECT_EQ(firstPaid[0].face, d(200));
    EXPECT_EQ(firstPaid[0].penalty, d(10));
    EXPECT_EQ(firstPaid[0].total, d(210));

    // A blank flag opens the first installment again, so three count: 300 face and 315 total. The
    // statement has no WHERE clause, which is enough with a single bill in the table.
    db::exec("UPDATE TCMaster SET LatePay1Flag = ' '");
    const std::vector<NoticeAmountLine> allOpen = linesOf(notices().at(0), m_setup);
    ASSERT_EQ(allOpen.size(), 1u);
    EXPECT_EQ(allOpen[0].face, d(300));
    EXPECT_EQ(allOpen[0].total, d(315));
}

TEST_F(SecondNoticePages, LetterTitleAddressBlockAndCollector)
{
    // One bill fills the co-owner and second address lines; the other lacks them and the street
    // too. Their property lines must still land at the same height, unlike the mailer, where a
    // blank line closes up.
    t.addBill({.control = "1", .billNo = test::billNo(1), .name = "A FULL", .faces = {{"County", d(100)}},
               .columns = {{"CoOwner", "mary full"}, {"Addr2", "APT 2"}, {"SitusDesc1", "1 HILL RD"}}});
    t.addBill({.control = "2", .billNo = test::billNo(2), .name = "B BARE", .addr1 = "", .faces = {{"County", d(100)}},
               .columns = {{"SitusDesc1", "2 HILL RD"}}});
    const auto rows = notices();
    RecordingSurface full, bare;
    PrintNotice(full, rows.at(0), context());
    PrintNotice(bare, rows.at(1), context());

    const DrawOp* title = full.findText("REAL ESTATE TAX REMINDER NOTICE");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->y, 1000);
    EXPECT_DOUBLE_EQ(title->x + std::round(title->x2 - title->x) / 2, 5775);
    // The co-owner was entered in lower case; the letter prints the name in capitals.
    EXPECT_TRUE(full.findText("MARY FULL"));
    // The address block always takes five lines.
    EXPECT_EQ(full.findText("1 HILL RD")->y, bare.findText("2 HILL RD")->y);
    EXPECT_TRUE(full.findText("TAXES MUST BE PAID TO \"PAT COLLECTOR\". IF YOU HAVE"));
    EXPECT_TRUE(full.findText("ANY QUESTIONS, PLEASE CONTACT HILLSIDE TWP TAX COLLECTOR BY MAIL AT"));
    EXPECT_EQ(full.findText("Hillside Twp Tax Coll.")->x, 3000);
    EXPECT_TRUE(full.findText("OR BY TELEPHONE AT (555) 010-0100. IF YOUR REAL ESTATE TAXES ARE TO BE PAID"));
    EXPECT_TRUE(full.findText("Control #: 1"));
    EXPECT_TRUE(full.findText("Bill #:      1"));
    const auto rule = full.opsOfKind(DrawOp::Kind::Line);
    ASSERT_EQ(rule.size(), 1u);
    EXPECT_EQ(rule[0]->x, 2000);
    EXPECT_EQ(rule[0]->x2, 9000);
    EXPECT_EQ(rule[0]->drawWidth, 10);
}

// Fault: owner, co-owner and address lines as long as Change Address takes
// ran past the page's band on the mailer and on the letter. Each is cut to
// end at the band's right edge.
TEST_F(SecondNoticePages, AddressLinesAsLongAsTheirBoxesStayOnTheBand)
{
    // W and M are among the widest letters of a proportional font, so 50 of them put far more
    // strain on the width than an ordinary name of that length.
    const QString w(50, u'W'), m(50, u'M');
    t.addBill({.name = m, .addr1 = w, .city = QString(35, u'W'), .faces = {{"County", d(100)}},
               .columns = {{"CoOwner", w}, {"Addr2", m}, {"ZipCode2", "1234"}, {"SitusDesc1", w}}});
    const db::Row n = notices().at(0);
    RecordingSurface mailer, letter;
    PrintMailer(mailer, n, context());
    PrintNotice(letter, n, context());
    for (const RecordingSurface* s : {&mailer, &letter}) {
        EXPECT_EQ(test::overlappingTexts(*s).join("\n").toStdString(), "");
        for (const DrawOp* op : s->opsOfKind(DrawOp::Kind::Text)) {
            if (op->font.name == "USPSIMBStandard")
                continue;
            // All texts must end within the surface. The lines starting at the address blocks'
            // left edges have the tighter limit of 11050.
            EXPECT_LE(op->x2, s->scaleWidth()) << op->text.toStdString();
            if (op->x == 1500 || op->x == 2000) {   // the letter's and the mailer's address blocks
                EXPECT_LE(op->x2, 11050) << op->text.toStdString();
            }
        }
    }
    // Without these, a page that dropped the long lines altogether would pass the width checks.
    EXPECT_TRUE(mailer.findTextContaining("MMMMMMMMMM"));
    EXPECT_TRUE(letter.findTextContaining("WWWWWWWWWW"));
}

TEST_F(SecondNoticePages, MarginsMoveEveryElementAndTheCommentKeepsItsLines)
{
    // County and township share one notice and school gets its own, so this single bill makes two
    // rows.
    t.addBill({.faces = {{"County", d(100)}, {"Twp", d(50)}, {"School", d(300)}}});
    NoticeOptions o = options();
    o.printMailers = true;
    o.comment = "Office closed Friday\r\nPay at Joe's";
    auto rows = notices(o);
    ASSERT_EQ(rows.size(), 2u);
    // The first row gets bar states and a tray so that the barcode and the longer sort line are
    // among the elements compared.
    rows[0].set("IMBAlpha", "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA");
    rows[0].set("Tray", "T1");

    RecordingSurface plain, moved;
    drawNotices(plain, rows, context());
    moved.setOrigin(250, -100);
    drawNotices(moved, rows, context());
    // The two recordings are compared pair by pair, so they must be equally long before the loop
    // can index both.
    ASSERT_EQ(plain.ops().size(), moved.ops().size());
    for (size_t i = 0; i < plain.ops().size(); ++i) {
        const DrawOp &a = plain.ops()[i], &b = moved.ops()[i];
        EXPECT_EQ(b.page, a.page);
        // Both ends of each element must shift by the same 250 and -100. An element placed without
        // regard to the origin would show a difference of 0.
        EXPECT_DOUBLE_EQ(b.x - a.x, 250) << a.text.toStdString();
        EXPECT_DOUBLE_EQ(b.y - a.y, -100) << a.text.toStdString();
        EXPECT_DOUBLE_EQ(b.x2 - a.x2, 250);
        EXPECT_DOUBLE_EQ(b.y2 - a.y2, -100);
    }
    EXPECT_EQ(moved.originX(), 250);    // the comment gave the origin back

    // Both comment lines start 1000 twips in, on both letters.
    for (int occurrence : {1, 2}) {
        // The occurrences are the letters of the two notices. Each line starts at 1000 + 250 =
        // 1250, and the second begins where the first ends.
        const DrawOp* first = moved.findText("Office closed Friday", occurrence);
        const DrawOp* second = moved.findText("Pay at Joe's", occurrence);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->x, 1250);
        EXPECT_EQ(second->x, 1250);
        EXPECT_TRUE(first->font.bold);
        EXPECT_DOUBLE_EQ(second->y, first->y2);
    }
}

TEST_F(SecondNoticePages, ThreeNoticesWithMailersMakeSixPagesMailerThenLetter)
{
    // The first bill owes county and school and makes two notices, the second makes one. Three
    // notices at two pages each are six pages, mailers on the odd ones.
    t.addBill({.control = "1", .billNo = test::billNo(1), .name = "A BOTH", .faces = {{"County", d(10)}, {"School", d(10)}}});
    t.addBill({.control = "2", .billNo = test::billNo(2), .name = "B COUNTY", .faces = {{"County", d(10)}}});
    NoticeOptions o = options();
    o.printMailers = true;
    const auto rows = notices(o);
    RecordingSurface s;
    const NoticeCounts counts = drawNotices(s, rows, context());
    s.endDoc();
    EXPECT_EQ(s.pageCount(), 6);
    for (int page = 1; page <= 6; ++page) {
        const bool mailer = page % 2 == 1;
        EXPECT_EQ(s.texts(page).contains("Temp Return Service Requested"), mailer) << page;
        EXPECT_EQ(s.texts(page).contains("REAL ESTATE TAX REMINDER NOTICE"), !mailer) << page;
    }
    EXPECT_EQ(closingText(counts), "There are 3 mailers: Twp = 2. School = 1.");

    // The limit counts notices: the first two in mailing order, one page each without mailers.
    o.printMailers = false;
    o.mailers = 2;
    // The rows are reused as they are. The limit and the mailer switch reach the drawing through
    // the context, so changing m_options is enough.
    m_options = o;
    RecordingSurface two;
    const NoticeCounts limited = drawNotices(two, rows, context());
    two.endDoc();
    EXPECT_EQ(two.pageCount(), 2);
    // One township and one school notice show that both notices of the first bill come before the
    // second bill's.
    EXPECT_EQ(limited.twp, 1);
    EXPECT_EQ(limited.school, 1);
}

TEST_F(SecondNoticePages, ACommentPastThePrintableAreaIsFoundBeforeAnythingPrints)
{
    t.addBill({.faces = {{"County", d(100)}}});
    NoticeOptions o = options();
    o.comment = "Two lines\r\nof comment";
    const auto rows = notices(o);
    RecordingSurface s;
    EXPECT_TRUE(commentFitsEveryLetter(s, rows, context()));
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("line %1").arg(i);
    // The rows stay the same from here on; the check reads the comment from the context, so just
    // the option changes. Forty lines are too tall for the letter.
    m_options.comment = many.join("\r\n");
    EXPECT_FALSE(commentFitsEveryLetter(s, rows, context()));
    // A single run of 300 letters has no blank at which it could wrap.
    m_options.comment = QString(300, u'W');
    EXPECT_FALSE(commentFitsEveryLetter(s, rows, context()));
    // All three checks ran on this surface, and none may have left a drawing on it, whether the
    // comment fitted or not.
    EXPECT_TRUE(s.ops().empty());
}

/*
 * Prints a reminder of unpaid real estate taxes as a letter and as a mailer, both from one
 * property row and the setup held in the page context. The letter runs downward: heading, address,
 * legal wording, bill numbers, amounts, total and optional comment, with each step starting at the
 * height, and often in the font, that the step before it left. The amounts are worked out first,
 * without touching the surface, and then printed as a table. The mailer instead places its main
 * blocks at fixed heights. No function here ends a page, so that stays with the caller.
 */
#include "billing/SecondNoticePages.h"

#include "billing/BillCommon.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Procedures.h"
#include "core/Rounding.h"
#include "platform/PageSurface.h"

namespace billing {

namespace {

const QString kArial = QStringLiteral("ARIAL");
const QString kReturnService = QStringLiteral("Temp Return Service Requested");

bool blank(const QString& s) { return s.trimmed().isEmpty(); }
// The open mark is exactly one space. An empty text, two spaces or any letter does not count as
// unpaid.
bool unpaid(const db::Row& r, const QString& column) { return r.text(column) == QStringLiteral(" "); }

// Drops spaces at the end only, and no other kind of white space.
QString rightTrimmed(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// A line of the letter at x, on one line: the control and bill numbers, the
// phone and the sort key it carries stored with a break stay on it.
void at(printing::PageSurface& s, double x, const QString& text)
{
    s.setCurrentX(x);
    printing::printOneLine(s, text);
}

// A name or address line as long as its box takes, cut to end at the right
// edge of the band the pages are laid out on.
constexpr double kBandRight = 11050;
constexpr double kIndiciaLeft = 8800;   // the mailer's postage box
void addressLine(printing::PageSurface& s, double x, const QString& text) { printing::printInRoom(s, x, kBandRight, text); }
void addressLine(printing::PageSurface& s, double x, const printing::CityLine& line)
{
    printing::printCityLineInRoom(s, x, kBandRight, line);
}

// Ends the text at the given edge by measuring it in the current font, so the font must be set
// first. It measures the one-line form because that is what gets printed. With endLine false the
// next column stays on the same row.
void rightTo(printing::PageSurface& s, double edge, const QString& text, bool endLine)
{
    const QString line = printing::oneLine(text);
    s.setCurrentX(edge - s.textWidth(line));
    printing::printOneLine(s, line, endLine);
}

// Centred on the band from 500 to 11050 by its width rounded to a whole twip.
void centredOnBand(printing::PageSurface& s, double y, const QString& text)
{
    // A text 6000.4 twips wide counts as 6000 and starts at 500 + (10550 - 6000) / 2 = 2775.
    const double w = double(ToWholeNumber(s.textWidth(text)));
    s.moveTo(500 + (kBandRight - 500 - w) / 2, y);
    s.printLine(text);
}

// A blank SPayFlag means the whole school tax is open. With "I" the tax runs by installments and
// is open while at least one of the three late flags is blank. Any other flag counts as settled.
bool schoolUnpaid(const db::Row& r)
{
    if (unpaid(r, "SPayFlag"))
        return true;
    if (r.text("SPayFlag") != QStringLiteral("I"))
        return false;
    return unpaid(r, "LatePay1Flag") || unpaid(r, "LatePay2Flag") || unpaid(r, "LatePay3Flag");
}

Money sumOf(const db::Row& r, std::initializer_list<const char*> columns)
{
    Money m;
    for (const char* c : columns)
        m += r.money(QLatin1String(c));
    return m;
}

QString dollars(Money m) { return FormatNumber(m, QLatin1String(mask::NoticeDollars)); }

// The letter down to the line before the comment.
void printLetterBody(printing::PageSurface& s, const db::Row& n, const NoticePageContext& c)
{
    const NoticeSetup& st = c.setup;
    s.setFont({kArial, 16, true});
    centredOnBand(s, 1000, QStringLiteral("REAL ESTATE TAX REMINDER NOTICE"));
    s.printLine();
    s.printLine();

    // The address block always takes five lines.
    s.setFont({kArial, 12});
    addressLine(s, 1500, n.text("Name"));
    // Blank optional lines are skipped here and made up after the city line. Without CoOwner and
    // Addr2, for example, left is 2 and two empty lines follow, so the text below keeps its
    // height.
    int left = 0;
    for (const char* column : {"CoOwner", "Addr1", "Addr2"}) {
        const QString value = n.text(QLatin1String(column));
        if (blank(value)) {
            ++left;
            continue;
        }
        // Only the co-owner is put in capitals here; the mailer prints the same column as stored.
        addressLine(s, 1500, QLatin1String(column) == QLatin1String("CoOwner") ? value.toUpper() : value);
    }
    addressLine(s, 1500, addressCityLine(n));
    for (int i = 0; i < left; ++i)
        s.printLine();
    s.printLine();
    addressLine(s, 1500, n.text("SitusDesc1"));
    s.printLine();

    const db::Row& mill = st.districtMill;
    s.setFontBold(true);
    at(s, 1000, QStringLiteral("THE LAW REQUIRES THAT THE FOLLOWING NOTICE BE SENT TO YOU."));
    s.printLine();
    at(s, 1000, QStringLiteral("YOUR REAL ESTATE TAXES HAVE NOT BEEN PAID ON TIME AND A PENALTY HAS"));
    at(s, 1000, QStringLiteral("BEEN ADDED TO THE AMOUNT YOU OWE. IF NOT PAID BY DECEMBER 31, YOUR"));
    at(s, 1000, QStringLiteral("REAL ESTATE TAXES WILL BE DELINQUENT. AFTER DECEMBER 31, DELINQUENT"));
    // The names inside the sentences are cut, the sentences' words kept.
    printing::printWithinInRoom(s, 1000, kBandRight, QStringLiteral("TAXES MUST BE PAID TO \""),
                                st.county.text("TCName").trimmed().toUpper(), QStringLiteral("\". IF YOU HAVE"));
    printing::printWithinInRoom(s, 1000, kBandRight, QStringLiteral("ANY QUESTIONS, PLEASE CONTACT "), mill.text("Line1").trimmed(),
                                QStringLiteral(" BY MAIL AT"));
    s.printLine();
    for (const QString& line : {mill.text("Line1"), collectorLine(st.twpboro30, st.twpboro.text("Twpboro")), mill.text("Line2"),
                                mill.text("Line3")})
        addressLine(s, 3000, line);
    s.printLine();
    at(s, 1000, QStringLiteral("OR BY TELEPHONE AT ") + mill.text("TCPhone").trimmed() +
                    QStringLiteral(". IF YOUR REAL ESTATE TAXES ARE TO BE PAID"));
    at(s, 1000, QStringLiteral("FROM AN ESCROW ACCOUNT ESTABLISHED IN CONNECTION WITH YOUR MORTGAGE,"));
    at(s, 1000, QStringLiteral("YOU SHOULD CONTACT THE COMPANY MANAGING YOUR ESCROW ACCOUNT."));
    s.printLine();

    // The header must come first: it leaves the regular 12 point font and the position below the
    // rule, and the amounts table starts with both as they are.
    PrintNoticeHeader(s, n, c);
    PrintNoticeAmounts(s, n, c);
    s.printLine();
}

} // namespace

// A blank comment returns before the font or the origin is touched.
void PrintNoticeComment(printing::PageSurface& s, const QString& comment)
{
    if (blank(comment))
        return;
    // Each line of the comment begins 1000 twips into the page: the origin
    // moves there for it and comes back, so the run's margin stays.
    s.setFont({kArial, 12, true});
    const double ox = s.originX(), oy = s.originY();
    s.setOrigin(ox + 1000, oy);
    s.setCurrentX(0);
    s.printLine(comment);
    s.setOrigin(ox, oy);
}

// The last eight letters of twpboro30, compared in proper case so that capitals do not matter,
// decide the form, while the printed name comes from twpboro. With OAK TOWNSHIP in both, the
// ending is cut and the line reads "Oak Twp Tax Coll."; a name without that ending is kept whole
// before "Tax Coll.".
QString collectorLine(const QString& twpboro30, const QString& twpboro)
{
    const QString kept = twpboro30.trimmed();
    // qMin keeps the cut within the name's length, as chopped() must not be asked for more
    // characters than there are.
    if (kept.size() >= 8 && ProperCase(kept.right(8)) == QStringLiteral("Township"))
        return ProperCase(rightTrimmed(twpboro.trimmed().chopped(qMin<qsizetype>(8, twpboro.trimmed().size())))) +
               QStringLiteral(" Twp Tax Coll.");
    return ProperCase(twpboro).trimmed() + QStringLiteral(" Tax Coll.");
}

// District 05, ward 2 and control 123 give "05-2-123". The tray and ZIP parts follow after five
// spaces unless Tray is null; a Tray that is empty but not null still adds them.
QString sortLine(const db::Row& n)
{
    const QString key = n.text("District") + QLatin1Char('-') + n.text("Ward") + QLatin1Char('-') + n.text("Control");
    if (n.isNull("Tray"))
        return key;
    return key + QStringLiteral("     ") + n.text("Tray") + QLatin1Char(' ') + n.text("ZipCodeNumber") + QLatin1Char('-') +
           n.text("ZipCodeNumber2");
}

void PrintMailer(printing::PageSurface& s, const db::Row& n, const NoticePageContext& c)
{
    const NoticeSetup& st = c.setup;
    const db::Row& mill = st.districtMill;

    // Return address, under its sort line.
    s.setFont({kArial, 9});
    s.moveTo(1250, 1000);
    printing::printOneLine(s, sortLine(n));
    // The return address ends before the indicia's box.
    for (const QString& line : {mill.text("Line1"), collectorLine(st.twpboro30, st.twpboro.text("Twpboro")), mill.text("Line2"),
                                mill.text("Line3")})
        printing::printInRoom(s, 1250, kIndiciaLeft - 100, line);
    s.printLine();
    // The height is kept because drawing moves the current position. The text then starts 10 twips
    // under the rule.
    const double ruleY = s.currentY();
    s.setDrawWidth(3);
    s.moveTo(1250, ruleY);
    // The rule is as long as the text in the current 9 point font, so changing the font changes
    // both.
    s.lineStep(s.textWidth(kReturnService), 0);
    s.moveTo(1250, ruleY + 10);
    s.printLine(kReturnService);

    s.setFont({kArial, 14, true});
    centredOnBand(s, 3500, QStringLiteral("*** OFFICIAL REAL ESTATE TAX NOTICE  ***"));

    // The addressee; empty optional lines close up.
    s.setFont({kArial, 12});
    // A fixed height, so the addressee does not move with the length of the return address above.
    s.setCurrentY(4600);
    addressLine(s, 2000, n.text("Name"));
    for (const char* column : {"CoOwner", "Addr1", "Addr2"})
        if (!blank(n.text(QLatin1String(column))))
            addressLine(s, 2000, n.text(QLatin1String(column)));
    addressLine(s, 2000, addressCityLine(n));
    // The Intelligent Mail bar states as the presort gave them.
    s.setFont({QStringLiteral("USPSIMBStandard"), 16});
    // Measured from the last address line, so the bars move up when optional lines are left out.
    // The letters in IMBAlpha show as bars only in this font.
    s.moveTo(2000, s.currentY() + 100);
    printing::printOneLine(s, n.text("IMBAlpha"));

    // The postage indicia in their box.
    s.setDrawWidth(5);
    // Four relative strokes, each starting where the last one ended, close the box from 8800 to
    // 11000 across and 1000 to 2150 down.
    s.moveTo(kIndiciaLeft, 1000);
    s.lineStep(2200, 0);
    s.lineStep(0, 1150);
    s.lineStep(-2200, 0);
    s.lineStep(0, -1150);
    s.setFont({kArial, 9});
    // Back to the top of the box, then one empty line in the small font keeps the first text off
    // the border.
    s.setCurrentY(1000);
    s.printLine();
    for (const char* text : {"First Class Mail", "U.S. Postage & Fees Paid", "Pellbrook, PA.", "Permit No. 71"}) {
        const QString t = QLatin1String(text);
        // A text 1200 twips wide starts (2200 - 1200) / 2 = 500 twips inside the box, at 9300.
        at(s, kIndiciaLeft + double(ToWholeNumber((2200 - s.textWidth(t)) / 2)), t.trimmed());
    }
}

void PrintNotice(printing::PageSurface& s, const db::Row& n, const NoticePageContext& c)
{
    printLetterBody(s, n, c);
    PrintNoticeComment(s, c.options.comment);
}

void PrintNoticeHeader(printing::PageSurface& s, const db::Row& n, const NoticePageContext& c)
{
    s.setFontSize(16);
    s.setFontBold(false);
    at(s, 1000, QStringLiteral("Control #: ") + n.text("Control"));

    const bool unpaidMunicipal = unpaid(n, "CPayFlag") || unpaid(n, "TPayFlag");
    const bool unpaidSchool = schoolUnpaid(n);
    // A bill number is printed only if its side has both an open flag and a face amount; the flags
    // alone are not enough.
    const bool municipalCounts =
        !sumOf(n, {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face"}).isZero();
    const bool schoolCounts = !sumOf(n, {"School", "Sch1Face"}).isZero();
    auto billLine = [&](const char* column) { at(s, 1000, QStringLiteral("Bill #: ") + n.text(QLatin1String(column))); };
    // The early and late frames each print one number, even a blank one, when their conditions
    // hold. Everything else falls through to the last branch, which can print both numbers, or
    // none, and skips blank ones.
    if (c.options.frame == BillingFrame::Early && c.setup.bodies.school && unpaidMunicipal && municipalCounts) {
        billLine("BillNo");
    } else if (c.options.frame == BillingFrame::Late && unpaidSchool && schoolCounts) {
        billLine("SCBillNo");
    } else {
        if (unpaidMunicipal && municipalCounts && !blank(n.text("BillNo")))
            billLine("BillNo");
        if (unpaidSchool && schoolCounts && !blank(n.text("SCBillNo")))
            billLine("SCBillNo");
    }
    s.printLine();

    s.setFontSize(12);
    // The right edges 3000, 5000, 7000 and 9000 are repeated in the amounts table and must change
    // together with it.
    rightTo(s, 3000, QStringLiteral("Tax Desc"), false);
    rightTo(s, 5000, QStringLiteral("Face"), false);
    rightTo(s, 7000, QStringLiteral("Penalty"), false);
    rightTo(s, 9000, QStringLiteral("Total Tax"), true);
    s.moveTo(2000, s.currentY() + 100);
    s.setDrawWidth(10);
    s.lineStep(7000, 0);
    s.setCurrentY(s.currentY() + 200);
}

// Gives the open taxes in printing order: county, library, county special, municipal, its five
// specials, school and school special. A tax needs its body in the setup, an open flag and an
// amount.
std::vector<NoticeAmountLine> noticeAmountLines(const db::Row& n, const NoticeSetup& st)
{
    std::vector<NoticeAmountLine> lines;
    auto add = [&](const QString& description, const char* face) {
        const Money f = n.money(QLatin1String(face));
        // The column with the P prefix holds the total including penalty, so the penalty is the
        // difference: a face of 100.00 and a P amount of 110.00 give 10.00.
        const Money p = n.money(QStringLiteral("P") + QLatin1String(face));
        lines.push_back({description.trimmed(), f, p - f, p});
    };
    const bool county = st.bodies.county && unpaid(n, "CPayFlag");
    // The library face counts in this test too, so a county line can appear with a zero face when
    // only the library tax is charged.
    if (county && !(n.money("County") + n.money("C1Face")).isZero())
        add(QStringLiteral("County"), "County");
    if (county && !n.money("C1Face").isZero())
        add(QStringLiteral("Library"), "C1Face");
    if (county && !n.money("C2Face").isZero())
        add(st.countySpecialName, "C2Face");

    const bool twp = st.bodies.twp && unpaid(n, "TPayFlag");
    const QString bt = st.twpboro.text("BTFlag");
    if (twp && !n.money("Twp").isZero())
        add(bt == QStringLiteral("C") ? QStringLiteral("City") : bt == QStringLiteral("B") ? QStringLiteral("Borough") : QStringLiteral("Township"),
            "Twp");
    for (int k = 1; k <= 5; ++k) {
        // The byte array must outlive the calls below, which only point into its characters. The
        // descriptions are indexed from 1, like the columns.
        const QByteArray face = QStringLiteral("S%1Face").arg(k).toLatin1();
        if (twp && !n.money(QLatin1String(face)).isZero())
            add(st.specTaxDesc[k], face.constData());
    }

    if (st.bodies.school && !n.money("School").isZero() && schoolUnpaid(n)) {
        if (unpaid(n, "SPayFlag")) {
            add(QStringLiteral("School"), "School");
        } else {
            // Paying by installments: the late installments still open.
            Money face, total;
            // With two installments open at 300.00 each and 330.00 each with penalty, the single
            // School line shows 600.00, 60.00 and 660.00.
            for (int k = 1; k <= 3; ++k) {
                if (!unpaid(n, QStringLiteral("LatePay%1Flag").arg(k)))
                    continue;
                face += n.money(QStringLiteral("LatePayment%1").arg(k));
                total += n.money(QStringLiteral("LatePenPayment%1").arg(k));
            }
            lines.push_back({QStringLiteral("School"), face, total - face, total});
        }
    }
    // Tests the plain flag, not schoolUnpaid, so this tax gets no line while the school tax runs
    // by installments.
    if (st.bodies.school && unpaid(n, "SPayFlag") && !n.money("Sch1Face").isZero())
        add(st.districtMill.text("S1TaxName"), "Sch1Face");
    return lines;
}

void PrintNoticeAmounts(printing::PageSurface& s, const db::Row& n, const NoticePageContext& c)
{
    Money total;
    for (const NoticeAmountLine& l : noticeAmountLines(n, c.setup)) {
        rightTo(s, 3000, l.description, false);
        rightTo(s, 5000, dollars(l.face), false);
        rightTo(s, 7000, dollars(l.penalty), false);
        rightTo(s, 9000, dollars(l.total), true);
        // Adds up the very lines printed above, so the total always matches the table; with no
        // open tax it stays zero.
        total += l.total;
    }
    s.printLine();
    s.printLine();
    s.printLine();
    s.setFontSize(16);
    s.setFontBold(false);
    s.setCurrentX(1000);
    s.printLine(QStringLiteral("TOTAL DUE: ") + dollars(total));
    s.setFontSize(12);
    s.setFontBold(false);
}

} // namespace billing

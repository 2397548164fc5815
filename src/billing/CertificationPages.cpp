/*
 * Draws a certification letter on a PageSurface, one page per copy. drawCertificationCopies sets
 * up the page, then calls the heading, the taxes and the footer in that order. The parts share the
 * surface's position and font: each starts where the one before ended, and the footer relies on
 * the size 10 that the taxes part sets. Positions are absolute distances from the left edge or
 * from scaleWidth, and long stored or typed texts are cut to the room left beside their
 * neighbours.
 */
#include "billing/CertificationPages.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Procedures.h"
#include "platform/PageRoom.h"
#include "platform/PageSurface.h"

#include <algorithm>
#include <cmath>

namespace billing {

namespace {

const QString kArial = QStringLiteral("ARIAL");

// The letter's lines name the collector, the office and the owner as stored:
// each on one line.
void at(printing::PageSurface& s, double x, const QString& text, bool endLine = true)
{
    s.setCurrentX(x);
    printing::printOneLine(s, text, endLine);
}

void rightTo(printing::PageSurface& s, double edge, const QString& text, bool endLine)
{
    // Measures the one-line form of the text, as at prints through printOneLine; measuring the raw
    // text could put the right edge elsewhere.
    at(s, edge - s.textWidth(printing::oneLine(text)), text, endLine);
}

void centred(printing::PageSurface& s, const QString& text)
{
    at(s, (s.scaleWidth() - s.textWidth(printing::oneLine(text))) / 2, text);
}

// Assessments print as the number's plain text.
QString plainNumber(double v)
{
    // A whole number below 1e15 goes through qint64, which the limit keeps in range, and prints
    // without exponent or decimals: 1234567 stays 1234567. Others keep up to 15 significant
    // digits, so 12500.5 prints as such.
    return v == std::floor(v) && std::fabs(v) < 1e15 ? QString::number(qint64(v)) : QString::number(v, 'g', 15);
}

QString fieldDollars(Money m) { return FormatNumber(m, QLatin1String(mask::FieldDollars)); }

} // namespace

QString collectorTitle(const CertificationSetup& setup)
{
    return ProperCase(setup.twpboro.text("Twpboro")) + QStringLiteral(" Tax Collector");
}

void PrintCertificationHeading(printing::PageSurface& s, const CertificationLetter& l)
{
    const db::Row& mill = l.setup.districtMill;
    const db::Row& master = l.bill.master;
    const db::Row& bill = l.bill.bill;
    const double W = s.scaleWidth();

    s.setFont({kArial, 12, true});
    s.printLine();
    centred(s, mill.text("Line1"));
    centred(s, collectorTitle(l.setup));
    centred(s, mill.text("Line2"));
    centred(s, mill.text("Line3"));
    const QString phone = mill.text("TCPhone");
    // Without a phone number an empty line is still printed, so everything below keeps its place.
    centred(s, phone.trimmed().isEmpty() ? QString() : QStringLiteral("Phone: ") + phone);
    // Bold goes off before the widths below are measured, because the labels and figures print in
    // this lighter font.
    s.setFontBold(false);
    s.printLine();
    s.printLine();

    // The owner on the left, the assessment on the right, from the same line.
    // The assessment's labels stand at W / 2 + 2000, or further left where a
    // figure needs the room; an owner's line is cut to end before them.
    const double land = bill.number("AssLand"), impr = bill.number("AssImpr");
    const double homestead = bill.number("HomesteadValue"), farmstead = bill.number("FarmsteadValue");
    QStringList labels{"Assessed Land:", "Assessed Impr:", "Assessed Total:"};
    QStringList values{plainNumber(land), plainNumber(impr), plainNumber(land + impr)};
    if (homestead != 0) {
        labels << QStringLiteral("Homestead Excl:") << QStringLiteral("Assessed Taxable:");
        // Land 20000 and improvements 80000 with a homestead of 10000 and a farmstead of 5000
        // leave 85000 taxable.
        values << plainNumber(-homestead) << plainNumber(land + impr - homestead - farmstead);
    }
    const double blank = s.textWidth(QStringLiteral(" "));
    auto widest = [&s](const QStringList& texts) {
        double w = 0;
        for (const QString& t : texts)
            w = std::max(w, s.textWidth(t));
        return w;
    };
    // With W at 12000, values 900 wide, labels 1900 and a blank of 60, the second term is 8140 and
    // the labels stand at 8000. Values 1400 wide lower it to 7640, and the labels move left.
    const double labelX = std::min(W / 2 + 2000, W - 1000 - widest(values) - blank - widest(labels));

    const double ownerBlockY = std::round(s.currentY());
    auto owner = [&](const char* label, const QString& value) {
        at(s, 1000, QLatin1String(label), false);
        printing::printInRoom(s, 2500, labelX - blank, value);
    };
    owner("Owner:", l.bill.owner.text("Name"));
    owner("Map #:", master.text("Map"));
    owner("Situs:", bill.text("SitusDesc1"));
    owner("Control #:", master.text("District") + QLatin1Char('-') + master.text("Ward") + QLatin1Char('-') + master.text("Control"));
    if (!master.text("BillNo").trimmed().isEmpty())
        owner("CT Bill #:", master.text("BillNo").trimmed());
    if (!master.text("SCBillNo").trimmed().isEmpty())
        owner("SC Bill #:", master.text("SCBillNo").trimmed());

    // Goes back up to the first owner line, so the second column is drawn beside the first.
    s.setCurrentY(ownerBlockY);
    auto figure = [&](int i) {
        at(s, labelX, labels[i], false);
        rightTo(s, W - 1000, values[i], true);
    };
    auto rule = [&] {
        s.setCurrentX(W - 1750);
        s.lineStep(750, 0);
    };
    figure(0);
    figure(1);
    rule();
    figure(2);
    s.printLine();
    if (homestead != 0) {
        figure(3);
        rule();
        figure(4);
    } else {
        // Stands in for the two homestead figures. Either way this column advances seven lines,
        // which clears the owner block of at most six.
        s.printLine();
        s.printLine();
    }
    s.printLine();
}

void PrintCertificationTaxes(printing::PageSurface& s, const CertificationLetter& l)
{
    const double W = s.scaleWidth();
    // Must be the same test as in certificationTable, which uses it to choose heads and lines, or
    // the heads and the penalty column would disagree.
    const bool firstTakesPenalty = l.setup.districtMill.text("Payment1Penalty") == QStringLiteral("Y");

    s.setFontBold(true);
    s.setFontUnderline(true);
    centred(s, QStringLiteral("TAX CERTIFICATION"));
    s.setFontBold(false);
    s.setFontUnderline(false);
    s.printLine();
    s.setFontSize(10);
    s.setFontBold(true);
    rightTo(s, 4000, QStringLiteral("Discount"), false);
    rightTo(s, 6000, QStringLiteral("Face"), false);
    rightTo(s, 8000, QStringLiteral("Penalty"), true);
    s.setFontUnderline(true);
    at(s, 1000, QStringLiteral("Tax"), false);
    at(s, 8500, QStringLiteral("Paid @"), false);
    // The line is left open on purpose: the table's first item is a line of date heads, which
    // prints on this same line between "Tax" and "Paid @".
    rightTo(s, W - 1000, QStringLiteral("Amt Paid"), false);

    const CertificationTable table = certificationTable(l.bill, l.setup, l.calendars);
    for (const CertTableItem& item : table.items) {
        switch (item.kind) {
        case CertTableItem::Kind::HeadLine: {
            s.setFontBold(true);
            s.setFontUnderline(true);
            const std::pair<const std::optional<QDate>*, double> heads[] = {
                {&item.discountHead, 4000}, {&item.faceHead, 6000}, {&item.penaltyHead, 8000}};
            // Finds the rightmost head present, as only that one may end the line. With a face
            // head alone it is 1; ending the line at a fixed column would fail when that column is
            // empty. certificationTable gives each head line at least one head.
            int last = 0;
            for (int i = 0; i < 3; ++i)
                if (*heads[i].first)
                    last = i;
            for (int i = 0; i < 3; ++i)
                if (*heads[i].first)
                    rightTo(s, heads[i].second, dateHead(*heads[i].first), i == last);
            break;
        }
        case CertTableItem::Kind::HeadsEnd:
            s.setFontBold(false);
            s.setFontUnderline(false);
            s.setCurrentY(s.currentY() + 100);
            break;
        case CertTableItem::Kind::BlankLine:
            s.printLine();
            break;
        case CertTableItem::Kind::TaxLine: {
            const CertTaxLineTexts t = certTaxLineTexts(item.line, firstTakesPenalty);
            // A long tax name is cut to end a blank before the line's first amount.
            const double firstAmount = t.discount.isEmpty() ? 6000 - s.textWidth(t.face) : 4000 - s.textWidth(t.discount);
            // Without a discount, as on installments, the name may run on to the face amount
            // instead of stopping at the discount column.
            printing::printInRoom(s, 1000, firstAmount - s.textWidth(QStringLiteral(" ")), t.yearAndLabel, false);
            if (!t.discount.isEmpty())
                rightTo(s, 4000, t.discount, false);
            rightTo(s, 6000, t.face, false);
            if (!t.penalty.isEmpty())
                rightTo(s, 8000, t.penalty, false);
            if (!t.paidAt.isEmpty())
                at(s, 8500, t.paidAt, false);
            // Printed even when empty, because this call ends the line.
            rightTo(s, W - 1000, t.amount, true);
            break;
        }
        }
    }
    // For bills without installments, the lines left out and these blanks add up to the same
    // count, so the footer starts at the same height however many special taxes are zero.
    for (int i = 0; i < table.trailingBlankLines; ++i)
        s.printLine();
    s.setFontBold(false);
    s.setFontUnderline(false);
}

void PrintCertificationFooter(printing::PageSurface& s, const CertificationLetter& l)
{
    const db::Row& mill = l.setup.districtMill;
    s.setFontBold(true);
    s.setFontItalic(true);
    // A company's name is typed without a limit: it ends at the right margin.
    printing::printInRoom(s, 1000, s.scaleWidth() - 1000, QStringLiteral("Requested by: ") + l.company);
    s.printLine();
    at(s, 1000, QStringLiteral("Certification #: ") + l.certNo);
    s.printLine();
    at(s, 1000, QStringLiteral("Please reference Bill # on payment."));
    s.setFontItalic(false);
    s.printLine();

    s.setFontUnderline(true);
    at(s, 1000, QStringLiteral("Search Fee:  ") + fieldDollars(l.amountDue), false);
    s.setFontUnderline(false);
    // The fee's line is still open here: either the payment continues it, 500 to the right of the
    // fee, or the other branch ends it.
    if (!l.amountPaid.isZero() || !l.checkNo.trimmed().isEmpty()) {
        // A check text is typed without a limit: it is cut so the amount
        // after it ends at the right margin, whole.
        printing::printWithinInRoom(s, s.currentX() + 500, s.scaleWidth() - 1000, QStringLiteral("Paid - Check #: "), l.checkNo,
                                    QStringLiteral("     Amount: ") + fieldDollars(l.amountPaid));
    } else {
        s.printLine();
    }
    s.printLine();
    at(s, 1000, QStringLiteral("Please send a separate check for the search fee and mail to:"));
    s.printLine();
    for (const QString& line : {mill.text("Line1"), collectorTitle(l.setup), mill.text("Line2"), mill.text("Line3")})
        printing::printInRoom(s, 2500, s.scaleWidth() - 1000, line);
    s.printLine();
    s.setFontSize(12);
    centred(s, QStringLiteral("THANK YOU!"));
    // Back to size 10 before the signature rule is measured and drawn, since the date's position
    // is worked out from the rule's width.
    s.setFontSize(10);
    s.setFontBold(false);
    s.printLine();
    s.printLine();
    s.printLine();

    // The signature rule, the date standing just above its right end.
    const QString rule(73, u'_');
    at(s, 1000, rule, false);
    const double r = s.textWidth(rule);
    const QString date = l.certDate.toString(QStringLiteral("MM/dd/yyyy"));
    // The rule did not end its line, so the date goes on the same line, raised by 60 and ending
    // 200 before the rule's right end.
    s.setCurrentY(s.currentY() - 60);
    at(s, 1000 + r - s.textWidth(date) - 200, date);
    s.setCurrentY(s.currentY() + 120);
    // The collector's name ends a blank before the caption under the date.
    const double dateCaptionX = 1000 + r - s.textWidth(date) / 2 - s.textWidth(QStringLiteral("DATE")) / 2 - 200;
    // The caption is centred under the date. With a rule 8000 wide, a date of 1000 and a caption
    // of 500, the date runs from 7800 to 8800 and the caption from 8050 to 8550.
    printing::printInRoom(s, 1000, dateCaptionX - s.textWidth(QStringLiteral(" ")), QStringLiteral("Certified by: ") + mill.text("Line1"), false);
    at(s, dateCaptionX, QStringLiteral("DATE"));
}

void drawCertificationCopies(printing::PageSurface& s, int copies, const CertificationLetter& letter)
{
    s.setOrientation(printing::Orientation::Portrait);
    s.setPaperSize(printing::PaperSize::Letter);
    s.setPlainFont();
    // Each copy ends with newPage, the last one included, and a count of zero or less draws
    // nothing. The heading sets its font anew, so what the footer of the previous copy left behind
    // does not carry over.
    for (int copy = 0; copy < copies; ++copy) {
        PrintCertificationHeading(s, letter);
        PrintCertificationTaxes(s, letter);
        PrintCertificationFooter(s, letter);
        s.newPage();
    }
}

} // namespace billing

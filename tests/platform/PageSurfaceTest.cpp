/*
 * Checks the drawing model that printed pages share, mostly by drawing on a surface that records
 * its operations and reading them back. State flows one way: font, draw width, paper and current
 * position are set first, and a later draw uses what is in force and moves the position. Positions
 * and sizes are in twips, 1440 to the inch and 20 to the point, with y growing downwards. The
 * barcode tests also call the layout functions directly, to compare their bars with what a surface
 * measures and draws. Each test makes its own surfaces, so no test depends on another.
 */
#include "platform/Barcodes.h"
#include "platform/PreviewSurface.h"
#include "platform/PrintScreen.h"
#include "platform/RecordingSurface.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using printing::DrawOp;
using printing::RecordingSurface;

// The line mixes sizes 10 and 14 on purpose: the move down must come from the font set when the
// line ends, not from the one it began with.
TEST(PageSurface, EndingALineMovesDownByTheFontInForceAndKeepingItMovesRight)
{
    RecordingSurface s;
    s.setFontName("Arial");
    s.setFontSize(10);
    s.moveTo(500, 1000);
    s.print("Receipt #: ");
    const double w = s.textWidth("Receipt #: ");
    EXPECT_DOUBLE_EQ(s.currentX(), 500 + w);
    s.print("2024");
    s.setFontSize(14);
    // Read after the size change, because textHeight answers for the font in force at the call.
    const double h14 = s.textHeight();
    s.printLine("END");
    EXPECT_DOUBLE_EQ(s.currentX(), 0);
    EXPECT_DOUBLE_EQ(s.currentY(), 1000 + h14);

    const DrawOp* first = s.findText("Receipt #: ");
    const DrawOp* second = s.findText("2024");
    const DrawOp* third = s.findText("END");
    ASSERT_TRUE(first && second && third);
    EXPECT_DOUBLE_EQ(second->x, 500 + w);
    EXPECT_DOUBLE_EQ(second->y, 1000);
    // An operation keeps the font it was drawn with, so the later change to 14 does not reach it.
    EXPECT_EQ(second->font.size, 10);
    EXPECT_FALSE(second->endsLine);
    EXPECT_TRUE(third->endsLine);
    EXPECT_EQ(third->font.size, 14);

    // An empty line moves by the current font and draws nothing.
    s.setFontSize(8);
    const double h8 = s.textHeight();
    s.printLine();
    EXPECT_DOUBLE_EQ(s.currentY(), 1000 + h14 + h8);
    EXPECT_EQ(s.ops().size(), 3u);
    EXPECT_LT(h8, h14);
}

TEST(PageSurface, WindowsFacesMeasureWithTheLiberationFontsOfTheSameMetrics)
{
    RecordingSurface s;
    EXPECT_EQ(printing::mappedFamily("ARIAL"), "Liberation Sans");
    EXPECT_EQ(printing::mappedFamily("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(printing::mappedFamily("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(printing::mappedFamily("Courier New"), "Liberation Mono");
    EXPECT_EQ(QFontInfo(printing::qtFont({"Courier New", 9})).family(), "Liberation Mono");

    // Arial 12 is about 1.15 em high; Courier New is fixed pitch at 0.6 em.
    s.setFont({"Arial", 12});
    // 12 points x 20 twips x 1.15 gives 276 twips; the tolerance of 12 leaves room for the face's
    // exact metrics.
    EXPECT_NEAR(s.textHeight(), 12 * 20 * 1.15, 12);
    EXPECT_NEAR(s.textWidth("ab"), s.textWidth("a") + s.textWidth("b"), 0.01);
    EXPECT_DOUBLE_EQ(s.textHeight("a\nb"), 2 * s.textHeight());
    s.setFont({"Courier New", 9});
    // Ten characters x 9 points x 20 twips x 0.6 em make 1080 twips, and bold must give the same
    // or fixed-pitch columns would shift.
    EXPECT_NEAR(s.textWidth("0123456789"), 10 * 9 * 20 * 0.6, 1);
    s.setFontBold(true);
    EXPECT_NEAR(s.textWidth("0123456789"), 10 * 9 * 20 * 0.6, 1);

    // A face the surface cannot draw reads back as the face drawn instead;
    // the barcode fonts read back as themselves.
    s.setFontName("No Such Face");
    EXPECT_EQ(s.fontName(), "Arial");
    s.setFontName("IDAutomationHC39M");
    EXPECT_EQ(s.fontName(), "IDAutomationHC39M");
    // The name is matched without regard to case and reads back in its own spelling.
    s.setFontName("uspsimbstandard");
    EXPECT_EQ(s.fontName(), "USPSIMBStandard");
}

// Two counters are told apart here: page() is the page being filled, while pageCount() grows when
// something is drawn on it.
TEST(PageSurface, PagesStartOnTheFirstDrawingAfterABreak)
{
    RecordingSurface s;
    s.printLine("page one");
    s.moveTo(3000, 4000);
    s.newPage();
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_EQ(s.currentY(), 0);
    EXPECT_EQ(s.page(), 2);
    EXPECT_EQ(s.pageCount(), 1);          // nothing drawn on page 2 yet
    s.newPage();                          // a second break with nothing between
    EXPECT_EQ(s.page(), 2);
    s.setCurrentY(500);
    s.printLine("page two");
    EXPECT_EQ(s.pageCount(), 2);
    EXPECT_EQ(s.findText("page two")->page, 2);
    EXPECT_EQ(s.findText("page two")->y, 500);

    // A document that ends right after a break has no blank last sheet.
    s.newPage();
    s.endDoc();
    EXPECT_EQ(s.pageCount(), 2);
    EXPECT_EQ(s.documentCount(), 1);
    // Ending the document puts the page number back to 1, but pageCount() and documentCount() go
    // on adding up across documents.
    EXPECT_EQ(s.page(), 1);

    // A document with nothing drawn is no document; empty lines draw nothing.
    s.printLine();
    s.newPage();
    s.endDoc();
    EXPECT_EQ(s.documentCount(), 1);
    EXPECT_EQ(s.pageCount(), 2);
}

TEST(PageSurface, LinesAndBoxesLeaveThePositionAtTheirEndAndKeepTheirWidthInDots)
{
    // At 600 dots an inch one dot is 1440 / 600 = 2.4 twips. Draw widths are recorded as the dots
    // that were set, not turned into twips.
    RecordingSurface s(600);
    s.setDrawWidth(10);
    s.filledBox(500, 1000, 11050, 1250, QColor(128, 128, 128));
    s.box(500, 1000, 11050, 1250);
    EXPECT_EQ(s.currentX(), 11050);
    EXPECT_EQ(s.currentY(), 1250);
    s.setDrawWidth(3);
    s.moveTo(1250, 2000);
    s.lineStep(2250, 0);
    EXPECT_EQ(s.currentX(), 3500);
    EXPECT_EQ(s.currentY(), 2000);
    // The step counts from where the line ended: 3500 + 1000 = 4500 across and 2000 + 1150 = 3150
    // down.
    s.boxStep(1000, 1150, false);

    const auto boxes = s.opsOfKind(DrawOp::Kind::Box);
    const auto filled = s.opsOfKind(DrawOp::Kind::FilledBox);
    const auto lines = s.opsOfKind(DrawOp::Kind::Line);
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_EQ(filled.size(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(filled[0]->color, QColor(128, 128, 128));
    EXPECT_EQ(filled[0]->drawWidth, 10);
    EXPECT_EQ(boxes[0]->color, QColor(Qt::black));
    EXPECT_EQ(lines[0]->drawWidth, 3);
    EXPECT_EQ(boxes[1]->x, 3500);
    EXPECT_EQ(boxes[1]->x2, 4500);
    EXPECT_EQ(boxes[1]->y2, 3150);
    EXPECT_DOUBLE_EQ(s.dotTwips(), 2.4);
}

TEST(PageSurface, OrientationAndPaperTurnThePrintableArea)
{
    RecordingSurface s;
    EXPECT_EQ(s.pageWidth(), 12240);
    // The printable width is the 12240 of the sheet less 360 twips, a quarter inch, on each side.
    EXPECT_EQ(s.scaleWidth(), 11520);
    s.setOrientation(printing::Orientation::Landscape);
    EXPECT_EQ(s.pageWidth(), 15840);
    EXPECT_EQ(s.pageHeight(), 12240);
    // Back to portrait first: in landscape the page height is the sheet's short side, so Legal's
    // 14 inches (20160) would show as the width.
    s.setOrientation(printing::Orientation::Portrait);
    s.setPaperSize(printing::PaperSize::Legal);
    EXPECT_EQ(s.pageHeight(), 20160);
}

TEST(Barcodes, TheStartStopAndSwallowedCharactersAreNotData)
{
    EXPECT_EQ(barcode::code39Data("*(40202400001234*"), "40202400001234");
    EXPECT_EQ(barcode::code39Data("*(05000123*"), "05000123");
    EXPECT_EQ(barcode::postnetDigits("/123455/"), "123455");
    EXPECT_EQ(barcode::fontOf("IDAutomationHC39M"), barcode::Font::Code39);
    EXPECT_EQ(barcode::fontOf("bars12"), barcode::Font::Postnet);
    EXPECT_EQ(barcode::fontOf("Arial"), barcode::Font::None);
}

TEST(Barcodes, TextInABarcodeFontIsDrawnAsTheSymbolItMeasures)
{
    RecordingSurface s;
    s.setFont({"IDAutomationHC39M", 14});
    const QString text = "*(40202400001234*";
    const double width = s.textWidth(text);
    // In a barcode font the text height is the symbol's height, and printLine moves down by that
    // same amount.
    EXPECT_DOUBLE_EQ(s.textHeight(), 1013);
    s.moveTo(6150, 3000);
    s.printLine(text);
    const DrawOp* op = s.findText(text);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->kind, DrawOp::Kind::Barcode);
    EXPECT_NEAR(op->x2 - op->x, width, 1e-9);
    EXPECT_DOUBLE_EQ(s.currentY(), 3000 + 1013);

    // 14 data characters plus start and stop, five bars each; the narrow bar
    // a whole number of dots, and the symbol inside the receipt's column.
    const barcode::Symbol sym = barcode::layout(barcode::Font::Code39, text, 14, s.dotTwips());
    EXPECT_EQ(sym.bars.size(), 16u * 5u);
    EXPECT_NEAR(sym.width, width, 1e-9);
    EXPECT_LT(6150 + width, 11050);
    const double narrow = std::min_element(sym.bars.begin(), sym.bars.end(),
                                           [](const QRectF& a, const QRectF& b) { return a.width() < b.width(); })->width();
    // The narrowest bar divided by the dot size must be a whole number; a fraction would let equal
    // bars print at different widths.
    EXPECT_NEAR(narrow / s.dotTwips(), std::round(narrow / s.dotTwips()), 1e-9);
    EXPECT_EQ(sym.caption, "*40202400001234*");

    // A text the symbology cannot take draws no bars.
    EXPECT_TRUE(barcode::layout(barcode::Font::Code39, "*(40#1*", 14, 2.4).bars.empty());
}

TEST(Barcodes, PostnetEncodesExactlyTheDigitsPrintedWithTheirCorrectionDigit)
{
    // Weights 7 4 2 1 0: 1 = 00011, 4 = 01001, 5 = 01010 (0 half bar, 1 full
    // bar), between two frame bars.
    auto pattern = [](const QString& text) {
        // The frame bars are full height, so the tallest bar is a full one whatever the digits
        // are. The exact comparison below relies on full bars sharing one height value.
        const barcode::Symbol sym = barcode::layout(barcode::Font::Postnet, text, 12, 2.4);
        double tallest = 0;
        for (const QRectF& b : sym.bars)
            tallest = std::max(tallest, b.height());
        QString p;
        for (const QRectF& b : sym.bars)
            p += b.height() == tallest ? '1' : '0';
        return p;
    };
    EXPECT_EQ(pattern("/15/"), "1" "00011" "01010" "1");
    // The correction digit printed is drawn as printed, also when it is not
    // the one the POSTNET rule gives (here 4 where the rule gives 6).
    EXPECT_EQ(pattern("/14/"), "1" "00011" "01001" "1");
    const barcode::Symbol zip = barcode::layout(barcode::Font::Postnet, "/123455/", 12, 2.4);
    // Six digits of five bars plus two frame bars make 32. At 22 bars an inch the width counts 32
    // whole pitches, so it includes the gap after the last bar.
    EXPECT_EQ(zip.bars.size(), 32u);
    EXPECT_NEAR(zip.width, 32 * 1440.0 / 22, 1e-6);
}

TEST(Barcodes, IntelligentMailDrawsOneBarPerStateAtUspsProportions)
{
    // One letter gives one bar: F full, A ascender, D descender, T tracker. The ascender runs from
    // the full bar's top to the tracker's bottom, the descender from the tracker's top to the full
    // bar's bottom.
    const barcode::Symbol sym = barcode::layout(barcode::Font::IntelligentMail, "FADT", 16, 2.4);
    ASSERT_EQ(sym.bars.size(), 4u);
    const QRectF full = sym.bars[0], asc = sym.bars[1], desc = sym.bars[2], tracker = sym.bars[3];
    EXPECT_NEAR(full.height(), 0.145 * 1440, 1e-6);
    EXPECT_NEAR(tracker.height(), 0.050 * 1440, 1e-6);
    EXPECT_EQ(asc.top(), full.top());
    EXPECT_EQ(asc.bottom(), tracker.bottom());
    EXPECT_EQ(desc.top(), tracker.top());
    EXPECT_EQ(desc.bottom(), full.bottom());
    EXPECT_NEAR(asc.left() - full.left(), 1440.0 / 22, 1e-6);
    EXPECT_NEAR(full.width(), 0.020 * 1440, 1e-6);
}

TEST(PreviewSurface, PagesStandOneBelowTheOtherAndTheSurfaceGrowsWithThem)
{
    printing::PreviewSurface s;
    s.clear(QSizeF(15840, 12240));
    s.setHeight(5000); // a layout may set the height itself
    s.printLine("page one");
    EXPECT_EQ(s.height(), 12240);
    s.newPage();
    s.moveTo(500, 100);
    s.print("page two");
    // The recorded y counts from the top of the whole surface: page two starts at 12240, so a move
    // to 100 lands at 12340.
    EXPECT_EQ(s.ops().back().y, 12240 + 100);
    EXPECT_EQ(s.height(), 2 * 12240);
    s.newPage();
    s.endDoc();
    // The last break had no drawing after it, so it adds no page to the height.
    EXPECT_EQ(s.height(), 2 * 12240);

    // Old-style pages place themselves by the height alone.
    s.clear();
    EXPECT_EQ(s.height(), 12240);
    EXPECT_TRUE(s.ops().empty());
    // The position is taken before the height grows; the other way round the text would land at
    // 42840 instead of 12240.
    s.setCurrentY(s.height());
    s.setHeight(3.5 * s.height());
    s.printLine("page 2 of the report");
    EXPECT_EQ(s.ops().back().y, 12240);
    EXPECT_EQ(s.height(), 3.5 * 12240);
    EXPECT_EQ(s.dotTwips(), 15);
}

// A pixel counts as 15 twips. The wide image would be 15000 twips across, so it shrinks to 11520
// by 5760, keeping its two-to-one shape; the small one, 3000 across, fits and is not enlarged.
TEST(PrintScreen, TheWindowImageIsShrunkToThePrintableArea)
{
    RecordingSurface s;
    QImage wide(1000, 500, QImage::Format_RGB32);
    wide.fill(Qt::gray);
    printing::drawScreenImage(s, wide);
    const auto pics = s.opsOfKind(DrawOp::Kind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_DOUBLE_EQ(pics[0]->x2, s.scaleWidth());
    EXPECT_DOUBLE_EQ(pics[0]->y2, s.scaleWidth() / 2);

    RecordingSurface small;
    QImage little(200, 100, QImage::Format_RGB32);
    printing::drawScreenImage(small, little);
    EXPECT_DOUBLE_EQ(small.opsOfKind(DrawOp::Kind::Picture)[0]->x2, 200 * 15);
}

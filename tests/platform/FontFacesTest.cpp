// A surface makes each print font ready once, lays plain text out itself,
// and the PDF printer sets font and colour only when they change: measuring
// and drawing must still follow the font and colour in force for every text,
// whatever came before it, and measure as Qt's own layout does.
#include "core/Clock.h"
#include "core/Settings.h"
#include "platform/Printers.h"
#include "platform/RecordingSurface.h"
#include "reports/CollectionPages.h"
#include "support/ReadBackTools.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using printing::PrintFont;

TEST(FontFaces, EveryTextMeasuresInItsOwnFontWhateverWasMeasuredBefore)
{
    const PrintFont fonts[] = {
        {"Arial", 9},
        {"Arial", 9, true},
        {"ARIAL", 12, false, true},
        {"Times New Roman", 9},
        {"Courier New", 10, true},
        {"No Such Face", 9},
    };
    // Every printable ASCII character (laid out by the surface itself), and
    // text beyond it (laid out by Qt).
    QString ascii;
    for (char16_t c = 0x20; c <= 0x7e; ++c)
        ascii += QChar(c);
    const QString texts[] = {"Total Face Amount:", "1,234.56", "CT - 1234  ", "", ascii, QString::fromUtf8("JOSÉ MUÑOZ")};
    printing::RecordingSurface s;
    // Twice round, so the second pass answers from what the first one made.
    for (int pass = 0; pass < 2; ++pass)
        for (const PrintFont& f : fonts) {
            s.setFont(f);
            const QFontMetricsF fresh(printing::qtFont(f));
            for (const QString& t : texts)
                EXPECT_EQ(s.textWidth(t), fresh.horizontalAdvance(t)) << f.name.toStdString() << " " << f.size << " " << t.toStdString();
            EXPECT_EQ(s.textHeight(), fresh.height()) << f.name.toStdString() << " " << f.size;
            EXPECT_EQ(s.textWidth("A\nWider line"), fresh.horizontalAdvance("Wider line"));
        }
}

TEST(CollectionPages, TheRuleIsTheHyphensThatReachFrom500To11000AsOneText)
{
    for (double points : {7.0, 8.0, 10.0}) {
        printing::RecordingSurface s;
        s.setFont({"Arial", points, true});
        s.moveTo(3000, 700);
        reports::collection::printRule(s);
        ASSERT_EQ(s.ops().size(), 1u) << points;
        const printing::DrawOp& rule = s.ops().front();
        EXPECT_EQ(rule.x, 500);
        EXPECT_EQ(rule.y, 700);
        EXPECT_TRUE(rule.endsLine);
        EXPECT_EQ(rule.text, QString(rule.text.size(), u'-'));
        // The last hyphen starts left of 11000 and reaches it.
        const double hyphen = s.textWidth("-");
        EXPECT_LT(500 + (rule.text.size() - 1) * hyphen, 11000) << points;
        EXPECT_GE(500 + rule.text.size() * hyphen, 11000) << points;
        EXPECT_EQ(s.currentX(), 0);
        EXPECT_EQ(s.currentY(), 700 + s.textHeight());
    }
}

namespace {

// Pixels of a page image in a band of rows (twips from the printable top at
// 72 dots an inch, the quarter-inch margin added) that are mostly red / dark.
struct Ink {
    int red = 0, dark = 0;
};
Ink inkIn(const QImage& page, double topTwips, double bottomTwips)
{
    Ink ink;
    for (int y = int(18 + topTwips / 20); y < int(18 + bottomTwips / 20) && y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110)
                ++ink.red;
            else if (c.red() < 100 && c.green() < 100 && c.blue() < 100)
                ++ink.dark;
        }
    return ink;
}

} // namespace

TEST(FontFaces, ThePdfPrinterKeepsEachTextsColourAcrossRulesAndPages)
{
    REQUIRE_TOOLS("pdftoppm", "pdffonts");
    QTemporaryDir dir;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    settings::setValue("Folders/PdfFolder", dir.filePath("pdf"));
    QString file;
    {
        auto s = printing::openPrinter(printing::kBuiltInPdfPrinter, "Faces");
        s->setFont({"Arial", 24, true});
        s->setForeColor(Qt::red);
        s->moveTo(500, 500);
        s->printLine("RED BOLD");
        s->setDrawWidth(10);
        s->line(500, 1500, 5000, 1500, QColor(Qt::blue));
        s->setForeColor(Qt::black);
        s->setFontBold(false);
        s->moveTo(500, 2000);
        s->printLine("PLAIN BLACK");
        s->newPage();
        s->setForeColor(Qt::red);
        s->moveTo(500, 500);
        s->printLine("RED AGAIN");
        s->endDoc();
        file = s->lastPdfFile();
    }
    qputenv("XDG_CONFIG_HOME", oldConfig);
    ASSERT_FALSE(file.isEmpty());

    const QString fonts = test::runTool("pdffonts", {file});
    EXPECT_TRUE(fonts.contains("LiberationSans-Bold")) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QRegularExpression("LiberationSans(?!-Bold)"))) << fonts.toStdString();

    test::runTool("pdftoppm", {"-r", "72", "-png", file, dir.filePath("page")});
    const QImage one(dir.filePath("page-1.png")), two(dir.filePath("page-2.png"));
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(two.isNull());
    const Ink red = inkIn(one, 500, 1100), black = inkIn(one, 2000, 2500), again = inkIn(two, 500, 1100);
    EXPECT_GT(red.red, 50);
    EXPECT_EQ(red.dark, 0);
    EXPECT_GT(black.dark, 50);
    EXPECT_EQ(black.red, 0);
    EXPECT_GT(again.red, 50);
    EXPECT_EQ(again.dark, 0);
}

// The movable origin and line-by-line printing of a text holding line breaks,
// on each back end: the recording surface, the preview and the PDF printer.
#include "core/Clock.h"
#include "core/Settings.h"
#include "platform/PreviewSurface.h"
#include "platform/Printers.h"
#include "platform/RecordingSurface.h"
#include "support/ReadBackTools.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using printing::DrawOp;
using printing::PageSurface;

namespace {

// A text, a rule, a box and a filled box, each at a fixed place.
void drawSample(PageSurface& s)
{
    s.setFont({"Arial", 12});
    s.moveTo(1000, 1000);
    s.printLine("MOVED TEXT");
    s.setDrawWidth(5);
    s.line(1000, 2000, 4000, 2000);
    s.box(1000, 2500, 4000, 3500);
    s.filledBox(5000, 2500, 6000, 3000);
    s.setDrawWidth(1);
}

// The positions of every operation drawn, in order.
std::vector<QRectF> placesOf(const std::vector<DrawOp>& ops)
{
    std::vector<QRectF> out;
    for (const DrawOp& op : ops)
        out.push_back(QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)));
    return out;
}

void expectMovedBy(const std::vector<DrawOp>& at0, const std::vector<DrawOp>& moved, double dx, double dy)
{
    const auto a = placesOf(at0), b = placesOf(moved);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), 4u);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(b[i], a[i].translated(dx, dy)) << "operation " << i;
}

} // namespace

TEST(PageSurfaceOrigin, MarginsInWholeTwipsHalvesToEven)
{
    printing::RecordingSurface s;
    struct Case { double typed; double whole; };
    for (const Case& c : {Case{250, 250}, Case{-100, -100}, Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{0.4, 0}}) {
        s.setOrigin(c.typed, c.typed);
        EXPECT_EQ(s.originX(), c.whole) << c.typed;
        EXPECT_EQ(s.originY(), c.whole) << c.typed;
    }
}

TEST(PageSurfaceOrigin, RecordingSurfaceMovesTextRulesAndBoxes)
{
    printing::RecordingSurface plain, moved;
    drawSample(plain);
    moved.setOrigin(250, -100);
    drawSample(moved);
    expectMovedBy(plain.ops(), moved.ops(), 250, -100);
    // The current position stays in the moved coordinates.
    EXPECT_EQ(moved.currentX(), plain.currentX());
    EXPECT_EQ(moved.currentY(), plain.currentY());
}

TEST(PageSurfaceOrigin, PreviewMovesTextRulesAndBoxes)
{
    printing::PreviewSurface plain, moved;
    drawSample(plain);
    moved.setOrigin(250, -100);
    drawSample(moved);
    expectMovedBy(plain.ops(), moved.ops(), 250, -100);
}

TEST(PageSurfaceLineBreaks, EachLineStartsBackAtTheOriginsX)
{
    printing::RecordingSurface s;
    s.setFont({"Arial", 12, true});
    const double line = s.textHeight();
    s.setOrigin(300, 0);          // a left margin of 300
    s.setOrigin(s.originX() + 1000, 0); // and the comment's 1000
    s.moveTo(0, 5000);
    s.printLine("Office closed Friday\r\nPay at Joe's\nThird\rFourth");
    const auto texts = s.opsOfKind(DrawOp::Kind::Text);
    ASSERT_EQ(texts.size(), 4u);
    const QStringList expected{"Office closed Friday", "Pay at Joe's", "Third", "Fourth"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i]->text, expected[i]);
        EXPECT_EQ(texts[i]->x, 1300);
        EXPECT_DOUBLE_EQ(texts[i]->y, 5000 + i * line);
    }
    EXPECT_TRUE(texts[3]->endsLine);
    EXPECT_FALSE(texts[0]->endsLine);
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_DOUBLE_EQ(s.currentY(), 5000 + 4 * line);

    // Kept open, the position stays after the last line; an empty line only moves down.
    s.setOrigin(0, 0);
    s.moveTo(700, 0);
    s.print("one\n\nthree");
    EXPECT_DOUBLE_EQ(s.currentX(), s.textWidth("three"));
    EXPECT_DOUBLE_EQ(s.currentY(), 2 * line);
    EXPECT_EQ(s.findText("one")->x, 700);
    EXPECT_EQ(s.findText("three")->x, 0);
}

TEST(PageSurfaceLineBreaks, PreviewDrawsEveryLineAtTheOrigin)
{
    printing::PreviewSurface s;
    s.setFont({"Arial", 12});
    s.setOrigin(1000, 0);
    s.moveTo(0, 0);
    s.printLine("first\r\nsecond");
    ASSERT_EQ(s.ops().size(), 2u);
    EXPECT_EQ(s.ops()[0].x, 1000);
    EXPECT_EQ(s.ops()[1].x, 1000);
    EXPECT_GT(s.ops()[1].y, s.ops()[0].y);
}

namespace {

class PdfOrigin : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", m_dir.filePath("pdf"));
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    }
    void TearDown() override
    {
        Clock::setFixed({});
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    QString print(const QString& title, double left, double top)
    {
        auto surface = printing::openPrinter(printing::kBuiltInPdfPrinter, title);
        surface->setOrigin(left, top);
        drawSample(*surface);
        surface->setFont({"Arial", 12});
        surface->moveTo(1000, 4000);
        surface->printLine("LINE ONE\r\nLINE TWO");
        surface->endDoc();
        return surface->lastPdfFile();
    }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
};

// xMin and yMin (points) of each word that pdftotext finds.
QMap<QString, QPointF> wordPlaces(const QString& pdf)
{
    QMap<QString, QPointF> out;
    const QString html = test::runTool("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]+)</word>)re");
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.insert(m.captured(3) + QString::number(out.size()), QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return out;
}

} // namespace

TEST_F(PdfOrigin, PrinterMovesEveryElementAndBreaksLinesAtTheOrigin)
{
    const QString plain = print("plain", 0, 0);
    const QString moved = print("moved", 250, -100);
    REQUIRE_TOOLS("pdftotext", "pdftoppm");

    // Text: 250 twips are 12.5 points to the right, 100 twips 5 points up.
    const auto a = wordPlaces(plain), b = wordPlaces(moved);
    ASSERT_EQ(a.keys(), b.keys());
    ASSERT_EQ(a.size(), 6); // MOVED TEXT, LINE ONE, LINE TWO
    for (const QString& k : a.keys()) {
        EXPECT_NEAR(b[k].x() - a[k].x(), 12.5, 0.05) << k.toStdString();
        EXPECT_NEAR(b[k].y() - a[k].y(), -5.0, 0.05) << k.toStdString();
    }
    // The broken text's first line starts at X 1000, its second back at the
    // origin's X: 1000 twips (50 points) further left.
    EXPECT_NEAR(a["LINE2"].x() - a["LINE4"].x(), 50, 0.05);

    // Rules and boxes: at 144 dots to the inch the moved page is the plain
    // one 25 dots to the right and 10 dots up.
    const QString pa = m_dir.filePath("a"), pb = m_dir.filePath("b");
    test::runTool("pdftoppm", {"-r", "144", "-gray", "-png", "-singlefile", plain, pa});
    test::runTool("pdftoppm", {"-r", "144", "-gray", "-png", "-singlefile", moved, pb});
    const QImage ia(pa + ".png"), ib(pb + ".png");
    ASSERT_FALSE(ia.isNull());
    ASSERT_EQ(ia.size(), ib.size());
    int dark = 0, differing = 0;
    for (int y = 20; y < ia.height() - 20; ++y)
        for (int x = 0; x < ia.width() - 30; ++x) {
            const int va = qGray(ia.pixel(x, y)), vb = qGray(ib.pixel(x + 25, y - 10));
            if (va < 128)
                ++dark;
            if (std::abs(va - vb) > 64)
                ++differing;
        }
    EXPECT_GT(dark, 1000);
    EXPECT_LT(differing, dark / 100) << differing << " of " << dark;
}

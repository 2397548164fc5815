// Printed text stands where the layout measured it: a line centred with the
// surface's own width measurement is centred on paper, and a right-aligned
// one ends at the right edge, whatever face the screen uses.
#include "core/Clock.h"
#include "core/Settings.h"
#include "platform/Printers.h"
#include "support/ReadBackTools.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Word {
    QString text;
    double xMin, yMin, xMax;
};

// The words of a PDF with their boxes in points, as pdftotext reads them.
std::vector<Word> words(const QString& pdf)
{
    const QString html = test::runTool("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression re(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    std::vector<Word> out;
    for (auto m = re.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        out.push_back({w.captured(4), w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble()});
    }
    return out;
}

// Left and right end, in points, of the printed line whose words are `text`.
std::pair<double, double> extent(const std::vector<Word>& all, const QString& text)
{
    const QStringList parts = text.split(' ', Qt::SkipEmptyParts);
    for (size_t i = 0; i + parts.size() <= all.size(); ++i) {
        bool match = true;
        for (qsizetype k = 0; k < parts.size() && match; ++k)
            match = all[i + k].text == parts[k] && qAbs(all[i + k].yMin - all[i].yMin) < 1;
        if (match)
            return {all[i].xMin, all[i + parts.size() - 1].xMax};
    }
    ADD_FAILURE() << "not printed: " << text.toStdString();
    return {0, 0};
}

class PrintedTextPlacement : public ::testing::Test {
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

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
};

} // namespace

TEST_F(PrintedTextPlacement, CentredAndRightAlignedTextLandWhereMeasured)
{
    // The screen face of the windows is tightened; paper must not inherit that.
    ASSERT_NE(QApplication::font().letterSpacing(), 0.0);

    auto s = printing::openPrinter(printing::kBuiltInPdfPrinter, "Placement");
    struct Line {
        printing::PrintFont font;
        QString text;
        bool right;
    };
    const Line lines[] = {
        {{"Arial", 14, true}, "REAL ESTATE TAX RECEIPT", false},
        {{"Arial", 48, true}, "VOIDED", false},
        {{"Times New Roman", 12}, "Quarne County Tax Collector", false},
        {{"Arial", 10}, "Bill #:  A00003", true},
        {{"Courier New", 10}, "TOTAL PAID   $2,046.99", true},
    };
    double y = 600;
    for (const Line& l : lines) {
        s->setFont(l.font);
        const double w = s->textWidth(l.text);
        s->moveTo(l.right ? s->scaleWidth() - w : (s->scaleWidth() - w) / 2, y);
        s->printLine(l.text);
        y = s->currentY() + 200;
    }
    const double marginPt = (s->pageWidth() - s->scaleWidth()) / 2 / 20;
    const double rightPt = marginPt + s->scaleWidth() / 20;
    const double centrePt = s->pageWidth() / 2 / 20;
    s->endDoc();

    REQUIRE_TOOLS("pdftotext");
    const auto all = words(s->lastPdfFile());
    // Half a point is ten twips: far below the 66 to 205 twips that a
    // difference between measuring and drawing gives on these lines.
    for (const Line& l : lines) {
        SCOPED_TRACE(l.text.toStdString());
        const auto [left, right] = extent(all, l.text);
        if (l.right)
            EXPECT_NEAR(right, rightPt, 0.5);
        else
            EXPECT_NEAR((left + right) / 2, centrePt, 0.5);
    }
}

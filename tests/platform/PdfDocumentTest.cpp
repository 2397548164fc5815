// The built-in PDF printer's own file writer: faces embedded once and read
// back as the text printed (non-ASCII and fallback faces included),
// rules, boxes and a picture, and pages of their own size and orientation.
#include "platform/PrinterSurface.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"
#include "support/SizeLimit.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The x of the first word's left edge of a printed text, in points.
double leftOf(const QString& bbox, const QString& word)
{
    const QRegularExpression re(R"re(<word xMin="([\d.]+)"[^>]*>)re" + QRegularExpression::escape(word) + "</word>");
    const auto m = re.match(bbox);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

TEST(PdfDocument, WritesTextInItsFacesWithRulesAPictureAndPagesOfTheirOwnShape)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("pdf");
    QString written;
    {
        printing::PrinterSurface s(folder, "PDF", "Writer Check");
        s.setFont({"Arial", 12});
        s.moveTo(1440, 720);
        s.printLine("Plain line 123.45");
        s.setCurrentX(1440);
        s.setFont({"Times New Roman", 14, true});
        s.print("Müller – Ñ");
        s.setFont({"Arial", 12});
        s.printLine(" and more");
        s.setCurrentX(1440);
        s.printLine("Checked ✓ here");   // the tick comes from a fallback face
        s.setFont({"Arial", 10, false, false, true});
        s.setCurrentX(1440);
        s.printLine("Underlined Heading");
        s.box(1440, 3000, 5000, 3600);
        s.filledBox(1440, 3800, 5000, 4000, QColor(128, 128, 128));
        QImage red(40, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        s.picture(red, 6000, 3000, 800, 400);
        s.newPage();
        s.setOrientation(printing::Orientation::Landscape);
        s.setFont({"Courier New", 10});
        s.moveTo(2880, 0);
        s.printLine("Second page across");
        s.endDoc();
        EXPECT_FALSE(s.failed());
        written = s.lastPdfFile();
    }
    const QStringList files = QDir(folder).entryList({"*"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();   // no temporary file left beside it
    const QString pdf = QDir(folder).filePath(files.first());
    EXPECT_EQ(QFileInfo(written).absoluteFilePath(), QFileInfo(pdf).absoluteFilePath());
    EXPECT_TRUE(files.first().endsWith(" Writer Check.pdf"));

    REQUIRE_TOOLS("pdftotext", "pdfinfo", "pdffonts", "pdfimages");
    const QString info = test::runTool("pdfinfo", {"-f", "1", "-l", "2", pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Writer Check\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+Tax Collector\\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Page +1 size:\\s+612 x 792 pts")));
    EXPECT_TRUE(info.contains(QRegularExpression("Page +2 size:\\s+792 x 612 pts")));

    const QString first = test::runTool("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"});
    EXPECT_TRUE(first.contains("Plain line 123.45")) << first.toStdString();
    EXPECT_TRUE(first.contains(QRegularExpression("Müller – Ñ +and more"))) << first.toStdString();
    EXPECT_TRUE(first.contains("Checked ✓ here")) << first.toStdString();
    EXPECT_TRUE(first.contains("Underlined Heading"));
    EXPECT_TRUE(test::runTool("pdftotext", {"-f", "2", "-l", "2", pdf, "-"}).contains("Second page across"));

    // Each line starts where the layout put it: an inch in (plus the quarter-inch margin).
    const QString bbox = test::runTool("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_NEAR(leftOf(bbox, "Plain"), 90, 0.05);
    EXPECT_NEAR(leftOf(bbox, "Müller"), 90, 0.05);
    EXPECT_NEAR(leftOf(bbox, "Second"), 162, 0.05);

    // One embedded subset of each face, mapped back to Unicode.
    const QString fonts = test::runTool("pdffonts", {pdf});
    for (const char* face : {"LiberationSans ", "LiberationSerif-Bold ", "LiberationMono "}) {
        const QRegularExpression row(QStringLiteral("[A-Z]{6}\\+%1\\s+CID TrueType\\s+Identity-H\\s+yes yes yes").arg(QString::fromLatin1(face).trimmed()));
        EXPECT_EQ(fonts.count(row), 1) << face << "\n" << fonts.toStdString();
    }
    const QString images = test::runTool("pdfimages", {"-list", pdf});
    EXPECT_TRUE(images.contains(QRegularExpression("\\s40\\s+20\\s+rgb"))) << images.toStdString();
}

// Pages are written out on other threads while the next ones are drawn: a
// long document still reads back page by page as drawn, and a disk that
// refuses the file part way leaves no file and says so.
TEST(PdfDocument, ALongDocumentKeepsItsPageOrderAndARefusedFileIsReported)
{
    const int pages = 700;   // past the megabyte the writer holds before it writes
    auto print = [&](const QString& folder) {
        printing::PrinterSurface s(folder, "PDF", "Long Run");
        s.setFont({"Arial", 10});
        for (int page = 1; page <= pages; ++page) {
            s.printLine(QStringLiteral("Sheet %1").arg(page));
            for (int line = 0; line < 50; ++line)
                s.printLine(QStringLiteral("%1 %2 Taxpayer %3, amount %4").arg(page).arg(line).arg(page * 977 + line).arg(line * 31.07, 0, 'f', 2));
            s.newPage();
        }
        s.endDoc();
        return s.lastPdfFile();
    };

    QTemporaryDir dir;
    const QString file = print(dir.filePath("whole"));
    ASSERT_FALSE(file.isEmpty());
    EXPECT_GT(QFileInfo(file).size(), 1 << 20);
    REQUIRE_TOOLS("pdftotext");
    const QStringList sheets = test::runTool("pdftotext", {"-layout", file, "-"}).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(sheets.size(), pages);
    for (int page = 1; page <= pages; ++page)
        ASSERT_TRUE(sheets[page - 1].trimmed().startsWith(QStringLiteral("Sheet %1\n").arg(page))) << page;

    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    const QString refused = dir.filePath("refused");
    {
        test::SizeLimit disk(qint64(QFileInfo(file).size() / 3));
        EXPECT_TRUE(print(refused).isEmpty());
    }
    EXPECT_TRUE(QDir(refused).entryList(QDir::Files).isEmpty());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes().front().text.contains("could not be sent to the printer"));
}

} // namespace

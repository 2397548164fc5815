// The built-in PDF printer end to end: a page with text and a receipt barcode
// goes into a PDF file in the settings' PDF folder, and reads back with the
// poppler tools (and zbar, when installed) as it was drawn.
#include "core/Clock.h"
#include "core/Settings.h"
#include "platform/PrintScreen.h"
#include "platform/Printers.h"
#include "support/ReadBackTools.h"
#include "support/ReaderCopy.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary tree holding both the settings and the PDF folder, plus a
// stopped clock, so file names and folder contents can be compared exactly. The tree is deleted
// along with the fixture.
class PdfPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        // Redirected before the setting below is written, so that the test's PDF folder goes into
        // a throwaway configuration and not the user's own.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        m_pdfFolder = m_dir.filePath("out/PDF"); // does not exist yet
        settings::setValue("Folders/PdfFolder", m_pdfFolder);
        // File names start with this moment: 14:30:15 on 5 March 2024 becomes "2024-03-05_143015".
        // Because it stands still, two documents with one title compete for the same name.
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    }
    void TearDown() override
    {
        Clock::setFixed({});
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    QString m_pdfFolder;
};

// The receipt number 2024-00-00-1234 with its hyphens taken out, as the barcode carries it.
const QString kRecnum = QStringLiteral("202400001234");

// Coordinates are twips, 20 to the point, so 600 is 30 points in from the printable edge. The x
// position is set again before each further line that must start there; y simply follows from the
// line printed before.
void drawTestPage(printing::PageSurface& s)
{
    s.setFont({"Arial", 12});
    s.moveTo(600, 600);
    s.printLine("Receipt #: 2024-00-00-1234");
    s.setCurrentX(600);
    s.printLine("Payment For Tax Year 2024");
    s.setDrawWidth(10);
    // The grey fill goes down first and the outline of the same rectangle second, so the 10-wide
    // border stays visible on top of it.
    s.filledBox(500, 1400, 11050, 1650, QColor(128, 128, 128));
    s.box(500, 1400, 11050, 1650);
    s.setDrawWidth(1);
    s.setFont({"IDAutomationHC39M", 14});
    s.moveTo(6150, 2000);
    s.printLine("*(40" + kRecnum + "*");
    s.setFont({"Courier New", 10});
    s.setCurrentX(600);
    s.printLine("Owner: SAMPLE TAXPAYER");
}

} // namespace

TEST_F(PdfPrinter, WritesEachDocumentAsANamedPdfFileThatReadsBack)
{
    EXPECT_TRUE(printing::installedPrinters().contains(printing::kBuiltInPdfPrinter));
    auto surface = printing::openPrinter(printing::kBuiltInPdfPrinter, "Receipt 2024-00-00-1234");
    drawTestPage(*surface);
    surface->newPage();  // a break right before the end leaves no blank sheet
    surface->endDoc();

    const QString file = surface->lastPdfFile();
    EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(m_pdfFolder).absolutePath());
    // The name is built from the stopped clock, a space and the title given to openPrinter.
    EXPECT_EQ(QFileInfo(file).fileName(), "2024-03-05_143015 Receipt 2024-00-00-1234.pdf");
    ASSERT_TRUE(QFileInfo::exists(file));

    // The next document with the same title at the same moment gets its own file.
    surface->printLine("second document");
    surface->endDoc();
    EXPECT_EQ(QFileInfo(surface->lastPdfFile()).fileName(), "2024-03-05_143015 Receipt 2024-00-00-1234 (2).pdf");

    REQUIRE_TOOLS("pdftotext", "pdfinfo");
    const QString text = test::runTool("pdftotext", {"-layout", file, "-"});
    EXPECT_TRUE(text.contains("Receipt #: 2024-00-00-1234")) << text.toStdString();
    EXPECT_TRUE(text.contains("Payment For Tax Year 2024"));
    EXPECT_TRUE(text.contains("Owner: SAMPLE TAXPAYER"));
    EXPECT_TRUE(text.contains("*40" + kRecnum + "*")); // the human-readable line under the bars
    const QString info = test::runTool("pdfinfo", {file});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    // US Letter, 8.5 by 11 inches at 72 points to the inch.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts"))) << info.toStdString();

    // Asked for separately and this late, so the name and text checks above do not depend on the
    // barcode reader being installed.
    REQUIRE_TOOLS("zbarimg", "pdftoppm");
    const QString png = m_dir.filePath("page");
    // With -singlefile pdftoppm adds no page number, so the image is exactly "page.png", the name
    // zbarimg is given next.
    test::runTool("pdftoppm", {"-r", "300", "-png", "-singlefile", file, png});
    const QString scanned = test::runTool("zbarimg", {"-q", "--raw", "-Scode39.enable", png + ".png"}).trimmed();
    // The asterisks are Code 39's start and stop characters and not part of the data, so the scan
    // gives 40202400001234 without them.
    EXPECT_EQ(scanned, "40" + kRecnum);
}

TEST_F(PdfPrinter, PrintScreenPutsTheWindowImageOnTheCurrentPrinter)
{
    printing::setCupsPrintersForTesting(QStringList{}); // never a real printer from a test
    QLabel window("Bill #:   1234");
    window.setWindowTitle("Receive Payment");
    window.resize(400, 200);
    window.show();
    // With no CUPS printer the built-in PDF printer is the current one, so the picture ends up as
    // a file named after the window title.
    printing::printScreen(&window);
    printing::setCupsPrintersForTesting(std::nullopt);

    const QStringList files = QDir(m_pdfFolder).entryList({"*.pdf"});
    ASSERT_EQ(files, QStringList{"2024-03-05_143015 Receive Payment.pdf"});
    REQUIRE_TOOLS("pdfimages");
    const QString list = test::runTool("pdfimages", {"-list", QDir(m_pdfFolder).filePath(files.first())});
    // The image is embedded with the window's own 400 by 200 pixels, whatever size it takes on the
    // page.
    EXPECT_TRUE(list.contains(QRegularExpression("\\s400\\s+200\\s"))) << list.toStdString();
}

// Fault: in a folder that could not be written the printer said only "The
// document could not be sent to the printer Built-in PDF."
TEST_F(PdfPrinter, AFolderItCannotWriteIsNamedWithItsReason)
{
    const QString out = m_dir.filePath("out");
    const struct {
        const char* what;
        bool pdfFolderThere;
        QString told;
    } cases[] = {
        {"no PDF folder, none can be made", false,
         "The document could not be sent to the printer Built-in PDF: the PDF folder " + m_pdfFolder +
             " cannot be made: nothing can be written in " + out + " (Permission denied)."},
        {"a PDF folder nothing can be written in", true,
         "The document could not be sent to the printer Built-in PDF: nothing can be written in the PDF folder " + m_pdfFolder +
             ": Permission denied."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case creates only the parent, so making the PDF folder is what fails; the
        // second creates the PDF folder too, so the failure comes when a file is written in it.
        QDir().mkpath(c.pdfFolderThere ? m_pdfFolder : out);
        const QString locked = c.pdfFolderThere ? m_pdfFolder : out;
        // Read and execute without write: the folder can still be entered and listed, but nothing
        // can be created in it.
        ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                      QFile::ReadOther | QFile::ExeOther));
        ScriptedMessages boxes;
        boxes.then(ui::Answer::Ok);
        {
            // Root ignores permission bits, so the print has to run as an ordinary user for the
            // locked folder to refuse it. The block ends before the folder is unlocked and
            // removed.
            test::WithoutRoot user;
            auto surface = printing::openPrinter(printing::kBuiltInPdfPrinter, "Receipt 2024-00-00-1234");
            drawTestPage(*surface);
            surface->endDoc();
            EXPECT_TRUE(surface->lastPdfFile().isEmpty());
        }
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.last()->text.toStdString(), c.told.toStdString());
        EXPECT_EQ(boxes.last()->title, "Printer Error");
        // Hidden entries count as well, so neither a temporary file nor a half-made PDF folder may
        // stay behind.
        EXPECT_TRUE(QDir(locked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        // Write permission has to come back first, since entries cannot be removed from a folder
        // without it. The whole tree then goes, so the next case starts from nothing.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(out).removeRecursively();
    }
}

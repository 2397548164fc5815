// The Act 169 report window: what it reads when it opens, the checks of Print
// and Preview, the support documents it has printed after the report (through
// recording stand-ins for the report windows), a print to the PDF printer read
// back, and the preview.
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/Printers.h"
#include "reports/act169/Act169Fixture.h"
#include "reports/act169/SupportDocuments.h"
#include "reports/act169/frmAct169Report.h"
#include "shell/frmPrintPreview.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace act169;
using namespace act169test;

namespace {

// Fixture that keeps a run inside a temporary directory: settings and printed PDF files go below
// m_dir, and the printer list is replaced by an empty one. Whatever SetUp changes outside the test
// database is process-wide, so TearDown has to put it back for the next test.
class Act169Window : public Act169Db {
protected:
    void SetUp() override
    {
        Act169Db::SetUp();
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        // Set before the setting below is written, so that PdfFolder goes to the temporary
        // configuration and not to the user's own.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", pdfFolder());
        printing::setCupsPrintersForTesting(QStringList{});
        // The tests assign lambdas that capture their local variables by reference. Without this
        // copy to restore, those lambdas would stay installed after the locals are gone.
        m_saved = supportPrinters();
    }
    void TearDown() override
    {
        // Null when the window has already closed and been deleted, and deleting null does
        // nothing. The window goes first, while the printers and the database it was opened with
        // are still in place.
        delete w.data();
        // No event loop runs between tests, so objects waiting on deleteLater are destroyed here
        // by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        supportPrinters() = m_saved;
        shared().gBatchPrint = false;
        printing::setCupsPrintersForTesting(std::nullopt);
        printing::resetCurrentPrinter();
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        Act169Db::TearDown();
    }
    QString pdfFolder() const { return m_dir.filePath("pdf"); }
    // Oldest first: QDir::Time sorts newest first and Reversed turns that round. The list is empty
    // while the folder does not exist.
    QStringList pdfFiles() const { return QDir(pdfFolder()).entryList(QDir::Files, QDir::Time | QDir::Reversed); }
    // Gives the LETTER check a printer to find. The built-in PDF printer writes files, so a test
    // can count and read what was printed.
    void assignLetterPrinter() { db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}}); }
    frmAct169Report* open()
    {
        // The pointer is simply overwritten, so a test that wants the previous window gone deletes
        // it before calling this again.
        w = new frmAct169Report;
        w->show();
        return w;
    }
    // The month is 1 to 12 while the list counts from 0, so 5 selects index 4, May. The kind is
    // the list index itself: 0 county real estate, 1 and 2 the municipality's real estate and per
    // capita, 3 school.
    void choose(int month, int kind, QRadioButton* option)
    {
        w->cboMonth->setCurrentIndex(month - 1);
        w->cboReportType->setCurrentIndex(kind);
        option->setChecked(true);
    }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    SupportPrinters m_saved;
    // Turns null by itself when the window is destroyed, which is how the tests tell a closed
    // window from an open one.
    QPointer<frmAct169Report> w;
};

} // namespace

TEST_F(Act169Window, OpensWithNothingChosenAndNamesTheReportsByTheMunicipality)
{
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'B'");
    open();
    EXPECT_EQ(w->windowTitle(), "Print DCED (Act 169) Report");
    EXPECT_EQ(w->cboMonth->currentIndex(), -1);
    EXPECT_EQ(w->cboReportType->currentIndex(), -1);
    EXPECT_FALSE(w->optAll->isChecked() || w->optRegular->isChecked() || w->optInterim->isChecked());
    EXPECT_FALSE(w->chkPrintDistributionReports->isChecked() || w->chkPrintAdjustmentReports->isChecked());
    QStringList kinds;
    for (int i = 0; i < w->cboReportType->count(); ++i)
        kinds << w->cboReportType->itemText(i);
    EXPECT_EQ(kinds, QStringList({"County RE", "Borough RE", "Borough PC", "School RE/PC"}));
    EXPECT_EQ(w->names().specialTaxes[0].trimmed(), "Cnty Spc");
    EXPECT_EQ(w->names().specialTaxes[4].trimmed(), "Spec. #4");

    // Any other flag is a city; six district special taxes: the first five name S1 to S5.
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'Q'");
    for (int i = 1; i <= 6; ++i)
        t.addSpecialTax({.taxKey = QStringLiteral("00000%1").arg(i), .desc1 = QStringLiteral("TAX NUMBER %1 LONG").arg(i)});
    // The flag and the tax names are read when a window opens, so the change shows only in a new
    // one.
    delete w.data();
    open();
    EXPECT_EQ(w->cboReportType->itemText(1), "City RE");
    // Index 0 is the county's tax, so index 5 is the fifth district tax: TAX NUMBER 5 LONG becomes
    // Tax Number, ten characters with each word capitalised.
    EXPECT_EQ(w->names().specialTaxes[5], "Tax Number");
}

// The steps build on each other: each one mends the choice that the step before complained of and
// leaves the rest, so the next check in line is the one that speaks. No printer is assigned here,
// which makes the LETTER message the last stop.
TEST_F(Act169Window, PrintAndPreviewCheckTheirChoicesInOrder)
{
    open();
    ScriptedMessages boxes;
    // A null focus means that the step makes no claim about where the focus goes.
    struct Step { std::function<void()> set; QString text, title; ui::Icon icon; QWidget* focus; };
    const std::vector<Step> steps = {
        {[] {}, "Invalid Month Selected.", "Select Month", ui::Icon::Warning, w->cboMonth},
        {[this] { w->cboMonth->setCurrentIndex(1); }, "Reporting District Must Be Specified.", "Select Reporting District",
         ui::Icon::Warning, w->cboReportType},
        {[this] { w->cboReportType->setCurrentIndex(0); }, "Either All, Regular or Interim Accounts Must Be Selected",
         "Select Print Type", ui::Icon::Warning, nullptr},
        {[this] { w->optAll->setChecked(true); }, "There is currently no LETTER size printer assigned.", "Printer Error",
         ui::Icon::Critical, nullptr},
    };
    for (const Step& s : steps) {
        s.set();
        for (QPushButton* button : {w->cmdPrint, w->cmdPrintPreview}) {
            boxes.clear();
            boxes.then(ui::Answer::Ok);
            // Otherwise the focus that the first button put on the month box would still be there,
            // and the second button would pass without setting it.
            w->cboMonth->clearFocus();
            button->click();
            // Exactly one box: the checks stop at the first failure instead of reporting them all.
            ASSERT_EQ(boxes.boxes().size(), 1u) << s.text.toStdString();
            EXPECT_EQ(boxes.last()->text, s.text);
            EXPECT_EQ(boxes.last()->title, s.title);
            EXPECT_EQ(boxes.last()->icon, s.icon);
            if (s.focus) {
                EXPECT_EQ(w->focusWidget(), s.focus) << s.text.toStdString();
            }
        }
    }
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_FALSE(frmPrintPreview::instance()->isVisible());
}

TEST_F(Act169Window, MissingInstallationRowsAndUnusableFiguresStopBeforeThePages)
{
    assignLetterPrinter();
    db::exec("DELETE FROM tbl_Twpboro");
    open();
    choose(5, 0, w->optAll);
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_TRUE(boxes.last()->text.contains("tbl_Twpboro")) << boxes.last()->text.toStdString();
    EXPECT_TRUE(pdfFiles().isEmpty());

    // This brings back the tbl_Twpboro row deleted above, but adds a district row as well, so
    // tbl_District is emptied and given a single row below.
    t.addDistrict();
    // One district row again.
    db::exec("DELETE FROM tbl_District");
    db::insert("tbl_District", {{"District", test::kDistrict}, {"Ward", test::kWard}, {"IntNo", 0}});
    delete w.data();
    open();
    choose(5, 0, w->optAll);
    distribution("RE", Body::County, 100, kMay15, {{.faces = {{"County", usd(1)}}}});
    // A known starting value, so that the check at the end speaks for this run alone.
    shared().gBatchPrint = false;
    boxes.clear();
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_TRUE(boxes.last()->text.contains("Distribution #100")) << boxes.last()->text.toStdString();
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_FALSE(shared().gBatchPrint);
    EXPECT_TRUE(w);   // the window stays open
}

// Follows a complete run with both boxes ticked, in which one document throws and another is
// refused. Neither stops the documents after it; both are named in the one closing message.
TEST_F(Act169Window, SupportDocumentsFollowTheReportInOrderOneCopyEach)
{
    assignLetterPrinter();
    QStringList calls;
    std::vector<bool> batchFlags;
    supportPrinters().realEstateDistribution = [&](Body b, int n, reports::AccountSelection a) {
        batchFlags.push_back(shared().gBatchPrint);
        calls << QStringLiteral("RE %1 #%2 %3").arg(int(b)).arg(n).arg(int(a));
        // Thrown after the call is recorded, so #4 appears in the list and the per capita
        // distribution must still follow it.
        if (n == 4)
            throw std::runtime_error("printer gone");
        return true;
    };
    supportPrinters().perCapitaDistribution = [&](Body b, int n) {
        batchFlags.push_back(shared().gBatchPrint);
        calls << QStringLiteral("PC %1 #%2").arg(int(b)).arg(n);
        return true;
    };
    supportPrinters().realEstateAdjustments = [&](const QDate& s, const QDate& e) {
        calls << "RE adjustments " + s.toString(Qt::ISODate) + " " + e.toString(Qt::ISODate);
        // False is the other way to fail. It has to end up in the closing message just as the
        // exception does.
        return false;   // refused
    };
    supportPrinters().perCapitaAdjustments = [&](const QDate& s, const QDate&) {
        batchFlags.push_back(shared().gBatchPrint);
        calls << "PC adjustments " + s.toString(Qt::ISODate);
        return true;
    };
    const DistRow county{.faces = {{"County", usd(5)}}};
    // Entered as 3, 2, 4 but dated May 15, 1 and 31, so the expected order 2, 3, 4 cannot come
    // from the order of entry.
    distribution("RE", Body::County, 3, kMay15, {county});
    distribution("RE", Body::County, 2, kMay1, {county});
    distribution("RE", Body::County, 4, kMay31, {county});
    distribution("RE", Body::County, 5, kMay31, {county}, {{.faces = {{"County", usd(-5)}}}});   // amount 0: nothing
    distribution("PC", Body::County, 1, kMay15, {{.faces = {{"CPerCapita", usd(10)}}}});
    // Belongs to the municipality, so the county run must leave it out; the later runs for kind 1
    // pick it up.
    distribution("RE", Body::Twp, 6, kMay15, {{.body = Body::Twp, .faces = {{"Twp", usd(5)}}}});

    open();
    choose(5, 0, w->optRegular);
    w->chkPrintDistributionReports->setChecked(true);
    w->chkPrintAdjustmentReports->setChecked(true);
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();
    // Real estate distributions come first, then per capita, then the two adjustment reports. May
    // 2024 gives them the range 2024-05-01 to 2024-05-31.
    EXPECT_EQ(calls, QStringList({"RE 0 #2 2", "RE 0 #3 2", "RE 0 #4 2", "PC 0 #1", "RE adjustments 2024-05-01 2024-05-31",
                                  "PC adjustments 2024-05-01"}));
    // Compared with a list of the same length holding only true: the flag was on during every
    // recorded call, and the next line sees it off again.
    EXPECT_EQ(batchFlags, std::vector<bool>(batchFlags.size(), true));
    EXPECT_FALSE(shared().gBatchPrint);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->title, "Print Act 169 Report");
    EXPECT_TRUE(boxes.last()->text.startsWith("Printing Complete."));
    EXPECT_TRUE(boxes.last()->text.contains("County RE distribution #4"));
    EXPECT_TRUE(boxes.last()->text.contains("Real estate adjustment report"));
    EXPECT_EQ(pdfFiles().size(), 1u);
    // The window is deleted through a posted event, so the pointer stays set until that event is
    // delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);   // closed after the run

    // The municipal real-estate report passes its selection; its per capita
    // counterpart prints the municipality's per capita reports only.
    calls.clear();
    open();
    choose(5, 1, w->optInterim);
    w->chkPrintDistributionReports->setChecked(true);
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_TRUE(calls.isEmpty()) << calls.join("; ").toStdString();   // distribution 6 has no interim rows
    calls.clear();
    open();
    choose(5, 1, w->optRegular);
    w->chkPrintDistributionReports->setChecked(true);
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();
    // Adjustment reports are absent because a new window opens with that box unticked.
    EXPECT_EQ(calls, QStringList({"RE 1 #6 2"}));
    // The whole text this time, since no document failed and there is nothing to append.
    EXPECT_EQ(boxes.last()->text, "Printing Complete.");
    calls.clear();
    distribution("PC", Body::Twp, 2, kMay15, {{.body = Body::Twp, .faces = {{"TPerCapita", usd(10)}}}});
    open();
    choose(5, 2, w->optAll);
    w->chkPrintDistributionReports->setChecked(true);
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();
    // Real estate distribution 6 is still in the database and in the same month, but the per
    // capita kind passes it over.
    EXPECT_EQ(calls, QStringList({"PC 1 #2"}));
}

TEST_F(Act169Window, PrintsTheReportAndPreviewsTheSamePages)
{
    REQUIRE_TOOLS("pdftotext");
    assignLetterPrinter();
    t.addBill({.faces = {{"County", usd(100)}, {"Twp", usd(40)}}});
    // Face 40.00 with -0.80 in DTwp nets 39.20, the amount looked for in the printed text below.
    distribution("RE", Body::Twp, 2, kMay15, {{.body = Body::Twp, .faces = {{"Twp", usd(40)}, {"DTwp", Money::fromCents(-80)}}}});
    open();
    choose(5, 1, w->optAll);
    ScriptedMessages boxes;
    // No answer is scripted, as a preview that passes its checks asks nothing.
    w->cmdPrintPreview->click();
    frmPrintPreview* preview = frmPrintPreview::instance();
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(w->isVisible());   // the report window stays open under its preview
    QStringList previewTexts;
    // The preview keeps its drawing operations, so its text can be read without making a PDF.
    for (const printing::DrawOp& op : preview->surface().ops())
        previewTexts << op.text;
    EXPECT_TRUE(previewTexts.contains("Township RE Report"));
    EXPECT_TRUE(previewTexts.contains("RE - 02"));

    // The preview's Print prints with the window's choices and closes the window.
    boxes.then(ui::Answer::Ok);
    preview->cmdPrint->click();
    // One file after preview and print together, so the preview wrote none of its own.
    ASSERT_EQ(pdfFiles().size(), 1u);
    const QString text = test::runTool("pdftotext", {"-layout", QDir(pdfFolder()).filePath(pdfFiles().first()), "-"});
    EXPECT_TRUE(text.contains("Township RE Report"));
    EXPECT_TRUE(text.contains("RE - 02"));
    EXPECT_TRUE(text.contains("$39.20"));
    EXPECT_TRUE(text.contains("C. Payment of Taxes"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    // The window has gone: Print says so.
    boxes.then(ui::Answer::Ok);
    // The preview outlives the report window it came from. It must notice that the window is gone,
    // say so, and add no second file.
    preview->cmdPrint->click();
    EXPECT_TRUE(boxes.last()->text.contains("closed"));
    EXPECT_EQ(pdfFiles().size(), 1u);
    // The preview is one shared instance; left open, it would still be visible to a later test
    // that expects it hidden.
    preview->cmdClose->click();
}

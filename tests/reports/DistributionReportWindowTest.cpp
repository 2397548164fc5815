// The distribution report windows as the collector and the Act 169 report
// work them: the number typed, the copies prompt, the messages, the batch
// entry, and the pages read back from the built-in PDF printer.
#include "core/Settings.h"
#include "platform/Printers.h"
#include "reports/DistributionReportFixture.h"
#include "reports/DistributionReportWindows.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace reports::distrep;
using reports::AccountSelection;
using ui::Answer;

namespace {

// Opens real report windows with scripted answers to their boxes and reads the result back from
// PDF files in a temporary folder. Each test starts with distributions 1 and 2 registered for
// every report and one paid receipt in distribution 2. Answers must be queued before the call that
// raises the box, and a window that prints successfully closes itself.
class DistributionReportWindowTest : public test::DistReportTest {
protected:
    void SetUp() override
    {
        // The configuration folder is moved into the temporary folder before anything writes a
        // setting, so the user's own settings stay untouched. The old value is kept for TearDown.
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        test::DistReportTest::SetUp();
        settings::setValue("Folders/PdfFolder", pdfFolder());
        // An empty printer list makes the tests independent of the printers on the machine, and
        // the reset drops a printer chosen by an earlier test. Letter pages then go to the
        // built-in PDF printer.
        printing::setCupsPrintersForTesting(QStringList{});
        printing::resetCurrentPrinter();
        db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
        for (Report r : kReports) {
            const ReportSpec& s = spec(r);
            registerUpTo(s.kind, s.body, 2);
            row(s, false, 2, "202407150001", {{s.taxes[0].face, "100"}, {s.payFlag, "F"}, {"Name", "PAID OWNER"}});
        }
    }
    void TearDown() override
    {
        // Windows go before the shared state is reset. The pointers of windows already closed and
        // deleted are null by now, and deleting null does nothing.
        for (QPointer<QWidget>& w : m_windows)
            delete w.data();
        printing::setCupsPrintersForTesting(std::nullopt);
        test::DistReportTest::TearDown();
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    // The window is tracked through a QPointer, so TearDown can delete it if it is still open. The
    // plain pointer returned dangles once a closed window has been deleted; a test that asks about
    // closing keeps its own QPointer.
    template <class W>
    W* open()
    {
        auto* w = new W;
        m_windows.push_back(w);
        w->show();
        return w;
    }
    // A closing window is deleted through a deferred event, which waits for an event loop that
    // does not run here. Sending those events by hand carries the deletion out, and the guard then
    // reads null.
    static bool closed(const QPointer<QWidget>& w)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull();
    }
    QString pdfFolder() const { return m_dir.filePath("pdf"); }
    QStringList pdfs() const { return QDir(pdfFolder()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }
    // i counts the files in name order. Past the end, value() gives an empty name instead of
    // failing an assertion.
    QString pdfText(int i = 0) const
    {
        return test::runTool("pdftotext", {"-layout", QDir(pdfFolder()).filePath(pdfs().value(i)), "-"});
    }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    QList<QPointer<QWidget>> m_windows;
};

TEST_F(DistributionReportWindowTest, CopiesPromptAnswers)
{
    struct Case {
        std::vector<QString> replies;   // "" cancels the input box
        std::vector<Answer> answers;    // to the cancel question, in turn
        int pdfCount;
        bool printed;
    };
    // 0 copies counts as a completed run without a file. 10 and -1 are refused and asked again
    // before 1 is taken, and 2.6 rounds to 3. In the last case the first cancel is taken back with
    // No, so the prompt returns, and the second is confirmed with Yes.
    const Case cases[] = {
        {{"0"}, {}, 0, true},
        {{"10", "-1", "1"}, {}, 1, true},
        {{"2.6"}, {}, 3, true},
        {{"", ""}, {Answer::No, Answer::Yes}, 0, false},
    };
    // The files of all cases gather in one folder, so each case is judged by how many it added.
    int before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replies.front().toStdString());
        ScriptedMessages msgs;
        size_t answer = 0;
        // Queues the replies in the order the window will ask: a cancelled prompt is followed by
        // the cancel question, and a refused number by a message to acknowledge.
        for (const QString& r : c.replies) {
            if (r.isEmpty()) {
                msgs.thenCancelInput();
                if (answer < c.answers.size())
                    msgs.then(c.answers[answer++]);
            } else {
                msgs.thenInput(r);
                if (r == "10" || r == "-1")
                    msgs.then(Answer::Ok);
            }
        }
        msgs.then(Answer::Ok);   // "Printing Complete." or "Distribution Report NOT printed."
        auto* w = open<frmPCPrintDistributionCounty>();
        QPointer<QWidget> guard(w);
        w->txtPrintDisbNum->setText("2");
        EXPECT_EQ(w->cmdPrint_Click(), c.printed);
        EXPECT_EQ(pdfs().size() - before, c.pdfCount);
        before = int(pdfs().size());
        EXPECT_EQ(msgs.last()->text, c.printed ? "Printing Complete." : "Distribution Report NOT printed.");
        // Printing closes the window, while giving up at the prompt leaves it open for another
        // try.
        EXPECT_EQ(closed(guard), c.printed);
        for (const ui::Box& b : msgs.boxes())
            if (b.text.startsWith("Invalid Number Of Reports")) {
                EXPECT_EQ(b.title, "Print Report");
            }
    }
    // Two copies of the three are two documents alike, each from page 1.
    ASSERT_EQ(pdfs().size(), 4);
    EXPECT_EQ(pdfText(1), pdfText(2));
    EXPECT_TRUE(pdfText(1).contains(QRegularExpression("Page:\\s+1\\b")));
}

TEST_F(DistributionReportWindowTest, TheCollectorMustChooseTheAccountsTheBatchPrintsAll)
{
    ScriptedMessages msgs;
    auto* w = open<frmREPrintDistributionTwp>();
    // No choice is preselected, so the collector has to make one.
    EXPECT_FALSE(w->optAll->isChecked() || w->optRegular->isChecked() || w->optInterim->isChecked());
    w->txtPrintDisbNum->setText("2");
    msgs.then(Answer::Ok);
    EXPECT_FALSE(w->cmdPrint_Click());
    EXPECT_EQ(msgs.last()->text, "Either All, Regular or Interim Accounts Must Be Selected");
    // The number is already rewritten as "02" although the run was refused, so it is checked
    // before the choice of accounts.
    EXPECT_EQ(w->txtPrintDisbNum->text(), "02");

    // The two windows are different types, so each run is wrapped in a function. Both pass None,
    // which a batch takes as all accounts.
    for (const auto& make : {std::function<bool()>([this] { return open<frmREPrintDistributionTwp>()->printForBatch(2, AccountSelection::None); }),
                             std::function<bool()>([this] { return open<frmREPrintDistributionSchool>()->printForBatch(2, AccountSelection::None); })}) {
        ScriptedMessages batch;
        // Lets the township report's completion message pass without scripting it, as the school
        // report shows none.
        batch.answerUnplannedWithDefault();
        EXPECT_TRUE(make());
        EXPECT_FALSE(shared().gBatchPrint);
    }
    ASSERT_EQ(pdfs().size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(pdfText(i).contains("PAID OWNER")) << i;
}

TEST_F(DistributionReportWindowTest, BatchPrintsOneCopyAndOnlyTheCountyAndMunicipalReportsSaySo)
{
    // Each entry holds a batch run and whether it announces its completion. Batch runs take the
    // number as an argument and raise no copies prompt.
    const std::pair<std::function<bool()>, bool> runs[] = {
        {[this] { return open<frmREPrintDistributionCounty>()->printForBatch(2); }, true},
        {[this] { return open<frmREPrintDistributionTwp>()->printForBatch(2, AccountSelection::Regular); }, true},
        {[this] { return open<frmREPrintDistributionSchool>()->printForBatch(2, AccountSelection::All); }, false},
        {[this] { return open<frmPCPrintDistributionCounty>()->printForBatch(2); }, false},
        {[this] { return open<frmPCPrintDistributionTwp>()->printForBatch(2); }, false},
        {[this] { return open<frmPCPrintDistributionSchool>()->printForBatch(2); }, false},
    };
    int i = 0;
    for (const auto& [run, says] : runs) {
        SCOPED_TRACE(i);
        ScriptedMessages msgs;
        if (says)
            msgs.then(Answer::Ok);
        EXPECT_TRUE(run());
        // Comparing the whole list of messages also catches an unexpected box from a report that
        // should stay silent.
        EXPECT_EQ(msgs.texts(), says ? QStringList{"Printing Complete."} : QStringList{});
        // Each run must add exactly one file, so the count keeps step with i.
        EXPECT_EQ(pdfs().size(), ++i);
        EXPECT_FALSE(shared().gBatchPrint);
    }
}

// Answers every box, and throws at the completion message.
class ThrowingMessages : public ScriptedMessages {
public:
    // Throws after the printing is done but before the batch call returns, the point at which
    // gBatchPrint could be left set.
    ui::Answer ask(const ui::Box& box) override
    {
        if (box.text == "Printing Complete.")
            throw std::runtime_error("message service failed");
        return ScriptedMessages::ask(box);
    }
};

TEST_F(DistributionReportWindowTest, AFailedRunLeavesBatchPrintClear)
{
    {
        // The county report is used because it shows the completion message in a batch, which sets
        // off the exception. The block ends this message object before the next one is made.
        ThrowingMessages msgs;
        EXPECT_THROW(open<frmREPrintDistributionCounty>()->printForBatch(2), std::runtime_error);
        EXPECT_FALSE(shared().gBatchPrint);
    }
    // The database fails in the middle of the run: said, the document ended, the window open.
    ScriptedMessages msgs;
    msgs.then(Answer::Ok);
    // Without the voids table the run fails while reading, although the receipts can still be
    // read. The error must be reported in one message and not thrown to the caller.
    db::exec("DROP TABLE TCVoidDistribution");
    auto* w = open<frmREPrintDistributionTwp>();
    QPointer<QWidget> guard(w);
    EXPECT_FALSE(w->printForBatch(2, AccountSelection::All));
    EXPECT_FALSE(shared().gBatchPrint);
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts().first().contains("could not be read from the tax database"));
    EXPECT_FALSE(closed(guard));
}

TEST_F(DistributionReportWindowTest, APrinterThatRefusesTheDocumentLeavesTheWindowOpen)
{
    // A plain file stands where the path needs a folder, so "blocker/pdf" cannot be created,
    // whatever rights the user running the test has.
    QFile blocker(m_dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settings::setValue("Folders/PdfFolder", m_dir.filePath("blocker/pdf"));   // no folder can be made there
    ScriptedMessages msgs;
    msgs.then(Answer::Ok);
    auto* w = open<frmPCPrintDistributionTwp>();
    QPointer<QWidget> guard(w);
    EXPECT_FALSE(w->printForBatch(2));
    EXPECT_FALSE(shared().gBatchPrint);
    // The printer error is the one message, so the refused run does not also announce that it was
    // completed.
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_EQ(msgs.last()->title, "Printer Error");
    EXPECT_FALSE(closed(guard));
}

TEST_F(DistributionReportWindowTest, NothingToPrintClosesTheWindow)
{
    // Removes both registered distributions of this one report, leaving it nothing to offer.
    db::exec("DELETE FROM tbl_DisbDates WHERE DisbType = 'PC' AND CTS = 'S'");
    ScriptedMessages msgs;
    msgs.then(Answer::Ok);
    auto* w = open<frmPCPrintDistributionSchool>();
    QPointer<QWidget> guard(w);
    // The message comes as soon as the window is shown. The guard is taken in time, since the
    // deletion waits until closed() sends it.
    EXPECT_EQ(msgs.texts(), QStringList{"There are no distributions to print."});
    EXPECT_TRUE(closed(guard));
    msgs.then(Answer::Ok);
    // Built without show(), so the batch entry has to find the empty register by itself. It
    // returns false and writes no file.
    auto* again = new frmPCPrintDistributionSchool;
    m_windows.push_back(again);
    EXPECT_FALSE(again->printForBatch(1));
    EXPECT_TRUE(pdfs().isEmpty());
}

TEST_F(DistributionReportWindowTest, MissingRowsAreNamedAndNothingPrints)
{
    db::exec("DELETE FROM tbl_Twpboro");
    ScriptedMessages msgs;
    // One answer is queued, for the error message. No reply is scripted for the copies prompt, so
    // the run has to stop before asking for copies.
    msgs.then(Answer::Ok);
    auto* w = open<frmREPrintDistributionCounty>();
    QPointer<QWidget> guard(w);
    w->txtPrintDisbNum->setText("2");
    EXPECT_FALSE(w->cmdPrint_Click());
    EXPECT_TRUE(msgs.last()->text.contains("tbl_Twpboro"));
    EXPECT_FALSE(closed(guard));
    EXPECT_TRUE(pdfs().isEmpty());
}

TEST_F(DistributionReportWindowTest, PerCapitaReadsTheRegisterWhenPrintRuns)
{
    auto* w = open<frmPCPrintDistributionTwp>();
    // The window shows the latest distribution as it was on opening. The test then adds number 3
    // behind its back.
    EXPECT_EQ(w->txtDisbNum->text(), "2");
    // A third distribution is run while the window stays open.
    distribution::recordDistribution(TaxKind::PerCapita, Body::Twp, 3, QDate(2024, 7, 22), false);
    ScriptedMessages msgs;
    // One copy for the prompt, then the answer to the completion message.
    msgs.thenInput("1").then(Answer::Ok);
    w->txtPrintDisbNum->setText("3");
    EXPECT_TRUE(w->cmdPrint_Click());
    ASSERT_EQ(pdfs().size(), 1);
    // Both dates come from the current register: 04/30 is distribution 2's date and 07/22 that of
    // the distribution just recorded.
    EXPECT_TRUE(pdfText().contains("Distribution #03 from 04/30/2024 To 07/22/2024"));
}

} // namespace

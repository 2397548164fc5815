/*
 * Runs the windows that ask for a distribution number and print its report. One class builds and
 * drives all six reports from a ReportSpec; the small classes at the end only name their report.
 * Opening a window loads the last distribution, and the print button checks the input, settles
 * printer and copies, then reads and prints copy by copy. A batch run shows the same window, fills
 * it in and calls the same print method, with a shared flag that leaves out the question about
 * copies. Closing may delete the window, so no member is used after it.
 */
#include "reports/DistributionReportWindows.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "reports/DistributionReportPages.h"
#include "shell/ButtonKeys.h"
#include "shell/CopiesPrompt.h"
#include "shell/FormActivate.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/frmTaxCollector.h"
#include "taxforms/ReceiptWindows.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

using namespace reports::distrep;

namespace reports {

namespace {

const QString kReportTitle = QStringLiteral("Print Distribution Report");

const shell::CopiesTexts kCopies{QStringLiteral("Enter the number of distribution reports to print:"), kReportTitle,
                                 QStringLiteral("Are you sure you want to cancel the printing of this report?"),
                                 QStringLiteral("Cancel Print Distribution Report"), QStringLiteral("Distribution Report NOT printed."),
                                 QStringLiteral("Number Of Reports Must Be Numeric."),
                                 QStringLiteral("Invalid Number Of Reports. Number must be between 0 and 9."), QStringLiteral("Print Report")};

// What differs in layout between the reports. The width is 4800 for all, and the progress rows are
// counted down from firstProgressTop in steps of 360.
struct Geometry {
    int height;
    int printLeft, exitLeft, buttonTop;
    const char* exitName;
    const char* exitCaption;
    bool printIsDefault;
    int firstProgressTop;
};

// The Twp window is the tallest because the account frame, from 960 to 2295, stands above its
// buttons, and four progress rows follow from 3120. The per capita reports share the default case.
Geometry geometryOf(Report r)
{
    switch (r) {
    case Report::RECounty: return {3690, 960, 2400, 1080, "cmdCancel", "&Exit", true, 1680};
    case Report::RETwp: return {5075, 1200, 2640, 2520, "cmdExit", "Exit", true, 3120};
    case Report::RESchool: return {3690, 1200, 2640, 2640, "cmdExit", "E&xit", false, 3240};
    default: return {3690, 1080, 2520, 1200, "cmdExit", "E&xit", false, 1920};
    }
}

// Sets gBatchPrint for the length of a batch call, whatever way it ends.
class BatchPrintScope {
public:
    BatchPrintScope() { shared().gBatchPrint = true; }
    // The flag is cleared, not put back to an earlier value, so these scopes must not be nested.
    // Copying is ruled out because the copy's end would clear the flag too early.
    ~BatchPrintScope() { shared().gBatchPrint = false; }
    BatchPrintScope(const BatchPrintScope&) = delete;
    BatchPrintScope& operator=(const BatchPrintScope&) = delete;
};

} // namespace

// Builds the controls from the spec, then loads the last distribution into them. The account
// buttons and the map box are made only for some reports, so code that uses them must test for
// that first.
DistributionReportWindow::DistributionReportWindow(Report report, QWidget* parent) : QWidget(parent), m_spec(distrep::spec(report))
{
    const Geometry g = geometryOf(report);
    const bool re = m_spec.kind == TaxKind::RealEstate;
    setObjectName(m_spec.formName);
    setWindowTitle(m_spec.caption);
    // Closing deletes the window. This is why batchPrint watches itself through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(formkit::designFace());
    setFixedSize(shell::clientSizeForOuter(4800, g.height));
    shell::centreOverMainWhenShown(this, 4800, g.height);
    if (!re)
        formkit::paintPerCapita(this);

    formkit::label(this, "lblDisbDate", QStringLiteral("Last Distribution:"), 240, 120, 1215, 255);
    txtDisbDate = formkit::edit(this, "txtDisbDate", 1560, 120, 975, 285, 10);
    formkit::label(this, "lblDisbNum", QStringLiteral("Last Dist. #:"), 2640, 120, 1095, 255);
    txtDisbNum = formkit::edit(this, "txtDisbNum", 3840, 120, 375, 285, 2);
    for (QLineEdit* e : {txtDisbDate, txtDisbNum})
        e->setEnabled(false);
    formkit::label(this, "lblPrintDisbNum", QStringLiteral("Print Dist. #:"), 1440, 600, 1095, 255);
    txtPrintDisbNum = formkit::edit(this, "txtPrintDisbNum", 2640, 600, 375, 285, 2);
    if (re)
        txtPrintDisbNum->setToolTip(QStringLiteral("Enter District"));
    // No button is checked here, so the collector has to choose one. Until then accounts() answers
    // None and printing is refused.
    if (m_spec.accountChoice) {
        auto* frame = formkit::make<QGroupBox>(this, report == Report::RETwp ? QStringLiteral("Frame1") : QStringLiteral("fraAccounts"));
        formkit::place(frame, 1200, 960, 2535, 1335);
        optAll = formkit::make<QRadioButton>(frame, QStringLiteral("optAll"));
        optAll->setText(QStringLiteral("All Accounts"));
        formkit::place(optAll, 120, 240, 1455, 255);
        optRegular = formkit::make<QRadioButton>(frame, QStringLiteral("optRegular"));
        optRegular->setText(QStringLiteral("Regular Accounts Only"));
        formkit::place(optRegular, 120, 600, 1935, 255);
        optInterim = formkit::make<QRadioButton>(frame, QStringLiteral("optInterim"));
        optInterim->setText(QStringLiteral("Interim Accounts Only"));
        formkit::place(optInterim, 120, 960, 1935, 255);
        formkit::exclusiveGroup(frame, {optAll, optRegular, optInterim});
        // Typed letters go in as capitals.
        txtPrintDisbNum->installEventFilter(this);
    }

    cmdPrint = formkit::make<QPushButton>(this, QStringLiteral("cmdPrint"));
    cmdPrint->setText(QStringLiteral("&Print"));
    formkit::place(cmdPrint, g.printLeft, g.buttonTop, 1140, 390);
    cmdExit = formkit::make<QPushButton>(this, QLatin1String(g.exitName));
    cmdExit->setText(QLatin1String(g.exitCaption));
    formkit::place(cmdExit, g.exitLeft, g.buttonTop, 1140, 390);
    // Where the geometry says so, no default button is passed, only the exit button.
    shell::buttonKeys(this, g.printIsDefault ? cmdPrint : nullptr, cmdExit);
    connect(cmdPrint, &QPushButton::clicked, this, &DistributionReportWindow::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &DistributionReportWindow::cmdExit_Click);

    // The progress panel: hidden until a run prints.
    const int top = g.firstProgressTop;
    const bool pc = !re;
    // Makes one box of the panel with its label, hides both and lists them in m_progress, so a run
    // can show them together. A null label name gives a box without a label, as for the void mark.
    const auto progress = [this](const char* labelName, const QString& caption, int labelLeft, int rowTop, int labelWidth, const char* boxName,
                                 int boxLeft, int boxWidth, int maxLength, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
        QLabel* l = labelName ? formkit::label(this, labelName, caption, labelLeft, rowTop, labelWidth, 255, align) : nullptr;
        QLineEdit* e = formkit::edit(this, boxName, boxLeft, rowTop, boxWidth, 285, maxLength);
        taxforms::receiptui::showOnly(e);
        e->setFont(formkit::designFace(true));
        for (QWidget* w : {static_cast<QWidget*>(l), static_cast<QWidget*>(e)})
            if (w) {
                w->hide();
                m_progress << w;
            }
        return e;
    };
    txtRecnum = progress("lblRecnum", QStringLiteral("Receipt #:"), 1080, top, pc ? 852 : 855, "txtRecnum", 2040, 1455, 12);
    txtVoid = progress(nullptr, {}, 0, top, 0, "txtVoid", 3600, 255, 1);
    txtControl = progress("lblControl", QStringLiteral("Control #:"), 1440, top + 360, pc ? 732 : 735, "txtControl", 2280, 975, 8);
    if (re)
        // Left-aligned, unlike the others: its box starts inside its width.
        txtMap = progress("lblMap", QStringLiteral("Map #:"), 720, top + 720, 615, "txtMap", 1320, 2535, 0,
                          Qt::AlignLeft | Qt::AlignVCenter);
    // Without a map row the name moves up one step, from 1080 to 720 below the top.
    txtName = progress("lblName", QStringLiteral("Name:"), 360, top + (re ? 1080 : 720), pc ? 492 : 495, "txtName", 960, 3255, 30);

    if (m_spec.accountChoice)
        formkit::tabOrder({txtPrintDisbNum, optAll, optRegular, optInterim, cmdPrint, cmdExit});
    else
        formkit::tabOrder({txtPrintDisbNum, cmdPrint, cmdExit});
    // Must come after the controls are made, as it writes into them, and before the first
    // activation, which reads the flag it sets.
    Form_Load();
    shell::onFormActivate(this, [this] { Form_Activate(); });
    txtPrintDisbNum->setFocus();
    txtPrintDisbNum->selectAll();
}

// Fills in the last distribution and offers its number for printing. A failed read is reported and
// then counts as having none, as does a number of 0. The window is not closed from here;
// Form_Activate does that once the window is up.
void DistributionReportWindow::Form_Load()
{
    std::optional<LastDistribution> last;
    try {
        last = lastDistribution(m_spec);
    } catch (const db::Error& e) {
        ui::error(e.message(), kReportTitle);
    }
    m_noDistributions = !last || last->number == 0;
    if (m_noDistributions)
        return;
    txtDisbDate->setText(FormatDate(last->date));
    txtDisbNum->setText(QString::number(last->number));
    txtPrintDisbNum->setText(QString::number(last->number));
}

void DistributionReportWindow::Form_Activate()
{
    // An activation that comes after closeWindow was called must not warn again, so m_closing is
    // tested as well.
    if (!m_noDistributions || m_closing)
        return;
    ui::warn(QStringLiteral("There are no distributions to print."), kReportTitle);
    closeWindow();
}

bool DistributionReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed only on windows with the account choice; elsewhere typed letters go
    // in unchanged.
    if (watched == txtPrintDisbNum && event->type() == QEvent::KeyPress)
        return formkit::typeInCapitals(txtPrintDisbNum, static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// The button pointers are read only when the spec has the choice, because otherwise the buttons
// were not made. None means that no button is checked yet.
AccountSelection DistributionReportWindow::accounts() const
{
    if (!m_spec.accountChoice)
        return AccountSelection::All;
    return optAll->isChecked()       ? AccountSelection::All
           : optRegular->isChecked() ? AccountSelection::Regular
           : optInterim->isChecked() ? AccountSelection::Interim
                                     : AccountSelection::None;
}

void DistributionReportWindow::cmdExit_Click() { closeWindow(); }

void DistributionReportWindow::closeWindow()
{
    // Set before the close, so that an activation during it, or batchPrint after it, can tell that
    // the window is going.
    m_closing = true;
    frmTaxCollector::closeChild(this);
}

void DistributionReportWindow::showRow(const db::Row& row, bool isVoid)
{
    txtRecnum->setText(row.text("Recnum"));
    txtControl->setText(row.text("Control"));
    if (txtMap)
        txtMap->setText(row.text("Map"));
    txtName->setText(row.text("Name"));
    if (isVoid)
        txtVoid->setText(QStringLiteral("V"));
    // Each box is painted at once, because the print loop does not go back to the event loop
    // between rows. txtMap is null in the per capita windows and is skipped.
    for (QLineEdit* e : {txtRecnum, txtVoid, txtControl, txtMap, txtName})
        if (e)
            e->repaint();
}

// Runs the whole print job and returns true only when it went through. The checks go in a fixed
// order: numeric, account choice, valid number, installation data, period. Printer and copies are
// settled only after them. Most refusals leave the window open for another try; a successful run
// closes it.
bool DistributionReportWindow::cmdPrint_Click()
{
    const bool re = m_spec.kind == TaxKind::RealEstate;
    const bool batch = shared().gBatchPrint;
    const auto refuseNumber = [this](const QString& text) {
        ui::warn(text, kNumberTitle);
        txtPrintDisbNum->setFocus();
        return false;
    };
    try {
        const NumberCheck number = checkNumber(m_spec, txtPrintDisbNum->text());
        if (!number.numeric)
            return refuseNumber(number.message);
        // Real-estate windows write the two-digit form back even if the number is then refused;
        // the per capita ones do so only for a valid number.
        if (re || number.ok)
            txtPrintDisbNum->setText(number.twoDigits);
        if (m_spec.accountChoice && accounts() == AccountSelection::None) {
            ui::warn(QStringLiteral("Either All, Regular or Interim Accounts Must Be Selected"), QStringLiteral("Select Print Type"));
            return false;
        }
        if (!number.ok)
            return refuseNumber(number.message);
        QString missing;
        const std::optional<Installation> in = readInstallation(m_spec, &missing);
        if (!in) {
            ui::error(QStringLiteral("Nothing was printed: %1 is missing from the tax database.").arg(missing), windowTitle());
            return false;
        }
        // A number can be well formed and still have no period for the tax year; that is refused
        // like a bad number.
        const std::optional<Period> period = readPeriod(m_spec, number.number, in->taxYear);
        if (!period)
            return refuseNumber(QStringLiteral("Distribution #") + number.twoDigits + QStringLiteral(" has not yet been created."));

        // The county and municipal reports choose the printer before the copies; the others after.
        const auto choosePrinter = [&] {
            if (printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter,
                                               m_spec.refuseNullDevice ? printing::NullDevice::Refuse : printing::NullDevice::NoMatch))
                return true;
            // Only the fixed-pitch report closes its window when no printer was chosen. The
            // callers return at once after a false result and touch no member.
            if (m_spec.courier)
                closeWindow();
            return false;
        };
        // A batch run prints one copy and asks nothing.
        const auto askCopies = [&]() -> std::optional<int> { return batch ? std::optional<int>(1) : shell::askCopies(kCopies); };
        const auto showProgress = [this] {
            for (QWidget* w : m_progress)
                w->show();
            // Paints the panel now, since printing starts without a return to the event loop.
            repaint();
        };
        std::optional<int> copies;
        if (m_spec.refuseNullDevice) {
            if (!choosePrinter())
                return false;
            showProgress();
            // The test is whether an answer is held, not what number it is, so an answer of 0 goes
            // on to printCopies.
            if (!(copies = askCopies()))
                return false;
        } else {
            if (!(copies = askCopies()))
                return false;
            if (!choosePrinter())
                return false;
            showProgress();
        }
        if (!printCopies(*in, number, *period, *copies))
            return false;
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("The distribution report could not be read from the tax database: ") + e.message(), kReportTitle);
        return false;
    }
    // In a batch the message appears only if the spec asks for it, so that the run is not held up
    // by other reports.
    if (!batch || m_spec.batchCompletion)
        ui::msg(QStringLiteral("Printing Complete."), ui::Buttons::Ok, ui::Icon::None, kReportTitle);
    closeWindow();
    return true;
}

// Prints the copies, each as a document of its own. It handles read errors and overflowing totals
// itself, with a message that pages may already be out, and returns false; the caller then shows
// no completion message and leaves the window open.
bool DistributionReportWindow::printCopies(const Installation& in, const NumberCheck& number, const Period& period, int copies)
{
    // Zero copies count as done: no printer is opened, and the caller carries on as after a
    // finished run.
    if (copies <= 0)
        return true;
    // The input holds references to the spec and the installation data, which both outlive the
    // loop. The date is read once, so all copies bear the same one.
    const CopyInput input{m_spec, in, number.twoDigits, period, Clock::today()};
    // The key joins the two texts: tax year "2024" and number "05" give "202405".
    const QString key = in.taxYear + number.twoDigits;
    auto surface = printing::openCurrentPrinter(m_spec.caption.mid(6));   // "County Distribution Report" ...
    try {
        for (int copy = 1; copy <= copies; ++copy) {
            // Every copy reads the distribution afresh and starts its totals at zero.
            const Section receipts = selectSection(m_spec, key, accounts(), false);
            const Section voids = selectSection(m_spec, key, accounts(), true);
            printCopy(*surface, input, receipts, voids, [this](const db::Row& row, bool isVoid) { showRow(row, isVoid); });
            // The surface tells of a refused document until the document ends.
            const bool failed = surface->failed();
            surface->endDoc();
            if (failed)
                return false;   // the printer surface has told the collector
        }
    } catch (const db::Error& e) {
        // The document is ended on an error too, before the message is shown, so the open document
        // is not left waiting while the collector reads it.
        surface->endDoc();
        ui::error(QStringLiteral("The distribution report stopped: it could not be read from the tax database (") + e.message() +
                      QStringLiteral("). The pages printed so far are incomplete."),
                  kReportTitle);
        return false;
    } catch (const MoneyOverflow&) {
        surface->endDoc();
        ui::error(QStringLiteral("The distribution report stopped: its totals are beyond the largest amount the program holds. "
                                 "The pages printed so far are incomplete."),
                  kReportTitle);
        return false;
    }
    return true;
}

// Prints without the collector's input, through the window's own button code. Returns true only if
// the printing went through; a window that closes itself on the way gives false.
bool DistributionReportWindow::batchPrint(int disbNum, AccountSelection chosen)
{
    QPointer<DistributionReportWindow> self(this);
    // A window not yet shown is placed in the main window when there is one; otherwise it is
    // simply shown. Either way may set off Form_Activate, which closes the window if there are no
    // distributions.
    if (!qobject_cast<QMdiSubWindow*>(parentWidget()) && frmTaxCollector::instance() && !isVisible())
        frmTaxCollector::instance()->addChild(this);
    else
        show();
    if (self && !m_closing) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        raise();
        activateWindow();
    }
    // The order matters: self is tested first, because m_closing may not be read once the window
    // is deleted.
    if (!self || m_closing)
        return false;
    // Shown as a standalone window the activation may not have run yet.
    if (m_noDistributions) {
        Form_Activate();
        return false;
    }
    txtPrintDisbNum->setText(QString::number(disbNum));
    if (m_spec.accountChoice) {
        // None is turned into All, since cmdPrint_Click would otherwise stop at its message about
        // the choice.
        const AccountSelection a = chosen == AccountSelection::None ? AccountSelection::All : chosen;
        (a == AccountSelection::All ? optAll : a == AccountSelection::Regular ? optRegular : optInterim)->setChecked(true);
    }
    // The flag is set only now, for the print call alone, and is cleared on every way out of it,
    // an exception included.
    BatchPrintScope scope;
    return cmdPrint_Click();
}

} // namespace reports

// Each of these classes ties the shared window to one report. Those whose printForBatch takes no
// account choice pass All.
frmREPrintDistributionCounty::frmREPrintDistributionCounty(QWidget* parent) : DistributionReportWindow(Report::RECounty, parent) {}
bool frmREPrintDistributionCounty::printForBatch(int disbNum) { return batchPrint(disbNum, reports::AccountSelection::All); }

frmREPrintDistributionTwp::frmREPrintDistributionTwp(QWidget* parent) : DistributionReportWindow(Report::RETwp, parent) {}
bool frmREPrintDistributionTwp::printForBatch(int disbNum, reports::AccountSelection accounts) { return batchPrint(disbNum, accounts); }

frmREPrintDistributionSchool::frmREPrintDistributionSchool(QWidget* parent) : DistributionReportWindow(Report::RESchool, parent) {}
bool frmREPrintDistributionSchool::printForBatch(int disbNum, reports::AccountSelection accounts) { return batchPrint(disbNum, accounts); }

frmPCPrintDistributionCounty::frmPCPrintDistributionCounty(QWidget* parent) : DistributionReportWindow(Report::PCCounty, parent) {}
bool frmPCPrintDistributionCounty::printForBatch(int disbNum) { return batchPrint(disbNum, reports::AccountSelection::All); }

frmPCPrintDistributionTwp::frmPCPrintDistributionTwp(QWidget* parent) : DistributionReportWindow(Report::PCTwp, parent) {}
bool frmPCPrintDistributionTwp::printForBatch(int disbNum) { return batchPrint(disbNum, reports::AccountSelection::All); }

frmPCPrintDistributionSchool::frmPCPrintDistributionSchool(QWidget* parent) : DistributionReportWindow(Report::PCSchool, parent) {}
bool frmPCPrintDistributionSchool::printForBatch(int disbNum) { return batchPrint(disbNum, reports::AccountSelection::All); }

namespace reports {

// Ties each report's menu item to a function that makes its window. No window is built here, only
// the functions that build them.
void registerDistributionReportWindows()
{
    const auto reg = [](Report r, std::function<QWidget*()> make) {
        // Menu item and form name come from the same spec the window is built from, so the two
        // cannot drift apart.
        const ReportSpec& s = distrep::spec(r);
        frmTaxCollector::setMenuWindow(s.menuItem, s.formName, std::move(make));
    };
    reg(Report::RECounty, [] { return new frmREPrintDistributionCounty; });
    reg(Report::RETwp, [] { return new frmREPrintDistributionTwp; });
    reg(Report::RESchool, [] { return new frmREPrintDistributionSchool; });
    reg(Report::PCCounty, [] { return new frmPCPrintDistributionCounty; });
    reg(Report::PCTwp, [] { return new frmPCPrintDistributionTwp; });
    reg(Report::PCSchool, [] { return new frmPCPrintDistributionSchool; });
}

} // namespace reports

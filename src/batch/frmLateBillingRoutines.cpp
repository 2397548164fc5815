/*
 * Runs a set of ticked late-billing steps from one form. create() loads the settings and makes a
 * window only when they are complete; activation then either closes the form for lack of late
 * records or shows a warning. A press of the run button walks a fixed step table, calling batch
 * routines directly and report or bill windows through a replaceable set of drivers. A scope
 * object keeps a shared flag and the form's own running flag set for the length of the run. The
 * form can be destroyed while a step runs, so it is tested again before the run goes on.
 */
#include "batch/frmLateBillingRoutines.h"

#include "billing/frmPCPrintTaxBills.h"
#include "billing/frmREPrintTaxBills.h"
#include "core/Clock.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "reports/frmPCPrintAdjustmentReport.h"
#include "reports/frmREPrintAdjustmentReport.h"
#include "shell/FormActivate.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/HandlerWait.h"
#include "shell/WrappedCaption.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/StoredRates.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

using formkit::place;

namespace {

const QString kFormName = QStringLiteral("frmLateBillingRoutines");
const QString kTitle = QStringLiteral("Update Late Billing Exonerations");
const QString kDoneTitle = QStringLiteral("Exonerate Late Bills");
const QString kMailers = QStringLiteral("99999");

QString warningText()
{
    // The two QChar values are the opening and closing curly double quotes around the backup
    // sentence.
    return QStringLiteral("WARNING!  The automated batch process you are initiating may cause some parcels/accounts to overwrite "
                          "(Assessed Values or Tax Bill values) in your database that you did not intend to change.  ") +
           QChar(0x201C) +
           QStringLiteral("WE RECOMMEND THAT YOU BACKUP YOUR DATABASE IMMEDIATELY PRIOR TO RUNNING THIS PROCESS!") + QChar(0x201D) +
           QStringLiteral("  Then verify the output (bills, lists etc..) and verify that they are correct.  If they are incorrect, "
                          "use the utilities menu and restore your backup and perform this process manually!  This process is "
                          "provided as an optional choice to automate your work.  If you choose to run this process neither the "
                          "County nor Vorn is responsible for any errors that occur as a result of running it!");
}

// A driven window, shown the way its menu item shows it (an open one comes
// forward as it is), or standing alone without a main window.
template <class W>
W* showDriven(const QString& formName, const std::function<QWidget*()>& make)
{
    // The cast gives nullptr when openChild returns nothing or a widget that is not a W, so
    // callers must test the result before using it.
    if (frmTaxCollector* main = frmTaxCollector::instance())
        return qobject_cast<W*>(main->openChild(formName, make));
    auto* w = qobject_cast<W*>(make());
    if (w) {
        // A window standing alone has no parent to delete it, so it must free itself on closing.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
    return w;
}

} // namespace

// The shared flag is set for exactly as long as the run lasts: it is cleared
// on every way out (a failed step, an exception, the window closed mid-run),
// so the driven windows never go on filtering after the run.
struct LateBillingRunScope {
    explicit LateBillingRunScope(frmLateBillingRoutines* w) : window(w)
    {
        // Both flags are needed: the shared one is for code outside this form, while m_running
        // stops a second press and silences Form_Activate.
        shared().gLateBillingRun = true;
        w->m_running = true;
    }
    ~LateBillingRunScope()
    {
        // If the form was deleted during the run the QPointer is null and m_running is gone with
        // it; the shared flag below is cleared either way.
        if (window)
            window->m_running = false;
        shared().gLateBillingRun = false;
    }
    // Not copyable, because the first copy to be destroyed would clear the flags while the run was
    // still going.
    LateBillingRunScope(const LateBillingRunScope&) = delete;
    LateBillingRunScope& operator=(const LateBillingRunScope&) = delete;
    QPointer<frmLateBillingRoutines> window;
};

// Each driver brings up its window and then calls that window's batch entry. A window that could
// not be had gives false, just like one that did not do its work, so the run lists the step at the
// end instead of stopping.
frmLateBillingRoutines::Drivers frmLateBillingRoutines::windowDrivers()
{
    Drivers d;
    d.reAdjustments = [](const QDate& start, const QDate& end) {
        auto* w = showDriven<frmREPrintAdjustmentReport>(QStringLiteral("frmREPrintAdjustmentReport"),
                                                         [] { return new frmREPrintAdjustmentReport; });
        return w && w->printForBatch(start, end);
    };
    d.pcAdjustments = [](const QDate& start, const QDate& end) {
        auto* w = showDriven<frmPCPrintAdjustmentReport>(QStringLiteral("frmPCPrintAdjustmentReport"),
                                                         [] { return new frmPCPrintAdjustmentReport; });
        return w && w->printForBatch(start, end);
    };
    d.reTaxBills = [] {
        auto* w = showDriven<frmREPrintTaxBills>(QStringLiteral("frmREPrintTaxBills"), [] { return frmREPrintTaxBills::create(); });
        return w && w->printForLateBilling(kMailers, true);
    };
    d.pcTaxBills = [] {
        auto* w = showDriven<frmPCPrintTaxBills>(QStringLiteral("frmPCPrintTaxBills"), [] { return frmPCPrintTaxBills::create(); });
        return w && w->printForLateBilling(kMailers, true);
    };
    return d;
}

// The set is built on the first call and kept for the life of the program. It is handed out by
// reference, so a driver assigned here serves all later runs until it is assigned again.
frmLateBillingRoutines::Drivers& frmLateBillingRoutines::drivers()
{
    static Drivers d = windowDrivers();
    return d;
}

// Each failure tells the user and returns nullptr before a form exists, so callers must test the
// result. A form that is returned deletes itself when closed.
frmLateBillingRoutines* frmLateBillingRoutines::create(QWidget* parent)
{
    // The routines work the added bills' taxes out from the stored rates.
    if (taxbill::storedRatesStop(kTitle, QStringLiteral("\n\nThe late billing routines were not run.")))
        return nullptr;
    // Names the row for the message below when load() comes back without settings.
    QString missing;
    std::optional<batch::LateBillingSettings> settings;
    try {
        settings = batch::LateBillingSettings::load(&missing);
    } catch (const db::Error& e) {
        ui::error(e.message(), kTitle);
        return nullptr;
    } catch (const MoneyOverflow&) {
        taxbill::tellAmountNotHeld(kTitle, QStringLiteral("\n\nThe late billing routines were not run."));
        return nullptr;
    }
    if (!settings) {
        ui::error(QStringLiteral("The late billing routines cannot run: the %1 row could not be read from the tax database.").arg(missing),
                  kTitle);
        return nullptr;
    }
    return new frmLateBillingRoutines(std::move(*settings), parent);
}

frmLateBillingRoutines::frmLateBillingRoutines(batch::LateBillingSettings settings, QWidget* parent)
    : QWidget(parent), m_settings(std::move(settings))
{
    setObjectName(kFormName);
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(formkit::designFace());
    // The same outer size, 4800 by 6285, is given again to centreOverMainWhenShown below; change
    // both together or the form opens off centre.
    setFixedSize(shell::clientSizeForOuter(4800, 6285));

    // The width is worked out so that all the check boxes end at 4200: one at left 360 is 3840
    // wide, an indented one at 600 is 3600 wide.
    auto box = [this](QCheckBox* b, const char* name, const char* caption, int left, int top, int height) {
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(caption));
        place(b, left, top, 4200 - left, height);
        return b;
    };
    chkREPrintExonerations = box(new QCheckBox(this), "chkREPrintExonerations", "Print Real Estate Exonerations For The Year", 360, 120, 255);
    chkPCPrintExonerations = box(new QCheckBox(this), "chkPCPrintExonerations", "Print Per Capita Exonerations For The Year", 360, 480, 255);
    chkREUpdateAdds = box(new QCheckBox(this), "chkREUpdateAdds", "Calculate Real Estate Taxes For Added Bills", 360, 960, 255);
    chkPCUpdateAdds = box(new QCheckBox(this), "chkPCUpdateAdds", "Calculate Per Capita Taxes For Added Bills", 360, 1320, 255);
    // This caption and the matching per capita one are too long for a single line, hence the
    // wrapping check box and the height of 435 instead of 255.
    chkREExonerations = box(new shell::WrappedCheckBox(this), "chkREExonerations",
                            "Exonerate Real Estate Bills That Already Have County Amounts Exonerated", 360, 1800, 435);
    chkREPrintExonerations2 = box(new QCheckBox(this), "chkREPrintExonerations2", "Print These Real Estate Exonerations", 600, 2280, 255);
    chkPCExonerations = box(new shell::WrappedCheckBox(this), "chkPCExonerations",
                            "Exonerate Per Capita Bills That Already Have County Amounts Exonerated", 360, 2640, 435);
    chkPCPrintExonerations2 = box(new QCheckBox(this), "chkPCPrintExonerations2", "Print These Per Capita Exonerations", 600, 3120, 255);
    chkREPrintTaxBills = box(new QCheckBox(this), "chkREPrintTaxBills", "Print Real Estate Tax Bills With Address Changes", 360, 3600, 255);
    chkPCPrintTaxBills = box(new QCheckBox(this), "chkPCPrintTaxBills", "Print Per Capita Tax Bills With Address Changes", 360, 3960, 255);

    // Each y is the middle of a rule 30 high, so the rule for 840 is placed at 825 and ends at
    // 855.
    for (int y : {840, 1680, 3480}) {
        auto* rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        place(rule, 360, y - 15, 3840, 30);
    }

    cmdRunRoutines = formkit::make<QPushButton>(this, QStringLiteral("cmdRunRoutines"));
    cmdRunRoutines->setText(QStringLiteral("&Run Routines"));
    cmdRunRoutines->setAutoDefault(false);
    place(cmdRunRoutines, 1560, 4560, 1695, 375);

    txtFileName = formkit::make<QLineEdit>(this, QStringLiteral("txtFileName"));
    txtFileName->setAlignment(Qt::AlignCenter);
    place(txtFileName, 480, 5040, 3735, 285);
    txtCount = formkit::make<QLineEdit>(this, QStringLiteral("txtCount"));
    txtCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(txtCount, 1680, 5400, 1215, 285);
    for (QLineEdit* e : {txtFileName, txtCount}) {
        // These boxes only show progress; disabled, they take neither typing nor focus.
        e->setEnabled(false);
        e->setFont(formkit::designFace(true));
    }

    formkit::tabOrder({chkREPrintExonerations, chkPCPrintExonerations, chkREUpdateAdds, chkPCUpdateAdds, chkREExonerations,
                       chkREPrintExonerations2, chkPCExonerations, chkPCPrintExonerations2, chkREPrintTaxBills,
                       chkPCPrintTaxBills, cmdRunRoutines});
    connect(cmdRunRoutines, &QPushButton::clicked, this, &frmLateBillingRoutines::cmdRunRoutines_Click);
    shell::centreOverMainWhenShown(this, 4800, 6285);
    shell::onFormActivate(this, [this] { Form_Activate(); });
    chkREPrintExonerations->setFocus();
}

void frmLateBillingRoutines::Form_Activate()
{
    // The run opens and closes the windows it drives; coming back from them
    // is no new visit.
    if (m_running || m_closed)
        return;
    // Without late records there is nothing to run, so the form closes itself as soon as it is
    // activated.
    if (!m_settings.anyLate()) {
        ui::warn(QStringLiteral("There are no Late Billing Records for this taxing district"),
                 QStringLiteral("Install Tax Collector Late Billing Data Files"));
        formkit::closeForm(this);
        return;
    }
    ui::error(warningText(), QStringLiteral("WARNING!!!"));
}

void frmLateBillingRoutines::closeEvent(QCloseEvent* event)
{
    // The object can outlive its closing, so a live pointer alone does not tell a running step
    // that the user has closed the form; this flag does.
    m_closed = true;
    QWidget::closeEvent(event);
}

void frmLateBillingRoutines::showProgress(const QString& step, int count)
{
    txtFileName->setText(step);
    txtCount->setText(QString::number(count));
    // The routines run inside the click handler and do not return to the event loop between
    // counts, so the boxes are painted at once; a queued update could wait until the routine
    // ended.
    txtFileName->repaint();
    txtCount->repaint();
}

// Steps run one after another in table order. One that returns false is noted and the run goes on;
// one that throws ends the run and leaves the form open. When the loop reaches its end, the user
// is told the outcome and the form closes.
void frmLateBillingRoutines::cmdRunRoutines_Click()
{
    // Driven windows and message boxes can let events through while a step is still on the stack,
    // and the button stays enabled, so a second press has to be turned away here.
    if (m_running)
        return;
    if (platform::readerCopyStops(QStringLiteral("The late billing cannot be stored in %1"), kTitle))
        return;
    // Set up only after both refusals above, so a press that is turned away leaves the flags as
    // they were.
    LateBillingRunScope scope(this);
    // A step may destroy the form. This pointer then turns null, and it must be tested before a
    // member is read.
    QPointer<frmLateBillingRoutines> self(this);
    // Read once, so the report steps of one run are given the same day even if the run passes
    // midnight.
    const QDate today = Clock::today();
    // Start of the yearly reports: a run in the middle of March covers 1 January up to that day.
    const QDate newYear(today.year(), 1, 1);
    const Drivers& drive = drivers();
    const batch::LateProgress progress = [this](const QString& step, int count) { showProgress(step, count); };
    const batch::LateBillingSettings& s = m_settings;

    // A routine writes or keeps nothing; a driven window tells its own trouble.
    enum class Kind { Routine, Window };
    // run returns true when the work was done. The routines below always return true and report
    // trouble by throwing, so only window steps can end up in notDone.
    struct Step {
        QCheckBox* box;
        Kind kind;
        std::function<bool()> run;
    };
    // The order matters and is not the order on the screen: both exoneration routines come before
    // the reports dated today to today, so that those reports come after the work they are to
    // show. The lambdas capture locals by reference and so must not outlive this call.
    const std::vector<Step> steps{
        {chkREPrintExonerations, Kind::Window, [&] { return drive.reAdjustments(newYear, today); }},
        {chkPCPrintExonerations, Kind::Window, [&] { return drive.pcAdjustments(newYear, today); }},
        {chkREUpdateAdds, Kind::Routine, [&] { batch::CalculateREAddedBillTaxes(s, progress); return true; }},
        {chkPCUpdateAdds, Kind::Routine, [&] { batch::CalculatePCAddedBillTaxes(s, progress); return true; }},
        {chkREExonerations, Kind::Routine, [&] { batch::CopyRESchoolAmountsToAdjustments(progress); return true; }},
        {chkPCExonerations, Kind::Routine, [&] { batch::RunPCLateExonerations(s, progress); return true; }},
        {chkREPrintExonerations2, Kind::Window, [&] { return drive.reAdjustments(today, today); }},
        {chkPCPrintExonerations2, Kind::Window, [&] { return drive.pcAdjustments(today, today); }},
        {chkREPrintTaxBills, Kind::Window, [&] { return drive.reTaxBills(); }},
        {chkPCPrintTaxBills, Kind::Window, [&] { return drive.pcTaxBills(); }},
    };

    QStringList notDone;
    for (const Step& step : steps) {
        if (!step.box->isChecked())
            continue;
        // Copied before the step runs, because the check box goes away with the form if the step
        // destroys it, and the caption is still needed for the messages.
        const QString caption = step.box->text();
        bool done = false;
        bool failed = false;
        QString failure;
        try {
            done = step.run();
        } catch (const db::Error& e) {
            failed = true;
            failure = e.message();
        } catch (const MoneyOverflow&) {
            failed = true;
            failure = taxbill::amountNotHeldText();
        } catch (const std::exception& e) {
            failed = true;
            failure = QString::fromLocal8Bit(e.what());
        }
        // An exception stops the whole run, as later steps may build on this one. The form may
        // already be gone, in which case nothing is shown.
        if (failed) {
            if (self)
                ui::error(QStringLiteral("The step \"%1\" was stopped and nothing it wrote was kept; no further step was run.\n\n%2")
                              .arg(caption, failure),
                          kDoneTitle);
            return;
        }
        // Closed while a driven window or its message had the screen, or a
        // driven window closed under its own box: the run ends here.
        if (!self || m_closed || shell::aClosedWindowUnwinds())
            return;
        if (!done)
            notDone << caption;
    }

    // Reaching this point means the form was still there after the last step, so its boxes can be
    // written without another test.
    txtFileName->setText(QStringLiteral("UPDATE COMPLETED"));
    repaint();
    if (notDone.isEmpty())
        ui::inform(QStringLiteral("Late Billing Routines have been completed SUCCESSFULLY!"), kDoneTitle);
    else
        ui::warn(QStringLiteral("Late Billing Routines have ended, but these steps did not do their work:\n\n") +
                     notDone.join(QLatin1Char('\n')),
                 kDoneTitle);
    // The form can be closed while the message box is up, so the pointer is tested once more.
    if (self)
        formkit::closeForm(this);
}

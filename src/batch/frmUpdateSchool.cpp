/*
 * Puts one button on each school update job and shows the counts the jobs report. A click goes to
 * runJob(), which turns the buttons off, runs the job to its end on the same call, and passes its
 * counts through a sink to the counter boxes. Jobs that read the school billing source first pass
 * sourceOpen(); the source is opened while the window is being built, and the reason for a failure
 * is kept for later clicks. Both refusals and finished jobs end in backToFront(), which returns
 * the keyboard to the button pressed.
 */
#include "batch/frmUpdateSchool.h"

#include "shell/frmTaxCollector.h"

#include <QMdiSubWindow>

#include "core/Twips.h"
#include "platform/SafeFile.h"
#include "shell/WrappedCaption.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

// Works for any widget type that takes a parent and has setText(). Positions and sizes are in
// twips and are converted to pixels here.
template <class T>
T* control(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height)
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->setText(caption);
    w->setGeometry(twips::rect(left, top, width, height));
    return w;
}

QLineEdit* counter(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* e = control<QLineEdit>(parent, name, QStringLiteral("0"), left, top, width, height);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Read-only rather than disabled, so a counter can still take the focus; runJob() has to allow
    // for that.
    e->setReadOnly(true);
    return e;
}

} // namespace

// Qt::Window makes this a window of its own even with a parent, which still owns it and deletes
// it.
frmUpdateSchool::frmUpdateSchool(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window)
{
    setObjectName(QStringLiteral("frmUpdateSchool"));
    setWindowTitle(QStringLiteral("Update School"));

    cmdUpdate = control<QPushButton>(this, "cmdUpdate", "Update", 720, 120, 1455, 375);
    txtCount = counter(this, "txtCount", 960, 720, 975, 285);
    // The taller buttons are made for captions on two lines.
    cmdInstallmentsEarly = control<shell::WrapButton>(this, "cmdInstallmentsEarly", "Installments-Early SchoolBillRE", 720, 1080, 1455, 495);
    cmdInstallmentsLate = control<shell::WrapButton>(this, "cmdInstallmentsLate", "Installments-Late SchoolBillRE", 720, 1680, 1455, 495);
    cmdInstallmentsEarlyMaster = control<shell::WrapButton>(this, "cmdInstallmentsEarlyMaster", "Installments-Early TCMaster", 720, 2400, 1455, 495);
    cmdInstallmentsLateMaster = control<shell::WrapButton>(this, "cmdInstallmentsLateMaster", "Installments-Late TCMaster", 720, 3000, 1455, 495);
    cmdUpdateVoidedReceipts = control<shell::WrapButton>(this, "cmdUpdateVoidedReceipts", "Update Voided Receipts", 720, 3720, 1455, 615);
    cmdFixHalvik = control<QPushButton>(this, "cmdFixHalvik", "Fix Halvik Pay1", 2880, 120, 1455, 255);
    cmdFixScxhoolPayments = control<QPushButton>(this, "cmdFixScxhoolPayments", "Fix SC Payments", 2880, 480, 1455, 255);
    Command1 = control<QPushButton>(this, "Command1", "CoreLogic", 3000, 960, 1095, 255);
    txtCount1 = counter(this, "txtCount1", 3000, 1440, 1095, 285);
    txtCount2 = counter(this, "txtCount2", 3000, 1800, 1095, 285);
    txtCount3 = counter(this, "txtCount3", 3000, 2280, 1095, 285);
    txtCount4 = counter(this, "txtCount4", 3000, 2640, 1095, 285);
    cmdUpdateFlags = control<QPushButton>(this, "cmdUpdateFlags", "Update Flags Only", 2640, 3240, 1455, 375);

    // Light green (&H00C0FFC0&).
    QPalette p = cmdUpdateVoidedReceipts->palette();
    p.setColor(QPalette::Button, QColor(192, 255, 192));
    cmdUpdateVoidedReceipts->setPalette(p);
    // Fills the button's rectangle with its Button colour too, so the green does not depend only
    // on how the style paints the button face.
    cmdUpdateVoidedReceipts->setAutoFillBackground(true);

    connect(cmdUpdate, &QPushButton::clicked, this, &frmUpdateSchool::cmdUpdate_Click);
    connect(cmdUpdateFlags, &QPushButton::clicked, this, &frmUpdateSchool::cmdUpdateFlags_Click);
    connect(cmdInstallmentsEarly, &QPushButton::clicked, this, &frmUpdateSchool::cmdInstallmentsEarly_Click);
    connect(cmdInstallmentsLate, &QPushButton::clicked, this, &frmUpdateSchool::cmdInstallmentsLate_Click);
    connect(cmdInstallmentsEarlyMaster, &QPushButton::clicked, this, &frmUpdateSchool::cmdInstallmentsEarlyMaster_Click);
    connect(cmdInstallmentsLateMaster, &QPushButton::clicked, this, &frmUpdateSchool::cmdInstallmentsLateMaster_Click);
    connect(cmdFixHalvik, &QPushButton::clicked, this, &frmUpdateSchool::cmdFixHalvik_Click);
    connect(cmdFixScxhoolPayments, &QPushButton::clicked, this, &frmUpdateSchool::cmdFixScxhoolPayments_Click);
    connect(cmdUpdateVoidedReceipts, &QPushButton::clicked, this, &frmUpdateSchool::cmdUpdateVoidedReceipts_Click);
    connect(Command1, &QPushButton::clicked, this, &frmUpdateSchool::Command1_Click);

    // Comes after the controls and connections are in place, since it can put up a message box
    // before the constructor returns.
    Form_Load(mainWindow);
}

void frmUpdateSchool::open(QWidget* mainWindow)
{
    auto* w = new frmUpdateSchool(mainWindow);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // A child of the main window, as every window of the program is, so the
    // keyboard never passes to a window of its own and back.
    if (auto* main = qobject_cast<frmTaxCollector*>(mainWindow)) {
        // Its frame lays itself out to the window's least size: the window
        // keeps the size it was given.
        const QSize design = w->size();
        QMdiSubWindow* sub = main->addChild(w);
        // Enlarges the frame by whatever the form lost when it was added. If the form was 320 wide
        // and came out at 300, the frame grows by 20 and the form gets its 320 back.
        sub->resize(sub->size() + design - w->size());
    } else
        w->show();
    // Left until the window has been shown or added, so that the first button gets the keyboard.
    w->cmdUpdate->setFocus();
}

void frmUpdateSchool::Form_Load(QWidget* mainWindow)
{
    resize(twips::toPixels(4800), twips::toPixels(4920));
    if (mainWindow) {
        // Centres on the main window: with its left edge at 100 and a width of 1000, a form 320
        // wide goes to 100 + (1000 - 320) / 2 = 440. Without a main window the position is left to
        // the system.
        const QRect m = mainWindow->geometry();
        move(m.left() + (m.width() - width()) / 2, m.top() + (m.height() - height()) / 2);
    }
    // A second window in the same run finds the source already open.
    if (!batch::openSchoolBilling(&m_sourceProblem))
        ui::msg(m_sourceProblem, ui::Buttons::Ok, ui::Icon::Warning);
}

// Asks for the state of the source on each click but does not try to open it again; a failed
// opening is reported with the reason kept by Form_Load().
bool frmUpdateSchool::sourceOpen(QPushButton* ran)
{
    if (batch::schoolBilling().isOpen())
        return true;
    // The general wording serves when no reason was recorded at loading.
    ui::msg(m_sourceProblem.isEmpty() ? QStringLiteral("The school billing source is not open.") : m_sourceProblem,
            ui::Buttons::Ok, ui::Icon::Warning);
    backToFront(ran);
    return false;
}

void frmUpdateSchool::backToFront(QPushButton* ran)
{
    // A box closing hands the activation back to the main window, and the
    // window manager keeps nothing of ours above it: this window would be left
    // behind the main window with no keyboard.
    raise();
    activateWindow();
    ran->setFocus();
}

QLineEdit* frmUpdateSchool::counterBox(batch::Counter c) const
{
    // There is no default case, so a compiler that checks enum switches can point out a counter
    // added without a box. The return after the switch covers values outside the enum.
    switch (c) {
    case batch::Counter::Count: return txtCount;
    case batch::Counter::Count1: return txtCount1;
    case batch::Counter::Count2: return txtCount2;
    case batch::Counter::Count3: return txtCount3;
    case batch::Counter::Count4: return txtCount4;
    }
    return txtCount;
}

void frmUpdateSchool::runJob(QPushButton* ran, const std::function<void(const batch::CounterSink&)>& job)
{
    // Tested before the buttons are turned off, so a refusal has nothing to undo except the focus.
    if (platform::readerCopyStops(QStringLiteral("The school update cannot be stored in %1"), windowTitle())) {
        backToFront(ran);
        return;
    }
    // Takes in all push buttons of the form, so a job button added later is covered without a
    // change here.
    const auto buttons = findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        b->setEnabled(false);
    // Captures this and is handed to the job by reference, so a job must not keep it after
    // returning.
    const batch::CounterSink sink = [this](batch::Counter c, int value) {
        QLineEdit* box = counterBox(c);
        box->setText(QString::number(value));
        // The job holds the thread until it ends, so each count is painted at once instead of
        // waiting for the event loop.
        box->repaint();
    };
    job(sink);
    for (QPushButton* b : buttons)
        b->setEnabled(true);
    // Disabling the buttons moved the focus on to a counter box.
    backToFront(ran);
}

void frmUpdateSchool::cmdUpdate_Click()
{
    // The source is fetched inside the job, after sourceOpen() has found it open.
    if (sourceOpen(cmdUpdate))
        runJob(cmdUpdate, [](const batch::CounterSink& s) { batch::copyLateSchoolBilling(batch::schoolBilling(), s, ui::messages()); });
}

void frmUpdateSchool::cmdUpdateFlags_Click()
{
    // Needs no sourceOpen() test, because this job is not handed the school billing source.
    runJob(cmdUpdateFlags, [](const batch::CounterSink& s) { batch::rebuildBillFlags(s, ui::messages()); });
}

void frmUpdateSchool::cmdInstallmentsEarly_Click()
{
    if (sourceOpen(cmdInstallmentsEarly))
        runJob(cmdInstallmentsEarly, [](const batch::CounterSink& s) {
            // The flag selects early (true) or late (false) installments; the late button differs
            // from this one only there.
            batch::buildInstallments(batch::BillSource::SchoolBilling, true, batch::schoolBilling(), s, ui::messages());
        });
}

void frmUpdateSchool::cmdInstallmentsLate_Click()
{
    if (sourceOpen(cmdInstallmentsLate))
        runJob(cmdInstallmentsLate, [](const batch::CounterSink& s) {
            batch::buildInstallments(batch::BillSource::SchoolBilling, false, batch::schoolBilling(), s, ui::messages());
        });
}

void frmUpdateSchool::cmdInstallmentsEarlyMaster_Click()
{
    // Bills come from the master here, so an empty source is passed and no sourceOpen() test is
    // made.
    runJob(cmdInstallmentsEarlyMaster, [](const batch::CounterSink& s) { batch::buildInstallments(batch::BillSource::Master, true, {}, s, ui::messages()); });
}

void frmUpdateSchool::cmdInstallmentsLateMaster_Click()
{
    runJob(cmdInstallmentsLateMaster, [](const batch::CounterSink& s) { batch::buildInstallments(batch::BillSource::Master, false, {}, s, ui::messages()); });
}

void frmUpdateSchool::cmdFixHalvik_Click()
{
    runJob(cmdFixHalvik, [](const batch::CounterSink& s) { batch::fixHalvikPayments(batch::fixHalvikBill(), s, ui::messages()); });
}

void frmUpdateSchool::cmdFixScxhoolPayments_Click()
{
    runJob(cmdFixScxhoolPayments, [](const batch::CounterSink& s) { batch::fixSchoolPayments(s, ui::messages()); });
}

void frmUpdateSchool::cmdUpdateVoidedReceipts_Click()
{
    // Despite the button's name, the job it starts splits adjustment installments.
    runJob(cmdUpdateVoidedReceipts, [](const batch::CounterSink& s) { batch::splitAdjustmentInstallments(s, ui::messages()); });
}

void frmUpdateSchool::Command1_Click()
{
    runJob(Command1, [](const batch::CounterSink& s) { batch::reconcileServicerList(s, ui::messages()); });
}

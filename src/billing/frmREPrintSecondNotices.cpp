/*
 * Gathers the choices for a run of second notices into one NoticeEntries value, hands it to the
 * billing functions and shows each bill as the run reaches it. run() checks the entries, loads the
 * setup, builds the rows, writes them, reads them back and prints them in that order, and a step
 * that fails ends it there. The work is done inside the Print click itself, so showProgress has to
 * pump events for the window to repaint, while InputBlocker drops the input that this would let
 * in. cmdPrint_Click, cmdCancel_Click and closeEvent test m_running for the same reason. run()
 * only reports whether the window is to close; the closing waits until the run has ended.
 */
#include "billing/frmREPrintSecondNotices.h"

#include "billing/SecondNoticePrint.h"
#include "core/Clock.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "shell/AppFilters.h"
#include "shell/ButtonKeys.h"
#include "shell/FormKit.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/StoredRates.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace billing;
using formkit::option;
using formkit::place;

namespace {

// The comment box holds line breaks as the screen does; the table keeps them
// as the old box wrote them, carriage return and line feed.
QString storedForm(const QString& boxText) { return QString(boxText).replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }
// The pair has to go before the lone carriage return: "a\r\nb" becomes "a\nb" here, but would
// become "a\n\nb" the other way round.
QString boxForm(const QString& stored) { return QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// While a run goes on the program repaints but takes no input: keys, clicks,
// the wheel and shortcuts are dropped, except in a message box the run itself
// shows.
class InputBlocker : public QObject {
public:
    // The filter is in place for just as long as the object lives, so leaving its scope by return
    // or by exception gives input back.
    InputBlocker() { shell::installAppFilter(shell::AppFilterPlace::RunBlocker, this); }
    ~InputBlocker() override { shell::removeAppFilter(this); }

protected:
    // Returning true drops the event and returning false lets it through. Events not listed, such
    // as painting and timers, pass at once.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            break;
        default:
            return false;
        }
        const QWidget* box = QApplication::activeModalWidget();
        // A box keeps the other windows' shortcuts from firing by itself.
        if (event->type() == QEvent::Shortcut)
            return !box;
        // A window hands its input on to its widgets, and those are filtered.
        const auto* target = qobject_cast<QWidget*>(watched);
        if (!target)
            return false;
        // isAncestorOf is false for the widget itself, hence the separate test for the box. With a
        // message box open, a click on its button passes and a click on cmdCancel is dropped; with
        // no box open, both tests are skipped and input to any widget is dropped.
        return !(box && (target == box || box->isAncestorOf(target)));
    }
};

} // namespace

frmREPrintSecondNotices::frmREPrintSecondNotices(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREPrintSecondNotices"));
    setWindowTitle(QStringLiteral("Print Second Notices"));
    // An accepted close also disposes of the window, so closeEvent has to refuse while run() is
    // still using the members.
    setAttribute(Qt::WA_DeleteOnClose);
    formkit::setOuterSize(this, 8825, 8175);
    // formLoad writes into the boxes, so they have to exist first.
    buildControls();
    formLoad();
}

void frmREPrintSecondNotices::buildControls()
{
    using formkit::edit;
    using formkit::label;
    lblYear = label(this, "lblYear", QStringLiteral("Tax Year:"), 3600, 240, 735);
    txtYear = edit(this, "txtYear", 4440, 240, 735, 285, 4);
    lblSBillNo = label(this, "lblSBillNo", QStringLiteral("Start Bill #:"), 3240, 600, 1095);
    txtSBillNo = edit(this, "txtSBillNo", 4440, 600, 855, 285, 6);
    lblBillMessage = label(this, "lblBillMessage", QStringLiteral("(Leave Start Bill # blank for all bills)"), 3120, 960, 2535, 255,
                           Qt::AlignCenter);
    lblComment = label(this, "lblComment", QStringLiteral("Comment:"), 240, 1440, 735, 255, Qt::AlignLeft | Qt::AlignVCenter);
    lblInstructions = label(this, "lblInstructions",
                            QStringLiteral("(Hold the CTRL key down and press ENTER to add a line in the comment.)"), 1320, 1440,
                            6735, 255, Qt::AlignLeft | Qt::AlignVCenter);
    chkSaveComment = formkit::check(this, "chkSaveComment", QStringLiteral("Save Comment"), 6840, 1440, 1455);
    chkSaveComment->setChecked(true);
    txtComment = formkit::make<QPlainTextEdit>(this, QStringLiteral("txtComment"));
    place(txtComment, 240, 1680, 8175, 1215);
    // Tab leaves the comment for the next control instead of putting a tab character into the
    // letter's text.
    txtComment->setTabChangesFocus(true);
    lblNumberOfMailers = label(this, "lblNumberOfMailers", QStringLiteral("# Of Mailers:"), 3360, 3120, 975);
    txtNumberOfMailers = edit(this, "txtNumberOfMailers", 4440, 3120, 975);
    chkPrintAddr = formkit::check(this, "chkPrintAddr", QStringLiteral("Print Mailing Address On A Separate Page"), 2640, 3480, 3495, 375);

    fraBilling = formkit::make<QGroupBox>(this, QStringLiteral("fraBilling"));
    fraBilling->setTitle(QStringLiteral("Billing Time Frame"));
    place(fraBilling, 3360, 3960, 2055, 1335);
    optBillEarly = option(fraBilling, "optBillEarly", QStringLiteral("Early Billing"), 120, 360, 1215);
    optBillLate = option(fraBilling, "optBillLate", QStringLiteral("Late Billing"), 120, 600, 1215);
    optBillBoth = option(fraBilling, "optBillBoth", QStringLiteral("Early and Late Billing"), 120, 960, 1815);
    // This is the choice until formLoad looks at the month and perhaps moves it to late billing.
    optBillBoth->setChecked(true);

    fraInstallments = formkit::make<QGroupBox>(this, QStringLiteral("fraInstallments"));
    fraInstallments->setTitle(QStringLiteral("Installments"));
    place(fraInstallments, 5640, 3960, 2535, 1335);
    optSchool = option(fraInstallments, "optSchool", QStringLiteral("School - No Installments"), 120, 360, 2055);
    optInstallments = option(fraInstallments, "optInstallments", QStringLiteral("Installments Only"), 120, 600, 2055);
    optAllSchool = option(fraInstallments, "optAllSchool", QStringLiteral("School and Installments"), 120, 960, 2055);
    optAllSchool->setChecked(true);

    lblLeftMargin = label(this, "lblLeftMargin", QStringLiteral("Left Margin:"), 3480, 5400, 855);
    txtLeftMargin = edit(this, "txtLeftMargin", 4440, 5400, 735);
    lblTopMargin = label(this, "lblTopMargin", QStringLiteral("Top Margin:"), 3480, 5760, 855);
    txtTopMargin = edit(this, "txtTopMargin", 4440, 5760, 735);
    cmdPrint = formkit::button(this, "cmdPrint", QStringLiteral("Print"), 3000, 6240, 1140, 390);
    cmdCancel = formkit::button(this, "cmdCancel", QStringLiteral("Cancel"), 4440, 6240, 1140, 390);

    // Progress: the bill being examined and the notice being printed.
    QFont bold = font();
    bold.setBold(true);
    lblControl = label(this, "lblControl", QStringLiteral("Control #:"), 3360, 6960, 735);
    txtControl = edit(this, "txtControl", 4200, 6960, 975, 285, 8);
    txtControl->setToolTip(QStringLiteral("Enter Control #"));
    lblName = label(this, "lblName", QStringLiteral("Name:"), 2280, 7320, 495);
    txtName = edit(this, "txtName", 2880, 7320, 3255);
    txtName->setToolTip(QStringLiteral("Enter Name"));
    // These two boxes are for output only: disabled, they take no typing, but setText from
    // showProgress still changes them.
    for (QLineEdit* e : {txtControl, txtName}) {
        e->setFont(bold);
        e->setEnabled(false);
    }
    // The progress line stays hidden until run() has accepted the entries and shows it.
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName})
        w->hide();

    // Only controls that take input are listed. The loop links each to its successor, so 16
    // entries make 15 links, and a new control has to be put at its place in this list.
    QList<QWidget*> order{txtYear, txtSBillNo, chkSaveComment, txtComment, txtNumberOfMailers, chkPrintAddr, optBillEarly,
                          optBillLate, optBillBoth, optSchool, optInstallments, optAllSchool, txtLeftMargin, txtTopMargin,
                          cmdPrint, cmdCancel};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Each frame has its own set of options, so choosing a time frame leaves the school part as it
    // was.
    formkit::exclusiveGroup(fraBilling, {optBillEarly, optBillLate, optBillBoth});
    formkit::exclusiveGroup(fraInstallments, {optSchool, optInstallments, optAllSchool});
    // Without this, eventFilter would not see the comment's keys, and plain Enter would break the
    // line.
    txtComment->installEventFilter(this);
    shell::buttonKeys(this, nullptr, cmdCancel);
    connect(cmdPrint, &QPushButton::clicked, this, &frmREPrintSecondNotices::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmREPrintSecondNotices::cmdCancel_Click);
}

void frmREPrintSecondNotices::formLoad()
{
    // The date is read once, so the year and the month test agree even around midnight. On 3
    // August 2025 the window opens with "2025" and late billing; on 31 July it keeps both frames.
    const QDate today = Clock::today();
    txtYear->setText(QString::number(today.year()));
    txtLeftMargin->setText(QStringLiteral("0"));
    txtTopMargin->setText(QStringLiteral("0"));
    // From August on the school's late billing is the one still open.
    if (today.month() >= 8)
        optBillLate->setChecked(true);
    // The stored comment is shown in the box's form of line breaks; entries() turns it back with
    // storedForm.
    txtComment->setPlainText(boxForm(storedNoticeComment()));
    txtYear->setFocus();
}

// Takes the boxes as typed, numbers included, and judges nothing; checkNoticeEntries decides in
// run() whether the values will do.
NoticeEntries frmREPrintSecondNotices::entries() const
{
    NoticeEntries e;
    e.year = txtYear->text();
    e.startBill = txtSBillNo->text();
    e.numberOfMailers = txtNumberOfMailers->text();
    e.leftMargin = txtLeftMargin->text();
    e.topMargin = txtTopMargin->text();
    e.comment = storedForm(txtComment->toPlainText());
    // With no option checked, e.frame keeps the value NoticeEntries starts with.
    if (optBillEarly->isChecked())
        e.frame = BillingFrame::Early;
    else if (optBillLate->isChecked())
        e.frame = BillingFrame::Late;
    else if (optBillBoth->isChecked())
        e.frame = BillingFrame::Both;
    // School and installments together is also the fallback when neither of the other two options
    // is checked.
    e.schoolPart = optSchool->isChecked()         ? SchoolPart::SchoolOnly
                   : optInstallments->isChecked() ? SchoolPart::InstallmentsOnly
                                                  : SchoolPart::SchoolAndInstallments;
    e.printMailers = chkPrintAddr->isChecked();
    e.saveComment = chkSaveComment->isChecked();
    return e;
}

bool frmREPrintSecondNotices::eventFilter(QObject* watched, QEvent* event)
{
    // Enter alone does not break the comment's line; Ctrl+Enter does.
    if (watched == txtComment && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main keyboard's key and Key_Enter the number pad's; both are treated
        // alike.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier)
                txtComment->insertPlainText(QStringLiteral("\n"));
            // The key is used up in both cases, so the text box does not act on it. That is why
            // the Ctrl+Enter line break is inserted by hand above; it goes in at the cursor and
            // replaces any selected text.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmREPrintSecondNotices::closeEvent(QCloseEvent* event)
{
    // Ignoring the event cancels the close, which also covers closing by other ways than the
    // Cancel button.
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmREPrintSecondNotices::cmdCancel_Click()
{
    if (m_running)
        return;
    frmTaxCollector::closeChild(this);
}

// Puts the cursor in the box a refusal names, so the collector can correct it at once; None leaves
// the focus where it is.
void frmREPrintSecondNotices::focusField(NoticeField field)
{
    switch (field) {
    case NoticeField::StartBill: txtSBillNo->setFocus(); break;
    case NoticeField::Mailers: txtNumberOfMailers->setFocus(); break;
    case NoticeField::LeftMargin: txtLeftMargin->setFocus(); break;
    case NoticeField::TopMargin: txtTopMargin->setFocus(); break;
    case NoticeField::Comment: txtComment->setFocus(); break;
    case NoticeField::None: break;
    }
}

void frmREPrintSecondNotices::showProgress(const QString& control, const QString& name)
{
    txtControl->setText(control);
    txtName->setText(name);
    // repaint() draws at once, whereas setText alone would only schedule the drawing, and a busy
    // run would show old values.
    txtControl->repaint();
    txtName->repaint();
    // The window repaints while the run goes on; input is dropped meanwhile.
    QCoreApplication::processEvents();
}

void frmREPrintSecondNotices::cmdPrint_Click()
{
    // A click delivered by processEvents in the middle of a run ends here.
    if (m_running)
        return;
    // The run lists its notices in the tax database before it prints them.
    if (platform::readerCopyStops(QStringLiteral("No second notices can be listed in %1"), kSecondNoticesTitle))
        return;
    m_running = true;
    bool close = false;
    try {
        // Leaving the try block destroys the blocker before a catch handler runs, so the error
        // boxes below take input normally. m_running is still true at that point.
        const InputBlocker noInput;
        // If run() throws, close stays false and the window remains open with its entries.
        close = run();
    } catch (const db::Error& e) {
        ui::error(e.message(), kSecondNoticesTitle);
    } catch (const MoneyOverflow&) {
        taxbill::tellAmountNotHeld(kSecondNoticesTitle, QStringLiteral("\n\nNo notice was printed."));
    }
    // Has to be cleared before closeChild, because closeEvent refuses to close while it is set.
    m_running = false;
    if (close)
        frmTaxCollector::closeChild(this);
}

// Returns true only after an integrity error; every other ending, a finished print included, keeps
// the window open.
bool frmREPrintSecondNotices::run()
{
    // The start bill comes back in the form to be shown and is put in its box even when the
    // entries are then refused.
    const NoticeEntryCheck check = checkNoticeEntries(entries());
    if (!check.startBillShown.isEmpty())
        txtSBillNo->setText(check.startBillShown);
    if (check.refusal) {
        ui::warn(check.refusal->text, check.refusal->title);
        focusField(check.refusal->focus);
        return false;
    }
    // The options are dereferenced only after the refusal test. From here on the run works from
    // this copy and does not read the boxes again.
    const NoticeOptions options = *check.options;
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName})
        w->show();
    repaint();

    const NoticeSetupResult setup = loadNoticeSetup(options);
    if (!setup.setup) {
        ui::warn(setup.text, setup.title);
        return false;
    }
    // The rows are only collected here, with showProgress called back for the bills. Both stops
    // below come before writeNoticeRows, so neither of them stores the rows.
    const NoticeBuild build =
        buildNoticeRows(options, setup.setup->bodies, [this](const db::Row& bill) { showProgress(bill.text("Control"), bill.text("Name")); });
    if (build.outcome == NoticeBuild::Outcome::NoBills) {
        ui::warn(noBillsText(options), kSecondNoticesTitle);
        return false;
    }
    if (build.outcome == NoticeBuild::Outcome::IntegrityError) {
        ui::msg(db::integrityStopText(build.integrity, build.bill), ui::Buttons::Ok, ui::Icon::Critical, db::kIntegrityErrorTitle);
        return true;
    }
    // The rows have to be written before printing, since the printing step takes what
    // readNoticeRows returns and not build.rows.
    writeNoticeRows(build.rows);

    const NoticePrintResult printed = printSecondNotices(readNoticeRows(), {*setup.setup, options},
                                                         [this](const db::Row& n) { showProgress(n.text("Control"), n.text("Name")); });
    switch (printed.outcome) {
    case NoticePrintResult::Outcome::Printed: break;
    case NoticePrintResult::Outcome::CommentTooLong:
        ui::warn(kCommentTooLongText, kSecondNoticesTitle);
        txtComment->setFocus();
        return false;
    case NoticePrintResult::Outcome::NoPrinter:
    case NoticePrintResult::Outcome::PrinterFailed:
        return false; // the collector has been told
    }
    // Reached only after a run that printed, so a stopped run leaves the stored comment alone, as
    // does an unticked box.
    if (options.saveComment)
        storeNoticeComment(options.comment);
    ui::msg(closingText(printed.counts));
    // The year, margins, comment and options stay for a further run; only what belonged to this
    // one is emptied.
    for (QLineEdit* e : {txtSBillNo, txtNumberOfMailers, txtControl, txtName})
        e->clear();
    txtSBillNo->setFocus();
    return false;
}

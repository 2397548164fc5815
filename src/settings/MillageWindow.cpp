/*
 * Carries values between the tax database and the boxes of a millage window: a fill loads the
 * rows, turns them into a sheet and puts it on the screen, and Accept reads the screen back,
 * checks it and saves it. The steps that differ between windows come in as the functions of Rules.
 * Controls are found by object name, so a box's name is also its key in the sheet. m_loaded joins
 * the two paths, as a save uses the key of the last fill. A window makes its controls first and
 * calls finishBuilding last.
 */
#include "settings/MillageWindow.h"

#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "platform/PrintScreen.h"
#include "settings/BillingDates.h"
#include "shell/FormKit.h"
#include "shell/FormActivate.h"
#include "shell/FormGeometry.h"
#include "shell/frmTaxCollector.h"
#include "shell/TypingLimit.h"
#include "shell/frmMessage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace millage {

namespace {
const QString kSearching = QStringLiteral("   ***  Searching  ***   ***  Please Wait  ***");
// The order matches the texts array in figureDatesButton, which pairs the two by index; moving a
// name here would put a date into the wrong box.
const QStringList kCalendar{"MailDate", "DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate"};
} // namespace

// The body reads m_rules because the parameter has already been moved from. The sizes are those of
// the outer window in twips, so they are converted before they fix the client area. Closing
// deletes the window, so a pointer to it must not be used afterwards.
MillageWindow::MillageWindow(const QString& name, const QString& caption, Rules rules, QWidget* parent)
    : QWidget(parent), m_rules(std::move(rules))
{
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(formkit::designFace());
    setFixedSize(shell::clientSizeForOuter(m_rules.widthTwips, m_rules.heightTwips));
    shell::centreOverMainWhenShown(this, m_rules.widthTwips, m_rules.heightTwips, m_rules.raiseTwips);
}

// Must run after the boxes and the five command buttons exist: findChildren sees what has been
// made so far, and each connect needs a button. captionLabel may be null, and the fill then sets
// no caption; firstBox may not, since the fill and Clear Screen focus it without a test.
void MillageWindow::finishBuilding(QLineEdit* firstBox, QLabel* captionLabel)
{
    m_firstBox = firstBox;
    m_caption = captionLabel;
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (holdsMoney(e->objectName()))
            shell::typeAmountsOnly(e);
        else if (holdsRate(e->objectName()))
            shell::typeRatesOnly(e);
        else if (holdsWholeDollars(e->objectName()))
            shell::typeWholeDollarsOnly(e);
    }
    connect(cmdAccept, &QPushButton::clicked, this, &MillageWindow::cmdAccept_Click);
    connect(cmdReset, &QPushButton::clicked, this, &MillageWindow::cmdReset_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &MillageWindow::cmdClearScreen_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &MillageWindow::cmdPrintScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &MillageWindow::cmdExit_Click);
    // The first fill comes with the activation, not from the constructor, so until then m_loaded
    // is empty and Accept refuses to save.
    shell::onFormActivate(this, [this] { Form_Activate(); });
}

// mid(4) drops "Bill" from the column: BillTwp gives the frame fraTwpBilling, while the options
// keep the whole column, as in optBillTwpEarly. The entry in m_frames is what makes screen() and
// showSheet() carry the pair under that column.
std::pair<QRadioButton*, QRadioButton*> MillageWindow::addTimeFrame(const QString& column, const QString& body, const QString& title,
                                                                   int left, int top, int width)
{
    QGroupBox* f = frame(this, "fra" + column.mid(4) + "Billing", title, left, top, width, 975);
    QRadioButton* early = option(f, "opt" + column + "Early", "Bill " + body + " Early", 120, 360, width - 240);
    QRadioButton* late = option(f, "opt" + column + "Late", "Bill " + body + " Late", 120, 600, width - 240);
    formkit::exclusiveGroup(f, {early, late});
    m_frames[column] = {early, late};
    return {early, late};
}

void MillageWindow::figureDatesButton(QPushButton* button, const QString& prefix, const QString& message)
{
    // The boxes are looked up at the click, and prefix and message are captured by value because
    // the lambda outlives this call. With the prefix Late it reads txtLateMailDate and fills
    // txtLateDiscDate and the rest. A mail date that gives no calendar leaves the boxes as they
    // were.
    connect(button, &QPushButton::clicked, this, [this, prefix, message] {
        auto* mail = findChild<QLineEdit*>("txt" + prefix + "MailDate");
        const auto cal = FigureDatesOnMailDate(mail->text());
        if (!cal) {
            ui::msg(message, ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("Enter Millage Dates"));
            mail->setFocus();
            return;
        }
        const QString texts[] = {cal->mail, cal->disc, cal->face1, cal->face2, cal->pen, cal->last, cal->tax};
        for (int i = 0; i < 7; ++i)
            findChild<QLineEdit*>("txt" + prefix + kCalendar[i])->setText(texts[i]);
    });
}

// The search goes through nested frames and does not skip disabled boxes, so values shown for
// reference are in the sheet too.
Sheet MillageWindow::screen() const
{
    Sheet s;
    for (const QLineEdit* e : findChildren<QLineEdit*>())
        if (e->objectName().startsWith(QLatin1String("txt")))
            s.insert(e->objectName(), e->text());
    for (const QCheckBox* c : findChildren<QCheckBox*>())
        s.insert(c->objectName(), c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (const auto& [column, pair] : m_frames)
        s.insert(column, pair.first->isChecked() ? QStringLiteral("E") : pair.second->isChecked() ? QStringLiteral("L") : QString());
    return s;
}

// Works through the keys of the sheet, so a control without a key keeps its state and a key
// without a control is ignored. The time frames are tested first because their keys are columns,
// not control names.
void MillageWindow::showSheet(const Sheet& sheet)
{
    for (auto it = sheet.begin(); it != sheet.end(); ++it) {
        if (const auto f = m_frames.find(it.key()); f != m_frames.end()) {
            auto [early, late] = f->second;
            // Neither option is a state the pair must be able to show.
            early->group()->setExclusive(false);
            // Qt will not uncheck the checked button of an exclusive group, so the group is opened
            // for these two calls. An empty value fails both comparisons and leaves both options
            // off.
            early->setChecked(it.value() == QStringLiteral("E"));
            late->setChecked(it.value() == QStringLiteral("L"));
            early->group()->setExclusive(true);
        } else if (auto* e = findChild<QLineEdit*>(it.key())) {
            // A box that already holds the text is left alone, so showing the sheet again after a
            // check touches just the boxes the check changed.
            if (e->text() != it.value())
                shell::setTextWhole(e, it.value());
        } else if (auto* c = findChild<QCheckBox*>(it.key())) {
            c->setChecked(it.value() == QStringLiteral("1"));
        }
    }
}

// Runs on activation and on Reset, and replaces unsaved typing with the values of the row.
void MillageWindow::Form_Activate()
{
    // An activation that arrives while a fill is still running ends here, so m_loaded is not
    // replaced halfway through.
    if (m_filling)
        return;
    m_filling = true;
    {
        frmMessage::Scope wait;
        try {
            m_loaded = m_rules.load();
        } catch (const db::Error& e) {
            // Drops the row and key of an earlier fill, so that Accept cannot save against them
            // after a failed read.
            m_loaded = Loaded();
            m_loaded.missing = QStringLiteral("millage row (") + e.message() + QLatin1Char(')');
        }
        if (m_loaded.missing.isEmpty()) {
            showSheet(m_rules.sheet(m_loaded));
            if (m_caption)
                m_caption->setText(m_loaded.caption);
        }
        frmMessage::setWaitText(kSearching);
    }
    m_filling = false;
    // Shown after the block above so that the wait scope has ended before the message opens.
    if (!m_loaded.missing.isEmpty())
        ui::error(QStringLiteral("The %1 could not be read from the tax database, so these millages cannot be shown or saved.")
                      .arg(m_loaded.missing),
                  kMillagesTitle);
    m_firstBox->setFocus();
}

void MillageWindow::refuse(const Refusal& r)
{
    ui::msg(r.text, ui::Buttons::Ok, ui::Icon::Warning, r.title);
    if (!r.box.isEmpty())
        if (auto* e = findChild<QLineEdit*>(r.box))
            e->setFocus();
}

void MillageWindow::cmdAccept_Click()
{
    if (platform::readerCopyStops(QStringLiteral("The millages cannot be saved in %1"), kMillagesTitle))
        return;
    // Before any fill, missing is empty but so is the row; the second test catches that, and the
    // message then names the "millage row".
    if (!m_loaded.missing.isEmpty() || m_loaded.row.record().isEmpty()) {
        ui::error(QStringLiteral("Nothing was saved: the %1 could not be read from the tax database.")
                      .arg(m_loaded.missing.isEmpty() ? QStringLiteral("millage row") : m_loaded.missing),
                  kMillagesTitle);
        return;
    }
    Sheet sheet = screen();
    // The check may write into the sheet, and that same sheet is shown and then saved, so the
    // screen and the row agree. It is shown before a refusal as well.
    const std::optional<Refusal> refusal = m_rules.check(sheet);
    showSheet(sheet);   // blank number boxes now show the 0 they are saved as
    if (refusal) {
        refuse(*refusal);
        return;
    }
    // The default of 0 matched rows counts as not saved, so a save that throws cannot be reported
    // as a success. After a good save nothing is read again; the window goes on with the key it
    // has.
    SaveResult result;
    QString failure;
    {
        frmMessage::Scope wait(frmMessage::kSavingData);
        try {
            result = m_rules.save(m_loaded.key, sheet);
        } catch (const db::Error& e) {
            failure = e.message();
        }
        frmMessage::setWaitText(kSearching);
    }
    if (!failure.isEmpty())
        ui::error(QStringLiteral("The tax database refused the change, so nothing was saved.\n\n") + failure, kMillagesTitle);
    else if (!result.saved())
        ui::warn(notSavedText(m_loaded.key, result), kMillagesTitle);
    else
        ui::msg(m_rules.savedText, ui::Buttons::Ok, ui::Icon::None, kMillagesTitle);
}

// Changes the screen and leaves m_loaded alone, so an Accept after it still saves to the row last
// read, with the cleared values.
void MillageWindow::cmdClearScreen_Click()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        shell::setTextWhole(e, QString());
    for (QCheckBox* c : findChildren<QCheckBox*>())
        c->setChecked(false);
    Sheet neither;
    for (const auto& [column, pair] : m_frames)
        neither.insert(column, QString());
    showSheet(neither);
    // Has to follow the clearing, which would otherwise wipe what this step puts into a box.
    if (m_afterClear)
        m_afterClear();
    m_firstBox->setFocus();
}

void MillageWindow::cmdPrintScreen_Click()
{
    // The error is caught here because an exception must not leave a slot and pass through Qt's
    // event loop.
    try {
        printing::printScreen(this, printing::PrinterRole::Letter, printing::kNoLetterPrinter, m_rules.printOrientation);
    } catch (const db::Error& e) {
        ui::error(e.message(), printing::kPrinterErrorTitle);
    }
}

void MillageWindow::cmdExit_Click() { frmTaxCollector::closeChild(this); }

// ---------------------------------------------------------------- placing controls

QLineEdit* box(QWidget* parent, const QString& name, int left, int top, int width, int limit)
{
    auto* e = formkit::make<QLineEdit>(parent, name);
    formkit::place(e, left, top, width, 285);
    if (limit > 0)
        shell::limitTyping(e, limit);
    return e;
}

// Takes the right edge, not a width: a rule from 120 to 5040 is 4920 wide.
void rule(QWidget* parent, int left, int top, int right)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    formkit::place(line, left, top, right - left, 30);
}

// The first heading wraps to two lines and starts higher, yet all three end at 735 (300 + 435 and
// 480 + 255).
void rateHeadings(QWidget* parent, int millLeft, int discLeft, int penLeft)
{
    QLabel* mill = formkit::label(parent, "lblMillage", QStringLiteral("Millage / Tax Amount"), millLeft, 300, 855, 435, Qt::AlignCenter);
    mill->setWordWrap(true);
    formkit::label(parent, "lblDiscount", QStringLiteral("Discount"), discLeft, 480, 855, 255, Qt::AlignCenter);
    formkit::label(parent, "lblPenalty", QStringLiteral("Penalty"), penLeft, 480, 855, 255, Qt::AlignCenter);
}

// The letter makes the names, and so the sheet keys: the county gets txtCMR and txtPCCD, the
// school txtSMR and txtPCSD. The space between the special tax at 1320 and pcTop is left for the
// caller's own rows.
void bodyRateRows(QWidget* f, bool county, int pcTop, int pcRatesTop, int occuTop)
{
    const QString x = county ? QStringLiteral("C") : QStringLiteral("S");
    const QString body = county ? QStringLiteral("County") : QStringLiteral("School");
    rateHeadings(f, 1320, 2280, 3360);
    rule(f, 120, 840, 5040);
    label(f, "lbl" + body + "RE", body + " R/E:", 120, 960, 1140);
    box(f, "txt" + x + "MR", 1320, 960, 855);
    box(f, "txt" + x + "D", 2400, 960, 735);
    box(f, "txt" + x + "P", 3480, 960, 735);
    label(f, "lbl" + body + "Spec", body + " Spec.:", 120, 1320, 1140);
    box(f, "txt" + x + "1MR", 1320, 1320, 855);
    label(f, "lbl" + x + "TaxName", QStringLiteral("Tax Name:"), 2280, 1320, 1140);
    box(f, "txt" + x + "1TaxName", 3480, 1320, 1455, 10);
    label(f, "lbl" + body + "PC", body + " P/C:", 120, pcTop, 1140);
    box(f, "txt" + x + "PC", 1320, pcTop, 855);
    box(f, "txtPC" + x + "D", 2400, pcRatesTop, 735);
    box(f, "txtPC" + x + "P", 3480, pcRatesTop, 735);
    label(f, "lbl" + body + "Occu", body + " Occu:", 120, occuTop, 1140);
    box(f, "txt" + x + "MO", 1320, occuTop, 855);
}

QGroupBox* countyRatesFrame(QWidget* parent, int left, int top)
{
    QGroupBox* f = frame(parent, "fraCountyMillages", QStringLiteral("County Millages"), left, top, 5175, 2892);
    bodyRateRows(f, true, 2160, 2400, 2520);
    label(f, "lblCountyLibrary", QStringLiteral("County Library:"), 60, 1680, 1200);
    box(f, "txtLMR", 1320, 1680, 855);
    rule(f, 120, 2040, 5040);
    return f;
}

void tabOrder(const QList<QWidget*>& order)
{
    // Each call links one pair, so the pairs must go in list order. A list of one or none links
    // nothing.
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

} // namespace millage

/*
 * Runs the window that asks for a range of receipts and prints the receipts-for-deposit report for
 * it, for real estate or per capita tax. The constructor places the controls from the caller's
 * table and ties the option buttons to applyOption(), which opens the boxes of the chosen range
 * and closes the other two pairs. Print copies the controls into deposit::Entries, lets
 * checkEntries() judge and rewrite them, and then has deposit::run() pass its items to
 * showProgress() and to the pages. That work happens inside the click, so the progress boxes are
 * painted by hand. Subclasses supply the printer and the activation step and may add to heading
 * and options.
 */
#include "reports/DepositReportWindow.h"

#include "platform/Messages.h"
#include "platform/Printers.h"
#include "shell/ButtonKeys.h"
#include "shell/FormActivate.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/ShellState.h"
#include "shell/ShowOnlyBox.h"
#include "taxbill/TaxNames.h"
#include "taxforms/ReceiptWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace formkit;

namespace reports {

using deposit::Box;
using deposit::PrintBy;

namespace {

void at(QWidget* w, const DepositReportWindow::Place& p) { place(w, p.left, p.top, p.width, p.height); }

} // namespace

// The controls are children of the window, so Qt deletes them with it. activated() is pure virtual
// and must not be called while this constructor runs, so it is handed over inside a lambda.
DepositReportWindow::DepositReportWindow(TaxKind kind, const QString& formName, const Layout& l, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_orderCaption(deposit::orderCaption(kind, shell::reportOrder()))
{
    // The main window centres a child window over itself as it opens it.
    setObjectName(formName);
    setWindowTitle(deposit::kTitle);
    // A closed window deletes itself, so no pointer to it may be used after closeWindow() and
    // another opening needs a new object.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFace());
    setFixedSize(shell::clientSizeForOuter(l.width, l.height));

    lblPrintBy = label(this, QStringLiteral("lblPrintBy"), QStringLiteral("Print By:"), l.lblPrintBy.left, l.lblPrintBy.top,
                       l.lblPrintBy.width, l.lblPrintBy.height, Qt::AlignLeft | Qt::AlignVCenter);
    QFont underlined = lblPrintBy->font();
    underlined.setUnderline(true);
    lblPrintBy->setFont(underlined);
    // The array holds the addresses of the four members, so the loop fills Line1 to Line4
    // themselves and heights[i] must stay in the same order.
    QFrame** lines[] = {&Line1, &Line2, &Line3, &Line4};
    const int heights[] = {l.line1, l.line2, l.line3, l.line4};
    for (int i = 0; i < 4; ++i) {
        *lines[i] = make<QFrame>(this, QStringLiteral("Line%1").arg(i + 1));
        (*lines[i])->setFrameShape(QFrame::HLine);
        (*lines[i])->setFrameShadow(QFrame::Plain);
        // The layout gives the middle of the rule, and the frame is 30 twips high around it: a
        // rule at 1200 gets a frame from 1185 to 1215, with the line drawn halfway down.
        place(*lines[i], 600, heights[i] - 15, 4320, 30);
    }

    auto option = [this](const char* name, const QString& caption, const Place& p) {
        return formkit::option(this, name, caption, p.left, p.top, p.width, p.height);
    };
    auto rangeLabel = [this](const char* name, const QString& caption, const Place& p) {
        return label(this, QLatin1String(name), caption, p.left, p.top, p.width, p.height);
    };
    auto rangeBox = [this](const char* name, const Place& p, int maxLength) {
        QLineEdit* e = edit(this, name, p.left, p.top, p.width, p.height, maxLength);
        // The window watches the keys of its range boxes here; without the filter eventFilter()
        // would not see them and capitals would not be forced.
        e->installEventFilter(this);
        return e;
    };
    optDateEntered = option("optDateEntered", QStringLiteral("Date Entered"), l.optDateEntered);
    lblStatrDateEntered = rangeLabel("lblStatrDateEntered", QStringLiteral("Start Date:"), l.lblStatrDateEntered);
    txtStartDateEntered = rangeBox("txtStartDateEntered", l.txtStartDateEntered, 10);
    lblEndDateEntered = rangeLabel("lblEndDateEntered", QStringLiteral("End Date:"), l.lblEndDateEntered);
    txtEndDateEntered = rangeBox("txtEndDateEntered", l.txtEndDateEntered, 10);
    optDateCredited = option("optDateCredited", QStringLiteral("Date Credited"), l.optDateCredited);
    lblStartDateCredited = rangeLabel("lblStartDateCredited", QStringLiteral("Start Date:"), l.lblStartDateCredited);
    txtStartDateCredited = rangeBox("txtStartDateCredited", l.txtStartDateCredited, 10);
    lblEndDateCredited = rangeLabel("lblEndDateCredited", QStringLiteral("End Date:"), l.lblEndDateCredited);
    txtEndDateCredited = rangeBox("txtEndDateCredited", l.txtEndDateCredited, 10);
    optRecNum = option("optRecNum", QStringLiteral("Receipt #"), l.optRecNum);
    lblStartRecNum = rangeLabel("lblStartRecNum", QStringLiteral("Start Receipt #:"), l.lblStartRecNum);
    txtStartRecNum = rangeBox("txtStartRecNum", l.txtStartRecNum, 12);
    lblEndRecNum = rangeLabel("lblEndRecNum", QStringLiteral("End Receipt #:"), l.lblEndRecNum);
    txtEndRecNum = rangeBox("txtEndRecNum", l.txtEndRecNum, 12);
    for (QLineEdit* e : {txtStartRecNum, txtEndRecNum})
        e->setToolTip(QStringLiteral("Enter Payment Date"));

    auto check = [this](const char* name, const QString& caption, const Place& p) {
        QCheckBox* c = formkit::check(this, name, caption, p.left, p.top, p.width, p.height);
        // The three boxes start ticked, so an untouched window prints the county and school
        // amounts and leaves out the empty void page.
        c->setChecked(true);
        return c;
    };
    chkPrintVoidPage = check("chkPrintVoidPage", QStringLiteral("Do NOT print the \"No Voided Receipts Found\" page."),
                             l.chkPrintVoidPage);
    chkPrintCounty = check("chkPrintCounty", QStringLiteral("Print County Amounts"), l.chkPrintCounty);
    chkPrintSchool = check("chkPrintSchool", QStringLiteral("Print School Amounts"), l.chkPrintSchool);
    cmdPrint = make<QPushButton>(this, QStringLiteral("cmdPrint"));
    cmdPrint->setText(QStringLiteral("&Print"));
    at(cmdPrint, l.cmdPrint);
    cmdExit = make<QPushButton>(this, QStringLiteral("cmdExit"));
    at(cmdExit, l.cmdExit);
    for (QPushButton* b : {cmdPrint, cmdExit})
        b->setAutoDefault(false);

    lblRecnum = progressLabel("lblRecnum", QStringLiteral("Receipt #:"), l.lblRecnum);
    txtRecnum = progressBox("txtRecnum", l.txtRecnum, 12);
    txtRecnum->setToolTip(QStringLiteral("Enter Payment Date"));
    txtVoid = progressBox("txtVoid", l.txtVoid, 1);
    lblControl = progressLabel("lblControl", QStringLiteral("Control #:"), l.lblControl);
    txtControl = progressBox("txtControl", l.txtControl, 8);
    txtControl->setToolTip(QStringLiteral("Enter Control #"));
    lblName = progressLabel("lblName", QStringLiteral("Name:"), l.lblName);
    txtName = progressBox("txtName", l.txtName, 30);
    txtName->setToolTip(QStringLiteral("Enter Name"));

    // One stop of Tab, on the option chosen: Tab from a range box never lands
    // on an option that is not chosen.
    exclusiveGroup(this, {optDateEntered, optDateCredited, optRecNum});
    // Checked before the handlers are connected, so applyOption() does not run during
    // construction, when a virtual call would reach this class's version and not an override.
    optDateEntered->setChecked(true);
    for (QRadioButton* o : {optDateEntered, optDateCredited, optRecNum})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // A change of option sends two signals, one from the button going off and one from the
            // button going on; the second does the work.
            if (!on)
                return;
            applyOption();
            // An option chosen with the arrow keys takes the focus itself once
            // it is checked; the start box takes it back.
            QTimer::singleShot(0, this, [this] {
                // Focus moves only if an option button holds it at that moment, so a user who has
                // already gone to another control is not pulled back.
                const QWidget* f = QApplication::focusWidget();
                if (f == optDateEntered || f == optDateCredited || f == optRecNum)
                    startBox()->setFocus();
            });
        });

    connect(cmdPrint, &QPushButton::clicked, this, &DepositReportWindow::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &DepositReportWindow::cmdExit_Click);
    shell::buttonKeys(this, nullptr, cmdExit);
    shell::onFormActivate(this, [this] { activated(); });
}

// Registering the label in m_progress is what makes it appear when a run starts, since
// cmdPrint_Click() shows that list and nothing else.
QLabel* DepositReportWindow::progressLabel(const char* name, const QString& caption, const Place& p)
{
    QLabel* l = label(this, QLatin1String(name), caption, p.left, p.top, p.width, p.height);
    l->hide();
    m_progress.push_back(l);
    return l;
}

// The box is disabled, so it takes neither focus nor typing; its text comes from showProgress().
// Like the labels it waits hidden in m_progress.
QLineEdit* DepositReportWindow::progressBox(const char* name, const Place& p, int maxLength)
{
    QLineEdit* e = edit(this, name, p.left, p.top, p.width, p.height, maxLength);
    e->setFont(designFace(true));
    e->setEnabled(false);
    shell::showFromStart(e);
    e->hide();
    m_progress.push_back(e);
    return e;
}

// The order is a contract with cmdPrint_Click(), which pairs these boxes by index with the
// rewritten texts: entered, credited, receipt number, the start before the end in each pair.
std::vector<QLineEdit*> DepositReportWindow::rangeBoxes() const
{
    return {txtStartDateEntered, txtEndDateEntered, txtStartDateCredited, txtEndDateCredited, txtStartRecNum, txtEndRecNum};
}

// Keys go to typeInCapitals() only for a range box and only while m_upperCaseRanges is set. Its
// result tells Qt whether the key is used up; other events take the normal way.
bool DepositReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_upperCaseRanges) {
            for (QLineEdit* box : rangeBoxes())
                if (watched == box)
                    return typeInCapitals(box, key);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DepositReportWindow::enterPressesPrint() { shell::buttonKeys(this, cmdPrint, cmdExit); }

// With no button checked this answers DateEntered, so a caller that must tell "none" apart has to
// look at the buttons first, as applyOption() does.
PrintBy DepositReportWindow::printBy() const
{
    return optDateCredited->isChecked() ? PrintBy::DateCredited : optRecNum->isChecked() ? PrintBy::ReceiptNumber : PrintBy::DateEntered;
}

QLineEdit* DepositReportWindow::startBox() const
{
    switch (printBy()) {
    case PrintBy::DateCredited: return txtStartDateCredited;
    case PrintBy::ReceiptNumber: return txtStartRecNum;
    case PrintBy::DateEntered: break;
    }
    return txtStartDateEntered;
}

// Box::None gives a null pointer, which the caller has to test before setting the focus.
QLineEdit* DepositReportWindow::boxOf(Box box) const
{
    switch (box) {
    case Box::StartDateEntered: return txtStartDateEntered;
    case Box::EndDateEntered: return txtEndDateEntered;
    case Box::StartDateCredited: return txtStartDateCredited;
    case Box::EndDateCredited: return txtEndDateCredited;
    case Box::StartRecNum: return txtStartRecNum;
    case Box::EndRecNum: return txtEndRecNum;
    case Box::None: break;
    }
    return nullptr;
}

// Does nothing while no option is checked, because printBy() would then report DateEntered and
// open the wrong pair. Enabling comes before setFocus(), since Qt gives no focus to a disabled
// box.
void DepositReportWindow::applyOption()
{
    if (!optDateEntered->isChecked() && !optDateCredited->isChecked() && !optRecNum->isChecked())
        return;
    const PrintBy by = printBy();
    for (QLineEdit* e : {txtStartDateEntered, txtEndDateEntered})
        e->setEnabled(by == PrintBy::DateEntered);
    for (QLineEdit* e : {txtStartDateCredited, txtEndDateCredited})
        e->setEnabled(by == PrintBy::DateCredited);
    for (QLineEdit* e : {txtStartRecNum, txtEndRecNum})
        e->setEnabled(by == PrintBy::ReceiptNumber);
    startBox()->setFocus();
}

// Shows the first line of a row item and passes over other kinds and rows without lines, for which
// front() would be undefined. repaint() draws at once; update() would wait for an event loop that
// is busy with the run.
void DepositReportWindow::showProgress(const deposit::Item& item)
{
    if (item.kind != deposit::Item::Kind::Row || item.lines.empty())
        return;
    const deposit::Line& l = item.lines.front();
    txtRecnum->setText(l.recnum);
    if (item.section == u'V')
        txtVoid->setText(QStringLiteral("V"));
    txtControl->setText(l.control);
    txtName->setText(l.name);
    for (QLineEdit* e : {txtRecnum, txtVoid, txtControl, txtName})
        e->repaint();
}

void DepositReportWindow::closeWindow() { closeForm(this); }

void DepositReportWindow::cmdExit_Click() { closeWindow(); }

// Works in stages: entries, installation row, printer, then the run. A stage that fails returns
// with the window still open and the entries in place, so the user can correct them and print
// again.
void DepositReportWindow::cmdPrint_Click()
{
    deposit::Entries e;
    e.by = printBy();
    e.startEntered = txtStartDateEntered->text();
    e.endEntered = txtEndDateEntered->text();
    e.startCredited = txtStartDateCredited->text();
    e.endCredited = txtEndDateCredited->text();
    e.startRecNum = txtStartRecNum->text();
    e.endRecNum = txtEndRecNum->text();
    e.county = chkPrintCounty->isChecked();
    e.school = chkPrintSchool->isChecked();
    // The check takes e itself and may change its texts, so the code below reads the ranges from e
    // and not from the boxes.
    const std::optional<deposit::Refusal> refused = deposit::checkEntries(e);
    // Dates that passed stay rewritten, also when a later check refuses.
    const QString rewritten[] = {e.startEntered, e.endEntered, e.startCredited, e.endCredited, e.startRecNum, e.endRecNum};
    const std::vector<QLineEdit*> boxes = rangeBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->text() != rewritten[i])
            boxes[i]->setText(rewritten[i]);
    if (refused) {
        ui::warn(refused->text, refused->title);
        // The focus is set after the message has been closed, so the user lands in the box that
        // was refused.
        if (QLineEdit* box = boxOf(refused->focus))
            box->setFocus();
        return;
    }

    try {
        QString missing;
        const std::optional<taxbill::Municipality> municipality = taxbill::readMunicipality(&missing);
        if (!municipality) {
            ui::error(QStringLiteral("The report cannot be printed: the %1 row of the installation is missing.").arg(missing),
                      deposit::kTitle);
            return;
        }
        // No message here, because choosePrinter() has already told the user. It comes before the
        // progress boxes are shown, so a cancelled choice leaves the window as it was.
        if (!choosePrinter())
            return;

        for (QWidget* w : m_progress)
            w->show();
        // Paints the window with the new boxes now, before the run occupies this thread.
        repaint();

        deposit::Heading heading;
        heading.kind = m_kind;
        heading.municipalityName = municipality->twpboro.text("Twpboro");
        heading.municipalityKind = taxbill::municipalityKind(municipality->twpboro.text("BTFlag"));
        heading.orderCaption = m_orderCaption;
        heading.county = e.county;
        heading.school = e.school;
        const PrintBy by = e.by;
        // The heading names the range of the chosen option, in the form checkEntries() left it;
        // what stands in the other two pairs is ignored.
        heading.rangeStart = by == PrintBy::DateCredited ? e.startCredited : by == PrintBy::ReceiptNumber ? e.startRecNum : e.startEntered;
        heading.rangeEnd = by == PrintBy::DateCredited ? e.endCredited : by == PrintBy::ReceiptNumber ? e.endRecNum : e.endEntered;
        // Called after the common fields are filled, so a subclass can read or replace them.
        // completeOptions() has the same place for the options.
        completeHeading(heading, *municipality);

        deposit::Options options = deposit::optionsFor(m_kind, e);
        options.noEmptyVoidPage = chkPrintVoidPage->isChecked();
        options.order = shell::reportOrder();
        completeOptions(options);

        auto surface = printing::openCurrentPrinter(m_kind == TaxKind::RealEstate ? QStringLiteral("Real Estate Receipts For Deposit")
                                                                                   : QStringLiteral("Per Capita Receipts For Deposit"));
        // Pages refers to both the surface and the heading, so the two must outlive it; declared
        // after them, it is destroyed first.
        deposit::Pages pages(*surface, heading);
        try {
            deposit::run(options, [&](const deposit::Item& item) {
                showProgress(item);
                pages.draw(item);
            });
        } catch (const db::Error&) {
            // What was drawn goes out as it is; the window stays for another try.
            surface->endDoc();
            throw;
        }
        // The surface tells of a refused document (and has said so) until the document ends.
        const bool failed = surface->failed();
        surface->endDoc();
        if (failed)
            return;
    } catch (const db::Error& error) {
        ui::error(error.message(), deposit::kTitle);
        return;
    }
    // Reached only when the run finished and the surface reported no failure. Closing comes last
    // because the window deletes itself.
    ui::msg(deposit::kPrintingComplete, ui::Buttons::Ok, ui::Icon::None, deposit::kTitle);
    closeWindow();
}

} // namespace reports

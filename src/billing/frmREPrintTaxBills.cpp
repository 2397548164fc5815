/*
 * Prints one real estate tax bill, found by its number on either the county and municipal side or
 * the school side. setBill, takeScannedBill and handOverQueryBill only fill in the number and the
 * side and move the focus to Print; cmdOK_Click looks the bill up, shows whose it is and draws it.
 * m_ranThrough is cleared at the start of each print and set near its end, which is how
 * printForLateBilling learns whether the bill went through. While shared().gLateBillingRun is set,
 * the same path may skip the drawing, shows no closing message and closes the window afterwards.
 */
#include "billing/frmREPrintTaxBills.h"

#include "billing/BillBox.h"
#include "billing/REBillPage.h"
#include "billing/WindowKit.h"
#include "core/Clock.h"
#include "core/FixedText.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "shell/ButtonKeys.h"
#include "shell/FormKit.h"
#include "shell/WrappedCaption.h"
#include "taxbill/StoredRates.h"
#include "taxforms/ReceiptWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

using formkit::make;
using formkit::place;

namespace {

const QString kTitle = QStringLiteral("Print Real Estate Tax Bills");
// Serves both as the window's object name and as the name open() asks for, so the two cannot drift
// apart.
const QString kFormName = QStringLiteral("frmREPrintTaxBills");
const QString kNotPrinted = QStringLiteral("\n\nThe bill was NOT printed.");

} // namespace

frmREPrintTaxBills* frmREPrintTaxBills::create(QWidget* parent)
{
    return billing::makeWindow<frmREPrintTaxBills, billing::REBillInstallation>(kTitle, parent);
}

frmREPrintTaxBills* frmREPrintTaxBills::open()
{
    // The cast gives null when there is no window or it is of another type, so a caller has to
    // test the result, as handOverQueryBill does.
    return qobject_cast<frmREPrintTaxBills*>(taxforms::receiptui::openWindow(kFormName, [] { return create(); }));
}

// The installation is taken by value and moved into m_in, which the window keeps for looking up
// bills and uses at each print.
frmREPrintTaxBills::frmREPrintTaxBills(billing::REBillInstallation installation, QWidget* parent)
    : QWidget(parent), m_in(std::move(installation))
{
    setObjectName(kFormName);
    setWindowTitle(kTitle);
    formkit::setOuterSize(this, 4800, 5800);
    // The option buttons have to exist before the date sets one: in April the county and municipal
    // bill stays chosen, from 1 May the school bill is.
    buildControls();
    // From May the school bills are the ones going out.
    if (Clock::today().month() > 4)
        optBillLate->setChecked(true);
}

void frmREPrintTaxBills::buildControls()
{
    lblSBillNo = formkit::label(this, "lblSBillNo", QStringLiteral("Bill #:"), 840, 360, 975);
    txtBillNo = formkit::edit(this, "txtBillNo", 1920, 360, 975, 285, 6);
    txtBillNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNumberOfMailers = formkit::label(this, "lblNumberOfMailers", QStringLiteral("# Of Mailers:"), 840, 720, 975);
    txtNumberOfMailers = formkit::edit(this, "txtNumberOfMailers", 1920, 720, 975);
    // This box is hidden, so its value comes from code: 1 to begin with, then whatever setBill,
    // handOverQueryBill or printForLateBilling puts in.
    txtNumberOfMailers->setText(QStringLiteral("1"));
    lblNumberOfMailers->hide();
    txtNumberOfMailers->hide();

    chkPrintHomestead = make<QCheckBox>(this, QStringLiteral("chkPrintHomestead"));
    chkPrintHomestead->setText(QStringLiteral("Print Coupons"));
    chkPrintHomestead->setFont(formkit::designFace(true));
    place(chkPrintHomestead, 360, 1320, 1935, 315);
    chkPrintAddr = make<shell::WrappedCheckBox>(this, QStringLiteral("chkPrintAddr"));
    chkPrintAddr->setText(QStringLiteral("Print Mailing Address On A Separate Page"));
    place(chkPrintAddr, 2640, 1320, 1815, 375);

    fraBilling = make<QGroupBox>(this, QStringLiteral("fraBilling"));
    fraBilling->setTitle(QStringLiteral("Billing Time Frame"));
    place(fraBilling, 1560, 2040, 1575, 975);
    optBillEarly = billing::captioned<QRadioButton>(fraBilling, "optBillEarly", QStringLiteral("Cty/Muni Bill"), 120, 360, 1215, 255);
    optBillLate = billing::captioned<QRadioButton>(fraBilling, "optBillLate", QStringLiteral("School Bill"), 120, 600, 1215, 255);
    optBillEarly->setChecked(true);

    chkPDF = make<QCheckBox>(this, QStringLiteral("chkPDF"));
    chkPDF->setText(QStringLiteral("Print To PDF"));
    place(chkPDF, 1080, 3120, 1335, 255);

    cmdOK = make<QPushButton>(this, QStringLiteral("cmdOK"));
    cmdOK->setText(QStringLiteral("Print"));
    place(cmdOK, 1080, 3480, 1140, 390);
    cmdExit = make<QPushButton>(this, QStringLiteral("cmdExit"));
    cmdExit->setText(QStringLiteral("Exit"));
    place(cmdExit, 2520, 3480, 1140, 390);

    lblControl = formkit::label(this, "lblControl", QStringLiteral("Control #:"), 1440, 4200, 735);
    txtControl = formkit::edit(this, "txtControl", 2280, 4200, 975, 285, 8);
    // Left-aligned, unlike the others: its box starts inside its width.
    lblMap = formkit::label(this, "lblMap", QStringLiteral("Map #:"), 720, 4560, 615, 255, Qt::AlignLeft | Qt::AlignVCenter);
    txtMap = formkit::edit(this, "txtMap", 1320, 4560, 2535, 285, 25);
    lblName = formkit::label(this, "lblName", QStringLiteral("Name:"), 360, 4920, 495);
    txtName = formkit::edit(this, "txtName", 960, 4920, 3255, 285, 30);
    for (QLineEdit* e : {txtControl, txtMap, txtName}) {
        taxforms::receiptui::showOnly(e);
        e->setFont(formkit::designFace(true));
    }
    // The bill's details stay hidden until a print has found its printer.
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblMap, txtMap, lblName, txtName})
        w->hide();

    // Each call puts its second control right after its first, so the pairs have to follow one
    // another as a chain; a new control needs both its neighbours' calls changed.
    setTabOrder(txtBillNo, chkPrintHomestead);
    setTabOrder(chkPrintHomestead, chkPrintAddr);
    setTabOrder(chkPrintAddr, optBillEarly);
    setTabOrder(optBillEarly, optBillLate);
    setTabOrder(optBillLate, chkPDF);
    setTabOrder(chkPDF, cmdOK);
    setTabOrder(cmdOK, cmdExit);

    billing::optionSet({optBillEarly, optBillLate});
    shell::buttonKeys(this, cmdOK, cmdExit);
    billing::makeBillBox(txtBillNo);
    connect(cmdOK, &QPushButton::clicked, this, &frmREPrintTaxBills::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREPrintTaxBills::cmdExit_Click);
}

// Fills in the window without printing; the bill goes out when Print is pressed. Any frame but
// Early selects the school bill.
void frmREPrintTaxBills::setBill(const QString& billNo, TimeFrame frame, const QString& mailers)
{
    txtBillNo->setText(billNo);
    (frame == TimeFrame::Early ? optBillEarly : optBillLate)->setChecked(true);
    txtNumberOfMailers->setText(mailers);
    focusPrint();
}

bool frmREPrintTaxBills::showsSchoolNumber() const { return optBillLate->isChecked(); }

void frmREPrintTaxBills::takeScannedBill(std::optional<bool> schoolBill, const QString& billNo)
{
    // A scan that does not say which side it belongs to keeps the side now chosen. With School
    // Bill chosen, no value gives Late, while false still gives Early.
    setBill(billNo, schoolBill.value_or(optBillLate->isChecked()) ? TimeFrame::Late : TimeFrame::Early);
}

void frmREPrintTaxBills::handOverQueryBill(const taxforms::QueryBill& bill, bool askWhich)
{
    // Works on whatever window open() returns, and does nothing when there is none.
    frmREPrintTaxBills* w = open();
    if (!w)
        return;
    w->txtNumberOfMailers->setText(QStringLiteral("1"));
    if (askWhich) {
        ui::Box box;
        box.kind = ui::Box::Kind::Custom;
        box.text = QStringLiteral("Do you want to print a MUNICIPAL tax bill or a SCHOOL tax bill?");
        box.title = QStringLiteral("Print Tax Bills");
        box.icon = ui::Icon::Question;
        box.captions = {QStringLiteral("MUNICIPAL"), QStringLiteral("SCHOOL"), QStringLiteral("Cancel")};
        // The buttons count from 1 in the order of the captions: 1 is municipal, 2 is school. Any
        // other answer leaves the side and the number as they were.
        const int clicked = ui::messages().custom(box, 1, false, nullptr);
        // The answer stands even when that bill number is blank; Cancel changes nothing.
        if (clicked == 1) {
            w->optBillEarly->setChecked(true);
            w->txtBillNo->setText(bill.billNo);
        } else if (clicked == 2) {
            w->optBillLate->setChecked(true);
            w->txtBillNo->setText(bill.scBillNo);
        }
    } else {
        // Without a question, the rule picks from the two numbers and the side now chosen. It
        // names a side only when that has to be set; otherwise the option stays.
        const taxforms::BillChoice choice = taxforms::billNumberRule(bill.billNo, bill.scBillNo, w->optBillLate->isChecked());
        if (choice.schoolBill)
            (*choice.schoolBill ? w->optBillLate : w->optBillEarly)->setChecked(true);
        w->txtBillNo->setText(choice.billNo);
    }
    w->focusPrint();
    // Lets the window paint and take the focus before control goes back to the caller.
    QApplication::processEvents();
}

void frmREPrintTaxBills::focusPrint() { billing::focusButton(this, cmdOK); }

// The time frame, the check boxes and the number of mailers stay, so the next bill can be printed
// with the same choices.
void frmREPrintTaxBills::clearBoxes()
{
    for (QLineEdit* e : {txtBillNo, txtControl, txtMap, txtName})
        e->clear();
    txtBillNo->setFocus();
}

void frmREPrintTaxBills::cmdExit_Click() { billing::closeWindow(this); }

// Goes through the same steps as the Print button, with the number and side already in the window.
// The result is also true for a bill the late billing run chose to skip; it is false when a check,
// a lookup or the drawing stopped it.
bool frmREPrintTaxBills::printForLateBilling(const QString& mailers, bool addressPage)
{
    txtNumberOfMailers->setText(mailers);
    chkPrintAddr->setChecked(addressPage);
    cmdOK_Click();
    return m_ranThrough;
}

void frmREPrintTaxBills::cmdOK_Click()
{
    // Cleared first, so that an early return cannot leave the success of an earlier bill standing.
    m_ranThrough = false;
    // Without this test, no choice at all would count as Late further down, where only
    // optBillEarly is looked at.
    if (!optBillEarly->isChecked() && !optBillLate->isChecked()) {
        ui::warn(QStringLiteral("Billing Time Frame must be selected."), QStringLiteral("Enter Billing Time Frame"));
        return;
    }
    // The bill prints the rates and stands on them.
    if (taxbill::storedRatesStop(kTitle, kNotPrinted))
        return;
    // Only text that reads as a number is rewritten in the bill number form; other text is looked
    // up as typed.
    if (ParseNumber(txtBillNo->text().trimmed()))
        txtBillNo->setText(BillNumberText(txtBillNo->text().trimmed()));
    repaint();

    // Decides two things: which printer role is chosen, and that a PDF is one-sided even with the
    // address page ticked.
    const bool pdf = chkPDF->isChecked();
    const TimeFrame frame = optBillEarly->isChecked() ? TimeFrame::Early : TimeFrame::Late;
    // Declared outside the try block because the bill inside it is used until the end of the
    // method.
    billing::REBillLookup found;
    try {
        // The printer comes before the lookup: with none to be had, the method ends before the
        // details are shown or a bill is read. openCurrentPrinter below prints on the one chosen
        // here.
        if (!printing::selectPrinterForRole(pdf ? printing::PrinterRole::Pdf : printing::PrinterRole::Letter,
                                            printing::kNoLaserPrinter))
            return;
        for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblMap, txtMap, lblName, txtName})
            w->show();
        found = billing::findREBill(m_in, frame, txtBillNo->text());
    } catch (const db::Error& e) {
        ui::error(e.message(), kTitle);
        return;
    }
    switch (found.outcome) {
    case billing::REBillOutcome::NotFound:
        ui::warn(QStringLiteral("Bill number not found in the file."), kTitle);
        return;
    case billing::REBillOutcome::NoBodies:
        ui::warn(billing::noBodiesText(frame), kTitle);
        return;
    // An integrity error goes on for now, so that the control number, map and name are on the
    // screen when its message appears.
    case billing::REBillOutcome::Integrity:
    case billing::REBillOutcome::Ready:
        break;
    }
    // Refers into found and copies nothing, so found must not be changed while bill is in use.
    const billing::REBill& bill = found.bill;
    txtControl->setText(bill.master.text("Control"));
    txtMap->setText(bill.master.text("Map"));
    // Only the box shows capitals; the bill keeps the name as it was read.
    txtName->setText(bill.master.text("Name").toUpper());
    repaint();
    if (found.outcome == billing::REBillOutcome::Integrity) {
        ui::error(db::integrityStopText(found.error, bill.master), db::kIntegrityErrorTitle);
        // Closes the window with m_ranThrough still false, so a late billing run sees that this
        // bill did not go through.
        billing::closeWindow(this);
        return;
    }

    const bool lateRun = shared().gLateBillingRun;
    // Outside a late billing run the bill always prints; within one, lateBillingPrints decides for
    // each bill.
    bool prints = true;
    if (lateRun) {
        try {
            prints = billing::lateBillingPrints(TaxKind::RealEstate, bill.master, bill.billNo(), bill.address);
        } catch (const db::Error& e) {
            ui::error(e.message(), kTitle);
            return;
        }
    }
    // A bill that is not to print opens no print job at all, yet still counts as run through
    // below.
    if (prints) {
        auto surface = printing::openCurrentPrinter(QStringLiteral("Real Estate Tax Bill ") + bill.billNo().trimmed());
        surface->setOrientation(printing::Orientation::Portrait);
        surface->setPaperSize(printing::PaperSize::Letter);
        // Both sides, so the coupons fall on the back of the bill, only on paper.
        surface->setDuplex(chkPrintAddr->isChecked() && !pdf ? printing::Duplex::LongEdge : printing::Duplex::Simplex);
        surface->setPlainFont();
        surface->setFontName(QStringLiteral("Arial"));
        surface->setFontTransparent(true);
        surface->setDrawWidth(3);
        try {
            billing::drawREBill(*surface, bill, chkPrintHomestead->isChecked());
        } catch (const MoneyOverflow&) {
            // The amount can prove too large in the middle of the drawing, when the document is
            // already open. It is given up here, and endDoc is reached only by a bill drawn to its
            // end.
            surface->abandonDoc();
            taxbill::tellAmountNotHeld(kTitle, kNotPrinted);
            return;
        }
        surface->endDoc();
    }
    m_ranThrough = true;
    // In a late billing run a message here would hold up the run at each bill until someone
    // answered it.
    if (!lateRun)
        ui::msg(QStringLiteral("Printing Complete."), ui::Buttons::Ok, ui::Icon::None, kTitle);
    clearBoxes();
    if (lateRun)
        billing::closeWindow(this);
}

/*
 * Takes the choices for a batch of per capita tax bills, prints the batch and tells the user how
 * it ended. create loads the installation rows before there is a window; the constructor then
 * builds the controls and picks the billing frame by month. cmdOK_Click carries the whole run: it
 * checks the entries, selects the printer, copies the controls into a PCRunOptions, lets
 * billing::runPCBills draw on the surface and sorts the outcome. takeScannedBill only fills the
 * boxes, while printForLateBilling fills them, presses OK and learns the result through
 * m_ranThrough.
 */
#include "billing/frmPCPrintTaxBills.h"

#include "billing/BillBox.h"
#include "billing/WindowKit.h"
#include "core/Clock.h"
#include "core/FixedText.h"
#include "core/Parse.h"
#include "core/Rounding.h"
#include "core/SharedState.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "shell/ButtonKeys.h"
#include "shell/FormKit.h"
#include "shell/WrappedCaption.h"
#include "taxbill/StoredRates.h"
#include "taxforms/ReceiptWindows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

using formkit::make;
using formkit::place;

namespace {

const QString kTitle = QStringLiteral("Print Per Capita Tax Bills");
const QString kNotPrinted = QStringLiteral("\n\nNo bill was printed.");

} // namespace

frmPCPrintTaxBills* frmPCPrintTaxBills::create(QWidget* parent)
{
    return billing::makeWindow<frmPCPrintTaxBills, billing::PCBillInstallation>(kTitle, parent);
}

// The installation is moved into m_in, and each press of OK hands that same copy to the run.
frmPCPrintTaxBills::frmPCPrintTaxBills(billing::PCBillInstallation installation, QWidget* parent)
    : QWidget(parent), m_in(std::move(installation))
{
    setObjectName(QStringLiteral("frmPCPrintTaxBills"));
    setWindowTitle(kTitle);
    formkit::setOuterSize(this, 4800, 5300);
    billing::perCapitaColours(this);
    // The control pointers hold nothing usable until buildControls has run, so the frame is chosen
    // after it. buildControls leaves Early checked: on 30 April the month is 4 and Early stays, on
    // 1 May it is 5 and Late takes its place.
    buildControls();
    // From May the school bills are the ones going out.
    if (Clock::today().month() > 4)
        optBillLate->setChecked(true);
}

void frmPCPrintTaxBills::buildControls()
{
    lblSBillNo = formkit::label(this, "lblSBillNo", QStringLiteral("Start Bill #:"), 240, 360, 975);
    txtBillNo = formkit::edit(this, "txtBillNo", 1320, 360, 975, 285, 6);
    txtBillNo->setToolTip(QStringLiteral("Enter Start Bill #"));
    lblNumberOfMailers = formkit::label(this, "lblNumberOfMailers", QStringLiteral("# Of Mailers:"), 240, 720, 975);
    txtNumberOfMailers = formkit::edit(this, "txtNumberOfMailers", 1320, 720, 975);
    txtNumberOfMailers->setToolTip(QStringLiteral("Enter Number Of Mailers"));

    optBillNo = billing::captioned<QRadioButton>(this, "optBillNo", QStringLiteral("Bill #"), 2640, 240, 975, 255,
                                        QStringLiteral("Click For Bill # Order"));
    optZipCode = billing::captioned<QRadioButton>(this, "optZipCode", QStringLiteral("Zipcode"), 2640, 480, 975, 255,
                                         QStringLiteral("Click For Zipcode Order"));
    optBillNo->setChecked(true);
    // Despite its name, this box carries the sort direction: cmdOK_Click copies it to the run's
    // ascending option.
    chkPlainPaperCopy = billing::captioned<QCheckBox>(this, "chkPlainPaperCopy", QStringLiteral("Ascending Order"), 2640, 840, 1575, 255,
                                             QStringLiteral("Click For Plain Paper Copies"));
    chkPlainPaperCopy->setChecked(true);
    chkSecondNotice = billing::captioned<shell::WrappedCheckBox>(this, "chkSecondNotice", QStringLiteral("Print 2nd Notice Disregard If Paid"),
                                                       2640, 1200, 1575, 375);
    chkPrintAddr = billing::captioned<shell::WrappedCheckBox>(this, "chkPrintAddr", QStringLiteral("Print Mailing Address On A Separate Page"),
                                                    2640, 1680, 1815, 375);
    chkSamples = billing::captioned<QCheckBox>(this, "chkSamples", QStringLiteral("Samples"), 360, 1080, 975, 315,
                                      QStringLiteral("Check For Samples"));
    chkSamples->hide();
    chkSamples->setEnabled(false);

    fraBilling = make<QGroupBox>(this, QStringLiteral("fraBilling"));
    fraBilling->setTitle(QStringLiteral("Billing Time Frame"));
    place(fraBilling, 1560, 2160, 1575, 975);
    // Both options are children of the frame, so their positions count from its corner and not
    // from the window's.
    optBillEarly = billing::captioned<QRadioButton>(fraBilling, "optBillEarly", QStringLiteral("Early Billing"), 120, 360, 1215, 255);
    optBillLate = billing::captioned<QRadioButton>(fraBilling, "optBillLate", QStringLiteral("Late Billing"), 120, 600, 1215, 255);
    optBillEarly->setChecked(true);

    cmdOK = billing::captioned<QPushButton>(this, "cmdOK", QStringLiteral("OK"), 1080, 3360, 1140, 390, QStringLiteral("OK"));
    cmdExit = billing::captioned<QPushButton>(this, "cmdExit", QStringLiteral("Exit"), 2520, 3360, 1140, 390, QStringLiteral("Cancel"));

    lblControl = formkit::label(this, "lblControl", QStringLiteral("Control #:"), 1440, 4080, 735);
    txtControl = formkit::edit(this, "txtControl", 2280, 4080, 972, 285, 8);
    txtControl->setToolTip(QStringLiteral("Control #"));
    lblName = formkit::label(this, "lblName", QStringLiteral("Name:"), 360, 4440, 495);
    txtName = formkit::edit(this, "txtName", 960, 4440, 3255, 285, 50);
    txtName->setToolTip(QStringLiteral("Name"));
    for (QLineEdit* e : {txtControl, txtName}) {
        taxforms::receiptui::showOnly(e);
        e->setFont(formkit::designFace(true));
    }
    // Hidden until the entries have passed their checks in cmdOK_Click; from then on they show the
    // bill in hand.
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName})
        w->hide();

    // Each call puts its second control directly after its first, so the pairs must run as one
    // chain. A control added in the middle needs the pair around it split in two.
    setTabOrder(txtBillNo, txtNumberOfMailers);
    setTabOrder(txtNumberOfMailers, optBillNo);
    setTabOrder(optBillNo, optZipCode);
    setTabOrder(optZipCode, chkPlainPaperCopy);
    setTabOrder(chkPlainPaperCopy, chkSecondNotice);
    setTabOrder(chkSecondNotice, chkPrintAddr);
    setTabOrder(chkPrintAddr, optBillEarly);
    setTabOrder(optBillEarly, optBillLate);
    setTabOrder(optBillLate, cmdOK);
    setTabOrder(cmdOK, cmdExit);

    billing::optionSet({optBillNo, optZipCode});
    billing::optionSet({optBillEarly, optBillLate});
    shell::buttonKeys(this, cmdOK, cmdExit);
    billing::makeBillBox(txtBillNo);
    connect(cmdOK, &QPushButton::clicked, this, &frmPCPrintTaxBills::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPCPrintTaxBills::cmdExit_Click);
}

// Late stands for the school bill number here and in takeScannedBill; the two must keep the same
// mapping.
bool frmPCPrintTaxBills::showsSchoolNumber() const { return optBillLate->isChecked(); }

// With schoolBill true the frame becomes Late, with false Early; with no value the chosen frame is
// simply checked again. A number of mailers typed earlier is overwritten, while the order,
// second-notice and address options stay as they were.
void frmPCPrintTaxBills::takeScannedBill(std::optional<bool> schoolBill, const QString& billNo)
{
    txtBillNo->setText(billNo);
    (schoolBill.value_or(optBillLate->isChecked()) ? optBillLate : optBillEarly)->setChecked(true);
    txtNumberOfMailers->setText(QStringLiteral("1"));
    billing::focusButton(this, cmdOK);
}

void frmPCPrintTaxBills::cmdExit_Click() { billing::closeWindow(this); }

// The start bill, order and frame are used as they stand. The late-billing flag is not set here
// but read from the shared state during the run; without it the completion message appears and the
// window stays open.
bool frmPCPrintTaxBills::printForLateBilling(const QString& mailers, bool addressPage)
{
    txtNumberOfMailers->setText(mailers);
    chkPrintAddr->setChecked(addressPage);
    cmdOK_Click();
    return m_ranThrough;
}

void frmPCPrintTaxBills::cmdOK_Click()
{
    // Cleared before the first check, so that each early return reports failure and a success of
    // the previous press is not carried over.
    m_ranThrough = false;
    if (!optBillNo->isChecked() && !optZipCode->isChecked()) {
        ui::warn(QStringLiteral("Either Bill #, Name or Zip Code Order Must Be Selected"), QStringLiteral("Select Order"));
        optBillNo->setFocus();
        return;
    }
    const QString mailersText = txtNumberOfMailers->text();
    const std::optional<double> mailers = ParseNumber(mailersText);
    // Only presence and numeric form are tested: 0 or -5 passes here and becomes a limit of 0 in
    // the options.
    if (mailersText.isEmpty() || !mailers) {
        ui::warn(mailersText.isEmpty() ? QStringLiteral("Number Of Mailers Must Be Specified")
                                       : QStringLiteral("Number Of Mailers Must Be Numeric"),
                 QStringLiteral("Select Number Of Mailers"));
        txtNumberOfMailers->setFocus();
        return;
    }
    // The bills print the rates and the flat taxes, and stand on them.
    if (taxbill::storedRatesStop(kTitle, kNotPrinted))
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName})
        w->show();
    // The run occupies this click handler to its end, so ordinary paint events would wait; the
    // boxes are painted at once instead.
    repaint();

    try {
        // Without a selected printer the window closes; a database error during the selection
        // leaves it open with its entries.
        if (!printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter)) {
            billing::closeWindow(this);
            return;
        }
    } catch (const db::Error& e) {
        ui::error(e.message(), kTitle);
        return;
    }
    // A blank start bill stays as typed. Any other is rewritten in the box first, because the
    // options below read it from there.
    if (!txtBillNo->text().trimmed().isEmpty())
        txtBillNo->setText(BillNumberText(txtBillNo->text().trimmed()));

    // A copy of the controls for the whole run; the outcome messages use it too. For the number of
    // mailers, 2.5 gives 2, 3.5 gives 4 and -3 gives 0.
    billing::PCRunOptions o;
    o.order = optZipCode->isChecked() ? billing::PCOrder::ZipCode : billing::PCOrder::BillNo;
    o.ascending = chkPlainPaperCopy->isChecked();
    o.secondNotice = chkSecondNotice->isChecked();
    o.mailingPages = chkPrintAddr->isChecked();
    o.frame = optBillEarly->isChecked() ? TimeFrame::Early : TimeFrame::Late;
    o.startBill = txtBillNo->text();
    // A half goes to the even number of bills; a number of none or fewer prints none.
    o.mailers = std::clamp<std::int64_t>(ToWholeNumber(*mailers), 0, std::numeric_limits<std::int32_t>::max());
    // Copied once, so the way the run ends does not change if the shared flag does in the
    // meantime.
    o.lateBillingRun = shared().gLateBillingRun;

    auto surface = printing::openCurrentPrinter(QStringLiteral("Per Capita Tax Bills"));
    surface->setPaperSize(printing::PaperSize::Letter);
    surface->setOrientation(printing::Orientation::Portrait);
    surface->setPlainFont();
    surface->setFontName(QStringLiteral("Arial"));
    surface->setFontSize(9);
    surface->setFontBold(true);
    surface->setDrawWidth(5);

    billing::PCRunResult result;
    try {
        // Called by the run with a bill to show. Each box is repainted directly, since the event
        // loop does not turn while bills are drawn.
        result = billing::runPCBills(*surface, m_in, o, [this](const billing::PCBill& bill) {
            txtControl->setText(bill.master.text("Control"));
            txtName->setText(bill.address.text("Name").toUpper());
            txtControl->repaint();
            txtName->repaint();
        });
    } catch (const db::Error& e) {
        // The pages drawn so far still come out, unlike after the amount overflow below, which
        // drops the document. Either way the entries stay in their boxes.
        surface->endDoc();
        ui::error(e.message(), kTitle);
        return;
    } catch (const MoneyOverflow&) {
        // Not even the bills before: one would stop mid-page.
        surface->abandonDoc();
        taxbill::tellAmountNotHeld(kTitle, kNotPrinted);
        return;
    }
    // The pages drawn before a stop come out as one whole document.
    surface->endDoc();
    // Taken over before the outcome is examined, so a run stopped by a bill gives its counts too.
    // After an exception the numbers of the run before remain.
    mBillsPrinted = result.printed;
    mSequenceNo = result.sequenceNo;

    // Each case but Done returns, so m_ranThrough is set for a finished run alone. Missing bills
    // or bodies leave the entries in place, an unknown start bill clears just that box, and an
    // integrity stop closes the window.
    switch (result.outcome) {
    case billing::PCRunOutcome::NoBills:
        ui::warn(QStringLiteral("There are no tax bills for the selected districts and billing time frame. Make sure that you "
                                "have created the tax billing files for the selected districts."),
                 kTitle);
        return;
    case billing::PCRunOutcome::StartNotFound:
        ui::warn(QStringLiteral("Start Bill Number does not exist"), QStringLiteral("Enter Start Bill Number"));
        txtBillNo->clear();
        txtBillNo->setFocus();
        return;
    case billing::PCRunOutcome::NoBodies:
        ui::warn(billing::noBodiesText(o.frame), kTitle);
        return;
    case billing::PCRunOutcome::Integrity:
        // The boxes show the bill the run stopped at, not the last one printed.
        txtControl->setText(result.bill.text("Control"));
        // Here the name stands in the same row as the control number; in the progress callback it
        // comes from the bill's address row.
        txtName->setText(result.bill.text("Name").toUpper());
        ui::error(db::integrityStopText(result.error, result.bill), db::kIntegrityErrorTitle);
        billing::closeWindow(this);
        return;
    case billing::PCRunOutcome::Done:
        break;
    }
    m_ranThrough = true;
    // With the late-billing flag set the run ends without this message, and the window closes
    // below.
    if (!o.lateBillingRun)
        ui::msg(QStringLiteral("Printing Complete."), ui::Buttons::Ok, ui::Icon::None, kTitle);
    // The options keep their state for the next batch, but the number of mailers must be typed
    // again, as an empty box is refused.
    for (QLineEdit* e : {txtBillNo, txtNumberOfMailers, txtControl, txtName})
        e->clear();
    txtBillNo->setFocus();
    // Closing comes last, after the boxes have been cleared and the focus set, so nothing here
    // works on a closed window.
    if (o.lateBillingRun)
        billing::closeWindow(this);
}

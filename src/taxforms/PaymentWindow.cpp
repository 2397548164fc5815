#include "taxforms/PaymentWindow.h"

#include "taxbill/StoredRates.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "platform/PrintScreen.h"
#include "settings/MillageSheets.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/LeaveRule.h"
#include "shell/SelectOnEntry.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/AmountsDue.h"
#include "taxbill/BillLookup.h"
#include "taxbill/PayText.h"
#include "taxbill/RefundRows.h"
#include "taxforms/ReceiptWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace taxforms::paymentui {

PaymentWindow::PaymentWindow(const PaymentKind& kind, taxbill::Installation installation, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_in(std::move(installation))
{
    setObjectName(QLatin1String(kind.name));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(formkit::designFace());
    setFixedSize(shell::clientSizeForOuter(kind.outerWidth, kind.outerHeight));
}

// ---------------------------------------------------------------- controls

void PaymentWindow::buildHeader()
{
    const Header header = paymentui::buildHeader(this, m_kind.billNoHint);
    lblDate = header.lblDate;
    lblBillNo = header.lblBillNo;
    lblAdjNo = header.lblAdjNo;
    txtDate = header.txtDate;
    txtBillNo = header.txtBillNo;
    txtAdjNo = header.txtAdjNo;
    cmdDate = header.cmdDate;
    optCountyBill = header.optCountyBill;
    optSchoolBill = header.optSchoolBill;
    m_billNo = std::make_unique<BillNumberBox>(header);
}

void PaymentWindow::watchControls()
{
    connect(txtBillNo, &QLineEdit::textChanged, this, [this] {
        // A scanned or typed number is looked up on its sixth character.
        if (m_billNo->complete())
            txtBillNo_LostFocus();
    });
    connect(chkCounty, &QCheckBox::toggled, this, [this] { bodyClicked(Body::County); });
    connect(chkTwp, &QCheckBox::toggled, this, [this] { bodyClicked(Body::Twp); });
    connect(chkSchool, &QCheckBox::toggled, this, [this] { bodyClicked(Body::School); });
    connect(cmdAccept, &QPushButton::clicked, this, &PaymentWindow::cmdAccept_Click);
    // Enter in any other field than the bill number presses Accept, without
    // leaving the field.
    shell::buttonKeys(this, cmdAccept, nullptr);
    connect(cmdClearScreen, &QPushButton::clicked, this, &PaymentWindow::cmdClearScreen_Click);
    connect(cmdPaymentInfo, &QPushButton::clicked, this, &PaymentWindow::cmdPaymentInfo_Click);
    connect(cmdPrevPayor, &QPushButton::clicked, this, &PaymentWindow::cmdPrevPayor_Click);
    connect(cmdPrevComments, &QPushButton::clicked, this, &PaymentWindow::cmdPrevComments_Click);
    connect(cmdDate, &QPushButton::clicked, this, &PaymentWindow::cmdDate_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &PaymentWindow::cmdQuery_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &PaymentWindow::cmdPrintScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &PaymentWindow::cmdExit_Click);

    m_tender = std::make_unique<TenderBoxes>(
        AddressBoxes{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2},
        AddressBoxes{txtName, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, txtChecknum, txtAmount, m_busy);
    // Entering a payor box selects its text, so what is typed replaces it.
    for (QLineEdit* e : {txtPayor, txtPCity, txtPZipCode, txtPZipCode2})
        shell::selectOnEntry(e);

    // Leaving, entering and keys of the fields are watched here.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);
}

void PaymentWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred across the main window, a little above its middle.
    if (!m_placed && qobject_cast<QMdiSubWindow*>(parentWidget())) {
        m_placed = true;
        shell::centreOverMain(this, m_kind.outerWidth, m_kind.outerHeight, 390);
    }
}

// ---------------------------------------------------------------- focus and keys

bool PaymentWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return watched == txtBillNo && m_billNo->key(key);
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving a field by a press on one of the kind's buttons runs no
        // check: the button acts on the fields as they stand. Decided from
        // this focus change alone, so that a press released off its button
        // leaves nothing behind.
        const shell::Leaving how = shell::leaving(this, static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event),
                                                  pressButtons(), m_busy > 0 || m_closing || fromQuery());
        if (how == shell::Leaving::Unchecked)
            return false;
        // Left backwards (the bodies paid, Shift+Tab), a field refuses nothing
        // and keeps its text for Accept to check.
        const bool onward = how == shell::Leaving::Onward;
        // At once, before any key typed ahead reaches the next field (a fast
        // typist or a scanner: "O", Tab, the check number).
        if (watched == txtBillNo)
            txtBillNo_LostFocus();
        else if (watched == txtDate && txtDate->isEnabled())
            txtDate_LostFocus(onward);
        else if (watched == txtAmount && txtAmount->isEnabled())
            txtAmount_LostFocus(onward);
        else if (watched == txtChecknum && txtChecknum->isEnabled())
            txtChecknum_LostFocus();
        else if (watched == txtPayor && txtPayor->isEnabled())
            txtPayor_LostFocus(onward);
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        // A line edit entered by Tab selects its whole text; the date box
        // open from the start is entered with the caret after the date.
        if (watched == txtDate && m_kind.dateOpenFromStart) {
            watched->event(event);
            txtDate->deselect();
            return true;
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- field rules

void PaymentWindow::applyDate(const QDate& date, bool changed)
{
    Busy busy(m_busy);
    txtDate->setText(FormatDate(date));
    if (changed) {
        SetPeriods();
        if (m_billShown)
            showAmountsAgain();
    }
    m_validatedDate = txtDate->text();
    txtDate->setEnabled(false);
}

void PaymentWindow::txtDate_LostFocus(bool onward)
{
    dateLeft(txtDate, m_busy, m_periodsDate, [this](const QDate& date, bool changed) { applyDate(date, changed); }, onward);
}

void PaymentWindow::txtAmount_LostFocus(bool onward) { m_tender->amountLeft(onward); }

void PaymentWindow::txtChecknum_LostFocus() { m_tender->checknumLeft(); }

void PaymentWindow::txtPayor_LostFocus(bool onward) { m_tender->payorLeft(onward); }

// ---------------------------------------------------------------- installation, periods and bodies

QDate PaymentWindow::creditedDate() const { return ParseDate(txtDate->text()).value_or(Clock::today()); }

void PaymentWindow::SetPeriods()
{
    QLabel* captions[kBodies.size()] = {lblCPeriod, lblTPeriod, lblSPeriod};
    m_periodsDate = creditedDate();
    for (size_t b = 0; b < kBodies.size(); ++b) {
        m_periods[b] = taxbill::periodFor(m_periodsDate, m_inForce[b]);
        captions[b]->setText(taxbill::periodCaption(m_periods[b]));
    }
}

void PaymentWindow::takeCalendar()
{
    m_calendar = taxbill::calendarDates(m_in);
    m_inForce = m_calendar;
    SetPeriods();
    m_millfileRead = millage::savesSoFar();
}

void PaymentWindow::readInstallationAgain()
{
    // A millage window saved since the rows were read: the next bill is looked
    // up with the values saved, as if the window had just been opened.
    if (m_millfileRead == millage::savesSoFar())
        return;
    if (auto in = taxbill::Installation::load()) {   // the rows cannot have gone: the millage windows only change them
        m_in = std::move(*in);
        showInstallation(true);
    }
}

std::array<bool, kBodies.size()> PaymentWindow::ticked() const
{
    return {chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()};
}

void PaymentWindow::showBodies(const std::array<bool, kBodies.size()>& taxed, bool again)
{
    struct BodyWidgets { QLabel* period; QLabel* totalLabel; QLineEdit* total; QCheckBox* box; };
    const BodyWidgets bodies[kBodies.size()] = {{lblCPeriod, lblCTotal, txtCTotal, chkCounty}, {lblTPeriod, lblTTotal, txtTTotal, chkTwp},
                                                {lblSPeriod, lblSTotal, txtSTotal, chkSchool}};
    for (size_t b = 0; b < kBodies.size(); ++b) {
        const bool tick = taxed[b] && (again && bodies[b].box->isVisibleTo(this) ? m_ticks[b] : true);
        for (QWidget* w : {static_cast<QWidget*>(bodies[b].period), static_cast<QWidget*>(bodies[b].totalLabel),
                           static_cast<QWidget*>(bodies[b].total), static_cast<QWidget*>(bodies[b].box)})
            w->setVisible(taxed[b]);
        const QSignalBlocker block(bodies[b].box);
        bodies[b].box->setChecked(tick);
        m_ticks[b] = tick;
    }
}

bool PaymentWindow::rememberTicks()
{
    const std::array<bool, kBodies.size()> now = ticked();
    for (size_t b = 0; b < kBodies.size(); ++b)
        if (!m_owesNothing[b])
            m_ticks[b] = now[b];
    return m_billShown && !txtName->text().trimmed().isEmpty();
}

void PaymentWindow::paintBody(Body b, std::span<QLineEdit* const> columns) const
{
    const bool on = ticked()[taxbill::bodyIndex(b)];
    for (QLineEdit* e : columns) {
        e->setEnabled(on);
        formkit::setBackground(e, on ? formkit::kGreen : formkit::kWhite);
    }
}

void PaymentWindow::showTotals(const taxbill::BodyTotals& totals) const
{
    txtCTotal->setText(taxbill::dollarsNoLeadingZero(totals.county));
    txtTTotal->setText(taxbill::dollarsNoLeadingZero(totals.twp));
    txtSTotal->setText(taxbill::dollarsNoLeadingZero(totals.school));
    txtTotal->setText(taxbill::dollarsNoLeadingZero(totals.grand()));
}

// ---------------------------------------------------------------- bill lookup

void PaymentWindow::handOverBill(std::optional<bool> schoolBill, const QString& billNo)
{
    cmdClearScreen_Click();
    m_billNo->handOver(schoolBill, billNo);
    txtBillNo_LostFocus();
}

bool PaymentWindow::showsSchoolNumber() const { return optSchoolBill->isChecked(); }

void PaymentWindow::takeScannedBill(std::optional<bool> schoolBill, const QString& billNo)
{
    if (m_billShown)
        cmdClearScreen_Click();
    m_billNo->handOver(schoolBill, billNo);
    txtBillNo_LostFocus();
}

void PaymentWindow::txtBillNo_LostFocus()
{
    if (m_busy || !m_billNo->ready())
        return;
    Busy busy(m_busy);
    readInstallationAgain();
    if (!m_billNo->rewrite())
        return;

    const taxbill::FoundBill found =
        taxbill::findBill(txtBillNo->text(), m_billNo->schoolBill(), taxbill::handOverControl(fromQuery()), m_kind.kind);
    if (found.outcome == taxbill::FoundBill::Outcome::NotOnFile) {
        ui::warn(QStringLiteral("Bill Number Not On File"), kTitle);
        if (m_kind.unfoundNumberStays) {
            txtBillNo->setFocus();
            txtBillNo->selectAll();
        } else {
            cmdClearScreen_Click();
        }
        return;
    }
    if (found.outcome == taxbill::FoundBill::Outcome::IntegrityError) {
        ui::msg(db::integrityErrorText(found.integrity), ui::Buttons::Ok, ui::Icon::Critical, db::kIntegrityErrorTitle);
        closeWindow();
        return;
    }
    m_master = found.master;
    m_version = found.version;
    m_address = found.address;
    m_billShown = true;
    showBill();
    const bool addressChanged = m_master.text("CAddrFlag").trimmed().toUpper() == QStringLiteral("A");
    if (found.adjusted)
        lblAdjustment->show();
    else if (addressChanged)
        lblAddressChange->show();
    if (addressChanged)
        showAddress();

    shared().gPaymentInfo = paymentHistory();
    if (!shared().gPaymentInfo.trimmed().isEmpty())
        lblPaymentReceived->show();

    // A fully exonerated bill is told so; one paid in full likewise.
    const bool isExonerated = billExonerated();
    if (isExonerated || billPaidInFull()) {
        txtAmount->clear();
        ui::warn(isExonerated ? taxbill::kExoneratedText : taxbill::kPaidInFullText, paymentui::kTitleA);
        cmdClearScreen_Click();
        return;
    }
    noticeBill();

    cmdAccept->setEnabled(true);
    cmdPaymentInfo->setEnabled(true);
    cmdQuery->setEnabled(false);
    optCountyBill->setEnabled(false);
    optSchoolBill->setEnabled(false);
    txtBillNo->setEnabled(false);

    QCheckBox* boxes[kBodies.size()] = {chkCounty, chkTwp, chkSchool};
    for (size_t b = 0; b < kBodies.size(); ++b) {
        if (!boxes[b]->isVisibleTo(this))   // the installation does not tax the body
            continue;
        const bool payable = bodyPayable(kBodies[b]);
        // A body this bill owes nothing is unticked for this bill only; a settled one also for the bills after it.
        m_owesNothing[b] = !payable && !bodySettled(kBodies[b]);
        boxes[b]->setEnabled(payable);
        if (!payable)
            boxes[b]->setChecked(false);
    }
    for (Body b : kBodies)
        paintBodyFields(b);
    for (QWidget* w : std::initializer_list<QWidget*>{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2,
                                                      txtChecknum, txtAmount, cmdPrevPayor, cmdPrevComments})
        w->setEnabled(true);
    billOpened();
    txtPayor->setFocus();
}

// ---------------------------------------------------------------- buttons

void PaymentWindow::closePaymentFields(bool dateToo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{chkCounty, chkTwp, chkSchool, txtDate, txtPayor, txtPAddr1, txtPAddr2, txtPCity,
                                                      cboPState, txtPZipCode, txtPZipCode2, txtChecknum, txtAmount, cmdPrevPayor,
                                                      cmdPrevComments, cmdAccept, cmdPaymentInfo})
        if (dateToo || w != txtDate)
            w->setEnabled(false);
}

void PaymentWindow::restoreTicks()
{
    // Each box raises its handler, which stores the ticks as they stand half-way.
    const std::array<bool, kBodies.size()> remembered = m_ticks;
    m_owesNothing = {};
    chkCounty->setChecked(remembered[0]);
    chkTwp->setChecked(remembered[1]);
    chkSchool->setChecked(remembered[2]);
    for (Body b : kBodies)
        paintBodyFields(b);
}

void PaymentWindow::waitForBill()
{
    lblAdjustment->hide();
    lblAddressChange->hide();
    lblPaymentReceived->hide();
    m_inForce = m_calendar;
    SetPeriods();
    if (!fromQuery())
        txtBillNo->setFocus();
}

void PaymentWindow::cmdPaymentInfo_Click()
{
    if (!m_billShown)
        return;
    Busy busy(m_busy);
    shared().gPaymentInfo = paymentHistory();
    showPaymentHistory(shared().gPaymentInfo);
    txtPayor->setFocus();
}

void PaymentWindow::cmdPrevComments_Click() { m_tender->previousChecknum(); }

void PaymentWindow::cmdPrevPayor_Click() { m_tender->previousPayor(); }

void PaymentWindow::cmdDate_Click()
{
    Busy busy(m_busy);
    txtDate->setEnabled(true);
    txtDate->setFocus();
}

void PaymentWindow::cmdQuery_Click()
{
    if (queryAvailable())
        (*m_kind.openQuery)();
}

void PaymentWindow::cmdPrintScreen_Click()
{
    Busy busy(m_busy);
    // On the printer selected last; the image carries the window's title bar.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : static_cast<QWidget*>(this);
    printing::printScreen(frame);
}

void PaymentWindow::closeWindow()
{
    m_closing = true;
    frmTaxCollector::closeChild(this);
}

void PaymentWindow::cmdExit_Click() { closeWindow(); }

// ---------------------------------------------------------------- accept

std::optional<QDate> PaymentWindow::acceptedDate()
{
    // A text that already passed its check is not tested again.
    if (const std::optional<QString> refused = dateReceivedRefusal(txtDate->text())) {
        refuseField(txtDate, *refused, QStringLiteral("Enter Date Received"));
        return std::nullopt;
    }
    const std::optional<QDate> date = ParseDate(txtDate->text());
    if (txtDate->text().trimmed() != m_validatedDate.trimmed()) {
        if (m_kind.acceptWorksOutChangedDate && *date != m_periodsDate) {
            applyDate(*date, true);
            txtAmount->setFocus();
            return std::nullopt;
        }
        m_validatedDate = txtDate->text();
    }
    return m_kind.acceptWorksOutChangedDate ? m_periodsDate : *date;
}

void PaymentWindow::cmdAccept_Click()
{
    if (!m_billShown || m_busy)
        return;
    Busy busy(m_busy);

    if (platform::readerCopyStops(QStringLiteral("The payment cannot be stored in %1"), kTitle))
        return;
    if (!chkCounty->isChecked() && !chkTwp->isChecked() && !chkSchool->isChecked()) {
        ui::warn(QStringLiteral("County, Twp/Boro/City and/or School Payment must be checked"), kTitle);
        return;
    }

    // The fields once more, in screen order.
    const std::optional<QDate> credited = acceptedDate();
    if (!credited)
        return;
    const std::optional<Money> tender = m_tender->acceptChecks();
    if (!tender)
        return;

    // The receipt prints the rates, and the amounts stand on them: a stored
    // rate no box could take is told before anything is asked or stored.
    if (taxbill::storedRatesStop(kTitle, QStringLiteral("\n\nPayment NOT received."), taxbill::ratesOfReceipt(m_kind.kind)))
        return;

    if (!ui::confirm(QStringLiteral("Are you sure you want to receive this payment?"), kTitle)) {
        ui::warn(QStringLiteral("Payment NOT received."), kTitle);
        return;
    }
    m_tender->rememberPayor();

    std::optional<PreparedPayment> payment;
    try {
        payment = preparePayment();
    } catch (const MoneyOverflow&) {
        taxbill::tellAmountNotHeld(kTitle, QStringLiteral("\n\nPayment NOT received."));
        return;
    }
    if (!payment)
        return;
    Money overage, refund;
    if (!settleTender(taxbill::judgeTender(*tender, payment->totalDue, m_in.tolerance()), overage, refund))
        return;

    taxbill::ReceiptHeader header = m_tender->receiptHeader();
    // The receipt names its bill by the key as the bill holds it; the box shows
    // a copy cut to its length and put on one line.
    header.control = m_master.text("Control");
    header.map = billMap();
    header.name = txtName->text();
    header.adjNo = txtAdjNo->text().trimmed().toInt();
    header.credited = *credited;

    // Which of the bill's numbers the refund rows carry is known only from
    // the option chosen here; it is kept with the receipt, so a refund finished
    // after a stop is keyed as the refund window keys it now.
    const taxbill::BillNumberColumns refundBill = taxbill::billNumberColumns(txtBillNo->text(), optCountyBill->isChecked());
    const std::optional<taxbill::ReceiptNumbers> numbers = storeOrTell([&] {
        db::Transaction tx;
        const taxbill::ReceiptNumbers written = payment->write(header, overage, refund);
        if (refund > Money())
            taxbill::recordRefundBill(m_kind.kind, written.recnum, refundBill);
        tx.commit();
        return written;
    });
    if (!numbers)
        return;

    if (chkPrintReceipt->isChecked())
        printReceipt(numbers->recnum);

    if (refund > Money()) {
        RefundSource source;
        source.control = m_master.text("Control");
        source.map = billMap();
        source.billNo = txtBillNo->text();
        source.adjNo = txtAdjNo->text();
        source.countyBill = optCountyBill->isChecked();
        source.payor = m_tender->payor.block();
        source.owner = m_tender->owner.block();
        takeRefund(m_kind.kind, numbers->recnum, refund, source, this);
    }
    if (shared().*m_kind.queryOpen && *m_kind.refreshQuery)
        (*m_kind.refreshQuery)();

    ui::msg(QStringLiteral("Payment Received"), ui::Buttons::Ok, ui::Icon::None, kTitle);
    cmdClearScreen_Click();
    txtBillNo->setFocus();
}

} // namespace taxforms::paymentui

#include "taxforms/VoidReceiptWindow.h"

#include "core/Clock.h"
#include "core/Format.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "platform/Messages.h"
#include "platform/PrintScreen.h"
#include "settings/MillageSheets.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/Installation.h"
#include "taxbill/ReceiptLayout.h"
#include "taxforms/PaymentForm.h"
#include "taxforms/ReceiptWindows.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace taxforms::receiptui {

using taxforms::paymentui::Busy;

namespace {
const QString kTitle = QStringLiteral("Void Receipt");
}

VoidReceiptWindow::VoidReceiptWindow(const Traits& traits, QWidget* parent) : QWidget(parent), m_traits(traits)
{
    setObjectName(QLatin1String(traits.objectName));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setOuterSize(this, 9735, traits.outerHeight);
}

// The receipt boxes' watch calls into this window; it stops before the
// window's own parts are gone.
VoidReceiptWindow::~VoidReceiptWindow() { stopWatchingReceiptBoxes(this); }

void VoidReceiptWindow::setUp()
{
    buildControls();
    formLoad();
}

void VoidReceiptWindow::buildControls()
{
    Busy busy(m_busy);
    txtRecnum = labelledBox(this, "txtRecnum", "lblRecnum", QStringLiteral("Receipt #:"), 120, 1200, 240, 1335, 12, &lblRecnum);
    txtReason = labelledBox(this, "txtReason", "lblReason", QStringLiteral("Reason:"), 2595, 3360, 240, 3255, 50, &lblReason);
    txtVDate = labelledBox(this, "txtVDate", "lblVDate", QStringLiteral("Void Date:"), 6675, 7920, 240, 1095, 10, &lblVDate);

    cmdAccept = button(this, "cmdAccept", QStringLiteral("&Accept"), 7560, 720);
    QFont acceptFace = boldFace(this);
    if (m_traits.acceptPointSize > 0)
        acceptFace.setPointSizeF(m_traits.acceptPointSize);
    cmdAccept->setFont(acceptFace);
    cmdQuery = button(this, "cmdQuery", QStringLiteral("&Query"), 6960, 1320);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 8280, 1320);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("Clea&r Screen"), 6960, 1800);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 8280, 1800);

    // Account information. The frames' rows start clear of the line the
    // style draws under each frame's caption; the payment rows stand a little
    // closer together to stay inside their frame.
    fraAccountInfo = make<QGroupBox>(this, "fraAccountInfo");
    fraAccountInfo->setTitle(QStringLiteral("Account Information"));
    fraAccountInfo->setFont(boldFace(this));
    place(fraAccountInfo, 240, 720, 6615, 1455);
    QWidget* f = fraAccountInfo;
    txtControl = labelledBox(f, "txtControl", "lblControl", QStringLiteral("Control #:"), 60, 1080, 300, 975, 8, &lblControl);
    txtBillNo = labelledBox(f, "txtBillNo", "lblBillNo", QStringLiteral("CT Bill #:"), 3600, 4560, 300, 735, 6, &lblBillNo);
    txtAdjNo = labelledBox(f, "txtAdjNo", "lblAdjNo", QStringLiteral("Adj #:"), 5355, 6120, 300, 375, 2, &lblAdjNo);
    if (m_traits.mapBox)
        txtMap = labelledBox(f, "txtMap", "lblMap", QStringLiteral("Map #:"), 60, 1080, 660, 2535, 0, &lblMap);
    txtSCBillNo = labelledBox(f, "txtSCBillNo", "lblSCBillNo", QStringLiteral("SC Bill #:"), 3600, 4560, 660, 735, 6, &lblSCBillNo);
    txtName = labelledBox(f, "txtName", "lblName", QStringLiteral("Name:"), 60, 1080, 1020, 3255, 50, &lblName);

    // Payment information
    fraPaymentInfo = make<QGroupBox>(this, "fraPaymentInfo");
    fraPaymentInfo->setTitle(QStringLiteral("Payment Information"));
    fraPaymentInfo->setFont(boldFace(this));
    place(fraPaymentInfo, 240, 2280, 9135, 1335);
    f = fraPaymentInfo;
    txtDate = labelledBox(f, "txtDate", "lblDateReceived", QStringLiteral("Date Received:"), 60, 1560, 300, 1095, 0, &lblDateReceived);
    txtChecknum = labelledBox(f, "txtChecknum", "lblCheckCash", QStringLiteral("Check #/ Cash:"), 2715, m_traits.checkLeft, 300,
                              m_traits.checkWidth, 0, &lblCheckCash);
    txtCDisbnum = labelledBox(f, "txtCDisbnum", "lblCDisbnum", QStringLiteral("County Distribution #:"), 6195, 8160, 300, 735, 0,
                              &lblCDisbnum);
    txtAmount = labelledBox(f, "txtAmount", "lblAmount", QStringLiteral("Amount:"), 60, 1560, 645, 1095, 0, &lblAmount);
    lblTendered = make<QLabel>(f, "lblTendered");
    lblTendered->setFrameStyle(QFrame::Box | QFrame::Plain);
    place(lblTendered, 2880, 645, 3255, 285);
    txtTDisbnum = labelledBox(f, "txtTDisbnum", "lblTDisbnum", QStringLiteral("Township Distribution #:"), 6195, 8160, 645, 735, 0,
                              &lblTDisbnum);
    txtPayor = labelledBox(f, "txtPayor", "lblPayor", QStringLiteral("Payor:"), 60, 1560, 990, 3255, 50, &lblPayor);
    txtSDisbnum = labelledBox(f, "txtSDisbnum", "lblSDisbnum", QStringLiteral("School Distribution #:"), 6195, 8160, 990, 735, 0,
                              &lblSDisbnum);

    fraAmounts = make<QGroupBox>(this, "fraAmounts");
    fraAmounts->setFont(boldFace(this));
    place(fraAmounts, 240, 3720, 9135, m_traits.amountsHeight);
    buildAmounts(fraAmounts);

    // Everything but the receipt number, the reason and the void date only shows.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e == txtRecnum || e == txtReason || e == txtVDate)
            continue;
        showOnly(e);
        if (e->parentWidget() == fraAmounts || e == txtAmount)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    formkit::tabOrder({txtRecnum, txtReason, txtVDate, cmdAccept, cmdQuery, cmdClearScreen, cmdPrintScreen, cmdExit});

    // A press on one of these buttons acts on the boxes as they stand;
    // decided from the focus change alone, so nothing stays set.
    const auto lookUp = [this] { txtRecnum_LostFocus(); };
    watchReceiptBoxes({this, txtRecnum, txtVDate, {cmdAccept, cmdClearScreen, cmdPrintScreen, cmdExit}, [this] { return m_busy > 0; },
                       [this] { return m_shown ? m_shown->receipt.text("Recnum") : QString(); }, lookUp, lookUp,
                       [this](bool onward) { txtVDate_LostFocus(onward); }});
    connect(cmdAccept, &QPushButton::clicked, this, &VoidReceiptWindow::cmdAccept_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &VoidReceiptWindow::cmdQuery_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &VoidReceiptWindow::cmdPrintScreen_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &VoidReceiptWindow::cmdClearScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &VoidReceiptWindow::cmdExit_Click);
}

void VoidReceiptWindow::formLoad()
{
    // A missing row reads as empty and leaves the designed captions.
    const db::Row municipality = taxbill::installationMunicipality();
    const QString word = taxbill::municipalityWord(municipality.text("BTFlag"));
    lblTDisbnum->setText((word.isEmpty() ? QStringLiteral("City") : word) + QStringLiteral(" Distribution #:"));
    captionAmounts(municipality);
    cmdAccept->setEnabled(false);
    cmdQuery->setEnabled(hasQuery());
    m_millfileRead = millage::savesSoFar();
}

// ---------------------------------------------------------------- receipt box

void VoidReceiptWindow::takeScannedReceipt(const QString& recnum)
{
    {
        // Twelve characters would start the box's own rule; the look-up runs once, below.
        Busy busy(m_busy);
        txtRecnum->setText(recnum);
    }
    txtRecnum_LostFocus();
    // A receipt handed over is shown with today's void date: Accept is open
    // at once, whatever the void date box held before.
    applyAcceptRule();
}

void VoidReceiptWindow::txtRecnum_LostFocus()
{
    if (m_busy || txtRecnum->text().trimmed().isEmpty())
        return;
    Busy busy(m_busy);
    if (m_millfileRead != millage::savesSoFar())
        formLoad();   // the captions and boxes as a millage window saved them
    // The receipt shown goes before the look-up of another number says
    // anything: behind its boxes stands that number alone, never beside the
    // account and payment of the receipt before.
    if (!m_shown || m_shown->receipt.text("Recnum") != txtRecnum->text())
        clearShownReceipt();
    const taxbill::VoidLookup found = taxbill::lookUpReceiptForVoid(txtRecnum->text(), shared().gTaxYear.text(), m_traits.kind);
    switch (tellVoidLookup(found, m_traits.voidWording)) {
    case VoidStep::Clear:
        cmdClearScreen_Click();
        return;
    case VoidStep::Close:
        m_shown.reset();
        QTimer::singleShot(0, this, [this] { frmTaxCollector::closeChild(this); });
        return;
    case VoidStep::Show:
        break;
    }
    if (!found.master)
        ui::warn(QStringLiteral("The bill of this receipt is not on file. Voiding the receipt will change no bill."), kTitle);
    showReceipt(found);
}

void VoidReceiptWindow::showReceipt(const taxbill::VoidLookup& found)
{
    const db::Row& r = found.receipt;
    txtControl->setText(r.text("Control"));
    txtBillNo->setText(r.text("BillNo"));
    txtSCBillNo->setText(r.text("SCBillNo"));
    txtAdjNo->setText(QString::number(r.integer("AdjNo")));
    if (txtMap)
        txtMap->setText(r.text("Map"));
    txtName->setText(r.text("Name"));
    txtDate->setText(FormatDate(r.date("RDate")));
    txtCDisbnum->setText(r.text("CDisbNum"));
    txtTDisbnum->setText(r.text("TDisbNum"));
    txtSDisbnum->setText(r.text("SDisbNum"));
    txtPayor->setText(r.text("Payor"));
    txtChecknum->setText(r.text("Checknum"));
    // A receipt without an over- or underpayment shows no line of the one before it.
    lblTendered->setText(tenderedLine(r.money("Overage")));
    showAmounts(r);

    m_shown = found;
    if (m_traits.acceptOpensOnLookUp) {
        txtVDate->setText(FormatDate(Clock::today()));
        cmdAccept->setEnabled(true);
    } else {
        // The rule is applied before today's date is written: after a look-up
        // on an empty void date, Accept opens once the void date box is left.
        applyAcceptRule();
        txtVDate->setText(FormatDate(Clock::today()));
    }
    if (!fromQuery())
        txtReason->setFocus();
}

void VoidReceiptWindow::applyAcceptRule()
{
    // Accept stays with a receipt that a complete look-up has shown.
    cmdAccept->setEnabled(m_shown && !txtRecnum->text().trimmed().isEmpty() && !txtVDate->text().trimmed().isEmpty());
}

// ---------------------------------------------------------------- commands

void VoidReceiptWindow::clearShownReceipt()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e != txtRecnum && e != txtReason && e != txtVDate)
            e->clear();
    lblTendered->clear();
    m_shown.reset();
    cmdAccept->setEnabled(false);
}

void VoidReceiptWindow::cmdClearScreen_Click()
{
    Busy busy(m_busy);
    clearShownReceipt();
    for (QLineEdit* e : {txtRecnum, txtReason, txtVDate})
        e->clear();
    if (!fromQuery())
        txtRecnum->setFocus();
}

QDate VoidReceiptWindow::creditedOn() const { return m_shown ? m_shown->receipt.date("RDate") : QDate(); }

void VoidReceiptWindow::txtVDate_LostFocus(bool onward)
{
    if (m_busy)
        return;
    Busy busy(m_busy);
    if (const std::optional<QString> refused = voidDateRefusal(txtVDate->text(), creditedOn())) {
        // Left backwards, the date waits for Accept's check.
        if (!onward)
            return;
        ui::warn(*refused, kTitle);
        txtVDate->setFocus();
        return;
    }
    if (m_traits.rewritesVoidDate)
        txtVDate->setText(FormatDate(*ParseDate(txtVDate->text())));
    applyAcceptRule();
}

void VoidReceiptWindow::cmdAccept_Click()
{
    if (!m_shown || m_busy)
        return;
    // A number changed since its look-up (Accept pressed straight from the
    // box) is looked up first: only the receipt shown is voided.
    if (m_shown->receipt.text("Recnum") != txtRecnum->text()) {
        txtRecnum_LostFocus();
        return;
    }
    Busy busy(m_busy);
    if (acceptVoid(m_traits.kind, m_shown->receipt.text("Recnum"), creditedOn(), txtReason, txtVDate, [this] { refreshQuery(); }))
        cmdClearScreen_Click();
}

void VoidReceiptWindow::cmdQuery_Click()
{
    Busy busy(m_busy);
    if (hasQuery())
        openQuery();
}

void VoidReceiptWindow::cmdPrintScreen_Click()
{
    Busy busy(m_busy);
    printing::printScreen(this);
}

void VoidReceiptWindow::cmdExit_Click() { frmTaxCollector::closeChild(this); }

// Opening the window gives it the focus; the box the collector starts in takes it.
void VoidReceiptWindow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    txtRecnum->setFocus();
}

} // namespace taxforms::receiptui

#include "percapita/frmPCVoidReceipt.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "percapita/PCAmountsDue.h"
#include "percapita/PCReceiptPage.h"
#include "platform/Messages.h"
#include "platform/PrintScreen.h"
#include "realestate/Installation.h"
#include "realestate/PayText.h"
#include "realestate/PaymentForm.h"
#include "realestate/ReceiptLayout.h"
#include "realestate/ReceiptWindows.h"
#include "settings/MillageSheets.h"
#include "shell/frmTaxCollector.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace re::receiptui;
using re::paymentui::Busy;

std::function<void()> frmPCVoidReceipt::s_openQuery;
std::function<void()> frmPCVoidReceipt::s_refreshQuery;

namespace {

const QString kTitle = QStringLiteral("Void Receipt");

} // namespace

// The receipt boxes' watch calls into this window; it stops before the
// window's own parts are gone.
frmPCVoidReceipt::~frmPCVoidReceipt() { stopWatchingReceiptBoxes(this); }

frmPCVoidReceipt::frmPCVoidReceipt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPCVoidReceipt"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setOuterSize(this, 9735, 6950);
    buildControls();
    formLoad();
}

void frmPCVoidReceipt::buildControls()
{
    Busy busy(m_busy);
    txtRecnum = labelledBox(this, "txtRecnum", "lblRecnum", QStringLiteral("Receipt #:"), 120, 1200, 240, 1335, 12, &lblRecnum);
    txtReason = labelledBox(this, "txtReason", "lblReason", QStringLiteral("Reason:"), 2595, 3360, 240, 3255, 50, &lblReason);
    txtVDate = labelledBox(this, "txtVDate", "lblVDate", QStringLiteral("Void Date:"), 6675, 7920, 240, 1095, 10, &lblVDate);

    cmdAccept = button(this, "cmdAccept", QStringLiteral("&Accept"), 7560, 720);
    cmdAccept->setFont(boldFace(this));
    cmdQuery = button(this, "cmdQuery", QStringLiteral("&Query"), 6960, 1320);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 8280, 1320);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("Clea&r Screen"), 6960, 1800);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 8280, 1800);

    // Account information
    fraAccountInfo = make<QGroupBox>(this, "fraAccountInfo");
    fraAccountInfo->setTitle(QStringLiteral("Account Information"));
    fraAccountInfo->setFont(boldFace(this));
    place(fraAccountInfo, 240, 720, 6615, 1455);
    QWidget* f = fraAccountInfo;
    txtControl = labelledBox(f, "txtControl", "lblControl", QStringLiteral("Control #:"), 60, 1080, 240, 975, 8);
    txtBillNo = labelledBox(f, "txtBillNo", "lblBillNo", QStringLiteral("CT Bill #:"), 3600, 4560, 240, 735, 6);
    txtAdjNo = labelledBox(f, "txtAdjNo", "lblAdjNo", QStringLiteral("Adj #:"), 5355, 6120, 240, 375, 2);
    txtSCBillNo = labelledBox(f, "txtSCBillNo", "lblSCBillNo", QStringLiteral("SC Bill #:"), 3600, 4560, 600, 735, 6);
    txtName = labelledBox(f, "txtName", "lblName", QStringLiteral("Name:"), 60, 1080, 960, 3255, 50);

    // Payment information
    fraPaymentInfo = make<QGroupBox>(this, "fraPaymentInfo");
    fraPaymentInfo->setTitle(QStringLiteral("Payment Information"));
    fraPaymentInfo->setFont(boldFace(this));
    place(fraPaymentInfo, 240, 2280, 9135, 1335);
    f = fraPaymentInfo;
    txtDate = labelledBox(f, "txtDate", "lblDateReceived", QStringLiteral("Date Received:"), 60, 1560, 240, 1095);
    txtChecknum = labelledBox(f, "txtChecknum", "lblCheckCash", QStringLiteral("Check #/ Cash:"), 2715, 4080, 240, 2055);
    txtCDisbnum = labelledBox(f, "txtCDisbnum", "lblCDisbnum", QStringLiteral("County Distribution #:"), 6195, 8160, 240, 735, 0,
                              &lblCDisbnum);
    txtAmount = labelledBox(f, "txtAmount", "lblAmount", QStringLiteral("Amount:"), 60, 1560, 600, 1095);
    lblTendered = make<QLabel>(f, "lblTendered");
    lblTendered->setFrameStyle(QFrame::Box | QFrame::Plain);
    place(lblTendered, 2880, 600, 3255, 285);
    txtTDisbnum = labelledBox(f, "txtTDisbnum", "lblTDisbnum", QStringLiteral("Township Distribution #:"), 6195, 8160, 600, 735, 0,
                              &lblTDisbnum);
    txtPayor = labelledBox(f, "txtPayor", "lblPayor", QStringLiteral("Payor:"), 60, 1560, 960, 3255, 50);
    txtSDisbnum = labelledBox(f, "txtSDisbnum", "lblSDisbnum", QStringLiteral("School Distribution #:"), 6195, 8160, 960, 735, 0,
                              &lblSDisbnum);

    // Amounts, a column a body
    fraAmounts = make<QGroupBox>(this, "fraAmounts");
    fraAmounts->setFont(boldFace(this));
    place(fraAmounts, 240, 3720, 9135, 2700);
    f = fraAmounts;
    label(f, "lblCounty", QStringLiteral("County"), 1200, 180, 1575, Qt::AlignCenter);
    label(f, "lblTwp", QStringLiteral("Twp / Borough / City"), 4200, 180, 1575, Qt::AlignCenter);
    label(f, "lblSchool", QStringLiteral("School"), 7200, 180, 1575, Qt::AlignCenter);
    txtCPerCapita = labelledBox(f, "txtCPerCapita", "lblCPerCapita", QStringLiteral("Per Capita:"), 60, 1200, 540, 1575, 0, &lblCPerCapita);
    txtCOccupation = labelledBox(f, "txtCOccupation", "lblCOccuPation", QStringLiteral("Occupation:"), 60, 1200, 900, 1575, 0,
                                 &lblCOccuPation);
    txtCTotal = labelledBox(f, "txtCTotal", "lblCTotal", QStringLiteral("Tot County:"), 60, 1200, 1800, 1575);
    txtTPerCapita = labelledBox(f, "txtTPerCapita", "lblTPerCapita", QStringLiteral("Per Capita:"), 2835, 4200, 540, 1575, 0,
                                &lblTPerCapita);
    txtTPerCapita2 = labelledBox(f, "txtTPerCapita2", "lblTPerCapita2", QStringLiteral("Per Capita 2:"), 2835, 4200, 900, 1575, 0,
                                 &lblTPerCapita2);
    txtTOccupation = labelledBox(f, "txtTOccupation", "lblTOccupation", QStringLiteral("Occupation:"), 2835, 4200, 1260, 1575, 0,
                                 &lblTOccupation);
    txtTTotal = labelledBox(f, "txtTTotal", "lblTTotal", QStringLiteral("Tot T/B/C:"), 2835, 4200, 1800, 1575);
    txtTotal = labelledBox(f, "txtTotal", "lblTotal", QStringLiteral("Grand Total:"), 2835, 4200, 2220, 1575);
    txtSPerCapita = labelledBox(f, "txtSPerCapita", "lblSPerCapita", QStringLiteral("Per Capita:"), 5835, 7200, 540, 1575, 0,
                                &lblSPerCapita);
    txtSOccupation = labelledBox(f, "txtSOccupation", "lblSOccupation", QStringLiteral("Occupation:"), 5835, 7200, 900, 1575, 0,
                                 &lblSOccupation);
    txtSTotal = labelledBox(f, "txtSTotal", "lblSTotal", QStringLiteral("Tot School:"), 5835, 7200, 1800, 1575);

    // Everything but the receipt number, the reason and the void date only shows.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e == txtRecnum || e == txtReason || e == txtVDate)
            continue;
        showOnly(e);
        if (e->parentWidget() == fraAmounts || e == txtAmount)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    setTabOrder(txtRecnum, txtReason);
    setTabOrder(txtReason, txtVDate);
    setTabOrder(txtVDate, cmdAccept);
    setTabOrder(cmdAccept, cmdClearScreen);
    setTabOrder(cmdClearScreen, cmdPrintScreen);
    setTabOrder(cmdPrintScreen, cmdExit);
    setTabOrder(cmdExit, cmdQuery);

    enterPressesButtons(this);
    // A press on one of these buttons acts on the boxes as they stand;
    // decided from the focus change alone, so nothing stays set.
    const auto lookUp = [this] { txtRecnum_LostFocus(); };
    watchReceiptBoxes({this, txtRecnum, txtVDate, {cmdAccept, cmdClearScreen, cmdPrintScreen, cmdExit}, [this] { return m_busy > 0; },
                       [this] { return m_shown ? m_shown->receipt.text("Recnum") : QString(); }, lookUp, lookUp,
                       [this] { txtVDate_LostFocus(); }});
    connect(cmdAccept, &QPushButton::clicked, this, &frmPCVoidReceipt::cmdAccept_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmPCVoidReceipt::cmdQuery_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmPCVoidReceipt::cmdPrintScreen_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmPCVoidReceipt::cmdClearScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPCVoidReceipt::cmdExit_Click);
}

void frmPCVoidReceipt::formLoad()
{
    // The county's boxes by its per capita and occupation rates (SPC, SMO),
    // the others by the district's; a hidden box is still filled and counted.
    const db::Row municipality = re::installationMunicipality();
    const pc::Levied levied = pc::leviedColumns(re::countyMillfileRow(), re::districtMillfileRow(municipality));
    const std::array<std::pair<QLabel*, QLineEdit*>, 7> pairs{{{lblCPerCapita, txtCPerCapita}, {lblCOccuPation, txtCOccupation},
                                                               {lblTPerCapita, txtTPerCapita}, {lblTPerCapita2, txtTPerCapita2},
                                                               {lblTOccupation, txtTOccupation}, {lblSPerCapita, txtSPerCapita},
                                                               {lblSOccupation, txtSOccupation}}};
    for (int c = 0; c < 7; ++c) {
        pairs[c].first->setVisible(levied.column[c]);
        pairs[c].second->setVisible(levied.column[c]);
    }
    const QString word = re::municipalityWord(municipality.text("BTFlag"));
    lblTDisbnum->setText((word.isEmpty() ? QStringLiteral("City") : word) + QStringLiteral(" Distribution #:"));
    cmdAccept->setEnabled(false);
    cmdQuery->setEnabled(static_cast<bool>(s_openQuery));
    m_millfileRead = millage::savesSoFar();
}

// ---------------------------------------------------------------- receipt box

void frmPCVoidReceipt::takeScannedReceipt(const QString& recnum)
{
    {
        // Twelve characters would start the box's own rule; the look-up runs once, below.
        Busy busy(m_busy);
        txtRecnum->setText(recnum);
    }
    txtRecnum_LostFocus();
}

void frmPCVoidReceipt::txtRecnum_LostFocus()
{
    if (m_busy || txtRecnum->text().trimmed().isEmpty())
        return;
    Busy busy(m_busy);
    if (m_millfileRead != millage::savesSoFar())
        formLoad();   // the boxes shown by the rates a millage window saved
    const re::VoidLookup found = re::lookUpReceiptForVoid(txtRecnum->text(), shared().gTaxYear.text(), TaxKind::PerCapita);
    switch (tellVoidLookup(found, false)) {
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

void frmPCVoidReceipt::showReceipt(const re::VoidLookup& found)
{
    const db::Row& r = found.receipt;
    txtControl->setText(r.text("Control"));
    txtBillNo->setText(r.text("BillNo"));
    txtSCBillNo->setText(r.text("SCBillNo"));
    txtAdjNo->setText(QString::number(r.integer("AdjNo")));
    txtName->setText(r.text("Name"));
    txtDate->setText(FormatDate(r.date("RDate")));
    txtCDisbnum->setText(r.text("CDisbNum"));
    txtTDisbnum->setText(r.text("TDisbNum"));
    txtSDisbnum->setText(r.text("SDisbNum"));
    txtPayor->setText(r.text("Payor"));
    txtChecknum->setText(r.text("Checknum"));

    const pc::Columns paid = pc::receiptColumnAmounts(r);
    const Money overage = r.money("Overage");
    const re::BodyTotals totals = pc::bodyTotals(paid);
    txtAmount->setText(re::dollars(totals.grand() + overage));
    // A receipt without an over- or underpayment shows no line of the one before it.
    lblTendered->setText(tenderedLine(overage));
    const std::array<QLineEdit*, 7> boxes{txtCPerCapita, txtCOccupation, txtTPerCapita, txtTPerCapita2,
                                          txtTOccupation, txtSPerCapita, txtSOccupation};
    for (int c = 0; c < 7; ++c)
        boxes[c]->setText(re::dollars(paid[c]));
    txtCTotal->setText(re::dollars(totals.county));
    txtTTotal->setText(re::dollars(totals.twp));
    txtSTotal->setText(re::dollars(totals.school));
    txtTotal->setText(re::dollars(totals.grand()));

    m_shown = found;
    // The rule is applied before today's date is written: after a look-up on
    // an empty void date, Accept opens once the void date box is left.
    applyAcceptRule();
    txtVDate->setText(FormatDate(Clock::today()));
    txtReason->setFocus();
}

void frmPCVoidReceipt::applyAcceptRule()
{
    cmdAccept->setEnabled(m_shown && !txtRecnum->text().trimmed().isEmpty() && !txtVDate->text().trimmed().isEmpty());
}

// ---------------------------------------------------------------- commands

void frmPCVoidReceipt::cmdClearScreen_Click()
{
    Busy busy(m_busy);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    lblTendered->clear();
    m_shown.reset();
    cmdAccept->setEnabled(false);
    txtRecnum->setFocus();
}

void frmPCVoidReceipt::txtVDate_LostFocus()
{
    if (m_busy)
        return;
    Busy busy(m_busy);
    const std::optional<QDate> date = ParseDate(txtVDate->text());
    if (!date) {
        ui::warn(QStringLiteral("Invalid Date Voided"), kTitle);
        txtVDate->setFocus();
        return;
    }
    txtVDate->setText(FormatDate(*date));
    applyAcceptRule();
}

void frmPCVoidReceipt::cmdAccept_Click()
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
    const auto refresh = [] {
        if (shared().gPCQueryReceiptsOpen && s_refreshQuery)
            s_refreshQuery();
    };
    if (acceptVoid(TaxKind::PerCapita, m_shown->receipt.text("Recnum"), txtReason, txtVDate, refresh))
        cmdClearScreen_Click();
}

void frmPCVoidReceipt::cmdQuery_Click()
{
    Busy busy(m_busy);
    if (s_openQuery)
        s_openQuery();
}

void frmPCVoidReceipt::cmdPrintScreen_Click()
{
    Busy busy(m_busy);
    printing::printScreen(this);
}

void frmPCVoidReceipt::cmdExit_Click() { frmTaxCollector::closeChild(this); }

// Opening the window gives it the focus; the box the collector starts in takes it.
void frmPCVoidReceipt::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    txtRecnum->setFocus();
}

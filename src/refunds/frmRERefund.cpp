/*
 * Shares one receipt's refund among payees and writes a row for each as it is applied.
 * openRefundWindow puts the receipt number and amount into the shared state before it builds the
 * window, whose constructor loads the amount and the payor from there and from the source. Each
 * Apply checks the entry, stores the row, then lowers the amount left, and the window closes by
 * itself when that reaches zero. Until then reject refuses to close it. finishUnfinishedRefunds
 * reopens the same window for receipts whose refund was interrupted.
 */
#include "refunds/frmRERefund.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "core/Windows1252.h"
#include "db/CurrentValues.h"
#include "db/Db.h"
#include "platform/Messages.h"
#include "refunds/UnfinishedRefunds.h"
#include "refunds/frmPCRefund.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/HandlerWait.h"
#include "shell/ShowOnlyBox.h"
#include "shell/StateBox.h"
#include "shell/TypingLimit.h"
#include "taxbill/PayText.h"
#include "taxbill/RefundRows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace formkit;

namespace {
const QString kEnterAmount = QStringLiteral("Enter Refund Amount");
const QString kApplyTitle = QStringLiteral("Apply Refund");

// Disabling does more than block typing: the font loop in the constructor recognises the frame's
// show-only box by it.
QLineEdit* readOnly(QLineEdit* e)
{
    e->setEnabled(false);
    e->setFont(designFace(true));
    shell::showFromStart(e);
    return e;
}
} // namespace

frmRERefund::frmRERefund(const RefundSource& source, QWidget* parent) : frmRERefund(TaxKind::RealEstate, source, parent) {}

// Builds both kinds of window and loads the first payee. The shared refund amount must be set
// beforehand, because it is read here once and becomes the starting balance.
frmRERefund::frmRERefund(TaxKind kind, const RefundSource& source, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_kind(kind), m_source(source)
{
    const bool perCapita = kind == TaxKind::PerCapita;
    // The per capita twin's payee and reason boxes take 30 characters, its bill box 20.
    const int payeeLimit = perCapita ? 30 : 50;
    setObjectName(perCapita ? QStringLiteral("frmPCRefund") : QStringLiteral("frmRERefund"));
    setWindowTitle(perCapita ? QStringLiteral("Apply Per Capita Refunds") : QStringLiteral("Apply Refunds"));
    setModal(true);
    // No Exit or Cancel button: Esc closes nothing.
    shell::buttonKeys(this, nullptr, nullptr);
    setFont(designFace());
    setFixedSize(shell::clientSizeForOuter(9720, 5970));
    shell::centreOverMain(this, 9720, 5970, 390);

    lblControl = label(this, "lblControl", QStringLiteral("Control #:"), 480, 240, 735, 255);
    txtControl = readOnly(edit(this, "txtControl", 1320, 240, 975, 285, 8));
    lblMap = label(this, "lblMap", QStringLiteral("Map #:"), 2520, 240, 615, 255, Qt::AlignLeft | Qt::AlignVCenter);
    txtMap = readOnly(edit(this, "txtMap", 3120, 240, 2535));
    const int shift = perCapita ? 240 : 0;   // the per capita bill and Adj # boxes stand further right
    lblBillNo = label(this, "lblBillNo", QStringLiteral("Bill #:"), 6000 + shift, 240, 495, 255);
    txtBillNo = readOnly(edit(this, "txtBillNo", 6600 + shift, 240, 855, 285, perCapita ? 20 : 6));
    lblAdjNo = label(this, "lblAdjNo", QStringLiteral("Adj #:"), 7680 + shift, 240, 495, 255);
    txtAdjNo = readOnly(edit(this, "txtAdjNo", 8280 + shift, 240, 375, 285, 2));
    // The map box is hidden for per capita, not left out, so txtMap is never null here and the
    // stored row can take its text for either kind.
    lblMap->setVisible(!perCapita);
    txtMap->setVisible(!perCapita);
    for (QLineEdit* e : {txtControl, txtBillNo, txtAdjNo})
        e->setToolTip(QStringLiteral("Enter Control #"));
    txtMap->setToolTip(QStringLiteral("Enter Map #3"));
    lblRecnum = label(this, "lblRecnum", QStringLiteral("Receipt #:"), 360, 720, 855, 255);
    txtRecnum = edit(this, "txtRecnum", 1320, 720, 1695);
    lblRecnum->hide();
    txtRecnum->hide();

    fraRefundInfo = make<QGroupBox>(this, "fraRefundInfo");
    fraRefundInfo->setTitle(QStringLiteral("&Refund Information"));
    {
        QFont bold = designFace(true);
        // This bold font is meant for the frame's title, but Qt passes it on to the children; the
        // loop after the last child sets their fonts again.
        fraRefundInfo->setFont(bold);
    }
    place(fraRefundInfo, 120, 1440, 9375, 3855);
    QWidget* f = fraRefundInfo;
    lblRefund = label(f, "lblRefund", QStringLiteral("Refund Amount:"), 360, 480, 1320, 195);
    txtRefund = edit(f, "txtRefund", 1800, 480, 1215);
    txtRefund->setAlignment(Qt::AlignRight);
    shell::typeAmountsOnly(txtRefund);
    lblRefundLeft = label(f, "lblRefundLeft", QStringLiteral("Refund Amount Left To Be Distributed:"), 3360, 360, 1560, 435);
    lblRefundLeft->setWordWrap(true);
    txtRefundLeft = readOnly(edit(f, "txtRefundLeft", 5040, 480, 1215));
    txtRefundLeft->setAlignment(Qt::AlignRight);
    cmdDisplayOwnersAddress = make<WrapButton>(f, "cmdDisplayOwnersAddress");
    cmdDisplayOwnersAddress->setText(perCapita ? QStringLiteral("Display Account Address") : QStringLiteral("Display Owner's Address"));
    place(cmdDisplayOwnersAddress, 7080, 360, 1095, 735);
    lblName = label(f, "lblName", QStringLiteral("Name:"), 1680, 1200, 660, 255);
    txtName = edit(f, "txtName", 2400, 1200, 3255, 285, payeeLimit);
    lblAddr1 = label(f, "lblAddr1", QStringLiteral("Address 1:"), 1440, 1560, 900, 255);
    txtAddr1 = edit(f, "txtAddr1", 2400, 1560, 3255, 285, payeeLimit);
    lblAddr2 = label(f, "lblAddr2", QStringLiteral("Address 2:"), 1440, 1920, 900, 255);
    txtAddr2 = edit(f, "txtAddr2", 2400, 1920, 3255, 285, payeeLimit);
    lblCity = label(f, "lblCity", QStringLiteral("City:"), 1920, 2280, 420, 255);
    txtCity = edit(f, "txtCity", 2400, 2280, 2535, 285, 25);
    lblState = label(f, "lblState", QStringLiteral("State:"), 1800, 2640, 540, 255);
    cboState = make<QComboBox>(f, "cboState");
    shell::stateBox(cboState);
    place(cboState, 2400, 2640, 615, 315);
    lblZipCode = label(f, "lblZipCode", QStringLiteral("Zipcode:"), 3000, 2640, 780, 255);
    txtZipCode = edit(f, "txtZipCode", 3840, 2640, 735, 285, 5);
    lblZipDash = label(f, "lblZipDash", QStringLiteral("-"), 4560, 2640, 120, 255, Qt::AlignCenter);
    txtZipCode2 = edit(f, "txtZipCode2", 4680, 2640, 615, 285, 4);
    for (QLineEdit* zip : {txtZipCode, txtZipCode2})
        shell::typeDigitsOnly(zip);
    cmdApplyRefund = make<QPushButton>(f, "cmdApplyRefund");
    cmdApplyRefund->setText(QStringLiteral("APPLY REFUND"));
    place(cmdApplyRefund, 6600, 1920, 2055, 735);
    lblDesc1 = label(f, "lblDesc1", QStringLiteral("Reason for Refund:"), 840, 3360, 1500, 255);
    txtDesc1 = edit(f, "txtDesc1", 2400, 3360, 3255, 285, payeeLimit);
    // Must run after the frame's children have been made. Bold stays with the disabled line edits
    // directly in the frame, which means the amount left. The parent test leaves out line edits
    // nested deeper, such as the one inside the state box.
    for (QWidget* w : f->findChildren<QWidget*>())
        w->setFont(w->parentWidget() == f && qobject_cast<QLineEdit*>(w) && !w->isEnabled() ? designFace(true) : designFace());
    txtName->setToolTip(QStringLiteral("Enter Name"));
    txtAddr1->setToolTip(QStringLiteral("Enter Address Line 1"));
    txtAddr2->setToolTip(QStringLiteral("Enter Address Line 2"));
    txtCity->setToolTip(QStringLiteral("Enter City"));
    cboState->setToolTip(QStringLiteral("Enter State"));
    txtZipCode->setToolTip(QStringLiteral("Enter Zip Code"));
    txtZipCode2->setToolTip(QStringLiteral("Enter Zip Code Extension"));

    if (perCapita) {
        // Form, frame and labels in light cyan.
        const QColor cyan(192, 255, 255);
        // The labels are collected by search, so this has to follow their creation; a label added
        // later would keep the normal colour.
        QList<QWidget*> coloured{this, fraRefundInfo};
        for (QLabel* l : findChildren<QLabel*>())
            coloured << l;
        for (QWidget* w : coloured) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, cyan);
            w->setPalette(p);
            // A label does not paint its own background by default, so the palette colour would
            // not show without this.
            w->setAutoFillBackground(true);
        }
    }

    // No default button: Enter in a box does not apply the refund.
    for (QPushButton* b : {cmdDisplayOwnersAddress, cmdApplyRefund}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, so clearing the
        // default flag alone would not be enough.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The reason is typed in screen order after the address, before the
    // buttons: a reason typed on past the ZIP code must not land on a button.
    tabOrder({txtRefund, txtName, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2, txtDesc1,
              cmdDisplayOwnersAddress, cmdApplyRefund});

    connect(cmdApplyRefund, &QPushButton::clicked, this, &frmRERefund::cmdApplyRefund_Click);
    connect(cmdDisplayOwnersAddress, &QPushButton::clicked, this, &frmRERefund::cmdDisplayOwnersAddress_Click);

    // Load.
    for (const db::Row& r : db::select(QStringLiteral("SELECT State FROM tbl_States")))
        cboState->addItem(r.text("State"));
    txtControl->setText(m_source.control);
    txtMap->setText(m_source.map);
    txtBillNo->setText(m_source.billNo);
    // A blank adjustment number is shown as 0, which is also what toInt makes of a blank when the
    // row is stored.
    txtAdjNo->setText(m_source.adjNo.trimmed().isEmpty() ? QStringLiteral("0") : m_source.adjNo);
    const QString amount = taxbill::dollars(shared().gRefundAmount);
    txtRefundLeft->setText(amount);
    // The amount to apply starts as the whole balance, so a refund to a single payee needs no
    // typing here; to split it, the collector lowers this amount.
    txtRefund->setText(amount);
    fillPayee(m_source.payor);
    // Adding items to an empty combo box selects the first one. Clearing that selection also
    // clears the edit text fillPayee has just set, so the state is put in again afterwards.
    cboState->setCurrentIndex(-1);
    cboState->setEditText(m_source.payor.state);
    // New rows are numbered on from here: with 2 as the last stored id the next payee gets 3, and
    // a fresh refund starts at 1.
    m_rowCounter = m_source.lastRowId;
    txtRefund->setFocus();
}

// Overwrites the name and all address boxes, so an empty block clears them. The amount and the
// reason are left alone. The state goes in as edit text and need not match an item of the list.
void frmRERefund::fillPayee(const RefundSource::Block& b)
{
    txtName->setText(b.name);
    txtAddr1->setText(b.addr1);
    txtAddr2->setText(b.addr2);
    txtCity->setText(b.city);
    cboState->setEditText(b.state);
    txtZipCode->setText(b.zip);
    txtZipCode2->setText(b.zip2);
}

// Replaces whatever payee was typed; the amount and the reason stay.
void frmRERefund::cmdDisplayOwnersAddress_Click() { fillPayee(m_source.owner); }

void frmRERefund::sayWhatIsLeft()
{
    ui::msg(QStringLiteral("There is still ") + txtRefundLeft->text() + QStringLiteral(" left to refund. Please continue."),
            ui::Buttons::Ok, ui::Icon::None, kApplyTitle);
}

// QDialog sends the title bar's close button here as well as Esc, so this one override keeps the
// collector from leaving while part of the refund is unpaid.
void frmRERefund::reject()
{
    // Text that does not parse counts as nothing left, so it would let the window close.
    if (!ParseAmount(txtRefundLeft->text()).value_or(Money()).isZero()) {
        sayWhatIsLeft();
        txtRefund->setFocus();
        return;
    }
    QDialog::reject();
}

// Applies one payee. The checks run before anything is written, and each failed one puts the focus
// in the box to correct. Only after the row is stored do the counter and the balance move, so a
// failed write leaves the window as it was.
void frmRERefund::cmdApplyRefund_Click()
{
    const auto amount = ParseAmount(txtRefund->text());
    if (!amount) {
        // The refusal text is used without a test, so AmountEntryRefusal must return one for any
        // entry that ParseAmount turns down.
        ui::msg(*AmountEntryRefusal(txtRefund->text(), QStringLiteral("Invalid Refund Amount")), ui::Buttons::Ok,
                ui::Icon::Warning, kEnterAmount);
        txtRefund->setFocus();
        return;
    }
    // The box itself holds the running balance; no member keeps a second copy, so whatever changes
    // its text changes what may still be refunded.
    const Money left = ParseAmount(txtRefundLeft->text()).value_or(Money());
    // The amount may equal what is left but not exceed it: with 40.00 left, 40.00 finishes the
    // refund and 40.01 is refused.
    const taxbill::RefundAmountCheck check = taxbill::checkRefundAmount(*amount, left);
    if (check == taxbill::RefundAmountCheck::MoreThanLeft) {
        ui::msg(QStringLiteral("Refund Amount Cannot Be Greater Than Amount Left To Refund"), ui::Buttons::Ok, ui::Icon::Warning, kEnterAmount);
        txtRefund->setFocus();
        return;
    }
    if (check == taxbill::RefundAmountCheck::NotPositive) {
        ui::msg(QStringLiteral("Refund Amount Must Be Greater Than Zero"), ui::Buttons::Ok, ui::Icon::Warning, kEnterAmount);
        txtRefund->setFocus();
        return;
    }
    if (txtDesc1->text().trimmed().isEmpty()) {
        ui::msg(QStringLiteral("Reason for refund must be specified"), ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("Enter Reason For Refund"));
        txtDesc1->setFocus();
        return;
    }

    taxbill::RefundRow row;
    // The bill's key as the payment took it from the bill, not the box's copy.
    row.control = m_source.control;
    // The bill number as the payment window holds it, in the column of its kind.
    const taxbill::BillNumberColumns bill = taxbill::billNumberColumns(m_source.billNo, m_source.countyBill);
    // countyBill decides which of the two columns gets the number, so a school bill's refund is
    // found again under SCBillNo.
    row.billNo = bill.billNo;
    row.scBillNo = bill.scBillNo;
    row.adjNo = txtAdjNo->text().trimmed().toInt();
    // The receipt number comes from the shared state set by openRefundWindow; the hidden receipt
    // box is not filled in this window.
    row.recnum = shared().gRefundRecnum.text();
    // The counter itself moves only after the row is stored, so trying again after a failure uses
    // the same number and leaves no gap.
    row.recnumId = m_rowCounter + 1;
    row.map = txtMap->text();
    row.name = txtName->text();
    row.addr1 = txtAddr1->text();
    row.addr2 = txtAddr2->text();
    row.city = txtCity->text();
    row.state = cboState->currentText();
    row.zip = txtZipCode->text();
    row.zip2 = txtZipCode2->text();
    row.reason = txtDesc1->text();
    row.refund = *amount;
    // A new row starts with the tax year's undistributed key; it gets a real distribution number
    // later, when refunds are distributed.
    row.disbNum = taxbill::undistributedKey(shared().gTaxYear.text());
    row.recorded = Clock::today();

    // Each payee's row goes in as it is applied, so a payee the window has
    // taken stays whatever happens to the program before the last one.
    try {
        // From here on the payee counts as paid out: if the program stops now, unfinishedRefunds
        // subtracts this row and offers only the rest.
        taxbill::storeRefund(m_kind, row);
    } catch (const db::Error&) {
        // This payee's boxes stay as typed, so the refund can be applied again.
        ui::msg(QStringLiteral("The refund could not be recorded in the tax database, so nothing was written for this payee. "
                               "Press APPLY REFUND to try again."),
                ui::Buttons::Ok, ui::Icon::Critical, kApplyTitle);
        txtRefund->setFocus();
        return;
    }
    ++m_rowCounter;
    // With 100.00 left and 60.00 applied, the box now reads 40.00, and the next Apply checks
    // against that.
    const QString stillLeftText = taxbill::dollars(taxbill::refundLeftAfter(left, *amount));
    txtRefundLeft->setText(stillLeftText);
    // The test reads back the displayed text as reject does, so both agree on when the refund is
    // finished.
    if (!ParseAmount(stillLeftText).value_or(Money()).isZero()) {
        // Per capita announces the remainder after each payee; for real estate the cleared boxes
        // and the new balance are the sign to continue.
        if (m_kind == TaxKind::PerCapita)
            sayWhatIsLeft();
        txtRefund->clear();
        // An empty block clears the payee, so the next one is not stored under the previous name
        // by mistake. The owner's address can still be brought in with its button.
        fillPayee({});
        txtDesc1->clear();
        txtRefund->setFocus();
        return;
    }
    ui::msg(QStringLiteral("The total amount of the refund has been applied."), ui::Buttons::Ok, ui::Icon::None, kApplyTitle);
    // accept does not go through reject, so the closing check is not run a second time.
    accept();
}

// The shared values must be set before the window is built: the constructor reads the amount and
// each Apply reads the receipt number. The window lives on the stack, so runModal has to return
// only when it is finished.
void openRefundWindow(TaxKind kind, const QString& recnum, Money amount, const RefundSource& source, QWidget* parent)
{
    shared().gRefundRecnum = recnum;
    shared().gRefundAmount = amount;
    if (kind == TaxKind::PerCapita) {
        frmPCRefund refundWindow(source, parent);
        shell::runModal(parent, refundWindow);
    } else {
        frmRERefund refundWindow(source, parent);
        shell::runModal(parent, refundWindow);
    }
}

// Goes through real estate and then per capita, handling one receipt after another. The message
// before each window has only an OK button, so the collector learns why the window opens but
// cannot skip it.
void finishUnfinishedRefunds(QWidget* parent)
{
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        const QString title = kind == TaxKind::PerCapita ? QStringLiteral("Apply Per Capita Refunds") : QStringLiteral("Apply Refunds");
        std::vector<refunds::UnfinishedRefund> found;
        try {
            found = refunds::unfinishedRefunds(kind);
        } catch (const db::Error& e) {
            ui::error(QStringLiteral("The refunds of the receipts could not be checked.\n\n") + e.message(), title);
            // A failed read of one tax kind does not keep the other from being checked.
            continue;
        }
        for (const refunds::UnfinishedRefund& u : found) {
            // A receipt number stored by hand may hold a line break; the message names it on its line.
            ui::msg(QStringLiteral("The program stopped before the refund of receipt # %1 (%2) reached all its payees: "
                                   "%3 of its %4 refund is still to be applied.\n\nThe refund window opens on it now to apply the rest.")
                        .arg(oneLineText(u.recnum), db::billNamed(u.source.control, u.billNo, u.scBillNo), taxbill::dollars(u.left),
                             taxbill::dollars(u.refund)),
                    ui::Buttons::Ok, ui::Icon::Warning, title);
            // The window gets what is left, not the receipt's full refund. A refund of 100.00
            // whose first payee took 60.00 as row 1 opens with 40.00, and its next row is number
            // 2.
            openRefundWindow(kind, u.recnum, u.left, u.source, parent);
        }
    }
}

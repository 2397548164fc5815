/*
 * Gives the payment windows their shared controls and tender handling. buildHeader and
 * buildPaymentInfo lay the boxes out, and BillNumberBox decides from the last key and the text
 * whether a bill number may be looked up. TenderBoxes tidies the payor, check number and amount as
 * each is left and remembers the text it has checked; acceptChecks then examines only what has
 * changed since and returns the amount. settleTender puts the difference from the total due to the
 * collector, and storeOrTell turns a failed store into words. Message boxes raised while a field
 * is being left are wrapped in Busy on the window's own count.
 */
#include "taxforms/PaymentForm.h"

#include "taxbill/StoredRates.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "platform/Messages.h"
#include "refunds/frmPCRefund.h"
#include "shell/FormKit.h"
#include "shell/ScanStar.h"
#include "shell/ShowOnlyBox.h"
#include "shell/StateBox.h"
#include "shell/TypingLimit.h"
#include "taxbill/DateRules.h"
#include "taxbill/PayText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace taxforms::paymentui {

namespace {

// A blank box counts as changed even when the remembered text is blank too. Otherwise, after
// forgetChecked(), an empty payor would equal the empty remembered text and acceptChecks() would
// pass it over. Blanks at either end make no difference: "CASH " equals "CASH".
bool changedSinceChecked(const QLineEdit* e, const QString& checked)
{
    return e->text().trimmed().isEmpty() || e->text().trimmed() != checked.trimmed();
}

// An amount paid is never signed: "-2" is less than zero, and "+2" is no
// amount at all, as the other money boxes take no "+" either.
std::optional<Money> tendered(const QString& text)
{
    if (text.contains(u'+'))
        return std::nullopt;
    return ParseAmount(text);
}

// Why the Amount box's text cannot be taken as a payment; nullopt when it can.
std::optional<QString> tenderRefusal(const QString& text)
{
    // Reading comes before the sign test, so "abc" and "-2" get different words. A "+" has its own
    // branch because tendered() turns it away before ParseAmount sees it. Both "0" and "-2" are
    // read as amounts and then refused as not greater than zero.
    const std::optional<Money> typed = tendered(text);
    if (!typed)
        return text.contains(u'+') ? QStringLiteral("Invalid Payment Amount")
                                   : AmountEntryRefusal(text, QStringLiteral("Invalid Payment Amount"));
    if (*typed <= Money())
        return QStringLiteral("Payment Amount Must Be Greater Than Zero");
    return std::nullopt;
}
} // namespace

// The values are positional and must stay in the order of the block's fields: name, two address
// lines, city, state, zip, zip extension. The texts are given as they stand in the boxes,
// untrimmed; callers that want them trimmed do it themselves.
RefundSource::Block AddressBoxes::block() const
{
    return {name->text(), addr1->text(), addr2->text(), city->text(), state->currentText(), zip->text(), zip2->text()};
}

void AddressBoxes::fill(const RefundSource::Block& b) const
{
    name->setText(b.name);
    addr1->setText(b.addr1);
    addr2->setText(b.addr2);
    city->setText(b.city);
    // The state goes in as edit text, so one that is not in the list still shows, and block()
    // reads it back through currentText().
    state->setEditText(b.state);
    zip->setText(b.zip);
    zip2->setText(b.zip2);
}

// Puts the payor columns of a row into the same seven places that addressOf() fills from the owner
// columns, so either result can go to AddressBoxes::fill(). Nothing is trimmed here.
RefundSource::Block payorOf(const db::Row& r)
{
    return {r.text("Payor"), r.text("PAddr1"), r.text("PAddr2"), r.text("PCity"), r.text("PState"), r.text("PZipCode"), r.text("PZipCode2")};
}

RefundSource::Block addressOf(const db::Row& r)
{
    return {r.text("Name"), r.text("Addr1"), r.text("Addr2"), r.text("City"), r.text("State"), r.text("ZipCode"), r.text("ZipCode2")};
}

TenderBoxes::TenderBoxes(AddressBoxes payor, AddressBoxes owner, QLineEdit* checknum, QLineEdit* amount, int& busy)
    : payor(payor), owner(owner), checknum(checknum), amount(amount), m_busy(busy)
{
}

// "O" or "o" stands for the owner: with "o" typed and an owner "SMITH", the payor boxes take SMITH
// and the whole owner address. The name is remembered after the copy, so acceptChecks() compares
// with SMITH and not with the letter. A blank name passes here without a word and is refused by
// acceptChecks().
void TenderBoxes::payorLeft(bool onward)
{
    if (payor.name->text().trimmed().toUpper() == QStringLiteral("O")) {
        Busy busy(m_busy);
        RefundSource::Block b = owner.block();
        for (QString* s : {&b.name, &b.addr1, &b.addr2, &b.city, &b.state, &b.zip, &b.zip2})
            *s = s->trimmed();
        payor.fill(b);
        // The address has just been filled in, so the collector is taken past it, but only when
        // moving onward; otherwise the focus stays where it went.
        if (onward)
            checknum->setFocus();
    }
    m_checkedPayor = payor.name->text();
}

void TenderBoxes::checknumLeft()
{
    const QString t = taxbill::checkNumberWords(checknum->text());
    // Written only when the words differ, since setText() drops the selection and the undo history
    // even for an equal text.
    if (t != checknum->text())
        checknum->setText(t);
    m_checkedChecknum = checknum->text();
}

// A good amount is remembered as rewritten by dollars(), so acceptChecks() finds it unchanged. A
// refused one is not remembered: when the collector is not moving onward it passes silently here,
// and acceptChecks() still catches it because it differs from the last checked text.
void TenderBoxes::amountLeft(bool onward)
{
    const std::optional<QString> refused = tenderRefusal(amount->text());
    if (!refused) {
        amount->setText(taxbill::dollars(*tendered(amount->text())));
        m_checkedAmount = amount->text();
        return;
    }
    if (!onward)
        return;
    {
        // The guard covers the message alone, which takes the focus itself, and has ended by the
        // time the box gets the focus back.
        Busy busy(m_busy);
        ui::warn(*refused, QStringLiteral("Enter Payment Amount"));
    }
    amount->setFocus();
}

// Checks payor, check number and amount in that order and stops at the first refusal, with that
// field focused and nullopt returned. This covers text that no leaving handler has looked at, such
// as a box still being typed in when ACCEPT runs.
std::optional<Money> TenderBoxes::acceptChecks()
{
    if (changedSinceChecked(payor.name, m_checkedPayor)) {
        if (payor.name->text().trimmed().isEmpty()) {
            refuseField(payor.name, QStringLiteral("Payor Must Be Specified"), QStringLiteral("Enter Payor"));
            return std::nullopt;
        }
        if (payor.name->text().trimmed().toUpper() == QStringLiteral("O"))
            payor.name->setText(owner.name->text().trimmed());
        m_checkedPayor = payor.name->text();
    }
    if (changedSinceChecked(checknum, m_checkedChecknum)) {
        if (checknum->text().trimmed().isEmpty()) {
            refuseField(checknum, QStringLiteral("Check Number/Cash Must Be Specified"), QStringLiteral("Enter Check Number"));
            return std::nullopt;
        }
        // The same shorthand the box's hint offers: "C" or "c" becomes CASH before the text is
        // remembered.
        if (checknum->text().trimmed().toUpper() == QStringLiteral("C"))
            checknum->setText(QStringLiteral("CASH"));
        m_checkedChecknum = checknum->text();
    }
    if (changedSinceChecked(amount, m_checkedAmount)) {
        if (const std::optional<QString> refused = tenderRefusal(amount->text())) {
            refuseField(amount, *refused, QStringLiteral("Enter Payment Amount"));
            return std::nullopt;
        }
        amount->setText(taxbill::dollars(*tendered(amount->text())));
    }
    // Read from the box whether or not it changed, because the amount returned must be the one
    // shown. The test also guards the value when the step above was skipped.
    const std::optional<Money> tender = tendered(amount->text());
    if (!tender || *tender <= Money()) {
        refuseField(amount, QStringLiteral("Invalid Payment Amount"), QStringLiteral("Enter Payment Amount"));
        return std::nullopt;
    }
    return tender;
}

// Takes the boxes as they stand, so it has to run before the screen is cleared. Only the payor's
// block and the check number are set; the owner's address belongs to receiptParties().
taxbill::ReceiptHeader TenderBoxes::receiptHeader() const
{
    const RefundSource::Block b = payor.block();
    taxbill::ReceiptHeader h;
    h.payor = b.name;
    h.addr1 = b.addr1;
    h.addr2 = b.addr2;
    h.city = b.city;
    h.state = b.state;
    h.zip = b.zip;
    h.zip2 = b.zip2;
    h.checknum = checknum->text();
    return h;
}

// Keeps the present payor and check number for previousPayor() and previousChecknum(). It reads
// the boxes, so it must run before they are cleared for the next bill.
void TenderBoxes::rememberPayor()
{
    const RefundSource::Block b = payor.block();
    m_prevPayor = b.name;
    m_prevPAddr1 = b.addr1;
    m_prevPAddr2 = b.addr2;
    m_prevPCity = b.city;
    m_prevPState = b.state;
    m_prevPZipCode = b.zip;
    m_prevPZipCode2 = b.zip2;
    m_prevChecknum = checknum->text();
}

// Fills the payor's name and address only; the check number comes back separately through
// previousChecknum(). The remembered checked name is left alone, so a name that differs from it is
// examined again by acceptChecks().
void TenderBoxes::previousPayor()
{
    Busy busy(m_busy);
    payor.fill({m_prevPayor.trimmed(), m_prevPAddr1.trimmed(), m_prevPAddr2.trimmed(), m_prevPCity.trimmed(), m_prevPState.trimmed(),
                m_prevPZipCode.trimmed(), m_prevPZipCode2.trimmed()});
}

void TenderBoxes::previousChecknum()
{
    Busy busy(m_busy);
    // Kept at its fixed width, shown without the padding, so the box takes
    // typing after it (and is empty before the first payment).
    checknum->setText(m_prevChecknum.trimmed());
}

// Afterwards every text in the three boxes counts as changed, so acceptChecks() examines them all,
// including one equal to what was checked before.
void TenderBoxes::forgetChecked()
{
    m_checkedPayor.clear();
    m_checkedChecknum.clear();
    m_checkedAmount.clear();
}

// A text that is no date is refused first; a real date is then judged against the shared tax year
// and today's date from Clock. No refusal therefore also means that the text parses, which
// dateLeft() relies on.
std::optional<QString> dateReceivedRefusal(const QString& text)
{
    const std::optional<QDate> d = ParseDate(text);
    if (!d)
        return QStringLiteral("Invalid Date Received");
    return taxbill::dateCreditedRefusal(*d, shared().gTaxYear.text(), Clock::today());
}

// A refused date never reaches `apply`: the collector is told and sent back when moving onward,
// and otherwise nothing happens. A good date reaches it every time, with `changed` false when it
// equals the date the amounts were worked out for, so the caller can avoid working them out again.
void dateLeft(QLineEdit* date, int& busy, const QDate& workedOutFor, const std::function<void(const QDate&, bool changed)>& apply,
              bool onward)
{
    if (const std::optional<QString> refused = dateReceivedRefusal(date->text())) {
        if (!onward)
            return;
        {
            Busy b(busy);
            ui::warn(*refused, QStringLiteral("Enter Date Received"));
        }
        date->setFocus();
        return;
    }
    const QDate d = *ParseDate(date->text());
    // The comparison is made before `apply` runs, so `apply` may overwrite the very date that
    // `workedOutFor` refers to.
    apply(d, d != workedOutFor);
}

// Like receiptHeader() this reads the boxes as they stand, but it carries both the payor's and the
// owner's address. Call it while the bill is still on the screen.
taxbill::ReceiptForm receiptParties(const AddressBoxes& payor, const AddressBoxes& owner, const QLineEdit* checknum)
{
    const RefundSource::Block p = payor.block(), o = owner.block();
    taxbill::ReceiptForm f;
    f.payor = p.name;
    f.pAddr1 = p.addr1;
    f.pAddr2 = p.addr2;
    f.pCity = p.city;
    f.pState = p.state;
    f.pZipCode = p.zip;
    f.pZipCode2 = p.zip2;
    f.name = o.name;
    f.addr1 = o.addr1;
    f.addr2 = o.addr2;
    f.city = o.city;
    f.state = o.state;
    f.zipCode = o.zip;
    f.zipCode2 = o.zip2;
    f.checknum = checknum->text();
    return f;
}

void refuseField(QWidget* field, const QString& text, const QString& title)
{
    ui::warn(text, title);
    // Enabled first, because Qt gives no focus to a disabled widget.
    field->setEnabled(true);
    field->setFocus();
}

// Returns true when the payment may go on. The difference lands in one place only: 30.00 confirmed
// as a refund gives refund 30.00 and overage zero, while 30.00 confirmed as an overage gives
// overage 30.00 and refund zero. Both outputs are written before the question is asked, so on
// false they hold values the caller must not use.
bool settleTender(const taxbill::TenderOutcome& outcome, Money& overage, Money& refund)
{
    overage = outcome.difference;
    refund = Money();
    auto ask = [&](const QString& text, const QString& title) {
        if (ui::confirm(text, title))
            return true;
        ui::warn(QStringLiteral("Payment NOT applied."), kTitle);
        return false;
    };
    switch (outcome.kind) {
    case taxbill::TenderCase::Refund:
        if (!ask(QStringLiteral("Do you want to apply a refund of ") + taxbill::dollarsQuestion(outcome.difference) + QStringLiteral(" ?"),
                 QStringLiteral("Apply Refund")))
            return false;
        refund = outcome.difference;
        overage = Money();
        return true;
    case taxbill::TenderCase::Overage:
        return ask(QStringLiteral("Do you want to apply an overage of  ") + taxbill::dollarsQuestion(outcome.difference) + QStringLiteral(" ?"),
                   QStringLiteral("Apply Overage"));
    case taxbill::TenderCase::Underage:
        // `overage` already holds the difference as the outcome gives it, so an underage needs no
        // assignment of its own.
        return ask(QStringLiteral("Do you want to apply an underage of  ") + taxbill::dollarsQuestion(outcome.difference) + QStringLiteral(" ?"),
                   QStringLiteral("Apply Overage"));
    case taxbill::TenderCase::Exact:
        return true;
    // Leaves the switch for the tolerance message below; every other case has returned by then.
    case taxbill::TenderCase::Refused:
        break;
    }
    ui::warn(QStringLiteral("Payment must be within ") + taxbill::dollarsShort(outcome.tolerance) + QStringLiteral(" of total due."), kTitle);
    return false;
}

// The messages promise that nothing was received, so `store` must have undone its work before it
// throws; nothing is rolled back here. Exceptions other than these three go on to the caller.
// nullopt means the collector has already been told.
std::optional<taxbill::ReceiptNumbers> storeOrTell(const std::function<taxbill::ReceiptNumbers()>& store)
{
    try {
        return store();
    } catch (const taxbill::CounterLimitError&) {
        ui::msg(QStringLiteral("The combined receipt counter has reached its limit, so no receipt number can be given. "
                               "The payment was NOT received."),
                ui::Buttons::Ok, ui::Icon::Critical, kTitle);
    } catch (const db::Error& e) {
        ui::msg(QStringLiteral("The payment could not be stored and was NOT received; the bill is unchanged.\n\n") + e.message(),
                ui::Buttons::Ok, ui::Icon::Critical, kTitle);
    } catch (const MoneyOverflow&) {
        // Thrown inside the payment's transaction, which it rolls back.
        ui::msg(taxbill::amountNotHeldText() + QStringLiteral("\n\nThe payment was NOT received; the bill is unchanged."),
                ui::Buttons::Ok, ui::Icon::Critical, kTitle);
    }
    return std::nullopt;
}

void takeRefund(TaxKind kind, const QString& recnum, Money refund, const RefundSource& source, QWidget* parent)
{
    openRefundWindow(kind, recnum, refund, source, parent);
}

// A text of nothing but blanks counts as no payments.
void showPaymentHistory(const QString& info)
{
    if (!info.trimmed().isEmpty())
        // Each of the text's line breaks (LF CR) shows as one.
        ui::msg(QString(info).replace(QStringLiteral("\n\r"), QStringLiteral("\n")), ui::Buttons::Ok, ui::Icon::None,
                QStringLiteral("Payment Information"));
    else
        ui::msg(QStringLiteral("There have been no payments made on this account"), ui::Buttons::Ok, ui::Icon::Information,
                QStringLiteral("Receive Payments"));
}

Header buildHeader(QWidget* w, const QString& billNoHint)
{
    using namespace formkit;
    Header h;
    h.lblDate = label(w, "lblDate", QStringLiteral("Date Credited:"), 120, 165, 1080, 255);
    h.txtDate = edit(w, "txtDate", 1260, 120, 1095, 285, 10);
    h.txtDate->setToolTip(QStringLiteral("Enter Payment Date"));
    h.cmdDate = button(w, "cmdDate", QStringLiteral("Change Date"), 2460, 90, 1215, 345);
    h.lblBillNo = label(w, "lblBillNo", QStringLiteral("Bill #:"), 3840, 165, 600, 255);
    // The 6 goes with the six characters at which BillNumberBox::complete() lets a lookup start;
    // change them together.
    h.txtBillNo = edit(w, "txtBillNo", 4500, 120, 975, 285, 6);
    h.txtBillNo->setToolTip(billNoHint);
    h.optCountyBill = make<QRadioButton>(w, "optCountyBill");
    h.optCountyBill->setText(QStringLiteral("County Bill #"));
    place(h.optCountyBill, 5640, 135, 1455, 285);
    h.optSchoolBill = make<QRadioButton>(w, "optSchoolBill");
    h.optSchoolBill->setText(QStringLiteral("School Bill #"));
    place(h.optSchoolBill, 7140, 135, 1455, 285);
    // Radio buttons under one parent exclude each other in Qt, so the pair gets its own group,
    // apart from other options on the window. Neither is checked here.
    exclusiveGroup(w, {h.optCountyBill, h.optSchoolBill});
    h.lblAdjNo = label(w, "lblAdjNo", QStringLiteral("Adj #:"), 8760, 165, 600, 255);
    h.txtAdjNo = edit(w, "txtAdjNo", 9420, 120, 495, 285, 2);
    // Shown, never typed into: read-only, and without focus so that Tab passes it by.
    h.txtAdjNo->setReadOnly(true);
    h.txtAdjNo->setFocusPolicy(Qt::NoFocus);
    shell::showFromStart(h.txtAdjNo);
    return h;
}

// `at` carries what differs between windows, while the rows' tops are mostly fixed here. The boxes
// are children of the frame, so their positions count from its corner, not the window's. Qt's Tab
// order follows creation unless set otherwise, so moving these statements can change the path
// through the boxes.
void PaymentInfoBoxes::buildPaymentInfo(QWidget* w, const Places& at)
{
    using namespace formkit;
    fraPaymentInfo = make<QGroupBox>(w, "fraPaymentInfo");
    fraPaymentInfo->setTitle(QStringLiteral("Payment &Information"));
    place(fraPaymentInfo, at.left, at.top, at.width, at.height);
    QWidget* pi = fraPaymentInfo;
    const auto body = [&](const char* name, const QString& caption, int top) {
        auto* c = make<QCheckBox>(pi, name);
        c->setText(caption);
        place(c, at.bodyLeft, top, at.bodyWidth, 285);
        return c;
    };
    chkCounty = body("chkCounty", QStringLiteral("County Payment"), 360);
    chkTwp = body("chkTwp", QStringLiteral("Twp/Boro/City Payment"), 720);
    chkSchool = body("chkSchool", QStringLiteral("School Payment"), 1080);

    const int lx = at.payorLabelLeft, x = at.payorLeft;
    label(pi, "lblPayor", QStringLiteral("Payor:"), lx, 330, 840, 255);
    txtPayor = edit(pi, "txtPayor", x, 300, at.payorWidth, 285, 50);
    txtPayor->setToolTip(QStringLiteral("Enter Payor or \"O\" for Owner"));
    label(pi, "lblPAddr1", QStringLiteral("Address 1:"), lx, 690, 840, 255);
    txtPAddr1 = edit(pi, "txtPAddr1", x, 660, at.payorWidth, 285, 50);
    label(pi, "lblPAddr2", QStringLiteral("Address 2:"), lx, 1050, 840, 255);
    txtPAddr2 = edit(pi, "txtPAddr2", x, 1020, at.payorWidth, 285, 50);
    label(pi, "lblPCity", QStringLiteral("City:"), lx, 1410, 840, 255);
    txtPCity = edit(pi, "txtPCity", x, 1380, at.cityWidth, 285, 25);
    label(pi, "lblPState", QStringLiteral("State:"), 5220, 1410, at.stateLabelWidth, 255);
    cboPState = make<QComboBox>(pi, "cboPState");
    shell::stateBox(cboPState);
    cboPState->setToolTip(QStringLiteral("Enter State"));
    // The list starts 60 past the end of its label: with a label 500 wide, at 5220 + 500 + 60 =
    // 5780.
    place(cboPState, 5220 + at.stateLabelWidth + 60, 1380, 735, 315);
    label(pi, "lblPZipCode", QStringLiteral("Zipcode:"), lx, 1800, 840, 255);
    txtPZipCode = edit(pi, "txtPZipCode", x, 1770, 735, 285, 5);
    // The dash begins where the first zip box ends, 735 on, and is 120 wide, which puts the
    // extension at 735 + 120 = 855.
    label(pi, "lblPZipDash", QStringLiteral("-"), x + 735, 1800, 120, 255, Qt::AlignCenter);
    txtPZipCode2 = edit(pi, "txtPZipCode2", x + 855, 1770, 615, 285, 4);
    if (at.addressHints) {
        txtPAddr1->setToolTip(QStringLiteral("Enter Address Line 1"));
        txtPAddr2->setToolTip(QStringLiteral("Enter Address Line 2"));
        txtPCity->setToolTip(QStringLiteral("Enter City"));
        txtPZipCode->setToolTip(QStringLiteral("Enter Zip Code"));
        txtPZipCode2->setToolTip(QStringLiteral("Enter Zip Code Extension"));
    }

    const int tx = at.tenderLeft;
    label(pi, "lblChecknum", QStringLiteral("Check #/ Cash:"), tx, 330, 1260, 255);
    txtChecknum = edit(pi, "txtChecknum", tx + 1320, 300, at.checknumWidth, 285, 80);
    txtChecknum->setToolTip(QStringLiteral("Enter Check # or \"C\" for Cash"));
    label(pi, "lblAmount", QStringLiteral("Amount:"), tx, 690, 1260, 255);
    txtAmount = edit(pi, "txtAmount", tx + 1320, 660, 1560);
    txtAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtAmount->setToolTip(QStringLiteral("Enter Payment Amount"));
    txtAmount->setFont(designFace(true));
    shell::typeAmountsOnly(txtAmount);
    lblPaymentReceived =
        label(pi, "lblPaymentReceived", QStringLiteral("Payment Received"), tx, at.receivedTop, at.receivedWidth, 285, Qt::AlignCenter);
    lblPaymentReceived->setFont(QFont(designFace(true).family(), 10, QFont::Bold));
    lblPaymentReceived->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    // Kept in its place but hidden until the window has a received payment to show.
    lblPaymentReceived->hide();
    cmdPaymentInfo = button(pi, "cmdPaymentInfo", QStringLiteral("Payment &Info"), tx, at.buttonsTop, at.infoWidth);
    cmdPrevPayor = button(pi, "cmdPrevPayor", QStringLiteral("Previous Pa&yor Info"), at.prevLeft, at.buttonsTop, at.prevWidth);
    cmdPrevComments = button(pi, "cmdPrevComments", QStringLiteral("Previous &Check #"), at.prevLeft, at.buttonsTop + 435, at.prevWidth);
}

BillNumberBox::BillNumberBox(const Header& header) : m_header(header) {}

// Returns true when the key is dealt with and must not reach the box. After "12345" and Enter the
// last key is 13; an arrow has no text and leaves it so, while typing "6" replaces it and lookups
// are open again.
bool BillNumberBox::key(const QKeyEvent* key)
{
    QLineEdit* box = m_header.txtBillNo;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Recorded before any text goes in, since insert() below signals the change at once and
    // complete() may be asked during it.
    m_lastKey = enter ? 13 : key->text().isEmpty() ? m_lastKey : key->text().at(0).unicode();
    if (enter)
        return true;   // swallowed; the box does not look up until another key is typed
    if (shell::startsScan(box, key))
        return true;
    const QString typed = key->text();
    // The capital is inserted here and the key swallowed; letting it through as well would enter
    // the letter twice.
    if (!typed.isEmpty() && typed.at(0).isLetter() && typed != typed.toUpper()) {
        box->insert(typed.toUpper());
        return true;
    }
    return false;
}

// Asked while text is changing, so a full number is looked up without leaving the box.
// `m_rewriting` keeps rewrite() from setting off a second lookup when it writes six characters.
// The length is counted untrimmed.
bool BillNumberBox::complete() const
{
    return m_lastKey != 13 && !m_rewriting && m_header.txtBillNo->text().size() == 6;
}

// Unlike complete(), this accepts a number of any length, such as a short one that rewrite() has
// yet to put in form.
bool BillNumberBox::ready() const
{
    const QLineEdit* box = m_header.txtBillNo;
    return box->isEnabled() && !box->text().trimmed().isEmpty() && m_lastKey != 13;
}

// False means there is nothing to look up: the box was not ready, or the number came out blank.
bool BillNumberBox::rewrite()
{
    QLineEdit* box = m_header.txtBillNo;
    if (!ready())
        return false;
    m_rewriting = true;
    box->setText(BillNumberText(box->text().trimmed()));
    m_rewriting = false;
    return !box->text().trimmed().isEmpty();
}

// Without a given kind the present option stays. The last key is reset because a 13 left by Enter
// would make ready() refuse the new number. Only the box's signals are blocked, so the option's
// still go out, and the caller has to start the lookup itself.
void BillNumberBox::handOver(std::optional<bool> schoolBill, const QString& billNo)
{
    if (schoolBill)
        (*schoolBill ? m_header.optSchoolBill : m_header.optCountyBill)->setChecked(true);
    m_lastKey = 0;
    // Written as the hand-over, so the six-character rule does not look it up a second time.
    const QSignalBlocker block(m_header.txtBillNo);
    m_header.txtBillNo->setText(billNo);
}

// False also when neither option is checked, so no choice counts as a county bill.
bool BillNumberBox::schoolBill() const { return m_header.optSchoolBill->isChecked(); }

} // namespace taxforms::paymentui

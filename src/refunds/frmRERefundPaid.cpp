/*
 * Builds one modal window for both tax kinds, fills it, and turns the APPLY REFUND click into a
 * row for the caller; the database is read here for the list of states and not written. The
 * constructor places the widgets and ends in Form_Load, which fills them from the window's copy of
 * the bill and from the shared hand-over values. Those values must therefore be set before the
 * window is constructed. They must also stay unchanged while it is open, because the click reads
 * the amounts, receipt number, tax year and pay flag from them again.
 */
#include "refunds/frmRERefundPaid.h"

#include "shell/ButtonKeys.h"
#include "shell/FormKit.h"

#include "core/Clock.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/Twips.h"
#include "platform/Messages.h"
#include "shell/FormGeometry.h"
#include "shell/ShowOnlyBox.h"
#include "shell/StateBox.h"
#include "shell/TypingLimit.h"
#include "taxbill/PCTaxColumns.h"
#include "taxbill/RefundRows.h"
#include "taxbill/TaxColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Sizes of the whole window, frame included. The per capita one is lower although its upper frame
// is taller, because its amounts frame ends at 5280 + 2805 = 8085 instead of 4680 + 3645 = 8325.
constexpr int kWidth = 9720;
constexpr int kHeight = 9030;
constexpr int kPCHeight = 8850;

using formkit::edit;
using formkit::label;
using formkit::make;
using formkit::place;

// The weight is set for false too: Qt then counts it as chosen, and a widget with this font does
// not take bold from its group box.
QFont designFace(bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

// Makes a box for reading only. Being disabled, it takes no focus or typing, while code can still
// set its text.
QLineEdit* display(QWidget* parent, const QString& name, int l, int t, int w, int h = 285)
{
    QLineEdit* e = edit(parent, name, l, t, w, h);
    e->setEnabled(false);
    e->setFont(designFace(true));
    shell::showFromStart(e);
    return e;
}

// Form_Load parses this text back before it adds the totals, so a change of mask changes the
// totals as well as the look.
QString money(Money m) { return FormatNumber(m, QString::fromLatin1(mask::RefundDollars)); }

// The amount rows: name, default caption, column (0 county, 1 municipal, 2
// school), row top. A row without a box is a column heading.
struct AmountRow {
    const char* box;
    // Null marks a slot without widgets: the constructor skips it and both array entries stay
    // null, so loops over the slots must test for that.
    const char* label;
    const char* caption;
    // Index into the constructor's boxLeft.
    int column;
    int top;
    // Holds just until Form_Load, which sets slots 0 to 13 from the bill and shows slot 14 in
    // every case.
    bool shownAtFirst;
};
// Real estate: the eleven tax columns, the three body totals, the grand total.
const AmountRow kRERows[15] = {
    {"txtCounty", "lblCounty", "County:", 0, 360, true},
    {"txtC1Face", "lblC1Face", "Library:", 0, 720, false},
    {"txtC2Face", "lblC2Face", "County Debt:", 0, 1080, false},
    {"txtTwp", "lblTwp", "Twp/Boro:", 1, 360, true},
    {"txtSpecFace1", "lblSpecFace1", "Special 1:", 1, 720, false},
    {"txtSpecFace2", "lblSpecFace2", "Special 2:", 1, 1080, false},
    {"txtSpecFace3", "lblSpecFace3", "Special 3:", 1, 1440, false},
    {"txtSpecFace4", "lblSpecFace4", "Special 4:", 1, 1800, false},
    {"txtSpecFace5", "lblSpecFace5", "Special 5:", 1, 2160, false},
    {"txtSchool", "lblSchool", "School:", 2, 360, true},
    {"txtSch1Face", "lblSch1Face", "School Debt:", 2, 720, false},
    {"txtCTotal", "lblCTotal", "Tot County:", 0, 2640, true},
    {"txtTTotal", "lblTTotal", "Tot Twp:", 1, 2640, true},
    {"txtSTotal", "lblSTotal", "Tot School:", 2, 2640, true},
    {"txtTotal", "lblTotal", "Grand Total:", 1, 3120, true},
};
// Per capita: the seven tax columns, the three headings, an unused slot, the
// body totals and the grand total, in the slots of the bill's columns.
const AmountRow kPCRows[15] = {
    {"txtCPerCapita", "lblCPerCapita", "Per Capita:", 0, 600, true},
    {"txtCOccupation", "lblCOccuPation", "Occupation:", 0, 960, true},
    {"txtTPerCapita", "lblTPerCapita", "Per Capita:", 1, 600, true},
    {"txtTPerCapita2", "lblTPerCapita2", "Per Capita 2:", 1, 1320, true},
    {"txtTOccupation", "lblTOccupation", "Occupation:", 1, 960, true},
    {"txtSPerCapita", "lblSPerCapita", "Per Capita:", 2, 600, true},
    {"txtSOccupation", "lblSOccupation", "Occupation:", 2, 960, true},
    {nullptr, "lblCounty", "County", 0, 240, true},
    {nullptr, "lblTwp", "Twp / Borough / City", 1, 240, true},
    {nullptr, "lblSchool", "School", 2, 240, true},
    {nullptr, nullptr, nullptr, 0, 0, false},
    {"txtCTotal", "lblCTotal", "Tot County:", 0, 1800, true},
    {"txtTTotal", "lblTTotal", "Tot T/B/C:", 1, 1800, true},
    {"txtSTotal", "lblSTotal", "Tot School:", 2, 1800, true},
    {"txtTotal", "lblTotal", "Grand Total:", 1, 2280, true},
};

} // namespace

// The widgets that one tax kind lacks (map label and box, or the credit-disallowed check box) keep
// their null from the class, and later code tests the pointer before use. Form_Load must stay the
// last call, since it uses the widgets made here.
frmRERefundPaid::frmRERefundPaid(const taxbill::RefundPaidBill& bill, QWidget* parent)
    : QDialog(parent), m_bill(bill)
{
    const bool pc = bill.kind == TaxKind::PerCapita;
    setObjectName(pc ? QStringLiteral("frmPCRefundPaid") : QStringLiteral("frmRERefundPaid"));
    setWindowTitle(QStringLiteral("Apply Refunds for Paid Reciepts"));
    setModal(true);
    // CustomizeWindowHint drops the default title bar buttons, which leaves the title and the
    // close box named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // No Exit or Cancel button: Esc closes nothing.
    shell::buttonKeys(this, nullptr, nullptr);

    const QFont bold = designFace(true);
    // Layout numbers read left, top, width, height.
    lblControl = label(this, "lblControl", "Control #:", 480, 240, 735, 255);
    txtControl = display(this, "txtControl", 1320, 240, 975);
    if (!pc) {
        // Left-aligned, as in the refund window, clear of its box.
        lblMap = label(this, "lblMap", "Map #:", 2520, 240, 615, 255, Qt::AlignLeft | Qt::AlignVCenter);
        txtMap = display(this, "txtMap", 3120, 240, 2535);
    }
    lblBillNo = label(this, "lblBillNo", "Bill #:", 6000, 240, 495, 255);
    txtBillNo = display(this, "txtBillNo", 6600, 240, 855);
    lblAdjNo = label(this, "lblAdjNo", "Adj #:", 7680, 240, 495, 255);
    txtAdjNo = display(this, "txtAdjNo", 8280, 240, 375);

    fraRefundInfo = make<QGroupBox>(this, "fraRefundInfo");
    fraRefundInfo->setTitle(QStringLiteral("&Refund Information"));
    fraRefundInfo->setFont(bold);
    if (pc)
        place(fraRefundInfo, 120, 1320, 9375, 3855);
    else
        place(fraRefundInfo, 120, 1200, 9375, 3375);
    // The per capita payee rows stand lower, under the credit-disallowed box.
    const int dy = pc ? 240 : 0;
    QWidget* f = fraRefundInfo;
    const QFont plain = designFace(false);
    lblRefund = label(f, "lblRefund", "Refund Amount:", 360, 480, 1320, 195);
    txtRefund = display(f, "txtRefund", 1800, 480, 1215);
    txtRefund->setAlignment(Qt::AlignRight);
    lblName = label(f, "lblName", "Name:", 1680, 960 + dy, 615, 255);
    txtName = edit(f, "txtName", 2400, 960 + dy, 3255, 285, 50, "Enter Name");
    lblAddr1 = label(f, "lblAddr1", "Address 1:", 1440, 1320 + dy, 855, 255);
    txtAddr1 = edit(f, "txtAddr1", 2400, 1320 + dy, 3255, 285, 50, "Enter Address Line 1");
    lblAddr2 = label(f, "lblAddr2", "Address 2:", 1440, 1680 + dy, 855, 255);
    txtAddr2 = edit(f, "txtAddr2", 2400, 1680 + dy, 3255, 285, 50, "Enter Address Line 2");
    lblCity = label(f, "lblCity", "City:", 1920, 2040 + dy, 375, 255);
    txtCity = edit(f, "txtCity", 2400, 2040 + dy, 2535, 285, 25, "Enter City");
    lblState = label(f, "lblState", "State:", 1800, 2400 + dy, 495, 255);
    cboState = make<QComboBox>(f, "cboState");
    shell::stateBox(cboState);
    cboState->setToolTip(QStringLiteral("Enter State"));
    place(cboState, 2400, 2400 + dy, 615, 315);
    lblZipCode = label(f, "lblZipCode", "Zipcode:", 3000, 2400 + dy, 735, 255);
    txtZipCode = edit(f, "txtZipCode", 3840, 2400 + dy, 735, 285, 5, "Enter Zip Code");
    lblZipDash = label(f, "lblZipDash", "-", 4560, 2400 + dy, 135, 255, Qt::AlignCenter);
    txtZipCode2 = edit(f, "txtZipCode2", 4680, 2400 + dy, 615, 285, 4, "Enter Zip Code Extension");
    for (QLineEdit* zip : {txtZipCode, txtZipCode2})
        shell::typeDigitsOnly(zip);
    // The reason row moves down by twice dy, to leave a wider gap under the zip code. Per capita:
    // 2880 + 480 = 3360, and with the box height of 285 it ends at 3645, inside the frame's 3855.
    lblDesc1 = label(f, "lblDesc1", "Reason for Refund:", 840, 2880 + 2 * dy, 1455, 255);
    txtDesc1 = edit(f, "txtDesc1", 2400, 2880 + 2 * dy, 3255, 285, 50);
    if (pc) {
        chkCDA = make<QCheckBox>(f, "chkCDA");
        chkCDA->setText(QStringLiteral("Check for Credit Disallowed"));
        place(chkCDA, 3360, 480, 2412, 312);
    }
    cmdDisplayOwnersAddress = make<QPushButton>(f, "cmdDisplayOwnersAddress");
    cmdDisplayPayorsAddress = make<QPushButton>(f, "cmdDisplayPayorsAddress");
    cmdApplyRefund = make<QPushButton>(f, "cmdApplyRefund");
    for (auto [b, caption] : {std::pair{cmdDisplayOwnersAddress, "Display\nOwner's\nAddress"},
                              std::pair{cmdDisplayPayorsAddress, "Display\nPayor's\nAddress"},
                              std::pair{cmdApplyRefund, "APPLY REFUND"}}) {
        b->setText(QString::fromLatin1(caption));
        // Push buttons in a QDialog are auto-default, so Enter in a text box could press one of
        // them, overwriting the payee or applying the refund.
        b->setAutoDefault(false);
    }
    place(cmdDisplayOwnersAddress, 7080, 360, 1095, 735);
    place(cmdDisplayPayorsAddress, 7080, 1320, 1095, 735);
    place(cmdApplyRefund, 6600, 2400, 2055, 735);
    // Only the frame's caption and the refund amount are bold.
    for (QWidget* w : f->findChildren<QWidget*>()) {
        QFont face = plain;
        face.setBold(false); // stated, so that the frame's bold is not inherited
        w->setFont(face);
    }
    // The loop above also reset the bold that display() gave this box, so it is set again here.
    // The loop must run after the last widget of the frame is made, or that widget would inherit
    // the frame's bold.
    txtRefund->setFont(bold);

    fraAmounts = make<QGroupBox>(this, "fraAmounts");
    fraAmounts->setFont(bold);
    if (pc)
        place(fraAmounts, 120, 5280, 9375, 2805);
    else
        place(fraAmounts, 240, 4680, 9135, 3645);
    const int boxLeft[3] = {1320, 4320, 7320};
    const AmountRow* rows = pc ? kPCRows : kRERows;
    // The position k is shared by the row tables, amountLabels, amountBoxes and the bill's
    // columns, and Form_Load writes the totals to slots 11 to 14 by number. Reordering a table
    // would put amounts under the wrong captions.
    for (int k = 0; k < 15; ++k) {
        const AmountRow& r = rows[k];
        if (!r.label)
            continue;
        const int left = boxLeft[r.column];
        if (r.box) {
            // The label ends 60 before its box: in column 1 it starts at 4320 - 1380 = 2940 and
            // ends at 2940 + 1320 = 4260.
            amountLabels[k] = label(fraAmounts, r.label, r.caption, left - 1380, r.top, 1320, 255);
            amountBoxes[k] = display(fraAmounts, r.box, left, r.top, 1575);
            amountBoxes[k]->setAlignment(Qt::AlignRight);
            amountBoxes[k]->setVisible(r.shownAtFirst);
        } else {
            // A heading takes the place and width of the boxes below it, centred.
            amountLabels[k] = label(fraAmounts, r.label, r.caption, left, r.top, 1575, 255, Qt::AlignCenter);
        }
        // The frame is bold and its labels would inherit that; the boxes keep the bold from
        // display().
        amountLabels[k]->setFont(plain);
        amountLabels[k]->setVisible(r.shownAtFirst);
    }
    if (pc) {
        formkit::paintPerCapita(this);
        for (QWidget* w : {static_cast<QWidget*>(fraRefundInfo), static_cast<QWidget*>(fraAmounts)})
            formkit::paintPerCapita(w);
    }

    formkit::tabOrder({txtName, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2, txtDesc1, cmdDisplayOwnersAddress,
                       cmdDisplayPayorsAddress, cmdApplyRefund});
    // The check box comes after APPLY REFUND in the tab order, although it stands near the top of
    // the frame.
    if (chkCDA)
        setTabOrder(cmdApplyRefund, chkCDA);

    connect(cmdApplyRefund, &QPushButton::clicked, this, &frmRERefundPaid::cmdApplyRefund_Click);
    connect(cmdDisplayOwnersAddress, &QPushButton::clicked, this, &frmRERefundPaid::cmdDisplayOwnersAddress_Click);
    connect(cmdDisplayPayorsAddress, &QPushButton::clicked, this, &frmRERefundPaid::cmdDisplayPayorsAddress_Click);
    Form_Load();
}

void frmRERefundPaid::Form_Load()
{
    const bool pc = m_bill.kind == TaxKind::PerCapita;
    const int height = pc ? kPCHeight : kHeight;
    // The constants measure the outer window, while setFixedSize takes the area inside the frame.
    setFixedSize(shell::clientSizeForOuter(kWidth, height));
    shell::centreOverMain(this, kWidth, height, 390);

    try {
        for (const db::Row& row : db::select(QStringLiteral("SELECT State FROM tbl_States")))
            cboState->addItem(row.text("State"));
    } catch (const db::Error&) {
        // The list only helps typing; the box takes any text.
    }
    // Adding items to an empty combo box selects the first one. Clearing that must come before the
    // payor is filled in below, because it also empties the text.
    cboState->setCurrentIndex(-1);

    txtControl->setText(m_bill.control);
    if (txtMap)
        txtMap->setText(m_bill.map);
    txtBillNo->setText(m_bill.billNo.text());
    // A blank adjustment number shows as 0, and the click reads this box back, so the row gets 0
    // too.
    txtAdjNo->setText(m_bill.adjNo.trimmed().isEmpty() ? QStringLiteral("0") : m_bill.adjNo);

    const SharedState& s = shared();
    txtRefund->setText(FormatNumber(s.gRefundAmount, QString::fromLatin1(mask::Dollars)));
    cmdDisplayPayorsAddress_Click();

    // Slot 14, the grand total, is left out because it does not depend on the bill. Hiding a
    // column affects the display alone: its amount is still added to the totals below.
    for (int k = 0; k < 14; ++k) {
        const auto& c = m_bill.columns[size_t(k)];
        if (amountLabels[k]) {
            amountLabels[k]->setVisible(c.labelShown);
            // The per capita captions stay as designed.
            if (!pc && !c.caption.isEmpty())
                amountLabels[k]->setText(c.caption);
        }
        if (amountBoxes[k])
            amountBoxes[k]->setVisible(c.boxShown);
    }
    amountLabels[14]->setVisible(true);
    amountBoxes[14]->setVisible(true);

    // Each column shows its money refunded: face, discount and penalty parts
    // together; the totals add the columns as shown, to the cent.
    const int columnCount = pc ? taxbill::percapita::kTaxColumnCount : taxbill::kTaxColumnCount;
    // Sized for real estate, the larger kind; a per capita bill fills the first entries and passes
    // on just those.
    std::array<Money, taxbill::kTaxColumnCount> shown{};
    for (int k = 0; k < columnCount; ++k) {
        Money sum;
        // The list of amounts is flat, three entries to a column, so column 2 takes entries 6, 7
        // and 8. They are added with the signs they hold: 100.00, -2.00 and 0.00 show as 98.00.
        for (int j = 0; j < 3; ++j)
            sum += pc ? s.gPCRefundAmounts.*(PCRefundAmounts::columns()[size_t(k * 3 + j)].second)
                      : s.gRERefundAmounts.*(RERefundAmounts::columns()[size_t(k * 3 + j)].second);
        amountBoxes[k]->setText(money(sum));
        shown[size_t(k)] = ParseAmount(amountBoxes[k]->text()).value_or(Money{});
    }
    const taxbill::BodyTotals totals = pc ? taxbill::percapita::bodyTotals(std::span(shown).first<taxbill::percapita::kTaxColumnCount>())
                                          : taxbill::bodyTotals(shown);
    amountBoxes[11]->setText(money(totals.county));
    amountBoxes[12]->setText(money(totals.twp));
    amountBoxes[13]->setText(money(totals.school));
    amountBoxes[14]->setText(money(totals.grand()));

    // The window is not visible yet; Qt remembers the request and gives the box the focus when it
    // appears.
    txtName->setFocus();
}

// Replaces the whole payee block, including anything typed there, and leaves the reason alone. The
// state goes in as text, so one that is not in the list still shows.
void frmRERefundPaid::cmdDisplayOwnersAddress_Click()
{
    txtName->setText(m_bill.name);
    txtAddr1->setText(m_bill.addr1);
    txtAddr2->setText(m_bill.addr2);
    txtCity->setText(m_bill.city);
    cboState->setEditText(m_bill.state);
    txtZipCode->setText(m_bill.zipCode);
    txtZipCode2->setText(m_bill.zipCode2);
}

void frmRERefundPaid::cmdDisplayPayorsAddress_Click()
{
    // The hand-over keeps the receipt's widths; the boxes show the texts
    // without the blanks that fill them out.
    const SharedState& s = shared();
    // Cuts blanks at the end only: "SMITH   " becomes "SMITH", leading blanks stay, and a field of
    // nothing but blanks becomes empty.
    auto shown = [](const QString& t) {
        QString v = t;
        while (v.endsWith(u' '))
            v.chop(1);
        return v;
    };
    txtName->setText(shown(s.gRefundPayor.text()));
    txtAddr1->setText(shown(s.gRefundPAddr1.text()));
    txtAddr2->setText(shown(s.gRefundPAddr2.text()));
    txtCity->setText(shown(s.gRefundPCity.text()));
    cboState->setEditText(shown(s.gRefundPState.text()));
    txtZipCode->setText(shown(s.gRefundPZipCode.text()));
    txtZipCode2->setText(shown(s.gRefundPZipCode2.text()));
}

// Checks the reason, gathers the row and closes the window as accepted. The reason is the one
// field tested; name and address go into the row as they stand in the boxes.
void frmRERefundPaid::cmdApplyRefund_Click()
{
    if (txtDesc1->text().trimmed().isEmpty()) {
        ui::msg(QStringLiteral("Reason for refund must be specified"), ui::Buttons::Ok, ui::Icon::Warning,
                QStringLiteral("Enter Reason For Refund"));
        txtDesc1->setFocus();
        // The window stays open with no row taken, so the collector can fill in the reason and
        // press again.
        return;
    }
    const SharedState& s = shared();
    taxbill::RefundPaidRow row;
    row.kind = m_bill.kind;
    // The bill's key as the bill holds it: the box shows a copy cut to its
    // length and put on one line, which names no bill.
    row.control = m_bill.control;
    const taxbill::BillNumberColumns bill = taxbill::billNumberColumns(m_bill.billNo.text(), m_bill.countyBill);
    row.billNo = bill.billNo;
    row.scBillNo = bill.scBillNo;
    // Text that is not a whole number gives 0.
    row.adjNo = txtAdjNo->text().trimmed().toInt();
    row.recnum = s.gRefundRecnum.text();
    row.map = txtMap ? txtMap->text() : QString();
    row.name = txtName->text();
    row.addr1 = txtAddr1->text();
    row.addr2 = txtAddr2->text();
    row.city = txtCity->text();
    row.state = cboState->currentText();
    row.zipCode = txtZipCode->text();
    row.zipCode2 = txtZipCode2->text();
    row.reason = txtDesc1->text();
    // Taken from the box, so the row carries the amount as the mask printed it; text that does not
    // parse gives zero.
    row.refund = ParseAmount(txtRefund->text()).value_or(Money{});
    // Both sets are copied whatever the kind, and row.kind tells which one the window showed. They
    // are the separate parts as handed over, not the column sums parsed from the boxes.
    row.amounts = s.gRERefundAmounts;
    row.pcAmounts = s.gPCRefundAmounts;
    // False for real estate, which has no such check box.
    row.cda = chkCDA && chkCDA->isChecked();
    row.disbNum = taxbill::undistributedKey(s.gTaxYear.text());
    row.rdate = Clock::today();
    row.dfp = s.gRefundPayFlag.text();
    // Stored before accept(), so the caller finds the row as soon as the modal call returns.
    m_refund = row;
    accept();
}

// Static, so it can be called without a window. The click does not call it, because at that point
// the row has only been gathered, not written.
void frmRERefundPaid::tellApplied()
{
    ui::msg(QStringLiteral("The refund has been applied."), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Apply Refund"));
}

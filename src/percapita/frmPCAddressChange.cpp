/*
 * Runs the window that records a new address for a per capita bill. A bill number or control
 * number, typed, scanned or handed over, goes through showFound() to ShowBillAddresses(), which
 * steps through the bill's earlier addresses in the old frame, copies the last one to the new
 * frame and opens that for editing. m_master holds the bill from then until
 * cmdClearScreen_Click(), and cmdAccept_Click() stores nothing without it. Code that fills boxes
 * or moves the focus holds a Suppress, because the lookups and field checks hang on those same
 * signals and test mSuppress.
 */
#include "percapita/frmPCAddressChange.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "db/CurrentValues.h"
#include "percapita/PCNames.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "platform/PrintScreen.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/LeaveRule.h"
#include "shell/ScanStar.h"
#include "shell/StateBox.h"
#include "shell/ShowOnlyBox.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/AddressChange.h"
#include "taxbill/BillLookup.h"
#include "taxforms/AdjustWindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace formkit;
using pc::kAddressTitle;

// Hooks shared by all instances of the window. While s_openQuery is empty the Query button does
// nothing.
std::function<void()> frmPCAddressChange::s_openQuery;
std::function<void(const QString&, bool)> frmPCAddressChange::s_printNewBill;

namespace {

// The outer size of the window; Form_Load() derives the fixed client size from it, and the first
// show places the window by it.
constexpr int kWidth = 11175;
constexpr int kHeight = 9210;
const QString kLookupTitle = QStringLiteral("Address Change");

using taxforms::adjustkit::blank;
using taxforms::adjustkit::combo;

} // namespace

// Held for the length of a method that changes boxes or focus. The lookups and fieldLeft() return
// at once while mSuppress is set; Compose() does not test it and goes on working.
struct frmPCAddressChange::Suppress : taxforms::adjustkit::Quiet {
    explicit Suppress(frmPCAddressChange* w) : Quiet(w->mSuppress) {}
};

// Both address frames are built here with the same fields, and p keeps their object names apart:
// with New the prefix box is txtNewPrefix and the city box cboNewCity. The pointers come back in a
// Frame that the caller stores.
frmPCAddressChange::Frame frmPCAddressChange::buildFrame(const char* name, const QString& title, int top, int height,
                                                         const QString& p)
{
    Frame f;
    f.frame = make<QGroupBox>(this, QLatin1String(name));
    f.frame->setTitle(title);
    place(f.frame, 120, top, 9615, height);
    QWidget* g = f.frame;
    // The caption starts 1260 to the left of its box and is 1215 wide, so a box at 1380 has its
    // caption from 120 to 1335 and a gap of 45 before the box.
    auto box = [&](const char* field, const char* caption, int l, int t, int w, int maxLength) {
        label(g, "lbl" + p + QLatin1String(field), QLatin1String(caption), l - 1260, t, 1215);
        return edit(g, ("txt" + p + QLatin1String(field)).toLatin1().constData(), l, t, w, 285, maxLength);
    };
    const int b1 = 1380, b2 = 6420;
    f.prefix = box("Prefix", "Prefix:", b1, 300, 1215, 30);
    f.fName = box("FName", "First Name:", b1, 660, 2655, 50);
    f.mName = box("MName", "Middle Name:", b1, 1020, 2655, 50);
    f.lName = box("LName", "Last Name:", b1, 1380, 2655, 50);
    f.suffix = box("Suffix", "Suffix:", b1, 1740, 1215, 30);
    f.relationship = box("Relationship", "Relationship:", b1, 2100, 2655, 50);
    f.name = box("Name", "Name:", b1, 2460, 3615, 0);
    f.printName = box("PrintName", "Print Name:", b1, 2820, 3615, 0);
    f.addr1 = box("Addr1", "Care Of:", b1, 3180, 3615, 50);
    f.streetNumber = box("StreetNumber", "Street #:", b2, 300, 1095, 10);
    f.streetName = box("StreetName", "Street Name:", b2, 660, 3015, 50);
    f.streetSuffix = box("StreetSuffix", "Street Suffix:", b2, 1020, 1215, 50);
    f.addr2 = box("Addr2", "Print Addr:", b2, 1380, 3015, 0);
    label(g, "lbl" + p + "City", QStringLiteral("City:"), b2 - 1260, 1740, 1215);
    f.city = combo(g, "cbo" + p + "City", b2, 1740, 2415);
    label(g, "lbl" + p + "State", QStringLiteral("State:"), b2 - 1260, 2100, 1215);
    f.state = combo(g, "cbo" + p + "State", b2, 2100, 735);
    label(g, "lbl" + p + "ZipCode", QStringLiteral("Zipcode:"), 7200, 2100, 735);
    f.zipCode = edit(g, ("txt" + p + "ZipCode").toLatin1().constData(), 7980, 2100, 735, 285, 5);
    label(g, "lbl" + p + "ZipDash", QStringLiteral("-"), 8715, 2100, 135, 255, Qt::AlignCenter);
    f.zipCode2 = edit(g, ("txt" + p + "ZipCode2").toLatin1().constData(), 8880, 2100, 615, 285, 4);
    // These three texts are made by Compose() from the other boxes, so they are closed to typing
    // in both frames.
    for (QLineEdit* e : {f.name, f.printName, f.addr2}) {
        e->setEnabled(false);
        shell::showFromStart(e);
    }
    // The handler keeps the group box pointer, not f, which is a local that ends with this call.
    // It picks the member frame when the signal comes, by which time the constructor has stored
    // it. Relationship and Care Of are not connected because they are no part of the composed
    // texts.
    for (QLineEdit* e : {f.prefix, f.fName, f.mName, f.lName, f.suffix, f.streetNumber, f.streetName, f.streetSuffix})
        connect(e, &QLineEdit::textChanged, this, [this, which = f.frame] { Compose(which == oldAddress.frame ? oldAddress : newAddress); });
    return f;
}

frmPCAddressChange::frmPCAddressChange(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPCAddressChange"));
    setWindowTitle(QStringLiteral("Change Taxpayer Address"));
    paintPerCapita(this);
    optCountyBill = make<QRadioButton>(this, "optCountyBill");
    optCountyBill->setText(QStringLiteral("County Bill #"));
    place(optCountyBill, 120, 180, 1455, 315);
    optSchoolBill = make<QRadioButton>(this, "optSchoolBill");
    optSchoolBill->setText(QStringLiteral("School Bill #"));
    place(optSchoolBill, 1680, 180, 1455, 315);
    exclusiveGroup(this, {optCountyBill, optSchoolBill});
    auto* lookup = make<QGroupBox>(this, "fraLookup");
    place(lookup, 3240, 60, 6495, 495);
    optBillNo = make<QRadioButton>(lookup, "optBillNo");
    optBillNo->setText(QStringLiteral("Bill #:"));
    place(optBillNo, 120, 120, 855, 285);
    txtBillNo = edit(lookup, "txtBillNo", 1020, 120, 855, 285, 6);
    optControl = make<QRadioButton>(lookup, "optControl");
    optControl->setText(QStringLiteral("Control #:"));
    place(optControl, 2280, 120, 1095, 285);
    txtControl = edit(lookup, "txtControl", 3420, 120, 1095, 285, 8);
    exclusiveGroup(this, {optBillNo, optControl});

    // Set before the frames are built: their compose handlers tell the frames apart.
    oldAddress.frame = nullptr;
    oldAddress = buildFrame("fraAddress", QStringLiteral("Old Address"), 540, 3915, QString());
    txtADate = edit(oldAddress.frame, "txtADate", 1380, 3480, 1215, 285, 0);
    label(oldAddress.frame, "lblADate", QStringLiteral("Change Date:"), 120, 3480, 1215);
    label(oldAddress.frame, "lblOldReason", QStringLiteral("Reason:"), 5160, 3480, 1215);
    txtOldReason = edit(oldAddress.frame, "txtOldReason", 6420, 3480, 3015, 285, 0);
    // This sweep must follow the making of txtADate and txtOldReason, or those two would stay open
    // to typing. The new frame is not among the children searched, so it is not touched.
    for (QWidget* w : oldAddress.frame->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            w->setEnabled(false);
            if (auto* e = qobject_cast<QLineEdit*>(w))
                shell::showFromStart(e);
        }
    newAddress = buildFrame("fraNewAddress", QStringLiteral("New Address"), 4500, 4155, QStringLiteral("New"));
    label(newAddress.frame, "lblReason", QStringLiteral("Reason:"), 120, 3480, 1215);
    txtReason = edit(newAddress.frame, "txtReason", 1380, 3480, 3615, 285, 50);
    chkReportable = check(newAddress.frame, "chkReportable", QStringLiteral("Reportable to Assessment"), 120, 3810, 2655);
    chkUSPS = check(newAddress.frame, "chkUSPS", QStringLiteral("USPS Address Change"), 2880, 3810, 2295);
    chkPrintBill = check(newAddress.frame, "chkPrintBill", QStringLiteral("Print A New Tax Bill"), 5280, 3810, 2295);
    cmdClearAddress = button(newAddress.frame, "cmdClearAddress", QStringLiteral("Clear A&ddress"), 8160, 3420, 1215);

    cmdQuery = button(this, "cmdQuery", QStringLiteral("&Query"), 9840, 720, 1215);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("Clea&r Screen"), 9840, 1200, 1215);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 9840, 1680, 1215);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 9840, 2160, 1215);
    cmdAccept = button(this, "cmdAccept", QStringLiteral("&Accept"), 9840, 2640, 1215);

    const Frame& n = newAddress;
    shell::stateBox(n.state);
    // The left column down to the reason under Care Of, then the right column.
    tabOrder({optCountyBill, optSchoolBill, optBillNo, txtBillNo, optControl, txtControl, n.prefix, n.fName, n.mName, n.lName,
              n.suffix, n.relationship, n.addr1, txtReason, n.streetNumber, n.streetName, n.streetSuffix, n.city, n.state,
              n.zipCode, n.zipCode2, chkReportable, chkUSPS, chkPrintBill, cmdClearAddress, cmdQuery, cmdClearScreen,
              cmdPrintScreen, cmdExit, cmdAccept});

    // These boxes do something when they are left: the first two look a bill up, the others are
    // checked by fieldLeft(). Name and reason are checked later, in cmdAccept_Click().
    for (QWidget* w : {static_cast<QWidget*>(txtBillNo), static_cast<QWidget*>(txtControl), static_cast<QWidget*>(n.city),
                       static_cast<QWidget*>(n.state), static_cast<QWidget*>(n.zipCode), static_cast<QWidget*>(n.zipCode2)})
        w->installEventFilter(this);
    // The sixth character starts the lookup without waiting for the box to be left. A lone star is
    // removed; that sets an empty text, which comes back here and matches neither case.
    connect(txtBillNo, &QLineEdit::textChanged, this, [this] {
        if (txtBillNo->text().trimmed() == QStringLiteral("*"))
            txtBillNo->setText(QString());
        else if (txtBillNo->text().size() == 6)
            txtBillNo_LostFocus();
    });
    // No lookup starts while a control number is typed: it may have six, seven or eight
    // characters, so its length does not tell when it is complete. Leaving the box starts it.
    connect(txtControl, &QLineEdit::textChanged, this, [this] {
        if (txtControl->text().trimmed() == QStringLiteral("*"))
            txtControl->setText(QString());
    });
    // A USPS change is reportable as well, so the tick sets Reportable and locks it. Taking the
    // tick away clears and unlocks Reportable but leaves the reason text as it stands.
    connect(chkUSPS, &QCheckBox::toggled, this, [this](bool on) {
        chkReportable->setChecked(on);
        chkReportable->setEnabled(!on);
        if (on)
            txtReason->setText(taxbill::uspsReason(txtReason->text()));
    });
    connect(optBillNo, &QRadioButton::clicked, this, &frmPCAddressChange::optBillNo_Click);
    connect(optControl, &QRadioButton::clicked, this, &frmPCAddressChange::optControl_Click);
    connect(cmdClearAddress, &QPushButton::clicked, this, &frmPCAddressChange::cmdClearAddress_Click);
    connect(cmdAccept, &QPushButton::clicked, this, &frmPCAddressChange::cmdAccept_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmPCAddressChange::cmdQuery_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmPCAddressChange::cmdClearScreen_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmPCAddressChange::cmdPrintScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPCAddressChange::cmdExit_Click);
    // Comes last because it sets boxes and buttons made throughout the constructor.
    Form_Load();
}

void frmPCAddressChange::Form_Load()
{
    Suppress quiet(this);
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    // A failed read still opens the window, with the county option chosen. With the rates at hand,
    // the school option is preset once the school bills are out on today's date.
    try {
        for (const db::Row& r : db::select(QStringLiteral("SELECT State FROM tbl_States")))
            m_states << r.text("State");
        newAddress.state->addItems(m_states);
        // Qt makes the first item current when items are added to an empty combo box; -1 takes
        // that back, so no state is preset.
        newAddress.state->setCurrentIndex(-1);
        const auto rates = pc::AdjustRates::load();
        (rates && rates->schoolBillsOut(Clock::today()) ? optSchoolBill : optCountyBill)->setChecked(true);
    } catch (const db::Error&) {
        optCountyBill->setChecked(true);
    }
    // setChecked() does not send the clicked signal that chooseLookup() hangs on, so the control
    // number box has to be closed here by hand.
    optBillNo->setChecked(true);
    txtControl->setEnabled(false);
    enableNew(false);
    cmdQuery->setEnabled(true);
}

void frmPCAddressChange::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_placed limits the placing to the first show, so a window shown again stays where the user
    // moved it.
    taxforms::adjustkit::placeOnFirstShow(this, m_placed, kWidth, kHeight, txtBillNo);
}

// On once ShowBillAddresses() has filled the frame, off at load and after clearing. Accept is
// switched along with the fields. The composed name, print name and address boxes are left out,
// since they stay closed.
void frmPCAddressChange::enableNew(bool on)
{
    const Frame& n = newAddress;
    for (QWidget* w : {static_cast<QWidget*>(n.prefix), static_cast<QWidget*>(n.fName), static_cast<QWidget*>(n.mName),
                       static_cast<QWidget*>(n.lName), static_cast<QWidget*>(n.suffix), static_cast<QWidget*>(n.relationship),
                       static_cast<QWidget*>(n.addr1), static_cast<QWidget*>(n.streetNumber), static_cast<QWidget*>(n.streetName),
                       static_cast<QWidget*>(n.streetSuffix), static_cast<QWidget*>(n.city), static_cast<QWidget*>(n.state),
                       static_cast<QWidget*>(n.zipCode), static_cast<QWidget*>(n.zipCode2), static_cast<QWidget*>(txtReason),
                       static_cast<QWidget*>(chkReportable), static_cast<QWidget*>(chkUSPS), static_cast<QWidget*>(chkPrintBill),
                       static_cast<QWidget*>(cmdAccept)})
        w->setEnabled(on);
}

// Runs on a change in any of the eight name and street parts, also while a Suppress is held.
// Loading, copying and clearing therefore need to set the parts only, and the composed texts
// follow. cmdAccept_Click() stores the name and Addr2 made here.
void frmPCAddressChange::Compose(const Frame& f)
{
    const pc::NameParts p{f.prefix->text(), f.fName->text(), f.mName->text(), f.lName->text(), f.suffix->text()};
    f.name->setText(pc::composedName(p, pc::kAddressTextWidth));
    f.printName->setText(pc::printName(p, pc::kAddressTextWidth));
    f.addr2->setText(pc::printAddress({f.streetNumber->text(), f.streetName->text(), f.streetSuffix->text()}, pc::kAddressTextWidth));
}

// --- Keys and leaving ----------------------------------------------------------------------

bool frmPCAddressChange::eventFilter(QObject* watched, QEvent* event)
{
    // The box that last got the focus is remembered for leavingTo(), which works out at the next
    // FocusOut where the focus goes. Returning false lets the widget handle the event itself.
    if (event->type() == QEvent::FocusIn) {
        m_focus = watched;
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        QWidget* to = taxforms::adjustkit::leavingTo(this, watched, event, m_focus);
        // With no target there is nothing to check. A move into a part of the new state box ends
        // here too, except from the bill number, which must still be looked up.
        if (!to || (newAddress.state->isAncestorOf(to) && watched != txtBillNo))
            return false;
        // A button pressed with the mouse or its access key keeps the field
        // being left from its check, and a field left backwards refuses nothing.
        QList<const QWidget*> buttons;
        for (const QPushButton* b : findChildren<QPushButton*>())
            buttons << b;
        const shell::Leaving how =
            shell::leaving(this, static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event), buttons, false);
        if (how == shell::Leaving::Unchecked)
            return false;
        // The two lookups run whether the box is left forwards or backwards; the address checks
        // run on the way onward only.
        if (watched == txtBillNo)
            txtBillNo_LostFocus();
        else if (watched == txtControl)
            txtControl_LostFocus();
        else if (how == shell::Leaving::Onward)
            fieldLeft(qobject_cast<QWidget*>(watched));
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        for (QLineEdit* box : {txtBillNo, txtControl}) {
            if (watched != box)
                continue;
            // True swallows the key, so a key that startsScan() or typeInCapitals() has dealt with
            // is not entered a second time by the box.
            return shell::startsScan(box, key) || typeInCapitals(box, key);
        }
    }
    return false;
}

void frmPCAddressChange::fieldLeft(QWidget* box)
{
    // The checks stay silent while a bill is being handed over from the query, when the focus
    // moves without the user leaving a field. A null box comes from a watched object that is no
    // widget.
    if (mSuppress || shared().gPCFromQuery || !box)
        return;
    const Frame& n = newAddress;
    std::optional<taxbill::Refusal> r;
    QWidget* field = box;
    // An editable combo box can report itself or its inner line edit as the box left, so both are
    // compared, and field is set to the combo box that gets the focus back.
    if (box == n.state || box == n.state->lineEdit()) {
        field = n.state;
        r = taxbill::checkNewState(n.state->currentText(), m_states);
    } else if (box == n.city || box == n.city->lineEdit()) {
        field = n.city;
        r = taxbill::checkNewCity(n.city->currentText());
    } else if (box == n.zipCode) {
        r = taxbill::checkNewZipCode(n.zipCode->text());
    } else if (box == n.zipCode2) {
        r = taxbill::checkNewZipCode2(n.zipCode2->text());
    }
    if (!r)
        return;
    ui::msg(r->text, ui::Buttons::Ok, ui::Icon::Warning, r->title);
    // A refused state is emptied, while a refused city or zip code stays in its box to be
    // corrected.
    if (field == n.state)
        n.state->setEditText(QString());
    field->setFocus();
}

// --- Lookup --------------------------------------------------------------------------------

void frmPCAddressChange::optBillNo_Click() { chooseLookup(true); }
void frmPCAddressChange::optControl_Click() { chooseLookup(false); }

void frmPCAddressChange::chooseLookup(bool byBillNo)
{
    Suppress quiet(this);
    QLineEdit* chosen = byBillNo ? txtBillNo : txtControl;
    (byBillNo ? optBillNo : optControl)->setChecked(true);
    // The chosen box is enabled first, so the focus never passes elsewhere on the way.
    chosen->setEnabled(true);
    (byBillNo ? txtControl : txtBillNo)->setEnabled(false);
    chosen->setFocus();
}

void frmPCAddressChange::handOverBill(std::optional<bool> schoolBill, const QString& billNo)
{
    // Clearing comes first because it empties the number boxes and reopens the options that a bill
    // on the screen has closed; done later it would wipe the number handed over. The switch to
    // bill number follows, since a handed over bill comes with that number.
    cmdClearScreen_Click();
    if (!optBillNo->isChecked())
        optBillNo_Click();
    takeScannedBill(schoolBill, billNo);
}

bool frmPCAddressChange::showsSchoolNumber() const { return optSchoolBill->isChecked(); }

void frmPCAddressChange::takeScannedBill(std::optional<bool> schoolBill, const QString& billNo)
{
    // The county or school option is set before the lookup, because txtBillNo_LostFocus() reads it
    // to decide which of the two numbers to search.
    taxforms::adjustkit::setBillOption(optCountyBill, optSchoolBill, schoolBill);
    taxforms::adjustkit::lookUpOnce(mSuppress, txtBillNo, billNo, [this] { txtBillNo_LostFocus(); });
}

void frmPCAddressChange::txtBillNo_LostFocus()
{
    if (mSuppress || blank(txtBillNo->text()))
        return;
    {
        // setText() signals a text change, and a number brought to six characters would call this
        // method again from inside itself. The Suppress covers just that step, so it has ended
        // before the lookup.
        Suppress quiet(this);
        txtBillNo->setText(BillNumberText(txtBillNo->text()));
    }
    // Which number is searched depends on the option button at the moment of the lookup, not on
    // the digits: the same six characters can belong to one bill by county number and to another
    // by school number.
    showFound(
        [this] {
            return pc::findBill(txtBillNo->text(), optSchoolBill->isChecked(),
                                taxbill::handOverControl(shared().gPCFromQuery));
        },
        QStringLiteral("Bill Number Not On File"));
}

void frmPCAddressChange::txtControl_LostFocus()
{
    if (mSuppress || blank(txtControl->text()))
        return;
    // The one control-number rule: seven or eight characters as typed, a shorter number as six digits, then eight.
    showFound([this] { return pc::findBillByControl(txtControl->text()); }, QStringLiteral("Control Number Not On File"));
}

void frmPCAddressChange::showFound(const std::function<pc::BillHistory()>& find, const QString& notOnFile)
{
    // The search is passed in as a function so that it runs inside this try, and a database error
    // in the lookup or in showing the bill ends in one message. A number not on file clears the
    // screen; an error leaves it as it is.
    try {
        const pc::BillHistory h = find();
        if (h.outcome == pc::BillHistory::Outcome::NotOnFile) {
            ui::msg(notOnFile, ui::Buttons::Ok, ui::Icon::Warning, kAddressTitle);
            cmdClearScreen_Click();
            return;
        }
        ShowBillAddresses(h);
    } catch (const db::Error& e) {
        ui::error(e.message(), kAddressTitle);
    }
}

void frmPCAddressChange::FillOldFromRow(const db::Row& r)
{
    // Serves master rows and address rows alike, as both have these column names. Name, print name
    // and print address are not read from the row: setting the parts makes Compose() build them
    // again.
    const Frame& o = oldAddress;
    for (auto [e, col] : {std::pair{o.prefix, "Prefix"}, std::pair{o.fName, "FName"}, std::pair{o.mName, "MName"},
                          std::pair{o.lName, "LName"}, std::pair{o.suffix, "Suffix"}, std::pair{o.relationship, "Relationship"},
                          std::pair{o.addr1, "Addr1"}, std::pair{o.streetNumber, "StreetNumber"},
                          std::pair{o.streetName, "StreetName"}, std::pair{o.streetSuffix, "StreetSuffix"},
                          std::pair{o.zipCode, "ZipCode"}, std::pair{o.zipCode2, "ZipCode2"}})
        e->setText(r.text(QLatin1String(col)).trimmed());
    o.city->setEditText(r.text("City").trimmed());
    o.state->setEditText(r.text("State").trimmed());
}

void frmPCAddressChange::ShowBillAddresses(const pc::BillHistory& h)
{
    Suppress quiet(this);
    // The bill is kept first, as cmdAccept_Click() stores against this row. The number boxes are
    // then rewritten from it, so a lookup by control number also shows the bill number, county or
    // school by the option.
    m_master = h.master;
    mLastAddrID = 0;
    txtControl->setText(h.master.text("Control"));
    txtBillNo->setText(h.master.text(optCountyBill->isChecked() ? "BillNo" : "SCBillNo"));
    FillOldFromRow(h.master);
    if (h.readdressed) {
        ui::msg(QStringLiteral("Original Bill Before Address Change"), ui::Buttons::Ok, ui::Icon::None, kLookupTitle);
        // A bill marked as readdressed must have at least one address row. Without one the bill is
        // dropped, so nothing can be stored against it, and the window closes.
        if (h.addresses.empty()) {
            ui::msg(db::integrityErrorText(db::IntegrityError::IncompleteAddress), ui::Buttons::Ok, ui::Icon::Critical,
                    db::kIntegrityErrorTitle);
            m_master.reset();
            frmTaxCollector::closeChild(this);
            return;
        }
        // The versions are shown one over the other in the order of h.addresses, and the message
        // box holds each on the screen until it is answered. With versions 1 and 2 the user sees
        // the original, then 1, then 2, and the old frame ends on version 2 with mLastAddrID at 2.
        for (const db::Row& a : h.addresses) {
            FillOldFromRow(a);
            txtOldReason->setText(a.text("Reason").trimmed());
            txtADate->setText(a.isNull("ADate") ? QString() : FormatDate(a.date("ADate")));
            mLastAddrID = int(a.integer("AddrID"));
            ui::msg(QStringLiteral("Address Change Encountered"), ui::Buttons::Ok, ui::Icon::None, kLookupTitle);
        }
    }
    // The new frame starts as a copy of the address now in the old one, so just the differences
    // need typing. The old reason is not copied, because the change needs its own.
    const Frame &o = oldAddress, &n = newAddress;
    for (auto [from, to] : {std::pair{o.prefix, n.prefix}, std::pair{o.fName, n.fName}, std::pair{o.mName, n.mName},
                            std::pair{o.lName, n.lName}, std::pair{o.suffix, n.suffix}, std::pair{o.relationship, n.relationship},
                            std::pair{o.addr1, n.addr1}, std::pair{o.streetNumber, n.streetNumber},
                            std::pair{o.streetName, n.streetName}, std::pair{o.streetSuffix, n.streetSuffix},
                            std::pair{o.zipCode, n.zipCode}, std::pair{o.zipCode2, n.zipCode2}})
        to->setText(from->text());
    n.city->setEditText(o.city->currentText());
    n.state->setEditText(o.state->currentText());
    // The number boxes and bill options close while the address is edited; cmdClearScreen_Click()
    // opens them again.
    for (QWidget* w : {static_cast<QWidget*>(optCountyBill), static_cast<QWidget*>(optSchoolBill),
                       static_cast<QWidget*>(txtBillNo), static_cast<QWidget*>(txtControl)})
        w->setEnabled(false);
    // Has to come before setFocus() below, since Qt gives no focus to a disabled widget.
    enableNew(true);
    cmdQuery->setEnabled(false);
    n.prefix->setFocus();
}

// --- Buttons -------------------------------------------------------------------------------

void frmPCAddressChange::cmdClearAddress_Click()
{
    Suppress quiet(this);
    const Frame& n = newAddress;
    // Empties Care Of, street, city, state and zip code and leaves the name parts, relationship
    // and reason. The print address empties by itself through Compose().
    for (QLineEdit* e : {n.addr1, n.streetNumber, n.streetName, n.streetSuffix, n.zipCode, n.zipCode2})
        e->setText(QString());
    n.city->setEditText(QString());
    n.state->setEditText(QString());
}

void frmPCAddressChange::cmdAccept_Click()
{
    Suppress quiet(this);
    const Frame& n = newAddress;
    if (!m_master)
        return;
    // Asked before the entries are checked, so nobody is sent back to correct an address that
    // cannot be stored here anyway.
    if (platform::readerCopyStops(QStringLiteral("The address change cannot be stored in %1"), kAddressTitle))
        return;
    // The name box is closed and shows what the name parts make, so a blank one means the parts
    // are missing, and the focus goes to the first of them.
    if (blank(n.name->text())) {
        ui::msg(QStringLiteral("Name Must Be Specified"), ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("Enter Name"));
        n.prefix->setFocus();
        return;
    }
    if (auto r = taxbill::checkReason(txtReason->text())) {
        ui::msg(r->text, ui::Buttons::Ok, r->icon, r->title);
        txtReason->setFocus();
        return;
    }
    // The entry is filled by position and nearly all of its members are texts, so two swapped
    // arguments would still compile and store one field in another's place. Keep this list in step
    // with pc::AddressEntry.
    pc::AddressEntry e{n.name->text(), n.prefix->text(), n.fName->text(), n.mName->text(), n.lName->text(), n.suffix->text(),
                       n.relationship->text(), n.addr1->text(), n.addr2->text(), n.streetNumber->text(),
                       n.streetName->text(), n.streetSuffix->text(), n.city->currentText(), n.state->currentText(),
                       n.zipCode->text(), n.zipCode2->text(), txtReason->text(), chkReportable->isChecked(), chkUSPS->isChecked()};
    try {
        pc::recordAddressChange(*m_master, e, Clock::today());
    } catch (const db::Error& err) {
        // Both rows or neither; the screen stays for another try.
        ui::error(QStringLiteral("The address change could not be stored; nothing was stored.\n\n") + err.message(), kAddressTitle);
        return;
    }
    ui::msg(QStringLiteral("Address Changed."), ui::Buttons::Ok, ui::Icon::None, kAddressTitle);
    // Built before the screen is cleared, because clearing empties the bill number and unticks the
    // print box it is given. The call comes after the clearing, when the window is ready for the
    // next bill.
    const taxforms::adjustkit::NewBillPrint printBill(s_printNewBill, chkPrintBill, txtBillNo, optCountyBill);
    cmdClearScreen_Click();
    printBill();
}

void frmPCAddressChange::cmdClearScreen_Click()
{
    // Without this, emptying the boxes and moving the focus could start a lookup or a field check
    // halfway through the clearing.
    Suppress quiet(this);
    txtBillNo->setText(QString());
    txtControl->setText(QString());
    for (const Frame* f : {&oldAddress, &newAddress}) {
        for (QLineEdit* e : {f->prefix, f->fName, f->mName, f->lName, f->suffix, f->relationship, f->addr1, f->streetNumber,
                             f->streetName, f->streetSuffix, f->zipCode, f->zipCode2})
            e->setText(QString());
        f->city->setEditText(QString());
        f->state->setEditText(QString());
    }
    for (QLineEdit* e : {txtOldReason, txtADate, txtReason})
        e->setText(QString());
    // Must come before enableNew(false): unticking USPS runs its handler, which enables Reportable
    // again, and that box would then stay open with no bill on the screen.
    for (QCheckBox* c : {chkReportable, chkUSPS, chkPrintBill})
        c->setChecked(false);
    for (QWidget* w : {optCountyBill, optSchoolBill, optBillNo, optControl})
        w->setEnabled(true);
    // The choice between bill and control number outlasts the clearing, so the box that belongs to
    // it is opened and the other closed.
    txtBillNo->setEnabled(optBillNo->isChecked());
    txtControl->setEnabled(!optBillNo->isChecked());
    enableNew(false);
    cmdQuery->setEnabled(true);
    // From here on Accept has no bill to store against, until the next lookup finds one.
    m_master.reset();
    mLastAddrID = 0;
    // While the query hands a bill over, the focus is left where it is.
    if (!shared().gPCFromQuery)
        (optBillNo->isChecked() ? txtBillNo : txtControl)->setFocus();
}

void frmPCAddressChange::cmdQuery_Click()
{
    if (s_openQuery)
        s_openQuery();
}

void frmPCAddressChange::cmdPrintScreen_Click()
{
    // Keeps a change of focus during the printing from starting a lookup or a check.
    Suppress quiet(this);
    printing::printScreen(this);
}

void frmPCAddressChange::cmdExit_Click() { frmTaxCollector::closeChild(this); }

/*
 * Looks up a real-estate bill by bill or control number, steps through its stored addresses and
 * writes the edited one as a new version. The window has two states, switched by setWaiting:
 * waiting for a number, or a bill on screen, when m_bill holds the lookup result that Accept
 * writes against. Both lookups meet in showLookup, and a refused entry ends in runCheck, whether
 * found on leaving a field or by Accept. Qt reports text and focus changes made by code as well as
 * by the user, so handlers raise m_busy through Busy, and lookups and leaving checks do nothing
 * while it is above zero.
 */
#include "realestate/frmREAddressChange.h"

#include "core/Clock.h"
#include "core/FixedText.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "db/CurrentValues.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "platform/PrintScreen.h"
#include "shell/FormGeometry.h"
#include "shell/LeaveRule.h"
#include "shell/ScanStar.h"
#include "shell/StateBox.h"
#include "taxbill/BillLookup.h"
#include "taxforms/AdjustWindowKit.h"
#include "taxforms/BillBoxes.h"
#include "taxforms/ReceiptWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace formkit;

// Both hooks start empty. setWaiting tests them each time it runs, so a hook assigned while a
// window is open takes effect there at the next change of state.
std::function<void()> frmREAddressChange::s_openQuery;
std::function<void(const QString&, bool)> frmREAddressChange::s_printNewBill;

namespace {

constexpr int kWidth = 12240, kHeight = 8175;   // outer size in twips
const QString kChangeTitle = QStringLiteral("Address Change");

// Counts handlers in progress for as long as the object lives, so early returns and exceptions
// also count down. It is a counter and not a flag because handlers nest: a failed lookup goes to
// 1, its call to cmdClearScreen_Click to 2, then back to 1, and the window is still busy until the
// lookup itself returns.
struct Busy {
    explicit Busy(int& n) : n(n) { ++n; }
    ~Busy() { --n; }
    int& n;
};

using taxforms::OwnerBoxes;
using taxforms::PropertyBoxes;
using taxforms::adjustkit::blank;
using taxforms::adjustkit::combo;
using taxforms::adjustkit::enable;



// The rows both address frames share, their names made with a prefix ("" for
// the old address, "New" for the new one).
constexpr int kLabelLeft = 120, kLabelWidth = 1140, kBoxLeft = 1320;

// Builds one captioned line and names its parts from prefix and field: "New" and "City" give
// lblNewCity and txtNewCity. runCheck finds the field to focus by such a name, so a renamed row
// also needs its refusals changed. The caption ends at 120 + 1140 = 1260, leaving 60 twips before
// the box.
QLineEdit* row(QWidget* frame, const QString& prefix, const QString& field, const QString& caption, int top, int width,
               int maxLength = 0)
{
    label(frame, QStringLiteral("lbl") + prefix + field, caption, kLabelLeft, top, kLabelWidth);
    return edit(frame, (QStringLiteral("txt") + prefix + field).toLatin1().constData(), kBoxLeft, top, width, 285, maxLength);
}

// Lays out the name and address lines at the same heights in either frame. The space from 2460
// down to the property rows at 3600 is left free, and buildControls fills it differently for the
// old and the new address.
OwnerBoxes ownerRows(QWidget* f, const QString& p)
{
    OwnerBoxes b{};
    b.name = row(f, p, "Name", QStringLiteral("Name:"), 300, 4320, 50);
    b.coOwner = row(f, p, "CoOwner", QStringLiteral("Co Owner:"), 660, 4320, 50);
    b.addr1 = row(f, p, "Addr1", QStringLiteral("Address 1:"), 1020, 4320, 50);
    b.addr2 = row(f, p, "Addr2", QStringLiteral("Address 2:"), 1380, 4320, 50);
    b.city = row(f, p, "City", QStringLiteral("City:"), 1740, 2400, 35);
    label(f, QStringLiteral("lbl") + p + "State", QStringLiteral("State:"), kLabelLeft, 2100, kLabelWidth);
    b.state = combo(f, QStringLiteral("cbo") + p + "State", kBoxLeft, 2080, 760);
    label(f, QStringLiteral("lbl") + p + "ZipCode", QStringLiteral("Zipcode:"), 2160, 2100, 720);
    b.zipCode = edit(f, (QStringLiteral("txt") + p + "ZipCode").toLatin1().constData(), 2940, 2100, 700, 285, 5);
    label(f, QStringLiteral("lbl") + p + "ZipDash", QStringLiteral("-"), 3660, 2100, 120, 255, Qt::AlignCenter);
    b.zipCode2 = edit(f, (QStringLiteral("txt") + p + "ZipCode2").toLatin1().constData(), 3800, 2100, 560, 285, 4);
    return b;
}

// The land use name is passed whole because the new frame's box is called cboNewLanduse, which
// prefix plus "LandUse" would not give.
PropertyBoxes propertyRows(QWidget* f, const QString& p, const QString& landUseName)
{
    PropertyBoxes b{};
    b.map = row(f, p, "Map", QStringLiteral("Map #:"), 3600, 2400);
    b.desc1 = row(f, p, "Desc1", QStringLiteral("Description 1:"), 3960, 4320, 50);
    b.desc2 = row(f, p, "Desc2", QStringLiteral("Description 2:"), 4320, 4320, 50);
    b.desc3 = row(f, p, "Desc3", QStringLiteral("Description 3:"), 4680, 4320, 50);
    b.deedBook = row(f, p, "DeedBook", QStringLiteral("Deed Ref:"), 5040, 800, 5);
    label(f, QStringLiteral("lbl") + p + "DeedSlash", QStringLiteral("/"), kBoxLeft + 810, 5040, 160, 255, Qt::AlignCenter);
    b.deedPage = edit(f, (QStringLiteral("txt") + p + "DeedPage").toLatin1().constData(), kBoxLeft + 980, 5040, 800, 285, 5);
    label(f, QStringLiteral("lbl") + p + "LandUse", QStringLiteral("Land Use:"), kLabelLeft, 5400, kLabelWidth);
    b.landUse = combo(f, landUseName, kBoxLeft, 5380, 1500);
    b.acreage = row(f, p, "Acreage", QStringLiteral("Acreage:"), 5760, 1200, 10);
    return b;
}

} // namespace

// Returns nullptr when the installation cannot be loaded, so callers must test the result. The
// window is set to delete itself on closing, so a kept pointer does not outlive that.
frmREAddressChange* frmREAddressChange::create(QWidget* parent)
{
    auto in = taxbill::Installation::loadForWindow(taxbill::kAddressTitle);
    return in ? new frmREAddressChange(std::move(*in), parent) : nullptr;
}

frmREAddressChange::frmREAddressChange(taxbill::Installation installation, QWidget* parent)
    : QWidget(parent), m_in(std::move(installation))
{
    setObjectName(QStringLiteral("frmREAddressChange"));
    setWindowTitle(QStringLiteral("Change Taxpayer Address"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFace());
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    // The order matters: connectReactions needs the controls to exist, and formLoad relies on the
    // connections, since ticking optBillNo there runs optBillNo_Click through its toggled signal.
    buildControls();
    connectReactions();
    formLoad();
}

// ---------------------------------------------------------------- controls

void frmREAddressChange::buildControls()
{
    Busy busy(m_busy);
    optBillNo = option(this, "optBillNo", QStringLiteral("Bill #:"), 240, 240, 900);
    // The limit of six characters belongs with txtBillNo_Change, which starts the lookup when the
    // text reaches exactly that length.
    txtBillNo = edit(this, "txtBillNo", 1200, 210, 855, 285, 6);
    txtBillNo->setToolTip(QStringLiteral("Enter Bill #"));
    optControl = option(this, "optControl", QStringLiteral("Control #:"), 2280, 240, 1140);
    txtControl = edit(this, "txtControl", 3480, 210, 1095, 285, 8);
    txtControl->setToolTip(QStringLiteral("Enter Control #"));
    optCountyBill = option(this, "optCountyBill", QStringLiteral("County Bill #"), 4800, 120, 1575);
    optSchoolBill = option(this, "optSchoolBill", QStringLiteral("School Bill #"), 4800, 390, 1575);
    // Two choices: how the bill is looked up, and which of its numbers is meant.
    exclusiveGroup(this, {optBillNo, optControl});
    // Radio buttons with the same parent exclude one another by default in Qt. Without two groups,
    // choosing the school bill would take the tick off the lookup option.
    exclusiveGroup(this, {optCountyBill, optSchoolBill});

    fraAddress = make<QGroupBox>(this, QStringLiteral("fraAddress"));
    fraAddress->setTitle(QStringLiteral("Old Address"));
    place(fraAddress, 120, 720, 5880, 6300);
    // The boxes are unpacked by position, so this list must keep the order of the fields in
    // OwnerBoxes. Two swapped line edits would still compile and show, say, the city under the
    // address. The same holds for the property boxes below.
    std::tie(txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2) =
        tied(ownerRows(fraAddress, QString()));
    txtOldReason = row(fraAddress, QString(), "OldReason", QStringLiteral("Reason:"), 2460, 4320, 50);
    txtADate = row(fraAddress, QString(), "ADate", QStringLiteral("Change Date:"), 2820, 1200);
    std::tie(txtMap, txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage, cboLandUse, txtAcreage) =
        tied(propertyRows(fraAddress, QString(), QStringLiteral("cboLandUse")));
    // The old address only shows: nothing in its frame takes input.
    for (QLineEdit* e : fraAddress->findChildren<QLineEdit*>())
        taxforms::receiptui::showOnly(e);
    for (QComboBox* c : fraAddress->findChildren<QComboBox*>())
        c->setEnabled(false);

    fraNewAddress = make<QGroupBox>(this, QStringLiteral("fraNewAddress"));
    fraNewAddress->setTitle(QStringLiteral("New Address"));
    place(fraNewAddress, 6120, 720, 5880, 6300);
    QWidget* n = fraNewAddress;
    std::tie(txtNewName, txtNewCoOwner, txtNewAddr1, txtNewAddr2, txtNewCity, cboNewState, txtNewZipCode, txtNewZipCode2) =
        tied(ownerRows(n, QStringLiteral("New")));
    // The prefix is empty here although the frame is the new one, so the box is named txtReason;
    // its counterpart in the old frame is txtOldReason.
    txtReason = row(n, QString(), "Reason", QStringLiteral("Reason:"), 2460, 4320, 50);
    chkReportable = check(n, "chkReportable", QStringLiteral("Reportable to Assessment"), kBoxLeft, 2820, 2280);
    chkUSPS = check(n, "chkUSPS", QStringLiteral("USPS Address Change"), 3660, 2820, 2100);
    chkPrintBill = check(n, "chkPrintBill", QStringLiteral("Print A New Tax Bill"), kBoxLeft, 3120, 2280);
    cmdClearAddress = taxforms::receiptui::button(n, "cmdClearAddress", QStringLiteral("Clear A&ddress"), 3660, 3060, 1455);
    std::tie(txtNewMap, txtNewDesc1, txtNewDesc2, txtNewDesc3, txtNewDeedBook, txtNewDeedPage, cboNewLanduse, txtNewAcreage) =
        tied(propertyRows(n, QStringLiteral("New"), QStringLiteral("cboNewLanduse")));
    // The property boxes of the new frame take no input, and entry() reads none of them: an
    // address change carries owner, mailing address, reason and the two marks.
    for (QWidget* w : {static_cast<QWidget*>(txtNewMap), static_cast<QWidget*>(txtNewDesc1), static_cast<QWidget*>(txtNewDesc2),
                       static_cast<QWidget*>(txtNewDesc3), static_cast<QWidget*>(txtNewDeedBook),
                       static_cast<QWidget*>(txtNewDeedPage), static_cast<QWidget*>(cboNewLanduse),
                       static_cast<QWidget*>(txtNewAcreage)})
        w->setEnabled(false);

    cmdAccept = taxforms::receiptui::button(this, "cmdAccept", QStringLiteral("&Accept"), 5520, 7140, 1215);
    QFont bold = designFace(true);
    bold.setPointSizeF(9.75);
    cmdAccept->setFont(bold);
    cmdQuery = taxforms::receiptui::button(this, "cmdQuery", QStringLiteral("&Query"), 6855, 7140, 1215);
    cmdClearScreen = taxforms::receiptui::button(this, "cmdClearScreen", QStringLiteral("Clea&r Screen"), 8190, 7140, 1215);
    cmdPrintScreen = taxforms::receiptui::button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 9525, 7140, 1215);
    cmdExit = taxforms::receiptui::button(this, "cmdExit", QStringLiteral("E&xit"), 10860, 7140, 1215);

    shell::stateBox(cboNewState);

    tabOrder({optBillNo, txtBillNo, optControl, txtControl, optCountyBill, optSchoolBill, txtNewName, txtNewCoOwner, txtNewAddr1,
              txtNewAddr2, txtNewCity, cboNewState, txtNewZipCode, txtNewZipCode2, txtReason, chkReportable, chkUSPS, chkPrintBill,
              cmdClearAddress, cmdAccept, cmdQuery, cmdClearScreen, cmdPrintScreen, cmdExit});
}

void frmREAddressChange::connectReactions()
{
    // textChanged also fires when code writes the box. Code that fills it must therefore hold Busy
    // or block the signal, or a six-character number starts a lookup by itself.
    connect(txtBillNo, &QLineEdit::textChanged, this, [this] { txtBillNo_Change(); });
    // A control number has no length that starts its lookup; it is looked up when the box is left.
    // Clearing the star fires this signal again with an empty text, which ends it.
    connect(txtControl, &QLineEdit::textChanged, this, [this] {
        if (txtControl->text().trimmed() == QStringLiteral("*"))
            txtControl->clear();
    });
    // Switching the lookup fires toggled twice, off for one button and on for the other. Acting on
    // "on" alone runs one handler per switch.
    connect(optBillNo, &QRadioButton::toggled, this, [this](bool on) { if (on) optBillNo_Click(); });
    connect(optControl, &QRadioButton::toggled, this, [this](bool on) { if (on) optControl_Click(); });
    connect(chkUSPS, &QCheckBox::toggled, this, &frmREAddressChange::chkUSPS_Click);
    connect(cmdAccept, &QPushButton::clicked, this, &frmREAddressChange::cmdAccept_Click);
    connect(cmdClearAddress, &QPushButton::clicked, this, &frmREAddressChange::cmdClearAddress_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmREAddressChange::cmdQuery_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREAddressChange::cmdClearScreen_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmREAddressChange::cmdPrintScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREAddressChange::cmdExit_Click);
    // Just these fields are watched. Co-owner, address lines and reason are left without a check,
    // and a new field check also needs its field added here and a branch in eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(txtBillNo), static_cast<QWidget*>(txtControl), static_cast<QWidget*>(txtNewName),
                       static_cast<QWidget*>(txtNewCity), static_cast<QWidget*>(cboNewState),
                       static_cast<QWidget*>(txtNewZipCode), static_cast<QWidget*>(txtNewZipCode2)})
        w->installEventFilter(this);
}

void frmREAddressChange::formLoad()
{
    Busy busy(m_busy);
    cboNewState->addItems(m_in.states());
    // Qt selects the first entry when items are added to an empty combo box, so the selection is
    // taken off again; otherwise a state nobody chose would stand there.
    cboNewState->setCurrentIndex(-1);
    cboNewState->setEditText(QString());
    // The school bills once they are out, else the county/municipal bills.
    (m_in.schoolBillsOut(Clock::today()) ? optSchoolBill : optCountyBill)->setChecked(true);
    // This must come before setWaiting, which reads optBillNo to decide which number box is open.
    optBillNo->setChecked(true);
    setWaiting(true);
}

void frmREAddressChange::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once, for instance after being minimised. m_placed lets the
    // centring happen the first time, so a window the user has moved stays where it is.
    if (!m_placed && qobject_cast<QMdiSubWindow*>(parentWidget())) {
        m_placed = true;
        shell::centreOverMain(this, kWidth, kHeight, 390);
    }
}

void frmREAddressChange::closeWindow()
{
    // Set before closing, because closing takes the focus out of the current field. With the flag
    // up, leaveChecks and both lookups stop, and no message appears over a window that is going
    // away.
    m_closing = true;
    closeForm(this);
}

// The two states of the window: waiting for a bill, or a bill on screen.
void frmREAddressChange::setWaiting(bool waiting)
{
    // The lookup options stay enabled: a second lookup may replace the bill shown.
    enable({optCountyBill, optSchoolBill}, waiting);
    // While waiting, one number box is open, the one of the chosen lookup. With a bill on screen
    // both are shut until optBillNo_Click or optControl_Click opens its box again for the next
    // lookup.
    txtBillNo->setEnabled(waiting && optBillNo->isChecked());
    txtControl->setEnabled(waiting && !optBillNo->isChecked());
    enable({txtNewName, txtNewCoOwner, txtNewAddr1, txtNewAddr2, txtNewCity, cboNewState, txtNewZipCode, txtNewZipCode2,
            txtReason, chkReportable, chkUSPS, cmdAccept},
           !waiting);
    // The tick box needs both a bill and a print window to receive it. Query needs its hook too,
    // but belongs to the waiting state.
    chkPrintBill->setEnabled(!waiting && static_cast<bool>(s_printNewBill));
    cmdQuery->setEnabled(waiting && static_cast<bool>(s_openQuery));
}

// ---------------------------------------------------------------- keys and leaving

shell::Leaving frmREAddressChange::leaveChecks(QObject* field, QEvent* event) const
{
    // While the query window hands a bill over, focus moves between windows without the user
    // leaving a field, so nothing is checked.
    if (m_closing || shared().gREFromQuery)
        return shell::Leaving::Unchecked;
    // Moving to one of these with the mouse does not count as leaving a field. A new button that
    // must work while a field holds a bad entry has to be added here. The event must be a
    // FocusOut, as the cast below relies on it; eventFilter passes no other kind.
    const QList<const QWidget*> press{cmdAccept, cmdClearAddress, cmdClearScreen, cmdExit, cmdPrintScreen, cmdQuery,
                                      optBillNo, optControl};
    return shell::leaving(this, qobject_cast<QWidget*>(field), static_cast<QFocusEvent*>(event), press, m_busy > 0);
}

bool frmREAddressChange::lookupKey(QLineEdit* box, QKeyEvent* key)
{
    // A key taken as the start of a scan is not typed as well, because the second call is then
    // skipped. True tells eventFilter to keep the key from the box.
    return shell::startsScan(box, key) || typeInCapitals(box, key);
}

bool frmREAddressChange::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtBillNo || watched == txtControl)
            return lookupKey(static_cast<QLineEdit*>(watched), key);
        return false;
    }
    if (event->type() != QEvent::FocusOut)
        return QWidget::eventFilter(watched, event);
    const shell::Leaving how = leaveChecks(watched, event);
    if (how == shell::Leaving::Unchecked)
        return false;
    // Qt moves the focus away from a box that is disabled while holding it. The isEnabled test
    // keeps that from starting a lookup, as when a bill has just been shown. Number boxes are
    // looked up in whichever direction they are left.
    if (watched == txtBillNo && txtBillNo->isEnabled())
        txtBillNo_LostFocus();
    else if (watched == txtControl && txtControl->isEnabled())
        txtControl_LostFocus();
    // Left backwards, a new address refuses nothing: Accept checks it.
    else if (!m_bill || how != shell::Leaving::Onward)
        return false;
    else if (watched == txtNewName)
        txtNewName_LostFocus();
    else if (watched == txtNewCity)
        txtNewCity_LostFocus();
    else if (watched == cboNewState)
        cboNewState_LostFocus();
    else if (watched == txtNewZipCode)
        txtNewZipCode_LostFocus();
    else if (watched == txtNewZipCode2)
        txtNewZipCode2_LostFocus();
    // False lets the field handle the focus change itself as well, even after a refusal.
    return false;
}

// ---------------------------------------------------------------- lookup options

void frmREAddressChange::optBillNo_Click()
{
    Busy busy(m_busy);
    // When called directly with the button off, this fires toggled and runs the method once more
    // inside itself. The second pass finds the button ticked and changes nothing there, so it goes
    // no deeper. Busy keeps a number left in the other box from being looked up as the focus
    // moves.
    optBillNo->setChecked(true);
    txtBillNo->setEnabled(true);
    txtControl->setEnabled(false);
    txtBillNo->setFocus();
}

void frmREAddressChange::optControl_Click()
{
    Busy busy(m_busy);
    optControl->setChecked(true);
    // Enabled before setFocus below, since Qt gives no focus to a disabled widget.
    txtControl->setEnabled(true);
    txtBillNo->setEnabled(false);
    txtControl->setFocus();
}

// ---------------------------------------------------------------- lookups

void frmREAddressChange::txtBillNo_Change()
{
    // A lookup rewrites this box with its own form of the number, which may again be six
    // characters long; that must not count as typing.
    if (m_busy)
        return;
    if (txtBillNo->text().trimmed() == QStringLiteral("*")) {
        txtBillNo->clear();
        return;
    }
    // The sixth character looks the bill up at once.
    if (txtBillNo->text().size() == 6)
        txtBillNo_LostFocus();
}

void frmREAddressChange::handOverBill(std::optional<bool> schoolBill, const QString& billNo)
{
    // Clearing comes first because it empties the box written below. The bill option must then be
    // set before the lookup, which reads it to know which number is meant. An empty billNo leaves
    // the window cleared and waiting, as a blank box is not looked up.
    cmdClearScreen_Click();
    if (!optBillNo->isChecked() && !optControl->isChecked())
        optBillNo_Click();
    if (schoolBill)
        (*schoolBill ? optSchoolBill : optCountyBill)->setChecked(true);
    {
        // Written as the hand-over, so the sixth-character rule does not look it up a second time.
        const QSignalBlocker block(txtBillNo);
        txtBillNo->setText(billNo);
    }
    txtBillNo_LostFocus();
}

bool frmREAddressChange::showsSchoolNumber() const { return optSchoolBill->isChecked(); }

void frmREAddressChange::takeScannedBill(std::optional<bool> schoolBill, const QString& billNo)
{
    // Unlike handOverBill, this does not clear the screen first: a bill already shown is replaced
    // by showLookup, or cleared if the scanned one is not on file. The lookup option is switched
    // whenever it stands on control number.
    if (!optBillNo->isChecked())
        optBillNo_Click();
    taxforms::adjustkit::setBillOption(optCountyBill, optSchoolBill, schoolBill);
    {
        const QSignalBlocker block(txtBillNo);
        txtBillNo->setText(billNo);
    }
    txtBillNo_LostFocus();
}

void frmREAddressChange::txtBillNo_LostFocus()
{
    // Being busy stops a second lookup while a message of the first has the focus. A blank box is
    // passed over, so tabbing through it gives no message.
    if (m_busy || m_closing || blank(txtBillNo->text()))
        return;
    Busy busy(m_busy);
    // The box is rewritten first and read back for the lookup, so the number searched is the one
    // the user sees.
    txtBillNo->setText(BillNumberText(txtBillNo->text()));
    try {
        showLookup(taxbill::findAddressBill(txtBillNo->text(), optSchoolBill->isChecked(),
                                   taxbill::handOverControl(shared().gREFromQuery)),
                   QStringLiteral("Bill Number Not On File"));
    } catch (const db::Error& e) {
        ui::error(e.message(), taxbill::kAddressTitle);
        cmdClearScreen_Click();
    }
}

void frmREAddressChange::txtControl_LostFocus()
{
    if (m_busy || m_closing || blank(txtControl->text()))
        return;
    Busy busy(m_busy);
    // Kept before the box is overwritten, because the search takes the number as typed while the
    // box shows the first of its written forms. If there is no such form, value(0) gives an empty
    // text.
    const QString typed = txtControl->text();
    txtControl->setText(ControlNumberTexts(typed).value(0));
    try {
        showLookup(taxbill::findAddressBillByControl(typed), QStringLiteral("Control Number Not On File"));
    } catch (const db::Error& e) {
        ui::error(e.message(), taxbill::kAddressTitle);
        cmdClearScreen_Click();
    }
}

// Shows the bill found: as billed, then each version in turn with a message,
// the last of them copied into the new address for editing.
void frmREAddressChange::showLookup(const taxbill::AddressBill& bill, const QString& notOnFile)
{
    if (bill.outcome == taxbill::AddressBill::Outcome::NotOnFile) {
        ui::warn(notOnFile, taxbill::kAddressTitle);
        cmdClearScreen_Click();
        return;
    }
    // No bill counts as on screen while the versions are stepped through, so Accept does nothing
    // until m_bill is set at the end. The argument must not be m_bill's own content, which this
    // would destroy. The caller must hold Busy, since the number boxes are written below.
    m_bill.reset();
    const db::Row& master = bill.master;
    const OwnerBoxes old{txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2};
    txtControl->setText(master.text("Control"));
    // Both numbers are filled in whichever one was searched, so a bill found by control number
    // also has the bill number that printing after Accept needs, school or county as the option
    // stands.
    txtBillNo->setText(master.text(optSchoolBill->isChecked() ? "SCBillNo" : "BillNo"));
    fillOwner(old, master);
    txtMap->setText(master.text("Map").trimmed());
    txtOldReason->clear();
    txtADate->clear();
    if (bill.changed)
        ui::msg(QStringLiteral("Original Bill Before Address Change"), ui::Buttons::Ok, ui::Icon::None, kChangeTitle);
    if (bill.incomplete()) {
        ui::error(db::integrityErrorText(db::IntegrityError::IncompleteAddress), db::kIntegrityErrorTitle);
        closeWindow();
        return;
    }
    // Every version is written into the same boxes, and the message holds it there until the user
    // answers. With two versions the user sees the billed address, then the first, then the
    // second, and the second is copied below. With none, the billed address is copied.
    for (const db::Row& version : bill.versions) {
        fillOwner(old, version);
        txtOldReason->setText(version.text("Reason").trimmed());
        txtADate->setText(FormatDate(version.date("ADate")));
        ui::msg(QStringLiteral("Address Change Encountered"), ui::Buttons::Ok, ui::Icon::None, kChangeTitle);
    }
    txtNewName->setText(txtName->text());
    txtNewCoOwner->setText(txtCoOwner->text());
    txtNewAddr1->setText(txtAddr1->text());
    txtNewAddr2->setText(txtAddr2->text());
    txtNewCity->setText(txtCity->text());
    cboNewState->setEditText(cboState->currentText());
    txtNewZipCode->setText(txtZipCode->text());
    txtNewZipCode2->setText(txtZipCode2->text());
    m_bill = bill;
    // The new address boxes are disabled until this call, so the focus can be set only after it.
    setWaiting(false);
    txtNewName->setFocus();
}

// ---------------------------------------------------------------- field checks

void frmREAddressChange::runCheck(const std::optional<taxbill::Refusal>& refusal)
{
    if (!refusal)
        return;
    // The message and the setFocus below both move the focus. Tabbing from a bad name to a bad
    // city would otherwise give a second message, for the city, as the focus is sent back to the
    // name.
    Busy busy(m_busy);
    ui::msg(refusal->text, ui::Buttons::Ok, refusal->icon, refusal->title);
    // A refused state is emptied; the other fields keep what was typed so it can be corrected.
    if (refusal->focus == QLatin1String("cboNewState"))
        cboNewState->setEditText(QString());
    // The field is found by its object name. If no child has that name, the focus stays where it
    // is.
    if (auto* field = findChild<QWidget*>(refusal->focus))
        field->setFocus();
}

// eventFilter runs these checks when a field is left onward with a bill on screen. Called
// directly, they check without those conditions.
void frmREAddressChange::txtNewName_LostFocus() { runCheck(taxbill::checkNewName(txtNewName->text())); }
void frmREAddressChange::txtNewCity_LostFocus() { runCheck(taxbill::checkNewCity(txtNewCity->text())); }
void frmREAddressChange::cboNewState_LostFocus() { runCheck(taxbill::checkNewState(cboNewState->currentText(), m_in.states())); }
void frmREAddressChange::txtNewZipCode_LostFocus() { runCheck(taxbill::checkNewZipCode(txtNewZipCode->text())); }
void frmREAddressChange::txtNewZipCode2_LostFocus() { runCheck(taxbill::checkNewZipCode2(txtNewZipCode2->text())); }

void frmREAddressChange::chkUSPS_Click(bool ticked)
{
    // A USPS change always counts as reportable: ticking sets the other box and locks it.
    // Unticking clears it and frees it if a bill is shown, but leaves the reason text as it
    // stands.
    chkReportable->setChecked(ticked);
    chkReportable->setEnabled(!ticked && m_bill.has_value());
    if (ticked)
        txtReason->setText(taxbill::uspsReason(txtReason->text()));
}

// ---------------------------------------------------------------- commands

taxbill::AddressEntry frmREAddressChange::entry() const
{
    taxbill::AddressEntry e;
    e.name = txtNewName->text();
    e.coOwner = txtNewCoOwner->text();
    e.addr1 = txtNewAddr1->text();
    e.addr2 = txtNewAddr2->text();
    e.city = txtNewCity->text();
    e.state = cboNewState->currentText();
    e.zipCode = txtNewZipCode->text();
    e.zipCode2 = txtNewZipCode2->text();
    e.reason = txtReason->text();
    e.reportable = chkReportable->isChecked();
    e.usps = chkUSPS->isChecked();
    return e;
}

void frmREAddressChange::cmdAccept_Click()
{
    if (!m_bill || m_busy)
        return;
    // Asked before the checks, so a user who cannot store anything is not first made to correct
    // fields.
    if (platform::readerCopyStops(QStringLiteral("The address change cannot be stored in %1"), taxbill::kAddressTitle))
        return;
    {
        // A field left with the mouse, or emptied by Clear Address, was not checked on the way out.
        const taxbill::AddressEntry e = entry();
        if (const auto refusal = taxbill::checkAddressEntry(e, m_in.states())) {
            runCheck(refusal);
            return;
        }
        Busy busy(m_busy);
        try {
            // Writes the same entry that was checked, under the version number found by the last
            // lookup. On an error the screen is left as it is, so the typed address is not lost
            // and Accept can be pressed again.
            taxbill::recordAddressChange(m_bill->master, m_bill->nextAddrId, e, Clock::today());
        } catch (const db::Error& error) {
            ui::error(QStringLiteral("The address change was not stored; nothing has changed.\n\n") + error.message(),
                      taxbill::kAddressTitle);
            return;
        }
        ui::msg(QStringLiteral("Address Changed."), ui::Buttons::Ok, ui::Icon::None, taxbill::kAddressTitle);
    }
    // Made before the screen is cleared, because clearing empties txtBillNo and unticks
    // chkPrintBill, and called after it, when this window is already waiting for the next bill.
    const taxforms::adjustkit::NewBillPrint printBill(s_printNewBill, chkPrintBill, txtBillNo, optCountyBill);
    cmdClearScreen_Click();
    printBill();
}

void frmREAddressChange::cmdClearAddress_Click()
{
    // The name, reason and tick boxes are kept; this is for typing a new mailing address for the
    // same owner.
    Busy busy(m_busy);
    for (QLineEdit* e : {txtNewCoOwner, txtNewAddr1, txtNewAddr2, txtNewCity, txtNewZipCode, txtNewZipCode2})
        e->clear();
    cboNewState->setEditText(QString());
}

void frmREAddressChange::cmdClearScreen_Click()
{
    Busy busy(m_busy);
    // Dropped before the boxes are unticked: unticking chkUSPS runs chkUSPS_Click, which would
    // enable chkReportable if a bill still counted as shown.
    m_bill.reset();
    for (QLineEdit* e : {txtBillNo, txtControl, txtMap, txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, txtZipCode,
                         txtZipCode2, txtOldReason, txtADate, txtNewName, txtNewCoOwner, txtNewAddr1, txtNewAddr2,
                         txtNewCity, txtNewZipCode, txtNewZipCode2, txtReason})
        e->clear();
    cboState->setEditText(QString());
    cboNewState->setEditText(QString());
    for (QCheckBox* c : {chkReportable, chkUSPS, chkPrintBill})
        c->setChecked(false);
    setWaiting(true);
    // During a hand-over from the query window the focus is left alone. Otherwise it goes to the
    // number box that setWaiting has just opened, which is why that call comes first.
    if (!shared().gREFromQuery)
        (optBillNo->isChecked() ? txtBillNo : txtControl)->setFocus();
}

void frmREAddressChange::cmdQuery_Click()
{
    // Tested here although the button is disabled without a hook: the slot is public, and calling
    // an empty std::function throws.
    if (s_openQuery)
        s_openQuery();
}

void frmREAddressChange::cmdPrintScreen_Click()
{
    // Focus lost to anything shown while printing does not check the field the user was in.
    Busy busy(m_busy);
    printing::printScreen(this);
}

void frmREAddressChange::cmdExit_Click() { closeWindow(); }

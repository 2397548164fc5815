/*
 * Turns a bill number into a printed and recorded lien certification. Every way in, typing,
 * scanning or the query hand-over, ends in txtBillNo_LostFocus, which fetches the bill, a
 * certification number and the fee, and only then fills m_bill and unlocks the certification
 * fields. Print checks the entries, then printAndRecord works through company, calendars, printer,
 * copies, letters and record in that order, stopping at the first step that fails. m_busy is
 * raised while a handler works so that the text and focus changes it causes do not start another
 * lookup, and m_closing does the same once the window is going away.
 */
#include "billing/frmRECertification.h"

#include "billing/CertificationPages.h"
#include "billing/frmRECertificationCompany.h"
#include "core/Clock.h"
#include "core/FixedText.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "platform/PageSurface.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "shell/CopiesPrompt.h"
#include "shell/FormGeometry.h"
#include "shell/HandlerWait.h"
#include "shell/LeaveRule.h"
#include "shell/ScanStar.h"
#include "shell/TypingLimit.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/BillLookup.h"
#include "taxbill/StoredRates.h"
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
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace billing;
using formkit::place;

// Empty until another part of the program assigns it. enableCertification reads it each time it
// runs, so a function assigned while a window is open enables Query only at that window's next
// clear.
std::function<void()> frmRECertification::s_openQuery;

namespace {

// The outer size in design units. The constructor sizes the window with it and showEvent centres
// with it, so both must keep using the same pair.
constexpr int kWidth = 9770;
constexpr int kHeight = 6870;

// Marks a handler as running for as long as the object lives, early returns and exceptions
// included. It counts instead of setting a flag because handlers nest: cmdPrint_Click takes the
// count from 0 to 1, its call of cmdClearScreen_Click to 2, and the inner one ending leaves 1, so
// the window still counts as busy until Print itself returns.
struct Busy {
    explicit Busy(int& n) : n(n) { ++n; }
    ~Busy() { --n; }
    int& n;
};

// While the query grid hands a bill over, its control number must match too;
// the flag is clear again however the hand-over ends.
struct FromQuery {
    // Both values must be in the shared state before the lookup runs, since the lookup reads them
    // from there and not from a parameter. Only the flag is cleared at the end; gSelectedControl
    // keeps the last control number, which txtBillNo_LostFocus passes over once the flag is down.
    explicit FromQuery(const QString& control)
    {
        shared().gREFromQuery = true;
        shared().gSelectedControl = control;
    }
    ~FromQuery() { shared().gREFromQuery = false; }
};

// A box with its label ending 105 twips to its left, 255 high, at its top.
QLineEdit* box(QWidget* parent, const char* name, const QString& caption, int labelLeft, int left, int top, int width, int maxLength = 0)
{
    // The label takes the box's name with its three-letter prefix exchanged: "txtBillNo" gives
    // "lblBillNo". A name passed here therefore needs a prefix of exactly three letters.
    const QString n = QLatin1String(name);
    // The width follows from the two left edges: for the bill box, 3480 - 105 - 2880 = 495. The
    // left edge given must lie more than 105 short of the box, or the width comes out at zero or
    // below.
    formkit::label(parent, QStringLiteral("lbl") + n.mid(3), caption, labelLeft, top, left - 105 - labelLeft);
    return formkit::edit(parent, name, left, top, width, 285, maxLength);
}

QComboBox* combo(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* c = formkit::make<QComboBox>(parent, QLatin1String(name));
    // Editable so that setEditText can show a value that is not in the list, and can blank the box
    // without touching the items.
    c->setEditable(true);
    place(c, left, top, width, 315);
    return c;
}

const shell::CopiesTexts kCopiesTexts{
    QStringLiteral("Enter the number of certifications to print:"), kCertificationTitle,
    QStringLiteral("Are you sure you want to cancel the printing of this Certification?"),
    QStringLiteral("Cancel Print Certification"), QStringLiteral("Certification NOT printed."),
    QStringLiteral("Number Of Certifications Must Be Numeric."),
    QStringLiteral("Invalid Number Of Certifications. Number must be between 0 and 9.")};

} // namespace

// The only way to get a window, as the constructor is private. The setup is read first, so a
// window never exists without its district and rate rows; when they are missing the user is told
// and the caller gets nullptr, which handOverBill passes on.
frmRECertification* frmRECertification::create(QWidget* parent)
{
    QString missing;
    std::optional<CertificationSetup> setup = CertificationSetup::load(&missing);
    if (!setup) {
        ui::warn(missing, kCertificationTitle);
        return nullptr;
    }
    return new frmRECertification(std::move(*setup), parent);
}

// buildControls has to come before formLoad, which fills and focuses the controls. With
// delete-on-close set, a pointer kept to this window can dangle, which is why handOverBill holds
// it in a QPointer.
frmRECertification::frmRECertification(CertificationSetup setup, QWidget* parent) : QWidget(parent), m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("frmRECertification"));
    setWindowTitle(QStringLiteral("Print Real Estate Tax Certification"));
    setAttribute(Qt::WA_DeleteOnClose);
    formkit::setOuterSize(this, kWidth, kHeight);
    buildControls();
    formLoad();
}

void frmRECertification::buildControls()
{
    Busy busy(m_busy);
    optCountyBill = formkit::make<QRadioButton>(this, QStringLiteral("optCountyBill"));
    optCountyBill->setText(QStringLiteral("County Bill #"));
    place(optCountyBill, 1320, 120, 1215, 195);
    optSchoolBill = formkit::make<QRadioButton>(this, QStringLiteral("optSchoolBill"));
    optSchoolBill->setText(QStringLiteral("School Bill #"));
    place(optSchoolBill, 1320, 360, 1215, 195);
    // The limit of 6 goes with the test for a sixth character in txtBillNo_Change. Changing one
    // without the other would either stop the automatic lookup or start it before the number is
    // complete.
    txtBillNo = box(this, "txtBillNo", QStringLiteral("Bill #:"), 2880, 3480, 240, 732, 6);
    txtBillNo->setToolTip(QStringLiteral("Enter Bill #"));
    cmdQuery = formkit::button(this, "cmdQuery", QStringLiteral("&Query"), 5160, 240, 1095, 375);
    cmdClearScreen = formkit::button(this, "cmdClearScreen", QStringLiteral("Clear Screen"), 7800, 240, 1215, 495);

    QFont bold = formkit::designFace(true);
    fraAddress = formkit::make<QGroupBox>(this, QStringLiteral("fraAddress"));
    fraAddress->setTitle(QStringLiteral("Property Description"));
    fraAddress->setFont(bold);
    place(fraAddress, 120, 720, 9375, 3495);
    QWidget* f = fraAddress;
    txtControl = box(f, "txtControl", QStringLiteral("Control #:"), 0, 1200, 360, 975, 8);
    txtName = box(f, "txtName", QStringLiteral("Name:"), 0, 1200, 720, 3255, 50);
    txtCoOwner = box(f, "txtCoOwner", QStringLiteral("Co Owner:"), 0, 1200, 1080, 3255, 50);
    txtAddr1 = box(f, "txtAddr1", QStringLiteral("Address 1:"), 0, 1200, 1440, 3255, 50);
    txtAddr2 = box(f, "txtAddr2", QStringLiteral("Address 2:"), 0, 1200, 1800, 3255, 50);
    txtCity = box(f, "txtCity", QStringLiteral("City:"), 0, 1200, 2160, 2535, 35);
    formkit::label(f, QStringLiteral("lblState"), QStringLiteral("State:"), 0, 2520, 1095);
    cboState = combo(f, "cboState", 1200, 2520, 615);
    txtZipCode = box(f, "txtZipCode", QStringLiteral("Zipcode:"), 1860, 2640, 2520, 735, 5);
    formkit::label(f, QStringLiteral("lblZipDash"), QStringLiteral("-"), 3360, 2520, 135, 255, Qt::AlignCenter);
    txtZipCode2 = formkit::edit(f, "txtZipCode2", 3480, 2520, 615, 285, 4);
    txtMap = box(f, "txtMap", QStringLiteral("Map #:"), 4500, 5880, 360, 2535);
    txtDesc1 = box(f, "txtDesc1", QStringLiteral("Description 1:"), 4500, 5880, 720, 3255, 50);
    txtDesc2 = box(f, "txtDesc2", QStringLiteral("Description 2:"), 4500, 5880, 1080, 3255, 50);
    txtDesc3 = box(f, "txtDesc3", QStringLiteral("Description 3:"), 4500, 5880, 1440, 3255, 50);
    txtDeedBook = box(f, "txtDeedBook", QStringLiteral("Deed Ref:"), 4500, 5880, 1800, 855, 5);
    formkit::label(f, QStringLiteral("lblDeedSlash"), QStringLiteral("/"), 6720, 1800, 135, 255, Qt::AlignCenter);
    txtDeedPage = formkit::edit(f, "txtDeedPage", 6840, 1800, 855, 285, 5);
    formkit::label(f, QStringLiteral("lblLandUse"), QStringLiteral("Land Use:"), 4500, 2160, 1275);
    cboLandUse = combo(f, "cboLandUse", 5880, 2160, 975);
    txtAcreage = box(f, "txtAcreage", QStringLiteral("Acreage:"), 6900, 7920, 2160, 975, 10);
    txtAssLand = box(f, "txtAssLand", QStringLiteral("Assessed Land:"), 1080, 2520, 3000, 1215, 10);
    txtAssImpr = box(f, "txtAssImpr", QStringLiteral("Assessed Impr.:"), 3840, 5280, 3000, 1215, 10);
    txtAssTotal = box(f, "txtAssTotal", QStringLiteral("Assessed Total:"), 6540, 7920, 3000, 1215, 12);
    // The frame's bold face is meant for its caption, but child widgets inherit it, so each child
    // gets the plain face back. This has to follow the creation of the children, and the bold map
    // number has to follow this loop.
    for (QWidget* w : f->findChildren<QWidget*>())
        w->setFont(formkit::designFace());
    txtMap->setFont(bold);
    // The property is shown, never typed.
    for (QLineEdit* e : f->findChildren<QLineEdit*>())
        taxforms::receiptui::showOnly(e);
    // The two combo boxes are disabled as a whole, because making their inner edit read-only would
    // still leave the drop-down list usable.
    cboState->setEnabled(false);
    cboLandUse->setEnabled(false);

    fraCertification = formkit::make<QGroupBox>(this, QStringLiteral("fraCertification"));
    fraCertification->setTitle(QStringLiteral("Certification Description"));
    place(fraCertification, 120, 4320, 9375, 1095);
    f = fraCertification;
    // The rows start clear of the line the style draws under the caption.
    txtCheckNo = box(f, "txtCheckNo", QStringLiteral("Check #:"), 0, 960, 300, 1215);
    txtAmountDue = box(f, "txtAmountDue", QStringLiteral("Amount Due:"), 2280, 3480, 300, 1215);
    txtCertDate = box(f, "txtCertDate", QStringLiteral("Certification Date:"), 4800, 6240, 300, 975, 10);
    txtAmountPaid = box(f, "txtAmountPaid", QStringLiteral("Amount Paid:"), 2280, 3480, 660, 1215);
    txtCertNo = box(f, "txtCertNo", QStringLiteral("Certification #:"), 4800, 6240, 660, 975);
    // The number comes from the lookup and goes into the record as it stands in this box, so it
    // can be read and copied but not edited.
    txtCertNo->setReadOnly(true);
    for (QLineEdit* e : {txtAmountDue, txtAmountPaid})
        shell::typeAmountsOnly(e);

    formkit::label(this, QStringLiteral("lblCompany"), QStringLiteral("Requested By::"), 0, 5520, 1215);
    cboCompany = combo(this, "cboCompany", 1320, 5520, 2532);
    cboCompany->setInsertPolicy(QComboBox::NoInsert);
    cmdAddEdit = formkit::button(this, "cmdAddEdit", QStringLiteral("Add/Edit"), 3960, 5520, 975, 375);
    cmdPrint = formkit::button(this, "cmdPrint", QStringLiteral("Print"), 5160, 5640, 1215, 495);
    chkPDF = formkit::make<QCheckBox>(this, QStringLiteral("chkPDF"));
    chkPDF->setText(QStringLiteral("Print To PDF"));
    place(chkPDF, 6480, 5760, 1335, 255);
    cmdCancel = formkit::button(this, "cmdCancel", QStringLiteral("Cancel / E&xit"), 8040, 5640, 1335, 495);

    const QList<QWidget*> order{optCountyBill, optSchoolBill, txtBillNo, cmdQuery,   cmdClearScreen, txtCheckNo, txtAmountDue,
                                txtCertDate,   txtAmountPaid, txtCertNo, cboCompany, cmdAddEdit,     cmdPrint,   chkPDF,
                                cmdCancel};
    // Links each control to the next, 15 controls making 14 links. It runs after all of them
    // exist, and it must be extended by hand when a control is added. The property boxes are left
    // out of the chain.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    formkit::exclusiveGroup(this, {optCountyBill, optSchoolBill});
    // Only these two boxes are filtered; eventFilter tells them apart by the watched object.
    txtBillNo->installEventFilter(this);
    txtCertDate->installEventFilter(this);
    // textChanged also fires for setText and clear, not only for typing. Code that writes this box
    // must hold a Busy or block its signals, or the write disables Print and may start a lookup.
    connect(txtBillNo, &QLineEdit::textChanged, this, [this] { txtBillNo_Change(); });
    connect(cmdQuery, &QPushButton::clicked, this, &frmRECertification::cmdQuery_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmRECertification::cmdClearScreen_Click);
    connect(cmdAddEdit, &QPushButton::clicked, this, &frmRECertification::cmdAddEdit_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmRECertification::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRECertification::cmdCancel_Click);
}

void frmRECertification::formLoad()
{
    reloadCompanies();
    // The school bills go out in August.
    (Clock::today().month() < 8 ? optCountyBill : optSchoolBill)->setChecked(true);
    enableCertification(false);
    txtBillNo->setFocus();
}

void frmRECertification::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centring waits until the window sits in its MDI subwindow. m_placed is set only then, so an
    // earlier show does not use up the one placing, and a later show leaves the window where the
    // user moved it.
    if (!m_placed && qobject_cast<QMdiSubWindow*>(parentWidget())) {
        m_placed = true;
        shell::centreOverMain(this, kWidth, kHeight, 390);
    }
}

// Switches between the two states of the window: no bill shown (off) and a bill ready to certify
// (on). The company box and the PDF choice are not in the list and stay usable in both.
void frmRECertification::enableCertification(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtCheckNo, txtAmountDue, txtAmountPaid, txtCertDate, txtCertNo, cmdAddEdit,
                                                      cmdPrint, cmdClearScreen})
        w->setEnabled(on);
    // Query runs opposite to the rest: it is offered only while no bill is shown, and only if
    // there is a function to call, since calling an empty std::function throws.
    cmdQuery->setEnabled(!on && static_cast<bool>(s_openQuery));
}

void frmRECertification::reloadCompanies()
{
    cboCompany->clear();
    cboCompany->addItems(companyNames());
    // Qt selects the first item when items are added to an empty combo box. Without this reset the
    // first company on file would stand as the requester though nobody chose it.
    cboCompany->setCurrentIndex(-1);
    cboCompany->setEditText(QString());
}

bool frmRECertification::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCertDate) {
        // A date Print would refuse is refused as the collector leaves it.
        const QList<const QWidget*> press{cmdAddEdit, cmdCancel, cmdClearScreen, cmdPrint, cmdQuery};
        // Moving to one of the listed buttons, or leaving while the window is busy or closing, is
        // not meant to raise the date message. The check is put off with later so that the focus
        // change is finished before a message box opens and the focus is sent back.
        if (event->type() == QEvent::FocusOut
            && shell::leaving(this, txtCertDate, static_cast<QFocusEvent*>(event), press, m_busy > 0 || m_closing)
                   == shell::Leaving::Onward)
            shell::later(this, [this] { txtCertDate_LostFocus(); });
        return false;
    }
    if (watched != txtBillNo)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // A key that begins a scan is swallowed here, so its character never reaches the bill
        // number.
        if (shell::startsScan(txtBillNo, static_cast<QKeyEvent*>(event)))
            return true;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // A lower-case letter is inserted as its capital and the original key is dropped. insert
        // replaces a selection and respects the length limit just as typing does, and it fires
        // textChanged, so a sixth character entered this way is looked up too.
        if (!typed.isEmpty() && typed != typed.toUpper()) {
            txtBillNo->insert(typed.toUpper());
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving the box looks its number up, unless a button or bill option
        // of this window is pressed with the mouse (it acts on the screen as
        // it stands) or the window itself loses the focus.
        const QList<const QWidget*> press{cmdAddEdit, cmdCancel, cmdClearScreen, cmdPrint, cmdQuery, optCountyBill, optSchoolBill};
        if (shell::leaveRuleRuns(this, static_cast<QFocusEvent*>(event), press, m_busy > 0 || m_closing))
            txtBillNo_LostFocus();
    }
    // The event is passed on even when the lookup ran, because the line edit needs its own
    // FocusOut to drop the cursor.
    return false;
}

void frmRECertification::txtCertDate_LostFocus()
{
    // Tested again although eventFilter already did so, because this call was queued and a lookup
    // or print may have begun in between.
    if (m_busy)
        return;
    if (const auto refused = certificationDateEntryRefusal(txtCertDate->text(), shared().gTaxYear.text())) {
        ui::msg(*refused, ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("Enter Certification Date"));
        txtCertDate->setFocus();
    }
}

void frmRECertification::txtBillNo_Change()
{
    if (m_busy)
        return;
    // A lone star is not a bill number. Clearing the box fires this handler again with empty text,
    // and that inner call disables Print and looks nothing up.
    if (txtBillNo->text().trimmed() == QStringLiteral("*")) {
        txtBillNo->clear();
        return;
    }
    // A number typed after a lookup is not the bill shown: no letter until it is looked up.
    cmdPrint->setEnabled(false);
    // The lookup takes its Busy before it writes the box, so the text it puts back does not come
    // round to this line again.
    if (txtBillNo->text().size() == 6)
        txtBillNo_LostFocus();
}

// Looks up the number in the box under the chosen bill option. Results are gathered in local
// variables and moved to the members only when the bill, its certification number and the fee are
// all there, so a database error or an amount too large leaves m_bill as it was.
void frmRECertification::txtBillNo_LostFocus()
{
    if (m_busy || m_closing)
        return;
    // An empty box lets the focus go; the number of the bill shown, under the
    // same bill option, is not looked up again, so passing through the box
    // keeps the screen (and the focus where the key sent it).
    if (txtBillNo->text().trimmed().isEmpty())
        return;
    Busy busy(m_busy);
    const QString typed = BillNumberText(txtBillNo->text());
    // Print is switched on again because typing switched it off. With 123456 shown, deleting the 6
    // disables Print; typing it again makes six characters, lands here with the same number and
    // option, and enables Print without another read or a new certification number.
    if (m_billShown && typed == m_shownNumber && optSchoolBill->isChecked() == m_shownSchool) {
        txtBillNo->setText(typed);
        cmdPrint->setEnabled(true);
        return;
    }
    txtBillNo->setText(typed);
    // The control number to match, taken from the shared state and depending on whether the query
    // grid's flag is set. FromQuery must therefore still be alive at this point.
    const std::optional<QString> control = taxbill::handOverControl(shared().gREFromQuery);
    CertifiedBill found;
    std::optional<qint32> number;
    QString fee;
    try {
        found = lookUpCertifiedBill(txtBillNo->text(), optSchoolBill->isChecked(), control);
        // Asked only for a bill that was found. For the other outcomes number stays empty, so the
        // tests of the outcome below must come before the test of number; otherwise a bill not on
        // file would be reported as the numbers having run out.
        if (found.outcome == CertifiedBill::Outcome::Found)
            number = nextCertificationNumber();
        fee = FormatNumber(taxbill::heldAmount(m_setup.districtMill.money("CertFee")), QLatin1String(mask::Fee));
    } catch (const db::Error& e) {
        ui::error(e.message(), kCertificationTitle);
        return;
    } catch (const MoneyOverflow&) {
        taxbill::tellAmountNotHeld(kCertificationTitle);
        return;
    }
    if (found.outcome == CertifiedBill::Outcome::NotOnFile) {
        ui::warn(QStringLiteral("Bill Number Not On File"), kCertificationTitle);
        cmdClearScreen_Click();
        return;
    }
    if (found.outcome == CertifiedBill::Outcome::IntegrityError) {
        ui::msg(db::integrityErrorText(found.integrity), ui::Buttons::Ok, ui::Icon::Critical, db::kIntegrityErrorTitle);
        // A bill whose data fails its integrity check is not shown at all; the window closes, and
        // handOverBill then returns nullptr.
        closeWindow();
        return;
    }
    if (!number) {
        ui::warn(QStringLiteral("Every certification number has been used; no further certification can be numbered."),
                 kCertificationTitle);
        return;
    }
    m_bill = std::move(found);
    m_billShown = true;
    // Remembered together with the bill option, as the same number can stand for one bill as a
    // county number and another as a school number. These are what the test for an unchanged
    // number compares with.
    m_shownNumber = txtBillNo->text();
    m_shownSchool = optSchoolBill->isChecked();
    showBill();
    txtCertNo->setText(QString::number(*number));
    txtAmountDue->setText(fee);
    txtCertDate->setText(FormatDate(Clock::today()));
    // The fields must be enabled before the focus moves, since Qt gives no focus to a disabled
    // widget. Busy is still held, so the bill box losing the focus here does not start a second
    // lookup.
    enableCertification(true);
    txtCheckNo->setFocus();
}

// Fills the property boxes from m_bill, which must already hold a found bill. Everything comes
// from the bill row first; the owner boxes may then be overwritten at the end.
void frmRECertification::showBill()
{
    const db::Row& v = m_bill.bill;
    txtControl->setText(v.text("Control"));
    taxforms::fillOwner({txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, v);
    taxforms::fillProperty({txtMap, txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage, cboLandUse, txtAcreage}, v);
    txtAssLand->setText(v.text("AssLand"));
    txtAssImpr->setText(v.text("AssImpr"));
    // The total is added up here from the two assessments: 12000 for land and 88000 for
    // improvements show as 100000.
    txtAssTotal->setText(QString::number(v.integer("AssLand") + v.integer("AssImpr")));
    // With the flag "A" on the master row, name and address come from the owner row instead.
    // Spaces and case do not count, so " a" works as well. This must follow the first fillOwner,
    // which would otherwise put the bill's address back.
    if (m_bill.master.text("CAddrFlag").trimmed().toUpper() == QStringLiteral("A"))
        taxforms::fillOwner({txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, m_bill.owner);
}

void frmRECertification::cmdClearScreen_Click()
{
    Busy busy(m_busy);
    // findChildren also returns the edit inside each editable combo box. Those are skipped here
    // and blanked through their combo boxes below. The bill number box is cleared too, with Busy
    // keeping its change handler quiet.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            e->clear();
    for (QComboBox* c : {cboCompany, cboState, cboLandUse})
        c->setEditText(QString());
    // Once this is false, the same number typed again is really looked up, and Print refuses to
    // run even if it is called directly.
    m_billShown = false;
    enableCertification(false);
    txtBillNo->setFocus();
}

void frmRECertification::cmdQuery_Click()
{
    if (s_openQuery)
        s_openQuery();
}

void frmRECertification::cmdAddEdit_Click()
{
    // Asked before the window opens, so that nobody fills in a company that could not be stored
    // afterwards.
    if (platform::readerCopyStops(QStringLiteral("The company cannot be stored in %1"), QStringLiteral("Add/Edit Company")))
        return;
    frmRECertificationCompany company(cboCompany->currentText(), this);
    shell::runModal(this, company);
    // The company saved is not chosen: the collector picks it.
    if (shell::standing(this))
        reloadCompanies();
}

void frmRECertification::cmdCancel_Click() { closeWindow(); }

void frmRECertification::closeWindow()
{
    // Set before closing, because closing takes the focus from the boxes and their leave handlers
    // would otherwise run on a window that is going away.
    m_closing = true;
    frmTaxCollector::closeChild(this);
}

void frmRECertification::cmdPrint_Click()
{
    // The slot is public and can be called without the button, so it tests for itself what the
    // button's state would guarantee. m_billShown alone is not enough: it stays true after the
    // number is edited, when only the disabled button tells that the number and the bill may
    // differ.
    if (!m_billShown || m_busy || !cmdPrint->isEnabled())
        return;
    Busy busy(m_busy);
    if (platform::readerCopyStops(QStringLiteral("The certification cannot be recorded in %1"), kCertificationTitle))
        return;
    const CertificationCheck check =
        checkCertificationEntries({txtCertDate->text(), txtAmountDue->text(), txtAmountPaid->text(), txtCheckNo->text(),
                                   cboCompany->currentText(), shared().gTaxYear.text()});
    // The amounts as the check understood them go back into the boxes even when it refuses, so the
    // collector sees what was judged.
    txtAmountDue->setText(check.amountDueText);
    txtAmountPaid->setText(check.amountPaidText);
    if (!check.ok()) {
        ui::msg(*check.refusal, ui::Buttons::Ok, check.critical ? ui::Icon::Critical : ui::Icon::Warning, check.title);
        if (check.focusCompany)
            cboCompany->setFocus();
        // Comes after the company so that the date gets the focus if both are marked.
        if (check.focusDate)
            txtCertDate->setFocus();
        return;
    }
    if (printAndRecord(check)) {
        ui::msg(QStringLiteral("Printing Complete."), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Tax Certification"));
        // Clearing drops the bill and its certification number. The next letter needs a new
        // lookup, which asks for a number after this one has been recorded.
        cmdClearScreen_Click();
    }
}

// Returns true only when the record was written. Each question that can stop the run, company,
// calendars, printer and copies, is settled before the first page is drawn, so giving up at any of
// them leaves nothing printed and nothing recorded.
bool frmRECertification::printAndRecord(const CertificationCheck& check)
{
    const QString company = cboCompany->currentText();
    try {
        if (!findCompany(company)) {
            // Not on file: the collector enters it now and presses Print again.
            frmRECertificationCompany window(company, this);
            shell::runModal(this, window);
            return false;
        }
    } catch (const db::Error& e) {
        ui::error(e.message(), kCertificationTitle);
        return false;
    }
    QString missing;
    const std::optional<CertificationCalendars> calendars = certificationCalendars(m_bill.bill, m_setup.districtMill, &missing);
    if (!calendars) {
        ui::warn(missing, kCertificationTitle);
        return false;
    }
    // The role has to be selected first, because openCurrentPrinter below opens whichever printer
    // is current.
    if (!printing::selectPrinterForRole(chkPDF->isChecked() ? printing::PrinterRole::Pdf : printing::PrinterRole::Letter,
                                        printing::kNoLetterPrinter))
        return false;
    const std::optional<int> copies = shell::askCopies(kCopiesTexts);
    // No value means the prompt was cancelled, which differs from the number 0: zero copies opens
    // no document and goes on to the record.
    if (!copies)
        return false;

    const CertificationLetter letter{m_setup,        m_bill,          *calendars,       company, txtCertNo->text(), txtCheckNo->text(),
                                     check.amountDue, check.amountPaid, check.certDate};
    // The letters first; only letters that went to the printer are recorded.
    if (*copies > 0) {
        auto surface = printing::openCurrentPrinter(QStringLiteral("Certification ") + txtCertNo->text());
        try {
            drawCertificationCopies(*surface, *copies, letter);
        } catch (const MoneyOverflow&) {
            // Drawing can fail halfway through the pages, so the document is abandoned instead of
            // ended.
            surface->abandonDoc();
            taxbill::tellAmountNotHeld(kCertificationTitle, QStringLiteral("\n\nThe certification was not printed or recorded."));
            return false;
        }
        // The surface tells of a refused document until the document ends.
        const bool failed = surface->failed();
        surface->endDoc();
        if (failed) {
            ui::warn(QStringLiteral("The certification did not print, so it was not recorded."), kCertificationTitle);
            return false;
        }
    }
    shared().gCopies = 0;
    // The key fields come from the master row, but district and ward come from the setup and map
    // and name from the boxes, so the screen must not be cleared before the record is written.
    const db::Row& master = m_bill.master;
    try {
        // The bill's key as the bill holds it, not the box's one-line copy of it.
        recordCertification({m_setup.district.text("District"), m_setup.district.text("Ward"), master.text("Control"),
                             master.text("BillNo"), master.text("SCBillNo"), txtMap->text(), txtName->text(),
                             qint32(txtCertNo->text().toLongLong()), txtCheckNo->text(), check.amountDue, check.amountPaid,
                             company, check.certDate});
    } catch (const db::Error& e) {
        // By now the letters may be on paper. The message says that the record is missing, and the
        // screen stays filled because the caller clears it only on success.
        ui::error(e.message() + QStringLiteral("\n\nThe certification was not recorded."), kCertificationTitle);
        return false;
    }
    return true;
}

bool frmRECertification::showsSchoolNumber() const { return optSchoolBill->isChecked(); }

void frmRECertification::takeScannedBill(std::optional<bool> schoolBill, const QString& billNo)
{
    // Clearing first also forgets the bill shown, so scanning the same bill twice looks it up
    // afresh instead of stopping at the unchanged number. It has to come before the number is
    // written, as it empties that box.
    cmdClearScreen_Click();
    taxforms::adjustkit::setBillOption(optCountyBill, optSchoolBill, schoolBill);
    {
        // Written as the hand-over, so the sixth character does not look it up a second time.
        const QSignalBlocker block(txtBillNo);
        txtBillNo->setText(billNo);
    }
    txtBillNo_LostFocus();
}

frmRECertification* frmRECertification::handOverBill(const QString& control, const QString& ctBillNo, const QString& scBillNo)
{
    // Lives to the end of the function, so the flag covers the lookup below and is cleared on each
    // return.
    const FromQuery fromQuery(control);
    QPointer<frmRECertification> w = qobject_cast<frmRECertification*>(
        taxforms::receiptui::openWindow(QStringLiteral("frmRECertification"), [] { return create(); }));
    if (!w)
        return nullptr;
    // A window already open may show another bill. Clearing removes it but leaves the bill option
    // alone, and that option decides below when both numbers are present.
    w->cmdClearScreen_Click();
    QString number;
    // With a blank county number and school number 004321 the school option is chosen and 004321
    // looked up. If both are blank this branch also applies; the lookup then returns at once on
    // the empty box and the window comes back cleared.
    if (ctBillNo.trimmed().isEmpty()) {
        w->optSchoolBill->setChecked(true);
        number = scBillNo;
    } else if (scBillNo.trimmed().isEmpty()) {
        w->optCountyBill->setChecked(true);
        number = ctBillNo;
    } else {
        number = w->optCountyBill->isChecked() ? ctBillNo : scBillNo;
    }
    {
        // Written as the hand-over, so the sixth character does not look it up a second time.
        const QSignalBlocker block(w->txtBillNo);
        w->txtBillNo->setText(number);
    }
    // The lookup can show messages and close the window, so w may have become null after this call
    // and is tested before it is used again.
    w->txtBillNo_LostFocus();
    // A window closed under a box of its look-up is held until this returns, and then goes.
    return w && !w->m_closing && !shell::closedWhileWaiting(w) ? w.data() : nullptr;
}

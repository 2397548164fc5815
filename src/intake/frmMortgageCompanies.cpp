/*
 * Builds the window that posts a servicer's file as payments, and drives the run from the Accept
 * button. The constructor creates the controls and then Form_Load fills in captions, dates and
 * defaults from the stored setup. cmdAccept_Click checks the entries, has the file read whole by
 * readServicerFile, and passes the records to runMortgagePayments. During the run showRecord is
 * called back to put the current record, its property and its amounts on the screen. Afterwards
 * the error report is printed from the outcome and the window closes, so one window serves one
 * file.
 */
#include "intake/frmMortgageCompanies.h"

#include "core/Clock.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "shell/FormGeometry.h"
#include "shell/frmSelectFile.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/PaymentAcceptance.h"
#include "taxbill/StoredRates.h"
#include "taxforms/BillBoxes.h"
#include "taxforms/ReceiptWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>

using formkit::edit;
using formkit::label;
using formkit::make;
using formkit::place;

namespace {

// Used both to size the window and to centre it in showEvent, so the two stay in step.
constexpr int kWidth = 9765;
constexpr int kHeight = 7825;
const QString kTitle = QStringLiteral("Update From Mortgage Companies");

// The amount boxes get their text through this one mask, so they read alike.
QString amountText(Money amount) { return FormatNumber(amount, QString::fromLatin1(mask::RefundDollars)); }

// A box of the property or amounts frame: only the run fills it.
QLineEdit* shownBox(QWidget* parent, const char* name, int left, int top, int width)
{
    QLineEdit* e = edit(parent, name, left, top, width);
    taxforms::receiptui::showOnly(e);
    return e;
}

} // namespace

frmMortgageCompanies::frmMortgageCompanies(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMortgageCompanies"));
    setWindowTitle(QStringLiteral("Payment Update From Mortgage Companies"));
    // The controls must exist before Form_Load, which writes to them and moves the focus.
    buildControls();
    Form_Load();
}

void frmMortgageCompanies::buildControls()
{
    formkit::setOuterSize(this, kWidth, kHeight);

    label(this, "lblFileName", QStringLiteral("File Name:"), 120, 180, 1200);
    txtFileName = shownBox(this, "txtFileName", 1380, 150, 6000);
    cmdSelectFile = make<QPushButton>(this, "cmdSelectFile");
    cmdSelectFile->setText(QStringLiteral("&Select File"));
    place(cmdSelectFile, 7560, 105, 1335, 375);

    label(this, "lblChecknum", QStringLiteral("Check #/ Cash:"), 120, 600, 1200);
    txtChecknum = edit(this, "txtChecknum", 1380, 570, 2400, 285, 20);
    label(this, "lblDate", QStringLiteral("Date Received:"), 3900, 600, 1320);
    txtDate = shownBox(this, "txtDate", 5280, 570, 1200);
    cmdAccept = make<QPushButton>(this, "cmdAccept");
    cmdAccept->setText(QStringLiteral("&Accept"));
    place(cmdAccept, 7560, 525, 1335, 375);

    label(this, "lblPayor", QStringLiteral("Payor:"), 120, 1020, 1200);
    txtPayor = edit(this, "txtPayor", 1380, 990, 5100, 285, 50);
    optTwp = make<QRadioButton>(this, "optTwp");
    optTwp->setText(QStringLiteral("Township"));
    place(optTwp, 6600, 1005, 1200, 255);
    optSchool = make<QRadioButton>(this, "optSchool");
    optSchool->setText(QStringLiteral("School"));
    place(optSchool, 7800, 1005, 1200, 255);
    // The School choice and the servicer boxes stay hidden: every file is read
    // in the long layout and pays county and municipal bills.
    optSchool->hide();
    // The object name comes from the caption without its blanks: "Wells Fargo" gives
    // chkWellsFargo.
    const std::pair<QCheckBox**, const char*> boxes[] = {
        {&chkCorelogic, "Corelogic"}, {&chkLereta, "Lereta"}, {&chkFARETS, "FARETS"}, {&chkWellsFargo, "Wells Fargo"}};
    int left = 1380;
    for (const auto& [box, caption] : boxes) {
        *box = make<QCheckBox>(this, QStringLiteral("chk") + QString::fromLatin1(caption).remove(u' '));
        (*box)->setText(QLatin1String(caption));
        place(*box, left, 1320, 1200, 255);
        (*box)->hide();
        // The boxes stand side by side at 1380, 2700, 4020 and 5340.
        left += 1320;
    }

    // Property description
    fraAddress = make<QGroupBox>(this, "fraAddress");
    fraAddress->setTitle(QStringLiteral("Property Description"));
    place(fraAddress, 120, 1440, 5040, 5880);
    QWidget* a = fraAddress;
    // The rows start clear of the line the style draws under the caption.
    auto row = [](int n) { return 300 + 330 * n; };
    // Each box with its label to its left: row, label left and width, box left and width.
    struct Placed {
        // Points at the member to fill, so the loop below both creates the box and stores it where
        // the other methods find it.
        QLineEdit** box;
        const char* boxName;
        const char* labelName;
        const char* caption;
        int row, labelLeft, labelWidth, left, width;
    };
    // Entries with the same row number share a line: the two halves of the zip code on row 7, deed
    // book and page on row 11. A new entry needs a free stretch of its row, as nothing here checks
    // for overlap.
    const Placed property[] = {
        {&txtBillNo, "txtBillNo", "lblBillNo", "Bill #:", 0, 60, 1200, 1320, 1000},
        {&txtAdjNo, "txtAdjNo", "lblAdjNo", "Adj #:", 0, 2400, 900, 3360, 600},
        {&txtMap, "txtMap", "lblMap", "Map #:", 1, 60, 1200, 1320, 2400},
        {&txtControl, "txtControl", "lblControl", "Control #:", 2, 60, 1200, 1320, 1200},
        {&txtName, "txtName", "lblName", "Name:", 3, 60, 1200, 1320, 3600},
        {&txtAddr1, "txtAddr1", "lblAddr1", "Address 1:", 4, 60, 1200, 1320, 3600},
        {&txtAddr2, "txtAddr2", "lblAddr2", "Address 2:", 5, 60, 1200, 1320, 3600},
        {&txtCity, "txtCity", "lblCity", "City:", 6, 60, 1200, 1320, 1800},
        {&txtZipCode, "txtZipCode", "lblZipCode", "Zipcode:", 7, 60, 1200, 1320, 720},
        {&txtZipCode2, "txtZipCode2", "lblZipDash", "-", 7, 2040, 120, 2160, 600},
        {&txtDesc1, "txtDesc1", "lblDesc1", "Description 1:", 8, 60, 1200, 1320, 3600},
        {&txtDesc2, "txtDesc2", "lblDesc2", "Description 2:", 9, 60, 1200, 1320, 3600},
        {&txtDesc3, "txtDesc3", "lblDesc3", "Description 3:", 10, 60, 1200, 1320, 3600},
        {&txtDeedBook, "txtDeedBook", "lblDeedRef", "Deed Ref:", 11, 60, 1200, 1320, 735},
        {&txtDeedPage, "txtDeedPage", "lblDeedSlash", "/", 11, 2055, 120, 2175, 735},
        {&txtAcreage, "txtAcreage", "lblAcreage", "Acreage:", 12, 60, 1200, 1320, 1140},
        {&txtAssLand, "txtAssLand", "lblAssLand", "Assessed Land:", 13, 60, 1200, 1320, 1140},
        {&txtAssImpr, "txtAssImpr", "lblAssImpr", "Assessed Impr.:", 13, 2460, 1380, 3900, 1020},
        {&txtAssTotal, "txtAssTotal", "lblAssTotal", "Assessed Total:", 14, 60, 1200, 1320, 1140},
    };
    for (const Placed& p : property) {
        // The label sits 30 lower than its box so that the two texts line up.
        label(a, QLatin1String(p.labelName), QLatin1String(p.caption), p.labelLeft, row(p.row) + 30, p.labelWidth);
        *p.box = shownBox(a, p.boxName, p.left, row(p.row), p.width);
    }
    // The label's width is worked out from the gap to its box: for State, 3840 - 60 - 3180 = 600.
    const std::tuple<QComboBox**, const char*, const char*, const char*, int, int, int, int> combos[] = {
        {&cboState, "cboState", "lblState", "State:", 6, 3180, 3840, 735},
        {&cboLandUse, "cboLandUse", "lblLandUse", "Land Use:", 11, 2940, 3960, 975},
    };
    // Editable so that ShowPropertyData can set text that is in no list, and disabled so that the
    // collector cannot change it.
    for (const auto& [box, name, labelName, caption, n, labelLeft, left, width] : combos) {
        label(a, QLatin1String(labelName), QLatin1String(caption), labelLeft, row(n) + 30, left - 60 - labelLeft);
        *box = make<QComboBox>(a, QLatin1String(name));
        (*box)->setEditable(true);
        (*box)->setEnabled(false);
        place(*box, left, row(n), width, 315);
    }

    // Amounts due
    fraAmounts = make<QGroupBox>(this, "fraAmounts");
    place(fraAmounts, 5280, 1440, 4245, 5880);
    QWidget* m = fraAmounts;
    // Label and box are taken by reference to the member pointers, so the call itself sets
    // lblCounty, txtCounty and the rest. Row numbers follow the same spacing as the property
    // frame.
    auto amount = [&](QLabel*& l, QLineEdit*& e, const char* labelName, const char* boxName, const QString& caption, int n) {
        l = label(m, labelName, caption, 60, row(n) + 30, 2280);
        e = shownBox(m, boxName, 2400, row(n), 1560);
        e->setAlignment(Qt::AlignRight);
    };
    amount(lblCounty, txtCounty, "lblCounty", "txtCounty", QStringLiteral("County:"), 0);
    amount(lblC1Face, txtC1Face, "lblC1Face", "txtC1Face", QString(), 1);
    amount(lblC2Face, txtC2Face, "lblC2Face", "txtC2Face", QString(), 2);
    amount(lblCTotal, txtCTotal, "lblCTotal", "txtCTotal", QStringLiteral("Tot County:"), 3);
    amount(lblTwp, txtTwp, "lblTwp", "txtTwp", QStringLiteral("Twp:"), 4);
    // The special rows count from 1 and take rows 5 to 9, between Twp on row 4 and its total on
    // row 10. The two QByteArrays keep the names alive for the length of the call.
    for (int n = 1; n <= 5; ++n) {
        const QByteArray l = "lblSpecFace" + QByteArray::number(n), e = "txtSpecFace" + QByteArray::number(n);
        amount(lblSpecFace[n], txtSpecFace[n], l.constData(), e.constData(), QString(), 4 + n);
    }
    amount(lblTTotal, txtTTotal, "lblTTotal", "txtTTotal", QStringLiteral("Tot Twp:"), 10);
    amount(lblSchool, txtSchool, "lblSchool", "txtSchool", QStringLiteral("School:"), 11);
    amount(lblSch1Face, txtSch1Face, "lblSch1Face", "txtSch1Face", QStringLiteral("School Debt:"), 12);
    amount(lblSTotal, txtSTotal, "lblSTotal", "txtSTotal", QStringLiteral("Tot School:"), 13);
    amount(lblTotal, txtTotal, "lblTotal", "txtTotal", QStringLiteral("Total:"), 14);
    amount(lblAmount, txtAmount, "lblAmount", "txtAmount", QStringLiteral("Amount:"), 15);
    // Hidden boxes are filled too, and count in the totals.
    for (QWidget* w : {static_cast<QWidget*>(lblC1Face), static_cast<QWidget*>(txtC1Face), static_cast<QWidget*>(lblC2Face),
                       static_cast<QWidget*>(txtC2Face), static_cast<QWidget*>(lblSch1Face), static_cast<QWidget*>(txtSch1Face)})
        w->hide();
    // Form_Load shows again those for which the setup has a caption.
    for (int n = 1; n <= 5; ++n) {
        lblSpecFace[n]->hide();
        txtSpecFace[n]->hide();
    }

    setTabOrder(cmdSelectFile, txtChecknum);
    setTabOrder(txtChecknum, txtPayor);
    setTabOrder(txtPayor, optTwp);
    setTabOrder(optTwp, cmdAccept);
    connect(cmdSelectFile, &QPushButton::clicked, this, &frmMortgageCompanies::cmdSelectFile_Click);
    connect(cmdAccept, &QPushButton::clicked, this, &frmMortgageCompanies::cmdAccept_Click);
}

// Fits the amounts frame to the stored setup and sets the defaults a run starts from. The setup is
// kept in m_setup because its heading is needed again for the report.
void frmMortgageCompanies::Form_Load()
{
    m_setup = intake::loadMortgageSetup();
    // An empty caption means the row stays hidden, as buildControls left it.
    if (!m_setup.c1Caption.isEmpty()) {
        lblC1Face->setText(m_setup.c1Caption);
        lblC1Face->show();
        txtC1Face->show();
    }
    if (!m_setup.c2Caption.isEmpty()) {
        lblC2Face->setText(m_setup.c2Caption);
        lblC2Face->show();
        txtC2Face->show();
    }
    lblTwp->setText(m_setup.twpCaption);
    // The captions count from 0 and the boxes from 1: caption 0 goes to lblSpecFace[1].
    for (int n = 1; n <= m_setup.specialCaptions.size(); ++n) {
        lblSpecFace[n]->setText(m_setup.specialCaptions.at(n - 1));
        lblSpecFace[n]->show();
        txtSpecFace[n]->show();
    }
    // With School hidden, this default is what lets Accept pass its Township or School check.
    optTwp->setChecked(true);
    // The day is taken when the window opens and kept. Accept reads the clock again for the
    // posting date, so the two can differ in a window left open past midnight.
    m_received = Clock::today();
    txtDate->setText(FormatDate(m_received));
    cmdSelectFile->setFocus();
}

void frmMortgageCompanies::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred across the main window, a little above its middle.
    if (!m_placed && qobject_cast<QMdiSubWindow*>(parentWidget())) {
        m_placed = true;
        shell::centreOverMain(this, kWidth, kHeight, 390);
    }
}

// The values are matched by position, so their order must be that of the ServicerBoxes fields:
// corelogic, lereta, farets, wellsFargo.
intake::ServicerBoxes frmMortgageCompanies::servicerBoxes() const
{
    return {chkCorelogic->isChecked(), chkLereta->isChecked(), chkFARETS->isChecked(), chkWellsFargo->isChecked()};
}

void frmMortgageCompanies::cmdSelectFile_Click() { frmSelectFile::selectInto(txtFileName, this); }

// Every check that can refuse the run comes before runMortgagePayments, so leaving early at any of
// them has posted nothing. The order runs from the entries to the rates, the printer and the file.
void frmMortgageCompanies::cmdAccept_Click()
{
    if (platform::readerCopyStops(QStringLiteral("No servicer's payment can be posted to %1"), kTitle))
        return;
    if (txtChecknum->text().isEmpty()) {
        ui::warn(QStringLiteral("Check Number Must Be Specified"), QStringLiteral("Enter Check Number"));
        return;
    }
    // Only its presence is checked here. The payor posted with a bill comes from the file's
    // record, not from this box.
    if (txtPayor->text().isEmpty()) {
        ui::warn(QStringLiteral("Payor Must Be Specified"), QStringLiteral("Enter Payor"));
        return;
    }
    if (!optTwp->isChecked() && !optSchool->isChecked()) {
        ui::warn(QStringLiteral("Township or School must be selected"), QStringLiteral("Select Payment Type"));
        return;
    }
    // Payments are received on the bills as the payment window receives them,
    // on the same rates: a per capita amount stored beyond the range stops none.
    if (taxbill::storedRatesStop(kTitle, QStringLiteral("\n\nNothing from this file was posted."),
                                 taxbill::ratesOfReceipt(TaxKind::RealEstate)))
        return;
    try {
        // The printer is chosen before anything is posted: the report follows the commit, and
        // backing out of the choice must still be possible without a payment made.
        if (!printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter))
            return;
    } catch (const db::Error& e) {
        ui::error(e.message(), printing::kPrinterErrorTitle);
        return;
    }
    const QString path = txtFileName->text();
    QFile file(path);
    // An empty path or a folder is no file either, so pressing Accept with nothing selected ends
    // here too.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        ui::error(QStringLiteral("File ") + path + QStringLiteral(" is not available"), QStringLiteral("Import Data"));
        return;
    }
    // The whole file is read and checked before the first posting.
    const intake::ServicerFileRead read = intake::readServicerFile(file.readAll(), servicerBoxes());
    // All bytes are in memory by now, so the file is not held open during the posting.
    file.close();
    if (!read.ok()) {
        ui::warn(QStringLiteral("Disk File From Mortgage Company Cannot Be Read\n\nLine %1: %2.").arg(read.faultLine).arg(read.fault),
                 kTitle);
        // As after a run: another file is taken in a window opened afresh.
        frmTaxCollector::closeChild(this);
        return;
    }

    // The run gets everything it needs in this one structure and reads no box itself. Both the
    // Township choice and the FARETS box must match what the file was read with and what
    // ShowAmounts displays.
    intake::MortgageRunInput input;
    input.records = read.records;
    input.body = optTwp->isChecked() ? intake::MortgageBody::Township : intake::MortgageBody::School;
    input.farets = servicerBoxes().farets;
    input.checknum = txtChecknum->text();
    input.received = m_received;
    // The day of posting, kept apart from the day the payment was received.
    input.postingDate = Clock::today();

    intake::MortgageOutcome outcome;
    // A second click must not start the same file again while the run is going. Each failure below
    // enables the button again for another try; after a finished run the window closes instead.
    cmdAccept->setEnabled(false);
    try {
        // The callback runs inside this call, so the reference to the record and the captured
        // window are both still valid when showRecord uses them.
        outcome = intake::runMortgagePayments(input, [this](const intake::RecordShown& shown) { showRecord(shown); });
    } catch (const taxbill::CounterLimitError&) {
        cmdAccept->setEnabled(true);
        ui::error(QStringLiteral("The combined receipt counter has reached its limit, so no receipt number can be given. "
                                 "Nothing from this file was posted."),
                  kTitle);
        return;
    } catch (const MoneyOverflow&) {
        cmdAccept->setEnabled(true);
        taxbill::tellAmountNotHeld(kTitle, QStringLiteral("\n\nNothing from this file was posted."));
        return;
    } catch (const std::exception& e) {
        cmdAccept->setEnabled(true);
        // A database error carries its message as a QString; any other exception has only the
        // bytes of what(), which are decoded in the local encoding.
        const auto* dbError = dynamic_cast<const db::Error*>(&e);
        ui::error(QStringLiteral("The payments could not be posted. Nothing from this file was posted.\n\n")
                      + (dbError ? dbError->message() : QString::fromLocal8Bit(e.what())),
                  kTitle);
        return;
    }
    // The run may hand back another check number than the one typed, and the box shows the one it
    // used.
    txtChecknum->setText(outcome.checknum);

    // The report is drawn from what was committed.
    auto surface = printing::openCurrentPrinter(QStringLiteral("Mortgage Company Error Report"));
    // Drawn after the commit, so trouble with the printer can no longer affect the payments.
    intake::drawMortgageErrorReport(*surface, m_setup.heading, outcome, Clock::today());
    // The collector is sent to the printer only when the report was drawn without failure; the
    // window closes either way.
    if (!surface->failed())
        ui::msg(QStringLiteral("Check Printer For Error Report"), ui::Buttons::Ok, ui::Icon::None, kTitle);
    // Last step on purpose: no member is touched once the window has been closed.
    frmTaxCollector::closeChild(this);
}

// Called by the run for a record it has dealt with. The file's own values go in first, and a found
// bill then replaces the control number with the stored one. Without a found bill only these three
// boxes change.
void frmMortgageCompanies::showRecord(const intake::RecordShown& shown)
{
    txtControl->setText(shown.record.control);
    txtBillNo->setText(shown.record.billNo);
    txtPayor->setText(shown.record.payor);
    if (shown.bill.outcome == taxbill::FoundBill::Outcome::Found) {
        ShowPropertyData(shown.bill.version, shown.bill.address, shown.bill.adjusted);
        ShowAmounts(shown.amounts);
    }
    // Paints at once. The run holds the event loop until it ends, so an ordinary update would show
    // nothing of the records in between.
    repaint();
}

// Fills the property frame from two rows: the bill's version gives the property and assessment,
// the address row gives the name and mailing address.
void frmMortgageCompanies::ShowPropertyData(const db::Row& version, const db::Row& address, bool adjusted)
{
    txtControl->setText(version.text("Control"));
    taxforms::fillProperty({txtMap, txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage, cboLandUse, txtAcreage}, version);
    txtAssLand->setText(version.text("AssLand"));
    txtAssImpr->setText(version.text("AssImpr"));
    // The total is added up here from the two assessments: land 12000 and improvements 48000 show
    // 60000.
    txtAssTotal->setText(QString::number(version.integer("AssLand") + version.integer("AssImpr")));
    // Cleared for an unadjusted bill, so the number of the bill shown before does not stay behind.
    txtAdjNo->setText(adjusted ? version.text("AdjNo") : QString());
    txtName->setText(address.text("Name").trimmed());
    txtAddr1->setText(address.text("Addr1").trimmed());
    txtAddr2->setText(address.text("Addr2").trimmed());
    txtCity->setText(address.text("City").trimmed());
    // Sets the text itself rather than choosing an entry, so a state that is not in the list still
    // shows.
    cboState->setEditText(address.text("State").trimmed());
    txtZipCode->setText(address.text("ZipCode").trimmed());
    txtZipCode2->setText(address.text("ZipCode2").trimmed());
}

// The positions in due are fixed: 0 to 2 are the county's, 3 to 8 the township's with its five
// special amounts, 9 and 10 the school's. The choice made here is the one that set the run's body,
// so the boxes filled belong to the bills being paid.
void frmMortgageCompanies::ShowAmounts(const intake::MortgageAmounts& a)
{
    if (optTwp->isChecked()) {
        // The order of the boxes must follow the order of due, since the loop pairs them by index;
        // the first special amount is due[4].
        QLineEdit* boxes[] = {txtCounty, txtC1Face, txtC2Face, txtTwp, txtSpecFace[1], txtSpecFace[2],
                              txtSpecFace[3], txtSpecFace[4], txtSpecFace[5]};
        for (int c = 0; c < 9; ++c)
            boxes[c]->setText(amountText(a.due[c]));
        txtCTotal->setText(amountText(a.countyTotal));
        txtTTotal->setText(amountText(a.twpTotal));
    } else {
        txtSchool->setText(amountText(a.due[9]));
        txtSch1Face->setText(amountText(a.due[10]));
        txtSTotal->setText(amountText(a.schoolTotal));
    }
    txtTotal->setText(amountText(a.total));
    // Takes the text of the total, so the two boxes cannot differ.
    txtAmount->setText(txtTotal->text());
}

#include "realestate/frmREReprintReceipt.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Procedures.h"
#include "core/SharedState.h"
#include "db/CurrentValues.h"
#include "platform/Messages.h"
#include "settings/MillageSheets.h"
#include "platform/PrintScreen.h"
#include "realestate/ReceiptPrint.h"
#include "realestate/ReceiptWindows.h"
#include "realestate/TaxColumns.h"
#include "realestate/frmREQueryReceipts.h"
#include "shell/ScanOpener.h"
#include "shell/frmTaxCollector.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace re::receiptui;

namespace {

const QString kTitle = QStringLiteral("Reprint Receipt");

struct Busy {
    explicit Busy(int& n) : n(n) { ++n; }
    ~Busy() { --n; }
    int& n;
};


QString dollars(Money m) { return FormatNumber(m, QLatin1String(mask::RefundDollars)); }

void showPair(QLabel* label, QLineEdit* box, bool shown)
{
    label->setVisible(shown);
    box->setVisible(shown);
}

} // namespace

// The receipt boxes' watch calls into this window; it stops before the
// window's own parts are gone.
frmREReprintReceipt::~frmREReprintReceipt() { stopWatchingReceiptBoxes(this); }

frmREReprintReceipt::frmREReprintReceipt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREReprintReceipt"));
    setWindowTitle(QStringLiteral("Reprint A Receipt"));
    setAttribute(Qt::WA_DeleteOnClose);
    setOuterSize(this, 11300, 10100);
    buildControls();
    formLoad();
}

void frmREReprintReceipt::buildControls()
{
    Busy busy(m_busy);
    // Top row, and the buttons down the right.
    txtRecnum = labelledBox(this, "txtRecnum", "lblRecnum", QStringLiteral("Receipt #:"), 120, 1080, 240, 1335, 12);
    txtBillNo = labelledBox(this, "txtBillNo", "lblBillNo", QStringLiteral("Bill #:"), 2475, 3180, 240, 735, 6);
    txtCPayFlag = labelledBox(this, "txtCPayFlag", "lblCPayFlag", QStringLiteral("County Pd:"), 3975, 4935, 240, 300);
    txtTPayFlag = labelledBox(this, "txtTPayFlag", "lblTPayFlag", QStringLiteral("T/B/C Pd:"), 5295, 6255, 240, 300);
    txtSPayFlag = labelledBox(this, "txtSPayFlag", "lblSPayFlag", QStringLiteral("School Pd:"), 6615, 7575, 240, 300);
    cmdQuery = button(this, "cmdQuery", QStringLiteral("&Query"), 9840, 720, 1215);
    cmdPrint = button(this, "cmdPrint", QStringLiteral("&PRINT"), 9840, 1200, 1215);
    cmdPrint->setFont(boldFace(this));
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("Pr&int Screen"), 9840, 1680, 1215);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("Clea&r Screen"), 9840, 2160, 1215);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 9840, 2640, 1215);

    // Account information
    fraAccountInfo = make<QGroupBox>(this, "fraAccountInfo");
    fraAccountInfo->setTitle(QStringLiteral("Account Information"));
    place(fraAccountInfo, 120, 720, 9600, 1080);
    QWidget* f = fraAccountInfo;
    txtControl = labelledBox(f, "txtControl", "lblControl", QStringLiteral("Control #:"), 60, 1080, 240, 975, 8);
    lblTwpBoro = make<QLabel>(f, "lblTwpBoro");
    lblTwpBoro->setFont(boldFace(this));
    place(lblTwpBoro, 2280, 240, 3000, 285);
    txtMap = labelledBox(f, "txtMap", "lblMap", QStringLiteral("Map #:"), 60, 1080, 600, 2535);
    txtCTBillNo = labelledBox(f, "txtCTBillNo", "lblCTBillNo", QStringLiteral("CT Bill #:"), 5400, 6360, 240, 735, 6);
    txtSCBillNo = labelledBox(f, "txtSCBillNo", "lblSCBillNo", QStringLiteral("SC Bill #:"), 5400, 6360, 600, 735, 6);

    // Owner and property
    fraAddress = make<QGroupBox>(this, "fraAddress");
    fraAddress->setTitle(QStringLiteral("Property Description"));
    place(fraAddress, 120, 1920, 9600, 2220);
    f = fraAddress;
    buildAddressBlock(f, false, 240, {txtName, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, &txtCoOwner);
    txtDesc1 = labelledBox(f, "txtDesc1", "lblDesc1", QStringLiteral("Description 1:"), 4500, 5760, 240, 3735);
    txtDesc2 = labelledBox(f, "txtDesc2", "lblDesc2", QStringLiteral("Description 2:"), 4500, 5760, 555, 3735);
    txtDesc3 = labelledBox(f, "txtDesc3", "lblDesc3", QStringLiteral("Description 3:"), 4500, 5760, 870, 3735);
    txtAssLand = labelledBox(f, "txtAssLand", "lblAssLand", QStringLiteral("Assessed Land:"), 4500, 5760, 1185, 1095);
    txtAssImpr = labelledBox(f, "txtAssImpr", "lblAssImpr", QStringLiteral("Assessed Impr:"), 4500, 5760, 1500, 1095);

    // Payment information
    fraPaymentInfo = make<QGroupBox>(this, "fraPaymentInfo");
    fraPaymentInfo->setTitle(QStringLiteral("Payment &Information"));
    place(fraPaymentInfo, 120, 4200, 9600, 1920);
    f = fraPaymentInfo;
    buildAddressBlock(f, true, 240, {txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2});
    txtCDisbnum = labelledBox(f, "txtCDisbnum", "lblCDisbnum", QStringLiteral("County Dist. #:"), 4500, 6360, 240, 735, 6);
    txtTDisbnum = labelledBox(f, "txtTDisbnum", "lblTDisbnum", QStringLiteral("T/B/C Dist. #:"), 4500, 6360, 555, 735, 6);
    txtSDisbnum = labelledBox(f, "txtSDisbnum", "lblSDisbnum", QStringLiteral("School Dist. #:"), 4500, 6360, 870, 735, 6);
    txtChecknum = labelledBox(f, "txtChecknum", "lblCheckCash", QStringLiteral("Check #/ Cash:"), 4500, 6360, 1185, 1335);
    txtAmount = labelledBox(f, "txtAmount", "lblAmount", QStringLiteral("PAYMENT AMOUNT:"), 4500, 6360, 1500, 1575);

    // Amounts
    fraAmounts = make<QGroupBox>(this, "fraAmounts");
    place(fraAmounts, 120, 6240, 9600, 3300);
    f = fraAmounts;
    txtCounty = labelledBox(f, "txtCounty", "lblCounty", QStringLiteral("County:"), 60, 1200, 240, 1575, 0, &lblCounty);
    txtC1Face = labelledBox(f, "txtC1Face", "lblC1Face", QStringLiteral("Library:"), 60, 1200, 600, 1575, 0, &lblC1Face);
    txtC2Face = labelledBox(f, "txtC2Face", "lblC2Face", QStringLiteral("County Debt:"), 60, 1200, 960, 1575, 0, &lblC2Face);
    txtCTotal = labelledBox(f, "txtCTotal", "lblCTotal", QStringLiteral("Tot County:"), 60, 1200, 2400, 1575, 0, &lblCTotal);
    txtTwp = labelledBox(f, "txtTwp", "lblTwp", QStringLiteral("Twp/Boro:"), 2835, 4500, 240, 1575, 0, &lblTwp);
    for (int n = 1; n <= 5; ++n) {
        const QByteArray box = QStringLiteral("txtSpecFace%1").arg(n).toLatin1();
        const QByteArray lbl = QStringLiteral("lblSpecFace%1").arg(n).toLatin1();
        txtSpecFace[n] = labelledBox(f, box.constData(), lbl.constData(), QStringLiteral("Special %1:").arg(n), 2835, 4500,
                                     600 + 360 * (n - 1), 1575, 0, &lblSpecFace[n]);
    }
    txtTTotal = labelledBox(f, "txtTTotal", "lblTTotal", QStringLiteral("Tot Twp:"), 2835, 4500, 2400, 1575, 0, &lblTTotal);
    txtTotal = labelledBox(f, "txtTotal", "lblTotal", QStringLiteral("Grand Total:"), 2835, 4500, 2880, 1575, 0, &lblTotal);
    txtSchool = labelledBox(f, "txtSchool", "lblSchool", QStringLiteral("School:"), 6135, 7500, 240, 1575, 0, &lblSchool);
    txtSch1Face = labelledBox(f, "txtSch1Face", "lblSch1Face", QStringLiteral("School Debt:"), 6135, 7500, 600, 1575, 0, &lblSch1Face);
    txtSTotal = labelledBox(f, "txtSTotal", "lblSTotal", QStringLiteral("Tot School:"), 6135, 7500, 2400, 1575, 0, &lblSTotal);

    // Everything but the receipt box only shows.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e == txtRecnum)
            continue;
        showOnly(e);
    }
    for (QLineEdit* e : {txtCounty, txtC1Face, txtC2Face, txtCTotal, txtTwp, txtTTotal, txtTotal, txtSchool, txtSch1Face,
                         txtSTotal, txtAmount})
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int n = 1; n <= 5; ++n) {
        txtSpecFace[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        showPair(lblSpecFace[n], txtSpecFace[n], false);
    }
    showPair(lblC1Face, txtC1Face, false);
    showPair(lblC2Face, txtC2Face, false);
    showPair(lblSch1Face, txtSch1Face, false);

    setTabOrder(txtRecnum, cmdQuery);
    setTabOrder(cmdQuery, cmdPrint);
    setTabOrder(cmdPrint, cmdPrintScreen);
    setTabOrder(cmdPrintScreen, cmdClearScreen);
    setTabOrder(cmdClearScreen, cmdExit);

    enterPressesButtons(this);
    watchReceiptBoxes({this, txtRecnum, nullptr, {cmdClearScreen, cmdExit, cmdPrint, cmdPrintScreen, cmdQuery},
                       [this] { return m_busy > 0; }, [this] { return m_shownRecnum; }, [this] { txtRecnum_LostFocus(); },
                       [this] { txtRecnum_Complete(); }, {}});
    connect(cmdQuery, &QPushButton::clicked, this, &frmREReprintReceipt::cmdQuery_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmREReprintReceipt::cmdPrint_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmREReprintReceipt::cmdPrintScreen_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREReprintReceipt::cmdClearScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREReprintReceipt::cmdExit_Click);
}

void frmREReprintReceipt::formLoad()
{
    captionTaxColumns();
    cmdQuery->setEnabled(true);
    cmdPrint->setEnabled(false);
}

void frmREReprintReceipt::captionTaxColumns()
{
    const db::Row district = db::selectOne(QStringLiteral("SELECT District, Ward FROM tbl_District")).value_or(db::Row());
    m_district = district.text("District");
    m_ward = district.text("Ward");
    const db::Row county =
        db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = '00' AND Ward = '0'")).value_or(db::Row());
    const db::Row mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {m_district, m_ward})
                             .value_or(db::Row());
    const db::Row countyDebt =
        db::selectOne(QStringLiteral("SELECT Mill, Desc1 FROM Spectax WHERE District = '00' AND Ward = '0' ORDER BY TaxKey"))
            .value_or(db::Row());

    showPair(lblCounty, txtCounty, county.number("SMR") != 0);
    if (county.number("S1MR") != 0)
        lblC1Face->setText(ProperCase(county.text("S1TaxName")).trimmed() + QLatin1Char(':'));
    showPair(lblC1Face, txtC1Face, county.number("S1MR") != 0);
    if (countyDebt.number("Mill") != 0)
        lblC2Face->setText(ProperCase(countyDebt.text("Desc1").left(10)).trimmed() + QLatin1Char(':'));
    showPair(lblC2Face, txtC2Face, countyDebt.number("Mill") != 0);

    mMunicipalityRow = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {m_district, m_ward})
                           .value_or(db::Row());
    const QString bt = mMunicipalityRow.text("BTFlag");
    lblTwp->setText(bt == QLatin1String("T") ? QStringLiteral("Township:") : bt == QLatin1String("B") ? QStringLiteral("Borough:")
                                                                                                     : QStringLiteral("City:"));
    showPair(lblTwp, txtTwp, mill.number("TMR") != 0);
    captionSpecialTaxes();
    showPair(lblSchool, txtSchool, mill.number("SMR") != 0);
    const QString schoolDebt = ProperCase(mill.text("S1TaxName")).trimmed();
    if (!schoolDebt.isEmpty())
        lblSch1Face->setText(schoolDebt + QLatin1Char(':'));
    showPair(lblSch1Face, txtSch1Face, !schoolDebt.isEmpty());

    m_millfileRead = millage::savesSoFar();
}

// The installation's special taxes in TaxKey order, beside S1Face to S5Face.
void frmREReprintReceipt::captionSpecialTaxes()
{
    const auto special = db::select(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                                    {m_district, m_ward});
    for (int n = 1; n <= 5 && n <= int(special.size()); ++n) {
        lblSpecFace[n]->setText(ProperCase(special[n - 1].text("Desc1")).trimmed() + QLatin1Char(':'));
        showPair(lblSpecFace[n], txtSpecFace[n], true);
    }
}

// ---------------------------------------------------------------- receipt box

void frmREReprintReceipt::txtRecnum_Complete()
{
    cmdQuery->setEnabled(false);
    cmdPrint->setEnabled(true);
    // Moving on to PRINT leaves the box, which looks the number up.
    if (txtRecnum->hasFocus())
        cmdPrint->setFocus();
}

void frmREReprintReceipt::takeScannedReceipt(const QString& recnum)
{
    {
        // Twelve characters would start the box's own rule; the look-up runs once, below.
        Busy busy(m_busy);
        txtRecnum->setText(recnum);
    }
    txtRecnum_LostFocus();
}

void frmREReprintReceipt::txtRecnum_LostFocus()
{
    if (m_busy || txtRecnum->text().trimmed().isEmpty())
        return;
    Busy busy(m_busy);
    if (m_millfileRead != millage::savesSoFar())
        captionTaxColumns();   // as a millage window saved them
    const auto receipt = db::selectOne(QStringLiteral("SELECT * FROM TCReceipt WHERE Recnum = ?"), {txtRecnum->text()});
    if (!receipt) {
        mReceiptRow = db::Row();
        ui::warn(QStringLiteral("Receipt Number Not On File"), kTitle);
        cmdClearScreen_Click();
        return;
    }
    const db::Row& r = *receipt;

    // The installation's municipality names the screen and is what the receipt prints from.
    mMunicipalityRow = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {m_district, m_ward})
                           .value_or(db::Row());
    lblTwpBoro->setText(mMunicipalityRow.text("Twpboro"));
    const QString bt = mMunicipalityRow.text("BTFlag");
    lblTwp->setText(bt == QLatin1String("T") ? QStringLiteral("Twp:") : bt == QLatin1String("B") ? QStringLiteral("Boro:")
                                                                                                : QStringLiteral("City:"));
    captionSpecialTaxes();

    // The bill as billed, and its current name and address.
    const bool byCounty = !r.text("BillNo").trimmed().isEmpty();
    const auto master = db::selectOne(QStringLiteral("SELECT * FROM TCMaster WHERE Control = ? AND %1 = ?")
                                          .arg(byCounty ? QStringLiteral("BillNo") : QStringLiteral("SCBillNo")),
                                      {r.text("Control"), byCounty ? r.text("BillNo") : r.text("SCBillNo")});
    db::Row address;
    if (master) {
        const db::CurrentRow current = db::currentAddress(TaxKind::RealEstate, *master);
        if (current.error != db::IntegrityError::None) {
            ui::error(db::integrityErrorText(current.error), db::kIntegrityErrorTitle);
            cmdClearScreen_Click();
            return;
        }
        address = *current.row;
    }
    mReceiptRow = r;
    mMasterRow = master.value_or(db::Row());

    txtCPayFlag->setText(r.text("CPayFlag"));
    txtTPayFlag->setText(r.text("TPayFlag"));
    txtSPayFlag->setText(r.text("SPayFlag"));

    txtControl->setText(r.text("Control"));
    txtBillNo->setText(re::receiptBillNumber(r));
    txtCTBillNo->setText(r.text("BillNo"));
    txtSCBillNo->setText(r.text("SCBillNo"));
    txtMap->setText(r.text("Map"));

    txtName->setText(address.text("Name"));
    txtCoOwner->setText(address.text("CoOwner"));
    txtAddr1->setText(address.text("Addr1"));
    txtAddr2->setText(address.text("Addr2"));
    txtCity->setText(address.text("City"));
    cboState->setEditText(address.text("State"));
    txtZipCode->setText(address.text("ZipCode"));
    txtZipCode2->setText(address.text("ZipCode2"));
    txtDesc1->setText(mMasterRow.text("Desc1"));
    txtDesc2->setText(mMasterRow.text("Desc2"));
    txtDesc3->setText(mMasterRow.text("Desc3"));
    txtAssLand->setText(mMasterRow.text("Assland"));
    txtAssImpr->setText(mMasterRow.text("AssImpr"));

    txtPayor->setText(r.text("Payor"));
    txtPAddr1->setText(r.text("PAddr1"));
    txtPAddr2->setText(r.text("PAddr2"));
    txtPCity->setText(r.text("PCity"));
    cboPState->setEditText(r.text("PState"));
    txtPZipCode->setText(r.text("PZipCode"));
    txtPZipCode2->setText(r.text("PZipCode2"));
    txtChecknum->setText(r.text("Checknum"));
    txtCDisbnum->setText(r.text("CDisbNum"));
    txtTDisbnum->setText(r.text("TDisbNum"));
    txtSDisbnum->setText(r.text("SDisbNum"));

    const std::array<Money, 11> paid = re::receiptColumnAmounts(r);
    const std::array<QLineEdit*, 11> boxes{txtCounty, txtC1Face, txtC2Face, txtTwp, txtSpecFace[1], txtSpecFace[2],
                                           txtSpecFace[3], txtSpecFace[4], txtSpecFace[5], txtSchool, txtSch1Face};
    for (int i = 0; i < 11; ++i)
        boxes[i]->setText(dollars(paid[i]));
    const re::BodyTotals totals = re::bodyTotals(paid);
    txtCTotal->setText(dollars(totals.county));
    txtTTotal->setText(dollars(totals.twp));
    txtSTotal->setText(dollars(totals.school));
    txtTotal->setText(dollars(totals.grand()));
    txtAmount->setText(txtTotal->text());

    m_shownRecnum = r.text("Recnum");
    cmdQuery->setEnabled(false);
    cmdPrint->setEnabled(true);
}

re::REReceiptForm frmREReprintReceipt::receiptForm() const
{
    re::REReceiptForm f;
    f.payor = txtPayor->text();
    f.pAddr1 = txtPAddr1->text();
    f.pAddr2 = txtPAddr2->text();
    f.pCity = txtPCity->text();
    f.pState = cboPState->currentText();
    f.pZipCode = txtPZipCode->text();
    f.pZipCode2 = txtPZipCode2->text();
    f.name = txtName->text();
    f.coOwner = txtCoOwner->text();
    f.addr1 = txtAddr1->text();
    f.addr2 = txtAddr2->text();
    f.city = txtCity->text();
    f.state = cboState->currentText();
    f.zipCode = txtZipCode->text();
    f.zipCode2 = txtZipCode2->text();
    f.checknum = txtChecknum->text();
    f.control = txtControl->text();
    f.billNo = txtBillNo->text();
    f.map = txtMap->text();
    f.desc1 = txtDesc1->text();
    f.desc2 = txtDesc2->text();
    f.desc3 = txtDesc3->text();
    f.assLand = txtAssLand->text();
    f.assImpr = txtAssImpr->text();
    f.duplicate = true;
    return f;
}

// ---------------------------------------------------------------- commands

void frmREReprintReceipt::cmdPrint_Click()
{
    Busy busy(m_busy);
    if (m_shownRecnum.isEmpty())
        return;
    // Cancelled: the receipt stays on the screen.
    if (reprint([this] { return re::PrintREReceipt(receiptForm(), mReceiptRow, mMunicipalityRow); }))
        cmdClearScreen_Click();
}

void frmREReprintReceipt::cmdClearScreen_Click()
{
    Busy busy(m_busy);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    cboState->setEditText(QString());
    cboPState->setEditText(QString());
    lblTwpBoro->clear();
    m_shownRecnum.clear();
    cmdQuery->setEnabled(true);
    cmdPrint->setEnabled(false);
    txtRecnum->setFocus();
}

void frmREReprintReceipt::cmdPrintScreen_Click()
{
    Busy busy(m_busy);
    printing::printScreen(this, printing::PrinterRole::Letter, printing::kNoLetterPrinter);
}

void frmREReprintReceipt::cmdQuery_Click()
{
    Busy busy(m_busy);
    openWindow(QStringLiteral("frmREQueryReceipts"), [] { return new frmREQueryReceipts; });
}

void frmREReprintReceipt::cmdExit_Click() { frmTaxCollector::closeChild(this); }

// Opening the window gives it the focus; the box the collector starts in takes it.
void frmREReprintReceipt::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    txtRecnum->setFocus();
}

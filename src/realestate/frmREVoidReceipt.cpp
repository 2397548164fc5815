#include "realestate/frmREVoidReceipt.h"

#include "core/Clock.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "db/CurrentValues.h"
#include "platform/Messages.h"
#include "settings/MillageSheets.h"
#include "platform/PrintScreen.h"
#include "realestate/ReceiptPage.h"
#include "realestate/ReceiptWindows.h"
#include "realestate/TaxColumns.h"
#include "realestate/frmREQueryReceipts.h"
#include "shell/ScanOpener.h"
#include "shell/frmTaxCollector.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace re::receiptui;

namespace {

const QString kTitle = QStringLiteral("Void Receipt");

struct Busy {
    explicit Busy(int& n) : n(n) { ++n; }
    ~Busy() { --n; }
    int& n;
};

QString dollars(Money m) { return FormatNumber(m, QLatin1String(mask::Dollars)); }

void display(QLineEdit* e, bool amount)
{
    showOnly(e);
    if (amount)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// The receipt boxes' watch calls into this window; it stops before the
// window's own parts are gone.
frmREVoidReceipt::~frmREVoidReceipt() { stopWatchingReceiptBoxes(this); }

frmREVoidReceipt::frmREVoidReceipt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREVoidReceipt"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setOuterSize(this, 9735, 7740);
    buildControls();
    formLoad();
}

void frmREVoidReceipt::buildControls()
{
    Busy busy(m_busy);
    txtRecnum = labelledBox(this, "txtRecnum", "lblRecnum", QStringLiteral("Receipt #:"), 120, 1200, 240, 1335, 12, &lblRecnum);
    txtReason = labelledBox(this, "txtReason", "lblReason", QStringLiteral("Reason:"), 2595, 3360, 240, 3255, 50, &lblReason);
    txtVDate = labelledBox(this, "txtVDate", "lblVDate", QStringLiteral("Void Date:"), 6675, 7920, 240, 1095, 10, &lblVDate);

    cmdAccept = button(this, "cmdAccept", QStringLiteral("&Accept"), 7560, 720);
    QFont acceptFace = boldFace(this);
    acceptFace.setPointSizeF(9.75);
    cmdAccept->setFont(acceptFace);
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
    txtControl = labelledBox(f, "txtControl", "lblControl", QStringLiteral("Control #:"), 60, 1080, 240, 975, 8, &lblControl);
    txtBillNo = labelledBox(f, "txtBillNo", "lblBillNo", QStringLiteral("CT Bill #:"), 3600, 4560, 240, 735, 6, &lblBillNo);
    txtAdjNo = labelledBox(f, "txtAdjNo", "lblAdjNo", QStringLiteral("Adj #:"), 5355, 6120, 240, 375, 2, &lblAdjNo);
    txtMap = labelledBox(f, "txtMap", "lblMap", QStringLiteral("Map #:"), 60, 1080, 600, 2535, 0, &lblMap);
    lblMap->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    txtSCBillNo = labelledBox(f, "txtSCBillNo", "lblSCBillNo", QStringLiteral("SC Bill #:"), 3600, 4560, 600, 735, 6, &lblSCBillNo);
    txtName = labelledBox(f, "txtName", "lblName", QStringLiteral("Name:"), 60, 1080, 960, 3255, 50, &lblName);

    // Payment information
    fraPaymentInfo = make<QGroupBox>(this, "fraPaymentInfo");
    fraPaymentInfo->setTitle(QStringLiteral("Payment Information"));
    fraPaymentInfo->setFont(boldFace(this));
    place(fraPaymentInfo, 240, 2280, 9135, 1335);
    f = fraPaymentInfo;
    txtDate = labelledBox(f, "txtDate", "lblDateReceived", QStringLiteral("Date Received:"), 60, 1560, 240, 1095, 0, &lblDateReceived);
    txtChecknum = labelledBox(f, "txtChecknum", "lblCheckCash", QStringLiteral("Check #/ Cash:"), 2715, 5400, 240, 735, 0, &lblCheckCash);
    txtCDisbnum = labelledBox(f, "txtCDisbnum", "lblCDisbnum", QStringLiteral("County Distribution #:"), 6195, 8160, 240, 735, 0,
                              &lblCDisbnum);
    txtAmount = labelledBox(f, "txtAmount", "lblAmount", QStringLiteral("Amount:"), 60, 1560, 600, 1095, 0, &lblAmount);
    lblTendered = make<QLabel>(f, "lblTendered");
    lblTendered->setFrameStyle(QFrame::Box | QFrame::Plain);
    place(lblTendered, 2880, 600, 3255, 285);
    txtTDisbnum = labelledBox(f, "txtTDisbnum", "lblTDisbnum", QStringLiteral("Township Distribution #:"), 6195, 8160, 600, 735, 0,
                              &lblTDisbnum);
    txtPayor = labelledBox(f, "txtPayor", "lblPayor", QStringLiteral("Payor:"), 60, 1560, 960, 3255, 50, &lblPayor);
    txtSDisbnum = labelledBox(f, "txtSDisbnum", "lblSDisbnum", QStringLiteral("School Distribution #:"), 6195, 8160, 960, 735, 0,
                              &lblSDisbnum);

    // Amounts
    fraAmounts = make<QGroupBox>(this, "fraAmounts");
    fraAmounts->setFont(boldFace(this));
    place(fraAmounts, 240, 3720, 9135, 3405);
    f = fraAmounts;
    txtCounty = labelledBox(f, "txtCounty", "lblCounty", QStringLiteral("County:"), 60, 1200, 240, 1575, 0, &lblCounty);
    txtC1Face = labelledBox(f, "txtC1Face", "lblC1Face", QStringLiteral("Library:"), 60, 1200, 600, 1575, 0, &lblC1Face);
    txtC2Face = labelledBox(f, "txtC2Face", "lblC2Face", QStringLiteral("County Debt:"), 60, 1200, 960, 1575, 0, &lblC2Face);
    txtCTotal = labelledBox(f, "txtCTotal", "lblCTotal", QStringLiteral("Tot County:"), 60, 1200, 2520, 1575, 0, &lblCTotal);
    txtTwp = labelledBox(f, "txtTwp", "lblTwp", QStringLiteral("Twp/Boro:"), 2835, 4200, 240, 1575, 0, &lblTwp);
    for (int n = 1; n <= 5; ++n) {
        const QByteArray box = QStringLiteral("txtSpecFace%1").arg(n).toLatin1();
        const QByteArray lbl = QStringLiteral("lblSpecFace%1").arg(n).toLatin1();
        txtSpecFace[n] = labelledBox(f, box.constData(), lbl.constData(), QStringLiteral("Special %1:").arg(n), 2835, 4200,
                                     600 + 360 * (n - 1), 1575, 0, &lblSpecFace[n]);
    }
    txtTTotal = labelledBox(f, "txtTTotal", "lblTTotal", QStringLiteral("Tot Twp:"), 2835, 4200, 2520, 1575, 0, &lblTTotal);
    txtSchool = labelledBox(f, "txtSchool", "lblSchool", QStringLiteral("School:"), 5835, 7200, 240, 1575, 0, &lblSchool);
    txtSch1Face = labelledBox(f, "txtSch1Face", "lblSch1Face", QStringLiteral("School Debt:"), 5835, 7200, 600, 1575, 0, &lblSch1Face);
    txtSTotal = labelledBox(f, "txtSTotal", "lblSTotal", QStringLiteral("Tot School:"), 5835, 7200, 2520, 1575, 0, &lblSTotal);
    txtTotal = labelledBox(f, "txtTotal", "lblTotal", QStringLiteral("Grand Total:"), 2835, 4200, 3000, 1575, 0, &lblTotal);

    for (QLineEdit* e : {txtControl, txtBillNo, txtAdjNo, txtMap, txtSCBillNo, txtName, txtDate, txtChecknum, txtCDisbnum,
                         txtTDisbnum, txtPayor, txtSDisbnum})
        display(e, false);
    for (QLineEdit* e : {txtAmount, txtCounty, txtC1Face, txtC2Face, txtCTotal, txtTwp, txtTTotal, txtSchool, txtSch1Face,
                         txtSTotal, txtTotal})
        display(e, true);
    for (int n = 1; n <= 5; ++n)
        display(txtSpecFace[n], true);
    for (QWidget* hidden : {static_cast<QWidget*>(lblC1Face), static_cast<QWidget*>(txtC1Face), static_cast<QWidget*>(lblC2Face),
                            static_cast<QWidget*>(txtC2Face), static_cast<QWidget*>(lblSch1Face), static_cast<QWidget*>(txtSch1Face)})
        hidden->setVisible(false);
    for (int n = 1; n <= 5; ++n) {
        lblSpecFace[n]->setVisible(false);
        txtSpecFace[n]->setVisible(false);
    }

    setTabOrder(txtRecnum, txtReason);
    setTabOrder(txtReason, txtVDate);
    setTabOrder(txtVDate, cmdAccept);
    setTabOrder(cmdAccept, cmdClearScreen);
    setTabOrder(cmdClearScreen, cmdPrintScreen);
    setTabOrder(cmdPrintScreen, cmdExit);
    setTabOrder(cmdExit, cmdQuery);

    enterPressesButtons(this);
    const auto lookUp = [this] { txtRecnum_LostFocus(); };
    watchReceiptBoxes({this, txtRecnum, txtVDate, {cmdAccept, cmdClearScreen, cmdPrintScreen, cmdExit}, [this] { return m_busy > 0; },
                       [this] { return m_shown ? m_shown->receipt.text("Recnum") : QString(); }, lookUp, lookUp,
                       [this] { txtVDate_LostFocus(); }});
    connect(cmdAccept, &QPushButton::clicked, this, &frmREVoidReceipt::cmdAccept_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmREVoidReceipt::cmdQuery_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmREVoidReceipt::cmdPrintScreen_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREVoidReceipt::cmdClearScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREVoidReceipt::cmdExit_Click);
}

void frmREVoidReceipt::formLoad()
{
    // The installation's rows; a missing row reads as empty and leaves the
    // designed captions and the hidden boxes as they are.
    const db::Row district = db::selectOne(QStringLiteral("SELECT District, Ward FROM tbl_District")).value_or(db::Row());
    const QString d = district.text("District"), w = district.text("Ward");
    const db::Row twpboro =
        db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {d, w}).value_or(db::Row());
    const QString bt = twpboro.text("BTFlag");
    const QString word = bt == QLatin1String("T") ? QStringLiteral("Township") : bt == QLatin1String("B") ? QStringLiteral("Borough")
                                                                                                         : QStringLiteral("City");
    lblTDisbnum->setText(word + QStringLiteral(" Distribution #:"));
    lblTwp->setText(word + QLatin1Char(':'));

    // Read again after a millage save, so a name taken away hides its column too.
    const auto countyMill = db::selectOne(QStringLiteral("SELECT S1TaxName FROM Millfile WHERE District = '00' AND Ward = '0'"));
    const QString countyTaxName = countyMill ? countyMill->text("S1TaxName").trimmed() : QString();
    if (!countyTaxName.isEmpty())
        lblC1Face->setText(countyTaxName + QLatin1Char(':'));
    lblC1Face->setVisible(!countyTaxName.isEmpty());
    txtC1Face->setVisible(!countyTaxName.isEmpty());
    const auto countySpecial =
        db::selectOne(QStringLiteral("SELECT ShortDesc1 FROM Spectax WHERE District = '00' AND Ward = '0' ORDER BY TaxKey"));
    if (countySpecial) {
        lblC2Face->setText(countySpecial->text("ShortDesc1").trimmed() + QLatin1Char(':'));
        lblC2Face->setVisible(true);
        txtC2Face->setVisible(true);
    }
    const auto districtMill = db::selectOne(QStringLiteral("SELECT S1TaxName FROM Millfile WHERE District = ? AND Ward = ?"), {d, w});
    const QString schoolTaxName = districtMill ? districtMill->text("S1TaxName").trimmed() : QString();
    if (!schoolTaxName.isEmpty())
        lblSch1Face->setText(schoolTaxName + QLatin1Char(':'));
    lblSch1Face->setVisible(!schoolTaxName.isEmpty());
    txtSch1Face->setVisible(!schoolTaxName.isEmpty());
    m_millfileRead = millage::savesSoFar();
    const auto special =
        db::select(QStringLiteral("SELECT ShortDesc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"), {d, w});
    for (int n = 1; n <= 5 && n <= int(special.size()); ++n) {
        lblSpecFace[n]->setText(special[n - 1].text("ShortDesc1").trimmed() + QLatin1Char(':'));
        lblSpecFace[n]->setVisible(true);
        txtSpecFace[n]->setVisible(true);
    }
    cmdAccept->setEnabled(false);
}

// ---------------------------------------------------------------- receipt box

void frmREVoidReceipt::takeScannedReceipt(const QString& recnum)
{
    {
        // Twelve characters would start the box's own rule; the look-up runs once, below.
        Busy busy(m_busy);
        txtRecnum->setText(recnum);
    }
    txtRecnum_LostFocus();
}

void frmREVoidReceipt::txtRecnum_LostFocus()
{
    if (m_busy || txtRecnum->text().trimmed().isEmpty())
        return;
    Busy busy(m_busy);
    if (m_millfileRead != millage::savesSoFar())
        formLoad();   // the special taxes' captions as a millage window saved them
    const re::VoidLookup found = re::lookUpReceiptForVoid(txtRecnum->text(), shared().gTaxYear.text());
    switch (tellVoidLookup(found, true)) {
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
    showReceipt(found);
}

void frmREVoidReceipt::showReceipt(const re::VoidLookup& found)
{
    const db::Row& r = found.receipt;
    txtControl->setText(r.text("Control"));
    txtBillNo->setText(r.text("BillNo"));
    txtSCBillNo->setText(r.text("SCBillNo"));
    txtAdjNo->setText(QString::number(r.integer("AdjNo")));
    txtMap->setText(r.text("Map"));
    txtName->setText(r.text("Name"));
    txtDate->setText(FormatDate(r.date("RDate")));
    txtCDisbnum->setText(r.text("CDisbNum"));
    txtTDisbnum->setText(r.text("TDisbNum"));
    txtSDisbnum->setText(r.text("SDisbNum"));
    txtPayor->setText(r.text("Payor"));
    txtChecknum->setText(r.text("Checknum"));

    const std::array<Money, 11> paid = re::receiptColumnAmounts(r);
    const Money overage = r.money("Overage");
    txtAmount->setText(dollars(re::receiptAmountWithOverage(r)));
    lblTendered->setText(tenderedLine(overage));

    std::array<QLineEdit*, 11> boxes{txtCounty, txtC1Face, txtC2Face, txtTwp, txtSpecFace[1], txtSpecFace[2],
                                     txtSpecFace[3], txtSpecFace[4], txtSpecFace[5], txtSchool, txtSch1Face};
    for (int i = 0; i < 11; ++i)
        boxes[i]->setText(dollars(paid[i]));
    const re::BodyTotals totals = re::bodyTotals(paid);
    txtCTotal->setText(dollars(totals.county));
    txtTTotal->setText(dollars(totals.twp));
    txtSTotal->setText(dollars(totals.school));
    txtTotal->setText(dollars(totals.grand()));

    txtVDate->setText(FormatDate(Clock::today()));
    m_shown = found;
    cmdAccept->setEnabled(true);
    if (!shared().gREFromQuery)
        txtReason->setFocus();
}

// ---------------------------------------------------------------- commands

void frmREVoidReceipt::cmdClearScreen_Click()
{
    Busy busy(m_busy);
    for (QLineEdit* e : {txtRecnum, txtReason, txtVDate, txtControl, txtBillNo, txtSCBillNo, txtAdjNo, txtName, txtMap, txtDate,
                         txtCDisbnum, txtTDisbnum, txtSDisbnum, txtPayor, txtChecknum, txtAmount, txtCounty, txtC1Face, txtC2Face,
                         txtTwp, txtSchool, txtSch1Face, txtCTotal, txtTTotal, txtSTotal, txtTotal})
        e->clear();
    for (int n = 1; n <= 5; ++n)
        txtSpecFace[n]->clear();
    lblTendered->clear();
    m_shown.reset();
    cmdAccept->setEnabled(false);
    if (!shared().gREFromQuery)
        txtRecnum->setFocus();
}

void frmREVoidReceipt::txtVDate_LostFocus()
{
    if (m_busy)
        return;
    Busy busy(m_busy);
    if (!ParseDate(txtVDate->text())) {
        ui::warn(QStringLiteral("Invalid Date Voided"), kTitle);
        txtVDate->setFocus();
        return;
    }
    // Accept stays with a receipt that a complete look-up has shown.
    cmdAccept->setEnabled(m_shown && !txtRecnum->text().trimmed().isEmpty() && !txtVDate->text().trimmed().isEmpty());
}

void frmREVoidReceipt::cmdAccept_Click()
{
    if (!m_shown)
        return;
    Busy busy(m_busy);
    const auto refresh = [] {
        if (shared().gREQueryReceiptsOpen)
            if (auto* query = qobject_cast<frmREQueryReceipts*>(findWindow(QStringLiteral("frmREQueryReceipts"))))
                query->Query_ReQuery();
    };
    if (acceptVoid(TaxKind::RealEstate, m_shown->receipt.text("Recnum"), txtReason, txtVDate, refresh))
        cmdClearScreen_Click();
}

void frmREVoidReceipt::cmdQuery_Click()
{
    Busy busy(m_busy);
    openWindow(QStringLiteral("frmREQueryReceipts"), [] { return new frmREQueryReceipts; });
}

void frmREVoidReceipt::cmdPrintScreen_Click()
{
    Busy busy(m_busy);
    printing::printScreen(this);
}

void frmREVoidReceipt::cmdExit_Click() { frmTaxCollector::closeChild(this); }

// Opening the window gives it the focus; the box the collector starts in takes it.
void frmREVoidReceipt::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    txtRecnum->setFocus();
}

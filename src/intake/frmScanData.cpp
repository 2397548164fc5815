#include "intake/frmScanData.h"

#include "core/SharedState.h"
#include "db/Db.h"
#include "intake/ScanHandOver.h"
#include "shell/ScanOpener.h"
#include "platform/Messages.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/frmTaxCollector.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

using intake::ScanAction;

namespace {

constexpr int kWidth = 4800;
constexpr int kHeight = 6200;
const QColor kBackground(255, 192, 255);

// The options from top to bottom, with the windows whose opening preselects them.
struct ActionRow {
    ScanAction action;
    const char* name;
    const char* caption;
    const char* realEstateWindow;
    const char* perCapitaWindow;
};
constexpr ActionRow kActions[] = {
    {ScanAction::Payment, "optPayment", "Receive Payment", "frmREReceivePayment", "frmPCReceivePayment"},
    {ScanAction::Adjust, "optAdjust", "Adjust Tax Bill", "frmREAdjustTaxBill", "frmPCAdjustTaxBill"},
    {ScanAction::Address, "optAddress", "Change Address", "frmREAddressChange", "frmPCAddressChange"},
    {ScanAction::VoidReceipt, "optVoidReceipt", "Void A Receipt", "frmREVoidReceipt", "frmPCVoidReceipt"},
    {ScanAction::ReprintReceipt, "optReprintReceipt", "Reprint Receipt", "frmREReprintReceipt", "frmPCReprintReceipt"},
    {ScanAction::TaxBill, "optTaxBill", "Print Tax Bill", "frmREPrintTaxBills", "frmPCPrintTaxBills"},
};

using formkit::button;
using formkit::place;

QFont boldFace(const QWidget* w, double points)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// A hand scanner over a row of bars.
QPixmap scannerPicture(const QSize& size)
{
    QPixmap p(size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const int w = size.width(), h = size.height();
    for (int x = 1, n = 0; x < w - 1; x += (n % 3 == 0 ? 3 : 2), ++n)
        painter.drawRect(x, h * 2 / 3, n % 2 == 0 ? 1 : 2, h / 3 - 1);
    painter.setBrush(QColor(64, 64, 64));
    painter.drawRoundedRect(QRectF(w * 0.15, 1, w * 0.7, h * 0.4), 2, 2);
    painter.drawRect(QRectF(w * 0.42, h * 0.35, w * 0.16, h * 0.25));
    painter.setPen(QPen(Qt::red, 1));
    painter.drawLine(QPointF(1, h * 0.62), QPointF(w - 1, h * 0.62));
    return p;
}

} // namespace

frmScanData::frmScanData(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmScanData"));
    // The order of keys knows a code by the kinds this window reads.
    shell::setCodeShapes(intake::codeShapes());
    setWindowTitle(QStringLiteral("Scan Data"));
    setModal(true);
    // Esc leaves as Exit does; no button is the default one.
    buildControls();
    shell::buttonKeys(this, nullptr, cmdExit);
    Form_Load();
}

void frmScanData::buildControls()
{
    // The window, its frames, options and caption stand on one pink; the
    // boxes and buttons keep their own colours.
    QPalette pink = palette();
    pink.setColor(QPalette::Window, kBackground);
    setPalette(pink);
    setAutoFillBackground(true);

    fraAction = new QGroupBox(QStringLiteral("Select An Action"), this);
    fraAction->setObjectName(QStringLiteral("fraAction"));
    fraAction->setFont(boldFace(this, 9.75));
    place(fraAction, 720, 240, 3255, 2535);
    QRadioButton** options[] = {&optPayment, &optAdjust, &optAddress, &optVoidReceipt, &optReprintReceipt, &optTaxBill};
    for (int i = 0; i < 6; ++i) {
        auto* o = new QRadioButton(QLatin1String(kActions[i].caption), fraAction);
        o->setObjectName(QLatin1String(kActions[i].name));
        o->setFont(boldFace(this, 8.25));
        place(o, 360, 360 + 360 * i, 2415, 315);
        // Choosing an action puts the keyboard back in the scan field, also
        // when the choice was made with the arrow keys, which move the focus
        // onto the option after choosing it.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                QMetaObject::invokeMethod(txtScanData, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        });
        *options[i] = o;
    }

    fraScannedData = new QGroupBox(QStringLiteral("Scanned Data"), this);
    fraScannedData->setObjectName(QStringLiteral("fraScannedData"));
    place(fraScannedData, 360, 2880, 3975, 1575);
    imgScanner = new QLabel(fraScannedData);
    imgScanner->setObjectName(QStringLiteral("imgScanner"));
    place(imgScanner, 360, 480, 360, 405);
    imgScanner->setPixmap(scannerPicture(imgScanner->size()));
    txtScanData = new QLineEdit(fraScannedData);
    txtScanData->setObjectName(QStringLiteral("txtScanData"));
    place(txtScanData, 840, 480, 2775, 285);
    txtScanData->installEventFilter(this);
    cmdClear = button(fraScannedData, "cmdClear", QStringLiteral("&Clear"), 960, 960);
    cmdAccept = button(fraScannedData, "cmdAccept", QStringLiteral("&Accept"), 2400, 960);

    Label1 = new QLabel(QStringLiteral("SCAN DATA NOW"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(boldFace(this, 13.5));
    place(Label1, 240, 4680, 4095, 495);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 1800, 5280);

    formkit::tabOrder({txtScanData, cmdClear, cmdAccept, cmdExit, optPayment, optAdjust, optAddress, optVoidReceipt,
                       optReprintReceipt, optTaxBill});
    // One stop of Tab and Shift+Tab alike, on the chosen action.
    formkit::exclusiveGroup(this, {optPayment, optAdjust, optAddress, optVoidReceipt, optReprintReceipt, optTaxBill});

    connect(cmdAccept, &QPushButton::clicked, this, &frmScanData::cmdAccept_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmScanData::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmScanData::cmdExit_Click);
}

void frmScanData::Form_Load()
{
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    shell::centreOverMain(this, kWidth, kHeight);
    // The window the scan was asked from; kept from the last opening when no
    // window is active (the main window's own menu).
    if (const frmTaxCollector* main = frmTaxCollector::instance())
        if (const QMdiSubWindow* sub = main->mdiArea()->currentSubWindow(); sub && sub->widget())
            shared().gScanCallerForm = sub->widget()->objectName();
    optPayment->setChecked(true);
    for (const ActionRow& row : kActions)
        option(row.action)->setEnabled(intake::actionAvailable(row.action));
}

void frmScanData::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void frmScanData::Form_Activate()
{
    const QString& caller = shared().gScanCallerForm;
    for (const ActionRow& row : kActions)
        if (caller == QLatin1String(row.realEstateWindow) || caller == QLatin1String(row.perCapitaWindow))
            if (QRadioButton* o = option(row.action); o->isEnabled())
                o->setChecked(true);
    m_openedWith = chosenAction();
    txtScanData->setFocus();
}

QRadioButton* frmScanData::option(ScanAction a) const
{
    switch (a) {
    case ScanAction::Payment: return optPayment;
    case ScanAction::Adjust: return optAdjust;
    case ScanAction::Address: return optAddress;
    case ScanAction::VoidReceipt: return optVoidReceipt;
    case ScanAction::ReprintReceipt: return optReprintReceipt;
    case ScanAction::TaxBill: return optTaxBill;
    }
    return optPayment;
}

ScanAction frmScanData::chosenAction() const
{
    for (const ActionRow& row : kActions)
        if (option(row.action)->isChecked())
            return row.action;
    return ScanAction::Payment;
}

bool frmScanData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtScanData || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool star = key->text() == QLatin1String("*");
    // Only a key that types a character counts; arrows and shifts do nothing here.
    if (key->text().isEmpty() && !enter && key->key() != Qt::Key_Backspace)
        return false;
    // The stars around a printed code, and Enter, never reach the box. A "*"
    // in the empty box opens a code; the next "*", or Enter, ends whatever
    // the box holds, whatever its length: it is taken or refused whole, and
    // nothing of it is left to join the next scan.
    if (star || enter) {
        if (txtScanData->text().isEmpty())
            m_inCode = star;
        else
            ProcessScan(intake::ScanEnd::Closed);
        return true;
    }
    // Typed by hand, without stars: the key after a complete code processes it.
    if (!m_inCode && intake::isCompleteScan(txtScanData->text())) {
        ProcessScan(intake::ScanEnd::Open);
        if (result() == QDialog::Accepted)
            return true;
    }
    return false;
}

void frmScanData::ProcessScan(intake::ScanEnd end)
{
    m_inCode = false;
    intake::ScanResult r;
    try {
        r = intake::lookUpScan(txtScanData->text(), chosenAction(), end);
    } catch (const db::Error& e) {
        ui::error(e.message(), intake::kScanTitle);
        return;
    }
    switch (r.outcome) {
    case intake::ScanResult::Outcome::Ignored:
        return;
    case intake::ScanResult::Outcome::Refused:
        ui::msg(r.message, ui::Buttons::Ok, ui::Icon::Critical, intake::kScanTitle);
        txtScanData->clear();
        txtScanData->setFocus();
        return;
    case intake::ScanResult::Outcome::HandOver:
        // A code of a tax kind whose window for this action is not there opens nothing.
        if (!intake::canHandOver(r.kind, chosenAction()))
            return;
        m_found = r;
        accept();
        return;
    }
}

void frmScanData::cmdAccept_Click() { ProcessScan(intake::ScanEnd::Open); }

void frmScanData::cmdClear_Click()
{
    m_inCode = false;
    txtScanData->clear();
    txtScanData->setFocus();
}

void frmScanData::cmdExit_Click() { reject(); }

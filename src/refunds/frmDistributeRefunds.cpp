/*
 * Walks the collector through the tax year's waiting refunds and stamps each accepted one with a
 * single distribution key. create obtains that key before a window exists, and the constructor
 * builds the boxes and shows the key's last two digits. The button's handler then reads the
 * waiting refunds once, shows them one by one and acts on the answer to each question. Each
 * acceptance is stored on its own, so stopping halfway keeps what was distributed before. The
 * handler closes the window when the list ends, on Cancel and after a database error or a refused
 * refund.
 */
#include "refunds/frmDistributeRefunds.h"

#include "core/SharedState.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "refunds/RefundDistribution.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/PayText.h"
#include "taxbill/RefundRows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace formkit;

namespace {

const QString kTitle = QStringLiteral("Distribute Refunds");
// The outer size, window frame included; clientSizeForOuter turns it into the size that
// setFixedSize needs.
constexpr int kWidth = 9720, kHeight = 5970;


// Zero points leaves the design font at its own size.
QFont face(bool bold, double points = 0)
{
    QFont f = designFace(bold);
    if (points > 0)
        f.setPointSizeF(points);
    return f;
}

QLineEdit* shown(QWidget* parent, const char* name, int left, int top, int width, bool bold = false)
{
    QLineEdit* e = edit(parent, name, left, top, width);
    shell::showOnly(e);
    e->setFont(face(bold));
    return e;
}

} // namespace

// The constructor is private, so a window can come into being only here, once it has a key.
// Callers must test the result for null; by then the collector has already been told the reason.
frmDistributeRefunds* frmDistributeRefunds::create(TaxKind kind, QWidget* parent)
{
    std::optional<QString> key;
    try {
        key = taxbill::nextDistributionKey(kind, shared().gTaxYear.text());
    } catch (const db::Error& e) {
        ui::error(e.message(), kTitle);
        return nullptr;
    }
    // An empty key is not a database failure: the call succeeded but had no number left to give,
    // hence a warning instead of an error.
    if (!key) {
        ui::msg(QStringLiteral("All refund distribution numbers of this tax year have been used."), ui::Buttons::Ok, ui::Icon::Warning,
                kTitle);
        return nullptr;
    }
    return new frmDistributeRefunds(kind, *key, parent);
}

frmDistributeRefunds::frmDistributeRefunds(TaxKind kind, const QString& key, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_key(key)
{
    setObjectName(kind == TaxKind::RealEstate ? QStringLiteral("frmREDistributeRefunds") : QStringLiteral("frmPCDistributeRefunds"));
    setWindowTitle(kTitle);
    // Qt destroys the window once it has closed, so a pointer kept by the opener must not be used
    // after that. It is also why the click handler returns straight after each closeChild.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFace());
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    shell::centreOverMainWhenShown(this, kWidth, kHeight, 390);
    if (kind == TaxKind::PerCapita)
        formkit::paintPerCapita(this);
    buildControls();
    // The key is a four-character tax year followed by two digits: 202307 shows 07.
    txtDisbNum->setText(m_key.mid(4, 2));
    cmDistributeRefunds->setFocus();
}

void frmDistributeRefunds::buildControls()
{
    const bool re = m_kind == TaxKind::RealEstate;
    lblControl = label(this, "lblControl", QStringLiteral("Control #:"), 480, 240, 735, 255);
    lblControl->setFont(face(true));
    txtControl = shown(this, "txtControl", 1320, 240, 972, true);
    txtControl->setMaxLength(8);
    // Per capita bills have no map, so lblMap and txtMap keep their null defaults for that kind
    // and must be tested before use.
    if (re) {
        lblMap = label(this, "lblMap", QStringLiteral("Map #:"), 2640, 240, 612, 252, Qt::AlignLeft | Qt::AlignVCenter);
        txtMap = shown(this, "txtMap", 3240, 240, 2535);
    }
    lblBillNo = label(this, "lblBillNo", QStringLiteral("Bill #:"), re ? 6120 : 6000, 240, re ? 492 : 735, 255);
    txtBillNo = shown(this, "txtBillNo", re ? 6720 : 6840, 240, 855, true);
    lblAdjNo = label(this, "lblAdjNo", QStringLiteral("Adj #:"), re ? 7800 : 7920, 240, 492, 252);
    txtAdjNo = shown(this, "txtAdjNo", re ? 8400 : 8520, 240, 375, true);
    for (QLabel* l : {lblBillNo, lblAdjNo})
        l->setFont(face(true));
    lblRecnum = label(this, "lblRecnum", QStringLiteral("Receipt #:"), 360, 720, 855, 255);
    txtRecnum = shown(this, "txtRecnum", 1320, 720, 1695);
    // The receipt number is hidden but still filled for each refund; the RecNumID box beside it
    // stays visible.
    lblRecnum->hide();
    txtRecnum->hide();
    txtRecNumID = shown(this, "txtRecNumID", 3120, 720, 375, true);

    fraRefundInfo = make<QGroupBox>(this, "fraRefundInfo");
    fraRefundInfo->setTitle(QStringLiteral("&Refund Information"));
    fraRefundInfo->setFont(face(true));
    place(fraRefundInfo, 120, 1440, 9375, 3855);
    QWidget* f = fraRefundInfo;
    QLabel* refund = label(f, "lblRefund", QStringLiteral("Refund Amount:"), 360, 480, 1320, 255);
    refund->setFont(face(true));
    txtRefund = shown(f, "txtRefund", 1800, 480, 1215, true);
    txtRefund->setAlignment(Qt::AlignRight);
    lblDisbNum = label(f, "lblDisbNum", QStringLiteral("REFUND DISTRIBUTION #:"), 3960, 480, 2895, 255, Qt::AlignLeft | Qt::AlignVCenter);
    lblDisbNum->setFont(face(true, 9.75));
    txtDisbNum = shown(f, "txtDisbNum", 6960, 450, 495);
    txtDisbNum->setFont(face(true, 9.75));
    struct Row { const char* label; const char* caption; const char* box; int top; int width; };
    // The order of these rows matters: the boxes are handed to txtName through txtDesc1 by index
    // after the loop, and index 4, the reason, is the one whose label is bold.
    const Row rows[] = {{"lblName", "Name:", "txtName", 1200, 3255},       {"lblAddr1", "Address 1:", "txtAddr1", 1560, 3255},
                        {"lblAddr2", "Address 2:", "txtAddr2", 1920, 3255}, {"lblCity", "City:", "txtCity", 2280, 2535},
                        {"lblDesc1", "Reason for Refund:", "txtDesc1", 3360, 3255}};
    QLineEdit* boxes[5];
    for (int i = 0; i < 5; ++i) {
        QLabel* l = label(f, rows[i].label, QLatin1String(rows[i].caption), 240, rows[i].top, 2100, 255);
        l->setFont(face(i == 4));
        boxes[i] = shown(f, rows[i].box, 2400, rows[i].top, rows[i].width);
    }
    txtName = boxes[0];
    txtAddr1 = boxes[1];
    txtAddr2 = boxes[2];
    txtCity = boxes[3];
    txtDesc1 = boxes[4];
    // The frame's bold font passes down to its children in Qt, so a child that should look plain
    // needs a font of its own.
    label(f, "lblState", QStringLiteral("State:"), 1680, 2640, 660, 255)->setFont(face(false));
    cboState = make<QComboBox>(f, "cboState");
    // The list gets no items. Being editable lets the box show whatever state the refund row holds
    // through setEditText, and being disabled keeps the collector from changing it.
    cboState->setEditable(true);
    cboState->setEnabled(false);
    place(cboState, 2400, 2640, 615, 315);
    label(f, "lblZipCode", QStringLiteral("Zipcode:"), 3000, 2640, 780, 255)->setFont(face(false));
    txtZipCode = shown(f, "txtZipCode", 3840, 2640, 735);
    label(f, "lblZipDash", QStringLiteral("-"), 4560, 2640, 120, 255, Qt::AlignCenter);
    txtZipCode2 = shown(f, "txtZipCode2", 4680, 2640, 615);
    cmDistributeRefunds = make<QPushButton>(f, "cmDistributeRefunds");
    cmDistributeRefunds->setText(QStringLiteral("DISTRIBUTE REFUNDS"));
    place(cmDistributeRefunds, 6600, 1920, 2055, 735);
    cmdCancel = make<QPushButton>(f, "cmdCancel");
    cmdCancel->setText(QStringLiteral("&Cancel"));
    place(cmdCancel, 7080, 2880, 1140, 390);
    for (QPushButton* b : {cmDistributeRefunds, cmdCancel})
        b->setFont(face(false));
    // Esc is Cancel.
    shell::buttonKeys(this, nullptr, cmdCancel);
    QWidget::setTabOrder(cmDistributeRefunds, cmdCancel);
    connect(cmDistributeRefunds, &QPushButton::clicked, this, &frmDistributeRefunds::cmDistributeRefunds_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDistributeRefunds::cmdCancel_Click);
}

// Runs the whole distribution inside one click. The message boxes hold the loop at each refund
// until the collector answers, so the boxes above always show the refund being asked about.
void frmDistributeRefunds::cmDistributeRefunds_Click()
{
    // This test comes before any read or question, so a refusal leaves the refunds as they were.
    if (platform::readerCopyStops(QStringLiteral("No refund distribution can be stored in %1"), kTitle))
        return;
    // The year is taken once, so the list and each later distributeRefund call use the same one
    // even if the shared value changes while a question is open.
    const QString taxYear = shared().gTaxYear.text();
    const QString number = m_key.mid(4, 2);
    std::vector<db::Row> rows;
    try {
        // This is a snapshot. A refund can change or disappear in the database while the questions
        // are being answered, which is why distributeRefund's result is checked for each row.
        rows = refunds::waitingRefunds(m_kind, taxYear);
    } catch (const db::Error& e) {
        ui::error(e.message(), kTitle);
        frmTaxCollector::closeChild(this);
        return;
    }
    for (const db::Row& r : rows) {
        txtControl->setText(r.text("Control"));
        if (txtMap)
            txtMap->setText(r.text("Map"));
        // A refund on a school bill has a blank BillNo, so the box falls back to SCBillNo.
        txtBillNo->setText(r.text("BillNo").trimmed().isEmpty() ? r.text("SCBillNo") : r.text("BillNo"));
        txtAdjNo->setText(r.text("AdjNo"));
        txtRecnum->setText(r.text("RecNum"));
        txtRecNumID->setText(r.text("RecNumID"));
        txtRefund->setText(taxbill::dollars(r.money("Refund")));
        txtName->setText(r.text("Name"));
        txtAddr1->setText(r.text("Addr1"));
        txtAddr2->setText(r.text("Addr2"));
        txtCity->setText(r.text("City"));
        cboState->setEditText(r.text("State"));
        txtZipCode->setText(r.text("ZipCode"));
        txtZipCode2->setText(r.text("ZipCode2"));
        txtDesc1->setText(r.text("Desc1"));
        // repaint draws at once instead of waiting for the event loop, so the new refund is on
        // screen before the question covers part of the window.
        repaint();

        const ui::Answer answer = ui::msg(QStringLiteral("Do you want to distribute this refund?"), ui::Buttons::YesNoCancel, ui::Icon::None, kTitle);
        if (answer == ui::Answer::Yes) {
            // Stays empty on success. A refund that is no longer waiting and a database error each
            // fill it with their own text, and both then take the same way out below.
            QString refused;
            try {
                if (!refunds::distributeRefund(m_kind, r.text("RecNum"), int(r.integer("RecNumID")), taxYear, m_key))
                    refused = QStringLiteral("This refund is no longer waiting for distribution (it was changed or removed "
                                             "since it was read), so it was not distributed.");
            } catch (const db::Error& e) {
                refused = QStringLiteral("The tax database refused to distribute this refund, so it stays undistributed.\n\n") + e.message();
            }
            if (!refused.isEmpty()) {
                // The refunds distributed before it stay distributed.
                ui::error(refused + QStringLiteral("\n\nThe refund distribution stops here."), kTitle);
                frmTaxCollector::closeChild(this);
                return;
            }
            ui::msg(QStringLiteral("Refund Distributed in Refund Distribution # ") + number + QLatin1Char('.'), ui::Buttons::Ok,
                    ui::Icon::None, kTitle);
        } else if (answer == ui::Answer::No) {
            // The row is left untouched and the loop goes on to the next refund.
            ui::msg(QStringLiteral("Refund NOT Distributed!"), ui::Buttons::Ok, ui::Icon::Warning, kTitle);
        } else {
            // Cancel ends the run at this refund. It takes nothing back: refunds already answered
            // with Yes keep their distribution number.
            ui::msg(QStringLiteral("Refund Distribution CANCELLED!"), ui::Buttons::Ok, ui::Icon::Warning, kTitle);
            frmTaxCollector::closeChild(this);
            return;
        }
    }
    // Also reached when no refund was waiting at all; this is then the one message the collector
    // sees.
    ui::msg(QStringLiteral("There are no more refunds to distribute."), ui::Buttons::Ok, ui::Icon::None, kTitle);
    frmTaxCollector::closeChild(this);
}

void frmDistributeRefunds::cmdCancel_Click() { frmTaxCollector::closeChild(this); }


/*
 * Prints the refunds that carry one distribution number, which the collector types as the last
 * part of the key. The base window supplies the buttons, progress boxes, printer choice, heading
 * and print run; the constructor here lays them out for the tax kind. A click settles the printer
 * and heading first, then reads the rows and prints them.
 */
#include "refunds/frmPrintDistributionRefunds.h"

#include "core/SharedState.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "shell/FormKit.h"

#include <QLineEdit>
#include <QPushButton>

using namespace refunds;

frmPrintDistributionRefunds::frmPrintDistributionRefunds(TaxKind kind, QWidget* parent)
    : RefundReportWindow(kind,
                         kind == TaxKind::RealEstate ? QStringLiteral("frmREPrintDistributionRefunds")
                                                     : QStringLiteral("frmPCPrintDistributionRefunds"),
                         QStringLiteral("Print Distributed Refunds"), parent)
{
    const bool re = kind == TaxKind::RealEstate;
    formkit::label(this, "lblDisbNum", QStringLiteral("Refund Distribution Number:"), 960, 240, 2055, 255);
    txtDisbNum = formkit::edit(this, "txtDisbNum", 3120, 240, 495, 285, re ? 0 : 2);
    if (re)
        buttons(QStringLiteral("&Print"), QStringLiteral("&Exit"), 960, 2400, 840, true);
    else
        buttons(QStringLiteral("&Print"), QStringLiteral("E&xit"), 1200, 2640, 960, false);
    const int shift = re ? 0 : 120;   // the per capita progress rows stand a little lower, its name row higher
    txtRecnum = progressBox("lblRecnum", QStringLiteral("Receipt #:"), 960, 1680 + shift, 855, "txtRecnum", 1920, 1455);
    // This box has no label: it stands right after the receipt number, which it completes.
    txtRecNumID = progressBox(nullptr, {}, 0, 1680 + shift, 0, "txtRecNumID", 3480, 255);
    txtControl = progressBox("lblControl", QStringLiteral("Control #:"), 1320, 2040 + shift, 735, "txtControl", 2160, 975);
    // txtMap stays null for per capita.
    if (re)
        txtMap = progressBox("lblMap", QStringLiteral("Map #:"), 600, 2400, 555, "txtMap", 1200, 2535);
    txtName = progressBox("lblName", QStringLiteral("Name:"), 240, re ? 2760 : 2520, 495, "txtName", 840, 3255);
    setTabOrder(txtDisbNum, cmdPrint);
    setTabOrder(cmdPrint, cmdExit);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintDistributionRefunds::cmdPrint_Click);
    txtDisbNum->setFocus();
}

void frmPrintDistributionRefunds::cmdPrint_Click()
{
    const bool re = kind() == TaxKind::RealEstate;
    // Only the real-estate report refuses a letter printer without a device;
    // the per capita window gives up when there is no letter printer at all.
    if (!letterPrinter(re ? printing::NullDevice::Refuse : printing::NullDevice::NoMatch)) {
        if (!re)
            closeWindow();
        return;
    }
    const auto h = heading();
    if (!h)
        return;
    const QString typed = txtDisbNum->text();
    std::vector<db::Row> rows;
    try {
        // Rebuilds the full key from the current tax year and the typed number, so 2023 and 07 ask
        // for 202307. Refunds distributed in another tax year are not found this way.
        rows = distributedRefunds(kind(), shared().gTaxYear.text() + typedDistributionNumber(typed));
    } catch (const db::Error& e) {
        ui::error(e.message(), windowTitle());
        return;
    }
    // The callback captures the heading, typed number and rows by reference, so it must finish
    // running before this method returns. showRefund puts the refund being printed into the
    // progress boxes.
    printRows(rows, [&](printing::PageSurface& s) {
        printDistributedRefunds(s, kind(), *h, typed, rows, [this](const db::Row& r) { showRefund(r); });
    });
}

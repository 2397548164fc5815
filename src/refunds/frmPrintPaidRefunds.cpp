/*
 * Prints the refunds of paid bills recorded between two dates. The constructor lays out the window
 * for the tax kind and adds the choice of refunds for per capita. A click checks both dates, then
 * the printer and the heading, and only then reads the data. The two kinds part again at the end,
 * where each has its own report; the real-estate one also needs titles from the database.
 */
#include "refunds/frmPrintPaidRefunds.h"

#include "core/Parse.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "shell/FormKit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace refunds;

frmPrintPaidRefunds::frmPrintPaidRefunds(TaxKind kind, QWidget* parent)
    : RefundReportWindow(kind,
                         kind == TaxKind::RealEstate ? QStringLiteral("frmREPrintPaidRefunds") : QStringLiteral("frmPCPrintPaidRefunds"),
                         QStringLiteral("Print Paid Refunds"), parent)
{
    const bool re = kind == TaxKind::RealEstate;
    const int labelLeft = re ? 1080 : 240, boxLeft = re ? 2160 : 1200;
    // The label's width is whatever lies between its left edge and a gap of 120 before the box:
    // 2160 - 120 - 1080 = 960 for real estate, 1200 - 120 - 240 = 840 for per capita.
    formkit::label(this, "lblStartDate", QStringLiteral("Start Date:"), labelLeft, 240, boxLeft - 120 - labelLeft, 255);
    txtStartDate = formkit::edit(this, "txtStartDate", boxLeft, 240, 975, 285, 10);
    formkit::label(this, "lblEndDate", QStringLiteral("End Date:"), labelLeft, 600, boxLeft - 120 - labelLeft, 255);
    txtEndDate = formkit::edit(this, "txtEndDate", boxLeft, 600, 975, 285, 10);
    // The three option buttons exist for per capita alone and stay null otherwise, so code that
    // reads them must test the kind first.
    if (!re) {
        auto* options = formkit::make<QGroupBox>(this, "fraPrintOptions");
        options->setTitle(QStringLiteral("Print Options"));
        formkit::place(options, 2400, 120, 1932, 1212);
        optPrintAll = formkit::option(options, "optPrintAll", QStringLiteral("Print All "), 120, 360, 1692, 252);
        optRefunds = formkit::option(options, "optRefunds", QStringLiteral("Print Refunds Only"), 120, 600, 1692, 252);
        OptCDAs = formkit::option(options, "OptCDAs", QStringLiteral("Print CDAs Only"), 120, 840, 1692, 252);
        auto* group = new QButtonGroup(this);
        for (QRadioButton* o : {optPrintAll, optRefunds, OptCDAs})
            group->addButton(o);
        // One option is checked from the start, so a click on Print finds a choice already made.
        optPrintAll->setChecked(true);
    }
    buttons(QStringLiteral("&Print"), QStringLiteral("&Exit"), 960, 2400, re ? 1320 : 1560, true);
    txtControl = progressBox("lblControl", QStringLiteral("Control #:"), 1320, re ? 2040 : 2280, 735, "txtControl", 2160, 975);
    if (re)
        txtMap = progressBox("lblMap", QStringLiteral("Map #:"), 600, 2400, 555, "txtMap", 1200, 2535);
    txtName = progressBox("lblName", QStringLiteral("Name:"), 240, re ? 2760 : 2640, 495, "txtName", 840, 3255);
    QList<QWidget*> order{txtStartDate, txtEndDate};
    if (!re)
        order << optPrintAll << optRefunds << OptCDAs;
    order << cmdPrint << cmdExit;
    // Each neighbouring pair is linked, so the list above is the tab order; the i + 1 bound stops
    // at the last pair.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintPaidRefunds::cmdPrint_Click);
    txtStartDate->setFocus();
}

// Besides checking, this rewrites the box in FormatDate's form. The later query and the report
// heading read the boxes again and so work from that text, not from what was typed.
bool frmPrintPaidRefunds::checkDate(QLineEdit* box, const QString& text, const QString& title)
{
    const auto date = ParseDate(box->text());
    if (!date) {
        ui::warn(text, title);
        box->setFocus();
        return false;
    }
    box->setText(FormatDate(*date));
    return true;
}

void frmPrintPaidRefunds::cmdPrint_Click()
{
    // The first bad date ends the test, so the collector gets one warning at a time with the focus
    // in the box it concerns.
    if (!checkDate(txtStartDate, QStringLiteral("Start Date Must Be A Valid Date"), QStringLiteral("Enter Start Date")) ||
        !checkDate(txtEndDate, QStringLiteral("End Date Must Be A Valid Date"), QStringLiteral("Enter End Date")))
        return;
    if (!letterPrinter(printing::NullDevice::Refuse))
        return;
    const auto h = heading();
    if (!h)
        return;
    const bool re = kind() == TaxKind::RealEstate;
    std::optional<SpecialTitles> titles;
    std::vector<db::Row> rows;
    try {
        if (re) {
            QString missing;
            // An empty result is a failure of its own beside db::Error; missing then names what
            // could not be read. Stopping here keeps the later use of *titles valid.
            titles = readSpecialTitles(&missing);
            if (!titles) {
                ui::error(QStringLiteral("Nothing was printed: the %1 could not be read from the tax database.").arg(missing), windowTitle());
                return;
            }
        }
        // The kind is tested first because optPrintAll is null for real estate, which takes all
        // refunds.
        const PaidSelection selection = re || optPrintAll->isChecked() ? PaidSelection::All
                                        : optRefunds->isChecked()     ? PaidSelection::RefundsOnly
                                                                      : PaidSelection::CDAsOnly;
        // Both results are used without a test, which relies on checkDate having accepted and
        // rewritten the two boxes.
        rows = paidRefunds(kind(), *ParseDate(txtStartDate->text()), *ParseDate(txtEndDate->text()), selection);
    } catch (const db::Error& e) {
        ui::error(e.message(), windowTitle());
        return;
    }
    const auto shown = [this](const db::Row& r) { showRefund(r); };
    printRows(rows, [&](printing::PageSurface& s) {
        // titles is filled for real estate alone, so it may be used in this branch and not in the
        // other.
        if (re)
            printPaidRefundsRE(s, *h, *titles, txtStartDate->text(), txtEndDate->text(), rows, shown);
        else
            printPaidRefundsPC(s, *h, txtStartDate->text(), txtEndDate->text(), rows, shown);
    });
}

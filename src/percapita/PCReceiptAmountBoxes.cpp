/*
 * Lays out the tax boxes of a receipt window, hides those of taxes that are not levied, and fills
 * them from a receipt row. buildAmountBoxes() must run first, since the label and box pointers
 * have no value before it. The two show methods go through the tax columns by index, so their
 * arrays depend on the order of kTaxColumns.
 */
#include "percapita/PCReceiptAmountBoxes.h"

#include "percapita/PCAmountsDue.h"
#include "percapita/PCReceiptPage.h"
#include "taxbill/Installation.h"
#include "taxforms/ReceiptWindows.h"

#include <QLabel>
#include <QLineEdit>

namespace pc {

using namespace taxforms::receiptui;

void PCAmountBoxes::buildAmountBoxes(QWidget* f, const Places& at)
{
    label(f, "lblCounty", QStringLiteral("County"), 1200, 180, 1575, 255, Qt::AlignCenter);
    lblTwp = label(f, "lblTwp", QStringLiteral("Twp / Borough / City"), at.twpBoxLeft, 180, 1575, 255, Qt::AlignCenter);
    label(f, "lblSchool", QStringLiteral("School"), at.schoolBoxLeft, 180, 1575, 255, Qt::AlignCenter);
    // The address of a label member is passed where showLeviedBoxes() has to hide the caption
    // together with its box. The total boxes stay in view, so their captions are not kept.
    txtCPerCapita = labelledBox(f, "txtCPerCapita", "lblCPerCapita", QStringLiteral("Per Capita:"), 60, 1200, 540, 1575, 0, &lblCPerCapita);
    txtCOccupation = labelledBox(f, "txtCOccupation", "lblCOccuPation", QStringLiteral("Occupation:"), 60, 1200, 900, 1575, 0,
                                 &lblCOccuPation);
    txtCTotal = labelledBox(f, "txtCTotal", "lblCTotal", QStringLiteral("Tot County:"), 60, 1200, at.totalTop, 1575);
    txtTPerCapita = labelledBox(f, "txtTPerCapita", "lblTPerCapita", QStringLiteral("Per Capita:"), 2835, at.twpBoxLeft, 540, 1575, 0,
                                &lblTPerCapita);
    txtTPerCapita2 = labelledBox(f, "txtTPerCapita2", "lblTPerCapita2", QStringLiteral("Per Capita 2:"), 2835, at.twpBoxLeft, 900, 1575,
                                 0, &lblTPerCapita2);
    txtTOccupation = labelledBox(f, "txtTOccupation", "lblTOccupation", QStringLiteral("Occupation:"), 2835, at.twpBoxLeft, 1260, 1575,
                                 0, &lblTOccupation);
    txtTTotal = labelledBox(f, "txtTTotal", "lblTTotal", QStringLiteral("Tot T/B/C:"), 2835, at.twpBoxLeft, at.totalTop, 1575);
    txtTotal = labelledBox(f, "txtTotal", "lblTotal", QStringLiteral("Grand Total:"), 2835, at.twpBoxLeft, at.grandTop, 1575);
    txtSPerCapita = labelledBox(f, "txtSPerCapita", "lblSPerCapita", QStringLiteral("Per Capita:"), at.schoolLabelLeft, at.schoolBoxLeft,
                                540, 1575, 0, &lblSPerCapita);
    txtSOccupation = labelledBox(f, "txtSOccupation", "lblSOccupation", QStringLiteral("Occupation:"), at.schoolLabelLeft,
                                 at.schoolBoxLeft, 900, 1575, 0, &lblSOccupation);
    txtSTotal = labelledBox(f, "txtSTotal", "lblSTotal", QStringLiteral("Tot School:"), at.schoolLabelLeft, at.schoolBoxLeft, at.totalTop,
                            1575);
}

void PCAmountBoxes::showLeviedBoxes(const db::Row& municipality)
{
    const Levied levied = leviedColumns(taxbill::countyMillfileRow(), taxbill::districtMillfileRow(municipality));
    // Position in this array is the tax column number: 0 and 1 county, 2 to 4 municipality, 5 and
    // 6 school. A pair out of place would show or hide the box of another tax; the array in
    // showAmountBoxes() keeps the same order.
    const std::array<std::pair<QLabel*, QLineEdit*>, kTaxColumnCount> pairs{
        {{lblCPerCapita, txtCPerCapita}, {lblCOccuPation, txtCOccupation}, {lblTPerCapita, txtTPerCapita},
         {lblTPerCapita2, txtTPerCapita2}, {lblTOccupation, txtTOccupation}, {lblSPerCapita, txtSPerCapita},
         {lblSOccupation, txtSOccupation}}};
    for (int c = 0; c < kTaxColumnCount; ++c) {
        pairs[c].first->setVisible(levied.column[c]);
        pairs[c].second->setVisible(levied.column[c]);
    }
}

void PCAmountBoxes::showAmountBoxes(const db::Row& r, QString (*format)(Money))
{
    const Columns paid = receiptColumnAmounts(r);
    const std::array<QLineEdit*, kTaxColumnCount> boxes{txtCPerCapita, txtCOccupation, txtTPerCapita, txtTPerCapita2,
                                                        txtTOccupation, txtSPerCapita, txtSOccupation};
    for (int c = 0; c < kTaxColumnCount; ++c)
        boxes[c]->setText(format(paid[c]));
    // The totals are summed from the Money values, not read back from the boxes, so the format has
    // no effect on them. County columns of 5.00 and 10.00 with a school column of 5.00 give 15.00,
    // 0.00, 5.00 and a grand total of 20.00.
    const taxbill::BodyTotals totals = bodyTotals(paid);
    txtCTotal->setText(format(totals.county));
    txtTTotal->setText(format(totals.twp));
    txtSTotal->setText(format(totals.school));
    txtTotal->setText(format(totals.grand()));
}

} // namespace pc

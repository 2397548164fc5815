#include "percapita/frmPCVoidReceipt.h"

#include "core/SharedState.h"
#include "percapita/PCAmountsDue.h"
#include "percapita/PCReceiptPage.h"
#include "realestate/Installation.h"
#include "realestate/PayText.h"
#include "realestate/ReceiptWindows.h"

#include <QLabel>
#include <QLineEdit>

using namespace re::receiptui;

std::function<void()> frmPCVoidReceipt::s_openQuery;
std::function<void()> frmPCVoidReceipt::s_refreshQuery;

frmPCVoidReceipt::frmPCVoidReceipt(QWidget* parent)
    : VoidReceiptWindow({.kind = TaxKind::PerCapita,
                         .objectName = "frmPCVoidReceipt",
                         .outerHeight = 6950,
                         .amountsHeight = 2700,
                         .acceptPointSize = 0,
                         .mapBox = false,
                         .checkLeft = 4080,
                         .checkWidth = 2055,
                         .voidWording = false,
                         .acceptOpensOnLookUp = false,
                         .rewritesVoidDate = true},
                        parent)
{
    setUp();
}

// A column a body.
void frmPCVoidReceipt::buildAmounts(QWidget* f)
{
    label(f, "lblCounty", QStringLiteral("County"), 1200, 180, 1575, Qt::AlignCenter);
    label(f, "lblTwp", QStringLiteral("Twp / Borough / City"), 4200, 180, 1575, Qt::AlignCenter);
    label(f, "lblSchool", QStringLiteral("School"), 7200, 180, 1575, Qt::AlignCenter);
    txtCPerCapita = labelledBox(f, "txtCPerCapita", "lblCPerCapita", QStringLiteral("Per Capita:"), 60, 1200, 540, 1575, 0, &lblCPerCapita);
    txtCOccupation = labelledBox(f, "txtCOccupation", "lblCOccuPation", QStringLiteral("Occupation:"), 60, 1200, 900, 1575, 0,
                                 &lblCOccuPation);
    txtCTotal = labelledBox(f, "txtCTotal", "lblCTotal", QStringLiteral("Tot County:"), 60, 1200, 1800, 1575);
    txtTPerCapita = labelledBox(f, "txtTPerCapita", "lblTPerCapita", QStringLiteral("Per Capita:"), 2835, 4200, 540, 1575, 0,
                                &lblTPerCapita);
    txtTPerCapita2 = labelledBox(f, "txtTPerCapita2", "lblTPerCapita2", QStringLiteral("Per Capita 2:"), 2835, 4200, 900, 1575, 0,
                                 &lblTPerCapita2);
    txtTOccupation = labelledBox(f, "txtTOccupation", "lblTOccupation", QStringLiteral("Occupation:"), 2835, 4200, 1260, 1575, 0,
                                 &lblTOccupation);
    txtTTotal = labelledBox(f, "txtTTotal", "lblTTotal", QStringLiteral("Tot T/B/C:"), 2835, 4200, 1800, 1575);
    txtTotal = labelledBox(f, "txtTotal", "lblTotal", QStringLiteral("Grand Total:"), 2835, 4200, 2220, 1575);
    txtSPerCapita = labelledBox(f, "txtSPerCapita", "lblSPerCapita", QStringLiteral("Per Capita:"), 5835, 7200, 540, 1575, 0,
                                &lblSPerCapita);
    txtSOccupation = labelledBox(f, "txtSOccupation", "lblSOccupation", QStringLiteral("Occupation:"), 5835, 7200, 900, 1575, 0,
                                 &lblSOccupation);
    txtSTotal = labelledBox(f, "txtSTotal", "lblSTotal", QStringLiteral("Tot School:"), 5835, 7200, 1800, 1575);
}

void frmPCVoidReceipt::captionAmounts(const db::Row& municipality)
{
    // The county's boxes by its per capita and occupation rates (SPC, SMO),
    // the others by the district's; a hidden box is still filled and counted.
    const pc::Levied levied = pc::leviedColumns(re::countyMillfileRow(), re::districtMillfileRow(municipality));
    const std::array<std::pair<QLabel*, QLineEdit*>, 7> pairs{{{lblCPerCapita, txtCPerCapita}, {lblCOccuPation, txtCOccupation},
                                                               {lblTPerCapita, txtTPerCapita}, {lblTPerCapita2, txtTPerCapita2},
                                                               {lblTOccupation, txtTOccupation}, {lblSPerCapita, txtSPerCapita},
                                                               {lblSOccupation, txtSOccupation}}};
    for (int c = 0; c < 7; ++c) {
        pairs[c].first->setVisible(levied.column[c]);
        pairs[c].second->setVisible(levied.column[c]);
    }
}

void frmPCVoidReceipt::showAmounts(const db::Row& r)
{
    const pc::Columns paid = pc::receiptColumnAmounts(r);
    const re::BodyTotals totals = pc::bodyTotals(paid);
    txtAmount->setText(re::dollars(totals.grand() + r.money("Overage")));
    const std::array<QLineEdit*, 7> boxes{txtCPerCapita, txtCOccupation, txtTPerCapita, txtTPerCapita2,
                                          txtTOccupation, txtSPerCapita, txtSOccupation};
    for (int c = 0; c < 7; ++c)
        boxes[c]->setText(re::dollars(paid[c]));
    txtCTotal->setText(re::dollars(totals.county));
    txtTTotal->setText(re::dollars(totals.twp));
    txtSTotal->setText(re::dollars(totals.school));
    txtTotal->setText(re::dollars(totals.grand()));
}

void frmPCVoidReceipt::refreshQuery()
{
    if (shared().gPCQueryReceiptsOpen && s_refreshQuery)
        s_refreshQuery();
}

#include "percapita/frmPCReprintReceipt.h"

#include "percapita/PCAmountsDue.h"
#include "percapita/PCReceiptPage.h"
#include "realestate/Installation.h"
#include "realestate/PayText.h"
#include "realestate/ReceiptWindows.h"

#include <QLabel>
#include <QLineEdit>

using namespace re::receiptui;

std::function<void()> frmPCReprintReceipt::s_openQuery;

frmPCReprintReceipt::frmPCReprintReceipt(QWidget* parent)
    : ReprintReceiptWindow({.kind = TaxKind::PerCapita,
                            .objectName = "frmPCReprintReceipt",
                            .outerHeight = 9030,
                            .queryFirst = false,
                            .mapBox = false,
                            .coOwner = false,
                            .addressHeight = 1920,
                            .paymentTop = 3960,
                            .paymentBoxLeft = 6840,
                            .amountsTop = 6000,
                            .amountsHeight = 2460,
                            .disbLabels = {"lblCDisbNum", "lblTDisbNum", "lblSDisbNum"},
                            .tDisbCaption = "Township Distribution #:",
                            // The reprint's refusal of a number says "Void Receipt", as the collectors know it.
                            .lookupTitle = "Void Receipt"},
                           parent)
{
    setUp();
}

void frmPCReprintReceipt::buildAddressExtras(QWidget* f)
{
    txtOccuCode = labelledBox(f, "txtOccuCode", "lblOccuCode", QStringLiteral("Code:"), 4500, 5760, 240, 1095);
    txtOccuDesc = labelledBox(f, "txtOccuDesc", "lblOccuDesc", QStringLiteral("Description:"), 4500, 5760, 555, 3735);
    txtOccuValue = labelledBox(f, "txtOccuValue", "lblOccuValue", QStringLiteral("Value:"), 4500, 5760, 870, 1095);
}

// A column a body.
void frmPCReprintReceipt::buildAmounts(QWidget* f)
{
    label(f, "lblCounty", QStringLiteral("County"), 1200, 180, 1575, Qt::AlignCenter);
    lblTwp = label(f, "lblTwp", QStringLiteral("Twp / Borough / City"), 4500, 180, 1575, Qt::AlignCenter);
    label(f, "lblSchool", QStringLiteral("School"), 7500, 180, 1575, Qt::AlignCenter);
    txtCPerCapita = labelledBox(f, "txtCPerCapita", "lblCPerCapita", QStringLiteral("Per Capita:"), 60, 1200, 540, 1575, 0, &lblCPerCapita);
    txtCOccupation = labelledBox(f, "txtCOccupation", "lblCOccuPation", QStringLiteral("Occupation:"), 60, 1200, 900, 1575, 0,
                                 &lblCOccuPation);
    txtCTotal = labelledBox(f, "txtCTotal", "lblCTotal", QStringLiteral("Tot County:"), 60, 1200, 1620, 1575);
    txtTPerCapita = labelledBox(f, "txtTPerCapita", "lblTPerCapita", QStringLiteral("Per Capita:"), 2835, 4500, 540, 1575, 0,
                                &lblTPerCapita);
    txtTPerCapita2 = labelledBox(f, "txtTPerCapita2", "lblTPerCapita2", QStringLiteral("Per Capita 2:"), 2835, 4500, 900, 1575, 0,
                                 &lblTPerCapita2);
    txtTOccupation = labelledBox(f, "txtTOccupation", "lblTOccupation", QStringLiteral("Occupation:"), 2835, 4500, 1260, 1575, 0,
                                 &lblTOccupation);
    txtTTotal = labelledBox(f, "txtTTotal", "lblTTotal", QStringLiteral("Tot T/B/C:"), 2835, 4500, 1620, 1575);
    txtTotal = labelledBox(f, "txtTotal", "lblTotal", QStringLiteral("Grand Total:"), 2835, 4500, 2040, 1575);
    txtSPerCapita = labelledBox(f, "txtSPerCapita", "lblSPerCapita", QStringLiteral("Per Capita:"), 6135, 7500, 540, 1575, 0,
                                &lblSPerCapita);
    txtSOccupation = labelledBox(f, "txtSOccupation", "lblSOccupation", QStringLiteral("Occupation:"), 6135, 7500, 900, 1575, 0,
                                 &lblSOccupation);
    txtSTotal = labelledBox(f, "txtSTotal", "lblSTotal", QStringLiteral("Tot School:"), 6135, 7500, 1620, 1575);
}

void frmPCReprintReceipt::captionAmounts()
{
    const pc::Levied levied = pc::leviedColumns(re::countyMillfileRow(), re::districtMillfileRow(m_municipality));
    const std::array<std::pair<QLabel*, QLineEdit*>, 7> pairs{{{lblCPerCapita, txtCPerCapita}, {lblCOccuPation, txtCOccupation},
                                                               {lblTPerCapita, txtTPerCapita}, {lblTPerCapita2, txtTPerCapita2},
                                                               {lblTOccupation, txtTOccupation}, {lblSPerCapita, txtSPerCapita},
                                                               {lblSOccupation, txtSOccupation}}};
    for (int c = 0; c < 7; ++c) {
        pairs[c].first->setVisible(levied.column[c]);
        pairs[c].second->setVisible(levied.column[c]);
    }
    const QString word = re::municipalityWord(m_municipality.text("BTFlag"));
    lblTDisbNum->setText((word.isEmpty() ? QStringLiteral("City") : word) + QStringLiteral(" Distribution #:"));
}

void frmPCReprintReceipt::captionForReceipt()
{
    const QString bt = m_municipality.text("BTFlag");
    lblTwp->setText(bt == QLatin1String("T") ? QStringLiteral("Twp:") : bt == QLatin1String("C") ? QStringLiteral("City:")
                                                                                                : QStringLiteral("Boro:"));
}

QString frmPCReprintReceipt::billNumber(const db::Row& receipt) const { return pc::receiptBillNumber(receipt); }

void frmPCReprintReceipt::showBill(const db::Row& master)
{
    txtOccuCode->setText(master.text("OccuCode"));
    txtOccuDesc->setText(master.text("OccuDesc"));
    txtOccuValue->setText(master.text("OccuValue"));
}

void frmPCReprintReceipt::showAmounts(const db::Row& r)
{
    const pc::Columns paid = pc::receiptColumnAmounts(r);
    const std::array<QLineEdit*, 7> boxes{txtCPerCapita, txtCOccupation, txtTPerCapita, txtTPerCapita2,
                                          txtTOccupation, txtSPerCapita, txtSOccupation};
    for (int c = 0; c < 7; ++c)
        boxes[c]->setText(re::dollarsNoLeadingZero(paid[c]));
    const re::BodyTotals totals = pc::bodyTotals(paid);
    txtCTotal->setText(re::dollarsNoLeadingZero(totals.county));
    txtTTotal->setText(re::dollarsNoLeadingZero(totals.twp));
    txtSTotal->setText(re::dollarsNoLeadingZero(totals.school));
    txtTotal->setText(re::dollarsNoLeadingZero(totals.grand()));
}

re::ReceiptForm frmPCReprintReceipt::receiptForm() const
{
    re::ReceiptForm f;
    fillReceiptForm(f);
    return f;
}

re::ReceiptPrintResult frmPCReprintReceipt::printReceipt() const { return pc::PrintPCReceipt(receiptForm(), m_receipt, m_municipality); }

/*
 * Supplies the per capita parts of the reprint window: its measurements, the occupation boxes, the
 * captions and the printing. ReprintReceiptWindow finds the receipt and calls these overrides,
 * while PCAmountBoxes lays out and fills the amounts. Captions and printing depend on
 * m_municipality, which has to be loaded by then.
 */
#include "percapita/frmPCReprintReceipt.h"

#include "percapita/PCAmountsDue.h"
#include "percapita/PCReceiptPage.h"
#include "taxbill/Installation.h"
#include "taxbill/PayText.h"
#include "taxforms/ReceiptWindows.h"

#include <QLabel>
#include <QLineEdit>

using namespace taxforms::receiptui;

// Empty until a query is plugged in. openQuery calls it untested, and an empty std::function
// throws when called, so hasQuery has to be asked first.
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
    // Called here and not left to the base constructor, because virtual calls reach the overrides
    // of this class only once its bases are built.
    setUp();
}

void frmPCReprintReceipt::buildAddressExtras(QWidget* f)
{
    txtOccuCode = labelledBox(f, "txtOccuCode", "lblOccuCode", QStringLiteral("Code:"), 4500, 5760, 300, 1095);
    txtOccuDesc = labelledBox(f, "txtOccuDesc", "lblOccuDesc", QStringLiteral("Description:"), 4500, 5760, 615, 3735);
    txtOccuValue = labelledBox(f, "txtOccuValue", "lblOccuValue", QStringLiteral("Value:"), 4500, 5760, 930, 1095);
}

void frmPCReprintReceipt::buildAmounts(QWidget* f)
{
    buildAmountBoxes(f, {.twpBoxLeft = 4500, .schoolLabelLeft = 6135, .schoolBoxLeft = 7500, .totalTop = 1620, .grandTop = 2040});
}

// Replaces the "Township" caption given at construction with the municipality's own word, or
// "City" when there is none.
void frmPCReprintReceipt::captionAmounts()
{
    showLeviedBoxes(m_municipality);
    const QString word = taxbill::municipalityWord(m_municipality.text("BTFlag"));
    lblTDisbNum->setText((word.isEmpty() ? QStringLiteral("City") : word) + QStringLiteral(" Distribution #:"));
}

// "T" gives "Twp:" and "C" gives "City:". Any other flag, an empty one included, gives "Boro:".
void frmPCReprintReceipt::captionForReceipt()
{
    const QString bt = m_municipality.text("BTFlag");
    lblTwp->setText(bt == QLatin1String("T") ? QStringLiteral("Twp:") : bt == QLatin1String("C") ? QStringLiteral("City:")
                                                                                                : QStringLiteral("Boro:"));
}

QString frmPCReprintReceipt::billNumber(const db::Row& receipt) const { return pc::receiptBillNumber(receipt); }

// The occupation is read from the bill's master row, not from the receipt, so it can differ from
// the day of payment.
void frmPCReprintReceipt::showBill(const db::Row& master)
{
    txtOccuCode->setText(master.text("OccuCode"));
    txtOccuDesc->setText(master.text("OccuDesc"));
    txtOccuValue->setText(master.text("OccuValue"));
}

void frmPCReprintReceipt::showAmounts(const db::Row& r) { showAmountBoxes(r, &taxbill::dollarsNoLeadingZero); }

taxbill::ReceiptForm frmPCReprintReceipt::receiptForm() const
{
    taxbill::ReceiptForm f;
    fillReceiptForm(f);
    return f;
}

// The amounts come from the stored m_receipt and the parties from the boxes.
taxbill::ReceiptPrintResult frmPCReprintReceipt::printReceipt() const { return pc::PrintPCReceipt(receiptForm(), m_receipt, m_municipality); }

/*
 * Adapts the shared void-receipt window to per capita receipts. The constructor hands the base its
 * layout and switches, and the overrides build, caption and fill the amount boxes inherited from
 * pc::PCAmountBoxes. The receipt query is reached through two static callbacks.
 */
#include "percapita/frmPCVoidReceipt.h"

#include "core/SharedState.h"
#include "percapita/PCAmountsDue.h"
#include "percapita/PCReceiptPage.h"
#include "taxbill/Installation.h"
#include "taxbill/PayText.h"
#include "taxforms/ReceiptWindows.h"

#include <QLabel>
#include <QLineEdit>

using namespace taxforms::receiptui;

// Empty until assigned; openQuery() calls it untested, so hasQuery() must hold first.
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
    // Called from this body because virtual calls made during the base constructor would not reach
    // the overrides here.
    setUp();
}

void frmPCVoidReceipt::buildAmounts(QWidget* f)
{
    buildAmountBoxes(f, {.twpBoxLeft = 4200, .schoolLabelLeft = 5835, .schoolBoxLeft = 7200, .totalTop = 1800, .grandTop = 2220});
}

void frmPCVoidReceipt::captionAmounts(const db::Row& municipality) { showLeviedBoxes(municipality); }

void frmPCVoidReceipt::showAmounts(const db::Row& r)
{
    showAmountBoxes(r, &taxbill::dollars);
    // Overage lies outside the column totals: columns of 50.00 with an overage of 2.00 show 52.00.
    txtAmount->setText(taxbill::dollars(pc::bodyTotals(pc::receiptColumnAmounts(r)).grand() + r.money("Overage")));
}

void frmPCVoidReceipt::refreshQuery()
{
    // Calling an empty std::function throws, so the open flag alone is not enough.
    if (shared().gPCQueryReceiptsOpen && s_refreshQuery)
        s_refreshQuery();
}

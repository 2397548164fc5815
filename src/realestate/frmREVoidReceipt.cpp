/*
 * Gives the shared void window its real-estate amounts, captions and links to the receipt query.
 * Captions are read from the installation's Millfile and Spectax rows whenever captionAmounts is
 * called, and the receipt's figures are then written into the same boxes. The link to the query
 * window runs through the shared state: one flag tells whether the query is open, another whether
 * this window was reached from it.
 */
#include "realestate/frmREVoidReceipt.h"

#include "core/SharedState.h"
#include "realestate/ReceiptPage.h"
#include "realestate/frmREQueryReceipts.h"
#include "taxbill/PayText.h"
#include "taxbill/TaxColumns.h"
#include "taxforms/ReceiptWindows.h"

#include <QLabel>
#include <QLineEdit>

using namespace taxforms::receiptui;

frmREVoidReceipt::frmREVoidReceipt(QWidget* parent)
    : VoidReceiptWindow({.kind = TaxKind::RealEstate,
                         .objectName = "frmREVoidReceipt",
                         .outerHeight = 7740,
                         .amountsHeight = 3405,
                         .acceptPointSize = 9.75,
                         .mapBox = true,
                         .checkLeft = 5400,
                         .checkWidth = 735,
                         .voidWording = true,
                         .acceptOpensOnLookUp = true,
                         .rewritesVoidDate = false},
                        parent)
{
    // The overrides below can be reached only now that the base class is complete, which is why
    // the set-up starts here.
    setUp();
}

void frmREVoidReceipt::buildAmounts(QWidget* f)
{
    buildAmountBoxes(f, {.twpBoxLeft = 4200, .schoolLabelLeft = 5835, .schoolBoxLeft = 7200, .totalTop = 2520, .grandTop = 3000});
}

void frmREVoidReceipt::captionAmounts(const db::Row& municipality)
{
    // The installation's rows; a missing row leaves the designed captions
    // and the hidden boxes as they are.
    const db::Row district = db::selectOne(QStringLiteral("SELECT District, Ward FROM tbl_District")).value_or(db::Row());
    const QString d = district.text("District"), w = district.text("Ward");
    // Only T and B are tested; a blank or other flag falls through to the city caption.
    const QString bt = municipality.text("BTFlag");
    lblTwp->setText(bt == QLatin1String("T") ? QStringLiteral("Township:") : bt == QLatin1String("B") ? QStringLiteral("Borough:")
                                                                                                     : QStringLiteral("City:"));

    // Read again after a millage save, so a name taken away hides its column too.
    const auto countyMill = db::selectOne(QStringLiteral("SELECT S1TaxName FROM Millfile WHERE District = '00' AND Ward = '0'"));
    // A missing row and a blank name both become an empty string, so either one hides the label
    // and box. Without the trim, a name of blanks would show a column captioned with blanks and a
    // colon.
    const QString countyTaxName = countyMill ? countyMill->text("S1TaxName").trimmed() : QString();
    if (!countyTaxName.isEmpty())
        lblC1Face->setText(countyTaxName + QLatin1Char(':'));
    lblC1Face->setVisible(!countyTaxName.isEmpty());
    txtC1Face->setVisible(!countyTaxName.isEmpty());
    // The county's second tax depends on the row being there, not on its name or rate. Ordering by
    // TaxKey settles which row counts when the county has several.
    const auto countySpecial =
        db::selectOne(QStringLiteral("SELECT ShortDesc1 FROM Spectax WHERE District = '00' AND Ward = '0' ORDER BY TaxKey"));
    if (countySpecial) {
        lblC2Face->setText(countySpecial->text("ShortDesc1").trimmed() + QLatin1Char(':'));
        lblC2Face->setVisible(true);
        txtC2Face->setVisible(true);
    }
    // Same rule as for the county's named tax, this time with the district and ward read at the
    // top.
    const auto districtMill = db::selectOne(QStringLiteral("SELECT S1TaxName FROM Millfile WHERE District = ? AND Ward = ?"), {d, w});
    const QString schoolTaxName = districtMill ? districtMill->text("S1TaxName").trimmed() : QString();
    if (!schoolTaxName.isEmpty())
        lblSch1Face->setText(schoolTaxName + QLatin1Char(':'));
    lblSch1Face->setVisible(!schoolTaxName.isEmpty());
    txtSch1Face->setVisible(!schoolTaxName.isEmpty());
    const auto special =
        db::select(QStringLiteral("SELECT ShortDesc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"), {d, w});
    // Box n takes row n - 1, and the loop ends at five boxes or at the last row, whichever comes
    // first. Three rows fill boxes 1 to 3.
    for (int n = 1; n <= 5 && n <= int(special.size()); ++n) {
        lblSpecFace[n]->setText(special[n - 1].text("ShortDesc1").trimmed() + QLatin1Char(':'));
        lblSpecFace[n]->setVisible(true);
        txtSpecFace[n]->setVisible(true);
    }
}

void frmREVoidReceipt::showAmounts(const db::Row& r)
{
    // This box is worked out from the whole receipt row by its own helper, apart from the tax
    // columns that showAmountBoxes fills.
    txtAmount->setText(taxbill::dollars(re::receiptAmountWithOverage(r)));
    showAmountBoxes(r, &taxbill::dollars);
}

void frmREVoidReceipt::openQuery() { openWindow(QStringLiteral("frmREQueryReceipts"), [] { return new frmREQueryReceipts; }); }

void frmREVoidReceipt::refreshQuery()
{
    // The flag is tested before the window is searched for. The cast gives null when nothing is
    // found or the window is of another class, and the refresh is then skipped without a message.
    if (shared().gREQueryReceiptsOpen)
        if (auto* query = qobject_cast<frmREQueryReceipts*>(findWindow(QStringLiteral("frmREQueryReceipts"))))
            query->Query_ReQuery();
}

bool frmREVoidReceipt::fromQuery() const { return shared().gREFromQuery; }

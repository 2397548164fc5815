#include "realestate/frmREVoidReceipt.h"

#include "core/SharedState.h"
#include "realestate/PayText.h"
#include "realestate/ReceiptPage.h"
#include "realestate/ReceiptWindows.h"
#include "realestate/TaxColumns.h"
#include "realestate/frmREQueryReceipts.h"

#include <QLabel>
#include <QLineEdit>

using namespace re::receiptui;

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
    setUp();
}

void frmREVoidReceipt::buildAmounts(QWidget* f)
{
    txtCounty = labelledBox(f, "txtCounty", "lblCounty", QStringLiteral("County:"), 60, 1200, 240, 1575, 0, &lblCounty);
    txtC1Face = labelledBox(f, "txtC1Face", "lblC1Face", QStringLiteral("Library:"), 60, 1200, 600, 1575, 0, &lblC1Face);
    txtC2Face = labelledBox(f, "txtC2Face", "lblC2Face", QStringLiteral("County Debt:"), 60, 1200, 960, 1575, 0, &lblC2Face);
    txtCTotal = labelledBox(f, "txtCTotal", "lblCTotal", QStringLiteral("Tot County:"), 60, 1200, 2520, 1575, 0, &lblCTotal);
    txtTwp = labelledBox(f, "txtTwp", "lblTwp", QStringLiteral("Twp/Boro:"), 2835, 4200, 240, 1575, 0, &lblTwp);
    for (int n = 1; n <= 5; ++n) {
        const QByteArray box = QStringLiteral("txtSpecFace%1").arg(n).toLatin1();
        const QByteArray lbl = QStringLiteral("lblSpecFace%1").arg(n).toLatin1();
        txtSpecFace[n] = labelledBox(f, box.constData(), lbl.constData(), QStringLiteral("Special %1:").arg(n), 2835, 4200,
                                     600 + 360 * (n - 1), 1575, 0, &lblSpecFace[n]);
        lblSpecFace[n]->setVisible(false);
        txtSpecFace[n]->setVisible(false);
    }
    txtTTotal = labelledBox(f, "txtTTotal", "lblTTotal", QStringLiteral("Tot Twp:"), 2835, 4200, 2520, 1575, 0, &lblTTotal);
    txtSchool = labelledBox(f, "txtSchool", "lblSchool", QStringLiteral("School:"), 5835, 7200, 240, 1575, 0, &lblSchool);
    txtSch1Face = labelledBox(f, "txtSch1Face", "lblSch1Face", QStringLiteral("School Debt:"), 5835, 7200, 600, 1575, 0, &lblSch1Face);
    txtSTotal = labelledBox(f, "txtSTotal", "lblSTotal", QStringLiteral("Tot School:"), 5835, 7200, 2520, 1575, 0, &lblSTotal);
    txtTotal = labelledBox(f, "txtTotal", "lblTotal", QStringLiteral("Grand Total:"), 2835, 4200, 3000, 1575, 0, &lblTotal);
    for (QWidget* hidden : std::initializer_list<QWidget*>{lblC1Face, txtC1Face, lblC2Face, txtC2Face, lblSch1Face, txtSch1Face})
        hidden->setVisible(false);
}

void frmREVoidReceipt::captionAmounts(const db::Row& municipality)
{
    // The installation's rows; a missing row leaves the designed captions
    // and the hidden boxes as they are.
    const db::Row district = db::selectOne(QStringLiteral("SELECT District, Ward FROM tbl_District")).value_or(db::Row());
    const QString d = district.text("District"), w = district.text("Ward");
    const QString bt = municipality.text("BTFlag");
    lblTwp->setText(bt == QLatin1String("T") ? QStringLiteral("Township:") : bt == QLatin1String("B") ? QStringLiteral("Borough:")
                                                                                                     : QStringLiteral("City:"));

    // Read again after a millage save, so a name taken away hides its column too.
    const auto countyMill = db::selectOne(QStringLiteral("SELECT S1TaxName FROM Millfile WHERE District = '00' AND Ward = '0'"));
    const QString countyTaxName = countyMill ? countyMill->text("S1TaxName").trimmed() : QString();
    if (!countyTaxName.isEmpty())
        lblC1Face->setText(countyTaxName + QLatin1Char(':'));
    lblC1Face->setVisible(!countyTaxName.isEmpty());
    txtC1Face->setVisible(!countyTaxName.isEmpty());
    const auto countySpecial =
        db::selectOne(QStringLiteral("SELECT ShortDesc1 FROM Spectax WHERE District = '00' AND Ward = '0' ORDER BY TaxKey"));
    if (countySpecial) {
        lblC2Face->setText(countySpecial->text("ShortDesc1").trimmed() + QLatin1Char(':'));
        lblC2Face->setVisible(true);
        txtC2Face->setVisible(true);
    }
    const auto districtMill = db::selectOne(QStringLiteral("SELECT S1TaxName FROM Millfile WHERE District = ? AND Ward = ?"), {d, w});
    const QString schoolTaxName = districtMill ? districtMill->text("S1TaxName").trimmed() : QString();
    if (!schoolTaxName.isEmpty())
        lblSch1Face->setText(schoolTaxName + QLatin1Char(':'));
    lblSch1Face->setVisible(!schoolTaxName.isEmpty());
    txtSch1Face->setVisible(!schoolTaxName.isEmpty());
    const auto special =
        db::select(QStringLiteral("SELECT ShortDesc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"), {d, w});
    for (int n = 1; n <= 5 && n <= int(special.size()); ++n) {
        lblSpecFace[n]->setText(special[n - 1].text("ShortDesc1").trimmed() + QLatin1Char(':'));
        lblSpecFace[n]->setVisible(true);
        txtSpecFace[n]->setVisible(true);
    }
}

void frmREVoidReceipt::showAmounts(const db::Row& r)
{
    const std::array<Money, 11> paid = re::receiptColumnAmounts(r);
    txtAmount->setText(re::dollars(re::receiptAmountWithOverage(r)));
    const std::array<QLineEdit*, 11> boxes{txtCounty, txtC1Face, txtC2Face, txtTwp, txtSpecFace[1], txtSpecFace[2],
                                           txtSpecFace[3], txtSpecFace[4], txtSpecFace[5], txtSchool, txtSch1Face};
    for (int i = 0; i < 11; ++i)
        boxes[i]->setText(re::dollars(paid[i]));
    const re::BodyTotals totals = re::bodyTotals(paid);
    txtCTotal->setText(re::dollars(totals.county));
    txtTTotal->setText(re::dollars(totals.twp));
    txtSTotal->setText(re::dollars(totals.school));
    txtTotal->setText(re::dollars(totals.grand()));
}

void frmREVoidReceipt::openQuery() { openWindow(QStringLiteral("frmREQueryReceipts"), [] { return new frmREQueryReceipts; }); }

void frmREVoidReceipt::refreshQuery()
{
    if (shared().gREQueryReceiptsOpen)
        if (auto* query = qobject_cast<frmREQueryReceipts*>(findWindow(QStringLiteral("frmREQueryReceipts"))))
            query->Query_ReQuery();
}

bool frmREVoidReceipt::fromQuery() const { return shared().gREFromQuery; }

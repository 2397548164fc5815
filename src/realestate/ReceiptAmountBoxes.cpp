/*
 * Builds the boxes that show a receipt's tax amounts, in county, township and school columns, and
 * fills them from a receipt row. buildAmountBoxes has to run first, since showAmountBoxes writes
 * through the pointers it sets. Both cover every tax column, and the ones not found on every bill
 * start hidden.
 */
#include "realestate/ReceiptAmountBoxes.h"

#include "realestate/ReceiptPage.h"
#include "shell/FormKit.h"
#include "taxbill/TaxColumns.h"
#include "taxforms/ReceiptWindows.h"

#include <QLabel>
#include <QLineEdit>

namespace re {

void REAmountBoxes::buildAmountBoxes(QWidget* f, const Places& at)
{
    txtCounty = formkit::labelledBox(f, "txtCounty", "lblCounty", QStringLiteral("County:"), 60, 1200, 240, 1575, 0, &lblCounty);
    txtC1Face = formkit::labelledBox(f, "txtC1Face", "lblC1Face", QStringLiteral("Library:"), 60, 1200, 600, 1575, 0, &lblC1Face);
    txtC2Face = formkit::labelledBox(f, "txtC2Face", "lblC2Face", QStringLiteral("County Debt:"), 60, 1200, 960, 1575, 0, &lblC2Face);
    txtCTotal = formkit::labelledBox(f, "txtCTotal", "lblCTotal", QStringLiteral("Tot County:"), 60, 1200, at.totalTop, 1575, 0, &lblCTotal);
    txtTwp = formkit::labelledBox(f, "txtTwp", "lblTwp", QStringLiteral("Twp/Boro:"), 2835, at.twpBoxLeft, 240, 1575, 0, &lblTwp);
    // Numbered from 1 to match the widget names, so element 0 is not set here. The boxes sit 360
    // twips apart: number 1 at 600, number 5 at 2040.
    for (int n = 1; n <= 5; ++n) {
        const QByteArray box = QStringLiteral("txtSpecFace%1").arg(n).toLatin1();
        const QByteArray lbl = QStringLiteral("lblSpecFace%1").arg(n).toLatin1();
        txtSpecFace[n] = formkit::labelledBox(f, box.constData(), lbl.constData(), QStringLiteral("Special %1:").arg(n), 2835, at.twpBoxLeft,
                                     600 + 360 * (n - 1), 1575, 0, &lblSpecFace[n]);
        // Label and box are hidden as a pair; whoever shows one must show the other too.
        lblSpecFace[n]->setVisible(false);
        txtSpecFace[n]->setVisible(false);
    }
    txtTTotal = formkit::labelledBox(f, "txtTTotal", "lblTTotal", QStringLiteral("Tot Twp:"), 2835, at.twpBoxLeft, at.totalTop, 1575, 0, &lblTTotal);
    txtTotal = formkit::labelledBox(f, "txtTotal", "lblTotal", QStringLiteral("Grand Total:"), 2835, at.twpBoxLeft, at.grandTop, 1575, 0, &lblTotal);
    txtSchool = formkit::labelledBox(f, "txtSchool", "lblSchool", QStringLiteral("School:"), at.schoolLabelLeft, at.schoolBoxLeft, 240, 1575, 0,
                            &lblSchool);
    txtSch1Face = formkit::labelledBox(f, "txtSch1Face", "lblSch1Face", QStringLiteral("School Debt:"), at.schoolLabelLeft, at.schoolBoxLeft, 600,
                              1575, 0, &lblSch1Face);
    txtSTotal = formkit::labelledBox(f, "txtSTotal", "lblSTotal", QStringLiteral("Tot School:"), at.schoolLabelLeft, at.schoolBoxLeft, at.totalTop,
                            1575, 0, &lblSTotal);
    for (QWidget* hidden : std::initializer_list<QWidget*>{lblC1Face, txtC1Face, lblC2Face, txtC2Face, lblSch1Face, txtSch1Face})
        hidden->setVisible(false);
}

void REAmountBoxes::showAmountBoxes(const db::Row& r, QString (*format)(Money))
{
    const std::array<Money, taxbill::kTaxColumnCount> paid = re::receiptColumnAmounts(r);
    // The order must be that of the amounts in paid, because the loop pairs them by index alone: a
    // swap would put an amount under the wrong label without any error. A tax column added to the
    // count but not here would leave a null pointer that the loop then uses.
    const std::array<QLineEdit*, taxbill::kTaxColumnCount> boxes{txtCounty,      txtC1Face,      txtC2Face,      txtTwp,
                                                                 txtSpecFace[1], txtSpecFace[2], txtSpecFace[3], txtSpecFace[4],
                                                                 txtSpecFace[5], txtSchool,      txtSch1Face};
    // Hidden boxes are filled as well, so one made visible later already holds its amount.
    for (int i = 0; i < taxbill::kTaxColumnCount; ++i)
        boxes[i]->setText(format(paid[i]));
    // The totals are added up from the amounts, not from the boxes, so an amount in a hidden box
    // still counts.
    const taxbill::BodyTotals totals = taxbill::bodyTotals(paid);
    txtCTotal->setText(format(totals.county));
    txtTTotal->setText(format(totals.twp));
    txtSTotal->setText(format(totals.school));
    txtTotal->setText(format(totals.grand()));
}

} // namespace re

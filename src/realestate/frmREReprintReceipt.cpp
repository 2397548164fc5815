#include "realestate/frmREReprintReceipt.h"

#include "core/Procedures.h"
#include "realestate/PayText.h"
#include "realestate/ReceiptWindows.h"
#include "realestate/TaxColumns.h"
#include "realestate/frmREQueryReceipts.h"

#include <QLabel>
#include <QLineEdit>

using namespace re::receiptui;

namespace {

void showPair(QLabel* label, QLineEdit* box, bool shown)
{
    label->setVisible(shown);
    box->setVisible(shown);
}

} // namespace

frmREReprintReceipt::frmREReprintReceipt(QWidget* parent)
    : ReprintReceiptWindow({.kind = TaxKind::RealEstate,
                            .objectName = "frmREReprintReceipt",
                            .outerHeight = 10100,
                            .queryFirst = true,
                            .mapBox = true,
                            .coOwner = true,
                            .addressHeight = 2220,
                            .paymentTop = 4200,
                            .paymentBoxLeft = 6360,
                            .amountsTop = 6240,
                            .amountsHeight = 3300,
                            .disbLabels = {"lblCDisbnum", "lblTDisbnum", "lblSDisbnum"},
                            .tDisbCaption = "T/B/C Dist. #:",
                            .lookupTitle = "Reprint Receipt"},
                           parent)
{
    setUp();
}

void frmREReprintReceipt::buildAddressExtras(QWidget* f)
{
    txtDesc1 = labelledBox(f, "txtDesc1", "lblDesc1", QStringLiteral("Description 1:"), 4500, 5760, 240, 3735);
    txtDesc2 = labelledBox(f, "txtDesc2", "lblDesc2", QStringLiteral("Description 2:"), 4500, 5760, 555, 3735);
    txtDesc3 = labelledBox(f, "txtDesc3", "lblDesc3", QStringLiteral("Description 3:"), 4500, 5760, 870, 3735);
    txtAssLand = labelledBox(f, "txtAssLand", "lblAssLand", QStringLiteral("Assessed Land:"), 4500, 5760, 1185, 1095);
    txtAssImpr = labelledBox(f, "txtAssImpr", "lblAssImpr", QStringLiteral("Assessed Impr:"), 4500, 5760, 1500, 1095);
}

void frmREReprintReceipt::buildAmounts(QWidget* f)
{
    txtCounty = labelledBox(f, "txtCounty", "lblCounty", QStringLiteral("County:"), 60, 1200, 240, 1575, 0, &lblCounty);
    txtC1Face = labelledBox(f, "txtC1Face", "lblC1Face", QStringLiteral("Library:"), 60, 1200, 600, 1575, 0, &lblC1Face);
    txtC2Face = labelledBox(f, "txtC2Face", "lblC2Face", QStringLiteral("County Debt:"), 60, 1200, 960, 1575, 0, &lblC2Face);
    txtCTotal = labelledBox(f, "txtCTotal", "lblCTotal", QStringLiteral("Tot County:"), 60, 1200, 2400, 1575, 0, &lblCTotal);
    txtTwp = labelledBox(f, "txtTwp", "lblTwp", QStringLiteral("Twp/Boro:"), 2835, 4500, 240, 1575, 0, &lblTwp);
    for (int n = 1; n <= 5; ++n) {
        const QByteArray box = QStringLiteral("txtSpecFace%1").arg(n).toLatin1();
        const QByteArray lbl = QStringLiteral("lblSpecFace%1").arg(n).toLatin1();
        txtSpecFace[n] = labelledBox(f, box.constData(), lbl.constData(), QStringLiteral("Special %1:").arg(n), 2835, 4500,
                                     600 + 360 * (n - 1), 1575, 0, &lblSpecFace[n]);
        showPair(lblSpecFace[n], txtSpecFace[n], false);
    }
    txtTTotal = labelledBox(f, "txtTTotal", "lblTTotal", QStringLiteral("Tot Twp:"), 2835, 4500, 2400, 1575, 0, &lblTTotal);
    txtTotal = labelledBox(f, "txtTotal", "lblTotal", QStringLiteral("Grand Total:"), 2835, 4500, 2880, 1575, 0, &lblTotal);
    txtSchool = labelledBox(f, "txtSchool", "lblSchool", QStringLiteral("School:"), 6135, 7500, 240, 1575, 0, &lblSchool);
    txtSch1Face = labelledBox(f, "txtSch1Face", "lblSch1Face", QStringLiteral("School Debt:"), 6135, 7500, 600, 1575, 0, &lblSch1Face);
    txtSTotal = labelledBox(f, "txtSTotal", "lblSTotal", QStringLiteral("Tot School:"), 6135, 7500, 2400, 1575, 0, &lblSTotal);
    showPair(lblC1Face, txtC1Face, false);
    showPair(lblC2Face, txtC2Face, false);
    showPair(lblSch1Face, txtSch1Face, false);
}

void frmREReprintReceipt::captionAmounts()
{
    const db::Row district = db::selectOne(QStringLiteral("SELECT District, Ward FROM tbl_District")).value_or(db::Row());
    m_district = district.text("District");
    m_ward = district.text("Ward");
    const db::Row county =
        db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = '00' AND Ward = '0'")).value_or(db::Row());
    const db::Row mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {m_district, m_ward})
                             .value_or(db::Row());
    const db::Row countyDebt =
        db::selectOne(QStringLiteral("SELECT Mill, Desc1 FROM Spectax WHERE District = '00' AND Ward = '0' ORDER BY TaxKey"))
            .value_or(db::Row());

    showPair(lblCounty, txtCounty, county.number("SMR") != 0);
    if (county.number("S1MR") != 0)
        lblC1Face->setText(ProperCase(county.text("S1TaxName")).trimmed() + QLatin1Char(':'));
    showPair(lblC1Face, txtC1Face, county.number("S1MR") != 0);
    if (countyDebt.number("Mill") != 0)
        lblC2Face->setText(ProperCase(countyDebt.text("Desc1").left(10)).trimmed() + QLatin1Char(':'));
    showPair(lblC2Face, txtC2Face, countyDebt.number("Mill") != 0);

    const QString bt = m_municipality.text("BTFlag");
    lblTwp->setText(bt == QLatin1String("T") ? QStringLiteral("Township:") : bt == QLatin1String("B") ? QStringLiteral("Borough:")
                                                                                                     : QStringLiteral("City:"));
    showPair(lblTwp, txtTwp, mill.number("TMR") != 0);
    captionSpecialTaxes();
    showPair(lblSchool, txtSchool, mill.number("SMR") != 0);
    const QString schoolDebt = ProperCase(mill.text("S1TaxName")).trimmed();
    if (!schoolDebt.isEmpty())
        lblSch1Face->setText(schoolDebt + QLatin1Char(':'));
    showPair(lblSch1Face, txtSch1Face, !schoolDebt.isEmpty());
}

// The installation's special taxes in TaxKey order, beside S1Face to S5Face.
void frmREReprintReceipt::captionSpecialTaxes()
{
    const auto special = db::select(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                                    {m_district, m_ward});
    for (int n = 1; n <= 5 && n <= int(special.size()); ++n) {
        lblSpecFace[n]->setText(ProperCase(special[n - 1].text("Desc1")).trimmed() + QLatin1Char(':'));
        showPair(lblSpecFace[n], txtSpecFace[n], true);
    }
}

void frmREReprintReceipt::captionForReceipt()
{
    // The installation's municipality names the screen and is what the receipt prints from.
    m_municipality = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {m_district, m_ward})
                         .value_or(db::Row());
    const QString bt = m_municipality.text("BTFlag");
    lblTwp->setText(bt == QLatin1String("T") ? QStringLiteral("Twp:") : bt == QLatin1String("B") ? QStringLiteral("Boro:")
                                                                                                : QStringLiteral("City:"));
    captionSpecialTaxes();
}

void frmREReprintReceipt::showBill(const db::Row& master)
{
    txtDesc1->setText(master.text("Desc1"));
    txtDesc2->setText(master.text("Desc2"));
    txtDesc3->setText(master.text("Desc3"));
    txtAssLand->setText(master.text("Assland"));
    txtAssImpr->setText(master.text("AssImpr"));
}

void frmREReprintReceipt::showAmounts(const db::Row& r)
{
    const std::array<Money, 11> paid = re::receiptColumnAmounts(r);
    const std::array<QLineEdit*, 11> boxes{txtCounty, txtC1Face, txtC2Face, txtTwp, txtSpecFace[1], txtSpecFace[2],
                                           txtSpecFace[3], txtSpecFace[4], txtSpecFace[5], txtSchool, txtSch1Face};
    for (int i = 0; i < 11; ++i)
        boxes[i]->setText(re::dollarsNoLeadingZero(paid[i]));
    const re::BodyTotals totals = re::bodyTotals(paid);
    txtCTotal->setText(re::dollarsNoLeadingZero(totals.county));
    txtTTotal->setText(re::dollarsNoLeadingZero(totals.twp));
    txtSTotal->setText(re::dollarsNoLeadingZero(totals.school));
    txtTotal->setText(re::dollarsNoLeadingZero(totals.grand()));
}

re::REReceiptForm frmREReprintReceipt::receiptForm() const
{
    re::REReceiptForm f;
    fillReceiptForm(f);
    f.map = txtMap->text();
    f.desc1 = txtDesc1->text();
    f.desc2 = txtDesc2->text();
    f.desc3 = txtDesc3->text();
    f.assLand = txtAssLand->text();
    f.assImpr = txtAssImpr->text();
    return f;
}

re::ReceiptPrintResult frmREReprintReceipt::printReceipt() const
{
    return re::PrintREReceipt(receiptForm(), m_receipt, m_municipality);
}

void frmREReprintReceipt::openQuery() { openWindow(QStringLiteral("frmREQueryReceipts"), [] { return new frmREQueryReceipts; }); }

/*
 * Puts the real-estate parts into the shared reprint window: the property boxes, the eleven amount
 * boxes with their captions, and the form the duplicate is printed from. The captions come from
 * the installation's own rows in tbl_District, Millfile and Spectax, and a tax that is not levied
 * has its box hidden. captionAmounts has to run before captionForReceipt, because it fills the
 * district and ward that the later queries bind. Printing takes the property from the boxes on
 * screen, so showBill must have filled them first.
 */
#include "realestate/frmREReprintReceipt.h"

#include "core/Procedures.h"
#include "realestate/frmREQueryReceipts.h"
#include "taxbill/PayText.h"
#include "taxbill/TaxColumns.h"
#include "taxforms/ReceiptWindows.h"

#include <QLabel>
#include <QLineEdit>

using namespace taxforms::receiptui;

namespace {

// Label and box change together, so a hidden tax leaves no caption without its amount.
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
    // Runs in this constructor's body because virtual calls made while the base class is still
    // being built would not reach the overrides below.
    setUp();
}

void frmREReprintReceipt::buildAddressExtras(QWidget* f)
{
    // These pointers hold nothing usable until this method has run; showBill and receiptForm both
    // dereference them. The third number grows by 315 from row to row, 300 up to 1560.
    txtDesc1 = labelledBox(f, "txtDesc1", "lblDesc1", QStringLiteral("Description 1:"), 4500, 5760, 300, 3735);
    txtDesc2 = labelledBox(f, "txtDesc2", "lblDesc2", QStringLiteral("Description 2:"), 4500, 5760, 615, 3735);
    txtDesc3 = labelledBox(f, "txtDesc3", "lblDesc3", QStringLiteral("Description 3:"), 4500, 5760, 930, 3735);
    txtAssLand = labelledBox(f, "txtAssLand", "lblAssLand", QStringLiteral("Assessed Land:"), 4500, 5760, 1245, 1095);
    txtAssImpr = labelledBox(f, "txtAssImpr", "lblAssImpr", QStringLiteral("Assessed Impr:"), 4500, 5760, 1560, 1095);
}

void frmREReprintReceipt::buildAmounts(QWidget* f)
{
    buildAmountBoxes(f, {.twpBoxLeft = 4500, .schoolLabelLeft = 6135, .schoolBoxLeft = 7500, .totalTop = 2400, .grandTop = 2880});
}

void frmREReprintReceipt::captionAmounts()
{
    // The members are kept because captionSpecialTaxes and captionForReceipt bind them again. An
    // empty Row stands in for a missing one, so the method runs through to its end.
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

    // A rate other than zero shows the box. The caption of a named tax is replaced only in that
    // case, so a tax without a rate keeps its old text while hidden.
    showPair(lblCounty, txtCounty, county.number("SMR") != 0);
    if (county.number("S1MR") != 0)
        lblC1Face->setText(ProperCase(county.text("S1TaxName")).trimmed() + QLatin1Char(':'));
    showPair(lblC1Face, txtC1Face, county.number("S1MR") != 0);
    // The name is cut to ten characters before it is trimmed, so a blank left at the cut goes too:
    // "DEBT FUND 2" is cut to "DEBT FUND " and ends up as nine letters and blanks plus the colon.
    if (countyDebt.number("Mill") != 0)
        lblC2Face->setText(ProperCase(countyDebt.text("Desc1").left(10)).trimmed() + QLatin1Char(':'));
    showPair(lblC2Face, txtC2Face, countyDebt.number("Mill") != 0);

    const QString bt = m_municipality.text("BTFlag");
    lblTwp->setText(bt == QLatin1String("T") ? QStringLiteral("Township:") : bt == QLatin1String("B") ? QStringLiteral("Borough:")
                                                                                                     : QStringLiteral("City:"));
    showPair(lblTwp, txtTwp, mill.number("TMR") != 0);
    captionSpecialTaxes();
    showPair(lblSchool, txtSchool, mill.number("SMR") != 0);
    // Here the name decides, not a rate as for the county's named tax: a blank S1TaxName hides the
    // box.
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
    // Rows count from 0 and the boxes from 1, so row n - 1 belongs to box n. With two rows, boxes
    // 1 and 2 are captioned and shown and 3 to 5 stay as they were; a sixth row is ignored.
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
    // Shorter wording than captionAmounts gives the same label, so whichever ran last decides what
    // is seen. A flag other than T or B, a blank one included, reads as a city.
    const QString bt = m_municipality.text("BTFlag");
    lblTwp->setText(bt == QLatin1String("T") ? QStringLiteral("Twp:") : bt == QLatin1String("B") ? QStringLiteral("Boro:")
                                                                                                : QStringLiteral("City:"));
    captionSpecialTaxes();
}

void frmREReprintReceipt::showBill(const db::Row& master)
{
    // The property comes from the master row and the amounts from the receipt row, so the two
    // halves of the screen have different sources.
    txtDesc1->setText(master.text("Desc1"));
    txtDesc2->setText(master.text("Desc2"));
    txtDesc3->setText(master.text("Desc3"));
    txtAssLand->setText(master.text("Assland"));
    txtAssImpr->setText(master.text("AssImpr"));
}

void frmREReprintReceipt::showAmounts(const db::Row& r) { showAmountBoxes(r, &taxbill::dollarsNoLeadingZero); }

re::REReceiptForm frmREReprintReceipt::receiptForm() const
{
    re::REReceiptForm f;
    // The shared part is filled by the helper; the lines after it add what is particular to real
    // estate, read from the boxes and not from the database.
    fillReceiptForm(f);
    f.map = txtMap->text();
    f.desc1 = txtDesc1->text();
    f.desc2 = txtDesc2->text();
    f.desc3 = txtDesc3->text();
    f.assLand = txtAssLand->text();
    f.assImpr = txtAssImpr->text();
    return f;
}

taxbill::ReceiptPrintResult frmREReprintReceipt::printReceipt() const
{
    return re::PrintREReceipt(receiptForm(), m_receipt, m_municipality);
}

void frmREReprintReceipt::openQuery() { openWindow(QStringLiteral("frmREQueryReceipts"), [] { return new frmREQueryReceipts; }); }

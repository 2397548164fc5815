/*
 * Builds the municipal window, which edits the municipality's rates, its own and the county's
 * billing time frames, and an early and a late billing, and shows the county's and the school's
 * rates beside them. The fill needs two rows, the district row and the county row, while the save
 * is keyed to one. Both billings come from one loop that tells them apart by a name prefix, and
 * the same prefix leads each Figure Dates button to its own boxes. The tab order is gathered along
 * the way and set at the end, just before finishBuilding.
 */
#include "settings/frmMaintainMillagesTownship.h"

#include "shell/FormKit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace millage;

namespace {

// The sheet needs l.county as well, because the county rates shown here are not in the district
// row. The window is wider than it is high and prints in landscape.
MillageWindow::Rules municipalRules()
{
    MillageWindow::Rules r;
    r.load = [] { return loadMunicipal(); };
    r.sheet = [](const Loaded& l) { return municipalSheet(l.row, l.county); };
    r.check = [](Sheet& s) { return checkMunicipal(s); };
    r.save = [](const RowKey& k, const Sheet& s) { return saveMunicipal(k, s); };
    r.savedText = QStringLiteral("Record Changed");
    r.printOrientation = printing::Orientation::Landscape;
    r.widthTwips = 14505;
    r.heightTwips = 9550;
    r.raiseTwips = 250;
    return r;
}

const char* const kDateCaptions[7] = {"Mail Date:", "Last Day Of Discount:", "First Day Of Face:", "Last Day Of Face:",
                                      "First Day Of Penalty:", "Last Day To Pay:", "Tax Claim Date:"};
// Pairs with kDateCaptions by index, and must match kCalendar in the shared window code, since the
// Figure Dates button finds the boxes by these names.
const char* const kDateNames[7] = {"MailDate", "DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate"};

} // namespace

frmMaintainMillagesTownship::frmMaintainMillagesTownship(QWidget* parent)
    : MillageWindow(QStringLiteral("frmMaintainMillagesTownship"), QStringLiteral("Maintain Township/Borough/City Millages"),
                    municipalRules(), parent)
{
    lblTwpBoro = formkit::label(this, "lblTwpBoro", QString(), 240, 120, 3255, 255, Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = formkit::designFace(true);
    lblTwpBoro->setFont(bold);

    // The municipality's rates.
    QGroupBox* t = frame(this, "fraTwpMillages", QStringLiteral("Township/Borough/City Millages"), 240, 600, 5175, 2172);
    // The three headings start at the same lefts as the columns of boxes below: 1800, 2880 and
    // 3960.
    rateHeadings(t, 1800, 2880, 3960);
    rule(t, 120, 840, 5040);
    label(t, "lblTwpRE", QStringLiteral("Twp/Boro/City R/E:"), 60, 960, 1680);
    txtTMR = box(t, "txtTMR", 1800, 960, 855);
    txtTD = box(t, "txtTD", 2880, 960, 735);
    txtTP = box(t, "txtTP", 3960, 960, 735);
    rule(t, 120, 1320, 5040);
    label(t, "lblTwpPC", QStringLiteral("Twp/Boro/City P/C:"), 60, 1440, 1680);
    txtTPC = box(t, "txtTPC", 1800, 1440, 855);
    // Discount and penalty sit at 1680, between the per capita row at 1440 and the occupation row
    // at 1800.
    txtPCTD = box(t, "txtPCTD", 2880, 1680, 735);
    txtPCTP = box(t, "txtPCTP", 3960, 1680, 735);
    label(t, "lblTwpOccu", QStringLiteral("Twp/Boro/City Occu:"), 60, 1800, 1680);
    txtTMO = box(t, "txtTMO", 1800, 1800, 855);

    // The county's and the school's rates, for reference only.
    QGroupBox* c = countyRatesFrame(this, 240, 2880);
    // The label comes from countyRatesFrame, so its name there must stay lblCountyLibrary; the
    // result is used without a test.
    c->findChild<QLabel*>("lblCountyLibrary")->setText(QStringLiteral("County Library.:"));
    QGroupBox* s = frame(this, "fraSchoolMillages", QStringLiteral("School Millages"), 240, 5880, 5175, 2535);
    bodyRateRows(s, false, 1800, 2040, 2160);
    rule(s, 120, 1680, 5040);
    // Disabling stops typing and nothing else: the fill still writes these boxes, Clear Screen
    // still clears them, and screen() still puts them into the sheet.
    for (QGroupBox* reference : {c, s})
        for (QLineEdit* e : reference->findChildren<QLineEdit*>())
            e->setEnabled(false);

    label(this, "lblTolerance", QStringLiteral("Over / Under Tolerance:"), 120, 8520, 1980);
    txtTolerance = box(this, "txtTolerance", 2160, 8520, 735, 6);
    label(this, "Label8", QStringLiteral("Certification Fee:"), 2940, 8520, 1680);
    txtCertFee = box(this, "txtCertFee", 4680, 8520, 735, 6);

    cmdAccept = button(this, "cmdAccept", QStringLiteral("&Accept"), 5640, 1800);
    cmdAccept->setFont(bold);
    cmdReset = button(this, "cmdReset", QStringLiteral("&Reset"), 5640, 2520);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("&Clear Screen"), 5640, 3840);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 5640, 4440);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 5640, 5640);

    // The billing time frames; the school's is shown, not saved.
    std::tie(optBillTwpEarly, optBillTwpLate) =
        addTimeFrame(QStringLiteral("BillTwp"), QStringLiteral("Twp/Boro/City"), QStringLiteral("Twp/Boro/City Billing Time Frame"), 6960, 120, 2655);
    std::tie(optBillCountyEarly, optBillCountyLate) =
        addTimeFrame(QStringLiteral("BillCounty"), QStringLiteral("County"), QStringLiteral("County Billing Time Frame"), 9720, 120, 2175);
    std::tie(optBillSchoolEarly, optBillSchoolLate) =
        addTimeFrame(QStringLiteral("BillSchool"), QStringLiteral("School"), QStringLiteral("School Billing Time Frame"), 12000, 120, 2175);
    // The pair stays registered in m_frames, so the fill can still set it and Clear Screen can
    // still switch both options off.
    optBillSchoolEarly->setEnabled(false);
    optBillSchoolLate->setEnabled(false);

    // The early and the late billing, laid out alike.
    QList<QWidget*> order{txtTMR, txtTD, txtTP, txtTPC, txtPCTD, txtPCTP, txtTMO, optBillTwpEarly, optBillTwpLate,
                          optBillCountyEarly, optBillCountyLate};
    // The first pass has no prefix and the second has Late, so the third line is txtLine3 in one
    // and txtLateLine3 in the other. The frames start at 1200 and 5160; the first ends at 5025,
    // which leaves 135 between them.
    for (int b = 0; b < 2; ++b) {
        // A reference, so that the pointers set below land in the member array and not in a copy.
        Billing& bl = billing[b];
        const QString pre = b == 0 ? QString() : QStringLiteral("Late");
        bl.frame = frame(this, b == 0 ? "fraEarlyBilling" : "fraLateBilling", b == 0 ? QStringLiteral("&Early Billing") : QStringLiteral("&Late Billing"),
                         6960, b == 0 ? 1200 : 5160, 7215, 3825);
        QWidget* f = bl.frame;
        // Each pass places a text line and a date side by side. The seventh row is at 2520, so the
        // escrow box and the phone at 2880 clear it.
        for (int i = 0; i < 7; ++i) {
            const int top = 360 + 360 * i;
            label(f, QStringLiteral("lbl%1Line%2").arg(pre).arg(i + 1), QStringLiteral("Line %1:").arg(i + 1), 120, top, 780);
            bl.lines[i] = box(f, QStringLiteral("txt%1Line%2").arg(pre).arg(i + 1), 960, top, 3015, 50);
            label(f, "lbl" + pre + kDateNames[i], QLatin1String(kDateCaptions[i]), 4080, top, 1860);
            bl.dates[i] = box(f, "txt" + pre + kDateNames[i], 6000, top, 975, 10);
        }
        bl.escrow = formkit::make<QCheckBox>(f, "chk" + pre + "PrintEscrow");
        bl.escrow->setText(QStringLiteral("Print: If taxes are escrowed, forward bill to mort. holder."));
        formkit::place(bl.escrow, 240, 2880, 4500, 255);
        label(f, "lbl" + pre + "TCPhone", QStringLiteral("Phone #:"), 4740, 2880, 720);
        bl.phone = box(f, "txt" + pre + "TCPhone", 5520, 2880, 1455, 14);
        bl.figureDates = button(f, b == 0 ? "cmdCalcDatesEarly" : "cmdCalcDatesLate", QStringLiteral("Figure Dates On Mail Date"), 2880, 3240, 2175, 375);
        // The prefix confines the button to its own billing: figuring the late dates leaves the
        // early ones as they are.
        figureDatesButton(bl.figureDates, pre,
                          b == 0 ? QStringLiteral("Early Billing Mail Date Must Be A Valid Date")
                                 : QStringLiteral("Late Billing Mail Date Must Be A Valid Date"));
        // The boxes were made row by row, but Tab is to run down the seven lines and then down the
        // seven dates, hence two loops after the building is done.
        for (QLineEdit* e : bl.lines)
            order << e;
        for (QLineEdit* e : bl.dates)
            order << e;
        order << bl.escrow << bl.phone << bl.figureDates;
    }
    // Second names for the buttons held in billing, not further buttons.
    cmdCalcDatesEarly = billing[0].figureDates;
    cmdCalcDatesLate = billing[1].figureDates;
    order << txtTolerance << txtCertFee << cmdAccept << cmdReset << cmdClearScreen << cmdPrintScreen << cmdExit;
    // Set once the list is complete. The disabled county and school boxes and the school options
    // are not in it.
    tabOrder(order);
    // Has to follow the loop, or the boxes of both billings would get no typing rules. lblTwpBoro
    // receives the municipality's name at each successful fill.
    finishBuilding(txtTMR, lblTwpBoro);
}

/*
 * Builds the school window: rates with the formula and its ratios, the billing calendar and time
 * frame, exclusions and installment dates. Its rules hand the shared fill, check and save to the
 * school functions. Boxes travel by object name, so the names given here must match the keys that
 * schoolSheet, checkSchool and saveSchool work with. The shared rate rows are made first and
 * looked up afterwards, and finishBuilding closes the constructor once everything exists.
 */
#include "settings/frmMaintainMillagesSchool.h"

#include "shell/FormKit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace millage;

namespace {

// The district row is the one both shown and saved. The print orientation stays Portrait and the
// raise 0, the defaults of Rules.
MillageWindow::Rules schoolRules()
{
    MillageWindow::Rules r;
    r.load = [] { return loadSchool(); };
    r.sheet = [](const Loaded& l) { return schoolSheet(l.row); };
    r.check = [](Sheet& s) { return checkSchool(s); };
    r.save = [](const RowKey& k, const Sheet& s) { return saveSchool(k, s); };
    r.savedText = QStringLiteral("Record Updated");
    r.widthTwips = 8565;
    r.heightTwips = 8955;
    return r;
}

} // namespace

frmMaintainMillagesSchool::frmMaintainMillagesSchool(QWidget* parent)
    : MillageWindow(QStringLiteral("frmMaintainMillagesSchool"), QStringLiteral("Maintain School Millages"), schoolRules(), parent)
{
    label(this, "lblSchoolDistCaption", QStringLiteral("School District:"), 240, 240, 1095);
    // Empty until the first fill, which writes the district's name here through the label passed
    // to finishBuilding.
    lblSchoolDist = formkit::label(this, "lblSchoolDist", QString(), 1440, 240, 3375, 255, Qt::AlignLeft | Qt::AlignVCenter);
    lblSchoolDist->setFrameShape(QFrame::Box);

    QGroupBox* s = frame(this, "fraSchoolMillages", QStringLiteral("School Millages"), 240, 600, 5175, 3255);
    // Per capita starts at 2520 instead of following the special tax directly, which leaves room
    // for the formula box at 1650, the ratios at 1920 and the rule at 2400.
    bodyRateRows(s, false, 2520, 2760, 2880);
    rule(s, 120, 2400, 5040);
    // Searches the whole window, so it can find the boxes only after bodyRateRows has made them.
    auto named = [this](const char* name) { return findChild<QLineEdit*>(QLatin1String(name)); };
    txtSMR = named("txtSMR");
    txtSD = named("txtSD");
    txtSP = named("txtSP");
    txtS1MR = named("txtS1MR");
    txtS1TaxName = named("txtS1TaxName");
    txtSPC = named("txtSPC");
    txtPCSD = named("txtPCSD");
    txtPCSP = named("txtPCSP");
    txtSMO = named("txtSMO");
    // The check box goes into the sheet under this object name, as do the others; renaming it
    // would cut it off from the fill and the save.
    chkFormula = formkit::make<QCheckBox>(s, "chkFormula");
    chkFormula->setText(QStringLiteral("Use formula: (Assessment/Steb Ratio) x Market Ratio x Millage"));
    formkit::place(chkFormula, 240, 1650, 4815, 255);
    label(s, "lblStebRatio", QStringLiteral("Steb Ratio:"), 120, 1920, 1140);
    txtStebRatio = box(s, "txtStebRatio", 1320, 1920, 855);
    label(s, "lblMarketRatio", QStringLiteral("Market Ratio:"), 2280, 1920, 1140);
    txtMarketRatio = box(s, "txtMarketRatio", 3480, 1920, 855);

    QGroupBox* d = frame(this, "fraBillingDates", QStringLiteral("&Billing Dates"), 240, 3960, 3135, 3015);
    const char* const captions[7] = {"Mail Date:", "Last Day Of Discount:", "First Day Of Face:", "Last Day Of Face:",
                                     "First Day Of Penalty:", "Last Day To Pay:", "Tax Claim Date:"};
    // These names, after "txt", are the ones the Figure Dates button looks up, so they must stay
    // equal to the names in kCalendar. The captions above pair with them by index.
    const char* const names[7] = {"MailDate", "DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate"};
    QLineEdit* dates[7];
    // Rows are 360 apart: the first is at 360 and the seventh at 360 + 360 * 6 = 2520, so its box
    // ends at 2805, inside the frame's height of 3015.
    for (int i = 0; i < 7; ++i) {
        label(d, QStringLiteral("lbl") + names[i], QLatin1String(captions[i]), 60, 360 + 360 * i, 1800);
        dates[i] = box(d, QStringLiteral("txt") + names[i], 1920, 360 + 360 * i, 975, 10);
    }
    // The members follow the index order of names; a change in that order has to be made here too.
    txtMailDate = dates[0];
    txtDiscDate = dates[1];
    txtFaceDate1 = dates[2];
    txtFaceDate2 = dates[3];
    txtPenDate = dates[4];
    txtLastDate = dates[5];
    txtTaxDate = dates[6];

    std::tie(optBillSchoolEarly, optBillSchoolLate) =
        addTimeFrame(QStringLiteral("BillSchool"), QStringLiteral("School"), QStringLiteral("School Billing Time Frame"), 3600, 4080, 2655);

    QGroupBox* x = frame(this, "fraExclusions", QStringLiteral("Exclusion Assessments"), 3600, 5280, 3252, 1095);
    label(x, "lblHSExclusion", QStringLiteral("Homestead Exclusion:"), 60, 360, 1800);
    txtHSExclusion = box(x, "txtHSExclusion", 1920, 360, 1095);
    label(x, "lblFSExclusion", QStringLiteral("Farmstead Exclusion:"), 60, 720, 1800);
    txtFSExclusion = box(x, "txtFSExclusion", 1920, 720, 1095);

    cmdCalcDates = button(this, "cmdCalcDates", QStringLiteral("Figure Dates On Mail Date"), 3600, 6600, 2415, 375);
    // No prefix, as this window has a single calendar: the button reads txtMailDate and fills the
    // seven boxes of the frame above. The installment dates are not among them and stay as typed.
    figureDatesButton(cmdCalcDates, QString(), QStringLiteral("Mail Date Must Be A Valid Date"));

    QGroupBox* p = frame(this, "fraInstallments", QStringLiteral("Installment Payment Dates"), 240, 7080, 7935, 1215);
    label(p, "lblPayment1Date", QStringLiteral("Payment 1 Date:"), 60, 480, 1440);
    txtPayment1Date = box(p, "txtPayment1Date", 1560, 480, 975, 10);
    label(p, "lblPayment2Date", QStringLiteral("Payment 2 Date:"), 2700, 480, 1440);
    txtPayment2Date = box(p, "txtPayment2Date", 4200, 480, 975, 10);
    label(p, "lblPayment3Date", QStringLiteral("Payment 3 Date:"), 5220, 480, 1440);
    txtPayment3Date = box(p, "txtPayment3Date", 6720, 480, 975, 10);
    chkPayment1Penalty = formkit::make<QCheckBox>(p, "chkPayment1Penalty");
    chkPayment1Penalty->setText(QStringLiteral("Allow Penalty for Payment #1"));
    formkit::place(chkPayment1Penalty, 240, 840, 3600, 255);

    // These must be the base class members, because finishBuilding connects the buttons through
    // them.
    cmdAccept = button(this, "cmdAccept", QStringLiteral("&Accept"), 6360, 720);
    cmdAccept->setFont(formkit::designFace(true));
    cmdReset = button(this, "cmdReset", QStringLiteral("&Reset"), 6360, 1320);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("&Clear Screen"), 6360, 2160);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 6360, 2880);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 6360, 3360);

    // The order goes down the millage column, with the ratios straight after the formula box,
    // before it reaches the per capita discount and penalty. Exit comes before Print Screen, as it
    // stands above it.
    tabOrder({txtSMR, txtSD, txtSP, txtS1MR, txtS1TaxName, chkFormula, txtStebRatio, txtMarketRatio, txtSPC, txtSMO, txtPCSD,
              txtPCSP, txtMailDate, txtDiscDate, txtFaceDate1, txtFaceDate2, txtPenDate, txtLastDate, txtTaxDate,
              optBillSchoolEarly, optBillSchoolLate, txtHSExclusion, txtFSExclusion, cmdCalcDates, txtPayment1Date,
              txtPayment2Date, txtPayment3Date, chkPayment1Penalty, cmdAccept, cmdReset, cmdClearScreen, cmdExit,
              cmdPrintScreen});
    // Comes last so that the date, ratio and exclusion boxes are among those it looks through for
    // typing rules.
    finishBuilding(txtSMR, lblSchoolDist);
}

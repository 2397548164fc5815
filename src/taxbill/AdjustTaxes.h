#pragma once
// The tax arithmetic of the adjustment window, apart from the window: taxes
// from assessment, exclusions and interim months; discount and penalty
// amounts and totals from face amounts; the split into installments.
//
// The window's amount fields are texts the collector may type into, and the
// procedures read and write them as such (a blank assessment becomes "0", a
// face amount is rewritten in the money format), so the sheet below holds the
// texts. The window copies its boxes into a sheet, runs a procedure and
// copies the texts back; the tests do the same without a window.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"
#include "taxbill/TaxColumns.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace taxbill {

// The face-amount fields in bill order: county, municipal, school.
enum Face { FCounty, FC1Face, FC2Face, FTwp, FSpec1, FSpec2, FSpec3, FSpec4, FSpec5, FSchool, FSch1Face, kFaceCount };
static_assert(kFaceCount == kTaxColumnCount, "one face field for each tax column, in kTaxColumns order");
// The stored column of each face field.
const char* faceColumn(int face);
Body faceBody(int face);

// What the window reads once when it opens: the county and district rates,
// the special taxes and the municipality.
struct AdjustRates {
    QString district, ward;                 // tbl_District
    QString countyTaxYear, districtTaxYear; // TaxYear of the two Millfile rows
    double countyMill = 0;                  // county SMR: County
    double libraryMill = 0;                 // county S1MR: C1Face
    int countyDiscPct = 0, countyPenPct = 0;
    QString countyS1TaxName;                // name of C1Face
    // Entry 0: the county's special tax (C2Face); entries 1 to 5: the
    // district's special taxes (S1Face to S5Face) in TaxKey order; entry 6
    // a sixth district row, which nothing uses.
    std::array<QString, 7> specTaxName{};
    std::array<double, 7> specTaxMill{};
    std::array<QChar, 7> specTaxFlag{' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::array<QString, 7> specTaxKey{};    // TaxKey, left-aligned in six characters
    // The district row, Nulls read as 0.
    double tmr = 0, td = 0, tp = 0, smr = 0, s1mr = 0, sd = 0, sp = 0;
    QString districtS1TaxName;
    QDate lateMailDate;                     // invalid when Null
    QString btFlag;                         // tbl_Twpboro: 'T', 'B', else a city
    db::Row districtRow, twpboroRow;
    db::Row countyMillRow, districtMillRow; // the two Millfile rows as read (the per capita rates)

    // Reads the rows; nullopt with the name of what is missing.
    static std::optional<AdjustRates> load(QString* missing = nullptr);
    // The first rate read beyond the bound a rate box keeps, in words
    // (taxbill/StoredRates); the procedures below are not run on it.
    std::optional<QString> rateRefusal() const;
};

// The screen's values that the calculations read and write, as texts.
struct AdjustSheet {
    bool adding = false;                        // the add action is chosen
    bool county = true, twp = true, school = true; // the body boxes are ticked
    bool hfFlag = false, lateHFFlag = false;     // the Homestead/Farmstead boxes are ticked
    bool exclusionOn = false, lateExclusionOn = false; // the exclusion frames are enabled
    bool noInstallments = false, noLateInstallments = false; // "Installment payments not applicable"

    QString assLand, assImpr, assTotal;
    QString hsExclusion, fsExclusion, lateHSExclusion, lateFSExclusion, excFace, lateExcFace;
    QString ctIntDate, ctMonths, ctTaxYear, scIntDate, scMonths, scTaxYear;
    std::array<QString, kFaceCount> face{};
    QString cTotal, tTotal, sTotal, total;
    std::array<QString, 3> payment{}, latePayment{};
};

// The discount and penalty amounts the procedures work out, each named after
// the column it is stored into.
struct AdjustComputed {
    std::array<Money, kFaceCount> disc{}, pen{};
    Money dExcFace, pExcFace, lateDExcFace, latePExcFace;
    std::array<Money, 3> penPayment{}, latePenPayment{};
};

// Installments of the stored bill already paid (the master's pay flags) and
// their stored amounts (the current bill version), which a new split keeps.
struct PaidInstallments {
    std::array<bool, 3> early{}, late{};
    std::array<Money, 3> earlyAmount{}, lateAmount{};
    static PaidInstallments from(const db::Row& master, const db::Row& current);
};

// --- Reading and writing the texts ---------------------------------------------

// A typed amount; what is not a number counts as 0.
Money currencyValue(const QString& text);
// A typed whole number: rounded half to even, kept within 32 bits; what is
// not a number (an empty text, a lone sign) counts as 0.
long long wholeValue(const QString& text);
// An assessed value a bill can store: its columns hold whole numbers of 32
// bits. The typed text is rounded half to even and added to `stored` (an
// adjustment box: the current version's value; an assessed box: 0). What is
// not a number counts as 0; the numeric test refuses it on its own.
bool assessmentStorable(const QString& typed, long long stored = 0);
inline const QString kAssessmentTooLargeText =
    QStringLiteral("The assessed value is too large. An assessed value cannot be more than 2,147,483,647.");
// An assessment, an adjustment of one and an exclusion hold whole dollars:
// a typed fraction of a dollar ("31800.5") is refused in these words, never
// rounded away or read as more dollars. A point followed by zeros only is a
// whole number; what is not a number is the numeric test's to refuse.
bool holdsCents(const QString& typed);
inline const QString kWholeDollarsText =
    QStringLiteral("Assessments are whole dollars. Please enter the amount without cents.");
// The numeric test of typed numbers: "$1,234.50" and "-5" pass, "" and "-" do not;
// an amount is checked with AmountEntryRefusal, which also refuses one too large.
bool isNumeric(const QString& text);
// Plain number text: no separators, no trailing zeros ("1111.1", "0").
QString plainNumber(Money value);
QString plainNumber(long long value);
// The money format of the amount fields, "$###,###,###.00": "$.00", "$.50", "-$5.00", "$1,234.50".
QString moneyText(Money value);
// The assessment of a bill being adjusted: the adjustment box holds the
// assessed value less the stored one, the assessed box the stored value plus
// the adjustment; the adjusted total is land plus improvements. Whole numbers
// as plain texts.
QString adjustmentOf(const QString& assessed, long long stored);
QString assessedOf(const QString& adjustment, long long stored);
QString adjustedTotal(const QString& adjustedLand, const QString& adjustedImpr);
// The body totals of the face-amount texts as typed (what is not a number counts as 0).
BodyTotals faceTotals(const std::array<QString, kFaceCount>& faces);

// The totals an adjustment window of either kind shows beside its amount
// boxes, in the money format, from each box's text and body. A body's total
// is blank while a box it adds holds no number (blank, "1,5", one beyond
// what a box holds), and the grand total while any body's is, so that no
// total stands beside boxes it was not added from; all four are blank when
// the amounts could not be worked out at all.
struct FaceText {
    Body body;
    QString text;
};
struct TotalTexts {
    QString county, twp, school, total;
};
TotalTexts shownTotals(const std::vector<FaceText>& faces, bool workedOut = true);
// The face amounts of a real-estate sheet with their bodies.
std::vector<FaceText> faceTexts(const AdjustSheet& s);
// The sheet's four totals from its face amounts (shownTotals).
void showTotals(AdjustSheet& s, bool workedOut = true);

// Discount and penalty amounts of a face amount. The county columns take the
// product as currency first; the others work in floating point. Both end
// rounded to cents, halves away from zero.
Money countyDiscounted(Money face, double pct);
Money countyWithPenalty(Money face, double pct);
Money discounted(Money face, double pct);
Money withPenalty(Money face, double pct);

// --- The procedures --------------------------------------------------------------
// Each throws MoneyOverflow when an amount it works out lies beyond
// kLargestTypedAmount, what the amount boxes hold and the pages print; the
// sheet is then half worked and the window keeps its boxes as they were.

// Taxes of the ticked bodies from the assessment, the exclusions and the
// interim months, with the installments and totals. While a frame's months
// are unreadable (interimMonthsUnreadable), the taxes of the ticked bodies
// are blanked (clearTaxes) and nothing is worked out.
void RecalculateTaxes(AdjustSheet& s, AdjustComputed& c, const AdjustRates& r, const PaidInstallments& paid);
// What RecalculateTaxes writes for the ticked bodies (face amounts,
// exclusion amounts, installments) and the totals, blanked, and the assessed
// total of the assessment typed: the window shows no taxes of another
// assessment when those of the one typed cannot be worked out.
void clearTaxes(AdjustSheet& s);
// The boxes cleared for amounts that could not be worked out that the work-out
// after it did not write (those of a body no longer ticked, a column no rate
// levies) take the bill's amounts back, with their discount and penalty
// amounts: an unticked body keeps its amounts as the bill holds them, and no
// blank that stood for "cannot be worked out" is left behind. bill: the
// bill's current version; none when adding (0). With every box blank, this
// loads the bill's amounts whole.
void restoreCleared(AdjustSheet& s, AdjustComputed& c, const db::Row* bill);
// The amount boxes of the sheet blanked: what restoreCleared then fills.
void blankAmounts(AdjustSheet& s);
// Discount and penalty amounts, totals and installment penalties from the
// face amounts as they stand.
void RecalculateFromFaceAmounts(AdjustSheet& s, AdjustComputed& c, const AdjustRates& r);
// The "Calculate Payment Amounts" button of one installment group: the body's
// total split into three, installments already paid kept as they were.
void CalculateInstallments(AdjustSheet& s, AdjustComputed& c, const AdjustRates& r, TimeFrame frame,
                           const PaidInstallments& paid);

// The three installments of a total. Unless adding, installments already paid
// are carried over and the rest of the total is split among the others; the
// split is cut to whole cents and topped up a cent at a time.
std::array<Money, 3> splitInstallments(Money total, const std::array<bool, 3>& paid,
                                       const std::array<Money, 3>& stored, bool adding);

// The interim "Calculate" check of one frame; the message (with its title)
// that stops it, or nullopt when the taxes may be recomputed.
struct InterimRefusal {
    QString text, title;
};
std::optional<InterimRefusal> checkInterim(TimeFrame frame, const QString& date, const QString& months,
                                           const QString& taxYear, const QDate& today);
// The characters a bill keeps its interim months in (CTMonths, SCMonths).
inline constexpr qsizetype kInterimMonthsWidth = 2;
// The months of an interim frame: a number of months above 0 and at most 12,
// in digits with at most one point, in no more characters than the bill keeps
// ("4", ".5", "12", "1."); nothing for any other text (a blank, "1,", "-1",
// "+2", "13", and "4.5", which the bill would keep as "4."), which is never
// read as a number of months.
std::optional<double> interimMonths(const QString& months);
// Why a typed number of months cannot be taken; nothing when it can or the
// box is blank (a frame without months bills the whole year). A number of
// months too long for the bill to keep is refused in its own words. who:
// "County" or "School".
std::optional<QString> interimMonthsRefusal(const QString& months, const QString& who);
// The share of a year a body's taxes are worked out for, from the terms of
// its frame (county/municipal for the county and the municipality, school
// for the school): the months over 12 for an interim frame (its date,
// months and tax year given), the whole year otherwise; nothing while the
// frame is an interim one whose months are no number of months.
std::optional<double> interimFactor(const AdjustSheet& s, Body body);
// True when a frame the ticked bodies are worked out in (county/municipal
// for the county and municipal bodies, school for the school) is an interim
// one (its date, months and tax year given) whose months are no number of
// months: its taxes cannot be worked out, and RecalculateTaxes blanks them.
bool interimMonthsUnreadable(const AdjustSheet& s);
// Why a typed interim date cannot be taken: not a date ("Invalid County
// Interim Date."), or outside the range an interim date lies in; nothing
// when it can. who: "County" or "School".
std::optional<QString> interimDateEntryRefusal(const QString& date, const QString& who, const QDate& today);

} // namespace taxbill

/*
 * Works out the amounts of a tax bill on the adjustment sheet from its assessment and the stored
 * millage rates. AdjustRates::load gathers the rates once; RecalculateTaxes then derives faces,
 * exclusion amounts, discounts, penalties, installments and totals, while
 * RecalculateFromFaceAmounts starts from faces that were typed. The sheet holds its amounts as
 * text, which the steps read back through currencyValue, so the faces have to be written before
 * the totals and installments that sum them. Discounts and penalties have no text and live in
 * AdjustComputed. Amounts that cannot be worked out are blanked, never shown as zero, and
 * restoreCleared can fill them from a stored bill.
 */
#include "taxbill/AdjustTaxes.h"

#include "core/Format.h"
#include "core/Parse.h"
#include "core/Procedures.h"
#include "core/Rounding.h"
#include "taxbill/DateRules.h"
#include "taxbill/StoredRates.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace taxbill {

namespace {

// The position is the face number used throughout: faces 0 to 2 are the county's, 3 to 8 the
// township's with its five special taxes, 9 and 10 the school's. The loops over ranges such as
// FTwp to FSpec5 and the comparisons in faceBody depend on this order.
constexpr const char* kFaceColumns[kFaceCount] = {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face",
                                                  "S3Face", "S4Face", "S5Face", "School", "Sch1Face"};

bool blank(const QString& t) { return t.trimmed().isEmpty(); }

// What the procedures work out lands in boxes that show and hold at most
// kLargestTypedAmount, and in columns the pages print with the same mask.
Money held(Money m) { return heldAmount(m); }

// A field's amount; a number beyond what the boxes hold stops the procedure.
Money heldValue(const QString& text)
{
    // currencyValue turns a number that is too large into zero, the same as unreadable text. Here
    // the two are told apart, so an oversized number throws and is not quietly worked with as 0.
    if (ParseNumericText(text) && !ParseAmount(text))
        throw MoneyOverflow();
    return currencyValue(text);
}

// A computed amount written as plain number text, as the fields receive it.
QString amountText(double value) { return plainNumber(held(RoundToCents(value))); }

} // namespace

const char* faceColumn(int face) { return kFaceColumns[face]; }

Body faceBody(int face)
{
    return face <= FC2Face ? Body::County : face <= FSpec5 ? Body::Twp : Body::School;
}

// --- Rates -----------------------------------------------------------------------

std::optional<AdjustRates> AdjustRates::load(QString* missing)
{
    // Reports the first row that is not found by the name of its table and gives up, so a caller
    // never gets rates that are only partly filled. The pointer may be null when the caller does
    // not want the name.
    auto fail = [&](const QString& what) -> std::optional<AdjustRates> {
        if (missing)
            *missing = what;
        return std::nullopt;
    };
    AdjustRates r;
    // The district and ward of this row select the district's Millfile row and the tbl_Twpboro row
    // further down, so it has to be read first.
    auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (!district)
        return fail(QStringLiteral("tbl_District"));
    r.districtRow = *district;
    r.district = district->text("District");
    r.ward = district->text("Ward");

    auto county = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = '00' AND Ward = '0'"));
    if (!county)
        return fail(QStringLiteral("Millfile (county)"));
    r.countyMillRow = *county;
    r.countyTaxYear = county->text("TaxYear");
    // The county's row in Millfile uses the same columns as the district's row, but with another
    // meaning: SMR and S1MR are the county and library millage here, and the school millages smr
    // and s1mr below. The county percentages are also cut to whole numbers, which the district's
    // are not.
    r.countyMill = county->number("SMR");
    r.libraryMill = county->number("S1MR");
    r.countyDiscPct = int(ToWholeNumber(county->number("SD")));
    r.countyPenPct = int(ToWholeNumber(county->number("SP")));
    r.countyS1TaxName = county->text("S1TaxName");

    auto mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {r.district, r.ward});
    if (!mill)
        return fail(QStringLiteral("Millfile (district)"));
    r.districtMillRow = *mill;
    r.districtTaxYear = mill->text("TaxYear");
    r.tmr = mill->number("TMR");
    r.td = mill->number("TD");
    r.tp = mill->number("TP");
    r.smr = mill->number("SMR");
    r.s1mr = mill->number("S1MR");
    r.sd = mill->number("SD");
    r.sp = mill->number("SP");
    r.districtS1TaxName = mill->text("S1TaxName");
    r.lateMailDate = mill->date("LateMailDate");

    // Unlike the other rows this one may be absent. The county's special tax then keeps the
    // millage it was initialised with, and no refusal follows.
    const auto countySpec = db::select(QStringLiteral("SELECT * FROM Spectax WHERE District = '00' AND Ward = '0' ORDER BY TaxKey"));
    if (!countySpec.empty()) {
        r.specTaxMill[0] = countySpec.front().number("Mill");
        r.specTaxName[0] = countySpec.front().text("ShortDesc1");
    }

    auto twpboro = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {r.district, r.ward});
    if (!twpboro)
        return fail(QStringLiteral("tbl_Twpboro"));
    r.twpboroRow = *twpboro;
    r.btFlag = twpboro->text("BTFlag");

    const auto spec = db::select(QStringLiteral("SELECT * FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                                 {twpboro->text("District"), twpboro->text("Ward")});
    // Slot 0 belongs to the county's special tax, so the district's start at 1: the first row by
    // TaxKey fills slot 1 and face FSpec1. Rows after the sixth are ignored. The order of the
    // query therefore decides which face a special tax lands in.
    for (size_t n = 1; n <= spec.size() && n <= 6; ++n) {
        const db::Row& row = spec[n - 1];
        r.specTaxName[n] = ProperCase(row.text("ShortDesc1")).trimmed();
        r.specTaxMill[n] = row.number("Mill");
        const QString flag = row.text("SpecFlag");
        // An empty flag becomes a space, since at(0) on an empty text is not allowed.
        r.specTaxFlag[n] = flag.isEmpty() ? QChar(' ') : flag.at(0);
        // Padded with spaces to six characters, and cut there when longer, so that all keys have
        // one width.
        r.specTaxKey[n] = row.text("TaxKey").leftJustified(6, QChar(' '), true);
    }
    return r;
}

std::optional<QString> AdjustRates::rateRefusal() const
{
    // Only the first rate that cannot be held is reported. The Millfile rows come first, then the
    // special taxes from slot 0, the county's, upwards.
    for (const db::Row* row : {&countyMillRow, &districtMillRow})
        if (auto refused = millfileRateRefusal(*row))
            return refused;
    for (size_t n = 0; n < specTaxMill.size(); ++n)
        if (!RateHeld(specTaxMill[n]))
            return storedRateText(QStringLiteral("millage of the special tax %1").arg(specTaxName[n].trimmed()), specTaxMill[n],
                                  QStringLiteral("the special taxes"));
    return std::nullopt;
}

// --- Stored installments -----------------------------------------------------------

PaidInstallments PaidInstallments::from(const db::Row& master, const db::Row& current)
{
    PaidInstallments p;
    // The paid flags are read from the master, but the amounts from the current version, since an
    // adjustment may have changed what each installment was. Anything other than blank in a flag
    // counts as paid.
    for (int i = 0; i < 3; ++i) {
        p.early[i] = !master.text(installmentFlagColumn(TimeFrame::Early, i + 1)).trimmed().isEmpty();
        p.late[i] = !master.text(installmentFlagColumn(TimeFrame::Late, i + 1)).trimmed().isEmpty();
        p.earlyAmount[i] = current.money(QStringLiteral("Payment%1").arg(i + 1));
        p.lateAmount[i] = current.money(QStringLiteral("LatePayment%1").arg(i + 1));
    }
    return p;
}

// --- Texts -------------------------------------------------------------------------------

Money currencyValue(const QString& text) { return ParseAmount(text).value_or(Money{}); }

long long wholeValue(const QString& text)
{
    const auto n = ParseNumber(text);
    if (!n)
        return 0;
    const long long v = ToWholeNumber(*n);
    // Clamped to the range of an int, the size assessmentStorable tests for. Text without a number
    // gives 0.
    return std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

bool assessmentStorable(const QString& typed, long long stored)
{
    // Worked in floating point, so that no typed size overflows on the way.
    const double v = ParseNumber(typed).value_or(0.0);
    // Rounding to a whole number is skipped from 1e15 on, where the value lies far outside the
    // limits anyway and the conversion could overflow. With 100 stored and 2147483600 typed the
    // sum is 2147483700, above the largest int of 2147483647, so the answer is false. Text that is
    // no number counts as 0 and passes.
    const double value = double(stored) + (std::abs(v) < 1e15 ? double(ToWholeNumber(v)) : v);
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

bool holdsCents(const QString& typed)
{
    const std::optional<NumericText> n = ParseNumericText(typed);
    // Looks at the digits after the point and not at the value: "12.00" holds no cents, "12.50"
    // does, and text that is no number gives false.
    return n && std::any_of(n->fraction.begin(), n->fraction.end(), [](QChar c) { return c != u'0'; });
}

bool isNumeric(const QString& text) { return ParseNumericText(text).has_value(); }

QString plainNumber(Money value)
{
    QString t = value.toDecimalText();
    // Trailing zeros go first and then a point left bare, so "12.50" becomes "12.5" and "100.00"
    // becomes "100". Without the test for a point, a whole number such as "100" would lose its own
    // zeros.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    if (t == QStringLiteral("-0"))
        t = QStringLiteral("0");
    return t;
}

QString plainNumber(long long value) { return QString::number(value); }

QString moneyText(Money value) { return FormatNumber(value, QStringLiteral("$###,###,###.00")); }

// The inverse of assessedOf: with 50000 stored, an assessed value of 60000 gives an adjustment of
// 10000, and that adjustment gives 60000 again. Both go through wholeValue, so unreadable text
// counts as 0.
QString adjustmentOf(const QString& assessed, long long stored) { return plainNumber(wholeValue(assessed) - stored); }
QString assessedOf(const QString& adjustment, long long stored) { return plainNumber(stored + wholeValue(adjustment)); }
QString adjustedTotal(const QString& adjustedLand, const QString& adjustedImpr)
{
    return plainNumber(wholeValue(adjustedImpr) + wholeValue(adjustedLand));
}

BodyTotals faceTotals(const std::array<QString, kFaceCount>& faces)
{
    std::array<Money, kFaceCount> values{};
    for (int f = 0; f < kFaceCount; ++f)
        values[f] = currencyValue(faces[f]);
    return bodyTotals(values);
}

std::vector<FaceText> faceTexts(const AdjustSheet& s)
{
    std::vector<FaceText> faces;
    for (int f = 0; f < kFaceCount; ++f)
        faces.push_back({faceBody(f), s.face[f]});
    return faces;
}

TotalTexts shownTotals(const std::vector<FaceText>& faces, bool workedOut)
{
    if (!workedOut)
        return {};
    std::array<Money, kBodyCount> sums{};
    std::array<bool, kBodyCount> read{true, true, true};
    // One unreadable face blanks its body's total and the grand total, but leaves the other two
    // bodies standing. If S1Face holds "1,5", the township box and the total are empty while
    // county and school still show their sums.
    for (const FaceText& f : faces) {
        const std::optional<Money> amount = ParseAmount(f.text);
        const int b = bodyIndex(f.body);
        if (amount)
            sums[size_t(b)] += *amount;
        else
            read[size_t(b)] = false;
    }
    // A sum above what a box can hold is shown as nothing rather than cut. Procedures that must
    // stop on it call writeTotals, which tests the sums first.
    const auto shown = [](Money m, bool readable) {
        return readable && m <= kLargestTypedAmount ? moneyText(m) : QString();
    };
    return {shown(sums[0], read[0]), shown(sums[1], read[1]), shown(sums[2], read[2]),
            shown(sums[0] + sums[1] + sums[2], read[0] && read[1] && read[2])};
}

Money countyDiscounted(Money face, double pct)
{
    // The deduction is turned into currency by itself before it is subtracted, whereas discounted
    // works in floating point throughout and rounds once. The two ways are kept apart because the
    // steps can round differently. For a face of 200.00 at 2 percent both give 196.00.
    return (face - ToCurrency(face.toDouble() * pct / 100)).roundedToCents();
}

Money countyWithPenalty(Money face, double pct)
{
    return (face + ToCurrency(face.toDouble() * pct / 100)).roundedToCents();
}

Money discounted(Money face, double pct)
{
    const double f = face.toDouble();
    return RoundToCents(f - f * pct / 100);
}

Money withPenalty(Money face, double pct)
{
    // Returns the whole amount due with the penalty in it, not the penalty alone: 200.00 at 10
    // percent gives 220.00.
    const double f = face.toDouble();
    return RoundToCents(f + f * pct / 100);
}

// --- Installments ---------------------------------------------------------------------

std::array<Money, 3> splitInstallments(Money total, const std::array<bool, 3>& paid,
                                       const std::array<Money, 3>& stored, bool adding)
{
    std::array<Money, 3> p{};
    std::array<bool, 3> kept{};
    // Cuts down to the cent and never rounds up, so that the parts together do not exceed a
    // positive amount and the loop at the end only has to add cents.
    auto cut = [](double x) { return Money::fromDouble(std::floor(x * 100) / 100); };
    if (!adding && paid[0] && !paid[1] && !paid[2]) {
        p[0] = stored[0];
        kept[0] = true;
        p[1] = p[2] = cut((total.toDouble() - stored[0].toDouble()) / 2);
    } else if (!adding && paid[0] && paid[1] && !paid[2]) {
        p[0] = stored[0];
        p[1] = stored[1];
        kept[0] = kept[1] = true;
        // With a single installment left it takes the exact remainder, so there is nothing to
        // halve and no cent to hand out.
        p[2] = total - stored[0] - stored[1];
    } else {
        p[0] = p[1] = p[2] = cut(total.toDouble() / 3);
    }
    const Money cent = Money::fromCents(1);
    for (int i = 0; i < 3; ++i) {
        if (kept[i])
            continue;
        // The cents lost by cutting go to the earliest open installments, one each. A total of
        // 200.00 gives three times 66.66, which is 199.98; the first two become 66.67 and the sum
        // is 200.00. Kept installments are passed over, since a paid amount must not change.
        if (p[0] + p[1] + p[2] < total)
            p[i] += cent;
    }
    return p;
}

void showTotals(AdjustSheet& s, bool workedOut)
{
    const TotalTexts shown = shownTotals(faceTexts(s), workedOut);
    s.cTotal = shown.county;
    s.tTotal = shown.twp;
    s.sTotal = shown.school;
    s.total = shown.total;
}

namespace {

// Points into the sheet, the computed values and the paid installments, so those three have to
// outlive it. It lets one routine serve the township's installments and the school's.
struct Group {
    std::array<QString, 3>* payment;
    std::array<Money, 3>* penPayment;
    bool notApplicable;
    double penaltyPct;
    const std::array<bool, 3>* paid;
    const std::array<Money, 3>* stored;
};

Group group(AdjustSheet& s, AdjustComputed& c, const AdjustRates& r, TimeFrame f, const PaidInstallments& paid)
{
    // The early frame pairs the township's payments with tp and the late one the school's with sp.
    // The county has no installments.
    if (f == TimeFrame::Early)
        return {&s.payment, &c.penPayment, s.noInstallments, r.tp, &paid.early, &paid.earlyAmount};
    return {&s.latePayment, &c.latePenPayment, s.noLateInstallments, r.sp, &paid.late, &paid.lateAmount};
}

// The first installment never carries a penalty amount.
void installmentPenalties(const std::array<QString, 3>& payment, std::array<Money, 3>& pen, double pct)
{
    pen[0] = Money{};
    // With payments of 100.00 at 10 percent the result is 0, 110.00 and 110.00. The payments are
    // read back from their text, so they have to be written first.
    for (int i = 1; i < 3; ++i)
        pen[i] = held(withPenalty(currencyValue(payment[i]), pct));
}

void splitInto(Group g, Money total, bool adding)
{
    // When installments do not apply they are set to "0" and not blanked, since checkAmounts
    // refuses a blank installment and checkInstallmentTotals asks for zeros in this case.
    if (g.notApplicable) {
        for (int i = 0; i < 3; ++i) {
            (*g.payment)[i] = QStringLiteral("0");
            (*g.penPayment)[i] = Money{};
        }
        return;
    }
    const std::array<Money, 3> parts = splitInstallments(total, *g.paid, *g.stored, adding);
    for (int i = 0; i < 3; ++i)
        (*g.payment)[i] = plainNumber(parts[i]);
    installmentPenalties(*g.payment, *g.penPayment, g.penaltyPct);
}

Money sumFaces(const AdjustSheet& s, int from, int to)
{
    Money t;
    for (int f = from; f <= to; ++f)
        t += currencyValue(s.face[f]);
    return t;
}

void writeTotals(AdjustSheet& s)
{
    // A total beyond what its box holds stops the procedure, as any amount does.
    const BodyTotals t = faceTotals(s.face);
    // Called for the overflow check alone; the result is dropped. It runs ahead of showTotals,
    // which would merely leave an oversized total blank.
    for (Money m : {t.county, t.twp, t.school, t.grand()})
        held(m);
    showTotals(s);
}

// A box that holds no number keeps its text, for the window to refuse: a
// blank or "1,5" never turns into "$.00".
void moneyFormat(QString& t)
{
    if (ParseNumericText(t))
        t = moneyText(heldValue(t));
}

void moneyFormatFacesAndTotals(AdjustSheet& s)
{
    for (QString& f : s.face)
        moneyFormat(f);
    writeTotals(s);
}

void moneyFormatInstallments(AdjustSheet& s)
{
    for (QString& p : s.payment)
        moneyFormat(p);
    for (QString& p : s.latePayment)
        moneyFormat(p);
}

// Discount and penalty of a face field with the percentages of its body.
void twins(const AdjustSheet& s, AdjustComputed& c, const AdjustRates& r, int face)
{
    const Money f = currencyValue(s.face[face]);
    switch (faceBody(face)) {
    case Body::County:
        c.disc[face] = held(countyDiscounted(f, r.countyDiscPct));
        c.pen[face] = held(countyWithPenalty(f, r.countyPenPct));
        break;
    case Body::Twp:
        c.disc[face] = held(discounted(f, r.td));
        c.pen[face] = held(withPenalty(f, r.tp));
        break;
    case Body::School:
        c.disc[face] = held(discounted(f, r.sd));
        c.pen[face] = held(withPenalty(f, r.sp));
        break;
    }
}

void noTwins(AdjustComputed& c, int face)
{
    c.disc[face] = Money{};
    c.pen[face] = Money{};
}

// Special taxes 3 to 5 without the flag "N" are only levied on bills that
// already carry an amount for them.
bool specialLevied(const AdjustSheet& s, const AdjustRates& r, int i)
{
    if (r.specTaxName[i].trimmed().isEmpty())
        return false;
    if (i <= 2)
        return true;
    // The special tax number counts from 1 and the face from FSpec1, hence the minus one. This
    // reads the face as it stands on the sheet, so it has to be asked before that face is
    // overwritten.
    return r.specTaxFlag[i] == u'N' || !currencyValue(s.face[FSpec1 + i - 1]).isZero();
}

// The exclusions a bill's assessment can bear: the homestead exclusion cut
// to the assessment, the farmstead exclusion to what the homestead one
// leaves. Only the arithmetic is capped; the fields keep what the bill holds
// or the collector typed, because a cap worked out against an assessment
// still being typed (12 on the way to 120000) would otherwise stay behind.
struct Exclusions {
    long long hs = 0, fs = 0;
    long long total() const { return hs + fs; }
};

Exclusions cappedExclusions(const QString& hs, const QString& fs, long long assessed)
{
    const long long a = std::max<long long>(assessed, 0);
    Exclusions e{wholeValue(hs), wholeValue(fs)};
    // The homestead exclusion is served first. Against an assessment of 50000, exclusions of 40000
    // and 20000 become 40000 and 10000. A negative assessment counts as 0, which leaves no room
    // for either.
    e.hs = std::min(e.hs, a);
    if (e.fs + e.hs > a)
        e.fs = a - e.hs;
    return e;
}

// The text boxes and computed amounts of one side, township or school, gathered so that the same
// routine can fill both.
struct ExclusionFields {
    QString* hs;
    QString* fs;
    QString* excFace;
    Money* dExc;
    Money* pExc;
    bool ticked;
};

// The amount the exclusions take off a body's millage, with its twins.
void exclusionAmount(ExclusionFields e, Exclusions capped, double mill, double factor, double discPct, double penPct)
{
    // With a millage of 20, capped exclusions of 10000 and six months, the factor is 0.5 and the
    // amount 0.5 * 20 / 1000 * 10000 = 100. The discount and penalty are worked from the text just
    // written, hence from the amount already rounded to cents.
    if (e.ticked && mill != 0) {
        *e.excFace = amountText(factor * (mill / 1000 * double(capped.total())));
        const Money f = currencyValue(*e.excFace);
        *e.dExc = held(discounted(f, discPct));
        *e.pExc = held(withPenalty(f, penPct));
    } else {
        // Taking the tick away also zeroes the two exclusion boxes. When it is only the millage
        // that is zero they keep their values, because the exclusions themselves still stand.
        if (!e.ticked) {
            *e.hs = QStringLiteral("0");
            *e.fs = QStringLiteral("0");
        }
        *e.excFace = QStringLiteral("0");
        *e.dExc = Money{};
        *e.pExc = Money{};
    }
}

// A frame is worked out as an interim one when its date, months and tax year
// are all given; only the date and the year have to be valid here.
bool interimFrame(const QString& date, const QString& months, const QString& taxYear)
{
    return !blank(date) && !blank(months) && !blank(taxYear);
}

} // namespace

std::optional<double> interimFactor(const AdjustSheet& s, Body body)
{
    const bool school = body == Body::School;
    const QString& months = school ? s.scMonths : s.ctMonths;
    // A frame that is not filled in completely counts as a full year, so the factor is 1. Nine
    // months give 0.75. No value at all means the months were given but cannot be read, which a
    // caller has to tell apart from the full year.
    if (!interimFrame(school ? s.scIntDate : s.ctIntDate, months, school ? s.scTaxYear : s.ctTaxYear))
        return 1.0;
    const std::optional<double> n = interimMonths(months);
    if (!n)
        return std::nullopt;
    return *n / 12;
}

bool interimMonthsUnreadable(const AdjustSheet& s)
{
    // Asks only about the sides that are ticked. County and township share one set of interim
    // terms, so either of them makes the county months matter.
    return ((s.county || s.twp) && !interimFactor(s, Body::County)) || (s.school && !interimFactor(s, Body::School));
}

void RecalculateTaxes(AdjustSheet& s, AdjustComputed& c, const AdjustRates& r, const PaidInstallments& paid)
{
    // These boxes read as 0 when blank, and the zero is written back so that the screen shows what
    // was worked with.
    for (QString* t : {&s.assLand, &s.assImpr, &s.hsExclusion, &s.fsExclusion, &s.lateHSExclusion, &s.lateFSExclusion})
        if (blank(*t))
            *t = QStringLiteral("0");
    const long long assessed = wholeValue(s.assLand) + wholeValue(s.assImpr);
    s.assTotal = plainNumber(wholeValue(s.assImpr) + wholeValue(s.assLand));

    // The exclusions are cut to the assessment before they are taken off, so
    // that a taxable value, and the taxes on it, are never negative.
    const Exclusions earlyExcl = cappedExclusions(s.hsExclusion, s.fsExclusion, assessed);
    const Exclusions lateExcl = cappedExclusions(s.lateHSExclusion, s.lateFSExclusion, assessed);
    long long early = assessed;
    // Whether the exclusions lower the taxable value depends on exclusionOn; whether their own
    // amount is worked out depends on the hfFlag tick passed to exclusionAmount. The two switches
    // are separate. County and township are levied on the early value, the school on the late one.
    if (s.exclusionOn)
        early -= earlyExcl.total();
    long long late = assessed;
    if (s.lateExclusionOn)
        late -= lateExcl.total();
    // The cap on the exclusions does not help when the assessment itself is below zero, so the
    // taxable value is held at 0 here.
    const double E = double(std::max<long long>(early, 0));
    const double L = double(std::max<long long>(late, 0));

    // This has to come before the factors are read: it guarantees that each optional dereferenced
    // below holds a value. Leaving here blanks the taxes, so that none worked out from earlier
    // months stay on the sheet.
    if (interimMonthsUnreadable(s)) {
        clearTaxes(s);
        return;
    }
    const double k = s.county || s.twp ? *interimFactor(s, Body::County) : 1.0;
    const double sf = s.school ? *interimFactor(s, Body::School) : 1.0;

    if (s.county) {
        // An assessment of 100000 at 10 mills for nine months gives 10 / 1000 * 100000 * 0.75 =
        // 750.
        s.face[FCounty] = amountText(r.countyMill / 1000 * E * k);
        twins(s, c, r, FCounty);
        if (r.libraryMill != 0) {
            s.face[FC1Face] = amountText(r.libraryMill / 1000 * E * k);
            twins(s, c, r, FC1Face);
        } else {
            // Without a millage the face keeps the text it had and still counts in the totals, but
            // its discounted and penalty amounts become zero. The other faces without a rate are
            // handled the same way.
            noTwins(c, FC1Face);
        }
        if (r.specTaxMill[0] != 0) {
            s.face[FC2Face] = amountText(r.specTaxMill[0] / 1000 * E * k);
            twins(s, c, r, FC2Face);
        } else {
            noTwins(c, FC2Face);
        }
    }

    if (s.twp) {
        exclusionAmount({&s.hsExclusion, &s.fsExclusion, &s.excFace, &c.dExcFace, &c.pExcFace, s.hfFlag}, earlyExcl,
                        r.tmr, k, r.td, r.tp);
        if (r.tmr != 0) {
            s.face[FTwp] = amountText(r.tmr / 1000 * E * k);
            twins(s, c, r, FTwp);
        } else {
            noTwins(c, FTwp);
        }
        for (int i = 1; i <= 5; ++i) {
            const int face = FSpec1 + i - 1;
            if (specialLevied(s, r, i)) {
                s.face[face] = amountText(r.specTaxMill[i] / 1000 * E * k);
                twins(s, c, r, face);
            } else {
                noTwins(c, face);
            }
        }
        // Comes after all township faces are written, because the total being split is summed from
        // their texts. The total boxes cannot be used yet, as they are only renewed at the end.
        splitInto(group(s, c, r, TimeFrame::Early, paid), sumFaces(s, FTwp, FSpec5), s.adding);
    }

    if (s.school) {
        if (r.smr != 0) {
            s.face[FSchool] = amountText(r.smr * L / 1000 * sf);
            twins(s, c, r, FSchool);
        } else {
            noTwins(c, FSchool);
        }
        if (r.s1mr != 0) {
            s.face[FSch1Face] = amountText(r.s1mr / 1000 * L * sf);
            twins(s, c, r, FSch1Face);
        } else {
            noTwins(c, FSch1Face);
        }
        exclusionAmount({&s.lateHSExclusion, &s.lateFSExclusion, &s.lateExcFace, &c.lateDExcFace, &c.latePExcFace,
                         s.lateHFFlag},
                        lateExcl, r.smr, sf, r.sd, r.sp);
        splitInto(group(s, c, r, TimeFrame::Late, paid), sumFaces(s, FSchool, FSch1Face), s.adding);
    }

    // The currency format is put on last, in one pass over faces and installments. The exclusion
    // amounts are not part of it and stay plain numbers.
    moneyFormatFacesAndTotals(s);
    moneyFormatInstallments(s);
}

void clearTaxes(AdjustSheet& s)
{
    // The assessed total needs no rate: it stays the sum of the boxes shown.
    s.assTotal = plainNumber(wholeValue(s.assImpr) + wholeValue(s.assLand));
    // Only ticked bodies are cleared, with their exclusion amount and installments; the others
    // keep their texts. The discounts and penalties in AdjustComputed are not touched here, as
    // restoreCleared writes them for each amount it fills in.
    const auto clear = [&](int from, int to) {
        for (int f = from; f <= to; ++f)
            s.face[f].clear();
    };
    if (s.county)
        clear(FCounty, FC2Face);
    if (s.twp) {
        clear(FTwp, FSpec5);
        s.excFace.clear();
        for (QString& p : s.payment)
            p.clear();
    }
    if (s.school) {
        clear(FSchool, FSch1Face);
        s.lateExcFace.clear();
        for (QString& p : s.latePayment)
            p.clear();
    }
    showTotals(s);
}

void blankAmounts(AdjustSheet& s)
{
    // Blanks the amounts of every body whether ticked or not, unlike clearTaxes, and leaves the
    // assessment and the total boxes alone.
    for (QString& f : s.face)
        f.clear();
    for (QString* t : {&s.excFace, &s.lateExcFace})
        t->clear();
    for (auto* group : {&s.payment, &s.latePayment})
        for (QString& p : *group)
            p.clear();
}

void restoreCleared(AdjustSheet& s, AdjustComputed& c, const db::Row* bill)
{
    // Without a bill, as when one is being added, everything that is blank becomes zero.
    const auto stored = [&](const QString& column) { return bill ? bill->money(column) : Money{}; };
    for (int f = 0; f < kFaceCount; ++f) {
        // A box that holds any text is skipped together with its discount and penalty, so amounts
        // that were worked out or typed survive. The three values are always restored as a set,
        // since a stored face beside a newly computed penalty would not belong together.
        if (!blank(s.face[f]))
            continue;
        const QString col = QLatin1String(faceColumn(f));
        s.face[f] = moneyText(stored(col));
        c.disc[f] = stored("D" + col);
        c.pen[f] = stored("P" + col);
    }
    const struct {
        QString* text;
        Money *disc, *pen;
        const char *column, *discColumn, *penColumn;
    } exclusions[] = {{&s.excFace, &c.dExcFace, &c.pExcFace, "ExcFace", "DExcFace", "PExcFace"},
                      {&s.lateExcFace, &c.lateDExcFace, &c.latePExcFace, "LateExcFace", "LateDExcFace", "LatePExcFace"}};
    for (const auto& e : exclusions) {
        if (!blank(*e.text))
            continue;
        *e.text = plainNumber(stored(QLatin1String(e.column)));
        *e.disc = stored(QLatin1String(e.discColumn));
        *e.pen = stored(QLatin1String(e.penColumn));
    }
    for (const bool late : {false, true}) {
        auto& payments = late ? s.latePayment : s.payment;
        auto& penalties = late ? c.latePenPayment : c.penPayment;
        const QString prefix = late ? QStringLiteral("Late") : QString();
        for (int i = 0; i < 3; ++i) {
            if (!blank(payments[i]))
                continue;
            payments[i] = moneyText(stored(QStringLiteral("%1Payment%2").arg(prefix).arg(i + 1)));
            penalties[i] = stored(QStringLiteral("%1PenPayment%2").arg(prefix).arg(i + 1));
        }
    }
    // The totals come last because they are summed from the faces that were just filled.
    showTotals(s);
}

void RecalculateFromFaceAmounts(AdjustSheet& s, AdjustComputed& c, const AdjustRates& r)
{
    for (int face = 0; face < kFaceCount; ++face) {
        bool levied = true;
        // Follows the rates by which RecalculateTaxes decides on a levy, but the faces stay as
        // typed and only their discount and penalty are renewed. The county and township faces
        // fall to the default and get theirs whatever the rate.
        switch (face) {
        case FC1Face: levied = r.libraryMill != 0; break;
        case FC2Face: levied = r.specTaxMill[0] != 0; break;
        case FSpec1: case FSpec2: case FSpec3: case FSpec4: case FSpec5:
            levied = specialLevied(s, r, face - FSpec1 + 1);
            break;
        case FSchool: levied = r.smr != 0; break;
        case FSch1Face: levied = r.s1mr != 0; break;
        default: break;
        }
        if (levied)
            twins(s, c, r, face);
        else
            noTwins(c, face);
    }
    moneyFormatFacesAndTotals(s);
    // The installments are not split again; only their penalty amounts follow the payments now in
    // the boxes. An installment that no longer fits the new total is caught later by
    // checkInstallmentTotals.
    if (s.twp)
        installmentPenalties(s.payment, c.penPayment, r.tp);
    if (s.school)
        installmentPenalties(s.latePayment, c.latePenPayment, r.sp);
    moneyFormatInstallments(s);
}

void CalculateInstallments(AdjustSheet& s, AdjustComputed& c, const AdjustRates& r, TimeFrame frame,
                           const PaidInstallments& paid)
{
    Group g = group(s, c, r, frame, paid);
    const bool ticked = frame == TimeFrame::Early ? s.twp : s.school;
    // An untaxed body is handled as if installments did not apply, which sets its payments to zero
    // instead of splitting a total left over on the sheet.
    if (!ticked)
        g.notApplicable = true;
    // The total is read from its box, so the totals have to be current; a blank one counts as
    // zero.
    splitInto(g, currencyValue(frame == TimeFrame::Early ? s.tTotal : s.sTotal), s.adding);
    for (QString& p : *g.payment)
        moneyFormat(p);
}

std::optional<InterimRefusal> checkInterim(TimeFrame frame, const QString& date, const QString& months,
                                           const QString& taxYear, const QDate& today)
{
    const bool school = frame == TimeFrame::Late;
    const QString who = school ? QStringLiteral("School") : QStringLiteral("County");
    const QString title = QStringLiteral("Adjust Tax Bill");
    // All three boxes may be blank, but one filled box brings in the tests in this order: date and
    // year present, date valid, months valid. Blank months pass, since interimMonthsRefusal
    // accepts them.
    if (!blank(date) || !blank(months) || !blank(taxYear)) {
        if (blank(date) || blank(taxYear))
            return InterimRefusal{who + QStringLiteral(" Interim Date and Tax Year must all be specified in order to record an interim tax."), title};
        if (const auto refused = interimDateEntryRefusal(date, who, today))
            return InterimRefusal{*refused, title};
        if (const auto refused = interimMonthsRefusal(months, who))
            return InterimRefusal{*refused, title};
    }
    const QString lo = QString::number(today.year() - 1);
    const QString hi = QString::number(today.year() + 1);
    // In 2024 the accepted years run from 2023 to 2025. This test stands outside the block above,
    // so it also applies to a bill that is not an interim one, and a blank year, which sorts
    // before any digit, is refused here.
    if (taxYear < lo || taxYear > hi) {
        const QString text = school
            ? QStringLiteral("Invalid School Tax Year. Tax Year must be between %1 and %2.").arg(lo, hi)
            : QStringLiteral("Invalid County Tax Year. Tax Year must be either %1 and %2.").arg(lo, hi);
        return InterimRefusal{text, QStringLiteral("Calculate Taxes")};
    }
    return std::nullopt;
}

std::optional<QString> interimDateEntryRefusal(const QString& date, const QString& who, const QDate& today)
{
    const std::optional<QDate> d = ParseDate(date);
    if (!d)
        return QStringLiteral("Invalid %1 Interim Date.").arg(who);
    return interimDateRefusal(*d, who, today);
}

namespace {

// A number of months above 0 and at most 12 in digits with at most one
// point, however many characters it takes.
std::optional<double> monthsNumber(const QString& t)
{
    // Letting through only digits and one point keeps signs, exponents and separators away from
    // ParseNumber, which might accept more than a months box should. A lone point is refused as it
    // holds no digit.
    if (t.isEmpty() || t.count(u'.') > 1 || t == QStringLiteral(".")
        || !std::all_of(t.begin(), t.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }))
        return std::nullopt;
    const std::optional<double> n = ParseNumber(t);
    if (!n || *n <= 0 || *n > 12)
        return std::nullopt;
    return n;
}

} // namespace

std::optional<double> interimMonths(const QString& months)
{
    const QString t = months.trimmed();
    // The width is tested after trimming, so " 12 " is read as 12 while "4.5" gives nothing,
    // although it is a number in the permitted range.
    if (t.size() > kInterimMonthsWidth)
        return std::nullopt;
    return monthsNumber(t);
}

std::optional<QString> interimMonthsRefusal(const QString& months, const QString& who)
{
    // Blank is no error, because an interim date may stand without months. Otherwise the two
    // refusals differ in their cause: "4.5" is a fair number that is too wide, while "13", "0" or
    // "x" is no valid number of months.
    if (blank(months) || interimMonths(months))
        return std::nullopt;
    // The bill keeps its months in two characters: "4.5" would be kept as
    // "4." and read back, and printed, as four months.
    if (monthsNumber(months.trimmed()))
        return QStringLiteral("Invalid %1 Interim Months. Months must fit in two characters, such as \"4\" or \".5\".").arg(who);
    return QStringLiteral("Invalid %1 Interim Months. Months must be more than 0 and no more than 12.").arg(who);
}

} // namespace taxbill

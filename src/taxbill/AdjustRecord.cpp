/*
 * Takes a bill from the adjustment screen to the database in three stages. The check functions
 * each return the first refusal they meet, or nothing when the entry may go on. prepareAccept then
 * settles the defaults, flags, dates and fixed-width texts in one AcceptValues, which both writers
 * share. recordAdjustment and recordAddition each build a row from their own base columns, lay the
 * screen's values over it through putScreen and insert it inside a transaction. The writers test
 * nothing themselves and turn unreadable amounts into zero, so the checks have to run first.
 */
#include "taxbill/AdjustRecord.h"

#include "core/Clock.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "db/CurrentValues.h"
#include "db/Schema.h"
#include "taxbill/DateRules.h"

#include <algorithm>

namespace taxbill {

namespace {

// Text of nothing but spaces counts as blank, which matters because empty fields are stored as a
// single space by tidyAddition and would otherwise look filled in when read back.
bool blank(const QString& t) { return t.trimmed().isEmpty(); }

// Indexed by face number, so the order has to stay that of the columns faceColumn returns: index 3
// is "txtTwp" for column "Twp", index 9 is "txtSchool" for "School". A changed order would send
// the focus to the wrong box after a refusal.
const char* const kFaceFields[kFaceCount] = {"txtCounty", "txtC1Face", "txtC2Face", "txtTwp", "txtSpecFace1",
                                             "txtSpecFace2", "txtSpecFace3", "txtSpecFace4", "txtSpecFace5",
                                             "txtSchool", "txtSch1Face"};

Refusal refusal(const QString& text, const QString& title, ui::Icon icon, const QString& focus = {})
{
    return Refusal{text, title, icon, focus};
}

QVariant money(Money m) { return m.toVariant(); }

using db::put;

// The screen's values that an adjusted version and an added bill both store.
void putScreen(db::Fields& f, const AdjustEntry& e, const AcceptValues& v)
{
    const AdjustSheet& s = e.sheet;
    const AdjustComputed& c = e.computed;
    put(f, "Map", e.map);
    put(f, "Name", e.name);
    put(f, "CoOwner", e.coOwner);
    put(f, "Addr1", e.addr1);
    put(f, "Addr2", e.addr2);
    put(f, "City", e.city);
    put(f, "State", e.state);
    put(f, "ZipCode", e.zipCode);
    put(f, "ZipCode2", e.zipCode2);
    put(f, "Desc1", e.desc1);
    put(f, "Desc2", e.desc2);
    put(f, "Desc3", e.desc3);
    put(f, "Acreage", e.acreage);
    put(f, "LandUse", e.landUse);
    put(f, "LDesc", v.landUseDesc.text());
    put(f, "DeedBook", e.deedBook);
    put(f, "DeedPage", e.deedPage);
    // wholeValue clamps to the range of an int and gives 0 for text without a number. An
    // assessment outside that range would be stored as the limit without a word, which is why
    // checkAmounts refuses it beforehand.
    put(f, "AssLand", wholeValue(s.assLand));
    put(f, "AssImpr", wholeValue(s.assImpr));
    put(f, "SitusDesc1", e.situsDesc1);
    put(f, "HSExclusion", wholeValue(s.hsExclusion));
    put(f, "FSExclusion", wholeValue(s.fsExclusion));
    put(f, "LateHSExclusion", wholeValue(s.lateHSExclusion));
    put(f, "LateFSExclusion", wholeValue(s.lateFSExclusion));
    // Each face fills three columns built from one name: for the township face these are "Twp"
    // with the amount on the screen, "DTwp" with the discounted amount and "PTwp" with the amount
    // including penalty. The last two come from the computed values, so they have to be worked out
    // again after a face changes and before this runs.
    for (int face = 0; face < kFaceCount; ++face) {
        const QString col = QLatin1String(faceColumn(face));
        put(f, col, money(currencyValue(s.face[face])));
        put(f, "D" + col, money(c.disc[face]));
        put(f, "P" + col, money(c.pen[face]));
    }
    // The array index starts at 0 and the column number at 1, so payment[0] goes to Payment1. The
    // early installments belong to the township total and the late ones to the school total, as
    // checkInstallmentTotals compares them.
    for (int i = 0; i < 3; ++i) {
        put(f, QStringLiteral("Payment%1").arg(i + 1), money(currencyValue(s.payment[i])));
        put(f, QStringLiteral("PenPayment%1").arg(i + 1), money(c.penPayment[i]));
        put(f, QStringLiteral("LatePayment%1").arg(i + 1), money(currencyValue(s.latePayment[i])));
        put(f, QStringLiteral("LatePenPayment%1").arg(i + 1), money(c.latePenPayment[i]));
    }
    put(f, "ExcFace", money(currencyValue(s.excFace)));
    put(f, "DExcFace", money(c.dExcFace));
    put(f, "PExcFace", money(c.pExcFace));
    put(f, "LateExcFace", money(currencyValue(s.lateExcFace)));
    put(f, "LateDExcFace", money(c.lateDExcFace));
    put(f, "LatePExcFace", money(c.latePExcFace));
    put(f, "HFFlag", v.hfFlag);
    put(f, "LateHFFlag", v.lateHFFlag);
    put(f, "HomesteadFlag", v.homesteadFlag);
    put(f, "FarmsteadFlag", v.farmsteadFlag);
    put(f, "LateHomesteadFlag", v.lateHomesteadFlag);
    put(f, "LateFarmsteadFlag", v.lateFarmsteadFlag);
    put(f, "AAFlag", v.aaFlag);
    put(f, "CTTaxYear", v.ctTaxYear.text());
    put(f, "CTMonths", v.ctMonths.text());
    put(f, "CTIntDate", db::dateParam(v.ctIntDate));
    put(f, "SCTaxYear", v.scTaxYear.text());
    put(f, "SCMonths", v.scMonths.text());
    put(f, "SCIntDate", db::dateParam(v.scIntDate));
}

// The two exclusion amount boxes with the names their refusals give the focus to.
std::array<std::pair<const QString*, const char*>, 2> exclusionAmountBoxes(const AdjustSheet& s)
{
    return {std::pair{&s.excFace, "txtExcFace"}, std::pair{&s.lateExcFace, "txtLateExcFace"}};
}

} // namespace

QString normalisedControl(const QString& typed)
{
    // The test trims but the return does not: text that is no number goes back with its spaces, so
    // callers that need a number have to test for one themselves, as checkAddition does before it
    // calls this.
    if (!isNumeric(typed.trimmed()))
        return typed;
    return FormatNumber(currencyValue(typed.trimmed()), QString::fromLatin1(mask::EightDigits));
}

// The order of the tests decides which message is seen when several boxes are wrong, because the
// first refusal ends the function: assessments, faces, oversized exclusion amounts, installments,
// interim terms, and last the exclusion amounts that are blank or no number.
std::optional<Refusal> checkAmounts(const AdjustSheet& s)
{
    // An assessment the bill cannot store is refused, never cut to the largest one.
    for (const auto& [assessed, box] : {std::pair{&s.assLand, "txtAssLand"}, std::pair{&s.assImpr, "txtAssImpr"}})
        if (!assessmentStorable(*assessed))
            return refusal(kAssessmentTooLargeText, kAdjustTitle, ui::Icon::None, box);
    // A blank face amount or installment is refused by the numeric checks
    // below, in their words and order.
    for (int face = 0; face < kFaceCount; ++face)
        if (const auto refused = AmountEntryRefusal(s.face[face], QStringLiteral("Amounts must be numeric")))
            return refusal(*refused, kAdjustTitle, ui::Icon::None, kFaceFields[face]);
    // Only a number that reads as numeric text but not as an amount, that is one too large, is
    // refused at this point. Blank text and text without a number fall through to the last loop of
    // this function.
    for (const auto& [excFace, box] : exclusionAmountBoxes(s))
        if (ParseNumericText(*excFace) && !ParseAmount(*excFace))
            return refusal(AmountTooLargeText(), kAdjustTitle, ui::Icon::None, box);

    const QString negative = QStringLiteral(
        "Installment Amounts cannot be less than zero. If an installment payment has already been received, "
        "you may have to void that receipt first before adjusting this tax bill.");
    // The township installments are tested completely before the school ones. Within a frame all
    // three boxes must be numeric before any is tested for its sign, so a third box holding
    // letters is reported ahead of a negative first box.
    for (const bool late : {false, true}) {
        const auto& payments = late ? s.latePayment : s.payment;
        for (int i = 0; i < 3; ++i)
            if (const auto refused = AmountEntryRefusal(payments[i], QStringLiteral("Installment Amounts must be numeric")))
                return refusal(*refused, kAdjustTitle, ui::Icon::None,
                               QStringLiteral("txt%1Payment%2").arg(late ? "Late" : "").arg(i + 1));
        // currencyValue reads unreadable text as zero, which would pass this comparison. The
        // numeric loop just before it is what makes the sign test meaningful.
        for (int i = 0; i < 3; ++i)
            if (currencyValue(payments[i]) < Money{})
                return refusal(negative, kAdjustTitle, ui::Icon::Warning);
    }

    if (auto r = checkInterimPairs({s.ctIntDate, s.ctMonths, s.ctTaxYear}, {s.scIntDate, s.scMonths, s.scTaxYear}))
        return r;

    // An exclusion amount is never stored as 0 for one that is blank (it could
    // not be worked out) or holds no number ("1,5"). These come after the
    // checks above, whose words they leave as they were.
    for (const auto& [excFace, box] : exclusionAmountBoxes(s)) {
        // Blank is tested ahead of the numeric test so that it gets the text explaining why the
        // box is empty, and not the one about numbers.
        if (blank(*excFace))
            return refusal(kBlankAmountText, kAdjustTitle, ui::Icon::None, box);
        if (const auto refused = AmountEntryRefusal(*excFace, kExclusionAmountNotNumericText))
            return refusal(*refused, kAdjustTitle, ui::Icon::None, box);
    }
    return std::nullopt;
}

std::optional<Refusal> checkInterimPairs(const InterimEntry& countyMunicipal, const InterimEntry& school)
{
    // The county and municipal terms are judged before the school ones, so with both wrong the
    // county message appears. The same wording serves both frames through who.
    for (const bool late : {false, true}) {
        const InterimEntry& i = late ? school : countyMunicipal;
        const QString who = late ? QStringLiteral("School") : QStringLiteral("County");
        // Three blank boxes mean the bill is not an interim one for this frame, and nothing more
        // is asked. As soon as one is filled, even the months alone, the date and the tax year are
        // both required; the value of the months is not looked at here.
        if (blank(i.date) && blank(i.months) && blank(i.taxYear))
            continue;
        if (blank(i.date) || blank(i.taxYear))
            return refusal(who + QStringLiteral(" Interim Date and Tax Year must all be specified in order to record an interim tax."),
                           kAdjustTitle, ui::Icon::Warning);
        const std::optional<QDate> date = ParseDate(i.date);
        if (!date)
            return refusal(QStringLiteral("Invalid %1 Interim Date.").arg(who), kAdjustTitle, ui::Icon::Warning);
        if (const auto refused = interimDateRefusal(*date, who, Clock::today()))
            return refusal(*refused, kAdjustTitle, ui::Icon::Warning, late ? QStringLiteral("txtSCIntDate") : QStringLiteral("txtCTIntDate"));
    }
    return std::nullopt;
}

std::optional<Refusal> checkInstallmentTotals(const AdjustSheet& s)
{
    const QString enter = QStringLiteral("Enter Amounts");
    for (const bool late : {false, true}) {
        const auto& payments = late ? s.latePayment : s.payment;
        const bool notApplicable = late ? s.noLateInstallments : s.noInstallments;
        const QString focus = late ? QStringLiteral("txtSchool") : QStringLiteral("txtTwp");
        const Money sum = currencyValue(payments[0]) + currencyValue(payments[1]) + currencyValue(payments[2]);
        if (notApplicable) {
            // Each payment is tested alone and not the sum, so that amounts which cancel out, such
            // as 5 and -5, do not pass for zero.
            for (const QString& p : payments)
                if (!currencyValue(p).isZero())
                    return refusal(QStringLiteral("Payment Amounts must be Zero."), enter, ui::Icon::Warning, focus);
        } else if (sum != currencyValue(late ? s.sTotal : s.tTotal)) {
            return refusal(late ? QStringLiteral("Payment Amounts must equal Total School Amount.")
                                : QStringLiteral("Payment Amounts must equal Total Twp Amount."),
                           enter, ui::Icon::Warning, focus);
        }
    }
    return std::nullopt;
}

std::optional<Refusal> checkReason(const QString& reason)
{
    if (blank(reason))
        return refusal(QStringLiteral("Reason must be specified"), QStringLiteral("Enter Reason"), ui::Icon::Warning,
                       QStringLiteral("txtReason"));
    return std::nullopt;
}

QString landUseDescription(const QString& code)
{
    const auto row = db::selectOne(QStringLiteral("SELECT Desc1 FROM tbl_LandUse WHERE LandUse = ?"), {code});
    return row ? row->text("Desc1") : QString();
}

AcceptValues prepareAccept(const AdjustEntry& e, const AdjustRates& r)
{
    const AdjustSheet& s = e.sheet;
    AcceptValues v;
    // A typed year wins. Without one, only the side the bill belongs to gets a default: a county
    // bill takes the county's tax year and leaves the school year empty, and a school bill does
    // the reverse with the district's year.
    v.ctTaxYear = !blank(s.ctTaxYear) ? s.ctTaxYear : e.countyBill ? r.countyTaxYear : QString();
    v.scTaxYear = !blank(s.scTaxYear) ? s.scTaxYear : !e.countyBill ? r.districtTaxYear : QString();
    // Kept from their first character, so that " .5" is kept as ".5", not " .".
    v.ctMonths = s.ctMonths.trimmed();
    v.scMonths = s.scMonths.trimmed();
    // Text that is no date leaves an invalid QDate, the same as a blank box, and adjustmentDate
    // then passes over it. checkInterimPairs has to refuse such text earlier, or the bill would be
    // stored as if it were not an interim one.
    if (!blank(s.ctIntDate))
        v.ctIntDate = ParseDate(s.ctIntDate).value_or(QDate());
    if (!blank(s.scIntDate))
        v.scIntDate = ParseDate(s.scIntDate).value_or(QDate());
    v.landUseDesc = landUseDescription(e.landUse);
    // The tick alone sets the "A"; the "H" and "F" also need an amount above zero. With the box
    // ticked, 12000 for the homestead and 0 for the farmstead, the three flags become "A", "H" and
    // a blank. Without the tick all three stay blank, whatever the amounts say.
    if (s.hfFlag) {
        v.hfFlag = "A";
        if (wholeValue(s.hsExclusion) > 0)
            v.homesteadFlag = "H";
        if (wholeValue(s.fsExclusion) > 0)
            v.farmsteadFlag = "F";
    }
    if (s.lateHFFlag) {
        v.lateHFFlag = "A";
        if (wholeValue(s.lateHSExclusion) > 0)
            v.lateHomesteadFlag = "H";
        if (wholeValue(s.lateFSExclusion) > 0)
            v.lateFarmsteadFlag = "F";
    }
    if (e.aaFlag)
        v.aaFlag = "A";
    return v;
}

QDate adjustmentDate(const AcceptValues& v, const QDate& today)
{
    if (v.ctIntDate.isValid())
        return v.ctIntDate;
    if (v.scIntDate.isValid())
        return v.scIntDate;
    return today;
}

// Turns the sheet into the general list of column, body and amount, so that the rule itself exists
// once, in the overload below.
ChangeFlags changeFlags(const db::Row& current, const AdjustSheet& s)
{
    std::vector<FaceOnScreen> faces;
    for (int face = 0; face < kFaceCount; ++face)
        faces.push_back({QLatin1String(faceColumn(face)), faceBody(face), currencyValue(s.face[face])});
    return changeFlags(current, faces);
}

ChangeFlags changeFlags(const db::Row& current, const std::vector<FaceOnScreen>& faces)
{
    ChangeFlags flags;
    for (const FaceOnScreen& f : faces) {
        // One differing face is enough to flag its body, and a later equal face does not take the
        // flag back: if Twp is unchanged but S1Face went from 10.00 to 12.00, t is "A". The Null
        // test comes first so that a column without an amount is not compared at all.
        if (current.isNull(f.column) || current.money(f.column) == f.amount)
            continue;
        switch (f.body) {
        case Body::County: flags.c = "A"; break;
        case Body::Twp: flags.t = "A"; break;
        case Body::School: flags.s = "A"; break;
        }
    }
    return flags;
}

int recordAdjustment(const db::Row& master, const db::Row& current, const AdjustEntry& e, const AcceptValues& v,
                     const QDate& today, const RefundPaidRow* refund)
{
    // These three columns together pick the master row to flag. They are taken from the master and
    // not from the entry, because the screen's own number fields play no part in saying which bill
    // is adjusted.
    const db::Params key{master.text("BillNo"), master.text("SCBillNo"), master.text("Control")};
    const QString condition = QStringLiteral("BillNo = ? AND SCBillNo = ? AND Control = ?");

    // What the screen does not show is carried from the current version, so
    // that an exclusion's values, the situs parts and the other columns of
    // the billing data survive the adjustment.
    db::Fields f;
    // The order of the three layers decides what is stored: the current version's columns first,
    // the screen's values over them, and the identity, reason and flags last. Putting the carried
    // columns later would undo what was typed. A column the current row does not have is left out
    // of the insert altogether.
    for (const db::ColumnDef& col : db::findTable("TCAdjust")->columns)
        if (current.has(col.name))
            put(f, col.name, current.value(col.name));
    putScreen(f, e, v);
    const ChangeFlags flags = changeFlags(current, e.sheet);
    put(f, "Control", master.text("Control"));
    put(f, "BillNo", master.text("BillNo"));
    put(f, "SCBillNo", master.text("SCBillNo"));
    put(f, "AdjDate", db::dateParam(adjustmentDate(v, today)));
    put(f, "Reason", e.reason);
    put(f, "AdjFlag", "A");
    put(f, "CFlag", flags.c);
    put(f, "TFlag", flags.t);
    put(f, "SFlag", flags.s);
    put(f, "SCControl", current.text("SCControl"));

    db::Transaction tx;
    // The master's flag first, the version second: a flag without its row is
    // what the look-ups report as an interrupted adjustment.
    db::exec(QStringLiteral("UPDATE TCMaster SET AdjFlag = 'A' WHERE ") + condition, key);
    // The next number is one above the highest among the bill's versions, so versions 1 and 2 give
    // 3, and a bill without any gives 1 through the coalesce. It is read within the transaction
    // that inserts the row, and the versions are found by the condition rowsOfBill supplies, not
    // by the three-column key used for the master.
    const db::BillRows versions = db::rowsOfBill(master);
    const int adjNo = db::scalar(QStringLiteral("SELECT coalesce(max(AdjNo), 0) + 1 FROM TCAdjust WHERE ") + versions.where,
                                 versions.params).toInt();
    put(f, "AdjNo", adjNo);
    db::insert("TCAdjust", f);
    if (refund)
        insertRefundPaid(*refund);
    tx.commit();
    return adjNo;
}

// Changes its argument: on success e.billNo holds the number as stored, ready for recordAddition.
// The control number is tested in its eight-digit form, while e.control itself stays as it was
// passed in.
std::optional<Refusal> checkAddition(AdjustEntry& e)
{
    // A bill without a number, or with one that is taken, could never be
    // told apart at a look-up.
    if (auto r = checkNewBillNumber(e.billNo, e.countyBill, TaxKind::RealEstate))
        return r;
    if (!isNumeric(e.control))
        return refusal(QStringLiteral("Invalid control number"), QStringLiteral("Enter Control Number"), ui::Icon::Warning,
                       QStringLiteral("txtControl"));
    if (auto r = checkNewControlNumber(normalisedControl(e.control), TaxKind::RealEstate))
        return r;
    if (blank(e.name))
        return refusal(QStringLiteral("Name must be specified"), QStringLiteral("Enter Name"), ui::Icon::Warning,
                       QStringLiteral("txtName"));
    return std::nullopt;
}

std::optional<Refusal> checkNewBillNumber(QString& billNo, bool countyBill, TaxKind kind)
{
    if (blank(billNo))
        return refusal(QStringLiteral("Bill Number must be specified"), kAddTitle, ui::Icon::Warning, QStringLiteral("txtBillNo"));
    // The number is put in its stored form before the query, since the comparison is on text and a
    // number typed short would not match the padded one on file. The column searched depends on
    // the option, so the same number may exist once as a county bill and once as a school bill.
    billNo = BillNumberText(billNo.trimmed());
    const auto taken = db::selectOne(QStringLiteral("SELECT BillNo FROM %1 WHERE %2 = ?")
                                         .arg(db::masterTable(kind), countyBill ? "BillNo" : "SCBillNo"),
                                     {billNo});
    if (taken)
        return refusal(QStringLiteral("Bill Number Already Used - Choose another Bill Number"), kAdjustTitle,
                       ui::Icon::Warning, QStringLiteral("txtBillNo"));
    return std::nullopt;
}

std::optional<Refusal> checkNewControlNumber(const QString& control, TaxKind kind)
{
    // Taken as stored, or, for a number, in its other length (six or eight
    // digits): a number typed short is looked up in both, and the look-up
    // would find the other bill first.
    QStringList forms{control};
    // For "00001234" the leading zeros are taken off to leave "1234", and ControlNumberTexts
    // supplies the forms to try; those already listed are not added twice. A control number
    // containing anything but digits is searched for only as it stands.
    if (!control.isEmpty() && std::all_of(control.cbegin(), control.cend(), [](QChar c) { return c.isDigit(); })) {
        QString number = control;
        // Stops at one character, so a number of nothing but zeros becomes "0" and never an empty
        // text.
        while (number.size() > 1 && number.front() == QLatin1Char('0'))
            number.remove(0, 1);
        for (const QString& f : ControlNumberTexts(number))
            if (!forms.contains(f))
                forms << f;
    }
    db::Params params;
    // One placeholder is made for each form, in step with the parameters, so the IN list fits
    // however many forms there are and the values themselves stay bound.
    QStringList marks;
    for (const QString& f : forms) {
        params.push_back(f);
        marks << QStringLiteral("?");
    }
    const auto taken = db::selectOne(
        QStringLiteral("SELECT Control FROM %1 WHERE Control IN (%2)").arg(db::masterTable(kind), marks.join(QStringLiteral(", "))),
        params);
    if (taken)
        return refusal(QStringLiteral("Control Number Already Used - Choose another Control Number"), kAdjustTitle,
                       ui::Icon::Warning, QStringLiteral("txtControl"));
    return std::nullopt;
}

void tidyAddition(AdjustEntry& e)
{
    // Only a truly empty text is replaced; one that already holds spaces is kept. The name is not
    // in the list because checkAddition refuses a blank one.
    for (QString* t : {&e.map, &e.coOwner, &e.addr1, &e.addr2, &e.city, &e.state, &e.zipCode, &e.zipCode2, &e.desc1,
                       &e.desc2, &e.desc3, &e.situsDesc1, &e.deedBook, &e.deedPage, &e.landUse})
        if (t->isEmpty())
            *t = QStringLiteral(" ");
    if (e.acreage.isEmpty())
        e.acreage = QStringLiteral("0");
}

void recordAddition(const AdjustEntry& e, const AcceptValues& v, const AdjustRates& r,
                    const std::optional<db::Row>& copied, const QDate& today)
{
    // The screen has a single bill number box, but the table has two columns. The number goes into
    // the one the option chose and the other is built from an empty text; scControl follows the
    // same choice and is filled only for a school bill.
    const FixedText<6> billNo(e.countyBill ? e.billNo : QString());
    const FixedText<6> scBillNo(e.countyBill ? QString() : e.billNo);
    const QString scControl = e.countyBill ? QString() : e.control;

    ChangeFlags flags;
    for (int face = 0; face < kFaceCount; ++face) {
        // A new bill has no earlier version to compare with, so here a body is flagged when any of
        // its faces is above zero. changeFlags cannot serve, as it needs a current row.
        if (currencyValue(e.sheet.face[face]) <= Money{})
            continue;
        switch (faceBody(face)) {
        case Body::County: flags.c = "A"; break;
        case Body::Twp: flags.t = "A"; break;
        case Body::School: flags.s = "A"; break;
        }
    }

    // These are the columns the screen has no box for, filled so that the row is written with
    // definite values. Only the situs columns in the loop that follows can come from the copied
    // parcel; without one they are empty texts.
    db::Fields f{{"District", r.district}, {"Ward", r.ward}, {"Control", e.control},
                 {"BillNo", billNo.text()}, {"SCBillNo", scBillNo.text()}, {"Addr3", ""},
                 {"CGAssLand", 0}, {"AssMineral", 0}, {"MVLand", 0}, {"MVImpr", 0}, {"SitusDesc2", ""},
                 {"LotDimension1", 0}, {"LotDimension2", 0}, {"MobileHomeParkNumber", 0}, {"NumberOfTrailers", 0}};
    for (const char* c : {"SitusStreet", "SitusSuffix", "SitusDirection", "SitusStreetNumber", "SitusHouseNumber", "StreetName"})
        put(f, c, copied ? copied->text(c) : QString());
    for (const char* c : {"TrailerCode", "HouseNumber", "RearCode", "HalfCode", "PreDirection", "Suffix", "PostDirection",
                          "ApartmentNumber", "ComplexName", "StreetIDNumber", "CleanAndGreen"})
        put(f, c, QString());
    for (const char* c : {"HomesteadValue", "FarmsteadValue", "LateHomesteadValue", "LateFarmsteadValue"})
        put(f, c, 0);
    putScreen(f, e, v);
    // Flags that are not set are stored as one blank. AdjFlag is among them: an added bill starts
    // as not adjusted, and recordAdjustment is what later sets it to "A".
    for (const char* c : {"Pay1Flag", "Pay2Flag", "Pay3Flag", "LatePay1Flag", "LatePay2Flag", "LatePay3Flag",
                          "Defaulted", "SecondNotice", "BankFlag", "Exempt", "TaxClaimFlag", "AdjFlag", "CAddrFlag",
                          "CPayFlag", "TPayFlag", "SPayFlag", "Taxable", "StLtFlag", "StLtPaidFlag", "TwpPaidFlag"})
        put(f, c, QStringLiteral(" "));
    put(f, "SCControl", scControl);

    // The second row keeps the reason, the date, the flags and the interim terms, but no amounts.
    // It repeats the same control and bill numbers as the master row, and both inserts share one
    // transaction so that neither exists without the other.
    const db::Fields adds{{"Control", e.control}, {"BillNo", billNo.text()}, {"SCBillNo", scBillNo.text()},
                          {"AdjDate", db::dateParam(adjustmentDate(v, today))}, {"Reason", e.reason},
                          {"CFlag", flags.c}, {"TFlag", flags.t}, {"SFlag", flags.s},
                          {"CTTaxYear", v.ctTaxYear.text()}, {"CTIntDate", db::dateParam(v.ctIntDate)},
                          {"SCTaxYear", v.scTaxYear.text()}, {"SCIntDate", db::dateParam(v.scIntDate)},
                          {"SCControl", scControl}};

    db::Transaction tx;
    db::insert("TCMaster", f);
    db::insert("TCAdds", adds);
    tx.commit();
}

} // namespace taxbill

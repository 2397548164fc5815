/*
 * Finds per capita bills, works out their amounts and stores adjustments and added bills. The
 * look-ups gather the master row with its versions and next numbers, and ComputeDiscountPenalty
 * turns the typed faces into discount and penalty amounts using the percentages of AdjustRates. To
 * store a change, the entry goes through the checks first, because prepareAccept turns a date it
 * cannot parse into an empty one without a word; then recordAdjustment or recordAddition writes it
 * in one transaction. Taxes sit in arrays ordered as kTaxColumns, so one column number selects a
 * tax's face, rate, body, box and message.
 */
#include "percapita/PCAdjust.h"

#include "taxbill/StoredRates.h"

#include "core/Clock.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/Rounding.h"
#include "db/CurrentValues.h"
#include "percapita/PCNames.h"
#include "taxbill/AdjustTaxes.h"
#include "taxbill/BillLookup.h"

namespace pc {

namespace {

bool blank(const QString& t) { return t.trimmed().isEmpty(); }

// The box that gets the focus when an amount is refused, by tax column. The order has to follow
// kTaxColumns, or the focus would land on another tax's box.
constexpr const char* kBoxes[kTaxColumnCount] = {"txtCPerCapita", "txtCOccupation", "txtTPerCapita", "txtTPerCapita2",
                                                 "txtTOccupation", "txtSPerCapita", "txtSOccupation"};
// The start of the refusal text, in the same column order: column 0 gives "County Per Capita
// Amounts must be numeric".
constexpr const char* kWho[kTaxColumnCount] = {"County Per Capita", "County Occupation", "Township/Borough/City Per Capita",
                                               "Township/Borough/City Per Capita 2", "Township/Borough/City Occupation",
                                               "School Per Capita", "School Occupation"};

taxbill::Refusal refusal(const char* text, const char* title, ui::Icon icon, const char* focus = "")
{
    return {QLatin1String(text), QLatin1String(title), icon, QLatin1String(focus)};
}

} // namespace

// --- Rates ---------------------------------------------------------------------------------

double AdjustRates::discPct(int column) const
{
    // The column serves only to find its body; taxes of one body share a percentage.
    switch (kTaxColumns[size_t(column)].body) {
    case Body::County: return countyDiscPct;
    case Body::Twp: return twpDiscPct;
    case Body::School: return schoolDiscPct;
    }
    return 0;
}

double AdjustRates::penPct(int column) const
{
    switch (kTaxColumns[size_t(column)].body) {
    case Body::County: return countyPenPct;
    case Body::Twp: return twpPenPct;
    case Body::School: return schoolPenPct;
    }
    return 0;
}

Money AdjustRates::yearlyAmount(int column) const { return taxbill::heldAmount(Money::fromDouble(yearly[size_t(column)])); }

// A body's taxes are read as one unbroken run of columns: one starting at 2 with three columns has
// 2, 3 and 4 looked at. A single levied column is enough.
bool AdjustRates::taxed(Body b) const
{
    for (int c = firstColumn(b); c < firstColumn(b) + columnCount(b); ++c)
        if (levied(c))
            return true;
    return false;
}

bool AdjustRates::schoolBillsOut(const QDate& today) const
{
    // An invalid date and January 1, 1900 both count as no mailing date. A mailing date equal to
    // today already counts as out.
    return lateMailDate.isValid() && lateMailDate != QDate(1900, 1, 1) && lateMailDate <= today;
}

AdjustRates AdjustRates::from(const taxbill::AdjustRates& r)
{
    AdjustRates a;
    a.district = r.district;
    a.ward = r.ward;
    a.countyTaxYear = r.countyTaxYear;
    a.districtTaxYear = r.districtTaxYear;
    const db::Row& county = r.countyMillRow;
    const db::Row& mill = r.districtMillRow;
    // County taxes take their yearly amount from the county's row, all others from the district's.
    for (size_t c = 0; c < kTaxColumns.size(); ++c)
        a.yearly[c] = (kTaxColumns[c].body == Body::County ? county : mill).number(QLatin1String(kTaxColumns[c].rate));
    // PCSD and PCSP are read from both rows: in the county's row they are the county's
    // percentages, in the district's the school's. The county's are made whole numbers, while the
    // township's and school's keep their fractions.
    a.countyDiscPct = int(ToWholeNumber(county.number("PCSD")));
    a.countyPenPct = int(ToWholeNumber(county.number("PCSP")));
    a.twpDiscPct = mill.number("PCTD");
    a.twpPenPct = mill.number("PCTP");
    a.schoolDiscPct = mill.number("PCSD");
    a.schoolPenPct = mill.number("PCSP");
    a.lateMailDate = r.lateMailDate;
    a.btFlag = r.btFlag;
    a.twpboroRow = r.twpboroRow;
    a.rateRefusal = r.rateRefusal();
    return a;
}

std::optional<AdjustRates> AdjustRates::load(QString* missing)
{
    if (auto r = taxbill::AdjustRates::load(missing))
        return from(*r);
    return std::nullopt;
}

// --- Amounts -------------------------------------------------------------------------------

QString amountText(Money m) { return taxbill::moneyText(m); }

void ShowTotals(Sheet& s, bool workedOut)
{
    // The totals are built from the texts in the boxes, each with its body, so the faces have to
    // be up to date before this is called.
    std::vector<taxbill::FaceText> faces;
    for (size_t c = 0; c < kTaxColumnCount; ++c)
        faces.push_back({kTaxColumns[c].body, s.face[c]});
    const taxbill::TotalTexts shown = taxbill::shownTotals(faces, workedOut);
    s.cTotal = shown.county;
    s.tTotal = shown.twp;
    s.sTotal = shown.school;
    s.total = shown.total;
}

void ComputeDiscountPenalty(Sheet& s, Versions& v, const AdjustRates& r)
{
    for (int c = 0; c < kTaxColumnCount; ++c) {
        // An amount that cannot be held keeps its text, for ACCEPT to refuse; it never shows as $.00.
        const std::optional<Money> typed = ParseAmount(s.face[size_t(c)]);
        const bool number = typed.has_value();
        // An amount that cannot be read enters the products below as zero.
        const Money face = typed.value_or(Money{});
        if (number)
            s.face[size_t(c)] = amountText(face);
        // The county's product is taken as currency first; the others stay in
        // floating point. One beyond what a column holds stops the procedure.
        const bool county = kTaxColumns[size_t(c)].body == Body::County;
        v.disc[size_t(c)] = taxbill::heldAmount(county ? taxbill::countyDiscounted(face, r.discPct(c)) : taxbill::discounted(face, r.discPct(c)));
        v.pen[size_t(c)] = taxbill::heldAmount(county ? taxbill::countyWithPenalty(face, r.penPct(c)) : taxbill::withPenalty(face, r.penPct(c)));
    }
    // This comes after the loop because the totals read the face texts the loop has just
    // rewritten.
    ShowTotals(s);
}

// The column has to be a valid index of kWho; checkAccept passes the ones it loops over.
QString notNumericText(int column)
{
    return QLatin1String(kWho[column]) + QStringLiteral(" Amounts must be numeric");
}

// --- Lookup --------------------------------------------------------------------------------

BillHistory historyOf(db::Row master)
{
    BillHistory h;
    h.outcome = BillHistory::Outcome::Found;
    h.master = std::move(master);
    // Case and surrounding blanks do not matter, so "a " counts as adjusted.
    h.adjusted = h.master.text("AdjFlag").trimmed().toUpper() == QStringLiteral("A");
    h.readdressed = h.master.text("CAddrFlag").trimmed().toUpper() == QStringLiteral("A");
    // The versions of this bill only: its control number with its own bill numbers.
    const db::BillRows rows = db::rowsOfBill(h.master);
    if (h.adjusted) {
        h.adjustments = db::select(QStringLiteral("SELECT * FROM PCAdjust WHERE %1 ORDER BY AdjNo").arg(rows.where), rows.params);
        // The flag promises at least one version, so none at all marks the history as incomplete.
        // Otherwise the ordering puts the highest number last, and a last AdjNo of 3 makes the
        // next one 4.
        if (h.adjustments.empty())
            h.outcome = BillHistory::Outcome::IncompleteAdjustment;
        else
            h.nextAdjNo = int(h.adjustments.back().integer("AdjNo")) + 1;
    }
    if (h.readdressed) {
        h.addresses = db::select(QStringLiteral("SELECT * FROM PCAddress WHERE %1 ORDER BY AddrID").arg(rows.where), rows.params);
        // An incomplete adjustment found above keeps its outcome, even when the address rows are
        // missing too.
        if (h.addresses.empty() && h.outcome == BillHistory::Outcome::Found)
            h.outcome = BillHistory::Outcome::IncompleteAddress;
        else if (!h.addresses.empty())
            h.nextAddrId = int(h.addresses.back().integer("AddrID")) + 1;
    }
    return h;
}

BillHistory findBill(const QString& billNo, bool schoolBill, const std::optional<QString>& control)
{
    if (auto master = taxbill::masterByBillNumber(billNo, schoolBill, control, TaxKind::PerCapita))
        return historyOf(std::move(*master));
    // No master row gives a default BillHistory; the outcome Found is set only in historyOf.
    return {};
}

BillHistory findBillByControl(const QString& typed)
{
    // The typed number is tried in each form ControlNumberTexts offers, and the first form with a
    // master row ends the search.
    for (const QString& control : ControlNumberTexts(typed))
        if (auto master = db::selectOne(QStringLiteral("SELECT * FROM PCMaster WHERE Control = ?"), {control}))
            return historyOf(std::move(*master));
    return {};
}

// --- ACCEPT --------------------------------------------------------------------------------

std::optional<taxbill::Refusal> checkAccept(const AdjustEntry& e)
{
    // The checks run in a fixed order and the first refusal is returned, so the collector sees one
    // message at a time.
    if (auto r = taxbill::checkReason(e.reason))
        return r;
    // The status code, and a birth date that can be read, are asked for only when a bill is added.
    if (e.adding) {
        if (blank(e.occuCode))
            return refusal("Occupation Status Code must be specified.", "Enter Status Code", ui::Icon::Warning, "cboOccuCode");
        if (!blank(e.birthdate) && !ParseDate(e.birthdate))
            return refusal("Birthdate must be a valid date", "Enter Birthdate", ui::Icon::Warning, "txtBirthdate");
    }
    // A birth date is stored from either action: none lies ahead.
    if (const std::optional<QDate> born = blank(e.birthdate) ? std::nullopt : ParseDate(e.birthdate); born && *born > Clock::today())
        return refusal("Birthdate cannot be after today", "Enter Birthdate", ui::Icon::Warning, "txtBirthdate");
    if (auto r = taxbill::checkInterimPairs({e.ctIntDate, {}, e.ctTaxYear}, {e.scIntDate, {}, e.scTaxYear}))
        return r;
    // Every column is tested, in order, and the refusal names the box of the first one that fails.
    for (int c = 0; c < kTaxColumnCount; ++c)
        if (const auto refused = AmountEntryRefusal(e.sheet.face[size_t(c)], notNumericText(c)))
            return taxbill::Refusal{*refused, kAdjustTitle, ui::Icon::None, QLatin1String(kBoxes[c])};
    return std::nullopt;
}

std::optional<taxbill::Refusal> checkAddition(AdjustEntry& e)
{
    if (auto r = taxbill::checkNewBillNumber(e.billNo, e.countyBill, TaxKind::PerCapita))
        return r;
    // A bill added without a control number carries the placeholder of
    // every such bill; only a number the collector gave must be free.
    if (!blank(e.control))
        if (auto r = taxbill::checkNewControlNumber(addedControl(e.control), TaxKind::PerCapita))
            return r;
    // A name made only of blanks is refused as well, since blank() trims. The focus goes to the
    // prefix, the first of the parts tidyAddition composes the name from.
    if (blank(e.name))
        return refusal("Name must be specified", "Enter Name", ui::Icon::Warning, "txtPrefix");
    return std::nullopt;
}

AcceptValues prepareAccept(const AdjustEntry& e, const AdjustRates& r)
{
    AcceptValues v;
    // A tax year left blank falls back to that of the rates, the county's and the district's each
    // on its own.
    v.ctTaxYear = blank(e.ctTaxYear) ? r.countyTaxYear : e.ctTaxYear;
    v.scTaxYear = blank(e.scTaxYear) ? r.districtTaxYear : e.scTaxYear;
    // A blank date stays an invalid QDate, which screenFields and putInterim deal with
    // differently.
    if (!blank(e.ctIntDate))
        v.ctIntDate = ParseDate(e.ctIntDate).value_or(QDate());
    if (!blank(e.scIntDate))
        v.scIntDate = ParseDate(e.scIntDate).value_or(QDate());
    if (!blank(e.birthdate))
        v.birthdate = ParseDate(e.birthdate).value_or(QDate());
    return v;
}

taxbill::ChangeFlags changeFlags(const db::Row& current, const AdjustEntry& e, const std::array<bool, kBodyCount>& levied)
{
    std::vector<taxbill::FaceOnScreen> faces;
    for (size_t c = 0; c < kTaxColumnCount; ++c)
        faces.push_back({QLatin1String(kTaxColumns[c].face), kTaxColumns[c].body, taxbill::currencyValue(e.sheet.face[c])});
    // The shared comparison sets the flags from the faces that differ from the given row; an
    // exoneration then only adds to them and takes none away.
    taxbill::ChangeFlags f = taxbill::changeFlags(current, faces);
    if (e.exoneration) {
        // A body whose boxes the window hides (it levies no tax) stays ticked;
        // it is exonerated only where it levies something on the bill.
        if (e.bodies[0] && levied[0])
            f.c = "A";
        if (e.bodies[1] && levied[1])
            f.t = "A";
        if (e.bodies[2] && levied[2])
            f.s = "A";
    }
    return f;
}

// An added bill has no earlier amounts to compare with, so a face above zero flags its body. With
// 5.00 in a county column and zero elsewhere, only the county's flag becomes "A".
taxbill::ChangeFlags additionFlags(const AdjustEntry& e)
{
    taxbill::ChangeFlags f;
    for (size_t c = 0; c < kTaxColumnCount; ++c) {
        if (taxbill::currencyValue(e.sheet.face[c]) <= Money{})
            continue;
        switch (kTaxColumns[c].body) {
        case Body::County: f.c = "A"; break;
        case Body::Twp: f.t = "A"; break;
        case Body::School: f.s = "A"; break;
        }
    }
    return f;
}

namespace {

// The screen's values that a version and an added bill both store.
db::Fields screenFields(const AdjustEntry& e, const AcceptValues& v)
{
    db::Fields f{{"Name", e.name}, {"Prefix", e.prefix}, {"LName", e.lName}, {"FName", e.fName}, {"MName", e.mName},
                 {"Suffix", e.suffix}, {"Relationship", e.relationship}, {"Addr1", e.addr1}, {"Addr2", e.addr2},
                 {"StreetNumber", e.streetNumber}, {"StreetName", e.streetName}, {"City", e.city}, {"State", e.state},
                 {"ZipCode", e.zipCode}, {"ZipCode2", e.zipCode2}, {"OccuCode", e.occuCode}, {"OccuDesc", e.occuDesc},
                 {"OccuValue", e.occuValue}};
    // This has to run while the list holds nothing but texts: the birth date and amounts added
    // below would otherwise be turned into text too.
    for (auto& [name, value] : f)
        value = db::textParam(value.toString());
    // Without a valid birth date the column is left out of the statement altogether.
    if (v.birthdate.isValid())
        f.emplace_back("Birthdate", db::dateParam(v.birthdate));
    for (size_t c = 0; c < kTaxColumnCount; ++c) {
        const QString col = QLatin1String(kTaxColumns[c].face);
        // Each tax fills three columns: the face under its own name, the discounted amount under
        // that name with D in front and the one with penalty under P.
        f.emplace_back(col, taxbill::currencyValue(e.sheet.face[c]).toVariant());
        f.emplace_back("D" + col, e.versions.disc[c].toVariant());
        f.emplace_back("P" + col, e.versions.pen[c].toVariant());
    }
    return f;
}

// Unlike the birth date, the interim dates are put in even when they are invalid, so both columns
// are always named.
void putInterim(db::Fields& f, const AcceptValues& v)
{
    db::put(f, "CTTaxYear", v.ctTaxYear.text());
    db::put(f, "CTIntDate", db::dateParam(v.ctIntDate));
    db::put(f, "SCTaxYear", v.scTaxYear.text());
    db::put(f, "SCIntDate", db::dateParam(v.scIntDate));
}

} // namespace

int recordAdjustment(const db::Row& master, const db::Row& current, const AdjustEntry& e, const AcceptValues& v,
                     const QDate& today, const taxbill::RefundPaidRow* refund)
{
    const db::Params key{master.text("BillNo"), master.text("SCBillNo"), master.text("Control")};
    db::Fields f{{"Control", key[2]}, {"BillNo", key[0]}, {"SCBillNo", key[1]}};
    for (auto& field : screenFields(e, v))
        f.push_back(field);
    // The faces are compared with the row given as current, while the bodies that can be
    // exonerated come from the master.
    const taxbill::ChangeFlags flags = changeFlags(current, e, leviedBodies(master));
    db::put(f, "AdjDate", db::dateParam(today));
    db::put(f, "Reason", db::textParam(e.reason));
    db::put(f, "AdjFlag", "A");
    putInterim(f, v);
    db::put(f, "CFlag", flags.c);
    db::put(f, "TFlag", flags.t);
    db::put(f, "SFlag", flags.s);
    db::put(f, "ExonFlag", e.exoneration ? "E" : " ");

    db::Transaction tx;
    // The master's flag first, the version second: a flag without its row is
    // what the look-ups report as an interrupted adjustment.
    if (db::exec(QStringLiteral("UPDATE PCMaster SET AdjFlag = 'A' WHERE BillNo = ? AND SCBillNo = ? AND Control = ?"), key) < 1)
        throw db::Error(QStringLiteral("The bill is no longer on file."));
    const db::BillRows versions = db::rowsOfBill(master);
    // The number is read inside the transaction, from the highest one stored for this bill;
    // coalesce makes the first adjustment 1. It joins the fields last, as everything else was
    // ready before the transaction began.
    const int adjNo = db::scalar(QStringLiteral("SELECT coalesce(max(AdjNo), 0) + 1 FROM PCAdjust WHERE ") + versions.where,
                                 versions.params).toInt();
    db::put(f, "AdjNo", adjNo);
    db::insert("PCAdjust", f);
    // The refund is written before the commit, so it is stored together with the adjustment it
    // belongs to.
    if (refund)
        taxbill::insertRefundPaid(*refund);
    tx.commit();
    return adjNo;
}

QString addedControl(const QString& typed)
{
    // Bills added without a control number all share this text, so it identifies no single bill;
    // checkAddition skips its test for a free number in that case.
    if (blank(typed))
        return QStringLiteral("00000000");
    return taxbill::normalisedControl(typed);
}

void tidyAddition(AdjustEntry& e)
{
    // Empty texts become a single blank before the name and address are composed, so a missing
    // middle name enters composedName as a blank. What the loop puts into name and addr2 is
    // replaced just below.
    for (QString* t : {&e.name, &e.prefix, &e.fName, &e.lName, &e.mName, &e.suffix, &e.relationship, &e.addr1, &e.addr2,
                       &e.streetNumber, &e.streetName, &e.city, &e.state, &e.zipCode, &e.zipCode2, &e.occuCode, &e.occuDesc})
        if (t->isEmpty())
            *t = QStringLiteral(" ");
    // The composed texts follow their parts, blanks and all.
    e.name = composedName({e.prefix, e.fName, e.mName, e.lName, e.suffix});
    e.addr2 = printAddress({e.streetNumber, e.streetName});
    // A value of blanks only becomes "0" as well, not just an empty one.
    if (blank(e.occuValue))
        e.occuValue = QStringLiteral("0");
}

void recordAddition(const AdjustEntry& e, const AcceptValues& v, const AdjustRates& r, const QDate& today)
{
    // The number goes into one of the two fields and the other is built from an empty text,
    // depending on whether this is a county bill.
    const FixedText<6> billNo(e.countyBill ? e.billNo : QString());
    const FixedText<6> scBillNo(e.countyBill ? QString() : e.billNo);
    const QString control = addedControl(e.control);
    const taxbill::ChangeFlags flags = additionFlags(e);

    db::Fields master{{"District", r.district}, {"Ward", r.ward}, {"Control", control}, {"BillNo", billNo.text()},
                      {"SCBillNo", scBillNo.text()}};
    for (auto& field : screenFields(e, v))
        master.push_back(field);
    // A new bill starts with a blank in each of these flags; AdjFlag must not be "A", or historyOf
    // would expect a PCAdjust row.
    for (const char* c : {"AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "CAddrFlag", "BankFlag", "SecondNotice", "Exempt"})
        master.emplace_back(QLatin1String(c), QStringLiteral(" "));
    putInterim(master, v);

    // This row carries the bill's numbers, the reason, the body flags and the interim values; the
    // names and amounts go into PCMaster alone.
    db::Fields adds{{"Control", control}, {"BillNo", billNo.text()}, {"SCBillNo", scBillNo.text()},
                    {"AdjDate", db::dateParam(today)}, {"Reason", db::textParam(e.reason)},
                    {"CFlag", flags.c}, {"TFlag", flags.t}, {"SFlag", flags.s}};
    putInterim(adds, v);

    // Both rows carry the same control and bill numbers and are committed together, so the bill
    // and the record of its addition belong to one step.
    db::Transaction tx;
    db::insert("PCMaster", master);
    db::insert("PCAdds", adds);
    tx.commit();
}

} // namespace pc

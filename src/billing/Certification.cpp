/*
 * Gathers, checks, lays out and records the data of a lien certification letter.
 * CertificationSetup::load reads the installation's rows, and lookUpCertifiedBill brings a bill
 * together with the sums its receipts paid. certificationCalendars works out the period ends from
 * both, and certificationTable turns all three into an ordered list of heads, tax lines and blanks
 * that a printer can walk without further queries. The typed fields go through
 * checkCertificationEntries, which yields the amounts and date that a CertificationRecord holds.
 * The functions share no state but the database, and those that can lack data return nullopt
 * instead of a partial result.
 */
#include "billing/Certification.h"

#include "core/Clock.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/Procedures.h"
#include "taxbill/BillLookup.h"
#include "taxbill/DateRules.h"
#include "taxbill/TaxColumns.h"

#include <limits>

namespace billing {

namespace {

// Each name stands for three receipt columns, as County does for County, DCounty and PCounty. The
// array is sized by kTaxColumnCount, so a name missing here would leave a null entry and put an
// empty column name into the query of paidSums.
const char* const kFaces[taxbill::kTaxColumnCount] = {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face",
                                                      "S3Face", "S4Face", "S5Face", "School", "Sch1Face"};
const char* const kInstallments[12] = {"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3",
                                       "LatePayment1", "LatePayment2", "LatePayment3",
                                       "LatePenPayment1", "LatePenPayment2", "LatePenPayment3"};

QString tableDollars(Money m) { return FormatNumber(m, QLatin1String(mask::RefundDollars)); }
QString fieldDollars(Money m) { return FormatNumber(m, QLatin1String(mask::FieldDollars)); }

// The municipality's word in the table's labels: "T" township, "B" borough, any other a city.
QString municipalLabel(const QString& btFlag, const char* township, const char* borough, const char* city)
{
    return QLatin1String(btFlag == QStringLiteral("T") ? township : btFlag == QStringLiteral("B") ? borough : city);
}

} // namespace

std::optional<CertificationSetup> CertificationSetup::load(QString* missing)
{
    // Lets each missing row end the load in one statement; the reason is written only when the
    // caller passed a place for it.
    auto fail = [&](const QString& what) -> std::optional<CertificationSetup> {
        if (missing)
            *missing = what;
        return std::nullopt;
    };
    CertificationSetup s;
    const auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (!district)
        return fail(QStringLiteral("The district of this installation is not on file."));
    s.district = *district;
    const QString d = s.district.text("District"), w = s.district.text("Ward");
    const auto twp = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {d, w});
    if (!twp)
        return fail(QStringLiteral("The municipality of this installation's district is not on file."));
    s.twpboro = *twp;
    // The table holds a row per tax year, and the descending order puts the newest year first.
    const auto mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ? ORDER BY TaxYear DESC"), {d, w});
    if (!mill)
        return fail(QStringLiteral("The millage file has no row for this installation's district."));
    s.districtMill = *mill;
    // The county's rows are optional, unlike the three above: without them the names stay empty
    // and the load still succeeds.
    if (const auto county = db::selectOne(QStringLiteral("SELECT S1TaxName FROM Millfile WHERE District = '00' AND Ward = '0' "
                                                         "ORDER BY TaxYear DESC")))
        s.countySpecialName = ProperCase(county->text("S1TaxName"));
    if (const auto spec = db::selectOne(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = '00' AND Ward = '0' ORDER BY TaxKey")))
        s.specialTaxNames[0] = ProperCase(spec->text("Desc1"));
    const auto specials = db::select(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                                     {s.twpboro.text("District"), s.twpboro.text("Ward")});
    // Slot 0 belongs to the county, so row i goes to slot i + 1 and six rows fill slots 1 to 6.
    // The limit of 6 keeps a seventh row from being written past the end of the array.
    for (size_t i = 0; i < specials.size() && i < 6; ++i)
        s.specialTaxNames[i + 1] = ProperCase(specials[i].text("Desc1"));
    return s;
}

Money PaidSums::operator[](const QString& sumName) const
{
    // Uses find so that reading never adds an entry. A sum name that was never added reads as
    // zero, so a misspelt name shows up as nothing paid, not as an error.
    const auto it = m_sums.find(sumName);
    return it == m_sums.end() ? Money() : it->second;
}

PaidSums paidSums(const QString& control)
{
    // One list serves both the SELECT and the summing loop, so every column read is also summed:
    // 11 faces times 3, plus 12 installments, make 45 columns.
    QStringList columns;
    for (const char* f : kFaces)
        columns << QLatin1String(f) << QStringLiteral("D") + QLatin1String(f) << QStringLiteral("P") + QLatin1String(f);
    for (const char* i : kInstallments)
        columns << QLatin1String(i);
    PaidSums sums;
    // Summed here, as Money, so every cent adds up exactly on every database.
    for (const db::Row& r : db::select(QStringLiteral("SELECT %1 FROM TCReceipt WHERE Control = ? AND VDate IS NULL").arg(columns.join(", ")),
                                       {control}))
        for (const QString& c : columns)
            sums.add(QStringLiteral("T") + c, r.money(c));
    return sums;
}

CertifiedBill lookUpCertifiedBill(const QString& billNo, bool schoolBill, const std::optional<QString>& control)
{
    const taxbill::FoundBill f = taxbill::findBill(billNo, schoolBill, control);
    CertifiedBill found;
    // Copied before the switch, so the caller sees it for every outcome. The rows and the paid
    // sums are filled only when a bill is found.
    found.integrity = f.integrity;
    switch (f.outcome) {
    case taxbill::FoundBill::Outcome::NotOnFile: return found;
    case taxbill::FoundBill::Outcome::IntegrityError: found.outcome = CertifiedBill::Outcome::IntegrityError; return found;
    case taxbill::FoundBill::Outcome::Found: break;
    }
    found.outcome = CertifiedBill::Outcome::Found;
    found.master = f.master;
    found.bill = f.version;
    found.owner = f.address;
    found.paid = paidSums(found.master.text("Control"));
    return found;
}

std::optional<qint32> nextCertificationNumber()
{
    const QVariant largest = db::scalar(QStringLiteral("SELECT max(CertNo) FROM TCCertification"));
    // max() over an empty table gives Null, which is how the first certification is recognised.
    if (largest.isNull() || !largest.isValid())
        return 1;
    const qint64 n = largest.toLongLong();
    // Tested in 64 bits before adding, because the sum must still fit the qint32 returned: 41
    // gives 42, while 2147483647 has no successor and gives nullopt.
    if (n >= std::numeric_limits<qint32>::max())
        return std::nullopt;
    // A largest number below zero counts as zero, so the numbers handed out start at 1.
    return qint32(std::max<qint64>(n, 0) + 1);
}

CertificationCheck checkCertificationEntries(const CertificationEntries& e)
{
    CertificationCheck c;
    c.amountDueText = e.amountDue;
    c.amountPaidText = e.amountPaid;
    // Returns a copy of c as it stands at the call, so any flag or text the caller needs must be
    // set before refuse is called.
    auto refuse = [&](const char* text, const char* title) {
        c.refusal = QLatin1String(text);
        c.title = QLatin1String(title);
        return c;
    };
    const std::optional<QDate> date = ParseDate(e.certDate);
    if (!date)
        return refuse("Certification date must be specified", "Enter Certification Date");
    if (const auto refused = taxbill::certificationDateRefusal(*date, e.taxYear, Clock::today())) {
        c.refusal = *refused;
        c.title = QStringLiteral("Enter Certification Date");
        c.focusDate = true;
        return c;
    }
    c.certDate = *date;
    if (e.amountDue.isEmpty())
        return refuse("Amount due must be specified", "Enter Amount Due");
    // Passing this check is what allows the ParseAmount results below to be dereferenced without a
    // test; the same holds for the amount paid.
    if (const auto why = AmountEntryRefusal(e.amountDue, QStringLiteral("Amount due must be numeric"))) {
        c.refusal = *why;
        c.title = QStringLiteral("Enter Amount Due");
        return c;
    }
    if (c.amountPaidText.trimmed().isEmpty())
        c.amountPaidText = QStringLiteral("0");
    if (const auto why = AmountEntryRefusal(c.amountPaidText, QStringLiteral("Amount paid must be numeric"))) {
        c.refusal = *why;
        c.title = QStringLiteral("Enter Amount Paid");
        return c;
    }
    // Written back as they print; the amounts are what the boxes then say.
    c.amountDueText = fieldDollars(*ParseAmount(e.amountDue));
    // The amounts are parsed again from the formatted texts, so what is recorded equals what is
    // displayed even if more decimals were typed than the mask shows.
    c.amountPaidText = fieldDollars(*ParseAmount(c.amountPaidText));
    c.amountDue = *ParseAmount(c.amountDueText);
    c.amountPaid = *ParseAmount(c.amountPaidText);
    // The fee is never negative; a negative amount paid is refused below, with or without a check.
    if (c.amountDue < Money())
        return refuse("Amount due cannot be less than zero", "Enter Amount Due");
    // Check text and amount must come together. No check with 0.00 passes as a certification not
    // yet paid; no check with 25.00 is refused; a check with 0.00 or less is refused; a check with
    // 25.00 passes.
    const bool noCheck = e.checkNo.trimmed().isEmpty();
    if (noCheck && !c.amountPaid.isZero())
        return refuse("Check # or Cash must be specified", "Enter Check Number");
    if (!noCheck && c.amountPaid <= Money())
        return refuse("Amount Paid must be greater than zero", "Enter Check Number");
    if (e.company.isEmpty()) {
        // Set ahead of the refusal because refuse hands back a copy made at that moment.
        c.critical = true;
        c.focusCompany = true;
        return refuse("Requested by (Company) must be specified", "Enter Requested By");
    }
    return c;
}

std::optional<QString> certificationDateEntryRefusal(const QString& certDate, const QString& taxYear)
{
    // Parses and tests the date the same way as checkCertificationEntries, so a date accepted here
    // is not refused there on the same day with the same tax year.
    const std::optional<QDate> date = ParseDate(certDate);
    if (!date)
        return QStringLiteral("Certification date must be specified");
    return taxbill::certificationDateRefusal(*date, taxYear, Clock::today());
}

BillDates interimDates(const QDate& interim, const QDate& last)
{
    // An interim date of 3/15/2024 gives 5/14/2024 for discount and 7/14/2024 for face. addMonths
    // falls back to a month's last day where needed, so 12/31/2023 gives 2/28/2024 and 4/29/2024.
    return {interim.addMonths(2).addDays(-1), interim.addMonths(4).addDays(-1), last};
}

std::optional<CertificationCalendars> certificationCalendars(const db::Row& bill, const db::Row& mill, QString* missing)
{
    QStringList unset;
    // Notes a date that is not set and goes on, so one message can name every missing date. Only
    // dates actually needed are asked for, since calling this is what reports them.
    auto dateOf = [&](const char* column, const char* words) {
        const QDate d = mill.date(QLatin1String(column));
        if (!d.isValid())
            unset << QLatin1String(words);
        return d;
    };
    auto calendar = [&](const char* interimColumn, bool late) {
        // With a valid interim date the discount and face columns of the Millfile row are never
        // read, so leaving them unset does not stop an interim bill. The last day is needed either
        // way.
        const QDate interim = bill.date(QLatin1String(interimColumn));
        const QDate last = late ? dateOf("LateLastDate", "the late billing's last day") : dateOf("LastDate", "the early billing's last day");
        if (interim.isValid())
            return interimDates(interim, last);
        if (late)
            return BillDates{dateOf("LateDiscDate", "the late billing's last discount day"),
                             dateOf("LateFaceDate2", "the late billing's last face day"), last};
        return BillDates{dateOf("DiscDate", "the early billing's last discount day"),
                         dateOf("FaceDate2", "the early billing's last face day"), last};
    };
    // Braces evaluate their elements from left to right, so the message names the early billing's
    // dates before the late billing's.
    const CertificationCalendars c{calendar("CTIntDate", false), calendar("SCIntDate", true)};
    if (unset.isEmpty())
        return c;
    if (missing)
        *missing = QStringLiteral("The certification cannot be printed: the millage file does not give ") + unset.join(QStringLiteral(", ")) +
                   QStringLiteral(". Please set the billing dates first.");
    return std::nullopt;
}

QString dateHead(const std::optional<QDate>& date)
{
    return QStringLiteral("by ") + (date && date->isValid() ? date->toString(QStringLiteral("M/d/yy")) : QString());
}

// Decides which columns of a line print, from its label, face amount and pay flag.
// certificationTable asks only whether the line is shown; the printing code calls it again for the
// texts, so both must pass the same penalty setting.
CertTaxLineTexts certTaxLineTexts(const CertTaxLine& l, bool firstInstallmentTakesPenalty)
{
    static const QStringList bodyLines{"County RE", "Township RE", "Borough RE", "City RE", "School RE"};
    CertTaxLineTexts t;
    // The bodies' own lines always print; a special tax or installment with nothing at face does not.
    t.shown = !(l.faceDue.isZero() && !bodyLines.contains(l.label));
    t.yearAndLabel = l.year + QLatin1Char(' ') + l.label;
    // An installment is recognised by its label: the last nine characters of "Twp Payment 1" are
    // "Payment 1". Changing the label stems in certificationTable would bring back the discount
    // column and the first installment's penalty.
    const QString last9 = l.label.right(9);
    if (!last9.startsWith(QStringLiteral("Payment")))
        t.discount = tableDollars(l.discountDue.value_or(Money()));
    t.face = tableDollars(l.faceDue);
    if (!(last9 == QStringLiteral("Payment 1") && !firstInstallmentTakesPenalty))
        t.penalty = tableDollars(l.penaltyDue);
    // The flag picks which of the three paid sums is shown. An installment has no sum at discount,
    // so there the flag D prints a zero amount.
    if (l.payFlag == QStringLiteral("D")) {
        t.paidAt = QStringLiteral("Discount");
        t.amount = tableDollars(l.paidAtDiscount.value_or(Money()));
    } else if (l.payFlag == QStringLiteral("F")) {
        t.paidAt = QStringLiteral("Face");
        t.amount = tableDollars(l.paidAtFace);
    } else if (l.payFlag == QStringLiteral("P")) {
        t.paidAt = QStringLiteral("Penalty");
        t.amount = tableDollars(l.paidAtPenalty);
    } else if (l.faceDue > Money()) {
        // Reached without a known flag. A face amount of zero or less leaves the amount empty, so
        // a body's line with nothing due is not called unpaid.
        t.amount = QStringLiteral("Unpaid");
    }
    return t;
}

CertificationTable certificationTable(const CertifiedBill& b, const CertificationSetup& setup, const CertificationCalendars& cal)
{
    CertificationTable table;
    // Counts the lines left out, which come back as blank lines at the end.
    int skipped = 0;
    const db::Row& m = b.master;
    const db::Row& v = b.bill;
    const db::Row& mill = setup.districtMill;
    const bool firstTakesPenalty = mill.text("Payment1Penalty") == QStringLiteral("Y");
    const QString bt = setup.twpboro.text("BTFlag");

    // A head passed as {} is absent, while a QDate that is not valid still fills its optional and
    // prints as a head without a date.
    auto heads = [&](std::optional<QDate> discount, std::optional<QDate> face, std::optional<QDate> penalty) {
        CertTableItem item;
        item.kind = CertTableItem::Kind::HeadLine;
        item.discountHead = discount;
        item.faceHead = face;
        item.penaltyHead = penalty;
        table.items.push_back(item);
    };
    auto endHeads = [&] { table.items.push_back({CertTableItem::Kind::HeadsEnd, {}, {}, {}, {}}); };
    auto blank = [&] { table.items.push_back({CertTableItem::Kind::BlankLine, {}, {}, {}, {}}); };
    auto line = [&](const CertTaxLine& l) {
        if (!certTaxLineTexts(l, firstTakesPenalty).shown) {
            ++skipped;
            return;
        }
        table.items.push_back({CertTableItem::Kind::TaxLine, {}, {}, {}, l});
    };
    auto tax = [&](const QString& year, const QString& label, const char* face, const char* flag) {
        const QString f = QLatin1String(face);
        const Money paid = b.paid[QStringLiteral("T") + f];
        // The paid sums at discount and at penalty are the face sum plus the D or P sum: 100.00 in
        // TCounty and 10.00 in TPCounty show as 110.00 at penalty.
        line({year, label, v.money(QStringLiteral("D") + f), v.money(f), v.money(QStringLiteral("P") + f),
              paid + b.paid[QStringLiteral("TD") + f], paid, paid + b.paid[QStringLiteral("TP") + f], m.text(QLatin1String(flag))});
    };
    // The prefix selects a whole family of names: empty gives Payment1Date, TPayment1 and
    // Pay1Flag, while "Late" gives LatePayment1Date, TLatePayment1 and LatePay1Flag.
    auto installments = [&](const QString& year, const QString& labelStem, const char* prefix, const char* lastColumn) {
        const QString p = QLatin1String(prefix);
        const QDate last = mill.date(QLatin1String(lastColumn));
        for (int k = 1; k <= 3; ++k) {
            const QDate due = mill.date(QStringLiteral("%1Payment%2Date").arg(p).arg(k));
            // The first installment's penalty date gets a head line of its own, and only when that
            // installment takes a penalty. The second and third show face and penalty dates on one
            // line, after a separating blank.
            if (k == 1) {
                heads({}, due, {});
                if (firstTakesPenalty)
                    heads({}, {}, last);
            } else {
                blank();
                heads({}, due, last);
            }
            endHeads();
            const Money paid = b.paid[QStringLiteral("T%1Payment%2").arg(p).arg(k)];
            line({year, QStringLiteral("%1 %2").arg(labelStem).arg(k), std::nullopt, v.money(QStringLiteral("%1Payment%2").arg(p).arg(k)),
                  v.money(QStringLiteral("%1PenPayment%2").arg(p).arg(k)), std::nullopt, paid,
                  paid + b.paid[QStringLiteral("T%1PenPayment%2").arg(p).arg(k)], m.text(QStringLiteral("%1Pay%2Flag").arg(p).arg(k))});
        }
    };

    const QString ctYear = v.text("CTTaxYear");
    if (m.text("TPayFlag") != QStringLiteral("I")) {
        heads(cal.county.discount, cal.county.face, cal.county.last);
        endHeads();
        tax(ctYear, QStringLiteral("County RE"), "County", "CPayFlag");
        tax(ctYear, setup.countySpecialName, "C1Face", "CPayFlag");
        tax(ctYear, setup.specialTaxNames[0], "C2Face", "CPayFlag");
        tax(ctYear, municipalLabel(bt, "Township RE", "Borough RE", "City RE"), "Twp", "TPayFlag");
        // The temporary byte array behind constData lives until the end of the full expression, so
        // the pointer stays valid throughout the call to tax but must not be stored by it.
        for (int k = 1; k <= 5; ++k)
            tax(ctYear, setup.specialTaxNames[k], QStringLiteral("S%1Face").arg(k).toLatin1().constData(), "TPayFlag");
    } else {
        installments(ctYear, municipalLabel(bt, "Twp Payment", "Boro Payment", "City Payment"), "", "LastDate");
    }

    blank();
    if (m.text("SPayFlag") != QStringLiteral("I")) {
        heads(cal.school.discount, cal.school.face, cal.school.last);
        endHeads();
        const QString scYear = v.text("SCTaxYear");
        tax(scYear, QStringLiteral("School RE"), "School", "SPayFlag");
        tax(scYear, mill.text("S1TaxName"), "Sch1Face", "SPayFlag");
    } else {
        installments(m.text("SCTaxYear"), QStringLiteral("Sch Payment"), "Late", "LateLastDate");
        // School installments take one off the count: two lines left out then give 1, and none
        // gives -1.
        --skipped;
    }
    // The floor at zero absorbs a count of -1, so at least one blank line closes the table; four
    // lines left out and no school installments give five.
    table.trailingBlankLines = std::max(0, skipped) + 1;
    return table;
}

void recordCertification(const CertificationRecord& r)
{
    // Both inserts stand under one transaction, so a check row cannot be kept without its
    // certification. An exception leaves before commit is reached.
    db::Transaction tx;
    db::insert(QStringLiteral("TCCertification"),
               {{"District", r.district}, {"Ward", r.ward}, {"Control", r.control}, {"BillNo", r.billNo}, {"SCBillNo", r.scBillNo},
                {"Map", r.map}, {"Name", r.name}, {"CertNo", r.certNo}, {"CheckNo", r.checkNo},
                {"AmountDue", r.amountDue.toVariant()}, {"AmountPaid", r.amountPaid.toVariant()}, {"Company", r.company},
                {"CertDate", db::dateParam(r.certDate)}});
    // A certification without payment gets no check row. The two rows share CertNo, and the check
    // starts out as not deposited.
    if (r.amountPaid > Money())
        db::insert(QStringLiteral("TCTaxCertChecks"),
                   {{"CertNo", r.certNo}, {"CertDate", db::dateParam(r.certDate)}, {"CheckNo", r.checkNo}, {"Company", r.company},
                    {"AmountPaid", r.amountPaid.toVariant()}, {"Deposited", "N"}});
    tx.commit();
}

namespace {

Company companyOf(const db::Row& r)
{
    // The values are matched to Company by position. All are strings, so a changed order here or
    // in the struct would still compile and put texts into the wrong fields.
    return {r.text("Name"), r.text("Addr1"), r.text("Addr2"), r.text("City"), r.text("State"),
            r.text("Zipcode"), r.text("Phone"), r.text("Fax"), r.text("Email")};
}

// Empty text is written as text, never as Null.
QVariant textValue(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

} // namespace

std::optional<Company> findCompany(const QString& name)
{
    // Both sides are upper-cased, as in the UPDATE of saveCompany, so a company found here is one
    // that a save under the same name would update.
    const auto row = db::selectOne(QStringLiteral("SELECT * FROM TCCompany WHERE upper(Name) = upper(?)"), {textValue(name)});
    if (!row)
        return std::nullopt;
    return companyOf(*row);
}

void saveCompany(const Company& c)
{
    db::Transaction tx;
    // Name itself is not updated: saving "acme" over a stored "ACME" changes the address and keeps
    // the stored spelling.
    const int updated = db::exec(QStringLiteral("UPDATE TCCompany SET Addr1 = ?, Addr2 = ?, City = ?, State = ?, Zipcode = ?, "
                                                "Phone = ?, Fax = ?, Email = ? WHERE upper(Name) = upper(?)"),
                                 {textValue(c.addr1), textValue(c.addr2), textValue(c.city), textValue(c.state), textValue(c.zipcode),
                                  textValue(c.phone), textValue(c.fax), textValue(c.email), textValue(c.name)});
    // The row count of the UPDATE tells whether the company exists, so no separate lookup is
    // needed before adding it.
    if (updated == 0)
        db::insert(QStringLiteral("TCCompany"),
                   {{"Name", textValue(c.name)}, {"Addr1", textValue(c.addr1)}, {"Addr2", textValue(c.addr2)},
                    {"City", textValue(c.city)}, {"State", textValue(c.state)}, {"Zipcode", textValue(c.zipcode)},
                    {"Phone", textValue(c.phone)}, {"Fax", textValue(c.fax)}, {"Email", textValue(c.email)}});
    tx.commit();
}

QStringList companyNames()
{
    QStringList names;
    // The second sort key gives names that differ only in case a fixed order.
    for (const db::Row& r : db::select(QStringLiteral("SELECT Name FROM TCCompany ORDER BY upper(Name), Name")))
        names << r.text("Name");
    return names;
}

} // namespace billing

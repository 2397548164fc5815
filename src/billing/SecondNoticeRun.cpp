/*
 * Turns the window's entries into the stored rows that the print run reads. checkNoticeEntries
 * yields the options, loadNoticeSetup adds the district's records and the bodies that take part,
 * and buildNoticeRows uses both to select bills, work out what is due and make up to two rows a
 * bill. writeNoticeRows then replaces the SecondNotices table with them, and readNoticeRows
 * returns them in mailing order. Each step relies on the result of the one before. The notice
 * comment is kept apart, in a table of its own.
 */
#include "billing/SecondNoticeRun.h"

#include "core/FixedText.h"
#include "core/Parse.h"
#include "core/Procedures.h"
#include "core/Rounding.h"
#include "platform/PageSurface.h"
#include "taxbill/TaxColumns.h"

#include <cmath>
#include <limits>

namespace billing {

namespace {

// The order matters: noticeRow takes the first nine, County to S5Face, as county and municipal
// amounts and the rest as school amounts. The names also serve as column names, bare and with D or
// P in front.
const char* const kFaces[taxbill::kTaxColumnCount] = {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face",
                                                      "S3Face", "S4Face", "S5Face", "School", "Sch1Face"};
// These amounts are carried by the school notice only; the county and municipal notice gets a
// default Money in each.
const char* const kInstallmentColumns[12] = {"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3",
                                             "LatePayment1", "LatePayment2", "LatePayment3",
                                             "LatePenPayment1", "LatePenPayment2", "LatePenPayment3"};
const char* const kFlagColumns[9] = {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                                     "LatePay1Flag", "LatePay2Flag", "LatePay3Flag"};

// A pay or installment flag is unpaid only as one blank: a flag without a
// value is no letter and not the blank either.
bool unpaid(const db::Row& r, const QString& column) { return r.text(column) == QStringLiteral(" "); }

NoticeRefusal refusal(const char* text, const char* title, NoticeField focus)
{
    return {QLatin1String(text), QLatin1String(title), focus};
}

// A margin's checks: present, numeric, and within the sheet it moves.
std::optional<NoticeRefusal> checkMargin(const QString& text, double sheet, double* twips, bool left)
{
    const NoticeField field = left ? NoticeField::LeftMargin : NoticeField::TopMargin;
    const char* title = left ? "Select Left Margin" : "Select Top Margin";
    if (text.isEmpty())
        return refusal(left ? "Left Margin Must Be Specified" : "Top Margin Must Be Specified", title, field);
    const std::optional<double> value = ParseNumber(text);
    if (!value)
        return refusal(left ? "Left Margin Must Be Numeric" : "Top Margin Must Be Numeric", title, field);
    // The number is made whole before it is compared, and one of 1e9 or more skips the conversion
    // because it fails the sheet test anyway. The test uses the absolute value, so negative
    // margins are allowed: on a sheet 12240 twips wide, -12239 passes and 12240 is refused.
    const double whole = std::fabs(*value) < 1e9 ? double(ToWholeNumber(*value)) : *value;
    if (std::fabs(whole) >= sheet)
        return refusal(left ? "Left Margin Must Be Less Than The Width Of The Page"
                            : "Top Margin Must Be Less Than The Height Of The Page",
                       title, field);
    *twips = whole;
    return std::nullopt;
}

// Builds the column list that noticeRow walks, so a column added here must also find its source
// there. A name noticeRow does not sort into one of its sets is read as text from the bill
// version.
QStringList buildNoticeColumns()
{
    QStringList c{"District", "Ward", "Control", "EtuxID", "BillNo", "SCBillNo", "Map",
                  "Name", "CoOwner", "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2",
                  "Desc1", "Desc2", "Desc3", "SitusDesc1", "AssLand", "AssImpr", "LateAssLand", "LateAssImpr"};
    for (const char* f : kFaces)
        c << QLatin1String(f) << QStringLiteral("D") + QLatin1String(f) << QStringLiteral("P") + QLatin1String(f);
    for (const char* i : kInstallmentColumns)
        c << QLatin1String(i);
    for (const char* f : kFlagColumns)
        c << QLatin1String(f);
    return c;
}

} // namespace

// Stops at the first entry that fails, so the order of the checks decides which message the user
// sees. Options are set only when every check has passed.
NoticeEntryCheck checkNoticeEntries(const NoticeEntries& e)
{
    NoticeEntryCheck out;
    // Returns a copy of out as it stands, so a refusal after the bill number check still carries
    // startBillShown.
    auto refuse = [&](NoticeRefusal r) {
        out.refusal = std::move(r);
        return out;
    };

    // A blank start number is allowed and means the selection has no lower bound.
    if (!e.startBill.trimmed().isEmpty() && !ParseNumber(e.startBill))
        return refuse(refusal("Invalid Start Bill Number.", "Enter Start Bill Number", NoticeField::StartBill));
    const QString start = BillNumberText(e.startBill);
    // A number that takes more than six characters is no bill number.
    if (start.size() > 6)
        return refuse(refusal("Invalid Start Bill Number.", "Enter Start Bill Number", NoticeField::StartBill));
    out.startBillShown = start;

    if (!e.frame)
        return refuse(refusal("Billing Time Frame must be selected.", "Enter Billing Time Frame", NoticeField::None));

    if (e.numberOfMailers.isEmpty())
        return refuse(refusal("Number Of Mailers must be specified.", "Enter Number Of Mailers", NoticeField::None));
    const std::optional<double> mailers = ParseNumber(e.numberOfMailers);
    if (!mailers)
        return refuse(refusal("Number Of Mailers must be numeric.", "Enter Number Of Mailers", NoticeField::Mailers));
    // The range is tested on the double, before the cast to qint32 below, which could not hold a
    // larger value. 3,000,000,000 is made whole and then refused; 1e12 is refused without being
    // converted.
    const double limit = std::fabs(*mailers) < 1e10 ? double(ToWholeNumber(*mailers)) : *mailers;
    if (limit < std::numeric_limits<qint32>::min() || limit > std::numeric_limits<qint32>::max())
        return refuse(refusal("Number Of Mailers must lie between -2,147,483,648 and 2,147,483,647.",
                              "Enter Number Of Mailers", NoticeField::Mailers));

    const QSizeF sheet = printing::paperTwips(printing::PaperSize::Letter, printing::Orientation::Portrait);
    NoticeOptions o;
    if (auto r = checkMargin(e.leftMargin, sheet.width(), &o.leftMargin, true))
        return refuse(*r);
    if (auto r = checkMargin(e.topMargin, sheet.height(), &o.topMargin, false))
        return refuse(*r);

    o.year = e.year;
    o.startBill = start;
    o.mailers = qint32(limit);
    o.frame = *e.frame;
    o.schoolPart = e.schoolPart;
    o.printMailers = e.printMailers;
    o.comment = e.comment;
    o.saveComment = e.saveComment;
    out.options = o;
    return out;
}

// A body takes part when its code in the millage row matches the frame; a blank or other code
// keeps it out. With BillCounty E and BillSchool L, Early gives the county alone and Both gives
// the two of them.
BodiesInRun bodiesInRun(const db::Row& mill, BillingFrame frame)
{
    auto takesPart = [&](const char* column) {
        const QString code = mill.text(QLatin1String(column));
        switch (frame) {
        case BillingFrame::Early: return code == QStringLiteral("E");
        case BillingFrame::Late: return code == QStringLiteral("L");
        case BillingFrame::Both: return code == QStringLiteral("E") || code == QStringLiteral("L");
        }
        return false;
    };
    return {takesPart("BillCounty"), takesPart("BillTwp"), takesPart("BillSchool")};
}

QString noBodiesText(BillingFrame frame)
{
    switch (frame) {
    case BillingFrame::Early: return QStringLiteral("There are no Early Billing tax bills for this district and tax year.");
    case BillingFrame::Late: return QStringLiteral("There are no Late Billing tax bills for this district and tax year.");
    case BillingFrame::Both: break;
    }
    return QStringLiteral("There are no tax bills for this district and tax year.");
}

// Reads the records in order of dependence: the district row gives the key of the municipality,
// whose own District and Ward then key the millage and special taxes. The first missing record
// ends the load with its message, and setup is filled in only at the end.
NoticeSetupResult loadNoticeSetup(const NoticeOptions& o)
{
    NoticeSetupResult out;
    auto fail = [&](const QString& text, const QString& title = kSecondNoticesTitle) {
        out.text = text;
        out.title = title;
        return out;
    };
    NoticeSetup s;
    const auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (!district)
        return fail(QStringLiteral("The district of this installation is not on file, so no second notices can be printed."));
    s.district = *district;
    const QString d = s.district.text("District"), w = s.district.text("Ward");
    const auto twp = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {d, w});
    if (!twp)
        return fail(QStringLiteral("The municipality of this installation's district is not on file, so no second notices can be printed."));
    s.twpboro = *twp;
    // Only the presence of the county millage row is tested; nothing is kept from it.
    if (!db::selectOne(QStringLiteral("SELECT TaxYear FROM Millfile WHERE District = '00' AND Ward = '0' AND TaxYear = ?"), {o.year}))
        return fail(QStringLiteral("County Millage Information not available for this tax year."));
    const auto mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ? AND TaxYear = ?"),
                                    {s.twpboro.text("District"), s.twpboro.text("Ward"), o.year});
    if (!mill)
        return fail(QStringLiteral("Municipal Millage Information not available for this tax year."));
    s.districtMill = *mill;
    s.bodies = bodiesInRun(s.districtMill, o.frame);
    if (!s.bodies.any())
        return fail(noBodiesText(o.frame), kNoBodiesTitle);

    // A missing county row does not stop the run; an empty row stands in for it.
    s.county = db::selectOne(QStringLiteral("SELECT * FROM tbl_County")).value_or(db::Row());
    // Cut and then padded, so the name is exactly 30 characters whatever is on file: HILLSIDE
    // TOWNSHIP has 17 and gets 13 spaces.
    s.twpboro30 = s.twpboro.text("Twpboro").left(30).leftJustified(30, u' ');
    // The county's own special tax is named as the receipts name it.
    if (const auto spec = db::selectOne(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = '00' AND Ward = '0' "
                                                       "AND TaxYear = ? ORDER BY TaxKey"),
                                        {o.year}))
        s.countySpecialName = ProperCase(spec->text("Desc1"));
    // Room for six; a district with more special taxes bills no more than five.
    const auto specials = db::select(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? AND TaxYear = ? "
                                                    "ORDER BY TaxKey"),
                                     {s.twpboro.text("District"), s.twpboro.text("Ward"), o.year});
    for (size_t i = 0; i < specials.size() && i < 6; ++i)
        s.specTaxDesc[i + 1] = ProperCase(specials[i].text("Desc1"));
    out.setup = std::move(s);
    return out;
}

// Builds a first, wide choice of bills: one unpaid test for each body taking part, joined by OR.
// noticeDue later decides per bill what is really owed.
NoticeSelection noticeSelection(const BodiesInRun& bodies, const NoticeOptions& o)
{
    QStringList unpaidPieces;
    if (bodies.county)
        unpaidPieces << QStringLiteral("CPayFlag = ' '");
    if (bodies.twp)
        unpaidPieces << QStringLiteral("TPayFlag = ' '");
    if (bodies.school) {
        if (o.schoolPart != SchoolPart::InstallmentsOnly)
            unpaidPieces << QStringLiteral("SPayFlag = ' '");
        // The selection looks at the second and third late installments only;
        // the bill step decides on all three.
        if (o.schoolPart != SchoolPart::SchoolOnly)
            unpaidPieces << QStringLiteral("(SPayFlag = 'I' AND (LatePay2Flag = ' ' OR LatePay3Flag = ' '))");
    }
    NoticeSelection sel;
    // With no test to join, 1 = 0 keeps the SQL valid and selects nothing, where empty brackets
    // would be an error.
    sel.sql = QStringLiteral("SELECT * FROM TCMaster WHERE (%1)").arg(unpaidPieces.isEmpty() ? QStringLiteral("1 = 0") : unpaidPieces.join(QStringLiteral(" OR ")));
    const bool started = !o.startBill.trimmed().isEmpty();
    // Late bills are numbered in SCBillNo; Early and Both go by BillNo, for the start number as
    // well.
    const QString numberColumn = o.frame == BillingFrame::Late ? QStringLiteral("SCBillNo") : QStringLiteral("BillNo");
    if (started) {
        sel.sql += QStringLiteral(" AND %1 >= ?").arg(numberColumn);
        sel.params.push_back(o.startBill);
    }
    // Drops bills without a number in the chosen column; a Null fails the comparison too. Under
    // Both the test is left out, since a bill may have just one of the two numbers.
    if (o.frame != BillingFrame::Both)
        sel.sql += QStringLiteral(" AND trim(%1) <> ''").arg(numberColumn);
    // The order also decides which bills get in when the number of mailers is limited, because
    // buildNoticeRows takes them from the top.
    sel.sql += QStringLiteral(" ORDER BY upper(Name), BillNo, SCBillNo");
    return sel;
}

QString noBillsText(const NoticeOptions& o)
{
    return QStringLiteral("There are no tax bills starting with Bill # ") + o.startBill.trimmed() +
           QStringLiteral(" & found to be printed in Tax Billing File");
}

// Pay flags come from the master row and amounts from the bill version. A body that is not in the
// run, or whose flag is not blank, adds nothing, apart from a school tax marked I, which is being
// paid in installments.
NoticeDue noticeDue(const db::Row& master, const db::Row& version, const BodiesInRun& bodies, SchoolPart part)
{
    NoticeDue due;
    if (bodies.county && unpaid(master, "CPayFlag"))
        due.county = version.money("County") + version.money("C1Face") + version.money("C2Face");
    if (bodies.twp && unpaid(master, "TPayFlag"))
        due.twp = version.money("Twp") + version.money("S1Face") + version.money("S2Face") + version.money("S3Face") +
                  version.money("S4Face") + version.money("S5Face");
    if (!bodies.school)
        return due;
    if (unpaid(master, "SPayFlag") && part != SchoolPart::InstallmentsOnly) {
        due.school = version.money("School") + version.money("Sch1Face");
    } else if (master.text("SPayFlag") == QStringLiteral("I") && part != SchoolPart::SchoolOnly) {
        // Adds up just the late installments still unpaid: with the first paid and the other two
        // open at 250.00 each, school comes to 500.00.
        for (int n = 1; n <= 3; ++n)
            if (unpaid(master, QStringLiteral("LatePay%1Flag").arg(n)))
                due.school += version.money(QStringLiteral("LatePayment%1").arg(n));
    }
    return due;
}

const QStringList& noticeColumns()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid for the
    // life of the program.
    static const QStringList columns = buildNoticeColumns();
    return columns;
}

// Makes one SecondNotices row, with etuxId 1 for county and municipal or 2 for school. Both kinds
// fill every column of noticeColumns, and the amounts of the other kind are written as a default
// Money, so a bill with two notices does not carry an amount twice.
db::Fields noticeRow(int etuxId, const db::Row& master, const db::Row& version, const db::Row& address)
{
    const QSet<QString> fromMaster{"District", "Ward", "Control", "BillNo", "SCBillNo", "Map"};
    const QSet<QString> fromAddress{"Name", "CoOwner", "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2"};
    const QSet<QString> numbers{"AssLand", "AssImpr", "LateAssLand", "LateAssImpr"};
    QSet<QString> countyAndMunicipal, schoolAndInstallments;
    for (int i = 0; i < taxbill::kTaxColumnCount; ++i) {
        QSet<QString>& kind = i < 9 ? countyAndMunicipal : schoolAndInstallments;
        kind << QLatin1String(kFaces[i]) << QStringLiteral("D") + QLatin1String(kFaces[i]) << QStringLiteral("P") + QLatin1String(kFaces[i]);
    }
    for (const char* c : kInstallmentColumns)
        schoolAndInstallments << QLatin1String(c);

    db::Fields fields;
    for (const QString& c : noticeColumns()) {
        if (c == QLatin1String("EtuxID")) {
            fields.emplace_back(c, etuxId);
        } else if (countyAndMunicipal.contains(c) || schoolAndInstallments.contains(c)) {
            const bool carried = etuxId == 1 ? countyAndMunicipal.contains(c) : schoolAndInstallments.contains(c);
            // Amounts are copied whether or not they are paid; the flag columns of the same row
            // tell which are still open.
            fields.emplace_back(c, carried ? version.money(c).toVariant() : Money().toVariant());
        } else if (numbers.contains(c)) {
            const QVariant v = version.value(c);
            fields.emplace_back(c, v.isNull() ? QVariant(0) : v);
        } else {
            // Flags must come from the master, where noticeDue reads them too. Names and address
            // come from the current address, and what is in neither group from the bill version.
            const db::Row& source = fromAddress.contains(c) ? address : (fromMaster.contains(c) || c.endsWith("Flag")) ? master : version;
            // A Null is written as empty text, which binds as text only when not a null string.
            const QString text = source.text(c);
            fields.emplace_back(c, text.isNull() ? QStringLiteral("") : text);
        }
    }
    return fields;
}

// NoBills means the query found nothing. When bills are found but none owes anything, the outcome
// keeps its default and rows is empty, so callers should look at both.
NoticeBuild buildNoticeRows(const NoticeOptions& o, const BodiesInRun& bodies, const std::function<void(const db::Row&)>& progress)
{
    NoticeBuild build;
    const NoticeSelection sel = noticeSelection(bodies, o);
    const std::vector<db::Row> bills = db::select(sel.sql, sel.params);
    if (bills.empty()) {
        build.outcome = NoticeBuild::Outcome::NoBills;
        return build;
    }
    for (const db::Row& bill : bills) {
        // The limit is held against bills that counted, not bills read, so one that turns out to
        // owe nothing uses up no place.
        if (o.limitReached(build.billsCounted))
            break;
        if (progress)
            progress(bill);
        const db::CurrentRow version = db::currentBillVersion(TaxKind::RealEstate, bill);
        // The address is looked up only once the version is found; otherwise an empty result
        // stands in and the version's error is the one reported below.
        const db::CurrentRow address = version.ok() ? db::currentAddress(TaxKind::RealEstate, bill) : db::CurrentRow{};
        if (!version.ok() || !address.ok()) {
            build.outcome = NoticeBuild::Outcome::IntegrityError;
            build.integrity = version.ok() ? address.error : version.error;
            build.bill = bill;
            // One bad bill ends the whole build, and the rows made so far are dropped so that no
            // partial run can be written.
            build.rows.clear();
            return build;
        }
        const NoticeDue due = noticeDue(bill, *version.row, bodies, o.schoolPart);
        if (due.municipalNotice())
            build.rows.push_back(noticeRow(1, bill, *version.row, *address.row));
        // Not an else: a bill owing both parts gives two rows, yet it is counted at most once
        // below.
        if (due.schoolNotice())
            build.rows.push_back(noticeRow(2, bill, *version.row, *address.row));
        if (due.counts())
            ++build.billsCounted;
    }
    return build;
}

// Replaces the previous run's rows. The delete and the inserts share one transaction, committed
// after the last insert; an empty list just empties the table.
void writeNoticeRows(const std::vector<db::Fields>& rows)
{
    db::Transaction tx;
    db::exec(QStringLiteral("DELETE FROM SecondNotices"));
    for (const db::Fields& row : rows)
        db::insert(QStringLiteral("SecondNotices"), row);
    tx.commit();
}

// The print run draws in this order. noticeRow does not write ZipCodeNumber and ZipCodeNumber2, so
// the table itself has to supply them.
std::vector<db::Row> readNoticeRows()
{
    // Null sorts first on every database; the two notices of a bill tie on
    // the mailing keys and come county/municipal first.
    return db::select(QStringLiteral("SELECT * FROM SecondNotices ORDER BY "
                                     "CASE WHEN ZipCodeNumber IS NULL THEN 0 ELSE 1 END, ZipCodeNumber, "
                                     "CASE WHEN ZipCodeNumber2 IS NULL THEN 0 ELSE 1 END, ZipCodeNumber2, "
                                     "upper(Name), Control, EtuxID"));
}

QString storedNoticeComment()
{
    const auto row = db::selectOne(QStringLiteral("SELECT Comment FROM tbl_NoticeComment"));
    // Without a stored row the result is a null string, which tests as empty.
    return row ? row->text("Comment") : QString();
}

void storeNoticeComment(const QString& comment)
{
    db::Transaction tx;
    // The table is meant for a single comment: the update has no condition, and a row is inserted
    // only when there was none to change.
    if (db::exec(QStringLiteral("UPDATE tbl_NoticeComment SET Comment = ?"), {comment}) == 0)
        db::insert(QStringLiteral("tbl_NoticeComment"), {{QStringLiteral("Comment"), comment}});
    tx.commit();
}

QString closingText(const NoticeCounts& c)
{
    // Each arg call fills the lowest place marker left, so the order of the calls matters: 7, 5
    // and 2 give "There are 7 mailers: Twp = 5. School = 2."
    return QStringLiteral("There are %1 mailers: Twp = %2. School = %3.").arg(c.mailers).arg(c.twp).arg(c.school);
}

} // namespace billing

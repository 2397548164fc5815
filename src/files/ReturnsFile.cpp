#include "files/ReturnsFile.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Windows1252.h"
#include "db/CurrentValues.h"
#include "realestate/Installation.h"
#include "realestate/PaymentAcceptance.h"
#include "realestate/TaxColumns.h"

#include <QStringList>

namespace files {

using re::kTaxColumns;

namespace {

bool blankFlag(const db::Row& master, const QString& column) { return master.text(column).trimmed().isEmpty(); }
bool flagIs(const db::Row& master, const QString& column, QChar c)
{
    return master.text(column).trimmed().toUpper() == QString(c);
}

Money faceSum(const db::Row& row, Body body)
{
    Money sum;
    for (int c = re::firstColumn(body); c < re::firstColumn(body) + re::columnCount(body); ++c)
        sum += row.money(QLatin1String(kTaxColumns[c].face));
    return sum;
}

Money installmentSum(const db::Row& row, const char* pattern)
{
    Money sum;
    for (int n = 1; n <= 3; ++n)
        sum += row.money(QString::fromLatin1(pattern).arg(n));
    return sum;
}

// The early-billing frame of county and municipality, the late one of the school.
TimeFrame frameOf(Body body) { return body == Body::School ? TimeFrame::Late : TimeFrame::Early; }

// A body is due on a bill when its flag is blank and its faces add up to more
// than 0, or when it pays by installments and its installments do.
bool isDue(const db::Row& master, const db::Row& version, Body body)
{
    if (!db::isBodyUnpaid(master, body, frameOf(body)))
        return false;
    if (blankFlag(master, payFlagColumn(body)))
        return faceSum(version, body) > Money();
    return installmentSum(version, body == Body::School ? "LatePayment%1" : "Payment%1") > Money();
}

// Text of a column as one line: Null gives blanks' worth of nothing; tabs and
// line breaks become blanks and a character outside the basic plane one "?",
// so every record keeps its length in the one-byte file.
QString lineText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += QLatin1Char('?');
            ++i;
        } else if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isSurrogate()) {
            out += c.isSurrogate() ? QLatin1Char('?') : QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

QString left(const QString& text, int width) { return lineText(text).leftJustified(width, QLatin1Char(' '), true); }

QString billName(const db::Row& version, Body body)
{
    return QStringLiteral("Bill %1 (control %2)")
        .arg(version.text(body == Body::School ? "SCBillNo" : "BillNo").trimmed(), version.text("Control").trimmed());
}

} // namespace

Money ReturnsAmounts::faceOf(Body body) const
{
    Money sum;
    for (int c = re::firstColumn(body); c < re::firstColumn(body) + re::columnCount(body); ++c)
        sum += face[c];
    return sum;
}

Money ReturnsAmounts::penaltyOf(Body body) const
{
    Money sum;
    for (int c = re::firstColumn(body); c < re::firstColumn(body) + re::columnCount(body); ++c)
        sum += penalty[c];
    return sum;
}

bool ReturnsAmounts::anyOf(Body body) const
{
    for (int c = re::firstColumn(body); c < re::firstColumn(body) + re::columnCount(body); ++c)
        if (!face[c].isZero() || !penalty[c].isZero())
            return true;
    return false;
}

QStringList returnsEntries(const QString& btFlag)
{
    const QString flag = btFlag.trimmed().toUpper();
    const QString municipal = flag == QStringLiteral("T")   ? QStringLiteral("Township RE")
                              : flag == QStringLiteral("B") ? QStringLiteral("Borough RE")
                                                            : QStringLiteral("City RE");
    return {QStringLiteral("County RE"), municipal, QStringLiteral("School RE")};
}

Body bodyOfEntry(const QString& entry)
{
    const QString e = entry.trimmed();
    if (e == QStringLiteral("County RE"))
        return Body::County;
    if (e == QStringLiteral("School RE"))
        return Body::School;
    return Body::Twp;
}

QString returnsFileName(const QString& entry, ReturnsAccounts accounts, const QString& district, const QString& taxYear)
{
    const QString e = entry.trimmed();
    const QString word = accounts == ReturnsAccounts::Regular   ? QStringLiteral("-Regular-Returns-")
                         : accounts == ReturnsAccounts::Interim ? QStringLiteral("-Interim-Returns-")
                                                                : QStringLiteral("-All-Returns-");
    return e.left(e.size() - 3) + word + district + QLatin1Char('-') + taxYear + QStringLiteral(".txt");
}

ReturnsRecord returnsRecord(const db::Row& version, const db::Row& address, const ReturnsAmounts& amounts, Body body,
                            const ReturnsDates& dates)
{
    ReturnsRecord r;
    const bool school = body == Body::School;
    const QDate interim = version.date(school ? "SCIntDate" : "CTIntDate");
    const QDate date = interim.isValid() ? interim : school ? dates.lateMailDate : dates.mailDate;
    if (!date.isValid()) {
        r.problem = QStringLiteral("The Millfile row of the district has no %1, the date of the %2 bills without an interim date.")
                        .arg(school ? QStringLiteral("LateMailDate") : QStringLiteral("MailDate"),
                             school ? QStringLiteral("school") : QStringLiteral("county and municipal"));
        return r;
    }
    const Money face = amounts.faceOf(body), penaltyPeriod = amounts.penaltyOf(body);
    struct Right {
        QString text;
        int width;
    };
    const Right right[] = {
        {FormatRight(lineText(version.text(school ? "SCBillNo" : "BillNo")), QLatin1String(mask::Number7)), 7},
        {FormatRight(lineText(version.text("Control")), QLatin1String(mask::Fourteen)), 14},
        {FormatRight(face, QLatin1String(mask::PlainAmount9)), 9},
        {FormatRight(penaltyPeriod, QLatin1String(mask::PlainAmount9)), 9},
        {FormatRight(penaltyPeriod - face, QLatin1String(mask::PlainAmount9)), 9},
    };
    // A value wider than its field would shift every later column of the
    // record, which the tax claim office reads by position.
    for (const Right& f : right)
        if (f.text.size() > f.width) {
            r.problem = QStringLiteral("%1: \"%2\" does not fit the %3 characters of its field in the left-for-collection file.")
                            .arg(billName(version, body), f.text.trimmed())
                            .arg(f.width);
            return r;
        }
    r.text = left(version.text("SitusDesc1"), 25) + left(address.text("Name"), 35) + left(address.text("CoOwner"), 35) +
             left(address.text("Addr1").trimmed() + QLatin1Char(' ') + address.text("Addr2").trimmed(), 35) +
             left(address.text("City"), 35) + left(address.text("ZipCode"), 5) + left(version.text("Map"), 12);
    for (const Right& f : right)
        r.text += f.text;
    r.text += date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ');
    r.text += FormatRight(Money(), QLatin1String(mask::PlainAmount9));
    return r;
}

InstallmentAmounts lateInstallment(const db::Row& version, int n)
{
    InstallmentAmounts i{version.money(QStringLiteral("LatePayment%1").arg(n)), version.money(QStringLiteral("LatePenPayment%1").arg(n))};
    if (n == 1 && !i.face.isZero() && i.penalty.isZero())
        i.penalty = version.money(QStringLiteral("LatePenPayment2"));
    return i;
}

BillReturns billReturns(const db::Row& master, const db::Row& version)
{
    BillReturns out;
    for (Body body : kBodies)
        out.anyDue = out.anyDue || isDue(master, version, body);
    if (!out.anyDue)
        return out;
    ReturnsAmounts& a = out.amounts;
    auto copy = [&](Body body, const db::Row& from, bool add) {
        for (int c = re::firstColumn(body); c < re::firstColumn(body) + re::columnCount(body); ++c) {
            const char* col = kTaxColumns[c].face;
            a.face[c] = (add ? a.face[c] : Money()) + from.money(QLatin1String(col));
            a.penalty[c] = (add ? a.penalty[c] : Money()) + from.money(re::penaltyColumn(col));
        }
    };
    // County and municipality: the whole bill, or the stored splits of the
    // open early-billing installments, every column of the body.
    for (Body body : {Body::County, Body::Twp}) {
        if (!isDue(master, version, body))
            continue;
        if (blankFlag(master, payFlagColumn(body))) {
            copy(body, version, false);
            continue;
        }
        if (faceSum(version, body) <= Money())
            continue;
        for (int n = 1; n <= 3; ++n) {
            if (!blankFlag(master, installmentFlagColumn(TimeFrame::Early, n)))
                continue;
            const auto split = re::installmentSplit(master, TimeFrame::Early, n);
            if (!split) {
                out.problem = QStringLiteral("%1: installment %2 is open but its TCInstallments row is missing.")
                                  .arg(billName(master, Body::County))
                                  .arg(n);
                return out;
            }
            copy(body, *split, true);
        }
    }
    if (isDue(master, version, Body::School)) {
        if (blankFlag(master, payFlagColumn(Body::School))) {
            copy(Body::School, version, false);
        } else if (flagIs(master, payFlagColumn(Body::School), 'I') && faceSum(version, Body::School) > Money()) {
            const int school = re::firstColumn(Body::School);
            for (int n = 1; n <= 3; ++n) {
                if (!blankFlag(master, installmentFlagColumn(TimeFrame::Late, n)))
                    continue;
                const InstallmentAmounts i = lateInstallment(version, n);
                a.face[school] += i.face;
                a.penalty[school] += i.penalty;
            }
        }
    }
    return out;
}

QString returnsSelection(Body body, ReturnsAccounts accounts)
{
    QString where = db::unpaidCondition(body, frameOf(body));
    const QString interim = body == Body::School ? QStringLiteral("SCIntDate") : QStringLiteral("CTIntDate");
    if (accounts == ReturnsAccounts::Regular)
        where += QStringLiteral(" AND %1 IS NULL").arg(interim);
    else if (accounts == ReturnsAccounts::Interim)
        where += QStringLiteral(" AND %1 IS NOT NULL").arg(interim);
    return where;
}

ReturnsFile buildReturnsFile(const QString& entry, ReturnsAccounts accounts, const std::function<void(const db::Row&)>& progress)
{
    ReturnsFile file;
    auto stop = [&file](const QString& problem, const QString& title) {
        file.problem = problem;
        file.problemTitle = title;
        file.bytes.clear();
        file.records = 0;
        return file;
    };
    QString missing;
    const auto in = re::Installation::load(&missing);
    if (!in)
        return stop(QStringLiteral("The installation's settings could not be read: the %1 row is missing.").arg(missing),
                    kReturnsFileTitle);
    file.district = in->district();
    file.taxYear = in->millfile().text("TaxYear").trimmed();
    file.fileName = returnsFileName(entry, accounts, file.district, file.taxYear);
    const ReturnsDates dates{in->millfile().date("MailDate"), in->millfile().date("LateMailDate")};
    const Body body = bodyOfEntry(entry);

    QString text;
    const auto masters = db::select(
        QStringLiteral("SELECT * FROM TCMaster WHERE %1 ORDER BY Name, BillNo").arg(returnsSelection(body, accounts)));
    for (const db::Row& master : masters) {
        if (progress)
            progress(master);
        const db::CurrentRow address = db::currentAddress(TaxKind::RealEstate, master);
        if (!address.ok())
            return stop(db::integrityErrorText(address.error), db::kIntegrityErrorTitle);
        const db::CurrentRow version = db::currentBillVersion(TaxKind::RealEstate, master);
        if (!version.ok())
            return stop(db::integrityErrorText(version.error), db::kIntegrityErrorTitle);
        const BillReturns bill = billReturns(master, *version.row);
        if (!bill.problem.isEmpty())
            return stop(bill.problem, kReturnsFileTitle);
        if (!bill.anyDue || !bill.amounts.anyOf(body))
            continue;
        const ReturnsRecord record = returnsRecord(*version.row, *address.row, bill.amounts, body, dates);
        if (!record.ok())
            return stop(record.problem, kReturnsFileTitle);
        text += record.text + QStringLiteral("\r\n");
        ++file.records;
    }
    file.bytes = toWindows1252(text);
    return file;
}

} // namespace files

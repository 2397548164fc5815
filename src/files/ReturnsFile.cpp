#include "files/ReturnsFile.h"
#include "files/CentsText.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Windows1252.h"
#include "db/ColumnValues.h"
#include "db/CurrentRowSets.h"
#include "db/CurrentValues.h"
#include "db/IndexOrder.h"
#include "taxbill/FileNameParts.h"
#include "taxbill/Installation.h"
#include "taxbill/PaymentAcceptance.h"
#include "taxbill/TaxColumns.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>
#include <stdexcept>

namespace files {

using taxbill::kTaxColumns;

namespace {

using Cols = db::ColumnValues;

const db::CurrentRowSets::Layout& layout()
{
    static const db::CurrentRowSets::Layout lists(returnsMasterColumns(), returnsVersionColumns(), returnsAddressColumns());
    return lists;
}
const Cols::Places& masterPlaces() { return layout().master; }
const Cols::Places& versionPlaces() { return layout().version; }
const Cols::Places& addressPlaces() { return layout().address; }

// Where the flags and keys stand among returnsMasterColumns(): every master
// is weighed for each body, and finding a flag by its name cost more than
// reading it.
struct MasterPlaces {
    std::array<db::UnpaidFlagPlaces, kBodyCount> unpaid;   // by body, in the body's own frame
    std::array<int, 3> earlyFlags{};                       // Pay1Flag..Pay3Flag
    std::array<int, 3> lateFlags{};                        // LatePay1Flag..LatePay3Flag
};

const MasterPlaces& masterFlagPlaces()
{
    static const MasterPlaces places = [] {
        MasterPlaces p;
        for (Body body : kBodies)
            p.unpaid[taxbill::bodyIndex(body)] = db::unpaidFlagPlaces(masterPlaces(), body, body == Body::School ? TimeFrame::Late : TimeFrame::Early);
        for (int n = 1; n <= 3; ++n) {
            p.earlyFlags[n - 1] = Cols::placeIn(masterPlaces(), installmentFlagColumn(TimeFrame::Early, n));
            p.lateFlags[n - 1] = Cols::placeIn(masterPlaces(), installmentFlagColumn(TimeFrame::Late, n));
        }
        return p;
    }();
    return places;
}

int payFlagPlace(Body body) { return masterFlagPlaces().unpaid[taxbill::bodyIndex(body)].payFlag; }

// Where a record's columns stand among returnsVersionColumns() and returnsAddressColumns().
struct RecordPlaces {
    int ctIntDate, scIntDate, situs, map, billNo, scBillNo, control;
    int name, coOwner, addr1, addr2, city, zipCode;
};

const RecordPlaces& recordPlaces()
{
    static const RecordPlaces places = [] {
        const auto v = [](const char* column) { return Cols::placeIn(versionPlaces(), QLatin1String(column)); };
        const auto a = [](const char* column) { return Cols::placeIn(addressPlaces(), QLatin1String(column)); };
        return RecordPlaces{v("CTIntDate"), v("SCIntDate"), v("SitusDesc1"), v("Map"), v("BillNo"), v("SCBillNo"), v("Control"),
                            a("Name"),      a("CoOwner"),   a("Addr1"),      a("Addr2"), a("City"),   a("ZipCode")};
    }();
    return places;
}

// The amounts of a bill version that the returns weigh, each read from its
// row once: a bill is weighed for every body, column by column.
struct VersionAmounts {
    std::array<Money, taxbill::kTaxColumnCount> face{}, penalty{};
    std::array<Money, 3> payment{}, latePayment{}, latePenPayment{};
};

// Where the amounts stand among returnsVersionColumns(). The master's list
// begins with the version's, so they stand at the same places in a row read
// with either; a bill is weighed column by column for every body, and finding
// each amount by its name cost more than reading it.
struct AmountPlaces {
    std::array<int, taxbill::kTaxColumnCount> face{}, penalty{};
    std::array<int, 3> payment{}, latePayment{}, latePenPayment{};
    QString last;   // the name at the last of these places, to check a row's list by
};

const AmountPlaces& amountPlaces()
{
    static const AmountPlaces places = [] {
        const Cols::Places& at = versionPlaces();
        AmountPlaces p;
        for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
            p.face[c] = at.value(QLatin1String(kTaxColumns[c].face));
            p.penalty[c] = at.value(taxbill::penaltyColumn(kTaxColumns[c].face));
        }
        for (int i = 0; i < 3; ++i) {
            p.payment[i] = at.value(QStringLiteral("Payment%1").arg(i + 1));
            p.latePayment[i] = at.value(QStringLiteral("LatePayment%1").arg(i + 1));
            p.latePenPayment[i] = at.value(QStringLiteral("LatePenPayment%1").arg(i + 1));
        }
        p.last = QStringLiteral("LatePenPayment3");
        return p;
    }();
    return places;
}

VersionAmounts amountsOf(const Cols& row)
{
    const AmountPlaces& p = amountPlaces();
    if (row.placeOf(p.last) != p.latePenPayment[2])
        throw std::logic_error("the returns read amounts from a row of another list of columns");
    VersionAmounts a;
    for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
        a.face[c] = row.money(p.face[c]);
        a.penalty[c] = row.money(p.penalty[c]);
    }
    for (int i = 0; i < 3; ++i) {
        a.payment[i] = row.money(p.payment[i]);
        a.latePayment[i] = row.money(p.latePayment[i]);
        a.latePenPayment[i] = row.money(p.latePenPayment[i]);
    }
    return a;
}

Money faceSum(const VersionAmounts& a, Body body)
{
    Money sum;
    for (int c = taxbill::firstColumn(body); c < taxbill::firstColumn(body) + taxbill::columnCount(body); ++c)
        sum += a.face[c];
    return sum;
}

Money installmentSum(const std::array<Money, 3>& installments) { return installments[0] + installments[1] + installments[2]; }

// The early-billing frame of county and municipality, the late one of the school.
TimeFrame frameOf(Body body) { return body == Body::School ? TimeFrame::Late : TimeFrame::Early; }

// A body is due on a bill when its flag is blank and its faces add up to more
// than 0, or when it pays by installments and its installments do.
bool isDue(const Cols& master, const VersionAmounts& version, Body body)
{
    if (!db::isBodyUnpaid(master, masterFlagPlaces().unpaid[taxbill::bodyIndex(body)]))
        return false;
    if (master.isBlank(payFlagPlace(body)))
        return faceSum(version, body) > Money();
    return installmentSum(body == Body::School ? version.latePayment : version.payment) > Money();
}

// A late installment as the returns take it: a first installment stored
// without a penalty-period amount takes the second's.
InstallmentAmounts lateInstallmentOf(const VersionAmounts& a, int n)
{
    InstallmentAmounts i{a.latePayment[n - 1], a.latePenPayment[n - 1]};
    if (n == 1 && !i.face.isZero() && i.penalty.isZero())
        i.penalty = a.latePenPayment[1];
    return i;
}


// "######.00" as FormatRight writes it, right-aligned in its nine characters.
QString plainAmount9(Money amount) { return centsText(amount, false).rightJustified(9, QLatin1Char(' ')); }

// Adds a column's text as one line, cut or blank-filled to its width.
void appendLeft(QString& out, const QString& text, int width)
{
    const QString line = oneLineText(text);
    const qsizetype n = std::min<qsizetype>(line.size(), width);
    out.append(QStringView(line).first(n));
    out.resize(out.size() + width - n, QLatin1Char(' '));
}

QString billName(const Cols& version, Body body)
{
    return QStringLiteral("Bill %1 (control %2)")
        .arg(version.text(body == Body::School ? "SCBillNo" : "BillNo").trimmed(), version.text("Control").trimmed());
}

} // namespace

Money ReturnsAmounts::faceOf(Body body) const
{
    Money sum;
    for (int c = taxbill::firstColumn(body); c < taxbill::firstColumn(body) + taxbill::columnCount(body); ++c)
        sum += face[c];
    return sum;
}

Money ReturnsAmounts::penaltyOf(Body body) const
{
    Money sum;
    for (int c = taxbill::firstColumn(body); c < taxbill::firstColumn(body) + taxbill::columnCount(body); ++c)
        sum += penalty[c];
    return sum;
}

bool ReturnsAmounts::anyOf(Body body) const
{
    for (int c = taxbill::firstColumn(body); c < taxbill::firstColumn(body) + taxbill::columnCount(body); ++c)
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

namespace {

// Adds the record to the end of out, or leaves out as it was and says why it cannot be written.
QString appendRecord(QString& out, const Cols& version, const Cols& address, const ReturnsAmounts& amounts, Body body,
                     const ReturnsDates& dates)
{
    const bool school = body == Body::School;
    const RecordPlaces& at = recordPlaces();
    const QDate interim = version.date(school ? at.scIntDate : at.ctIntDate);
    const QDate date = interim.isValid() ? interim : school ? dates.lateMailDate : dates.mailDate;
    if (!date.isValid()) {
        return QStringLiteral("The Millfile row of the district has no %1, the date of the %2 bills without an interim date.")
            .arg(school ? QStringLiteral("LateMailDate") : QStringLiteral("MailDate"),
                 school ? QStringLiteral("school") : QStringLiteral("county and municipal"));
    }
    const Money face = amounts.faceOf(body), penaltyPeriod = amounts.penaltyOf(body);
    static const QString number7 = QLatin1String(mask::Number7), fourteen = QLatin1String(mask::Fourteen);
    struct Right {
        QString text;
        int width;
    };
    const Right right[] = {
        {FormatRight(oneLineText(version.text(school ? at.scBillNo : at.billNo)), number7), 7},
        {FormatRight(oneLineText(version.text(at.control)), fourteen), 14},
        {plainAmount9(face), 9},
        {plainAmount9(penaltyPeriod), 9},
        {plainAmount9(penaltyPeriod - face), 9},
    };
    // A value wider than its field would shift every later column of the
    // record, which the tax claim office reads by position.
    for (const Right& f : right)
        if (f.text.size() > f.width) {
            return QStringLiteral("%1: \"%2\" does not fit the %3 characters of its field in the left-for-collection file.")
                .arg(billName(version, body), f.text.trimmed())
                .arg(f.width);
        }
    appendLeft(out, version.text(at.situs), 25);
    appendLeft(out, address.text(at.name), 35);
    appendLeft(out, address.text(at.coOwner), 35);
    appendLeft(out, address.text(at.addr1).trimmed() + QLatin1Char(' ') + address.text(at.addr2).trimmed(), 35);
    appendLeft(out, address.text(at.city), 35);
    appendLeft(out, address.text(at.zipCode), 5);
    appendLeft(out, version.text(at.map), 12);
    for (const Right& f : right)
        out += f.text;
    // Most bills carry the one billing date: its text is made once.
    thread_local QDate lastDate;
    thread_local QString lastDateText;
    if (date != lastDate) {
        lastDate = date;
        lastDateText = date.toString(QStringLiteral("MM/dd/yyyy"));
    }
    static const QString zero = plainAmount9(Money());
    out += lastDateText;
    out += QLatin1Char(' ');
    out += zero;
    return {};
}

} // namespace

ReturnsRecord returnsRecord(const db::Row& version, const db::Row& address, const ReturnsAmounts& amounts, Body body,
                            const ReturnsDates& dates)
{
    const QVariantList v = Cols::valuesOf(version, returnsVersionColumns()), a = Cols::valuesOf(address, returnsAddressColumns());
    ReturnsRecord r;
    r.text.reserve(kReturnsRecordLength);
    r.problem = appendRecord(r.text, Cols(v, versionPlaces()), Cols(a, addressPlaces()), amounts, body, dates);
    if (!r.ok())
        r.text.clear();
    return r;
}

InstallmentAmounts lateInstallment(const db::Row& version, int n)
{
    const QVariantList v = Cols::valuesOf(version, returnsVersionColumns());
    return lateInstallment(Cols(v, versionPlaces()), n);
}

InstallmentAmounts lateInstallment(const db::ColumnValues& version, int n) { return lateInstallmentOf(amountsOf(version), n); }

namespace {

BillReturns billReturnsOf(const Cols& master, const Cols& version)
{
    BillReturns out;
    const VersionAmounts amounts = amountsOf(version);
    bool due[kBodyCount];
    for (Body body : kBodies) {
        due[taxbill::bodyIndex(body)] = isDue(master, amounts, body);
        out.anyDue = out.anyDue || due[taxbill::bodyIndex(body)];
    }
    if (!out.anyDue)
        return out;
    ReturnsAmounts& a = out.amounts;
    auto copy = [&](Body body, const VersionAmounts& from, bool add) {
        for (int c = taxbill::firstColumn(body); c < taxbill::firstColumn(body) + taxbill::columnCount(body); ++c) {
            a.face[c] = (add ? a.face[c] : Money()) + from.face[c];
            a.penalty[c] = (add ? a.penalty[c] : Money()) + from.penalty[c];
        }
    };
    // County and municipality: the whole bill, or the stored splits of the
    // open early-billing installments, every column of the body.
    for (Body body : {Body::County, Body::Twp}) {
        if (!due[taxbill::bodyIndex(body)])
            continue;
        if (master.isBlank(payFlagPlace(body))) {
            copy(body, amounts, false);
            continue;
        }
        if (faceSum(amounts, body) <= Money())
            continue;
        for (int n = 1; n <= 3; ++n) {
            if (!master.isBlank(masterFlagPlaces().earlyFlags[n - 1]))
                continue;
            db::Row keys;
            for (const char* column : {"District", "Ward", "BillNo", "SCBillNo"})
                keys.set(QLatin1String(column), master.value(QLatin1String(column)));
            const auto split = taxbill::installmentSplit(keys, TimeFrame::Early, n);
            if (!split) {
                out.problem = QStringLiteral("%1: installment %2 is open but its TCInstallments row is missing.")
                                  .arg(billName(master, Body::County))
                                  .arg(n);
                return out;
            }
            const QVariantList splitValues = Cols::valuesOf(*split, returnsVersionColumns());
            copy(body, amountsOf(Cols(splitValues, versionPlaces())), true);
        }
    }
    if (due[taxbill::bodyIndex(Body::School)]) {
        if (master.isBlank(payFlagPlace(Body::School))) {
            copy(Body::School, amounts, false);
        } else if (master.isFlag(payFlagPlace(Body::School), 'I') && faceSum(amounts, Body::School) > Money()) {
            const int school = taxbill::firstColumn(Body::School);
            for (int n = 1; n <= 3; ++n) {
                if (!master.isBlank(masterFlagPlaces().lateFlags[n - 1]))
                    continue;
                const InstallmentAmounts i = lateInstallmentOf(amounts, n);
                a.face[school] += i.face;
                a.penalty[school] += i.penalty;
            }
        }
    }
    return out;
}

} // namespace

BillReturns billReturns(const db::Row& master, const db::Row& version)
{
    const QVariantList m = Cols::valuesOf(master, returnsMasterColumns()), v = Cols::valuesOf(version, returnsVersionColumns());
    return billReturnsOf(Cols(m, masterPlaces()), Cols(v, versionPlaces()));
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

QStringList returnsVersionColumns()
{
    QStringList columns;
    for (const auto& c : kTaxColumns)
        columns << QLatin1String(c.face) << taxbill::penaltyColumn(c.face);
    for (int n = 1; n <= 3; ++n)
        columns << QStringLiteral("Payment%1").arg(n) << QStringLiteral("LatePayment%1").arg(n) << QStringLiteral("LatePenPayment%1").arg(n);
    return columns << QStringLiteral("CTIntDate") << QStringLiteral("SCIntDate") << QStringLiteral("SitusDesc1") << QStringLiteral("Map")
                   << QStringLiteral("BillNo") << QStringLiteral("SCBillNo") << QStringLiteral("Control");
}

QStringList returnsAddressColumns()
{
    return {QStringLiteral("Name"), QStringLiteral("CoOwner"), QStringLiteral("Addr1"), QStringLiteral("Addr2"), QStringLiteral("City"),
            QStringLiteral("ZipCode")};
}

QStringList returnsMasterColumns()
{
    QStringList columns = returnsVersionColumns() + returnsAddressColumns();
    columns << QStringLiteral("District") << QStringLiteral("Ward") << QStringLiteral("AdjFlag") << QStringLiteral("CAddrFlag");
    columns << payFlagColumns();
    columns.removeDuplicates();
    return columns;
}

namespace {

// What stops a file: the problem and the title of its box.
struct Stopped {
    QString problem, title;
};

// The file's bytes: the records that add(master, text) adds to the end of
// text for the selected masters, taken in Name, BillNo order (ties by
// SCBillNo and Control, as SQLite's index on them orders them, on every
// database); what add throws stops the file. records: how many masters added one.
QByteArray inNameOrder(const QString& where, int* records, const std::function<void(const Cols&, QString&)>& add)
{
    struct Record {
        qsizetype from, to;   // in text
    };
    QString text;
    const std::vector<Record> placed = db::inIndexOrder<Record>(
        {returnsMasterColumns().join(QStringLiteral(", ")), QStringLiteral("TCMaster"), where, QStringLiteral("Name, BillNo, SCBillNo, Control")},
        masterPlaces(), [&](const Cols& master) -> std::optional<Record> {
            const qsizetype from = text.size();
            add(master, text);
            if (text.size() == from)
                return std::nullopt;
            return Record{from, text.size()};
        });
    // One byte a character: a record's places in text are its places in bytes.
    const QByteArray bytes = toWindows1252(text);
    text = QString();
    QByteArray ordered;
    ordered.reserve(bytes.size());
    for (const Record& r : placed)
        ordered.append(bytes.constData() + r.from, r.to - r.from);
    *records = int(placed.size());
    return ordered;
}

} // namespace

ReturnsFile buildReturnsFile(const QString& entry, ReturnsAccounts accounts)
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
    const auto in = taxbill::Installation::load(&missing);
    if (!in)
        return stop(QStringLiteral("The installation's settings could not be read: the %1 row is missing.").arg(missing),
                    kReturnsFileTitle);
    file.district = in->district();
    // Judged as stored, as every file named after the year judges it.
    file.taxYear = in->millfile().text("TaxYear");
    for (const auto& [part, stored] : {std::pair{taxbill::NamePart::District, file.district}, std::pair{taxbill::NamePart::TaxYear, file.taxYear}})
        if (const QString why = taxbill::unfitForFileNames(part, stored); !why.isEmpty())
            return stop(why, kReturnsFileTitle);
    file.fileName = returnsFileName(entry, accounts, file.district, file.taxYear);
    const ReturnsDates dates{in->millfile().date("MailDate"), in->millfile().date("LateMailDate")};
    const Body body = bodyOfEntry(entry);

    // The current versions and addresses are read once for the whole run, and
    // the masters as they come, with only the columns the records take.
    const db::CurrentRowSets current(TaxKind::RealEstate, returnsVersionColumns(), returnsAddressColumns());
    try {
        file.bytes = inNameOrder(returnsSelection(body, accounts), &file.records, [&](const Cols& master, QString& text) {
            const db::CurrentRowSets::BillValues rows = current.of(master, layout());
            if (!rows.ok())
                throw Stopped{db::integrityStopText(rows.error, master.text(layout().control), master.text(layout().billNo),
                                                    master.text(layout().scBillNo)),
                              db::kIntegrityErrorTitle};
            const Cols& versionCols = rows.version;
            const Cols& addressCols = rows.address;
            const BillReturns bill = billReturnsOf(master, versionCols);
            if (!bill.problem.isEmpty())
                throw Stopped{bill.problem, kReturnsFileTitle};
            if (!bill.anyDue || !bill.amounts.anyOf(body))
                return;
            const QString problem = appendRecord(text, versionCols, addressCols, bill.amounts, body, dates);
            if (!problem.isEmpty())
                throw Stopped{problem, kReturnsFileTitle};
            text += QStringLiteral("\r\n");
        });
    } catch (const Stopped& s) {
        return stop(s.problem, s.title);
    }
    return file;
}

} // namespace files

/*
 * Maintenance jobs on real-estate installments, school billing data and payment records run here,
 * each as a body handed to one runner that opens the transaction, commits and shows the closing
 * message. A job gives up by throwing Stop, which undoes its writes and tells the user why. The
 * school billing source is a separate, named, read-only connection: it has to be opened before a
 * job that reads from it, and its handle is passed in. Values taken from bill rows in the
 * installment build and the late billing copy pass through a reader that refuses anything that is
 * not a usable amount. The number and flag rebuild serves both as its own job and as the last step
 * of the late billing copy. Progress reaches the caller through a counter callback.
 */
#include "batch/SchoolUpdate.h"

#include "core/Parse.h"

#include "core/Format.h"
#include "core/Rounding.h"
#include "core/Settings.h"
#include "db/Schema.h"
#include "db/TaxDatabase.h"
#include "taxbill/AdjustTaxes.h"
#include "taxbill/StoredRates.h"
#include "taxbill/TaxColumns.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace batch {

// --- The split --------------------------------------------------------------------------

InstallmentSplit splitInstallmentAmount(const std::array<Money, taxbill::kTaxColumnCount>& amounts,
                                        const std::array<bool, taxbill::kTaxColumnCount>& active, Money target)
{
    // Each active column gets a third of its amount, rounded to cents, and single cents are then
    // moved until the parts add up to the target. Two active columns of 50.00 give 16.67 + 16.67 =
    // 33.34; for a target of 33.33 the first column gives up a cent and becomes 16.66. Inactive
    // columns stay at zero.
    InstallmentSplit s;
    Money sum;
    for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
        if (active[c])
            s.parts[c] = Money::fromDouble(RoundNumber(amounts[c].toDouble() / 3, 2));
        sum += s.parts[c];
    }
    const Money cent = Money::fromCents(1);
    if (sum < target) {
        // Two columns of 10.00 give 3.33 + 3.33 = 6.66; for a target of 6.67 the first becomes
        // 3.34. A part may not grow past its column's whole amount, so a column with nothing due
        // receives no cent.
        for (int c = 0; c < taxbill::kTaxColumnCount; ++c)
            if (active[c] && sum < target && s.parts[c] < amounts[c]) {
                s.parts[c] += cent;
                sum += cent;
            }
    } else if (sum > target) {
        // A part that is already zero gives nothing up, which keeps it from turning negative. The
        // cents come off in column order, so the first columns carry the difference.
        for (int c = 0; c < taxbill::kTaxColumnCount; ++c)
            if (active[c] && sum > target && !s.parts[c].isZero()) {
                s.parts[c] -= cent;
                sum -= cent;
            }
    }
    // One pass moves at most one cent per active column. With three active columns and a
    // difference of five cents the split stays unbalanced, and the parts must not be stored; the
    // caller has to test this flag.
    s.balanced = sum == target;
    return s;
}

// --- The source connection ----------------------------------------------------------------

QSqlDatabase schoolBilling() { return QSqlDatabase::database(QLatin1String(kSchoolBillingConnection), false); }

// An open connection is reused as it is, so changed settings take effect only after it has been
// closed. On failure the text names the setting to check, if the caller passed a place for it.
bool openSchoolBilling(QString* error)
{
    const QString name = QLatin1String(kSchoolBillingConnection);
    if (QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen())
        return true;
    // A registered but closed connection is dropped first, which frees the name for addDatabase
    // below.
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    const QString dataSource = settings::value(QStringLiteral("SchoolBilling/DataSource")).trimmed();
    QSqlDatabase c;
    QString setting;
    // An ODBC data source takes precedence; the file setting is read only when the first setting
    // does not name one.
    if (db::isOdbcDataSource(dataSource)) {
        setting = QStringLiteral("SchoolBilling/DataSource (%1)").arg(dataSource);
        c = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        c.setDatabaseName(dataSource);
        // Both kinds of source are opened for reading only, so a job cannot change the billing
        // data it reads. Connect options have to be set before open(), because they take effect
        // when the connection is made.
        c.setConnectOptions(QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY;SQL_ATTR_CONNECTION_TIMEOUT=1800"));
    } else {
        const QString file = settings::value(QStringLiteral("SchoolBilling/File")).trimmed();
        setting = QStringLiteral("SchoolBilling/File (%1)").arg(file.isEmpty() ? QStringLiteral("not set") : file);
        // A missing file is a source that does not open, never a new empty one.
        if (file.isEmpty() || !QFileInfo(file).isFile()) {
            if (error)
                *error = QStringLiteral("The school billing source could not be opened: check the setting %1.").arg(setting);
            return false;
        }
        c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        c.setDatabaseName(file);
        c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    if (!c.open()) {
        if (error)
            *error = QStringLiteral("The school billing source could not be opened: check the setting %1.").arg(setting);
        // The local handle is let go before the name is removed; Qt otherwise reports the
        // connection as still in use.
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return false;
    }
    return true;
}

// Does nothing when the name is not registered, so it may be called after a failed open or a
// second time.
void closeSchoolBilling()
{
    const QString name = QLatin1String(kSchoolBillingConnection);
    if (!QSqlDatabase::contains(name))
        return;
    {
        // The inner block ends this handle's life before removeDatabase runs. The false argument
        // keeps database() from opening a closed connection merely to close it again.
        QSqlDatabase c = QSqlDatabase::database(name, false);
        c.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// --- What every job shares ------------------------------------------------------------------

namespace {

// Six spaces, the width of a bill number. It fills whichever of the two number columns an
// installment row does not use.
const QString kBlankBill = QStringLiteral("      ");
// Pads on the left to six characters: 1234 becomes two spaces and 1234. Lookups compare whole
// strings, so an unpadded number would find no row.
const QString kBillMask = QStringLiteral("#####0");

void say(ui::MessageService& messages, const QString& text)
{
    ui::Box box;
    box.text = text;
    messages.ask(box);
}

// A message of a job that ends it; what the job wrote is rolled back.
struct Stop {
    QString text;
};

// Keeps the counts of one job and reports each change. It holds the sink by reference, so the sink
// must outlive it; the jobs create it inside their body, while the caller's sink still exists.
class Counting {
public:
    explicit Counting(const CounterSink& sink) : m_sink(sink) {}
    void start(Counter c)
    {
        // Zero is shown at once, so a step that finds no rows does not leave an earlier step's
        // number on display.
        m_values[int(c)] = 0;
        show(c);
    }
    void raise(Counter c)
    {
        ++m_values[int(c)];
        show(c);
    }

private:
    void show(Counter c)
    {
        // An empty sink is allowed; the counts are then kept without being reported.
        if (m_sink)
            m_sink(c, m_values[int(c)]);
    }
    const CounterSink& m_sink;
    // Indexed by the numeric value of Counter, so a counter with a value of 5 or more needs a
    // larger array.
    std::array<int, 5> m_values{};
};

const QString kNothingWritten = QStringLiteral("\n\nNothing was written: the data is as it was before.");

// Runs a job's writes in one transaction. The job returns its closing
// message; a Stop, a database error or any other failure rolls everything
// back, and the box says so: nothing a job meets ends the program.
bool runJob(const QString& job, ui::MessageService& messages, const std::function<QString()>& body)
{
    // Declared outside the try so the text is still there after the commit. The closing message is
    // shown only once the data is committed.
    QString closing;
    try {
        // Lives inside the try block, so it is destroyed before a handler below runs. The box
        // reporting a failure therefore does not keep a transaction open while it waits for the
        // user.
        db::Transaction tx;
        closing = body();
        tx.commit();
    } catch (const Stop& stop) {
        say(messages, stop.text + kNothingWritten);
        return false;
    } catch (const db::Error& e) {
        say(messages, QStringLiteral("%1 stopped: %2").arg(job, e.message()) + kNothingWritten);
        return false;
    } catch (const MoneyOverflow&) {
        // The handlers run from specific to general, because the first match wins. An overflow
        // gets the wording about amounts that the columns cannot hold, not the bare exception
        // text.
        say(messages, QStringLiteral("%1 stopped: %2").arg(job, taxbill::amountNotHeldText()) + kNothingWritten);
        return false;
    } catch (const std::exception& e) {
        say(messages, QStringLiteral("%1 stopped: %2.").arg(job, QString::fromLocal8Bit(e.what())) + kNothingWritten);
        return false;
    } catch (...) {
        say(messages, QStringLiteral("%1 stopped on an unexpected error.").arg(job) + kNothingWritten);
        return false;
    }
    say(messages, closing);
    return true;
}

// Throws Stop when the table is empty, so it has to be called from within a job body, where runJob
// turns that into a message. The ward is handed back only to callers that ask for it.
QString installationDistrict(QString* ward = nullptr)
{
    const auto d = db::selectOne(QStringLiteral("SELECT District, Ward FROM tbl_District"));
    if (!d)
        throw Stop{QStringLiteral("The installation's district is unknown: tbl_District has no row.")};
    if (ward)
        *ward = d->text("Ward");
    return d->text("District");
}

// The rows of a table of the school billing source for the district.
std::vector<db::Row> readSource(const QSqlDatabase& source, const QString& table, const QString& district, bool ordered)
{
    // Shared by the two failures below: a missing table may show up when the statement is prepared
    // or when it is run, depending on the driver.
    const QString cannot = QStringLiteral("The table %1 of the school billing source is missing or cannot be read.").arg(table);
    // A closed connection gets its own message, so the user can tell it from a missing table.
    if (!source.isValid() || !source.isOpen())
        throw Stop{QStringLiteral("The school billing source is not open, so %1 cannot be read.").arg(table)};
    QSqlQuery q(source);
    // The rows are read once from front to back and copied into the vector, so the driver need not
    // keep them for scrolling.
    q.setForwardOnly(true);
    // The table name becomes part of the statement and must come from the code; the district is
    // bound as a value.
    if (!q.prepare(QStringLiteral("SELECT * FROM %1 WHERE District = ?%2").arg(table, ordered ? QStringLiteral(" ORDER BY BillNo") : QString())))
        throw Stop{cannot};
    q.addBindValue(district);
    if (!q.exec())
        throw Stop{cannot};
    std::vector<db::Row> rows;
    while (q.next())
        rows.emplace_back(q.record());
    return rows;
}

// A source bill number in the form of the tax tables: six characters, right-aligned.
QString billNumber(const db::Row& row, const QString& column) { return FormatRight(row.text(column).trimmed(), kBillMask); }

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

// Every value a job takes from a bill row of its source is read here. Null
// reads as 0; a value that is no number, or one beyond what the tax tables
// hold (kLargestTypedAmount), stops the job naming the bill and the column,
// rather than entering the bills as 0 or as a wrapped number.
class SourceBill {
public:
    // Holds the row by reference, so the reader must not outlive it. The table and the bill number
    // serve only the error message.
    SourceBill(const db::Row& row, const QString& table, const QString& bill) : m_row(row), m_table(table), m_bill(bill.trimmed()) {}

    Money amount(const QString& column) const
    {
        const QVariant v = m_row.value(column);
        if (v.isNull() || !v.isValid())
            return {};
        std::optional<Money> m;
        try {
            // Text goes through the decimal parser, which can return no value; other types are
            // converted as variants. A conversion that throws ends up as no value too, so both
            // kinds of bad input meet the same test below.
            m = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray ? Money::fromDecimalText(v.toString().trimmed())
                                                                                       : std::optional<Money>(Money::fromVariant(v));
        } catch (const std::exception&) {
            m.reset();
        }
        // The limit holds in both directions, so a large negative value is refused as well. The
        // value shown is cut to 40 characters to keep the box readable.
        if (!m || *m > kLargestTypedAmount || *m < -kLargestTypedAmount)
            throw Stop{QStringLiteral("%1 of bill %2 in %3 is not an amount: %4").arg(column, m_bill, m_table, v.toString().left(40))};
        return *m;
    }
    // Assessments and exclusion values: whole dollars, a fraction rounded half away from zero.
    qlonglong whole(const QString& column) const
    {
        // The raw value counts ten-thousandths of a dollar. 1234.50 is 12,345,000; adding 5,000
        // gives 12,350,000, and the division yields 1235. With 1234.49 the sum is 12,349,900 and
        // the result 1234. Integer division cuts toward zero, so a negative value needs the half
        // subtracted: -1234.50 becomes -1235.
        const std::int64_t raw = amount(column).raw();
        return (raw + (raw < 0 ? -5000 : 5000)) / 10000;
    }

private:
    const db::Row& m_row;
    QString m_table, m_bill;
};

// Adds the columns of the schema's list that an older table lacks, as the
// schema declares them; columns that exist are left alone.
void addMissingColumns(const QString& table, const QStringList& names)
{
    // The existing columns are read once, before the loop, so a name must not appear twice in the
    // list. The table and each name in it must be known to the schema, since both lookups are used
    // directly.
    const QSqlRecord have = db::connection().record(table);
    const db::TableDef* def = db::findTable(table);
    for (const QString& name : names) {
        if (have.indexOf(name) >= 0)
            continue;
        const db::ColumnDef* c = def->column(name);
        db::exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 %4").arg(table, QLatin1String(c->name), QLatin1String(c->type), QLatin1String(c->extra)));
    }
}

} // namespace

// --- The installment builder ------------------------------------------------------------------

bool buildInstallments(BillSource source, bool early, const QSqlDatabase& schoolSource, const CounterSink& sink,
                       ui::MessageService& messages)
{
    // Writes three installment rows for each bill that has none yet: the first two payments are
    // spread over the active tax columns, and the third row takes what remains of each face. Bills
    // that already have rows are passed over, so the job can be run again after bills were added.
    return runJob(QStringLiteral("The installment build"), messages, [&] {
        Counting count(sink);
        QString ward;
        const QString district = installationDistrict(&ward);
        const auto mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {district, ward});
        if (!mill)
            throw Stop{QStringLiteral("There is no Millfile row for district %1, ward %2.").arg(district, ward)};
        const QString frame = early ? QStringLiteral("E") : QStringLiteral("L");
        std::array<bool, taxbill::kTaxColumnCount> active{};
        // A tax column takes part when its body is billed in the frame being built, E for early or
        // L for late, according to the Millfile. The other columns are stored as zero in the new
        // rows.
        for (int c = 0; c < taxbill::kTaxColumnCount; ++c)
            active[c] = mill->text(billingFrameColumn(taxbill::kTaxColumns[c].body)) == frame;

        std::vector<db::Row> bills;
        if (source == BillSource::SchoolBilling)
            bills = readSource(schoolSource, early ? QStringLiteral("RealBillRE") : QStringLiteral("SchoolBillRE"), district, true);
        else if (early)
            bills = db::select(QStringLiteral("SELECT * FROM TCMaster WHERE trim(BillNo) <> '' ORDER BY BillNo"));
        else
            bills = db::select(QStringLiteral("SELECT * FROM TCMaster WHERE trim(SCBillNo) <> '' ORDER BY SCBillNo"));

        // A TCMaster row keeps its late installments in the Late columns.
        const QString pay = source == BillSource::Master && !early ? QStringLiteral("LatePayment%1") : QStringLiteral("Payment%1");
        // Just a late run on the master uses the Late names. The school billing source has the
        // plain names in both runs.
        const QString penPay = source == BillSource::Master && !early ? QStringLiteral("LatePenPayment%1") : QStringLiteral("PenPayment%1");

        count.start(Counter::Count);
        for (const db::Row& bill : bills) {
            // A number from the school billing source is padded to the form of the tax tables,
            // while a master row's number is used as stored. The variable named keeps the number
            // as the source has it, so that messages show what the user can look up there.
            QString key;
            if (source == BillSource::SchoolBilling)
                key = billNumber(bill, QStringLiteral("BillNo"));
            else
                key = bill.text(early ? QStringLiteral("BillNo") : QStringLiteral("SCBillNo"));
            const QString named = source == BillSource::SchoolBilling ? bill.text("BillNo") : key;
            const SourceBill read(bill, source == BillSource::SchoolBilling ? (early ? QStringLiteral("RealBillRE") : QStringLiteral("SchoolBillRE"))
                                                                            : QStringLiteral("TCMaster"),
                                  named);

            // Asked for each bill inside the transaction, so a number that occurs twice among the
            // bills finds the rows just written for the first one and gets no second set.
            const bool exists = db::scalar(QStringLiteral("SELECT count(*) FROM TCInstallments WHERE %1 = ?")
                                               .arg(early ? QStringLiteral("BillNo") : QStringLiteral("SCBillNo")),
                                           {key}).toLongLong() > 0;
            // Read before the test below, so a payment that is no amount stops the job even on a
            // bill that would have been passed over.
            std::array<Money, 3> payment{}, penPayment{};
            for (int i = 0; i < 3; ++i) {
                payment[i] = read.amount(pay.arg(i + 1));
                penPayment[i] = read.amount(penPay.arg(i + 1));
            }
            // Only the three regular payments are added up; a bill with penalty payments alone
            // gets no rows.
            if (exists || (payment[0] + payment[1] + payment[2]).isZero()) {
                count.raise(Counter::Count);
                continue;
            }
            std::array<Money, taxbill::kTaxColumnCount> face{}, penalty{};
            // Inactive columns are read as well, so an unreadable value in one of them also stops
            // the job.
            for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
                face[c] = read.amount(QLatin1String(taxbill::kTaxColumns[c].face));
                penalty[c] = read.amount(taxbill::penaltyColumn(taxbill::kTaxColumns[c].face));
            }
            // Installment 1's penalty parts are split like the others', so a
            // payment of it in the penalty period spreads over the columns.
            const InstallmentSplit none{{}, true};
            // The third face split is a placeholder marked as balanced, because its parts are
            // found by subtraction when the rows are written.
            const std::array<InstallmentSplit, 3> faces{splitInstallmentAmount(face, active, payment[0]),
                                                        splitInstallmentAmount(face, active, payment[1]), none};
            // A first penalty payment of zero has to bypass the split. A penalty column of 110.00
            // would start at 36.67, and one cent per column cannot bring that down to 0, so the
            // bill would be refused.
            const std::array<InstallmentSplit, 3> pens{
                penPayment[0].isZero() ? none : splitInstallmentAmount(penalty, active, penPayment[0]),
                splitInstallmentAmount(penalty, active, penPayment[1]), splitInstallmentAmount(penalty, active, penPayment[2])};
            bool balanced = true;
            // Each failing split brings up its own box, so one bill may be named more than once.
            // The job then goes on with the next bill; a bad split does not undo the others.
            for (const InstallmentSplit* s : {&faces[0], &pens[0], &faces[1], &pens[1], &pens[2]})
                if (!s->balanced) {
                    say(messages, QStringLiteral("Bad Amount ") + named);
                    balanced = false;
                }
            // Rows that do not add up to the bill would put money in the wrong columns.
            if (balanced) {
                for (int i = 0; i < 3; ++i) {
                    // The bill number goes into the column for the frame being built and blanks
                    // into the other. That is the same column the search for existing rows uses,
                    // which is what lets a later run recognise these rows.
                    db::Fields row{{"District", bill.text("District")}, {"Ward", bill.text("Ward")}, {"Control", bill.text("Control")},
                                   {"Map", bill.text("Map")}, {"BillNo", early ? key : kBlankBill}, {"SCBillNo", early ? kBlankBill : key},
                                   {"AdjNo", 0}, {"InstallmentNumber", i + 1}, {"EarlyLate", frame}};
                    for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
                        // Installment 3 takes the remainder, so the three rows add up to the face
                        // exactly: 100.00 splits into 33.33, 33.33 and 33.34. Subtracting is
                        // confined to active columns; an inactive one would otherwise put its
                        // whole face into this row.
                        const Money part = i < 2 ? faces[i].parts[c] : active[c] ? face[c] - faces[0].parts[c] - faces[1].parts[c] : Money{};
                        row.emplace_back(QLatin1String(taxbill::kTaxColumns[c].face), part.toVariant());
                    }
                    // Penalty amounts are not remainders: each row's parts add up to that row's
                    // own penalty payment.
                    for (int c = 0; c < taxbill::kTaxColumnCount; ++c)
                        row.emplace_back(taxbill::penaltyColumn(taxbill::kTaxColumns[c].face), pens[i].parts[c].toVariant());
                    row.emplace_back("Payment", payment[i].toVariant());
                    row.emplace_back("PenPayment", penPayment[i].toVariant());
                    db::insert(QStringLiteral("TCInstallments"), row);
                }
            }
            // Reached for bills with a bad split too, and passed-over bills were counted above, so
            // the counter ends at the number of bills read.
            count.raise(Counter::Count);
        }
        return QStringLiteral("Finished");
    });
}

// --- The flag rebuild ----------------------------------------------------------------------------

namespace {

// Fills a bill number missing on adjustment or address rows from the master
// that has it; rows that already carry a number keep it.
void completeNumbers(const QString& table, Counting& count, Counter counter)
{
    count.start(counter);
    const struct {
        const char *have, *missing;
    } steps[] = {{"BillNo", "SCBillNo"}, {"SCBillNo", "BillNo"}};
    // The first pass finds the school number through the bill number, the second the other way
    // round. A row without either number is found by neither pass and stays as it is.
    for (const auto& step : steps) {
        const QString have = QLatin1String(step.have), missing = QLatin1String(step.missing);
        const auto rows = db::select(QStringLiteral("SELECT %2 FROM %1 WHERE rtrim(%2) <> '' AND rtrim(%3) = ''").arg(table, have, missing));
        for (const db::Row& r : rows) {
            const QString number = r.text(have);
            const auto master = db::selectOne(QStringLiteral("SELECT %1 FROM TCMaster WHERE %2 = ?").arg(missing, have), {number});
            // Without a master, or with one that lacks the number too, the row is left alone. The
            // condition on the blank column protects rows that share the known number but already
            // have their other one.
            if (master && !blank(master->text(missing)))
                db::exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND rtrim(%2) = ''").arg(table, missing, have),
                         {master->text(missing), number});
            // Counts rows looked at, not rows changed. When several rows share a number, the first
            // update fills them all and the later ones find nothing left to fill.
            count.raise(counter);
        }
    }
}

void rebuildFlag(const QString& table, const QString& flag, Counting& count, Counter counter)
{
    count.start(counter);
    // Clearing comes first, so that a master whose adjustment or address rows are gone loses its
    // flag. Until the loop below has finished, the flags are incomplete; the transaction around
    // the job keeps that state from being committed.
    db::exec(QStringLiteral("UPDATE TCMaster SET %1 = ' '").arg(flag));
    // A row may refer to its master by either number, so both are tried. One that carries both
    // sets the same flag twice and raises the counter twice.
    for (const char* key : {"BillNo", "SCBillNo"}) {
        const QString k = QLatin1String(key);
        for (const db::Row& r : db::select(QStringLiteral("SELECT %2 FROM %1 WHERE rtrim(%2) <> ''").arg(table, k))) {
            db::exec(QStringLiteral("UPDATE TCMaster SET %1 = 'A' WHERE %2 = ?").arg(flag, k), {r.text(k)});
            count.raise(counter);
        }
    }
}

// The numbers are completed before the flags are rebuilt, because rebuildFlag finds a master
// through the numbers on the rows. Each step has its own counter, so their counts stay visible
// side by side.
void rebuildFlags(Counting& count)
{
    completeNumbers(QStringLiteral("TCAdjust"), count, Counter::Count1);
    completeNumbers(QStringLiteral("TCAddress"), count, Counter::Count2);
    rebuildFlag(QStringLiteral("TCAdjust"), QStringLiteral("AdjFlag"), count, Counter::Count3);
    rebuildFlag(QStringLiteral("TCAddress"), QStringLiteral("CAddrFlag"), count, Counter::Count4);
}

} // namespace

bool rebuildBillFlags(const CounterSink& sink, ui::MessageService& messages)
{
    return runJob(QStringLiteral("The flag rebuild"), messages, [&] {
        Counting count(sink);
        rebuildFlags(count);
        return QStringLiteral("Finished");
    });
}

// --- The late school billing copy --------------------------------------------------------------------

bool copyLateSchoolBilling(const QSqlDatabase& schoolSource, const CounterSink& sink, ui::MessageService& messages)
{
    return runJob(QStringLiteral("The school billing update"), messages, [&] {
        Counting count(sink);
        const QString district = installationDistrict();
        // The source is read in full before the late columns are cleared, so a source that cannot
        // be read stops the job without touching the master.
        const auto rows = readSource(schoolSource, QStringLiteral("SchoolBillRE"), district, false);
        // Only the installation's bills: those are the ones the source is read for.
        db::exec(QStringLiteral("UPDATE TCMaster SET LateAssLand = 0, LateAssImpr = 0, LatePayment1 = 0, LatePayment2 = 0, "
                                "LatePayment3 = 0, LatePenPayment1 = 0, LatePenPayment2 = 0, LatePenPayment3 = 0, "
                                "LateHomesteadValue = 0, LateFarmsteadValue = 0, LateHSExclusion = 0, LateFSExclusion = 0, "
                                "LateExcFace = 0, LateDExcFace = 0, LatePExcFace = 0, LateHFFlag = ' ', "
                                "LateHomesteadFlag = ' ', LateFarmsteadFlag = ' ' WHERE District = ?"),
                 {district});
        count.start(Counter::Count);
        // Null becomes a single space, the same blank the statement above writes, so a flag looks
        // alike whether it was cleared or copied as empty.
        auto flag = [](const db::Row& r, const char* c) { return r.isNull(QLatin1String(c)) ? QStringLiteral(" ") : r.text(QLatin1String(c)); };
        for (const db::Row& r : rows) {
            // Padded to six characters, because it is compared with SCBillNo as a whole string.
            const QString key = billNumber(r, QStringLiteral("BillNo"));
            const SourceBill bill(r, QStringLiteral("SchoolBillRE"), key);
            auto amount = [&bill](const char* c) { return bill.amount(QLatin1String(c)).toVariant(); };
            auto whole = [&bill](const char* c) { return bill.whole(QLatin1String(c)); };
            // One bill without a master ends the whole job, and the clearing above is undone with
            // it. Going on would leave a source bill whose late amounts appear nowhere.
            if (db::scalar(QStringLiteral("SELECT count(*) FROM TCMaster WHERE District = ? AND SCBillNo = ?"), {district, key}).toLongLong() == 0)
                throw Stop{QStringLiteral("No Record - ") + key};
            // The values are bound by position: they must stay in the order of the SET list, with
            // the district and the bill number last for the WHERE clause.
            db::exec(QStringLiteral("UPDATE TCMaster SET LateAssLand = ?, LateAssImpr = ?, LatePayment1 = ?, LatePayment2 = ?, "
                                    "LatePayment3 = ?, LatePenPayment1 = ?, LatePenPayment2 = ?, LatePenPayment3 = ?, "
                                    "LateHomesteadValue = ?, LateFarmsteadValue = ?, LateHSExclusion = ?, LateFSExclusion = ?, "
                                    "LateExcFace = ?, LateDExcFace = ?, LatePExcFace = ?, LateHFFlag = ?, "
                                    "LateHomesteadFlag = ?, LateFarmsteadFlag = ? WHERE District = ? AND SCBillNo = ?"),
                     {whole("Assland"), whole("AssImpr"), amount("Payment1"), amount("Payment2"), amount("Payment3"),
                      amount("PenPayment1"), amount("PenPayment2"), amount("PenPayment3"), whole("HSExclusion"),
                      whole("FSExclusion"), whole("HSExclusion"), whole("FSExclusion"), amount("ExcFace"),
                      amount("DExcFace"), amount("PExcFace"), flag(r, "HFFlag"), flag(r, "HomesteadFlag"), flag(r, "FarmsteadFlag"),
                      district, key});
            count.raise(Counter::Count);
        }
        // Runs in the transaction of the copy, so a failure in the rebuild takes the copied
        // amounts back as well.
        rebuildFlags(count);
        return QStringLiteral("Finished");
    });
}

// --- Installment payment fixes ------------------------------------------------------------------------

QString fixHalvikBill()
{
    // An unset value comes back as an empty string, which makes the payment fix skip its second
    // pass. Otherwise the number is padded to match the stored form.
    const QString bill = settings::value(QStringLiteral("UpdateSchool/FixHalvikBill")).trimmed();
    return bill.isEmpty() ? QString() : FormatRight(bill, kBillMask);
}

bool fixHalvikPayments(const QString& fixedBill, const CounterSink& sink, ui::MessageService& messages)
{
    // Receipts holding a payment as one sum under Twp get it divided as the installment rows
    // divide it. The first pass deals with installment 1 on all such receipts, the second with
    // installments 1 and 2 together on the one configured bill. A mismatch in either pass undoes
    // both.
    return runJob(QStringLiteral("Fix Halvik Pay1"), messages, [&] {
        Counting count(sink);
        const Stop mismatch{QStringLiteral("Amounts don't match")};
        // The receipt by its number and only its municipal distribution rows:
        // the bill's other receipts and bodies keep what they were paid.
        auto write = [](const db::Row& receipt, Money twp, Money s1, Money s2, bool both) {
            // The same flag text goes to the receipt, the master and the distribution, so the
            // three agree on which installments are paid. Pay2Flag is touched only when the
            // receipt covers two installments.
            const QString flags = both ? QStringLiteral("TPayFlag = 'I', Pay1Flag = 'F', Pay2Flag = 'F'") : QStringLiteral("TPayFlag = 'I', Pay1Flag = 'F'");
            // Used by the receipt and distribution statements, which both end in the receipt
            // number; their placeholders must keep this order.
            const db::Params amounts{twp.toVariant(), s1.toVariant(), s2.toVariant(), receipt.text("Recnum")};
            db::exec(QStringLiteral("UPDATE TCReceipt SET Twp = ?, S1Face = ?, S2Face = ?, %1 WHERE Recnum = ?").arg(flags), amounts);
            db::exec(QStringLiteral("UPDATE TCMaster SET %1 WHERE BillNo = ?").arg(flags), {receipt.text("BillNo")});
            db::exec(QStringLiteral("UPDATE TCDistribution SET Twp = ?, S1Face = ?, S2Face = ?, %1 WHERE Recnum = ? AND CTS = 'T'").arg(flags), amounts);
        };
        count.start(Counter::Count);
        // Twp equal to Payment1 means the whole payment stands under that one column. Afterwards
        // Twp holds just its share, so a later run finds the receipt again only if the two
        // specials add up to zero, and then writes the same values.
        for (const db::Row& r : db::select(QStringLiteral("SELECT * FROM TCReceipt WHERE Twp = Payment1 AND Payment1 > 0 ORDER BY Recnum"))) {
            const auto first = db::selectOne(QStringLiteral("SELECT Twp, S1Face, S2Face FROM TCInstallments WHERE BillNo = ? "
                                                            "AND InstallmentNumber = 1 ORDER BY AdjNo"),
                                             {r.text("BillNo")});
            // The parts must add up to what was paid: 30.00 + 2.00 + 1.33 fits a payment of 33.33,
            // and a difference of one cent stops the job.
            if (!first || first->money("Twp") + first->money("S1Face") + first->money("S2Face") != r.money("Payment1"))
                throw mismatch;
            write(r, first->money("Twp"), first->money("S1Face"), first->money("S2Face"), false);
            count.raise(Counter::Count);
        }
        count.start(Counter::Count);
        if (!fixedBill.isEmpty()) {
            // Follows the first pass, so a receipt that both passes handle ends up with the sums
            // of the two installments.
            for (const db::Row& r : db::select(QStringLiteral("SELECT * FROM TCReceipt WHERE BillNo = ? AND Twp > 0 ORDER BY Recnum"), {fixedBill})) {
                const auto sums = db::selectOne(QStringLiteral("SELECT count(*) AS N, sum(Twp) AS TTwp, sum(S1Face) AS TS1Face, sum(S2Face) AS TS2Face "
                                                               "FROM TCInstallments WHERE BillNo = ? AND (InstallmentNumber = 1 OR InstallmentNumber = 2)"),
                                                {r.text("BillNo")});
                // A query of totals returns a row even when nothing matched, so the count is what
                // tells that the bill has no installments.
                if (!sums || sums->integer("N") == 0
                    || sums->money("TTwp") + sums->money("TS1Face") + sums->money("TS2Face") != r.money("Payment1") + r.money("Payment2"))
                    throw mismatch;
                write(r, sums->money("TTwp"), sums->money("TS1Face"), sums->money("TS2Face"), true);
                count.raise(Counter::Count);
            }
        }
        return QStringLiteral("finished");
    });
}

bool fixSchoolPayments(const CounterSink& sink, ui::MessageService& messages)
{
    return runJob(QStringLiteral("Fix SC Payments"), messages, [&] {
        Counting count(sink);
        const QStringList amounts{"LatePayment1", "LatePayment2", "LatePayment3", "LatePenPayment1", "LatePenPayment2", "LatePenPayment3"};
        const QStringList flags{"LatePay1Flag", "LatePay2Flag", "LatePay3Flag"};
        // The columns must exist before the statements below name them. Nulls in them are then
        // replaced by 0 or a space, so that receipts outside the loop hold plain values as well.
        addMissingColumns(QStringLiteral("TCReceipt"), amounts + flags);
        for (const QString& c : amounts)
            db::exec(QStringLiteral("UPDATE TCReceipt SET %1 = 0 WHERE %1 IS NULL").arg(c));
        for (const QString& c : flags)
            db::exec(QStringLiteral("UPDATE TCReceipt SET %1 = ' ' WHERE %1 IS NULL").arg(c));
        count.start(Counter::Count);
        for (const db::Row& r : db::select(QStringLiteral("SELECT * FROM TCReceipt WHERE SPayFlag = 'I' ORDER BY Recnum"))) {
            const QString bill = r.text("SCBillNo");
            const auto first = db::selectOne(QStringLiteral("SELECT Payment FROM TCInstallments WHERE SCBillNo = ? "
                                                            "AND InstallmentNumber = 1 ORDER BY AdjNo"),
                                             {bill});
            // With two installment receipts for a bill it would be unclear which one paid
            // installment 1, so the job stops. This is tested before the amounts, so a bill with
            // both problems is reported for its receipts.
            if (db::scalar(QStringLiteral("SELECT count(*) FROM TCReceipt WHERE SCBillNo = ? AND SPayFlag = 'I'"), {bill}).toLongLong() != 1)
                throw Stop{QStringLiteral("Multiple Receipts - Bill # ") + bill};
            // The receipt's school amount must equal installment 1 exactly. A bill without an
            // installment row is reported in the same way.
            if (!first || first->money("Payment") != r.money("School"))
                throw Stop{QStringLiteral("Amounts don't match - Bill # ") + bill};
            // A receipt that also paid early installments keeps them.
            db::exec(QStringLiteral("UPDATE TCReceipt SET LatePayment1 = ?, LatePenPayment1 = 0, LatePayment2 = 0, LatePayment3 = 0, "
                                    "LatePay1Flag = 'F', "
                                    "Payment2 = CASE WHEN CPayFlag = 'I' OR TPayFlag = 'I' THEN Payment2 ELSE 0 END, "
                                    "Payment3 = CASE WHEN CPayFlag = 'I' OR TPayFlag = 'I' THEN Payment3 ELSE 0 END "
                                    "WHERE Recnum = ?"),
                     {first->money("Payment").toVariant(), r.text("Recnum")});
            count.raise(Counter::Count);
        }
        return QStringLiteral("Finished");
    });
}

// --- The adjustment installment split -----------------------------------------------------------------

bool splitAdjustmentInstallments(const CounterSink& sink, ui::MessageService& messages)
{
    // Works out the installments of each adjustment row afresh from the row's own face amounts:
    // the early ones from Twp and its specials, the late ones from the two school columns.
    return runJob(QStringLiteral("Update Voided Receipts"), messages, [&] {
        Counting count(sink);
        addMissingColumns(QStringLiteral("TCAdjust"),
                          {"LatePayment1", "LatePayment2", "LatePayment3", "LatePenPayment1", "LatePenPayment2", "LatePenPayment3"});
        // Read after the missing columns were added, so each row already carries them.
        const auto rows = db::select(QStringLiteral("SELECT * FROM TCAdjust"));
        count.start(Counter::Count3);
        count.start(Counter::Count4);
        auto withPenalty = [](Money installment) {
            // Adds ten percent and rounds to cents: 33.33 + 3.333 = 36.663, stored as 36.66.
            return RoundToCents(installment + Money::fromDouble(installment.toDouble() * 10 / 100));
        };
        for (const db::Row& r : rows) {
            Money t, s;
            for (const char* c : {"Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face"})
                t += r.money(QLatin1String(c));
            s = r.money("School") + r.money("Sch1Face");
            const QString billNo = r.text("BillNo"), scBillNo = r.text("SCBillNo");
            // The master is looked up by the bill number first and by the school number only if
            // that finds nothing. Blank numbers are not tried, since they could match another bill
            // that lacks a number too.
            std::optional<db::Row> master;
            if (!blank(billNo))
                master = db::selectOne(QStringLiteral("SELECT * FROM TCMaster WHERE BillNo = ?"), {billNo});
            if (!master && !blank(scBillNo))
                master = db::selectOne(QStringLiteral("SELECT * FROM TCMaster WHERE SCBillNo = ?"), {scBillNo});
            // Installments the bill has already paid keep their amounts, as the adjustment keeps them.
            const taxbill::PaidInstallments paid = taxbill::PaidInstallments::from(master.value_or(db::Row{}), r);
            // Each split gets its own total and its own record of paid installments, so a paid
            // early installment does not affect the late ones. A row without a master was given an
            // empty one above and is still split.
            const auto early = taxbill::splitInstallments(t, paid.early, paid.earlyAmount, false);
            const auto late = taxbill::splitInstallments(s, paid.late, paid.lateAmount, false);
            // The first installment has no amount with penalty, so both of those columns are set
            // to 0. The two bill numbers and the adjustment number together pick out the row.
            db::exec(QStringLiteral("UPDATE TCAdjust SET Payment1 = ?, Payment2 = ?, Payment3 = ?, PenPayment1 = 0, PenPayment2 = ?, "
                                    "PenPayment3 = ?, LatePayment1 = ?, LatePayment2 = ?, LatePayment3 = ?, LatePenPayment1 = 0, "
                                    "LatePenPayment2 = ?, LatePenPayment3 = ? WHERE BillNo = ? AND SCBillNo = ? AND AdjNo = ?"),
                     {early[0].toVariant(), early[1].toVariant(), early[2].toVariant(), withPenalty(early[1]).toVariant(),
                      withPenalty(early[2]).toVariant(), late[0].toVariant(), late[1].toVariant(), late[2].toVariant(),
                      withPenalty(late[1]).toVariant(), withPenalty(late[2]).toVariant(), billNo, scBillNo, r.value("AdjNo")});
            count.raise(Counter::Count3);
        }
        // The late values an adjustment stored (a school homestead exclusion) stay.
        db::exec(QStringLiteral(
            "UPDATE TCAdjust SET LateHFFlag = HFFlag, LateHomesteadFlag = HomesteadFlag, LateFarmsteadFlag = FarmsteadFlag, "
            "LateHomesteadValue = HomesteadValue, LateFarmsteadValue = FarmsteadValue, LateHSExclusion = HSExclusion, "
            "LateFSExclusion = FSExclusion, LateExcFace = ExcFace, LateDExcFace = DExcFace, LatePExcFace = PExcFace, "
            "LateAssLand = AssLand, LateAssImpr = AssImpr "
            "WHERE trim(coalesce(LateHFFlag, '')) = '' AND trim(coalesce(LateHomesteadFlag, '')) = '' "
            "AND trim(coalesce(LateFarmsteadFlag, '')) = '' AND coalesce(LateHomesteadValue, 0) = 0 "
            "AND coalesce(LateFarmsteadValue, 0) = 0 AND coalesce(LateHSExclusion, 0) = 0 AND coalesce(LateFSExclusion, 0) = 0 "
            "AND coalesce(LateExcFace, 0) = 0 AND coalesce(LateDExcFace, 0) = 0 AND coalesce(LatePExcFace, 0) = 0 "
            "AND coalesce(LateAssLand, 0) = 0 AND coalesce(LateAssImpr, 0) = 0"));
        return QStringLiteral("finished");
    });
}

// --- The servicer payment list ----------------------------------------------------------------------------

bool reconcileServicerList(const CounterSink& sink, ui::MessageService& messages)
{
    // Compares a list of expected payments with the receipts. A row with a matching receipt keeps
    // its blank Paid mark; one without gets N and a reason.
    return runJob(QStringLiteral("CoreLogic"), messages, [&] {
        Counting count(sink);
        // The servicer's receipts: its check number, entered from this day on.
        const QString cutOff = QStringLiteral("20170828"), checkNumber = QStringLiteral("CoreLogic");
        const auto list = db::select(QStringLiteral("SELECT ID, BillNo, Name FROM Corelogic ORDER BY ID"));
        db::exec(QStringLiteral("UPDATE Corelogic SET Paid = ' '"));
        count.start(Counter::Count);
        for (const db::Row& r : list) {
            // The receipt must agree in check number, bill and payor, so a payor spelled
            // differently counts as not posted. Compared as text, a receipt number that begins
            // with the cut-off and goes on sorts after it, which is how receipts of that first day
            // are included.
            const bool posted = db::scalar(QStringLiteral("SELECT count(*) FROM TCReceipt WHERE Recnum > ? AND Checknum = ? "
                                                          "AND SCBillNo = ? AND Payor = ?"),
                                           {cutOff, checkNumber, r.text("BillNo"), r.text("Name")}).toLongLong() > 0;
            if (!posted) {
                const auto first = db::selectOne(QStringLiteral("SELECT SPayFlag FROM TCReceipt WHERE SCBillNo = ? "
                                                                "AND trim(SPayFlag) <> '' ORDER BY Recnum"),
                                                 {r.text("BillNo")});
                const QString reason = !first ? QStringLiteral("Amounts Do Not Match")
                    : first->text("SPayFlag").trimmed() == QLatin1String("I") ? QStringLiteral("Installment Payment")
                                                                              : QStringLiteral("Already Paid");
                db::exec(QStringLiteral("UPDATE Corelogic SET Paid = 'N', Reason = ? WHERE ID = ?"), {reason, r.value("ID")});
            }
            // Raised for posted and unposted rows alike, so the counter ends at the length of the
            // list.
            count.raise(Counter::Count);
        }
        return QStringLiteral("finished");
    });
}

} // namespace batch

/*
 * Makes, reverses and rebuilds distributions, and checks the date and number typed for a new one.
 * A pass stamps the owed receipts and voids with the distribution key, copies them into the
 * distribution tables, records the number in the register and writes the file; a reversal undoes
 * these steps for the last number. Both work in one transaction and compare the register with what
 * the window last saw before changing anything. The file is handled around the commit so that it
 * follows the database, and an UnfinishedNote covers a stop in between. A rebuild only reads the
 * database and writes the file anew.
 */
#include "distribution/Run.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "distribution/DistributionFile.h"
#include "distribution/Unfinished.h"
#include "platform/SafeFile.h"
#include "taxbill/DateRules.h"
#include "taxbill/StoredRates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace distribution {

// Checks the date before the number and stops at the first refusal, so the result names one field
// to return to. refuse fills in focus, title and text and returns a copy of c as it stands at that
// moment.
EntryCheck checkEntry(Body body, const QString& dateText, const QString& numberText, const std::optional<RegisterEntry>& last)
{
    EntryCheck c;
    c.dateText = dateText;
    c.numberText = numberText;
    const QString name = bodyName(body);
    const auto refuse = [&](EntryCheck::Field focus, const QString& text) {
        c.focus = focus;
        c.failure = text;
        c.title = focus == EntryCheck::Field::Date ? QStringLiteral("Enter Distribution Date") : QStringLiteral("Enter Distribution Number");
        return c;
    };

    if (const auto refused = dateEntryRefusal(body, dateText, last)) {
        // A date that parses but is refused still goes back in its standard format; text that is
        // no date stays as typed.
        if (const auto date = ParseDate(dateText))
            c.dateText = FormatDate(*date);
        return refuse(EntryCheck::Field::Date, *refused);
    }
    // dateEntryRefusal has already refused text that does not parse, so the optional holds a value
    // here.
    c.date = *ParseDate(dateText);
    c.dateText = FormatDate(c.date);

    const NumberEntry entry = readNumber(numberText);
    // After 99 only a re-run of 99 is left: a hundredth number would need a
    // key of seven characters.
    if (last && last->number >= kLastNumber && !(entry.valid() && entry.number == kLastNumber))
        return refuse(EntryCheck::Field::Number,
                      QStringLiteral("%1 Distribution Number 99 has been used, and 99 is the last number a distribution can have. "
                                     "No further %1 distribution can be made this tax year.")
                          .arg(name));
    // Tested after the limit of 99, so once 99 is used even an empty box gets the message that no
    // number is left.
    if (!entry.valid())
        return refuse(EntryCheck::Field::Number, QStringLiteral("Invalid ") + name + QStringLiteral(" Distribution Number"));
    c.number = entry.number;
    c.numberText = twoDigits(entry.number);
    if (last) {
        // Only a re-run of the last number or the next one passes: after 3, both 3 and 4 are
        // accepted, while 2 and 5 are refused.
        if (entry.number != last->number && entry.number != last->number + 1)
            return refuse(EntryCheck::Field::Number, QStringLiteral("Invalid ") + name + QStringLiteral(" Distribution Number"));
    } else if (entry.number != kFirstNumber) {
        return refuse(EntryCheck::Field::Number, QStringLiteral("First ") + name + QStringLiteral(" Distribution Number Must Be 1"));
    }
    return c;
}

std::optional<QString> dateEntryRefusal(Body body, const QString& dateText, const std::optional<RegisterEntry>& last)
{
    const QString name = bodyName(body);
    const auto date = ParseDate(dateText);
    if (!date)
        return name + QStringLiteral(" Distribution Date Must Be A Valid Date");
    // The comparison is strict, so the same day as the previous distribution passes this test.
    if (last && *date < last->date)
        return name + QStringLiteral(" Distribution Date Must Later Than Previous Distribution Date");
    // A null QDate tells the shared date rule that there is no previous distribution.
    return taxbill::distributionDateRefusal(*date, name, last ? last->date : QDate(), Clock::today());
}

// After 3 this gives "04". After 99 it gives an empty text, since there is no further number to
// offer.
QString proposedNumber(const std::optional<RegisterEntry>& last)
{
    if (!last)
        return twoDigits(kFirstNumber);
    if (last->number >= kLastNumber)
        return {};
    return twoDigits(last->number + 1);
}

namespace {

std::optional<int> lastNumber(TaxKind kind, Body body)
{
    const auto last = lastDistribution(kind, body);
    return last ? std::optional<int>(last->number) : std::nullopt;
}

// Builds the distribution row from a receipt or void row. Each face column brings its D and P
// twins, so "County" fills County, DCounty and PCounty. The key goes into the body's own key
// column, the one the file, the reversal and the rebuild select by.
db::Fields distributionRow(const PassSpec& spec, const db::Row& source, const QString& key, bool isVoid)
{
    db::Fields f;
    f.emplace_back(QStringLiteral("CTS"), QString(bodyLetter(spec.body)));
    for (const char* c : {"Control", "BillNo", "SCBillNo"})
        f.emplace_back(QLatin1String(c), source.text(QLatin1String(c)));
    f.emplace_back(QStringLiteral("AdjNo"), source.integer("AdjNo"));
    f.emplace_back(QStringLiteral("Recnum"), source.text("Recnum"));
    f.emplace_back(QStringLiteral("Name"), source.text("Name"));
    if (spec.hasMap())
        f.emplace_back(QStringLiteral("Map"), source.text("Map"));
    // As stored: a void's amounts are the negated ones its void wrote.
    for (const QString& face : spec.taxColumns)
        for (const QString& c : {face, QLatin1Char('D') + face, QLatin1Char('P') + face})
            f.emplace_back(c, source.money(c).toVariant());
    f.emplace_back(spec.payFlag(), source.text(spec.payFlag()));
    // value() passes these on as the database gave them, without reading them as text or money.
    for (const QString& c : spec.alsoCopied)
        f.emplace_back(c, source.value(c));
    if (isVoid)
        for (const QString& c : spec.voidOnlyCopied)
            f.emplace_back(c, source.value(c));
    f.emplace_back(spec.keyColumn(), key);
    return f;
}

// The rows of a receipt or void table owed to the body within the limit:
// its pay flag set, its key blank.
std::vector<db::Row> owed(const PassSpec& spec, const QString& table, const QString& condition, const QVariant& limit)
{
    // Table, condition and column names are joined into the statement and only the limit is bound,
    // so condition must contain exactly one placeholder. A null pay flag or key does not satisfy
    // these tests, so such a row is not taken.
    std::vector<db::Row> rows = db::select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + condition +
                                               QStringLiteral(" AND trim(") + spec.payFlag() + QStringLiteral(") <> '' AND trim(") +
                                               spec.keyColumn() + QStringLiteral(") = ''"),
                                           {limit});
    // Sorting here makes the pass insert rows and report progress in the file's order within each
    // group.
    sortForFile(spec, rows);
    return rows;
}

} // namespace

PassResult runPass(const Installation& installation, const PassRequest& request, const PassHooks& hooks)
{
    const PassSpec& spec = passSpec(request.kind, request.body);
    PassResult r;
    // Tested before the path and key are built, because a key exists only for 1 to 99.
    if (!isDistributionNumber(request.number)) {
        r.detail = QStringLiteral("%1 is not a distribution number (1 to 99).").arg(request.number);
        return r;
    }
    r.path = installation.filePath(request.kind, request.body, request.number);
    const QString folder = distributionFolder();
    // Checked before the transaction opens, so a missing folder ends the pass with nothing begun.
    if (!QFileInfo(folder).isDir()) {
        r.outcome = PassResult::Outcome::FolderMissing;
        r.detail = QDir::toNativeSeparators(folder);
        return r;
    }
    const QString key = installation.key(request.number);
    // Goes after the transaction: a stopped program leaves it for start-up.
    UnfinishedNote note(r.path, Work::Pass, request.kind, request.body, request.number);
    try {
        db::Transaction transaction;
        const std::optional<int> lastNow = lastNumber(request.kind, request.body);
        // Compares two optionals: none matches none for a first distribution, and any other
        // difference means the register has moved since the window read it.
        if (lastNow != request.lastSeen) {
            r.outcome = PassResult::Outcome::RegisterChanged;
            return r;
        }
        const QString bound = receiptNumberBound(request.date);
        // For 5 March 2018 the bound is "201803059999", which takes in the receipt numbers of that
        // whole day.
        const std::vector<db::Row> live = owed(spec, spec.receipts, QStringLiteral("Recnum <= ?"), bound);
        const std::vector<db::Row> voids = spec.voidsByVoidDate
                                               ? owed(spec, spec.voids, QStringLiteral("VDate <= ?"), db::dateParam(request.date))
                                               : owed(spec, spec.voids, QStringLiteral("Recnum <= ?"), bound);
        // The question is put only when both lists are empty; without a hook an empty distribution
        // counts as declined.
        if (live.empty() && voids.empty() && !(hooks.distributeEmpty && hooks.distributeEmpty())) {
            r.outcome = PassResult::Outcome::Declined;
            return r;
        }
        // Written after the checks and before the first change, so a declined pass leaves no note
        // while a pass that alters rows has one. It records how many rows carried the key
        // beforehand, which on a re-run need not be zero.
        if (!note.write(rowsCarrying(request.kind, request.body, key))) {
            r.detail = note.error();
            return r;
        }

        // %1 is filled with the receipt or void table. The blank-key condition keeps a row that
        // already has a key for this body from being stamped over.
        const QString stamp = QStringLiteral("UPDATE %1 SET ") + spec.keyColumn() + QStringLiteral(" = ? WHERE Recnum = ? AND trim(") +
                              spec.keyColumn() + QStringLiteral(") = ''");
        for (const auto& [rows, isVoid] : {std::pair{&live, false}, std::pair{&voids, true}}) {
            for (const db::Row& row : *rows) {
                if (hooks.progress)
                    hooks.progress(row.text("Recnum"), isVoid);
                db::insert(isVoid ? spec.voidRows : spec.rows, distributionRow(spec, row, key, isVoid));
                db::exec(stamp.arg(isVoid ? spec.voids : spec.receipts), {key, row.text("Recnum")});
            }
        }
        // The last argument is true only when the number is already the register's last: with 3 on
        // record, 3 is a re-run and 4 a new row. With none on record it is false.
        recordDistribution(request.kind, request.body, request.number, request.date, lastNow == request.number);

        // The content is written before the commit, so a full disk or refused write returns with
        // the transaction uncommitted. The rows are read back by key inside the transaction, so
        // the file of a re-run holds the earlier rows of that number as well as the new ones.
        platform::PendingFile file(r.path);
        if (!file.open() || !file.write(distributionFileBytes(spec, installation.district, installation.ward, key))) {
            r.detail = file.error();
            return r;
        }
        transaction.commit();
        r.receipts = int(live.size());
        r.voids = int(voids.size());
        // Publishing waits for the commit, so no file appears for rows that were not kept. If it
        // fails, the distribution stands and the counts are already set; only the file is lacking,
        // hence an outcome of its own.
        if (!file.publish()) {
            r.outcome = PassResult::Outcome::FileNotPlaced;
            r.detail = file.error();
            return r;
        }
        r.outcome = PassResult::Outcome::Distributed;
    } catch (const db::Error& e) {
        r.outcome = PassResult::Outcome::Failed;
        r.detail = e.message();
    } catch (const MoneyOverflow&) {
        // A stored amount beyond what the program holds: the pass rolls back, no file is placed.
        r.outcome = PassResult::Outcome::Failed;
        r.detail = taxbill::amountNotHeldText();
    }
    return r;
}

// Takes back the last distribution only. numberSeen is the number the window showed, and the
// register is asked again inside the transaction, so a number that is no longer the last, or an
// empty register, changes nothing.
ReversalResult reverseLastDistribution(const Installation& installation, TaxKind kind, Body body, int numberSeen)
{
    const PassSpec& spec = passSpec(kind, body);
    ReversalResult r;
    if (!isDistributionNumber(numberSeen)) {
        r.outcome = ReversalResult::Outcome::RegisterChanged;
        return r;
    }
    r.path = installation.filePath(kind, body, numberSeen);
    const QString key = installation.key(numberSeen);
    // The file is moved aside while the transaction runs, and put back when it fails.
    const QFileInfo file(r.path);
    const QString aside = asidePath(r.path);
    bool movedAside = false;
    UnfinishedNote note(r.path, Work::Reversal, kind, body, numberSeen);
    try {
        db::Transaction transaction;
        if (lastNumber(kind, body) != numberSeen) {
            r.outcome = ReversalResult::Outcome::RegisterChanged;
            return r;
        }
        // The note must be on disk before the first delete, otherwise a stop during the reversal
        // would leave no trace for start-up.
        if (!note.write(rowsCarrying(kind, body, key))) {
            r.detail = note.error();
            return r;
        }
        for (const QString& table : {spec.rows, spec.voidRows})
            db::exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + spec.keyColumn() + QStringLiteral(" = ?"), {key});
        // Writing six blanks makes owed() find these receipts and voids again, because it looks
        // for a key that trims to nothing. The next pass can then take them.
        for (const QString& table : {spec.receipts, spec.voids})
            db::exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + spec.keyColumn() + QStringLiteral(" = '      ' WHERE ") +
                         spec.keyColumn() + QStringLiteral(" = ?"),
                     {key});
        // With this row gone, the greatest number still in the register becomes the body's last;
        // if 3 is reversed, 2 is last and 3 can be made again.
        db::exec(QStringLiteral("DELETE FROM tbl_DisbDates WHERE DisbNum = ? AND CTS = ? AND DisbType = ?"),
                 {numberSeen, QString(bodyLetter(body)), kindCode(kind)});

        // A missing file does not stop the reversal. isSymLink is asked too because exists() is
        // false for a link whose target is gone.
        if (file.exists() || file.isSymLink()) {
            // An earlier file under the aside name is removed first to free it for the move. A
            // folder or a dangling link under the file's name is refused, and the transaction is
            // left uncommitted.
            platform::removeFile(aside);
            if (!file.isFile() || !platform::moveFile(r.path, aside)) {
                r.outcome = ReversalResult::Outcome::FileNotRemoved;
                r.detail = QDir::toNativeSeparators(r.path);
                return r;
            }
            movedAside = true;
        }
        transaction.commit();
    } catch (const db::Error& e) {
        // Once the file has been moved, the commit is the only database step left, so this puts
        // the file back when the commit fails.
        if (movedAside)
            platform::moveFile(aside, r.path);
        r.outcome = ReversalResult::Outcome::Failed;
        r.detail = e.message();
        return r;
    }
    // The moved file is deleted only after the commit, since until then it may have to return.
    if (movedAside)
        platform::removeFile(aside);
    r.outcome = ReversalResult::Outcome::Reversed;
    return r;
}

// Writes the file again from the stored distribution rows, for any number and not just the last.
// It changes no table, so it can be repeated.
RebuildResult rebuildFile(const Installation& installation, TaxKind kind, Body body, int number)
{
    const PassSpec& spec = passSpec(kind, body);
    RebuildResult r;
    if (!isDistributionNumber(number)) {
        r.outcome = RebuildResult::Outcome::NoSuchDistribution;
        return r;
    }
    r.path = installation.filePath(kind, body, number);
    const QString folder = distributionFolder();
    if (!QFileInfo(folder).isDir()) {
        r.outcome = RebuildResult::Outcome::FolderMissing;
        r.detail = QDir::toNativeSeparators(folder);
        return r;
    }
    try {
        const QString key = installation.key(number);
        // Either trace is enough. A number in the register without rows is a distribution that was
        // made empty, and its file has no lines.
        if (!registerHolds(kind, body, number) && !anyRowCarries(spec, key)) {
            r.outcome = RebuildResult::Outcome::NoSuchDistribution;
            return r;
        }
        const platform::CopyResult written =
            platform::writeFileSafely(r.path, distributionFileBytes(spec, installation.district, installation.ward, key));
        // Returning here keeps the note and the aside file, so a failed rebuild does not discard
        // what start-up works from.
        if (!written) {
            r.detail = written.detail;
            return r;
        }
    } catch (const db::Error& e) {
        r.detail = e.message();
        return r;
    } catch (const MoneyOverflow&) {
        // An amount too large to hold ends the rebuild before writeFileSafely is called, so the
        // existing file is untouched.
        r.detail = taxbill::amountNotHeldText();
        return r;
    }
    // The file now agrees with the database: what a stopped pass or reversal
    // left beside it is spent.
    platform::removeFile(notePath(r.path));
    platform::removeFile(asidePath(r.path));
    r.outcome = RebuildResult::Outcome::Written;
    return r;
}

} // namespace distribution

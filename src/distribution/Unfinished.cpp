/*
 * Leaves a one-line note beside a distribution file while a pass or reversal runs, and at start-up
 * uses the notes still lying there to bring file and database back in step. UnfinishedNote puts
 * the note down through write() and its destructor takes it away; finishInterruptedWork parses
 * each one left, compares it with the register and the rows as they now stand, and rebuilds or
 * removes the file accordingly. The database decides the outcome. The note adds only the state
 * before the work, which is what tells a committed re-run under an old number from one that was
 * rolled back.
 */
#include "distribution/Unfinished.h"

#include "distribution/Distribution.h"
#include "distribution/DistributionFile.h"
#include "distribution/Run.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace distribution {

namespace {

Q_LOGGING_CATEGORY(lcUnfinished, "quarne.distribution")

const QString kNoteEnd = QStringLiteral(".unfinished");

// The ending follows the whole file name, extension included, in the file's own folder.
// finishInterruptedWork finds notes by this leading dot and ending, so the two must change
// together.
QString hiddenBeside(const QString& filePath, const QString& ending)
{
    const QFileInfo file(filePath);
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() + ending;
}

// What a note says: "pass RE C 03 12 1" (the work, the tax kind, the body,
// the number, the rows that carried the key and whether the register held
// the number when the work began).
struct NoteText {
    Work work = Work::Pass;
    TaxKind kind = TaxKind::RealEstate;
    Body body = Body::County;
    int number = 0;
    int rowsBefore = 0;
    bool heldBefore = false;
};

QString noteText(const NoteText& n)
{
    return QStringList{n.work == Work::Pass ? QStringLiteral("pass") : QStringLiteral("reversal"), kindCode(n.kind), QString(bodyLetter(n.body)),
                       twoDigits(n.number), QString::number(n.rowsBefore), n.heldBefore ? QStringLiteral("1") : QStringLiteral("0")}
               .join(QLatin1Char(' ')) +
           QLatin1Char('\n');
}

// Accepts only the six words noteText writes; simplified() drops the closing newline. A foreign
// file, or a note with a word missing, gives nothing, so it can never cause a file to be rebuilt
// or removed.
std::optional<NoteText> readNote(const QString& note)
{
    QFile f(note);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList w = QString::fromLatin1(f.read(200)).simplified().split(QLatin1Char(' '));
    if (w.size() != 6 || (w[0] != QLatin1String("pass") && w[0] != QLatin1String("reversal")) ||
        (w[1] != QLatin1String("RE") && w[1] != QLatin1String("PC")))
        return std::nullopt;
    NoteText n;
    n.work = w[0] == QLatin1String("pass") ? Work::Pass : Work::Reversal;
    n.kind = w[1] == QLatin1String("RE") ? TaxKind::RealEstate : TaxKind::PerCapita;
    bool bodyKnown = false;
    for (Body b : kBodies)
        if (w[2] == QString(bodyLetter(b))) {
            n.body = b;
            bodyKnown = true;
        }
    bool numberOk = false, rowsOk = false;
    n.number = w[3].toInt(&numberOk);
    n.rowsBefore = w[4].toInt(&rowsOk);
    n.heldBefore = w[5] == QLatin1String("1");
    if (!bodyKnown || !numberOk || !rowsOk || !isDistributionNumber(n.number))
        return std::nullopt;
    return n;
}

void removeFile(const QString& path)
{
    if (QFileInfo(path).isFile())
        platform::removeFile(path);
}

} // namespace

QString notePath(const QString& filePath) { return hiddenBeside(filePath, kNoteEnd); }

QString asidePath(const QString& filePath) { return hiddenBeside(filePath, QStringLiteral(".reversed")); }

// Table and column names come from the pass specification and are joined into the statement; the
// key is bound. Live and void rows are added together: 10 receipts and 2 voids under one key give
// 12.
int rowsCarrying(TaxKind kind, Body body, const QString& key)
{
    const PassSpec& spec = passSpec(kind, body);
    int rows = 0;
    for (const QString& table : {spec.rows, spec.voidRows})
        rows += db::scalar(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ") + spec.keyColumn() + QStringLiteral(" = ?"),
                           {key})
                    .toInt();
    return rows;
}

UnfinishedNote::UnfinishedNote(const QString& filePath, Work work, TaxKind kind, Body body, int number)
    : m_note(notePath(filePath)), m_work(work), m_kind(kind), m_body(body), m_number(number)
{
}

UnfinishedNote::~UnfinishedNote()
{
    // Only a note this object wrote is removed; after a failed write() the path is left alone.
    if (m_written)
        platform::removeFile(m_note);
}

// The register is asked here and not by the caller, so this has to run before the work adds or
// deletes its register row. Later, heldBefore would describe the work's own change.
bool UnfinishedNote::write(int rowsBefore)
{
    // Read inside the work's transaction: the note states what the work found.
    const NoteText n{m_work, m_kind, m_body, m_number, rowsBefore, registerHolds(m_kind, m_body, m_number)};
    const platform::CopyResult written = platform::writeFileSafely(m_note, noteText(n).toLatin1());
    if (!written) {
        m_error = written.detail;
        return false;
    }
    m_written = true;
    return true;
}

std::vector<Finished> finishInterruptedWork()
{
    std::vector<Finished> done;
    const QString folder = distributionFolder();
    // QDir::Hidden is needed because names that start with a dot are otherwise left out of the
    // listing on Unix systems.
    const QStringList notes = QDir(folder).entryList({QStringLiteral(".*") + kNoteEnd}, QDir::Files | QDir::Hidden, QDir::Name);
    if (notes.isEmpty())
        return done;

    QString missing;
    std::optional<Installation> installation;
    try {
        installation = loadInstallation(&missing);
    } catch (const db::Error& e) {
        // A database error is kept as text rather than thrown on: each readable note is then
        // reported as FileFailed with this reason and stays in place.
        missing = e.message();
    }
    for (const QString& name : notes) {
        const QString note = folder + QLatin1Char('/') + name;
        const std::optional<NoteText> n = readNote(note);
        if (!n) {
            qCWarning(lcUnfinished).noquote() << "not a note of this program, left as it is:" << note;
            continue;
        }
        Finished f;
        f.work = n->work;
        f.kind = n->kind;
        f.body = n->body;
        f.number = n->number;
        if (!installation) {
            f.detail = missing;
            done.push_back(f);
            continue;
        }
        f.path = installation->filePath(n->kind, n->body, n->number);
        try {
            const bool holds = registerHolds(n->kind, n->body, n->number);
            const int rows = rowsCarrying(n->kind, n->body, installation->key(n->number));
            // With "pass RE C 03 12 1", 15 rows now mean the pass committed, while 12 mean it did
            // not. With 0 rows before and after, a register row that was not there before is the
            // only sign of a committed pass.
            if (n->work == Work::Pass)
                f.outcome = rows != n->rowsBefore || (holds && !n->heldBefore) ? Finished::Outcome::Made : Finished::Outcome::NotMade;
            else
                f.outcome = holds ? Finished::Outcome::NotReversed : Finished::Outcome::Reversed;
            // Either sign is enough: a body distributed with nothing owed has a register row but
            // no rows, and still has a file.
            if (holds || rows > 0) {
                // The file of a distribution that stands, written from its rows.
                const RebuildResult rebuilt = rebuildFile(*installation, n->kind, n->body, n->number);
                if (rebuilt.outcome != RebuildResult::Outcome::Written) {
                    f.outcome = Finished::Outcome::FileFailed;
                    f.detail = rebuilt.detail.isEmpty() ? QDir::toNativeSeparators(rebuilt.path) : rebuilt.detail;
                }
            } else {
                // No distribution of that number: no file claims one.
                removeFile(f.path);
            }
        } catch (const db::Error& e) {
            f.outcome = Finished::Outcome::FileFailed;
            f.detail = e.message();
        }
        // The file moved aside goes only once the proper file is settled, and the note goes last.
        // A stop between the two removals leaves the note, and the next start repeats the work.
        if (f.outcome != Finished::Outcome::FileFailed) {
            removeFile(asidePath(f.path));
            platform::removeFile(note);
        }
        done.push_back(f);
    }
    return done;
}

} // namespace distribution

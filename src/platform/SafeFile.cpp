/*
 * Writes, copies, moves and removes files, and refuses changes that a read-only copy of the
 * program must not make. A PendingFile goes through open, write and publish in that order: its
 * bytes go to a temporary file that takes the target's place only on publishing, and a failure
 * discards it and leaves the reason in its result. writeFileSafely and copyFileSafely drive one
 * such file, publishTogether drives several as a group, and publishFile renames a file that is
 * already written. unchangeableBecause supplies the ground for a refusal, or an empty text when
 * there is none.
 */
#include "platform/SafeFile.h"

#include "core/Settings.h"
#include "db/Db.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcFiles, "quarne.files")

// Errors that mean the file does not fit where it goes: the disk is full,
// the user's share of it is used up, or the file is larger than that disk
// can hold (a large database on a small memory stick).
bool noRoom(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// Writes all of data to the file; 0, or the system's error number.
int writeAll(int fd, const QByteArray& data)
{
    // write may take only part of the bytes, or be interrupted by a signal before it takes any, so
    // the loop goes on from done until nothing is left.
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += n;
    }
    return 0;
}

CopyResult failed(CopyFailure failure, const QString& file, const QString& why)
{
    CopyResult r{failure, file + QStringLiteral(": ") + why};
    qCWarning(lcFiles).noquote() << "file not written:" << r.detail;
    return r;
}

// A path as it stands on the disk, its links resolved where it exists.
QString realPath(const QString& path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}

// Resolves the folder and not the file, so this also works for a file that has yet to be made.
QString realFolderOf(const QString& path) { return realPath(QFileInfo(path).absolutePath()); }

bool inside(const QString& folder, const QString& tree)
{
    if (tree.isEmpty())
        return false;
    const QString real = realPath(tree);
    // The added slash keeps neighbours out: /data/tax2 begins with /data/tax but does not lie
    // inside it.
    return folder == real || folder.startsWith(real + QLatin1Char('/'));
}

} // namespace

QString unchangeableBecause(const QString& path, PdfFolder pdf)
{
    const db::ReaderCopy& reader = db::readerCopy();
    if (reader.reason.isEmpty())
        return {};
    const QString folder = realFolderOf(path);
    // This comes before the folder tests below, so a PDF folder within the program folder or the
    // database's folder stays open to callers that pass PdfFolder::Open.
    if (pdf == PdfFolder::Open && inside(folder, settings::pdfFolder()))
        return {};
    const QString database = reader.file;
    const QString gate = QStringLiteral("this copy of the program can only read the tax database");
    // Both paths are resolved first, so a link to the database counts as the database itself.
    if (!database.isEmpty() && realPath(path) == realPath(database))
        return gate;
    if (inside(folder, settings::programFolder()))
        return gate + QStringLiteral(", so it changes no file of the program folder");
    if (!database.isEmpty() && inside(folder, realFolderOf(database)))
        return gate + QStringLiteral(", so it changes no file of the tax database's folder");
    return {};
}

QString refusedText(const QString& sentence, const QString& path, PdfFolder pdf)
{
    const QString why = unchangeableBecause(path, pdf);
    // Only the path goes through arg. The reason is appended afterwards, so a percent sign in it
    // is left alone.
    return why.isEmpty() ? QString() : sentence.arg(QDir::toNativeSeparators(path)) + QStringLiteral(": ") + why + QLatin1Char('.');
}

QString databaseRefusedText(const QString& sentence)
{
    const db::ReaderCopy& reader = db::readerCopy();
    return reader.reason.isEmpty() || reader.file.isEmpty() ? QString() : refusedText(sentence, reader.file);
}

// True tells the caller to stop, the user having been warned; false means nothing was shown and
// the work may go on.
bool readerCopyStops(const QString& sentence, const QString& title)
{
    const QString refused = databaseRefusedText(sentence);
    if (refused.isEmpty())
        return false;
    ui::warn(refused, title);
    return true;
}

QString asSentenceEnd(const QString& detail)
{
    const QString trimmed = detail.trimmed();
    if (trimmed.isEmpty() || trimmed.endsWith(u'.') || trimmed.endsWith(u'!') || trimmed.endsWith(u'?'))
        return trimmed;
    return trimmed + QLatin1Char('.');
}

bool removeFile(const QString& path)
{
    if (const QString why = unchangeableBecause(path); !why.isEmpty()) {
        qCWarning(lcFiles).noquote() << "file not removed:" << path + QStringLiteral(": ") + why;
        return false;
    }
    return QFile::remove(path);
}

bool moveFile(const QString& from, const QString& to)
{
    // A move changes the folder it leaves as well as the one it enters, so either path can refuse
    // it.
    for (const QString& path : {from, to})
        if (const QString why = unchangeableBecause(path); !why.isEmpty()) {
            qCWarning(lcFiles).noquote() << "file not moved:" << path + QStringLiteral(": ") + why;
            return false;
        }
    // QFile::rename does not replace an existing file; it returns false when the new name is
    // taken.
    return QFile::rename(from, to);
}

PendingFile::PendingFile(const QString& path) : m_path(path) {}

PendingFile::~PendingFile() { discard(); }

// Drops the temporary file, records the reason and returns false, so that a step can end with
// "return fail(...)".
bool PendingFile::fail(CopyFailure failure, const QString& why)
{
    discard();
    m_result = failed(failure, m_path, why);
    return false;
}

bool PendingFile::open()
{
    if (QFileInfo(m_path).fileName().isEmpty() || QFileInfo(m_path).isDir())
        return fail(CopyFailure::BadTarget, QStringLiteral("not a file name"));
    if (const QString why = unchangeableBecause(m_path); !why.isEmpty())
        return fail(CopyFailure::BadTarget, why);
    // The bytes are written straight to the file, so that the system's own
    // reason for a refusal reaches us: no room is told apart from a bad place.
    m_file = std::make_unique<QSaveFile>(m_path);
    // Cleared so that a failure which sets no errno is not mistaken for a full disk left over from
    // an earlier call. It then counts as BadTarget.
    errno = 0;
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error = errno;
        return fail(noRoom(error) ? CopyFailure::NoRoom : CopyFailure::BadTarget, m_file->errorString());
    }
    return true;
}

bool PendingFile::write(const QByteArray& bytes)
{
    // A failure lets go of m_file, so callers must stop at the first false: another write would
    // replace the real reason with "not open".
    if (!m_file)
        return fail(CopyFailure::WriteFailed, QStringLiteral("not open"));
    if (const int error = writeAll(m_file->handle(), bytes))
        return fail(noRoom(error) ? CopyFailure::NoRoom : CopyFailure::WriteFailed, qt_error_string(error));
    return true;
}

bool PendingFile::publish()
{
    if (!m_file)
        return fail(CopyFailure::WriteFailed, QStringLiteral("not open"));
    // The rename must not reach the disk before the bytes it publishes; some
    // disks only say at this point that the bytes did not fit.
    if (::fsync(m_file->handle()) != 0) {
        const int error = errno;
        return fail(noRoom(error) ? CopyFailure::NoRoom : CopyFailure::WriteFailed, qt_error_string(error));
    }
    if (!m_file->commit()) {
        // The text is read before reset frees the file. The discard inside fail then finds nothing
        // left to cancel.
        const QString why = m_file->errorString();
        m_file.reset();
        return fail(CopyFailure::WriteFailed, why);
    }
    // Once the file is let go, a later discard, the destructor's included, does not touch what was
    // published.
    m_file.reset();
    return true;
}

void PendingFile::discard()
{
    // Does nothing when no file is open, so it may be called repeatedly and after publish.
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
}

// Publishes files that are already open and written, in list order. The earlier file of each
// target but the last is first moved aside under a free name. When a step fails, the targets done
// so far are put back in reverse order and the remaining files are discarded; the set-aside files
// are deleted only once the last file is in place.
CopyResult publishTogether(std::initializer_list<PendingFile*> files)
{
    struct Renamed {
        QByteArray target, old;   // old: where the target's earlier file waits; empty when it had none
    };
    std::vector<Renamed> renamed;
    const auto undo = [&renamed](const Renamed& r) {
        if (r.old.isEmpty())
            ::unlink(r.target.constData());
        else
            ::rename(r.old.constData(), r.target.constData());
    };
    const auto failAll = [&](PendingFile* failing) {
        for (auto it = renamed.rbegin(); it != renamed.rend(); ++it)
            undo(*it);
        for (PendingFile* f : files)
            f->discard();
        return failing->result();
    };
    for (PendingFile* f : files) {
        Renamed r{QFile::encodeName(f->path()), {}};
        // The last target needs no way back, since no later step can fail and call for its
        // undoing. Of three files, only the first two have their earlier files moved aside.
        if (f != *(files.end() - 1) && QFileInfo(f->path()).isFile()) {
            // A free name beside the target, which the target's file then takes.
            QTemporaryFile aside(f->path() + QStringLiteral(".XXXXXX"));
            if (!aside.open()) {
                f->fail(CopyFailure::BadTarget, aside.errorString());
                return failAll(f);
            }
            // The name is about to hold the target's earlier file, which the temporary file's
            // destructor would otherwise delete.
            aside.setAutoRemove(false);
            r.old = QFile::encodeName(aside.fileName());
            aside.close();
            if (::rename(r.target.constData(), r.old.constData()) != 0) {
                const int error = errno;
                ::unlink(r.old.constData());
                f->fail(CopyFailure::BadTarget, qt_error_string(error));
                return failAll(f);
            }
        }
        if (!f->publish()) {
            // This file is not in renamed yet, so failAll would not put it back. With old empty,
            // undo must not run: it would unlink the target, and for the last file that is the
            // earlier file still standing there.
            if (!r.old.isEmpty())
                undo(r);
            return failAll(f);
        }
        renamed.push_back(r);
    }
    for (const Renamed& r : renamed)
        if (!r.old.isEmpty())
            ::unlink(r.old.constData());
    return {};
}

CopyResult writeFileSafely(const QString& path, const QByteArray& bytes)
{
    PendingFile file(path);
    // The chain stops at the first step that fails, so the result keeps that step's reason.
    file.open() && file.write(bytes) && file.publish();
    return file.result();
}

CopyResult copyFileSafely(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isFile())
        return failed(CopyFailure::NoSource, from, QStringLiteral("no such file"));
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return failed(CopyFailure::NoSource, from, source.errorString());
    PendingFile target(to);
    if (!target.open())
        return target.result();
    constexpr qint64 kChunk = 1 << 20;
    for (;;) {
        const QByteArray chunk = source.read(kChunk);
        // An empty chunk means either the end or a read error; the check after the loop tells them
        // apart. A source of 2.5 MiB comes in chunks of 1, 1 and 0.5 MiB, and an empty one goes
        // straight to publishing an empty file.
        if (chunk.isEmpty())
            break;
        if (!target.write(chunk))
            return target.result();
    }
    // Returning before publish leaves the target as it was, and the destructor of the pending file
    // drops the partial copy.
    if (source.error() != QFileDevice::NoError)
        return failed(CopyFailure::NoSource, from, source.errorString());
    target.publish();
    return target.result();
}

// Forces the written file's bytes to the disk, then renames it over the target. Both must lie on
// the same file system, because rename does not cross from one to another. When a step fails, the
// written file stays where it is.
CopyResult publishFile(const QString& written, const QString& target)
{
    for (const QString& path : {written, target})
        if (const QString why = unchangeableBecause(path); !why.isEmpty())
            return failed(CopyFailure::BadTarget, path, why);
    const QByteArray from = QFile::encodeName(written);
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(CopyFailure::NoSource, written, qt_error_string(errno));
    // The error number is kept here because close may change errno.
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (synced)
        return failed(noRoom(synced) ? CopyFailure::NoRoom : CopyFailure::WriteFailed, written, qt_error_string(synced));
    if (::rename(from.constData(), QFile::encodeName(target).constData()) != 0)
        return failed(CopyFailure::BadTarget, target, qt_error_string(errno));
    // The rename itself lives in the folder's entries.
    const int folder = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already taken effect, so a folder that cannot be opened or synced does not
    // turn the result into a failure.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

} // namespace platform

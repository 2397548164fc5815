#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace platform {

PendingFile::PendingFile(const QString& path) : m_path(path) {}

PendingFile::~PendingFile() { discard(); }

bool PendingFile::fail(const QString& why)
{
    m_error = QStringLiteral("%1: %2").arg(m_path, why);
    discard();
    return false;
}

bool PendingFile::open()
{
    if (QFileInfo(m_path).fileName().isEmpty() || QFileInfo(m_path).isDir())
        return fail(QStringLiteral("not a file name"));
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly))
        return fail(m_file->errorString());
    return true;
}

bool PendingFile::write(const QByteArray& bytes)
{
    if (!m_file)
        return fail(QStringLiteral("not open"));
    if (m_file->write(bytes) != bytes.size())
        return fail(m_file->errorString());
    return true;
}

bool PendingFile::publish()
{
    if (!m_file)
        return fail(QStringLiteral("not open"));
    // The rename must not reach the disk before the bytes it publishes.
    if (!m_file->flush() || ::fsync(m_file->handle()) != 0)
        return fail(QStringLiteral("could not be written to disk"));
    if (!m_file->commit()) {
        const QString why = m_file->errorString();
        m_file.reset();
        return fail(why);
    }
    m_file.reset();
    return true;
}

void PendingFile::discard()
{
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
}

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error)
{
    PendingFile file(path);
    const bool ok = file.open() && file.write(bytes) && file.publish();
    if (!ok && error)
        *error = file.error();
    return ok;
}

bool copyFileSafely(const QString& from, const QString& to, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!QFileInfo(from).isFile())
        return fail(QStringLiteral("%1: no such file").arg(from));
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(from, source.errorString()));
    PendingFile target(to);
    if (!target.open())
        return fail(target.error());
    constexpr qint64 kChunk = 1 << 20;
    for (;;) {
        const QByteArray chunk = source.read(kChunk);
        if (chunk.isEmpty())
            break;
        if (!target.write(chunk))
            return fail(target.error());
    }
    if (source.error() != QFileDevice::NoError)
        return fail(QStringLiteral("%1: %2").arg(from, source.errorString()));
    if (!target.publish())
        return fail(target.error());
    return true;
}

} // namespace platform

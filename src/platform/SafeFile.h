#pragma once
// Files that are written whole or not at all. The bytes go to a temporary file
// in the target's folder, reach the disk, and only then take the target's
// name in one rename: a failure at any point leaves the file of that name as
// it was, never half of one. Backups, distribution files and their copies are
// all published this way.

#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;

namespace platform {

// A file being prepared under a temporary name. It takes its name only by
// publish(); destroying it unpublished leaves no trace.
class PendingFile {
public:
    explicit PendingFile(const QString& path);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // False (with the reason in error()) when the temporary file cannot be made.
    bool open();
    bool write(const QByteArray& bytes);
    // Flushes to the disk and renames over the target.
    bool publish();
    // Drops the temporary file; the target stays as it was.
    void discard();
    QString error() const { return m_error; }
    QString path() const { return m_path; }

private:
    bool fail(const QString& why);
    QString m_path;
    QString m_error;
    std::unique_ptr<QSaveFile> m_file;
};

// Writes the whole file, replacing one of the same name.
bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Copies a file byte for byte, replacing a file of the same name.
bool copyFileSafely(const QString& from, const QString& to, QString* error = nullptr);

} // namespace platform

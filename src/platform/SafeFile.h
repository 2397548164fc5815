#pragma once
// Files that are written whole or not at all. The bytes go to a temporary file
// in the target's folder, reach the disk, and only then take the target's
// name in one rename: a failure at any point leaves the file of that name as
// it was, never half of one. Backups, distribution files and their copies are
// all published this way.

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <memory>

class QSaveFile;

namespace platform {

// Why a file was not written, in the terms the windows tell the collector.
enum class CopyFailure {
    None,
    NoSource,     // the file to copy is missing or cannot be read
    BadTarget,    // no file name, a folder that does not exist, or one that cannot be written
    NoRoom,       // the disk (or the user's share of it) has no room for the file
    WriteFailed,  // the disk refused the bytes for another reason
};

struct CopyResult {
    CopyFailure failure = CopyFailure::None;
    QString detail;   // the system's own words, for the debug log and a failure's details
    explicit operator bool() const { return failure == CopyFailure::None; }
};

// A failure's detail ending a sentence of a message: with its full stop, so
// that the next sentence does not run into it.
QString asSentenceEnd(const QString& detail);

class PendingFile;

// Publishes files that belong together (a data file and its layout) so that
// all of them take their names or none does. They are renamed in the order
// given, the last one's rename deciding; each earlier target's old file is
// kept aside until then, and a failure puts every earlier target back as it
// was and drops the files not yet renamed. The failing file's result() says
// why.
CopyResult publishTogether(std::initializer_list<PendingFile*> files);

// A file being prepared under a temporary name. It takes its name only by
// publish(); destroying it unpublished leaves no trace.
class PendingFile {
public:
    explicit PendingFile(const QString& path);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Each step gives false, with the reason in result(), when it fails; the
    // temporary file is then gone.
    bool open();
    bool write(const QByteArray& bytes);
    // Puts the bytes on the disk and renames over the target.
    bool publish();
    // Drops the temporary file; the target stays as it was.
    void discard();
    const CopyResult& result() const { return m_result; }
    QString error() const { return m_result.detail; }
    const QString& path() const { return m_path; }

private:
    friend CopyResult publishTogether(std::initializer_list<PendingFile*> files);
    bool fail(CopyFailure failure, const QString& why);
    QString m_path;
    CopyResult m_result;
    std::unique_ptr<QSaveFile> m_file;
};

// A copy of the program that can only read the tax database may stand beside
// one that writes it, halfway through a distribution, a restore or a
// compaction: it leaves the program folder and the database's folder as it
// found them, and every file written, moved or removed there passes this
// check. The PDF printer's folder stays open to it, since printing works.
// Empty when the file may be changed; otherwise why not, in the collector's
// words, naming the folder the file is in (or the database itself).
// A writer that does not print (a backup) gets no such way into the PDF
// folder where that folder lies inside a guarded one.
enum class PdfFolder { Open, Guarded };
QString unchangeableBecause(const QString& path, PdfFolder pdf = PdfFolder::Open);
// The refusal such a copy tells before any work starts and before anything
// is asked, one form for every writer (an export, a backup, a restore, a
// payment, a void, a servicer posting): the sentence, which names the file
// by %1, then why ("The file ... could not be written: this copy of the
// program can only read the tax database, so it changes no file of the
// program folder."). Empty when the file may be changed.
QString refusedText(const QString& sentence, const QString& path, PdfFolder pdf = PdfFolder::Open);
// The same for a write to the open tax database itself, naming its file.
QString databaseRefusedText(const QString& sentence);
// The one refusal of every window that stores in the tax database: such a
// copy tells it (databaseRefusedText of the sentence, naming the database by
// %1) as the window's first step, before it asks or checks anything, and the
// window then stores nothing. True when it told.
bool readerCopyStops(const QString& sentence, const QString& title);
// QFile::remove and QFile::rename through that check; false when refused or failed.
bool removeFile(const QString& path);
bool moveFile(const QString& from, const QString& to);

// Writes the whole file, replacing one of the same name.
CopyResult writeFileSafely(const QString& path, const QByteArray& bytes);

// Copies a file byte for byte, replacing a file of the same name.
CopyResult copyFileSafely(const QString& from, const QString& to);

// Gives a complete file that another writer made beside the target (an
// archive, a compacted database) the target's name: its bytes reach the disk,
// then one rename replaces the target. On failure both files are as they were.
CopyResult publishFile(const QString& written, const QString& target);

} // namespace platform

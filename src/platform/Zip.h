#pragma once
// cZip: one zip run over libzip. The caller names the archive, lists the
// files (paths, folders or patterns such as "*.txt") and sets the options,
// then calls Zip or Delete; both say whether the archive was written.
//
// The option words keep the meanings their members give them (some read
// inverted: StoreDirectories and StoreFolderNames set a word that says what
// is left out). An option this layer does not carry out (encryption, line end
// conversion, the volume label, freshening, updating or appending to an
// archive) makes Zip fail rather than be ignored: Zip always writes a new
// archive that holds exactly the listed files, replacing one of that name
// only when it is complete.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The options of a run, one word each.
struct ZipOptions {
    qint32 encrypt = 0;
    qint32 systemAndHidden = 0;     // 1: hidden files found in folders are taken too
    qint32 volumeLabel = 0;
    qint32 noDirectoryEntries = 0;  // 1: folders get no entries of their own
    qint32 quiet = 0;               // 1 at message level 0
    qint32 verbose = 0;             // 1 at message level 1
    qint32 crlfToLf = 0;
    qint32 lfToCrlf = 0;
    qint32 junkFolderNames = 0;     // 1: entries carry the bare file name
    qint32 append = 0;
    qint32 deleteEntries = 0;       // 1 only while Delete runs
    qint32 updateNewer = 0;
    qint32 freshen = 0;
    qint32 recurse = 0;             // 2: folders are walked into their subfolders
};

// One entry of an archive as read back.
struct ZipEntryInfo {
    QString name;
    qint64 size = 0;       // uncompressed bytes
    quint32 crc = 0;
    bool directory = false;
};

// Every entry of an archive, each read through to its end so that libzip
// checks its bytes against the CRC stored with it. nullopt (with the reason)
// when the archive or an entry cannot be read.
std::optional<std::vector<ZipEntryInfo>> readZipEntries(const QString& archive, QString* why = nullptr);

// Whether the named entry holds exactly the bytes of the file (read through,
// its CRC checked as it is read).
bool zipEntryMatchesFile(const QString& archive, const QString& entryName, const QString& file, QString* why = nullptr);

// An entry compressed while it is being made. Its bytes come in blocks, each
// deflated at the fastest level on a thread of its own while the maker goes on
// (a few at a time), and the blocks' deflated bytes join into the one stream
// the entry stores, as parallel gzip tools do. A block starts afresh, so a
// block of a megabyte or so loses next to nothing of the compression.
class DeflatedEntry {
public:
    explicit DeflatedEntry(const QString& name);
    // An entry of these bytes alone.
    DeflatedEntry(const QString& name, std::string bytes);
    ~DeflatedEntry();   // waits for the blocks still being deflated
    DeflatedEntry(const DeflatedEntry&) = delete;
    DeflatedEntry& operator=(const DeflatedEntry&) = delete;

    // The next block of the entry's bytes: the buffer's first length bytes.
    void add(std::string buffer, size_t length);
    // A buffer an earlier block came in, its block deflated, to be filled
    // again ("" when none is free yet): buffers go round rather than being
    // made afresh, their memory already the program's.
    std::string spare();
    // Ends the entry: head goes before every block, which a maker often knows
    // only at the end, and tail after them. Waits for the blocks.
    void finish(std::string head, std::string tail);

    QString name() const { return m_name; }
    const std::vector<std::string>& deflated() const { return m_deflated; }
    quint32 crc() const { return m_crc; }
    quint64 size() const { return m_size; }

private:
    struct Blocks;
    void collect(size_t keep);
    QString m_name;
    std::unique_ptr<Blocks> m_blocks;
    std::vector<std::string> m_deflated;   // finished: head, the blocks, tail
    quint32 m_crc = 0;
    quint64 m_size = 0;
};

// Writes a new archive at the path (replacing a file of that name) holding the
// finished entries, their deflated bytes stored as they are. False, with the
// reason, when it could not be written whole.
bool writeDeflatedArchive(const QString& archive, const std::vector<const DeflatedEntry*>& entries, QString* why);

}  // namespace platform

class cZip : public QObject {
    Q_OBJECT
public:
    // A new run: no directory entries, bare file names, no recursion,
    // message level 2, every other option off, no archive and no files.
    explicit cZip(QObject* parent = nullptr);

    QString ZipFile() const { return m_zipFile; }
    void setZipFile(const QString& sFileName) { m_zipFile = sFileName; }
    // Relative file specs and a relative ZipFile are taken from this folder
    // when it is not blank (the program's own current folder is never changed).
    QString BasePath() const { return m_basePath; }
    void setBasePath(const QString& sBasePath) { m_basePath = sBasePath; }

    bool Encrpyt() const { return m_options.encrypt != 0; }
    void setEncrypt(bool bState) { m_options.encrypt = bState ? 1 : 0; }
    bool IncludeSystemAndHiddenFiles() const { return m_options.systemAndHidden != 0; }
    void setIncludeSystemAndHiddenFiles(bool bState) { m_options.systemAndHidden = bState ? 1 : 0; }
    bool StoreVolumeLabel() const { return m_options.volumeLabel != 0; }
    void setStoreVolumeLabel(bool bState) { m_options.volumeLabel = bState ? 1 : 0; }
    bool StoreDirectories() const { return m_options.noDirectoryEntries == 0; }
    void setStoreDirectories(bool bState) { m_options.noDirectoryEntries = bState ? 0 : 1; }
    bool StoreFolderNames() const { return m_options.junkFolderNames == 0; }
    void setStoreFolderNames(bool bState) { m_options.junkFolderNames = bState ? 0 : 1; }
    bool RecurseSubDirs() const { return m_options.recurse != 0; }
    void setRecurseSubDirs(bool bState) { m_options.recurse = bState ? 2 : 0; }
    bool UpdateOnlyIfNewer() const { return m_options.updateNewer != 0; }
    void setUpdateOnlyIfNewer(bool bState) { m_options.updateNewer = bState ? 1 : 0; }
    bool FreshenFiles() const { return m_options.freshen != 0; }
    void setFreshenFiles(bool bState) { m_options.freshen = bState ? 1 : 0; }
    // 0 quiet, 1 verbose, 2 normal; any other value changes nothing.
    qint32 MessageLevel() const;
    void setMessageLevel(qint32 eLevel);
    bool ConvertCRLFToLF() const { return m_options.crlfToLf != 0; }
    void setConvertCRLFToLF(bool bState) { m_options.crlfToLf = bState ? 1 : 0; }
    bool ConvertLFToCRLF() const { return m_options.lfToCrlf != 0; }
    void setConvertLFToCRLF(bool bState) { m_options.lfToCrlf = bState ? 1 : 0; }
    bool AllowAppend() const { return m_options.append == 1; }
    void setAllowAppend(bool bState) { m_options.append = bState ? 1 : 0; }

    void ClearFileSpecs() { m_specs.clear(); }
    void AddFileSpec(const QString& sSpec) { m_specs << sSpec; }
    qint32 FileSpecCount() const { return qint32(m_specs.size()); }
    // nIndex from 1 to FileSpecCount; throws std::out_of_range outside it.
    QString FileSpec(qint32 nIndex) const;

    // Writes a new archive at ZipFile holding every listed file; true when
    // it was written whole. A failure leaves a file of that name as it was.
    bool Zip();
    // Removes the entries matching the listed specs from the archive at
    // ZipFile; true when at least one went and the archive was written.
    bool Delete();

    const platform::ZipOptions& options() const { return m_options; }
    // Why the last run failed ("" after a success), and the system's error
    // number when the disk refused it (0 otherwise).
    QString lastError() const { return m_error; }
    int lastSystemError() const { return m_systemError; }

signals:
    // Before each entry is added, its name; setting bCancel stops the run
    // and writes nothing.
    void ZipService(const QString& sMsg, bool& bCancel);
    // Asked for a password: never, while encryption is not carried out.
    void ZipPassword(QString& sPassword, bool& bCancel);
    // A message of the run (not at message level 0); lCount is always 1.
    void ZipProgress(qint32 lCount, const QString& sMsg);

private:
    struct Source {
        QString path;     // "" for a directory entry
        QString entry;    // the name inside the archive
        bool directory = false;
    };
    bool fail(const QString& why, int systemError = 0);
    QString resolve(const QString& path) const;
    QString entryName(const QString& absolutePath) const;
    bool collect(std::vector<Source>& sources);
    void walk(const QString& folder, const QString& pattern, bool nameFolders, std::vector<Source>& sources) const;
    bool hidden(const QString& name) const;

    QString m_zipFile;
    QString m_basePath;
    QStringList m_specs;
    platform::ZipOptions m_options;
    QString m_error;
    int m_systemError = 0;
};

/*
 * Reads, compares, writes and trims zip archives through libzip, and deflates large entries on
 * several threads. Such an entry takes its blocks through add, is joined into one stream by
 * finish, and reaches the archive through writeDeflatedArchive, which lets libzip pull the bytes
 * through a callback. cZip works from files on disk instead: its specs become a list of sources,
 * the sources become entries, and the target is written only by the closing call. Archive handles
 * sit in a guard, so an early return drops the pending changes and leaves the target as it was.
 */
#include "platform/Zip.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

namespace platform {

namespace {

// Read buffer of 1 MiB, taken from the heap. Entries pass through it piece by piece, so memory use
// does not grow with their size.
constexpr qint64 kChunk = 1 << 20;

QString errorText(zip_error_t* error) { return QString::fromLocal8Bit(zip_error_strerror(error)); }

// zip_open hands back a bare code and no archive to ask, so an error object is built around the
// code just to get its text. The text belongs to that object and has to be copied before
// zip_error_fini.
QString openErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = errorText(&error);
    zip_error_fini(&error);
    return text;
}

// Owns an open archive. zip_discard closes it without writing, which is what every early return
// relies on. A successful zip_close frees the handle itself, so za must be set to null right after
// it; after a failed zip_close the handle is still open and is left for the destructor.
struct Archive {
    zip_t* za = nullptr;
    ~Archive()
    {
        if (za)
            zip_discard(za);
    }
};

struct EntryFile {
    zip_file_t* file = nullptr;
    ~EntryFile()
    {
        if (file)
            zip_fclose(file);
    }
};

// ZIP_CHECKCONS makes libzip compare the archive's directory with the entries' own headers on
// opening, so a damaged structure is refused here rather than halfway through the reading.
bool openForReading(Archive& a, const QString& archive, QString* why)
{
    int code = 0;
    a.za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!a.za && why)
        *why = archive + QStringLiteral(": ") + openErrorText(code);
    return a.za != nullptr;
}

}  // namespace

std::optional<std::vector<ZipEntryInfo>> readZipEntries(const QString& archive, QString* why)
{
    Archive a;
    if (!openForReading(a, archive, why))
        return std::nullopt;
    std::vector<ZipEntryInfo> entries;
    const zip_int64_t count = zip_get_num_entries(a.za, 0);
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(a.za, zip_uint64_t(i), 0, &st) != 0) {
            if (why)
                *why = errorText(zip_get_error(a.za));
            return std::nullopt;
        }
        ZipEntryInfo e;
        e.name = QString::fromUtf8(st.name);
        e.size = qint64(st.size);
        e.crc = st.crc;
        // Zip has no separate folder type in the name list: a folder is an entry whose name ends
        // in a slash. It has no bytes to check, so it is listed without being read.
        e.directory = e.name.endsWith(QLatin1Char('/'));
        if (!e.directory) {
            EntryFile f;
            f.file = zip_fopen_index(a.za, zip_uint64_t(i), 0);
            if (!f.file) {
                if (why)
                    *why = e.name + QStringLiteral(": ") + errorText(zip_get_error(a.za));
                return std::nullopt;
            }
            zip_int64_t n = 0;
            // The bytes are thrown away. Reading on until 0 matters because libzip compares the
            // CRC only at the end of the entry and reports a mismatch as a negative count.
            while ((n = zip_fread(f.file, buffer.get(), zip_uint64_t(kChunk))) > 0) {
            }
            if (n < 0) {
                if (why)
                    *why = e.name + QStringLiteral(": ") + errorText(zip_file_get_error(f.file));
                return std::nullopt;
            }
        }
        entries.push_back(e);
    }
    return entries;
}

// Compares the cheap things first: the name, then the length, then the bytes block by block. The
// loop ends with true only at the entry's own end, so the CRC has been checked by then as well.
bool zipEntryMatchesFile(const QString& archive, const QString& entryName, const QString& file, QString* why)
{
    const auto refuse = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    Archive a;
    if (!openForReading(a, archive, why))
        return false;
    const zip_int64_t index = zip_name_locate(a.za, entryName.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        return refuse(QStringLiteral("%1 holds no entry %2").arg(archive, entryName));
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return refuse(file + QStringLiteral(": ") + source.errorString());
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(a.za, zip_uint64_t(index), 0, &st) != 0 || qint64(st.size) != source.size())
        return refuse(QStringLiteral("%1 in %2 is not as long as %3").arg(entryName, archive, file));
    EntryFile f;
    f.file = zip_fopen_index(a.za, zip_uint64_t(index), 0);
    if (!f.file)
        return refuse(entryName + QStringLiteral(": ") + errorText(zip_get_error(a.za)));
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    for (;;) {
        const zip_int64_t n = zip_fread(f.file, buffer.get(), zip_uint64_t(kChunk));
        if (n < 0)
            return refuse(entryName + QStringLiteral(": ") + errorText(zip_file_get_error(f.file)));
        // At the entry's end one more byte is asked of the file, to notice one that grew after its
        // size was taken. For a 5-byte file the first round compares 5 bytes; the second gets n =
        // 0, and the file must then yield nothing. An empty file goes straight to that second
        // case.
        const QByteArray expected = source.read(n == 0 ? 1 : n);
        if (n == 0)
            return expected.isEmpty() ? true : refuse(QStringLiteral("%1 in %2 ends early").arg(entryName, archive));
        if (expected.size() != n || memcmp(expected.constData(), buffer.get(), size_t(n)) != 0)
            return refuse(QStringLiteral("%1 in %2 differs from %3").arg(entryName, archive, file));
    }
}

namespace {

// What one block's task hands back. The CRC and size are those of the bytes before compression,
// which is what the zip format records and what crc32_combine needs.
struct Deflated {
    std::string bytes;
    quint32 crc = 0;
    quint64 size = 0;
    std::string spent;   // the buffer the block came in, for the next
};

// Raw deflate (no header of its own: the archive's entry is the frame). A
// block that is not the last ends on a byte boundary without ending the
// stream, so the next block's bytes may follow it directly.
Deflated deflateBlock(const char* block, size_t size, bool last)
{
    Deflated d;
    d.size = size;
    d.crc = quint32(crc32_z(0, reinterpret_cast<const Bytef*>(block), size));
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    // deflateBound is reckoned for a stream ended in one call, while a sync flush adds a few bytes
    // of its own, hence the slack. The loop below still doubles the buffer if it fills up.
    d.bytes.resize(deflateBound(&z, uLong(size)) + 16);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block));
    // zlib counts input in an unsigned int, so a single block has to stay below 4 GiB.
    z.avail_in = uInt(size);
    size_t written = 0;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(d.bytes.data()) + written;
        z.avail_out = uInt(d.bytes.size() - written);
        const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        written = d.bytes.size() - z.avail_out;
        // The two modes end differently. Z_FINISH is done only at Z_STREAM_END; a sync flush is
        // done once deflate returns with output room left over. A completely full buffer means
        // bytes may still be waiting, so deflate is called again with the same flush mode and more
        // room.
        if (last ? result == Z_STREAM_END : z.avail_out != 0)
            break;
        d.bytes.resize(d.bytes.size() * 2);
    }
    deflateEnd(&z);
    // Kept until the archive is written: no bigger than it has to be.
    d.bytes.resize(written);
    d.bytes.shrink_to_fit();
    return d;
}

// Blocks in flight at once: one a processor, and never fewer than two so
// that making the next block and deflating the last overlap.
// (Asked once: the count is read from the system's files each time.)
size_t blocksInFlight()
{
    static const size_t count = std::max(2u, std::thread::hardware_concurrency());
    return count;
}

}  // namespace

// Tasks in the order their blocks were added, the buffers free for reuse, and the running CRC and
// size of the blocks collected so far, without head and tail. Nothing here is locked: the tasks
// touch only their own buffer and result, so an entry's methods belong to one thread at a time.
struct DeflatedEntry::Blocks {
    std::deque<std::future<Deflated>> inFlight;
    std::vector<std::string> spare;
    quint32 crc = 0;
    quint64 size = 0;
};

DeflatedEntry::DeflatedEntry(const QString& name) : m_name(name), m_blocks(std::make_unique<Blocks>()) {}

DeflatedEntry::DeflatedEntry(const QString& name, std::string bytes) : DeflatedEntry(name)
{
    // The whole content goes in as the head. The empty tail still matters, as it supplies the
    // final block that ends the deflate stream.
    finish(std::move(bytes), {});
}

// Defined here because Blocks is incomplete in the header. The wait comes from the futures: one
// made by std::async with launch::async blocks in its destructor until its task is done.
DeflatedEntry::~DeflatedEntry() = default;

// The buffer moves into the task, so the caller keeps no share in it, and length may not exceed
// its size. The collect call holds memory down: with a limit of 8, adding a ninth block waits for
// the oldest one. An exception thrown in a task comes out of a later collect, on the caller's
// thread.
void DeflatedEntry::add(std::string buffer, size_t length)
{
    if (length == 0)
        return;
    m_blocks->inFlight.push_back(std::async(std::launch::async, [b = std::move(buffer), length]() mutable {
        Deflated d = deflateBlock(b.data(), length, false);
        d.spent = std::move(b);
        return d;
    }));
    collect(blocksInFlight());
}

std::string DeflatedEntry::spare()
{
    if (m_blocks->spare.empty())
        return {};
    std::string buffer = std::move(m_blocks->spare.back());
    m_blocks->spare.pop_back();
    return buffer;
}

// Takes results from the front until no more than keep are in flight. Going strictly oldest first,
// even when a later block is ready sooner, keeps the deflated pieces in stream order and the
// combined CRC right, since crc32_combine depends on the order and on the second part's length.
void DeflatedEntry::collect(size_t keep)
{
    while (m_blocks->inFlight.size() > keep) {
        Deflated d = m_blocks->inFlight.front().get();
        m_blocks->inFlight.pop_front();
        m_blocks->crc = quint32(crc32_combine(m_blocks->crc, d.crc, z_off_t(d.size)));
        m_blocks->size += d.size;
        m_deflated.push_back(std::move(d.bytes));
        // With keep at 0 the entry is being finished and no further block will want a buffer, so
        // the memory is let go instead.
        if (keep)
            m_blocks->spare.push_back(std::move(d.spent));
    }
}

// Call it once, after the last add: it appends to the pieces, and only the tail's block carries
// the mark that ends the stream. The head is compressed last but put in front, which works because
// no block refers back to another. A head of 300 bytes, two blocks of 1000 and a tail of 20 give a
// size of 2320, with the CRCs combined in that same order.
void DeflatedEntry::finish(std::string head, std::string tail)
{
    collect(0);
    m_blocks->spare.clear();
    Deflated first = deflateBlock(head.data(), head.size(), false);
    Deflated last = deflateBlock(tail.data(), tail.size(), true);
    m_crc = quint32(crc32_combine(crc32_combine(first.crc, m_blocks->crc, z_off_t(m_blocks->size)), last.crc, z_off_t(last.size)));
    m_size = first.size + m_blocks->size + last.size;
    m_deflated.insert(m_deflated.begin(), std::move(first.bytes));
    m_deflated.push_back(std::move(last.bytes));
}

namespace {

// libzip reads an entry's bytes through this; the stat's compression method
// tells it they are deflated already, so it stores them as they are.
struct StoredSource {
    // Held by reference, so the entries given to writeDeflatedArchive must live until it returns.
    // piece and offset mark the next byte to hand out.
    const DeflatedEntry& entry;
    size_t piece = 0;
    size_t offset = 0;
    zip_error_t error;
    ~StoredSource() { zip_error_fini(&error); }
};

zip_int64_t readStored(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* s = static_cast<StoredSource*>(state);
    const std::vector<std::string>& pieces = s->entry.deflated();
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Each opening starts from the first piece again, so libzip may read the source more than
        // once.
        s->piece = 0;
        s->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        auto* out = static_cast<char*>(data);
        zip_uint64_t n = 0;
        // Fills the request across piece borders. With pieces of 5 and 2 bytes and a request for
        // 6, it takes 5, moves on, takes 1 and returns 6; the next call returns 1 and the one
        // after it 0, which libzip reads as the end.
        while (n < length && s->piece < pieces.size()) {
            const std::string& p = pieces[s->piece];
            const size_t take = size_t(std::min<zip_uint64_t>(length - n, p.size() - s->offset));
            memcpy(out + n, p.data() + s->offset, take);
            n += take;
            s->offset += take;
            if (s->offset == p.size()) {
                ++s->piece;
                s->offset = 0;
            }
        }
        return zip_int64_t(n);
    }
    // Nothing to free: the state belongs to the vector in writeDeflatedArchive, not to libzip.
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        if (length < sizeof(zip_stat_t)) {
            zip_error_set(&s->error, ZIP_ER_INVAL, 0);
            return -1;
        }
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        st->size = s->entry.size();
        st->comp_size = 0;
        for (const std::string& p : pieces)
            st->comp_size += p.size();
        st->crc = s->entry.crc();
        st->comp_method = ZIP_CM_DEFLATE;
        st->encryption_method = ZIP_EM_NONE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->error, data, length);
    // The list of commands libzip may send. Seeking is not among them, so the source is only read
    // forwards from an opening.
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
                                              ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

}  // namespace

bool writeDeflatedArchive(const QString& archive, const std::vector<const DeflatedEntry*>& entries, QString* why)
{
    const auto refuse = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    // The sources' states outlive the archive, which may still call on them as it goes.
    std::vector<std::unique_ptr<StoredSource>> sources;
    if (const QString refused = unchangeableBecause(archive); !refused.isEmpty())
        return refuse(archive + QStringLiteral(": ") + refused);
    int code = 0;
    Archive a;
    a.za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!a.za)
        return refuse(archive + QStringLiteral(": ") + openErrorText(code));
    for (const DeflatedEntry* e : entries) {
        // Each state is allocated on its own because libzip keeps its address, which must hold
        // when the vector grows.
        sources.emplace_back(new StoredSource{*e, 0, 0, {}});
        zip_error_init(&sources.back()->error);
        zip_source_t* source = zip_source_function(a.za, readStored, sources.back().get());
        if (!source)
            return refuse(e->name() + QStringLiteral(": ") + errorText(zip_get_error(a.za)));
        // A successful add passes the source to the archive. After a failed one it is still ours
        // and has to be freed here, and nowhere else.
        if (zip_file_add(a.za, e->name().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            return refuse(e->name() + QStringLiteral(": ") + errorText(zip_get_error(a.za)));
        }
    }
    // Only this call pulls the bytes through readStored and writes the file, so errors in writing
    // show up here and not in the loop above.
    if (zip_close(a.za) != 0)
        return refuse(archive + QStringLiteral(": ") + errorText(zip_get_error(a.za)));
    a.za = nullptr;
    return true;
}

}  // namespace platform

cZip::cZip(QObject* parent) : QObject(parent)
{
    // These calls are needed because a zeroed option word means "on" for the two inverted options.
    setStoreDirectories(false);
    setStoreFolderNames(false);
    setRecurseSubDirs(false);
}

qint32 cZip::MessageLevel() const
{
    // Quiet is tested first, and level 2 is the state in which neither word is set.
    if (m_options.quiet)
        return 0;
    return m_options.verbose ? 1 : 2;
}

void cZip::setMessageLevel(qint32 eLevel)
{
    if (eLevel < 0 || eLevel > 2)
        return;
    m_options.quiet = eLevel == 0 ? 1 : 0;
    m_options.verbose = eLevel == 1 ? 1 : 0;
}

QString cZip::FileSpec(qint32 nIndex) const
{
    if (nIndex < 1 || nIndex > FileSpecCount())
        throw std::out_of_range("cZip::FileSpec: no file spec of that number");
    return m_specs.at(nIndex - 1);
}

// Always returns false, so a caller can record the reason and leave in one statement. The system
// number is overwritten each time, with 0 unless one is given.
bool cZip::fail(const QString& why, int systemError)
{
    m_error = why;
    m_systemError = systemError;
    return false;
}

// An absolute path ignores the base folder. The result is cleaned as text, without looking at the
// disk: with base /data, "../in/a.txt" becomes /in/a.txt.
QString cZip::resolve(const QString& path) const
{
    const QString base = m_basePath.trimmed().isEmpty() ? QDir::currentPath() : m_basePath.trimmed();
    return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}

// With folder names on, a path under the base folder is stored relative to it and any other loses
// its leading slashes: with base /data, /data/in/a.txt becomes in/a.txt and /srv/b.txt becomes
// srv/b.txt. The slash added in the comparison keeps /database/c.txt from counting as inside
// /data.
QString cZip::entryName(const QString& absolutePath) const
{
    if (!StoreFolderNames())
        return QFileInfo(absolutePath).fileName();
    const QString base = resolve(QStringLiteral("."));
    if (absolutePath.startsWith(base + QLatin1Char('/')))
        return absolutePath.mid(base.size() + 1);
    QString name = absolutePath;
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return name;
}

// Goes by the leading dot, in addition to QDir's filter, which follows the platform's own idea of
// hidden. It is applied to names found while walking, not to a file listed by its full name.
bool cZip::hidden(const QString& name) const
{
    return !IncludeSystemAndHiddenFiles() && name.startsWith(QLatin1Char('.'));
}

// Adds the folder's own entry, then its files by name, then its subfolders in the same way. The
// pattern selects files only, without regard to case as QDir matches by default; subfolders are
// entered whatever their names. nameFolders is false for the folder a pattern stands in, since the
// caller listed files there and not the folder.
void cZip::walk(const QString& folder, const QString& pattern, bool nameFolders, std::vector<Source>& sources) const
{
    QDir dir(folder);
    QDir::Filters files = QDir::Files;
    if (IncludeSystemAndHiddenFiles())
        files |= QDir::Hidden | QDir::System;
    if (nameFolders && StoreDirectories() && StoreFolderNames())
        sources.push_back({QString(), entryName(dir.absolutePath()), true});
    for (const QFileInfo& f : dir.entryInfoList({pattern}, files, QDir::Name))
        if (!hidden(f.fileName()))
            sources.push_back({f.absoluteFilePath(), entryName(f.absoluteFilePath()), false});
    if (!RecurseSubDirs())
        return;
    // Links to folders are not followed, so a link pointing back up the tree cannot make the
    // recursion endless.
    QDir::Filters folders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    if (IncludeSystemAndHiddenFiles())
        folders |= QDir::Hidden;
    for (const QFileInfo& sub : dir.entryInfoList(folders, QDir::Name))
        if (!hidden(sub.fileName()))
            walk(sub.absoluteFilePath(), pattern, true, sources);
}

// Turns the specs into sources in the order listed. Only the last part of a path may be a pattern,
// and that is tested before asking whether a folder or file of that name exists. Each spec must
// yield something, or the whole run fails.
bool cZip::collect(std::vector<Source>& sources)
{
    static const QRegularExpression wildcard(QStringLiteral("[*?\\[]"));
    const QString archive = QFileInfo(resolve(m_zipFile)).absoluteFilePath();
    for (const QString& spec : m_specs) {
        const QString path = resolve(spec);
        const QFileInfo info(path);
        std::vector<Source> found;
        if (info.fileName().contains(wildcard))
            walk(info.absolutePath(), info.fileName(), false, found);
        else if (info.isDir())
            walk(path, QStringLiteral("*"), true, found);
        else if (info.isFile())
            found.push_back({path, entryName(path), false});
        // An earlier archive of the same name may lie in a folder being walked and must not be
        // packed into its successor. This comes before the test for emptiness, so a spec matching
        // nothing but the archive counts as not matched.
        std::erase_if(found, [&](const Source& s) { return !s.directory && s.path == archive; });
        if (found.empty())
            return fail(QStringLiteral("name not matched: ") + spec);
        sources.insert(sources.end(), found.begin(), found.end());
    }
    return true;
}

bool cZip::Zip()
{
    m_error.clear();
    m_systemError = 0;
    // Gathered first and reported together, so the caller sees all the refused options in one
    // message.
    QStringList refused;
    if (Encrpyt())
        refused << QStringLiteral("encryption");
    if (ConvertCRLFToLF() || ConvertLFToCRLF())
        refused << QStringLiteral("line end conversion");
    if (StoreVolumeLabel())
        refused << QStringLiteral("the volume label");
    if (FreshenFiles() || UpdateOnlyIfNewer() || m_options.append != 0)
        refused << QStringLiteral("changing an existing archive");
    if (!refused.isEmpty())
        return fail(QStringLiteral("not carried out: ") + refused.join(QStringLiteral(", ")));
    if (m_zipFile.trimmed().isEmpty())
        return fail(QStringLiteral("no archive named"));
    if (m_specs.isEmpty())
        return fail(QStringLiteral("no files listed"));
    // libzip writes a file of its own beside the archive: asked before it does.
    if (const QString refused = platform::unchangeableBecause(resolve(m_zipFile)); !refused.isEmpty())
        return fail(m_zipFile + QStringLiteral(": ") + refused);
    std::vector<Source> sources;
    if (!collect(sources))
        return false;

    int code = 0;
    platform::Archive a;
    // ZIP_TRUNCATE makes libzip ignore what an existing archive holds, but the file itself stays
    // in place until zip_close.
    a.za = zip_open(QFile::encodeName(resolve(m_zipFile)).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!a.za)
        return fail(m_zipFile + QStringLiteral(": ") + platform::openErrorText(code));
    for (const Source& s : sources) {
        bool cancel = false;
        // The answer is read as soon as emit returns, so a listener has to be connected directly,
        // not queued.
        emit ZipService(s.entry, cancel);
        if (cancel)
            return fail(QStringLiteral("cancelled"));
        const QByteArray name = s.entry.toUtf8();
        if (s.directory) {
            if (zip_dir_add(a.za, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return fail(s.entry + QStringLiteral(": ") + platform::errorText(zip_get_error(a.za)));
        } else {
            zip_error_t error;
            zip_error_init(&error);
            // Start 0 and length -1 take the file from its beginning to its end.
            zip_source_t* source = zip_source_file_create(QFile::encodeName(s.path).constData(), 0, -1, &error);
            if (!source) {
                const QString why = platform::errorText(&error);
                zip_error_fini(&error);
                return fail(s.path + QStringLiteral(": ") + why);
            }
            // Without an overwrite flag libzip refuses a name already in the archive. So with bare
            // file names, a/x.txt and b/x.txt both become x.txt, and the second ends the run with
            // nothing written.
            if (zip_file_add(a.za, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
                zip_source_free(source);
                return fail(s.entry + QStringLiteral(": ") + platform::errorText(zip_get_error(a.za)));
            }
        }
        if (MessageLevel() != 0)
            emit ZipProgress(1, QStringLiteral("  adding: ") + s.entry);
    }
    // The bytes are read and the archive written only now; libzip writes a
    // file of its own beside the archive and renames it into place at the end.
    if (zip_close(a.za) != 0) {
        zip_error_t* error = zip_get_error(a.za);
        // Only errors of the system type carry an errno, such as the one for a full disk; for
        // libzip's own errors the number stays 0.
        return fail(m_zipFile + QStringLiteral(": ") + platform::errorText(error),
                    zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0);
    }
    a.za = nullptr;
    if (MessageLevel() == 1)
        emit ZipProgress(1, QStringLiteral("total entries: %1").arg(sources.size()));
    return true;
}

bool cZip::Delete()
{
    m_error.clear();
    m_systemError = 0;
    m_options.deleteEntries = 1;
    // Puts the word back to 0 on every way out, the early failures included.
    struct Reset {
        qint32& word;
        ~Reset() { word = 0; }
    } reset{m_options.deleteEntries};

    if (const QString refused = platform::unchangeableBecause(resolve(m_zipFile)); !refused.isEmpty())
        return fail(m_zipFile + QStringLiteral(": ") + refused);
    int code = 0;
    platform::Archive a;
    a.za = zip_open(QFile::encodeName(resolve(m_zipFile)).constData(), ZIP_CHECKCONS, &code);
    if (!a.za)
        return fail(m_zipFile + QStringLiteral(": ") + platform::openErrorText(code));
    std::vector<QRegularExpression> patterns;
    for (const QString& spec : m_specs)
        patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(spec));
    int removed = 0;
    const zip_int64_t count = zip_get_num_entries(a.za, 0);
    // zip_delete only marks an entry, so the indexes do not shift during the loop and counting
    // upwards skips nothing.
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(a.za, zip_uint64_t(i), 0));
        for (const QRegularExpression& p : patterns) {
            if (p.match(name).hasMatch()) {
                if (zip_delete(a.za, zip_uint64_t(i)) != 0)
                    return fail(name + QStringLiteral(": ") + platform::errorText(zip_get_error(a.za)));
                if (MessageLevel() != 0)
                    emit ZipProgress(1, QStringLiteral("deleting: ") + name);
                ++removed;
                // An entry matching two specs must be deleted and counted once.
                break;
            }
        }
    }
    if (removed == 0)
        return fail(QStringLiteral("name not matched: ") + m_specs.join(QStringLiteral(", ")));
    // If every entry was removed, libzip by default deletes the archive file instead of writing an
    // empty one.
    if (zip_close(a.za) != 0) {
        zip_error_t* error = zip_get_error(a.za);
        return fail(m_zipFile + QStringLiteral(": ") + platform::errorText(error),
                    zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0);
    }
    a.za = nullptr;
    return true;
}

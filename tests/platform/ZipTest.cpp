// cZip: its option words and the rules of their members, and what Zip and
// Delete leave on the disk, read back through libzip.
#include "platform/Zip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using platform::readZipEntries;

namespace {

// The tree under d is laid out so that each option changes what is packed: x.txt lies at the top,
// .hidden needs the hidden-files option, and sub/ holds two files with different endings, reached
// by recursion or by a spec that names the folder. gtest builds a new fixture for each test, so
// every test starts from an untouched tree, and QTemporaryDir removes it again afterwards.
class ZipRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        write("d/x.txt", "x text\n");
        write("d/.hidden", "hidden\n");
        write("d/sub/y.txt", "y text\n");
        write("d/sub/z.dat", "z data\n");
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        // QFile does not create missing folders, so the parents are made first. That lets a test
        // write "out/data.zip" without preparing out/.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile f(path(name));
        // A failed ASSERT here returns from this helper only; the calling test runs on and is
        // marked as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Entry names of the archive, in the archive's order; {"<unreadable>"} when it does not read back.
    QStringList names(const QString& archive) const
    {
        const auto entries = readZipEntries(archive);
        // The marker keeps an archive that cannot be read apart from one that reads back with no
        // entries, which would give an empty list.
        if (!entries)
            return {"<unreadable>"};
        QStringList n;
        for (const auto& e : *entries)
            n << e.name;
        return n;
    }
    QTemporaryDir m_dir;
};

TEST(ZipOptions, ANewRunAndTheWordsItsMembersWrite)
{
    cZip z;
    EXPECT_FALSE(z.StoreDirectories());
    EXPECT_FALSE(z.StoreFolderNames());
    EXPECT_FALSE(z.RecurseSubDirs());
    EXPECT_EQ(z.MessageLevel(), 2);
    // The two words named for leaving something out start at 1, which their getters above read
    // back as false. The recurse word is not inverted and starts at 0.
    EXPECT_EQ(z.options().noDirectoryEntries, 1);
    EXPECT_EQ(z.options().junkFolderNames, 1);
    EXPECT_EQ(z.options().recurse, 0);
    for (bool flag : {z.Encrpyt(), z.IncludeSystemAndHiddenFiles(), z.StoreVolumeLabel(), z.UpdateOnlyIfNewer(),
                      z.FreshenFiles(), z.ConvertCRLFToLF(), z.ConvertLFToCRLF(), z.AllowAppend()})
        EXPECT_FALSE(flag);
    EXPECT_EQ(z.FileSpecCount(), 0);
    EXPECT_TRUE(z.ZipFile().isEmpty());
    EXPECT_TRUE(z.BasePath().isEmpty());

    // Inverted words: true stores 0, false stores 1.
    z.setStoreDirectories(true);
    EXPECT_TRUE(z.StoreDirectories());
    EXPECT_EQ(z.options().noDirectoryEntries, 0);
    z.setStoreDirectories(false);
    EXPECT_EQ(z.options().noDirectoryEntries, 1);
    z.setStoreFolderNames(true);
    EXPECT_EQ(z.options().junkFolderNames, 0);
    z.setRecurseSubDirs(true);
    // Recursion is stored as 2, not 1, while the getter still gives a plain true.
    EXPECT_EQ(z.options().recurse, 2);
    EXPECT_TRUE(z.RecurseSubDirs());

    z.setFreshenFiles(true);
    EXPECT_EQ(z.options().freshen, 1);
    // Freshen and update are separate words, so setting one must not show up in the other.
    EXPECT_FALSE(z.UpdateOnlyIfNewer());
    z.setEncrypt(true);
    EXPECT_TRUE(z.Encrpyt());
    z.setEncrypt(false);
    EXPECT_FALSE(z.Encrpyt());
    z.setAllowAppend(true);
    EXPECT_TRUE(z.AllowAppend());
    EXPECT_EQ(z.options().append, 1);

    struct Level {
        qint32 set, reads, quiet, verbose;
    };
    // Three levels can be told apart afterwards: 0 sets quiet, 2 sets neither word, and the other
    // values tried set verbose. So 5 and -1 both read back as 1, not as the number given.
    for (const Level& l : {Level{0, 0, 1, 0}, Level{1, 1, 0, 1}, Level{5, 1, 0, 1}, Level{-1, 1, 0, 1}, Level{2, 2, 0, 0}}) {
        z.setMessageLevel(l.set);
        EXPECT_EQ(z.MessageLevel(), l.reads) << "set " << l.set;
        EXPECT_EQ(z.options().quiet, l.quiet) << "set " << l.set;
        EXPECT_EQ(z.options().verbose, l.verbose) << "set " << l.set;
    }
}

TEST(ZipOptions, FileSpecList)
{
    cZip z;
    // This spec is cleared again at once. If ClearFileSpecs kept it, the count below would be 4
    // and FileSpec(1) would give "old".
    z.AddFileSpec("old");
    z.ClearFileSpecs();
    for (const char* s : {"a.txt", "b/*.dat", "c"})
        z.AddFileSpec(s);
    EXPECT_EQ(z.FileSpecCount(), 3);
    EXPECT_EQ(z.FileSpec(1), "a.txt");
    EXPECT_EQ(z.FileSpec(3), "c");
    // Specs are numbered from 1. With three in the list, 1 to 3 are valid, and the neighbours 0
    // and 4 throw instead of giving an empty string.
    EXPECT_THROW(z.FileSpec(0), std::out_of_range);
    EXPECT_THROW(z.FileSpec(4), std::out_of_range);
}

TEST_F(ZipRun, OneFileGoesInUnderItsBareNameAndALeftoverArchiveIsReplaced)
{
    // The leftover is not a zip at all, so a run that tried to open and extend it could not
    // succeed.
    write("out/data.zip", "not an archive, left from before");
    cZip z;
    z.setZipFile(path("out/data.zip"));
    z.AddFileSpec(path("d/sub/y.txt"));
    ASSERT_TRUE(z.Zip()) << z.lastError().toStdString();
    EXPECT_TRUE(z.lastError().isEmpty());
    // Folder names are off by default, so the full path given as the spec shrinks to the last part
    // of its name.
    EXPECT_EQ(names(path("out/data.zip")), QStringList{"y.txt"});
    EXPECT_TRUE(platform::zipEntryMatchesFile(path("out/data.zip"), "y.txt", path("d/sub/y.txt")));
    // Both files are seven bytes long, so this mismatch can only be found in the contents, not in
    // the size. The next check asks for an entry that the archive does not hold.
    EXPECT_FALSE(platform::zipEntryMatchesFile(path("out/data.zip"), "y.txt", path("d/x.txt")));
    EXPECT_FALSE(platform::zipEntryMatchesFile(path("out/data.zip"), "x.txt", path("d/x.txt")));

    // A second run writes a new archive: nothing of the first is kept.
    z.ClearFileSpecs();
    // Specs stay in the object after a run. Without the clearing, y.txt would be packed again
    // beside x.txt.
    z.AddFileSpec(path("d/x.txt"));
    ASSERT_TRUE(z.Zip());
    EXPECT_EQ(names(path("out/data.zip")), QStringList{"x.txt"});
}

TEST_F(ZipRun, FolderNamesRecursionDirectoryEntriesAndHiddenFiles)
{
    struct Case {
        const char* what;
        QString spec;
        std::function<void(cZip&)> set;
        QStringList entries;
    };
    // The lists are compared in order, not as sets. A folder's own entry comes first, then its
    // files, then its subfolders: "d/", "d/x.txt", "d/sub/", "d/sub/y.txt". Directory entries
    // appear only when folder names are stored as well; with bare names the option adds nothing.
    const std::vector<Case> cases = {
        {"a folder, defaults", "d", [](cZip&) {}, {"x.txt"}},
        {"folder names", "d", [](cZip& z) { z.setStoreFolderNames(true); }, {"d/x.txt"}},
        {"directory entries without folder names", "d", [](cZip& z) { z.setStoreDirectories(true); }, {"x.txt"}},
        {"folder names and directory entries", "d",
         [](cZip& z) {
             z.setStoreFolderNames(true);
             z.setStoreDirectories(true);
         },
         {"d/", "d/x.txt"}},
        {"recursion", "d",
         [](cZip& z) {
             z.setStoreFolderNames(true);
             z.setRecurseSubDirs(true);
         },
         {"d/x.txt", "d/sub/y.txt", "d/sub/z.dat"}},
        {"recursion with directory entries and hidden files", "d",
         [](cZip& z) {
             z.setStoreFolderNames(true);
             z.setStoreDirectories(true);
             z.setRecurseSubDirs(true);
             z.setIncludeSystemAndHiddenFiles(true);
         },
         {"d/", "d/.hidden", "d/x.txt", "d/sub/", "d/sub/y.txt", "d/sub/z.dat"}},
        {"a pattern walked into subfolders", "d/*.txt",
         [](cZip& z) {
             z.setStoreFolderNames(true);
             z.setRecurseSubDirs(true);
         },
         {"d/x.txt", "d/sub/y.txt"}},
        {"a pattern, bare names", "d/sub/*.dat", [](cZip&) {}, {"z.dat"}},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps the options of one case out of the next. The archive
        // name is the same throughout, so each run also replaces the archive before it.
        cZip z;
        z.setBasePath(m_dir.path());
        z.setZipFile("out.zip");   // relative: taken from BasePath
        z.AddFileSpec(c.spec);
        c.set(z);
        ASSERT_TRUE(z.Zip()) << c.what << ": " << z.lastError().toStdString();
        EXPECT_EQ(names(path("out.zip")), c.entries) << c.what;
    }
}

TEST_F(ZipRun, AnOptionNotCarriedOutOrAnUnmatchedSpecFailsAndLeavesTheArchive)
{
    write("keep.zip", "old bytes");
    // Each entry spoils one thing in a run that would otherwise pack d/x.txt. The setters run
    // after that spec has been added, which is why the "no specs" case has to clear the list.
    const std::vector<std::pair<const char*, std::function<void(cZip&)>>> refused = {
        {"encryption", [](cZip& z) { z.setEncrypt(true); }},
        {"CR LF to LF", [](cZip& z) { z.setConvertCRLFToLF(true); }},
        {"LF to CR LF", [](cZip& z) { z.setConvertLFToCRLF(true); }},
        {"volume label", [](cZip& z) { z.setStoreVolumeLabel(true); }},
        {"freshen", [](cZip& z) { z.setFreshenFiles(true); }},
        {"update", [](cZip& z) { z.setUpdateOnlyIfNewer(true); }},
        {"append", [](cZip& z) { z.setAllowAppend(true); }},
        {"unmatched spec", [this](cZip& z) { z.AddFileSpec(path("d/missing.txt")); }},
        {"unmatched pattern", [this](cZip& z) { z.AddFileSpec(path("d/*.none")); }},
        {"no specs", [](cZip& z) { z.ClearFileSpecs(); }},
        {"two files of one bare name", [this](cZip& z) { z.AddFileSpec(path("d/sub/x.txt")); }},
    };
    // The lambdas above only hold the path, so the file may be written after the table is built,
    // as long as it is there before the loop. With bare names, d/x.txt and d/sub/x.txt would both
    // become the entry x.txt.
    write("d/sub/x.txt", "another x");
    for (const auto& [what, set] : refused) {
        cZip z;
        z.setZipFile(path("keep.zip"));
        z.AddFileSpec(path("d/x.txt"));
        set(z);
        EXPECT_FALSE(z.Zip()) << what;
        EXPECT_FALSE(z.lastError().isEmpty()) << what;
        // Comparing the whole contents shows that the refusal came before the old archive was
        // touched.
        QFile f(path("keep.zip"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "old bytes") << what;
    }

    cZip z;
    // Zip does not create the folder of its archive; a missing one makes the run fail.
    z.setZipFile(path("no such folder/new.zip"));
    z.AddFileSpec(path("d/x.txt"));
    EXPECT_FALSE(z.Zip());
    EXPECT_FALSE(QFile::exists(path("no such folder/new.zip")));
}

TEST_F(ZipRun, DeleteRemovesTheListedEntriesOnly)
{
    cZip z;
    z.setBasePath(m_dir.path());
    z.setZipFile("out.zip");
    z.setStoreFolderNames(true);
    z.setRecurseSubDirs(true);
    z.AddFileSpec("d");
    ASSERT_TRUE(z.Zip());
    z.ClearFileSpecs();
    z.AddFileSpec("d/sub/*");
    ASSERT_TRUE(z.Delete()) << z.lastError().toStdString();
    // The delete word must be back at 0 after a success and, below, after a failure, or it would
    // still be set for the next run of the same object.
    EXPECT_EQ(z.options().deleteEntries, 0);
    EXPECT_EQ(names(path("out.zip")), QStringList{"d/x.txt"});
    z.ClearFileSpecs();
    z.AddFileSpec("nothing/like/this");
    EXPECT_FALSE(z.Delete());
    EXPECT_EQ(z.options().deleteEntries, 0);
    EXPECT_EQ(names(path("out.zip")), QStringList{"d/x.txt"});
}

TEST_F(ZipRun, NotificationsTellEachEntryAndACancelWritesNothing)
{
    cZip z;
    z.setZipFile(path("n.zip"));
    z.AddFileSpec(path("d/x.txt"));
    z.AddFileSpec(path("d/sub/y.txt"));
    QStringList service, progress;
    QObject::connect(&z, &cZip::ZipService, [&](const QString& m, bool&) { service << m; });
    QObject::connect(&z, &cZip::ZipProgress, [&](qint32 count, const QString& m) {
        // Each progress message counts for one entry, so two files give two calls with 1 rather
        // than a running total.
        EXPECT_EQ(count, 1);
        progress << m;
    });
    ASSERT_TRUE(z.Zip());
    EXPECT_EQ(service, (QStringList{"x.txt", "y.txt"}));
    EXPECT_EQ(progress, (QStringList{"  adding: x.txt", "  adding: y.txt"}));

    progress.clear();
    // Level 0 is the quiet one. The specs are still in the list, so the run packs the same two
    // files but sends no progress text.
    z.setMessageLevel(0);
    z.setZipFile(path("quiet.zip"));
    ASSERT_TRUE(z.Zip());
    EXPECT_TRUE(progress.isEmpty());

    cZip c;
    c.setZipFile(path("cancelled.zip"));
    c.AddFileSpec(path("d/x.txt"));
    // The handler answers through the reference. That works because a connection to a plain lambda
    // is direct: it has run before the emitting code goes on and reads the flag.
    QObject::connect(&c, &cZip::ZipService, [](const QString&, bool& cancel) { cancel = true; });
    EXPECT_FALSE(c.Zip());
    EXPECT_FALSE(QFile::exists(path("cancelled.zip")));
}

}  // namespace

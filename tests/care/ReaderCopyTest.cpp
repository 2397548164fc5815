// A copy of the program that can only read the tax database may stand beside
// one that writes it: every writer of files leaves the program folder and the
// database's folder as it found them (no temporary file either, as the kernel
// tells it), says so in words, and still writes elsewhere and into the PDF
// folder.
#include "CareFixture.h"

#include "care/Compaction.h"
#include "care/DataFileMail.h"
#include "care/DatabaseFile.h"
#include "care/frmBackupData.h"
#include "care/frmEmailDataFile.h"
#include "care/frmRestoreData.h"
#include "core/SharedState.h"
#include "platform/SafeFile.h"
#include "platform/Workbook.h"
#include "platform/Zip.h"
#include "support/FolderWatch.h"
#include "support/ReaderCopy.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

const QString kReads = "this copy of the program can only read the tax database";
// Each guarded folder is named as the folder it is.
const QString kGate = kReads + ", so it changes no file of the program folder";
const QString kDatabaseFolderGate = kReads + ", so it changes no file of the tax database's folder";

class ReaderCopyFiles : public CareFixture {
protected:
    void SetUp() override
    {
        CareFixture::SetUp();
        for (const char* folder : {"program", "program/PDF", "outside"})
            QDir().mkpath(dir(folder));
        settings::setValue("Folders/ProgramFolder", dir("program"));
        writeFile(dir("outside") + "/source.txt", "the bytes of a source\r\n");
        resetSharedState();
        shared().gTaxYear = QStringLiteral("2018");
    }
    void TearDown() override
    {
        resetSharedState();
        CareFixture::TearDown();
    }
    // Every file of the program folder (but the PDF folder) and of the database's folder, with its bytes.
    QMap<QString, QByteArray> guardedFiles() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& folder : {dir("program"), dir("data")}) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (!path.startsWith(dir("program/PDF/")))
                    files.insert(path, bytes(path));
            }
        }
        return files;
    }
};

// One row a writer the gate guards: it writes into the folder given and
// returns "" when it wrote, or what it said when it did not.
struct Writer {
    const char* what;
    std::function<QString(const QString& folder)> write;
};

std::vector<Writer> writersIntoAFolder(const QString& source)
{
    const auto said = [](const platform::CopyResult& r) { return r ? QString() : r.detail; };
    return {
        {"writeFileSafely", [=](const QString& f) { return said(platform::writeFileSafely(f + "/written.txt", "bytes\r\n")); }},
        {"copyFileSafely", [=](const QString& f) { return said(platform::copyFileSafely(source, f + "/copied.txt")); }},
        {"publishTogether",
         [=](const QString& f) {
             platform::PendingFile layout(f + "/data.txt.id"), data(f + "/data.txt");
             if (!layout.open() || !layout.write("layout"))
                 return layout.error();
             if (!data.open() || !data.write("data"))
                 return data.error();
             return said(platform::publishTogether({&layout, &data}));
         }},
        {"publishFile",
         [=](const QString& f) {
             // A file another writer made, given its name in the folder.
             const QString made = QFileInfo(source).absolutePath() + "/made elsewhere.txt";
             QFile file(made);
             if (!file.open(QIODevice::WriteOnly) || file.write("made\r\n") < 0)
                 return QString("not made");
             file.close();
             return said(platform::publishFile(made, f + "/published.txt"));
         }},
        {"removeFile",
         [=](const QString& f) {
             return platform::removeFile(f + "/to remove.txt") ? QString() : QString("not removed");
         }},
        {"moveFile",
         [=](const QString& f) {
             return platform::moveFile(f + "/to move.txt", f + "/moved.txt") ? QString() : QString("not moved");
         }},
        {"zip",
         [=](const QString& f) {
             cZip zip;
             zip.setZipFile(f + "/files.zip");
             zip.AddFileSpec(source);
             return zip.Zip() ? QString() : zip.lastError();
         }},
        {"workbook",
         [=](const QString& f) {
             platform::Workbook book(f + "/book.xlsx");
             if (!book.open())
                 return book.error();
             book.text(0, 0, QStringLiteral("a cell"));
             return book.close() ? QString() : book.error();
         }},
    };
}

} // namespace

TEST_F(ReaderCopyFiles, EveryWriterLeavesTheProgramAndDatabaseFoldersAloneAndWritesElsewhere)
{
    const std::vector<Writer> writers = writersIntoAFolder(dir("outside") + "/source.txt");
    const QStringList guarded = {dir("program"), dir("data")};
    const QStringList gates = {kGate, kDatabaseFolderGate};
    const QStringList open = {dir("outside"), dir("program/PDF")};
    // What a row removes or moves is there before the reader starts.
    for (const QString& folder : guarded + open)
        for (const char* name : {"/to remove.txt", "/to move.txt"})
            writeFile(folder + name, "there before\r\n");

    std::vector<std::unique_ptr<test::FolderWatch>> watches;
    for (const QString& folder : guarded)
        watches.push_back(std::make_unique<test::FolderWatch>(folder));
    const QMap<QString, QByteArray> before = guardedFiles();
    {
        test::ReaderCopy reader(dbPath());
        for (auto& w : watches)
            w->changes();   // the reader's own open
        for (const Writer& writer : writers) {
            SCOPED_TRACE(writer.what);
            for (int g = 0; g < guarded.size(); ++g) {
                SCOPED_TRACE(guarded[g].toStdString());
                const QString said = writer.write(guarded[g]);
                EXPECT_FALSE(said.isEmpty()) << "written into a guarded folder";
                if (!said.startsWith("not ")) {
                    EXPECT_TRUE(said == gates[g] || said.endsWith(": " + gates[g])) << said.toStdString();
                }
            }
            for (const QString& folder : open)
                EXPECT_EQ(writer.write(folder).toStdString(), "") << folder.toStdString();
        }

        // Compaction's copy is SQLite's own writing, beside the database.
        const auto database = care::locateDatabaseFile();
        ASSERT_TRUE(database);
        const care::CompactionResult compacted = care::compactDatabase(*database, {});
        EXPECT_EQ(compacted.outcome, care::CompactionResult::Outcome::CopyFailed);
        EXPECT_TRUE(compacted.detail.contains(kDatabaseFolderGate)) << compacted.detail.toStdString();
        EXPECT_TRUE(compacted.reopened);

        for (size_t i = 0; i < watches.size(); ++i)
            EXPECT_EQ(watches[i]->changes().join(", ").toStdString(), "") << guarded[int(i)].toStdString();
    }
    const QMap<QString, QByteArray> after = guardedFiles();
    EXPECT_EQ(after.keys().join(", ").toStdString(), before.keys().join(", ").toStdString());
    EXPECT_TRUE(after == before) << "a file's bytes changed";
    for (const char* name : {"written.txt", "copied.txt", "data.txt", "data.txt.id", "published.txt", "moved.txt", "files.zip", "book.xlsx"})
        EXPECT_TRUE(QFile::exists(dir("outside") + "/" + name)) << name;
    EXPECT_FALSE(QFile::exists(dir("outside") + "/to remove.txt"));
}

// Fault: Zip and Email Data File made and renamed a temporary zip in the
// program folder and only then found it could not keep it.
TEST_F(ReaderCopyFiles, ZipAndEmailDataFileSaysSoBeforeAnythingIsZipped)
{
    settings::setValue("Mail/Server", "127.0.0.1");
    settings::setValue("Mail/Security", "none");
    settings::setValue("Mail/Sender", "collector@millbrook.test");
    settings::setValue("Mail/Support", "support@vorn.test");
    db::exec("INSERT INTO tbl_District (District, Ward) VALUES (?, ?)", {"14", "1"});
    test::FolderWatch program(dir("program"));
    test::ReaderCopy reader(dbPath());
    program.changes();
    ScriptedMessages msgs;
    msgs.then(ui::Answer::Ok);
    QPointer<QWidget> w = frmEmailDataFile::create(care::vornDataFile());
    qobject_cast<frmEmailDataFile*>(w.data())->cmdZipAndEmail->click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.last()->text.toStdString(), ("The data file cannot be zipped into " + dir("program") + "/Taxcoll2018.zip: " +
                                                 kGate + ". Nothing was zipped or sent.")
                                                    .toStdString());
    EXPECT_EQ(program.changes().join(", ").toStdString(), "");
    delete w.data();
}

// Fault: a backup into the program folder or the database's folder said
// "Invalid File Name or File Location.", and Restore asked its question and
// then failed on its safety copy. Each says at once why, naming the file, and
// closes, copies or asks nothing.
TEST_F(ReaderCopyFiles, BackupAndRestoreSayBeforeAnythingThatThisCopyCanOnlyRead)
{
    struct Case {
        const char* what;
        std::function<void()> press;
        QString said;
    };
    QStringList closed;
    care::ShellHooks hooks;
    hooks.closeOtherWindows = [&] { closed << "the other windows"; };
    std::vector<std::unique_ptr<test::FolderWatch>> watches;
    for (const char* folder : {"program", "data"})
        watches.push_back(std::make_unique<test::FolderWatch>(dir(folder)));
    test::ReaderCopy reader(dbPath());
    for (auto& w : watches)
        w->changes();
    const auto backupInto = [&](const QString& folder) {
        return [&, folder] {
            frmBackupData w(hooks);
            w.txtFileLocation->setText(folder);
            w.txtFileName->setText("Taxcoll2018.bkp");
            w.cmdBackup_Click();
        };
    };
    const Case cases[] = {
        {"backup into the program folder", backupInto(dir("program")),
         "The backup " + dir("program") + "/Taxcoll2018.bkp cannot be written: " + kGate + "."},
        // The PDF folder is open to printing only.
        {"backup into the program folder's PDF folder", backupInto(dir("program/PDF")),
         "The backup " + dir("program/PDF") + "/Taxcoll2018.bkp cannot be written: " + kGate + "."},
        {"backup beside the database", backupInto(dir("data")),
         "The backup " + dir("data") + "/Taxcoll2018.bkp cannot be written: " + kDatabaseFolderGate + "."},
        {"restore",
         [&] {
             writeFile(dir("desktop") + "/Taxcoll2018.bkp", bytes(dbPath()));
             frmRestoreData w(hooks);
             w.chkDesktop->setChecked(true);
             w.cmdRestore_Click();
         },
         "No backup can be restored over " + dbPath() + ": " + kReads + "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessages msgs;
        msgs.then(ui::Answer::Yes);
        c.press();
        EXPECT_EQ(msgs.texts().join(" | ").toStdString(), c.said.toStdString()) << "one box, before any question";
        EXPECT_EQ(closed.join(", ").toStdString(), "");
        for (auto& w : watches)
            EXPECT_EQ(w->changes().join(", ").toStdString(), "");
    }
    // Elsewhere the copy that reads backs up as any other.
    ScriptedMessages msgs;
    msgs.then(ui::Answer::Ok);
    backupInto(dir("outside"))();
    EXPECT_EQ(msgs.texts().join(" | ").toStdString(), "Your data has been backed up successfully!");
    EXPECT_EQ(bytes(dir("outside") + "/Taxcoll2018.bkp"), bytes(dbPath()));
}

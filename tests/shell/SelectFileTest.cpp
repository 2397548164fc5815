// The file picker: chained lists, the path written into the caller's box.
#include "ShellTestSupport.h"
#include "support/ScriptedMessages.h"

#include "shell/frmSelectFile.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>

using namespace shelltest;

namespace {

// Gives each test its own folder tree and caller's box. The top folder holds TOP.TXT and DATA;
// DATA holds PAY.TXT, PAY2.TXT and the empty folder OLD. A picker is built in the test body, so it
// is gone before the folder and the box are.
class SelectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Makes DATA on the way to OLD. QFile creates no folders, so the files below could not be
        // opened for writing without this.
        ASSERT_TRUE(QDir(tmp.path()).mkpath("DATA/OLD"));
        for (const char* f : {"DATA/PAY.TXT", "DATA/PAY2.TXT", "TOP.TXT"}) {
            QFile file(tmp.filePath(f));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        // A known text, so that a box left alone can be told from one that was written or emptied.
        target.setText("unchanged");
    }

    // Adds the temporary folder as a drive and chooses it.
    void onTempDrive(frmSelectFile& picker)
    {
        // The entry's text is just a label; the path travels as its item data. Choosing the last
        // index, the entry just added, is what moves the picker there.
        picker.Drive1->addItem("temp", tmp.path());
        picker.Drive1->setCurrentIndex(picker.Drive1->count() - 1);
        ASSERT_EQ(picker.dirPath(), tmp.path());
    }

    // Sorted, so the comparisons do not depend on the order in which the picker lists its files.
    static QStringList listedFiles(const frmSelectFile& picker)
    {
        QStringList names = picker.listedFiles();
        names.sort();
        return names;
    }

    QTemporaryDir tmp;
    QLineEdit target;
};

} // namespace

TEST_F(SelectFileTest, OpensOnTheFirstDriveWithItsFiles)
{
    frmSelectFile picker(&target);
    EXPECT_EQ(picker.windowTitle(), "Select Data File");
    EXPECT_EQ(picker.Drive1->currentIndex(), 0);
    // Compared with the path held by the first entry, since the drives differ from machine to
    // machine.
    EXPECT_EQ(picker.dirPath(), picker.Drive1->itemData(0).toString());
}

TEST_F(SelectFileTest, FolderTreeShowsTheDriveFolderOnTopAndFollowsTheChoice)
{
    frmSelectFile picker(&target);
    onTempDrive(picker);
    QAbstractItemModel* tree = picker.Dir1->model();
    const QModelIndex top = picker.Dir1->rootIndex();
    // The rows may arrive after the constructor returns, so waitFor runs the event loop until they
    // do, for up to five seconds. The root index stands one level above the drive's folder, and
    // the folder's neighbours must not show as rows.
    ASSERT_TRUE(waitFor([&] { return tree->rowCount(top) == 1; }));
    EXPECT_EQ(tree->index(0, 0, top).data().toString(), QFileInfo(tmp.path()).fileName())
        << "only the drive's own folder at the top";
    EXPECT_EQ(picker.Dir1->currentIndex(), tree->index(0, 0, top));

    picker.setDirPath(tmp.filePath("DATA"));
    EXPECT_EQ(picker.Dir1->currentIndex().data().toString(), "DATA");
    // Back to the drive's folder by its node.
    picker.Dir1->setCurrentIndex(tree->index(0, 0, top));
    EXPECT_EQ(picker.dirPath(), tmp.path());
    // DATA lies in the same folder but is not in the expected list: folders do not count as files
    // here.
    EXPECT_TRUE(waitFor([&] { return listedFiles(picker) == QStringList({"TOP.TXT"}); })) << listedFiles(picker).join(",").toStdString() << " in " << picker.dirPath().toStdString();
}

TEST_F(SelectFileTest, FileListShowsTheFilesOfTheChosenFolder)
{
    frmSelectFile picker(&target);
    onTempDrive(picker);
    picker.setDirPath(tmp.filePath("DATA"));
    EXPECT_TRUE(waitFor([&] { return listedFiles(picker).size() == 2; }));
    EXPECT_EQ(listedFiles(picker), QStringList({"PAY.TXT", "PAY2.TXT"}));
}

TEST_F(SelectFileTest, OkWritesTheFolderAndTheSelectedFile)
{
    frmSelectFile picker(&target);
    onTempDrive(picker);
    picker.setDirPath(tmp.filePath("DATA"));
    // Stops the test if the file is not selected; OK would then write the folder alone, as the
    // next test shows.
    ASSERT_TRUE(picker.selectFile("PAY.TXT"));
    picker.cmdOK_Click();
    EXPECT_EQ(target.text(), tmp.filePath("DATA") + "/PAY.TXT");
    EXPECT_EQ(picker.result(), QDialog::Accepted);
}

TEST_F(SelectFileTest, OkWithoutAFileWritesTheFolderWithItsSeparator)
{
    frmSelectFile picker(&target);
    onTempDrive(picker);
    picker.setDirPath(tmp.filePath("DATA"));
    picker.cmdOK_Click();
    // With no file selected, a path ending in DATA becomes one ending in DATA/.
    EXPECT_EQ(target.text(), tmp.filePath("DATA") + "/");

    // At the root the separator is not doubled.
    frmSelectFile atRoot(&target);
    atRoot.setDirPath("/");
    EXPECT_EQ(atRoot.chosenPath(), "/");
}

TEST_F(SelectFileTest, DoubleClickDoesWhatOkDoes)
{
    frmSelectFile picker(&target);
    onTempDrive(picker);
    picker.setDirPath(tmp.path());
    ASSERT_TRUE(picker.selectFile("TOP.TXT"));
    picker.File1_DblClick();
    EXPECT_EQ(target.text(), tmp.path() + "/TOP.TXT");
    EXPECT_EQ(picker.result(), QDialog::Accepted);
}

TEST_F(SelectFileTest, CancelWritesNothing)
{
    frmSelectFile picker(&target);
    onTempDrive(picker);
    picker.setDirPath(tmp.filePath("DATA"));
    // Selects a file first, so that Cancel has a path it could have written.
    ASSERT_TRUE(picker.selectFile("PAY.TXT"));
    picker.cmdCancel_Click();
    EXPECT_EQ(target.text(), "unchanged");
    EXPECT_EQ(picker.result(), QDialog::Rejected);
}

TEST_F(SelectFileTest, UnreadableDriveIsReportedOnceAndTheListsStay)
{
    frmSelectFile picker(&target);
    onTempDrive(picker);
    picker.setDirPath(tmp.filePath("DATA"));
    picker.Drive1->addItem("gone", tmp.filePath("no-such-volume"));
    ScriptedMessages msgs;
    // Planned before the index changes, because the box comes up inside setCurrentIndex.
    msgs.then(ui::Answer::Ok);
    picker.Drive1->setCurrentIndex(picker.Drive1->count() - 1);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "Drive is unavailable.");
    EXPECT_EQ(msgs.boxes()[0].title, "Select Drive");
    EXPECT_EQ(msgs.boxes()[0].icon, ui::Icon::Critical);
    // The combo keeps showing the failed entry while the folder stays at DATA, so the two differ
    // until another drive is chosen.
    EXPECT_EQ(picker.Drive1->currentText(), "gone");
    EXPECT_EQ(picker.dirPath(), tmp.filePath("DATA"));
    EXPECT_TRUE(waitFor([&] { return listedFiles(picker).size() == 2; }));
}

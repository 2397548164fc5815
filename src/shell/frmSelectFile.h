#pragma once
// The file picker of the servicer payment window: a drive list, a folder list
// and a file list, chained. OK (or a double click on a file) writes the full
// path of the chosen file into the caller's file-name box; Cancel writes nothing.
//
// This platform has no drive letters: the drive list offers the user's home
// folder first, then the mounted volumes, and every opening starts on the
// home folder.

#include <QDialog>
#include <QPointer>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTreeView;

class frmSelectFile : public QDialog {
    Q_OBJECT
public:
    // target: the caller's file-name box (txtFileName of the servicer payment window).
    explicit frmSelectFile(QLineEdit* target, QWidget* parent = nullptr);

    // Opens the picker modally over the caller and waits until it closes.
    static void selectInto(QLineEdit* target, QWidget* parent = nullptr);

    // The drives offered: display text and root path of each.
    static QList<QPair<QString, QString>> drives();

    // The folder list's path and the file selected in the file list ("" when none).
    QString dirPath() const { return m_dirPath; }
    QString selectedFileName() const;
    // Moves the folder list to a folder of the current drive (as the user does by clicking it).
    void setDirPath(const QString& path);
    // Selects a file of the file list by name.
    bool selectFile(const QString& name);
    // The path OK would write.
    QString chosenPath() const;
    // The names the file list shows (it fills in the background).
    QStringList listedFiles() const;

    QLabel* lblDrive = nullptr;
    QComboBox* Drive1 = nullptr;
    QLabel* lblFolder = nullptr;
    QTreeView* Dir1 = nullptr;
    QLabel* lblFileName = nullptr;
    QListView* File1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void Drive1_Change();
    void Dir1_Change();
    void File1_DblClick();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load();
    class DriveTree;
    class FilesOnly;

    QPointer<QLineEdit> m_target;
    QFileSystemModel* m_dirs = nullptr;
    DriveTree* m_tree = nullptr;
    FilesOnly* m_fileList = nullptr;
    QFileSystemModel* m_files = nullptr;
    QString m_dirPath;
    QString m_driveRoot;
};

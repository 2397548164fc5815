/*
 * Lets the user pick one file through three linked lists: a drive sets the folder tree, and a
 * folder sets the file list. Tree and file list each read a file-system model of their own through
 * a filtering proxy, so an index taken from a view has to be mapped back before the model can turn
 * it into a path. m_dirPath is the folder both lists share; code that moves it goes on to
 * Dir1_Change, which reloads the file list. selectInto runs a picker that has no target and writes
 * the chosen path itself after the wait; a picker built with a target writes on OK.
 */
#include "shell/frmSelectFile.h"

#include "core/Twips.h"
#include "platform/Messages.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/HandlerWait.h"
#include "shell/InsideMain.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStorageInfo>
#include <QTreeView>

namespace {

// The outer size in twips, 1440 to the inch: at 96 dots per inch 8670 is 578 pixels and 4515 is
// 301.
constexpr int kWidth = 8670;
constexpr int kHeight = 4515;

// Execute permission is asked for too, since a Unix folder without it can be listed but not
// entered. An empty path does not exist and so is refused.
bool isReadableFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isDir() && info.isReadable() && info.isExecutable();
}

// "/media/usb" gives "/media". The root has no parent, and the empty string returned for it stands
// for the model's invisible top level.
QString parentOf(const QString& root)
{
    if (root == QLatin1String("/"))
        return {};
    return QFileInfo(root).absolutePath();
}

} // namespace

// Shows the folder tree of one drive: the drive's own folder as the top node
// (so that the user can always go back to it) and everything below it.
class frmSelectFile::DriveTree : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Both paths have to be set before the filter is invalidated, because filterAcceptsRow
    // compares against the two of them.
    void setDriveRoot(const QString& root)
    {
        m_root = root;
        m_top = parentOf(root);
        invalidateFilter();
    }
protected:
    // Hides the drive's siblings and nothing else. With the drive "/media/usb" the rows of
    // "/media" are cut down to "usb", while the levels above and below pass whole. With "/" the
    // top-level rows have an invalid parent, whose empty path equals the empty m_top, so "/"
    // itself is kept.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        auto* model = static_cast<QFileSystemModel*>(sourceModel());
        const QString parentPath = parent.isValid() ? model->filePath(parent) : QString();
        if (parentPath != m_top)
            return true;
        return model->filePath(model->index(row, 0, parent)) == m_root;
    }
private:
    QString m_root;
    QString m_top;
};

// The file list shows files only. The file-system model itself has to list
// folders to find its way, and keeps a folder it was once asked about.
class frmSelectFile::FilesOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Call this before mapping the folder's index: as a subfolder of the folder listed before, it
    // was itself filtered out.
    void setFolder(const QString& folder)
    {
        m_folder = folder;
        invalidateFilter();
    }
protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        // Only the listed folder's own entries are sifted; the path down to it stays.
        auto* model = static_cast<QFileSystemModel*>(sourceModel());
        if (!parent.isValid() || model->filePath(parent) != m_folder)
            return true;
        // In "/home/ann" the folder "docs" is dropped and "a.txt" stays. The rows of "/home" were
        // let through above, as a proxy cannot map an index whose ancestor is filtered out.
        return !model->isDir(model->index(row, 0, parent));
    }
private:
    QString m_folder;
};

// The home folder goes in first and counts as seen, so a volume mounted exactly there is not
// offered twice. Whether a drive can be read is tested only when it is chosen.
QList<QPair<QString, QString>> frmSelectFile::drives()
{
    QList<QPair<QString, QString>> list;
    const QString home = QDir::homePath();
    list.append({QDir::toNativeSeparators(home), home});
    QStringList seen{home};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid())
            continue;
        const QString root = volume.rootPath();
        // The system's own file systems are no place for a servicer's file.
        if (seen.contains(root) || root.startsWith(QLatin1String("/proc")) || root.startsWith(QLatin1String("/sys"))
            || root.startsWith(QLatin1String("/dev")) || root.startsWith(QLatin1String("/run"))
            || root.startsWith(QLatin1String("/snap/")) || root.startsWith(QLatin1String("/boot")))
            continue;
        seen << root;
        QString text = QDir::toNativeSeparators(root);
        // The label is added only when it says more than the path: "/media/usb" labelled KEYS
        // reads "/media/usb  [KEYS]".
        if (!volume.displayName().isEmpty() && volume.displayName() != root)
            text += QStringLiteral("  [") + volume.displayName() + QLatin1Char(']');
        list.append({text, root});
    }
    return list;
}

frmSelectFile::frmSelectFile(QLineEdit* target, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_target(target)
{
    // No button of this box answers Esc: it closes only by a button or its close box.
    shell::buttonKeys(this, nullptr, nullptr);
    setObjectName(QStringLiteral("frmSelectFile"));
    setWindowTitle(QStringLiteral("Select Data File"));

    lblDrive = new QLabel(QStringLiteral("Drive:"), this);
    lblDrive->setObjectName(QStringLiteral("lblDrive"));
    lblDrive->setGeometry(twips::rect(360, 240, 615, 255));

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(twips::rect(360, 480, 3975, 315));
    // Filled before its signal is connected: the first item added becomes the current one, and
    // Drive1_Change would otherwise run before the models it uses exist.
    for (const auto& [text, root] : drives())
        Drive1->addItem(text, root);

    lblFolder = new QLabel(QStringLiteral("Folder:"), this);
    lblFolder->setObjectName(QStringLiteral("lblFolder"));
    lblFolder->setGeometry(twips::rect(360, 1080, 615, 255));

    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirs->setReadOnly(true);
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(twips::rect(360, 1320, 3975, 2565));
    m_tree = new DriveTree(this);
    m_tree->setSourceModel(m_dirs);
    Dir1->setModel(m_tree);
    // Leaves the name column alone. The columns belong to the model, so this has to follow
    // setModel.
    for (int c = 1; c < m_dirs->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->header()->hide();

    lblFileName = new QLabel(QStringLiteral("File Name:"), this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    lblFileName->setGeometry(twips::rect(4560, 1080, 855, 255));

    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    m_files->setReadOnly(true);
    m_fileList = new FilesOnly(this);
    m_fileList->setSourceModel(m_files);
    File1 = new QListView(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(twips::rect(4560, 1320, 3615, 2625));
    File1->setModel(m_fileList);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips::rect(5040, 480, 1095, 375));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips::rect(6480, 480, 1095, 375));

    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmSelectFile::Drive1_Change);
    // Connected after setModel, which gives the view a new selection model. An invalid index, as
    // when the filter drops the current row, leaves the folder as it was. The comparison with
    // m_dirPath keeps code that has already set the path from reloading the file list twice.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        const QString path = m_dirs->filePath(m_tree->mapToSource(index));
        if (index.isValid() && path != m_dirPath) {
            m_dirPath = path;
            Dir1_Change();
        }
    });
    connect(File1, &QListView::doubleClicked, this, &frmSelectFile::File1_DblClick);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectFile::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectFile::cmdCancel_Click);

    // The captions keep their designed place and take the width their text needs.
    for (QLabel* label : {lblDrive, lblFolder, lblFileName})
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());

    // Has to come last, since it loads the first drive and so touches both models, both proxies
    // and both views.
    Form_Load();
}

void frmSelectFile::Form_Load()
{
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    shell::centreOverMain(this, kWidth, kHeight, 390);
    // Every opening starts on the first drive of the list.
    if (Drive1->count() > 0) {
        // The index is often 0 already, and setting it again emits nothing. With the signal
        // blocked and the handler called by hand, the drive is loaded exactly once either way.
        Drive1->blockSignals(true);
        Drive1->setCurrentIndex(0);
        Drive1->blockSignals(false);
        Drive1_Change();
    }
}

// Moves the tree to the chosen drive. The path is tested before any state changes, so a refused
// drive leaves tree, file list and m_dirPath in step with each other.
void frmSelectFile::Drive1_Change()
{
    const QString root = Drive1->currentData().toString();
    if (!isReadableFolder(root)) {
        // The drive list keeps the drive just chosen; the folder and file lists stay where they were.
        ui::msg(QStringLiteral("Drive is unavailable."), ui::Buttons::Ok, ui::Icon::Critical,
                QStringLiteral("Select Drive"));
        return;
    }
    m_driveRoot = root;
    m_dirs->setRootPath(root);
    // The filter must know the new drive before an index is mapped below; under the old one the
    // new root could be hidden and map to an invalid index.
    m_tree->setDriveRoot(root);
    const QString top = parentOf(root);
    // The view is rooted at the drive's parent, so that the drive itself shows as the single top
    // node; for "/" the invalid index means the model's own top.
    Dir1->setRootIndex(top.isEmpty() ? QModelIndex() : m_tree->mapFromSource(m_dirs->index(top)));
    const QModelIndex rootNode = m_tree->mapFromSource(m_dirs->index(root));
    // Set before the current index moves: the tree's handler then sees no change, and the file
    // list is loaded once, by the call at the end.
    m_dirPath = root;
    if (rootNode.isValid()) {
        Dir1->setCurrentIndex(rootNode);
        Dir1->expand(rootNode);
    }
    Dir1_Change();
}

// Cleaning turns "/home/ann/docs/../pics/" into "/home/ann/pics", the form in which the model
// reports paths, so that the comparisons with m_dirPath hold.
void frmSelectFile::setDirPath(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const QModelIndex index = m_tree->mapFromSource(m_dirs->index(clean));
    if (index.isValid()) {
        Dir1->setCurrentIndex(index);
        Dir1->scrollTo(index);
    }
    // When the tree could move, its handler has already set m_dirPath and loaded the files, and
    // this is skipped. It acts when the tree has no row for the folder.
    if (m_dirPath != clean) {
        m_dirPath = clean;
        Dir1_Change();
    }
}

// Points the file list at m_dirPath, which the caller has to set first.
void frmSelectFile::Dir1_Change()
{
    m_files->setRootPath(m_dirPath);
    m_fileList->setFolder(m_dirPath);
    // Mapped only after setFolder: going from "/home/ann" to its "docs", the old filter would
    // still reject "docs" as a folder.
    File1->setRootIndex(m_fileList->mapFromSource(m_files->index(m_dirPath)));
    // A new root index does not clear the selection, and a file left selected from the folder
    // before would be joined to the new path.
    File1->selectionModel()->clearSelection();
    File1->selectionModel()->clearCurrentIndex();
}

QStringList frmSelectFile::listedFiles() const
{
    QStringList names;
    const QModelIndex root = File1->rootIndex();
    for (int r = 0; r < m_fileList->rowCount(root); ++r)
        names << m_fileList->index(r, 0, root).data().toString();
    return names;
}

// The selected index belongs to the proxy, so it is mapped back before m_files is asked for its
// name.
QString frmSelectFile::selectedFileName() const
{
    const QModelIndexList selected = File1->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    return m_files->fileName(m_fileList->mapToSource(selected.first()));
}

bool frmSelectFile::selectFile(const QString& name)
{
    const QModelIndex index = m_fileList->mapFromSource(m_files->index(QDir(m_dirPath).filePath(name)));
    // A folder's name maps to nothing, as the filter drops it. The parent test refuses a name that
    // leads elsewhere, such as "docs/a.txt" or an absolute path.
    if (!index.isValid() || index.parent() != File1->rootIndex())
        return false;
    File1->setCurrentIndex(index);
    File1->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    return true;
}

// "/home/ann" and "a.txt" give "/home/ann/a.txt"; in "/" the result is "/a.txt", without a doubled
// slash.
QString frmSelectFile::chosenPath() const
{
    // The root folder already ends with its separator.
    if (m_dirPath.endsWith(QLatin1Char('/')))
        return m_dirPath + selectedFileName();
    return m_dirPath + QLatin1Char('/') + selectedFileName();
}

void frmSelectFile::cmdOK_Click()
{
    // Null when the picker was built without a target, as selectInto does, or when the box was
    // destroyed while the picker stood open.
    if (m_target)
        m_target->setText(chosenPath());
    accept();
}

void frmSelectFile::File1_DblClick() { cmdOK_Click(); }

void frmSelectFile::cmdCancel_Click() { reject(); }

void frmSelectFile::selectInto(QLineEdit* target, QWidget* parent)
{
    // The picker holds the window that opens it as a message box does: a
    // file chosen for a window closed meanwhile goes nowhere.
    QWidget* asking = parent ? parent : (target ? target->window() : shell::handlerWindow());
    // An empty optional means cancelled, which keeps that case apart from any text that was
    // chosen.
    const std::optional<QString> chosen = shell::waitFor(asking, std::optional<QString>(), [&]() -> std::optional<QString> {
        frmSelectFile picker(nullptr, asking);
        if (shell::execInsideMain(&picker) != QDialog::Accepted)
            return std::nullopt;
        // Read here because the picker lives on this lambda's stack and is gone when it returns.
        return picker.chosenPath();
    });
    if (chosen && target)
        target->setText(*chosen);
}

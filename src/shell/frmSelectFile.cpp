#include "shell/frmSelectFile.h"

#include "core/Twips.h"
#include "platform/Messages.h"
#include "shell/FormGeometry.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

namespace {

constexpr int kWidth = 8670;
constexpr int kHeight = 4515;

bool isReadableFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace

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
        if (!volume.displayName().isEmpty() && volume.displayName() != root)
            text += QStringLiteral("  [") + volume.displayName() + QLatin1Char(']');
        list.append({text, root});
    }
    return list;
}

frmSelectFile::frmSelectFile(QLineEdit* target, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_target(target)
{
    setObjectName(QStringLiteral("frmSelectFile"));
    setWindowTitle(QStringLiteral("Select Data File"));

    lblDrive = new QLabel(QStringLiteral("Drive:"), this);
    lblDrive->setObjectName(QStringLiteral("lblDrive"));
    lblDrive->setGeometry(twips::rect(360, 240, 615, 255));

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(twips::rect(360, 480, 3975, 315));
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
    Dir1->setModel(m_dirs);
    for (int c = 1; c < m_dirs->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->header()->hide();

    lblFileName = new QLabel(QStringLiteral("File Name:"), this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    lblFileName->setGeometry(twips::rect(4560, 1080, 855, 255));

    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files);
    m_files->setReadOnly(true);
    File1 = new QListView(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(twips::rect(4560, 1320, 3615, 2625));
    File1->setModel(m_files);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips::rect(5040, 480, 1095, 375));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips::rect(6480, 480, 1095, 375));

    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmSelectFile::Drive1_Change);
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (index.isValid() && m_dirs->filePath(index) != m_dirPath) {
            m_dirPath = m_dirs->filePath(index);
            Dir1_Change();
        }
    });
    connect(File1, &QListView::doubleClicked, this, &frmSelectFile::File1_DblClick);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectFile::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectFile::cmdCancel_Click);

    Form_Load();
}

void frmSelectFile::Form_Load()
{
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    shell::centreOverMain(this, kWidth, kHeight, 390);
    // Every opening starts on the first drive of the list.
    if (Drive1->count() > 0) {
        Drive1->blockSignals(true);
        Drive1->setCurrentIndex(0);
        Drive1->blockSignals(false);
        Drive1_Change();
    }
}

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
    Dir1->setRootIndex(m_dirs->index(root));
    // The drive's root is not a row of its own tree; the folder list's path is the root itself.
    Dir1->selectionModel()->clearCurrentIndex();
    m_dirPath = root;
    Dir1_Change();
}

void frmSelectFile::setDirPath(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const QModelIndex index = m_dirs->index(clean);
    if (index.isValid() && index != Dir1->rootIndex()) {
        Dir1->setCurrentIndex(index);
        Dir1->scrollTo(index);
    }
    if (m_dirPath != clean) {
        m_dirPath = clean;
        Dir1_Change();
    }
}

void frmSelectFile::Dir1_Change()
{
    m_files->setRootPath(m_dirPath);
    File1->setRootIndex(m_files->index(m_dirPath));
    File1->selectionModel()->clearSelection();
    File1->selectionModel()->clearCurrentIndex();
}

QString frmSelectFile::selectedFileName() const
{
    const QModelIndexList selected = File1->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    return m_files->fileName(selected.first());
}

bool frmSelectFile::selectFile(const QString& name)
{
    const QModelIndex index = m_files->index(QDir(m_dirPath).filePath(name));
    if (!index.isValid() || index.parent() != File1->rootIndex())
        return false;
    File1->setCurrentIndex(index);
    File1->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    return true;
}

QString frmSelectFile::chosenPath() const
{
    // The root folder already ends with its separator.
    if (m_dirPath.endsWith(QLatin1Char('/')))
        return m_dirPath + selectedFileName();
    return m_dirPath + QLatin1Char('/') + selectedFileName();
}

void frmSelectFile::cmdOK_Click()
{
    if (m_target)
        m_target->setText(chosenPath());
    accept();
}

void frmSelectFile::File1_DblClick() { cmdOK_Click(); }

void frmSelectFile::cmdCancel_Click() { reject(); }

void frmSelectFile::selectInto(QLineEdit* target, QWidget* parent)
{
    frmSelectFile picker(target, parent ? parent : (target ? target->window() : nullptr));
    picker.exec();
}

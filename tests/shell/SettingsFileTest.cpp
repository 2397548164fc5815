// The settings file scripts/run writes on a user's first start holds the
// database's and the mail login's passwords: only its owner may read it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

mode_t modeOf(const QString& path)
{
    struct stat s {};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_mode & 07777 : 0;
}

} // namespace

TEST(SettingsFile, TheFileWrittenOnTheFirstStartIsTheOwnersAlone)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    QProcess script;
    script.setProcessEnvironment(env);
    // The machine's usual mask, which would let every user read it.
    script.setChildProcessModifier([] { ::umask(022); });
    script.start("bash", {QStringLiteral(TAX_SOURCE_DIR) + "/scripts/settingsfile"});
    ASSERT_TRUE(script.waitForFinished(30000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    const QString ini = home.filePath("config") + "/Quarne/TaxCollector.ini";
    EXPECT_EQ(QString::fromUtf8(script.readAllStandardOutput()).trimmed(), ini);

    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("[Database]\nDataSource=QuarneTaxColl2018\nPassword=\n"));
    EXPECT_TRUE(text.contains("\nUser=\nPassword=\n"));
    EXPECT_EQ(modeOf(ini), mode_t(0600));
    EXPECT_EQ(modeOf(home.filePath("config") + "/Quarne"), mode_t(0700));
    // The data folder is the collector's like any other.
    EXPECT_EQ(modeOf(home.filePath("data") + "/Quarne/TaxCollector"), mode_t(0755));

    // A file already there is the user's own: left as it is.
    ASSERT_TRUE(QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    script.start("bash", {QStringLiteral(TAX_SOURCE_DIR) + "/scripts/settingsfile"});
    ASSERT_TRUE(script.waitForFinished(30000));
    EXPECT_EQ(modeOf(ini), mode_t(0640));
    QFile again(ini);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), text);
}

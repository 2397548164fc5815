/*
 * Kills the process at a counted SQLite commit, and gives the fixture that starts the program
 * again on the file left behind. Both hooks count into the same two globals, which killAtCommit
 * sets before it installs one of them. A test makes a fresh live file, lets the work run until it
 * is killed, then calls restart and checks the open database.
 */
#include "support/KilledProgram.h"

#include "app/Windows.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "db/Db.h"
#include "db/TaxDatabase.h"
#include "shell/frmTaxCollector.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestEngine.h"

#include <QDir>
#include <QFile>

#include <QByteArray>
#include <QSqlDriver>
#include <csignal>
#include <sqlite3.h>

namespace test {

namespace {

int g_commits = 0;
int g_stopAt = 0;

int beforeCommit(void*)
{
    // Counting starts at 1, so k = 1 is the next commit. SIGKILL cannot be caught: no destructor
    // or rollback runs.
    if (++g_commits == g_stopAt)
        ::raise(SIGKILL);
    // Zero lets the commit go on; any other value would make SQLite roll it back.
    return 0;
}

int afterStatement(unsigned, void*, void* statement, void*)
{
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    // The profile event comes when a statement has finished. Only an explicit COMMIT counts here,
    // whereas the commit hook also sees writes that commit by themselves.
    if (sql && QByteArray(sql).trimmed().toUpper() == "COMMIT" && ++g_commits == g_stopAt)
        ::raise(SIGKILL);
    return 0;
}

sqlite3* sqliteHandle()
{
    const QVariant handle = db::connection().driver()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
}

} // namespace

bool killAtCommit(int k, bool after)
{
    sqlite3* handle = sqliteHandle();
    if (!handle)
        return false;
    g_commits = 0;
    g_stopAt = k;
    if (after)
        sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, afterStatement, nullptr);
    else
        sqlite3_commit_hook(handle, beforeCommit, nullptr);
    return true;
}

void KilledProgram::SetUp()
{
    TAX_SQLITE_ONLY("kills the program inside its SQLite commit and starts it again on the same file");
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Tells TearDown that m_oldConfig holds the earlier value and must be put back.
    m_configSet = true;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
    resetSharedState();
    settings::setValue("Database/DataSource", QStringLiteral("KilledProgramSample"));   // no ODBC source: the settings' SQLite file
    settings::setValue("Database/File", live());
    settings::setValue("Folders/ProgramFolder", m_dir.filePath("program"));
    settings::setValue("Folders/PdfFolder", m_dir.filePath("pdf"));
    QDir().mkpath(m_dir.filePath("pdf"));
}

void KilledProgram::TearDown()
{
    db::close();
    resetSharedState();
    if (m_configSet)
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

void KilledProgram::freshLive()
{
    QFile::remove(live());
    // A journal left by a killed run would otherwise be rolled back into the new copy.
    QFile::remove(live() + "-journal");
    ASSERT_TRUE(QFile::copy(base(), live()));
}

QStringList KilledProgram::restart()
{
    ScriptedMessages msgs;
    msgs.answerUnplannedWithDefault();
    QStringList shown;
    {
        // The inner block destroys the main window before its windows are unregistered and the
        // file is opened for the checks.
        frmTaxCollector main;
        registerWindows(main);
        EXPECT_TRUE(main.MDIForm_Load());
        shown = msgs.texts();
        msgs.then(ui::Answer::No);   // the backup question at the exit
        main.close();
    }
    unregisterWindows();
    QString error;
    EXPECT_TRUE(db::openSqliteFile(live(), &error)) << error.toStdString();
    return shown;
}

} // namespace test

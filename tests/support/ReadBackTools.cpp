/*
 * Finds the read-back programs on the PATH and runs them; a missing one gives a plain false
 * outside CI and also a failed test under CI.
 */
#include "support/ReadBackTools.h"

#include <QProcess>
#include <QStandardPaths>

namespace test {

bool underCi()
{
    const QString ci = qEnvironmentVariable("CI").trimmed().toLower();
    return !ci.isEmpty() && ci != QLatin1String("0") && ci != QLatin1String("false");
}

QString missingTools(const QStringList& tools)
{
    QStringList missing;
    for (const QString& tool : tools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    return missing.join(QStringLiteral(", "));
}

bool haveTools(const QStringList& tools)
{
    const QString missing = missingTools(tools);
    if (missing.isEmpty())
        return true;
    // ADD_FAILURE does not end the test, so the caller still gets its false and can go on.
    if (underCi())
        ADD_FAILURE() << "read-back tool not installed: " << missing.toStdString();
    return false;
}

QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Waits at most a minute; a program that never started gives an empty string.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace test

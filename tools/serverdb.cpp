// serverdb [--copy [FILE.db]]: makes the tables of the tax database in the
// database of the data source the settings name (Database/DataSource, opened
// with Database/Password), and with --copy moves the SQLite file FILE
// (default Database/File) into it: every table, the receipt counters with
// the rest, checked by each table's row count and money sums before it is
// committed. A refusal or failure changes nothing.

#include "core/Settings.h"
#include "db/Db.h"
#include "db/ServerDatabase.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

int usage(QTextStream& err)
{
    err << "usage: serverdb [--copy [FILE.db]]\n"
        << "  makes the tax database's tables in the database of the data source that Database/DataSource names\n"
        << "  (in " << settings::filePath() << "); with --copy also copies the SQLite file FILE.db\n"
        << "  (default Database/File) into it, which must hold no bills yet\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments().mid(1);
    const bool copy = !args.isEmpty() && args.first() == QLatin1String("--copy");
    if (args.size() > (copy ? 2 : 0) || (args.size() == 2 && args.at(1).startsWith('-')))
        return usage(err);
    const QString file = copy ? (args.size() == 2 ? args.at(1) : settings::databaseFile().trimmed()) : QString();
    if (copy && file.isEmpty()) {
        err << "serverdb: Database/File names no SQLite file to copy; name one after --copy.\n";
        return 1;
    }

    const QString dataSource = settings::dataSource().trimmed();
    try {
        const db::ServerSetup done = db::setUpServerDatabase(dataSource, settings::password(), file);
        out << (done.tablesMade ? "Made the tables of the tax database in data source "
                                : "The tables of the tax database were already in data source ")
            << dataSource << ".\n";
        if (copy) {
            out << "Copied " << file << " into it, rows per table:\n";
            for (const auto& t : done.copied)
                out << "  " << qSetFieldWidth(20) << Qt::left << t.table << qSetFieldWidth(0) << t.rows << "\n";
            out << "Every table's row count and money sums match the file.\n";
        }
        return 0;
    } catch (const db::Error& e) {
        err << "serverdb: " << e.message() << "\n";
        if (!e.detail().isEmpty())
            err << "  (" << e.detail() << ")\n";
        err << "  The data source is the one Database/DataSource names in " << settings::filePath() << ".\n";
        return 1;
    }
}

#pragma once
// A temporary SQLite database holding only tbl_Printers, for the printer
// tests; the connection is closed and the file removed at the end.

#include "db/Db.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class PrinterTableDb {
public:
    PrinterTableDb()
    {
        const QString file = m_dir.filePath(QStringLiteral("tax.db"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.close();
        QString error;
        EXPECT_TRUE(db::openSqliteFile(file, &error)) << error.toStdString();
        db::exec(QStringLiteral("CREATE TABLE tbl_Printers (PrinterType TEXT, DeviceName TEXT)"));
    }
    ~PrinterTableDb() { db::close(); }

    void add(const QString& type, const QVariant& device)
    {
        db::insert(QStringLiteral("tbl_Printers"), {{QStringLiteral("PrinterType"), type}, {QStringLiteral("DeviceName"), device}});
    }

    // "Type=Device" for every row, in table order.
    QStringList rows() const
    {
        QStringList out;
        for (const db::Row& r : db::select(QStringLiteral("SELECT PrinterType, DeviceName FROM tbl_Printers ORDER BY rowid")))
            out << r.text(QStringLiteral("PrinterType")) + QLatin1Char('=') + r.text(QStringLiteral("DeviceName"));
        return out;
    }

private:
    QTemporaryDir m_dir;
};

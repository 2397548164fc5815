#pragma once
// What the bill and label window tests share: a test database with the
// installation, the built-in PDF printer writing into a temporary folder,
// the scripted message boxes and a fixed clock.

#include "core/Clock.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/Printers.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test {

class BillWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", pdfFolder());
        printing::setCupsPrintersForTesting(QStringList{});
        Clock::setFixed(QDateTime(QDate(2024, 4, 20), QTime(9, 0)));
        t.addInstallation();
        for (const char* role : {"Letter", "PDF"})
            db::insert("tbl_Printers", {{"PrinterType", role}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    }
    void TearDown() override
    {
        // A star typed into a bill box asks for the scanner once the key is
        // handled; with no main window that comes to nothing, here, rather
        // than in a later test that has one.
        QCoreApplication::processEvents();
        resetSharedState();
        Clock::setFixed({});
        printing::setCupsPrintersForTesting(std::nullopt);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    QString pdfFolder() const { return m_dir.filePath("pdf"); }
    // The PDF documents printed so far, oldest first.
    QStringList pdfs() const
    {
        QStringList out;
        for (const QString& f : QDir(pdfFolder()).entryList({"*.pdf"}, QDir::Files, QDir::Name))
            out << QDir(pdfFolder()).filePath(f);
        return out;
    }
    // The PDF documents printed since the last call.
    QStringList newPdfs()
    {
        QStringList out;
        for (const QString& f : pdfs())
            if (!m_seen.contains(f))
                out << f;
        m_seen << out;
        return out;
    }
    // Pages of a PDF document, counted in the file itself.
    static int pageCount(const QString& pdf)
    {
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    }
    static QString pdfText(const QString& pdf) { return runTool("pdftotext", {"-layout", pdf, "-"}); }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    QStringList m_seen;
    TestDatabase t;
    ScriptedMessages boxes;
};

} // namespace test

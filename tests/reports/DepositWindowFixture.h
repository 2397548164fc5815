/*
 * Gives a window test its own settings, printer output folder and fixed clock, and puts the
 * process-wide state back afterwards. A test makes its window with open(), runs it, and asks
 * closed() whether the window has gone; the guarded pointer m_window links these two and TearDown.
 * pdfText() then reads back the single document a run left in the folder.
 */
#pragma once
// A test of a receipts-for-deposit window: a private settings folder whose PDF
// printer writes into the test's own folder, no CUPS printers, the clock on
// 01/08/2024 and the installation's rows; the window opened is deleted after.

#include "core/Clock.h"
#include "core/Settings.h"
#include "platform/Printers.h"
#include "reports/DepositReportWindow.h"
#include "support/ReadBackTools.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test::deposit {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", pdfFolder());
        printing::setCupsPrintersForTesting(QStringList{});
        Clock::setFixed(QDateTime(QDate(2024, 1, 8), QTime(9, 0)));
        t.addInstallation();
    }
    void TearDown() override
    {
        // The pointer is null once the window has deleted itself, and deleting null does nothing;
        // otherwise this removes a window that a refusal left open.
        delete m_window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Clock::setFixed({});
        printing::setCupsPrintersForTesting(std::nullopt);
        printing::resetCurrentPrinter();
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    QString pdfFolder() const { return m_dir.filePath("pdf"); }
    QStringList pdfs() const { return QDir(pdfFolder()).entryList(QDir::Files); }
    void assignLetterPrinter(const QVariant& device = printing::kBuiltInPdfPrinter)
    {
        db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", device}});
    }
    template <class W>
    W* open()
    {
        auto* w = new W;
        m_window = w;
        return w;
    }
    bool closed()
    {
        // A deferred delete waits for an event loop, and none runs here. Sending the event by hand
        // destroys a window due for deletion, which turns m_window null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_window.isNull();
    }
    static void enteredOn(reports::DepositReportWindow* w, const QString& start, const QString& end)
    {
        w->txtStartDateEntered->setText(start);
        w->txtEndDateEntered->setText(end);
    }
    QString pdfText()
    {
        const QStringList files = pdfs();
        // With no file or several, the count itself is returned, such as "(0 PDF files)".
        if (files.size() != 1)
            return QStringLiteral("(%1 PDF files)").arg(files.size());
        return test::runTool("pdftotext", {"-layout", QDir(pdfFolder()).filePath(files.first()), "-"});
    }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    test::TestDatabase t;
    QPointer<QWidget> m_window;
};

} // namespace test::deposit

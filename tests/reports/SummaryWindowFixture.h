#pragma once
// The balance summary window tests: the report window fixture with the
// sample database at hand (its letter printer on the built-in PDF printer),
// and the pages of a read-back by title and page number.

#include "db/SampleDatabase.h"
#include "reports/DepositWindowFixture.h"

#include <QRegularExpression>

namespace test::summary {

class WindowTest : public test::deposit::WindowTest {
protected:
    void openSample()
    {
        db::close();
        test::openNewDatabaseFile(m_dir.filePath("sample.db"));
        db::writeSampleDatabase(120, Clock::today());
        db::exec("UPDATE tbl_Printers SET DeviceName = ? WHERE PrinterType = 'Letter'", {printing::kBuiltInPdfPrinter});
    }
};

// "page:title" for each title line of a pdftotext read-back, in order.
inline QStringList pageTitles(const QString& text)
{
    static const QRegularExpression title(QStringLiteral("Balance Summary Report For (.{10}) +Page: (\\d+)"));
    QStringList out;
    for (auto it = title.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out << m.captured(2) + ":" + m.captured(1);
    }
    return out;
}

} // namespace test::summary

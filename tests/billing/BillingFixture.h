#pragma once
// What the notice and certification tests share: a township installation
// whose collector, letterhead lines and special taxes the pages print, and
// the built-in PDF printer writing into a folder of the test's own.

#include "core/Clock.h"
#include "core/Settings.h"
#include "platform/Printers.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>

namespace test {

// Hillside Township: county library tax, a county debt service tax and the
// township's fire tax; the letterhead lines and phone of the early billing.
inline void addHillside(TestDatabase& t)
{
    t.addCountyMillfile({.s1mr = 0.25, .s1TaxName = "LIBRARY"});
    t.addDistrictMillfile({.s1TaxName = "SCH DEBT",
                           .columns = {{"Line1", "HILLSIDE TWP TAX COLLECTOR"}, {"Line2", "PAT COLLECTOR"},
                                       {"Line3", "1 MAIN ST, HILLSIDE PA 16999"}, {"TCPhone", "(555) 010-0100"}}});
    t.addDistrict({.twpboro = "HILLSIDE TOWNSHIP", .btFlag = "T"});
    t.addCounty("Test County", "  pat collector ");
    t.addSpecialTax({.district = "00", .ward = "0", .desc1 = "COUNTY DEBT SERVICE"});
    t.addSpecialTax({.taxKey = "000001", .desc1 = "FIRE PROTECTION"});
}

// For the life of the object: a settings file of its own, printing to the
// built-in PDF printer only (never a real one) into pdfFolder(), the clock at
// a fixed moment.
class PdfOutput {
public:
    explicit PdfOutput(const QDateTime& now)
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", pdfFolder());
        printing::setCupsPrintersForTesting(QStringList{});
        Clock::setFixed(now);
    }
    ~PdfOutput()
    {
        Clock::setFixed({});
        printing::setCupsPrintersForTesting(std::nullopt);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    QString pdfFolder() const { return m_dir.filePath("pdf"); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QStringList pdfs() const { return QDir(pdfFolder()).entryList({"*.pdf"}); }
    QString pdf(int i = 0) const { return QDir(pdfFolder()).filePath(pdfs().at(i)); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
};

} // namespace test

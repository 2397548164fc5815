// The Act 169 report's support copies printed as the report prints them:
// the registered report windows, each printing one copy without asking to
// the built-in PDF printer, on a May with a receipt and a void distributed
// for each of the body's kinds and the month's adjustments of both kinds, all
// of the longest texts. The municipal copies take the interim accounts of an
// interim installation (the title's interim number), the school's the
// regular ones.
#include "pages/SupportPages.h"

#include "pages/ReportPagesA.h"

#include "app/Windows.h"
#include "db/Db.h"
#include "platform/Printers.h"
#include "reports/act169/SupportDocuments.h"
#include "shell/frmTaxCollector.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace test::pages {

namespace {

using reports::AccountSelection;
using reports::distrep::Report;

const QDate kMay20(2024, 5, 20);

// A receipt and the void of an earlier one in distribution 1 of the body.
void distributed(Report report, Texts texts, Money face, Money voided)
{
    const reports::distrep::ReportSpec& spec = reports::distrep::spec(report);
    db::insert("tbl_DisbDates", {{"DisbNum", 1},
                                 {"DisbDate", db::dateParam(kMay20)},
                                 {"CTS", QString(bodyLetter(spec.body))},
                                 {"DisbType", spec.kind == TaxKind::RealEstate ? "RE" : "PC"}});
    addDistributed(report, texts, 1, "202405150001", face, false);
    addDistributed(report, texts, 1, "202405100002", voided, true);
}

QStringList supportCopies(Texts texts, act169::ReportKind kind, Report re, Report pc, AccountSelection accounts)
{
    ReportCase c(QDate(2024, 6, 14), texts);
    db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    addREAdjustments(c.t, texts);
    addPCAdjustments(c.t, texts);
    if (accounts == AccountSelection::Interim) {
        db::exec("UPDATE tbl_District SET IntNo = 3");
        db::exec("UPDATE TCMaster SET CTIntDate = ?, SCIntDate = ?", {db::dateParam(kMay20), db::dateParam(kMay20)});
    }
    distributed(re, texts, Money::dollars(348, 15), Money::dollars(22, 40));
    distributed(pc, texts, Money::dollars(7, 25), Money::dollars(1, 50));

    act169::SupportChoice choice{.kind = kind,
                                 .month = act169::monthWindow(5, 2024),
                                 .accounts = accounts,
                                 .municipalityKind = "Township",
                                 .distributions = true,
                                 .adjustments = true};
    ScriptedMessages boxes;
    boxes.answerUnplannedWithDefault();
    QStringList notPrinted;
    {
        frmTaxCollector main;
        registerWindows(main);
        const auto unregister = qScopeGuard([] { test::unregisterWindows(); });
        main.show();
        try {
            notPrinted = act169::printSupportDocuments(choice, act169::computeTotals({choice.month, kind, accounts, "2024"}));
        } catch (const act169::TotalsError& e) {
            notPrinted << QString::fromStdString(e.what());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Figures the documents print once each: a document that did not print
    // (or a box that told of a fault) is named among them, so it fails.
    QStringList figures{"348.15", "348.05", "-22.40", "-22.30", "7.25", "7.15", "-1.50", "-1.40",
                        printedNumber(texts, "202405150001"), printedNumber(texts, "202405100002"), "05/20/2024",
                        "$1,928.11", "$1,879.96", "-$48.15", "$300.00", "$15.00", "-$5.00",
                        "05/15/2024", "06/14/2024", kState, kZip};
    for (const QString& document : notPrinted)
        figures << "not printed: " + document;
    for (const QString& text : boxes.texts())
        if (!text.startsWith("Printing Complete", Qt::CaseInsensitive))
            figures << "told: " + text;
    return figures;
}

} // namespace

QStringList act169SupportCounty(Texts t)
{
    return supportCopies(t, act169::ReportKind::CountyRE, Report::RECounty, Report::PCCounty, AccountSelection::All);
}
QStringList act169SupportMunicipal(Texts t)
{
    return supportCopies(t, act169::ReportKind::TwpRE, Report::RETwp, Report::PCTwp, AccountSelection::Interim);
}
QStringList act169SupportSchool(Texts t)
{
    return supportCopies(t, act169::ReportKind::School, Report::RESchool, Report::PCSchool, AccountSelection::Regular);
}

} // namespace test::pages

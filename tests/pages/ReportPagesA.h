#pragma once
// Page cases of the receipts-for-deposit, distribution, refund and adjustment
// reports of both kinds, each on its real layout with the longest texts.

#include "pages/EveryPage.h"
#include "pages/BillingPages.h"

#include "core/Clock.h"
#include "core/SharedState.h"
#include "reports/DistributionReport.h"
#include "support/TestDatabase.h"

namespace test::pages {

// The clock and the shared state a report reads, put back when the case ends.
class ReportDay {
public:
    explicit ReportDay(const QDate& today)
    {
        Clock::setFixed(QDateTime(today, QTime(10, 0)));
        resetSharedState();
        shared().gTaxYear = QString::number(today.year());
    }
    ~ReportDay()
    {
        resetSharedState();
        Clock::setFixed({});
    }
    ReportDay(const ReportDay&) = delete;
    ReportDay& operator=(const ReportDay&) = delete;
};

// A case's day and its fresh database with the installation of the longest names.
struct ReportCase {
    ReportCase(const QDate& today, Texts texts) : day(today) { addLongInstallation(t, texts); }
    ReportDay day;
    TestDatabase t;
};

// A receipt (or the void of one) of distribution `number` of the report's
// body, on bill 1 of the long fixture: the first tax at the face less a
// discount of .10, the owner's name and map at their longest.
void addDistributed(reports::distrep::Report report, Texts texts, int number, const QString& recnum, Money face, bool isVoid);
// Bills 1 to 3 of the kind, of the longest texts, and on 05/15/2024 an
// adjustment of bill 1, an exoneration of bill 2 and the addition of bill 3,
// each for the longest reason (30).
void addREAdjustments(TestDatabase& t, Texts texts);
void addPCAdjustments(TestDatabase& t, Texts texts);

QStringList depositRE(printing::RecordingSurface& s, Texts t);
QStringList depositPC(printing::RecordingSurface& s, Texts t);

QStringList distributionRECounty(printing::RecordingSurface& s, Texts t);
QStringList distributionRETwp(printing::RecordingSurface& s, Texts t);
QStringList distributionRESchool(printing::RecordingSurface& s, Texts t);
QStringList distributionPCCounty(printing::RecordingSurface& s, Texts t);
QStringList distributionPCTwp(printing::RecordingSurface& s, Texts t);
QStringList distributionPCSchool(printing::RecordingSurface& s, Texts t);

QStringList distributedRefundsRE(printing::RecordingSurface& s, Texts t);
QStringList distributedRefundsPC(printing::RecordingSurface& s, Texts t);
QStringList paidRefundsRE(printing::RecordingSurface& s, Texts t);
QStringList paidRefundsPC(printing::RecordingSurface& s, Texts t);

QStringList adjustmentRE(printing::RecordingSurface& s, Texts t);
QStringList adjustmentPC(printing::RecordingSurface& s, Texts t);

} // namespace test::pages

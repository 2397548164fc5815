#pragma once
// The bills, coupons, notices, mailers, labels, receipts and letters of the
// table of every page, and the fixture they (and the reports' cases) share:
// an installation and bills whose every text is as long as its box takes.

#include "pages/EveryPage.h"

#include "support/TestDatabase.h"

namespace test::pages {

// addInstallation() with the collector's letterhead lines, the municipality,
// school and county names at their widest.
void addLongInstallation(TestDatabase& t, Texts texts);
// A real-estate or per capita bill whose name, address, map and description
// columns hold their longest texts, in LOWER SOUTHAMPTON ..., PA 19006-1234.
Bill longBill(Texts texts, int n = 1);
PCBill longPCBill(Texts texts, int n = 1);
// A new address of bill n as long as Change Address takes.
Address longAddress(Texts texts, int n = 1);

QStringList reTaxBill(printing::RecordingSurface& s, Texts texts);
QStringList reSchoolTaxBill(printing::RecordingSurface& s, Texts texts);
QStringList reCombinedTaxBill(printing::RecordingSurface& s, Texts texts);
QStringList reMailingLabels(printing::RecordingSurface& s, Texts texts);
QStringList pcMailingLabels(printing::RecordingSurface& s, Texts texts);
QStringList pcTaxBill(printing::RecordingSurface& s, Texts texts);
QStringList pcMailingPage(printing::RecordingSurface& s, Texts texts);
QStringList secondNotice(printing::RecordingSurface& s, Texts texts);
QStringList secondNoticeMailer(printing::RecordingSurface& s, Texts texts);
QStringList certificationLetter(printing::RecordingSurface& s, Texts texts);
QStringList reReceipt(printing::RecordingSurface& s, Texts texts);
QStringList pcReceipt(printing::RecordingSurface& s, Texts texts);
QStringList reAddressChangeReport(printing::RecordingSurface& s, Texts texts);
QStringList pcAddressChangeReport(printing::RecordingSurface& s, Texts texts);

} // namespace test::pages

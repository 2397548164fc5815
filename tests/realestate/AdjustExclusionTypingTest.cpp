// An assessment typed keystroke by keystroke passes through values below the
// exclusions; the exclusions must come out of it as they went in.
#include "realestate/frmREAdjustTaxBill.h"

#include "core/Clock.h"
#include "core/SharedState.h"
#include "db/CurrentValues.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The parse result is dereferenced unchecked, so the literal must be a valid decimal amount.
Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

TEST(AdjustExclusionTyping, ImprovementsTypedDigitByDigitKeepTheLateExclusion)
{
    resetSharedState();
    shared().gTaxYear = "2024";
    // The clock is static, so the pinned time lasts beyond this test's objects until it is reset
    // at the end.
    Clock::setFixed(QDateTime(QDate(2024, 6, 14), QTime(10, 0)));
    test::TestDatabase t;
    t.addCountyMillfile();
    // At this rate 47,500 less 8,000 is taxed 562.875, the 562.88 of School stored below, so the
    // bill starts out consistent.
    t.addDistrictMillfile({.smr = 14.25});
    t.addDistrict();
    t.addCounty();
    t.addReceiptCounters();
    // 7,500 of land under a late homestead exclusion of 8,000.
    t.addBill({.assLand = 7500, .assImpr = 40000,
               .faces = {{"County", m("261.25")}, {"Twp", m("65.31")}, {"School", m("562.88")}},
               .columns = {{"LateHFFlag", "A"}, {"LateHomesteadFlag", "H"}, {"LateHomesteadValue", 8000},
                           {"LateHSExclusion", 8000}, {"LateExcFace", "114"}}});
    ScriptedMessages boxes;
    std::unique_ptr<frmREAdjustTaxBill> f(frmREAdjustTaxBill::create());
    f->cboAction->setCurrentIndex(0);
    // The full six-character number triggers the look-up by itself; the action must already be
    // chosen.
    f->txtBillNo->setText(test::billNo(1));
    ASSERT_EQ(f->txtLateHSExclusion->text(), "8000");

    // Selected text is replaced by the first key; otherwise the digits would join the old 40000.
    f->txtAssImpr->selectAll();
    // Separate key events make the window recalculate at totals of 7,501, 7,512 and 7,620, all
    // under the exclusion, before 1,200 lifts it to 8,700.
    QTest::keyClicks(f->txtAssImpr, "120000"); // 1, 12, ... pass below 8,000 - 7,500

    EXPECT_EQ(f->txtAssImpr->text(), "120000");
    EXPECT_EQ(f->txtLateHSExclusion->text(), "8000");
    // 119,500 at 14.25 mills is 1,702.875, rounded up to the cent.
    EXPECT_EQ(f->txtSchool->text(), "$1,702.88");      // 14.25 mills on 127,500 less 8,000
    EXPECT_EQ(f->txtLateExcFace->text(), "114");       // 14.25 mills on 8,000

    f->txtReason->setText("NEW GARAGE");
    boxes.then(ui::Answer::Ok);
    f->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Adjustment Recorded"});
    // Read back after ACCEPT, so the checks cover what was stored and not just the boxes.
    const db::Row master = *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {test::billNo(1)});
    const db::Row v = *db::currentBillVersion(TaxKind::RealEstate, master).row;
    EXPECT_EQ(v.integer("AssImpr"), 120000);
    EXPECT_EQ(v.integer("LateHSExclusion"), 8000);
    EXPECT_EQ(v.money("School"), m("1702.88"));
    EXPECT_EQ(v.money("LateExcFace"), m("114"));
    Clock::setFixed({});
}

} // namespace

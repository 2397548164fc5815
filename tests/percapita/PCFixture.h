#pragma once
// The per capita tests' installation (district 14, ward 1, tax year 2024):
//   county       per capita (SPC) 5, no occupation tax
//   municipality per capita (TPC) 10, occupation (TMO) 10, no second per capita
//   school       per capita (SPC) 5, no occupation tax
// County and municipality bill early (last discount 04/30, first penalty
// 07/01), the school late (08/31, 11/01); 2% discount, 10% penalty; tolerance
// 1.00. The standard bill (control 00002001, BillNo "     1", SCBillNo
// "200001") is levied in full: county 5 (D 4.90), municipality 10 + 10 (D 9.80
// each), school 5 (D 4.90). The clock stands at 04/15/2024, in every body's
// discount period.

#include "core/Clock.h"
#include "core/SharedState.h"
#include "db/Db.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class PCDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
        resetSharedState();
        shared().gTaxYear = "2024";
        t = std::make_unique<test::TestDatabase>();
        t->addCountyMillfile({.spc = Money::dollars(5)});
        t->addDistrictMillfile({.tpc = Money::dollars(10), .tmo = Money::dollars(10), .spc = Money::dollars(5)});
        t->addDistrict();
        t->addCounty();
        t->addReceiptCounters(1, 1, 1);
        for (const char* s : {"PA", "NJ"})
            db::insert("tbl_States", {{"State", QString(s)}});
    }
    void TearDown() override
    {
        t.reset();
        Clock::setFixed({});
    }

    static test::PCBill standardBill()
    {
        return {.faces = {{"CPerCapita", Money::dollars(5)}, {"TPerCapita", Money::dollars(10)},
                          {"TOccupation", Money::dollars(10)}, {"SPerCapita", Money::dollars(5)}}};
    }
    void addStandardBill() { t->addPCBill(standardBill()); }

    static db::Row row(const QString& sql, const db::Params& p = {})
    {
        auto r = db::selectOne(sql, p);
        EXPECT_TRUE(r.has_value()) << sql.toStdString();
        return r ? *r : db::Row();
    }
    static int count(const QString& sql, const db::Params& p = {}) { return db::scalar(sql, p).toInt(); }
    // Moves the focus as the collector would, and lets the window's rules run.
    static void leave(QWidget* to, Qt::FocusReason reason)
    {
        to->setFocus(reason);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    static db::Row bill(const QString& control = "00002001")
    {
        return row("SELECT * FROM PCMaster WHERE Control = ?", {control});
    }

    std::unique_ptr<test::TestDatabase> t;
};

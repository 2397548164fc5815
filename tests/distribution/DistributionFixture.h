/*
 * Gives each test an installation of its own: settings and program folder in a temporary folder, a
 * clock standing at September 20, 2018, 10:00, and tax rates in the test database. SetUp redirects
 * the configuration folder before it writes a setting, so the user's own settings stay untouched,
 * and TearDown puts the environment, clock and shared state back. The row builders write per
 * capita receipts straight into their tables, past the program's own receipt code. Tests then run
 * distributions and look at the result through the register, SQL counts and the files in the
 * distribution folder.
 */
#pragma once
// An installation of district 05, ward 1, tax year 2018 (the figures the
// distribution examples are given in), with its distribution folder under a
// private program folder, and builders for receipts and voids of both tax
// kinds as the receipt writers store them.

#include "core/Clock.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "distribution/Distribution.h"
#include "support/ReceiptFixture.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test {

inline Money m(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// A per capita receipt (PCReceipt, or PCVoidReceipt for a void copy).
struct PCReceiptRow {
    QString recnum = "201803150001";
    QString control = "00012345";
    // Bill numbers are right-aligned in six characters, here two blanks and 1234.
    QString billNo = "  1234";
    QString scBillNo = "  2345";
    int adjNo = 0;
    QString name = "TEST RESIDENT";
    // Keyed by column name. A column left out is not named in the insert at all.
    std::map<QString, Money> amounts{};
    std::map<QString, QString> flags{};  // CPayFlag, TPayFlag, SPayFlag
    QString payor = "TEST PAYOR", pAddr1 = "1 MAIN ST", pAddr2 = "", pCity = "ANYTOWN", pState = "PA", pZipCode = "17000";
    QString checknum = "100";
};

inline void addPCReceiptRow(const QString& table, const PCReceiptRow& r)
{
    // The receipt date is taken from the first eight digits of the number: 201803150001 gives
    // March 15, 2018. A number for this builder must start with a valid date.
    db::Fields f{{"Control", r.control}, {"BillNo", r.billNo}, {"SCBillNo", r.scBillNo}, {"AdjNo", r.adjNo},
                 {"Recnum", r.recnum}, {"Name", r.name}, {"RDate", db::dateParam(QDate::fromString(r.recnum.left(8), "yyyyMMdd"))},
                 {"Payor", r.payor}, {"PAddr1", r.pAddr1}, {"PAddr2", r.pAddr2}, {"PCity", r.pCity}, {"PState", r.pState},
                 {"PZipCode", r.pZipCode}, {"PZipCode2", ""}, {"Checknum", r.checknum}};
    for (const auto& [c, v] : r.amounts)
        f.emplace_back(c, v.toVariant());
    for (const auto& [c, v] : r.flags)
        f.emplace_back(c, v);
    db::insert(table, f);
}
// A voided per capita receipt as the void stores it: the receipt stays, its
// copy holds the amounts negated.
inline void addVoidedPCReceipt(PCReceiptRow r)
{
    // The receipt must be written before the amounts change sign: 5.00 goes into PCReceipt, then
    // -5.00 into PCVoidReceipt. `r` is a copy, so the caller's row keeps its amounts.
    addPCReceiptRow("PCReceipt", r);
    for (auto& [c, v] : r.amounts)
        v = -v;
    addPCReceiptRow("PCVoidReceipt", r);
}

class DistributionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/ProgramFolder", m_dir.filePath("program"));
        QDir().mkpath(folder());
        Clock::setFixed(QDateTime(QDate(2018, 9, 20), QTime(10, 0)));
        resetSharedState();
        shared().gTaxYear = QStringLiteral("2018");

        t.addCountyMillfile({.taxYear = "2018", .s1mr = 0.25, .s1TaxName = "LIBRARY", .spc = m(5), .smo = m(10)});
        t.addDistrictMillfile({.district = "05", .ward = "1", .taxYear = "2018", .tpc = m(10), .tmo = m(20), .spc = m(5),
                               .smo = m(10)});
        t.addDistrict({.district = "05", .ward = "1", .schoolID = 94110});
        t.addCounty();
    }
    void TearDown() override
    {
        resetSharedState();
        Clock::setFixed({});
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    // The year in the folder name matches gTaxYear set above.
    QString folder() const { return m_dir.filePath("program/Distributions2018"); }
    QString path(const QString& name) const { return folder() + "/" + name; }
    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        // The marker tells a missing file from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void write(const QString& file, const QByteArray& data)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    distribution::Installation installation() const
    {
        QString why;
        auto in = distribution::loadInstallation(&why);
        EXPECT_TRUE(in) << why.toStdString();
        // Falls back to an empty installation, so a failed load is reported with its reason
        // instead of ending in a read of an empty optional.
        return in.value_or(distribution::Installation{});
    }
    static void addRegister(TaxKind kind, Body body, int number, const QDate& date)
    {
        // Makes only the register entry; receipts and files are left to the test.
        distribution::recordDistribution(kind, body, number, date, false);
    }
    static int count(const QString& sql, const db::Params& p = {}) { return db::scalar(sql, p).toInt(); }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    TestDatabase t;
};

} // namespace test

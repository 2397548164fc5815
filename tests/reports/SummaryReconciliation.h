#pragma once
// What the balance summaries' reconciliation tests share: a private settings
// folder whose program folder holds the tax year's distribution folder, a
// distribution run as the distribution window makes it, and a column summed
// over the rows of a table.

#include "core/Settings.h"
#include "distribution/Run.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test::summary {

class DistributionFolder {
public:
    DistributionFolder()
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/ProgramFolder", m_dir.filePath("program"));
        QDir().mkpath(distribution::distributionFolder());
    }
    ~DistributionFolder() { qputenv("XDG_CONFIG_HOME", m_oldConfig); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
};

// Distribution number n of a body, after number n - 1.
inline void distribute(TaxKind kind, Body body, int number, const QDate& date)
{
    QString missing;
    const auto in = distribution::loadInstallation(&missing);
    ASSERT_TRUE(in) << missing.toStdString();
    const auto result = distribution::runPass(*in, {kind, body, date, number, number > 1 ? std::optional<int>(number - 1) : std::nullopt}, {});
    ASSERT_EQ(result.outcome, distribution::PassResult::Outcome::Distributed);
}

// A column (or a sum of columns) over the rows of a table that meet a condition.
inline Money sum(const QString& what, const QString& table, const QString& where)
{
    return Money::fromVariant(db::scalar(QStringLiteral("SELECT coalesce(sum(%1), 0) FROM %2 WHERE %3").arg(what, table, where)));
}

} // namespace test::summary

#pragma once
// The killed-program tests: the program is this test binary started again as
// a child process, which works as a collector would until it is killed at a
// moment of its work; the test then starts the program again in its own
// process, on the same database file, and checks what stands.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test {

// Kills this process with SIGKILL at the k-th commit on the open SQLite
// connection from now: as it is about to commit (its writes not yet in the
// file), or, with `after`, right after the commit. Found through SQLite's
// commit hook and statement trace, so nothing in the program waits for a
// test. False when the connection is not SQLite.
bool killAtCommit(int k, bool after);

class KilledProgram : public ::testing::Test {
protected:
    // SQLite only; settings of the test's own that name live() as the
    // program's database, with its program and PDF folders in the test's folder.
    void SetUp() override;
    void TearDown() override;

    QString base() const { return m_dir.filePath("base.db"); }   // the database the work starts from
    QString live() const { return m_dir.filePath("tax.db"); }    // the program's, a fresh copy of base() for each run
    void freshLive();

    // Starts the program again here, as it starts (the same start-up, which
    // rolls a hot journal back and finishes what the run left), then closes
    // it; returns the boxes it showed and leaves the database open for the checks.
    QStringList restart();

    QTemporaryDir m_dir;

private:
    QByteArray m_oldConfig;
    bool m_configSet = false;
};

} // namespace test

#pragma once
// A copy of the program that can only read its database, in this process.
//
// test::WithoutRoot: while it lives, root's right to write (and search) any
// file is set aside for the calling thread, so that file and folder modes
// hold for the test as they hold for any other user. The program's own file
// work runs on that thread. Without root it does nothing.
//
// test::ReaderCopy: the database file made read-only, WithoutRoot, and the
// main connection opened again on the file, which then opens for reading only
// (db::readOnlyReason()) as it does for a collector who may only read it. At
// its end the file's mode and root's rights are given back and the connection
// opened again as it was.

#include "db/Db.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace test {

class WithoutRoot {
public:
    WithoutRoot()
    {
        if (::geteuid() != 0)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, m_saved) != 0) {
            ADD_FAILURE() << "capget failed";
            return;
        }
        m_securebits = ::prctl(PR_GET_SECUREBITS);
        // access() as root takes every permitted right back unless told not to.
        if (::prctl(PR_SET_SECUREBITS, m_securebits | SECBIT_NO_SETUID_FIXUP) != 0) {
            ADD_FAILURE() << "securebits could not be set";
            return;
        }
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        for (int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[right / 32].effective &= ~(1u << (right % 32));
        if (::syscall(SYS_capset, &header, lowered) != 0) {
            ADD_FAILURE() << "capset failed";
            ::prctl(PR_SET_SECUREBITS, m_securebits);
            return;
        }
        m_lowered = true;
    }
    ~WithoutRoot()
    {
        if (!m_lowered)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        EXPECT_EQ(::syscall(SYS_capset, &header, m_saved), 0);
        EXPECT_EQ(::prctl(PR_SET_SECUREBITS, m_securebits), 0);
    }
    WithoutRoot(const WithoutRoot&) = delete;
    WithoutRoot& operator=(const WithoutRoot&) = delete;

private:
    __user_cap_data_struct m_saved[2]{};
    int m_securebits = 0;
    bool m_lowered = false;
};

class ReaderCopy {
public:
    explicit ReaderCopy(const QString& databaseFile) : m_file(databaseFile)
    {
        db::close();
        ::chmod(QFile::encodeName(m_file).constData(), 0444);
        m_root = std::make_unique<WithoutRoot>();
        QString error;
        EXPECT_TRUE(db::openSqliteFile(m_file, &error)) << error.toStdString();
        EXPECT_FALSE(db::readOnlyReason().isEmpty()) << "the file opened for writing";
    }
    ~ReaderCopy()
    {
        db::close();
        m_root.reset();
        ::chmod(QFile::encodeName(m_file).constData(), 0644);
        EXPECT_TRUE(db::openSqliteFile(m_file));
    }
    ReaderCopy(const ReaderCopy&) = delete;
    ReaderCopy& operator=(const ReaderCopy&) = delete;

private:
    QString m_file;
    std::unique_ptr<WithoutRoot> m_root;
};

} // namespace test

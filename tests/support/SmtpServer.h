#pragma once
// A real SMTP server on 127.0.0.1 for the mail tests: Debian's aiosmtpd under
// Debian's own /usr/bin/python3, on a free port the server picks itself. It
// keeps every message it accepts, parsed (envelope, headers, text and
// attachments with their bytes), and can refuse chosen recipients and demand
// a login. The test command's setup installs python3-aiosmtpd; outside CI a
// test skips when it is missing, under CI it fails.

#include "support/ReadBackTools.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <set>
#include <vector>

namespace test {

struct ReceivedMail {
    QString from;           // envelope sender
    QStringList to;         // envelope recipients
    QString headerFrom, headerTo, subject, text;
    QString login;          // the login the session authenticated with; "" without one
    struct Attachment {
        QString name;
        QString transferEncoding;
        QByteArray bytes;
    };
    std::vector<Attachment> attachments;
    QByteArray raw;         // the message as it arrived
};

// A message's headers as python's email parser (policy default) reads them:
// the names of the top-level headers in order, each Subject decoded, the
// file names of the parts decoded; and the header block's bytes as sent.
struct ParsedHeaders {
    QStringList names, subjects, fileNames;
    QByteArray headerBytes;
};
ParsedHeaders parsedHeaders(const QByteArray& raw);

class SmtpServer {
public:
    struct Options {
        QString user;          // with a user, the server demands a login with this password
        QString password;
        std::set<int> refuse;  // recipients (RCPT commands, counted from 1 over the server's life) refused with 550, in the two-line reply a mail server gives an unknown mailbox
    };
    SmtpServer() = default;
    ~SmtpServer();
    // False when Debian's python3 or aiosmtpd is missing (why() says which) or the server did not start.
    bool start(const Options& options);
    int port() const { return m_port; }
    QString why() const { return m_why; }
    std::vector<ReceivedMail> received() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_why;
};

// Whether the server can run here: Debian's python3 with aiosmtpd.
bool haveSmtpServer();

} // namespace test

// Ends the test when the SMTP server cannot run: skipped outside CI, failed under CI.
#define REQUIRE_SMTP_SERVER()                                                                                  \
    do {                                                                                                       \
        if (!::test::haveSmtpServer()) {                                                                       \
            const char* why_ = "Debian's python3-aiosmtpd (/usr/bin/python3 -m aiosmtpd) is not installed";   \
            if (::test::underCi())                                                                             \
                FAIL() << why_;                                                                                \
            GTEST_SKIP() << why_;                                                                              \
        }                                                                                                      \
    } while (false)

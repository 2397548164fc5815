#pragma once
// Whether a text the program wrote (a message box, an error, the log) lets a
// mail password out in any form a sender writes it on the way to the server:
// as typed, URL-encoded (a smtp://user:password@ address), in base64 alone
// (AUTH LOGIN), in base64 of "\0user\0password" or "user\0user\0password"
// (AUTH PLAIN), or of "user:password". A test that looks for the password as
// typed only would pass a text carrying the login exchange.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace test {

::testing::AssertionResult showsNoPassword(const QString& text, const QString& user, const QString& password);

// Keeps every line the program logs (qDebug, qWarning and the rest) while it
// lives; the lines still reach the handler that was there before.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    QString text() const { return m_lines.join('\n'); }

private:
    static void take(QtMsgType type, const QMessageLogContext& context, const QString& line);
    QStringList m_lines;
    QtMessageHandler m_before = nullptr;
    CapturedLog* m_outer = nullptr;
};

} // namespace test

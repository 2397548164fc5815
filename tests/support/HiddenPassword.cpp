/*
 * Looks for a mail password in a text in its plain, URL-encoded and base64 forms, and gathers the
 * lines that pass through Qt's message handler. The two halves share nothing; a test joins them by
 * handing a log's text to the check. Live logs form a chain, innermost first, headed by one global
 * pointer, so they must be destroyed in the reverse order of their making.
 */
#include "support/HiddenPassword.h"

#include <QByteArray>
#include <QUrl>
#include <utility>
#include <vector>

namespace test {

namespace {

CapturedLog* g_log = nullptr;

} // namespace

::testing::AssertionResult showsNoPassword(const QString& text, const QString& user, const QString& password)
{
    // nul is made by count, because QByteArray("\0") would stop at the terminator and be empty.
    const QByteArray u = user.toUtf8(), p = password.toUtf8();
    const QByteArray nul(1, '\0');
    std::vector<std::pair<const char*, QString>> forms = {
        {"as typed", password},
        {"URL-encoded", QString::fromLatin1(QUrl::toPercentEncoding(password))},
        {"URL-encoded with + for a blank", QString::fromLatin1(QUrl::toPercentEncoding(password, " ")).replace(' ', '+')},
    };
    const std::pair<const char*, QByteArray> encoded[] = {
        {"in base64 (AUTH LOGIN)", p},
        {"in base64 of \\0user\\0password (AUTH PLAIN)", nul + u + nul + p},
        {"in base64 of user\\0user\\0password (AUTH PLAIN)", u + nul + u + nul + p},
        {"in base64 of user:password", u + ':' + p},
    };
    for (const auto& [name, bytes] : encoded) {
        // Without its padding, so that a text that cut or re-wrapped the end still counts.
        for (auto options : {QByteArray::Base64Encoding, QByteArray::Base64UrlEncoding})
            forms.emplace_back(name, QString::fromLatin1(bytes.toBase64(options | QByteArray::OmitTrailingEquals)));
    }
    // An empty form is skipped, since every text contains the empty string.
    for (const auto& [name, form] : forms) {
        if (!form.isEmpty() && text.contains(form))
            return ::testing::AssertionFailure() << "the password stands " << name << " (\"" << form.toStdString()
                                                 << "\") in: " << text.toStdString();
    }
    return ::testing::AssertionSuccess();
}

CapturedLog::CapturedLog() : m_outer(g_log)
{
    g_log = this;
    m_before = qInstallMessageHandler(&CapturedLog::take);
}

CapturedLog::~CapturedLog()
{
    qInstallMessageHandler(m_before);
    g_log = m_outer;
}

void CapturedLog::take(QtMsgType type, const QMessageLogContext& context, const QString& line)
{
    // Logs kept one inside another each keep the line; the handler from
    // before the outermost shows it once.
    QtMessageHandler before = nullptr;
    // With log B made inside log A, B's m_before is take itself and A's is the earlier handler.
    // The walk ends at A, so the line is not fed back into take.
    for (CapturedLog* log = g_log; log; log = log->m_outer) {
        log->m_lines << line;
        before = log->m_before;
    }
    if (before)
        before(type, context, line);
}

} // namespace test

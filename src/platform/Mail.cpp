#include "platform/Mail.h"

#include "core/Settings.h"
#include "core/Windows1252.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QUuid>

#include <curl/curl.h>
#include <algorithm>
#include <memory>
#include <mutex>

namespace mail {

namespace {

// Bounds of one attempt: reaching the server, and the whole conversation.
constexpr long kConnectSeconds = 20;
constexpr long kWholeSeconds = 120;

int defaultPort(Security s) { return s == Security::Tls ? 465 : s == Security::None ? 25 : 587; }

QByteArray rfc2822Date(const QDateTime& utc)
{
    return QLocale::c().toString(utc, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1() + " +0000";
}

bool isPlainAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

// A header's text: one line, and beyond plain ASCII (or holding what would
// read as an encoded word) in encoded words of UTF-8 (RFC 2047), each at most
// 75 characters and none parting a character, on the same line.
QByteArray headerText(const QString& text)
{
    const QString line = withoutLineBreaks(text);
    if (isPlainAscii(line) && !line.contains(QLatin1String("=?")))
        return line.toLatin1();
    // 45 bytes are 60 characters of base64: "=?UTF-8?B?" + 60 + "?=" is 72.
    constexpr qsizetype kWordBytes = 45;
    QList<QByteArray> words;
    QByteArray word;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const qsizetype n = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QByteArray character = line.mid(i, n).toUtf8();
        i += n - 1;
        if (word.size() + character.size() > kWordBytes) {
            words << word;
            word.clear();
        }
        word += character;
    }
    words << word;
    QByteArray out;
    for (const QByteArray& w : words)
        out += (out.isEmpty() ? "" : " ") + QByteArrayLiteral("=?UTF-8?B?") + w.toBase64() + "?=";
    return out;
}

// The attachment's Content-Disposition: a plain file name in quotes, any
// other in UTF-8 by RFC 2231, each byte outside its few plain characters as
// %XX.
QByteArray attachmentDisposition(const QString& fileName)
{
    const QString name = withoutLineBreaks(fileName);
    if (isPlainAscii(name) && !name.contains(u'"') && !name.contains(u'\\'))
        return QByteArrayLiteral("Content-Disposition: attachment; filename=\"") + name.toLatin1() + '"';
    return QByteArrayLiteral("Content-Disposition: attachment; filename*=UTF-8''") + name.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
}

// An address as a mailbox takes it, local part @ domain in plain ASCII and
// nothing around it: what else a setting or a row holds never reaches a
// header or the envelope.
bool isMailAddress(const QString& address)
{
    static const QRegularExpression mailbox(
        QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
                       "@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    return address.size() <= 254 && mailbox.match(address).hasMatch();
}

struct Curl {
    CURL* easy = curl_easy_init();
    curl_slist* recipients = nullptr;
    curl_slist* headers = nullptr;
    curl_slist* fileHeaders = nullptr;   // until the attachment's part owns them
    curl_mime* mime = nullptr;
    ~Curl()
    {
        curl_mime_free(mime);
        curl_slist_free_all(recipients);
        curl_slist_free_all(headers);
        curl_slist_free_all(fileHeaders);
        if (easy)
            curl_easy_cleanup(easy);
    }
};

// The server's last refusal: libcurl hands every reply line of the SMTP
// conversation to the header callback. A reply of several lines ("550-...",
// ..., "550 ...") is gathered whole; a refusal (4xx, 5xx) is kept until a later
// reply accepts something, but not past the goodbye (221) to the QUIT that
// follows a failure.
struct ServerReply {
    QStringList lines;      // the reply being read
    bool complete = true;
    QStringList refusal;
};

size_t takeReplyLine(char* buffer, size_t size, size_t count, void* reply)
{
    auto* r = static_cast<ServerReply*>(reply);
    const QString line = QString::fromUtf8(buffer, qsizetype(size * count)).trimmed();
    if (r->complete)
        r->lines.clear();
    r->lines << line;
    r->complete = !(line.size() > 3 && line.at(3) == u'-');
    if (r->complete) {
        if (line.startsWith(u'4') || line.startsWith(u'5'))
            r->refusal = r->lines;
        else if (!line.startsWith(QLatin1String("221")))
            r->refusal.clear();
    }
    return size * count;
}

// The refusal in the server's words: libcurl names the command and the
// reply's code only ("RCPT failed: 550"); the code is followed by the rest of
// the reply ("550 5.1.1 <x@y.test>: Recipient address rejected: User
// unknown"). Only the server's lines are kept, never the commands sent, so
// no login goes with it.
QString withServerReply(const QString& failure, const ServerReply& reply)
{
    if (reply.refusal.isEmpty() || reply.refusal.front().size() < 3)
        return failure;
    const QString code = reply.refusal.front().left(3);
    // Each line repeats the code, and mostly the enhanced code ("5.1.1"): said once.
    QStringList parts;
    for (const QString& line : reply.refusal)
        parts << line.mid(4).trimmed();
    static const QRegularExpression enhanced(QStringLiteral("^[245]\\.\\d{1,3}\\.\\d{1,3} "));
    const QString status = enhanced.match(parts.front()).captured();
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!status.isEmpty() && parts[i].startsWith(status))
            parts[i] = parts[i].mid(status.size());
    const QString text = (code + u' ' + parts.join(u' ')).simplified();
    if (failure.endsWith(code))
        return failure.chopped(3) + text;
    return failure + QStringLiteral(": ") + text;
}

QString attempt(const Account& account, const Message& message, const QByteArray& attachment)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Curl c;
    if (!c.easy)
        return QStringLiteral("the mail library could not start");
    char errorText[CURL_ERROR_SIZE] = {};
    const int port = account.port > 0 ? account.port : defaultPort(account.security);
    const QByteArray url = (account.security == Security::Tls ? QByteArrayLiteral("smtps://") : QByteArrayLiteral("smtp://")) +
                           account.server.trimmed().toUtf8() + ':' + QByteArray::number(port);
    const QByteArray user = account.user.toUtf8(), password = account.password.toUtf8();
    // Both addresses were checked as addresses before (send).
    const QByteArray sender = account.sender.trimmed().toLatin1(), to = message.to.trimmed().toLatin1();
    const QByteArray from = '<' + sender + '>';
    c.recipients = curl_slist_append(nullptr, ('<' + to + '>').constData());
    for (const QByteArray& h : {QByteArrayLiteral("Date: ") + rfc2822Date(QDateTime::currentDateTimeUtc()),
                                QByteArrayLiteral("From: ") + sender, QByteArrayLiteral("To: ") + to,
                                QByteArrayLiteral("Subject: ") + headerText(message.subject),
                                QByteArrayLiteral("Message-ID: <") + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' +
                                    sender.mid(sender.indexOf('@') + 1) + '>'})
        c.headers = curl_slist_append(c.headers, h.constData());

    c.mime = curl_mime_init(c.easy);
    curl_mimepart* text = curl_mime_addpart(c.mime);
    const QByteArray body = message.text.toUtf8() + "\r\n";
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=utf-8");
    curl_mimepart* file = curl_mime_addpart(c.mime);
    curl_mime_data(file, attachment.constData(), size_t(attachment.size()));
    // The part's own disposition in place of the one libcurl would write,
    // which carries the name raw.
    c.fileHeaders = curl_slist_append(nullptr, attachmentDisposition(message.attachmentName).constData());
    if (curl_mime_headers(file, c.fileHeaders, 1) == CURLE_OK)
        c.fileHeaders = nullptr;
    curl_mime_type(file, headerText(message.attachmentType).constData());
    curl_mime_encoder(file, "base64");

    CURL* e = c.easy;
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, kWholeSeconds);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // starttls and tls: encrypted or nothing.
    curl_easy_setopt(e, CURLOPT_USE_SSL, long(account.security == Security::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    if (!account.user.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, c.recipients);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, c.headers);
    curl_easy_setopt(e, CURLOPT_MIMEPOST, c.mime);
    ServerReply reply;
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, takeReplyLine);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &reply);
    const CURLcode code = curl_easy_perform(e);
    if (code == CURLE_OK)
        return {};
    return withServerReply(errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(code)), reply);
}

} // namespace

Account accountFromSettings()
{
    Account a;
    a.server = settings::value(QStringLiteral("Mail/Server")).trimmed();
    a.port = settings::value(QStringLiteral("Mail/Port")).trimmed().toInt();
    const QString security = settings::value(QStringLiteral("Mail/Security")).trimmed().toLower();
    a.security = security == QLatin1String("tls") ? Security::Tls : security == QLatin1String("none") ? Security::None : Security::StartTls;
    a.user = settings::value(QStringLiteral("Mail/User"));
    a.password = settings::value(QStringLiteral("Mail/Password"));
    a.sender = settings::value(QStringLiteral("Mail/Sender")).trimmed();
    return a;
}

Result send(const Account& account, const Message& message)
{
    Result r;
    QFile file(message.attachmentPath);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("%1: %2").arg(message.attachmentPath, file.errorString());
        return r;
    }
    const QByteArray attachment = file.readAll();
    for (const QString& address : {account.sender.trimmed(), message.to.trimmed()})
        if (!isMailAddress(address)) {
            r.error = QStringLiteral("\"%1\" is not an e-mail address").arg(withoutLineBreaks(address));
            return r;
        }
    for (r.attempts = 1; r.attempts <= 2; ++r.attempts) {
        r.error = attempt(account, message, attachment);
        if (r.error.isEmpty()) {
            r.sent = true;
            return r;
        }
    }
    r.attempts = 2;
    return r;
}

QString withReason(const QString& text, const Result& result)
{
    return text + QStringLiteral("\n\n(") + result.error + QLatin1Char(')');
}

} // namespace mail

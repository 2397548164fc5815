/*
 * Runs a Python mail server as a child process and reads back what it accepted. start() hands over
 * the folder, the login and the refusals as arguments and learns the port from the first line the
 * child prints. From then on the two sides share only the folder, where each accepted message
 * becomes a numbered JSON file that received() loads. parsedHeaders() stands apart: it runs a
 * short Python process of its own for each call and needs no server.
 */
#include "support/SmtpServer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace test {

namespace {

// The probe, the server and the header parser all use this one path, so what the probe finds holds
// for the interpreter that runs later, whatever PATH says.
const QString kPython = QStringLiteral("/usr/bin/python3");

// The server: binds port 0 itself (so no other test can take the port), prints
// it, and writes each accepted message as one JSON file, renamed into place
// when complete.
const char kServer[] = R"PY(
import asyncio, base64, email, json, os, socket, sys
from email import policy
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

out, user, password = sys.argv[1], sys.argv[2], sys.argv[3]
refuse = set(int(x) for x in sys.argv[4].split(',') if x)
state = {'rcpt': 0, 'n': 0}

def text(b):
    return b.decode('utf-8', 'replace') if isinstance(b, (bytes, bytearray)) else str(b)

class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        state['rcpt'] += 1
        if state['rcpt'] in refuse:
            # As a mail server refuses an unknown mailbox, in a reply of two lines.
            return ('550-5.1.1 <%s>: Recipient address rejected:\r\n'
                    '550 5.1.1 User unknown in local recipient table' % address)
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        msg = email.message_from_bytes(envelope.original_content, policy=policy.default)
        body, files = '', []
        for part in msg.walk():
            if part.get_content_maintype() == 'multipart':
                continue
            name = part.get_filename()
            if name:
                files.append({'name': name, 'encoding': str(part.get('Content-Transfer-Encoding', '')),
                              'bytes': base64.b64encode(part.get_payload(decode=True)).decode()})
            else:
                body += part.get_content()
        state['n'] += 1
        login = getattr(session, 'test_login', '')
        record = {'from': envelope.mail_from, 'to': envelope.rcpt_tos, 'headerFrom': str(msg['From']),
                  'headerTo': str(msg['To']), 'subject': str(msg['Subject']), 'text': body, 'login': login,
                  'attachments': files, 'raw': base64.b64encode(envelope.original_content).decode()}
        tmp = os.path.join(out, '%03d.tmp' % state['n'])
        with open(tmp, 'w') as f:
            json.dump(record, f)
        os.rename(tmp, os.path.join(out, '%03d.json' % state['n']))
        return '250 Message accepted'

def authenticate(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and text(auth_data.login) == user and text(auth_data.password) == password
    if ok:
        session.test_login = text(auth_data.login)
    return AuthResult(success=ok, handled=False)

async def main():
    sock = socket.socket()
    sock.bind(('127.0.0.1', 0))
    sock.listen(8)
    options = dict(authenticator=authenticate, auth_required=True, auth_require_tls=False) if user else {}
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: SMTP(Handler(), **options), sock=sock)
    print(sock.getsockname()[1], flush=True)
    await server.serve_forever()

asyncio.run(main())
)PY";

} // namespace

bool haveSmtpServer()
{
    // The probe runs once per test process and its answer is kept, so a module installed meanwhile
    // is not noticed.
    static const bool have = [] {
        if (!QFile::exists(kPython))
            return false;
        QProcess p;
        p.start(kPython, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd.smtp")});
        // A failed import makes Python exit with a code other than 0. The exit status is tested
        // before the code because the code means nothing after a crash.
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }();
    return have;
}

// The script serves forever, so it has to be killed. Waiting for its end here means it no longer
// writes to the folder when m_dir removes it.
SmtpServer::~SmtpServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool SmtpServer::start(const Options& options)
{
    if (!haveSmtpServer()) {
        m_why = QStringLiteral("python3-aiosmtpd is not installed");
        return false;
    }
    // The set {2, 5} becomes "2,5". An empty set becomes "", which the script still needs as its
    // fourth argument and reads as no refusals.
    QStringList refuse;
    for (int n : options.refuse)
        refuse << QString::number(n);
    // Keeps Python's warnings out of the output whose first line is read as the port, and leaves
    // the error text to be quoted by itself in m_why.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // With -c, sys.argv[0] is "-c" itself, so the folder arrives as sys.argv[1]. An empty user
    // makes the script leave out the login options, and the password then has no effect.
    m_process.start(kPython, {QStringLiteral("-c"), QString::fromLatin1(kServer), m_dir.path(), options.user, options.password,
                              refuse.join(QLatin1Char(','))});
    // The script prints only once its socket listens, and flushes at once because output to a pipe
    // is otherwise held back. The first readable bytes therefore mean that clients can connect.
    // The wait also fails when the script ends early.
    if (!m_process.waitForStarted(10000) || !m_process.waitForReadyRead(20000)) {
        m_why = QStringLiteral("the SMTP server did not start: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
        return false;
    }
    // "54321\n" gives 54321; a line that is not a number gives 0, and start() returns false.
    m_port = m_process.readLine().trimmed().toInt();
    return m_port > 0;
}

// Reads the folder afresh, so each call returns everything accepted so far. The script renames the
// file before it answers 250, so a message is here as soon as its sender has that reply.
std::vector<ReceivedMail> SmtpServer::received() const
{
    std::vector<ReceivedMail> mails;
    // The filter passes over a .tmp file still being written. Sorting the padded names 001.json,
    // 002.json by name gives the order of acceptance for up to 999 messages.
    for (const QString& name : QDir(m_dir.path()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        ReceivedMail m;
        m.from = o.value("from").toString();
        // Holds accepted recipients only, since the script does not append a refused address to
        // the envelope.
        for (const QJsonValue& v : o.value("to").toArray())
            m.to << v.toString();
        m.headerFrom = o.value("headerFrom").toString();
        m.headerTo = o.value("headerTo").toString();
        m.subject = o.value("subject").toString();
        m.text = o.value("text").toString();
        m.login = o.value("login").toString();
        m.raw = QByteArray::fromBase64(o.value("raw").toString().toLatin1());
        for (const QJsonValue& v : o.value("attachments").toArray()) {
            // The script has already undone the transfer encoding, so the bytes can be compared
            // with the file that was attached. Base64 is used here only to carry them through
            // JSON.
            const QJsonObject a = v.toObject();
            m.attachments.push_back({a.value("name").toString(), a.value("encoding").toString(),
                                     QByteArray::fromBase64(a.value("bytes").toString().toLatin1())});
        }
        mails.push_back(std::move(m));
    }
    return mails;
}

} // namespace test

namespace test {

// On a failed start, a timeout or a Python error the result comes back empty, headerBytes
// included, as that is filled in last.
ParsedHeaders parsedHeaders(const QByteArray& raw)
{
    // python's own parser, as a mail program reads the message.
    static const char kParse[] = R"PY(
import json, sys
from email import policy
from email.parser import BytesParser
msg = BytesParser(policy=policy.default).parse(sys.stdin.buffer)
print(json.dumps({'names': list(msg.keys()), 'subjects': [str(s) for s in msg.get_all('Subject', [])],
                  'files': [p.get_filename() for p in msg.walk() if p.get_filename()]}))
)PY";
    ParsedHeaders out;
    QProcess p;
    p.start(kPython, {QStringLiteral("-c"), QString::fromLatin1(kParse)});
    if (!p.waitForStarted(10000))
        return out;
    p.write(raw);
    // The script reads its input to the end, so without this close it would wait for more until
    // the timeout below.
    p.closeWriteChannel();
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return out;
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    for (const QJsonValue& v : o.value("names").toArray())
        out.names << v.toString();
    for (const QJsonValue& v : o.value("subjects").toArray())
        out.subjects << v.toString();
    for (const QJsonValue& v : o.value("files").toArray())
        out.fileNames << v.toString();
    // Cut from the raw message and not from Python's output, so folding and encoding stay as sent.
    // The line end before the blank line is left out: "A: 1\r\nB: 2\r\n\r\nHi" gives the 10 bytes
    // "A: 1\r\nB: 2".
    out.headerBytes = raw.left(raw.indexOf("\r\n\r\n"));
    return out;
}

} // namespace test

#pragma once
// The one mail sender of the program: SMTP through libcurl, one message with
// one attachment. The account comes from the settings file:
//
//   Mail/Server    the SMTP server's host name
//   Mail/Port      its port (default 587 for starttls, 465 for tls, 25 for none)
//   Mail/Security  starttls (default), tls, or none
//   Mail/User      the login, empty for a server that takes mail without one
//   Mail/Password  the password of the login
//   Mail/Sender    the sender's address
//
// The password goes to libcurl as the password and nowhere else: never into
// a URL, a message, a log line or a window. Certificates are always verified;
// with starttls a server that does not offer STARTTLS gets nothing (no fall
// back to plain text). Every step has a bounded time. A failed first attempt
// is retried once with the same message.
//
// Every header written is one line: a line break or other control character
// in the subject or the file name is a blank, so no stored text adds a
// header; a subject beyond plain ASCII goes in RFC 2047 encoded words, a file
// name beyond it by RFC 2231. The sender and the recipient must each be one
// plain address (local part @ domain): anything else is refused in words
// before a connection is made.

#include <QString>

namespace mail {

enum class Security { StartTls, Tls, None };

struct Account {
    QString server;
    int port = 0;   // 0: the security's default port
    Security security = Security::StartTls;
    QString user;
    QString password;
    QString sender;
};

// The account of the settings file. An unknown Mail/Security reads as
// starttls, so a mistyped value never sends in plain text.
Account accountFromSettings();

struct Message {
    QString to;
    QString subject;
    QString text;             // the body, plain text
    QString attachmentPath;   // the file, sent byte for byte (base64)
    QString attachmentName;   // the name it arrives under
    QString attachmentType = QStringLiteral("text/plain; charset=windows-1252");   // its media type
};

struct Result {
    bool sent = false;
    int attempts = 0;
    QString error;   // why the last attempt failed, with the server's own reply when it refused; holds no password
};

// Sends the message; one retry after a failed first attempt. An address that
// is not one sends nothing: attempts stays 0 and the error names it.
Result send(const Account& account, const Message& message);

// A failure's message for the collector with the sender's reason after it:
// text, an empty line, and the reason in brackets.
QString withReason(const QString& text, const Result& result);

} // namespace mail

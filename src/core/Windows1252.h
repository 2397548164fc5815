#pragma once
// Text of the files exchanged with other bodies' systems on Windows (the
// distribution files written, the servicer payment files read): one byte per
// character in the Windows-1252 code page. A character the code page lacks
// becomes "?", as the old code page conversion wrote it.

#include <QByteArray>
#include <QString>

QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);

#pragma once
// Text for files that another body's system reads on Windows: one byte per
// character in the Windows-1252 code page. A character the code page lacks
// becomes "?", as the old code page conversion wrote it.

#include <QByteArray>
#include <QString>

QByteArray toWindows1252(const QString& text);

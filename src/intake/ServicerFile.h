#pragma once
// A mortgage servicer's payment file: fixed-width records, one a line, in
// the long layout (244 characters) or the short one (fixed fields, then a
// payor of up to 30 characters), Windows-1252 text. The whole file is read
// and checked before anything is posted or printed: a line that cannot be a
// record stops the run before its first posting, with the line named.
// A line may end in CR LF or LF, the last one may lack its line end, and
// blank lines after the last record are no records.

#include "core/Money.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace intake {

// The servicer boxes of the mortgage window; the window keeps them hidden,
// so as it stands every file is read in the long layout.
struct ServicerBoxes {
    bool corelogic = false;   // read by no rule
    bool lereta = false;
    bool farets = false;
    bool wellsFargo = false;
};

enum class ServicerLayout { Long, Short, Farets };
ServicerLayout layoutOf(const ServicerBoxes& boxes);

inline constexpr int kLongRecordLength = 244;

struct ServicerRecord {
    int line = 0;           // the record's line in the file, from 1
    QString control;        // eight characters: "00" and the field's last six (long), eight digits (short); blank in FARETS files
    QString billNo;         // six characters, right-aligned, no leading zeros
    QString map;            // FARETS files: the map number field as read (17 characters)
    Money amount;
    QChar payCode = 'D';    // 'D' discount, 'P' penalty, 'F' face: any other code is paid at face
    QString payor;          // as read: the long layout's 50 characters keep their trailing blanks
    QString reference;      // read and kept; no rule uses it
};

struct ServicerFileRead {
    std::vector<ServicerRecord> records;
    int faultLine = 0;      // the line that cannot be read; 0 when the file was read whole
    QString fault;          // what is wrong with it
    bool ok() const { return faultLine == 0; }
};

ServicerFileRead readServicerFile(const QByteArray& bytes, const ServicerBoxes& boxes);

} // namespace intake

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace qx {

// Files exchanged with the host are Windows-1252; Qt has no built-in codec for it
// without ICU, so the table lives here.
QString fromCp1252(QByteArrayView bytes);
// Characters outside Windows-1252 become '?'.
QByteArray toCp1252(QStringView text);

// Reads a Windows-1252 text file as lines (CR LF or LF); nullopt when it cannot be read.
std::optional<QStringList> readCp1252Lines(const QString& path);

// Writes lines in Windows-1252 with CR LF ends, replacing the file only when all of it
// was written.
bool writeCp1252Lines(const QString& path, const QStringList& lines);

} // namespace qx

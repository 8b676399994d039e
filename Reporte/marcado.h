#pragma once

#include "carga.h"
#include "database.h"
#include "escritor.h"

#include <QDateTime>
#include <QString>

// The sending summary in the report markup, registered in the spool table as "ZEQ002".
namespace qxsum {

// Registers the summary (document type 6, the RUC trimmed, the user) and writes it into the
// registered file of the report folder; answers the file's path. Throws
// qxreport::ErrorReporte; a file left half written is removed, its spool row stays.
QString GeneraReporteSpool(qx::Database& db, const QString& carpetaRpt, const QString& usuario,
                           const Declaracion& d, const QDateTime& ahora);

// The header (tags, date and time, title, identification) and the body through an open
// writer: sheets of 80 lines, lines from y 0, the line count 1 after the colour tag.
void EscribeResumen(qxreport::Escritor& escritor, const Declaracion& d, const QDateTime& ahora);

} // namespace qxsum

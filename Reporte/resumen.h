#pragma once

#include <QStringList>

// The summary generator QX937SUM: one run on the host's record.
namespace qxsum {

// Exit status of a run.
enum Salida : int {
    kEscrito = 0,  // both summaries are in place under the record's names
    kSinDatos = 1, // no header or taxpayer row for the declaration: nothing written
    kFallido = 2,  // bad record, no connection or a failure while writing; nothing replaced
};

inline const QString kTituloMensaje = QStringLiteral("Mensaje");
inline const QString kTituloError = QStringLiteral("Error");

// One run on the program's arguments, which must be the record alone: checks the record,
// reads "QX000.INI" (DBPath, DBName, SysUser), connects, loads the declaration, writes the
// text summary into a temporary file of DBPath + "TMP" and the markup summary into a new
// registered report file of DBPath + "RPT", then puts both in place under columns 18-36 of
// the record with ".txt" and ".PRN". Shows its messages and answers the exit status.
int EjecutaResumen(const QStringList& argumentos);

} // namespace qxsum

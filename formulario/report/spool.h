#pragma once

#include "database.h"

#include <QString>
#include <optional>

// Registration of report files in the shared SPOOL table, by the main program and the
// summary generator alike. A report file is named by the next file number over all rows:
// eight digits and ".PRN", in the report folder.
namespace qxreport {

namespace codigo {
inline constexpr char kDeclaracion[] = "ZEQ001";
inline constexpr char kResumen[] = "ZEQ002";
inline constexpr char kAnexos[] = "ZEQ003";
} // namespace codigo

inline constexpr short kTipoDocRuc = 6;

// Adds the SPOOL row of a new report and returns its file name ("00000124.PRN"): sequence
// one above the code's highest, file number one above the highest of any code, passing over
// the numbers whose name is already taken in the report folder `carpetaRpt` (by a file, a
// folder or a link), so that the row always names a file the report can be created as.
// Both maxima and the insert run in one immediate transaction, committed before it returns,
// so two programs registering at once never share a number. nullopt with *error when the
// database fails or a numbering is exhausted.
std::optional<QString> RegistraSpool(qx::Database& db, const QString& carpetaRpt,
                                     const QString& sCodRep, short iTipDoc, const QString& sDocId,
                                     const QString& usuario, qx::DbError* error = nullptr);

// Whether a name is a report file name of the spool: eight digits and ".PRN".
bool esNombreDeReporte(const QString& nombre);

// The full path of a report file in the report folder (written with "\" or "/"); nullopt
// when the name is not a report file name, so no path is ever built from other text.
std::optional<QString> rutaDeReporte(const QString& carpeta, const QString& nombre);
// The same for a run that cannot go on without it: throws ErrorReporte(err::NombreArchivo).
QString exigeRutaDeReporte(const QString& carpeta, const QString& nombre);

} // namespace qxreport

#pragma once

#include "database.h"

#include <QString>
#include <memory>

namespace qx937 {

// Reads SysPath, DBPath, DBName and SysUser from "QX000.INI" into the path and user
// globals and makes the installation folder the current folder. An installation folder
// that is missing ends the program with a message.
void LeeIni();

// Records the workgroup file in "QX000.INI", then opens the shared database into gBase.
// Never returns false: a failed connection shows its message and ends the program.
bool AbreBase();

// The connection failure text: " 3051- Base esta bloqueda" for a locked file, otherwise
// the engine's text, a line feed and the number. `lockedText` differs per program.
QString connectionFailureText(const qx::DbError& error,
                              const QString& lockedText = QStringLiteral("- Base esta bloqueda"));

inline const QString kTituloConexion = QStringLiteral("Error de Conección");

// The value of `key` in section Options of "QX000.INI", trimmed; empty when missing.
QString LeeOpcion(const char* key);

// Makes the installation folder the current folder; when it cannot, says so and answers
// false (the caller ends).
bool EntraCarpetaInstalacion(const QString& sysPath);

// Records the workgroup file ("QX000.MDW" in `sysPath`) in "QX000.INI", then opens the
// database at `rutaBD` with the account the host installed. Null with `error` on failure.
std::unique_ptr<qx::Database> ConectaBase(const QString& sysPath, const QString& rutaBD,
                                          const qx::Database::Options& options, qx::DbError* error);

} // namespace qx937

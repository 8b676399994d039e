#pragma once

#include "database.h"
#include "registro.h"
#include "reglas.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace qxchk {

// Exit status of a run.
enum Salida : int {
    kConsistente = 0,   // every rule passed; no verdict file is left
    kInconsistente = 1, // the report and the flag file hold the inconsistencies
    kNoVerificado = 2,  // the declaration could not be checked (the files say why when
                        // the run got that far), or its verdict could not be left
};

// The program's state during one run.
struct Estado {
    std::optional<RegistroComando> registro;
    QString carpetaInstalacion; // INI SysPath, ending in its separator
    QString carpetaTemporal;    // installation folder + "TMP\"
    QString rutaBase;           // INI DBPath + DBName
    std::unique_ptr<qx::Database> base;
    QString rutaResumen;   // the report, ".ERR"
    QString rutaIndicador; // the flag file, ".TXT"
};

inline const QString kTituloPresentacion = QStringLiteral("Presentación Telemática");
inline const QString kTituloInconsistencia = QStringLiteral("Error en la información a enviar");

// Reads the installation folder and database path from "QX000.INI", makes the
// installation folder current and opens the database (read-only); false after showing
// why it could not.
bool LeeIni(Estado& e);
bool AbreBase(Estado& e);

// One run on the program's arguments, which must be the record alone: checks the record,
// takes the single-instance lock, connects, removes the verdict of an earlier run of the
// declaration, runs the rule set of its period and leaves the new verdict (the flag first,
// then the report). An old verdict that cannot be removed, or a new one that cannot be
// written, ends the run as not checked. Shows its messages and answers the exit status.
int runChecker(const QStringList& argumentos, const Reglas& reglas = reglasDelPrograma());

} // namespace qxchk

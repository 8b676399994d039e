#pragma once

#include "consultas.h"

#include <QDateTime>
#include <QStringList>

namespace qxchk {

// What a rule set finds, in the order it finds it. The report numbers the lines.
class Hallazgos {
public:
    // An inconsistency; `texto` follows the three-digit number, so it begins with ")".
    void inconsistencia(const QString& texto);
    // A check that could not be made: the report says why, and the run never passes.
    void sinVerificar(const QString& motivo);
    // Records the failure of a query as a check not made; true when the query answered.
    bool leido(const Respuesta& respuesta);

    bool hayInconsistencias() const { return inconsistencias_ > 0; }
    bool haySinVerificar() const { return sinVerificar_ > 0; }
    bool vacio() const { return textos_.isEmpty(); }
    // The findings numbered "001)", "002)" ...
    QStringList lineas() const;

private:
    QStringList textos_;
    int inconsistencias_ = 0;
    int sinVerificar_ = 0;
};

// The inconsistency report: the date-and-time line, two lines of one blank, the title,
// then `lineas`. A line that is empty or blank is written as one blank.
QStringList ResumenInconsistencias(const QDateTime& ahora, const QStringList& lineas);

// Writes the report (Windows-1252, CR LF); false when it cannot be written.
bool GrabaResumen(const QString& ruta, const QDateTime& ahora, const QStringList& lineas);

// Writes the flag file: the one line "0937 ERROR".
bool GrabaIndicadorError(const QString& ruta);

} // namespace qxchk

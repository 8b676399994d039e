#pragma once

#include <QString>

// The literal parameter rows, the report row and the sending-table rows of a run.
namespace qxupd {

inline const QString kFormulario = QStringLiteral("0937");
inline const QString kCodigoReporte = QStringLiteral("ZEQ002");
inline const QString kDescripcionReporte = QStringLiteral("Resumen de declaración generada - 0937");
inline const QString kArchivoEnvios = QStringLiteral("envzeq.txt");

// Writes the literal rows, replaces the report row and loads "envzeq.txt" from the "tmp\"
// folder of the installation (read whole and checked before any of its rows is written).
void CargaParametros();

// Writes one PARAM row: changes Funcion and Correl_Param of the row with that code and
// Argumento, or adds the row.
void GrabaParam(const QString& numero, const QString& argumento, const QString& funcion,
                const QString& correl);

// True when PARAM holds a row with that code and Argumento.
bool ExisteParam(const QString& numero, const QString& argumento);

// True when envio_t holds the row of form 0937 with that tabla_o.
bool ExisteEnvio(const QString& tablaO);

} // namespace qxupd

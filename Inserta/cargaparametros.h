#pragma once

#include "literalrows.h"

#include <QList>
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

// Writes PARAM rows in turn: each changes Funcion and Correl_Param of the row with its code
// and Argumento, or adds the row when there is none; a key that comes twice ends with its
// later row.
void GrabaParams(const QList<FilaParam>& filas);

// True when envio_t holds the row of form 0937 with that tabla_o (a table name, so in any
// letter case).
bool ExisteEnvio(const QString& tablaO);

} // namespace qxupd

#pragma once

#include "literalrows.h"

#include <QList>
#include <QString>
#include <QStringList>

// The parameter file "ParZEQ.txt": the tariff headings (codes 894 and 400) and any other
// PARAM row that the tax administration sends.
namespace qxupd {

inline const QString kArchivoParametros = QStringLiteral("ParZEQ.txt");
// The index of the heading lookups on PARAM (Numero, heading).
inline const QString kIndicePartida = QStringLiteral("PARAM_partida");

// The rows of the file's lines (those before the first blank line). A line holds four fields,
// each ended by "|": code, Argumento and Funcion as they stand, blanks included, and a
// counter, a whole number written with at least three digits ("7" -> "007"). A line short of
// fields or with a counter that is not a whole number makes the whole file wrong: the result
// is empty and `error` says which line and why.
QList<FilaParam> LeeParametros(const QString& ruta, const QStringList& lineas, QString* error);

// The counter as stored: digits only, at least three ("7" -> "007", "0012" -> "012");
// the empty text when it is not a whole number.
QString FormateaCorrel(const QString& campo);

// Replaces the rows of codes 400 and 894 with the file's rows and writes its other rows,
// commits the run, deletes the file and ends the program. The file is read and checked
// before anything is deleted.
[[noreturn]] void CargaArchivoParam(const QString& carpeta);

// The load itself on the open connection: deletes codes 400 and 894, writes every row, then
// builds the heading lookups' index anew.
void CargaFilasParam(const QList<FilaParam>& filas);

} // namespace qxupd

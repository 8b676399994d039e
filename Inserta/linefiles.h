#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The two text files the updater reads (Windows-1252, one row a line, every field ended by
// "|") share these rules.
namespace qxupd {

// The file `nombre` of the folder `carpeta` as the INI names it (joined as written, "\" a
// separator), with "/" between folders: how it is opened and named in messages.
QString RutaDeArchivo(const QString& carpeta, const QString& nombre);

// The lines of a file up to the first one that is empty or holds only blanks (not included);
// nullopt when the file cannot be read.
std::optional<QStringList> LeeHastaLineaVacia(const QString& ruta);

// The first n fields of a line, each ended by "|" (what follows the n-th "|" is ignored);
// nullopt when the line holds fewer than n.
std::optional<QStringList> CamposDeLinea(const QString& linea, int n);

// Message texts about the files.
QString TextoArchivoIlegible(const QString& ruta);
QString TextoLineaErronea(const QString& ruta, qsizetype linea, const QString& motivo);

} // namespace qxupd

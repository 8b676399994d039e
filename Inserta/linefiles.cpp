/*
 * Shared helpers for the updater's line files: they build a file's path, read lines up to the
 * first blank one, split off the leading "|"-ended fields and word the error messages.
 */
#include "linefiles.h"

#include "paths.h"
#include "textcodec.h"

#include <QDir>

namespace qxupd {

namespace {

// Only the space character counts as blank, so a line holding a tab is kept; an empty line counts
// as blank.
bool soloBlancos(const QString& linea) {
    for (const QChar c : linea)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace

QString RutaDeArchivo(const QString& carpeta, const QString& nombre) {
    return QDir::cleanPath(qx::toFsPath(carpeta + nombre));
}

std::optional<QStringList> LeeHastaLineaVacia(const QString& ruta) {
    std::optional<QStringList> lineas = qx::readCp1252Lines(qx::toFsPath(ruta));
    if (!lineas)
        return std::nullopt;
    for (qsizetype i = 0; i < lineas->size(); ++i) {
        if (soloBlancos(lineas->at(i))) {
            // Cuts the list at the first blank line, so any later lines are dropped even when they
            // hold data.
            lineas->resize(i);
            break;
        }
    }
    return lineas;
}

std::optional<QStringList> CamposDeLinea(const QString& linea, int n) {
    QStringList campos;
    qsizetype desde = 0;
    while (campos.size() < n) {
        const qsizetype barra = linea.indexOf(QLatin1Char('|'), desde);
        if (barra < 0)
            return std::nullopt;
        // Each field is the text between the previous bar and this one, possibly empty: "a||b|"
        // with n 3 gives "a", "" and "b".
        campos.append(linea.sliced(desde, barra - desde));
        desde = barra + 1;
    }
    return campos;
}

QString TextoArchivoIlegible(const QString& ruta) {
    return QStringLiteral("No se encuentra o no se puede leer el archivo \"%1\".").arg(ruta);
}

QString TextoLineaErronea(const QString& ruta, qsizetype linea, const QString& motivo) {
    return QStringLiteral("Línea %1 del archivo \"%2\": %3.").arg(linea).arg(ruta, motivo);
}

} // namespace qxupd

/*
 * Numbers, registers and locates report files of the spool. RegistraSpool reads the code's highest
 * sequence and the highest file number over all codes, steps past file numbers whose name is taken
 * in the folder, and inserts the new row inside one transaction. Every failure returns nullopt and
 * fills the optional error. Paths are built only from names of eight digits and ".PRN", and
 * exigeRutaDeReporte turns any other name into an ErrorReporte.
 */
#include "spool.h"

#include "escritor.h"
#include "paths.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

namespace qxreport {

namespace {

constexpr int kDigitosSecuencia = 6;
constexpr int kDigitosArchivo = 8;

constexpr qint64 kMaximoSecuencia = 999999;
constexpr qint64 kMaximoArchivo = 99999999;

QString conCeros(qint64 n, int digitos) {
    // Zero-padded: conCeros(124, 8) gives "00000124"; a number with more digits than the width is
    // not cut.
    return QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0'));
}

QString nombreDeArchivo(qint64 numero) {
    return conCeros(numero, kDigitosArchivo) + QStringLiteral(".PRN");
}

bool tomado(const QString& carpeta, const QString& nombre) {
    const auto ruta = rutaDeReporte(carpeta, nombre);
    return ruta && nombreTomado(*ruta);
}

} // namespace

std::optional<QString> RegistraSpool(qx::Database& db, const QString& carpetaRpt,
                                     const QString& sCodRep, short iTipDoc, const QString& sDocId,
                                     const QString& usuario, qx::DbError* error) {
    // Every failure goes through here, so *error is written only when the caller passed a pointer.
    auto falla = [&](const qx::DbError& e) -> std::optional<QString> {
        if (error)
            *error = e;
        return std::nullopt;
    };
    qx::Transaction t(db);
    if (!t.started())
        return falla(db.lastError());
    // Only values of full width count: a row of other text cannot break the numbering.
    const QVariant secuencia =
        db.scalar(QStringLiteral("SELECT max(Secuencia) FROM SPOOL WHERE CodRep = ? "
                                 "AND length(Secuencia) = %1 AND Secuencia NOT GLOB '*[^0-9]*'")
                      .arg(kDigitosSecuencia),
                  {sCodRep});
    if (!db.ok())
        return falla(db.lastError());
    // Takes the first eight characters of any code's Archivo. Because every candidate is all
    // digits of equal width, the text max is the numeric max: "00000200" beats "00000124".
    const QVariant archivo = db.scalar(
        QStringLiteral("SELECT max(substr(Archivo, 1, %1)) FROM SPOOL "
                       "WHERE length(Archivo) >= %1 AND substr(Archivo, 1, %1) NOT GLOB '*[^0-9]*'")
            .arg(kDigitosArchivo));
    if (!db.ok())
        return falla(db.lastError());
    // With no matching rows the max is null, read as 0, so numbering starts at 1: sequence
    // "000001", file "00000001.PRN".
    const qint64 siguienteSecuencia = secuencia.toString().toLongLong() + 1;
    qint64 siguienteArchivo = archivo.toString().toLongLong() + 1;
    // The bound stops the scan at 99999999, so a folder where every later name is taken ends in
    // the exhaustion error rather than an endless loop.
    while (siguienteArchivo <= kMaximoArchivo &&
           tomado(carpetaRpt, nombreDeArchivo(siguienteArchivo)))
        ++siguienteArchivo;
    if (siguienteSecuencia > kMaximoSecuencia || siguienteArchivo > kMaximoArchivo)
        return falla(
            {err::Desbordamiento,
             QStringLiteral("Se agotó la numeración de reportes del código %1.").arg(sCodRep)});
    const QString nombre = nombreDeArchivo(siguienteArchivo);
    if (!db.exec(QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, "
                                "tip_doc_d, Doc_id_d) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {sCodRep, conCeros(siguienteSecuencia, kDigitosSecuencia), nombre,
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                  usuario, int(iTipDoc), sDocId.trimmed()}))
        return falla(db.lastError());
    if (!t.commit())
        return falla(db.lastError());
    return nombre;
}

bool esNombreDeReporte(const QString& nombre) {
    // Compiled once; the anchors require the whole name to match, so "x00000001.PRN" or a path is
    // refused.
    static const QRegularExpression patron(QStringLiteral("^[0-9]{8}\\.PRN$"));
    return patron.match(nombre).hasMatch();
}

std::optional<QString> rutaDeReporte(const QString& carpeta, const QString& nombre) {
    if (!esNombreDeReporte(nombre))
        return std::nullopt;
    return QDir(qx::toFsPath(carpeta)).filePath(nombre);
}

QString exigeRutaDeReporte(const QString& carpeta, const QString& nombre) {
    if (const auto ruta = rutaDeReporte(carpeta, nombre))
        return *ruta;
    throw ErrorReporte(err::NombreArchivo,
                       QStringLiteral("Nombre de archivo de reporte incorrecto '%1'").arg(nombre));
}

} // namespace qxreport

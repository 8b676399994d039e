/*
 * Writes the sending summary in the report markup and registers it as a spool report.
 * GeneraReporteSpool first registers the report to get a file name, turns that name into a path of
 * the report folder, then opens a writer and runs EscribeResumen. EscribeResumen writes the header
 * (printer tags, date, time, title, identification) and then the body lines shared with the text
 * rendering, each under a ten-blank margin. Any exception while writing removes the half-written
 * file and is rethrown.
 */
#include "marcado.h"

#include "contenido.h"
#include "spool.h"

namespace qxsum {

namespace {

const QString kMargen(10, u' ');

// The labels by field, in the order of Campo.
constexpr const char* kEtiquetas[] = {
    "DOCUMENTO        : ", "RAZON SOCIAL     : ", "FORMULARIO       : ",
    "PERIODO          : ", "SEMANA           : ", "RECTIFICATORIA   : ",
    "FORMA DE PAGO    : ", "NUMERO DE CHEQUE : ", "BANCO            : ",
};
static_assert(std::size(kEtiquetas) == kCampos);

void CabeceraSpool(qxreport::Escritor& e, const Declaracion& d, const QDateTime& ahora) {
    using namespace qxreport::etiqueta;
    e.lineasHoja = qxreport::kLineasResumen;
    e.tope = 0;
    e.reinicia();
    e.ImprimeLineaPos(QLatin1String(kFuente));
    e.ImprimeLineaPos(nHojas(1));
    e.ImprimeLineaPos(QString());
    e.ImprimeLineaPos(QLatin1String(kVertical));
    e.ImprimeLineaPos(QLatin1String(kColorVentana));
    // The line count of the sheet starts again at 1 once the tags are out.
    e.lineasEnHoja = 1;
    for (int i = 0; i < 4; ++i)
        e.ImprimeLineaPos(QString());
    // Ten margin blanks plus the ten-character date plus 56 blanks put "Pag. 01/01" at column 77.
    e.ImprimeLineaPos(kMargen + ahora.date().toString(QLatin1String(kFormatoFecha)) +
                      QString(56, u' ') + QStringLiteral("Pag. 01/01"));
    e.ImprimeLineaPos(kMargen + ahora.time().toString(QStringLiteral("HH:mm:ss")));
    e.ImprimeLineaPos(QString());
    e.ImprimeLineaPos(QString(16, u' ') +
                      QStringLiteral("Resumen de declaración generada - Formulario 0937"));
    e.ImprimeLineaPos(QString());
    for (const DatoIdentificacion& dato : Identificacion(d))
        e.ImprimeLineaPos(kMargen + QLatin1String(kEtiquetas[int(dato.campo)]) + dato.valor);
    e.ImprimeLineaPos(QString());
    e.ImprimeLineaPos(QString());
}

void DetalleReporteSpool(qxreport::Escritor& e, const Declaracion& d, const QDate& hoy) {
    // Empty body lines stay empty; only lines with text get the margin.
    for (const QString& linea : CuerpoResumen(d, hoy))
        e.ImprimeLineaPos(linea.isEmpty() ? linea : kMargen + linea);
}

} // namespace

void EscribeResumen(qxreport::Escritor& escritor, const Declaracion& d, const QDateTime& ahora) {
    CabeceraSpool(escritor, d, ahora);
    DetalleReporteSpool(escritor, d, ahora.date());
}

QString GeneraReporteSpool(qx::Database& db, const QString& carpetaRpt, const QString& usuario,
                           const Declaracion& d, const QDateTime& ahora) {
    qx::DbError error;
    const std::optional<QString> nombre =
        qxreport::RegistraSpool(db, carpetaRpt, QLatin1String(qxreport::codigo::kResumen),
                                qxreport::kTipoDocRuc, d.registro.ruc(), usuario, &error);
    // Registration fails before any file exists, so nothing needs removing here.
    if (!nombre)
        throw qxreport::ErrorReporte(error.number, error.text);
    // A registered name that rutaDeReporte cannot turn into a path is refused with NombreArchivo.
    const std::optional<QString> ruta = qxreport::rutaDeReporte(carpetaRpt, *nombre);
    if (!ruta)
        throw qxreport::ErrorReporte(
            qxreport::err::NombreArchivo,
            QStringLiteral("Nombre de reporte no válido: %1").arg(*nombre));
    qxreport::Escritor escritor;
    try {
        escritor.abre(*ruta);
        EscribeResumen(escritor, d, ahora);
        escritor.cierra();
    } catch (...) {
        escritor.retira();
        throw;
    }
    return *ruta;
}

} // namespace qxsum

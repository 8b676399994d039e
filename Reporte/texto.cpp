/*
 * Renders the sending summary as plain text. GeneraReporteTexto writes the identification block
 * with this file's labels, cutting the name and the bank to 20 characters, then one empty line and
 * the shared body lines. Every line goes through EscritorTexto, which encodes it to Windows-1252,
 * ends it with CR LF and counts lines to break pages.
 */
#include "texto.h"

#include "contenido.h"
#include "escritor.h"
#include "textcodec.h"

namespace qxsum {

namespace {

constexpr int kCorteTexto = 20; // name and bank in the text file

// The labels by field, in the order of Campo.
constexpr const char* kEtiquetas[] = {
    "DOCUMENTO      : ", "RAZON SOCIAL   : ", "FORMULARIO     : ",
    "PERIODO        : ", "SEMANA         : ", "RECTIFICATORIA : ",
    "FORMA DE PAGO  : ", "NUMERO CHEQUE  : ", "BANCO          : ",
};
static_assert(std::size(kEtiquetas) == kCampos);

bool seCorta(Campo campo) {
    return campo == Campo::RazonSocial || campo == Campo::Banco;
}

} // namespace

void EscritorTexto::escribe(const QString& texto) {
    QByteArray bytes = qx::toCp1252(texto);
    bytes.append("\r\n", 2);
    if (destino_.write(bytes) != bytes.size())
        throw qxreport::ErrorReporte(
            qxreport::err::ES,
            QStringLiteral("Error de E/S en el resumen de texto: %1").arg(destino_.errorString()));
}

void EscritorTexto::ImprimeLinea(const QString& texto) {
    // A blank line goes out as one space, never as an empty line.
    escribe(texto.trimmed().isEmpty() ? QStringLiteral(" ") : texto);
    if (++lineasHoja >= kLineasPagina) {
        lineasHoja = 0;
        // The break line holds character 15 alone and is not counted toward the next page.
        escribe(QString(QChar(15)));
    }
}

void GeneraReporteTexto(EscritorTexto& escritor, const Declaracion& d, const QDateTime& ahora) {
    // Starting at 1, the first page breaks after 79 lines and each later page after 80.
    escritor.lineasHoja = 1;
    for (const DatoIdentificacion& dato : Identificacion(d))
        escritor.ImprimeLinea(QLatin1String(kEtiquetas[int(dato.campo)]) +
                              (seCorta(dato.campo) ? dato.valor.left(kCorteTexto) : dato.valor));
    escritor.ImprimeLinea(QString());
    for (const QString& linea : CuerpoResumen(d, ahora.date()))
        escritor.ImprimeLinea(linea);
}

} // namespace qxsum

/*
 * Collects findings as numbered report lines, counting inconsistencies and unverified checks
 * apart, and turns them into the report text written in Windows-1252 beside a one-line error flag
 * file.
 */
#include "informe.h"

#include "textcodec.h"

namespace qxchk {

void Hallazgos::inconsistencia(const QString& texto) {
    textos_.append(texto);
    ++inconsistencias_;
}

// simplified() turns line breaks and runs of blanks into single spaces, so each reason stays one
// numbered line.
void Hallazgos::sinVerificar(const QString& motivo) {
    // One line each: a reason from the engine may hold line breaks.
    textos_.append(QStringLiteral(") No se pudo verificar la declaración: ") + motivo.simplified() +
                   u'.');
    ++sinVerificar_;
}

bool Hallazgos::leido(const Respuesta& respuesta) {
    if (!respuesta.ok())
        sinVerificar(respuesta.error);
    return respuesta.ok();
}

QStringList Hallazgos::lineas() const {
    QStringList out;
    out.reserve(textos_.size());
    // The number is padded to at least three digits: the first line gets "001", and a thousandth
    // would get "1000".
    for (qsizetype i = 0; i < textos_.size(); ++i)
        out.append(QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')) + textos_[i]);
    return out;
}

QStringList ResumenInconsistencias(const QDateTime& ahora, const QStringList& lineas) {
    QStringList out = {
        ahora.toString(QStringLiteral("dd/MM/yyyy")) + QString(70, u' ') +
            ahora.toString(QStringLiteral("HH:mm:ss")),
        QString(),
        QString(),
        QString(11, u' ') +
            QStringLiteral("Resumen de Inconsistencias en Información a Enviar - Formulario 0937"),
    };
    out += lineas;
    // Applied to header and findings alike, including the two empty lines after the date line.
    for (QString& line : out)
        if (line.trimmed().isEmpty())
            line = QStringLiteral(" ");
    return out;
}

bool GrabaResumen(const QString& ruta, const QDateTime& ahora, const QStringList& lineas) {
    return qx::writeCp1252Lines(ruta, ResumenInconsistencias(ahora, lineas));
}

bool GrabaIndicadorError(const QString& ruta) {
    return qx::writeCp1252Lines(ruta, {QStringLiteral("0937 ERROR")});
}

} // namespace qxchk

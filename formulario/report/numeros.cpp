/*
 * Builds the amount columns of fixed-width report lines. An amount is formatted with its mask, and
 * in a 15- or 16-wide column some thousands separators are dropped so that long amounts fit. The
 * text is then right-aligned after one blank.
 */
#include "numeros.h"

#include <algorithm>

namespace qxreport {

QString QuitaSeparadores(QString& texto, int n) {
    for (int i = 0; i < n; ++i) {
        const qsizetype coma = texto.indexOf(QLatin1Char(','));
        if (coma < 0)
            break;
        texto.remove(coma, 1);
    }
    return texto;
}

namespace {

void agregaAlineado(QString& linea, const QString& texto, int ancho) {
    linea += QLatin1Char(' ');
    // std::max keeps the blank count at zero when the text is wider than ancho, so no
    // negative-size string is built.
    linea += QString(std::max<qsizetype>(0, ancho - texto.size()), QLatin1Char(' '));
    linea += texto;
}

} // namespace

void AgregaNumero(QString& linea, const std::optional<qx::Decimal>& valor, QStringView formato,
                  int ancho) {
    const QString f = valor ? qx::formatMask(*valor, formato) : QString();
    const qsizetype largo = f.size();
    if (ancho == 15 || ancho == 16) {
        QString s = f;
        if (largo >= 13 && largo <= 15) {
            agregaAlineado(linea, QuitaSeparadores(s, 1), ancho);
            return;
        }
        if (largo >= 17 && largo <= 19) {
            // Drops just the excess: a 17-character amount in a 15-wide column loses two
            // separators and takes 15.
            agregaAlineado(linea, QuitaSeparadores(s, int(largo) - ancho), ancho);
            return;
        }
        // Lengths 16 and 20 match no case and fall through, aligned unchanged.
        if (largo >= 21) {
            agregaAlineado(linea, QuitaSeparadores(s, 5), ancho);
            return;
        }
    }
    agregaAlineado(linea, f, ancho);
}

} // namespace qxreport

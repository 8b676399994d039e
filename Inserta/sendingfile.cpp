/*
 * Checks the sending-table file line by line and builds FilaEnvio rows. The three names are
 * trimmed, and the first must be one of the declaration tables in any letter case. Fields 4 to 12
 * are parsed as decimals and kept as integers when they have no fraction. The first bad line ends
 * the read with an empty list and a message naming that line.
 */
#include "sendingfile.h"

#include "decimal.h"
#include "linefiles.h"

namespace qxupd {

namespace {

constexpr int kCampos = 13;

std::optional<qx::Decimal> numero(const QString& campo) {
    const std::optional<qx::Decimal> d = qx::Decimal::parse(campo);
    // A value too large for the decimal type counts as not a number, the same as text that does
    // not parse.
    if (!d || d->overflowed())
        return std::nullopt;
    return d;
}

// A value is whole when cutting its fraction leaves it unchanged, so "12.0" counts as whole and
// "1.5" does not.
bool esEntero(const qx::Decimal& d) {
    return d.rounded(0, qx::Rounding::TowardZero) == d;
}

} // namespace

QList<FilaEnvio> LeeEnvios(const QString& ruta, const QStringList& lineas, QString* error) {
    QList<FilaEnvio> filas;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        auto falla = [&](const QString& motivo) {
            *error = TextoLineaErronea(ruta, i + 1, motivo);
            return QList<FilaEnvio>{};
        };
        const std::optional<QStringList> campos = CamposDeLinea(lineas[i], kCampos);
        if (!campos)
            return falla(QStringLiteral("tiene menos de trece campos terminados en \"|\""));
        FilaEnvio fila{
            campos->at(1).trimmed(), campos->at(2).trimmed(), campos->at(3).trimmed(), {}};
        if (!kTablasDeEnvio.contains(fila.tablaO, Qt::CaseInsensitive))
            return falla(QStringLiteral("la tabla \"%1\" no es una de las tablas de la "
                                        "declaración (%2)")
                             .arg(fila.tablaO, kTablasDeEnvio.join(QStringLiteral(", "))));
        for (int c = 4; c < kCampos; ++c) {
            const std::optional<qx::Decimal> d = numero(campos->at(c));
            // Fields 4 to 6 must be whole and between 0 and 255. "12.0" passes, while "1.5" and
            // "256" end the read.
            if (c <= 6) {
                if (!d || !esEntero(*d) || *d < qx::Decimal(0) || *d > qx::Decimal(255))
                    return falla(QStringLiteral("el campo %1 (\"%2\") no es un número entero "
                                                "de 0 a 255")
                                     .arg(c)
                                     .arg(campos->at(c)));
            } else if (!d) {
                return falla(QStringLiteral("el campo %1 (\"%2\") no es un número")
                                 .arg(c)
                                 .arg(campos->at(c)));
            }
            // Both branches above return on a failed parse, so *d is always set here. "12.0" is
            // stored as the integer 12, and in fields 7 to 12 "1.5" is stored as a double.
            if (esEntero(*d))
                fila.numeros.append(d->toLongLong());
            else
                fila.numeros.append(d->toDouble());
        }
        filas.append(fila);
    }
    return filas;
}

} // namespace qxupd

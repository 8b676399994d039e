/*
 * Converts appendix line values between the working form and the stored columns: null texts stay
 * SQL NULL, the 201910 sub-kind 10 is stored as 0, and stored dates of any read type come back as
 * yyyymmdd text. It also tests whether a two-digit code belongs to a code list.
 */
#include "appendixline.h"

#include <QDate>
#include <QDateTime>

namespace qx937 {

namespace {

constexpr int kSubtipoOtrasBebidas = 10;
const QString kFormatoFecha = QStringLiteral("yyyyMMdd");

} // namespace

QString textoDeColumna(const QVariant& valor) {
    return valor.isNull() ? QString() : valor.toString();
}

QVariant valorDeColumna(const QString& texto) {
    // A typed null QVariant of QString, so the bound value is NULL yet still carries a string
    // type.
    return texto.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto);
}

int tipoAlmacenado(int tipoTrabajo, Regimen regimen) {
    return regimen == Regimen::Desde201910 && tipoTrabajo == kSubtipoOtrasBebidas ? 0 : tipoTrabajo;
}

int tipoDeTrabajo(int tipoAlmacenado, Regimen regimen) {
    return regimen == Regimen::Desde201910 && tipoAlmacenado == 0 ? kSubtipoOtrasBebidas
                                                                  : tipoAlmacenado;
}

QVariant fechaAlmacenada(const QString& fechaTrabajo) {
    return valorDeColumna(fechaTrabajo);
}

QString fechaDeTrabajo(const QVariant& fechaAlmacenada) {
    if (fechaAlmacenada.typeId() == QMetaType::QDate)
        return fechaAlmacenada.toDate().toString(kFormatoFecha);
    if (fechaAlmacenada.typeId() == QMetaType::QDateTime)
        return fechaAlmacenada.toDateTime().date().toString(kFormatoFecha);
    const QString texto = textoDeColumna(fechaAlmacenada);
    const QDate iso = QDate::fromString(texto.left(10), Qt::ISODate);
    // Only text shaped like yyyy-mm-dd with a valid date is converted, e.g. "2019-10-01 00:00"
    // gives "20191001"; anything else, such as "20191001", is returned unchanged.
    return texto.size() >= 10 && texto.at(4) == u'-' && iso.isValid() ? iso.toString(kFormatoFecha)
                                                                      : texto;
}

bool codigoEnLista(QStringView codigo, QStringView lista) {
    bool alguno = false;
    for (QStringView parte : lista.split(u' ', Qt::SkipEmptyParts)) {
        for (qsizetype i = 0; i < parte.size(); i += 2) {
            if (parte.mid(i, 2) == codigo)
                return true;
            alguno = true;
        }
    }
    return alguno && codigo.trimmed().isEmpty();
}

} // namespace qx937

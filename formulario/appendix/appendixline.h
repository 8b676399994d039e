#pragma once

#include "concepts.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>

// An appendix line of the open declaration, as the working table tmpapendices holds it.
namespace qx937 {

// A working line's key: one line per kind, heading and validity date.
struct ClaveLinea {
    int tip_apendice = 0;
    QString cod_partida;
    QString fec_vigencia;
    friend bool operator==(const ClaveLinea&, const ClaveLinea&) = default;
};

// The columns of tmpapendices under their own names. Texts are kept exactly as written
// ("10.000" stays "10.000"); a null QString is a column never written (SQL NULL), which is
// not the empty text.
struct LineaApendice {
    int tip_apendice = 0;   // kind 1-4 before 201910, sub-kind 1-10 from 201910
    QString cod_partida;    // tariff heading
    QString fec_vigencia;   // yyyymmdd
    QString mto_ctd_afecta; // quantity or base
    QString por_mto_aporte; // rate in percent or amount per unit
    QString mto_tributo;    // tax, whole
    QString des_par;        // heading description; "1" for a typed or unknown heading
    QString tip_por;        // rate code, two digits
    QString cas_bas;        // base and tax boxes (kind 3 before 201910)
    QString cas_tri;
    QString factor;  // retail price: factor, or from 201910 the rate in percent
    QString pre_ven; // retail price: total price, or from 201910 the base

    ClaveLinea clave() const { return {tip_apendice, cod_partida, fec_vigencia}; }
    friend bool operator==(const LineaApendice&, const LineaApendice&) = default;
};

// A text column's value as read: null for SQL NULL.
QString textoDeColumna(const QVariant& valor);
// A text to bind: SQL NULL for a null QString.
QVariant valorDeColumna(const QString& texto);

// The kind as stored and as worked: from 201910 sub-kind 10 is stored as 0.
int tipoAlmacenado(int tipoTrabajo, Regimen regimen);
int tipoDeTrabajo(int tipoAlmacenado, Regimen regimen);

// The validity date as stored and as worked. The stored tables keep it as yyyymmdd text like
// the working table; a date read as a date or as yyyy-mm-dd text is turned into yyyymmdd.
QVariant fechaAlmacenada(const QString& fechaTrabajo);
QString fechaDeTrabajo(const QVariant& fechaAlmacenada);

// A code list ("02 03 10"): the two-digit codes it names, blanks apart or run together
// ("0812" names 08 and 12). An empty code belongs to every list that names a code; no code
// belongs to an empty list.
bool codigoEnLista(QStringView codigo, QStringView lista);

} // namespace qx937

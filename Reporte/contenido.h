#pragma once

#include "carga.h"
#include "decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

// What the sending summary says, once for both renderings: the identification fields in
// page order and the body (concept table, total and closing line).
namespace qxsum {

// Where a concept's amounts go when many concepts are declared.
enum class Grupo { ApendiceIII, ApendiceIV, Juegos };

// One concept line: its 13-character label, the box of its total debt ("IMP.RESULT.") and
// the box of its amount payable ("MONTO PAGO").
struct FilaConcepto {
    const char* etiqueta; // UTF-8
    int importe;
    int pago;
    Grupo grupo;
};

// The concept table of the declaration's period regime (before 201910, row 7 by 201001).
std::vector<FilaConcepto> ConceptosDelPeriodo(const QString& periodo);

// Appends one amount column: a blank, then the amount "###,###,###,##0" right-aligned to
// `ancho` (whole when longer), or `ancho` blanks when there is no amount.
void FormateaMonto(QString& linea, const std::optional<qx::Decimal>& monto, int ancho);

// The identification fields of the page, in order; the week only before 201910, the cheque
// and the bank only when paid by cheque.
enum class Campo {
    Documento,
    RazonSocial,
    Formulario,
    Periodo,
    Semana,
    Rectificatoria,
    FormaPago,
    NumeroCheque,
    Banco,
};
inline constexpr std::size_t kCampos = 9;
struct DatoIdentificacion {
    Campo campo;
    QString valor;
};
QList<DatoIdentificacion> Identificacion(const Declaracion& d);

// The body: the heading, the concept lines (detailed for up to eight concepts with an amount
// payable, else condensed), an empty line, the total, an empty line and the closing line
// with the control value and the day of generation.
QStringList CuerpoResumen(const Declaracion& d, const QDate& hoy);

inline constexpr char kFormatoFecha[] = "dd/MM/yyyy";

} // namespace qxsum

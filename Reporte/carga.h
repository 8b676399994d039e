#pragma once

#include "database.h"
#include "registro.h"

#include <QString>
#include <map>

// What the sending summary prints of a stored declaration, read once per run.
namespace qxsum {

struct Declaracion {
    qxchk::RegistroComando registro; // the host's record: RUC as given, form, period, week, NC
    QString razonSocial;             // the taxpayer's name
    QString nroCheque;               // trimmed
    QString nombreBanco;             // the cheque's bank, trimmed; empty when not found
    std::map<int, QString> casillas; // stored box values by number (1-800, 861-999)

    // The stored text of a box; empty when the declaration has no row for it.
    QString casilla(int numero) const;
    // Cash when the header holds no cheque number.
    bool pagoEfectivo() const { return nroCheque.isEmpty(); }
};

enum class Carga {
    Cargada,
    SinDatos, // no header row or no taxpayer row: nothing to summarise
};

// Reads the header (payment), the boxes and the taxpayer's name of the record's declaration,
// the RUC trimmed and every key column bound. A failed query throws qxreport::ErrorReporte
// with the engine's number and text. Boxes 721, 722 and 790 are left out; a box number that
// is not a number or lies outside the stored ranges is left out and logged.
Carga CargaDeclaracion(qx::Database& db, Declaracion& d);

// The name of a bank by its code (PARAM 004, the code compared with the trimmed key); empty
// when there is no such bank.
QString DescripcionBanco(qx::Database& db, const QString& codigo);

} // namespace qxsum

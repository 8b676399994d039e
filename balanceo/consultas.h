#pragma once

#include "database.h"
#include "registro.h"

#include <QString>

namespace qxchk {

// What a query answers: its text, or why it could not answer.
struct Respuesta {
    QString texto;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The key that every query selects the declaration by.
struct ClaveDeclaracion {
    int tipo = 0;
    QString ruc;     // without blanks
    QString periodo; // the query period
    QString formulario;
    int semana = 0;

    static ClaveDeclaracion de(const RegistroComando& registro);
};

// The checker's reads of one stored declaration. Each query answers a text as the rule
// sets expect it, or an error that they must not take for a value. Amounts are summed
// exactly.
class Consultas {
public:
    Consultas(qx::Database& db, ClaveDeclaracion clave);
    const ClaveDeclaracion& clave() const { return clave_; }

    // Header rows of the declaration: "1", or "0" when it is not stored.
    Respuesta CuentaCabecera();

    // i_valor of the box ("200") of this declaration and week; "" when it has none.
    Respuesta ObtieneCasilla(const QString& casilla);

    // Sum of `campo` (mto_ctd_afecta or mto_tributo) over the declaration's APENDICES
    // lines of kind `tipo`; "" when no line holds a value. An amount that is not a number
    // is an error, never a zero.
    Respuesta SumaApendice(const QString& campo, int tipo);
    // The same over the lines whose trimmed por_mto_aporte is `tasa` ("10.000").
    Respuesta SumaApendicePorTasa(const QString& campo, int tipo, const QString& tasa);
    // The same, sub-kind 10 being stored as 0.
    Respuesta SumaApendice_2019(const QString& campo, int tipo);
    // The same over F937APENPV.
    Respuesta SumaApendicePV(const QString& campo, int tipo);

    // Lines of kind `tipo` (9: every kind) in `tabla` (APENDICES or F937APENPV); "0" when
    // none.
    Respuesta CuentaApendice(const QString& tabla, int tipo);

    // `entrada` is a heading (12 digits) and its validity start (yyyymmdd). Answers the
    // heading when the declaration uses it with that start under kind `tipo` (4: the
    // retail-price lines) and its validity ended before the query period; "" otherwise.
    Respuesta PartidaNoVigente(const QString& entrada, int tipo);

    // Characters inicio .. inicio + longitud - 1 of Funcion of the PARAM row with that
    // Numero and Argumento; "" when there is no row.
    Respuesta LeeParametro(const QString& numero, const QString& argumento, int longitud,
                           int inicio);

private:
    Respuesta suma(const char* tabla, const QString& campo, int tipo, const QString* tasa);
    // The first column of the first row; "" without a row, an error for a NULL.
    Respuesta primerTexto(const QString& sql, const QVariantList& binds, const QString& que);
    QVariantList claveBinds() const;
    Respuesta fallo(const QString& que) const;

    qx::Database& db_;
    ClaveDeclaracion clave_;
};

} // namespace qxchk

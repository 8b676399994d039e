/*
 * Builds the key of the open declaration from program state and turns it into the SQL condition
 * and leading values of its stored rows.
 */
#include "clavedeclaracion.h"

#include "programstate.h"

namespace qx937 {

ClaveDeclaracion ClaveDeclaracion::actual() {
    const ProgramState& g = G();
    return {g.gNumRuc.trimmed(), g.gPeriodo.trimmed(), g.gFormulario,
            g.gSemana,           g.gEnviada,           g.gCorrel};
}

ConsultaSql ClaveDeclaracion::condicion(bool historia) const {
    // Binds follow the placeholders' order; the sequence is appended last, and only for the
    // history tables.
    ConsultaSql c{QStringLiteral(" WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = ? AND "
                                 "formulario = ? AND semana = ?"),
                  {ruc, periodo, formulario, semana}};
    if (historia) {
        c.sql += QStringLiteral(" AND correl = ?");
        c.binds.append(correl);
    }
    return c;
}

QVariantList ClaveDeclaracion::valores() const {
    // semana is cast so the variant holds an int rather than a short.
    return {6, ruc, periodo, formulario, static_cast<int>(semana)};
}

} // namespace qx937

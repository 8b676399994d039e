#pragma once

#include "taxpayers.h"

#include <QString>

namespace qx937 {

// The key of a declaration's stored rows: document type 6 (RUC), RUC, period, form and week;
// for a sent copy also its history sequence, which its rows in the history tables carry.
struct ClaveDeclaracion {
    QString ruc;
    QString periodo;
    QString formulario;
    short semana = 0;
    bool enviada = false;
    QString correl; // read only when enviada

    // The declaration open on the form: gNumRuc and gPeriodo trimmed, gFormulario, gSemana,
    // gEnviada and gCorrel.
    static ClaveDeclaracion actual();

    // " WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = ? AND formulario = ? AND semana = ?"
    // with its values; with `historia`, the sequence as well.
    ConsultaSql condicion(bool historia) const;
    // The five key values in column order, as the stored rows begin.
    QVariantList valores() const;
};

} // namespace qx937

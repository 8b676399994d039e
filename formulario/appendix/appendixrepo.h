#pragma once

#include "appendixline.h"
#include "clavedeclaracion.h"
#include "concepts.h"
#include "database.h"

#include <QList>
#include <optional>

// The appendix lines in the database: the working table tmpapendices of the open declaration,
// and the stored lines of declarations (apendices; before 201910 the retail-price lines in
// F937APENPV) with their sent copies (hApendices, HF937APENPV). Every value is bound.
//
// Reads answer nullopt and writes false when the engine fails; the error is then the
// database's lastError(). Nothing here opens a transaction or shows a message: callers that
// write several things group them (qx::Savepoint) and report.
namespace qx937 {

// Where a declaration's stored lines are.
enum class TablaLineas {
    Apendices,   // apendices, or hApendices for a sent copy
    PrecioVenta, // F937APENPV, or HF937APENPV for a sent copy
};

class RepositorioApendices {
public:
    explicit RepositorioApendices(qx::Database& db)
        : db_(db) {}
    qx::Database& base() const { return db_; }

    // ---- The working table ---------------------------------------------------------------
    bool vaciaTrabajo();
    // Adds the lines (one prepared statement for all of them); a line whose key is taken
    // fails the whole call.
    bool agregaTrabajo(const QList<LineaApendice>& lineas);
    // Every line in key order (kind, heading, date); only those of kind `tipo` when given.
    std::optional<QList<LineaApendice>> lineasTrabajo(std::optional<int> tipo = std::nullopt);
    // The line of a key into `linea` (nullopt when there is none); false when the read failed.
    bool lineaTrabajo(const ClaveLinea& clave, std::optional<LineaApendice>& linea);
    // Rewrites every column of the line of key `clave` with `linea` (whose key may differ);
    // the number of lines changed, 0 when there is no such line.
    std::optional<int> reemplazaTrabajo(const ClaveLinea& clave, const LineaApendice& linea);
    bool borraTrabajo(const QList<ClaveLinea>& claves);
    bool borraTrabajoTipo(int tipo);

    // ---- Stored lines of a declaration ----------------------------------------------------
    // The lines of `clave` in the order they were stored, as working lines: kind worked
    // (sub-kind 10 from 201910), date yyyymmdd, amounts as stored; factor and pre_ven only
    // from F937APENPV. From the sent copies when clave.enviada.
    std::optional<QList<LineaApendice>>
    lineasAlmacenadas(TablaLineas tabla, const ClaveDeclaracion& clave, Regimen regimen);
    // Deletes the stored lines of `clave` from the working declaration's table.
    bool borraAlmacenadas(TablaLineas tabla, const ClaveDeclaracion& clave);
    // Stores working lines under `clave` with their row check value: kind stored (sub-kind
    // 10 as 0 from 201910), date stored; from 201910 a retail-price line of sub-kind 9 or 10
    // keeps its base and rate in mto_ctd_afecta and por_mto_aporte; factor and pre_ven only
    // in F937APENPV. des_par, tip_por, cas_bas and cas_tri are not stored.
    bool agregaAlmacenadas(TablaLineas tabla, const ClaveDeclaracion& clave, Regimen regimen,
                           const QList<LineaApendice>& lineas);

private:
    qx::Database& db_;
};

} // namespace qx937

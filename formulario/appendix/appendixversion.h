#pragma once

#include "clavedeclaracion.h"
#include "database.h"

#include <QString>
#include <optional>

// Two services that read single parameter rows: the weekly flag of the retail-price lines
// (box 550) and the release date stored with every saved declaration.
namespace qx937 {

// Whether box 550 (weekly payments of the retail-price concept) applies: the first
// retail-price line of the working table, in key order, has a flagged heading (VerificoSemana
// of its heading and date). False without such a line; nullopt when the engine failed.
std::optional<bool> Activo550(qx::Database& db);

// The weekly flag of a tariff heading before 201910: the PARAM 894 row whose Argumento is
// `arg` (heading and validity date) exists and its Funcion, trimmed, ends in "1".
std::optional<bool> VerificoSemana(qx::Database& db, const QString& arg);

// Stores the release date of the parameter set (PARAM 856 of clave.formulario, Funcion 5-14)
// as the box that the row names (Funcion 20-22), through GrabarCasilla. Without the row, or
// with no box named, nothing is written; a box number that is not a box the declaration
// stores is logged and not written. False only when the engine failed.
bool GrabaVersion(qx::Database& db, const ClaveDeclaracion& clave);

} // namespace qx937

#pragma once

#include <QString>
#include <optional>

// The reads behind the key and week checks of a new declaration.
namespace qx937 {

// Whether a working declaration (CAB) has that RUC, period, form and week; with `soloRuc` only
// one whose document is a RUC (type 6). nullopt when the query failed (G().gBase->lastError()).
std::optional<bool> existeDeclaracion(const QString& ruc, const QString& periodo,
                                      const QString& formulario, int semana, bool soloRuc);

// The weeks of the month of a period (yyyymm), from the year's parameter row 973; 0 when the
// year has no row or the month is not one. nullopt when the query failed.
std::optional<int> semanasDelMes(const QString& periodo);

} // namespace qx937

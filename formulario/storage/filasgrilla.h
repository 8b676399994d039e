#pragma once

#include <QString>
#include <array>
#include <optional>

// Which working appendix lines the declaration form's grids show, for the checks that ask
// whether a grid has a line.
namespace qx937 {

// What decides it: the period, the week and the amended concepts.
struct AlcanceDeclaracion {
    QString periodo;                 // gPeriodo
    QString semana;                  // txtSemana as typed; blank for a monthly declaration
    bool rectifica = false;          // "S&i" of optRectifica
    std::array<bool, 19> marcados{}; // chkConcepto ticked, by slot (13 and 14 do not exist)
    bool mensual() const { return semana.trimmed().isEmpty(); }
};

// How many lines the grid of appendix kind `tipo` (the sub-kind from 201910) shows: the grids'
// own filter (listascodigo.h). Before 201910 an amending declaration shows only the rate codes
// of its ticked concepts (beer adds "10", other rates "13"; none ticked, no line), and a weekly
// one only the codes a week may carry in kinds 1 to 3. From 201910 a grid shows every line of
// its sub-kind. nullopt when the read failed (G().gBase->lastError()).
std::optional<int> filasGrilla(int tipo, const AlcanceDeclaracion& a);

} // namespace qx937

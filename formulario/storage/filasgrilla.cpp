/*
 * Counts the lines an appendix grid would show, using the grids' own query.
 */
#include "filasgrilla.h"

#include "listascodigo.h"
#include "programstate.h"

namespace qx937 {

std::optional<int> filasGrilla(int tipo, const AlcanceDeclaracion& a) {
    // Passes the amending flag, true for a weekly declaration, and the ticked concept slots copied
    // one by one.
    ConceptosGrabados conceptos{a.rectifica, !a.mensual(), {}};
    for (std::size_t slot = 0; slot < a.marcados.size(); ++slot)
        conceptos.marcados[slot] = a.marcados[slot];
    RepositorioApendices repo(*G().gBase);
    const std::optional<QList<LineaApendice>> lineas =
        lineasDeGrilla(repo, consultaGrilla(a.periodo, conceptos, tipo));
    if (!lineas)
        return std::nullopt;
    return static_cast<int>(lineas->size());
}

} // namespace qx937

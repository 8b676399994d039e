#pragma once

#include "amendedtabs.h"
#include "concepts.h"
#include "database.h"
#include "taxpayers.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <span>

// Which working appendix lines a grid shows and a count counts: the lines of one kind whose
// rate code is in a code list. Code lists are the declaration's own texts of two-digit codes
// ("02 03 10", or run together as "0812"); they are read as lists of codes, never searched as
// text, and every code is a bound value.
namespace qx937 {

// The codes of a list, blanks dropped, two characters each.
QStringList codigosDeLista(QStringView lista);

// The lines whose code is in `lista`, as a condition on tmpapendices with its values. An
// empty list keeps no line; a line without a code is kept by any other list.
ConsultaSql condicionLista(QStringView lista);

// The lines of the rate codes `codigos` (an empty code takes every line of its kind). No
// codes: no line.
ConsultaSql condicionCodigos(std::span<const CodigoTasa> codigos);

// What decides which lines the grids of the periods before 201910 show.
struct EstadoFiltro {
    bool rectifica = false; // the declaration amends another
    bool semanal = false;   // a week is typed
    MarcasConcepto marcas{};
};

// The codes of the ticked concepts, as the grids of an amending declaration filter by them.
QString listaRectificatoria(const MarcasConcepto& marcas);

// The list that the grid of kind `tipo` (1-4) applies; nullopt when it shows every line of
// its kind.
std::optional<QString> listaDeGrilla(const EstadoFiltro& estado, int tipo);

// The lines of kind `tipo`, only those of `lista` when it is given.
ConsultaSql condicionGrilla(int tipo, const std::optional<QString>& lista);

// The lines that the grid of kind `tipo` shows for the period: from 201910 every line of
// the sub-kind, before it the grid's filter. nullopt when the count failed (not shown).
std::optional<int> lineasDeGrilla(qx::Database& db, QStringView periodoDecl,
                                  const EstadoFiltro& estado, int tipo);

} // namespace qx937

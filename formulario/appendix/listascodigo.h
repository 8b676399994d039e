#pragma once

#include "appendixline.h"
#include "appendixrepo.h"
#include "appendixstore.h"
#include "concepts.h"
#include "taxpayers.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <span>

// Which working appendix lines a grid shows and a count counts: the lines of one kind whose
// rate code is in a code list (codigoEnLista reads the list as codes, never as text to
// search).
namespace qx937 {

// The lines of the rate codes `codigos` (an empty code takes every line of its kind), as a
// condition on tmpapendices with its values. No codes: no line.
ConsultaSql condicionCodigos(std::span<const CodigoTasa> codigos);

// The codes of the ticked concepts, as the grids of an amending declaration filter by them.
QString listaRectificatoria(const ConceptosGrabados& conceptos);

// What a grid shows: the lines of kind (or sub-kind) `tipo`, only those whose code is in
// `codigos` when it is given.
struct ConsultaGrilla {
    int tipo = 0;
    std::optional<QString> codigos;
};

// What the grid of kind `tipo` shows for the declaration: from 201910 every line of the
// sub-kind; before it the amending or weekly filter of the kinds 1-4.
ConsultaGrilla consultaGrilla(QStringView periodo, const ConceptosGrabados& conceptos, int tipo);

// The lines that meet `consulta`, in key order; nullopt when the table could not be read
// (the error is the database's lastError()).
std::optional<QList<LineaApendice>> lineasDeGrilla(RepositorioApendices& repo,
                                                   const ConsultaGrilla& consulta);

} // namespace qx937

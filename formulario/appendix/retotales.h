#pragma once

#include "appendixstore.h"
#include "totales.h"

#include <QString>

// Re-totals of whole concepts and the counts of the lines in force, after a concept is ticked
// or unticked or the week changes (periods before 201910; from 201910 they change nothing).
// Unlike the totals after a line change they do not depend on the kind being edited. Each
// reads the working table once; a read that fails is shown and answers false.
namespace qx937 {

class DeclarationModel;

// Re-totals the concept numbered `tipo` ("01" to "13", its check box's slot + 1) from the
// working lines into its boxes. Concept 08 re-totals both beer codes and the beer totals.
bool ActualizaMontos(DeclarationModel& m, const QString& tipo);
// Re-totals code `tipo` (02 to 07, 09, 10) of kind `modo`; code 10 from the lines of every kind.
bool ActualizaPorcentaje(DeclarationModel& m, const QString& tipo, int modo);

// The code list whose lines of kind `tipo` (2, 3 or 4) count as in force.
QString listaDeConteo(const ConceptosGrabados& conceptos, int tipo);
// Recounts the lines in force of each kind into 595, 596, 597 and 594 (labels follow) and
// their sum without the retail-price lines into 662.
bool ActualizaReg(DeclarationModel& m, const ConceptosGrabados& conceptos,
                  const AvisosTotales& avisos = {});

} // namespace qx937

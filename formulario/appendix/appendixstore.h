#pragma once

#include "appendixrepo.h"

#include <QString>
#include <bitset>
#include <map>
#include <optional>

// Saving the appendix lines: the working lines of the concepts being declared replace the
// declaration's stored lines, the others leave the working table, and the counts of stored
// lines go into boxes. Each store writes all of this or nothing (a savepoint of its own), so
// the declaration's save can run it inside its transaction; nullopt when the engine failed,
// with the error in the database's lastError(). A sent copy is never written: its store
// changes no table and counts nothing.
namespace qx937 {

// What the declaration covers, as its concept check boxes, amending option and week say.
struct ConceptosGrabados {
    bool rectifica = false;   // the declaration amends another: only the ticked concepts
    bool conSemana = false;   // a week is typed (periods before 201910)
    std::bitset<19> marcados; // the ticked chkConcepto slots
};

// The code list of the lines to store. Before 201910 it lists rate codes: a declaration that
// does not amend stores every code, a weekly one only 01, 02, 03, 08, 10, 11, 12 and 13; an
// amending one the codes of its ticked concepts (weekly: not those of slots 3, 4, 5 and 8).
// From 201910 it lists sub-kinds "01" to "10" (all, or those of the ticked concepts).
QString codigosAGrabar(Regimen regimen, const ConceptosGrabados& conceptos);

// Counts of stored lines and the boxes they go to.
struct ResultadoGrabacion {
    int nRegApen3 = 0;     // kind or sub-kind 1
    int nRegApen4v = 0;    // kind or sub-kind 2
    int nRegApen4e = 0;    // kind or sub-kind 3
    int nRegApendices = 0; // the three above
    int nRegApen4pv = 0;   // retail-price lines (before 201910)
    // Box -> plain text to write: 595, 596, 597 and 662; before 201910 also 594 and 663, and
    // 644-649 (emptied, then the quantity and tax of the cigar lines whose base box is 644,
    // 645 or 646, the last line in key order winning). Empty for a sent copy.
    std::map<int, QString> casillas;
};

// A period before 201910: kinds 1-3 whose rate code is in `codigos` into apendices; the
// retail-price lines into F937APENPV when "11" is listed (GraboPV), else out of the working
// table.
std::optional<ResultadoGrabacion>
GrabarGrilla(RepositorioApendices& repo, const ClaveDeclaracion& clave, const QString& codigos);

// Stores every working retail-price line in F937APENPV; the number stored.
std::optional<int> GraboPV(RepositorioApendices& repo, const ClaveDeclaracion& clave);

// A period from 201910: the lines whose sub-kind ("01" to "10") is in `codigos` into
// apendices, sub-kind 10 as 0.
std::optional<ResultadoGrabacion> GrabarGrilla_2019(RepositorioApendices& repo,
                                                    const ClaveDeclaracion& clave,
                                                    const QString& codigos);

} // namespace qx937

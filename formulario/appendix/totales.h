#pragma once

#include "concepts.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <span>

// The boxes that the working appendix lines feed after a line was written or deleted: the
// kind's totals and counts and the base, tax and debt-section boxes of the line's rate code.
// Everything is read from tmpapendices on gBase and written into the declaration model, box by
// box, so every write runs that box's rules at once. The kind being edited, the period and the
// codes are read from the program state (G()).
namespace qx937 {

class DeclarationModel;

// The boxes of one rate code.
struct CasillasTasa {
    const char* codigo;
    const char* otroCodigo; // a second code totalled together with it ("" when none)
    int subtipo;            // from 201910: the sub-kind whose lines carry the code; else 0
    int base;
    int tributo;
    int deuda;        // the tax again in the debt section; 0 when none
    bool precioVenta; // from 201910: the base is the retail-price total, not the quantity
};

// The rate-code table of a regime, and the row of a code (nullptr: the code feeds no box).
std::span<const CasillasTasa> tablaTasas(Regimen regimen);
const CasillasTasa* casillasDeTasa(Regimen regimen, QStringView codigo);

// What the totals change besides boxes, for the form to show.
struct AvisosTotales {
    // The count box of kind `tipo` (1-4) was rewritten: its grid label follows.
    std::function<void(int tipo)> conteo;
    // The specific page shows the pisco pair (359, 350) or the cigar pair (209, 220).
    std::function<void(bool pisco)> bloquePisco;
};

// A rate code with two digits ("7" -> "07"); a text that is not a number stays as it is.
QString formatoCodigo(QStringView codigo);

// Before 201910: the totals and count of the kind being edited (gTipoApendice(0)), the boxes
// of code `tipo`, and the count of every line (box 662). False when the working table could
// not be read: the failure has been shown and the boxes not yet written keep their text.
bool SumaMontos(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos = {});
// From 201910, for the sub-kind being edited (gTipoApendice(1)): Apéndice III totals and count
// for sub-kind 1, the boxes of code `tipo` for the others.
bool SumaMontos_2019(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos = {});

// The boxes of one code from the lines of the kind being edited; nothing for a code without
// a row. Before 201910 also the beer totals, the pisco block and the cigar boxes from
// 201001; from 201910 only for a code of the sub-kind being edited.
bool TotalPorcentaje(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos = {});
bool TotalPorcentaje_2019(DeclarationModel& m, const QString& tipo);

// Deletes the working line (kind, heading, validity date) and re-totals the kind being
// edited for its code (SumaMontos or SumaMontos_2019 by the period). A line that is not
// there deletes nothing and re-totals the kind's counts only. False when a read failed.
bool Eliminar(DeclarationModel& m, int tipo, const QString& sCodPar, const QString& FecVig,
              const AvisosTotales& avisos = {});

} // namespace qx937

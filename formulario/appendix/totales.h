#pragma once

#include "appendixline.h"
#include "concepts.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <span>

// The boxes that the working appendix lines feed after a line was written or deleted: the
// kind's totals and counts and the base, tax and debt-section boxes of the line's rate code.
// Each re-total reads tmpapendices once (on gBase) and writes the declaration model box by box,
// so every write runs that box's rules at once; amounts add up exactly. The kind being
// edited, the period and the code lists come from the program state (G()). A read that fails
// is shown and answers false, and the boxes keep their text.
namespace qx937 {

class DeclarationModel;

// The boxes of one rate code.
struct CasillasTasa {
    const char* codigo;
    const char* otroCodigo; // a second code totalled together with it ("" when none)
    int tipo;               // the kind (from 201910 the sub-kind) whose lines carry the code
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
// of code `tipo`, and the count of every line (box 662).
bool SumaMontos(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos = {});
// From 201910, for the sub-kind being edited (gTipoApendice(1)): Apéndice III totals and count
// for sub-kind 1, the boxes of code `tipo` for the others.
bool SumaMontos_2019(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos = {});

// The boxes of one code from the lines of the kind being edited; nothing for a code without
// a row or of another kind. Before 201910 also the beer totals, the pisco block and the cigar
// boxes from 201001.
bool TotalPorcentaje(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos = {});
bool TotalPorcentaje_2019(DeclarationModel& m, const QString& tipo);

// The totals after a line of the kind being edited was written, followed by the group totals:
// what the line dialogs run once their line is in the working table. frmApendice (every kind
// before 201910, Apéndice III in every period): SumaMontos and CalcularAlvalor; frmApendice_2019
// (a sub-kind 2-10 from 201910): SumaMontos_2019 and CalcularAlvalor_2019.
bool TotalizaApendice(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos = {});

// Deletes the working line `linea`, then re-totals its kind and code with the period's
// SumaMontos or SumaMontos_2019; the group totals are the grid button's. A line that is not
// there deletes nothing and re-totals the kind's counts only; a delete that fails is shown and
// the totals still follow the table as it stands.
bool Eliminar(DeclarationModel& m, const ClaveLinea& linea, const AvisosTotales& avisos = {});

} // namespace qx937

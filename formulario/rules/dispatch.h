#pragma once

#include "formwide.h"

#include <QString>
#include <functional>

// The recalculation that follows every change of a box: one table says which procedures a
// changed box runs, in order, and each procedure writes its result boxes through their text,
// which runs their rows of the table in turn. So one typed amount recomputes its whole chain
// (debt column, gaming tax, total payable) depth-first before the typing's handling ends.
//
// Installed as the declaration model's recalculation hook, it runs only when a write changes
// a box's text (writing the text a box already holds runs nothing, as with the text boxes the
// form was first built on) and never while the form is loading (gCargando). Copies, base
// boxes, totals and the appendix group boxes recompute nothing by themselves; neither do
// boxes 620-624 and 630-634 before 201910. No procedure's result feeds back into its own
// operands, so every chain ends; a re-entry deeper than the table can reach asserts in debug
// builds.
namespace qx937 {

class DeclarationModel;

// What the rules need of the form besides its boxes.
struct EnlaceReglas {
    ImportePago pago;
    // Tells the user something (that a gaming rate is missing for the period).
    std::function<void(const QString&)> avisa;
};

// Installs the box rules as `m`'s recalculation hook. A game whose rate is missing for the
// period is told to the user once per installation.
void instalaRecalculo(DeclarationModel& m, EnlaceReglas enlace);

} // namespace qx937

#pragma once

#include "amendedtabs.h"

#include <QString>
#include <functional>
#include <span>

// Procedures that act on many boxes at once: the total payable, the view-only mode of a sent
// declaration and the clearing of the concepts that an amending declaration leaves alone.
namespace qx937 {

class DeclarationModel;

// The payment-method control's amount (importe), which the save stores as the total to pay.
struct ImportePago {
    std::function<QString()> importe;
    std::function<void(const QString&)> setImporte;
};

// The sum of the 18 payment boxes into the control: empty when all of them are; a negative
// amount subtracts and a negative total shows in parentheses.
void CalcularImporteTotal(const DeclarationModel& m, const ImportePago& pago);

// In a declaration that amends another, empties the boxes of every concept whose check box
// is unmarked (value 0); a marked or greyed concept keeps them. Each emptied box runs its own
// rules. Nothing happens when the declaration amends nothing.
void borrocasrectificatoria(DeclarationModel& m, bool rectifica, const MarcasConcepto& marcas);

// The boxes' share of the view-only mode: every stored box disabled on a light grey
// background, the on-screen copies grey and otherwise as they were.
void DesTodo(DeclarationModel& m);

// The rest of the view-only mode, on the form's controls in this order.
enum class AccionVista {
    Ocultar,
    Deshabilitar,
    DeshabilitarEnGris, // disabled on the view-only grey
    SoloLectura,        // the payment control: habilitado "False"
};
struct ControlVista {
    const char* nombre; // control name, or the name of a control array
    int elementos;      // 0 for a single control; else elements 0 to elementos - 1
    AccionVista accion;
    bool soloAlRecuperar; // only when the form recovers a sent declaration (gRecuperar)
};
std::span<const ControlVista> controlesVistaEnviada();

} // namespace qx937

#include "frm937.h"
#include "frmimprimir.h"
#include "windowfactory.h"

namespace qx937 {

void registerWindows(WindowFactory& factory) {
    // A form whose load failed has said why and is not shown.
    factory.setBuilder(ventana::frm937, [](QWidget* parent) -> QDialog* {
        auto* form = new frm937(parent);
        if (form->Form_Load())
            return form;
        delete form;
        return nullptr;
    });
    factory.setBuilder(ventana::frmImprimir,
                       [](QWidget* parent) -> QDialog* { return new frmImprimir(parent); });
}

} // namespace qx937

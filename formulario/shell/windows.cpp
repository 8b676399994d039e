#include "frmimprimir.h"
#include "windowfactory.h"

namespace qx937 {

void registerWindows(WindowFactory& factory) {
    factory.setBuilder(ventana::frmImprimir,
                       [](QWidget* parent) -> QDialog* { return new frmImprimir(parent); });
}

} // namespace qx937

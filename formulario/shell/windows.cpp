#include "frmacercade.h"
#include "frmbancos.h"
#include "frmimprimir.h"
#include "frmpartidas1.h"
#include "windowfactory.h"

namespace qx937 {

void registerWindows(WindowFactory& factory) {
    factory.setBuilder(ventana::frmImprimir,
                       [](QWidget* parent) -> QDialog* { return new frmImprimir(parent); });
    factory.setBuilder(ventana::frmBancos,
                       [](QWidget* parent) -> QDialog* { return new frmBancos(parent); });
    factory.setBuilder(ventana::frmPartidas1,
                       [](QWidget* parent) -> QDialog* { return new frmPartidas1(parent); });
    factory.setBuilder(ventana::frmAcercade,
                       [](QWidget* parent) -> QDialog* { return new frmAcercade(parent); });
}

} // namespace qx937

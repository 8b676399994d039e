#include "frmabrirenv.h"
#include "frmimprimir.h"
#include "frmmodfor.h"
#include "frmrecuperar.h"
#include "windowfactory.h"

namespace qx937 {

void registerWindows(WindowFactory& factory) {
    factory.setBuilder(ventana::frmImprimir,
                       [](QWidget* parent) -> QDialog* { return new frmImprimir(parent); });
    factory.setBuilder(ventana::frmModFor,
                       [](QWidget* parent) -> QDialog* { return new frmModFor(parent); });
    factory.setBuilder(ventana::frmAbrirEnv,
                       [](QWidget* parent) -> QDialog* { return new frmAbrirEnv(parent); });
    // The recovery works on the row chosen in the sent-declarations dialog that opens it.
    factory.setBuilder(ventana::FrmRecuperar, [](QWidget* parent) -> QDialog* {
        const auto* envios = qobject_cast<frmAbrirEnv*>(parent);
        return new FrmRecuperar(envios ? envios->filaElegida() : EnvioElegido{}, parent);
    });
}

} // namespace qx937

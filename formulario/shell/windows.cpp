#include "frm937.h"
#include "frmabrirenv.h"
#include "frmacercade.h"
#include "frmbancos.h"
#include "frmimprimir.h"
#include "frmmodfor.h"
#include "frmpartidas1.h"
#include "frmrecuperar.h"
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
    factory.setBuilder(ventana::frmBancos,
                       [](QWidget* parent) -> QDialog* { return new frmBancos(parent); });
    factory.setBuilder(ventana::frmPartidas1,
                       [](QWidget* parent) -> QDialog* { return new frmPartidas1(parent); });
    factory.setBuilder(ventana::frmAcercade,
                       [](QWidget* parent) -> QDialog* { return new frmAcercade(parent); });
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

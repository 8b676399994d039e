#include "dialogos.h"
#include "frm937.h"
#include "frmabrirenv.h"
#include "frmacercade.h"
#include "frmapendice.h"
#include "frmapendice2019.h"
#include "frmbancos.h"
#include "frmimprimir.h"
#include "frmmodfor.h"
#include "frmpartidas1.h"
#include "frmrecuperar.h"
#include "windowfactory.h"

namespace qx937 {

namespace {

// A window that needs nothing but its parent.
template <class Ventana> WindowFactory::Builder nueva() {
    return [](QWidget* parent) -> QDialog* { return new Ventana(parent); };
}

} // namespace

void registerWindows(WindowFactory& factory) {
    // A form whose load failed has said why and is not shown.
    factory.setBuilder(ventana::frm937, [](QWidget* parent) -> QDialog* {
        auto* form = new frm937(parent);
        // The appendix-line dialogs open over the form through this factory too.
        form->setAbreVentana([](const QString& nombre, QWidget* padre) {
            WindowFactory::instance().showModal(nombre, padre);
        });
        if (form->Form_Load())
            return form;
        delete form;
        return nullptr;
    });
    factory.setBuilder(ventana::frmImprimir, nueva<frmImprimir>());
    factory.setBuilder(ventana::frmApendice, nueva<frmApendice>());
    // A load that refused (a period before 201910, a failed read) has said why.
    factory.setBuilder(ventana::frmApendice_2019, [](QWidget* parent) -> QDialog* {
        auto* dialogo = new frmApendice_2019(parent);
        if (dialogo->Form_Load())
            return dialogo;
        delete dialogo;
        return nullptr;
    });
    factory.setBuilder(ventana::frmBancos, nueva<frmBancos>());
    factory.setBuilder(ventana::frmPartidas1, nueva<frmPartidas1>());
    factory.setBuilder(ventana::frmAcercade, nueva<frmAcercade>());
    factory.setBuilder(ventana::frmModFor, nueva<frmModFor>());
    factory.setBuilder(ventana::frmAbrirEnv, nueva<frmAbrirEnv>());
    // The recovery works on the row chosen in the sent-declarations dialog that opens it.
    factory.setBuilder(ventana::FrmRecuperar, [](QWidget* parent) -> QDialog* {
        const auto* envios = qobject_cast<frmAbrirEnv*>(parent);
        return new FrmRecuperar(envios ? envios->filaElegida() : EnvioElegido{}, parent);
    });
}

} // namespace qx937

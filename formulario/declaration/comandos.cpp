// The commands at the foot of the form and the order-number boxes of a sent declaration.
#include "checkcodes.h"
#include "eventoscontrol.h"
#include "frm937.h"
#include "messages.h"
#include "periodos.h"
#include "programstate.h"
#include "utilitarios.h"

#include <QLineEdit>

namespace qx937 {

// Index 0 validates, 1 saves and 2 closes. Validating and saving both need the component's
// permission and ValidaSemana, and a save uses GrabarForm for periods before 201910 and
// GrabarForm_2019 from then on.
void frm937::cmdGeneral_Click(int index) {
    ProgramState& g = G();
    auto puedeOperar = [&] { return componente().PermiteOperar() && ValidaSemana(); };
    auto graba = [&] {
        if (!puedeOperar())
            return false;
        return g.gPeriodo < periodo::k201910 ? GrabarForm() : GrabarForm_2019();
    };
    switch (index) {
    case 0:
        if (puedeOperar())
            ValidaTodo(ModoValidacion::Lista);
        break;
    case 1:
        graba();
        break;
    case 2:
        // A sent declaration lets only its order number change: when it changed and the user
        // agrees, the eight-character order and its check digit are validated before GrabarForm
        // writes them; answering No closes without saving.
        if (g.gEnviada) {
            if (g.gCambioOrden) {
                const int r = qx::MsgBox(
                    QStringLiteral(" El número de orden ha cambiado. ¿Desea guardar los cambios?"),
                    qx::mb::YesNo | qx::mb::Question, kCaption);
                if (r == qx::mb::Yes) {
                    const QString orden = texto(QStringLiteral("txtOrden"))->text();
                    if (orden.length() != 8) {
                        qx::MsgBox(QStringLiteral("El número de orden es incorrecto"),
                                   qx::mb::Critical, kCaption);
                        return;
                    }
                    if (!qxcheck::ValidaVerificacion(
                            g.gNroControl, orden, texto(QStringLiteral("txtverifica"))->text())) {
                        qx::MsgBox(QStringLiteral("Digito verificador incorrecto"),
                                   qx::mb::Critical, kCaption);
                        return;
                    }
                    // The form stays open when the registration could not be written.
                    if (GrabarForm())
                        reject();
                    return;
                }
            }
            reject();
            return;
        }
        // An unsent, modified form asks first: Cancel keeps it open, Yes sets bCerrarAlGrabar so
        // that the save itself closes the form, and No closes without saving.
        if (modelo_.bModificado()) {
            const int r = qx::MsgBox(
                QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?"),
                qx::mb::YesNoCancel | qx::mb::Question, kCaption);
            if (r == qx::mb::Cancel)
                return;
            if (r == qx::mb::Yes) {
                modelo_.formulario().bCerrarAlGrabar = true;
                // A completed save closes the form; a stopped one leaves it open.
                graba();
                return;
            }
        }
        reject();
        break;
    default:
        break;
    }
}

void frm937::conectaOrden() {
    EventosControl::instala(texto(QStringLiteral("txtOrden")),
                            [this](int& k) { txtOrden_KeyPress(k); }, {});
    EventosControl::instala(texto(QStringLiteral("txtverifica")),
                            [this](int& k) { txtverifica_KeyPress(k); }, {});
}

namespace {
bool digitoOBorrado(int k) {
    // 8 is backspace; any other key is swallowed when the caller's KeyAscii is set to 0.
    return k == 8 || (k >= '0' && k <= '9');
}
} // namespace

void frm937::txtOrden_KeyPress(int& KeyAscii) {
    // Any key, even one rejected below, marks the order as changed, so closing a sent declaration
    // then asks whether to save.
    G().gCambioOrden = true;
    // Enter (13) moves focus to the check-digit box instead of being typed.
    if (KeyAscii == 13) {
        texto(QStringLiteral("txtverifica"))->setFocus();
        KeyAscii = 0;
    } else if (!digitoOBorrado(KeyAscii)) {
        KeyAscii = 0;
    }
}

void frm937::txtverifica_KeyPress(int& KeyAscii) {
    if (!digitoOBorrado(KeyAscii))
        KeyAscii = 0;
}

} // namespace qx937

// Handlers and procedures of the form that later work fills in: the appendix re-totals and the
// saves. Each is wired where the form calls it and does nothing yet beyond what is written
// here.
#include "frm937.h"
#include "messages.h"
#include "periodos.h"
#include "programstate.h"
#include "utilitarios.h"

#include <QLineEdit>

namespace qx937 {

// Appendix re-totals.
void frm937::ActualizaReg_2019() {}

void frm937::GrabarForm() {}
void frm937::GrabarForm_2019() {}

// The commands: Validar and Grabar act once the key may be used; Salir offers to save a
// changed declaration.
void frm937::cmdGeneral_Click(int index) {
    ProgramState& g = G();
    const bool desde2019 = !(g.gPeriodo < periodo::k201910);
    auto graba = [&] {
        if (!componente().PermiteOperar() || !ValidaSemana())
            return;
        if (desde2019) {
            if (GrabarGrilla_2019())
                GrabarForm_2019();
        } else if (GrabarGrilla()) {
            GrabarForm();
        }
    };
    switch (index) {
    case 0:
        if (componente().PermiteOperar() && ValidaSemana())
            ValidaTodo(ModoValidacion::Lista);
        break;
    case 1:
        graba();
        break;
    case 2:
        if (modelo_.bModificado()) {
            const int r = qx::MsgBox(
                QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?"),
                qx::mb::YesNoCancel | qx::mb::Question, kCaption);
            if (r == qx::mb::Cancel)
                return;
            if (r == qx::mb::Yes) {
                modelo_.formulario().bCerrarAlGrabar = true;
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

} // namespace qx937

// The box rules over the form: the recalculation installed on the model with the payment
// control it totals into, and the procedures that act on many boxes at once.
#include "dispatch.h"
#include "formadepago.h"
#include "formdesign.h"
#include "formwide.h"
#include "frm937.h"
#include "grouptotals.h"
#include "messages.h"
#include "programstate.h"

#include <QRadioButton>

namespace qx937 {

namespace {

// The closures keep the control's pointer, so they work only while the payment control exists.
ImportePago importeDe(qx::FormaDePagoKVR* pago) {
    return {[pago] { return pago->importe(); }, [pago](const QString& v) { pago->setImporte(v); }};
}

} // namespace

// The recalculation totals into the payment control's amount. It reports each message as an
// exclamation box with the form's caption.
void frm937::instalaReglas() {
    instalaRecalculo(modelo_, {importeDe(FormaDePagoKVR1()), [](const QString& texto) {
                                   qx::MsgBox(texto, qx::mb::Exclamation, kCaption);
                               }});
}

void frm937::CalcularAlvalor() {
    qx937::CalcularAlvalor(modelo_);
}

void frm937::CalcularAlvalor_2019() {
    qx937::CalcularAlvalor_2019(modelo_);
}

void frm937::CalcularImporteTotal() {
    qx937::CalcularImporteTotal(modelo_, importeDe(FormaDePagoKVR1()));
}

// The same amendment flag as EstadoDeuda: true unless the first option is selected.
void frm937::borrocasrectificatoria() {
    qx937::borrocasrectificatoria(modelo_, !optRectifica(0)->isChecked(), valoresConcepto());
}

// The model is disabled first, then the listed controls. Entries marked soloAlRecuperar apply only
// when gRecuperar is set. With zero elements an entry names one control; otherwise it names
// elements 0 to elementos-1. Names that match no control are skipped.
void frm937::DesTodo() {
    qx937::DesTodo(modelo_);
    const bool recupera = G().gRecuperar;
    const auto aplica = [this](const QString& nombre, AccionVista accion) {
        QWidget* w = control<QWidget>(nombre);
        if (!w)
            return;
        switch (accion) {
        case AccionVista::Ocultar:
            w->hide();
            break;
        case AccionVista::Deshabilitar:
            w->setEnabled(false);
            break;
        case AccionVista::DeshabilitarEnGris:
            w->setEnabled(false);
            ponFondo(w, FondoCasilla::Gris);
            break;
        case AccionVista::SoloLectura:
            // Only the payment control responds to this action; any other widget is left as it is.
            if (auto* pago = qobject_cast<qx::FormaDePagoKVR*>(w))
                pago->setHabilitado(QStringLiteral("False"));
            break;
        }
    };
    for (const ControlVista& c : controlesVistaEnviada()) {
        if (c.soloAlRecuperar && !recupera)
            continue;
        const QString nombre = QString::fromLatin1(c.nombre);
        if (c.elementos == 0)
            aplica(nombre, c.accion);
        for (int i = 0; i < c.elementos; ++i)
            aplica(disenio::indice(nombre, i), c.accion);
    }
}

} // namespace qx937

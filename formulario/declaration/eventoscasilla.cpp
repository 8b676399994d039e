// Editing a box: a plain whole number while it has the focus, its display text once the focus
// has left; the key filter; and the balance question of a compensation box.
#include "edicioncasilla.h"
#include "eventoscontrol.h"
#include "formutils.h"
#include "frm937.h"
#include "messages.h"
#include "nopastelineedit.h"
#include "programstate.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace qx937 {

namespace {

const QString kPreguntaSaldo = QStringLiteral(
    "Usted ya tiene un saldo a favor ¿esta seguro de consignar información en esta casilla?");

} // namespace

void frm937::conectaEdicion(int casilla, qx::NoPasteLineEdit* edit) {
    // What a box may hold, whatever the user does in it: amounts, plain or displayed.
    static const QRegularExpression kTextoCasilla(QStringLiteral("[0-9,() -]*"));
    edit->setValidator(new QRegularExpressionValidator(kTextoCasilla, edit));
    EventosControl::instala(
        edit, [this, casilla](int& k) { txtvalor_KeyPress(casilla, k); },
        [this, casilla] { txtvalor_LostFocus(casilla); },
        [this, casilla] { txtvalor_GotFocus(casilla); });
}

bool frm937::VerValor(int Indice) const {
    return sinCompensacion(modelo_, Indice);
}

void frm937::txtvalor_GotFocus(int Index) {
    const EstadoCasilla* e = modelo_.estado(Index);
    if (!e)
        return;
    if (e->bloqueada) {
        sstab1()->setFocus();
        return;
    }
    // Still the same entry (the focus came back without leaving the form): nothing again,
    // so the balance question is asked once.
    if (edicion_.casilla == Index)
        return;
    if (Index != kCasillaLargoFijo)
        modelo_.setMaxLength(Index, kLargoEdicion);
    const ClaseEdicion clase = claseEdicion(Index);
    edicion_ = {Index, e->texto, textoDeEdicion(clase, e->texto), false};
    modelo_.setText(Index, edicion_.edicion);
    if (QLineEdit* w = txtvalor(Index); w && w->hasFocus())
        w->selectAll();

    if (clase != ClaseEdicion::Compensacion || !VerValor(Index))
        return;
    const int r = qx::MsgBox(kPreguntaSaldo,
                             qx::mb::YesNo | qx::mb::Question | qx::mb::DefaultButton2, kCaption);
    if (r != qx::mb::Yes)
        EnviaTab(QStringLiteral("TAB"), txtvalor(Index));
}

void frm937::txtvalor_KeyPress(int Index, int& KeyAscii) {
    const EstadoCasilla* e = modelo_.estado(Index);
    if (!e || e->bloqueada)
        return;
    if (FiltraTecla(KeyAscii, 0) && edicion_.casilla == Index)
        edicion_.tecleo = true;
    modelo_.setModificado(true);
}

void frm937::txtvalor_LostFocus(int Index) {
    const EdicionCasilla entrada = edicion_.casilla == Index ? edicion_ : EdicionCasilla{};
    if (edicion_.casilla == Index)
        edicion_ = {};
    const EstadoCasilla* e = modelo_.estado(Index);
    if (!e || e->bloqueada)
        return;
    // Left without typing: the box shows again what it showed, so a value is never lost or
    // turned by merely passing through (a zero emptied on entry, a credit losing its sign).
    const bool intacta = entrada.casilla == Index && !entrada.tecleo && e->texto == entrada.edicion;
    if (intacta)
        modelo_.setText(Index, entrada.mostrado);

    if (!e->habilitada) {
        modelo_.setMaxLength(Index, kLargoDeshabilitada);
        if (G().gEnviada || intacta)
            return;
        modelo_.setText(Index, textoDeshabilitada(e->texto));
        return;
    }
    const ClaseEdicion clase = claseEdicion(Index);
    modelo_.setMaxLength(Index,
                         clase == ClaseEdicion::General ? kLargoMostradoGeneral : kLargoMostrado);
    if (!intacta)
        modelo_.setText(Index, textoMostrado(clase, e->texto));
}

} // namespace qx937

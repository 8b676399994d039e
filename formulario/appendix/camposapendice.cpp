/*
 * Builds the entry fields shared by the two appendix-line dialogs and wires their key filters,
 * leaving and entering handlers, and change handlers. EventosControl::instala gives each field a
 * key handler that may rewrite or zero the key code, then a handler for leaving and, for the
 * amount fields, one for entering. Those amount fields switch between the plain number under a
 * short typing limit while focused and a masked display under a longer limit once left. Every
 * textChanged goes through cambia, which first reports to the dialog through EnlaceCampos::cambio
 * and then reruns or empties the tax according to that dialog's DiferenciaDialogo. The free
 * functions at the end hold the placing, list-key and button logic both dialogs share.
 */
#include "camposapendice.h"

#include "decimal.h"
#include "editorlinea.h"
#include "eventoscontrol.h"
#include "formdesign.h"
#include "formutils.h"
#include "messages.h"
#include "nopastelineedit.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>

namespace qx937 {

namespace {

constexpr int kEnter = 13;
constexpr int kRetroceso = 8;
constexpr int kPunto = '.';
// The component's flags for "decimal point allowed" and not.
constexpr int kConDecimal = -1;
constexpr int kSinDecimal = 0;

// Typing limits while a field has the focus and once it has left it.
constexpr int kLargoAfectaEdicion = 12;
// The longer display limits leave room for the separators: 12 typed digits become 999,999,999,999,
// which is 15 characters. A price of 12 digits, a point and 2 decimals is 15 typed and 18 shown.
constexpr int kLargoAfectaMostrado = 15;
constexpr int kLargoPreVenEdicion = 15;
constexpr int kLargoPreVenMostrado = 18;
constexpr int kLargoApoUni = 7;
constexpr int kLargoPartida = 12;
// The whole part of the price takes at most this many digits.
constexpr int kEnterosPreVen = 12;

// True when the text, with commas removed, parses as a number; an empty or blank text never counts
// as one.
bool numerico(const QLineEdit* t) {
    return numeroDeCaja(t->text()).has_value();
}

bool conPunto(const QLineEdit* t) {
    return t->text().contains(QLatin1Char('.'));
}

// A second decimal point is dropped.
bool segundoPunto(int& tecla, const QLineEdit* t) {
    // Only a point typed while the text already holds one is zeroed. Returning true tells the
    // caller the key is used up and FiltraTecla must not see it.
    if (tecla != kPunto || !conPunto(t))
        return false;
    tecla = 0;
    return true;
}

// The display text of a field; an empty text, or one that is no number, stays as it is.
QString formatea(const QString& texto, QStringView mascara) {
    const auto n = numeroDeCaja(texto);
    return n ? qx::formatMask(*n, mascara) : texto;
}

// Writing only a different text avoids a textChanged, and with it a tax rerun, for a field that
// already shows that value.
void ponTexto(QLineEdit* t, const QString& texto) {
    if (t->text() != texto)
        t->setText(texto);
}

// Enter moves on like TAB before anything else, and goes no further.
bool enter(int& tecla) {
    if (tecla != kEnter)
        return false;
    EnviaTab(QStringLiteral("TAB"));
    tecla = 0;
    return true;
}

// Entering an amount field: its limit for typing, the plain number, all of it selected.
void entraMonto(qx::NoPasteLineEdit* t, int largo) {
    // The editing limit is set before the text is replaced by QuitaComas's result. The whole text
    // is selected only when the field really holds the focus.
    t->setTypingLimit(largo);
    QString texto = t->text();
    ponTexto(t, QuitaComas(texto));
    if (t->hasFocus())
        t->selectAll();
}

qx::NoPasteLineEdit* campo(QWidget* dialogo, const char* nombre, int largo) {
    // The dialog owns the field as its parent. The fields built with 0 are those the header
    // describes as starting without a typing limit.
    auto* t = new qx::NoPasteLineEdit(dialogo);
    t->setObjectName(QLatin1String(nombre));
    t->setTypingLimit(largo);
    // A value shown but not to be changed still reads like a view-only box of the declaration.
    TextoLegible(t);
    return t;
}

QLabel* etiquetaTributo(QWidget* dialogo) {
    auto* l = new QLabel(dialogo);
    l->setObjectName(QStringLiteral("lblTributo"));
    l->setFrameShape(QFrame::Box);
    return l;
}

} // namespace

// Linear search of kDiferencias. A type not in the table gets the first entry, the frmApendice
// one.
const DiferenciaDialogo& diferencias(DialogoLinea dialogo) {
    for (const DiferenciaDialogo& d : kDiferencias)
        if (d.dialogo == dialogo)
            return d;
    return kDiferencias[0];
}

CamposApendice::CamposApendice(QWidget* dialogo, DialogoLinea tipo, EnlaceCampos enlace)
    : QObject(dialogo)
    , txtAfecta(campo(dialogo, "txtAfecta", 0))
    , txtApoUni(campo(dialogo, "txtApoUni", kLargoApoUni))
    , txtPartida(campo(dialogo, "txtPartida", kLargoPartida))
    , txtPreVen(campo(dialogo, "txtPreVen", kLargoPreVenEdicion))
    , txtFactor(campo(dialogo, "txtFactor", 0))
    , lblTributo(etiquetaTributo(dialogo))
    , diferencia_(diferencias(tipo))
    , enlace_(std::move(enlace)) {
    // First state: txtApoUni cannot be typed into until the dialog unlocks it, and txtPartida,
    // txtPreVen and txtFactor stay hidden. txtFactor is also disabled and read-only, so only code
    // writes it.
    bloquea(txtApoUni, true);
    txtPartida->hide();
    txtPreVen->hide();
    txtFactor->hide();
    txtFactor->setEnabled(false);
    bloquea(txtFactor, true);

    EventosControl::instala(
        txtAfecta, [this](int& k) { teclaAfecta(k); },
        [this] {
            txtAfecta->setTypingLimit(kLargoAfectaMostrado);
            // The mask depends on the heading chosen at the moment of leaving: only the three
            // headings partidaConDecimales accepts get the decimal mask.
            const bool decimales = partidaConDecimales(enlace_.partida());
            ponTexto(txtAfecta, formatea(txtAfecta->text(),
                                         decimales ? u"##,###,###,##0.#0" : u"##,###,###,##0"));
        },
        [this] { entraMonto(txtAfecta, kLargoAfectaEdicion); });
    EventosControl::instala(
        txtApoUni, [this](int& k) { teclaApoUni(k); },
        [this] {
            // The amount per unit is reformatted on leaving only when the heading is typed by
            // hand.
            if (enlace_.partidaManual())
                ponTexto(txtApoUni, formatea(txtApoUni->text(), u"#0.0"));
        },
        [this] {
            // Passed over unless the heading lets the user type its amount.
            if (!enlace_.rango() && !enlace_.partidaManual())
                EnviaTab(QStringLiteral("TAB"));
        });
    EventosControl::instala(
        txtPartida, [this](int& k) { teclaPartida(k); },
        [this] {
            // However the user leaves the typed heading, its amount comes next; a box that
            // code has just hidden was not left by the user.
            QWidget* ventana = txtApoUni->window();
            if (txtPartida->isVisibleTo(ventana) && txtApoUni->isEnabled() &&
                txtApoUni->isVisibleTo(ventana))
                txtApoUni->setFocus(Qt::OtherFocusReason);
        });
    EventosControl::instala(
        txtPreVen, [this](int& k) { teclaPreVen(k); },
        [this] {
            txtPreVen->setTypingLimit(kLargoPreVenMostrado);
            ponTexto(txtPreVen, formatea(txtPreVen->text(), u"###,###,###,##0.#0"));
        },
        [this] { entraMonto(txtPreVen, kLargoPreVenEdicion); });

    // Every field, txtPartida included, reports its changes through cambio, but cambia reruns the
    // tax only for the operand fields.
    for (Campo c : {Campo::Afecta, Campo::ApoUni, Campo::Partida, Campo::PreVen, Campo::Factor})
        connect(texto(c), &QLineEdit::textChanged, this, [this, c] { cambia(c); });
}

void CamposApendice::teclaAfecta(int& tecla) {
    // Any key, even one that is then dropped, marks the line changed, and this happens before
    // Enter is handled.
    enlace_.marcaCambios();
    if (enter(tecla))
        return;
    const bool decimales = partidaConDecimales(enlace_.partida());
    // A second point is caught here only for the decimal headings. Otherwise FiltraTecla gets the
    // no-decimal flag and decides on the point itself.
    if (decimales && segundoPunto(tecla, txtAfecta))
        return;
    FiltraTecla(tecla, decimales ? kConDecimal : kSinDecimal);
}

void CamposApendice::teclaApoUni(int& tecla) {
    if (!segundoPunto(tecla, txtApoUni))
        FiltraTecla(tecla, kConDecimal);
}

void CamposApendice::teclaPreVen(int& tecla) {
    if (segundoPunto(tecla, txtPreVen))
        return;
    // Twelve digits fill the whole part: only the point, Backspace or Enter may follow.
    if (txtPreVen->text().size() == kEnterosPreVen && !conPunto(txtPreVen) && tecla != kPunto &&
        tecla != kRetroceso && tecla != kEnter) {
        tecla = 0;
        return;
    }
    FiltraTecla(tecla, kConDecimal);
}

void CamposApendice::teclaPartida(int& tecla) {
    // Enter moves on whatever the component says of it
    if (enter(tecla))
        return;
    FiltraTecla(tecla, kSinDecimal);
}

// Campo::Factor, and any value outside the enum, falls through to txtFactor.
QLineEdit* CamposApendice::texto(Campo c) const {
    switch (c) {
    case Campo::Afecta:
        return txtAfecta;
    case Campo::ApoUni:
        return txtApoUni;
    case Campo::Partida:
        return txtPartida;
    case Campo::PreVen:
        return txtPreVen;
    case Campo::Factor:
        break;
    }
    return txtFactor;
}

void CamposApendice::cambia(Campo c) {
    // cambio runs first, so the dialog can store the new text before its tax routines read it.
    if (enlace_.cambio)
        enlace_.cambio(c, texto(c)->text());
    switch (c) {
    case Campo::Afecta:
        // If Afecta is no number, the tax is emptied. If ApoUni is no number, the last tax stays
        // shown.
        if (numerico(txtAfecta) && numerico(txtApoUni))
            enlace_.CalTributo();
        else
            enlace_.vaciaTributo();
        break;
    case Campo::ApoUni:
        if (numerico(txtAfecta) && numerico(txtApoUni))
            enlace_.CalTributo();
        break;
    case Campo::PreVen:
        // When the price or factor is no number, frmApendice keeps the tax shown and
        // frmApendice_2019 empties it, as kDiferencias sets.
        if (numerico(txtPreVen) && numerico(txtFactor))
            enlace_.CalTributoPreVen();
        else if (diferencia_.preVenVaciaTributo)
            enlace_.vaciaTributo();
        break;
    case Campo::Factor:
        if (diferencia_.factorRecalcula && numerico(txtPreVen) && numerico(txtFactor))
            enlace_.CalTributoPreVen();
        break;
    case Campo::Partida:
        break;
    }
}

void CamposApendice::ordenTab(QWidget* lista, QWidget* aceptar, QWidget* salir, bool preVenAntes) {
    // setTabOrder is chained pairwise, each widget after the one before it. txtFactor follows
    // Salir, and txtPreVen is last unless preVenAntes moves it before txtAfecta.
    QList<QWidget*> orden{lista, txtPartida, txtApoUni};
    if (preVenAntes)
        orden << txtPreVen << txtAfecta << aceptar << salir << txtFactor;
    else
        orden << txtAfecta << aceptar << salir << txtFactor << txtPreVen;
    for (qsizetype i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
}

bool anotaCampo(EstadoLinea& e, Campo campo, const QString& texto) {
    QString* valor = nullptr;
    switch (campo) {
    case Campo::Afecta:
        valor = &e.afecta;
        break;
    case Campo::ApoUni:
        valor = &e.apoUni;
        break;
    case Campo::PreVen:
        valor = &e.preVen;
        break;
    case Campo::Factor:
        valor = &e.factor;
        break;
    case Campo::Partida:
        // txtPartida has no slot in EstadoLinea, so it returns before valor is used.
        return false;
    }
    *valor = texto;
    return true;
}

void CamposApendice::muestra(const EstadoLinea& e) {
    ponTexto(txtAfecta, e.afecta);
    ponTexto(txtApoUni, e.apoUni);
    ponTexto(txtFactor, e.factor);
    ponTexto(txtPreVen, e.preVen);
    lblTributo->setText(e.tributo);
}

void CamposApendice::bloquea(QLineEdit* campo, bool bloqueado) {
    // Read-only rather than disabled, so the text stays readable. The background takes the
    // application's button colour when locked and plain white otherwise.
    campo->setReadOnly(bloqueado);
    QPalette p = campo->palette();
    p.setColor(QPalette::Base,
               bloqueado ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white));
    campo->setPalette(p);
}

void colocaControles(QWidget* dialogo, std::span<const LugarControl> lugares) {
    for (const LugarControl& l : lugares) {
        auto* w = dialogo->findChild<QWidget*>(QLatin1String(l.nombre));
        if (!w)
            continue;
        // The control is reparented before setGeometry, so its place is taken in the frame's
        // coordinates.
        if (l.marco)
            w->setParent(dialogo->findChild<QWidget*>(QLatin1String(l.marco)));
        w->setGeometry(disenio::px(l.left), disenio::px(l.top), disenio::px(l.width),
                       disenio::px(l.height));
    }
}

bool teclaLista(const QEvent* evento, bool& saltaFoco, bool& sinTeclado, bool& modificada) {
    if (evento->type() != QEvent::KeyPress)
        return false;
    // TAB moves the focus and never reaches the list's handlers.
    const int k = static_cast<const QKeyEvent*>(evento)->key();
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab)
        return false;
    saltaFoco = false;
    sinTeclado = false;
    const int tecla = EventosControl::codigoTecla(evento);
    // codigoTecla gives 0 for keys it does not map. Such keys still clear both flags, but they do
    // not mark the line changed.
    if (tecla == 0)
        return false;
    modificada = true;
    // Any mapped key other than Enter is left for the list to handle.
    if (tecla != kEnter)
        return false;
    saltaFoco = true;
    EnviaTab(QStringLiteral("TAB"));
    return true;
}

bool botonApendice(QDialog* dialogo, int index, bool modificada,
                   const std::function<void()>& aceptar) {
    // Aceptar never asks, and Salir on an unchanged line closes at once. Yes turns Salir into
    // Aceptar, and No closes without saving.
    if (index != 0 && modificada) {
        const int r = qx::MsgBox(
            QString::fromUtf8("¿La información ha sido modificada, desea guardar los cambios?"),
            qx::mb::YesNoCancel | qx::mb::Question, dialogo->windowTitle());
        if (r == qx::mb::Cancel)
            return false;
        if (r == qx::mb::Yes)
            index = 0;
    }
    if (index == 0) {
        // Saving returns false: true is kept for the case where the dialog closed without saving.
        aceptar();
        return false;
    }
    // done(Rejected) ends the dialog's exec with Rejected.
    dialogo->done(QDialog::Rejected);
    return true;
}

} // namespace qx937

#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <span>

class QDialog;
class QEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace qx {
class NoPasteLineEdit;
}

// The entry fields under the heading list of both appendix-line dialogs (frmApendice and
// frmApendice_2019) and their tax label, built once for both:
// - keys: digits and Backspace; a decimal point where the field takes one, never twice; Enter
//   moves on like TAB; any other key is dropped without a sound;
// - txtAfecta and txtPreVen show the plain number while they have the focus (typed up to 12
//   and 15 characters) and their display text with thousands separators once left;
// - nothing can be pasted into any of them (qx::NoPasteLineEdit);
// - every change of an operand, typed or written by code, reruns the tax of the line.
// Each dialog builds one CamposApendice, places its widgets and answers through EnlaceCampos.
namespace qx937 {

struct EstadoLinea;

enum class DialogoLinea { Apendice, Apendice2019 };

// Where the two dialogs' fields differ; in everything else they are the same.
struct DiferenciaDialogo {
    DialogoLinea dialogo;
    // txtPreVen changed while it or txtFactor is not a number: the tax shown is emptied (when
    // false it stays).
    bool preVenVaciaTributo;
    // A change of txtFactor runs CalTributoPreVen when both are numbers (when false the factor
    // is only ever written by the heading choice and its change starts nothing).
    bool factorRecalcula;
};
inline constexpr DiferenciaDialogo kDiferencias[] = {
    {DialogoLinea::Apendice, false, false},
    {DialogoLinea::Apendice2019, true, true},
};
const DiferenciaDialogo& diferencias(DialogoLinea dialogo);

enum class Campo { Afecta, ApoUni, Partida, PreVen, Factor };

// What the fields ask of their dialog. Every member but `cambio` must be set.
struct EnlaceCampos {
    // The chosen heading: the first 12 characters of the selected item, empty with none.
    std::function<QString()> partida;
    // bRango: the heading's amount is typed within a range.
    std::function<bool()> rango;
    // bPartidaManual: the heading and its amount are typed.
    std::function<bool()> partidaManual;
    // A key was pressed in txtAfecta (the dialog's flag for Salir's question).
    std::function<void()> marcaCambios;
    // A field's text changed, typed or written by code; runs before the tax follows it.
    std::function<void(Campo, const QString&)> cambio;
    // The dialog's tax routines, and emptying the tax shown.
    std::function<void()> CalTributo;
    std::function<void()> CalTributoPreVen;
    std::function<void()> vaciaTributo;
};

// Keeps a field's text as the editor's value of it; false for txtPartida, whose typed heading
// only frmApendice's editor keeps.
bool anotaCampo(EstadoLinea& e, Campo campo, const QString& texto);

class CamposApendice : public QObject {
public:
    // Builds the fields as children of `dialogo`, in their first state: txtAfecta shown
    // without a typing limit; txtApoUni locked (7); txtPartida hidden (12); txtPreVen hidden
    // (15); txtFactor hidden, disabled and locked. The dialog places them.
    CamposApendice(QWidget* dialogo, DialogoLinea tipo, EnlaceCampos enlace);

    qx::NoPasteLineEdit* const txtAfecta;
    qx::NoPasteLineEdit* const txtApoUni;
    qx::NoPasteLineEdit* const txtPartida;
    qx::NoPasteLineEdit* const txtPreVen;
    qx::NoPasteLineEdit* const txtFactor;
    QLabel* const lblTributo;

    // The dialogs' tab order: the list, txtPartida, txtApoUni, txtAfecta, the two buttons,
    // txtFactor, txtPreVen; with `preVenAntes` txtPreVen comes before txtAfecta instead.
    void ordenTab(QWidget* lista, QWidget* aceptar, QWidget* salir, bool preVenAntes = false);

    // Shows the editor's values in the fields and the tax label; a field that already shows
    // its value is left alone, so that no change event runs for it.
    void muestra(const EstadoLinea& e);

    // A locked field cannot be typed into and shows the button-face background; an unlocked
    // one is white.
    static void bloquea(QLineEdit* campo, bool bloqueado);

private:
    void teclaAfecta(int& tecla);
    void teclaApoUni(int& tecla);
    void teclaPreVen(int& tecla);
    void teclaPartida(int& tecla);
    void cambia(Campo campo);
    QLineEdit* texto(Campo campo) const;

    const DiferenciaDialogo& diferencia_;
    EnlaceCampos enlace_;
};

// What both line dialogs do alike besides their fields.

// Where a control of a line dialog stands, in design twips. `marco` names the frame it is
// moved into (null: it stays where it was built); inside a frame the place is the frame's.
struct LugarControl {
    const char* nombre;
    const char* marco;
    int left, top, width, height;
};
// Places the named controls of `dialogo`, found at any depth; a name not found is passed by.
void colocaControles(QWidget* dialogo, std::span<const LugarControl> lugares);

// A key in the heading list, seen before the list acts on it so that a pick it makes sees the
// flags: any key but TAB clears `saltaFoco` and `sinTeclado`; a typed key marks the line
// changed; Enter then sets `saltaFoco` and moves the focus on. True when the key is used up.
bool teclaLista(const QEvent* evento, bool& saltaFoco, bool& sinTeclado, bool& modificada);

// The dialog's buttons: Aceptar (index 0) runs `aceptar`; Salir asks first whether to save a
// changed line (Yes runs `aceptar`, Cancel stays). True when the dialog closed unsaved.
bool botonApendice(QDialog* dialogo, int index, bool modificada,
                   const std::function<void()>& aceptar);

} // namespace qx937

#pragma once

#include <QFont>
#include <QString>

class QWidget;
class QComboBox;
class QDialog;

namespace qx {
class BarradeEstadoKVR;
}

namespace qx937 {

// The main window's status bar, found among the top-level windows; null when there is none.
qx::BarradeEstadoKVR* BarraPrincipal();

// Enter moves on: with "TAB" (exactly) the focus goes to the next control once the
// current event is done. Any other key name does nothing. With `desde`, the control the TAB
// leaves: when its window does not have the input (a message box has just closed), the TAB
// waits until it has it again, and moves on only if the focus is back on `desde`.
void EnviaTab(const QString& keyName, QWidget* desde = nullptr);

// The key filter of a number field (decimal: the component's flag, -1 when a point may be
// typed): a key the component refuses is dropped (set to 0), and a refused Enter moves on
// like TAB. False when the key was refused.
bool FiltraTecla(int& tecla, int decimal);

// Puts `form` at half the difference of the two windows' sizes, kept wholly on the screen.
void CentraForm(QWidget* frame, QWidget* form);

// A dialog of fixed size (in twips) with a title bar only: no minimise, maximise or close
// box. `nombre` is its control name.
void dialogoFijo(QDialog* dialog, const QString& nombre, const QString& titulo, int anchoTwips,
                 int altoTwips);

// Restores the window to normal, then sizes and places it, kept wholly on the screen; twips.
void UbicaForm(QWidget* form, int left, int top, int height, int width);

// Places a control inside its parent at a rectangle given in twips.
void ubicaEnTwips(QWidget* w, int left, int top, int width, int height);

// Removes every comma; the text before each comma is put in upper case.
QString QuitaComas(QString& text);

// Average character width of the form's font, in pixels.
int AnchoCaracter(QWidget* form);

// Drop-down width for the longest item (never below zero).
void AjustaCombo(QWidget* form, QComboBox* combo);

// Drop-down width for `length` characters.
void AnchoCombo(QWidget* form, QComboBox* combo, int length);

// The fixed-pitch "Courier New" of lists whose items are columns of characters, so that the
// columns line up; "Liberation Mono" (same widths) stands in for it where it is missing.
QFont FuenteFija(qreal puntos = 8.25);

// A disabled text box keeps its background but draws its text dark enough to read: about 7:1
// against the light grey (RGB 192) of a view-only box.
void TextoLegible(QWidget* w);

// While alive, the wait pointer shows.
class Reloj {
public:
    Reloj();
    ~Reloj();
    Reloj(const Reloj&) = delete;
    Reloj& operator=(const Reloj&) = delete;
};

// Tells the user that the window asked for is not in this version of the program.
void AvisaVentanaFaltante(QWidget* parent);

// Closes the main window's open child windows (modeless ones); modal dialogs are left.
void CierraHijos();

} // namespace qx937

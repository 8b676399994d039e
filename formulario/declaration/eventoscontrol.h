#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace qx937 {

// The key and focus handling of a box as the form's handlers expect it: a KeyPress handler
// that gets the character typed and may drop it (by setting it to 0), a LostFocus handler
// that runs when the focus moves to another control of the form, and a GotFocus handler that
// runs when the focus comes to the box from another control of the form.
//
// Only keys that type a character reach the KeyPress handler: printable characters, Enter
// (13), Backspace (8) and Escape (27); keys with Ctrl, Alt or Meta pass by. Enter is never
// passed on to the box, so it cannot press the dialog's default button. A focus change caused
// by another window (a message box) is no LostFocus. LostFocus runs once the change of focus
// is over (a tab change that took the focus away has shown its page by then), and never
// inside itself. GotFocus runs the same way, after the LostFocus of the control left; the
// focus coming back from another window (a message box closing) is no GotFocus, but a window
// that opens with the focus on the control is.
class EventosControl : public QObject {
public:
    using KeyPress = std::function<void(int& keyAscii)>;
    using LostFocus = std::function<void()>;
    using GotFocus = std::function<void()>;

    // Installs the handlers on `control` (any may be empty); they live as long as it does.
    static void instala(QWidget* control, KeyPress keyPress, LostFocus lostFocus,
                        GotFocus gotFocus = {});

    // The character code that a key event types, or 0 when it types none.
    static int codigoTecla(const QEvent* evento);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EventosControl(QWidget* control, KeyPress keyPress, LostFocus lostFocus, GotFocus gotFocus);

    KeyPress keyPress_;
    LostFocus lostFocus_;
    GotFocus gotFocus_;
    bool enLostFocus_ = false;
    bool enFoco_ = false; // the focus is on the control as far as its handlers know
};

} // namespace qx937

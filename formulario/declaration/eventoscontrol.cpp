#include "eventoscontrol.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace qx937 {

EventosControl::EventosControl(QWidget* control, KeyPress keyPress, LostFocus lostFocus,
                               GotFocus gotFocus)
    : QObject(control)
    , keyPress_(std::move(keyPress))
    , lostFocus_(std::move(lostFocus))
    , gotFocus_(std::move(gotFocus)) {}

void EventosControl::instala(QWidget* control, KeyPress keyPress, LostFocus lostFocus,
                             GotFocus gotFocus) {
    control->installEventFilter(new EventosControl(control, std::move(keyPress),
                                                   std::move(lostFocus), std::move(gotFocus)));
}

int EventosControl::codigoTecla(const QEvent* evento) {
    if (evento->type() != QEvent::KeyPress)
        return 0;
    const auto* k = static_cast<const QKeyEvent*>(evento);
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString t = k->text();
    if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127)
        return 0;
    return t.at(0).unicode();
}

bool EventosControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && keyPress_) {
        int codigo = codigoTecla(event);
        if (codigo == 0)
            return false;
        keyPress_(codigo);
        return codigo == 0 || codigo == 13;
    }
    if (event->type() == QEvent::FocusIn && gotFocus_) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        // Back from another window: no GotFocus, as leaving for it was no LostFocus. A window
        // that opens with the focus on the control does report it.
        if (enFoco_ && (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason))
            return false;
        enFoco_ = true;
        // Queued behind the LostFocus of the control left, which runs first.
        QMetaObject::invokeMethod(
            this, [this] { gotFocus_(); }, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
            return false;
        enFoco_ = false;
        if (!lostFocus_)
            return false;
        // After the change of focus is over: a tab change that moved the focus must finish
        // showing its page before a handler may set the tab again.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (enLostFocus_)
                    return;
                enLostFocus_ = true;
                lostFocus_();
                enLostFocus_ = false;
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qx937

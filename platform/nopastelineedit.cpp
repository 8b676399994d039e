/*
 * Implements the paste-proof line edit by stopping each input path at its event handler. Key
 * presses are checked for paste shortcuts and against the typing limit, input-method commits
 * against the limit, the context menu loses its paste entry, and middle clicks and drops are
 * swallowed. lengthAfter and exceedsLimit hold the limit arithmetic, applied before QLineEdit sees
 * the event.
 */
#include "nopastelineedit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace qx {

NoPasteLineEdit::NoPasteLineEdit(QWidget* parent)
    : NoPasteLineEdit(QString(), parent) {}

NoPasteLineEdit::NoPasteLineEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent) {
    setAcceptDrops(false);
}

void NoPasteLineEdit::setTypingLimit(int limit) {
    // A negative limit also becomes 0, meaning no limit.
    typingLimit_ = limit > 0 ? limit : 0;
}

bool NoPasteLineEdit::isPasteKey(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste))
        return true;
    // The two classic ones, whatever the platform's key bindings say.
    const Qt::KeyboardModifiers m = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                          Qt::AltModifier | Qt::MetaModifier);
    return (event->key() == Qt::Key_Insert && m == Qt::ShiftModifier) ||
           (event->key() == Qt::Key_V && m == Qt::ControlModifier);
}

qsizetype NoPasteLineEdit::lengthAfter(qsizetype inserted, qsizetype replaced) const {
    // With "abcd" and "bc" selected, typing one character gives 4 - 2 - 0 + 1 = 3.
    return text().size() - selectedText().size() - replaced + inserted;
}

bool NoPasteLineEdit::exceedsLimit(qsizetype newLength) const {
    // Only growth past the limit is refused: a longer text written by code may be shortened.
    return typingLimit_ > 0 && newLength > typingLimit_ && newLength > text().size();
}

void NoPasteLineEdit::keyPressEvent(QKeyEvent* event) {
    if (isPasteKey(event)) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Only printable text without Control or Alt is checked. Backspace, arrows and shortcuts pass
    // through even at the limit.
    const bool types = !typed.isEmpty() && typed.at(0).isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (types && exceedsLimit(lengthAfter(typed.size(), 0))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NoPasteLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    // replacementLength counts the characters next to the cursor that the commit replaces.
    if (!commit.isEmpty() && exceedsLimit(lengthAfter(commit.size(), event->replacementLength()))) {
        // A refused commit still passes its preedit, so the composition in progress keeps showing.
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&kept);
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

bool NoPasteLineEdit::isPasteAction(QAction* action) {
    // Qt names the entry in some versions only, and connects it in either style: cutting
    // the connection both makes sure and tells which entry it was.
    bool paste = action->objectName() == QLatin1String("edit-paste");
    // disconnect returns true only when the connection existed, so each call both detaches the
    // entry from paste and identifies it.
    paste |= QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
    paste |= QObject::disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
    // Only the text before the tab, which is where the shortcut text starts, is compared with the
    // translated "&Paste".
    paste |= action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
    return paste;
}

void NoPasteLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // popup does not block, so the menu deletes itself once it is closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* a : menu->actions())
        if (isPasteAction(a))
            a->setEnabled(false);
    menu->popup(event->globalPos());
}

void NoPasteLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    // A middle click pastes the X11 selection.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NoPasteLineEdit::dragEnterEvent(QDragEnterEvent* event) {
    // Refusing the drag at entry means no drop is ever offered to the box.
    event->ignore();
}

void NoPasteLineEdit::dragMoveEvent(QDragMoveEvent* event) {
    event->ignore();
}

void NoPasteLineEdit::dropEvent(QDropEvent* event) {
    event->ignore();
}

} // namespace qx

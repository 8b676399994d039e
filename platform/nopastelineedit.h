#pragma once

#include <QLineEdit>

class QAction;

namespace qx {

// A one-line input box that takes text from the keyboard only. Pasting inserts nothing,
// whatever way the user tries it: Ctrl+V, Shift+Insert (every key sequence of the platform's
// Paste), the context menu (its Paste entry is disabled), a middle click on X11 and a drop.
// The clipboard itself is left alone, for this and every other program.
//
// The content rule is the box's QValidator (setValidator): QLineEdit applies it to every change
// the user makes (typing, input methods, undo), so together with the blocked paths the user
// can leave only text the rule allows. Text written by code (setText) is taken as it is.
//
// The typing limit replaces setMaxLength, which cuts the text already in the box: a key that
// would make the text longer than the limit is refused, and nothing else is ever cut. A text
// written by code may be longer than the limit and stays whole; the user can still shorten it.
class NoPasteLineEdit : public QLineEdit {
public:
    explicit NoPasteLineEdit(QWidget* parent = nullptr);
    explicit NoPasteLineEdit(const QString& text, QWidget* parent = nullptr);

    // The longest text that typing may leave; 0 (the start) for no limit.
    void setTypingLimit(int limit);
    int typingLimit() const { return typingLimit_; }

    // Whether the key event is one of the ways to paste that the box refuses.
    static bool isPasteKey(const QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The length the text would have once `inserted` characters replace the selection.
    qsizetype lengthAfter(qsizetype inserted, qsizetype replaced) const;
    bool exceedsLimit(qsizetype newLength) const;
    // Whether the entry of the standard context menu pastes; it is cut from the box if so.
    bool isPasteAction(QAction* action);

    int typingLimit_ = 0;
};

} // namespace qx

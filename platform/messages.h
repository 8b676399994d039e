#pragma once

#include <QString>
#include <functional>

namespace qx {

// Buttons, icons and answers of a message box, with the classic values.
namespace mb {
enum Flags : int {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
enum Answer : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
constexpr int buttonsOf(int flags) {
    return flags & 0x0F;
}
constexpr int iconOf(int flags) {
    return flags & 0xF0;
}
} // namespace mb

// Shows a message and returns the button pressed. Every message is also written to
// standard error as "title: text", so batch runs leave a log of what the user was told.
int MsgBox(const QString& text, int flags = mb::OKOnly, const QString& title = QString());

// What actually presents a message; the default presents nothing and answers the
// default button. Widget programs install a real box, tests a scripted one.
using MessagePresenter = std::function<int(const QString& text, int flags, const QString& title)>;
MessagePresenter setMessagePresenter(MessagePresenter presenter);

// The answer a box gives when nobody can press anything: its default button.
int defaultAnswer(int flags);

// Ends the process at once: nothing is unloaded or closed.
[[noreturn]] void EndProcess(int status);

// Tests replace the end of the process (typically by throwing) to observe it.
using EndHandler = std::function<void(int status)>;
EndHandler setEndHandler(EndHandler handler);

} // namespace qx

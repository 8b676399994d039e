/*
 * Holds the process-wide message presenter and end handler as function-local statics, which the
 * setters swap in, and routes MsgBox and EndProcess through them. MsgBox always logs to standard
 * error first and then asks the presenter, falling back to defaultAnswer when none is set.
 */
#include "messages.h"

#include <cstdio>
#include <cstdlib>

namespace qx {

namespace {

MessagePresenter& presenter() {
    static MessagePresenter p;
    return p;
}

EndHandler& endHandler() {
    static EndHandler h;
    return h;
}

} // namespace

// DefaultButton3 is checked before DefaultButton2. YesNoCancel with DefaultButton2 (259) answers
// No, and with both flags it answers Cancel. Two-button sets ignore DefaultButton3.
int defaultAnswer(int flags) {
    const bool second = (flags & mb::DefaultButton2) != 0;
    const bool third = (flags & mb::DefaultButton3) != 0;
    switch (mb::buttonsOf(flags)) {
    case mb::OKCancel:
        return second ? mb::Cancel : mb::OK;
    case mb::AbortRetryIgnore:
        return third ? mb::Ignore : second ? mb::Retry : mb::Abort;
    case mb::YesNoCancel:
        return third ? mb::Cancel : second ? mb::No : mb::Yes;
    case mb::YesNo:
        return second ? mb::No : mb::Yes;
    case mb::RetryCancel:
        return second ? mb::Cancel : mb::Retry;
    default:
        return mb::OK;
    }
}

int MsgBox(const QString& text, int flags, const QString& title) {
    const QByteArray line = (title + QStringLiteral(": ") + text).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
    if (presenter())
        return presenter()(text, flags, title);
    return defaultAnswer(flags);
}

// The previous presenter is returned, so a caller can restore it.
MessagePresenter setMessagePresenter(MessagePresenter p) {
    std::swap(presenter(), p);
    return p;
}

void EndProcess(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    if (endHandler())
        endHandler()(status);
    // _Exit runs no atexit handlers and no static destructors, which is why buffered output is
    // flushed first. If the handler returns, the process still ends here.
    std::_Exit(status);
}

EndHandler setEndHandler(EndHandler h) {
    std::swap(endHandler(), h);
    return h;
}

} // namespace qx

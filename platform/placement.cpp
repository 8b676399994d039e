#include "placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace qx {

namespace {

const char* const kNombre = "qxPlacement";

QRect areaOf(const QWidget* window) {
    const QScreen* screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

void place(QWidget* window, const Placement& placement) {
    const QRect area = areaOf(window);
    const QSize frame = window->frameGeometry().size();
    const QPoint wanted = placement(area, frame);
    window->move(area.isValid() ? insideArea(area, frame, wanted) : wanted);
}

// Places the window again once its frame has grown, as when the window manager has framed it.
// It stays the window's child between placings, so that the window's children never change
// while events are handled.
class Replace : public QObject {
public:
    explicit Replace(QWidget* window)
        : QObject(window)
        , window_(window) {
        setObjectName(QLatin1String(kNombre));
    }
    void watch(Placement placement) {
        placement_ = std::move(placement);
        frame_ = window_->frameGeometry().size();
        window_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (watched == window_ && (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show)) {
            const QSize frame = window_->frameGeometry().size();
            if (frame.width() > frame_.width() || frame.height() > frame_.height()) {
                window_->removeEventFilter(this);
                place(window_, placement_);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    Placement placement_;
    QSize frame_;
};

} // namespace

QPoint insideArea(const QRect& area, const QSize& frame, const QPoint& wanted) {
    // The right and bottom first, so that a frame too large keeps to the top and left.
    const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

void placeInsideScreen(QWidget* window, const Placement& placement) {
    if (!window->isWindow()) {
        window->move(placement(QRect(), window->size()));
        return;
    }
    place(window, placement);
    auto* again = window->findChild<Replace*>(QLatin1String(kNombre), Qt::FindDirectChildrenOnly);
    if (!again)
        again = new Replace(window);
    again->watch(placement);
}

void placeInsideScreen(QWidget* window, const QPoint& wanted) {
    placeInsideScreen(window, [wanted](const QRect&, const QSize&) { return wanted; });
}

} // namespace qx

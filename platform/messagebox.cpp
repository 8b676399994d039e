/*
 * Presents MsgBox calls as QMessageBox dialogs. The flags are split into a button set and an icon,
 * the buttons get Spanish captions and roles, and the clicked button is mapped back to an mb
 * answer. installWidgetMessageBox plugs showBox in as the message presenter. makeBatchApplication
 * chooses between a widget application and a plain core one, depending on the platform plugin and
 * on whether a window system is available.
 */
#include "messagebox.h"

#include "messages.h"
#include "widgetapp.h"
#include "xdesktop.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace qx {

namespace {

// One button of a box: the answer it returns, its UTF-8 caption and the role QMessageBox uses to
// place it.
struct Button {
    int answer;
    const char* caption;
    QMessageBox::ButtonRole role;
};

// The low four bits choose the set. Any value not listed, OKOnly among them, gives a lone
// "Aceptar".
std::vector<Button> buttonsFor(int flags) {
    switch (mb::buttonsOf(flags)) {
    case mb::OKCancel:
        return {{mb::OK, "Aceptar", QMessageBox::AcceptRole},
                {mb::Cancel, "Cancelar", QMessageBox::RejectRole}};
    case mb::AbortRetryIgnore:
        return {{mb::Abort, "Anular", QMessageBox::RejectRole},
                {mb::Retry, "Reintentar", QMessageBox::AcceptRole},
                {mb::Ignore, "Omitir", QMessageBox::AcceptRole}};
    case mb::YesNoCancel:
        return {{mb::Yes, "Sí", QMessageBox::YesRole},
                {mb::No, "No", QMessageBox::NoRole},
                {mb::Cancel, "Cancelar", QMessageBox::RejectRole}};
    case mb::YesNo:
        return {{mb::Yes, "Sí", QMessageBox::YesRole}, {mb::No, "No", QMessageBox::NoRole}};
    case mb::RetryCancel:
        return {{mb::Retry, "Reintentar", QMessageBox::AcceptRole},
                {mb::Cancel, "Cancelar", QMessageBox::RejectRole}};
    default:
        return {{mb::OK, "Aceptar", QMessageBox::AcceptRole}};
    }
}

// Bits 4 to 7 choose the icon; a value not listed shows none.
QMessageBox::Icon iconFor(int flags) {
    switch (mb::iconOf(flags)) {
    case mb::Critical:
        return QMessageBox::Critical;
    case mb::Question:
        return QMessageBox::Question;
    case mb::Exclamation:
        return QMessageBox::Warning;
    case mb::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Title bars differ between window managers: their text is taken as bold and their icon and
// buttons as this many pixels.
constexpr int kTitleBarFurniture = 150;

int showBox(const QString& text, int flags, const QString& title) {
    // A core application cannot show widgets, so the box answers its default button, as the
    // log-only presenter does.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return defaultAnswer(flags);
    QMessageBox box(iconFor(flags), title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const std::vector<Button> buttons = buttonsFor(flags);
    // defaultAnswer uses the same button sets as buttonsFor, so def always names one of the
    // buttons added below.
    const int def = defaultAnswer(flags);
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const Button& b : buttons) {
        QPushButton* pb = box.addButton(QString::fromUtf8(b.caption), b.role);
        made.emplace_back(pb, b.answer);
        if (b.answer == def)
            box.setDefaultButton(pb);
        // Escape is bound to Cancel where the set has one, or to the only button of a one-button
        // box.
        if (b.answer == mb::Cancel || buttons.size() == 1)
            box.setEscapeButton(pb);
    }
    // QMessageBox sizes itself to its text alone, and a title longer than that gets cut.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(widthForTitle(title, box.font()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    // The clicked button is matched against the ones made here. When none of them matches, the
    // answer is Cancel.
    for (const auto& [button, answer] : made)
        if (box.clickedButton() == button)
            return answer;
    return mb::Cancel;
}

} // namespace

// A title whose bold advance is 200 pixels gives 350.
int widthForTitle(const QString& title, const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarFurniture;
}

void installWidgetMessageBox() {
    setMessagePresenter(showBox);
}

} // namespace qx

namespace qx {

// A QT_QPA_PLATFORM starting with "offscreen" or "minimal", or no window system, gives a
// QCoreApplication. showBox then answers default buttons and never opens a window.
std::unique_ptr<QCoreApplication> makeBatchApplication(int& argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool headless = platform.startsWith("offscreen") || platform.startsWith("minimal");
    if (headless || !windowSystemAvailable())
        return std::make_unique<QCoreApplication>(argc, argv);
    auto app = std::make_unique<QApplication>(argc, argv);
    setUpWidgetApplication();
    return app;
}

} // namespace qx

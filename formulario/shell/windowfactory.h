#pragma once

#include <QMap>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace qx937 {

// Names of the windows that the main window opens.
namespace ventana {
inline const QString frm937 = QStringLiteral("frm937");
inline const QString frmModFor = QStringLiteral("frmModFor");
inline const QString frmImprimir = QStringLiteral("frmImprimir");
inline const QString frmAbrirEnv = QStringLiteral("frmAbrirEnv");
inline const QString FrmRecuperar = QStringLiteral("FrmRecuperar");
inline const QString frmBancos = QStringLiteral("frmBancos");
inline const QString frmPartidas1 = QStringLiteral("frmPartidas1");
inline const QString frmAcercade = QStringLiteral("frmAcercade");
} // namespace ventana

// Builds the program's modal windows by name, afresh at every opening, so that no window
// keeps state from an earlier showing. Each window registers its builder in
// registerWindows(); tests put their own builders in place to see what was opened.
class WindowFactory {
public:
    using Builder = std::function<QDialog*(QWidget* parent)>;

    static WindowFactory& instance();

    // Puts a builder in place and returns the one it replaces (empty when none).
    Builder setBuilder(const QString& name, Builder builder);
    bool has(const QString& name) const { return builders_.contains(name); }

    // Builds the window and shows it modally over `parent`; returns when it has closed.
    // With `hourglass` the wait pointer shows while the window is being built. A window
    // that this version does not have yet is announced with a message.
    void showModal(const QString& name, QWidget* parent, bool hourglass = false);

private:
    WindowFactory() = default;
    QMap<QString, Builder> builders_;
};

// Registers the builder of every window the program has.
void registerWindows(WindowFactory& factory);

} // namespace qx937

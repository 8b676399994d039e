#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;

namespace qxhost {

// The host's main window, titled exactly "Korvalia": the programs of the family check
// that it is on the screen, and the user starts them from it.
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    // `binDir` is where the programs are installed (the folder of qxhost itself).
    explicit HostWindow(const QString& binDir, QWidget* parent = nullptr);

    // Starts a program of `binDir` on its own; false, after saying why, when it cannot.
    bool startProgram(const QString& program, const QString& description);

private:
    QString binDir_;
    QLabel* estado_ = nullptr;
};

// Where the window's frame of size `frame` stands on a screen whose available area is `area`:
// bottom right, out of the way of the program windows, which open at the top left.
QPoint lugarVentana(const QRect& area, const QSize& frame);

// `qxhost` without arguments: shows the window until the user closes it.
int runHostWindow(int& argc, char** argv);

} // namespace qxhost

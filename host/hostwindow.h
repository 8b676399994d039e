#pragma once

#include <QMainWindow>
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

// `qxhost` without arguments: shows the window until the user closes it.
int runHostWindow(int& argc, char** argv);

} // namespace qxhost

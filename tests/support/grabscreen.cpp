// Saves a picture of the whole screen of $DISPLAY: `qx_grab_screen FILE.png`.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // arguments() includes the program's own name, so exactly one file argument is accepted.
    // Anything else exits with 2, apart from the grab failure's 1.
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: qx_grab_screen FILE.png\n";
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    // Window id 0 grabs the whole screen, and save() picks the image format from the file's
    // suffix.
    if (!screen || !screen->grabWindow(0).save(args[1])) {
        QTextStream(stderr) << "cannot grab the screen into " << args[1] << '\n';
        return 1;
    }
    return 0;
}

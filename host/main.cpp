/*
 * Dispatches the host's command line. No arguments opens the window. "init ROOT" and "send RUC
 * PERIOD WEEK" run under a QCoreApplication, with no GUI. Anything else prints the usage and exits
 * with 2.
 */
#include "hostinit.h"
#include "hostsend.h"
#include "hostwindow.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

int usage() {
    QTextStream(stderr) << "usage: qxhost init ROOT | qxhost send RUC PERIOD WEEK\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 1)
        return qxhost::runHostWindow(argc, argv);
    QCoreApplication app(argc, argv);
    // mid(1) drops the program's own path, so args[0] is the subcommand.
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QStringLiteral("init")) {
        qxhost::InitOptions options;
        options.root = args[1];
        QString error;
        if (!qxhost::initInstallation(options, &error)) {
            QTextStream(stderr) << "qxhost: " << error << '\n';
            return 1;
        }
        return 0;
    }
    // The exit code is sendDeclaration's own: 0 sent, 1 inconsistent, 2 otherwise.
    if (args.size() == 4 && args[0] == QStringLiteral("send")) {
        QTextStream out(stdout);
        return qxhost::sendDeclaration(args[1], args[2], args[3], qxhost::installedPrograms(), out);
    }
    return usage();
}

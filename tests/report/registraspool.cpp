// Registers reports in a loop, for the test of two programs registering at once:
// registraspool DATABASE CODE COUNT [START] prints each file name it was given; with START
// it waits until that file exists, so that two programs begin together however slowly each
// one started. A registration
// that waited too long for the other program's lock is tried again, as a user would; any
// other failure ends the run.
#include "spool.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5)
        return 2;
    constexpr int kIntentos = 20;
    qx::DbError error;
    std::unique_ptr<qx::Database> db;
    for (int i = 0; !db && i < kIntentos; ++i) {
        db = qx::Database::open(args[1], {}, &error);
        if (!db && error.number != qx::dberr::Locked)
            break;
    }
    if (!db) {
        std::fprintf(stderr, "%d %s\n", error.number, qPrintable(error.text));
        return 1;
    }
    const int veces = args[3].toInt();
    for (int espera = 0; args.size() == 5 && !QFileInfo::exists(args[4]); ++espera) {
        if (espera > 60000)
            return 3;
        QThread::msleep(1);
    }
    for (int i = 0; i < veces; ++i) {
        std::optional<QString> nombre;
        for (int intento = 0; !nombre && intento < kIntentos; ++intento) {
            nombre = qxreport::RegistraSpool(*db, QFileInfo(args[1]).absolutePath(), args[2],
                                             qxreport::kTipoDocRuc, QStringLiteral("20100000001"),
                                             QStringLiteral("prueba"), &error);
            if (!nombre && error.number != qx::dberr::Locked)
                break;
        }
        if (!nombre) {
            std::fprintf(stderr, "%d %s\n", error.number, qPrintable(error.text));
            return 1;
        }
        std::printf("%s\n", qPrintable(*nombre));
        std::fflush(stdout);
        QThread::msleep(2); // a program writes its report between two registrations
    }
    return 0;
}

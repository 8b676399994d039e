/*
 * Runs one summary on the arguments after the program's own name.
 */
#include "messagebox.h"
#include "resumen.h"

int main(int argc, char** argv) {
    const auto app = qx::makeBatchApplication(argc, argv);
    return qxsum::EjecutaResumen(QCoreApplication::arguments().mid(1));
}

/*
 * Runs the checker on the arguments after the program name, exiting with its result.
 */
#include "checker.h"
#include "messagebox.h"

int main(int argc, char** argv) {
    const auto app = qx::makeBatchApplication(argc, argv);
    return qxchk::runChecker(QCoreApplication::arguments().mid(1));
}

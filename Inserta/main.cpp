#include "messagebox.h"
#include "updaterrun.h"

// A batch program whose only interface is message boxes.
int main(int argc, char** argv) {
    const auto app = qx::makeBatchApplication(argc, argv);
    qxupd::Main();
}

#include "programstate.h"

namespace qx937 {

namespace {
ProgramState* instance = nullptr;
}

ProgramState& G() {
    if (!instance)
        instance = new ProgramState;
    return *instance;
}

void resetProgramState() {
    delete instance;
    instance = new ProgramState;
}

} // namespace qx937

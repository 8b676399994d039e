/*
 * Holds the process's one ProgramState, created on first use by G(). Utilitarios creates its
 * default component lazily, and resetProgramState replaces the whole state.
 */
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

qx::IUtilitariosKVR& Utilitarios() {
    std::unique_ptr<qx::IUtilitariosKVR>& c = G().gUtilitarios;
    if (!c)
        c = std::make_unique<qx::UtilitariosKVR>();
    return *c;
}

void resetProgramState() {
    delete instance;
    instance = new ProgramState;
}

} // namespace qx937

/*
 * Holds the process's one UpdaterState, created on first use; closing drops the transaction before
 * the connection.
 */
#include "updaterstate.h"

namespace qxupd {

UpdaterState& U() {
    static UpdaterState state;
    return state;
}

void CierraBase() {
    UpdaterState& u = U();
    u.gTransaccion.reset();
    u.gBase.reset();
}

void resetUpdaterState() {
    CierraBase();
    U() = UpdaterState{};
}

} // namespace qxupd

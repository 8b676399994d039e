#pragma once

#include "database.h"

#include <QString>
#include <memory>

namespace qxupd {

// The updater's module globals, in one place.
struct UpdaterState {
    // Installation folder (SysPath), normally ending in a separator; every path of the run
    // is built from it.
    QString gSysPath;
    // The run's connection and the one transaction that covers everything the run writes.
    // Declared in this order so that the transaction (rolled back unless committed) goes
    // before the connection.
    std::unique_ptr<qx::Database> gBase;
    std::unique_ptr<qx::Transaction> gTransaccion;
};

// The one instance of the process.
UpdaterState& U();

// Rolls back an uncommitted run and closes the connection.
void CierraBase();

// Back to the start values (for tests that run several scenarios in one process).
void resetUpdaterState();

} // namespace qxupd

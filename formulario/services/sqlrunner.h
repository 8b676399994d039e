#pragma once

#include "database.h"

#include <QString>
#include <QVariantList>

namespace qx937 {

// Runs a data-changing statement on gBase with its values bound. A failure is shown as
// "Error Número : " with the engine's number and text, and returned as false so that
// the caller can stop.
bool EjecutaSQL(const QString& sql, const QVariantList& binds = {});

// Shows a failed statement's engine error as EjecutaSQL does; for reads that fail.
void MuestraErrorSQL(const qx::DbError& error);

} // namespace qx937

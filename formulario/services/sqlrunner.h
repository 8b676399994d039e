#pragma once

#include <QString>
#include <QVariantList>

namespace qx937 {

// Runs a data-changing statement on gBase with its values bound. A failure is shown as
// "Error Número : " with the engine's number and text, and returned as false so that
// the caller can stop.
bool EjecutaSQL(const QString& sql, const QVariantList& binds = {});

} // namespace qx937

#pragma once

#include "database.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace qx937 {

// What a statement meets when the program has no connection.
inline const qx::DbError kSinConexion{1, QStringLiteral("No hay conexión con la base de datos.")};

// Runs a data-changing statement on gBase with its values bound. A failure is shown as
// "Error Número : " with the engine's number and text, and returned as false so that
// the caller can stop.
bool EjecutaSQL(const QString& sql, const QVariantList& binds = {});

// Shows an engine error as EjecutaSQL does.
void MuestraErrorSQL(const qx::DbError& error);

// Reads every row of a query on gBase with its values bound. A failure (also one met while
// stepping through the rows) is shown as EjecutaSQL shows it and answered with nullopt, never
// with an empty list, so that the caller can stop.
std::optional<QList<QSqlRecord>> LeeFilas(const QString& sql, const QVariantList& binds = {});

// Runs `pasos` in one transaction on gBase: what they write stays only when they answer true
// and the commit succeeds; otherwise all of it is rolled back. A transaction that cannot
// begin or commit is shown as EjecutaSQL shows its errors; the steps show their own.
bool EjecutaEnTransaccion(const std::function<bool()>& pasos);

} // namespace qx937

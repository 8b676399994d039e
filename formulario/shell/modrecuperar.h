#pragma once

#include <QString>

namespace qx937 {

// Copies the sent copy `correl` of a declaration (form, RUC, period and week) back into the
// working tables that envio_t lists for the form, in place of the working declaration with
// the same key, and marks the restored header inconsistent (status 9) so that it is saved,
// and so validated, again before it is sent. Asks before it replaces an existing working
// declaration. All of it is written or nothing: true when the copy was made; false when the
// user declined or it failed (the failure already shown).
bool RecuperaDeclaracion(const QString& formulario, const QString& ruc, const QString& periodo,
                         short semana, const QString& correl);

} // namespace qx937

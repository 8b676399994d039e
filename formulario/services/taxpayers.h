#pragma once

#include <QString>
#include <QVariantList>

class QComboBox;

// The taxpayers that the current user (gUsuario) may declare for.
namespace qx937 {

// A statement with its values, in the order of its "?". `valida` false: a lookup that the
// statement needed could not be read (the error has been shown); nothing is to be listed.
struct ConsultaSql {
    QString sql;
    QVariantList binds;
    bool valida = true;
};

// The user's type from CLAVES: "0" sees every taxpayer; "1" when the user has no row. A read
// that fails is shown as EjecutaSQL shows it, answers "1" (the narrower view) and sets `ok`
// false when given.
QString TipoUsuario(bool* ok = nullptr);

// The user filter of a list of declarations or taxpayers: " AND <columna> = ?" with gUsuario
// appended to `binds`, or nothing for a user of type "0". `columna` is a column name written
// in code, never data. `ok` as TipoUsuario's.
QString filtroUsuario(QVariantList& binds, const QString& columna, bool* ok = nullptr);

// The RUC taxpayers (document type 6) of the user, by document number. When the
// document-type row 044/"6" enforces its length (Funcion 46-47 "11", 130 "1"), only numbers of
// eleven characters after trimming; for form "0797" only taxpayers of entry kind 2. Not
// `valida` when the row or the user's type could not be read.
ConsultaSql SqlContribuyentes(const QString& formulario);

// Appends one line per taxpayer of SqlContribuyentes(gFormulario): a number of 8 characters
// (trimmed) and five blanks, else the number's first 11 characters and two blanks; then the
// name, from position 14 for RUC numbers. False when a read failed: the error has been shown
// and the combo keeps what it held.
bool CargaContribuyentes(QComboBox* combo);

// Where a line of CargaContribuyentes holds a RUC number and its name (0-based).
inline constexpr int kAnchoNumeroLista = 11;
inline constexpr int kInicioNombreLista = 13;

} // namespace qx937

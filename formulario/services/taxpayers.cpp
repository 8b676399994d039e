/*
 * Builds and runs the list of taxpayers for the current user. SqlContribuyentes starts from the
 * RUC rows of CONT. It adds the eleven-character rule when the document-type parameter row
 * enforces it, the entry-kind filter for form 0797, and the user filter from TipoUsuario. A failed
 * length lookup returns the query at once as not valida. CargaContribuyentes runs the query and
 * formats each row into one combo line.
 */
#include "taxpayers.h"

#include "lookups.h"
#include "paramcatalog.h"
#include "programstate.h"
#include "sqlrunner.h"

#include <QComboBox>

namespace qx937 {

namespace {

const QString kRuc = QStringLiteral("6");
const QString kFormularioPorIngreso = QStringLiteral("0797");

// Only numbers of the RUC's length are listed when the document-type row says so. Without
// the row nothing is enforced; nullopt when the row could not be read (shown).
std::optional<bool> exigeLongitudRuc() {
    const std::optional<QList<QSqlRecord>> filas =
        LeeFilas(QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ? "
                                "ORDER BY rowid LIMIT 1"),
                 {qxparam::kDocumentTypes, kRuc});
    if (!filas)
        return std::nullopt;
    const QString texto = filas->isEmpty() ? QString() : filas->first().value(0).toString();
    // Both fields must read as exactly 11 and 1. With no row the text is empty, numeroInicial
    // reads 0, and the answer is false, so nothing is enforced.
    return numeroInicial(qxparam::doctypes::NumberLength.cut(texto)) == qx::Decimal(11) &&
           numeroInicial(qxparam::doctypes::LengthCheck.cut(texto)) == qx::Decimal(1);
}

} // namespace

QString TipoUsuario(bool* ok) {
    const std::optional<QList<QSqlRecord>> filas =
        LeeFilas(QStringLiteral("SELECT Tipo FROM CLAVES WHERE Usuario = ? ORDER BY rowid LIMIT 1"),
                 {G().gUsuario});
    if (ok)
        *ok = filas.has_value();
    // A user with no CLAVES row, or a failed read, gets "1", so the user filter still applies.
    return filas && !filas->isEmpty() ? filas->first().value(0).toString() : QStringLiteral("1");
}

// Any type but "0" filters by user. When TipoUsuario fails, `ok` is false but the filter is still
// added.
QString filtroUsuario(QVariantList& binds, const QString& columna, bool* ok) {
    if (TipoUsuario(ok) == QStringLiteral("0"))
        return QString();
    binds.append(G().gUsuario);
    return QStringLiteral(" AND %1 = ?").arg(columna);
}

ConsultaSql SqlContribuyentes(const QString& formulario) {
    ConsultaSql c;
    c.sql = QStringLiteral("SELECT * FROM CONT WHERE Tip_doc_d = 6");
    const std::optional<bool> longitud = exigeLongitudRuc();
    if (!longitud) {
        c.valida = false;
        return c;
    }
    if (*longitud)
        c.sql += QStringLiteral(" AND length(trim(Doc_id_d)) = 11");
    if (formulario == kFormularioPorIngreso)
        c.sql += QStringLiteral(" AND Tipo_Ingreso = 2");
    // `valida` is written here only after the length lookup worked, so a failed user-type read is
    // what sets it false.
    c.sql += filtroUsuario(c.binds, QStringLiteral("Usuario"), &c.valida);
    // rowid last keeps rows with the same type and number in the order they were stored.
    c.sql += QStringLiteral(" ORDER BY Tip_doc_d, Doc_id_d, rowid");
    return c;
}

bool CargaContribuyentes(QComboBox* combo) {
    const ConsultaSql c = SqlContribuyentes(G().gFormulario);
    if (!c.valida)
        return false;
    const std::optional<QList<QSqlRecord>> filas = LeeFilas(c.sql, c.binds);
    if (!filas)
        return false;
    // The host's table keeps the number second and the name fourth.
    for (const QSqlRecord& r : *filas) {
        const QString numero = r.value(1).toString();
        const QString nombre = r.value(3).toString();
        // "12345678" gives the number, five blanks, then the name; an 11-character RUC gives the
        // number, two blanks, then the name. Either way the name starts at position 13 (8+5,
        // 11+2), which is kInicioNombreLista.
        combo->addItem(numero.trimmed().size() == 8
                           ? numero.left(8) + QStringLiteral("     ") + nombre
                           : numero.left(kAnchoNumeroLista) + QStringLiteral("  ") + nombre);
    }
    return true;
}

} // namespace qx937

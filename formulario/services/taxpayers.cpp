#include "taxpayers.h"

#include "lookups.h"
#include "paramcatalog.h"
#include "programstate.h"

#include <QComboBox>
#include <QSqlQuery>

namespace qx937 {

namespace {

const QString kRuc = QStringLiteral("6");
const QString kFormularioPorIngreso = QStringLiteral("0797");

// Only numbers of the RUC's length are listed when the document-type row says so. Without
// the row nothing is enforced.
bool exigeLongitudRuc() {
    const QVariant funcion = G().gBase->scalar(
        QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ? "
                       "ORDER BY rowid"),
        {qxparam::kDocumentTypes, kRuc});
    const QString texto = funcion.toString();
    return numeroInicial(qxparam::doctypes::NumberLength.cut(texto)) == qx::Decimal(11) &&
           numeroInicial(qxparam::doctypes::LengthCheck.cut(texto)) == qx::Decimal(1);
}

} // namespace

QString TipoUsuario() {
    const std::optional<QSqlRecord> fila = G().gBase->first(
        QStringLiteral("SELECT Tipo FROM CLAVES WHERE Usuario = ? ORDER BY rowid"), {G().gUsuario});
    return fila ? fila->value(0).toString() : QStringLiteral("1");
}

QString filtroUsuario(QVariantList& binds, const QString& columna) {
    if (TipoUsuario() == QStringLiteral("0"))
        return QString();
    binds.append(G().gUsuario);
    return QStringLiteral(" AND %1 = ?").arg(columna);
}

ConsultaSql SqlContribuyentes(const QString& formulario) {
    ConsultaSql c;
    c.sql = QStringLiteral("SELECT * FROM CONT WHERE Tip_doc_d = 6");
    if (exigeLongitudRuc())
        c.sql += QStringLiteral(" AND length(trim(Doc_id_d)) = 11");
    if (formulario == kFormularioPorIngreso)
        c.sql += QStringLiteral(" AND Tipo_Ingreso = 2");
    c.sql += filtroUsuario(c.binds, QStringLiteral("Usuario"));
    c.sql += QStringLiteral(" ORDER BY Tip_doc_d, Doc_id_d, rowid");
    return c;
}

void CargaContribuyentes(QComboBox* combo) {
    const ConsultaSql c = SqlContribuyentes(G().gFormulario);
    QSqlQuery q = G().gBase->select(c.sql, c.binds);
    // The host's table keeps the number second and the name fourth.
    while (q.next()) {
        const QString numero = q.value(1).toString();
        const QString nombre = q.value(3).toString();
        combo->addItem(numero.trimmed().size() == 8
                           ? numero.left(8) + QStringLiteral("     ") + nombre
                           : numero.left(kAnchoNumeroLista) + QStringLiteral("  ") + nombre);
    }
}

} // namespace qx937

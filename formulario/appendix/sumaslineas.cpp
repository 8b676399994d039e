#include "sumaslineas.h"

#include "declarationmodel.h"
#include "programstate.h"
#include "sqlrunner.h"

#include <QSqlQuery>

namespace qx937 {

namespace {

// A stored amount as the database adds it: null adds nothing, a text that is no number adds 0.
void suma(std::optional<qx::Decimal>& total, const QVariant& valor) {
    if (valor.isNull())
        return;
    total = total.value_or(qx::Decimal()) +
            qx::Decimal::parse(valor.toString()).value_or(qx::Decimal());
}

} // namespace

std::optional<Sumas> sumaLineas(const QString& campo, const ConsultaSql& donde) {
    qx::Database& db = *G().gBase;
    QSqlQuery q = db.select(QStringLiteral("SELECT ") +
                                (campo.isEmpty() ? QStringLiteral("NULL") : campo) +
                                QStringLiteral(", mto_tributo FROM tmpapendices WHERE ") +
                                donde.sql,
                            donde.binds);
    if (!db.ok()) {
        MuestraErrorSQL(db.lastError());
        return std::nullopt;
    }
    Sumas s;
    while (q.next()) {
        suma(s.suma1, q.value(0));
        suma(s.suma2, q.value(1));
    }
    return s;
}

std::optional<int> cuentaLineas(const ConsultaSql& donde) {
    qx::Database& db = *G().gBase;
    const QVariant n = db.scalar(
        QStringLiteral("SELECT count(*) FROM tmpapendices WHERE ") + donde.sql, donde.binds);
    if (!db.ok()) {
        MuestraErrorSQL(db.lastError());
        return std::nullopt;
    }
    return n.toInt();
}

void escribeSuma(DeclarationModel& m, int casilla, const std::optional<qx::Decimal>& suma) {
    m.setText(casilla, suma ? suma->toString() : QString());
    m.Forma(casilla);
}

void escribeConteo(DeclarationModel& m, int casilla, int n) {
    m.setText(casilla, QString::number(n));
}

} // namespace qx937

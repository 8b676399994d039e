#include "filasgrilla.h"

#include "periodos.h"
#include "programstate.h"

#include <QStringList>

namespace qx937 {

namespace {

// The codes a weekly declaration shows, by kind 1 to 3; kind 4 shows every line.
const QStringList kCodigosSemana[] = {
    {QStringLiteral("01")},
    {QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("10")},
    {QStringLiteral("08")},
};

QString codigo(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The rate codes of the ticked concepts: slots 0 to 8 by their number plus one, then "10"
// with beer, "11" and "12" for slots 11 and 12, "13" with the other rates of slot 6.
QStringList codigosRectifica(const std::array<bool, 19>& marcados) {
    QStringList codigos;
    for (int slot = 0; slot <= 8; ++slot)
        if (marcados[slot])
            codigos.append(codigo(slot + 1));
    if (codigos.contains(QStringLiteral("08")))
        codigos.append(QStringLiteral("10"));
    for (auto [slot, n] : {std::pair{11, 11}, {12, 12}, {6, 13}})
        if (marcados[slot])
            codigos.append(codigo(n));
    return codigos;
}

} // namespace

ConsultaSql condicionGrilla(int tipo, const AlcanceDeclaracion& a) {
    ConsultaSql c{QStringLiteral("tip_apendice = ?"), {tipo}};
    if (!(a.periodo < periodo::k201910))
        return c;
    QStringList codigos;
    if (a.rectifica)
        codigos = codigosRectifica(a.marcados);
    else if (!a.mensual() && tipo >= 1 && tipo <= 3)
        codigos = kCodigosSemana[tipo - 1];
    else
        return c;
    if (codigos.isEmpty()) {
        c.sql += QStringLiteral(" AND 0");
        return c;
    }
    c.sql += QStringLiteral(" AND tip_por IN (") +
             QStringList(codigos.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
             QLatin1Char(')');
    for (const QString& s : codigos)
        c.binds.append(s);
    return c;
}

std::optional<int> filasGrilla(int tipo, const AlcanceDeclaracion& a) {
    const ConsultaSql c = condicionGrilla(tipo, a);
    qx::Database& db = *G().gBase;
    const QVariant n =
        db.scalar(QStringLiteral("SELECT count(*) FROM tmpapendices WHERE ") + c.sql, c.binds);
    if (!db.ok())
        return std::nullopt;
    return n.toInt();
}

} // namespace qx937

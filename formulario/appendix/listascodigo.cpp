/*
 * Decides which working appendix lines a grid shows, either as an SQL condition with bound values
 * or as an in-memory filter on code lists. The list for a grid depends on the declaration period,
 * on whether the declaration amends an earlier one, on whether it is weekly, and on the kind.
 */
#include "listascodigo.h"

#include "periodos.h"

namespace qx937 {

namespace {

QString dosDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// Each code adds its kind value, plus its rate code when that code is not empty, so the values
// line up with the placeholders. For example (2,"02") and (3,"") give ((tip_apendice = ? AND
// tip_por = ?) OR tip_apendice = ?) with the values 2, "02", 3. The SQL "0" matches no row.
ConsultaSql condicionCodigos(std::span<const CodigoTasa> codigos) {
    ConsultaSql c;
    QStringList partes;
    for (const CodigoTasa& ct : codigos) {
        c.binds.append(ct.tipo);
        if (*ct.codigo) {
            partes.append(QStringLiteral("(tip_apendice = ? AND tip_por = ?)"));
            c.binds.append(QString::fromLatin1(ct.codigo));
        } else {
            partes.append(QStringLiteral("tip_apendice = ?"));
        }
    }
    c.sql = partes.isEmpty()
                ? QStringLiteral("0")
                : QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return c;
}

// Slots 0 to 8 give codes 01 to 09, and slots 11 and 12 give codes 11 and 12. Slot 6 gives both 07
// and 13. With slots 0 and 7 ticked the result is "01 08 10".
QString listaRectificatoria(const ConceptosGrabados& conceptos) {
    QStringList codigos;
    for (int slot = 0; slot <= 8; ++slot)
        if (conceptos.marcados.test(static_cast<std::size_t>(slot)))
            codigos.append(dosDigitos(slot + 1));
    // Beer lines come with two codes: the specific 08 and the ad-valorem 10.
    if (codigos.contains(QStringLiteral("08")))
        codigos.append(QStringLiteral("10"));
    for (auto [slot, codigo] : {std::pair{11, "11"}, {12, "12"}, {6, "13"}})
        if (conceptos.marcados.test(static_cast<std::size_t>(slot)))
            codigos.append(QString::fromLatin1(codigo));
    return codigos.join(QLatin1Char(' '));
}

// A weekly declaration gets "01" for kind 1, "02 03 10" for kind 2 and "08" for kind 3. Kind 4 and
// above are not filtered.
ConsultaGrilla consultaGrilla(QStringView periodoDecl, const ConceptosGrabados& conceptos,
                              int tipo) {
    // From 201910 the grids show their sub-kind whole: the earlier regime's lists name other
    // codes.
    if (!(periodoDecl < periodo::k201910))
        return {tipo, std::nullopt};
    if (conceptos.rectifica)
        return {tipo, listaRectificatoria(conceptos)};
    if (!conceptos.conSemana)
        return {tipo, std::nullopt};
    // What a weekly declaration may carry, by kind; every retail-price line.
    static const char* const kSemanales[] = {"01", "02 03 10", "08"};
    if (tipo >= 1 && tipo <= 3)
        return {tipo, QString::fromLatin1(kSemanales[tipo - 1])};
    return {tipo, std::nullopt};
}

// The filter runs after the whole kind has been read, so a failed read still returns nullopt.
std::optional<QList<LineaApendice>> lineasDeGrilla(RepositorioApendices& repo,
                                                   const ConsultaGrilla& consulta) {
    std::optional<QList<LineaApendice>> lineas = repo.lineasTrabajo(consulta.tipo);
    if (lineas && consulta.codigos)
        lineas->removeIf(
            [&](const LineaApendice& l) { return !codigoEnLista(l.tip_por, *consulta.codigos); });
    return lineas;
}

} // namespace qx937

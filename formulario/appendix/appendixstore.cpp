/*
 * Saves the working appendix lines as the declaration's stored lines and collects the counts that
 * go into boxes. GrabarGrilla (before 201910) and GrabarGrilla_2019 each run grabaLineas inside a
 * savepoint. grabaLineas keeps the working lines whose code is in the list, replaces the
 * declaration's stored apendices lines with them, and deletes the rest from tmpapendices. Before
 * 201910, GrabarGrilla then clears the price table and either refills it through GraboPV or drops
 * the kind 4 working lines. codigosAGrabar builds the space-separated list that codigoEnLista
 * checks.
 */
#include "appendixstore.h"

#include "lookups.h"

#include <QStringList>

namespace qx937 {

namespace {

// Pads to two digits with zeros: 7 gives "07", and 10 gives "10".
QString dosDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Kinds other than 1 to 3 are not counted. The total is recomputed on each call, so it equals the
// sum of the three counts.
void cuenta(ResultadoGrabacion& r, int tipo) {
    if (tipo == 1)
        ++r.nRegApen3;
    else if (tipo == 2)
        ++r.nRegApen4v;
    else if (tipo == 3)
        ++r.nRegApen4e;
    r.nRegApendices = r.nRegApen3 + r.nRegApen4v + r.nRegApen4e;
}

void conteos(ResultadoGrabacion& r) {
    r.casillas[595] = QString::number(r.nRegApen3);
    r.casillas[596] = QString::number(r.nRegApen4v);
    r.casillas[597] = QString::number(r.nRegApen4e);
    r.casillas[662] = QString::number(r.nRegApendices);
}

// The cigar lines' base boxes; each tax box stands three numbers higher.
const QStringList kCigarros = {QStringLiteral("644"), QStringLiteral("645"), QStringLiteral("646")};
constexpr int kPrimeraCigarros = 644;
constexpr int kAlTributo = 3;

// Keeps the working lines whose code is listed, in apendices; drops the others from the
// working table. `codigo` gives a line's code in the list. Before 201910 the retail-price
// lines are left to GraboPV.
template <typename Codigo>
std::optional<ResultadoGrabacion> grabaLineas(RepositorioApendices& repo,
                                              const ClaveDeclaracion& clave, Regimen regimen,
                                              const QString& codigos, Codigo codigo) {
    const auto trabajo = repo.lineasTrabajo();
    if (!trabajo)
        return std::nullopt;
    ResultadoGrabacion r;
    const bool antes = regimen == Regimen::Antes201910;
    if (antes)
        for (int b = kPrimeraCigarros; b < kPrimeraCigarros + 2 * kAlTributo; ++b)
            r.casillas[b] = QString();
    QList<LineaApendice> grabar;
    QList<ClaveLinea> quitar;
    for (const LineaApendice& l : *trabajo) {
        // Kind 4 (retail-price) lines are neither stored nor removed here; GrabarGrilla deals with
        // them afterwards.
        if (antes && l.tip_apendice == 4)
            continue;
        if (!codigoEnLista(codigo(l), codigos)) {
            quitar.append(l.clave());
            continue;
        }
        grabar.append(l);
        cuenta(r, l.tip_apendice);
        // A line with rate code 09 whose base box is 644, 645 or 646 fills that box with its
        // quantity and the box three higher with its tax. For example, "645" writes boxes 645 and
        // 648. A later line with the same box overwrites them.
        if (antes && l.tip_por == QStringLiteral("09") && kCigarros.contains(l.cas_bas)) {
            const int base = l.cas_bas.toInt();
            r.casillas[base] = numeroInicial(l.mto_ctd_afecta).toString();
            r.casillas[base + kAlTributo] = numeroInicial(l.mto_tributo).toString();
        }
    }
    // Old stored lines are deleted before the kept ones are inserted, and the unlisted lines leave
    // the working table last. Any failure gives nullopt, and the enclosing savepoint undoes the
    // partial writes.
    if (!repo.borraAlmacenadas(TablaLineas::Apendices, clave) ||
        !repo.agregaAlmacenadas(TablaLineas::Apendices, clave, regimen, grabar) ||
        !repo.borraTrabajo(quitar))
        return std::nullopt;
    conteos(r);
    return r;
}

} // namespace

// From 201910, an amending declaration with slots 0 and 12 ticked gives " 01 06" (index 0 holds
// slot 0, index 5 holds slot 12); this list keeps its leading space.
QString codigosAGrabar(Regimen regimen, const ConceptosGrabados& c) {
    if (regimen == Regimen::Desde201910) {
        if (!c.rectifica)
            return QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18");
        // Slots of the sub-kinds 01 to 10.
        constexpr int kSlots[] = {0, 1, 2, 15, 16, 12, 8, 7, 17, 18};
        QString lista;
        for (int i = 0; i < 10; ++i)
            if (c.marcados.test(kSlots[i]))
                lista += QLatin1Char(' ') + dosDigitos(i + 1);
        return lista;
    }
    const QStringList conSemana = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                   QStringLiteral("08")};
    QString lista;
    // Slots 0 to 8 give codes 01 to 09; a weekly declaration keeps only 01, 02, 03 and 08 of them.
    for (int slot = 0; slot <= 8; ++slot) {
        const QString codigo = dosDigitos(slot + 1);
        if ((!c.rectifica || c.marcados.test(slot)) && (!c.conSemana || conSemana.contains(codigo)))
            lista += codigo + QLatin1Char(' ');
    }
    if (!c.rectifica) {
        lista += QStringLiteral(" 11 12");
        lista = lista.trimmed() + QStringLiteral(" 13");
    } else {
        if (c.marcados.test(11))
            lista += QStringLiteral(" 11");
        if (c.marcados.test(12))
            lista += QStringLiteral(" 12");
        if (c.marcados.test(6))
            lista = lista.trimmed() + QStringLiteral(" 13 07");
    }
    lista = lista.trimmed();
    // Code 10 goes with 08: any list that holds 08 also gets " 10".
    if (codigoEnLista(QStringLiteral("08"), lista))
        lista += QStringLiteral(" 10");
    return lista;
}

std::optional<ResultadoGrabacion>
GrabarGrilla(RepositorioApendices& repo, const ClaveDeclaracion& clave, const QString& codigos) {
    // A sent copy writes nothing and gets zero counts and no boxes.
    if (clave.enviada)
        return ResultadoGrabacion{};
    return qx::inSavepoint(repo.base(), [&]() -> std::optional<ResultadoGrabacion> {
        auto r = grabaLineas(repo, clave, Regimen::Antes201910, codigos,
                             [](const LineaApendice& l) { return l.tip_por; });
        // The price table's stored lines are deleted in every case, so a list without "11" leaves
        // the declaration with no price lines.
        if (!r || !repo.borraAlmacenadas(TablaLineas::PrecioVenta, clave))
            return std::nullopt;
        if (codigoEnLista(QStringLiteral("11"), codigos)) {
            const std::optional<int> n = GraboPV(repo, clave);
            if (!n)
                return std::nullopt;
            r->nRegApen4pv = *n;
        } else if (!repo.borraTrabajoTipo(4)) {
            return std::nullopt;
        }
        // Boxes 594 and 663 both get the price-line count, which is 0 when "11" is not listed.
        r->casillas[594] = r->casillas[663] = QString::number(r->nRegApen4pv);
        return r;
    });
}

std::optional<int> GraboPV(RepositorioApendices& repo, const ClaveDeclaracion& clave) {
    return qx::inSavepoint(repo.base(), [&]() -> std::optional<int> {
        // Reads only the kind 4 lines. GraboPV deletes nothing itself; GrabarGrilla clears the
        // price table before calling it, and this savepoint nests inside GrabarGrilla's.
        const auto lineas = repo.lineasTrabajo(4);
        if (!lineas ||
            !repo.agregaAlmacenadas(TablaLineas::PrecioVenta, clave, Regimen::Antes201910, *lineas))
            return std::nullopt;
        return static_cast<int>(lineas->size());
    });
}

std::optional<ResultadoGrabacion> GrabarGrilla_2019(RepositorioApendices& repo,
                                                    const ClaveDeclaracion& clave,
                                                    const QString& codigos) {
    if (clave.enviada)
        return ResultadoGrabacion{};
    return qx::inSavepoint(repo.base(), [&] {
        // From 201910 the code is the sub-kind as two digits, so sub-kind 10 matches "10", and
        // price lines are not set aside.
        return grabaLineas(repo, clave, Regimen::Desde201910, codigos,
                           [](const LineaApendice& l) { return dosDigitos(l.tip_apendice); });
    });
}

} // namespace qx937

#include "appendixload.h"

#include "lookups.h"
#include "paramcatalog.h"

#include <utility>

namespace qx937 {

namespace {

using qxparam::Column;
using qxparam::Field;
namespace tariff = qxparam::tariff;

// The fields of a heading text that a working line keeps.
constexpr Field kDescripcion = tariff::Description.first(40);
// The rate text with the character before it.
constexpr Field kTasa{Column::Funcion, tariff::Rate.start - 1, tariff::Rate.length + 1};

const QString kSinCodigo = QStringLiteral("07");
const QString kSinDescripcion = QStringLiteral("1");

// Written as the empty text, not left null.
QString noNulo(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

// A field of the heading text; empty when the text ends before it.
QString campo(const QString& textoPartida, const Field& f) {
    return noNulo(campoDePartida(textoPartida, f));
}

// The heading text of a stored line: its heading's row valid from the line's date; nullopt
// when it could not be read (the lookup has said why).
std::optional<QString> textoPartida(Regimen regimen, const LineaApendice& l) {
    const QString tipo = QStringLiteral("%1").arg(l.tip_apendice, 2, 10, QLatin1Char('0'));
    bool ok = false;
    const QString t = regimen == Regimen::Desde201910
                          ? DescPartidaFecha2019(tipo, l.cod_partida, l.fec_vigencia, &ok)
                          : DescPartidaFecha(tipo, l.cod_partida, l.fec_vigencia, &ok);
    return ok ? std::optional(t) : std::nullopt;
}

// What becomes of a stored line.
enum class Destino { Carga, Omite, Falla };

// Adds the stored lines of `tabla` to the working table, each completed by `completa`, which
// answers what becomes of it: a line whose heading could not be read fails the whole load,
// never loads with an empty heading text.
template <typename F>
bool cargaLineas(RepositorioApendices& repo, const ClaveDeclaracion& clave, TablaLineas tabla,
                 Regimen regimen, bool* avisado, F completa) {
    const auto almacenadas = repo.lineasAlmacenadas(tabla, clave, regimen);
    if (!almacenadas)
        return false;
    QList<LineaApendice> lineas;
    for (LineaApendice l : *almacenadas) {
        const Destino d = completa(l);
        if (d == Destino::Falla) {
            if (avisado)
                *avisado = true;
            return false;
        }
        if (d == Destino::Carga)
            lineas.append(l);
    }
    return repo.agregaTrabajo(lineas);
}

} // namespace

bool CargaTemporal(RepositorioApendices& repo, const ClaveDeclaracion& clave, bool* avisado) {
    return qx::inSavepoint(repo.base(), [&] {
        return cargaLineas(repo, clave, TablaLineas::Apendices, Regimen::Antes201910, avisado,
                           [](LineaApendice& l) {
                               // Retail-price lines are those of their own table.
                               if (l.tip_apendice == 4)
                                   return Destino::Omite;
                               const auto leido = textoPartida(Regimen::Antes201910, l);
                               if (!leido)
                                   return Destino::Falla;
                               const QString& r = *leido;
                               const QString codigo = campo(r, tariff::RateCode);
                               const bool sinCodigo = codigo.trimmed().isEmpty();
                               l.tip_por = sinCodigo ? kSinCodigo : codigo;
                               l.des_par = sinCodigo ? kSinDescripcion : campo(r, kDescripcion);
                               if (l.tip_apendice == 3) {
                                   l.cas_bas = campo(r, tariff::BaseBox);
                                   l.cas_tri = campo(r, tariff::TaxBox);
                               }
                               return Destino::Carga;
                           }) &&
               InsertoA2(repo, clave, avisado);
    });
}

bool InsertoA2(RepositorioApendices& repo, const ClaveDeclaracion& clave, bool* avisado) {
    return qx::inSavepoint(repo.base(), [&] {
        return cargaLineas(repo, clave, TablaLineas::PrecioVenta, Regimen::Antes201910, avisado,
                           [](LineaApendice& l) {
                               const auto r = textoPartida(Regimen::Antes201910, l);
                               if (!r)
                                   return Destino::Falla;
                               l.tip_por = campo(*r, tariff::RateCode);
                               l.des_par = campo(*r, kDescripcion);
                               return Destino::Carga;
                           });
    });
}

bool CargaTemporal_2019(RepositorioApendices& repo, const ClaveDeclaracion& clave, bool* avisado) {
    return qx::inSavepoint(repo.base(), [&] {
        return cargaLineas(
            repo, clave, TablaLineas::Apendices, Regimen::Desde201910, avisado,
            [](LineaApendice& l) {
                const auto leido = textoPartida(Regimen::Desde201910, l);
                if (!leido)
                    return Destino::Falla;
                const QString& r = *leido;
                const QString codigo = campo(r, tariff::RateCode);
                const bool sinCodigo = codigo.trimmed().isEmpty();
                l.tip_por =
                    sinCodigo ? kSinCodigo : noNulo(ObtienePor_2019(codigo, campo(r, kTasa)));
                l.des_par = sinCodigo ? kSinDescripcion : campo(r, kDescripcion);
                // Literal D on the retail price: the stored amounts are its base and rate.
                if (codigo == QStringLiteral("10") || codigo == QStringLiteral("12")) {
                    l.factor = std::exchange(l.por_mto_aporte, QStringLiteral(""));
                    l.pre_ven = std::exchange(l.mto_ctd_afecta, QStringLiteral(""));
                }
                return Destino::Carga;
            });
    });
}

QString ObtienePor_2019(const QString& sTipApen, const std::optional<qx::Decimal>& tasa) {
    struct Tasa {
        const char* porcentaje;
        const char* codigo;
    };
    struct PorTasa {
        const char* tipApen;
        std::initializer_list<Tasa> tasas;
        const char* otra;
    };
    static const PorTasa kPorTasa[] = {
        {"02",
         {{"5", "02"}, {"7.5", "03"}, {"10", "04"}, {"20", "05"}, {"30", "06"}, {"40", "07"}},
         "08"},
        {"03", {{"12", "09"}, {"17", "10"}, {"25", "11"}}, ""},
        {"04", {{"20", "12"}}, ""},
        {"05", {{"50", "13"}}, ""},
    };
    static const std::pair<const char*, const char*> kFijos[] = {
        {"01", "01"}, {"06", "14"}, {"07", "15"}, {"08", "16"}};

    for (const PorTasa& p : kPorTasa) {
        if (sTipApen != QLatin1String(p.tipApen))
            continue;
        if (!tasa)
            return QString();
        const qx::Decimal porcentaje = *tasa * qx::Decimal(100);
        for (const Tasa& t : p.tasas)
            if (qx::Decimal::parse(QString::fromLatin1(t.porcentaje)) == porcentaje)
                return QString::fromLatin1(t.codigo);
        return QString::fromLatin1(p.otra);
    }
    for (auto [tipApen, codigo] : kFijos)
        if (sTipApen == QLatin1String(tipApen))
            return QString::fromLatin1(codigo);
    bool esNumero = false;
    const int n = sTipApen.trimmed().toInt(&esNumero);
    return esNumero && n >= 9 && n <= 12 ? QString::number(n + 8) : QString();
}

QString ObtienePor_2019(const QString& sTipApen, const QString& sBuscar) {
    return ObtienePor_2019(sTipApen, qx::Decimal::parse(sBuscar.trimmed()));
}

} // namespace qx937

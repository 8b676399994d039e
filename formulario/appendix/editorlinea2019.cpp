/*
 * Builds and edits the lines of appendix sub-kinds 2 to 10 under the tariff rules from 201910.
 * INI_2019 reads the tariff rows of a sub-kind's rate codes for gPeriodo and turns each offered
 * row into a list item through elementoPartida2019. EditorLinea2019 then holds the pick and the
 * typed boxes: Elige and cargaLinea set the inputs and call recalcula for the tax, ValidaApendice
 * checks them, and Acepta checks, writes through escribeLinea and re-totals, in that order. In
 * Literal D the heading's code decides whether the tax is a quantity times a fixed amount or a
 * sale price times a rate factor.
 */
#include "editorlinea2019.h"

#include "appendixload.h"
#include "lookups.h"
#include "paramcatalog.h"
#include "programstate.h"
#include "sqlrunner.h"
#include "totales.h"

#include <QSqlRecord>
#include <QVariant>

namespace qx937 {

namespace {

using namespace qxparam;

// clang-format off
constexpr SubtipoApendice kSubtipos[] = {
    {2,  LiteralApendice::A, "Apéndice IV Literal A - Vehiculos", "02", ""},
    {3,  LiteralApendice::A, "Apéndice IV Literal A - Bebidas no alcoholicas", "03", ""},
    {4,  LiteralApendice::A, "Apéndice IV Literal A - Alcoholes", "04", ""},
    {5,  LiteralApendice::A, "Apéndice IV Literal A - Cigarros y Tabacos", "05", ""},
    {6,  LiteralApendice::B, "Apéndice IV Literal B - Pisco", "06", "Litros"},
    {7,  LiteralApendice::B, "Apéndice IV Literal B - Cigarrillos", "07", "Unidad"},
    {8,  LiteralApendice::B, "Apéndice IV Literal B - Cervezas", "08", "Litros"},
    {9,  LiteralApendice::D, "Apéndice IV Literal D - Vinos", "09 10", ""},
    {10, LiteralApendice::D, "Apéndice IV Literal D - Otras Bebidas Alcoholicas", "11 12", ""},
};
// clang-format on

const QString kTodos = QStringLiteral("Debe ingresar información en todos los campos");

// Columns are counted from 1 and both ends are included, so mid(t, 22, 61) is the 40 characters of
// t.mid(21, 40).
QString mid(const QString& t, int from, int to) {
    return t.mid(from - 1, to - from + 1);
}

bool esNumero(const QString& t) {
    return numeroDeCaja(t).has_value();
}

// Gives -1 when the code is not a whole number, so a blank code matches no literal.
int codigoLiteral(const QString& codigo) {
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// A column this dialog writes: the box's text under its storage mask; an empty box is the
// empty text, never SQL NULL.
QString columna(const QString& texto, QStringView mascara) {
    const QString t = conMascara(texto, mascara);
    return t.isNull() ? QStringLiteral("") : t;
}

// Literal D headings of a fixed amount per unit.
bool codigoMontoFijo(const QString& codigo) {
    // The code is compared as given, not trimmed. Codes 10 and 12 are the Literal D codes of a
    // rate.
    return codigo == u"09" || codigo == u"11";
}

} // namespace

// Searches kSubtipos in order and gives nullptr for a sub-kind the table does not hold; INI_2019
// turns that into an empty list.
const SubtipoApendice* subtipoApendice(int subtipo) {
    for (const SubtipoApendice& s : kSubtipos)
        if (s.subtipo == subtipo)
            return &s;
    return nullptr;
}

std::optional<PartidaLista> elementoPartida2019(int subtipo, const QString& argumento,
                                                const QString& funcion) {
    // The heading comes from fixed columns of Argumento, and the rate code and the other values
    // from fixed columns of Funcion.
    const QString partida = tariff::Heading.cut(argumento);
    const QString codigo = tariff::RateCode.cut(funcion);
    // Every position of the row in its place, blanks included, so that each item has its full
    // width and its columns where the dialog reads them.
    const QString fila =
        partida.leftJustified(12) + QLatin1Char(' ') + funcion.left(130).leftJustified(130);
    // Codes 10 and 12 take the TasaLiteralD layout whatever the sub-kind. Otherwise sub-kinds 2 to
    // 5 show a rate and the rest an amount, so code 11 in sub-kind 10 shows a Monto.
    const int literal = codigoLiteral(codigo);
    const bool literalDTasa = literal == 10 || literal == 12;
    const FormaPartida forma = literalDTasa                   ? FormaPartida::TasaLiteralD
                               : subtipo >= 2 && subtipo <= 5 ? FormaPartida::Tasa
                                                              : FormaPartida::Monto;
    std::optional<PartidaLista> e =
        elementoPartida(forma, fila, argumento.left(20).leftJustified(20));
    // A row text of only blanks gives no item, and the caller skips that row.
    if (!e)
        return e;
    // The fields the item cut from its text are replaced by the tariff columns themselves, so
    // later checks and lookups use the row's own values. The date is the start date read from
    // Argumento.
    e->partida = partida;
    e->codigo = codigo;
    e->monto = tariff::Rate.cut(funcion);
    e->maximo = tariff::Maximum.cut(funcion);
    e->casBas = tariff::BaseBox.cut(funcion);
    e->casTri = tariff::TaxBox.cut(funcion);
    e->fecha = tariff::StartDate.cut(argumento);
    return e;
}

std::optional<QList<PartidaLista>> INI_2019(int subtipo) {
    QList<PartidaLista> lista;
    const SubtipoApendice* st = subtipoApendice(subtipo);
    const QString periodo = G().gPeriodo;
    // With no known sub-kind or no period the result is an empty list, not a failed read.
    if (!st || periodo.isEmpty())
        return lista;
    const QString codigos = QString::fromLatin1(st->codigos);
    // One placeholder per code follows Numero and the period: "09 10" gives "?, ?", so sub-kind 9
    // reads the rows of codes 09 and 10.
    const QStringList cada = codigos.split(QLatin1Char(' '));
    QString marcas;
    QVariantList valores{kTariffFrom201910, periodo};
    for (const QString& c : cada) {
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        valores.append(c);
    }
    // Only rows whose start period is not after gPeriodo are read. They are ordered by heading,
    // then start date, then rowid, so the list has a stable order.
    const std::optional<QList<QSqlRecord>> filas =
        LeeFilas(QStringLiteral("SELECT Argumento, Funcion FROM PARAM WHERE Numero = ? AND ") +
                     tariff::StartPeriod.sql() + QStringLiteral(" <= ? AND ") +
                     tariff::RateCode.sql() + QStringLiteral(" IN (") + marcas +
                     QStringLiteral(") ORDER BY ") + tariff::Heading.sql() + QStringLiteral(", ") +
                     tariff::StartDate.sql() + QStringLiteral(", rowid"),
                 valores);
    // A failed read gives nullopt rather than a partial list.
    if (!filas)
        return std::nullopt;
    for (const QSqlRecord& r : *filas) {
        const QString argumento = r.value(0).toString();
        const QString funcion = r.value(1).toString();
        const QString partida = tariff::Heading.cut(argumento);
        const QString inicio = tariff::StartPeriod.cut(argumento);
        bool ok = true;
        // Literal D looks the description up over the sub-kind's whole code list and the full
        // Argumento; the other literals use the row's own rate code. An empty answer means the
        // heading is not offered, and the row is skipped.
        const QString ofrecida =
            st->literal == LiteralApendice::D
                ? DescPartidaPV2019(codigos, partida, inicio, argumento, &ok)
                : DescPartidaPeriodo(tariff::RateCode.cut(funcion), partida, inicio, &ok);
        // A lookup that fails drops the whole list, including the items already built.
        if (!ok)
            return std::nullopt;
        if (ofrecida.isEmpty())
            continue;
        // A row whose validity ends in the period's month is still listed.
        const QString fin = tariff::EndDate.cut(funcion).trimmed();
        // The comparison is on yyyymm text. An end of 20191215 against period 202001 compares
        // 201912 with 202001, and the row is dropped.
        if (!fin.isEmpty() && fin.left(6) < periodo)
            continue;
        if (auto e = elementoPartida2019(subtipo, argumento, funcion))
            lista.append(*e);
    }
    return lista;
}

EditorLinea2019::EditorLinea2019(RepositorioApendices repo, int subtipo, int modo,
                                 std::function<void(const QString&, int)> aviso)
    : repo_(repo)
    // Callers check the sub-kind first; the first row only keeps the editor usable.
    , subtipo_(subtipoApendice(subtipo) ? subtipoApendice(subtipo) : &kSubtipos[0])
    , modo_(modo)
    , aviso_(std::move(aviso)) {
    // In Literal D the quantity box stays off until a pick tells whether the heading is of a fixed
    // amount.
    afectaActiva = !literalD();
}

// True only for a Literal D pick whose code is not 09 or 11. The tax then comes from the sale
// price and the factor, not from quantity times amount.
bool EditorLinea2019::lineaTasa() const {
    return literalD() && elegida_ && !codigoMontoFijo(elegida_->codigo);
}

void EditorLinea2019::Elige(const std::optional<PartidaLista>& p) {
    elegida_ = p;
    // No pick is handled as an empty item, so every field below is reset from blanks.
    const PartidaLista e = p.value_or(PartidaLista{});
    bRango = false;
    // A percent code's rate is held as a fraction and shown times 100 with one decimal: a monto of
    // 0.25 shows 25.0.
    bPorcentaje =
        !e.codigo.trimmed().isEmpty() && codigoEnLista(e.codigo.trimmed(), kCodigosPorcentaje);
    if (bPorcentaje) {
        // A heading without a rate shows none, not the rate of the heading picked before.
        const auto tasa = numeroDeCaja(e.monto);
        apoUni = tasa ? qx::formatMask(*tasa * qx::Decimal(100), u"#0.0") : QString();
    } else {
        apoUni = e.monto.trimmed();
    }
    // The description is columns 22-61 of the item. For a ranged heading it is columns 28-67, and
    // the minimum and maximum become the bounds ValidaApendice checks; a bound that is not a
    // number counts as zero.
    descripcion = mid(e.texto, 22, 61);
    if (!e.maximo.trimmed().isEmpty()) {
        bRango = true;
        montoMinimo = numeroDeCaja(e.monto).value_or(qx::Decimal());
        montoMaximo = numeroDeCaja(e.maximo).value_or(qx::Decimal());
        descripcion = mid(e.texto, 28, 67);
    }
    // A fixed-amount heading takes a quantity and drops any price and factor. A rate heading moves
    // its rate into factor and takes a sale price, so apoUni and afecta stay empty.
    if (literalD()) {
        if (!p) {
            afectaActiva = preVenActiva = false;
        } else if (codigoMontoFijo(e.codigo)) {
            afectaActiva = true;
            preVenActiva = false;
            factor.clear();
            preVen.clear();
        } else {
            afectaActiva = false;
            preVenActiva = true;
            factor = apoUni;
            apoUni.clear();
            afecta.clear();
        }
    }
    recalcula();
}

void EditorLinea2019::cargaLinea(const LineaApendice& l, const QList<PartidaLista>& lista) {
    // Keeping the stored line lets linea() start from it, and lets escribeLinea replace exactly
    // that row.
    original_ = l;
    vencida = false;
    const std::optional<int> i = BuscaComboA(lista, l.cod_partida, l.fec_vigencia);
    if (!i) {
        // No longer offered for the period: the line is shown as it stands, to be deleted.
        elegida_.reset();
        vencida = true;
        bRango = bPorcentaje = false;
        descripcion = l.des_par;
        afecta = l.mto_ctd_afecta;
        apoUni = l.por_mto_aporte;
        preVen = l.pre_ven;
        factor = l.factor;
        // Only the tax is reformatted, with the display mask. Both boxes stay off, and the check
        // refuses any write while vencida is set.
        tributo = conMascara(l.mto_tributo, kMascaraTributo);
        afectaActiva = preVenActiva = false;
        return;
    }
    // Elige first sets the flags, layout and boxes from the heading. The stored values then
    // replace what it filled in.
    Elige(lista[*i]);
    switch (subtipo_->literal) {
    case LiteralApendice::A:
        afecta = l.mto_ctd_afecta;
        // Literal A shows its stored rate with one decimal, like a pick of a percent code.
        apoUni = conMascara(l.por_mto_aporte, u"#0.0");
        break;
    case LiteralApendice::B:
        afecta = l.mto_ctd_afecta;
        apoUni = l.por_mto_aporte;
        break;
    case LiteralApendice::D:
        // A rate line restores its price and factor and leaves the quantity and amount empty; a
        // fixed-amount line does the opposite.
        if (lineaTasa()) {
            preVen = l.pre_ven;
            factor = conMascara(l.factor, u"#0.0");
            afecta.clear();
            apoUni.clear();
        } else {
            afecta = l.mto_ctd_afecta;
            apoUni = l.por_mto_aporte;
            preVen.clear();
            factor.clear();
        }
        break;
    }
    recalcula();
}

void EditorLinea2019::recalcula() {
    if (lineaTasa()) {
        if (esNumero(preVen) && esNumero(factor))
            CalTributoPreVen();
        else
            tributo.clear();
    } else if (esNumero(afecta) && esNumero(apoUni)) {
        CalTributo();
    } else {
        tributo.clear();
    }
}

void EditorLinea2019::CalTributoPreVen() {
    const auto p = numeroDeCaja(preVen);
    const auto f = numeroDeCaja(factor);
    if (!p || !f) {
        afecta.clear();
        tributo.clear();
        return;
    }
    // The tax is the sale price times a factor in percent: a price of 1,000.00 and a factor of
    // 25.0 give 250.00.
    tributo = qx::formatMask(*p * *f / qx::Decimal(100), kMascaraTributo);
    if (!afecta.trimmed().isEmpty())
        afecta = conMascara(afecta, kMascaraTributo);
}

Verificacion EditorLinea2019::ValidaApendice(const QString& tipo) {
    // Each failure is shown as a warning (kind 1), then returned with where the focus should go.
    auto falla = [this](const QString& m, Foco f) {
        if (aviso_)
            aviso_(m, 1);
        return Verificacion{false, m, f};
    };
    // Only a ranged heading whose amount is a number is checked here; a non-number is left to the
    // later checks.
    auto fueraDeRango = [this] {
        const auto monto = numeroDeCaja(apoUni);
        return bRango && monto && (*monto < montoMinimo || *monto > montoMaximo);
    };
    const QString mensajeRango = QStringLiteral("El monto debe ser mayor o igual a ") +
                                 montoMinimo.toString() + QStringLiteral(" y menor o igual a ") +
                                 montoMaximo.toString();
    // Action "1" checks a new line and "2" a changed one. Any other action passes unchecked.
    const bool nueva = tipo == u"1";
    if (!nueva && tipo != u"2")
        return {};
    if (vencida)
        return falla(kPartidaVencida, Foco::Ninguno);
    const bool tasa = lineaTasa();
    // A new line is first looked up in the working table by sub-kind, heading and date. So a
    // heading already entered is reported before any empty box, and a failed lookup shows the
    // database's error.
    if (nueva) {
        if (elegida_) {
            std::optional<LineaApendice> existe;
            if (!repo_.lineaTrabajo(
                    {subtipo_->subtipo, elegida_->partida.trimmed(), elegida_->fecha}, existe))
                return falla(repo_.base().lastError().text, Foco::Ninguno);
            if (existe)
                return falla(QStringLiteral("Esta partida ya ha sido ingresada"), Foco::Lista);
        }
        if (!elegida_ || elegida_->texto.trimmed().isEmpty())
            return falla(kTodos, Foco::Lista);
        if (!tasa) {
            if (!esNumero(apoUni))
                return falla(kTodos, Foco::Ninguno);
            if (!esNumero(afecta))
                return falla(kTodos, Foco::Afecta);
        } else if (!factor.trimmed().isEmpty()) {
            if (!esNumero(factor))
                return falla(kTodos, Foco::Ninguno);
            if (!esNumero(preVen))
                return falla(kTodos, Foco::PreVen);
        }
        if (fueraDeRango())
            return falla(mensajeRango, Foco::Ninguno);
        if (tasa && !esNumero(preVen))
            return falla(QStringLiteral("Debe ingresar el precio de venta por la cantidad"),
                         Foco::PreVen);
    } else if (!tasa) {
        if (bRango && !esNumero(apoUni))
            return falla(QStringLiteral("La tasa no puede tener ese valor"), Foco::Ninguno);
        if (fueraDeRango())
            return falla(mensajeRango, Foco::Ninguno);
        if (!esNumero(afecta))
            return falla(kTodos, Foco::Afecta);
    } else if (!esNumero(preVen)) {
        return falla(kTodos, Foco::PreVen);
    }
    // A line without its amount or rate would be written without a tax.
    if (!esNumero(tasa ? factor : apoUni))
        return falla(kTodos, Foco::Ninguno);
    // A rate that maps to no box of the form cannot be totalled, so the line is refused.
    if (codigoTasa().isEmpty())
        return falla(QStringLiteral("La tasa de esta partida no corresponde a ninguna casilla del "
                                    "formulario, la línea no se puede grabar. Verifique."),
                     Foco::Ninguno);
    return {};
}

QString EditorLinea2019::codigoTasa() const {
    if (!elegida_)
        return QString();
    // A rate that is not a number is passed as nullopt.
    return ObtienePor_2019(elegida_->codigo, numeroDeCaja(elegida_->monto));
}

LineaApendice EditorLinea2019::linea(const QString& sTipPor) const {
    // In modify mode the line starts from the loaded one, so columns this method does not set keep
    // their stored values. A new line starts empty.
    LineaApendice l = original_.value_or(LineaApendice{});
    l.tip_apendice = subtipo_->subtipo;
    l.cod_partida = elegida_ ? elegida_->partida.trimmed() : QString();
    l.tip_por = sTipPor;
    l.fec_vigencia = elegida_ ? elegida_->fecha : QString();
    l.des_par = descripcion.trimmed();
    l.por_mto_aporte = columna(apoUni, u"########0.##0");
    // The whole amount of the two-decimal tax shown.
    l.mto_tributo = columna(tributo, u"###########0");
    if (!literalD()) {
        l.mto_ctd_afecta = columna(afecta, u"#############0");
        return l;
    }
    // Literal D writes price and factor only when no quantity is typed, and the quantity only when
    // no price is. A rate line and a fixed-amount line each store their own columns.
    if (afecta.trimmed().isEmpty()) {
        l.pre_ven = columna(preVen, u"###########0.#0");
        l.factor = columna(factor, u"#####0.##0");
    }
    if (preVen.trimmed().isEmpty())
        l.mto_ctd_afecta = columna(afecta, u"###########0");
    return l;
}

bool EditorLinea2019::GrabarApen(const QString& tipo, const QString& sTipPor) {
    // Action 1 inserts a row. Any other action replaces original_, which the write then updates to
    // the new line.
    return escribeLinea(repo_, linea(sTipPor), tipo.trimmed().toInt() == 1, original_, aviso_);
}

bool EditorLinea2019::Acepta(DeclarationModel& modelo, Foco* foco) {
    // The mode also serves as the check's action: 1 for new, 2 for modify.
    const QString accion = QString::number(modo_);
    const Verificacion v = ValidaApendice(accion);
    // The focus is written even on success, when it is Foco::Ninguno.
    if (foco)
        *foco = v.foco;
    if (!v.ok)
        return false;
    // The rate code is worked out once, so the line is written and the totals re-run for the same
    // code.
    const QString codigo = codigoTasa();
    if (!GrabarApen(accion, codigo))
        return false;
    TotalizaApendice(modelo, codigo);
    // After a new line the boxes are emptied for the next one; a modified line stays shown.
    if (modo_ == 1)
        LimpiaTextos();
    return true;
}

void EditorLinea2019::LimpiaTextos() {
    vaciaEntradas();
    // Elige(nullopt) also drops the pick and resets the rate and range flags. In Literal D it
    // turns both boxes off.
    Elige(std::nullopt);
    descripcion.clear();
    apoUni.clear();
}

} // namespace qx937

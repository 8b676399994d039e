/*
 * Builds the landscape listings of stored appendix lines and writes them through the report
 * writer. lista makes one Partidas cache, then for each ticked kind bloqueDelTipo reads its rows
 * (filasDelTipo), lays out each row with the column table of its Disposicion (lineaDeFila) and
 * closes with the totals (lineaDeTotal). pagina then splits all the blocks into sheets, and only
 * after that are the tags and the sheets written, each sheet opened by empiezaHoja. The sheet
 * count goes into ctx.totalHojas before the first header, and empiezaHoja resets the writer's
 * sheet, line count and y position.
 */
#include "listado.h"

#include "listadoconsultas.h"
#include "numeros.h"
#include "paramcatalog.h"
#include "programstate.h"
#include "spool.h"

#include <QHash>
#include <QVariant>
#include <optional>

namespace qx937::listado {

namespace {

using Importe = std::optional<qx::Decimal>;

// The underline of the listings: a blank and 151 "_".
const QString kSubrayado = QLatin1Char(' ') + QString(151, QLatin1Char('_'));

// One stored appendix line.
struct Fila {
    // The heading code; together with fecha it is the key of both caches in Partidas.
    QString partida;
    QString fecha; // yyyymmdd
    // nullopt when the stored column is null or blank; such an amount is formatted as an empty
    // string and counts as a default Decimal in the totals.
    Importe cantidad;
    Importe aporte;
    Importe tributo;
    // Read only for kinds with precioVenta; for the others factor and precio stay nullopt.
    Importe factor;
    Importe precio;
};

// Row layouts, column by column.
enum class Dato {
    // A run of ancho spaces.
    Blancos,
    Partida,
    // Layouts B and D are 82 wide, so a description cut to 87 by descripcionDePartida is cut again
    // here.
    Descripcion, // padded, then cut to the width
    // The box text is left-justified to ancho - 2 between the brackets: with ancho 5 that is "[" +
    // 3 characters + "]"; leftJustified does not cut a longer text.
    CasillaBase, // "[", the box, "]"
    CasillaTributo,
    Cantidad,
    Aporte,
    Tributo,
    Factor,
    Precio,
};

// One column of a row layout: ancho is its full width in the line, formato the mask passed to
// qx::formatMask.
struct Columna {
    Dato dato;
    int ancho;
    const char16_t* formato = nullptr;
    // The quantity's format for the headings of kPartidasConDecimales (layout A only).
    const char16_t* formatoDecimales = nullptr;
};

// Coal headings, whose quantity is printed with decimals.
const QString kPartidasConDecimales[] = {
    QStringLiteral("270111000000"), QStringLiteral("270112000000"), QStringLiteral("270119000000")};

using D = Dato;

// The widths of each layout add up to 152, the width of kSubrayado: here
// 2+12+1+87+1+15+2+15+1+15+1.
constexpr Columna kDisposicionA[] = {
    {D::Blancos, 2}, {D::Partida, 12},
    {D::Blancos, 1}, {D::Descripcion, 87},
    {D::Blancos, 1}, {D::Cantidad, 15, u"###,###,###,##0", u"###,###,###,##0.#0"},
    {D::Blancos, 2}, {D::Aporte, 15, u"####,###,##0.00"},
    {D::Blancos, 1}, {D::Tributo, 15, u"###,###,###,##0"},
    {D::Blancos, 1},
};

// Layout B is the only one with box columns, so only it makes Partidas prepare its box statement.
constexpr Columna kDisposicionB[] = {
    {D::Blancos, 2},
    {D::Partida, 12},
    {D::Blancos, 1},
    {D::Descripcion, 82},
    {D::Blancos, 1},
    {D::CasillaBase, 5},
    {D::Cantidad, 15, u"###,###,###,##0"},
    {D::Blancos, 1},
    {D::Aporte, 12, u"#,###,##0.00"},
    {D::Blancos, 1},
    {D::CasillaTributo, 5},
    {D::Tributo, 14, u"##,###,###,##0"},
    {D::Blancos, 1},
};

constexpr Columna kDisposicionC[] = {
    {D::Blancos, 2}, {D::Partida, 12},
    {D::Blancos, 1}, {D::Descripcion, 48},
    {D::Blancos, 1}, {D::Factor, 15, u"###,###,##0.000"},
    {D::Blancos, 8}, {D::Precio, 15, u"####,###,##0.00"},
    {D::Blancos, 1}, {D::Cantidad, 15, u"####,###,##0.00"},
    {D::Blancos, 2}, {D::Aporte, 15, u"####,###,##0.00"},
    {D::Blancos, 1}, {D::Tributo, 15, u"###,###,###,##0"},
    {D::Blancos, 1},
};

constexpr Columna kDisposicionD[] = {
    {D::Blancos, 2}, {D::Partida, 12},
    {D::Blancos, 1}, {D::Descripcion, 82},
    {D::Blancos, 6}, {D::Cantidad, 15, u"###,###,###,##0"},
    {D::Blancos, 5}, {D::Aporte, 12, u"#,###,##0.00"},
    {D::Blancos, 2}, {D::Tributo, 14, u"##,###,###,##0"},
    {D::Blancos, 1},
};

// Disposicion::D leaves the switch through break, so every path, D included, ends with a return.
std::span<const Columna> columnas(Disposicion d) {
    switch (d) {
    case Disposicion::A:
        return kDisposicionA;
    case Disposicion::B:
        return kDisposicionB;
    case Disposicion::C:
        return kDisposicionC;
    case Disposicion::D:
        break;
    }
    return kDisposicionD;
}

// The total line: count, " Registros", the labels and the two totals.
constexpr int kAnchoCuenta = 5;
// The count is cut to nothing: it is formatted with this mask and right-aligned in kAnchoCuenta
// characters.
constexpr char16_t kFormatoCuenta[] = u"#,##0";
constexpr char16_t kFormatoTotal[] = u"##,###,###,###,##0";
constexpr int kAnchoTotalBase = 18;
constexpr int kAnchoTotalTributo = 15;
// The label starts after 5 + 10 (" Registros") + 73 = 88 characters.
constexpr int kBlancosAntesDeEtiqueta = 73;
constexpr int kBlancosEntreTotales = 12;

// The heading rows of one listing, each statement prepared once and each row read once.
class Partidas {
public:
    // Descriptions come from the tariff rows of the regime; the lookup ignores the period.
    Partidas(bool antes201910, QString periodo)
        : periodo_(std::move(periodo))
        , descripciones_(antes201910 ? qxparam::kTariffBefore201910 : qxparam::kTariffFrom201910,
                         false) {}

    // Caches by heading and date, so each distinct pair runs the statement once. The returned
    // reference points into the hash, so it is used before the next insert.
    const QString& descripcion(const Fila& f) {
        // Joined with "|" so that heading and date cannot run together into another key.
        const QString clave = f.partida + QLatin1Char('|') + f.fecha;
        auto it = descripcion_.constFind(clave);
        if (it == descripcion_.constEnd())
            it = descripcion_.insert(
                clave, descripcionDePartida(descripciones_.funcion(f.partida, f.fecha)));
        return *it;
    }
    // The cache keeps the whole Funcion row; base chooses which box is cut from it, "1" for the
    // base box and "2" for the tax box.
    QString casilla(const Fila& f, bool base) {
        // Created at the first box column only, always from the before-201910 rows and bounded by
        // the period; the key leaves the period out because periodo_ is fixed for this object.
        if (!casillas_)
            casillas_.emplace(qxparam::kTariffBefore201910, true);
        const QString clave = f.partida + QLatin1Char('|') + f.fecha;
        auto it = filaCasillas_.constFind(clave);
        if (it == filaCasillas_.constEnd())
            it = filaCasillas_.insert(clave, casillas_->funcion(f.partida, f.fecha, periodo_));
        return casillaDePartida(*it, base ? QStringLiteral("1") : QStringLiteral("2"));
    }

private:
    // The period bound of every box lookup.
    QString periodo_;
    FilaPartida descripciones_;
    std::optional<FilaPartida> casillas_;
    // Description by "partida|fecha".
    QHash<QString, QString> descripcion_;
    // Funcion row by "partida|fecha"; nullopt stored too, so a missing heading is also looked up
    // once.
    QHash<QString, std::optional<QString>> filaCasillas_;
};

QString blancos(int n) {
    return QString(n, QLatin1Char(' '));
}

QString rellenaIzquierda(const QString& texto, int ancho) {
    return Utilitarios().RellenaIzquierda(texto, ancho, QStringLiteral(" "));
}

QString rellenaDerecha(const QString& texto, int ancho) {
    return Utilitarios().RellenaDerecha(texto, ancho, QStringLiteral(" "));
}

// An empty string when there is no amount.
QString formateado(const Importe& v, const char16_t* formato) {
    return v ? qx::formatMask(*v, formato) : QString();
}

// Appends the columns of the layout left to right; each amount is right-aligned in its width.
QString lineaDeFila(const Fila& f, Disposicion disposicion, Partidas& partidas) {
    QString linea;
    for (const Columna& c : columnas(disposicion)) {
        switch (c.dato) {
        case D::Blancos:
            linea += blancos(c.ancho);
            break;
        case D::Partida:
            linea += rellenaDerecha(f.partida, c.ancho);
            break;
        case D::Descripcion:
            // Padded with blanks to the width, then cut, so the description always takes exactly
            // c.ancho characters.
            linea += rellenaDerecha(partidas.descripcion(f), c.ancho).left(c.ancho);
            break;
        case D::CasillaBase:
        case D::CasillaTributo:
            linea += QLatin1Char('[') +
                     partidas.casilla(f, c.dato == D::CasillaBase).leftJustified(c.ancho - 2) +
                     QLatin1Char(']');
            break;
        case D::Cantidad: {
            // Decimals only in a column that has formatoDecimales (layout A) and for a heading in
            // kPartidasConDecimales: 270112000000 is printed with "###,###,###,##0.#0", any other
            // heading with "###,###,###,##0".
            const bool decimales =
                c.formatoDecimales && std::ranges::find(kPartidasConDecimales, f.partida) !=
                                          std::end(kPartidasConDecimales);
            linea += rellenaIzquierda(
                formateado(f.cantidad, decimales ? c.formatoDecimales : c.formato), c.ancho);
            break;
        }
        case D::Aporte:
            linea += rellenaIzquierda(formateado(f.aporte, c.formato), c.ancho);
            break;
        case D::Tributo:
            linea += rellenaIzquierda(formateado(f.tributo, c.formato), c.ancho);
            break;
        case D::Factor:
            linea += rellenaIzquierda(formateado(f.factor, c.formato), c.ancho);
            break;
        case D::Precio:
            linea += rellenaIzquierda(formateado(f.precio, c.formato), c.ancho);
            break;
        }
    }
    return linea;
}

QString lineaDeTotal(const Tipo& t, int cuenta, const qx::Decimal& base,
                     const qx::Decimal& tributo) {
    // Both label branches are 11 characters, "TOTAL [200]" or "TOTAL" and 6 blanks, so the base
    // total starts in the same column either way.
    QString linea =
        rellenaIzquierda(qx::formatMask(qx::Decimal(cuenta), kFormatoCuenta), kAnchoCuenta) +
        QStringLiteral(" Registros") + blancos(kBlancosAntesDeEtiqueta) +
        (t.casillasEnTotal ? QStringLiteral("TOTAL [200]") : QStringLiteral("TOTAL") + blancos(6));
    qxreport::AgregaNumero(linea, base, kFormatoTotal, kAnchoTotalBase);
    linea += blancos(kBlancosEntreTotales);
    // "[201]" or 5 blanks, again the same width, so the tax total keeps its column.
    linea += t.casillasEnTotal ? QStringLiteral("[201]") : blancos(5);
    qxreport::AgregaNumero(linea, tributo, kFormatoTotal, kAnchoTotalTributo);
    return linea;
}

// An amount column as stored: empty or null is no amount; anything else must be a number.
Importe importe(const QVariant& v, const char* columna, const QString& partida) {
    // Trimmed, so an amount of only blanks is no amount.
    const QString texto = v.toString().trimmed();
    if (v.isNull() || texto.isEmpty())
        return std::nullopt;
    if (const std::optional<qx::Decimal> d = qx::Decimal::parse(texto))
        return d;
    // A value that does not parse throws, and the exception leaves lista before anything of the
    // listing has been written, since writing only starts after every block is built.
    constexpr int kTiposNoCoinciden = 13;
    throw qxreport::ErrorReporte(
        kTiposNoCoinciden, QStringLiteral("No coinciden los tipos: %1 \"%2\" de la partida %3")
                               .arg(QString::fromLatin1(columna), texto, partida));
}

// The stored rows of a kind, ordered by heading and validity date; a sent copy's rows are
// those of its own history sequence.
std::vector<Fila> filasDelTipo(const ContextoReporte& ctx, const Tipo& t) {
    // The table follows precio de venta and whether the rows are of a sent copy (the h tables).
    const QString tabla =
        t.precioVenta
            ? (ctx.enviadas ? QStringLiteral("HF937APENPV") : QStringLiteral("F937APENPV"))
            : (ctx.enviadas ? QStringLiteral("hApendices") : QStringLiteral("APENDICES"));
    QString sql = QStringLiteral("SELECT cod_partida, fec_vigencia, mto_ctd_afecta, "
                                 "por_mto_aporte, mto_tributo");
    if (t.precioVenta)
        sql += QStringLiteral(", factor, pre_ven");
    sql += QStringLiteral(" FROM ") + tabla +
           QStringLiteral(" WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND "
                          "formulario = ? AND semana = ? AND tip_apendice = ?");
    // In the order of the placeholders; correl is appended after them for a sent copy.
    QVariantList valores{int(qxreport::kTipoDocRuc),
                         ctx.numRuc,
                         ctx.periodo,
                         ctx.formulario,
                         int(ctx.semana),
                         t.almacenado};
    if (ctx.enviadas) {
        sql += QStringLiteral(" AND correl = ?");
        valores.append(ctx.correl);
    }
    // rowid comes last so rows with equal heading, date and correl keep a fixed order.
    sql += QStringLiteral(" ORDER BY cod_partida, fec_vigencia");
    if (ctx.enviadas)
        sql += QStringLiteral(", correl");
    sql += QStringLiteral(", rowid");

    QSqlQuery q = consultaListado(sql, valores);
    std::vector<Fila> filas;
    while (q.next()) {
        Fila f;
        f.partida = q.value(0).toString();
        f.fecha = q.value(1).toString();
        f.cantidad = importe(q.value(2), "mto_ctd_afecta", f.partida);
        f.aporte = importe(q.value(3), "por_mto_aporte", f.partida);
        f.tributo = importe(q.value(4), "mto_tributo", f.partida);
        if (t.precioVenta) {
            f.factor = importe(q.value(5), "factor", f.partida);
            f.precio = importe(q.value(6), "pre_ven", f.partida);
        }
        filas.push_back(std::move(f));
    }
    // Checked after the loop, so a read error that ends next() early throws instead of giving a
    // short listing.
    compruebaLectura(q);
    return filas;
}

// primero is true only for the regime's first kind, so when that kind is not ticked the first
// printed block also starts with two empty lines.
Bloque bloqueDelTipo(const ContextoReporte& ctx, const Tipo& t, bool primero, Partidas& partidas) {
    Bloque b;
    if (!primero)
        b.cabecera << QString() << QString();
    // Five heading lines: title, underline, the two column headings, underline; seven with the
    // leading empty lines.
    b.cabecera << QStringLiteral("  ") + QString::fromUtf8(t.titulo) << kSubrayado
               << QStringLiteral("  ") + QString::fromUtf8(t.encabezado1)
               << QStringLiteral("  ") + QString::fromUtf8(t.encabezado2) << kSubrayado;
    qx::Decimal base;
    qx::Decimal tributo;
    const std::vector<Fila> filas = filasDelTipo(ctx, t);
    b.filas.reserve(qsizetype(filas.size()));
    for (const Fila& f : filas) {
        b.filas << lineaDeFila(f, t.disposicion, partidas);
        // The quantity column is summed as the base total and the tax column as the tax total; a
        // missing amount adds a default Decimal.
        base += f.cantidad.value_or(qx::Decimal());
        tributo += f.tributo.value_or(qx::Decimal());
    }
    // Always three closing lines: underline, total, underline.
    b.cierre << kSubrayado << lineaDeTotal(t, int(filas.size()), base, tributo) << kSubrayado;
    return b;
}

// A new sheet of the listing: its header, then plain lines from the top of the sheet.
void empiezaHoja(ContextoReporte& ctx, int iHoja) {
    // Needs ctx.totalHojas set, which lista does before the first sheet.
    pCabeceraH(ctx, iHoja, ctx.totalHojas);
    qxreport::Escritor& w = ctx.escritor;
    // The writer's sheet number is the index plus one.
    w.hoja = iHoja + 1;
    w.lineasEnHoja = 0;
    // Each sheet restarts its plain lines at the top of the listing area.
    w.posY = qxreport::kTopeListados;
}

} // namespace

// Starts with one empty sheet; salto closes the current sheet, with an underline when asked, and
// opens a new one.
std::vector<QStringList> pagina(const std::vector<Bloque>& bloques, Paginado paginado) {
    std::vector<QStringList> hojas(1);
    auto salto = [&hojas](bool subraya) {
        if (subraya)
            hojas.back() << kSubrayado;
        hojas.emplace_back();
    };
    // Example: a kind with 25 rows gets its heading, 19 rows and an underline on the first sheet;
    // the other 6 rows and its closing go on the second, and the count of 6 carries into the next
    // kind, which breaks after 13 more rows.
    if (paginado == Paginado::DiecinueveFilas) {
        // The row counter runs over all kinds; headings and totals do not count.
        constexpr int kFilasPorHoja = 19;
        int filasEnHoja = 0;
        for (const Bloque& b : bloques) {
            hojas.back() << b.cabecera;
            for (const QString& fila : b.filas) {
                hojas.back() << fila;
                if (++filasEnHoja == kFilasPorHoja) {
                    filasEnHoja = 0;
                    salto(true);
                }
            }
            hojas.back() << b.cierre;
        }
        hojas.back() << QString();
        return hojas;
    }
    // Every line counted. A heading block starts a sheet unless it fits with what must follow
    // it (a row, or the closing of a kind without rows); a row leaves room for the underline
    // that closes its sheet; the closing lines (and the final empty line) stay together.
    constexpr qsizetype kTope = kLineasHojaHorizontal;
    // kTope is 58 lines per sheet.
    auto usadas = [&hojas] { return hojas.back().size(); };
    for (size_t i = 0; i < bloques.size(); ++i) {
        const Bloque& b = bloques[i];
        QStringList cierre = b.cierre;
        // The final empty line belongs to the closing of the last block so it stays on the same
        // sheet.
        if (i + 1 == bloques.size())
            cierre << QString();
        // With rows, the heading needs room for its first row and the underline a break after it
        // adds; without rows, for the whole closing. Example: 53 lines used and a 7-line heading
        // give 53 + 9 > 58, so the heading moves to a new sheet.
        const qsizetype necesita = b.cabecera.size() + (b.filas.isEmpty() ? cierre.size() : 2);
        // Never breaks an empty sheet, so a block larger than a sheet still starts where it is.
        if (usadas() > 0 && usadas() + necesita > kTope)
            salto(false);
        hojas.back() << b.cabecera;
        for (const QString& fila : b.filas) {
            // A row goes on only while one line stays free: at 57 used lines the sheet gets its
            // underline (58) and the row moves on.
            if (usadas() + 2 > kTope)
                salto(true);
            hojas.back() << fila;
        }
        // The closing is never split; with 56 lines used, 3 closing lines do not fit, so the
        // underline makes 57 and the closing starts the next sheet.
        if (usadas() + cierre.size() > kTope)
            salto(true);
        hojas.back() << cierre;
    }
    // With no ticked kinds the listing is one sheet holding an empty line.
    if (bloques.empty())
        hojas.back() << QString();
    return hojas;
}

void lista(ContextoReporte& ctx, int iHoja, const Regimen& regimen) {
    Partidas partidas(regimen.antes201910, ctx.periodo);
    std::vector<Bloque> bloques;
    // Only the kinds whose print dialog box is ticked in ctx.anexos make a block.
    for (const Tipo& t : regimen.tipos)
        if (ctx.anexos.at(size_t(t.anexo)))
            bloques.push_back(bloqueDelTipo(ctx, t, &t == &regimen.tipos.front(), partidas));
    // The sheets are laid out before anything is written, so the count in the preamble and
    // in every "(n/total)" is the count of sheets written.
    const std::vector<QStringList> hojas = pagina(bloques, regimen.paginado);
    // The count as text, the form pCabeceraH takes for "(n/total)".
    ctx.totalHojas = QString::number(hojas.size());

    qxreport::Escritor& w = ctx.escritor;
    // The four tags that the report reader takes from the file: font, sheet count, landscape
    // orientation and colour.
    w.ImprimeLineaPos(QString::fromLatin1(qxreport::etiqueta::kFuente));
    w.ImprimeLineaPos(qxreport::etiqueta::nHojas(int(hojas.size())));
    w.ImprimeLineaPos(QString::fromLatin1(qxreport::etiqueta::kHorizontal));
    w.ImprimeLineaPos(QString::fromLatin1(qxreport::etiqueta::kColorPrograma));
    // The listing's sheets take indices iHoja, iHoja + 1 and so on.
    for (size_t h = 0; h < hojas.size(); ++h) {
        empiezaHoja(ctx, iHoja + int(h));
        for (const QString& linea : hojas[h])
            w.ImprimeLineaPos(linea);
    }
}

} // namespace qx937::listado

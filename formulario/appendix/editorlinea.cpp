/*
 * Turns parameter rows into the heading list of the appendix-line dialogs and keeps the values of
 * the line being added or changed. INI queries the PARAM table for each code of the list
 * listaCodigos builds and passes every row through a Desc lookup. elementoPartida lays each result
 * out in fixed columns, which partidaDeTexto reads back into a PartidaLista. EditorLinea holds the
 * chosen heading and the field texts: cargaLinea loads a stored line, Elige takes a picked
 * heading, and CalTributo and CalTributoPreVen derive the base and the tax. Acepta then validates
 * with ValidaApendice, writes through GrabarApen and escribeLinea, totals with TotalizaApendice
 * and, for a new line, clears everything for the next. Numbers travel as text, parsed by
 * numeroDeCaja and rewritten with masks.
 */
#include "editorlinea.h"

#include "declarationmodel.h"
#include "grabarcasilla.h"
#include "lookups.h"
#include "paramcatalog.h"
#include "programstate.h"
#include "sqlrunner.h"
#include "totales.h"

#include <QSqlQuery>
#include <QVariant>

namespace qx937 {

namespace {

// Characters `from` (1-based) to `to` of `t`; shorter when `t` ends before.
QString mid(const QString& t, int from, int to) {
    // Converts the 1-based inclusive range for QString::mid: mid(t, 115, 116) gives two characters
    // starting at index 114.
    return t.mid(from - 1, to - from + 1);
}

QString blancos(int n) {
    return QString(n, QLatin1Char(' '));
}

QString padDerecha(const QString& t, int n) {
    // Never truncates: a text of n characters or more comes back whole.
    return t.size() >= n ? t : t + blancos(n - int(t.size()));
}

// A rate code as two digits ("8" -> "08"); a code that is not a number stays.
QString dosDigitos(const QString& codigo) {
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    // Examples: "8" gives "08", " 10 " gives "10", "123" stays "123", and "AB" stays "AB".
    return ok ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : codigo.trimmed();
}

} // namespace

bool partidaConDecimales(QStringView partida) {
    // Exact twelve-character match, so a heading of another length or with blanks gets no
    // decimals.
    return partida == u"270111000000" || partida == u"270112000000" || partida == u"270119000000";
}

std::optional<qx::Decimal> numeroDeCaja(const QString& texto) {
    // Commas are removed, so "1,234.50" parses as 1234.50. A blank text gives no value, and any
    // other text gives whatever Decimal::parse returns.
    QString t = texto.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    return qx::Decimal::parse(t);
}

QString conMascara(const QString& texto, QStringView mascara) {
    const auto n = numeroDeCaja(texto);
    // Unlike formatea in camposapendice.cpp, a text that is no number comes back trimmed here.
    return n ? qx::formatMask(*n, mascara) : texto.trimmed();
}

// Quantity times rate, divided by 100 when the rate is a percentage: 2000 at 15 as a percentage
// gives 300. If either operand is no number, the tax is empty.
QString tributoDeLinea(const QString& afecta, const QString& apoUni, bool porcentaje) {
    const auto q = numeroDeCaja(afecta);
    const auto t = numeroDeCaja(apoUni);
    if (!q || !t)
        return QString();
    return qx::formatMask(porcentaje ? *q * *t / qx::Decimal(100) : *q * *t, kMascaraTributo);
}

// Reads fixed 1-based columns: heading 1-12, code 115-116, amount 118-124, maximum 125-131, the
// two box numbers 132-134 and 136-138, and the date as the last eight characters.
PartidaLista partidaDeTexto(const QString& texto) {
    PartidaLista p;
    p.texto = texto;
    p.partida = mid(texto, 1, 12);
    p.codigo = mid(texto, 115, 116);
    p.monto = mid(texto, 118, 124);
    p.maximo = mid(texto, 125, 131);
    p.casBas = mid(texto, 132, 134);
    p.casTri = mid(texto, 136, 138);
    p.fecha = texto.right(8);
    // A range heading, meaning a code other than 07 with a maximum, has its description six
    // columns further right: 28-67 instead of 22-61.
    const bool rango = p.codigo != u"07" && !p.maximo.trimmed().isEmpty();
    p.descripcion = rango ? mid(texto, 28, 67) : mid(texto, 22, 61);
    return p;
}

// Lays a described row out as a list item: the heading, a middle part, 24 characters from column
// 115, a blank, and characters 13-20 of the argument. With a long enough row, every branch makes
// the middle part 102 characters, so 12 + 102 puts the code at column 115, where partidaDeTexto
// reads it.
std::optional<PartidaLista> elementoPartida(FormaPartida forma, const QString& fila,
                                            const QString& argumento) {
    QString medio;
    if (forma == FormaPartida::Monto) {
        if (mid(fila, 125, 131).trimmed().isEmpty())
            medio = blancos(1) + mid(fila, 118, 124) + blancos(1) + mid(fila, 14, 104) + blancos(2);
        else
            medio = blancos(1) + mid(fila, 118, 124) + mid(fila, 125, 131) + blancos(2) +
                    mid(fila, 14, 97) + blancos(1);
    } else if (const auto tasa = numeroDeCaja(mid(fila, 118, 124))) {
        // The rate is multiplied by 100 before the '#0.0' mask and the percent sign; 0.15 gives
        // 15.
        const QString texto = qx::formatMask(*tasa * qx::Decimal(100), u"#0.0") + QLatin1Char('%');
        // For TasaLiteralD, a five-character rate such as "15.0%" gets one blank after it instead
        // of being padded to eight. Both layouts keep the middle part at 102 characters.
        if (forma == FormaPartida::TasaLiteralD && texto.size() == 5)
            medio = blancos(3) + texto + blancos(1) + mid(fila, 14, 102) + blancos(4);
        else
            medio = blancos(3) + padDerecha(texto, 8) + mid(fila, 14, 102) + blancos(2);
    } else {
        medio = blancos(9) + mid(fila, 14, 104) + blancos(2);
    }
    const QString texto = mid(fila, 1, 12) + medio + padDerecha(mid(fila, 115, 138), 24) +
                          blancos(1) + mid(argumento, 13, 20);
    // A row that produces only blanks gives no item.
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return partidaDeTexto(texto);
}

std::optional<PartidaLista> elementoPartida(int tipo, const QString& fila,
                                            const QString& argumento) {
    // Kinds 1 and 3 list amounts; any other kind lists rates.
    return elementoPartida(tipo == 1 || tipo == 3 ? FormaPartida::Monto : FormaPartida::Tasa, fila,
                           argumento);
}

// When not rectifying, the result is the kind's own code list, or a fixed list per kind when
// conSemana is set, except for kind 4. When rectifying, it is the codes 01-09 whose mark is set
// and which the own list contains, plus extra codes from marks 7, 6, 11 and 12. For example, marks
// 0 and 1 with own list "01 02 03" and no conSemana give "01 02".
QString listaCodigos(int tipo, const QString& propia, const ConceptosGrabados& c,
                     QStringView periodo) {
    if (!c.rectifica) {
        if (!c.conSemana || tipo == 4)
            return propia;
        switch (tipo) {
        case 1:
            return QStringLiteral("01");
        case 2:
            return QStringLiteral("02 03 10");
        case 3:
            return QStringLiteral("08 ");
        default:
            return propia;
        }
    }
    // Each code is followed by a blank, so INI can read the list two characters at a time, every
    // three characters.
    QString l;
    for (int s = 0; s <= 8; ++s) {
        const QString cod = QStringLiteral("%1").arg(s + 1, 2, 10, QLatin1Char('0'));
        if (c.marcados.test(std::size_t(s)) && propia.contains(cod) &&
            (!c.conSemana || QStringLiteral("01 02 03 08 10").contains(cod)))
            l += cod + QLatin1Char(' ');
    }
    if (c.marcados.test(7) && tipo == 2)
        l += QStringLiteral("10 ");
    if (c.marcados.test(6) && tipo == 2)
        l += QStringLiteral("13");
    l = l.trimmed();
    if (c.marcados.test(11) && tipo == 4)
        l += QStringLiteral("11");
    if (c.marcados.test(12) && tipo == 3) {
        if (periodo < u"201001" || !l.contains(QStringLiteral("09")))
            l += QStringLiteral("12");
        else
            l += QStringLiteral(" 12");
    }
    return l;
}

// ok is set false when there is no database, or when a query or a lookup fails. A type outside 1
// to 4 with a database gives an empty list with ok true.
QList<PartidaLista> INI(int tipo, const ConceptosGrabados& conceptos, bool de2019, bool* ok) {
    ProgramState& g = G();
    QList<PartidaLista> lista;
    auto leido = [ok](bool b) {
        if (ok)
            *ok = b;
        return b;
    };
    if (!g.gBase || tipo < 1 || tipo > 4) {
        leido(g.gBase != nullptr);
        return lista;
    }
    const QString periodo = g.gPeriodo;
    const QString l = listaCodigos(tipo, g.gTipPorPorApendice.value(tipo), conceptos, periodo);
    const QString numero = de2019 && tipo == 1 ? QStringLiteral("400") : QStringLiteral("894");
    // The week filter applies unless the 2019 dialog is rectifying.
    const bool filtraSemana = conceptos.conSemana && (!de2019 || !conceptos.rectifica);
    // The first step always runs: an empty list asks for the empty code.
    for (qsizetype pos = 0; pos == 0 || pos < l.size(); pos += 3) {
        // Reads "01" at position 0, "02" at 3, and so on.
        const QString c = l.mid(pos, 2);
        QSqlQuery q = g.gBase->select(
            QStringLiteral("SELECT DISTINCT Argumento FROM PARAM WHERE Numero = ? AND "
                           "substr(Argumento, 13, 6) <= ? AND substr(Funcion, 102, 2) = ? "
                           "ORDER BY substr(Argumento, 1, 12), rowid"),
            {numero, periodo, c});
        if (!g.gBase->ok()) {
            MuestraErrorSQL(g.gBase->lastError());
            leido(false);
            return lista;
        }
        while (q.next()) {
            const QString arg = q.value(0).toString();
            // Characters 1-12 of the argument hold the heading, and 13-18 are the characters the
            // query compares with the period.
            const QString h = mid(arg, 1, 12);
            const QString s = mid(arg, 13, 18);
            bool fila = true;
            QString t;
            if (tipo == 2)
                t = DescPartidaTipos(l, h, s, conceptos.rectifica, &fila);
            else if (tipo == 4)
                t = DescPartidaPV(l, h, s, arg, conceptos.rectifica, &fila);
            else
                t = DescPartidaPeriodo(c, h, s, &fila);
            // The lookup has said why: once, not for every heading after it.
            if (!fila) {
                leido(false);
                return lista;
            }
            if (t.isEmpty())
                continue;
            // A row is dropped when the value at 106-113 is not blank and its first six characters
            // sort below the period. When filtering by week, a '0' at column 140 also drops it.
            const QString fin = mid(t, 106, 113).trimmed();
            if (!fin.isEmpty() && fin.left(6) < periodo)
                continue;
            if (filtraSemana && mid(t, 140, 140) == u"0")
                continue;
            if (auto e = elementoPartida(tipo, t, arg))
                lista.append(*e);
        }
    }
    leido(true);
    return lista;
}

// Compares the trimmed texts over the heading's length, and the last eight characters as the date.
// The first match wins.
std::optional<int> BuscaComboA(const QList<PartidaLista>& lista, const QString& partida,
                               const QString& fecha) {
    for (int i = 0; i < lista.size(); ++i) {
        const QString t = lista[i].texto.trimmed();
        if (t.left(int(partida.size())).trimmed() == partida.trimmed() && t.right(8) == fecha)
            return i;
    }
    return std::nullopt;
}

// Takes the latest row not after the period, ordered by eight characters from column 13 of the
// argument with rowid breaking ties. Gives an empty text when there is none.
QString inipar937(qx::Database& db, const QString& partida, const QString& periodo) {
    QSqlQuery q = db.select(
        QStringLiteral("SELECT substr(Funcion, 1, 130) FROM PARAM WHERE Numero = '815' AND "
                       "substr(Argumento, 13, 6) <= ? AND substr(Argumento, 1, 12) = ? "
                       "ORDER BY substr(Argumento, 13, 8) DESC, rowid DESC LIMIT 1"),
        {periodo, partida});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

EditorLinea::EditorLinea(RepositorioApendices repo, int tipo, int modo, QString periodo,
                         std::function<void(const QString&, int)> aviso)
    : repo_(repo)
    , tipo_(tipo)
    , modo_(modo)
    , periodo_(std::move(periodo))
    , aviso_(std::move(aviso)) {}

// Recomputes everything derived from the heading, using an empty PartidaLista when there is none:
// the flags, amount per unit, description, range limits and factor, and then the tax.
void EditorLinea::Elige(const std::optional<PartidaLista>& p) {
    elegida_ = p;
    const PartidaLista e = p.value_or(PartidaLista{});
    bRango = false;
    // A code-07 heading with a blank amount is typed by hand.
    bPartidaManual = e.codigo == u"07" && e.monto.trimmed().isEmpty();
    const ProgramState& g = G();
    const bool porcentaje =
        !e.codigo.isEmpty() && (codigoEnLista(e.codigo, g.gTipPorPorApendice.value(2)) ||
                                codigoEnLista(e.codigo, g.gTipPorPorApendice.value(4)));
    bPorcentaje = porcentaje;
    // Percentage amounts are stored as fractions: 0.18 times 100 gives 18 before the '#0.0' mask.
    if (porcentaje) {
        if (const auto m = numeroDeCaja(e.monto))
            apoUni = qx::formatMask(*m * qx::Decimal(100), u"#0.0");
    } else {
        apoUni = e.monto.trimmed();
    }
    descripcion = mid(e.texto, 22, 61);
    if (e.codigo != u"07" && !e.maximo.trimmed().isEmpty()) {
        bRango = true;
        montoMinimo = numeroDeCaja(e.monto).value_or(qx::Decimal());
        montoMaximo = numeroDeCaja(e.maximo).value_or(qx::Decimal());
        descripcion = mid(e.texto, 28, 67);
    }
    // The factor is looked up for kind 4 except in mode 2, where cargaLinea writes it from the
    // stored line.
    if (modo_ != 2 && tipo_ == 4 && p)
        factor = inipar937(repo_.base(), e.partida, periodo_);
    CalTributo();
}

// Three outcomes: a typed ad-valorem heading is restored as typed; a heading missing from the list
// sets vencida and warns with 16; otherwise the listed heading is chosen and the stored texts
// override what Elige derived.
void EditorLinea::cargaLinea(const LineaApendice& l, const QList<PartidaLista>& lista) {
    original_ = l;
    vencida = false;
    // Only the ad-valorem kind holds typed headings; a line of another kind loaded with the
    // same marks (its heading has no parameter row) is a heading no longer offered.
    if (tipo_ == 2 && l.des_par == u"1" && l.tip_por == u"07") {
        elegida_.reset();
        bPartidaManual = true;
        bRango = false;
        partidaManual = l.cod_partida;
        descripcion = l.des_par;
        afecta = l.mto_ctd_afecta;
        apoUni = l.por_mto_aporte;
        bPorcentaje = !l.tip_por.trimmed().isEmpty() &&
                      codigoEnLista(l.tip_por, G().gTipPorPorApendice.value(2));
        CalTributo();
        return;
    }
    const std::optional<int> i = BuscaComboA(lista, l.cod_partida, l.fec_vigencia);
    if (!i) {
        // The heading is no longer offered: show it, allow only leaving.
        elegida_.reset();
        vencida = true;
        partidaManual = l.cod_partida;
        descripcion = l.des_par;
        afecta = l.mto_ctd_afecta;
        apoUni = l.por_mto_aporte;
        if (aviso_)
            aviso_(kPartidaVencida, 16);
        return;
    }
    Elige(lista[*i]);
    // The stored texts replace what Elige set, and the amount per unit is remasked for the rate
    // kinds 2 and 4.
    afecta = l.mto_ctd_afecta;
    const bool conTasa = tipo_ == 2 || tipo_ == 4;
    apoUni = conTasa ? conMascara(l.por_mto_aporte, u"##.0") : l.por_mto_aporte;
    if (tipo_ == 4) {
        factor = conMascara(l.factor, u"##0.##0");
        preVen = conMascara(l.pre_ven, u"###########0.#0");
    }
    CalTributo();
}

// The base is price times factor, so 100 at 1.5 gives 150, and the tax then follows from that
// base. If either operand is no number, both base and tax are emptied.
void EditorLinea::CalTributoPreVen() {
    const auto p = numeroDeCaja(preVen);
    const auto f = numeroDeCaja(factor);
    if (!p || !f) {
        afecta.clear();
        tributo.clear();
        return;
    }
    // The tax follows the base as shown, two decimals.
    afecta = qx::formatMask(*p * *f, kMascaraTributo);
    CalTributo();
}

// A typed heading is padded to 12 characters and every blank becomes a zero: "2701110" gives
// "270111000000".
QString EditorLinea::partidaClave() const {
    if (bPartidaManual)
        return padDerecha(partidaManual.trimmed(), 12).replace(QLatin1Char(' '), QLatin1Char('0'));
    return elegida_ ? elegida_->partida.trimmed() : QString();
}

// A typed heading keeps the stored line's date when it has one, and otherwise gets a fixed
// default.
QString EditorLinea::fechaClave() const {
    if (bPartidaManual) {
        if (original_ && !original_->fec_vigencia.trimmed().isEmpty())
            return original_->fec_vigencia;
        return QStringLiteral("19990701");
    }
    return elegida_ ? elegida_->fecha : QString();
}

// The checks run in order and the first failure returns, warning through aviso_ with 1 and naming
// where the focus should go. An accion other than "1" or "2" passes unchecked.
Verificacion EditorLinea::ValidaApendice(const QString& accion) {
    const QString todos = QStringLiteral("Debe ingresar información en todos los campos");
    auto falla = [this](const QString& m, Foco f) {
        if (aviso_)
            aviso_(m, 1);
        return Verificacion{false, m, f};
    };
    const bool nueva = accion == u"1";
    if (!nueva && accion != u"2")
        return {};
    if (vencida)
        return falla(kPartidaVencida, Foco::Ninguno);
    if (nueva) {
        const Foco focoPartida = bPartidaManual ? Foco::Partida : Foco::Lista;
        if (bPartidaManual || elegida_) {
            std::optional<LineaApendice> existe;
            // Looks for a working line with the same kind, heading and date. A failed lookup is
            // reported with the database's error rather than as a duplicate.
            if (!repo_.lineaTrabajo({tipo_, partidaClave(), fechaClave()}, existe))
                return falla(repo_.base().lastError().text, Foco::Ninguno);
            if (existe)
                return falla(QStringLiteral("Esta partida ya ha sido ingresada"), focoPartida);
        }
        // Only new lines are checked here: a typed heading shorter than 10 characters once trimmed
        // is refused.
        if (bPartidaManual && partidaManual.trimmed().size() < 10)
            return falla(QStringLiteral("Ingrese correctamente la partida"), Foco::Partida);
        if (!bPartidaManual && (!elegida_ || elegida_->texto.trimmed().isEmpty()))
            return falla(todos, Foco::Lista);
    }
    const auto tasa = numeroDeCaja(apoUni);
    if (!tasa)
        return falla(todos, Foco::Ninguno);
    if (!numeroDeCaja(afecta))
        return falla(todos, Foco::Afecta);
    // For a typed percentage rate, 10, 17, 20, 30 and 45 are refused outright, and any other rate
    // must lie strictly between 0 and 100.
    if (bPorcentaje && bPartidaManual) {
        for (int propia : {10, 17, 20, 30, 45})
            if (*tasa == qx::Decimal(propia))
                return falla(QStringLiteral("La tasa no puede tener ese valor"), Foco::Ninguno);
        if (*tasa <= qx::Decimal(0) || *tasa >= qx::Decimal(100))
            return falla(QStringLiteral("La tasa debe ser mayor a 0 y menor a 100"), Foco::Ninguno);
    }
    // The limits are inclusive: with a range of 5 to 50, 4.9 fails and 50 passes.
    if (bRango && (*tasa < montoMinimo || *tasa > montoMaximo))
        return falla(QStringLiteral("El monto debe ser mayor o igual a ") + montoMinimo.toString() +
                         QStringLiteral(" y menor o igual a ") + montoMaximo.toString(),
                     Foco::Ninguno);
    // Kind 4 also needs a price that is a number other than zero. The message wording differs
    // between adding and changing.
    if (tipo_ == 4) {
        const auto p = numeroDeCaja(preVen);
        if (!p)
            return falla(nueva ? QStringLiteral("Debe ingresar el precio de venta por la cantidad")
                               : QStringLiteral("Debe ingresar el precio de venta"),
                         Foco::PreVen);
        if (*p == qx::Decimal(0))
            return falla(
                nueva ? QStringLiteral("El precio de venta por la cantidad debe ser mayor a 0")
                      : QStringLiteral("El precio de venta debe ser mayor a 0"),
                Foco::PreVen);
    }
    return {};
}

LineaApendice EditorLinea::linea() const {
    // Starts from the stored line, so the fields this editor does not set keep their values; a new
    // line starts from an empty one.
    LineaApendice l = original_.value_or(LineaApendice{});
    l.tip_apendice = tipo_;
    l.cod_partida = partidaClave();
    l.fec_vigencia = fechaClave();
    if (bPartidaManual) {
        // These two marks are what cargaLinea looks for to restore a line as a typed heading.
        l.tip_por = QStringLiteral("07");
        l.des_par = QStringLiteral("1");
    } else {
        l.tip_por = dosDigitos(elegida_ ? elegida_->codigo : QString());
        l.des_par = descripcion.trimmed();
    }
    l.por_mto_aporte = conMascara(apoUni, u"########0.##0");
    // Whole amount from the two-decimal tax shown.
    l.mto_tributo = conMascara(tributo, u"###########0");
    if (tipo_ == 4) {
        l.factor = conMascara(factor, u"#####0.##0");
        l.pre_ven = conMascara(preVen, u"###########0.#0");
        l.mto_ctd_afecta = conMascara(afecta, u"###########0.#0");
    } else if (tipo_ == 1 && !bPartidaManual && partidaConDecimales(l.cod_partida)) {
        l.mto_ctd_afecta = conMascara(afecta, u"#############0.#0");
    } else {
        l.mto_ctd_afecta = conMascara(afecta, u"#############0");
    }
    // Kind 3 copies the two box numbers from the chosen heading; GrabarApen writes the base and
    // tax into those boxes.
    if (tipo_ == 3 && elegida_) {
        l.cas_bas = elegida_->casBas;
        l.cas_tri = elegida_->casTri;
    }
    return l;
}

bool EditorLinea::GrabarApen(const QString& accion, DeclarationModel* modelo) {
    const LineaApendice l = linea();
    // For kind 3, the base and tax are written only into boxes that esCasillaAlmacenada accepts.
    // The line is saved either way.
    if (tipo_ == 3 && modelo) {
        auto escribe = [modelo](const QString& casilla, const QString& valor) {
            bool ok = false;
            const int n = casilla.trimmed().toInt(&ok);
            if (ok && esCasillaAlmacenada(n))
                modelo->setText(n, valor);
            else
                qWarning("GrabarApen: the heading names box \"%s\", which a declaration does "
                         "not store; not written",
                         qPrintable(casilla));
        };
        escribe(l.cas_bas, afecta.trimmed());
        escribe(l.cas_tri, tributo.trimmed());
    }
    return escribeLinea(repo_, l, accion.trimmed().toInt() == 1, original_, aviso_);
}

bool escribeLinea(RepositorioApendices& repo, const LineaApendice& linea, bool nueva,
                  std::optional<LineaApendice>& original,
                  const std::function<void(const QString&, int)>& aviso) {
    bool ok;
    // A new line, or a change with no original, is added. A change replaces the row under its
    // original key and succeeds only when exactly one row changed.
    if (nueva || !original) {
        ok = repo.agregaTrabajo({linea});
    } else {
        // Exactly the row being changed, under its original key.
        const std::optional<int> n = repo.reemplazaTrabajo(original->clave(), linea);
        ok = n && *n == 1;
    }
    if (!ok) {
        if (aviso)
            aviso(QStringLiteral("No se pudo grabar la información: ") +
                      repo.base().lastError().text,
                  1);
        return false;
    }
    // On success the original becomes the written line, so a second save replaces the row under
    // its new key.
    if (original)
        original = linea;
    if (aviso)
        aviso(QStringLiteral("La información fue grabada satisfactoriamente. "), 4);
    return true;
}

// The totals code is 07 for typed headings and the chosen heading's code as two digits otherwise.
QString EditorLinea::codigoTotales() const {
    if (bPartidaManual)
        return QStringLiteral("07");
    return dosDigitos(elegida_ ? elegida_->codigo : QString());
}

// A validation failure returns false and puts the focus target in *foco; a write failure returns
// false and leaves foco untouched. After a save the totals run for the line's code, and in mode 1
// the fields are cleared for the next line.
bool EditorLinea::Acepta(DeclarationModel& modelo, Foco* foco) {
    const Verificacion v = ValidaApendice(QString::number(modo_));
    if (!v.ok) {
        if (foco)
            *foco = v.foco;
        return false;
    }
    if (!GrabarApen(QString::number(modo_), &modelo))
        return false;
    TotalizaApendice(modelo, codigoTotales());
    if (modo_ == 1)
        LimpiaTextos();
    return true;
}

void EditorLinea::LimpiaTextos() {
    // After vaciaEntradas, Elige(nullopt) resets every value derived from the heading and
    // recomputes the tax.
    vaciaEntradas();
    Elige(std::nullopt);
    descripcion.clear();
    apoUni.clear();
}

} // namespace qx937

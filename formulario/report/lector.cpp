/*
 * Parses a report markup file, read as cp1252 lines, into a Reporte with at most one item per
 * line. Each line's head word is the text before the earliest "|", "!>" or "aHoja". The tags font,
 * nHojas, Color and Orientacion take their value up to the closing tag. The records pPos,
 * pPosVerti and pCuadro take fields ending in "|", with their numbers read by numeroDeCampo, and
 * pNuevaHoja marks a sheet break. leeLineas stops at the first line with an error. NumeroHojas
 * scans only for the sheet-count tag.
 */
#include "lector.h"

#include "escritor.h"
#include "textcodec.h"

#include <cmath>

namespace qxreport {

namespace {

// The leading number of a field, as the markup's numbers are read: blanks skipped, an
// optional sign, digits and decimals; no number reads as 0. Rounded half to even; nullopt
// outside the markup's range.
std::optional<int> numeroDeCampo(QStringView campo) {
    qsizetype i = 0;
    // Only spaces are skipped; a leading tab leaves nothing numeric, so the field reads as 0.
    while (i < campo.size() && campo[i] == QLatin1Char(' '))
        ++i;
    const qsizetype inicio = i;
    if (i < campo.size() && (campo[i] == QLatin1Char('-') || campo[i] == QLatin1Char('+')))
        ++i;
    const auto digitos = [&] {
        const qsizetype desde = i;
        // QChar::isDigit also accepts non-ASCII digits, so the code-point check keeps only 0-9.
        while (i < campo.size() && campo[i].isDigit() && campo[i].unicode() < 128)
            ++i;
        return i > desde;
    };
    // Digits on either side of the point count, so "5." and ".5" are both numbers, while "." and
    // "-" alone read as 0.
    bool conDigitos = digitos();
    if (i < campo.size() && campo[i] == QLatin1Char('.')) {
        ++i;
        conDigitos = digitos() || conDigitos;
    }
    bool ok = false;
    // The text runs from the sign, not from the blanks. For "  -12.5kg" it converts "-12.5", which
    // rounds to -12; "3.5" rounds to 4.
    const double valor = campo.mid(inicio, i - inicio).toString().toDouble(&ok);
    // Digits that not even a double holds are a number out of range, not a missing one.
    if (!ok)
        return conDigitos ? std::nullopt : std::optional<int>(0);
    const double redondeado = std::nearbyint(valor);
    // Both bounds are inclusive.
    if (!(redondeado >= kMinimoMarcado && redondeado <= kMaximoMarcado))
        return std::nullopt;
    return int(redondeado);
}

struct Cabeza {
    QString palabra;
    qsizetype fin = 0; // index just after the head word (after its "|" for a record)
};

std::optional<Cabeza> cabezaDe(const QString& linea) {
    qsizetype fin = -1;
    qsizetype siguiente = -1;
    // Keeps the candidate whose head word ends earliest. In "<!font!>a|b", the "!>" ends at 8 and
    // the "|" sits at 9, so the head is "<!font!>" and its value starts at 8.
    auto candidato = [&](qsizetype finPalabra, qsizetype despues) {
        if (finPalabra >= 0 && (fin < 0 || finPalabra < fin)) {
            fin = finPalabra;
            siguiente = despues;
        }
    };
    const qsizetype barra = linea.indexOf(QLatin1Char('|'));
    candidato(barra, barra + 1);
    const qsizetype tag = linea.indexOf(QLatin1String("!>"));
    candidato(tag < 0 ? -1 : tag + 2, tag + 2);
    // "pNuevaHoja" has no "|" or "!>". Its "aHoja" starts at 5, so the head word ends at 10 and is
    // the whole word.
    const qsizetype hoja = linea.indexOf(QLatin1String("aHoja"));
    candidato(hoja < 0 ? -1 : hoja + 5, hoja + 5);
    if (fin < 0)
        return std::nullopt;
    return Cabeza{linea.left(fin).trimmed(), siguiente};
}

// The fields of a record, each up to its "|".
bool campos(const QString& linea, qsizetype desde, int cuantos, QStringList& salida) {
    // Any text after the last counted bar is ignored. A missing bar fails the whole record.
    salida.clear();
    for (int i = 0; i < cuantos; ++i) {
        const qsizetype barra = linea.indexOf(QLatin1Char('|'), desde);
        if (barra < 0)
            return false;
        salida.append(linea.mid(desde, barra - desde));
        desde = barra + 1;
    }
    return true;
}

} // namespace

// Accepts "&H" and 1 to 8 hexadecimal digits, with an optional trailing "&". For example,
// "&HFF00&" gives 0xFF00, while "&H" alone or a non-hex digit gives nullopt.
std::optional<ColorReporte> leeColor(const QString& literal) {
    QString t = literal.trimmed();
    if (t.endsWith(QLatin1Char('&')))
        t.chop(1);
    if (!t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) || t.size() < 3 || t.size() > 10)
        return std::nullopt;
    bool ok = false;
    const uint valor = t.mid(2).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return ColorReporte{valor};
}

std::optional<ItemReporte> leeLinea(const QString& linea, QString* error) {
    auto falla = [&](const QString& motivo) -> std::optional<ItemReporte> {
        if (error)
            *error = motivo;
        return std::nullopt;
    };
    // Cleared first so the caller can tell a line that is passed over (nullopt, empty error) from
    // a failing one.
    if (error)
        error->clear();
    const auto cabeza = cabezaDe(linea);
    if (!cabeza)
        return falla(QStringLiteral("línea sin registro reconocible"));
    const QString& palabra = cabeza->palabra;
    ItemReporte item;

    static const struct {
        const char* cabeza;
        const char* nombre;
        TipoItem tipo;
    } etiquetas[] = {
        {"<!font!>", "font", TipoItem::Fuente},
        {"<!nHojas!>", "nHojas", TipoItem::NumeroHojas},
        {"<!Color!>", "Color", TipoItem::Color},
        {"<!Orientacion!>", "Orientacion", TipoItem::Orientacion},
    };
    // The head word must equal the opening tag exactly after trimming, so only blanks may precede
    // it.
    for (const auto& e : etiquetas) {
        if (palabra != QLatin1String(e.cabeza))
            continue;
        const QString cierre = QStringLiteral("<!/%1!>").arg(QLatin1String(e.nombre));
        const qsizetype fin = linea.indexOf(cierre, cabeza->fin);
        if (fin < 0)
            return falla(QStringLiteral("etiqueta sin cierre %1").arg(cierre));
        const QString valor = linea.mid(cabeza->fin, fin - cabeza->fin);
        item.tipo = e.tipo;
        // The font value keeps its blanks; the orientation value is trimmed below.
        item.texto = valor;
        switch (e.tipo) {
        case TipoItem::NumeroHojas: {
            // Text with no digits gives 0 sheets rather than an error; only a count out of range
            // fails.
            const auto n = numeroDeCampo(valor);
            if (!n)
                return falla(QStringLiteral("número de hojas fuera de rango"));
            item.tamanio = *n;
            break;
        }
        case TipoItem::Orientacion:
            item.texto = valor.trimmed();
            break;
        case TipoItem::Color: {
            const auto c = leeColor(valor.left(valor.size() - 1));
            if (!c)
                return falla(QStringLiteral("color no válido '%1'").arg(valor));
            item.color = *c;
            break;
        }
        default:
            break;
        }
        return item;
    }

    if (palabra == QLatin1String("pNuevaHoja")) {
        item.tipo = TipoItem::NuevaHoja;
        return item;
    }
    const bool texto = palabra == QLatin1String("pPos");
    const bool vertical = palabra == QLatin1String("pPosVerti");
    const bool cuadro = palabra == QLatin1String("pCuadro");
    // Unknown head words are skipped without setting an error, so reading goes on.
    if (!texto && !vertical && !cuadro)
        return std::nullopt; // any other head word is passed over
    QStringList f;
    // The box fields are x, y, x2, y2 and sheet. The text fields are x, y, text, bold flag, size
    // and sheet.
    if (!campos(linea, cabeza->fin, cuadro ? 5 : 6, f))
        return falla(QStringLiteral("registro incompleto"));
    auto numero = [&](int i, int& destino) {
        const auto n = numeroDeCampo(f[i]);
        if (n)
            destino = *n;
        return n.has_value();
    };
    bool ok = true;
    if (cuadro) {
        item.tipo = TipoItem::Cuadro;
        ok = numero(0, item.x) && numero(1, item.y) && numero(2, item.x2) && numero(3, item.y2) &&
             numero(4, item.hoja);
    } else {
        item.tipo = vertical ? TipoItem::TextoVertical : TipoItem::Texto;
        item.texto = f[2];
        // Only "True" with exactly that case marks bold; "true" does not.
        item.negrita = f[3].trimmed() == QLatin1String("True");
        ok = numero(0, item.x) && numero(1, item.y) && numero(4, item.tamanio) &&
             numero(5, item.hoja);
    }
    if (!ok)
        return falla(QStringLiteral("número fuera de rango"));
    return item;
}

LecturaReporte leeLineas(const QStringList& lineas) {
    LecturaReporte lectura;
    Reporte& r = lectura.reporte;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        QString error;
        const auto item = leeLinea(lineas[i], &error);
        // Reading stops at the first error, with a 1-based line number. Items before it stay in
        // lectura.reporte.
        if (!error.isEmpty()) {
            lectura.error = error;
            lectura.lineaError = int(i + 1);
            break;
        }
        if (!item)
            continue;
        // Tag values also set the report's fields, and a later tag of the same kind overrides an
        // earlier one. Every item, including tags, is still appended.
        switch (item->tipo) {
        case TipoItem::NumeroHojas:
            r.nHojas = item->tamanio;
            break;
        case TipoItem::Orientacion:
            r.orientacion = item->texto;
            break;
        case TipoItem::Color:
            r.color = item->color;
            break;
        default:
            break;
        }
        r.items.append(*item);
    }
    return lectura;
}

LecturaReporte LeeReporte(const QString& ruta) {
    const auto lineas = qx::readCp1252Lines(ruta);
    // An unreadable file sets only the message; the line number stays at its default.
    if (!lineas) {
        LecturaReporte lectura;
        lectura.error = QStringLiteral("No se puede leer el archivo '%1'").arg(ruta);
        return lectura;
    }
    return leeLineas(*lineas);
}

std::optional<int> NumeroHojas(const QString& ruta) {
    const auto lineas = qx::readCp1252Lines(ruta);
    if (!lineas)
        return std::nullopt;
    static const QLatin1String apertura("<!nHojas!>");
    static const QLatin1String cierre("<!/nHojas!>");
    // Only the first line containing the opening tag counts, wherever the tag stands in the line.
    // With no closing tag, the rest of the line is read.
    for (const QString& linea : *lineas) {
        const qsizetype inicio = linea.indexOf(apertura);
        if (inicio < 0)
            continue;
        const qsizetype desde = inicio + apertura.size();
        const qsizetype fin = linea.indexOf(cierre, desde);
        // A count that is out of range gives 0 here rather than nullopt, which is kept for an
        // unreadable file.
        return numeroDeCampo(linea.mid(desde, fin < 0 ? -1 : fin - desde).trimmed()).value_or(0);
    }
    return 0;
}

} // namespace qxreport

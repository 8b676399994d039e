/*
 * Draws parsed report items with a QPainter, turning twips into device dots by one scale factor.
 * fuenteReporte builds the fixed-pitch font, and Dibujante keeps one font per size and weight,
 * setting it on the painter only when the next item needs another. agrupaHojas gathers the
 * drawable items by sheet, so a caller can draw a single sheet or a range with one Dibujante.
 */
#include "dibujo.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace qxreport {

bool esDibujable(const ItemReporte& item) {
    return item.tipo == TipoItem::Texto || item.tipo == TipoItem::TextoVertical ||
           item.tipo == TipoItem::Cuadro;
}

QFont fuenteReporte(int tamanio, bool negrita, double puntosPorTwip) {
    // The substitution is registered once per process, on the first call, through a static
    // initialised by a lambda.
    static const bool sustituida = [] {
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        return true;
    }();
    Q_UNUSED(sustituida);
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setKerning(false);
    // Pixels of the device, not points: the size then follows the same scale as positions.
    f.setPixelSize(std::max(1, qRound(tamanio * kTwipsPorPunto * puntosPorTwip)));
    f.setBold(negrita);
    return f;
}

Dibujante::Dibujante(QPainter& painter, double puntosPorTwip)
    : p_(painter)
    , escala_(puntosPorTwip) {
    p_.setPen(QPen(Qt::black, 0)); // cosmetic: one device dot wide
    p_.setBrush(Qt::NoBrush);
}

const Dibujante::Fuente& Dibujante::usaFuente(int tamanio, bool negrita) {
    // The key is the size × 2, plus 1 when bold: size 8 regular is 16 and size 8 bold is 17.
    const int clave = tamanio * 2 + (negrita ? 1 : 0);
    auto it = fuentes_.find(clave);
    if (it == fuentes_.end()) {
        Fuente f;
        f.font = fuenteReporte(tamanio, negrita, escala_);
        // The ascent is measured on the painter's device, so it matches the resolution the text is
        // drawn at.
        f.ascenso = QFontMetricsF(f.font, p_.device()).ascent();
        it = fuentes_.insert(clave, f);
    }
    if (actual_ != clave) {
        p_.setFont(it->font);
        actual_ = clave;
    }
    return *it;
}

void Dibujante::texto(qreal x, qreal y, const QString& t, const Fuente& f) {
    // drawText takes the baseline, so the ascent is added to put the top of the text's cell at y.
    p_.drawText(QPointF(x * escala_, y * escala_ + f.ascenso), t);
}

void Dibujante::dibuja(const ItemReporte& item) {
    switch (item.tipo) {
    case TipoItem::Texto:
        texto(item.x, item.y, item.texto, usaFuente(item.tamanio, item.negrita));
        break;
    case TipoItem::TextoVertical: {
        const Fuente& f = usaFuente(item.tamanio, item.negrita);
        // A long text runs far below the sheet: its places are not whole twips of any range.
        for (qsizetype i = 0; i < item.texto.size(); ++i)
            texto(item.x, item.y + qreal(kPasoVertical) * qreal(i), item.texto.mid(i, 1), f);
        break;
    }
    case TipoItem::Cuadro: {
        const QPointF a(item.x * escala_, item.y * escala_);
        const QPointF b(item.x2 * escala_, item.y2 * escala_);
        // The left, right, top and bottom sides are drawn as separate lines, so nothing is filled
        // and the two corners may come in any order.
        const QLineF lados[] = {{a.x(), a.y(), a.x(), b.y()},
                                {b.x(), a.y(), b.x(), b.y()},
                                {a.x(), a.y(), b.x(), a.y()},
                                {a.x(), b.y(), b.x(), b.y()}};
        p_.drawLines(lados, 4);
        break;
    }
    default:
        break;
    }
}

// A sheet is appended when it first appears and the indexes are sorted at the end; each list holds
// positions in reporte.items in file order. A range {2, 3} keeps sheet indexes 1 and 2.
HojasReporte agrupaHojas(const Reporte& reporte, std::optional<RangoHojas> rango) {
    HojasReporte h;
    for (qsizetype i = 0; i < reporte.items.size(); ++i) {
        const ItemReporte& item = reporte.items[i];
        if (!esDibujable(item) || (rango && !rango->contiene(item.hoja)))
            continue;
        auto it = h.items.find(item.hoja);
        if (it == h.items.end()) {
            it = h.items.insert(item.hoja, {});
            h.indices.append(item.hoja);
        }
        it->append(i);
    }
    std::sort(h.indices.begin(), h.indices.end());
    return h;
}

} // namespace qxreport

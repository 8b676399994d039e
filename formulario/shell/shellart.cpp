/*
 * Draws the program's icons and its background picture with QPainter instead of loading image
 * files. drawIcon and drawEstado paint one picture on a 32-unit grid. render scales the painter so
 * that grid fills a pixmap of the asked size, and iconOf gathers several sizes into one QIcon. The
 * background's emblem and titles are laid out by disposicion, which fondo and textosDeFondo both
 * call, so the texts reported are those drawn, with the same fonts and rectangles. ajustada
 * shrinks each font until its text fits its box.
 */
#include "shellart.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace qx937 {

namespace {

// Every icon is drawn on a 32 x 32 grid and scaled to the size asked for.
void page(QPainter& p, const QColor& fill = QColor(0xFF, 0xFF, 0xFF)) {
    // The page outline is a rectangle whose top-right corner is cut from (20,3) to (26,9); the
    // grey fold triangle below fills that corner.
    QPainterPath path;
    path.moveTo(7, 3);
    path.lineTo(20, 3);
    path.lineTo(26, 9);
    path.lineTo(26, 29);
    path.lineTo(7, 29);
    path.closeSubpath();
    p.setPen(QPen(QColor(0x50, 0x50, 0x60), 1.5));
    p.setBrush(fill);
    p.drawPath(path);
    p.setBrush(QColor(0xD8, 0xDC, 0xE6));
    QPainterPath fold;
    fold.moveTo(20, 3);
    fold.lineTo(20, 9);
    fold.lineTo(26, 9);
    fold.closeSubpath();
    p.drawPath(fold);
    p.setPen(QPen(QColor(0x9A, 0xA4, 0xB8), 1.2));
    // Four text rules at y 13, 17, 21 and 25, stopping short of the page edges.
    for (int y = 13; y <= 25; y += 4)
        p.drawLine(QPointF(10, y), QPointF(23, y));
}

// A filled disc with an outline darker(140) than its fill, on which some icons draw a white
// symbol.
void badge(QPainter& p, const QColor& color, const QPointF& centre, double radius) {
    p.setPen(QPen(color.darker(140), 1.2));
    p.setBrush(color);
    p.drawEllipse(centre, radius, radius);
}

// Every case paints in grid coordinates that render has already scaled, so pen widths and font
// pixel sizes scale with the icon too.
void drawIcon(QPainter& p, Icono kind) {
    switch (kind) {
    case Icono::Nueva: {
        page(p);
        // The badge sits over the page's lower-right corner; the plus is centred on it at (23,23)
        // and reaches 3.5 units each way.
        badge(p, QColor(0xF5, 0xB8, 0x1C), QPointF(23, 23), 6.5);
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(23, 19.5), QPointF(23, 26.5));
        p.drawLine(QPointF(19.5, 23), QPointF(26.5, 23));
        break;
    }
    case Icono::Abrir: {
        p.setPen(QPen(QColor(0x8A, 0x60, 0x10), 1.5));
        p.setBrush(QColor(0xE8, 0xB8, 0x4A));
        // The folder's back has a tab: the top edge steps from y 8 down to y 11 between x 12 and
        // 15.
        QPainterPath back;
        back.moveTo(3, 8);
        back.lineTo(12, 8);
        back.lineTo(15, 11);
        back.lineTo(27, 11);
        back.lineTo(27, 27);
        back.lineTo(3, 27);
        back.closeSubpath();
        p.drawPath(back);
        p.setBrush(QColor(0xF8, 0xD3, 0x70));
        // The front flap's top edge runs from x 8 to 31, past the back's right side at 27, so the
        // flap looks tilted open.
        QPainterPath front;
        front.moveTo(3, 27);
        front.lineTo(8, 15);
        front.lineTo(31, 15);
        front.lineTo(27, 27);
        front.closeSubpath();
        p.drawPath(front);
        break;
    }
    case Icono::Eliminar: {
        page(p);
        // A thick red cross over the lower-right part of the page.
        p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 16), QPointF(28, 28));
        p.drawLine(QPointF(28, 16), QPointF(16, 28));
        break;
    }
    case Icono::Imprimir: {
        p.setPen(QPen(QColor(0x50, 0x50, 0x60), 1.5));
        p.setBrush(Qt::white);
        // The paper going in at the top, then the printer body drawn over its lower part, then the
        // paper coming out at the front with two lines of text.
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(0x7A, 0x86, 0x9A));
        p.drawRoundedRect(QRectF(3, 12, 26, 12), 2.5, 2.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 20, 14, 9));
        p.setPen(QPen(QColor(0x9A, 0xA4, 0xB8), 1.2));
        p.drawLine(QPointF(11, 23.5), QPointF(21, 23.5));
        p.drawLine(QPointF(11, 26.5), QPointF(19, 26.5));
        p.setPen(Qt::NoPen);
        // A small green light on the body's right side, drawn without an outline.
        p.setBrush(QColor(0x4C, 0xD0, 0x5A));
        p.drawEllipse(QPointF(25, 16), 1.6, 1.6);
        break;
    }
    case Icono::Salir: {
        p.setPen(QPen(QColor(0x5A, 0x3A, 0x1E), 1.5));
        p.setBrush(QColor(0xA8, 0x70, 0x3C));
        // A door with its handle, then a green arrow pointing right out of it.
        p.drawRect(QRectF(5, 3, 14, 26));
        p.setBrush(QColor(0xD9, 0xB0, 0x5A));
        p.drawEllipse(QPointF(16, 17), 1.3, 1.3);
        p.setPen(QPen(QColor(0x1F, 0x7A, 0x3A), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(16, 10), QPointF(29, 10));
        p.drawLine(QPointF(24, 5.5), QPointF(29, 10));
        p.drawLine(QPointF(24, 14.5), QPointF(29, 10));
        break;
    }
    case Icono::NumeroOrden: {
        // A pale page with a blue badge holding a sign made of two slanted strokes crossed by two
        // level ones.
        page(p, QColor(0xF2, 0xF7, 0xFF));
        badge(p, QColor(0x2F, 0x6F, 0xC0), QPointF(21.5, 21.5), 8);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19.5, 16.5), QPointF(18.5, 26.5));
        p.drawLine(QPointF(24.5, 16.5), QPointF(23.5, 26.5));
        p.drawLine(QPointF(16.5, 19.5), QPointF(26.5, 19.5));
        p.drawLine(QPointF(16, 23.5), QPointF(26, 23.5));
        break;
    }
    case Icono::Ayuda: {
        badge(p, QColor(0x2F, 0x6F, 0xC0), QPointF(16, 16), 13);
        // The pixel size is in grid units, so the 20-unit glyph shrinks with a 16-pixel icon like
        // everything else.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(20);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(3, 3, 26, 27), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Icono::Programa: {
        // The gradient runs down the full grid height, lighter at the top.
        QLinearGradient g(0, 0, 0, 32);
        g.setColorAt(0, QColor(0x2F, 0x6F, 0xC0));
        g.setColorAt(1, QColor(0x17, 0x3F, 0x78));
        p.setPen(QPen(QColor(0x10, 0x2A, 0x50), 1.2));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(11);
        p.setFont(f);
        p.setPen(Qt::white);
        // Two lines of text, one in the upper half and one in the lower half of the rounded
        // square.
        p.drawText(QRectF(1, 4, 30, 13), Qt::AlignCenter, QStringLiteral("ZEQ"));
        p.setPen(QColor(0xF5, 0xB8, 0x1C));
        p.drawText(QRectF(1, 16, 30, 13), Qt::AlignCenter, QStringLiteral("0937"));
        break;
    }
    }
}

// States drawn on nothing: a thick green tick, a dark-blue body with a cut corner, grey shutter
// and white label, or a thick red cross.
void drawEstado(QPainter& p, EstadoDeclaracion estado) {
    switch (estado) {
    case EstadoDeclaracion::Conforme: {
        p.setPen(QPen(QColor(0x1F, 0x8A, 0x3A), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath tick;
        tick.moveTo(5, 17);
        tick.lineTo(13, 25);
        tick.lineTo(27, 7);
        p.drawPath(tick);
        break;
    }
    case EstadoDeclaracion::Enviada: {
        p.setPen(QPen(QColor(0x1A, 0x2A, 0x4A), 1.5));
        p.setBrush(QColor(0x2F, 0x5F, 0xA8));
        QPainterPath body;
        body.moveTo(4, 4);
        body.lineTo(24, 4);
        body.lineTo(28, 8);
        body.lineTo(28, 28);
        body.lineTo(4, 28);
        body.closeSubpath();
        p.drawPath(body);
        p.setBrush(QColor(0xD8, 0xDC, 0xE6));
        p.drawRect(QRectF(9, 4, 13, 9));
        p.setBrush(QColor(0x2F, 0x5F, 0xA8));
        p.drawRect(QRectF(17, 5.5, 3, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 17, 16, 11));
        break;
    }
    case EstadoDeclaracion::Inconsistente: {
        p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 5.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
        break;
    }
    }
}

// The pixmap starts transparent so that only the drawn shapes show. Scaling by size/32 maps the
// grid onto the pixels; for size 16 every coordinate is halved, so (23,23) lands at (11.5,11.5).
template <typename Kind, typename Draw> QPixmap render(Kind kind, int size, Draw draw) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 32.0, size / 32.0);
    draw(p, kind);
    return pm;
}

// Each size is drawn on its own, not scaled from one pixmap, so Qt can pick the nearest ready
// picture for each place the icon appears.
template <typename Kind, typename Draw> QIcon iconOf(Kind kind, Draw draw) {
    QIcon icon;
    for (int size : {16, 20, 24, 32, 48})
        icon.addPixmap(render(kind, size, draw));
    return icon;
}

} // namespace

// Both overloads share iconOf and differ only in the drawing function they pass.
QIcon icono(Icono kind) {
    return iconOf(kind, drawIcon);
}

QIcon icono(EstadoDeclaracion estado) {
    return iconOf(estado, drawEstado);
}

namespace {

// The emblem of the background picture and the texts around it.
struct Disposicion {
    // Centre and radius of the emblem disc in picture pixels; textos holds the emblem texts and
    // the titles, their places already set.
    QPointF centro;
    double radio = 0;
    QList<TextoDibujado> textos;
};

// The font of `pixeles` made smaller until `texto` fits `ancho` and `alto`.
QFont ajustada(QFont fuente, int pixeles, const QString& texto, double ancho, double alto) {
    // Starts at pixeles (raised to 6 if smaller) and lowers one pixel at a time; the first size
    // whose advance fits ancho and whose height fits alto is returned. At 6 px the loop stops even
    // if the text still overflows, so it always ends.
    for (int px = std::max(6, pixeles);; --px) {
        fuente.setPixelSize(px);
        const QFontMetricsF fm(fuente);
        if (px == 6 || (fm.horizontalAdvance(texto) <= ancho && fm.height() <= alto))
            return fuente;
    }
}

// Texts one under the other from `arriba`, each centred in the band from `izquierda`, `ancho`
// wide; the space between them is `hueco`.
void apila(QList<TextoDibujado>& textos, QList<TextoDibujado> nuevos, double izquierda,
           double ancho, double arriba, double hueco) {
    // Each text gets a band as tall as its font's line height, and arriba moves down by that
    // height plus hueco. nuevos is taken by value, so the places are set on copies.
    for (TextoDibujado& t : nuevos) {
        const double alto = QFontMetricsF(t.fuente).height();
        t.lugar = QRectF(izquierda, arriba, ancho, alto);
        arriba += alto + hueco;
        textos.append(t);
    }
}

// The height a stack takes when apila lays it out: the line heights plus one hueco between each
// pair. An empty list gives 0, because max keeps size-1 from going negative.
double altoDe(const QList<TextoDibujado>& textos, double hueco) {
    double alto = 0;
    for (const TextoDibujado& t : textos)
        alto += QFontMetricsF(t.fuente).height();
    return alto + hueco * std::max<qsizetype>(0, textos.size() - 1);
}

// Both sides are held to at least 1. A picture at least 2.5 times as wide as it is tall counts as
// wide: radius 40% of the height, disc 10% of the height from the left edge and centred
// vertically. Otherwise the radius is 22% of the shorter side, at 40% of the height and centred
// across. An 800x600 picture gives r 132 and centre (400,240); a 500x100 one gives r 40 and centre
// (50,50).
Disposicion disposicion(const QSize& size) {
    const double w = std::max(1, size.width());
    const double h = std::max(1, size.height());
    const bool apaisada = w >= 2.5 * h;
    Disposicion d;
    d.radio = apaisada ? h * 0.40 : std::min(w, h) * 0.22;
    d.centro = apaisada ? QPointF(h * 0.10 + d.radio, h / 2.0) : QPointF(w / 2.0, h * 0.40);
    const double r = d.radio;

    // Inside the disc: the tax's initials over the form number.
    QFont negrita(QStringLiteral("DejaVu Sans"));
    negrita.setBold(true);
    // The disc's texts share a band 1.5r wide centred on the disc, the initials up to r tall and
    // the number up to 0.6r. With r 132 the band is 198 wide, and the fonts start at 72 and 44 px.
    const double cuerda = r * 1.5;
    QList<TextoDibujado> emblema{
        {QStringLiteral("ZEQ"),
         ajustada(negrita, int(r * 0.55), QStringLiteral("ZEQ"), cuerda, r),
         Qt::white,
         {}},
        {QStringLiteral("0937"),
         ajustada(negrita, int(r * 0.34), QStringLiteral("0937"), cuerda, r * 0.6),
         QColor(0xF5, 0xB8, 0x1C),
         {}}};
    // The emblem stack is centred vertically on the disc: its top is the centre's y minus half its
    // total height.
    const double hueco = r * 0.02;
    apila(d.textos, emblema, d.centro.x() - cuerda / 2, cuerda,
          d.centro.y() - altoDe(emblema, hueco) / 2, hueco);

    // The titles: under the disc, or beside it in a wide picture.
    QFont normal(QStringLiteral("DejaVu Sans"));
    // In a wide picture the titles start 15% of the height past the disc and end 10% of the height
    // before the right edge, each up to 45% of the height tall; for 500x100 that is left 105,
    // width 385, height 45. Otherwise they span 90% of the width from 5%, each at most 1/12 of the
    // height.
    const double izquierda = apaisada ? d.centro.x() + r + h * 0.15 : w * 0.05;
    const double ancho = apaisada ? w - izquierda - h * 0.10 : w * 0.90;
    const double alto = apaisada ? h * 0.45 : h / 12.0;
    QList<TextoDibujado> titulos{{QStringLiteral("Impuesto Dravelo"),
                                  ajustada(negrita, int(apaisada ? h * 0.30 : h / 16.0),
                                           QStringLiteral("Impuesto Dravelo"), ancho, alto),
                                  QColor(0x17, 0x3F, 0x78),
                                  {}},
                                 {QStringLiteral("Formulario 0937"),
                                  ajustada(normal, int(apaisada ? h * 0.20 : h / 28.0),
                                           QStringLiteral("Formulario 0937"), ancho, alto),
                                  QColor(0x33, 0x45, 0x60),
                                  {}}};
    const double entre = h * 0.02;
    // A wide picture centres the titles vertically. Otherwise they start 4% of the height below
    // the disc: 240 + 132 + 24 = 396 for 800x600.
    const double arriba = apaisada ? (h - altoDe(titulos, entre)) / 2 : d.centro.y() + r + h * 0.04;
    apila(d.textos, titulos, izquierda, ancho, arriba, entre);
    return d;
}

} // namespace

// The layout comes from the same disposicion that fondo draws, so these places match the picture
// of that size.
QList<TextoDibujado> textosDeFondo(const QSize& size) {
    return disposicion(size).textos;
}

QPixmap fondo(const QSize& size) {
    const int w = std::max(1, size.width());
    const int h = std::max(1, size.height());
    QPixmap pm(w, h);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0xE4, 0xEA, 0xF2));
    sky.setColorAt(1, QColor(0xB9, 0xC6, 0xD8));
    // The sky gradient covers every pixel, so the pixmap needs no fill first.
    p.fillRect(QRect(0, 0, w, h), sky);

    // Soft hills across the bottom.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hill;
        // Three hill layers with bases at 72%, 80% and 88% of the height, waves 5% of the height
        // high with their own frequency and phase. Each layer is lighter than the one before, with
        // alpha 110 so that overlaps blend.
        const double base = h * (0.72 + 0.08 * layer);
        hill.moveTo(0, h);
        hill.lineTo(0, base);
        // x steps by 8 but is held at w, so the last point lands exactly on the right edge even
        // when w is not a multiple of 8. The loop ends right after that point.
        for (int x = 0;; x = std::min(w, x + 8)) {
            const double y =
                base -
                h * 0.05 * std::sin((x / double(w)) * 3.1416 * (1.4 + layer * 0.6) + layer * 1.3);
            hill.lineTo(x, y);
            if (x == w)
                break;
        }
        hill.lineTo(w, h);
        hill.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6E + 0x14 * layer, 0x8F + 0x10 * layer, 0xB4 + 0x08 * layer, 110));
        p.drawPath(hill);
    }

    // The disc and its texts are drawn after the hills so they lie on top; the gold border is 6%
    // of the radius but never under 2 px.
    const Disposicion d = disposicion(size);
    const double r = d.radio;
    QRadialGradient disc(d.centro, r);
    disc.setColorAt(0, QColor(0x3A, 0x7D, 0xD0));
    disc.setColorAt(1, QColor(0x17, 0x3F, 0x78));
    p.setPen(QPen(QColor(0xF5, 0xB8, 0x1C), std::max(2.0, r * 0.06)));
    p.setBrush(disc);
    p.drawEllipse(d.centro, r, r);
    for (const TextoDibujado& t : d.textos) {
        p.setFont(t.fuente);
        p.setPen(t.color);
        p.drawText(t.lugar, Qt::AlignCenter, t.texto);
    }
    return pm;
}

} // namespace qx937

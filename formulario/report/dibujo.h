#pragma once

#include "lector.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <optional>

class QPainter;

// Drawing the parsed items of a report on any painter (a printer page, a PDF, a sheet of
// the preview), in twips from the paper's top left corner.
namespace qxreport {

inline constexpr int kTwipsPorPulgada = 1440;
inline constexpr int kTwipsPorPunto = 20;

// Sheets as the user counts them, from 1 (a record's sheet index + 1), both ends included.
struct RangoHojas {
    int desde = 1;
    int hasta = 1;
    bool contiene(int indice) const { return indice + 1 >= desde && indice + 1 <= hasta; }
};

bool esDibujable(const ItemReporte& item); // a text, a vertical text or a box

// The font of every text of a report: "Courier New", which Linux has as Liberation Mono
// (same metrics, never a proportional font), `tamanio` points at `puntosPorTwip` device
// dots per twip.
QFont fuenteReporte(int tamanio, bool negrita, double puntosPorTwip);

// Draws items on a painter whose device has `puntosPorTwip` dots per twip: a text with
// the top left corner of its cell at (x, y), blanks kept; a box as four black lines of one
// device dot. Fonts are made once per size and weight.
class Dibujante {
public:
    Dibujante(QPainter& painter, double puntosPorTwip);
    void dibuja(const ItemReporte& item);

private:
    struct Fuente {
        QFont font;
        qreal ascenso = 0;
    };
    const Fuente& usaFuente(int tamanio, bool negrita);
    void texto(qreal x, qreal y, const QString& texto, const Fuente& f);

    QPainter& p_;
    double escala_;
    QHash<int, Fuente> fuentes_;
    int actual_ = -1;
};

// The drawable items of a report by sheet index, each sheet's in the order of the file;
// with a range only the sheets inside it.
struct HojasReporte {
    QList<int> indices; // the sheet indexes that hold items, ascending
    QHash<int, QList<qsizetype>> items;
};
HojasReporte agrupaHojas(const Reporte& reporte, std::optional<RangoHojas> rango);

} // namespace qxreport

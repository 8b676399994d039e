#pragma once

#include "twips.h"

#include <QString>
#include <vector>

// The design of the declaration form as data: every tab control, frame, box, number label,
// caption, button and grid with its parent and its place. The form builds its widgets from
// these tables and nothing else, so a place is changed here and only here.
//
// Places are in twips of the form's design. The form is drawn larger than its design (our
// fonts are wider than the ones it was drawn for): one design twip is escala() screen twips.
namespace qx937::disenio {

// The control name of element `i` of the control array `nombre` ("txtvalor_101").
inline QString indice(const QString& nombre, int i) {
    return nombre + QLatin1Char('_') + QString::number(i);
}

// Design twips to screen twips, and to pixels.
constexpr int escala(int twips) {
    return twips * 3 / 2;
}
constexpr int px(int twips) {
    return qx::twipsToPixels(escala(twips));
}

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Where a control stands: the form (empty parent), a frame, or page `pagina` of a tab control.
struct Lugar {
    QString padre;
    int pagina = -1;
};

// Heights that every box, label and small control shares, so that rows line up.
inline constexpr int kAlto = 225;
inline constexpr int kAltoBoton = 330;
inline constexpr int kAnchoNumero = 420; // the number label left of a box
inline constexpr int kSeparacionNumero = 20;

// The place of a box's number label: just left of the box, on its row.
constexpr Rect rectNumero(const Rect& casilla) {
    return {casilla.left - kAnchoNumero - kSeparacionNumero, casilla.top, kAnchoNumero, kAlto};
}

// Size of the form's client area.
inline constexpr int kAnchoForm = 9615;
inline constexpr int kAltoForm = 6615;

struct TabDef {
    QString nombre;
    Lugar lugar;
    Rect r;
    std::vector<QString> paginas; // captions
};

enum class Borde {
    Titulo,  // a frame with its caption
    Linea,   // a plain frame
    Ninguno, // only groups its controls
};

struct MarcoDef {
    QString nombre;
    Lugar lugar;
    Rect r;
    QString titulo;
    Borde borde = Borde::Titulo;
    bool visible = true;
};

enum class Alineacion { Izquierda, Derecha, Centro };

struct EtiquetaDef {
    QString nombre;
    Lugar lugar;
    Rect r;
    QString texto;
    Alineacion alineacion = Alineacion::Izquierda;
    bool varias = false; // may wrap onto a second line
};

// A box of txtvalor and its number label lblnum.
struct CasillaDef {
    int casilla = 0;
    Lugar lugar;
    Rect r;
    int lblnum = -1; // index of its number label; -1: it shares one or has none
    QString numero;  // the label's caption
    bool visible = true;
};

enum class Tipo {
    Boton,
    Opcion,
    Marca,   // check box
    Texto,   // text box
    Mascara, // masked edit box
    Combo,
    Grilla,     // appendix grid
    BarraHoriz, // horizontal scroll bar
    FormaPago,  // the payment-method control
};

struct ControlDef {
    Tipo tipo;
    QString nombre;
    Lugar lugar;
    Rect r;
    QString texto;
    bool visible = true;
    bool habilitado = true;
};

struct Disenio {
    std::vector<TabDef> tabs;     // a parent always comes before its children
    std::vector<MarcoDef> marcos; // likewise
    std::vector<EtiquetaDef> etiquetas;
    std::vector<CasillaDef> casillas; // every box of the form, placed or hidden
    std::vector<ControlDef> controles;
};

// The design, built once from the tables.
const Disenio& disenio();

// Design places of the concept check boxes (Left, Top inside frmRec) and their captions.
struct MarcaConcepto {
    int indice;
    const char16_t* titulo;
    int left;
    int top;
    bool visible;
};
const std::vector<MarcaConcepto>& marcasConcepto();

// The three places of the debt section where the paging puts columns, and the design view:
// columns 1, 2 and 3.
inline constexpr int kLugaresDeuda[3] = {0, 2040, 4100};
inline constexpr int kAnchoColumna = 2040;

} // namespace qx937::disenio

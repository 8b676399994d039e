// The appendix grids' buttons (New, Modify, Delete) and double-clicks on the declaration form.
#include "dialogos.h"
#include "formutils.h"
#include "frm937.h"
#include "messages.h"
#include "periodos.h"
#include "programstate.h"
#include "utilitarios.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace qx937 {

namespace {

// The group totals a grid's delete runs after the line's own totals.
enum class Grupos { Ninguno, AlValor, Desde2019 };

// One appendix grid with its buttons and label, and how its buttons differ.
struct Botonera {
    // Object name of the grid. The double-click handler finds its row of the table by it.
    QString grilla;
    // Name of the button array. The nine LitA grids share one array, so each finds its three
    // buttons through primerBoton.
    QString botones;
    int primerBoton; // index of its New button in the array
    QString etiqueta;
    int tipo0; // what its buttons put in gTipoApendice(0) and (1); 0 leaves it
    int tipo1;
    bool de2019;            // its dialog is frmApendice_2019
    bool eliminaConPermiso; // Delete asks PermiteOperar too
    bool precioVenta;       // a delete decides box 550 again
    bool focoA200;          // New leaves the focus on box 200
    Grupos grupos;
};

// Built once, on first call, as a function-local static. The four fixed grids come first, then the
// LitA grids 0 to 8.
const std::vector<Botonera>& botoneras() {
    static const std::vector<Botonera> kBotoneras = [] {
        auto s = [](const char* t) { return QString::fromLatin1(t); };
        std::vector<Botonera> b = {
            {s("grdApendice3"), s("cmdApendice3"), 0, s("lblApen3"), 1, 1, false, false, false,
             false, Grupos::Ninguno},
            {s("grdApendice4v"), s("cmdApendice4v"), 0, s("lblApen4v"), 2, 0, false, true, false,
             false, Grupos::AlValor},
            {s("grdApendice4e"), s("cmdApendice4e"), 0, s("lblApen4e"), 3, 0, false, false, false,
             true, Grupos::Ninguno},
            {s("grdApendice4Pv"), s("cmdApendice4Pv"), 0, s("lblApen4pv"), 4, 0, false, true, true,
             false, Grupos::AlValor},
        };
        // LitA grid n takes buttons 3n to 3n+2 of cmdApendice4LitA and sets gTipoApendice(1) to
        // n+2. For example, n = 4 uses buttons 12, 13 and 14 with type 6, and leaves
        // gTipoApendice(0) alone because tipo0 is 0.
        for (int n = 0; n <= 8; ++n)
            b.push_back({s("grdApendice4LitA_") + QString::number(n), s("cmdApendice4LitA"), 3 * n,
                         s("lblApen4LitA_") + QString::number(n), 0, n + 2, true, true, false,
                         false, Grupos::Desde2019});
        return b;
    }();
    return kBotoneras;
}

// Offset of a button from its grid's New button; Index - primerBoton picks the case in
// cmdApendice_Click.
enum Accion { Nuevo = 0, Modificar = 1, Borrar = 2 };

} // namespace

// The lambdas capture the array name and index by value, so every click looks its grid up again in
// the table.
void frm937::conectaApendices() {
    for (const Botonera& b : botoneras()) {
        for (int i = 0; i < 3; ++i) {
            const int indice = b.primerBoton + i;
            connect(boton(b.botones, indice), &QPushButton::clicked, this,
                    [this, arreglo = b.botones, indice] { cmdApendice_Click(arreglo, indice); });
        }
        connect(grilla(b.grilla), &QAbstractItemView::doubleClicked, this,
                [this, nombre = b.grilla] { grdApendice_DblClick(nombre); });
    }
}

void frm937::abreVentana(const QString& nombre) {
    // With no window factory set, AvisaVentanaFaltante runs and no dialog opens.
    if (abreVentana_)
        abreVentana_(nombre, this);
    else
        AvisaVentanaFaltante(this);
}

// A double-click acts as that grid's Modify button unless the declaration has been sent. The LitA
// grids ignore double-clicks.
void frm937::grdApendice_DblClick(const QString& nombre) {
    if (G().gEnviada)
        return;
    for (const Botonera& b : botoneras())
        if (b.grilla == nombre && !b.de2019)
            cmdApendice_Click(b.botones, b.primerBoton + Modificar);
}

// Finds the grid whose array is arreglo and whose three indexes contain Index. In the shared LitA
// array, Index 7 falls in grid 2, which covers 6 to 8. An unknown pair does nothing.
void frm937::cmdApendice_Click(const QString& arreglo, int Index) {
    const Botonera* b = nullptr;
    for (const Botonera& c : botoneras())
        if (c.botones == arreglo && Index >= c.primerBoton && Index < c.primerBoton + 3)
            b = &c;
    if (!b)
        return;
    const int accion = Index - b->primerBoton;
    ProgramState& g = G();
    // A zero in tipo0 or tipo1 leaves that global type as it was, so a LitA button only sets
    // gTipoApendice(1).
    if (b->tipo0)
        g.gTipoApendice[0] = QString::number(b->tipo0);
    if (b->tipo1)
        g.gTipoApendice[1] = QString::number(b->tipo1);

    GrillaApendice* grid = grilla(b->grilla);
    QPushButton* nuevo = boton(b->botones, b->primerBoton);
    const QString dialogo = b->de2019 ? ventana::frmApendice_2019 : ventana::frmApendice;
    auto avisa = [this](const QString& texto) {
        componente().MuestraMensaje(texto, kCaption, 1, 1, 1);
    };
    auto muestraConteo = [&] {
        etiqueta(b->etiqueta)
            ->setText(QString::number(grid->registros()) + QStringLiteral(" Registros"));
    };
    auto focoA200 = [this] {
        QLineEdit* t = txtvalor(200);
        if (t && t->isEnabled() && t->isVisible())
            t->setFocus();
    };

    // Every action except Delete asks PermiteOperar first. Delete asks it only for grids marked
    // eliminaConPermiso.
    if (accion != Borrar || b->eliminaConPermiso)
        if (!componente().PermiteOperar())
            return;

    switch (accion) {
    case Nuevo: {
        // Mode 1 tells the dialog it adds a line. lineaEnEdicion_ is cleared so that no earlier
        // row's key is taken for editing.
        g.gModoApendice = 1;
        lineaEnEdicion_.reset();
        abreVentana(dialogo);
        // After the modal dialog returns, the grid is reread, its count shown, and the first row
        // made current if there is one.
        grid->refresca();
        if (b->focoA200)
            focoA200();
        muestraConteo();
        if (grid->registros() > 0)
            grid->ponFilaActual(0);
        break;
    }
    case Modificar: {
        g.gModoApendice = 2;
        // Once the declaration is sent, an empty grid just returns and a filled one opens the
        // dialog without the selection checks.
        if (g.gEnviada) {
            if (grid->registros() == 0)
                return;
        } else if (grid->partidaActual().isEmpty()) {
            avisa(QStringLiteral("Tiene que seleccionar registro a modificar"));
            nuevo->setFocus();
            return;
        } else if (grid->registros() == 0) {
            avisa(QStringLiteral("No existen registros para modificar"));
            nuevo->setFocus();
            return;
        }
        // The row is remembered so it can be made current again after the refresh.
        const int fila = grid->filaActual();
        // The dialog changes the line of this row, whatever row is current when it returns.
        lineaEnEdicion_ = grid->claveActual();
        abreVentana(dialogo);
        lineaEnEdicion_.reset();
        if (!g.gEnviada) {
            // When unsent, the grid and its count are rebuilt and the focus goes to box 200 if
            // that box is enabled and visible. When sent, the grid is only reread.
            RefrescarGrid(!b->de2019);
            grid->refresca();
            muestraConteo();
            focoA200();
        } else {
            grid->refresca();
        }
        if (fila >= 0)
            grid->ponFilaActual(fila);
        break;
    }
    case Borrar: {
        // Delete checks the selection before the count, and an empty selection returns without
        // refreshing.
        if (grid->partidaActual().isEmpty()) {
            avisa(QStringLiteral("Tiene que Seleccionar un registro"));
            return;
        }
        const int fila = grid->filaActual();
        if (grid->registros() < 1) {
            avisa(QStringLiteral("No existen registros para eliminar"));
            nuevo->setFocus();
        } else {
            // DefaultButton2 makes No the default, so Enter alone does not delete. Any answer but
            // Yes puts the focus back on the grid.
            if (qx::MsgBox(QStringLiteral("¿Confirma que va eliminar el registro seleccionado?"),
                           qx::mb::YesNo | qx::mb::Exclamation | qx::mb::DefaultButton2,
                           QStringLiteral("Eliminar Formulario")) != qx::mb::Yes) {
                grid->setFocus();
                return;
            }
            // The grid's own row: its key, not whatever row is current later.
            if (const std::optional<ClaveLinea> linea = grid->claveActual())
                Eliminar(*linea);
            // Before the debt columns follow their key boxes, which the groups write.
            if (b->grupos == Grupos::AlValor)
                CalcularAlvalor();
            else if (b->grupos == Grupos::Desde2019)
                CalcularAlvalor_2019();
            // Only the price grid enables or disables box 550 again, as Activo550 now says.
            if (b->precioVenta)
                Activo550() ? Habcasilla(550) : Descasilla(550);
            // The totals have been written: the debt columns follow their key boxes.
            EstadoDeuda();
        }
        // The LitA grids refresh by type and by their number in the shared array, primerBoton / 3;
        // buttons from 12 give "4". This refresh also runs when the count was zero.
        b->de2019 ? RefrescarGrid_2019(g.gTipoApendice.value(1).toInt(),
                                       QString::number(b->primerBoton / 3))
                  : RefrescarGrid();
        muestraConteo();
        // The same row stays current, or the last row when the deleted one was last. With rows 0
        // to 4 and fila 4, five rows become four and row 3 is chosen.
        if (grid->registros() > 0)
            grid->ponFilaActual(std::min(fila, grid->registros() - 1));
        break;
    }
    default:
        break;
    }
}

} // namespace qx937

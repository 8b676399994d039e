#pragma once

#include "taxpayers.h"

#include <QDialog>

class QTableView;

namespace qx937 {

class ModeloLista;

// The declaration chooser: lists the working declarations, or the sent copies with status 1
// when it was opened from the sent-declarations menu, and opens the chosen one in the
// declaration form (gModo 2) or deletes it (gModo 3).
class frmModFor : public QDialog {
    Q_OBJECT
public:
    // Grid columns, in the order of the list query.
    enum Columna {
        Ruc,
        Nombre,
        Periodo,
        Formulario,
        Estado,
        NroOrden,
        FecEnvio,
        Control,
        Correl,
        Rectifica,
        Orden,
        Semana,
        Columnas
    };

    explicit frmModFor(QWidget* parent = nullptr);

    QTableView* GrdContrib() const { return grid_; }
    ModeloLista* Dta1() const { return modelo_; }

    // The buttons: 0 opens or deletes the current declaration, 1 leaves.
    void CmdOpciones_Click(int index);
    // Reads the list again and puts the current row back where it was.
    void releeLista();

    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ConsultaSql consulta() const;
    void filaCambiada(int fila);
    void copiaFila(int fila);
    void modificar(int fila);
    void eliminar(int fila);
    bool borraDeclaracion(int fila);

    bool enviadas_ = false;
    bool eliminando_ = false;
    QTableView* grid_ = nullptr;
    ModeloLista* modelo_ = nullptr;
};

} // namespace qx937

#pragma once

#include "taxpayers.h"

#include <QDialog>

class QTableView;

namespace qx937 {

class ModeloLista;

// The sent copy under the cursor of the sent-declarations list, as the recovery shows it.
struct EnvioElegido {
    QString ruc;
    QString razonSocial;
    QString nroOrden;
    QString fechaEnvio;
    QString correl;
};

// The sent-declarations dialog: lists every sent copy and opens the chosen one in the
// declaration form to register its order number or, opened for recovery (gRecuperar), hands
// it to the recovery dialog or shows it without letting it change.
class frmAbrirEnv : public QDialog {
    Q_OBJECT
public:
    // Grid columns, in the order of the list query.
    enum Columna {
        Ruc,
        Nombre,
        Periodo,
        Formulario,
        NOrden,
        FecEnvio,
        Control,
        Correl,
        Rectifica,
        Semana,
        Columnas
    };

    explicit frmAbrirEnv(QWidget* parent = nullptr);

    QTableView* grdContrib() const { return grid_; }
    ModeloLista* DtaNew() const { return modelo_; }

    // The buttons: 0 registers (or recovers), 1 leaves, 2 shows the copy (recovery only).
    void CmdOpciones_Click(int index);
    void releeLista();
    // The current row as the recovery dialog reads it; empty without a current row.
    EnvioElegido filaElegida() const;

    // Leaving by Salir, Esc or the close box: the current row is copied and gEnviada cleared.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    ConsultaSql consulta() const;
    void filaCambiada(int fila);
    // Every button first copies the current row into the program state (none: nothing).
    int copiaFilaActual();
    void copiaFila(int fila);

    bool recuperar_ = false;
    QTableView* grid_ = nullptr;
    ModeloLista* modelo_ = nullptr;
};

} // namespace qx937

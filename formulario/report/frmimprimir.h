#pragma once

#include <QDialog>

class QTableView;

namespace qx937 {

class ModeloLista;

// The print dialog: lists the working declarations, or the sent ones when it was opened
// from the sent-declarations menu, and echoes the current row in the status bar.
class frmImprimir : public QDialog {
    Q_OBJECT
public:
    explicit frmImprimir(QWidget* parent = nullptr);

    QTableView* grilla() const { return grid_; }
    ModeloLista* lista() const { return modelo_; }

private:
    void cargaLista();
    void filaActual(int row);

    QTableView* grid_ = nullptr;
    ModeloLista* modelo_ = nullptr;
    bool enviadas_ = false;
};

} // namespace qx937

#pragma once

#include <QDialog>

class QTableWidget;

namespace qx937 {

// The print dialog: lists the working declarations, or the sent ones when it was opened
// from the sent-declarations menu, and echoes the current row in the status bar.
class frmImprimir : public QDialog {
    Q_OBJECT
public:
    explicit frmImprimir(QWidget* parent = nullptr);

    QTableWidget* grilla() const { return grid_; }

private:
    void cargaLista();
    void filaActual(int row);

    QTableWidget* grid_ = nullptr;
    bool enviadas_ = false;
};

} // namespace qx937

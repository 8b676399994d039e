#pragma once

#include "editorlinea.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qx937 {

class frm937;

// The appendix-line dialog of the four kinds before 201910 and of Apéndice III: a view of
// EditorLinea. Opened by the grids' New and Modify buttons of the declaration form (its parent).
class frmApendice : public QDialog {
    Q_OBJECT
public:
    explicit frmApendice(QWidget* parent = nullptr);

    EditorLinea& editor() { return editor_; }
    const QList<PartidaLista>& lista() const { return lista_; }

    void cmdApendice_Click(int Index);
    void LimpiaTextos();

    QComboBox* cmbAran;
    QLineEdit* txtPartida;
    QLabel* lblDescripcion;
    QLabel* lblTasa;
    QLineEdit* txtApoUni;
    QLabel* lblFactor;
    QLineEdit* txtFactor;
    QLabel* lblPreVen;
    QLineEdit* txtPreVen;
    QLabel* Label3;
    QLabel* lblAfecta;
    QLineEdit* txtAfecta;
    QLabel* lblTributo;
    QPushButton* aceptar;
    QPushButton* salir;

private:
    void cmbAran_Click();
    void muestra();
    bool Aceptar();

    frm937* form_;
    EditorLinea editor_;
    QList<PartidaLista> lista_;
    bool bLineaModificada = false;
    bool mostrando_ = false;
};

} // namespace qx937

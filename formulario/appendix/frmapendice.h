#pragma once

#include "camposapendice.h"
#include "editorlinea.h"
#include "nopastelineedit.h"

#include <QDialog>

class QComboBox;
class QLabel;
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
    QLabel* lblDescripcion;
    QLabel* lblTasa;
    QLabel* lblFactor;
    QLabel* lblPreVen;
    QLabel* Label3;
    QLabel* lblAfecta;
    CamposApendice* campos;
    qx::NoPasteLineEdit* txtPartida;
    qx::NoPasteLineEdit* txtApoUni;
    qx::NoPasteLineEdit* txtFactor;
    qx::NoPasteLineEdit* txtPreVen;
    qx::NoPasteLineEdit* txtAfecta;
    QLabel* lblTributo;
    QPushButton* aceptar;
    QPushButton* salir;

private:
    void cmbAran_Click();
    void muestra();
    EnlaceCampos enlace();
    bool Aceptar();

    frm937* form_;
    EditorLinea editor_;
    QList<PartidaLista> lista_;
    bool bLineaModificada = false;
    bool mostrando_ = false;
};

} // namespace qx937

#pragma once

#include "camposapendice.h"
#include "editorlinea.h"
#include "nopastelineedit.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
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
    // Escape and closing the window go through Salir, with its question.
    void reject() override;

    // The flags of the heading list and of Salir's question.
    bool lineaModificada() const { return bLineaModificada; }
    bool saltaFoco() const { return bSaltaFoco; }
    bool sinTeclado() const { return bSinTeclado; }

    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QComboBox* cmbAran;
    QLabel* lblDescripcion;
    QLabel* lblTasa;
    QLabel* lblFactor;
    QLabel* lblMedida;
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmbAran_Click();
    void cargaLinea();
    void enfoca(Foco foco);
    void muestra();
    EnlaceCampos enlace();
    bool Aceptar();

    frm937* form_;
    EditorLinea editor_;
    QList<PartidaLista> lista_;
    bool bLineaModificada = false;
    // The next pick moves the focus on to the quantity box.
    bool bSaltaFoco = false;
    // No key has been used in the heading list yet.
    bool bSinTeclado = true;
    bool mostrando_ = false;
};

} // namespace qx937

#pragma once

#include "camposapendice.h"
#include "editorlinea2019.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qx {
class NoPasteLineEdit;
}

namespace qx937 {

class frm937;

// The appendix-line dialog of the Apéndice IV sub-kinds 2-10 from period 201910: a view of
// EditorLinea2019. Opened by the New and Modify buttons of the sub-kinds' grids on the
// declaration form (its parent), with gTipoApendice(1) and gModoApendice set.
class frmApendice_2019 : public QDialog {
    Q_OBJECT
public:
    explicit frmApendice_2019(QWidget* parent = nullptr);
    ~frmApendice_2019() override;

    // The load: layout of the sub-kind, heading list, and in modify mode the line. False when
    // the dialog is not to be shown (a period before 201910, a failed read, no line to change);
    // it has said why.
    bool Form_Load();

    EditorLinea2019& editor() { return *editor_; }
    const QList<PartidaLista>& lista() const { return lista_; }
    bool cambios() const { return bCambios; }

    void cmdApendice_Click(int Index);
    void LimpiaTextos();
    // Escape is Salir, with its question.
    void reject() override;

    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QLabel* Label1;
    QLabel* Label2;
    QComboBox* cmbAran;
    qx::NoPasteLineEdit* txtPartida;
    QLabel* lblDescripcion;
    QLabel* lblTasa;
    qx::NoPasteLineEdit* txtApoUni;
    QLabel* lblFactor;
    qx::NoPasteLineEdit* txtFactor;
    QLabel* lblMedida;
    QLabel* lblAfecta;
    qx::NoPasteLineEdit* txtAfecta;
    QLabel* lblPreVen;
    qx::NoPasteLineEdit* txtPreVen;
    QLabel* Label8;
    QLabel* lblTributo;
    QPushButton* aceptar; // cmdApendice(0)
    QPushButton* salir;   // cmdApendice(1)

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    EnlaceCampos enlace();
    void cmbAran_Click();
    void muestra();
    void disposicion();
    bool Aceptar();

    frm937* form_;
    CamposApendice* campos = nullptr;
    std::unique_ptr<EditorLinea2019> editor_;
    QList<PartidaLista> lista_;
    bool bCambios = false;
    bool bPasarFoco = false;
    bool bSinTeclas = true;
    bool mostrando_ = false;
};

} // namespace qx937

#pragma once

#include "amendedtabs.h"
#include "appendixstore.h"
#include "clavedeclaracion.h"
#include "debtpaging.h"
#include "declarationmodel.h"
#include "grillaapendice.h"
#include "taxpayers.h"
#include "totales.h"
#include "validacion.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSqlQuery;
class QTabWidget;

namespace qx {
struct DbError;
class BarradeEstadoKVR;
class FormaDePagoKVR;
class IUtilitariosKVR;
class NoPasteLineEdit;
} // namespace qx

namespace qx937 {

// The declaration form: a view of one DeclarationModel. Every box shows the model's text and
// state and writes the user's typing back into it; nothing else holds a box's value. The
// widgets are built from the design tables (formdesign.h), each named by its control name.
//
// The form's procedures live in one source unit per concern: building and the box view
// (frm937.cpp), the load (formload.cpp), the identification (identificacion.cpp), the
// amending option and the stored header (rectificatoria.cpp), the working appendix table
// (apendicesform.cpp, refrescagrilla.cpp), its totals, grids and buttons (appendix/
// totalesform.cpp, enlacegrillas.cpp, botonesapendice.cpp), the debt columns, the pages of
// amended concepts and the debt paging (formdeuda.cpp), the period entry (periodo.cpp) and the
// layout of each period regime (layoutperiodo.cpp), the week entry (semana.cpp), the tab
// navigation (navegacion.cpp), the box rules over the form (formreglas.cpp) and the editing of
// a box (eventoscasilla.cpp).
class frm937 : public QDialog {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("0937 Impuesto Dravelo - v 5.7");

    explicit frm937(QWidget* parent = nullptr);
    ~frm937() override;

    // The load event: the 30 steps that fill the form for the open mode. False when the
    // database failed meanwhile: the failure has been shown and the form must close.
    bool Form_Load();

    DeclarationModel& modelo() { return modelo_; }
    const DeclarationModel& modelo() const { return modelo_; }

    // ---- Controls by control name ------------------------------------------------------
    template <typename T> T* control(const QString& nombre) const {
        return qobject_cast<T*>(controles_.value(nombre));
    }
    QLineEdit* txtvalor(int casilla) const;
    QLabel* lblnum(int indice) const;
    QLabel* etiqueta(const QString& nombre) const; // Label9_15, lblRubro_25, Label6, ...
    QLabel* Label9(int i) const;
    QCheckBox* chkConcepto(int slot) const;
    QRadioButton* optRectifica(int i) const;
    QRadioButton* optSemana(int i) const;
    QTabWidget* sstab1() const;
    QTabWidget* SSTab2() const;
    QComboBox* cmbRuc() const;
    QLineEdit* texto(const QString& nombre) const; // txtNumRuc, txtRazon, txtSemana, ...
    QLineEdit* mkeperiodo() const;
    QPushButton* boton(const QString& arreglo, int i) const; // cmdGeneral, cmdApendice3, ...
    GrillaApendice* grilla(const QString& nombre) const;
    qx::FormaDePagoKVR* FormaDePagoKVR1() const;
    QScrollBar* hsDeuda() const;
    // A check box's caption, the box as wide as its caption.
    void ponTexto(QCheckBox* c, const QString& texto);
    // A box's background drawn as the model's box states are.
    static void ponFondo(QWidget* w, FondoCasilla fondo);

    // The period box's text as typed, placeholders included ("__/____").
    QString textoPeriodo() const;
    // Its period key: the last four characters, then the first two (year, month).
    QString periodoTecleado() const;
    // The selected amending option: true for "S&i".
    bool rectifica() const;

    // ---- Procedures of the form ------------------------------------------------------
    void CargaIdent();
    bool CargarCab();
    void ActivaBotonesForm(const QString& NumCas, const QString& valor);
    void Forma(int casilla) { modelo_.Forma(casilla); }
    // The working appendix table: emptied; filled with the declaration's stored lines of a
    // period before 201910 or from it, the grids bound. False after a failure was shown.
    bool BorraTemporal();
    bool CargaTemporal();
    bool CargaTemporal_2019();
    // The save's first step: the working lines of the concepts declared replace the stored
    // ones, the others leave the working table, the grids are rebound and the counts (before
    // 201910 also boxes 644-649) written into their boxes; a sent declaration changes no
    // table and no box. Runs inside the caller's transaction when there is one. False when
    // it failed, with nothing of it written: the error goes into `error` when given (nothing
    // shown), else it is shown.
    bool GrabarGrilla(qx::DbError* error = nullptr);
    bool GrabarGrilla_2019(qx::DbError* error = nullptr);
    // The identification: "0" lists each failure in `inconsistencias` and goes on; any other
    // mode shows the first failure and stops there.
    bool ValIdent(const QString& modo, QStringList* inconsistencias = nullptr);
    // The key of a new declaration (taxpayer, week, not stored yet) and the week of the month;
    // a new key is taken (gPeriodo, gNumRuc) only when all of it passes.
    bool ValidaSemana();
    void ActualizaRectificaAlvalor();
    // Box 550 applies: the first retail-price line's heading is flagged weekly (appendixversion.h);
    // a failed read is shown and answers false.
    bool Activo550();

    // ---- Period, week and tabs (periodo.cpp, layoutperiodo.cpp, semana.cpp, navegacion.cpp)
    // The layout of the regime of a period: from 201910 (also empty) or before it.
    void PersonalizaPI(const QString& sPeriodo);
    // Removes the weekly row of the debt section for the rest of the opening.
    void EliminaSemanas();
    // The period that the period rules test: the accepted period gPeriodo or, while a new
    // declaration's key is not accepted yet, the complete period typed (else empty).
    QString periodoReglas() const;
    // The period box's text is complete (no placeholder left).
    bool periodoCompleto() const;

    // ---- Appendix grids (appendix/enlacegrillas.cpp) ------------------------------------
    // Each binding reads the working table afresh; a read that fails is shown and answers
    // false (the grid keeps what it showed).
    // The grids of kinds 1 to 4 with the amending or weekly filter (from 201910: the
    // Apéndice III and first Literal A grids by sub-kind only). With `subtipoEditado`, from
    // 201910 first the grid of the sub-kind being edited (gTipoApendice(1)).
    bool RefrescarGrid(bool subtipoEditado = true);
    // The grid of sub-kind `iTipo` (1: grdApendice3, 2 to 10: grdApendice4LitA_(iTipo - 2)),
    // every line of the sub-kind. `sTipPor` is not read.
    bool RefrescarGrid_2019(int iTipo, const QString& sTipPor = {});
    // Binds the lines of `consulta` to the grid of kind `Tipo` by the period's regime:
    // 1 grdApendice3; 2 grdApendice4v, or grdApendice4LitA_0 from 201910; 3 grdApendice4e and
    // 4 grdApendice4Pv before 201910. Another kind binds nothing.
    bool VisGrilla(int Tipo, const ConsultaGrilla& consulta);
    // Tipo 1: grdApendice3; 2 to 12: grdApendice4LitA_(sTipPor). Another kind binds nothing.
    bool VisGrilla_2019(int Tipo, const ConsultaGrilla& consulta, const QString& sTipPor);
    // The grid that VisGrilla binds for kind `tipo`; nullptr when none.
    GrillaApendice* grillaDeTipo(int tipo) const;
    // The concepts the declaration covers, from the check boxes, the amending option and the
    // week: what the save stores, the grids show and the counts count.
    ConceptosGrabados conceptosGrabados() const;

    // ---- Appendix totals (appendix/totalesform.cpp) -------------------------------------
    // The totals of totales.h and retotales.h on this form's boxes, with the count labels
    // and the pisco block following them.
    void SumaMontos(const QString& Tipo);
    void SumaMontos_2019(const QString& Tipo);
    void TotalPorcentaje(const QString& Tipo);
    void TotalPorcentaje_2019(const QString& Tipo);
    // After an appendix line of the kind being edited was written: its kind's and code's
    // totals (SumaMontos, or SumaMontos_2019 for a sub-kind 2-10 from 201910), then the
    // group totals. The line dialogs call this once a line is in the working table.
    void TotalizaApendice(const QString& Tipo);
    // Deletes a working line of the kind being edited, then its kind's and code's totals.
    void Eliminar(const ClaveLinea& linea);
    void ActualizaMontos(const QString& tipo);
    void ActualizaPorcentaje(const QString& Tipo, int modo);
    void ActualizaReg();

    // ---- Appendix buttons (appendix/botonesapendice.cpp) --------------------------------
    // The Click of the button arrays cmdApendice3, cmdApendice4v, cmdApendice4e,
    // cmdApendice4Pv (Index 0 Nuevo, 1 Modificar, 2 Eliminar) and cmdApendice4LitA (grid
    // Index / 3, action Index % 3).
    void cmdApendice_Click(const QString& arreglo, int Index);
    // The DblClick of a grid: Modificar of the four single grids, unless the declaration is
    // a sent one.
    void grdApendice_DblClick(const QString& grilla);
    // The line that Modificar opened the dialog on (taken from the grid's row when the
    // button was pressed); nullopt for a new line.
    const std::optional<ClaveLinea>& lineaEnEdicion() const { return lineaEnEdicion_; }

    // Shows a window of the program modally over the form (the form's builder installs the
    // window factory here); without one the window is announced as missing.
    using AbreVentana = std::function<void(const QString& nombre, QWidget* padre)>;
    void setAbreVentana(AbreVentana abre) { abreVentana_ = std::move(abre); }
    void abreVentana(const QString& nombre);

    // ---- Handlers ---------------------------------------------------------------------
    void cmbRuc_Click();
    void optRectifica_Click(int index);
    void chkConcepto_Click(int index);
    void mkeperiodo_Change();
    void txtSemana_Change();
    void optSemana_Click(int index);
    void mkeperiodo_KeyPress(int& KeyAscii);
    void mkeperiodo_LostFocus();
    void txtSemana_KeyPress(int& KeyAscii);
    void txtSemana_LostFocus();
    void sstab1_Click(int previousTab);
    void cmdGeneral_Click(int index);
    void txtOrden_KeyPress(int& KeyAscii);
    void txtverifica_KeyPress(int& KeyAscii);

    // ---- Editing a box (eventoscasilla.cpp) -------------------------------------------
    // Entering a box: its editing text, or for a compensation box the balance question.
    void txtvalor_GotFocus(int Index);
    // The key filter; every key in an unlocked box marks the declaration modified.
    void txtvalor_KeyPress(int Index, int& KeyAscii);
    // Leaving a box: its display text.
    void txtvalor_LostFocus(int Index);
    // The column of compensation box `Indice` has nothing to compensate.
    bool VerValor(int Indice) const;

    // ---- Debt columns, pages of amended concepts, debt paging (formdeuda.cpp) -----------
    void Habcasilla(int casilla);
    void Descasilla(int casilla);
    void BorraCas(int casilla);
    void HabDeuda(int j);
    void DesDeuda(int j);
    void HabDeuda_2019(int j);
    void DesDeuda_2019(int j);
    void HabLoteria();
    void DesLoteria();
    void HabHipicos();
    void DesHipicos();
    void EstadoDeuda();
    void HabilitoTabs();
    void DeshabilitoTabs();
    void HabilitoTabs_2019();
    void DeshabilitoTabs_2019();
    // The scroll bar's change (also while its thumb is dragged): the columns of its position.
    void hsDeuda_Change();
    // Columns a, b and c of the earlier order in the three places of fraDeudas.
    void Arregla(int a, int b, int c);
    // Scroll position a of the order from 201910.
    void Arregla2019(int a);

    // ---- Box rules over the form (formreglas.cpp; the rules themselves: rules/) ---------
    // The appendix group totals of each regime.
    void CalcularAlvalor();
    void CalcularAlvalor_2019();
    // The total payable into the payment-method control.
    void CalcularImporteTotal();
    // Empties the concepts that an amending declaration leaves unmarked.
    void borrocasrectificatoria();
    // The view-only mode of a sent declaration.
    void DesTodo();

    // ---- Whole-declaration validation (validatodo.cpp) ---------------------------------
    // Lista (the Validar command): shows the notices, writes "Mens.txt" and shows its result
    // or the list. Silencio (the save): shows nothing; the caller shows Validacion::avisos.
    // The period's regime is chosen from gPeriodo.
    Validacion ValidaTodo(ModoValidacion modo);
    // What the validation reads of the form.
    EstadoValidacion estadoValidacion() const;

    // ---- The save (grabarform.cpp) -----------------------------------------------------
    // A working declaration: the appendix lines, the header, the box rows and the state from
    // the silent validation, in one transaction; a sent one: its order number. True when it
    // was written.
    bool GrabarForm();
    bool GrabarForm_2019();
    void ActualizaRectificatoria();
    // The concepts not amended lose their amounts: before a save (`alGrabar`) their boxes are
    // emptied and debt columns closed; on entering tab 3 only the ad-valorem ones are emptied.
    void recorreConceptos(bool alGrabar);
    // The key that the save writes, read once from the identification's controls.
    ClaveDeclaracion claveAGrabar() const;

private:
    bool grabaDeclaracion();
    // What a save changes on the form before its write is committed (boxes emptied for the
    // concepts not amended, re-totals, counts, the total to pay, the grids and their count
    // labels, the key), put back when the write rolls back. The grids are bound again as they
    // were only once the store of the lines has run: before, nothing of them changed.
    struct GrillaEnlazada {
        GrillaApendice* grilla;
        ConsultaGrilla consulta;
        int fila;
    };
    struct AntesDeGrabar {
        DeclarationModel::Copia casillas;
        EstadoFormulario formulario;
        QString importe;
        std::vector<GrillaEnlazada> grillas;
        std::vector<std::pair<QLabel*, QString>> etiquetas;
        QString numRuc;
        QString periodo;
        short semana = 0;
    };
    AntesDeGrabar antesDeGrabar() const;
    void vuelveAntesDeGrabar(const AntesDeGrabar& antes, bool grillas);
    bool RegistraNumeroOrden();
    void terminaGrabacion();
    void construye();
    // The box rules as the model's recalculation, reaching the payment control.
    void instalaReglas();
    void conectaCasilla(int casilla, qx::NoPasteLineEdit* edit);
    void conectaEdicion(int casilla, qx::NoPasteLineEdit* edit);
    void muestraEstado(int casilla);
    void conectaControles();
    void conectaPeriodo();
    void conectaSemana();
    void conectaOrden();
    void conectaIdentificacion();
    void conectaNavegacion();
    // Tab 3 of an amended declaration: the first sub-page of SSTab2019 that may be used.
    void primeraSubpagina2019();
    void conectaDeuda();
    void conectaApendices();
    // What the totals show besides boxes: the count labels and the pisco block.
    AvisosTotales avisosTotales();
    // The tab pages' enabled flags and selections as the amended-concept procedures see them.
    EstadoPestanas leePestanas() const;
    void aplicaPestanas(const EstadoPestanas& e);
    MarcasConcepto valoresConcepto() const;
    void muestraColumnas(const VistaDeuda& vista);
    // The scroll range of the period's regime.
    void ajustaDeuda();
    // Part of the load in its own steps.
    bool cargaCasillas();
    void controlFila(const QString& casilla, const QString& valor);
    void vistaEnviada();
    // The declaration's key as a condition (" WHERE ..." with its values): RUC, period, form,
    // week and, for a sent copy, its history sequence; also the document type when asked.
    static ConsultaSql claveDeclaracion(const QString& periodo, bool tipoDocumento);
    // Reads the working or the sent copy of a stored table: "SELECT columnas FROM tabla"
    // (or its history twin) with the key, `mas` and the table order.
    QSqlQuery leeDeclaracion(const QString& columnas, const QString& tabla, const QString& historia,
                             const QString& periodo, bool tipoDocumento, const QString& mas = {});
    // The appendix grids bound to the working table after a load.
    bool enlazaGrillas();
    bool enlazaGrillas_2019();
    bool grabaLineas(Regimen regimen, qx::DbError* error);
    // The check box is ticked (not greyed).
    static bool marcado(const QCheckBox* c);
    // A week is typed in txtSemana.
    bool semanaEscrita() const;
    // A stored-data read that failed: shown, and the load stops.
    bool falloLectura();
    qx::BarradeEstadoKVR* barra() const;
    // The tax administration's component of the run.
    qx::IUtilitariosKVR& componente() const;

    DeclarationModel modelo_;
    std::map<int, QLineEdit*> txtvalor_;
    QHash<QString, QWidget*> controles_;
    // Runs of the tab navigation under way (it may run inside itself), and runs so far.
    int profundidadTabs_ = 0;
    int corridasTabs_ = 0;
    std::optional<ClaveLinea> lineaEnEdicion_;
    AbreVentana abreVentana_;
    // The box being edited, from its GotFocus to its LostFocus: what it showed on entry,
    // the editing text written in its place, and whether a key was typed into it since.
    struct EdicionCasilla {
        int casilla = 0;
        QString mostrado;
        QString edicion;
        bool tecleo = false;
    };
    EdicionCasilla edicion_;
};

} // namespace qx937

#pragma once

#include "database.h"
#include "reporte.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;

namespace qx937 {

class ModeloLista;

// Loads the declaration named by the context (RUC, period, form, week; the sent copy
// `correl` when `enviadas`) into its print arrays and header fields, after clearing all of
// them: every stored box by number but 721, 722 and 790 (version, parameter summary and
// release date), and the header's cheque number, bank and amending flag. False with the
// engine's error when the database fails.
bool CargarCasillas(qx::Database& db, ContextoReporte& ctx, qx::DbError* error = nullptr);

// The print dialog: lists the working declarations of the user's taxpayers, or the sent
// ones (state 1) when it was opened from the sent-declarations menu; prints the chosen one's
// sheets or its appendix listings, through the preview or straight to the printer.
class frmImprimir : public QDialog {
    Q_OBJECT
public:
    explicit frmImprimir(QWidget* parent = nullptr);

    // The sheets and listings the report run calls (the program's by default).
    void setTablaHojas(const TablaHojas& tabla) { tabla_ = &tabla; }

    // CmdImprimir(0) "&Preliminar" and CmdImprimir(1) "&Imprimir".
    void Preliminar();
    void Imprimir();

    QTableView* grilla() const { return grid_; }
    ModeloLista* lista() const { return modelo_; }
    QRadioButton* OptImp(int i) const { return opciones_[i]; }
    QCheckBox* chkAnexos(int i) const { return anexos_[i]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cargaLista();
    void filaCambiada(int row);
    void opcionElegida();
    // Both commands: the report of the current row written into a new spool file, whose
    // name comes back; nothing when the command does nothing or the run failed (told).
    std::optional<QString> escribeReporte();

    QTableView* grid_ = nullptr;
    ModeloLista* modelo_ = nullptr;
    bool enviadas_ = false;
    std::array<QRadioButton*, 2> opciones_{};
    std::array<QCheckBox*, 7> anexos_{};
    const TablaHojas* tabla_ = &hojasDelPrograma();
};

} // namespace qx937

/*
 * Lists the sent declarations and acts on the chosen one. The list comes from
 * consultaDeclaraciones on HCAB, shown through ModeloLista with formatters for period, order
 * number, send date and week. It is re-read each time the dialog becomes active. Every button, and
 * leaving, first copies the current row into ProgramState, where the declaration form and the
 * recovery dialog read it. Registrar sets gEnviada and opens frm937. In recovery mode the first
 * button opens FrmRecuperar with this dialog disabled, and the third opens frm937.
 */
#include "frmabrirenv.h"

#include "listagrilla.h"
#include "programstate.h"
#include "taxpayers.h"
#include "twips.h"
#include "windowfactory.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qx937 {

namespace {

// An order number above 0 shows with its eight digits; empty and 0 as they are.
QVariant ordenVisible(const QVariant& orden) {
    const QString text = orden.toString().trimmed();
    bool ok = false;
    // " 123" becomes "00000123". "0", empty text, negative numbers and text that is not a whole
    // number come back as the original value.
    if (text.toLongLong(&ok) <= 0 || !ok)
        return orden;
    return Utilitarios().RellenaIzquierda(text, 8, QStringLiteral("0"));
}

} // namespace

frmAbrirEnv::frmAbrirEnv(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbrirEnv"));
    // Read once here; the first button's title and whether the third button is shown depend on it.
    recuperar_ = G().gRecuperar;
    setWindowTitle(QStringLiteral("Registrar número de orden"));

    auto* layout = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Declaraciones Enviadas"), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    auto* marcoLayout = new QVBoxLayout(marco);
    auto* etiqueta = new QLabel(QStringLiteral("Seleccione la Declaración en la que  desea "
                                               "registrar el numero de orden asignado por VELUN :"),
                                marco);
    etiqueta->setObjectName(QStringLiteral("Label1_0"));
    marcoLayout->addWidget(etiqueta);

    modelo_ = new ModeloLista(this);
    modelo_->setObjectName(QStringLiteral("DtaNew"));
    modelo_->setTitulos({QStringLiteral("RUC"), QStringLiteral("Razón Social"),
                         QStringLiteral("Periodo"), QStringLiteral("Formulario"),
                         QStringLiteral("N. Orden"), QStringLiteral("Fecha Env."),
                         QStringLiteral("Control"), QStringLiteral("Correl"),
                         QStringLiteral("Rectifica"), QStringLiteral("Semana")});
    modelo_->setTexto(Periodo, [](const QVariant& v) { return mesAnioListado(v.toString()); });
    modelo_->setTexto(NOrden, ordenVisible);
    modelo_->setTexto(FecEnvio, [](const QVariant& v) { return fechaVisible(v.toString()); });
    modelo_->setTexto(Semana, [](const QVariant& v) { return semanaVisible(v); });
    grid_ = creaGrilla(marco, QStringLiteral("grdContrib"), modelo_, {});
    marcoLayout->addWidget(grid_);
    layout->addWidget(marco);

    auto* fila = new QHBoxLayout;
    fila->addStretch();
    const QString titulos[3] = {recuperar_ ? QStringLiteral("Recuperar")
                                           : QStringLiteral("&Registrar"),
                                QStringLiteral("&Salir"), QStringLiteral("&Visualizar")};
    QPushButton* botones[3] = {};
    // Buttons are laid out as Registrar, Visualizar, Salir, but keep the indexes 0, 2, 1 in their
    // object names and in CmdOpciones_Click.
    for (int i : {0, 2, 1}) {
        botones[i] = new QPushButton(titulos[i], this);
        botones[i]->setObjectName(QStringLiteral("CmdOpciones_%1").arg(i));
        // With autoDefault off, only the button made default below answers Enter, whichever button
        // has focus.
        botones[i]->setAutoDefault(false);
        connect(botones[i], &QPushButton::clicked, this, [this, i] { CmdOpciones_Click(i); });
        fila->addWidget(botones[i]);
    }
    botones[0]->setDefault(true);
    botones[2]->setVisible(recuperar_);
    layout->addLayout(fila);
    // A double-click acts as the first button.
    connect(grid_, &QTableView::doubleClicked, this, [this] { CmdOpciones_Click(0); });
    resize(qx::twipsToPixels(9195), qx::twipsToPixels(4530));

    // Connected before releeLista, so a current row set by the first read also reaches
    // filaCambiada.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { filaCambiada(current.row()); });
    releeLista();
}

ConsultaSql frmAbrirEnv::consulta() const {
    ConsultaSql c = consultaDeclaraciones(
        QStringLiteral("A.doc_id_d, B.Nombre, ") + kPeriodoListado +
            QStringLiteral(" AS Periodof, A.formulario, A.norden, A.fec_env, A.control, "
                           "A.correl, A.rectifica, A.semana"),
        QStringLiteral("HCAB"), true);
    // Every status: the oldest period of each taxpayer first.
    c.sql += QStringLiteral(" ORDER BY A.doc_id_d ASC, A.periodo, A.rowid");
    return c;
}

void frmAbrirEnv::releeLista() {
    leeGrilla(grid_, modelo_, consulta());
}

void frmAbrirEnv::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Only gaining activation re-reads. Coming back from frm937 or FrmRecuperar therefore shows
    // what they changed.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    releeLista();
    if (grid_->isEnabled())
        grid_->setFocus();
}

void frmAbrirEnv::filaCambiada(int fila) {
    // The recovery dialog works on this row while it is open.
    if (!isEnabled() || fila < 0 || fila >= modelo_->rowCount())
        return;
    escribeBarra(modelo_->valor(fila, Ruc).trimmed(), modelo_->valor(fila, Nombre).trimmed(),
                 modelo_->texto(fila, Periodo).trimmed(), G().gFormulario);
}

void frmAbrirEnv::copiaFila(int fila) {
    ProgramState& g = G();
    g.gNumRuc = modelo_->valor(fila, Ruc).trimmed();
    g.gPeriodo = periodoDeLista(modelo_->valor(fila, Periodo));
    g.gRazonSocial = modelo_->valor(fila, Nombre).trimmed();
    g.gCorrel = modelo_->valor(fila, Correl);
    g.gNroControl = modelo_->valor(fila, Control);
    // Taken as shown (texto) rather than as stored (valor), unlike the other fields.
    g.gNroOrden = modelo_->texto(fila, NOrden);
    g.gSemana = semanaDeLista(modelo_->valor(fila, Semana));
}

EnvioElegido frmAbrirEnv::filaElegida() const {
    const int fila = filaActual(grid_);
    if (fila < 0)
        return {};
    return {modelo_->texto(fila, Ruc).trimmed(), modelo_->texto(fila, Nombre).trimmed(),
            modelo_->texto(fila, NOrden).trimmed(), modelo_->texto(fila, FecEnvio).trimmed(),
            modelo_->texto(fila, Correl).trimmed()};
}

int frmAbrirEnv::copiaFilaActual() {
    // Cleared by every button and by leaving, before any row is copied.
    G().gCambioOrden = false;
    // A disabled grid (no rows) counts as having no current row: nothing is copied and -1 is
    // returned.
    const int fila = grid_->isEnabled() ? filaActual(grid_) : -1;
    if (fila >= 0)
        copiaFila(fila);
    return fila;
}

void frmAbrirEnv::reject() {
    copiaFilaActual();
    G().gEnviada = false;
    QDialog::reject();
}

void frmAbrirEnv::CmdOpciones_Click(int index) {
    ProgramState& g = G();
    if (index == 1) {
        reject();
        return;
    }
    const int fila = copiaFilaActual();
    // No button acts without a current row. Index 2 acts only in recovery mode, where it is
    // visible.
    if (fila < 0 || (index == 2 && !recuperar_))
        return;
    WindowFactory& ventanas = WindowFactory::instance();
    if (index == 0 && recuperar_) {
        // Disabled while FrmRecuperar is open, so this dialog takes no input and filaCambiada
        // ignores row changes. The list is re-read once it closes.
        setEnabled(false);
        ventanas.showModal(ventana::FrmRecuperar, this, true);
        setEnabled(true);
        releeLista();
    } else if (index == 0) {
        g.gEnviada = true;
        ventanas.showModal(ventana::frm937, this);
        // The activation re-reads the list, which may show the new order number.
        QCoreApplication::processEvents();
        // Puts the grid back on the row that was opened, after the events above have re-read the
        // list.
        posicionaGrilla(grid_, fila);
    } else {
        // Viewing in recovery mode leaves gEnviada as it was and re-reads the list afterwards.
        ventanas.showModal(ventana::frm937, this);
        releeLista();
    }
}

} // namespace qx937

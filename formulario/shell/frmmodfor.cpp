/*
 * Lists declarations joined with their taxpayers and lets the user open or delete one, with both
 * choices fixed at construction from the global state. gMenuEnviadas picks between the working
 * header table CAB and the sent copies in HCAB with status 1. gModo picks between opening and
 * deleting. Each change of the current row writes that row's taxpayer, period and form to the
 * status bar and the global state. A button click also copies the correlative and week before
 * acting. Gaining activation re-reads the list, so changes made in the modal declaration form show
 * on return. Deletion clears four tables in one transaction and then re-reads the list.
 */
#include "frmmodfor.h"

#include "listagrilla.h"
#include "messages.h"
#include "programstate.h"
#include "shellart.h"
#include "sqlrunner.h"
#include "taxpayers.h"
#include "twips.h"
#include "windowfactory.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qx937 {

namespace {

const QString kTituloEliminar = QStringLiteral("Eliminar Formularios");

// The tables of one declaration, boxes first and the header after them.
const QStringList kTablasTrabajo = {QStringLiteral("DET"), QStringLiteral("CAB"),
                                    QStringLiteral("APENDICES"), QStringLiteral("F937APENPV")};
// Same order as the working list. borraDeclaracion picks one of the two lists by enviadas_.
const QStringList kTablasEnviadas = {QStringLiteral("HDET"), QStringLiteral("HCAB"),
                                     QStringLiteral("HAPENDICES"), QStringLiteral("HF937APENPV")};

// Compares the trimmed status text: "0", "1" and "9" each map to an icon. Any other value, null
// included, gives an empty variant, so the cell shows no icon.
QVariant imagenEstado(const QVariant& estado) {
    const QString e = estado.toString().trimmed();
    if (e == QStringLiteral("0"))
        return icono(EstadoDeclaracion::Conforme);
    if (e == QStringLiteral("1"))
        return icono(EstadoDeclaracion::Enviada);
    if (e == QStringLiteral("9"))
        return icono(EstadoDeclaracion::Inconsistente);
    return {};
}

} // namespace

// The mode is read once here. modificar later sets gModo to ModoAbrir, but eliminando_ keeps the
// mode this dialog was opened with.
frmModFor::frmModFor(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmModFor"));
    const ProgramState& g = G();
    enviadas_ = g.gMenuEnviadas;
    eliminando_ = g.gModo == ModoEliminar;
    setWindowTitle(eliminando_ ? kTituloEliminar : QStringLiteral("Modificar Formulario"));

    auto* layout = new QVBoxLayout(this);
    auto* marco = new QGroupBox(enviadas_ ? QStringLiteral("Declaraciones Enviadas")
                                          : QStringLiteral("Declaraciones Registradas"),
                                this);
    marco->setObjectName(QStringLiteral("fradecreg"));
    auto* marcoLayout = new QVBoxLayout(marco);
    auto* etiqueta =
        new QLabel(eliminando_ ? QStringLiteral("Seleccione la Declaración que desea eliminar :")
                               : QStringLiteral("Seleccione la Declaración  que desea modificar :"),
                   marco);
    etiqueta->setObjectName(QStringLiteral("Label1_0"));
    marcoLayout->addWidget(etiqueta);

    modelo_ = new ModeloLista(this);
    modelo_->setObjectName(QStringLiteral("Dta1"));
    modelo_->setTitulos({QStringLiteral("Ruc"), QStringLiteral("Razón social"),
                         QStringLiteral("Período"), QStringLiteral("Formulario"),
                         QStringLiteral("Estado"), QStringLiteral("Nro. Orden"),
                         QStringLiteral("Fec. de Envio"), QStringLiteral("Nro. Control"),
                         QStringLiteral("Correlativo"), QStringLiteral("Rectifica"),
                         QStringLiteral("Orden"), QStringLiteral("Semana")});
    // mesAnioListado keeps the first two and last four characters of the listed period, joined by
    // a slash.
    modelo_->setTexto(Periodo, [](const QVariant& v) { return mesAnioListado(v.toString()); });
    // The status cell shows no text, only the icon set on the next line.
    modelo_->setTexto(Estado, [](const QVariant&) { return QVariant(); });
    modelo_->setImagen(Estado, imagenEstado);
    modelo_->setTexto(FecEnvio, [](const QVariant& v) { return fechaVisible(v.toString()); });
    modelo_->setTexto(Semana, [](const QVariant& v) { return semanaVisible(v); });

    DisposicionColumnas columnas;
    if (enviadas_) {
        // Sent copies all have status 1, so the status column is hidden.
        columnas.ocultas = {Estado, Correl, Rectifica, Orden};
    } else {
        // The working query fills these columns with NULL, so they are hidden, and the name column
        // is widened instead.
        columnas.ocultas = {NroOrden, FecEnvio, Control, Correl, Rectifica, Orden};
        columnas.anchos.insert(Nombre, qx::twipsToPixels(3300));
    }
    grid_ = creaGrilla(marco, QStringLiteral("GrdContrib"), modelo_, columnas);
    // Lets eventFilter turn Enter in the grid into the accept button rather than leave the key to
    // the grid.
    grid_->installEventFilter(this);
    marcoLayout->addWidget(grid_);
    layout->addWidget(marco);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* aceptar = new QPushButton(
        eliminando_ ? QStringLiteral("&Eliminar") : QStringLiteral("&Modificar"), this);
    aceptar->setObjectName(QStringLiteral("CmdOpciones_0"));
    aceptar->setDefault(true);
    auto* salir = new QPushButton(QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("CmdOpciones_1"));
    // Keeps Enter from ever triggering Salir while it has focus.
    salir->setAutoDefault(false);
    botones->addWidget(aceptar);
    botones->addWidget(salir);
    layout->addLayout(botones);
    connect(aceptar, &QPushButton::clicked, this, [this] { CmdOpciones_Click(0); });
    connect(salir, &QPushButton::clicked, this, [this] { CmdOpciones_Click(1); });
    connect(grid_, &QTableView::doubleClicked, this, [this] { CmdOpciones_Click(0); });

    if (enviadas_)
        resize(qx::twipsToPixels(8800), qx::twipsToPixels(4530));
    else
        resize(qx::twipsToPixels(8475), qx::twipsToPixels(4455));

    // Connected before the first read, so the row that releeLista makes current already fills the
    // status bar and global state.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { filaCambiada(current.row()); });
    releeLista();
}

ConsultaSql frmModFor::consulta() const {
    // Every list gives the grid's twelve columns in its order; the working list has no
    // fields of a sent copy.
    if (enviadas_) {
        // true limits both tables to document type 6. The working list passes false and shows
        // every document type.
        ConsultaSql c = consultaDeclaraciones(
            QStringLiteral("A.doc_id_d, B.Nombre, ") + kPeriodoListado +
                QStringLiteral(" AS periodo, A.formulario, A.estado, A.norden, A.fec_env, "
                               "A.control, A.correl, A.rectifica, A.norden AS Orden, A.semana"),
            QStringLiteral("HCAB"), true);
        // Within a taxpayer, sent copies keep insertion order through rowid.
        c.sql += QStringLiteral(" AND A.estado = 1 ORDER BY A.doc_id_d ASC, A.rowid");
        return c;
    }
    ConsultaSql c = consultaDeclaraciones(
        QStringLiteral("A.doc_id_d, B.Nombre, ") + kPeriodoListado +
            QStringLiteral(" AS periodo, A.formulario, A.estado, NULL AS norden, NULL AS fec_env, "
                           "NULL AS control, NULL AS correl, NULL AS rectifica, NULL AS Orden, "
                           "A.semana"),
        QStringLiteral("CAB"), false);
    // Within a taxpayer, the newest period comes first.
    c.sql += QStringLiteral(" ORDER BY A.doc_id_d ASC, A.periodo DESC, A.formulario ASC, A.rowid");
    return c;
}

// leeGrilla keeps the current row index across the read and clamps it if the list shrank.
void frmModFor::releeLista() {
    leeGrilla(grid_, modelo_, consulta());
}

// Runs only when the dialog gains activation and the grid is enabled. The grid is disabled while
// the list is empty. It is also disabled while modificar has the whole dialog disabled, so no
// re-read happens while the declaration form is open.
void frmModFor::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !grid_->isEnabled())
        return;
    releeLista();
    grid_->setFocus();
    // Called directly because putting back the same row may not emit currentRowChanged.
    filaCambiada(filaActual(grid_));
}

// Return and Enter are consumed here so they act as button 0. Other keys go to the base class.
bool frmModFor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmdOpciones_Click(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Ignores -1, meaning no current row, and indices outside the model. Only RUC, period (turned back
// into the stored form by periodoDeLista) and name go to the global state. Correlative and week
// are copied only by copiaFila.
void frmModFor::filaCambiada(int fila) {
    if (fila < 0 || fila >= modelo_->rowCount())
        return;
    const QString periodo = modelo_->valor(fila, Periodo);
    escribeBarra(modelo_->valor(fila, Ruc), modelo_->valor(fila, Nombre), mesAnioListado(periodo),
                 modelo_->valor(fila, Formulario));
    ProgramState& g = G();
    g.gNumRuc = modelo_->valor(fila, Ruc).trimmed();
    g.gPeriodo = periodoDeLista(periodo);
    g.gRazonSocial = modelo_->valor(fila, Nombre).trimmed();
}

// Adds the correlative and week to what filaCambiada writes. A blank week becomes 0 through
// semanaDeLista.
void frmModFor::copiaFila(int fila) {
    ProgramState& g = G();
    g.gNumRuc = modelo_->valor(fila, Ruc).trimmed();
    g.gPeriodo = periodoDeLista(modelo_->valor(fila, Periodo));
    g.gRazonSocial = modelo_->valor(fila, Nombre).trimmed();
    g.gCorrel = modelo_->valor(fila, Correl).trimmed();
    // Runs before modificar or borraDeclaracion, which read gCorrel from the global state.
    g.gSemana = semanaDeLista(modelo_->valor(fila, Semana));
}

// The row is copied even for Salir, so the global state holds the last current row when the dialog
// closes. With no row, Salir still closes and button 0 does nothing.
void frmModFor::CmdOpciones_Click(int index) {
    const int fila = grid_->isEnabled() ? filaActual(grid_) : -1;
    if (fila >= 0)
        copiaFila(fila);
    if (index == 1) {
        reject();
        return;
    }
    if (fila < 0)
        return;
    if (eliminando_)
        eliminar(fila);
    else
        modificar(fila);
}

void frmModFor::modificar(int fila) {
    // Tells the declaration form to open the declaration chosen in the global state.
    G().gModo = ModoAbrir;
    setEnabled(false);
    WindowFactory::instance().showModal(ventana::frm937, this);
    setEnabled(true);
    // The activation re-reads the list, which the form may have changed.
    QCoreApplication::processEvents();
    posicionaGrilla(grid_, fila);
    grid_->viewport()->update();
}

void frmModFor::eliminar(int fila) {
    // Two confirmations are needed. Cancel on the first, or anything but Yes on the second,
    // deletes nothing and gives focus back to the grid.
    if (qx::MsgBox(QStringLiteral("Se eliminarán todos los registros de la declaración "),
                   qx::mb::OKCancel | qx::mb::Exclamation | qx::mb::DefaultButton2,
                   QStringLiteral("Eliminar Formulario")) == qx::mb::Cancel) {
        grid_->setFocus();
        return;
    }
    if (qx::MsgBox(QStringLiteral("¿Confirma que va a eliminar la declaración?"),
                   qx::mb::YesNo | qx::mb::Question | qx::mb::DefaultButton2,
                   windowTitle()) != qx::mb::Yes) {
        grid_->setFocus();
        return;
    }
    // The list is re-read whatever the delete returns.
    borraDeclaracion(fila);
    releeLista();
    grid_->setFocus();
}

// The rows of one declaration go together or not at all.
bool frmModFor::borraDeclaracion(int fila) {
    // In the order of the placeholders below. Period and week go back to their stored forms:
    // period from the listed text, week as a number.
    QVariantList binds{modelo_->valor(fila, Ruc), periodoDeLista(modelo_->valor(fila, Periodo)),
                       modelo_->valor(fila, Formulario),
                       semanaDeLista(modelo_->valor(fila, Semana))};
    QString condicion =
        QStringLiteral(" WHERE doc_id_d = ? AND periodo = ? AND formulario = ? AND semana = ?");
    if (enviadas_) {
        condicion += QStringLiteral(" AND correl = ?");
        // Set by copiaFila just before, from the chosen row.
        binds.append(G().gCorrel);
    }
    condicion += QStringLiteral(" AND tip_doc_d = 6");

    const QStringList& tablas = enviadas_ ? kTablasEnviadas : kTablasTrabajo;
    // The loop stops at the first DELETE that fails and returns false, boxes first and the header
    // last.
    return EjecutaEnTransaccion([&] {
        for (const QString& tabla : tablas)
            if (!EjecutaSQL(QStringLiteral("DELETE FROM ") + tabla + condicion, binds))
                return false;
        return true;
    });
}

// Clears the status bar on every way out (accept, reject or Escape) before closing.
void frmModFor::done(int result) {
    escribeBarra(QString(), QString(), QString(), QString());
    QDialog::done(result);
}

} // namespace qx937

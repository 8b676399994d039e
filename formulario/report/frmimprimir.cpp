/*
 * A dialog that lists the working or the sent declarations, as the program state says when it is
 * built, and writes the chosen one's report to a spool file for preview or printing. Choosing a
 * row copies its key fields into the program state. Preliminar and Imprimir both go through
 * escribeReporte, which loads the declaration's boxes and header with CargarCasillas, registers
 * the output file and writes the report before the sheet range dialog, the preview or the printer
 * is shown. Printing annexes needs the Anexos option and at least one ticked annex.
 */
#include "frmimprimir.h"

#include "avisos.h"
#include "formutils.h"
#include "frmimpxpag.h"
#include "frmpreview.h"
#include "lector.h"
#include "listagrilla.h"
#include "programstate.h"
#include "spool.h"
#include "taxpayers.h"
#include "twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace qx937 {

namespace {

// Column positions of the list, in the order of the eleven columns cargaLista selects and of the
// titles set in the constructor; the three must change together.
enum Columna {
    Ruc,
    Nombre,
    Periodo,
    Formulario,
    Semana,
    Rectifica,
    Orden,
    FechaEnvio,
    Control,
    Correl,
    Estado,
};

// Boxes stored with the declaration that its printed image leaves out: the program's
// version, the parameter summary and the parameters' release date.
constexpr int kCasillasNoImpresas[] = {721, 722, 790};

// The titles, the grid places, the anexos_ check boxes and ctx.anexos all share this index.
constexpr int kAnexos = 7;
// Stored as UTF-8 and read with QString::fromUtf8 in the constructor.
const char* const kTitulosAnexos[kAnexos] = {
    "Apéndice III",           "Apéndice IV al valor",
    "Apéndice IV específico", "Apéndice IV Precio de Venta",
    "Apéndice IV Literal A",  "Apéndice IV Literal B",
    "Apéndice IV Literal D",
};
// Where each annex box stands in its frame (row, column).
constexpr int kLugarAnexo[kAnexos][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {3, 0}};

} // namespace

// Reads the boxes from DET and the header from CAB, or from HDET and HCAB for sent copies, with
// the same condition and bound values; a failure of either query returns false and fills error
// when one is given.
bool CargarCasillas(qx::Database& db, ContextoReporte& ctx, qx::DbError* error) {
    // Nothing of the declaration printed before may stay.
    ctx.casillas.clear();
    ctx.rectifica.clear();
    ctx.nroCheque.clear();
    ctx.bcoLibrad.clear();
    // Stores the error only when the caller passed somewhere to keep it, and gives the false the
    // function returns.
    auto falla = [error](const qx::DbError& e) {
        if (error)
            *error = e;
        return false;
    };
    QString condicion = QStringLiteral(" WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = ? "
                                       "AND formulario = ? AND semana = ?");
    // The binds follow the placeholders in order; the correl bind is appended only together with
    // its placeholder.
    QVariantList binds{ctx.numRuc, ctx.periodo, ctx.formulario, int(ctx.semana)};
    if (ctx.enviadas) {
        condicion += QStringLiteral(" AND correl = ?");
        binds.append(ctx.correl);
    }
    QSqlQuery q =
        db.select(QStringLiteral("SELECT casilla, i_valor FROM ") +
                      (ctx.enviadas ? QStringLiteral("HDET") : QStringLiteral("DET")) + condicion,
                  binds);
    if (!db.ok())
        return falla(db.lastError());
    // A box number is read from trimmed text: " 721" gives 721 and is skipped as not printed, a
    // number that does not parse is skipped, and a repeated box keeps the last row's value.
    while (q.next()) {
        bool ok = false;
        const int casilla = q.value(0).toString().trimmed().toInt(&ok);
        if (!ok || std::ranges::find(kCasillasNoImpresas, casilla) != std::end(kCasillasNoImpresas))
            continue;
        ctx.casillas[casilla] = q.value(1).toString();
    }
    // An error met while stepping through the rows fails the load after the loop, with the boxes
    // read so far left in ctx.
    if (const qx::DbError e = qx::mapSqlError(q.lastError()))
        return falla(e);

    const auto cabecera =
        db.first(QStringLiteral("SELECT bcolibrad, nrocheque, rectifica FROM ") +
                     (ctx.enviadas ? QStringLiteral("HCAB") : QStringLiteral("CAB")) + condicion,
                 binds);
    if (!db.ok())
        return falla(db.lastError());
    // Without a header row the bank, cheque and rectification fields stay empty and the load still
    // succeeds.
    if (cabecera) {
        ctx.bcoLibrad = cabecera->value(0).toString();
        ctx.nroCheque = cabecera->value(1).toString();
        ctx.rectifica = cabecera->value(2).toString();
    }
    return true;
}

frmImprimir::frmImprimir(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmImprimir"));
    // Only the title bar hint is kept, so the window has no close button; Salir and Esc reject the
    // dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Read once: the list's source, titles and hidden columns do not follow later changes of this
    // setting.
    enviadas_ = G().gMenuEnviadas;
    setWindowTitle(enviadas_ ? QStringLiteral("Imprimir Formularios enviados")
                             : QStringLiteral("Imprimir "));

    auto* layout = new QVBoxLayout(this);
    auto* marcoLista = new QGroupBox(enviadas_ ? QStringLiteral("Declaraciones Enviadas")
                                               : QStringLiteral("Declaraciones registradas"),
                                     this);
    marcoLista->setObjectName(QStringLiteral("Frame1"));
    auto* listaLayout = new QVBoxLayout(marcoLista);

    modelo_ = new ModeloLista(this);
    modelo_->setObjectName(QStringLiteral("Dta1"));
    modelo_->setTitulos(
        {QStringLiteral("RUC"), QStringLiteral("Razón Social"), QStringLiteral("Periodo"),
         QStringLiteral("Formulario"), QStringLiteral("Semana"), QStringLiteral("Rectifica"),
         QStringLiteral("N.Orden"), QStringLiteral("Fecha Envio"), QStringLiteral("Control"),
         QStringLiteral("Correlativo"), QStringLiteral("Estado")});
    modelo_->setTexto(Periodo, [](const QVariant& v) { return mesAnio(v.toString()); });
    modelo_->setTexto(Semana, [](const QVariant& v) { return semanaVisible(v); });
    // A trimmed "1" shows SI, "0" shows NO, anything else as stored.
    modelo_->setTexto(Rectifica, [](const QVariant& v) -> QVariant {
        const QString r = v.toString().trimmed();
        return r == QStringLiteral("1")   ? QStringLiteral("SI")
               : r == QStringLiteral("0") ? QStringLiteral("NO")
                                          : v;
    });
    modelo_->setTexto(FechaEnvio, [](const QVariant& v) { return fechaVisible(v.toString()); });
    DisposicionColumnas columnas;
    // Sent copies hide the rectification column, which cargaLista fills with NULL for them;
    // working copies hide the sending columns it fills with NULL.
    columnas.ocultas = enviadas_
                           ? QList<int>{Formulario, Rectifica, Correl, Estado}
                           : QList<int>{Formulario, Orden, FechaEnvio, Control, Correl, Estado};
    columnas.estirada = Nombre;
    grid_ = creaGrilla(marcoLista, QStringLiteral("grdContrib"), modelo_, columnas);
    grid_->installEventFilter(this);
    listaLayout->addWidget(grid_);
    layout->addWidget(marcoLista, 1);

    auto* fila = new QHBoxLayout;
    auto* marcoOpciones = new QGroupBox(QStringLiteral("Opciones"), this);
    marcoOpciones->setObjectName(QStringLiteral("Frame2"));
    auto* opcionesLayout = new QVBoxLayout(marcoOpciones);
    const QString titulosOpciones[2] = {QStringLiteral("Declaración"), QStringLiteral("Anexos")};
    for (int i = 0; i < 2; ++i) {
        opciones_[i] = new QRadioButton(titulosOpciones[i], marcoOpciones);
        opciones_[i]->setObjectName(QStringLiteral("OptImp_%1").arg(i));
        // clicked, not toggled, so only a user's choice runs opcionElegida; the starting check
        // below does not.
        connect(opciones_[i], &QRadioButton::clicked, this, &frmImprimir::opcionElegida);
        opcionesLayout->addWidget(opciones_[i]);
    }
    opciones_[0]->setChecked(true);
    opcionesLayout->addStretch();
    fila->addWidget(marcoOpciones);

    auto* marcoAnexos = new QGroupBox(QStringLiteral("Anexos"), this);
    marcoAnexos->setObjectName(QStringLiteral("Frame3"));
    auto* anexosLayout = new QGridLayout(marcoAnexos);
    for (int i = 0; i < kAnexos; ++i) {
        anexos_[i] = new QCheckBox(QString::fromUtf8(kTitulosAnexos[i]), marcoAnexos);
        anexos_[i]->setObjectName(QStringLiteral("chkAnexos_%1").arg(i));
        // Disabled until the Anexos option is chosen.
        anexos_[i]->setEnabled(false);
        anexosLayout->addWidget(anexos_[i], kLugarAnexo[i][0], kLugarAnexo[i][1]);
    }
    fila->addWidget(marcoAnexos, 1);
    layout->addLayout(fila);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    const QString titulos[3] = {QStringLiteral("&Preliminar"), QStringLiteral("&Imprimir"),
                                QStringLiteral("&Salir")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(titulos[i], this);
        b->setObjectName(QStringLiteral("CmdImprimir_%1").arg(i));
        // No button becomes the default, so Enter in the grid is left to eventFilter.
        b->setAutoDefault(false);
        botones->addWidget(b);
        if (i == 0)
            connect(b, &QPushButton::clicked, this, &frmImprimir::Preliminar);
        else if (i == 1)
            connect(b, &QPushButton::clicked, this, &frmImprimir::Imprimir);
        else
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
    }
    layout->addLayout(botones);

    // The form's size in twips, turned into pixels and enlarged by half.
    resize(qx::twipsToPixels(8040) * 3 / 2, qx::twipsToPixels(4770) * 3 / 2);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { filaCambiada(current.row()); });
    connect(grid_, &QTableView::doubleClicked, this, &frmImprimir::Preliminar);
    cargaLista();
    // Focus only when the grid is enabled, the same condition escribeReporte checks before
    // writing.
    if (grid_->isEnabled())
        grid_->setFocus();
}

void frmImprimir::cargaLista() {
    // Both branches select eleven columns in Columna's order; NULL fills a column the chosen table
    // does not provide.
    ConsultaSql c = consultaDeclaraciones(
        QStringLiteral("A.doc_id_d, B.Nombre, A.periodo, A.formulario, A.semana, ") +
            (enviadas_ ? QStringLiteral("NULL, A.norden, A.fec_env, A.control, A.correl, A.estado")
                       : QStringLiteral("A.rectifica, NULL, NULL, NULL, NULL, A.estado")),
        enviadas_ ? QStringLiteral("HCAB") : QStringLiteral("CAB"), true);
    // Sent copies by RUC only, each taxpayer's as they were sent; working copies by RUC, then
    // the newest period first.
    c.sql += enviadas_ ? QStringLiteral(" AND A.estado = 1 ORDER BY A.doc_id_d, A.rowid")
                       : QStringLiteral(" ORDER BY A.doc_id_d, A.periodo DESC, A.semana, A.rowid");
    leeGrilla(grid_, modelo_, c);
}

void frmImprimir::filaCambiada(int row) {
    // A row of -1, as when no row is current, or one past the end is ignored.
    if (row < 0 || row >= modelo_->rowCount())
        return;
    const QString periodo = modelo_->valor(row, Periodo);
    escribeBarra(modelo_->valor(row, Ruc), modelo_->valor(row, Nombre), mesAnio(periodo),
                 modelo_->valor(row, Formulario));
    ProgramState& g = G();
    g.gNumRuc = modelo_->valor(row, Ruc).trimmed();
    g.gRazonSocial = modelo_->valor(row, Nombre).trimmed();
    g.gPeriodo = periodo;
    g.gSemana = semanaDeLista(modelo_->valor(row, Semana));
}

void frmImprimir::opcionElegida() {
    // Leaving the Anexos option clears every tick, so the annexes must be chosen again next time.
    const bool anexos = opciones_[1]->isChecked();
    for (QCheckBox* c : anexos_) {
        c->setEnabled(anexos);
        if (!anexos)
            c->setChecked(false);
    }
}

bool frmImprimir::eventFilter(QObject* watched, QEvent* event) {
    // Return and Enter on the grid open the preview and are consumed; other events go on to
    // QDialog.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Preliminar();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns the spool file's name, or nothing when the run stops: no permission, no database, a
// disabled grid or no current row end it without a message here, while a missing annex choice, a
// failed load or a failed registration are told to the user.
std::optional<QString> frmImprimir::escribeReporte() {
    ProgramState& g = G();
    if (!Utilitarios().PermiteOperar() || !g.gBase || !grid_->isEnabled())
        return std::nullopt;
    const int fila = qx937::filaActual(grid_);
    if (fila < 0)
        return std::nullopt;
    const bool anexos = opciones_[1]->isChecked();
    if (anexos && std::ranges::none_of(anexos_, [](QCheckBox* c) { return c->isChecked(); })) {
        Utilitarios().MuestraMensaje(QStringLiteral("Debe indicar el anexo"), windowTitle(), 1, 1,
                                     1);
        return std::nullopt;
    }

    g.gModo = ModoAbrir;
    // Copied from the selected row; the week goes through semanaDeLista, as in filaCambiada.
    g.gNumRuc = modelo_->valor(fila, Ruc).trimmed();
    g.gPeriodo = modelo_->valor(fila, Periodo);
    g.gRazonSocial = modelo_->valor(fila, Nombre).trimmed();
    g.gCorrel = modelo_->valor(fila, Correl);
    g.gNroOrden = modelo_->valor(fila, Orden);
    g.gNroControl = modelo_->valor(fila, Control);
    g.gSemana = semanaDeLista(modelo_->valor(fila, Semana));

    ContextoReporte ctx;
    cargaDelPrograma(ctx);
    qx::DbError error;
    // Boxes are loaded before the spool entry is registered, so a failed load registers nothing.
    if (!CargarCasillas(*g.gBase, ctx, &error)) {
        qxreport::AvisaFallo(error.number, error.text);
        return std::nullopt;
    }
    ctx.opcion = anexos ? OpcionImpresion::Anexos : OpcionImpresion::Declaracion;
    for (int i = 0; i < kAnexos; ++i)
        ctx.anexos[i] = anexos_[i]->isChecked();

    // The report code follows the chosen option, and the returned name is the file ImprimeReporte
    // writes into.
    const auto archivo = qxreport::RegistraSpool(
        *g.gBase, g.gRutaRpt,
        QString::fromLatin1(anexos ? qxreport::codigo::kAnexos : qxreport::codigo::kDeclaracion),
        qxreport::kTipoDocRuc, g.gNumRuc, g.gUsuario, &error);
    if (!archivo) {
        qxreport::AvisaFallo(error.number, error.text);
        return std::nullopt;
    }
    ctx.archivo = *archivo;
    if (!ImprimeReporte(ctx, *tabla_))
        return std::nullopt;
    return archivo;
}

void frmImprimir::Preliminar() {
    // The row is remembered before writing, as cargaLista below reloads the list.
    const int fila = grid_->isEnabled() ? qx937::filaActual(grid_) : -1;
    const auto archivo = escribeReporte();
    if (!archivo)
        return;
    int hojas = 0;
    {
        Reloj reloj;
        const auto ruta = qxreport::rutaDeReporte(G().gRutaRpt, *archivo);
        // A path that cannot be found or a count that fails gives 0 sheets; 2 or more sheets open
        // the range dialog, 0 or 1 go straight to the preview.
        hojas = ruta ? qxreport::NumeroHojas(*ruta).value_or(0) : 0;
    }
    if (hojas > 1) {
        frmImpxPag rango(this);
        rango.prepara(hojas, *archivo);
        rango.exec();
    } else {
        VerReporte(this, *archivo, ModoVer::Previa);
    }
    // Another program may have changed the list meanwhile; the printed row stays current.
    cargaLista();
    if (fila >= 0)
        posicionaGrilla(grid_, fila);
}

void frmImprimir::Imprimir() {
    // Unlike Preliminar, the list is not reloaded afterwards.
    if (const auto archivo = escribeReporte())
        VerReporte(this, *archivo, ModoVer::Imprimir);
}

} // namespace qx937

#include "frmimprimir.h"

#include "consultagrid.h"
#include "listagrilla.h"
#include "programstate.h"
#include "taxpayers.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace qx937 {

namespace {

enum Columna { Ruc, Nombre, Periodo, Formulario, Semana, Correl, Orden, Control, Columnas };

} // namespace

frmImprimir::frmImprimir(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmImprimir"));
    enviadas_ = G().gMenuEnviadas;
    setWindowTitle(enviadas_ ? QStringLiteral("Imprimir Formularios enviados")
                             : QStringLiteral("Imprimir "));

    auto* layout = new QVBoxLayout(this);
    auto* label =
        new QLabel(QStringLiteral("Seleccione la declaración que desea imprimir :"), this);
    label->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label);

    modelo_ = new ModeloLista(this);
    modelo_->setTitulos({QStringLiteral("Ruc"), QStringLiteral("Razón social"),
                         QStringLiteral("Período"), QStringLiteral("Formulario"),
                         QStringLiteral("Semana"), QStringLiteral("Correlativo"),
                         QStringLiteral("Nro. Orden"), QStringLiteral("Nro. Control")});
    modelo_->setTexto(Periodo, [](const QVariant& v) { return mesAnio(v.toString()); });
    modelo_->setTexto(Semana, [](const QVariant& v) { return semanaVisible(v); });
    DisposicionColumnas columnas;
    columnas.ocultas = enviadas_ ? QList<int>{Correl} : QList<int>{Correl, Orden, Control};
    columnas.estirada = Nombre;
    grid_ = creaGrilla(this, QStringLiteral("GrdContrib"), modelo_, columnas);
    layout->addWidget(grid_);

    botonSalir(this, layout, QStringLiteral("cmdSalir"));

    resize(620, 320);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { filaActual(current.row()); });
    cargaLista();
}

void frmImprimir::cargaLista() {
    ConsultaSql c = consultaDeclaraciones(
        QStringLiteral("A.doc_id_d, B.Nombre, A.periodo, A.formulario, A.semana, ") +
            (enviadas_ ? QStringLiteral("A.correl, A.norden, A.control")
                       : QStringLiteral("'', '', ''")),
        enviadas_ ? QStringLiteral("HCAB") : QStringLiteral("CAB"), true);
    if (enviadas_)
        c.sql += QStringLiteral(" AND A.estado = 1");
    c.sql += QStringLiteral(" ORDER BY A.doc_id_d, A.periodo DESC, A.semana, A.rowid");
    leeGrilla(grid_, modelo_, c);
}

void frmImprimir::filaActual(int row) {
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

} // namespace qx937

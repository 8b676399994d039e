#include "frmimprimir.h"

#include "mdifrm.h"
#include "programstate.h"
#include "statusbar.h"
#include "taxpayers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qx937 {

namespace {

enum Columna { Ruc, Nombre, Periodo, Formulario, Semana, Correl, Orden, Control, Columnas };

// "yyyymm" as "mm/yyyy".
QString mesAnio(const QString& periodo) {
    return periodo.mid(4, 2) + QLatin1Char('/') + periodo.left(4);
}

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

    grid_ = new QTableWidget(0, Columnas, this);
    grid_->setObjectName(QStringLiteral("GrdContrib"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("Ruc"), QStringLiteral("Razón social"), QStringLiteral("Período"),
         QStringLiteral("Formulario"), QStringLiteral("Semana"), QStringLiteral("Correlativo"),
         QStringLiteral("Nro. Orden"), QStringLiteral("Nro. Control")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(Nombre, QHeaderView::Stretch);
    grid_->setColumnHidden(Correl, true);
    for (int c : {Orden, Control})
        grid_->setColumnHidden(c, !enviadas_);
    layout->addWidget(grid_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* salir = new QPushButton(QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("cmdSalir"));
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(salir);
    layout->addLayout(buttons);

    resize(620, 320);
    cargaLista();
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { filaActual(row); });
    if (grid_->rowCount() > 0) {
        grid_->setCurrentCell(0, Ruc);
        filaActual(0);
    } else {
        grid_->setEnabled(false);
    }
}

void frmImprimir::cargaLista() {
    ProgramState& g = G();
    QString sql = enviadas_
                      ? QStringLiteral("SELECT A.doc_id_d, B.Nombre, A.periodo, A.formulario, "
                                       "A.semana, A.correl, A.norden, A.control "
                                       "FROM HCAB AS A, CONT AS B")
                      : QStringLiteral("SELECT A.doc_id_d, B.Nombre, A.periodo, A.formulario, "
                                       "A.semana, '', '', '' FROM CAB AS A, CONT AS B");
    sql += QStringLiteral(" WHERE A.doc_id_d = B.Doc_id_d AND A.tip_doc_d = 6 AND "
                          "B.Tip_doc_d = 6 AND A.formulario = ?");
    QVariantList binds{g.gFormulario};
    sql += filtroUsuario(binds, QStringLiteral("B.Usuario"));
    if (enviadas_)
        sql += QStringLiteral(" AND A.estado = 1");
    sql += QStringLiteral(" ORDER BY A.doc_id_d, A.periodo DESC, A.semana, A.rowid");

    QSqlQuery q = g.gBase->select(sql, binds);
    while (q.next()) {
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        for (int c = 0; c < Columnas; ++c) {
            QString text = q.value(c).toString();
            if (c == Periodo)
                text = mesAnio(text);
            else if (c == Semana && q.value(c).toInt() == 0)
                text.clear();
            grid_->setItem(row, c, new QTableWidgetItem(text));
        }
    }
}

void frmImprimir::filaActual(int row) {
    if (row < 0 || row >= grid_->rowCount())
        return;
    auto cell = [this, row](int c) { return grid_->item(row, c)->text(); };
    const QString periodo = cell(Periodo);
    if (MDIFrm* frame = MDIFrm::instance()) {
        qx::BarradeEstadoKVR* barra = frame->BarradeEstadoKVR1();
        barra->setNumdoc(cell(Ruc));
        barra->setRazonsocial(cell(Nombre));
        barra->setPeriodo_ejercicio(periodo);
        barra->setFormulario(cell(Formulario));
    }
    ProgramState& g = G();
    g.gNumRuc = cell(Ruc).trimmed();
    g.gRazonSocial = cell(Nombre).trimmed();
    g.gPeriodo = periodo.right(4) + periodo.left(2);
    g.gSemana = static_cast<short>(cell(Semana).trimmed().toInt());
}

} // namespace qx937

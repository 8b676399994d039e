/*
 * Shows the banks of the parameter table in a two-column read-only grid with a Salir button. Load
 * fills the grid once, at construction, from ListaBancos. A failed read shows its error and leaves
 * the grid empty and disabled. Activation puts the focus on the grid only when it holds rows.
 */
#include "frmbancos.h"

#include "consultagrid.h"
#include "formutils.h"
#include "lookups.h"
#include "programstate.h"

#include <QEvent>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qx937 {

namespace {

QList<QStringList> bancos() {
    QList<QStringList> rows;
    for (const auto& [codigo, nombre] : ListaBancos())
        rows.append({codigo, nombre});
    return rows;
}

} // namespace

frmBancos::frmBancos(QWidget* parent)
    : QDialog(parent) {
    dialogoFijo(this, QStringLiteral("frmBancos"), QStringLiteral("Consultas"), 7065, 4140);

    auto* layout = new QVBoxLayout(this);
    grid_ = grillaConsulta(this, QStringLiteral("grdBancos"),
                           {QStringLiteral("Código"), QStringLiteral("Descripción")});
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(grid_);

    salir_ = botonSalir(this, layout);

    Load();
}

void frmBancos::Load() {
    Reloj reloj;
    setWindowTitle(QStringLiteral("Consulta de Bancos"));
    muestraFilas(grid_, bancos());
}

bool frmBancos::event(QEvent* event) {
    // Qt's own handling runs first, so the focus is set after the window has been activated.
    const bool done = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && grid_->isEnabled())
        grid_->setFocus();
    return done;
}

} // namespace qx937

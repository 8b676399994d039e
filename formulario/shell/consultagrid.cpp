/*
 * Provides the parts of the read-only query dialogs: a Salir button that rejects its dialog, a
 * grid set for whole-row selection without editing, and a filler for that grid. grillaConsulta
 * creates the grid disabled. The grid stays inert until muestraFilas gives it at least one row.
 */
#include "consultagrid.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace qx937 {

QPushButton* botonSalir(QDialog* dialog, QBoxLayout* layout, const QString& nombre) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* salir = new QPushButton(QStringLiteral("&Salir"), dialog);
    salir->setObjectName(nombre);
    QObject::connect(salir, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(salir);
    layout->addLayout(row);
    return salir;
}

void grillaSoloLectura(QTableView* grid) {
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
}

QTableWidget* grillaConsulta(QWidget* parent, const QString& name, const QStringList& captions) {
    auto* grid = new QTableWidget(0, static_cast<int>(captions.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(captions);
    grillaSoloLectura(grid);
    grid->setEnabled(false);
    return grid;
}

void muestraFilas(QTableWidget* grid, const QList<QStringList>& rows) {
    grid->clearContents();
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount() && c < rows[r].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    grid->setEnabled(!rows.isEmpty());
    if (!rows.isEmpty()) {
        // Going to the last row and back changes the current cell to row 0 even when it was
        // already there (with two or more rows). Anything following current-row changes is then
        // told.
        grid->setCurrentCell(grid->rowCount() - 1, 0);
        grid->setCurrentCell(0, 0);
    }
}

} // namespace qx937

#include "frmbancos.h"

#include "consultagrid.h"
#include "paramcatalog.h"
#include "programstate.h"
#include "twips.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qx937 {

namespace {

// The trimmed code that stands for no bank.
const QString kSinBanco = QStringLiteral("00");

QList<QStringList> bancos() {
    using namespace qxparam;
    const QString sql = QStringLiteral("SELECT ") + banks::Code.sql() + QStringLiteral(", ") +
                        banks::Name.sql() +
                        QStringLiteral(" FROM PARAM WHERE Numero = ? AND trim(Argumento) <> ? "
                                       "ORDER BY rowid");
    QSqlQuery q = G().gBase->select(sql, {kBanks, kSinBanco});
    QList<QStringList> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

} // namespace

frmBancos::frmBancos(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmBancos"));
    dialogoFijo(this);
    setWindowTitle(QStringLiteral("Consultas"));

    auto* layout = new QVBoxLayout(this);
    grid_ = grillaConsulta(this, QStringLiteral("grdBancos"),
                           {QStringLiteral("Código"), QStringLiteral("Descripción")});
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(grid_);

    salir_ = botonSalir(this, layout);

    Load();
}

void frmBancos::Load() {
    setFixedSize(qx::twipsToPixels(7065), qx::twipsToPixels(4140));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(QStringLiteral("Consulta de Bancos"));
    muestraFilas(grid_, bancos());
    QApplication::restoreOverrideCursor();
}

bool frmBancos::event(QEvent* event) {
    const bool done = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && grid_->isEnabled())
        grid_->setFocus();
    return done;
}

} // namespace qx937

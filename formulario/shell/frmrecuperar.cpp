/*
 * Shows the sent copy chosen elsewhere in four read-only fields. On Recuperar, it asks
 * RecuperaDeclaracion to copy it back, then reports success or failure in a message box. The copy
 * is identified by the global form, period and week, the RUC shown in the first field and the
 * copy's own correlative.
 */
#include "frmrecuperar.h"

#include "formutils.h"
#include "mdifrm.h"
#include "messages.h"
#include "modrecuperar.h"
#include "programstate.h"
#include "twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx937 {

FrmRecuperar::FrmRecuperar(const EnvioElegido& envio, QWidget* parent)
    : QDialog(parent)
    , envio_(envio) {
    Reloj reloj;
    setObjectName(QStringLiteral("FrmRecuperar"));
    setWindowTitle(QStringLiteral("Recuperar Declaración"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Datos Origen"), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    auto* campos = new QGridLayout(marco);
    // One entry per row of the grid. The position gives both the grid row and the Label1_n name.
    struct Campo {
        const char* nombre;
        const char* etiqueta;
        QString valor;
    } const filas[] = {{"TxtRuc", "RUC :", envio.ruc},
                       {"TxtRazon", "Razon Social :", envio.razonSocial},
                       {"TxtNOrden", "Nro de Orden :", envio.nroOrden},
                       {"TxtFechaE", "Fecha de Envío :", envio.fechaEnvio}};
    int i = 0;
    for (const Campo& c : filas) {
        auto* etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), marco);
        etiqueta->setObjectName(QStringLiteral("Label1_%1").arg(i));
        auto* caja = new QLineEdit(c.valor, marco);
        caja->setObjectName(QString::fromLatin1(c.nombre));
        caja->setReadOnly(true);
        // Disabled as well as read-only, so the fields show data that cannot be edited or focused.
        caja->setEnabled(false);
        caja->setMinimumWidth(qx::twipsToPixels(4200));
        campos->addWidget(etiqueta, i, 0);
        campos->addWidget(caja, i, 1);
        // The RUC box is kept because CmdGrabar_Click reads the RUC from it.
        if (i == 0)
            ruc_ = caja;
        ++i;
    }
    layout->addWidget(marco);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* grabar = new QPushButton(QStringLiteral("&Recuperar"), this);
    grabar->setObjectName(QStringLiteral("CmdGrabar"));
    auto* cancelar = new QPushButton(QStringLiteral("&Salir"), this);
    cancelar->setObjectName(QStringLiteral("CmdCancelar"));
    botones->addWidget(grabar);
    botones->addWidget(cancelar);
    layout->addLayout(botones);
    connect(grabar, &QPushButton::clicked, this, &FrmRecuperar::CmdGrabar_Click);
    connect(cancelar, &QPushButton::clicked, this, &FrmRecuperar::CmdCancelar_Click);

    // Sized to its content, then centred on the main frame when one exists.
    adjustSize();
    if (MDIFrm* frame = MDIFrm::instance())
        CentraForm(frame, this);
}

void FrmRecuperar::CmdGrabar_Click() {
    const ProgramState& g = G();
    bool recuperada = false;
    {
        Reloj reloj;
        // Stops with no message when gUtilitarios is missing or PermiteOperar refuses.
        if (!g.gUtilitarios || !g.gUtilitarios->PermiteOperar())
            return;
        recuperada = RecuperaDeclaracion(g.gFormulario, ruc_->text().trimmed(), g.gPeriodo,
                                         g.gSemana, envio_.correl.trimmed());
    }
    // The message box shows only after the inner block has ended.
    qx::MsgBox(recuperada
                   ? QStringLiteral("Se termino de recuperar la información satisfactoriamente.")
                   : QStringLiteral("No se recupero la información."),
               qx::mb::Exclamation, windowTitle());
}

// The dialog is hidden before it is rejected.
void FrmRecuperar::CmdCancelar_Click() {
    hide();
    reject();
}

} // namespace qx937

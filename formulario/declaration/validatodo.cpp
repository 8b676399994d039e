// The whole-declaration check run from the form: the form read into what the check needs, the
// notices, the inconsistency file and its list.
#include "frm937.h"
#include "frmconsist.h"
#include "messages.h"
#include "programstate.h"
#include "sqlrunner.h"

#include "formadepago.h"

#include <QCheckBox>
#include <QLineEdit>

namespace qx937 {

// Copies into one value everything the check reads: the period, the sent flag, the week text, the
// amend flag, each concept check, every box text, the concept names and the payment block.
EstadoValidacion frm937::estadoValidacion() const {
    const ProgramState& g = G();
    EstadoValidacion e;
    e.periodo = g.gPeriodo;
    e.enviada = g.gEnviada;
    e.semana = texto(QStringLiteral("txtSemana"))->text();
    e.rectifica = rectifica();
    // Slots without a check box, such as 13 and 14, keep their default in marcados.
    for (int slot = 0; slot < static_cast<int>(e.marcados.size()); ++slot)
        if (const QCheckBox* c = chkConcepto(slot))
            e.marcados[slot] = marcado(c);
    for (int n : modelo_.casillas())
        e.casillas.emplace(n, modelo_.text(n));
    const EstadoFormulario& f = modelo_.formulario();
    e.aConcepto = f.aConcepto;
    e.aConcepto2019 = f.aConcepto2019;
    const qx::FormaDePagoKVR* pago = FormaDePagoKVR1();
    e.pago = {pago->formapago(), pago->banco(), pago->numcheque(), pago->importe()};
    return e;
}

Validacion frm937::ValidaTodo(ModoValidacion modo) {
    ProgramState& g = G();
    EstadoValidacion e = estadoValidacion();
    // Silent mode only validates: no notices, no inconsistency file and no list.
    if (modo == ModoValidacion::Silencio)
        return validaDeclaracion(e, modo);

    for (const QString& aviso : avisosDeSaldo(e))
        qx::MsgBox(aviso, qx::mb::Information, kCaption);
    g.gRutaArchivo = rutaMens();
    // The identification is checked first, so its result travels in e into validaDeclaracion.
    ValIdent(QStringLiteral("0"), &e.identificacion);
    Validacion v = validaDeclaracion(e, modo);
    // A check that could not run shows the SQL error and skips writing the file.
    if (v.resultado == ResultadoValidacion::NoValidada) {
        MuestraErrorSQL(v.error);
        return v;
    }
    // A list that cannot be written says nothing about the declaration.
    if (!escribeMens(g.gRutaArchivo, v.inconsistencias)) {
        v.resultado = ResultadoValidacion::NoValidada;
        qx::MsgBox(QStringLiteral("No se pudo escribir el archivo de inconsistencias ") +
                       g.gRutaArchivo + QLatin1Char('.'),
                   qx::mb::Critical, kCaption);
        return v;
    }
    // A consistent result only shows a message; anything else opens the inconsistency list as a
    // modal dialog.
    if (v.resultado == ResultadoValidacion::Consistente) {
        qx::MsgBox(QStringLiteral("La información de la declaración no presenta inconsistencias."),
                   qx::mb::Exclamation, QStringLiteral("Mensaje"));
    } else {
        FrmConsist lista(this);
        lista.exec();
    }
    return v;
}

} // namespace qx937

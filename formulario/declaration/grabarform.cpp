// The save of a working declaration and the registration of a sent copy's order number.
#include "appendixversion.h"
#include "checkcodes.h"
#include "formadepago.h"
#include "frm937.h"
#include "grabadeclaracion.h"
#include "messages.h"
#include "periodos.h"
#include "programstate.h"
#include "sqlrunner.h"
#include "utilitarios.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>

namespace qx937 {

using namespace periodo;

namespace {

// The boxes emptied before a save for a concept that is not amended (slots 9 and 10 are
// emptied and disabled as a whole).
constexpr std::pair<int, int> kVaciadas[] = {
    {200, 201}, {203, 204}, {205, 206}, {280, 236}, {237, 239}, {282, 214}, {283, 211},
    {296, 297}, {209, 220}, {0, 0},     {0, 0},     {540, 541}, {359, 360}};

// The hourglass for as long as the save runs.
struct CursorEspera {
    // The cursor is restored on every exit from the enclosing scope, including the failure return
    // after the rollback message.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// Copies the four payment fields from the payment control, in the order PagoDeclaracion takes
// them.
PagoDeclaracion pagoDe(const qx::FormaDePagoKVR* p) {
    return {p->formapago(), p->banco(), p->numcheque(), p->importe()};
}

} // namespace

// From 201910 the amending clean-up and totals always run, whatever the option; before it, nothing
// changes unless the amending option is chosen.
void frm937::ActualizaRectificatoria() {
    if (!(G().gPeriodo < k201910)) {
        borrocasrectificatoria();
        CalcularImporteTotal();
        CalcularAlvalor_2019();
        return;
    }
    if (!rectifica())
        return;
    recorreConceptos(true);
}

// Slot 0 to 12 maps to concept code "01" to "13", e.g. slot 4 to "05". A marked concept opens its
// debt column and updates its amounts. An unmarked one updates them and, when saving, also closes
// its column and empties its kVaciadas pair. Slots 9 and 10 instead go through DesLoteria and
// DesHipicos. Registration and totals are recomputed once after the loop.
void frm937::recorreConceptos(bool alGrabar) {
    for (int slot = 0; slot <= 12; ++slot) {
        const QString codigo = QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0'));
        if (marcado(chkConcepto(slot))) {
            HabDeuda(slot + 1);
            ActualizaMontos(codigo);
            continue;
        }
        ActualizaMontos(codigo);
        if (!alGrabar) {
            // On entering the tab only an ad-valorem concept not amended loses its amounts.
            if (slot >= 1 && slot <= 6) {
                BorraCas(kVaciadas[slot].first);
                BorraCas(kVaciadas[slot].second);
            }
            continue;
        }
        DesDeuda(slot + 1);
        if (slot == 9) {
            DesLoteria();
        } else if (slot == 10) {
            DesHipicos();
        } else {
            BorraCas(kVaciadas[slot].first);
            BorraCas(kVaciadas[slot].second);
        }
    }
    ActualizaReg();
    CalcularImporteTotal();
    CalcularAlvalor();
}

// Mode 1 takes the RUC from the first 11 characters of the combo's text, other modes from
// txtNumRuc; an empty or non-numeric week gives 0 through toInt.
ClaveDeclaracion frm937::claveAGrabar() const {
    const ProgramState& g = G();
    ClaveDeclaracion k;
    k.ruc = g.gModo == 1 ? cmbRuc()->currentText().left(11).trimmed()
                         : texto(QStringLiteral("txtNumRuc"))->text().trimmed();
    k.periodo = periodoTecleado();
    k.formulario = g.gFormulario;
    k.semana = static_cast<short>(texto(QStringLiteral("txtSemana"))->text().trimmed().toInt());
    return k;
}

bool frm937::GrabarForm() {
    return grabaDeclaracion();
}
bool frm937::GrabarForm_2019() {
    return grabaDeclaracion();
}

bool frm937::grabaDeclaracion() {
    ProgramState& g = G();
    if (!componente().PermiteOperar())
        return false;
    // A sent declaration stores nothing but its order number.
    if (g.gEnviada)
        return RegistraNumeroOrden();
    if (!ValIdent(QStringLiteral("1")))
        return false;

    Validacion validacion;
    {
        // The key and the snapshot are taken before anything is written, so a failure can put the
        // form and the globals back.
        CursorEspera espera;
        const ClaveDeclaracion clave = claveAGrabar();
        const AntesDeGrabar antes = antesDeGrabar();
        qx::Database& db = *g.gBase;
        g.gNumRuc = clave.ruc;
        qx::DbError error;
        bool lineasTocadas = false;
        // Each failing step returns false before commit; error is filled where a step reports one.
        const bool hecho = [&] {
            qx::Transaction t(db);
            if (!t.started())
                return false;
            // Set only once the transaction started, so the grids are rebound on failure only if
            // the line store may have run.
            lineasTocadas = true;
            const bool desde2019 = !(clave.periodo < k201910);
            if (!(desde2019 ? GrabarGrilla_2019(&error) : GrabarGrilla(&error)))
                return false;
            const qx::FormaDePagoKVR* pago = FormaDePagoKVR1();
            if (!GrabaCabecera(db, clave,
                               QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                               pagoDe(pago), rectifica()))
                return false;
            // The amending clean-up runs before the box rows are written, so emptied boxes are
            // what gets stored.
            ActualizaRectificatoria();
            if (!BorraCasillas(db, clave))
                return false;
            // The globals take the new key before ValidaTodo, which picks the regime from
            // gPeriodo.
            g.gPeriodo = clave.periodo;
            g.gSemana = clave.semana;
            DatosCasillas datos;
            datos.periodo = clave.periodo;
            datos.texto = [this](int c) { return modelo_.text(c); };
            datos.pago = pagoDe(pago);
            datos.rectifica = rectifica();
            datos.marcado = [this](int slot) {
                const QCheckBox* c = chkConcepto(slot);
                return c && marcado(c);
            };
            datos.ruc = clave.ruc;
            datos.sumaParam =
                qx::formatMask(qxcheck::SumaParam(db, g.gFormulario), u"###########0");
            // Checked after SumaParam so a failed read there stops the save before any box row is
            // written.
            if (!db.ok())
                return false;
            if (!GrabaCasillas(db, clave, casillasDeLaDeclaracion(datos)) ||
                !GrabaVersion(db, clave))
                return false;
            // An inconsistent result still commits, with its state stored as not consistent; only
            // NoValidada aborts, carrying its error.
            validacion = ValidaTodo(ModoValidacion::Silencio);
            if (validacion.resultado == ResultadoValidacion::NoValidada) {
                error = validacion.error;
                return false;
            }
            if (!GrabaEstado(db, clave, validacion.resultado == ResultadoValidacion::Consistente))
                return false;
            return t.commit();
        }();
        if (!hecho) {
            // When no step reported an error, the database's last error is shown instead.
            if (!error)
                error = db.lastError();
            vuelveAntesDeGrabar(antes, lineasTocadas);
            QString texto = QStringLiteral("No se pudo grabar el formulario; la declaración "
                                           "quedó como estaba.");
            if (error)
                texto += QLatin1Char('\n') + error.text;
            qx::MsgBox(texto, qx::mb::Critical, kCaption);
            return false;
        }
    }
    // The notices appear after the scope ends, so the wait cursor is already gone.
    for (const QString& aviso : validacion.avisos)
        qx::MsgBox(aviso, qx::mb::Information, kCaption);
    qx::MsgBox(
        validacion.resultado == ResultadoValidacion::Consistente
            ? QStringLiteral("Toda la información del formulario fue grabada satisfactoriamente.")
            : QStringLiteral("La información del formulario fue grabada con "
                             "inconsistencias.\nEn estas condiciones no podrá ser "
                             "enviado a VELUN."),
        qx::mb::Exclamation, kCaption);
    // The model is marked unmodified before terminaGrabacion, which may close the dialog.
    modelo_.setModificado(false);
    terminaGrabacion();
    return true;
}

// Captures the model's boxes and form state, the payment amount, each grid's query and current
// row, every "lblApen" label's text and the three key globals.
frm937::AntesDeGrabar frm937::antesDeGrabar() const {
    const ProgramState& g = G();
    AntesDeGrabar a;
    a.casillas = modelo_.copia();
    a.formulario = modelo_.formulario();
    a.importe = FormaDePagoKVR1()->importe();
    for (GrillaApendice* grid : findChildren<GrillaApendice*>())
        a.grillas.push_back({grid, grid->consulta(), grid->filaActual()});
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("lblApen")))
            a.etiquetas.emplace_back(l, l->text());
    a.numRuc = g.gNumRuc;
    a.periodo = g.gPeriodo;
    a.semana = g.gSemana;
    return a;
}

// The globals, boxes and amount always come back. Grids are rebound only when asked, and a grid's
// row is restored only if its rebinding succeeded.
void frm937::vuelveAntesDeGrabar(const AntesDeGrabar& antes, bool grillas) {
    ProgramState& g = G();
    g.gNumRuc = antes.numRuc;
    g.gPeriodo = antes.periodo;
    g.gSemana = antes.semana;
    modelo_.restaura(antes.casillas);
    modelo_.formulario() = antes.formulario;
    FormaDePagoKVR1()->setImporte(antes.importe);
    // The working table has its lines again; a grid that cannot read them keeps what it shows
    // and the save's failure is told next.
    if (grillas)
        for (const GrillaEnlazada& e : antes.grillas)
            if (e.grilla->enlaza(e.consulta))
                e.grilla->ponFilaActual(e.fila);
    for (const auto& [etiqueta, texto] : antes.etiquetas)
        etiqueta->setText(texto);
}

// With bCerrarAlGrabar the period is cleared and the dialog rejected; otherwise the form switches
// to mode 2 and reloads the identification.
void frm937::terminaGrabacion() {
    ProgramState& g = G();
    if (modelo_.formulario().bCerrarAlGrabar) {
        g.gPeriodo.clear();
        reject();
        return;
    }
    g.gModo = 2;
    CargaIdent();
    modelo_.setModificado(false);
}

// The order number must be exactly 8 characters and pass ValidaVerificacion against gNroControl
// with the check code. Each rejection puts the focus on txtverifica.
bool frm937::RegistraNumeroOrden() {
    ProgramState& g = G();
    QLineEdit* orden = texto(QStringLiteral("txtOrden"));
    QLineEdit* verifica = texto(QStringLiteral("txtverifica"));
    auto rechaza = [&](const QString& texto) {
        qx::MsgBox(texto, qx::mb::Critical, kCaption);
        verifica->setFocus();
        return false;
    };
    if (orden->text().length() != 8)
        return rechaza(QStringLiteral("     El número de orden no es válido"));
    if (!qxcheck::ValidaVerificacion(g.gNroControl, orden->text(), verifica->text()))
        return rechaza(QStringLiteral("     El digito Verificador es incorrecto"));
    qx::Database& db = *g.gBase;
    ResultadoOrden r = ResultadoOrden::Fallo;
    {
        // Only a Registrado result is committed; a failed commit turns it into Fallo.
        qx::Transaction t(db);
        if (t.started()) {
            r = RegistraOrden(db, ClaveDeclaracion::actual(), orden->text());
            if (r == ResultadoOrden::Registrado && !t.commit())
                r = ResultadoOrden::Fallo;
        }
    }
    // SinFila means no sent copy matched the current key, and it has its own message.
    if (r == ResultadoOrden::SinFila) {
        qx::MsgBox(QStringLiteral("No se encontró la declaración enviada; el número de orden "
                                  "no se registró."),
                   qx::mb::Critical, kCaption);
        return false;
    }
    if (r == ResultadoOrden::Fallo) {
        qx::MsgBox(QStringLiteral("El número de orden no se registró.\n") + db.lastError().text,
                   qx::mb::Critical, kCaption);
        return false;
    }
    qx::MsgBox(QStringLiteral("El número de orden se registró satisfactoriamente"),
               qx::mb::Information, kCaption);
    // As after a save, the form either closes or reloads in mode 2.
    terminaGrabacion();
    return true;
}

} // namespace qx937

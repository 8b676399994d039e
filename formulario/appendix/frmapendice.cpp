/*
 * Builds and drives the line dialog of Apéndice III and of the Apéndice IV kinds before 201910, a
 * view over EditorLinea for kind gTipoApendice[0] in mode gModoApendice. The constructor places
 * the designed controls, adjusts them by kind, reads the heading list into lista_ and the combo,
 * and in modify mode loads the line being edited. Edits reach the editor through the EnlaceCampos
 * callbacks. muestra copies the editor's values back under mostrando_, which every callback
 * checks, so showing values never re-enters a pick or a tax computation. Aceptar hands the checks
 * and the write to the editor, then rebinds the form's grids.
 */
#include "frmapendice.h"

#include "formdesign.h"
#include "formutils.h"
#include "frm937.h"
#include "messages.h"
#include "nopastelineedit.h"
#include "programstate.h"
#include "sqlrunner.h"
#include "utilitarios.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qx937 {

namespace {

// Converts UTF-8 literals so accented captions keep their characters.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// What the load sets by kind: caption, help id, rate and quantity labels (null: as designed).
struct PorTipo {
    const char* forma;
    int ayuda;
    const char* tasa;
    const char* afecta;
};
// One row per kind 1-4, read as kPorTipo[tipo - 1]; a null label keeps the text the constructor
// gave it.
constexpr PorTipo kPorTipo[] = {
    {"Apéndice III", 1022, "Aporte Unitario", nullptr},
    {"Apéndice IV al Valor", 1024, "Tasa(%):", "B.I. Afecta"},
    {"Apéndice IV Especifico", 1026, nullptr, nullptr},
    {"Apéndice IV Precio de Venta al Público", 1029, "Tasa(%):", "B.I. Afecta"},
};

// The dialog as designed: size, frames and every control's place, in design twips; the
// frames' controls are moved into "Partida Arancelaria" (Frame1) and "Tributo" (Frame2).
constexpr int kAncho = 6285;
constexpr int kAlto = 3840;
constexpr const char* kF1 = "Frame1";
constexpr const char* kF2 = "Frame2";
// Entries naming kF1 or kF2 are placed relative to that frame's corner, the rest relative to the
// dialog: txtApoUni at 240,1440 lies inside Frame1, whose own corner is at 120,120.
constexpr LugarControl kLugares[] = {
    {"Frame1", nullptr, 120, 120, 6015, 2175},
    {"Frame2", nullptr, 120, 2400, 4455, 1335},
    {"Label1", kF1, 240, 360, 1455, 255},
    {"cmbAran", kF1, 240, 720, 1650, 330},
    {"txtPartida", kF1, 240, 720, 1575, 285},
    {"Label2", kF1, 2040, 360, 1095, 255},
    {"lblDescripcion", kF1, 2040, 720, 3615, 285},
    {"lblTasa", kF1, 240, 1200, 1215, 255},
    {"txtApoUni", kF1, 240, 1440, 1095, 285},
    {"lblFactor", kF1, 2040, 1200, 855, 255},
    {"txtFactor", kF1, 2040, 1440, 1095, 285},
    {"lblMedida", kF1, 2040, 1440, 975, 255},
    {"lblPreVen", kF1, 3720, 1200, 1815, 255},
    {"txtPreVen", kF1, 3720, 1440, 1935, 285},
    {"Label3", kF1, 3480, 1800, 2415, 255},
    {"lblAfecta", kF2, 240, 360, 1455, 255},
    {"txtAfecta", kF2, 240, 720, 1530, 285},
    {"Label8", kF2, 2400, 360, 975, 255},
    {"lblTributo", kF2, 2400, 720, 1695, 285},
    {"cmdApendice_0", nullptr, 4800, 2520, 1305, 375},
    {"cmdApendice_1", nullptr, 4800, 3360, 1305, 375},
};

// Width of the open heading list, in characters.
constexpr int kAnchoLista = 137;
// The narrower list width, used only for kind 1 from 201910.
constexpr int kAnchoLista400 = 105;

// The kind comes from gTipoApendice[0] and is forced into 1-4, so kPorTipo[tipo - 1] stays in
// range: a 0 or a 7 opens as kind 1.
int tipoActual() {
    const int t = G().gTipoApendice.value(0).toInt();
    return t >= 1 && t <= 4 ? t : 1;
}

} // namespace

frmApendice::frmApendice(QWidget* parent)
    : QDialog(parent)
    , form_(qobject_cast<frm937*>(parent))
    , editor_(RepositorioApendices(*G().gBase), tipoActual(), G().gModoApendice, G().gPeriodo,
              [this](const QString& texto, int tipo) {
                  // Critical messages go to a box under the program title, the rest through
                  // MuestraMensaje under the dialog's caption; the callback captures this, so
                  // windowTitle is read when a message is shown, after the caption has been set.
                  if (tipo == qx::mb::Critical)
                      qx::MsgBox(texto, qx::mb::Critical | qx::mb::OKOnly, kTituloPrograma);
                  else
                      Utilitarios().MuestraMensaje(texto, windowTitle(), tipo, 1, 1);
              }) {
    setObjectName(QStringLiteral("frmApendice"));
    // The custom hints keep a title bar without the default window buttons; Escape still reaches
    // reject, which goes through Salir.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(disenio::px(kAncho), disenio::px(kAlto));
    const int tipo = editor_.tipo();
    // A string comparison of the period, so "201910" and every later period count as from 201910.
    const bool de2019 = G().gPeriodo >= u"201910";
    const PorTipo& k = kPorTipo[tipo - 1];

    // 1-2: the controls as designed, then what the kind changes.
    auto etiqueta = [this](const char* nombre, const char* texto) {
        auto* l = new QLabel(s(texto), this);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    Frame1 = new QGroupBox(s("Partida Arancelaria"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2 = new QGroupBox(s("Tributo"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // The shared entry fields; their edits call back into the functions that enlace builds.
    campos = new CamposApendice(this, DialogoLinea::Apendice, enlace());
    txtPartida = campos->txtPartida;
    txtApoUni = campos->txtApoUni;
    txtFactor = campos->txtFactor;
    txtPreVen = campos->txtPreVen;
    txtAfecta = campos->txtAfecta;
    lblTributo = campos->lblTributo;
    etiqueta("Label1", "Partida Arancelaria:");
    cmbAran = new QComboBox(this);
    cmbAran->setObjectName(QStringLiteral("cmbAran"));
    cmbAran->setFont(FuenteFija());
    etiqueta("Label2", "Descripción:");
    lblDescripcion = etiqueta("lblDescripcion", "");
    lblDescripcion->setFrameShape(QFrame::Box);
    lblTasa = etiqueta("lblTasa", "Aporte Unitario:");
    lblFactor = etiqueta("lblFactor", "Factor");
    lblMedida = etiqueta("lblMedida", "Litros");
    lblPreVen = etiqueta("lblPreVen", "Total (PVP* x Cantidad)");
    Label3 = etiqueta("Label3", "* PVP= Precio de venta al público ");
    lblAfecta = etiqueta("lblAfecta", "Cantidad Afecta:");
    etiqueta("Label8", "Tributo:");
    aceptar = new QPushButton(s("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdApendice_0"));
    salir = new QPushButton(s("&Salir"), this);
    salir->setObjectName(QStringLiteral("cmdApendice_1"));
    // Without auto-default, Enter in a box does not press Aceptar or Salir.
    for (QPushButton* b : {aceptar, salir})
        b->setAutoDefault(false);
    // Gives every control its place and size from kLugares.
    colocaControles(this, kLugares);
    // Only kind 4, the price to the public, shows the factor, the price total and its footnote.
    const bool pv = tipo == 4;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblFactor, txtFactor, lblPreVen, txtPreVen, Label3})
        w->setVisible(pv);
    // The unit label is not used here, and the typed-heading box stays hidden until a heading
    // needs typing.
    lblMedida->hide();
    txtPartida->hide();
    setWindowTitle(s(k.forma));
    setProperty("HelpContextID", k.ayuda);
    // Kind 1 from 201910 gets its own label after the line is loaded.
    if (k.tasa && !(tipo == 1 && de2019))
        lblTasa->setText(s(k.tasa));
    if (k.afecta)
        lblAfecta->setText(s(k.afecta));
    // In kind 4 the quantity is locked and disabled: CalTributoPreVen writes it back from the
    // editor.
    if (pv) {
        CamposApendice::bloquea(txtAfecta, true);
        txtAfecta->setEnabled(false);
    }
    campos->ordenTab(cmbAran, aceptar, salir, pv);

    // Without a parent form the list is read with an empty set of recorded concepts.
    const ConceptosGrabados conceptos = form_ ? form_->conceptosGrabados() : ConceptosGrabados{};
    bool listaLeida = false;
    // listaLeida reports whether the read succeeded; the third argument is true only for kinds 1-3
    // from 201910.
    lista_ = INI(tipo, conceptos, de2019 && tipo != 4, &listaLeida);
    for (const PartidaLista& p : lista_)
        cmbAran->addItem(p.texto);
    // The list opens with no heading picked; the change signal is connected only after the fill
    // and this reset, so neither runs a pick.
    cmbAran->setCurrentIndex(-1);
    connect(cmbAran, &QComboBox::currentIndexChanged, this, [this] { cmbAran_Click(); });
    // The list's keys go through teclaLista, which keeps the focus flags and the change flag.
    cmbAran->installEventFilter(this);

    // 3. A list that could not be read (the user was told) leaves only Salir: a line is never
    // judged against, or written from, part of the list.
    if (!listaLeida)
        aceptar->setEnabled(false);
    else if (editor_.modo() == 2)
        cargaLinea();
    // Kind 1 from 201910 shows a fixed amount and opens a narrower list, 105 characters against
    // 137.
    if (tipo == 1 && de2019)
        lblTasa->setText(s("Monto Fijo"));
    // 4
    AnchoCombo(this, cmbAran, tipo == 1 && de2019 ? kAnchoLista400 : kAnchoLista);
    muestra();

    connect(aceptar, &QPushButton::clicked, this, [this] { cmdApendice_Click(0); });
    connect(salir, &QPushButton::clicked, this, [this] { cmdApendice_Click(1); });
}

// Modify mode: the line chosen in the grid, its heading fixed.
void frmApendice::cargaLinea() {
    if (!form_ || !form_->lineaEnEdicion())
        return;
    // The heading cannot change in modify mode, so the list is disabled before the line is read.
    cmbAran->setEnabled(false);
    std::optional<LineaApendice> linea;
    RepositorioApendices repo(*G().gBase);
    const bool leida = repo.lineaTrabajo(*form_->lineaEnEdicion(), linea);
    if (!leida || !linea) {
        // Nothing to change: Aceptar would otherwise write a line of its own.
        if (!leida)
            MuestraErrorSQL(repo.base().lastError());
        aceptar->setEnabled(false);
        return;
    }
    editor_.cargaLinea(*linea, lista_);
    // The selection is shown under mostrando_ so the index change does not rerun Elige over the
    // values just loaded; a heading missing from the list leaves the combo at -1.
    if (editor_.elegida()) {
        mostrando_ = true;
        cmbAran->setCurrentIndex(
            BuscaComboA(lista_, editor_.elegida()->partida, editor_.elegida()->fecha).value_or(-1));
        mostrando_ = false;
    }
    // A typed or expired heading is shown as read-only text of up to 12 characters in place of the
    // list.
    if (editor_.bPartidaManual || editor_.vencida) {
        cmbAran->hide();
        txtPartida->show();
        txtPartida->setEnabled(false);
        txtPartida->setTypingLimit(12);
        txtPartida->setText(editor_.partidaManual);
    }
    // An expired heading can be looked at but not written or changed.
    if (editor_.vencida) {
        aceptar->setEnabled(false);
        txtAfecta->setEnabled(false);
        txtApoUni->setEnabled(false);
    }
}

// The callbacks CamposApendice calls for the shared fields, all working on editor_.
EnlaceCampos frmApendice::enlace() {
    EnlaceCampos e;
    e.partida = [this] { return editor_.elegida() ? editor_.elegida()->partida : QString(); };
    e.rango = [this] { return editor_.bRango; };
    e.partidaManual = [this] { return editor_.bPartidaManual; };
    e.marcaCambios = [this] { bLineaModificada = true; };
    // When anotaCampo does not take the field, the text is kept as the typed heading's code.
    e.cambio = [this](Campo c, const QString& texto) {
        if (!anotaCampo(editor_, c, texto))
            editor_.partidaManual = texto;
    };
    // While the editor's own values are being shown they already agree with each other.
    e.CalTributo = [this] {
        if (mostrando_)
            return;
        editor_.CalTributo();
        lblTributo->setText(editor_.tributo);
    };
    // The price total can rewrite the editor's base, so the quantity box is refreshed along with
    // the tax.
    e.CalTributoPreVen = [this] {
        if (mostrando_)
            return;
        editor_.CalTributoPreVen();
        txtAfecta->setText(editor_.afecta);
        lblTributo->setText(editor_.tributo);
    };
    e.vaciaTributo = [this] {
        if (mostrando_)
            return;
        editor_.tributo.clear();
        lblTributo->clear();
    };
    return e;
}

// Runs a pick from the list index; an index outside lista_, such as -1 after a reset, picks
// nothing.
void frmApendice::cmbAran_Click() {
    if (mostrando_)
        return;
    // Until a key has been used in the list, a pick moves the focus on.
    if (bSinTeclado)
        bSaltaFoco = true;
    const int i = cmbAran->currentIndex();
    editor_.Elige(i >= 0 && i < lista_.size() ? std::optional(lista_[i]) : std::nullopt);
    const bool manual = editor_.bPartidaManual;
    const bool nueva = editor_.modo() != 2;
    cmbAran->setVisible(!manual);
    txtPartida->setVisible(manual);
    txtPartida->setEnabled(manual);
    // A typed heading takes up to 10 characters; 12 restores the limit for showing a stored one.
    txtPartida->setTypingLimit(manual ? 10 : 12);
    muestra();
    // In new mode a typed heading takes the focus and marks the next pick to move on; otherwise a
    // pending move goes to the quantity when it is enabled, and is then spent.
    if (manual && nueva) {
        txtPartida->setFocus(Qt::OtherFocusReason);
        bSaltaFoco = true;
    } else if (!manual && nueva && bSaltaFoco) {
        if (txtAfecta->isEnabled())
            txtAfecta->setFocus(Qt::OtherFocusReason);
        bSaltaFoco = false;
    }
}

// teclaLista handles the list's keys and may consume them; every other event follows QDialog's
// filter.
bool frmApendice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbAran && teclaLista(event, bSaltaFoco, bSinTeclado, bLineaModificada))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Shows the editor's values; they already agree with each other, so no tax is rerun.
void frmApendice::muestra() {
    mostrando_ = true;
    campos->muestra(editor_);
    lblDescripcion->setText(editor_.descripcion);
    // A typed heading's amount is typed; a changed one only when it is a rate.
    bool editable = editor_.bRango || editor_.bPartidaManual;
    if (editor_.modo() == 2 && editor_.bPartidaManual && !editor_.elegida())
        editable = editor_.bPorcentaje;
    // The amount is locked whenever it is not editable.
    CamposApendice::bloquea(txtApoUni, !editable);
    mostrando_ = false;
}

// Moves the focus to the field a failed check names, only when that field is enabled and visible
// within the dialog; Foco::Ninguno moves nothing.
void frmApendice::enfoca(Foco foco) {
    QWidget* w = nullptr;
    switch (foco) {
    case Foco::Lista:
        w = cmbAran;
        break;
    case Foco::Partida:
        // Focus on a typed heading gives it the entry limit of 10 again.
        if (txtPartida->isEnabled())
            txtPartida->setTypingLimit(10);
        w = txtPartida;
        break;
    case Foco::Afecta:
        w = txtAfecta;
        break;
    case Foco::PreVen:
        w = txtPreVen;
        break;
    case Foco::Ninguno:
        break;
    }
    if (w && w->isEnabled() && w->isVisibleTo(this))
        w->setFocus(Qt::OtherFocusReason);
}

// Without a parent form nothing is checked or written. After the editor writes, the grids are
// rebound; a new line clears the dialog for the next one and returns to the list, a changed line
// closes it as accepted.
bool frmApendice::Aceptar() {
    DeclarationModel* m = form_ ? &form_->modelo() : nullptr;
    if (!m)
        return false;
    Foco foco = Foco::Ninguno;
    if (!editor_.Acepta(*m, &foco)) {
        enfoca(foco);
        return false;
    }
    form_->RefrescarGrid();
    if (editor_.modo() == 1) {
        LimpiaTextos();
        cmbAran->setFocus(Qt::OtherFocusReason);
    } else {
        done(Accepted);
    }
    // The written line leaves nothing unsaved for Salir's question.
    bLineaModificada = false;
    return true;
}

// botonApendice receives the change flag and runs Aceptar for the accept button.
void frmApendice::cmdApendice_Click(int Index) {
    botonApendice(this, Index, bLineaModificada, [this] { Aceptar(); });
}

void frmApendice::reject() {
    cmdApendice_Click(1);
}

// Clears the editor, resets the list under mostrando_ so the reset runs no pick, and brings the
// list back in place of the typed-heading box with its display limit of 12.
void frmApendice::LimpiaTextos() {
    editor_.LimpiaTextos();
    mostrando_ = true;
    cmbAran->setCurrentIndex(-1);
    mostrando_ = false;
    cmbAran->show();
    txtPartida->hide();
    txtPartida->setEnabled(false);
    txtPartida->setTypingLimit(12);
    bSaltaFoco = false;
    muestra();
}

} // namespace qx937

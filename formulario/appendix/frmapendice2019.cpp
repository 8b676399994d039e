/*
 * Builds and drives the line dialog of the Apéndice IV sub-kinds 2-10 from 201910, a view over
 * EditorLinea2019. The constructor only creates and places the controls. Form_Load must run next:
 * it refuses periods before 201910 and unknown sub-kinds, creates editor_, arranges the controls
 * by literal, reads the heading list and, in modify mode, loads the line being edited. Until then
 * editor_ is null, so every callback and slot tests it. Edits reach the editor through enlace,
 * muestra copies its values back under mostrando_, and Aceptar hands the checks and the write to
 * the editor, then rebinds the sub-kind's grid.
 */
#include "frmapendice2019.h"

#include "formdesign.h"
#include "formutils.h"
#include "frm937.h"
#include "messages.h"
#include "nopastelineedit.h"
#include "periodos.h"
#include "programstate.h"
#include "sqlrunner.h"
#include "utilitarios.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace qx937 {

namespace {

// Converts UTF-8 literals so accented captions and object names keep their characters.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// Where each control stands, in design twips: inside its frame for the frames' controls.
// clang-format off
constexpr LugarControl kLugares[] = {
    {"Frame1",         nullptr, 120,  120,  6015, 1935},
    {"Label1",         nullptr, 240,  360,  1650, 255},
    {"cmbAran",        nullptr, 240,  720,  1650, 330},
    {"txtPartida",     nullptr, 240,  720,  1650, 285},
    {"Label2",         nullptr, 2040, 360,  1500, 255},
    {"lblDescripcion", nullptr, 2040, 720,  3615, 285},
    {"lblTasa",        nullptr, 240,  1200, 1500, 255},
    {"txtApoUni",      nullptr, 240,  1440, 1095, 285},
    {"lblFactor",      nullptr, 2040, 1200, 855,  255},
    {"txtFactor",      nullptr, 2040, 1440, 1095, 285},
    {"lblMedida",      nullptr, 2040, 1440, 1095, 255},
    {"Frame2",         nullptr, 120,  2160, 4455, 1575},
    {"lblAfecta",      nullptr, 240,  360,  1530, 255},
    {"txtAfecta",      nullptr, 240,  600,  1530, 285},
    {"lblPreVen",      nullptr, 240,  360,  1935, 255},
    {"txtPreVen",      nullptr, 240,  1200, 1935, 285},
    {"Label8",         nullptr, 2400, 360,  1695, 255},
    {"lblTributo",     nullptr, 2400, 600,  1695, 285},
    {"cmdApendice_0",  nullptr, 4800, 2520, 1305, 375},
    {"cmdApendice_1",  nullptr, 4800, 3360, 1305, 375},
};
// Literal D: the rate on the left, the fixed amount on the right, the tax beside the base.
struct Movida {
    // The object name that findChild looks up.
    const char* nombre;
    int left, top; // -1 keeps it
};
// Applied by disposicion after kLugares: in Literal D txtFactor moves from left 2040 to 240 and
// keeps its top 1440, while lblPreVen moves from top 360, where it shared lblAfecta's place, to
// 960, just above txtPreVen at 1200.
constexpr Movida kMovidasLiteralD[] = {
    {"lblPreVen", -1,   960},
    {"Label8",    -1,   960},
    {"lblTributo", -1,  1200},
    {"lblFactor", 240,  -1},
    {"txtFactor", 240,  -1},
    {"lblTasa",   2040, -1},
    {"txtApoUni", 2040, -1},
};
// clang-format on

// Help topics: the ad-valorem literal, and the specific ones.
constexpr int kAyudaAlValor = 1024;
// Literal A gets the ad-valorem topic; Literals B and D get the specific one.
constexpr int kAyudaEspecifico = 1026;

// Shown by Form_Load for periods before 201910, which then refuses to open.
const QString kSoloDesde2019 =
    QStringLiteral("El Apéndice IV por literales se ingresa solo en declaraciones de períodos "
                   "desde 10/2019.");

} // namespace

// Builds the controls only; the caption and labels set here are replaced by disposicion once
// Form_Load knows the sub-kind.
frmApendice_2019::frmApendice_2019(QWidget* parent)
    : QDialog(parent)
    , form_(qobject_cast<frm937*>(parent)) {
    dialogoFijo(this, QStringLiteral("frmApendice_2019"), s("Apéndice III"), disenio::escala(6285),
                disenio::escala(3840));
    auto etiqueta = [](QWidget* padre, const char* nombre, const char* texto) {
        auto* l = new QLabel(s(texto), padre);
        l->setObjectName(s(nombre));
        return l;
    };
    auto marco = [this](const char* nombre, const char* titulo) {
        auto* f = new QGroupBox(s(titulo), this);
        f->setObjectName(s(nombre));
        return f;
    };
    // The entry fields shared with frmApendice stand in this dialog's frames.
    campos = new CamposApendice(this, DialogoLinea::Apendice2019, enlace());
    // Reparenting hides a widget, so each field's own hidden state is read first and restored in
    // its new frame.
    auto enMarco = [](QWidget* campo, QGroupBox* frame) {
        const bool visible = !campo->isHidden();
        campo->setParent(frame);
        campo->setVisible(visible);
    };
    txtPartida = campos->txtPartida;
    txtApoUni = campos->txtApoUni;
    txtFactor = campos->txtFactor;
    txtAfecta = campos->txtAfecta;
    txtPreVen = campos->txtPreVen;
    lblTributo = campos->lblTributo;

    Frame1 = marco("Frame1", "Partida Arancelaria");
    Label1 = etiqueta(Frame1, "Label1", "Partida Arancelaria:");
    cmbAran = new QComboBox(Frame1);
    cmbAran->setObjectName(QStringLiteral("cmbAran"));
    cmbAran->setFont(FuenteFija());
    Label2 = etiqueta(Frame1, "Label2", "Descripción:");
    lblDescripcion = etiqueta(Frame1, "lblDescripcion", "");
    lblDescripcion->setFrameShape(QFrame::Box);
    lblTasa = etiqueta(Frame1, "lblTasa", "Aporte Unitario:");
    lblFactor = etiqueta(Frame1, "lblFactor", "Factor");
    // Hidden until disposicion shows them: the factor label for Literals B and D, the unit label
    // for Literal B only.
    lblFactor->hide();
    lblMedida = etiqueta(Frame1, "lblMedida", "Litros");
    lblMedida->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{txtPartida, txtApoUni, txtFactor})
        enMarco(w, Frame1);
    Frame2 = marco("Frame2", "Tributo");
    lblAfecta = etiqueta(Frame2, "lblAfecta", "Cantidad Afecta:");
    lblPreVen = etiqueta(Frame2, "lblPreVen", "Total (PVP* x Cantidad)");
    // Shown only in Literal D, where it labels the base.
    lblPreVen->hide();
    Label8 = etiqueta(Frame2, "Label8", "Tributo:");
    for (QWidget* w : std::initializer_list<QWidget*>{txtAfecta, txtPreVen, lblTributo})
        enMarco(w, Frame2);
    aceptar = new QPushButton(s("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdApendice_0"));
    salir = new QPushButton(s("&Salir"), this);
    salir->setObjectName(QStringLiteral("cmdApendice_1"));
    for (QPushButton* b : {aceptar, salir})
        b->setAutoDefault(false);
    colocaControles(this, kLugares);
    // Tab order runs from the list through the shared fields to the buttons.
    campos->ordenTab(cmbAran, aceptar, salir);

    connect(aceptar, &QPushButton::clicked, this, [this] { cmdApendice_Click(0); });
    connect(salir, &QPushButton::clicked, this, [this] { cmdApendice_Click(1); });
    connect(cmbAran, &QComboBox::currentIndexChanged, this, [this] { cmbAran_Click(); });
    // The list's keys go through teclaLista with the focus and change flags.
    cmbAran->installEventFilter(this);
}

EnlaceCampos frmApendice_2019::enlace() {
    EnlaceCampos e;
    e.partida = [this] {
        // CamposApendice receives these callbacks before editor_ exists, so each one tests it;
        // with no editor or no pick the heading code is empty.
        return editor_ && editor_->elegida() ? editor_->elegida()->partida : QString();
    };
    // Only a ranged amount is typed; there is no typed heading from 201910.
    e.rango = [this] { return editor_ && editor_->bRango; };
    e.partidaManual = [] { return false; };
    e.marcaCambios = [this] { bCambios = true; };
    // Writes made while values are being shown are not taken back into the editor.
    e.cambio = [this](Campo c, const QString& texto) {
        if (!mostrando_ && editor_)
            anotaCampo(*editor_, c, texto);
    };
    // While the editor's own values are being shown they already agree with each other.
    auto tras = [this](void (EditorLinea2019::*calculo)()) {
        return [this, calculo] {
            if (mostrando_ || !editor_)
                return;
            ((*editor_).*calculo)();
            muestra();
        };
    };
    e.CalTributo = tras(&EditorLinea2019::CalTributo);
    e.CalTributoPreVen = tras(&EditorLinea2019::CalTributoPreVen);
    e.vaciaTributo = tras(&EditorLinea2019::vaciaTributo);
    return e;
}

frmApendice_2019::~frmApendice_2019() = default;

// Returns false when the dialog should not open. Each refusal has already been shown, except
// modify mode with no line in edit.
bool frmApendice_2019::Form_Load() {
    ProgramState& g = G();
    if (g.gPeriodo < periodo::k201910) {
        qx::MsgBox(kSoloDesde2019, qx::mb::Information, kTituloPrograma);
        return false;
    }
    // The sub-kind is gTipoApendice[1]; subtipoApendice gives nullptr outside 2-10, which ends the
    // load.
    const int subtipo = g.gTipoApendice.value(1).toInt();
    const SubtipoApendice* st = subtipoApendice(subtipo);
    if (!st || !g.gBase || !form_) {
        AvisaVentanaFaltante(parentWidget());
        return false;
    }
    // Every message from the editor goes through MuestraMensaje under this dialog's caption.
    editor_ = std::make_unique<EditorLinea2019>(
        RepositorioApendices(*g.gBase), subtipo, g.gModoApendice,
        [this](const QString& texto, int tipo) {
            Utilitarios().MuestraMensaje(texto, windowTitle(), tipo, 1, 1);
        });
    // Fresh flags for each load: no changes, no pending focus move, no key used in the list.
    bCambios = false;
    bPasarFoco = false;
    bSinTeclas = true;
    // disposicion reads the sub-kind from editor_, so it follows the editor's creation.
    disposicion();

    std::optional<QList<PartidaLista>> lista;
    {
        // The Reloj lives only for the list read.
        Reloj reloj;
        lista = INI_2019(subtipo);
    }
    // A failed read has already been shown; without a full list no line is entered.
    if (!lista)
        return false;
    lista_ = *lista;
    cmbAran->clear();
    for (const PartidaLista& p : lista_)
        cmbAran->addItem(p.texto);
    cmbAran->setCurrentIndex(-1);

    // In modify mode the line chosen in the form's grid is read again from the working table.
    if (editor_->modo() == 2) {
        std::optional<LineaApendice> linea;
        RepositorioApendices repo(*g.gBase);
        if (!form_->lineaEnEdicion() || !repo.lineaTrabajo(*form_->lineaEnEdicion(), linea)) {
            if (form_->lineaEnEdicion())
                MuestraErrorSQL(g.gBase->lastError());
            return false;
        }
        // A read that succeeded but found no row ends the load with a warning.
        if (!linea) {
            qx::MsgBox(s("La línea a modificar ya no está en la declaración."), qx::mb::Exclamation,
                       windowTitle());
            return false;
        }
        // The heading is fixed in modify mode.
        cmbAran->setEnabled(false);
        editor_->cargaLinea(*linea, lista_);
        // The selection is shown under mostrando_ so it does not rerun Elige over the loaded
        // values; a heading missing from the list leaves the combo empty.
        mostrando_ = true;
        if (const auto i = BuscaComboA(lista_, linea->cod_partida, linea->fec_vigencia))
            cmbAran->setCurrentIndex(*i);
        mostrando_ = false;
        // An expired heading is shown as disabled text in place of the list, and Aceptar is
        // disabled so the line cannot be written.
        if (editor_->vencida) {
            qx::MsgBox(kPartidaVencida, qx::mb::Critical | qx::mb::OKOnly, kTituloPrograma);
            aceptar->setEnabled(false);
            cmbAran->hide();
            txtPartida->show();
            txtPartida->setEnabled(false);
            txtPartida->setText(linea->cod_partida);
        }
    }
    muestra();
    // The open list is 137 characters wide.
    AnchoCombo(this, cmbAran, 137);
    return true;
}

// Captions, labels and the fields' places by literal.
void frmApendice_2019::disposicion() {
    const SubtipoApendice& st = editor_->subtipo();
    // Literal A asks for a rate over a base; Literal B asks for a fixed amount per unit and shows
    // the unit; Literal D shows both pairs and moves them by kMovidasLiteralD.
    switch (st.literal) {
    case LiteralApendice::A:
        lblTasa->setText(s("Tasa(%):"));
        lblAfecta->setText(s("B.I. Afecta"));
        break;
    case LiteralApendice::B:
        lblTasa->setText(s("Monto Fijo"));
        lblFactor->setText(s("Unidad de Medida"));
        // Widened by 500 design units for the longer caption.
        lblFactor->resize(lblFactor->width() + disenio::px(500), lblFactor->height());
        lblFactor->show();
        lblMedida->setText(s(st.medida));
        lblMedida->show();
        break;
    case LiteralApendice::D:
        lblTasa->setText(s("Monto Fijo"));
        lblFactor->setText(s("Tasa(%)"));
        lblPreVen->setText(s("B. I. Afecta"));
        for (QWidget* w :
             std::initializer_list<QWidget*>{lblPreVen, txtPreVen, txtFactor, lblFactor})
            w->show();
        for (const Movida& m : kMovidasLiteralD)
            if (auto* w = findChild<QWidget*>(s(m.nombre)))
                w->move(m.left < 0 ? w->x() : disenio::px(m.left),
                        m.top < 0 ? w->y() : disenio::px(m.top));
        break;
    }
    // Caption and help topic come from the sub-kind's row.
    setWindowTitle(s(st.titulo));
    setProperty("HelpContextID",
                st.literal == LiteralApendice::A ? kAyudaAlValor : kAyudaEspecifico);
}

// Shows the editor's values and which fields take input; writes from here raise no edit.
void frmApendice_2019::muestra() {
    const EditorLinea2019& e = *editor_;
    mostrando_ = true;
    campos->muestra(e);
    lblDescripcion->setText(e.descripcion);
    // An expired heading disables the amount, the base and the quantity; the amount stays locked
    // unless the heading has a range.
    const bool abierta = !e.vencida;
    txtApoUni->setEnabled(abierta);
    CamposApendice::bloquea(txtApoUni, !e.bRango);
    txtAfecta->setEnabled(abierta && e.afectaActiva);
    txtPreVen->setEnabled(abierta && e.preVenActiva);
    // In Literal D the inactive pair is also locked, so before a pick both pairs are.
    if (e.literalD()) {
        CamposApendice::bloquea(txtAfecta, !e.afectaActiva);
        CamposApendice::bloquea(txtPreVen, !e.preVenActiva);
    }
    mostrando_ = false;
}

// Ignored while values are shown or before Form_Load; an index outside lista_, such as -1 after a
// reset, picks nothing.
void frmApendice_2019::cmbAran_Click() {
    if (mostrando_ || !editor_)
        return;
    // Until a key has been used in the list, a pick moves the focus on.
    if (bSinTeclas)
        bPasarFoco = true;
    const int i = cmbAran->currentIndex();
    editor_->Elige(i >= 0 && i < lista_.size() ? std::optional(lista_[i]) : std::nullopt);
    muestra();
    // On to the quantity when it takes the line's input; a Literal D rate heading keeps the
    // focus in the list.
    if (editor_->modo() != 2 && bPasarFoco) {
        if (txtAfecta->isEnabled())
            txtAfecta->setFocus();
        bPasarFoco = false;
    }
}

bool frmApendice_2019::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == cmbAran && teclaLista(evento, bPasarFoco, bSinTeclas, bCambios))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

// Form_Load has already refused to open without form_ and editor_. A failed check moves the focus;
// a written line rebinds the sub-kind's grid, then a new line clears the dialog for the next one
// and a changed line closes it.
bool frmApendice_2019::Aceptar() {
    Foco foco = Foco::Ninguno;
    if (!editor_->Acepta(form_->modelo(), &foco)) {
        // The field the failed check is about, when it can take the focus.
        QWidget* campo = foco == Foco::Lista    ? static_cast<QWidget*>(cmbAran)
                         : foco == Foco::Afecta ? txtAfecta
                         : foco == Foco::PreVen ? txtPreVen
                                                : nullptr;
        if (campo && campo->isEnabled() && campo->isVisible())
            campo->setFocus();
        return false;
    }
    form_->RefrescarGrid_2019(editor_->subtipo().subtipo);
    if (editor_->modo() == 1) {
        LimpiaTextos();
        cmbAran->setFocus();
    } else {
        accept();
    }
    // The written line leaves nothing unsaved for Salir's question.
    bCambios = false;
    return true;
}

// botonApendice receives the change flag and runs Aceptar; a true result clears the flag.
void frmApendice_2019::cmdApendice_Click(int Index) {
    if (botonApendice(this, Index, bCambios, [this] { Aceptar(); }))
        bCambios = false;
}

void frmApendice_2019::reject() {
    cmdApendice_Click(1);
}

// Resets the list under mostrando_ so the reset runs no pick, then shows the cleared values.
void frmApendice_2019::LimpiaTextos() {
    editor_->LimpiaTextos();
    mostrando_ = true;
    cmbAran->setCurrentIndex(-1);
    mostrando_ = false;
    muestra();
}

} // namespace qx937

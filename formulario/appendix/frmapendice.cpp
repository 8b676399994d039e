#include "frmapendice.h"

#include "frm937.h"
#include "messages.h"
#include "nopastelineedit.h"
#include "programstate.h"
#include "utilitarios.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qx937 {

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

// Captions by kind: form, rate label, quantity label.
struct Rotulos {
    const char* forma;
    const char* tasa;
    const char* afecta;
};
constexpr Rotulos kRotulos[] = {
    {"Apéndice III", "Aporte Unitario:", "Cantidad Afecta:"},
    {"Apéndice IV al Valor", "Tasa(%):", "B.I. Afecta"},
    {"Apéndice IV Especifico", "Aporte Unitario:", "Cantidad Afecta:"},
    {"Apéndice IV Precio de Venta al Público", "Tasa(%):", "B.I. Afecta"},
};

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
                  Utilitarios().MuestraMensaje(texto, windowTitle(), tipo, 1, 1);
              }) {
    setObjectName(QStringLiteral("frmApendice"));
    const int tipo = editor_.tipo();
    const bool de2019 = G().gPeriodo >= u"201910";
    const Rotulos& r = kRotulos[tipo - 1];
    setWindowTitle(s(r.forma));

    auto etiqueta = [this](const QString& nombre, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nombre);
        return l;
    };
    campos = new CamposApendice(this, DialogoLinea::Apendice, enlace());
    txtPartida = campos->txtPartida;
    txtApoUni = campos->txtApoUni;
    txtFactor = campos->txtFactor;
    txtPreVen = campos->txtPreVen;
    txtAfecta = campos->txtAfecta;
    lblTributo = campos->lblTributo;
    cmbAran = new QComboBox(this);
    cmbAran->setObjectName(QStringLiteral("cmbAran"));
    cmbAran->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lblDescripcion = etiqueta(QStringLiteral("lblDescripcion"), {});
    lblDescripcion->setFrameShape(QFrame::Box);
    lblTasa = etiqueta(QStringLiteral("lblTasa"), s(r.tasa));
    lblFactor = etiqueta(QStringLiteral("lblFactor"), s("Factor"));
    lblPreVen = etiqueta(QStringLiteral("lblPreVen"), s("Total (PVP* x Cantidad)"));
    Label3 = etiqueta(QStringLiteral("Label3"), s("* PVP= Precio de venta al público "));
    lblAfecta = etiqueta(QStringLiteral("lblAfecta"), s(r.afecta));
    aceptar = new QPushButton(s("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdApendice_0"));
    aceptar->setAutoDefault(false);
    salir = new QPushButton(s("&Salir"), this);
    salir->setObjectName(QStringLiteral("cmdApendice_1"));
    salir->setAutoDefault(false);
    const bool pv = tipo == 4;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblFactor, txtFactor, lblPreVen, txtPreVen, Label3})
        w->setVisible(pv);
    if (pv) {
        CamposApendice::bloquea(txtAfecta, true);
        txtAfecta->setEnabled(false);
    }
    campos->ordenTab(cmbAran, aceptar, salir, pv);

    auto* g = new QGridLayout(this);
    g->addWidget(etiqueta({}, s("Partida Arancelaria:")), 0, 0);
    g->addWidget(etiqueta({}, s("Descripción:")), 0, 1, 1, 2);
    g->addWidget(cmbAran, 1, 0);
    g->addWidget(txtPartida, 2, 0);
    g->addWidget(lblDescripcion, 1, 1, 1, 2);
    g->addWidget(lblTasa, 3, 0);
    g->addWidget(lblFactor, 3, 1);
    g->addWidget(lblPreVen, 3, 2);
    g->addWidget(txtApoUni, 4, 0);
    g->addWidget(txtFactor, 4, 1);
    g->addWidget(txtPreVen, 4, 2);
    g->addWidget(Label3, 5, 2);
    g->addWidget(lblAfecta, 6, 0);
    g->addWidget(etiqueta({}, s("Tributo:")), 6, 1);
    g->addWidget(aceptar, 6, 2);
    g->addWidget(txtAfecta, 7, 0);
    g->addWidget(lblTributo, 7, 1);
    g->addWidget(salir, 7, 2);

    const ConceptosGrabados conceptos = form_ ? form_->conceptosGrabados() : ConceptosGrabados{};
    lista_ = INI(tipo, conceptos, de2019 && tipo != 4);
    for (const PartidaLista& p : lista_)
        cmbAran->addItem(p.texto);
    cmbAran->setCurrentIndex(-1);
    connect(cmbAran, &QComboBox::currentIndexChanged, this, [this] { cmbAran_Click(); });

    if (editor_.modo() == 2 && form_ && form_->lineaEnEdicion()) {
        std::optional<LineaApendice> linea;
        RepositorioApendices repo(*G().gBase);
        if (repo.lineaTrabajo(*form_->lineaEnEdicion(), linea) && linea) {
            cmbAran->setEnabled(false);
            editor_.cargaLinea(*linea, lista_);
            if (editor_.bPartidaManual || editor_.vencida) {
                cmbAran->hide();
                txtPartida->show();
                txtPartida->setEnabled(false);
                txtPartida->setText(editor_.partidaManual);
            }
            if (editor_.vencida) {
                aceptar->setEnabled(false);
                txtAfecta->setEnabled(false);
                txtApoUni->setEnabled(false);
            }
        }
    }
    if (tipo == 1 && de2019)
        lblTasa->setText(s("Monto Fijo"));
    cmbAran->view()->setMinimumWidth(cmbAran->fontMetrics().horizontalAdvance(QLatin1Char('M')) *
                                     (tipo == 1 && de2019 ? 105 : 137) / 2);
    muestra();

    connect(aceptar, &QPushButton::clicked, this, [this] { cmdApendice_Click(0); });
    connect(salir, &QPushButton::clicked, this, [this] { cmdApendice_Click(1); });
}

EnlaceCampos frmApendice::enlace() {
    EnlaceCampos e;
    e.partida = [this] { return editor_.elegida() ? editor_.elegida()->partida : QString(); };
    e.rango = [this] { return editor_.bRango; };
    e.partidaManual = [this] { return editor_.bPartidaManual; };
    e.marcaCambios = [this] { bLineaModificada = true; };
    e.cambio = [this](Campo c, const QString& texto) {
        switch (c) {
        case Campo::Afecta:
            editor_.afecta = texto;
            break;
        case Campo::ApoUni:
            editor_.apoUni = texto;
            break;
        case Campo::Partida:
            editor_.partidaManual = texto;
            break;
        case Campo::PreVen:
            editor_.preVen = texto;
            break;
        case Campo::Factor:
            editor_.factor = texto;
            break;
        }
    };
    // While the editor's own values are being shown they already agree with each other.
    e.CalTributo = [this] {
        if (mostrando_)
            return;
        editor_.CalTributo();
        lblTributo->setText(editor_.tributo);
    };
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

void frmApendice::cmbAran_Click() {
    if (mostrando_)
        return;
    const int i = cmbAran->currentIndex();
    editor_.Elige(i >= 0 && i < lista_.size() ? std::optional(lista_[i]) : std::nullopt);
    const bool manual = editor_.bPartidaManual;
    cmbAran->setVisible(!manual);
    txtPartida->setVisible(manual);
    txtPartida->setEnabled(manual);
    txtPartida->setTypingLimit(manual ? 10 : 12);
    muestra();
    if (editor_.modo() != 2)
        (manual ? static_cast<QWidget*>(txtPartida) : txtAfecta)->setFocus();
}

// Shows the editor's values; programmatic writes raise no edit.
void frmApendice::muestra() {
    mostrando_ = true;
    auto pon = [](QLineEdit* t, const QString& v) {
        if (t->text() != v)
            t->setText(v);
    };
    pon(txtAfecta, editor_.afecta);
    pon(txtApoUni, editor_.apoUni);
    pon(txtFactor, editor_.factor);
    pon(txtPreVen, editor_.preVen);
    lblTributo->setText(editor_.tributo);
    lblDescripcion->setText(editor_.descripcion);
    CamposApendice::bloquea(txtApoUni, !(editor_.bRango || editor_.bPartidaManual));
    mostrando_ = false;
}

bool frmApendice::Aceptar() {
    DeclarationModel* m = form_ ? &form_->modelo() : nullptr;
    if (!m)
        return false;
    if (!editor_.Acepta(*m))
        return false;
    form_->RefrescarGrid();
    if (editor_.modo() == 1) {
        LimpiaTextos();
        cmbAran->setFocus();
    } else {
        accept();
    }
    bLineaModificada = false;
    return true;
}

void frmApendice::cmdApendice_Click(int Index) {
    if (Index == 0) {
        Aceptar();
        return;
    }
    if (bLineaModificada) {
        const int r =
            qx::MsgBox(s("¿La información ha sido modificada, desea guardar los cambios?"),
                       qx::mb::YesNoCancel | qx::mb::Question, windowTitle());
        if (r == qx::mb::Cancel)
            return;
        if (r == qx::mb::Yes) {
            Aceptar();
            return;
        }
    }
    reject();
}

void frmApendice::LimpiaTextos() {
    editor_.LimpiaTextos();
    mostrando_ = true;
    cmbAran->setCurrentIndex(-1);
    mostrando_ = false;
    cmbAran->show();
    txtPartida->hide();
    txtPartida->setEnabled(false);
    muestra();
}

} // namespace qx937

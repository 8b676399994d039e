/*
 * Builds the declaration dialog's widgets from the design tables and keeps each value box in step
 * with a DeclarationModel. construye creates the tabs first, then the frames, labels, controls and
 * value boxes, and registers every widget under its name in controles_. That lets a later item
 * name an earlier one as its parent, and lets the accessors find a widget by name and type. Typed
 * text in a box goes into the model, and the signals wired in conectaControles push the model's
 * text, state and totals back onto the widgets. The constructor runs construye before
 * instalaReglas and conectaControles because both look widgets up by name.
 */
#include "frm937.h"

#include "boxcatalog.h"
#include "formadepago.h"
#include "formdesign.h"
#include "formutils.h"
#include "nopastelineedit.h"
#include "programstate.h"
#include "statusbar.h"
#include "utilitarios.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

namespace qx937 {

namespace {

using namespace disenio;

// Each of the four design measures goes through px separately, so position and size scale the same
// way.
QRect aQRect(const Rect& r) {
    return QRect(px(r.left), px(r.top), px(r.width), px(r.height));
}

// Izquierda, and any value not listed, gives left alignment centred vertically.
Qt::Alignment alineacion(Alineacion a) {
    switch (a) {
    case Alineacion::Derecha:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Alineacion::Centro:
        return Qt::AlignCenter;
    case Alineacion::Izquierda:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Boton reads the application palette each time it is called; Blanco and any unlisted value give
// white.
QColor colorDe(FondoCasilla fondo) {
    switch (fondo) {
    case FondoCasilla::Boton:
        return QApplication::palette().color(QPalette::Button);
    case FondoCasilla::Gris:
        return QColor(0xC0, 0xC0, 0xC0);
    case FondoCasilla::Blanco:
        break;
    }
    return Qt::white;
}

// Line edits fill their background with the Base role, and it is set in all three colour groups so
// a disabled or inactive box keeps the same colour.
void pinta(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Base, color);
    w->setPalette(p);
}

} // namespace

// The model gets a callback that reads the global gCargando flag each time the model calls it, not
// a copy taken now.
frm937::frm937(QWidget* parent)
    : QDialog(parent)
    , modelo_([] { return G().gCargando; }) {
    setObjectName(QStringLiteral("frm937"));
    setWindowTitle(kCaption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The 8-point font is set before construye, so every child widget created there inherits it.
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    construye();
    instalaReglas();
    conectaControles();
}

frm937::~frm937() = default;

void frm937::construye() {
    const Disenio& d = disenio::disenio();
    // An empty parent name means the dialog itself; otherwise the parent must already be
    // registered, from an earlier table or earlier in the same one. With a page number on a tab
    // widget, the parent is that page.
    auto padre = [this](const Lugar& l) -> QWidget* {
        if (l.padre.isEmpty())
            return this;
        QWidget* w = controles_.value(l.padre);
        if (l.pagina >= 0)
            if (auto* tab = qobject_cast<QTabWidget*>(w))
                return tab->widget(l.pagina);
        return w;
    };
    // setParent comes before setGeometry so the rectangle is read in the parent's coordinates; a
    // repeated name replaces the earlier entry in controles_.
    auto registra = [this](QWidget* w, const QString& nombre, QWidget* en, const QRect& r) {
        w->setObjectName(nombre);
        w->setParent(en);
        w->setGeometry(r);
        controles_.insert(nombre, w);
    };

    resize(px(kAnchoForm), px(kAltoForm));
    for (const TabDef& t : d.tabs) {
        auto* tab = new QTabWidget;
        registra(tab, t.nombre, padre(t.lugar), aQRect(t.r));
        // Pages are named from the tab and index, e.g. "sstab1_pagina2", but are not put in
        // controles_; items reach them through Lugar::pagina.
        for (int i = 0; i < static_cast<int>(t.paginas.size()); ++i) {
            auto* pagina = new QWidget;
            pagina->setObjectName(t.nombre + QStringLiteral("_pagina") + QString::number(i));
            tab->addTab(pagina, t.paginas[i]);
        }
    }
    for (const MarcoDef& m : d.marcos) {
        QWidget* marco = nullptr;
        // Titulo gives a captioned group box, Linea a styled panel, and any other border a
        // frameless QFrame.
        if (m.borde == Borde::Titulo) {
            marco = new QGroupBox(m.titulo);
        } else {
            auto* f = new QFrame;
            f->setFrameShape(m.borde == Borde::Linea ? QFrame::StyledPanel : QFrame::NoFrame);
            marco = f;
        }
        registra(marco, m.nombre, padre(m.lugar), aQRect(m.r));
        marco->setVisible(m.visible);
    }
    for (const EtiquetaDef& e : d.etiquetas) {
        auto* l = new QLabel(e.texto);
        registra(l, e.nombre, padre(e.lugar), aQRect(e.r));
        l->setAlignment(alineacion(e.alineacion));
        l->setWordWrap(e.varias);
    }
    for (const ControlDef& c : d.controles) {
        QWidget* w = nullptr;
        switch (c.tipo) {
        case Tipo::Boton:
            w = new QPushButton(c.texto);
            break;
        case Tipo::Opcion:
            w = new QRadioButton(c.texto);
            break;
        case Tipo::Marca:
            w = new QCheckBox(c.texto);
            break;
        // Both kinds share one branch; txtOrden and txtverifica get a NoPasteLineEdit without the
        // design caption, and every text control then goes through TextoLegible.
        case Tipo::Texto:
        case Tipo::Mascara:
            // The order number and its code are typed from the sent paper, never pasted.
            if (c.nombre == QStringLiteral("txtOrden") || c.nombre == QStringLiteral("txtverifica"))
                w = new qx::NoPasteLineEdit;
            else
                w = new QLineEdit(c.texto);
            TextoLegible(w);
            break;
        case Tipo::Combo:
            w = new QComboBox;
            break;
        case Tipo::Grilla:
            w = new GrillaApendice(c.nombre, nullptr);
            break;
        case Tipo::BarraHoriz:
            w = new QScrollBar(Qt::Horizontal);
            break;
        case Tipo::FormaPago:
            w = new qx::FormaDePagoKVR;
            break;
        }
        // The width falls back to the size hint only after the caption is set, so a check box of
        // width 0 is exactly as wide as its text.
        QRect r = aQRect(c.r);
        if (c.r.width == 0) // sized to its caption
            r.setWidth(w->sizeHint().width());
        registra(w, c.nombre, padre(c.lugar), r);
        w->setVisible(c.visible);
        w->setEnabled(c.habilitado);
    }
    // Each value box becomes a right-aligned NoPasteLineEdit named "txtvalor" plus its box number.
    // It is reachable by name and also through txtvalor_ by number. Its number label is made only
    // when lblnum is not negative, with its rectangle derived from the box's by rectNumero.
    for (const CasillaDef& c : d.casillas) {
        auto* edit = new qx::NoPasteLineEdit;
        registra(edit, indice(QStringLiteral("txtvalor"), c.casilla), padre(c.lugar), aQRect(c.r));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TextoLegible(edit);
        // std::map::emplace keeps an existing entry, so with a repeated box number txtvalor_ keeps
        // the first edit while controles_ keeps the last.
        txtvalor_.emplace(c.casilla, edit);
        conectaCasilla(c.casilla, edit);
        if (c.lblnum >= 0) {
            auto* l = new QLabel(c.numero);
            registra(l, indice(QStringLiteral("lblnum"), c.lblnum), padre(c.lugar),
                     aQRect(rectNumero(c.r)));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        // The box state is applied now because stateChanged is connected only later, in
        // conectaControles.
        modelo_.setVisible(c.casilla, c.visible);
        muestraEstado(c.casilla);
    }

    // Design state of the controls that are not plain boxes.
    mkeperiodo()->setInputMask(QStringLiteral("99/9999;_"));
    mkeperiodo()->setMaxLength(7);
    QLineEdit* semana = texto(QStringLiteral("txtSemana"));
    semana->setMaxLength(1);
    // These casts hold because txtOrden and txtverifica were created as NoPasteLineEdit in the
    // Texto branch above.
    static_cast<qx::NoPasteLineEdit*>(texto(QStringLiteral("txtOrden")))->setTypingLimit(10);
    static_cast<qx::NoPasteLineEdit*>(texto(QStringLiteral("txtverifica")))->setTypingLimit(2);
    ponFondo(semana, FondoCasilla::Boton);
    // Defaults are checked before conectaControles, so no optSemana_Click or optRectifica_Click
    // runs for them here.
    optSemana(0)->setChecked(true);
    optRectifica(0)->setChecked(true);
    // The two totals are read-only; their text comes only from the model's totalsChanged.
    for (const char* total : {"totbase", "tottri"}) {
        QLineEdit* t = texto(QString::fromLatin1(total));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setReadOnly(true);
    }
    QScrollBar* hs = hsDeuda();
    // Positions 1 to 13 with single and page steps of 1, so every click moves the debt view by
    // exactly one position.
    hs->setRange(1, 13);
    hs->setValue(1);
    hs->setSingleStep(1);
    hs->setPageStep(1);
    // A buddy is set only when the label exists in the design.
    if (auto* l = etiqueta(QStringLiteral("lblRazon")))
        l->setBuddy(texto(QStringLiteral("txtRazon")));
    if (auto* l = etiqueta(QStringLiteral("lblPeriodo")))
        l->setBuddy(mkeperiodo());
}

// textEdited fires only for user edits, not for setText, so writing model text back into the box
// does not feed it into the model again.
void frm937::conectaCasilla(int casilla, qx::NoPasteLineEdit* edit) {
    conectaEdicion(casilla, edit);
    connect(edit, &QLineEdit::textEdited, this,
            [this, casilla](const QString& t) { modelo_.setText(casilla, t); });
}

// Boxes without a widget or without a model state are skipped.
void frm937::muestraEstado(int casilla) {
    QLineEdit* edit = txtvalor(casilla);
    const EstadoCasilla* e = modelo_.estado(casilla);
    if (!edit || !e)
        return;
    // The cast holds because txtvalor_ only ever receives the NoPasteLineEdit created in
    // construye.
    static_cast<qx::NoPasteLineEdit*>(edit)->setTypingLimit(e->maxLength);
    edit->setEnabled(e->habilitada);
    // A copy only shows its source: typed into, it would recompute nothing and not be stored.
    edit->setReadOnly(e->bloqueada || fuenteDe(casilla) != 0);
    edit->setHidden(!e->visible);
    ponFondo(edit, e->fondo);
}

void frm937::conectaControles() {
    // setText is skipped when the box already shows the text, such as text just typed, so the
    // caret stays where it is.
    connect(&modelo_, &DeclarationModel::textChanged, this, [this](int casilla) {
        QLineEdit* edit = txtvalor(casilla);
        const QString t = modelo_.text(casilla);
        if (edit && edit->text() != t)
            edit->setText(t);
    });
    connect(&modelo_, &DeclarationModel::stateChanged, this, &frm937::muestraEstado);
    connect(&modelo_, &DeclarationModel::totalsChanged, this, [this] {
        texto(QStringLiteral("totbase"))->setText(modelo_.totbase());
        texto(QStringLiteral("tottri"))->setText(modelo_.tottri());
    });

    // A change made by code runs the same handling as one made by the user.
    for (int i = 0; i < 2; ++i) {
        connect(optRectifica(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optRectifica_Click(i);
        });
        connect(optSemana(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optSemana_Click(i);
        });
    }
    // Each concept check box passes its own index from marcasConcepto, not its position in the
    // loop.
    for (const MarcaConcepto& m : marcasConcepto()) {
        const int i = m.indice;
        connect(chkConcepto(i), &QCheckBox::stateChanged, this,
                [this, i] { chkConcepto_Click(i); });
    }
    connect(mkeperiodo(), &QLineEdit::textChanged, this, &frm937::mkeperiodo_Change);
    connect(texto(QStringLiteral("txtSemana")), &QLineEdit::textChanged, this,
            &frm937::txtSemana_Change);
    conectaPeriodo();
    conectaSemana();
    conectaOrden();
    conectaIdentificacion();
    conectaNavegacion();
    // The three cmdGeneral buttons share one handler, told apart by index 0 to 2.
    for (int i = 0; i < 3; ++i)
        connect(boton(QStringLiteral("cmdGeneral"), i), &QPushButton::clicked, this,
                [this, i] { cmdGeneral_Click(i); });
    conectaDeuda();
    conectaApendices();
}

// ---- Controls ----------------------------------------------------------------------------

QLineEdit* frm937::txtvalor(int casilla) const {
    // A box number with no widget gives nullptr.
    const auto it = txtvalor_.find(casilla);
    return it == txtvalor_.end() ? nullptr : it->second;
}
QLabel* frm937::lblnum(int i) const {
    // control returns nullptr both for an unknown name and for a widget of another type, since
    // qobject_cast of nullptr is nullptr.
    return control<QLabel>(indice(QStringLiteral("lblnum"), i));
}
QLabel* frm937::etiqueta(const QString& nombre) const {
    return control<QLabel>(nombre);
}
QLabel* frm937::Label9(int i) const {
    return control<QLabel>(indice(QStringLiteral("Label9"), i));
}
QCheckBox* frm937::chkConcepto(int slot) const {
    return control<QCheckBox>(indice(QStringLiteral("chkConcepto"), slot));
}
QRadioButton* frm937::optRectifica(int i) const {
    return control<QRadioButton>(indice(QStringLiteral("optRectifica"), i));
}
QRadioButton* frm937::optSemana(int i) const {
    return control<QRadioButton>(indice(QStringLiteral("optSemana"), i));
}
QTabWidget* frm937::sstab1() const {
    return control<QTabWidget>(QStringLiteral("sstab1"));
}
QTabWidget* frm937::SSTab2() const {
    return control<QTabWidget>(QStringLiteral("SSTab2"));
}
QComboBox* frm937::cmbRuc() const {
    return control<QComboBox>(QStringLiteral("cmbRuc"));
}
QLineEdit* frm937::texto(const QString& nombre) const {
    return control<QLineEdit>(nombre);
}
QLineEdit* frm937::mkeperiodo() const {
    return control<QLineEdit>(QStringLiteral("mkeperiodo"));
}
QPushButton* frm937::boton(const QString& arreglo, int i) const {
    return control<QPushButton>(indice(arreglo, i));
}
GrillaApendice* frm937::grilla(const QString& nombre) const {
    return control<GrillaApendice>(nombre);
}
qx::FormaDePagoKVR* frm937::FormaDePagoKVR1() const {
    return control<qx::FormaDePagoKVR>(QStringLiteral("FormaDePagoKVR1"));
}
QScrollBar* frm937::hsDeuda() const {
    return control<QScrollBar>(QStringLiteral("hsDeuda"));
}

void frm937::ponFondo(QWidget* w, FondoCasilla fondo) {
    pinta(w, colorDe(fondo));
}

QString frm937::textoPeriodo() const {
    // displayText keeps the mask's '_' placeholders, unlike text(), so callers can tell an
    // incomplete period.
    return mkeperiodo()->displayText();
}

bool frm937::marcado(const QCheckBox* c) {
    // A partially checked box counts as not marked.
    return c->checkState() == Qt::Checked;
}

bool frm937::semanaEscrita() const {
    // A week of only spaces counts as not typed.
    return !texto(QStringLiteral("txtSemana"))->text().trimmed().isEmpty();
}

// "05/2019" gives "2019" + "05" = "201905"; placeholders are not trimmed, so an empty box gives
// "______".
QString frm937::periodoTecleado() const {
    const QString t = textoPeriodo();
    return t.right(4).trimmed() + t.left(2).trimmed();
}

bool frm937::rectifica() const {
    // Option 1 is the amending choice; option 0 is checked by default in construye.
    return optRectifica(1)->isChecked();
}

void frm937::ponTexto(QCheckBox* c, const QString& texto) {
    // Only the width follows the caption's size hint; the height stays as designed.
    c->setText(texto);
    c->resize(c->sizeHint().width(), c->height());
}

qx::BarradeEstadoKVR* frm937::barra() const {
    return BarraPrincipal();
}

qx::IUtilitariosKVR& frm937::componente() const {
    return Utilitarios();
}

} // namespace qx937

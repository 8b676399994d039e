/*
 * Shows a parsed report file one sheet at a time in a window of fixed size. Form_Load reads the
 * file, groups its items into sheets (only those of the range, when one is given) and builds one
 * hidden Superficie per sheet on a white background. pMostrar and muestra then show one of these
 * surfaces, and the scroll bars move the shown one by their value in twips. Each surface keeps
 * only the indices of its items and paints them from the dialog's Reporte whenever Qt asks, so
 * that Reporte must stay as loaded while the surfaces live. VerReporte either runs this dialog
 * modally or sends the file straight to the printer.
 */
#include "frmpreview.h"

#include "consultagrid.h"
#include "escritor.h"
#include "formutils.h"
#include "impresion.h"
#include "messages.h"
#include "programstate.h"
#include "spool.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>

namespace qx937 {

namespace {

using qx::twipsToPixels;

// The window's design, in twips.
constexpr int kAnchoVentana = 9510, kAltoVentana = 5760;
// The background is larger than the window; the scroll bars and the toolbar, created after it,
// cover its far parts.
constexpr int kAnchoFondo = 12015, kAltoFondo = 5325;
// Every sheet surface has this size and starts 100 twips left of the background's edge.
constexpr int kIzquierdaHoja = -100, kAnchoHoja = 17000, kAltoHoja = 30000;
constexpr int kXBarraV = 9240, kAnchoBarraV = 280, kAltoBarraV = 5055;
// Scroll bar values are offsets in twips; the handlers turn them into pixels when they move the
// surface.
constexpr int kMaxBarraV = 11000, kPasoBarraV = 400;
constexpr int kYBarraH = 5040, kAnchoBarraH = 9495, kAltoBarraH = 285;
constexpr int kMaxBarraH = 6900, kPasoBarraH = 45;
constexpr int kYBarraHerr = 5400, kAnchoBarraHerr = 9585, kAltoBarraHerr = 360;
constexpr quint32 kColorInicial = 0x00FFFFC0; // light cyan

// The scale handed to the Dibujante: the fraction of a pixel that one twip takes, as the items are
// placed in twips.
constexpr double kPuntosPorTwip = 1.0 / qx::kTwipsPerPixel;

// The system colours that a Color tag may name, by their number.
constexpr QPalette::ColorRole kColoresSistema[] = {
    QPalette::Button,          // 0 scroll bar
    QPalette::Window,          // 1 desktop
    QPalette::Highlight,       // 2 active title
    QPalette::Mid,             // 3 inactive title
    QPalette::Window,          // 4 menu
    QPalette::Base,            // 5 window background
    QPalette::Shadow,          // 6 window frame
    QPalette::WindowText,      // 7 menu text
    QPalette::Text,            // 8 window text
    QPalette::HighlightedText, // 9 title text
    QPalette::Window,          // 10 active border
    QPalette::Window,          // 11 inactive border
    QPalette::Dark,            // 12 application workspace
    QPalette::Highlight,       // 13 selection
    QPalette::HighlightedText, // 14 selected text
    QPalette::Button,          // 15 button face
    QPalette::Dark,            // 16 button shadow
    QPalette::PlaceholderText, // 17 grey text
    QPalette::ButtonText,      // 18 button text
    QPalette::WindowText,      // 19 inactive title text
    QPalette::Light,           // 20 button highlight
    QPalette::Shadow,          // 21 dark 3D shadow
    QPalette::Midlight,        // 22 3D light
    QPalette::ToolTipText,     // 23 tip text
    QPalette::ToolTipBase,     // 24 tip background
};

// One sheet of the report, painted from its items whenever it shows.
class Superficie : public QWidget {
public:
    // Keeps a reference to the report, not a copy, and only the indices of its sheet's items, so
    // each paint reads the report as it is at that moment.
    Superficie(QWidget* parent, const qxreport::Reporte& reporte, QList<qsizetype> items,
               QColor fondo)
        : QWidget(parent)
        , reporte_(reporte)
        , items_(std::move(items))
        , fondo_(fondo) {
        // The paint event fills its whole rectangle itself, so Qt need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        // Only the damaged rectangle is filled and drawn into; the clip stops items that cross its
        // edge from painting outside it.
        p.fillRect(event->rect(), fondo_);
        p.setClipRect(event->rect());
        qxreport::Dibujante dibujante(p, kPuntosPorTwip);
        for (qsizetype i : items_)
            dibujante.dibuja(reporte_.items[i]);
    }

private:
    const qxreport::Reporte& reporte_;
    QList<qsizetype> items_;
    QColor fondo_;
};

} // namespace

QColor colorDeReporte(const qxreport::ColorReporte& color) {
    // A system colour number past the 25 entries of the table falls back to the Base role.
    if (color.esSistema()) {
        const int n = color.indiceSistema();
        const QPalette::ColorRole rol =
            n < int(std::size(kColoresSistema)) ? kColoresSistema[n] : QPalette::Base;
        // The Active colour group is used whatever state the dialog is in.
        return QApplication::palette().color(QPalette::Active, rol);
    }
    return QColor(color.rojo(), color.verde(), color.azul());
}

frmPreview::frmPreview(QWidget* parent, const QString& sRut,
                       std::optional<qxreport::RangoHojas> rango)
    : QDialog(parent)
    , sRut_(sRut)
    , rango_(rango) {
    dialogoFijo(this, QStringLiteral("frmPreview"), QStringLiteral("Presentación Preliminar"),
                kAnchoVentana, kAltoVentana);

    // The white area the sheets sit on. Every surface is its child, so moving a surface scrolls it
    // within this area.
    picFondo_ = new QWidget(this);
    picFondo_->setObjectName(QStringLiteral("picFondo"));
    picFondo_->setAutoFillBackground(true);
    QPalette blanco = picFondo_->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    picFondo_->setPalette(blanco);
    picFondo_->setGeometry(0, 0, twipsToPixels(kAnchoFondo), twipsToPixels(kAltoFondo));

    vsb_ = new QScrollBar(Qt::Vertical, this);
    vsb_->setObjectName(QStringLiteral("vsbPic_0"));
    vsb_->setGeometry(twipsToPixels(kXBarraV), 0, twipsToPixels(kAnchoBarraV),
                      twipsToPixels(kAltoBarraV));
    vsb_->setRange(0, kMaxBarraV);
    vsb_->setSingleStep(kPasoBarraV);
    // A page is the bar's height, rounded to whole pixels and given back in twips.
    vsb_->setPageStep(twipsToPixels(kAltoBarraV) * qx::kTwipsPerPixel);
    // Moves only the sheet on show; a sheet shown later is placed by muestra and pMostrar.
    connect(vsb_, &QScrollBar::valueChanged, this, [this](int valor) {
        if (QWidget* s = picPrevia(iNroHoja_))
            s->move(s->x(), -twipsToPixels(valor));
    });

    hsb_ = new QScrollBar(Qt::Horizontal, this);
    hsb_->setObjectName(QStringLiteral("HScroll1"));
    hsb_->setGeometry(0, twipsToPixels(kYBarraH), twipsToPixels(kAnchoBarraH),
                      twipsToPixels(kAltoBarraH));
    hsb_->setRange(0, kMaxBarraH);
    hsb_->setSingleStep(kPasoBarraH);
    hsb_->setPageStep(twipsToPixels(kAnchoBarraH) * qx::kTwipsPerPixel);
    // Sets the left edge to minus the value. Any change of the bar therefore drops the surface's
    // initial offset of 100 twips to the left, and a value of 0 puts the edge at 0.
    connect(hsb_, &QScrollBar::valueChanged, this, [this](int valor) {
        if (QWidget* s = picPrevia(iNroHoja_))
            s->move(-twipsToPixels(valor), s->y());
    });

    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("tlbPrevia"));
    barra_->setGeometry(0, twipsToPixels(kYBarraHerr), twipsToPixels(kAnchoBarraHerr),
                        twipsToPixels(kAltoBarraHerr));
    barra_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra_->setIconSize(QSize(16, 16));
    struct Boton {
        int indice;
        const char* texto;
        QStyle::StandardPixmap icono;
    };
    // The actions' object names keep the indices 2 to 5, and the switch below ties each index to
    // its command.
    const Boton botones[] = {
        {2, "Pag Anterior", QStyle::SP_ArrowBack},
        {3, "Pag Sgt", QStyle::SP_ArrowForward},
        {4, "Imprimir", QStyle::SP_FileIcon},
        {5, "Salir", QStyle::SP_DialogCloseButton},
    };
    for (const Boton& b : botones) {
        QAction* a = barra_->addAction(style()->standardIcon(b.icono), QString::fromUtf8(b.texto));
        a->setObjectName(QStringLiteral("tlbPrevia_%1").arg(b.indice));
        switch (b.indice) {
        case 2:
            // -2 and -1 are pMostrar's codes for the previous and the next sheet.
            connect(a, &QAction::triggered, this, [this] { pMostrar(-2); });
            break;
        case 3:
            connect(a, &QAction::triggered, this, [this] { pMostrar(-1); });
            break;
        case 4:
            connect(a, &QAction::triggered, this, &frmPreview::Imprimir);
            break;
        default:
            // Salir closes the dialog as accepted.
            connect(a, &QAction::triggered, this, &QDialog::accept);
            break;
        }
    }
}

bool frmPreview::Form_Load() {
    qxreport::Fallo fallo;
    try {
        const Lectura lectura =
            leeParaVer(qxreport::exigeRutaDeReporte(G().gRutaRpt, sRut_), reporte_);
        // A damaged file returns at once, without the technical message.
        if (lectura == Lectura::Danada)
            return false;
        // A missing file leaves leido_ false, so the toolbar's Imprimir does nothing, yet the
        // preview still opens.
        leido_ = lectura == Lectura::Leido;
        {
            // Scoped so the wait pointer lasts only while the sheets are grouped and the surfaces
            // built.
            Reloj reloj;
            hojas_ = qxreport::agrupaHojas(reporte_, rango_);
            creaSuperficies();
        }
        pMostrar(0);
        return true;
    } catch (...) {
        // The failure is captured inside the handler and told after it.
        fallo = qxreport::falloEnCurso();
    }
    // Told once the wait pointer is gone; nothing of the report is shown.
    qx::MsgBox(QStringLiteral("Error tecnico:  %1\n%2\nIntente nuevamente por favor.")
                   .arg(QString::number(fallo.numero), fallo.descripcion),
               qx::mb::Critical, QStringLiteral("Error"));
    return false;
}

QColor frmPreview::fondo() const {
    // Without a Color tag, the sheets take kColorInicial.
    return colorDeReporte(reporte_.color.value_or(qxreport::ColorReporte{kColorInicial}));
}

void frmPreview::creaSuperficies() {
    // Surfaces from an earlier load are deleted first, so calling this again leaves no stale sheet
    // behind.
    qDeleteAll(superficies_);
    superficies_.clear();
    // An empty report still shows its one empty sheet.
    const qsizetype n = std::max<qsizetype>(hojas_.indices.size(), 1);
    const QColor color = fondo();
    for (qsizetype i = 0; i < n; ++i) {
        const int hoja = hojaDe(int(i));
        // For the empty sheet, hojaDe gives -1 and QList::value gives an empty list of items, so
        // that surface paints only its background.
        auto* s = new Superficie(picFondo_, reporte_, hojas_.items.value(hoja), color);
        s->setObjectName(QStringLiteral("picPrevia_%1").arg(i));
        s->setGeometry(twipsToPixels(kIzquierdaHoja), 0, twipsToPixels(kAnchoHoja),
                       twipsToPixels(kAltoHoja));
        // Stays hidden until muestra shows it.
        s->hide();
        superficies_.append(s);
    }
}

int frmPreview::hojaDe(int n) const {
    return n >= 0 && n < hojas_.indices.size() ? hojas_.indices[n] : -1;
}

void frmPreview::muestra(int n) {
    // The shown sheet's left edge carries over, so the horizontal scroll position holds across
    // sheets; with no sheet on show, the design's -100 twips is used.
    QWidget* anterior = picPrevia(iNroHoja_);
    const int izquierda = anterior ? anterior->x() : twipsToPixels(kIzquierdaHoja);
    iNroHoja_ = n;
    // Exactly one surface is visible, or none when n is out of range.
    for (int i = 0; i < superficies_.size(); ++i)
        superficies_[i]->setVisible(i == n);
    if (QWidget* s = picPrevia(n))
        s->move(izquierda, 0);
}

void frmPreview::pMostrar(int nroHoja) {
    // Any other code, and previous on the first sheet or next on the last, changes nothing but
    // still resets the vertical scroll.
    if (nroHoja == 0)
        muestra(0);
    else if (nroHoja == -2 && iNroHoja_ > 0)
        muestra(iNroHoja_ - 1);
    else if (nroHoja == -1 && iNroHoja_ + 1 < iNumHojas())
        muestra(iNroHoja_ + 1);
    // setValue emits nothing when the bar is already at 0, so the shown sheet is also moved back
    // to the top directly.
    vsb_->setValue(0);
    if (QWidget* s = picPrevia(iNroHoja_))
        s->move(s->x(), 0);
}

// Prints from the parsed report, not from the file, with the preview's range.
void frmPreview::Imprimir() {
    // A preview of a missing file has nothing to print and has already said so.
    if (leido_)
        ImprimeLeido(reporte_, rango_);
}

void VerReporte(QWidget* parent, const QString& sNombreArchivo, ModoVer modo,
                std::optional<qxreport::RangoHojas> rango) {
    // Printing needs no window; a name that yields no path is passed on as an empty path.
    if (modo == ModoVer::Imprimir) {
        const auto ruta = qxreport::rutaDeReporte(G().gRutaRpt, sNombreArchivo);
        ImprimeArchivo(ruta.value_or(QString()), rango);
        return;
    }
    // Built on the stack and shown modally only when loading succeeded; it is destroyed when this
    // function returns.
    frmPreview preview(parent, sNombreArchivo, rango);
    if (preview.Form_Load())
        preview.exec();
}

} // namespace qx937

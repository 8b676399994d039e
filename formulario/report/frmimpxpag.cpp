/*
 * Shows the page-range dialog that comes before the preview of a long report: a notice with the
 * sheet count set into its first sentence, two fields for the first and last page, and the
 * Preliminar and Cancelar buttons. prepara must run before the dialog shows, since it fills in the
 * count, the end page and the file name that Preliminar hands to VerReporte. Preliminar checks the
 * typed range through validaRango and opens the preview for it, leaving this dialog open for
 * another range. The event filter limits the two fields to digits, dot, blank and backspace, and
 * turns Enter into a move to the next control.
 */
#include "frmimpxpag.h"

#include "formutils.h"
#include "frmpreview.h"
#include "messages.h"
#include "twips.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <climits>
#include <cmath>

namespace qx937 {

namespace {

// A page as typed: blanks left out, then the number up to the first character that cannot
// continue it; no number is 0.
double valorDe(const QString& texto) {
    // Only the plain blank is removed, not tabs or other white space; so "1 2a" becomes "12a", the
    // scan stops at "a" and 12 comes back.
    QString t = texto;
    t.remove(QLatin1Char(' '));
    qsizetype i = 0;
    // One leading sign is read here, though the fields' key filter does not accept '-' or '+'.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    bool punto = false;
    // Only the first dot joins the number; a second one ends it, so "1.2.3" reads as 1.2.
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') && !punto)
            punto = true;
        else if (!(c.unicode() >= '0' && c.unicode() <= '9'))
            break;
    }
    // A prefix that is no number, such as "", "." or "-", fails the conversion and reads as 0,
    // which validaRango refuses as a start.
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

// Rounded half to even, kept within the pages a report can have.
int pagina(double valor) {
    // nearbyint rounds in the default mode, to nearest with ties to even: 2.5 gives 2 and 3.5
    // gives 4. A start of 0.4 passes validaRango's check (above 0) and is raised here to page 1.
    return int(std::clamp(std::nearbyint(valor), 1.0, double(INT_MAX - 1)));
}

// Backspace counts as accepted because its key types the character '\b'.
bool teclaAceptada(QChar c) {
    return (c.unicode() >= '0' && c.unicode() <= '9') || c == QLatin1Char('.') ||
           c == QLatin1Char(' ') || c == QLatin1Char('\b');
}

// The dialog's design, in twips.
struct Lugar {
    int x, y, ancho, alto;
};
// Each Lugar is relative to the widget it is created in: kDesde, kHasta and their labels to the
// frame, the rest to the dialog.
constexpr int kAncho = 5625, kAlto = 2880;
constexpr Lugar kAviso{120, 120, 5355, 1095};
// The count's box lies over the notice; its left and right edges are the gap that escribeAviso
// sizes the blanks to.
constexpr Lugar kTotal{2760, 120, 735, 255};
constexpr Lugar kMarco{180, 1320, 5235, 915};
constexpr Lugar kRotuloDesde{120, 330, 750, 255}, kDesde{900, 300, 855, 315};
constexpr Lugar kRotuloHasta{1860, 330, 750, 255}, kHasta{2640, 300, 855, 315};
constexpr Lugar kPreliminar{2100, 2400, 1620, 375}, kCancelar{3840, 2400, 1620, 375};

void ubica(QWidget* w, const Lugar& l) {
    ubicaEnTwips(w, l.x, l.y, l.ancho, l.alto);
}

// The notice; the sheet count stands over the blanks of its first line.
const QString kTextoAviso =
    QStringLiteral("El reporte generado contiene") + QString(18, u' ') +
    QStringLiteral("páginas. Su consulta \r\n"
                   "puede ocasionar la caida del programa debido a la saturación \r\n"
                   "de la memoria de la computadora.\r\n");
// The design's point size, tried first; escribeAviso steps down from it in quarter points to 6.
constexpr qreal kPuntosAviso = 8.25;
constexpr qreal kHolgura = 2; // pixels between the count's box and the words either side

// Writes the notice in bold at the largest size, up to its design's, at which every line fits
// and the words before the blanks end left of `hueco` (the count's place, in the notice's
// pixels); the blanks are then widened or narrowed to end right of it, as the design's font
// had them, whatever our font's blank is.
void escribeAviso(QPlainTextEdit* aviso, const QRect& hueco) {
    // Carriage returns are dropped only for measuring. The split leaves a last empty entry after
    // the trailing newline, whose width is 0.
    const QStringList lineas = QString(kTextoAviso).remove(u'\r').split(u'\n');
    const QString& primera = lineas.first();
    // The first double blank is the start of the 18 blanks after "contiene", because every earlier
    // gap is a single blank; fin ends 18 past it.
    const qsizetype inicio = primera.indexOf(QStringLiteral("  "));
    qsizetype fin = inicio;
    while (fin < primera.size() && primera[fin] == u' ')
        ++fin;
    QFont font = aviso->font();
    font.setBold(true);
    qreal separacion = 0;
    // If no size down to 6 points fits, the loop ends with the font at 6 points and separacion at
    // 0, so the blanks keep their natural width.
    for (qreal puntos = kPuntosAviso; puntos >= 6; puntos -= 0.25) {
        font.setPointSizeF(puntos);
        const QFontMetricsF m(font, aviso);
        const qreal antes = m.horizontalAdvance(primera.left(inicio));
        // The first line's width as it will be laid out: the text after the blanks starts kHolgura
        // past the count's right edge.
        qreal ancho = hueco.right() + 1 + kHolgura + m.horizontalAdvance(primera.mid(fin));
        for (qsizetype i = 1; i < lineas.size(); ++i)
            ancho = std::max(ancho, m.horizontalAdvance(lineas[i]));
        // The notice has three lines of text, so three line spacings must fit in its height.
        if (antes + kHolgura <= hueco.left() && ancho <= aviso->width() &&
            m.lineSpacing() * 3 <= aviso->height()) {
            const qreal blancos = m.horizontalAdvance(primera.mid(inicio, fin - inicio));
            // The spacing added to each blank so the blanks end kHolgura past the box. With the
            // box ending at pixel 200, 150 pixels of text before and 54 of blanks, each of the 18
            // blanks gets (201+2-150-54)/18, about -0.06 pixel; a negative value narrows them.
            separacion = (hueco.right() + 1 + kHolgura - antes - blancos) / qreal(fin - inicio);
            break;
        }
    }
    aviso->setFont(font);
    aviso->setPlainText(kTextoAviso);
    // The positions were counted on the measured text; they match the document because the first
    // line has no carriage return before the blanks.
    QTextCursor blancos(aviso->document());
    blancos.setPosition(int(inicio));
    blancos.setPosition(int(fin), QTextCursor::KeepAnchor);
    QTextCharFormat formato;
    // Absolute spacing adds separacion pixels after each selected character, and only the blanks
    // are selected.
    formato.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    formato.setFontLetterSpacing(separacion);
    blancos.mergeCharFormat(formato);
}

} // namespace

// The checks compare unrounded values. A total that reads as 0 refuses every start, and an end
// that is no number reads as 0 and is refused as coming before the start.
RangoPedido validaRango(const QString& desde, const QString& hasta, const QString& total) {
    auto refusa = [](const char16_t* texto) { return RangoPedido{{}, QString::fromUtf16(texto)}; };
    if (desde.trimmed().isEmpty())
        return refusa(u"Ingrese página de inicio");
    const double inicio = valorDe(desde);
    if (inicio <= 0)
        return refusa(u"Página inicial debe ser a partir de 1");
    if (inicio > valorDe(total))
        return refusa(u"Página inicial no debe ser mayor a total de páginas del reporte");
    if (hasta.trimmed().isEmpty())
        return refusa(u"Ingrese página de Fin");
    const double fin = valorDe(hasta);
    if (fin < inicio)
        return refusa(u"La página inicial no debe ser mayor a la página final");
    return {qxreport::RangoHojas{pagina(inicio), pagina(fin)}, QString()};
}

frmImpxPag::frmImpxPag(QWidget* parent)
    : QDialog(parent) {
    dialogoFijo(this, QStringLiteral("frmImpxPag"), QString(), kAncho, kAlto);

    // Created before the notice and raised after it, so it is drawn over the notice's first line.
    total_ = new QLineEdit(this);
    total_->setObjectName(QStringLiteral("txtTotPaginas"));
    total_->setReadOnly(true);
    total_->setFrame(false);
    // On the notice's first line; its box reaches into the second, which shows through.
    total_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    total_->setFocusPolicy(Qt::NoFocus);
    total_->setTextMargins(0, 0, 0, 0);
    ubica(total_, kTotal);

    auto* aviso = new QPlainTextEdit(this);
    aviso->setObjectName(QStringLiteral("Text1"));
    aviso->setReadOnly(true);
    aviso->setFocusPolicy(Qt::NoFocus);
    aviso->setTextInteractionFlags(Qt::NoTextInteraction);
    aviso->setFrameShape(QFrame::NoFrame);
    aviso->setLineWrapMode(QPlainTextEdit::NoWrap);
    aviso->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aviso->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aviso->document()->setDocumentMargin(0);
    ubica(aviso, kAviso);
    // In the window's colour, so the count reads as a word of the sentence.
    QPalette colores = aviso->palette();
    colores.setColor(QPalette::Base, palette().color(QPalette::Window));
    aviso->setPalette(colores);
    // The count's own base is transparent, so the notice's colour shows behind it.
    colores.setColor(QPalette::Base, Qt::transparent);
    total_->setPalette(colores);
    // The count's geometry is moved into the notice's coordinates, which escribeAviso measures in;
    // both widgets are already placed, so that geometry is final.
    escribeAviso(aviso, total_->geometry().translated(-aviso->pos()));
    // The count takes the bold size escribeAviso settled on, so it matches the words around it.
    total_->setFont(aviso->font());
    // Needed because the notice, created later, stacks above the count.
    total_->raise();

    auto* marco = new QGroupBox(QStringLiteral("Imprimir"), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    ubica(marco, kMarco);
    auto campo = [this, marco](const char* nombre, const QString& rotulo, const Lugar& lugar,
                               const Lugar& lugarRotulo) {
        auto* e = new QLineEdit(marco);
        e->setObjectName(QString::fromLatin1(nombre));
        // Sends the field's key presses through eventFilter.
        e->installEventFilter(this);
        ubica(e, lugar);
        auto* l = new QLabel(rotulo, marco);
        // The buddy makes the label's &D or &H mnemonic move focus to its field.
        l->setBuddy(e);
        ubica(l, lugarRotulo);
        return e;
    };
    desde_ = campo("txtPagDesde", QStringLiteral("&Desde :"), kDesde, kRotuloDesde);
    hasta_ = campo("txtPagHasta", QStringLiteral("&Hasta :"), kHasta, kRotuloHasta);
    desde_->setText(QStringLiteral("1"));
    // A starting end page only; prepara replaces it with the sheet count.
    hasta_->setText(QStringLiteral("15"));

    auto* preliminar = new QPushButton(QStringLiteral("&Preliminar"), this);
    preliminar->setObjectName(QStringLiteral("cmdAccion_0"));
    preliminar->setDefault(true);
    ubica(preliminar, kPreliminar);
    connect(preliminar, &QPushButton::clicked, this, &frmImpxPag::Preliminar);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cmdAccion_1"));
    // Cancelar does not become the default button when it takes focus, so the default stays on
    // Preliminar.
    cancelar->setAutoDefault(false);
    ubica(cancelar, kCancelar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(desde_, hasta_);
    setTabOrder(hasta_, preliminar);
    setTabOrder(preliminar, cancelar);
}

// Call before the dialog shows. The end page starts as the whole report, and the count set here is
// also the limit validaRango checks the start against.
void frmImpxPag::prepara(int hojas, const QString& archivo) {
    const QString n = QString::number(hojas);
    setWindowTitle(QStringLiteral("Impresión de ") + n + QStringLiteral(" páginas"));
    total_->setText(n);
    hasta_->setText(n);
    archivo_ = archivo;
}

void frmImpxPag::Preliminar() {
    const RangoPedido pedido = validaRango(desde_->text(), hasta_->text(), total_->text());
    if (!pedido.rango) {
        // The refusal is shown under the dialog's title, and the dialog stays for a corrected
        // range.
        qx::MsgBox(pedido.mensaje, qx::mb::Critical, windowTitle());
        return;
    }
    // The preview runs modally; when it returns, this dialog is still open.
    VerReporte(this, archivo_, ModoVer::Previa, pedido.rango);
}

bool frmImpxPag::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the two page fields are filtered; everything else goes to the base
    // handling.
    if (event->type() != QEvent::KeyPress || (watched != desde_ && watched != hasta_))
        return QDialog::eventFilter(watched, event);
    const auto* tecla = static_cast<QKeyEvent*>(event);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        // Enter moves to the next control instead of pressing the default button, and the key is
        // consumed.
        EnviaTab(QStringLiteral("TAB"));
        return true;
    }
    // Keys that type no character (arrows, Delete, Tab) go on as they are.
    const QString texto = tecla->text();
    if (texto.isEmpty() || tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab ||
        tecla->key() == Qt::Key_Delete || tecla->key() == Qt::Key_Escape)
        return false;
    // Returning true drops the key. Only the first character of its text is checked, so a key that
    // types a digit, dot, blank or backspace reaches the field.
    return !teclaAceptada(texto.front());
}

} // namespace qx937

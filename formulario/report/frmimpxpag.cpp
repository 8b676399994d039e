#include "frmimpxpag.h"

#include "formutils.h"
#include "frmpreview.h"
#include "messages.h"
#include "twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

namespace qx937 {

namespace {

// A page as typed: blanks left out, then the number up to the first character that cannot
// continue it; no number is 0.
double valorDe(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char(' '));
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    bool punto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') && !punto)
            punto = true;
        else if (!(c.unicode() >= '0' && c.unicode() <= '9'))
            break;
    }
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

// Rounded half to even, kept within the pages a report can have.
int pagina(double valor) {
    return int(std::clamp(std::nearbyint(valor), 1.0, double(INT_MAX - 1)));
}

bool teclaAceptada(QChar c) {
    return (c.unicode() >= '0' && c.unicode() <= '9') || c == QLatin1Char('.') ||
           c == QLatin1Char(' ') || c == QLatin1Char('\b');
}

} // namespace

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
    setObjectName(QStringLiteral("frmImpxPag"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);

    // The notice, with the sheet count standing inside its first sentence.
    auto* aviso = new QFrame(this);
    aviso->setObjectName(QStringLiteral("Text1"));
    auto* avisoLayout = new QGridLayout(aviso);
    avisoLayout->setContentsMargins(0, 0, 0, 0);
    avisoLayout->setHorizontalSpacing(4);
    auto etiqueta = [aviso](const QString& texto) {
        auto* l = new QLabel(texto, aviso);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    total_ = new QLineEdit(aviso);
    total_->setObjectName(QStringLiteral("txtTotPaginas"));
    total_->setReadOnly(true);
    total_->setFrame(false);
    total_->setAlignment(Qt::AlignCenter);
    total_->setFocusPolicy(Qt::NoFocus);
    total_->setFixedWidth(qx::twipsToPixels(735));
    total_->setAutoFillBackground(false);
    total_->setStyleSheet(QStringLiteral("background: transparent"));
    QFont negrita = total_->font();
    negrita.setBold(true);
    total_->setFont(negrita);
    auto* primera = new QHBoxLayout;
    primera->setSpacing(4);
    primera->addWidget(etiqueta(QStringLiteral("El reporte generado contiene")));
    primera->addWidget(total_);
    primera->addWidget(etiqueta(QStringLiteral("páginas. Su consulta")));
    primera->addStretch();
    avisoLayout->addLayout(primera, 0, 0);
    avisoLayout->addWidget(
        etiqueta(QStringLiteral("puede ocasionar la caida del programa debido a la saturación")), 1,
        0);
    avisoLayout->addWidget(etiqueta(QStringLiteral("de la memoria de la computadora.")), 2, 0);
    layout->addWidget(aviso);

    auto* marco = new QGroupBox(QStringLiteral("Imprimir"), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    auto* marcoLayout = new QHBoxLayout(marco);
    auto campo = [this, marco, marcoLayout](const char* nombre, const QString& rotulo) {
        auto* e = new QLineEdit(marco);
        e->setObjectName(QString::fromLatin1(nombre));
        e->installEventFilter(this);
        auto* l = new QLabel(rotulo, marco);
        l->setBuddy(e);
        marcoLayout->addWidget(l);
        marcoLayout->addWidget(e);
        return e;
    };
    desde_ = campo("txtPagDesde", QStringLiteral("&Desde :"));
    hasta_ = campo("txtPagHasta", QStringLiteral("&Hasta :"));
    desde_->setText(QStringLiteral("1"));
    hasta_->setText(QStringLiteral("15"));
    layout->addWidget(marco);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* preliminar = new QPushButton(QStringLiteral("&Preliminar"), this);
    preliminar->setObjectName(QStringLiteral("cmdAccion_0"));
    preliminar->setDefault(true);
    connect(preliminar, &QPushButton::clicked, this, &frmImpxPag::Preliminar);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cmdAccion_1"));
    cancelar->setAutoDefault(false);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    botones->addWidget(preliminar);
    botones->addWidget(cancelar);
    layout->addLayout(botones);

    setFixedSize(
        layout->sizeHint().expandedTo(QSize(qx::twipsToPixels(5625), qx::twipsToPixels(2880))));
}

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
        qx::MsgBox(pedido.mensaje, qx::mb::Critical, windowTitle());
        return;
    }
    VerReporte(this, archivo_, ModoVer::Previa, pedido.rango);
}

bool frmImpxPag::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != desde_ && watched != hasta_))
        return QDialog::eventFilter(watched, event);
    const auto* tecla = static_cast<QKeyEvent*>(event);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        EnviaTab(QStringLiteral("TAB"));
        return true;
    }
    // Keys that type no character (arrows, Delete, Tab) go on as they are.
    const QString texto = tecla->text();
    if (texto.isEmpty() || tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab ||
        tecla->key() == Qt::Key_Delete || tecla->key() == Qt::Key_Escape)
        return false;
    return !teclaAceptada(texto.front());
}

} // namespace qx937

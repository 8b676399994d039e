// The declaration's four sheets as the user gets them: stored in the database, chosen in the
// print dialog, printed to PDF or shown in the preview, checked against the golden files.

#include "archivos.h"
#include "declaracionesprueba.h"
#include "frmimprimir.h"
#include "frmimpxpag.h"
#include "frmpreview.h"
#include "impresos.h"
#include "lector.h"
#include "listagrilla.h"
#include "qtprint.h"
#include "ventanaprincipal.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace qx937;
using qxtest::Declaracion;

namespace {

constexpr double kPuntosPorTwip = 1.0 / 20;
constexpr double kAnchoCaracter = 0.6; // of the size, Courier New's fixed pitch

// The whole report a declaration prints, read from its golden file with the headers put back.
qxreport::Reporte reporteEsperado(const Declaracion& d, const QString& tmp) {
    const QStringList lineas =
        qxtest::conCabeceras(qxtest::golden(d.nombre), d, tmp + QStringLiteral("/cab.PRN"));
    const qxreport::LecturaReporte l = qxreport::leeLineas(lineas);
    EXPECT_TRUE(l.ok()) << d.nombre << ": " << l.error.toStdString();
    return l.reporte;
}

// A word that a text record puts on paper, where its first character's cell begins.
struct Esperada {
    QString texto;
    double x = 0, y = 0;
    int tamanio = 0;
};

// The words of the text records of sheet `hoja`, each record's text cut at its blanks.
QList<Esperada> palabrasEsperadas(const qxreport::Reporte& r, int hoja) {
    QList<Esperada> out;
    for (const qxreport::ItemReporte& i : r.items) {
        if (i.tipo != qxreport::TipoItem::Texto || i.hoja != hoja)
            continue;
        const double paso = i.tamanio * kAnchoCaracter;
        for (qsizetype k = 0; k < i.texto.size();) {
            if (i.texto[k] == u' ') {
                ++k;
                continue;
            }
            qsizetype fin = i.texto.indexOf(u' ', k);
            if (fin < 0)
                fin = i.texto.size();
            out.append({i.texto.mid(k, fin - k), i.x * kPuntosPorTwip + paso * double(k),
                        i.y * kPuntosPorTwip, i.tamanio});
            k = fin;
        }
    }
    return out;
}

QString describe(const QString& texto, double x, double y) {
    return QStringLiteral("\"%1\" at %2,%3").arg(texto).arg(x, 0, 'f', 1).arg(y, 0, 'f', 1);
}

// The words of a page against those of the sheet's records: the same words, each where its
// record puts it (within a point across, less than a character; the top of the glyph box at the
// record's y). What is left over on either side is told.
void comparaPagina(const QList<qxtest::Palabra>& reales, const QList<Esperada>& esperadas) {
    QList<bool> usada(reales.size(), false);
    QStringList faltan;
    for (const Esperada& e : esperadas) {
        qsizetype hallada = -1;
        for (qsizetype i = 0; i < reales.size() && hallada < 0; ++i)
            if (!usada[i] && reales[i].texto == e.texto && std::abs(reales[i].xMin - e.x) <= 1.0 &&
                std::abs(reales[i].yMin - e.y) <= 0.5)
                hallada = i;
        if (hallada < 0)
            faltan << describe(e.texto, e.x, e.y);
        else
            usada[hallada] = true;
    }
    QStringList sobran;
    for (qsizetype i = 0; i < reales.size(); ++i)
        if (!usada[i])
            sobran << describe(reales[i].texto, reales[i].xMin, reales[i].yMin);
    auto lista = [](const QStringList& l) {
        return (l.mid(0, 20).join(QStringLiteral("; ")) +
                (l.size() > 20 ? QStringLiteral("; ... (%1 in all)").arg(l.size()) : QString()))
            .toStdString();
    };
    EXPECT_TRUE(faltan.isEmpty()) << "missing: " << lista(faltan);
    EXPECT_TRUE(sobran.isEmpty()) << "not in the records: " << lista(sobran);
}

// No line of a frame of the sheet runs through a printed word: every text stays inside the
// cell it starts in. Words whose top stands above `desde` twips are not looked at.
void textosDentroDeCuadros(const QList<qxtest::Palabra>& reales, const qxreport::Reporte& r,
                           int hoja, int desde = 0) {
    // The glyph box reaches above the capitals: half a point of it over a line touches no ink
    // (a column heading 10 twips above its frame's top).
    constexpr double kMargen = 0.6;
    for (const qxreport::ItemReporte& c : r.items) {
        if (c.tipo != qxreport::TipoItem::Cuadro || c.hoja != hoja)
            continue;
        const double x1 = c.x * kPuntosPorTwip, x2 = c.x2 * kPuntosPorTwip;
        const double y1 = c.y * kPuntosPorTwip, y2 = c.y2 * kPuntosPorTwip;
        for (const qxtest::Palabra& p : reales) {
            if (p.yMin < desde * kPuntosPorTwip)
                continue;
            const bool enFranjaY = p.yMax - kMargen > y1 && p.yMin + kMargen < y2;
            const bool enFranjaX = p.xMax - kMargen > x1 && p.xMin + kMargen < x2;
            auto cruzaX = [&](double x) { return p.xMin + kMargen < x && x < p.xMax - kMargen; };
            auto cruzaY = [&](double y) { return p.yMin + kMargen < y && y < p.yMax - kMargen; };
            EXPECT_FALSE((enFranjaY && (cruzaX(x1) || cruzaX(x2))) ||
                         (enFranjaX && (cruzaY(y1) || cruzaY(y2))))
                << describe(p.texto, p.xMin, p.yMin).toStdString() << " to " << p.xMax << ","
                << p.yMax << " crosses the frame " << c.x << "," << c.y << "-" << c.x2 << ","
                << c.y2;
        }
    }
}

class HojasImpresasTest : public qxtest::ConVentanaPrincipal {
protected:
    // The declaration stored as the program saves it: its taxpayer, its header row and one
    // row per box (the sent copy's history rows for a sent declaration).
    void guarda(const Declaracion& d) {
        qx::Database& db = *G().gBase;
        const QString ruc = QString::fromLatin1(qxtest::kRucDeclaracion);
        const QString periodo = QString::fromLatin1(d.periodo);
        const QString correl = QString::fromLatin1(qxtest::kCorrelEnviada);
        qx::Transaction t(db);
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT OR IGNORE INTO CONT (Tip_doc_d, Doc_id_d, "
                                           "Usuario, Nombre, Tipo_Ingreso) VALUES (6, ?, ?, ?, 1)"),
                            {ruc, G().gUsuario, QString::fromUtf16(qxtest::kNombreContribuyente)}));
        QVariantList cab{ruc,
                         periodo,
                         QString::fromLatin1(d.bcoLibrad),
                         QString::fromLatin1(d.nroCheque),
                         QString::fromLatin1(d.rectifica),
                         d.enviada ? 1 : 0};
        if (d.enviada) {
            cab << correl << qxtest::kOrdenEnviada << QString::fromLatin1(qxtest::kControlEnviada);
            ASSERT_TRUE(db.exec(
                QStringLiteral("INSERT INTO HCAB (tip_doc_d, doc_id_d, periodo, formulario, "
                               "semana, bcolibrad, nrocheque, rectifica, estado, correl, norden, "
                               "control) VALUES (6, ?, ?, '0937', 0, ?, ?, ?, ?, ?, ?, ?)"),
                cab));
        } else {
            ASSERT_TRUE(
                db.exec(QStringLiteral("INSERT INTO CAB (tip_doc_d, doc_id_d, periodo, "
                                       "formulario, semana, bcolibrad, nrocheque, rectifica, "
                                       "estado) VALUES (6, ?, ?, '0937', 0, ?, ?, ?, ?)"),
                        cab));
        }
        QList<QVariantList> filas;
        for (const auto& [n, valor] : qxtest::casillasDe(d)) {
            QVariantList f{ruc, periodo, QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')),
                           valor};
            if (d.enviada)
                f << correl;
            filas << f;
        }
        ASSERT_TRUE(db.execEach(
            d.enviada ? QStringLiteral("INSERT INTO HDET (tip_doc_d, doc_id_d, periodo, "
                                       "formulario, semana, casilla, i_valor, correl) "
                                       "VALUES (6, ?, ?, '0937', 0, ?, ?, ?)")
                      : QStringLiteral("INSERT INTO DET (tip_doc_d, doc_id_d, periodo, "
                                       "formulario, semana, casilla, i_valor) "
                                       "VALUES (6, ?, ?, '0937', 0, ?, ?)"),
            filas));
        ASSERT_TRUE(t.commit());
    }

    // The print dialog opened as its menu opens it, on the declaration's row.
    std::unique_ptr<frmImprimir> abre(const Declaracion& d) {
        G().gMenuEnviadas = d.enviada;
        auto dialogo = std::make_unique<frmImprimir>(frame.get());
        dialogo->show();
        const ModeloLista* lista = dialogo->lista();
        for (int fila = 0; fila < lista->rowCount(); ++fila)
            if (lista->valor(fila, 0) == QLatin1String(qxtest::kRucDeclaracion) &&
                lista->valor(fila, 2) == QLatin1String(d.periodo))
                dialogo->grilla()->setCurrentIndex(lista->index(fila, 0));
        EXPECT_EQ(G().gPeriodo, QLatin1String(d.periodo));
        return dialogo;
    }

    QTemporaryDir tmp;
};

// Through the dialog's Imprimir, each declaration's four sheets come out as four Letter
// portrait pages, each page holding exactly the words of its sheet's golden records (header
// included) where their twips put them, none of them across a frame's line.
TEST_F(HojasImpresasTest, ImprimirGivesFourPortraitPagesWithTheGoldenTexts) {
    for (const Declaracion& d : qxtest::kDeclaraciones) {
        SCOPED_TRACE(d.nombre);
        guarda(d);
        if (HasFatalFailure())
            return;
        qxtest::DestinoPdf pdf;
        auto dialogo = abre(d);
        dialogo->OptImp(0)->click(); // "Declaración"
        dialogo->Imprimir();
        ASSERT_EQ(pdf.trabajos(), 1);
        const qxtest::InfoPdf info = qxtest::infoPdf(pdf.trabajo(1));
        EXPECT_EQ(info.paginas, 4);
        EXPECT_EQ(info.tamanio, QStringLiteral("612 x 792"));
        const QString todas = qxtest::ejecuta(
            QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("4"), pdf.trabajo(1)});
        EXPECT_EQ(todas.count(QStringLiteral("612 x 792 pts (letter)")), 4) << todas.toStdString();
        // Courier New's metrics, in the font that stands for it.
        const QString fuentes = qxtest::ejecuta(QStringLiteral("pdffonts"), {pdf.trabajo(1)});
        QStringList nombres;
        for (const QString& l : fuentes.split(u'\n').mid(2))
            if (!l.isEmpty())
                nombres << l.section(u' ', 0, 0);
        nombres.sort();
        EXPECT_EQ(nombres, (QStringList{"LiberationMono", "LiberationMono-Bold"}));

        const qxreport::Reporte esperado = reporteEsperado(d, tmp.path());
        for (int hoja = 0; hoja < 4; ++hoja) {
            SCOPED_TRACE(hoja + 1);
            const QList<qxtest::Palabra> reales = qxtest::palabras(pdf.trabajo(1), hoja + 1);
            comparaPagina(reales, palabrasEsperadas(esperado, hoja));
            // A sent copy's third sheet from 201910 writes its first headings over the header's
            // order-number line (y 1640 to 1910), as the sheet has always done.
            const bool solape =
                d.enviada && hoja == 2 && QLatin1String(d.periodo) >= QLatin1String("201910");
            textosDentroDeCuadros(reales, esperado, hoja, solape ? 1910 : 0);
        }
        // Kept to look at.
        const QString artefactos = QStringLiteral(QX_ARTIFACT_DIR);
        QDir().mkpath(artefactos);
        const QString copia =
            artefactos + QLatin1Char('/') + QString::fromLatin1(d.nombre).replace(".txt", ".pdf");
        QFile::remove(copia);
        EXPECT_TRUE(QFile::copy(pdf.trabajo(1), copia));
    }
    EXPECT_TRUE(messages.empty());
}

// Sheet 2 in the preview that Preliminar opens (through the page-range dialog of a report of
// four sheets): its frames where the golden file puts them, ink in every text's cell, and a
// picture of the window kept.
TEST_F(HojasImpresasTest, Sheet2InThePreview) {
    const Declaracion& d = qxtest::kDeclaraciones[0];
    guarda(d);
    ASSERT_FALSE(HasFatalFailure());
    auto dialogo = abre(d);
    QImage ventana, hoja;
    int numHojas = 0, mostrada = -1;
    qxtest::alAbrirse([&](QDialog* w) {
        auto* rango = qobject_cast<frmImpxPag*>(w);
        ASSERT_NE(rango, nullptr);
        EXPECT_EQ(rango->txtPagHasta()->text(), QStringLiteral("4"));
        qxtest::alAbrirse([&](QDialog* p) {
            auto* preview = qobject_cast<frmPreview*>(p);
            ASSERT_NE(preview, nullptr);
            numHojas = preview->iNumHojas();
            preview->findChild<QAction*>(QStringLiteral("tlbPrevia_3"))->trigger(); // Pag Sgt
            mostrada = preview->hojaDe(preview->iNroHoja());
            QCoreApplication::processEvents();
            ventana = preview->grab().toImage();
            hoja = preview->picPrevia(preview->iNroHoja())->grab().toImage();
        });
        rango->Preliminar();
    });
    dialogo->Preliminar();
    ASSERT_EQ(numHojas, 4);
    EXPECT_EQ(mostrada, 1);

    const QString artefactos = QStringLiteral(QX_ARTIFACT_DIR);
    QDir().mkpath(artefactos);
    EXPECT_TRUE(ventana.save(artefactos + QStringLiteral("/hoja2_preview.png")));
    EXPECT_TRUE(hoja.save(artefactos + QStringLiteral("/hoja2_preview_entera.png")));

    // The window of 9510 x 5760 twips; the sheet's surface of 17000 x 30000.
    EXPECT_EQ(ventana.size(), QSize(634, 384));
    EXPECT_EQ(hoja.size(), QSize(1133, 2000));
    auto oscuro = [](QRgb c) { return qGray(c) < 128; };
    // Ink where the sheet shows, left of the vertical and above the horizontal scroll bar.
    int tinta = 0;
    for (int y = 0; y < 5040 / 15; ++y)
        for (int x = 0; x < 9240 / 15; ++x)
            tinta += oscuro(ventana.pixel(x, y));
    EXPECT_GT(tinta, 8000); // about 16000 with the header and the first rows

    // On the whole sheet, 15 twips a pixel: every frame's four lines, and ink in every
    // text's cell (its first character's).
    const qxreport::Reporte esperado = reporteEsperado(d, tmp.path());
    auto hayTinta = [&](QRect r) {
        r = r.intersected(hoja.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (oscuro(hoja.pixel(x, y)))
                    return true;
        return false;
    };
    int cuadros = 0, textos = 0;
    for (const qxreport::ItemReporte& i : esperado.items) {
        if (i.hoja != 1)
            continue;
        if (i.tipo == qxreport::TipoItem::Cuadro) {
            ++cuadros;
            const int x1 = i.x / 15, x2 = i.x2 / 15, y1 = i.y / 15, y2 = i.y2 / 15;
            const int xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
            EXPECT_TRUE(hayTinta(QRect(xm, y1 - 1, 1, 3)) && hayTinta(QRect(xm, y2 - 1, 1, 3)) &&
                        hayTinta(QRect(x1 - 1, ym, 3, 1)) && hayTinta(QRect(x2 - 1, ym, 3, 1)))
                << "frame " << i.x << "," << i.y << "-" << i.x2 << "," << i.y2;
        } else if (i.tipo == qxreport::TipoItem::Texto && !i.texto.trimmed().isEmpty()) {
            ++textos;
            qsizetype inicio = 0; // leading blanks
            while (i.texto[inicio] == u' ')
                ++inicio;
            const int px = (i.x + int(inicio) * i.tamanio * 12) / 15; // 12 twips a point's 0.6
            EXPECT_TRUE(hayTinta(QRect(px, i.y / 15 + 1, i.tamanio, i.tamanio)))
                << describe(i.texto, i.x, i.y).toStdString();
        }
    }
    EXPECT_GT(cuadros, 92);
    EXPECT_GT(textos, 100);
    EXPECT_TRUE(messages.empty());
}

} // namespace

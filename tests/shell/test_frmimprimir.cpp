#include "fixture.h"
#include "frmimprimir.h"
#include "listagrilla.h"
#include "mdifrm.h"
#include "programstate.h"
#include "qtprint.h"
#include "statusbar.h"
#include "ventanaprincipal.h"

#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

using namespace qx937;

namespace {

class PrintDialogTest : public qxtest::ConVentanaPrincipal {
protected:
    void SetUp() override {
        ConVentanaPrincipal::SetUp();
        if (HasFatalFailure())
            return;
        // The demo taxpayers: the first belongs to the installing user, the last to JPEREZ.
        QSqlQuery q =
            G().gBase->select(QStringLiteral("SELECT Doc_id_d, Usuario FROM CONT ORDER BY rowid"));
        while (q.next()) {
            QString& ruc = q.value(1).toString() == QStringLiteral("JPEREZ") ? jperez : admin;
            if (ruc.isEmpty())
                ruc = q.value(0).toString();
        }
        ASSERT_FALSE(admin.isEmpty());
        ASSERT_FALSE(jperez.isEmpty());
        auto cab = [](const QString& ruc, const char* periodo, int semana) {
            return G().gBase->exec(
                QStringLiteral("INSERT INTO CAB (tip_doc_d, doc_id_d, periodo, formulario, "
                               "semana, estado) VALUES (6, ?, ?, '0937', ?, 0)"),
                {ruc, QString::fromLatin1(periodo), semana});
        };
        auto hcab = [](const QString& ruc, const char* periodo, const char* correl, int estado) {
            return G().gBase->exec(
                QStringLiteral("INSERT INTO HCAB (tip_doc_d, doc_id_d, periodo, formulario, "
                               "semana, correl, estado, norden, control) "
                               "VALUES (6, ?, ?, '0937', 0, ?, ?, 12345678, 'AB12CD34')"),
                {ruc, QString::fromLatin1(periodo), QString::fromLatin1(correl), estado});
        };
        ASSERT_TRUE(cab(admin, "200811", 3) && cab(admin, "201910", 0) && cab(jperez, "202001", 0));
        ASSERT_TRUE(hcab(admin, "201901", "001", 1) && hcab(admin, "201902", "001", 0) &&
                    hcab(jperez, "201903", "002", 1));
    }
    static QStringList rows(const frmImprimir& dialog) {
        QStringList out;
        const ModeloLista* lista = dialog.lista();
        for (int r = 0; r < lista->rowCount(); ++r)
            out.append(lista->texto(r, 0) + QLatin1Char(' ') + lista->texto(r, 2) +
                       QLatin1Char(' ') + lista->texto(r, 4));
        return out;
    }

    QString admin;
    QString jperez;
};

} // namespace

TEST_F(PrintDialogTest, ListsWorkingOrSentDeclarationsOfTheUsersTaxpayers) {
    // The installing user is of type "0" and sees every taxpayer.
    G().gMenuEnviadas = false;
    {
        frmImprimir dialog(frame.get());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Imprimir "));
        // By RUC (JPEREZ's "10..." first), then the newest period first.
        EXPECT_EQ(rows(dialog), (QStringList{jperez + QStringLiteral(" 01/2020 "),
                                             admin + QStringLiteral(" 10/2019 "),
                                             admin + QStringLiteral(" 11/2008 3")}));
    }
    G().gMenuEnviadas = true;
    {
        frmImprimir dialog(frame.get());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Imprimir Formularios enviados"));
        // Only copies with status 1.
        EXPECT_EQ(rows(dialog), (QStringList{jperez + QStringLiteral(" 03/2019 "),
                                             admin + QStringLiteral(" 01/2019 ")}));
    }
    // Any other user sees only his own taxpayers, also without a user row.
    for (const char* user : {"JPEREZ", "NADIE"}) {
        G().gUsuario = QString::fromLatin1(user);
        G().gMenuEnviadas = false;
        frmImprimir dialog(frame.get());
        const QStringList expected = G().gUsuario == QStringLiteral("JPEREZ")
                                         ? QStringList{jperez + QStringLiteral(" 01/2020 ")}
                                         : QStringList{};
        EXPECT_EQ(rows(dialog), expected) << user;
        EXPECT_EQ(dialog.grilla()->isEnabled(), !expected.isEmpty()) << user;
    }
}

TEST_F(PrintDialogTest, TheCurrentRowGoesToTheStatusBarAndTheGlobals) {
    G().gMenuEnviadas = false;
    frmImprimir dialog(frame.get());
    dialog.grilla()->setCurrentIndex(dialog.lista()->index(2, 0));
    const qx::BarradeEstadoKVR* barra = frame->BarradeEstadoKVR1();
    EXPECT_EQ(barra->numdoc(), admin);
    EXPECT_EQ(barra->razonsocial(), QStringLiteral("DESTILERIA SAN LORENZO S.A.C."));
    EXPECT_EQ(barra->periodo_ejercicio(), QStringLiteral("11/2008"));
    EXPECT_EQ(barra->formulario(), QStringLiteral("0937"));
    EXPECT_EQ(G().gNumRuc, admin);
    EXPECT_EQ(G().gRazonSocial, QStringLiteral("DESTILERIA SAN LORENZO S.A.C."));
    EXPECT_EQ(G().gPeriodo, QStringLiteral("200811"));
    EXPECT_EQ(G().gSemana, 3);
}

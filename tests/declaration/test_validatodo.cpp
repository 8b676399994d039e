/*
 * Checks frm937's whole-declaration validation. ValIdent and ValidaSemana cover identification: a
 * taxpayer, a valid period, a week the month has, a key not already stored and, when amending, a
 * concept. ValidaTodo runs these with the content checks in two modes. Lista shows notices, writes
 * Mens.txt and shows the inconsistencies in a FrmConsist dialog. Silencio shows and writes
 * nothing, and returns notices and inconsistencies in its Validacion. The fixture points gSysPath
 * at the test installation and offers helpers to accept a key, store week counts and close the
 * list dialog.
 */
#include "entryfixture.h"
#include "formadepago.h"
#include "formdesign.h"
#include "formutils.h"
#include "frmconsist.h"
#include "messages.h"
#include "paramcatalog.h"
#include "qtprint.h"
#include "statusbar.h"
#include "textcodec.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

using namespace qx937;

namespace {

using R = ResultadoValidacion;

class ValidaTodoTest : public EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        // After a fatal failure in the base SetUp, the rest is skipped, so nothing else runs on a
        // broken fixture.
        if (HasFatalFailure())
            return;
        G().gSysPath = inst.sysPath();
    }
    // Path of the list file that ValidaTodo writes in Lista mode and stores in gRutaArchivo; the
    // tests read it as Windows-1252 lines.
    QString mens() const { return QDir(inst.root()).filePath(QStringLiteral("Mens.txt")); }
    // A taxpayer and a period whose key is accepted.
    void accept(const char* period) {
        chooseTaxpayer();
        typePeriod(QString::fromLatin1(period));
        // ValidaSemana must accept the key here. The messages produced so far are cleared so each
        // test counts only its own.
        ASSERT_TRUE(form->ValidaSemana());
        messages.clear();
    }
    // The weeks of every month of `year` in its parameter row 973.
    static void weeks(const char* year, int perMonth) {
        QString funcion;
        for (int m = 1; m <= 12; ++m)
            qxparam::weeks::month(m).put(funcion, QString::number(perMonth));
        insert(QStringLiteral("PARAM"), QStringLiteral("Numero, Argumento, Funcion, Correl_Param"),
               {{qxparam::kWeeksPerMonth, QString::fromLatin1(year), funcion, QString()}});
    }
    // Closes the list dialog once it shows, keeping what it showed.
    void closeListWhenShown() {
        // The zero timer fires on the next turn of the event loop, which is the modal dialog's own
        // loop once ValidaTodo opens it. Accepting the dialog lets ValidaTodo return. A failed
        // ASSERT here leaves only the lambda.
        QTimer::singleShot(0, [this] {
            auto* d = qobject_cast<FrmConsist*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            shownList = d->TxtPreliminar()->toPlainText();
            d->accept();
        });
    }
    // Another tab shown without the tab change's own checks.
    void showTabQuietly(int tab) {
        // With sstab1's signals blocked the tab changes without its handling, so any return to tab
        // 0 afterwards comes from the check under test.
        const QSignalBlocker quiet(form->sstab1());
        form->sstab1()->setCurrentIndex(tab);
    }
    QString shownList;
};

// With mode "0" and a list, ValIdent collects every failure without showing any, and brings tab 0
// back. With mode "1" it shows only the first failure.
TEST_F(ValidaTodoTest, IdentificationListsEveryFailureOrShowsTheFirst) {
    typePeriod(QStringLiteral("06/1999"));
    messages.clear();
    showTabQuietly(5);
    QStringList lines;
    EXPECT_FALSE(form->ValIdent(QStringLiteral("0"), &lines));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("¡Debe seleccionar un Contribuyente!"),
                                  QStringLiteral("¡Ingrese la Razón Social!"),
                                  QStringLiteral("El Período tributario no es Válido")}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->sstab1()->currentIndex(), 0);

    EXPECT_FALSE(form->ValIdent(QStringLiteral("1")));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("¡Debe seleccionar un Contribuyente!"));
    EXPECT_EQ(messages.last().flags, qx::mb::Critical);
    EXPECT_EQ(messages.last().title, frm937::kCaption);

    // Amending without a concept ends the check in either mode.
    chooseTaxpayer();
    typePeriod(QStringLiteral("12/2008"));
    form->optRectifica(1)->click();
    lines.clear();
    EXPECT_FALSE(form->ValIdent(QStringLiteral("0"), &lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("Ingrese el concepto que rectifica")});
    form->chkConcepto(3)->click();
    lines.clear();
    EXPECT_TRUE(form->ValIdent(QStringLiteral("0"), &lines));
    EXPECT_TRUE(lines.isEmpty());
}

// Here 2008 months have four weeks. Week 5 is refused, tab 0 comes back and gPeriodo stays empty.
// Week 4 is then accepted and sets gPeriodo to "200812" and gSemana to 4.
TEST_F(ValidaTodoTest, AWeekTheMonthDoesNotHaveIsRefused) {
    weeks("2008", 4);
    chooseTaxpayer();
    typePeriod(QStringLiteral("12/2008"));
    form->optSemana(1)->click();
    QTest::keyClick(week(), '5');
    messages.clear();
    showTabQuietly(5);
    EXPECT_FALSE(form->ValidaSemana());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Este período no tiene 5 semanas"));
    EXPECT_EQ(form->sstab1()->currentIndex(), 0);
    EXPECT_TRUE(G().gPeriodo.isEmpty());

    // Backspace removes the "5", so the box holds only the "4" typed next.
    QTest::keyClick(week(), Qt::Key_Backspace);
    QTest::keyClick(week(), '4');
    EXPECT_TRUE(form->ValidaSemana());
    EXPECT_EQ(G().gPeriodo, QStringLiteral("200812"));
    EXPECT_EQ(G().gSemana, 4);
}

// The combo ignores arrow, End and letter keys, so typing picks no taxpayer; index -1 means none
// is chosen.
TEST_F(ValidaTodoTest, TheTaxpayerListTakesNoKeysAndRefusesAStoredKey) {
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->cmbRuc()->setFocus();
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_End, Qt::Key_A})
        QTest::keyClick(form->cmbRuc(), k);
    EXPECT_EQ(form->cmbRuc()->currentIndex(), -1);

    typePeriod(QStringLiteral("12/2008"));
    // A CAB row with the same key is stored before the taxpayer is chosen, so ValidaSemana finds
    // it and refuses. The status bar still shows the typed period while gPeriodo stays empty.
    insert(QStringLiteral("CAB"),
           QStringLiteral("tip_doc_d, doc_id_d, periodo, formulario, semana"),
           {{6, taxpayers.first().first, QStringLiteral("200812"), QStringLiteral("0937"), 0}});
    form->cmbRuc()->setFocus();
    // Choosing fills gNumRuc and txtRazon, sets the combo width and moves focus to the period box.
    chooseTaxpayer();
    EXPECT_EQ(G().gNumRuc, taxpayers.first().first);
    EXPECT_EQ(form->texto(QStringLiteral("txtRazon"))->text(), taxpayers.first().second);
    EXPECT_EQ(form->cmbRuc()->width(), disenio::px(1340));
    EXPECT_EQ(QApplication::focusWidget(), form->mkeperiodo());

    messages.clear();
    EXPECT_FALSE(form->ValidaSemana());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("¡El formulario que desea")));
    EXPECT_TRUE(G().gPeriodo.isEmpty());
    EXPECT_EQ(BarraPrincipal()->periodo_ejercicio(), QStringLiteral("12/2008"));
}

TEST_F(ValidaTodoTest, AConsistentDeclarationLeavesAnEmptyList) {
    // A declaration with a taxpayer, an accepted period, box 641 and a cash payment passes.
    // Silencio returns Consistente with no message and no file. Lista shows one message and writes
    // an empty Mens.txt.
    accept("12/2008");
    form->modelo().setText(641, QStringLiteral("100"));
    form->FormaDePagoKVR1()->setFormapago(QStringLiteral("E"));

    const Validacion silent = form->ValidaTodo(ModoValidacion::Silencio);
    EXPECT_EQ(silent.resultado, R::Consistente);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(QFile::exists(mens()));

    const Validacion v = form->ValidaTodo(ModoValidacion::Lista);
    EXPECT_EQ(v.resultado, R::Consistente);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("La información de la declaración no presenta inconsistencias."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Mensaje"));
    EXPECT_EQ(messages.last().flags, qx::mb::Exclamation);
    EXPECT_EQ(G().gRutaArchivo, mens());
    QFile f(mens());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 0);
}

TEST_F(ValidaTodoTest, InconsistenciesGoToTheListAfterTheNotices) {
    // No taxpayer is chosen, and only boxes 505 and 336 are set. The written lines and the dialog
    // text list identification failures before content ones, and the dialog text ends with a
    // newline.
    typePeriod(QStringLiteral("12/2008"));
    form->modelo().setText(505, QStringLiteral("10"));
    form->modelo().setText(336, QStringLiteral("5"));
    messages.clear();
    closeListWhenShown();
    const Validacion v = form->ValidaTodo(ModoValidacion::Lista);
    EXPECT_EQ(v.resultado, R::Inconsistente);
    const QStringList expected{
        QStringLiteral("¡Debe seleccionar un Contribuyente!"),
        QStringLiteral("¡Ingrese la Razón Social!"),
        QStringLiteral("Debe ingresar por lo menos un valor en el apéndice III o en el apéndice "
                       "IV especifico o en el apéndice IV al valor  o en el apéndice IV precio "
                       "de venta al publico o en juegos de azar o apuestas"),
        QStringLiteral("Ingrese la Forma de pago")};
    EXPECT_EQ(qx::readCp1252Lines(mens()).value_or(QStringList()), expected);
    EXPECT_EQ(shownList, expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // The notice came first, with the information icon.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("La VELUN le podrá notificar una Orden de Pago por la diferencia de "
                             "Apéndice IV - Tasa 10% en su buzón VIRTA.\n"));
    EXPECT_EQ(messages.last().flags, qx::mb::Information);

    // Silent: the notice is handed back, not shown; the list is not written.
    messages.clear();
    QFile::remove(mens());
    // In Silencio the result carries one notice and, of the four listed lines, only the appendix
    // one.
    const Validacion s = form->ValidaTodo(ModoValidacion::Silencio);
    EXPECT_EQ(s.resultado, R::Inconsistente);
    EXPECT_EQ(s.avisos.size(), 1);
    EXPECT_EQ(s.inconsistencias, QStringList{expected[2]});
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(QFile::exists(mens()));
}

TEST_F(ValidaTodoTest, AListThatCannotBeWrittenCannotValidate) {
    accept("12/2008");
    G().gSysPath = inst.sysPath() + QStringLiteral("no/such/folder/");
    // A list file that cannot be created makes the result NoValidada, with a message naming the
    // file.
    const Validacion v = form->ValidaTodo(ModoValidacion::Lista);
    EXPECT_EQ(v.resultado, R::NoValidada);
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.last().text.startsWith(
        QStringLiteral("No se pudo escribir el archivo de inconsistencias ")));

    // A query that fails is shown, and the declaration is not judged.
    G().gSysPath = inst.sysPath();
    // Dropping tmpapendices makes a query fail. Lista shows one "Error Número" message, and
    // Silencio also returns NoValidada.
    ASSERT_TRUE(G().gBase->exec(QStringLiteral("DROP TABLE tmpapendices")));
    messages.clear();
    EXPECT_EQ(form->ValidaTodo(ModoValidacion::Lista).resultado, R::NoValidada);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Error Número : ")));
    EXPECT_EQ(form->ValidaTodo(ModoValidacion::Silencio).resultado, R::NoValidada);
}

// The cigarette concept is named as the period entry left it, in a declaration typed and in
// one stored: the period box's handling in the middle of the load has the last word.
TEST_F(ValidaTodoTest, TheCigaretteNameFollowsThePeriod) {
    for (const bool guardada : {false, true}) {
        // Each period runs once typed and once stored. The total and pay boxes move at 201001
        // along with the concept's name. "09/2019" keeps the "Lit B Cigarros" name, which the
        // period tests see change at 10/2019.
        for (const auto& [period, total, pay, name] :
             {std::tuple{"12/2009", "523", "342", "Apéndice IV - Cigarros"},
              {"05/2010", "369", "370", "Apéndice IV - Lit B Cigarros"},
              {"09/2019", "369", "370", "Apéndice IV - Lit B Cigarros"}}) {
            SCOPED_TRACE(std::string(period) + (guardada ? " stored" : " typed"));
            const QString periodo = QString::fromLatin1(period);
            // MM/YYYY to YYYYMM: "12/2009" gives "200912".
            const QString clave = periodo.right(4) + periodo.left(2);
            // The old form goes first, so the new one loads the rows or mode set just below.
            form.reset();
            if (guardada) {
                // Stored: a header row, plus box rows for 871 (not amending), the total box (5)
                // and the pay box (6), all read by Form_Load.
                insert(QStringLiteral("CAB"), columnasClave(false) + QStringLiteral("estado"),
                       {abre(clave, false) + QVariantList{0}});
                casillas(false, abre(clave, false),
                         {{"871", QStringLiteral("0")},
                          {total, QStringLiteral("5")},
                          {pay, QStringLiteral("6")}});
            } else {
                // Typed: the form opens in ModoNuevo, and the key and both amounts are entered
                // after the load.
                G().gModo = ModoNuevo;
            }
            form = std::make_unique<frm937>(frame.get());
            ASSERT_TRUE(form->Form_Load());
            if (!guardada) {
                accept(period);
                // QByteArray::toInt turns the box text, for example "523", into the box number.
                form->modelo().setText(QByteArray(total).toInt(), QStringLiteral("5"));
                form->modelo().setText(QByteArray(pay).toInt(), QStringLiteral("6"));
            }
            // Paying 6 against a total of 5 yields this single inconsistency, which names the
            // concept as the period entry left it.
            EXPECT_EQ(form->ValidaTodo(ModoValidacion::Silencio).inconsistencias,
                      QStringList{QStringLiteral("El importe a pagar por el ") +
                                  QString::fromUtf8(name) + QStringLiteral(" tiene un exceso")});
        }
    }
}

} // namespace

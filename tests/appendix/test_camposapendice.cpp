/*
 * Tests the shared appendix line fields (CamposApendice) with real focus and key events inside a
 * small host dialog. Anfitrion passes the fields an EnlaceCampos whose callbacks read and write
 * its own plain members, so each case can set the heading, range and typed-heading flags directly
 * and record every callback. The table test focuses one field, types a key script, and checks five
 * things: the text while focused, the focused control, the text once focus returns to the list,
 * whether a change was marked, and that the clipboard still holds "777". The other two tests check
 * the focus rule for a typed heading and which tax calculation each field change runs in each
 * dialog kind.
 */
#include "camposapendice.h"
#include "nopastelineedit.h"
#include "programstate.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace qx937;

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

// A dialog that holds the fields as both line dialogs do, answering their questions from
// plain members and recording what they ask it to run.
class Anfitrion : public QDialog {
public:
    // The callbacks capture this and read the members only when called, so a test can change
    // partida, rango or manual after construction and the fields see the new values.
    explicit Anfitrion(DialogoLinea tipo) {
        lista = new QComboBox(this);
        // The object names set here are what foco() returns, so the expected focus strings in the
        // tables are these names.
        lista->setObjectName(s("cmbAran"));
        lista->addItem(s("x"));
        aceptar = new QPushButton(s("&Aceptar"), this);
        aceptar->setObjectName(s("cmdApendice_0"));
        salir = new QPushButton(s("&Salir"), this);
        salir->setObjectName(s("cmdApendice_1"));
        EnlaceCampos e;
        e.partida = [this] { return partida; };
        e.rango = [this] { return rango; };
        e.partidaManual = [this] { return manual; };
        e.marcaCambios = [this] { ++cambios; };
        // Every change is recorded as "cambio " plus the new text, whichever Campo changed; the
        // later test expects this entry before any calculation.
        e.cambio = [this](Campo, const QString& t) { anota(s("cambio ") + t); };
        e.CalTributo = [this] { anota(s("CalTributo")); };
        e.CalTributoPreVen = [this] { anota(s("CalTributoPreVen")); };
        e.vaciaTributo = [this] { anota(s("vacia")); };
        campos = new CamposApendice(this, tipo, e);
        auto* v = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 lista, campos->txtPartida, campos->txtApoUni, campos->txtAfecta, aceptar, salir,
                 campos->txtFactor, campos->txtPreVen, campos->lblTributo})
            v->addWidget(w);
        // These fields are shown explicitly because a hidden widget cannot take focus, and the
        // focus checks need them focusable.
        campos->txtPartida->show();
        campos->txtPreVen->show();
        campos->txtFactor->show();
        // Anchors the fields' tab chain on the list and the two buttons; Enter from the price is
        // expected to reach cmbAran, and Enter from the quantity cmdApendice_0.
        campos->ordenTab(lista, aceptar, salir);
    }
    // Entries are recorded only while registra is true, so filling the fields before a case starts
    // leaves the record empty.
    void anota(const QString& t) {
        if (registra)
            llamadas.append(t);
    }

    QComboBox* lista;
    QPushButton* aceptar;
    QPushButton* salir;
    CamposApendice* campos;
    QString partida;
    bool rango = false;
    bool manual = false;
    // Counts marcaCambios calls; the table resets it per case and compares "greater than zero"
    // with the case's marca.
    int cambios = 0;
    bool registra = false;
    QStringList llamadas;
};

// Runs several event-loop passes so that focus changes and handlers queued by a key or setFocus
// finish before the next key or check.
void asienta() {
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

class CamposTest : public ::testing::Test {
protected:
    // Keyboard focus only arrives in an active window, so setup activates the host and fails the
    // test if it never becomes active.
    void SetUp() override {
        resetProgramState();
        host = std::make_unique<Anfitrion>(DialogoLinea::Apendice);
        host->show();
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }
    void TearDown() override {
        host.reset();
        resetProgramState();
    }
    // Maps a Campo to its widget; Factor breaks out of the switch and so returns txtFactor, like
    // any value not listed.
    qx::NoPasteLineEdit* campo(Campo c) const {
        CamposApendice* k = host->campos;
        switch (c) {
        case Campo::Afecta:
            return k->txtAfecta;
        case Campo::ApoUni:
            return k->txtApoUni;
        case Campo::Partida:
            return k->txtPartida;
        case Campo::PreVen:
            return k->txtPreVen;
        case Campo::Factor:
            break;
        }
        return k->txtFactor;
    }
    static void enfoca(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        asienta();
    }
    // Keys as a person types them: "\r" Enter, "<" Backspace, "^" Ctrl+V, "~" Shift+Insert.
    static void teclea(QWidget* w, const char* teclas) {
        // Every key is sent to w even after Enter has moved focus elsewhere, and events settle
        // after each key so focus-dependent handling runs in order.
        for (const char* c = teclas; *c; ++c) {
            switch (*c) {
            case '\r':
                QTest::keyClick(w, Qt::Key_Return);
                break;
            case '<':
                QTest::keyClick(w, Qt::Key_Backspace);
                break;
            case '^':
                QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
                break;
            case '~':
                QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
                break;
            default:
                QTest::keyClicks(w, QString(QLatin1Char(*c)));
            }
            asienta();
        }
    }
    // Gives an empty name when no widget has focus, so such a case fails against every expected
    // name.
    static QString foco() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    std::unique_ptr<Anfitrion> host;
};

TEST_F(CamposTest, KeysLimitsEnterPasteAndTheEditingCycle) {
    struct Caso {
        const char* nombre;
        Campo campo;
        const char* partida; // the chosen heading
        bool rango;
        bool manual;
        const char* antes;    // shown before the focus comes
        const char* teclas;   // typed once it has come
        const char* editado;  // while the field still has the focus
        const char* foco;     // the control that has the focus then
        const char* mostrado; // once the focus has left for the list
        bool marca;           // Salir would ask
    };
    // The cases expect a point to be accepted in the quantity under decimal but dropped under
    // entera and under no heading.
    const char* decimal = "270111000000";
    const char* entera = "220300000000";
    const Caso casos[] = {
        {"commas go on entry, back on leaving", Campo::Afecta, entera, false, false, "1,234,567",
         "", "1234567", "txtAfecta", "1,234,567", false},
        {"whole quantity: no point, no letter", Campo::Afecta, entera, false, false, "", "12.5a",
         "125", "txtAfecta", "125", true},
        {"no heading chosen: no point", Campo::Afecta, "", false, false, "", "7.5", "75",
         "txtAfecta", "75", true},
        {"decimal heading: one point", Campo::Afecta, decimal, false, false, "", "1234.5.",
         "1234.5", "txtAfecta", "1,234.50", true},
        {"typed over the selection, 12 at most", Campo::Afecta, entera, false, false, "9,999",
         "1234567890123", "123456789012", "txtAfecta", "123,456,789,012", true},
        {"Enter moves on", Campo::Afecta, entera, false, false, "", "15\r", "15", "cmdApendice_0",
         "15", true},
        {"nothing pasted", Campo::Afecta, entera, false, false, "", "1^~2", "12", "txtAfecta", "12",
         true},
        {"amount not typed: passed over", Campo::ApoUni, entera, false, false, "0.25", "", "0.25",
         "txtAfecta", "0.25", false},
        {"ranged amount: one point, 7 at most", Campo::ApoUni, entera, true, false, "",
         "1.5.5x6789", "1.55678", "txtApoUni", "1.55678", false},
        {"ranged amount left as typed", Campo::ApoUni, entera, true, false, "", "12.34", "12.34",
         "txtApoUni", "12.34", false},
        {"typed heading's rate: one decimal", Campo::ApoUni, entera, false, true, "", "12.34",
         "12.34", "txtApoUni", "12.3", false},
        {"Enter moves on from the amount", Campo::ApoUni, entera, true, false, "", "3\r", "3",
         "txtAfecta", "3", false},
        {"nothing pasted in the amount", Campo::ApoUni, entera, true, false, "", "~^", "",
         "txtApoUni", "", false},
        {"price: plain, then shown", Campo::PreVen, entera, false, false, "1,234.5", "", "1234.5",
         "txtPreVen", "1,234.50", false},
        {"twelve whole digits: only a point follows", Campo::PreVen, entera, false, false, "",
         "1234567890123.456", "123456789012.45", "txtPreVen", "123,456,789,012.45", false},
        {"twelve digits selected: a digit cannot replace them", Campo::PreVen, entera, false, false,
         "123,456,789,012", "9", "123456789012", "txtPreVen", "123,456,789,012.00", false},
        {"deleted first, then typed", Campo::PreVen, entera, false, false, "123,456,789,012", "<9",
         "9", "txtPreVen", "9.00", false},
        {"price: one point", Campo::PreVen, entera, false, false, "", "5.2.5", "5.25", "txtPreVen",
         "5.25", false},
        {"Enter moves on from the price", Campo::PreVen, entera, false, false, "", "8\r", "8.00",
         "cmbAran", "8.00", false},
        {"twelve whole digits: Enter still moves on", Campo::PreVen, entera, false, false, "",
         "123456789012\r", "123,456,789,012.00", "cmbAran", "123,456,789,012.00", false},
        {"typed heading: digits only", Campo::Partida, "", false, true, "", "2203.00a00",
         "22030000", "txtPartida", "22030000", false},
        {"typed heading: Enter goes to its amount", Campo::Partida, "", false, true, "", "22\r",
         "22", "txtApoUni", "22", false},
    };
    // Each case starts with focus on the list, so the field under test gets a real focus-in;
    // clearing cambios keeps earlier cases from marking this one.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        host->lista->setFocus();
        asienta();
        host->partida = s(c.partida);
        host->rango = c.rango;
        host->manual = c.manual;
        host->cambios = 0;
        // txtApoUni is blocked unless the line is ranged or its heading typed; in "amount not
        // typed: passed over" focus is then expected to land on txtAfecta instead.
        CamposApendice::bloquea(host->campos->txtApoUni, !(c.rango || c.manual));
        // A typed heading takes at most 10 characters and a chosen one 12, matching the manual
        // checks elsewhere.
        host->campos->txtPartida->setTypingLimit(c.manual ? 10 : 12);
        qx::NoPasteLineEdit* t = campo(c.campo);
        // The text is set before focus comes, so focus-in handling sees it; "1,234,567" loses its
        // commas on entry and gets them back on leaving.
        t->setText(s(c.antes));
        // A paste would insert "777", so any paste shows up in the edited text; the clipboard is
        // expected to be unchanged at the end.
        QApplication::clipboard()->setText(s("777"));
        enfoca(t);
        // Tab focus selects the whole text, so in "typed over the selection" the 13 typed digits
        // replace "9,999" and stop at 12: 123456789012, shown 123,456,789,012.
        teclea(t, c.teclas);
        EXPECT_EQ(t->text().toStdString(), c.editado);
        EXPECT_EQ(foco().toStdString(), c.foco);
        // Leaving with a tab reason triggers display formatting: "1234.5" typed under the decimal
        // heading becomes "1,234.50".
        host->lista->setFocus(Qt::TabFocusReason);
        asienta();
        EXPECT_EQ(t->text().toStdString(), c.mostrado);
        EXPECT_EQ(host->cambios > 0, c.marca);
        // The clipboard is never touched, for this program or any other.
        EXPECT_EQ(QApplication::clipboard()->text(), s("777"));
    }
}

// With a typed heading and the amount unblocked, a mouse move from the heading to Aceptar is
// expected to end on txtApoUni.
TEST_F(CamposTest, TheTypedHeadingIsAlwaysFollowedByItsAmount) {
    host->manual = true;
    CamposApendice::bloquea(host->campos->txtApoUni, false);
    enfoca(host->campos->txtPartida);
    host->aceptar->setFocus(Qt::MouseFocusReason);
    asienta();
    EXPECT_EQ(foco(), s("txtApoUni"));
}

TEST_F(CamposTest, TheTaxFollowsItsOperandsAsEachDialogSays) {
    struct Caso {
        DialogoLinea dialogo;
        Campo campo;
        const char* afecta;
        const char* apoUni;
        const char* preVen;
        const char* factor;
        const char* llamada; // what the change of `campo` runs, after the dialog took its text
    };
    using D = DialogoLinea;
    // For example, an Apendice quantity of "1,501" with an amount of "0.25" runs CalTributo, while
    // an empty quantity or an empty amount runs vacia instead.
    const Caso casos[] = {
        {D::Apendice, Campo::Afecta, "1,501", "0.25", "", "", "CalTributo"},
        {D::Apendice, Campo::Afecta, "", "0.25", "", "", "vacia"},
        {D::Apendice, Campo::Afecta, "12", "", "", "", "vacia"},
        {D::Apendice, Campo::ApoUni, "1,501", "0.25", "", "", "CalTributo"},
        {D::Apendice, Campo::ApoUni, "1,501", "", "", "", ""},
        {D::Apendice, Campo::PreVen, "", "17.0", "1,234.50", "0.847", "CalTributoPreVen"},
        {D::Apendice, Campo::PreVen, "", "17.0", "", "0.847", ""},
        {D::Apendice, Campo::Factor, "", "17.0", "1,234.50", "0.847", ""},
        {D::Apendice, Campo::Partida, "1", "1", "", "", ""},
        {D::Apendice2019, Campo::Afecta, "", "0.25", "", "", "vacia"},
        {D::Apendice2019, Campo::PreVen, "", "", "1,000", "17.0", "CalTributoPreVen"},
        {D::Apendice2019, Campo::PreVen, "", "", "", "17.0", "vacia"},
        {D::Apendice2019, Campo::Factor, "", "", "1,000", "17.0", "CalTributoPreVen"},
        {D::Apendice2019, Campo::Factor, "", "", "1,000", "", ""},
    };
    // Each case gets a fresh host of its dialog kind; recording stays off while the five fields
    // are filled, so only the final change is recorded.
    for (const Caso& c : casos) {
        Anfitrion h(c.dialogo);
        CamposApendice& k = *h.campos;
        const std::pair<Campo, QLineEdit*> campos[] = {{Campo::Afecta, k.txtAfecta},
                                                       {Campo::ApoUni, k.txtApoUni},
                                                       {Campo::PreVen, k.txtPreVen},
                                                       {Campo::Factor, k.txtFactor},
                                                       {Campo::Partida, k.txtPartida}};
        // The heading field gets "x" unless it is the field under test.
        const char* textos[] = {c.afecta, c.apoUni, c.preVen, c.factor, "x"};
        QLineEdit* t = nullptr;
        QString texto;
        for (int i = 0; i < 5; ++i) {
            const auto& [campo, w] = campos[i];
            if (campo == c.campo) {
                t = w;
                texto = s(textos[i]);
                // The target is first set to "?", so the final setText is a real change even when
                // the case's text is empty.
                w->setText(s("?"));
            } else {
                w->setText(s(textos[i]));
            }
        }
        // the change itself, as code or a person makes it
        h.registra = true;
        t->setText(texto);
        // The expected record is the change itself, then the case's calculation if it names one;
        // an empty llamada means only the change.
        QStringList esperado{s("cambio ") + texto};
        if (*c.llamada)
            esperado.append(s(c.llamada));
        EXPECT_EQ(h.llamadas.join(s("|")).toStdString(), esperado.join(s("|")).toStdString())
            << int(c.dialogo) << " " << int(c.campo);
    }
}

} // namespace

#include "../declaration/entryfixture.h"
#include "frmapendice.h"
#include "grillaapendice.h"
#include "paramcatalog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qx937;

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

// The specific kind's dialog opened by its grid's buttons, scripted while it is open.
class LineDialogTest : public EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        G().gPeriodo = s("200905");
        G().gTipPorPorApendice =
            QStringList{s(""), s("01"), s("02 03 04 05 06 07 10 13"), s("08 09 12"), s("11")};
        using namespace qxparam::tariff;
        QString argumento, funcion;
        Heading.put(argumento, s("220300000000"));
        StartDate.put(argumento, s("20050101"));
        Description.put(funcion, s("CERVEZA"));
        RateCode.put(funcion, s("08"));
        Rate.put(funcion, s("0.25"));
        BaseBox.put(funcion, s("213"));
        TaxBox.put(funcion, s("219"));
        Weekly.put(funcion, s("1"));
        insert(s("PARAM"), s("Numero, Argumento, Funcion, Correl_Param"),
               {{s("894"), argumento, funcion, s("")}});
        form->setAbreVentana([this](const QString& nombre, QWidget*) {
            ASSERT_EQ(nombre, s("frmApendice"));
            frmApendice d(form.get());
            script(d);
        });
    }
    int lines() const { return G().gBase->scalar(s("SELECT count(*) FROM tmpapendices")).toInt(); }
    std::function<void(frmApendice&)> script;
};

TEST_F(LineDialogTest, NewPickQuantityAceptarThenModifyTheSameRow) {
    QString tras;
    script = [&](frmApendice& d) {
        EXPECT_EQ(d.windowTitle(), s("Apéndice IV Especifico"));
        ASSERT_EQ(d.cmbAran->count(), 1);
        EXPECT_EQ(d.cmbAran->itemText(0).right(8), s("20050101"));
        d.cmbAran->setCurrentIndex(0);
        EXPECT_EQ(d.txtApoUni->text(), s("0.25"));
        QTest::keyClicks(d.txtAfecta, s("1501"));
        EXPECT_EQ(d.lblTributo->text(), s("375.25"));
        d.aceptar->click();
        // Open and cleared for the next line.
        EXPECT_EQ(d.result(), 0);
        tras = d.txtAfecta->text() + s("|") + QString::number(d.cmbAran->currentIndex()) + s("|") +
               d.lblTributo->text();
    };
    form->boton(s("cmdApendice4e"), 0)->click();
    EXPECT_EQ(tras, s("|-1|"));
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(form->grilla(s("grdApendice4e"))->registros(), 1);
    EXPECT_EQ(form->etiqueta(s("lblApen4e"))->text(), s("1 Registros"));
    EXPECT_EQ(form->modelo().text(213), s("1501"));
    EXPECT_EQ(form->modelo().text(219), s("375"));

    script = [&](frmApendice& d) {
        EXPECT_FALSE(d.cmbAran->isEnabled());
        EXPECT_EQ(d.txtAfecta->text(), s("1501"));
        d.txtAfecta->clear();
        QTest::keyClicks(d.txtAfecta, s("2000"));
        d.aceptar->click();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    };
    form->grilla(s("grdApendice4e"))->ponFilaActual(0);
    form->boton(s("cmdApendice4e"), 1)->click();
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(G().gBase->scalar(s("SELECT mto_ctd_afecta FROM tmpapendices")).toString(),
              s("2000"));
    EXPECT_EQ(form->modelo().text(213), s("2000"));
}

} // namespace

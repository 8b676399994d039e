#pragma once

#include "formfixture.h"
#include "frm937.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

// A new declaration's form, loaded as the menu opens it, with a component that records the
// period checks it is asked for.
class EntryFixture : public FormFixture {
protected:
    class RecordingComponent : public qx::UtilitariosKVR {
    public:
        QStringList checks; // "period|lower bound"
        bool PeriodoEnRango(const QString& period, const QString& lowerBound,
                            const QDate& today) override {
            checks.append(period + QLatin1Char('|') + lowerBound);
            return UtilitariosKVR::PeriodoEnRango(period, lowerBound, today);
        }
    };

    void SetUp() override {
        FormFixture::SetUp();
        auto c = std::make_unique<RecordingComponent>();
        component = c.get();
        qx937::G().gUtilitarios = std::move(c);
        qx937::G().gModo = qx937::ModoNuevo;
        form = std::make_unique<qx937::frm937>(frame.get());
        ASSERT_TRUE(form->Form_Load());
    }
    void TearDown() override {
        form.reset();
        FormFixture::TearDown();
    }

    // Types into the period box key by key, from an empty box.
    void typePeriod(const QString& text) {
        form->mkeperiodo()->clear();
        QTest::keyClicks(form->mkeperiodo(), text);
    }
    QLineEdit* week() const { return form->texto(QStringLiteral("txtSemana")); }
    // The focus leaves a box for another control of the form.
    static void leave(QWidget* w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
        QCoreApplication::processEvents();
    }
    // The user picks a tab.
    void showTab(int tab) { form->sstab1()->setCurrentIndex(tab); }
    // The user picks the first taxpayer of the list.
    void chooseTaxpayer() { form->cmbRuc()->setCurrentIndex(0); }

    RecordingComponent* component = nullptr;
    std::unique_ptr<qx937::frm937> form;
};

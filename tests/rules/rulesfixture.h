#pragma once

#include "declarationmodel.h"
#include "dispatch.h"
#include "programstate.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

// A declaration model with the box rules installed, its own loading flag, a payment control
// of plain text and a log of what the user was told. Gaming rates as the parameter rows
// give them.
class ConReglas : public ::testing::Test {
protected:
    ConReglas() {
        qx937::resetProgramState();
        qx937::G().gTasaLoterias = QStringLiteral("0.1");
        qx937::G().gTasaHipicos = QStringLiteral("0.02");
        qx937::instalaRecalculo(
            m, {{[this] { return importe; }, [this](const QString& v) { importe = v; }},
                [this](const QString& t) { avisos.append(t); }});
    }
    ~ConReglas() override { qx937::resetProgramState(); }

    // Types the texts into the boxes, in order.
    void teclea(std::initializer_list<std::pair<int, const char*>> valores) {
        for (const auto& [casilla, texto] : valores)
            m.setText(casilla, QString::fromUtf8(texto));
    }
    // Every box emptied, nothing recomputed.
    void vaciaTodo() {
        cargando = true;
        for (int n : m.casillas())
            m.setText(n, QString());
        cargando = false;
    }
    std::string t(int casilla) const { return m.text(casilla).toStdString(); }
    // Every box's text.
    std::map<int, QString> textos() const {
        std::map<int, QString> r;
        for (int n : m.casillas())
            r[n] = m.text(n);
        return r;
    }
    bool cerrada(int casilla) const {
        const qx937::EstadoCasilla* e = m.estado(casilla);
        return e->texto.isEmpty() && !e->habilitada && e->bloqueada &&
               e->fondo == qx937::FondoCasilla::Boton;
    }

    bool cargando = false;
    qx937::DeclarationModel m{[this] { return cargando; }};
    QString importe;
    QStringList avisos;
};

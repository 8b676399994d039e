#pragma once

// Recording windows in place of the windows that the window factory builds, so that a test
// sees which window a command opened and the program state it found.

#include "programstate.h"
#include "windowfactory.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace qxtest {

// The program state a window found when it opened.
struct Abierta {
    QString ventana;
    short gModo = 0;
    bool gEnviada = false;
    bool gMenuEnviadas = false;
    bool gRecuperar = false;
    bool gCambioOrden = false;
    QString gNumRuc, gRazonSocial, gPeriodo, gCorrel, gNroOrden, gNroControl;
    short gSemana = -1;
    bool padreHabilitado = true;
    bool modal = false;     // shown modally
    bool habilitada = true; // taking input
};

// Puts recording windows in place of the named ones. A window named in `reales` is built by
// its own builder; `mientras` runs while a window is open, then the window closes.
class VentanasGrabadas {
public:
    using Accion = std::function<void(QDialog*)>;
    explicit VentanasGrabadas(const QStringList& nombres, const QStringList& reales = {},
                              Accion mientras = {})
        : nombres_(nombres) {
        qx937::WindowFactory& f = qx937::WindowFactory::instance();
        for (const QString& nombre : nombres_) {
            const qx937::WindowFactory::Builder propio = f.setBuilder(nombre, {});
            viejos_.append(propio);
            const bool real = reales.contains(nombre);
            f.setBuilder(nombre, [this, nombre, propio, real, mientras](QWidget* parent) {
                QDialog* d = real && propio ? propio(parent) : new QDialog(parent);
                QTimer::singleShot(0, d, [this, nombre, d, parent, mientras] {
                    const qx937::ProgramState& g = qx937::G();
                    abiertas.append({nombre, g.gModo, g.gEnviada, g.gMenuEnviadas, g.gRecuperar,
                                     g.gCambioOrden, g.gNumRuc, g.gRazonSocial, g.gPeriodo,
                                     g.gCorrel, g.gNroOrden, g.gNroControl, g.gSemana,
                                     parent ? parent->isEnabled() : true,
                                     d->isVisible() && d->isModal(), d->isEnabled()});
                    if (mientras)
                        mientras(d);
                    d->reject();
                });
                return d;
            });
        }
    }
    ~VentanasGrabadas() {
        for (qsizetype i = 0; i < nombres_.size(); ++i)
            qx937::WindowFactory::instance().setBuilder(nombres_[i], viejos_[i]);
    }
    VentanasGrabadas(const VentanasGrabadas&) = delete;
    VentanasGrabadas& operator=(const VentanasGrabadas&) = delete;

    QList<Abierta> abiertas;

private:
    QStringList nombres_;
    QList<qx937::WindowFactory::Builder> viejos_;
};

} // namespace qxtest

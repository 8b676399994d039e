#pragma once

#include "instancelock.h"
#include "mdifrm.h"

#include <functional>
#include <memory>

namespace qx937 {

// What a started program keeps for its whole run.
struct Arranque {
    std::unique_ptr<qx::InstanceLock> instancia; // held while the program runs
    std::unique_ptr<MDIFrm> principal;
};

// Messages of the start-up checks.
inline const QString kTextoSinAnfitrion =
    QStringLiteral("Debe ejecutar este módulo desde el Trevanel del KVR");
inline const QString kTituloSinAnfitrion = QStringLiteral("Error al ejecutar el módulo");
inline const QString kTextoOtraInstancia =
    QStringLiteral("La Aplicación ya se encuentra en ejecución");
inline const QString kTituloOtraInstancia = QStringLiteral("Declaración Quorvane");

// Name of the program's single-instance lock.
inline const QString kNombreInstancia = QStringLiteral("QX937");

// The program's start: the component's gate (a silent end when it refuses), the host's
// main window, no earlier instance, then the main window, shown and loaded. Ends the
// process when a check fails. `abreVentanas` runs once the gate has let the program in,
// before the first message can be shown, so that the window system is opened only then.
Arranque Main(const std::function<void()>& abreVentanas = {});

} // namespace qx937

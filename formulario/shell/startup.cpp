/*
 * Runs the start-up checks in order and ends the process at the first that fails. The cWindows
 * object lives only while Main runs. Arranque carries the instance lock and the main window out to
 * the caller, which keeps them for the run.
 */
#include "startup.h"

#include "cwindows.h"
#include "messages.h"
#include "programstate.h"
#include "utilitarios.h"

namespace qx937 {

Arranque Main(const std::function<void()>& abreVentanas) {
    cWindows ventanas;
    G().gUtilitarios = std::make_unique<qx::UtilitariosKVR>();
    if (!G().gUtilitarios->PermiteOperar())
        qx::EndProcess(0);
    if (abreVentanas)
        abreVentanas();
    if (!ventanas.CorreApp(kVentanaAnfitrion)) {
        qx::MsgBox(kTextoSinAnfitrion, qx::mb::Critical | qx::mb::OKOnly, kTituloSinAnfitrion);
        qx::EndProcess(1);
    }
    Arranque arranque;
    // The lock stays held only as long as the returned Arranque keeps it; dropping it would let a
    // second instance pass this check.
    arranque.instancia = std::make_unique<qx::InstanceLock>(kNombreInstancia);
    if (!arranque.instancia->tryLock()) {
        qx::MsgBox(kTextoOtraInstancia, qx::mb::Information | qx::mb::OKOnly, kTituloOtraInstancia);
        qx::EndProcess(1);
    }
    arranque.principal = std::make_unique<MDIFrm>();
    arranque.principal->Load();
    return arranque;
}

} // namespace qx937

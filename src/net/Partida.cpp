#include "main/Zafrena.h"

// TODO(owner of this subsystem): not built yet; each handler does nothing until then.
void Zafrena::mnuNJuego_Click() {}
void Zafrena::mnuAJugada_Click() {}
void Zafrena::mnuRehacer_Click() {}
void Zafrena::mnuRecargar_Click() {}
void Zafrena::mnuDesconectar_Click() {}
void Zafrena::mnuSalir_Click() {}
void Zafrena::Form_Unload(int&) {}
void Zafrena::Timer_Timer() {}

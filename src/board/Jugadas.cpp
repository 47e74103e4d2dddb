#include "main/Zafrena.h"

// TODO(owner of this subsystem): not built yet; each handler does nothing until then.
void Zafrena::Trans_Click() {}
void Zafrena::Poner_Ficha() {}
void Zafrena::Poner_Ficha_Contrario() {}
void Zafrena::Deshacer_Contrario() {}
void Zafrena::Deshacer_Propia() {}
void Zafrena::Comprobar_Cuatro() {}
void Zafrena::Comprobar_Empate() {}
void Zafrena::Partida_Ganada() {}
void Zafrena::Reiniciar_Partida() {}

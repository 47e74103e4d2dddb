#include "main/Zafrena.h"

// TODO(owner of this subsystem): the game set-up steps; empty until then.
void Zafrena::Preparacion_Recibir() {}
void Zafrena::Preparacion_Comprobar() {}
void Zafrena::Form_Activate_Preparacion() {}

#include "main/Zafrena.h"

// TODO(owner of this subsystem): not built yet; each handler does nothing until then.
void Zafrena::Chat_KeyPress(int&) {}
void Zafrena::Chat_Click() {}
void Zafrena::NChat_KeyPress(int&) {}
void Zafrena::NChat_Click() {}
void Zafrena::LChat_Click() {}
void Zafrena::BChat_Click() {}
void Zafrena::TSendas_Timer() {}
void Zafrena::mnuGuardar_Click() {}
void Zafrena::Guardar_Chat() {}

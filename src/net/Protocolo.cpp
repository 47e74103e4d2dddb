#include "main/Zafrena.h"

// TODO(owner of this subsystem): not built yet; each handler does nothing until then.
void Zafrena::Enviar() {}
void Zafrena::Servidor_DataArrival(long) {}
void Zafrena::Cliente_DataArrival(long) {}
void Zafrena::Procesar_Mensaje() {}
void Zafrena::mnuEhost_Click() {}
void Zafrena::mnuChost_Click() {}
void Zafrena::Servidor_ConnectionRequest(long) {}
void Zafrena::Cliente_Connect() {}
void Zafrena::Servidor_Close() {}
void Zafrena::Cliente_Close() {}
void Zafrena::Servidor_Error(int, const QString&) {}
void Zafrena::Cliente_Error(int, const QString&) {}
void Zafrena::mnuIP_Click() {}
void Zafrena::Form_Activate() {}

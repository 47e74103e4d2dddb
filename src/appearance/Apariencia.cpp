#include "main/Zafrena.h"

// TODO(owner of this subsystem): not built yet; each handler does nothing until then.
void Zafrena::Cargar_Apariencia(int) {}
void Zafrena::Apariencia_Defecto() {}
void Zafrena::mnuSDefecto_Click(int) {}
void Zafrena::mnuSCargar_Click(int) {}
void Zafrena::Elegir_Directorio(const QString&) {}
void Zafrena::Sonido_Conexion() {}
void Zafrena::Sonido_Poner() {}
void Zafrena::Sonido_Desconectado() {}
void Zafrena::mnuSonido_Click() {}
void Zafrena::mnuTayuda_Click() {}
void Zafrena::mnuAcerca_Click() {}

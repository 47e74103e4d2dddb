#include "main/Zafrena.h"

// TODO(owner of this subsystem): not built yet; each handler does nothing until then.
void Zafrena::Ranking_Ganar() {}
void Zafrena::Ranking_Perder() {}
void Zafrena::Ranking_Empate() {}
void Zafrena::Ranking_Contrario_0() {}
void Zafrena::mnuRanking_Click() {}
void Zafrena::Cargar_Nick() {}
void Zafrena::Cargar_Ranking() {}
void Zafrena::Cargar_Configuracion() {}
void Zafrena::Guardar_Ranking() {}
void Zafrena::Guardar_Configuracion() {}
void Zafrena::Crear_Ficheros() {}

#pragma once

#include <QString>

namespace plataforma {

// Where the player's stored files ("Ranking.dat", "Nick.dat", "zafrena.cfg") live. A program
// folder the player may write keeps them beside the program, as a copied folder always did. An
// installed copy's folder belongs to the system: its files go to the player's data folder, which
// is made and given the shipped copies of the files it lacks. Should that folder be out of
// reach, the program folder is the answer, and the saves say that the disk refuses them.
QString storedFilesFolder(const QString& programFolder);

// $XDG_DATA_HOME/zafrena, by default ~/.local/share/zafrena.
QString playerDataFolder();

// Makes the folder (for the player alone) when missing and copies into it, from the program
// folder, each stored file it lacks; a file already there is never touched. False when the
// folder cannot be made or written; a file that could not be copied is just missing.
bool seedStoredFiles(const QString& programFolder, const QString& folder);

}  // namespace plataforma

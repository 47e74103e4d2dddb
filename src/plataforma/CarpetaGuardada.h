// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace plataforma {

// Where the player's stored files ("Ranking.dat", "Nick.dat", "zafrena.cfg") live. A program
// folder the player may write keeps them beside the program, as a copied folder always did. An
// installed copy's folder belongs to the system, whoever runs it (root too): its files go to the
// player's data folder, which is made and given the shipped copies of the files it lacks. Should
// that folder be out of reach, the saves say that the disk refuses them; a copied folder the
// player cannot write is then the answer for the reading.
QString storedFilesFolder(const QString& programFolder);

// The folder of the files the game reads (skins, sounds, help, the shipped stored files). An
// installed game finds them where the install put them, relative to its own folder; a build or
// a copied folder keeps them beside the program.
QString dataFolder(const QString& programFolder);

// The path of a helper program (the help viewer) when `dataFolder` is an installed game's:
// the install keeps it with the programs, not with the data. Empty otherwise: it lies beside.
QString installedHelper(const QString& dataFolder, const QString& name);

// $XDG_DATA_HOME/zafrena, by default ~/.local/share/zafrena.
QString playerDataFolder();

// Where the player keeps documents (the desktop's documents folder), or the home folder when
// there is none: where the player saves a file of the game's, such as the chat log.
QString documentsFolder();

// Makes the folder (for the player alone) when missing and copies into it, from the program
// folder, each stored file it lacks; a file already there is never touched. False when the
// folder cannot be made or written; a file that could not be copied is just missing.
bool seedStoredFiles(const QString& programFolder, const QString& folder);

}  // namespace plataforma

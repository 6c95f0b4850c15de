// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The cue operation and the table of cues: which players a window's cue
// silences and which file it plays on the window's own player.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sound {

class Player;

struct Cue {
  std::string_view window;                 // whose player plays it
  std::vector<std::string_view> stopList;  // windows whose players it closes
  std::string_view file;                   // in the working directory
};

// The one cue of each window that plays any; nullptr for a window with none.
const Cue* CueOf(std::string_view window);

// Every player registers under its window's name while it exists, so the
// stop lists can reach the other windows' players.
void RegisterPlayer(std::string_view window, Player* player);
void UnregisterPlayer(std::string_view window, const Player* player);
Player* PlayerOf(std::string_view window);

// The cue operation for the window: close every player of the stop list in
// order, then close, name, open and play the window's own player. Throws
// sound::DeviceError when the file cannot be opened.
void PlayCue(std::string_view window);

// Closes every registered player (the end of the program).
void CloseAllPlayers();

// Loads and readies the sound library ahead of the first cue, which would
// otherwise wait for it (about 50 ms on a busy machine); no device opens,
// no sound server is asked.
void LoadSoundLibrary();

}  // namespace sound

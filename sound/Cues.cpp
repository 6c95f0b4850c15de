// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Cues.h"

#include <map>
#include <stdexcept>

#include "Player.h"
#include "SdlLibrary.h"

namespace sound {

namespace {

const std::vector<Cue>& Table() {
  static const std::vector<Cue> cues = {
      {"Form1", {}, "2.wav"},
      {"Zarvo", {"Form1", "Zarvo", "step1", "step3"}, "1.wav"},
      {"step1", {"step1", "Zarvo", "Form1", "step3"}, "1.wav"},
      // Step 2 silences only itself, and no other window silences it.
      {"step2", {"step2"}, "11.wav"},
      {"step3", {"step3", "Zarvo", "Form1", "step1"}, "1.wav"},
  };
  return cues;
}

std::map<std::string, Player*, std::less<>>& Players() {
  static std::map<std::string, Player*, std::less<>> players;
  return players;
}

}  // namespace

const Cue* CueOf(std::string_view window) {
  for (const Cue& cue : Table())
    if (cue.window == window) return &cue;
  return nullptr;
}

void RegisterPlayer(std::string_view window, Player* player) {
  Players()[std::string(window)] = player;
}

void UnregisterPlayer(std::string_view window, const Player* player) {
  auto it = Players().find(window);
  if (it != Players().end() && it->second == player) Players().erase(it);
}

Player* PlayerOf(std::string_view window) {
  auto it = Players().find(window);
  return it == Players().end() ? nullptr : it->second;
}

void PlayCue(std::string_view window) {
  const Cue* cue = CueOf(window);
  Player* own = PlayerOf(window);
  if (!cue || !own)
    throw std::logic_error("no cue for window " + std::string(window));
  for (std::string_view other : cue->stopList)
    if (Player* player = PlayerOf(other)) player->Close();
  own->Close();
  own->SetFileName(std::string(cue->file));
  own->Open();
  own->Play();
}

void CloseAllPlayers() {
  for (auto& [window, player] : Players()) player->Close();
}

void LoadSoundLibrary() {
  // SDL's first initialisation, of no subsystem, connects to the session
  // bus (in an X session without one, it starts one), about 20 ms that the
  // first cue would otherwise wait for.
  if (const SdlLibrary* sdl = Sdl()) sdl->InitSubSystem(0);
}

}  // namespace sound

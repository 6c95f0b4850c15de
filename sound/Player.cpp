// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Player.h"

#include "SdlBackend.h"

namespace sound {

namespace {
// Sends each player's Open to one shared backend and its Play to the device that came back. An
// installed backend wins; installing null brings back the SDL one, built at first need.
Backend* installed = nullptr;
}

Backend& CurrentBackend() {
  if (installed) return *installed;
  static SdlBackend sdl;
  return sdl;
}

Backend* InstallBackend(Backend* backend) {
  Backend* previous = installed;
  installed = backend;
  return previous;
}

std::unique_ptr<Device> Backend::OpenSamples(const std::string&,
                                             std::shared_ptr<const std::vector<std::int16_t>>,
                                             int) {
  throw DeviceError(ErrorText(static_cast<int>(OpenError::NoDevice)));
}

void Player::Close() { device_.reset(); }

void Player::Open() {
  // Without this, a failed open would leave the old device in place, still open.
  Close();
  device_ = CurrentBackend().Open(name_, fileName_);
}

void Player::Play() {
  if (!device_) throw DeviceError("No MCI device open");
  device_->Play();
}

}  // namespace sound

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A sound player: closed (no device) or open on one WAV file. The device
// comes from a backend, so tests can record the operations instead of
// sounding them.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sound {

// Raised by Open when a cue cannot be opened; what() is the text shown to
// the learner.
class DeviceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One open device playing one loaded sound.
class Device {
 public:
  virtual ~Device() = default;
  // Starts the sound from its beginning (rewinding when it has ended) and
  // returns at once. Failures are not reported.
  virtual void Play() = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens a device for the WAV file on behalf of the named player; throws
  // DeviceError on failure.
  virtual std::unique_ptr<Device> Open(const std::string& player,
                                       const std::string& fileName) = 0;
  // Opens a device for 16-bit mono samples held in memory, at rate samples
  // a second (the learner's recordings); throws DeviceError on failure. A
  // backend that plays files only has no device for them.
  virtual std::unique_ptr<Device> OpenSamples(
      const std::string& player, std::shared_ptr<const std::vector<std::int16_t>> samples,
      int rate);
};

// The backend used by every player. The default plays through SDL.
Backend& CurrentBackend();
// Replaces the backend (tests); returns the previous one. Not owning.
Backend* InstallBackend(Backend* backend);

class Player {
 public:
  explicit Player(std::string name) : name_(std::move(name)) {}
  ~Player() { Close(); }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  const std::string& Name() const { return name_; }
  bool IsOpen() const { return device_ != nullptr; }
  const std::string& FileName() const { return fileName_; }

  // Closing a closed player does nothing; closing stops the sound.
  void Close();
  void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
  // Closes first if open, then opens a device for FileName(); throws
  // DeviceError and leaves the player closed when that fails.
  void Open();
  // Throws DeviceError("No MCI device open") on a closed player.
  void Play();

 private:
  std::string name_;
  std::string fileName_;
  std::unique_ptr<Device> device_;
};

}  // namespace sound

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Windows: SAPI speaks the phrase into a memory stream, with the voice
// "Listen" speaks with, 16-bit mono at 22,050 Hz, and reports where each
// word starts. Speak waits until the phrase is made, so this runs on a
// worker thread. Where no English voice is installed (Wine's one voice
// names no language) the model is empty at once.
#include <windows.h>
#include <sapi.h>
#include <sphelper.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Model.h"
#include "SapiVoices.h"
#include "Speaker.h"

namespace voice {

namespace {

// SPDFID_WaveFormatEx: sapi.h declares it, no MinGW library defines it.
constexpr GUID kWaveFormatEx = {0xc31adbae, 0x527f, 0x4ff5, {0xa2, 0x30, 0xf6, 0x2b, 0xb6, 0x1f, 0xf7, 0x0c}};

constexpr int kRate = 22050;

// COM for this thread while it lives; a thread that already has it in
// another mode keeps it.
struct Com {
  Com() : started(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
  ~Com() {
    if (started) CoUninitialize();
  }
  bool started;
};

// What the voice wrote: the stream's format, its bytes and the word marks.
bool Speak(ISpObjectToken* token, const QString& text, SapiFormat& format, QByteArray& bytes,
           std::vector<SapiWord>& words) {
  IStream* memory = nullptr;
  ISpStream* stream = nullptr;
  ISpVoice* voice = nullptr;
  WAVEFORMATEX wanted{WAVE_FORMAT_PCM, 1, kRate, kRate * 2, 2, 16, 0};
  bool spoken = SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &memory)) &&
                SUCCEEDED(CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream,
                                           reinterpret_cast<void**>(&stream))) &&
                SUCCEEDED(stream->SetBaseStream(memory, kWaveFormatEx, &wanted)) &&
                SUCCEEDED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                           reinterpret_cast<void**>(&voice))) &&
                SUCCEEDED(voice->SetVoice(token)) && SUCCEEDED(voice->SetOutput(stream, TRUE)) &&
                SUCCEEDED(voice->SetInterest(SPFEI(SPEI_WORD_BOUNDARY), SPFEI(SPEI_WORD_BOUNDARY)));
  if (spoken) {
    const std::wstring wide = text.toStdWString();
    spoken = SUCCEEDED(voice->Speak(wide.c_str(), SPF_IS_NOT_XML, nullptr));
  }
  if (spoken) {
    SPEVENT event;
    ULONG fetched = 0;
    while (voice->GetEvents(1, &event, &fetched) == S_OK && fetched == 1) {
      if (event.eEventId == SPEI_WORD_BOUNDARY)
        words.push_back({event.ullAudioStreamOffset, static_cast<qsizetype>(event.lParam)});
      // Word boundaries carry no object or string to free; other events may.
      if (event.elParamType == SPET_LPARAM_IS_OBJECT && event.lParam)
        reinterpret_cast<IUnknown*>(event.lParam)->Release();
      else if ((event.elParamType == SPET_LPARAM_IS_POINTER || event.elParamType == SPET_LPARAM_IS_STRING) &&
               event.lParam)
        CoTaskMemFree(reinterpret_cast<void*>(event.lParam));
    }
    GUID kind;
    WAVEFORMATEX* given = nullptr;
    if (SUCCEEDED(stream->GetFormat(&kind, &given)) && given) {
      if (kind == kWaveFormatEx)
        format = {given->wFormatTag, given->nChannels, static_cast<int>(given->nSamplesPerSec),
                  given->wBitsPerSample, given->nBlockAlign};
      CoTaskMemFree(given);
    }
    STATSTG stat{};
    HGLOBAL global = nullptr;
    if (SUCCEEDED(memory->Stat(&stat, STATFLAG_NONAME)) && SUCCEEDED(GetHGlobalFromStream(memory, &global))) {
      if (const void* data = GlobalLock(global)) {
        const SIZE_T size = std::min<SIZE_T>(stat.cbSize.QuadPart, GlobalSize(global));
        bytes = QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size));
        GlobalUnlock(global);
      }
    }
  }
  Release(voice);
  Release(stream);
  Release(memory);
  return spoken;
}

}  // namespace

Model MakeModel(const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  const Com com;
  ISpObjectToken* token = EnglishVoice();
  if (!token) return {};
  SapiFormat format;
  QByteArray bytes;
  std::vector<SapiWord> words;
  const bool spoken = Speak(token, text, format, bytes, words);
  Release(token);
  if (!spoken) return {};
  return ModelFromSapi(text, format, bytes, words);
}

}  // namespace voice

// Beep: a sine tone through ALSA, played to the end before returning.
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/kernel.h"
#include "platform/kernel/kernelinternal.h"

namespace {

constexpr unsigned samplerate = 44100;

void quietalsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA parses its configuration once and keeps it; give it back at exit.
void freealsaconfig() { snd_config_update_free_global(); }

bool playtone(DWORD frequency, DWORD duration) {
  static bool prepared = false;
  if (!prepared) {
    prepared = true;
    snd_lib_error_set_handler(quietalsa);  // no sound device is normal, not worth a message
    atexit(freealsaconfig);
  }
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return false;
  bool played = false;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, samplerate, 1, 50000) >= 0) {
    // Made a piece at a time: any length plays without holding it all in memory.
    const uint64_t frames = uint64_t(samplerate) * duration / 1000;
    const double step = 2.0 * M_PI * double(frequency) / samplerate;
    std::vector<int16_t> samples(4096);
    uint64_t done = 0;
    played = true;
    while (played && done < frames) {
      const size_t piece = size_t(std::min<uint64_t>(samples.size(), frames - done));
      for (size_t i = 0; i < piece; ++i)
        samples[i] = int16_t(std::sin(step * double((done + i) % samplerate)) * 12000.0);
      size_t written = 0;
      int retries = 0;  // underruns recovered, or a device that takes nothing, are tried a few times
      while (written < piece) {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, samples.data() + written, piece - written);
        if (n < 0) n = snd_pcm_recover(pcm, int(n), 1) < 0 ? -1 : 0;  // 0: recovered, write again
        if (n <= 0) {
          if (n < 0 || ++retries > 8) {
            played = false;
            break;
          }
          continue;
        }
        written += size_t(n);
      }
      done += piece;
    }
    if (played) snd_pcm_drain(pcm);
  }
  snd_pcm_close(pcm);
  return played;
}

}  // namespace

BOOL Beep(DWORD frequency, DWORD duration) {
  KernelTestState& state = kerneltest();
  state.beeps.push_back({frequency, duration});
  // The audible range of the original call; anything else fails as it did.
  if (frequency < 37 || frequency > 32767) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool played = false;
  if (!state.silentbeeps && !state.fakeclock) played = playtone(frequency, duration);
  // Without sound the call still takes its time, so timing stays as the game expects.
  if (!played) Sleep(duration);
  return TRUE;
}

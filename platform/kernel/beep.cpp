// Beep: a sine tone through ALSA, played to the end before returning.
#include <alsa/asoundlib.h>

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
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, samplerate, 1,
                         50000) >= 0) {
    size_t frames = size_t(uint64_t(samplerate) * duration / 1000);
    std::vector<int16_t> samples(frames);
    const double step = 2.0 * M_PI * double(frequency) / samplerate;
    for (size_t i = 0; i < frames; ++i) samples[i] = int16_t(std::sin(step * double(i)) * 12000.0);
    size_t done = 0;
    played = true;
    while (done < frames) {
      snd_pcm_sframes_t n = snd_pcm_writei(pcm, samples.data() + done, frames - done);
      if (n < 0) n = snd_pcm_recover(pcm, int(n), 1);
      if (n < 0) {
        played = false;
        break;
      }
      done += size_t(n);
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

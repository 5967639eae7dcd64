/*
 * Owns an OpenAL device, its context and a fixed set of sources, and addresses those sources by
 * index. Both open functions store the raw device in a new object first and then share
 * CreateContext, so a failure after that point is cleaned up by the destructor. Play picks an idle
 * source, and the index it returns is what Update, Pause, Stop, IsPlaying and Offset take; an
 * index outside the pool is ignored or reads as not playing. Positions and directions pass through
 * ToAl on their way to OpenAL.
 */
#include "frontend/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lb::frontend {
namespace {

// OpenAL's world is right-handed with -z forward; ours is left-handed with +z forward.
void ToAl(const Vector3& v, float out[3]) {
  // Mirroring one axis switches handedness: (1, 2, 3) becomes (1, 2, -3). Directions need it as
  // much as positions, or the listener would face the wrong way.
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// ALSA prints its own diagnostics to stderr while OpenAL probes for a card; on a machine without
// one that is a screen of library internals before our one clear warning.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Has to run before the device is opened, because the probing that prints these messages happens
// during the open.
void QuietDeviceProbes() {
  ::setenv("ALSOFT_LOGLEVEL", "0", 0);  // OpenAL's own "(EE)" lines; a user's setting wins
  snd_lib_error_set_handler(&IgnoreAlsaMessage);
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenDefault(std::string& error) {
  QuietDeviceProbes();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no audio output device";
    return nullptr;
  }
  std::unique_ptr<OpenAlDevice> self(new OpenAlDevice());
  // From here self owns the device, so an early return closes it.
  self->device_ = device;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  self->deviceName_ = name ? name : "default";
  if (!self->CreateContext(error, nullptr)) return nullptr;
  return self;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int sampleRate, std::string& error) {
  // Queried on a null device because the loopback device can only be opened through the functions
  // this extension provides.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL has no loopback extension";
    return nullptr;
  }
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  void* render = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopback || !supported || !render) {
    error = "OpenAL loopback functions missing";
    return nullptr;
  }
  ALCdevice* device = openLoopback(nullptr);
  if (!device) {
    error = "cannot open an OpenAL loopback device";
    return nullptr;
  }
  std::unique_ptr<OpenAlDevice> self(new OpenAlDevice());
  self->device_ = device;
  self->loopback_ = true;
  self->deviceName_ = "loopback";
  self->renderSamples_ = render;
  // Asked before the context is made, so an unsupported sample rate gets its own error text.
  if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    error = "loopback format not supported";
    return nullptr;
  }
  const int attributes[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
  if (!self->CreateContext(error, attributes)) return nullptr;
  return self;
}

bool OpenAlDevice::CreateContext(std::string& error, const int* attributes) {
  attributes_.clear();
  // Attributes come as key and value pairs ended by a 0 key. The loopback list of seven ints is
  // kept as six; a null list leaves attributes_ empty.
  for (const int* a = attributes; a && a[0] != 0; a += 2) attributes_.insert(attributes_.end(), {a[0], a[1]});
  ALCcontext* context = alcCreateContext(static_cast<ALCdevice*>(device_), attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    // context_ is still null here, so the destructor would not free this context; it has to be
    // destroyed on the spot.
    if (context) alcDestroyContext(context);
    error = "cannot create an OpenAL context";
    return false;
  }
  context_ = context;
  // With the rolloff of 1 set for spatial voices, gain is minDistance / distance between the two
  // limits: for a minDistance of 2, a source 8 metres away plays at 0.25. Nearer than minDistance
  // it stays at 1, and beyond maxDistance it falls no further.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  sources_.resize(kVoiceCount, 0);
  alGenSources(kVoiceCount, sources_.data());
  if (alGetError() != AL_NO_ERROR) {
    // Zero ids tell the destructor that there are no sources to stop or delete; it still destroys
    // the context.
    sources_.assign(kVoiceCount, 0);
    error = "cannot create OpenAL sources";
    return false;
  }
  convert_.reserve(48000);
  return true;
}

OpenAlDevice::~OpenAlDevice() {
  if (context_) {
    // Order matters: the sources belong to the context and need it current to be deleted, the
    // context is released before it is destroyed, and the device can close only after its context
    // is gone.
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    if (!sources_.empty() && sources_.front() != 0) {
      for (unsigned s : sources_) alSourceStop(s);
      alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
  }
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenAlDevice::CreateBuffer(std::span<const std::int16_t> samples, int sampleRate) {
  if (samples.empty() || sampleRate <= 0) return 0;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()), sampleRate);
  // One check covers both calls, since OpenAL holds the first error until it is read. A buffer
  // that was generated but not filled is deleted again.
  if (alGetError() != AL_NO_ERROR) {
    if (buffer) alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

unsigned OpenAlDevice::CreateBuffer(std::span<const float> samples, int sampleRate) {
  convert_.resize(samples.size());
  // Clamping first keeps loud samples from wrapping round in 16 bits: 1.5 becomes 32767 and -1.5
  // becomes -32767, while 0.5 gives 16383.5, rounded to 16384.
  for (size_t i = 0; i < samples.size(); ++i)
    convert_[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return CreateBuffer(std::span<const std::int16_t>(convert_), sampleRate);
}

void OpenAlDevice::DeleteBuffer(unsigned buffer) {
  if (!buffer) return;
  // A buffer still queued on a voice cannot be deleted: detach it first.
  for (unsigned s : sources_) {
    ALint attached = 0;
    alGetSourcei(s, AL_BUFFER, &attached);
    if (static_cast<unsigned>(attached) == buffer) {
      // OpenAL refuses to change the buffer of a playing or paused source, so the stop comes
      // first. The source is then free for Play.
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, 0);
    }
  }
  alDeleteBuffers(1, &buffer);
}

// Shared by Play and Update. startTime is left out on purpose of the call: Update can run on a
// sounding voice without making it jump back. Both branches set the relative flag, position and
// rolloff, so a reused source keeps nothing of its previous sound's mode.
void OpenAlDevice::ApplySettings(unsigned source, const VoiceSettings& s) {
  alSourcef(source, AL_GAIN, std::clamp(s.volume, 0.0f, 1.0f));
  alSourcef(source, AL_PITCH, std::max(0.01f, s.pitch));
  alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  if (s.spatial) {
    float p[3];
    ToAl(s.position, p);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcefv(source, AL_POSITION, p);
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(0.01f, s.minDistance));
    // Keeps the limits in order: a minDistance of 5 with a maxDistance of 2 gives a maximum of 5.
    alSourcef(source, AL_MAX_DISTANCE, std::max(s.minDistance, s.maxDistance));
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
  } else {
    const float zero[3] = {0, 0, 0};
    // Relative to the listener, position zero is the listener itself, and a rolloff of 0 turns
    // distance attenuation off.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcefv(source, AL_POSITION, zero);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  }
}

int OpenAlDevice::Play(unsigned buffer, const VoiceSettings& settings) {
  if (!buffer) return -1;
  for (size_t i = 0; i < sources_.size(); ++i) {
    ALint state = 0;
    alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
    // A paused source counts as busy; taking it would lose the sound that is waiting to resume.
    if (state == AL_PLAYING || state == AL_PAUSED) continue;
    const unsigned s = sources_[i];
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    ApplySettings(s, settings);
    // The offset refers to the attached buffer, so it is set after AL_BUFFER; on a source that is
    // not playing it takes effect at the next alSourcePlay.
    alSourcef(s, AL_SEC_OFFSET, std::max(0.0f, settings.startTime));
    alSourcePlay(s);
    return static_cast<int>(i);
  }
  return -1;
}

void OpenAlDevice::Update(int voice, const VoiceSettings& settings) {
  if (voice >= 0 && voice < static_cast<int>(sources_.size()))
    ApplySettings(sources_[static_cast<size_t>(voice)], settings);
}

void OpenAlDevice::Stop(int voice) {
  if (voice >= 0 && voice < static_cast<int>(sources_.size())) alSourceStop(sources_[static_cast<size_t>(voice)]);
}

void OpenAlDevice::Pause(int voice, bool paused) {
  if (voice < 0 || voice >= static_cast<int>(sources_.size())) return;
  const unsigned s = sources_[static_cast<size_t>(voice)];
  ALint state = 0;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  // The state checks matter because alSourcePlay on a playing or stopped source starts it from the
  // beginning. Repeated calls with the same flag therefore change nothing.
  if (paused && state == AL_PLAYING) alSourcePause(s);
  if (!paused && state == AL_PAUSED) alSourcePlay(s);
}

bool OpenAlDevice::IsPlaying(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(sources_.size())) return false;
  ALint state = 0;
  alGetSourcei(sources_[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
  // Paused counts as playing, so the backend can still find a paused voice to resume, update or
  // stop it.
  return state == AL_PLAYING || state == AL_PAUSED;
}

float OpenAlDevice::Offset(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(sources_.size())) return 0.0f;
  float seconds = 0.0f;
  alGetSourcef(sources_[static_cast<size_t>(voice)], AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlDevice::StopAll() {
  for (unsigned s : sources_) alSourceStop(s);
}

void OpenAlDevice::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
  float p[3];
  ToAl(position, p);
  float f[3], u[3];
  ToAl(forward, f);
  ToAl(up, u);
  // OpenAL takes the orientation as one array, forward vector first, then up.
  const float orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlDevice::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  // Listener gain multiplies each source's own gain: a voice at 0.5 under a master of 0.5 is heard
  // at 0.25 before distance is counted.
  alListenerf(AL_GAIN, masterVolume_);
}

void OpenAlDevice::Render(std::span<float> out) {
  if (!loopback_ || out.size() < 2) return;
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_);
  // The span counts floats and OpenAL counts stereo frames: 1024 floats are 512 frames. With an
  // odd size the last float is left untouched.
  render(static_cast<ALCdevice*>(device_), out.data(), static_cast<ALCsizei>(out.size() / 2));
}

bool OpenAlDevice::hrtfAvailable() const {
  auto* device = static_cast<ALCdevice*>(device_);
  if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) return false;
  ALCint count = 0;
  alcGetIntegerv(device, ALC_NUM_HRTF_SPECIFIERS_SOFT, 1, &count);
  return count > 0;
}

void OpenAlDevice::SetHrtf(bool on) {
  auto* device = static_cast<ALCdevice*>(device_);
  if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) return;
  auto reset = reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(device, "alcResetDeviceSOFT"));
  if (!reset) return;
  // Works on a copy, so switching back and forth does not pile up HRTF entries in attributes_. The
  // original pairs are repeated because a loopback device needs its format stated again on reset.
  std::vector<int> attributes = attributes_;
  attributes.insert(attributes.end(), {ALC_HRTF_SOFT, on ? ALC_TRUE : ALC_FALSE, 0});
  reset(device, attributes.data());
}

bool OpenAlDevice::hrtfOn() const {
  auto* device = static_cast<ALCdevice*>(device_);
  if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) return false;
  ALCint state = ALC_FALSE;
  // Reads the device's actual state, which can differ from what SetHrtf last asked for.
  alcGetIntegerv(device, ALC_HRTF_SOFT, 1, &state);
  return state == ALC_TRUE;
}

}  // namespace lb::frontend

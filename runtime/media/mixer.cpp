/*
 * Keeps a list of playing voices and mixes them into stereo blocks, pulled either by the sound
 * card's callback or by catch_up(), which consumes as many frames as the loop's clock says are
 * due. A started voice enters the list; mix() takes it out when it ends and posts its completion
 * to the loop. The mutex guards the list against the output's thread and is not recursive, so
 * catch_up() has to be called before locking it.
 */
#include "runtime/media/mixer.h"

#include <algorithm>
#include <cmath>

#include "runtime/device/device.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/channel.h"
#include "runtime/media/sdl_audio_output.h"
#include "runtime/media/sound.h"
#include "runtime/media/voice.h"

namespace rt {
namespace {

constexpr std::size_t virtual_chunk_frames = 4096;

float clamped_volume(double volume) { return static_cast<float>(std::clamp(volume, 0.0, 1.0)); }

}  // namespace

Mixer::Mixer(Loop& loop) : loop_(loop), device_(loop.service<Device>()), virtual_start_(loop.now()) {
  if (!loop.is_manual()) {
    auto output = std::make_unique<SdlAudioOutput>([this](float* out, std::size_t count) { mix(out, count); });
    if (output->is_open()) {
      // mix() reads this on the output's thread, so it is set before resume().
      completion_delay_ = output->latency();
      output_ = std::move(output);
      output_->resume();
    }
  }
  frame_listener_ = loop.on_frame([this] { on_frame(); });
  suspension_listener_ = device_.add_suspension_listener([this](bool suspended) { set_output_paused(suspended); });
  // Takes over a suspension already in force; otherwise paused_ is false already and this does
  // nothing.
  set_output_paused(device_.suspended());
}

Mixer::~Mixer() {
  device_.remove_suspension_listener(suspension_listener_);
  // Closed by hand because output_ is declared before mutex_ and playing_, so it would otherwise
  // be destroyed after them while its callback still uses both.
  output_.reset();
  loop_.remove_frame_listener(frame_listener_);
}

std::shared_ptr<Channel> Mixer::play(const std::shared_ptr<Sound>& sound, double start_seconds, int loops,
                                     double volume) {
  if (!sound) return Channel::idle();
  if (sound->state() == Sound::State::loading) {
    // A voice that stands in until the sound is ready: it holds the volume and takes a stop.
    auto channel = std::make_shared<Channel>(weak_from_this(), std::make_shared<Voice>(clamped_volume(volume)));
    start_when_loaded(channel, sound, start_seconds, loops);
    waiting_.push_back(channel);
    return channel;
  }
  auto voice = make_voice(*sound, start_seconds, loops, clamped_volume(volume));
  auto channel = std::make_shared<Channel>(weak_from_this(), voice);
  start(channel, sound, std::move(voice));
  return channel;
}

void Mixer::start_when_loaded(const std::shared_ptr<Channel>& channel, const std::shared_ptr<Sound>& sound,
                              double start_seconds, int loops) {
  std::weak_ptr<Mixer> weak_mixer = weak_from_this();
  std::weak_ptr<Sound> weak_sound = sound;
  // The channel is held strongly, so a playing whose caller let go of it still starts. The sound
  // is held weakly, so its own callback does not keep it alive.
  sound->on_loaded([weak_mixer, channel, weak_sound, start_seconds, loops](bool) {
    auto mixer = weak_mixer.lock();
    auto sound = weak_sound.lock();
    if (!mixer) return;
    std::erase_if(mixer->waiting_, [&](const std::weak_ptr<Channel>& waiting) { return waiting.lock() == channel; });
    if (!sound || channel->voice()->state() == Voice::State::stopped) return;
    auto voice = mixer->make_voice(*sound, start_seconds, loops, channel->voice()->volume());
    channel->replace_voice(voice);
    mixer->start(channel, sound, std::move(voice));
  });
}

std::shared_ptr<Voice> Mixer::make_voice(const Sound& sound, double start_seconds, int loops, float volume) const {
  if (sound.asks_for_samples()) return std::make_shared<Voice>(volume);
  auto frames = sound.frames();
  // A sound without frames gets an empty buffer, so it still passes through start() and ends in
  // the usual way.
  if (!frames) frames = std::make_shared<const std::vector<float>>();
  // NaN and infinity start at 0, and the cap keeps the frame number within range of llround: 1.5
  // seconds gives frame 66,150.
  double start = std::isfinite(start_seconds) ? std::clamp(start_seconds, 0.0, 1e9) : 0.0;
  auto start_frame = static_cast<std::size_t>(std::llround(start * audio::frame_rate));
  return std::make_shared<Voice>(std::move(frames), sound.channel_count(), start_frame, loops, volume);
}

void Mixer::start(const std::shared_ptr<Channel>& channel, const std::shared_ptr<Sound>& sound,
                  std::shared_ptr<Voice> voice) {
  // Frames already due are consumed before the voice joins the list; otherwise the next catch-up
  // would play it through time that passed before it started.
  catch_up();
  {
    std::lock_guard lock(mutex_);
    playing_.push_back({voice, channel, sound});
  }
  if (!has_device()) schedule_end(*voice);
  if (voice->is_stream()) {
    // Posted, so play() returns to its caller before the sound is asked for its first block.
    loop_.post([weak = weak_from_this()] {
      if (auto mixer = weak.lock()) mixer->give_streams_frames();
    });
  }
}

void Mixer::stop_all() {
  for (auto& waiting : waiting_) {
    if (auto channel = waiting.lock()) channel->voice()->stop();
  }
  waiting_.clear();
  catch_up();
  std::lock_guard lock(mutex_);
  for (auto& playing : playing_) playing.voice->stop();
  playing_.clear();
}

void Mixer::stop(const std::shared_ptr<Voice>& voice) {
  catch_up();
  std::lock_guard lock(mutex_);
  voice->stop();
  std::erase_if(playing_, [&](const Playing& playing) { return playing.voice == voice; });
}

double Mixer::position_of(const Voice& voice) {
  catch_up();
  std::lock_guard lock(mutex_);
  return voice.position();
}

bool Mixer::has_device() const { return output_ != nullptr; }

void Mixer::on_virtual_output(std::function<void(std::span<const float>)> listener) {
  virtual_listener_ = std::move(listener);
}

void Mixer::mix(float* out, std::size_t frame_count) {
  std::fill(out, out + audio::channels * frame_count, 0.0f);
  std::lock_guard lock(mutex_);
  for (auto& playing : playing_) playing.voice->mix_into(out, frame_count);
  for (auto& playing : playing_) {
    if (playing.voice->state() != Voice::State::finished) continue;
    // The task takes the whole entry along, so the channel and the sound are let go on the loop's thread.
    loop_.post([&loop = loop_, ended = playing, delay = completion_delay_] {
      if (delay > 0) {
        loop.call_after(delay, [channel = ended.channel] { channel->deliver_completion(); });
      } else {
        ended.channel->deliver_completion();
      }
    });
  }
  std::erase_if(playing_, [](const Playing& playing) { return playing.voice->state() != Voice::State::playing; });
}

void Mixer::catch_up() {
  // The virtual listener may call back into the mixer; the flag keeps a nested call from
  // overwriting the buffer it is reading.
  if (has_device() || catching_up_) return;
  double until = paused_ ? paused_at_ : loop_.now();
  double elapsed = std::max(0.0, until - virtual_start_);
  // Counted from the time base and not from the last call, so rounding does not add up: 0.25
  // seconds gives a target of 11,025 frames, and with 8,820 consumed 2,205 are due.
  auto target = static_cast<std::uint64_t>(std::llround(elapsed * audio::frame_rate));
  std::uint64_t due = target > virtual_frames_ ? target - virtual_frames_ : 0;
  bool silent;
  {
    std::lock_guard lock(mutex_);
    silent = playing_.empty();
  }
  // With nothing to mix and nobody listening, the frames are only counted, so a long silence costs
  // no mixing.
  if (silent && !virtual_listener_) {
    virtual_frames_ += due;
    return;
  }
  catching_up_ = true;
  // Even with nothing due, a mix of no frames lets go of voices that have nothing left to play.
  do {
    // 10,000 frames due are mixed as 4,096, 4,096 and 1,808.
    auto count = static_cast<std::size_t>(std::min<std::uint64_t>(due, virtual_chunk_frames));
    virtual_buffer_.resize(audio::channels * count);
    mix(virtual_buffer_.data(), count);
    virtual_frames_ += count;
    due -= count;
    if (count > 0 && virtual_listener_) virtual_listener_(virtual_buffer_);
  } while (due > 0);
  catching_up_ = false;
}

void Mixer::schedule_end(const Voice& voice) {
  catch_up();
  std::optional<std::size_t> left;
  {
    std::lock_guard lock(mutex_);
    left = voice.frames_left();
  }
  // A stream's end may not be known yet; give_streams_frames() calls again once the last block is
  // in.
  if (!left) return;
  double end = audio::seconds_of(static_cast<std::size_t>(virtual_frames_) + *left);
  // With 44,100 frames consumed and 22,050 left, the end lies 1.5 seconds after the base; at 1
  // second the timer is set for 0.5. The timer merely catches up, so one left over from a stopped
  // voice does no harm.
  double delay = end - (loop_.now() - virtual_start_);
  loop_.call_after(std::max(0.0, delay), [weak = weak_from_this()] {
    if (auto mixer = weak.lock()) mixer->catch_up();
  });
}

void Mixer::give_streams_frames() {
  // A copy that shares ownership, since the request runs unlocked and may start or stop sounds,
  // changing playing_ meanwhile.
  std::vector<Playing> streams;
  {
    std::lock_guard lock(mutex_);
    std::copy_if(playing_.begin(), playing_.end(), std::back_inserter(streams),
                 [](const Playing& playing) { return playing.voice->is_stream(); });
  }
  std::vector<float> block(audio::channels * audio::block_frames);
  for (auto& stream : streams) {
    for (;;) {
      std::size_t position;
      {
        std::lock_guard lock(mutex_);
        if (!stream.voice->wants_frames()) break;
        position = stream.voice->frames_given();
      }
      std::fill(block.begin(), block.end(), 0.0f);
      std::size_t given = std::min(stream.sound->request()(position, block), audio::block_frames);
      // A short block ends the stream: 2,048 frames keep it going, 1,000 are appended as its last.
      bool last = given < audio::block_frames;
      {
        std::lock_guard lock(mutex_);
        stream.voice->append(std::span<const float>(block.data(), audio::channels * given), last);
      }
      if (last) {
        if (!has_device()) schedule_end(*stream.voice);
        break;
      }
    }
  }
}

void Mixer::set_output_paused(bool paused) {
  if (paused == paused_) return;
  // Runs while paused_ has its old value: when pausing it consumes up to now, when resuming only
  // up to paused_at_.
  catch_up();
  paused_ = paused;
  if (paused) {
    paused_at_ = loop_.now();
    if (output_) output_->pause();
    return;
  }
  // A pause from 10 to 13 seconds moves the base on by 3, so no frames fall due for it.
  virtual_start_ += loop_.now() - paused_at_;
  if (output_) {
    output_->resume();
    return;
  }
  // Ends timed before the pause came too early: each is timed again from the moved time base.
  std::vector<std::shared_ptr<Voice>> voices;
  {
    std::lock_guard lock(mutex_);
    for (auto& playing : playing_) voices.push_back(playing.voice);
  }
  for (auto& voice : voices) schedule_end(*voice);
}

void Mixer::on_frame() {
  catch_up();
  give_streams_frames();
}

}  // namespace rt

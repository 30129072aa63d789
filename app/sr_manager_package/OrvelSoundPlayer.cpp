/*
 * Hands the mixer a sound whose sample requests are answered by FillBlock from a shared Feed. Each
 * playing gets its own Feed, holding the speed and length at its start, so a later playbackSpeed
 * call affects the next playing.
 */
#include "app/sr_manager_package/OrvelSoundPlayer.h"

#include <cmath>

#include "runtime/loop/loop.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/mixer.h"

namespace app {

OrvelSoundPlayer::OrvelSoundPlayer()
    : _channel(rt::Channel::idle()), self(std::make_shared<OrvelSoundPlayer*>(this)) {}

void OrvelSoundPlayer::playbackSpeed(double value) {
  // Written as a negation so that NaN is refused too.
  if (!(value > 0)) return;
  _playbackSpeed = value;
  // Frames to play: 1000 source frames at speed 0.5 give 2000.
  totalLength = static_cast<std::size_t>(static_cast<double>(soundLength) / _playbackSpeed);
}

void OrvelSoundPlayer::playLoadedSound(const std::shared_ptr<rt::Sound>& s) {
  stop();
  soundLength = s ? s->frame_count() : 0;
  // Recomputes totalLength for the new soundLength.
  playbackSpeed(_playbackSpeed);
  if (soundLength == 0) return;

  feed = std::make_shared<Feed>();
  feed->frames = s->frames();
  feed->channelCount = static_cast<std::size_t>(s->channel_count());
  feed->numSamples = soundLength;
  feed->speed = _playbackSpeed;
  feed->totalLength = totalLength;
  _dynamicSound = rt::Sound::from_requests(
      [feed = feed](std::size_t, std::span<float> block) { return FillBlock(*feed, block); });
  _channel = rt::Loop::current().service<rt::Mixer>().play(_dynamicSound);
}

void OrvelSoundPlayer::loadAndPlay(const std::string& request) {
  _mp3 = rt::Sound::from_mp3_file(rt::Loop::current(), request);
  std::weak_ptr<OrvelSoundPlayer*> player = self;
  _mp3->on_loaded([player, sound = _mp3](bool ready) {
    auto alive = player.lock();
    // The comparison drops a load that a later loadAndPlay has replaced.
    if (alive && ready && (*alive)->_mp3 == sound) (*alive)->playLoadedSound(sound);
  });
}

void OrvelSoundPlayer::stop() {
  if (!_dynamicSound) return;
  feed->feeding = false;
  _channel->stop();
  _dynamicSound.reset();
}

// A whole block, frame by frame from the source at the phase; the block in which the count passes the
// length to play is the last one given.
std::size_t OrvelSoundPlayer::FillBlock(Feed& feed, std::span<float> block) {
  if (!feed.feeding) return 0;
  const auto& source = *feed.frames;
  const std::size_t frames = block.size() / rt::audio::channels;
  for (std::size_t i = 0; i < frames; ++i) {
    const auto at = static_cast<std::size_t>(feed.phase) * feed.channelCount;
    block[i * rt::audio::channels] = source[at];
    // The frame's last channel: a mono source gives the same sample to both sides.
    block[i * rt::audio::channels + 1] = source[at + feed.channelCount - 1];
    // Wrapping keeps the index inside the source: with 100 frames at speed 1.5, phase 99 goes to
    // 0.5, which reads frame 0.
    feed.phase = std::fmod(feed.phase + feed.speed, static_cast<double>(feed.numSamples));
    if (feed.counter > feed.totalLength) feed.feeding = false;
    ++feed.counter;
  }
  return frames;
}

}  // namespace app

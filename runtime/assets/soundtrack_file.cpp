/*
 * Loads the sound on first need and keeps it: the constructor does so when a loop is current,
 * otherwise the first start does.
 */
#include "runtime/assets/soundtrack_file.h"

#include "runtime/loop/loop.h"
#include "runtime/media/channel.h"
#include "runtime/media/mixer.h"
#include "runtime/media/sound.h"

namespace rt {

SoundtrackFile::SoundtrackFile(std::filesystem::path file) : file_(std::move(file)) {
  if (Loop* loop = Loop::current_or_null()) sound(*loop);
}

std::function<void()> SoundtrackFile::start(Loop& loop) const {
  auto channel = loop.service<Mixer>().play(sound(loop));
  // The returned function holds its own channel, so it stops this start alone.
  return [channel] { channel->stop(); };
}

const std::shared_ptr<Sound>& SoundtrackFile::sound(Loop& loop) const {
  if (!sound_) sound_ = Sound::from_mp3_file(loop, file_);
  return sound_;
}

}  // namespace rt

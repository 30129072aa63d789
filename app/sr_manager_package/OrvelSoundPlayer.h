#pragma once
// Plays a sound once at a chosen speed: it feeds the sound's frames itself, block by block, to a sound that
// asks for samples, stepping through the source by the speed for every frame it plays (no interpolation), so
// a speed below 1 plays the sound longer and lower. The block in which the count of frames played passes
// the sound's length over the speed is still written to its end, continuing from the wrapped position at
// the start of the source; then no further block is given and the sound ends.
//
// One player per playing. Dropping the player does not cut the playing short: what is fed plays on to its
// end; stop() ends it.

#include <cstddef>
#include <memory>
#include <string>

#include "runtime/media/channel.h"
#include "runtime/media/sound.h"

namespace app {

class OrvelSoundPlayer {
 public:
  OrvelSoundPlayer();
  OrvelSoundPlayer(const OrvelSoundPlayer&) = delete;
  OrvelSoundPlayer& operator=(const OrvelSoundPlayer&) = delete;

  // Source frames advanced per frame played. A speed that is not above 0 is refused: the speed stays.
  void playbackSpeed(double value);
  // Plays the frames of a ready sound; a sound without frames plays nothing.
  void playLoadedSound(const std::shared_ptr<rt::Sound>& s);
  // Loads the MP3 file `request` and, once it is loaded, plays it as playLoadedSound does.
  void loadAndPlay(const std::string& request);
  // Ends the playing under way, if any.
  void stop();

  // The playing of the fed sound; idle before the first play.
  const std::shared_ptr<rt::Channel>& channel() const { return _channel; }

 private:
  // What the fed sound reads from; shared with its sample requests so that it outlives the player.
  struct Feed {
    std::shared_ptr<const std::vector<float>> frames;
    std::size_t channelCount = 2;
    std::size_t numSamples = 0;
    double phase = 0;
    double speed = 1;
    std::size_t counter = 0;
    std::size_t totalLength = 0;
    bool feeding = true;
  };

  static std::size_t FillBlock(Feed& feed, std::span<float> block);

  double _playbackSpeed = 1;
  std::size_t soundLength = 0;
  std::size_t totalLength = 0;
  std::shared_ptr<rt::Sound> _mp3;
  std::shared_ptr<Feed> feed;
  std::shared_ptr<rt::Sound> _dynamicSound;
  std::shared_ptr<rt::Channel> _channel;
  // Lets a pending load know whether the player is still there.
  std::shared_ptr<OrvelSoundPlayer*> self;
};

}  // namespace app

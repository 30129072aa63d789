/*
 * Chains sounds through the completion listener: play starts the current sound, and its end either
 * moves both counters on and calls play again or, after the last sound, kills the run. Each
 * started channel is also stored as the shared one, so code that stops the shared channel reaches
 * it.
 */
#include "app/reader_package/sound_merger_class.h"

#include "app/main.h"
#include "app/reader_package/shared_channel.h"
#include "runtime/loop/loop.h"
#include "runtime/media/mixer.h"

namespace app {
namespace {

constexpr int rest_frame = 1;
constexpr int speaking_frame = 2;

}  // namespace

sound_merger_class::sound_merger_class(std::vector<std::shared_ptr<rt::Sound>> sound_parts_,
                                       clip_list feedback_spot_, clip_list concurr_feedback_spots)
    : total_parts(static_cast<int>(sound_parts_.size())),
      sound_parts_var(std::move(sound_parts_)),
      feedback_spots_var(std::move(feedback_spot_)),
      concurrent_feedback_spots_var(std::move(concurr_feedback_spots)) {
  const int clips = static_cast<int>(feedback_spots_var.size());
  // Five sounds with three clips start at -2, so the third sound is the first to move a clip.
  curent_feedback_count = total_parts > clips ? clips - total_parts : 0;
}

sound_merger_class::~sound_merger_class() {
  // Removes just the listener; the sound and the clips' frames stay as they are unless kill was
  // called first.
  if (listened_channel_var) listened_channel_var->remove_complete_listener(complete_listener_var);
}

void sound_merger_class::play() {
  // After kill the list is empty, so play does nothing.
  if (current_counter < 0 || current_counter >= static_cast<int>(sound_parts_var.size())) return;
  auto channel = rt::Loop::current().service<rt::Mixer>().play(sound_parts_var[current_counter]);
  if (main::instance) main::instance->sound_channel_var = channel;
  if (curent_feedback_count >= 0 && curent_feedback_count < static_cast<int>(feedback_spots_var.size())) {
    if (auto clip = feedback_spots_var[curent_feedback_count].lock()) clip->go_to_and_stop(speaking_frame);
  }
  listened_channel_var = channel;
  complete_listener_var = channel->on_complete([this, alive = std::weak_ptr<bool>(alive_var)] {
    if (alive.lock()) sound_complete_function();
  });
  // Set again for each sound, because stop_function rests these clips between two sounds.
  show_frame(concurrent_feedback_spots_var, speaking_frame);
  isplaying_var = true;
}

void sound_merger_class::kill() {
  // Needs the lists still filled to put their clips back on the rest frame.
  stop_function();
  sound_parts_var.clear();
  feedback_spots_var.clear();
  concurrent_feedback_spots_var.clear();
}

void sound_merger_class::stop_function() {
  show_frame(concurrent_feedback_spots_var, rest_frame);
  show_frame(feedback_spots_var, rest_frame);
  // Stops whatever the shared channel holds, even a sound started elsewhere.
  stop_shared_channel_function();
  if (listened_channel_var) listened_channel_var->remove_complete_listener(complete_listener_var);
  listened_channel_var.reset();
  complete_listener_var = 0;
  isplaying_var = false;
}

void sound_merger_class::sound_complete_function() {
  if (current_counter + 1 >= total_parts) return kill();
  // Must precede play, or it would stop the sound just started.
  stop_function();
  ++current_counter;
  ++curent_feedback_count;
  play();
}

void sound_merger_class::show_frame(const clip_list& clips, int frame) {
  for (const auto& entry : clips) {
    if (auto clip = entry.lock()) clip->go_to_and_stop(frame);
  }
}

}  // namespace app

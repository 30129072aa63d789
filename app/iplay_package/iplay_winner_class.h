#pragma once
// The winner overlay of the classroom screen: a dark veil over the whole screen and the winner picture
// with the team's name; a tap anywhere asks the screen to fade it.

#include <memory>
#include <string>

#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class iplay_winner_class : public rt::Container {
 public:
  iplay_winner_class();

  void assign_team_function(const std::string& team_var);

  std::shared_ptr<rt::Clip> black_screen_var;
  std::shared_ptr<rt::Clip> win_tag_var;

 private:
  void build();
  void teardown();

  rt::EventDispatcher::ListenerId tap_listener_ = 0;
};

}  // namespace app

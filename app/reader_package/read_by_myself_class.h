#pragma once
// Read by myself: the child reads the held book at their own pace. Pages turn only on a tap, a page's
// narration plays only when the play button asks for it, and the end page is reachable. Made by the reader,
// added on top of it; shows page 2 in silence when added. Only the reader's home button ends it.

#include <memory>
#include <vector>

#include "app/reader_package/reading_mode_class.h"

namespace app {

class read_by_myself_class : public reading_mode_class {
 public:
  read_by_myself_class(int unit_index, std::shared_ptr<rt::Clip> book, std::shared_ptr<rt::Clip> sliver_bar,
                       int level_index, std::vector<std::shared_ptr<rt::Sound>> voice_over_array,
                       std::vector<dictionary_entry> dictionary_array);

 private:
  void page_shown_function(page_kind kind) override;
  void previous_tapped_function() override;
  void next_tapped_function() override;
  void play_vocal_tapped_function() override;
  void keyword_tapped_function(int keyword_index) override;
  void listen_tapped_function(int sound_index) override;
  void remove_all_function() override;

  void turn_page_function(int step);
  // On, the play button shows stop and the page's narration plays from its start; off, it shows play.
  void vocal_function();
  void release_play_voice_button_function();
};

}  // namespace app

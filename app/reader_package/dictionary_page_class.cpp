#include "app/reader_package/dictionary_page_class.h"

#include "app/misc_package/listen_once.h"

namespace app {

dictionary_page_class::dictionary_page_class(std::string word, std::shared_ptr<rt::Sound> sound,
                                             std::shared_ptr<const rt::Image> picture, std::string mode,
                                             std::optional<std::string> meaning)
    : word_var(std::move(word)),
      sound_var(std::move(sound)),
      picture_var(std::move(picture)),
      mode_var(std::move(mode)),
      meaning_var(std::move(meaning)) {
  set_name("dictionary_page_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { teardown(); });
}

void dictionary_page_class::build() {}

void dictionary_page_class::teardown() {}

}  // namespace app

/*
 * Ties the card's whole life to two display events: being added silences the shared channel and
 * builds the dim layer, then the box with its texts; being removed silences the channel again and
 * undoes the build. split_word decides both the frame of the box and the texts, so the two agree
 * on whether there is a note. Closing does not remove the card directly but asks the parent, which
 * has to be a dictionary_card_host.
 */
#include "app/reader_package/dictionary_page_class.h"

#include "app/main.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/reader_package/dictionary_card_host.h"
#include "app/reader_package/shared_channel.h"
#include "runtime/device/device.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"

namespace app {

namespace {

constexpr int picture_frame = 1;
constexpr int meaning_frame = 2;
constexpr int meaning_with_tense_frame = 3;

std::shared_ptr<rt::TextField> text_field_of(const rt::Clip& box, std::string_view name) {
  return box.get_child_as<rt::TextField>(name);
}

}  // namespace

dictionary_page_class::dictionary_page_class(std::string word, std::shared_ptr<rt::Sound> sound,
                                             std::shared_ptr<const rt::Image> picture, std::string mode,
                                             std::optional<std::string> meaning)
    : word_var(std::move(word)),
      sound_var(std::move(sound)),
      picture_var(std::move(picture)),
      mode_var(std::move(mode)),
      meaning_var(std::move(meaning)) {
  set_name("dictionary_page_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] {
    stop_shared_channel_function();
    build();
  });
  listen_once(*this, rt::event_type::removed_from_stage, [this] {
    stop_shared_channel_function();
    teardown();
  });
}

// The note runs from the first "(" to the first ")" after it; a ")" only before the "(" makes no note.
dictionary_page_class::word_parts dictionary_page_class::split_word(const std::string& word) {
  // Only the exact word "cafe" gets its accent; "Cafe" or "cafe (noun)" stays as written.
  const std::string shown = word == "cafe" ? "café" : word;
  const auto open = shown.find('(');
  const auto close = open == std::string::npos ? std::string::npos : shown.find(')', open);
  if (close == std::string::npos) return {shown, std::nullopt};
  // "run (ran)" has open 4 and close 8, giving "run " with its trailing space and the 5 characters
  // "(ran)". Text after the ")" is dropped.
  return {shown.substr(0, open), shown.substr(open, close - open + 1)};
}

void dictionary_page_class::build() {
  dim_the_screen();
  box_var = named_art_function("common_ui.bg_dictionary_linkage", "box_var");
  if (box_var) {
    // The box is measured and placed on this frame in both forms; the meaning frames take over its
    // scale and position.
    box_var->go_to_and_stop(picture_frame);
    place_box();
    add_child(box_var);
    const auto parts = split_word(word_var);
    // Every mode text other than PICTURE_WITHOUT_MEANING gets the meaning form.
    if (mode_var == PICTURE_WITHOUT_MEANING) {
      show_word(parts);
      show_picture();
    } else {
      box_var->go_to_and_stop(parts.tense ? meaning_with_tense_frame : meaning_frame);
      show_word(parts);
      show_meaning();
    }
    take_taps();
  }
  // Outside the check for the box, so the word is spoken even when the card art is missing.
  speak_word();
}

// Takes the taps meant for what lies below, as the card is their target.
void dictionary_page_class::dim_the_screen() {
  dim_layer_ = std::make_shared<rt::Shape>();
  dim_layer_->begin_fill(0x000000, 0.5);
  dim_layer_->draw_rect(0, 0, main::stage_fullScreenWidth, main::stage_fullScreenHeight);
  dim_layer_->end_fill();
  add_child(dim_layer_);
}

void dictionary_page_class::place_box() {
  // The box takes 1/1.3 of the screen height, about 77%: on a screen 650 high, a box 1000 high is
  // scaled by 0.5 to 500.
  box_var->set_scale(main::stage_fullScreenHeight / 1.3 / box_var->height());
  const auto bounds = box_var->bounds_in_parent();
  // Centres the drawn edges, as the art's origin need not be its corner. A box at x 0, drawn from
  // -200 and 400 wide, on a screen 1000 wide moves to 0 + 200 + 300 = 500 and is drawn from 300 to
  // 700.
  box_var->set_position(box_var->x() - bounds.x + (main::stage_fullScreenWidth - bounds.width) / 2,
                        box_var->y() - bounds.y + (main::stage_fullScreenHeight - bounds.height) / 2);
}

void dictionary_page_class::show_word(const word_parts& parts) {
  if (auto word_field = text_field_of(*box_var, "word_textfield_var")) word_field->set_text(parts.word);
  auto tense_field = text_field_of(*box_var, "tense_textfield_var");
  if (!tense_field) return;
  tense_field->set_visible(parts.tense.has_value());
  if (parts.tense) tense_field->set_text(*parts.tense);
}

void dictionary_page_class::show_picture() {
  auto placement = box_var->get_child_by_name("picture_placement_var");
  if (!picture_var || !placement) return;
  // Measured in the box's own coordinates, because the bitmap becomes a child of the box and is
  // scaled with it. Width and height are set separately, so the picture is stretched to the
  // placement.
  const auto place = placement->bounds_in(box_var.get());
  picture_bitmap_ = std::make_shared<rt::Bitmap>(picture_var);
  picture_bitmap_->set_name("picture_var");
  picture_bitmap_->set_position(place.x, place.y);
  picture_bitmap_->set_width(place.width);
  picture_bitmap_->set_height(place.height);
  box_var->add_child(picture_bitmap_);
}

void dictionary_page_class::show_meaning() {
  auto meaning_field = text_field_of(*box_var, "meaning_textfield_var");
  if (meaning_field && meaning_var && !meaning_var->empty()) meaning_field->set_text(*meaning_var);
}

// The handlers hold a bare pointer to the card, so teardown has to take them off both buttons by
// the same names.
void dictionary_page_class::take_taps() {
  if (auto speaker = box_var->get_child_by_name("btn_dictionary_speaker_var")) {
    on_tap_function(*speaker, [this] { speak_word(); });
  }
  if (auto cross = box_var->get_child_by_name("btn_red_cross_var")) {
    on_tap_function(*cross, [this] { close_card(); });
  }
}

void dictionary_page_class::speak_word() {
  stop_shared_channel_function();
  if (main::instance && sound_var) main::instance->play_on_shared_channel_function(sound_var);
}

void dictionary_page_class::close_card() {
  stop_shared_channel_function();
  // With a parent of another kind the sound stops but the card stays. The host may let go of the
  // card during this call, so nothing comes after it.
  if (auto* host = dynamic_cast<dictionary_card_host*>(parent())) host->delete_dictionary_function();
}

// The picture itself stays with the word's entry, ready for its next card.
void dictionary_page_class::teardown() {
  if (dim_layer_) dim_layer_->clear();
  if (picture_bitmap_) picture_bitmap_->remove_from_parent();
  picture_bitmap_.reset();
  if (box_var) {
    for (const auto* name : {"btn_dictionary_speaker_var", "btn_red_cross_var"}) {
      if (auto button = box_var->get_child_by_name(name)) button->remove_all_listeners();
    }
    box_var->remove_from_parent();
    box_var.reset();
  }
  rt::Loop::current().service<rt::Device>().garbage_collection_hint(0.75);
}

}  // namespace app

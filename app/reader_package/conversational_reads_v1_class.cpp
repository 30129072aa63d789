/*
 * Loads a conversation's pages and plays them one at a time. Being added to the stage starts the
 * build: background and bar, page records from the document, then a load queue for art and sounds.
 * When the queue completes, the display tree is made once for all pages, and turning a page
 * afterwards only switches visibility and restarts the sound. `curtP_var` picks the page that taps
 * and playback refer to, and `new_merge` holds the latest playback, which is killed before another
 * one starts.
 */
#include "app/reader_package/conversational_reads_v1_class.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/main.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/activity_opener.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/zip_processing_v2_class.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/assets/asset_library.h"

namespace app {
namespace {

constexpr int bar_frame = 3;
constexpr int speaker_rest_frame = 1;
constexpr int speaking_frame = 2;
constexpr double mask_corner_radius = 10;
constexpr double speaker_height = 90;
constexpr double speaker_corner = 30;
constexpr const char* animation_extension = ".json";
// Both builds the narration items' names and recognises them when an item fails, so the two uses
// must keep the same prefix.
const std::string narration_item = "p_mp3_";

// Gives a deep copy, so the pages can be read without holding on to the pack. An index outside the
// list, an empty entry or an absent document gives none.
xml_document_ptr held_conversation(int index) {
  auto pack = held_book_pack_function();
  if (!pack || index < 0) return nullptr;
  const auto& conversations = pack->list(preview_box_v2_class::CONVERXML);
  if (static_cast<std::size_t>(index) >= conversations.size() || !conversations[index]) return nullptr;
  const auto& document = conversations[index]->document(preview_box_v2_class::CONVERSATION_DOCUMENT);
  if (!document) return nullptr;
  auto copy = std::make_shared<pugi::xml_document>();
  copy->reset(*document);
  return copy;
}

std::optional<rt::fs::Path> held_book_folder() {
  auto* container = current_container_function();
  if (!container || !container->held_bk_var) return std::nullopt;
  return zip_processing_v2_class::book_folder_path(
      container->held_bk_var->text(statics::BOOKS_FILENAME_STATICS));
}

// A page id names files only when it is one plain name: letters, digits, "_" and "-".
bool plain_page_id(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// The whole text must be one finite number: "12.5" passes, while "12px" stops early and is
// refused. "inf" parses but fails the finite test, so no such value reaches the layout.
std::optional<double> finite_number(std::string_view text) {
  double value = 0;
  const auto* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The spots a page reads: as many as `hotspot` says when it is a whole number, never more than the
// document holds.
std::size_t spot_count(const pugi::xml_node& page, std::size_t spot_elements) {
  // With 5 `spot` elements, "2" gives 2, "9" gives 5, and "all" or an empty value gives 5. The
  // limit of nine digits keeps std::stoul from throwing on a value out of range.
  const std::string hotspot = page.attribute("hotspot").value();
  const bool whole =
      !hotspot.empty() && hotspot.size() < 10 &&
      std::all_of(hotspot.begin(), hotspot.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
  return whole ? std::min<std::size_t>(std::stoul(hotspot), spot_elements) : spot_elements;
}

// The spot's invisible tap area in page units, or none when its geometry is not numeric.
std::shared_ptr<rt::Container> tap_area_of(const pugi::xml_node& spot, const std::string& name) {
  auto x = finite_number(spot.attribute("posX").value());
  auto y = finite_number(spot.attribute("posY").value());
  auto width = finite_number(spot.attribute("sizeWidth").value());
  auto height = finite_number(spot.attribute("sizeHeight").value());
  if (!x || !y || !width || !height) return nullptr;
  auto area = std::make_shared<rt::Shape>();
  // The fill has zero alpha yet still gives the container an extent, which the taps and the hit
  // test against the characters rely on.
  area->begin_fill(statics::COLOR_BLACK, 0);
  area->draw_rect(0, 0, *width, *height);
  area->end_fill();
  auto tap_area = std::make_shared<rt::Container>();
  tap_area->set_name(name);
  tap_area->add_child(area);
  tap_area->set_position(*x, *y);
  return tap_area;
}

std::shared_ptr<rt::Clip> bar_button(const std::shared_ptr<rt::Clip>& bar, const char* name) {
  return bar ? bar->get_child_as<rt::Clip>(name) : nullptr;
}

// Page art is pictures only: a frame event would be dispatched into the app's own display tree, where its
// name could be taken for one of the app's events, and a soundtrack would play over the page's own lines.
bool only_display_content(const rt::ClipDocument& art) {
  // Looks at the keyframes of every class in the document, not just the root's, since a nested
  // clip could carry an event or sound too.
  return std::ranges::none_of(art.classes(), [](const auto& entry) {
    return std::ranges::any_of(entry.second.keyframes,
                               [](const rt::FrameDescription& frame) {
                                 return !frame.event.empty() || !frame.sound.empty();
                               });
  });
}

// The page art's scene: the one child of its root, when that is a clip.
std::shared_ptr<rt::Clip> scene_of(const std::shared_ptr<rt::Clip>& art) {
  if (!art || art->num_children() != 1) return nullptr;
  return std::dynamic_pointer_cast<rt::Clip>(art->child_at(0));
}

const std::vector<conversational_reads_v1_class::spot_record>& spots_of(
    const conversational_reads_v1_class::page_record& page) {
  // The shared empty list lets callers loop over a page without spots through the same reference
  // type. Callers that must tell "no `hotspot` attribute" from "no usable spots" test `pageSPT`
  // itself.
  static const std::vector<conversational_reads_v1_class::spot_record> none;
  return page.pageSPT ? *page.pageSPT : none;
}

}  // namespace

// The document is fetched here, but building waits for the stage, and `listen_once` keeps a later
// re-adding from building a second set of children.
conversational_reads_v1_class::conversational_reads_v1_class(int xml_num_)
    : xml_num_var(xml_num_), xml_data_var(held_conversation(xml_num_)) {
  set_name("conversational_reads_v1_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

// The bar is built before anything can fail, so its home button works even when loading ends in
// the missing-file note. A conversation without pages, or with no document at all, ends quietly
// with just background and bar. A missing book folder, a refused page id or a refused file name
// raises the note.
void conversational_reads_v1_class::build() {
  build_background();
  build_bar();
  const auto folder = held_book_folder();
  const bool readable = folder && read_pages_function();
  if (readable && pages_array_var.empty()) {
    if (main::instance) main::instance->stop_progress_function();
    return;
  }
  const bool queued = readable && queue_pages_function(*folder);
  if (main::instance) main::instance->stop_progress_function();
  if (!queued) missing_file_function();
}

void conversational_reads_v1_class::build_background() {
  bg_var = named_art_function("common_ui.bg_grain_link", "bg_var");
  if (!bg_var) return;
  // Width and height are scaled separately, so the art fills the stage in both directions and may
  // lose its proportions.
  bg_var->set_scale_x(main::stage_fullScreenWidth / bg_var->width());
  bg_var->set_scale_y(main::stage_fullScreenHeight / bg_var->height());
  place_function(*bg_var, 0, 0);
  add_child(bg_var);
}

void conversational_reads_v1_class::build_bar() {
  bar_var = named_art_function("common_ui.bar_reader_linkage", "bar_var");
  if (!bar_var) return;
  bar_var->go_to_and_stop(bar_frame);
  // The scale must be set before the placing below, which reads the bar's width and height again.
  bar_var->set_scale(main::stage_fullScreenWidth / bar_var->width());
  place_function(*bar_var, (main::stage_fullScreenWidth - bar_var->width()) / 2,
                 main::stage_fullScreenHeight - bar_var->height());
  add_child(bar_var);
  if (auto play_vocal = bar_button(bar_var, "btn_play_vocal_var")) {
    play_vocal->go_to_and_stop(1);
    play_vocal->set_visible(false);
  }
  if (auto keywords = bar_button(bar_var, "btn_keywords_var")) keywords->set_visible(false);
  // Shown again once a page stands.
  for (const char* turn : {"btn_previous_var", "btn_next_var"}) {
    if (auto button = bar_button(bar_var, turn)) button->set_visible(false);
  }
  if (auto home = bar_button(bar_var, "btn_home_var"))
    on_tap_function(*home, [this] { home_tapped_function(); });
  if (auto previous = bar_button(bar_var, "btn_previous_var")) {
    on_tap_function(*previous, [this] { turn_page_function(-1); });
  }
  if (auto next = bar_button(bar_var, "btn_next_var"))
    on_tap_function(*next, [this] { turn_page_function(1); });
}

// No document counts as readable with zero pages. On false the records read so far stay in
// `pages_array_var`, but the caller then queues nothing.
bool conversational_reads_v1_class::read_pages_function() {
  if (!xml_data_var) return true;
  for (const auto& page : xml_data_var->document_element().children("page")) {
    page_record record{.id = page.attribute("id").value()};
    if (!plain_page_id(record.id)) return false;
    if (page.attribute("hotspot")) {
      const std::vector<pugi::xml_node> spots(page.children("spot").begin(), page.children("spot").end());
      const std::size_t count = spot_count(page, spots.size());
      // The optional is filled even if no spot turns out usable; its presence alone later decides
      // which clips accompany the playback.
      record.pageSPT.emplace();
      for (std::size_t j = 0; j < count; ++j) {
        // The record is appended after its spots are read, so the list's size is this page's own
        // position here.
        const std::string name = "spot_" + std::to_string(pages_array_var.size()) + "_" + std::to_string(j);
        // A spot without numeric geometry is skipped, but the others keep their element number. If
        // spot 1 of 0, 1 and 2 is dropped, the list holds indexes 0 and 2, which still match the
        // files ending in "_hotspot0" and "_hotspot2".
        if (auto tap_area = tap_area_of(spots[j], name)) {
          record.pageSPT->push_back({.index = static_cast<int>(j), .spotSPT = tap_area});
        }
      }
    }
    pages_array_var.push_back(std::move(record));
  }
  return true;
}

// File names use the page id, item names the page's position. For conversation 2, a first page
// with id "7" loads "2_page7.json" as "swf_0", "2_page7.mp3" as "p_mp3_0" and
// "2_page7_hotspot1.mp3" as "s_mp3_0_1". Two pages sharing an id therefore still get separate
// items. `loading_complete_function` rebuilds the same item names, so both places must change
// together.
bool conversational_reads_v1_class::queue_pages_function(const rt::fs::Path& book_folder) {
  auto loader =
      std::make_unique<rt::LoadQueue>(rt::Loop::current(), static_cast<int>(pages_array_var.size()));
  const std::string prefix = std::to_string(xml_num_var) + "_page";
  for (std::size_t i = 0; i < pages_array_var.size(); ++i) {
    const auto& page = pages_array_var[i];
    const std::string index = std::to_string(i);
    auto art =
        SRGlobal::GetCheckedFilePath(book_folder / "conver" / "swf", prefix + page.id + animation_extension);
    auto narration = SRGlobal::GetCheckedFilePath(book_folder / "conver" / "mp3", prefix + page.id + ".mp3");
    // Returning here drops the local queue before it has started, so nothing is left loading.
    if (!art || !narration) return false;
    loader->add_file("swf_" + index, rt::LoadKind::animation, *art);
    loader->add_file(narration_item + index, rt::LoadKind::sound, *narration);
    for (const auto& spot : spots_of(page)) {
      const std::string j = std::to_string(spot.index);
      auto line = SRGlobal::GetCheckedFilePath(book_folder / "conver" / "mp3",
                                               prefix + page.id + "_hotspot" + j + ".mp3");
      if (!line) return false;
      loader->add_file("s_mp3_" + index + "_" + j, rt::LoadKind::sound, *line);
    }
  }
  loader->set_handlers({.on_progress =
                            [](double fraction) {
                              if (main::instance) {
                                main::instance->animate_progress_function(fraction,
                                                                          statics::PROGRESS_TYPE_LOAD);
                              }
                            },
                        .on_item_error = [this](const std::string& name,
                                                const rt::NetFailure&) { item_failed_function(name); },
                        .on_complete = [this] { loading_complete_function(); }});
  // The queue is stored before it starts because the handlers reach it through `loader_var`.
  loader_var = std::move(loader);
  loader_var->start();
  return true;
}

// Only a failed narration is tolerated: "p_mp3_4" marks page 4 as silent at its start. A failed
// "swf_" or "s_mp3_" item ends the whole loading. The number always parses, because these names
// are made in `queue_pages_function` from the prefix and an index.
void conversational_reads_v1_class::item_failed_function(const std::string& name) {
  if (!name.starts_with(narration_item)) return missing_file_function();
  const auto index = std::stoul(name.substr(narration_item.size()));
  if (index < pages_array_var.size()) pages_array_var[index].narration_missing = true;
}

// Also called from `build` when no queue was ever stored, hence the test. The handlers are cleared
// before the queue goes, so none of them can report into this object afterwards.
void conversational_reads_v1_class::missing_file_function() {
  if (loader_var) loader_var->set_handlers({});
  loader_var.reset();
  if (main::instance) main::instance->update_error_function(statics::ERROR_TYPE_MISSING);
}

// Collects the loaded items into the page records, then builds the display and starts the first
// page. The order matters: `init_book_space_function` places the art and tap areas, and
// `auto_play_function` needs them placed to find the characters by hit test. A page whose art is
// absent or refused stops everything before any page is added to the display tree.
void conversational_reads_v1_class::loading_complete_function() {
  for (std::size_t i = 0; i < pages_array_var.size(); ++i) {
    auto& page = pages_array_var[i];
    const std::string index = std::to_string(i);
    // The art is made as display objects only: its classes never join the library.
    auto art = loader_var->animation("swf_" + index);
    page.pageSWF =
        art && only_display_content(*art) ? rt::AssetLibrary::current().make_clip(art).clip : nullptr;
    if (!page.pageSWF) return missing_file_function();
    // Without a narration `pageMP3` stays empty, and `auto_play_function` leaves it out of the
    // sounds.
    if (!page.narration_missing) page.pageMP3 = loader_var->sound(narration_item + index);
    if (!page.pageSPT) continue;
    for (auto& spot : *page.pageSPT) {
      spot.spotMP3 = loader_var->sound("s_mp3_" + index + "_" + std::to_string(spot.index));
    }
  }
  // What the pages hold lives on in their records.
  loader_var->set_handlers({});
  loader_var.reset();
  init_book_space_function();
  display_current_page_function();
  auto_play_function();
  if (main::instance) main::instance->stop_progress_function();
}

// The page is fitted to the height left above the bar, with a gap at top and bottom, and centred
// across. With a stage of 1200 by 800, a bar 60 high and a gap of 10, the scale is (800 - 60 - 20)
// / 720 = 1 and the left edge is 600 - 512 = 88. Holder, mask and spots layer all get this same
// placement, so page units mean the same spot in each.
void conversational_reads_v1_class::init_book_space_function() {
  const double width = main::stage_fullScreenWidth;
  const double gap = statics::app_gap;
  const double bar_height = bar_var ? bar_var->height() : 0;
  const double scale = (main::stage_fullScreenHeight - bar_height - 2 * gap) / page_height;
  const double left = width / 2 - page_width * scale / 2;
  const auto place = [&](rt::DisplayObject& object) {
    object.set_scale(scale);
    object.set_position(left, gap);
  };

  page_holder_var = std::make_shared<rt::Container>();
  page_holder_var->set_name("page_holder_var");
  place(*page_holder_var);
  for (const auto& page : pages_array_var) {
    // All pages are stacked at the same origin; `display_current_page_function` then leaves one of
    // them visible.
    page_holder_var->add_child(page.pageSWF);
    page.pageSWF->set_position(0, 0);
    if (auto scene = scene_of(page.pageSWF)) {
      for (const auto& child : scene->children()) {
        // Each character is parked on its first frame, so none looks as if it were speaking before
        // its line starts.
        if (auto character = std::dynamic_pointer_cast<rt::Clip>(child)) character->go_to_and_stop(1);
      }
    }
  }
  add_child(page_holder_var);
  // Not on the display tree: it clips the holder in the holder's parent space.
  page_mask_var = std::make_shared<rt::Shape>();
  page_mask_var->begin_fill(statics::COLOR_BLACK);
  page_mask_var->draw_round_rect(0, 0, page_width, page_height, mask_corner_radius);
  page_mask_var->end_fill();
  place(*page_mask_var);
  page_holder_var->set_mask(page_mask_var);

  // Tap areas lie in a layer of their own above the art, outside the mask. They must share the
  // holder's scale and position, or the hit test would match a tap area with the wrong character.
  spots_layer_var = std::make_shared<rt::Container>();
  spots_layer_var->set_name("spots_layer_var");
  place(*spots_layer_var);
  auto outline = std::make_shared<rt::Shape>();
  // Half a layout unit wide on the screen, whatever the layer's scale.
  outline->line_style(gap / 2 / scale, statics::COLOR_WHITE);
  outline->draw_round_rect(0, 0, page_width, page_height, mask_corner_radius);
  spots_layer_var->add_child(outline);
  for (const auto& page : pages_array_var) {
    for (const auto& spot : spots_of(page)) {
      spots_layer_var->add_child(spot.spotSPT);
      // The handler carries the spot's index but no page. That is enough because only the shown
      // page's tap areas are visible, and the handler looks the spot up in the page at
      // `curtP_var`.
      on_tap_function(*spot.spotSPT, [this, j = spot.index] { on_click_hotspot_function(j); });
    }
  }
  speaker_var = named_art_function("common_ui.btn_purple_speaker_linkage", "speaker_var");
  if (speaker_var) {
    speaker_var->go_to_and_stop(speaker_rest_frame);
    // The height and corner are in page units, since the button sits inside the scaled layer and
    // grows or shrinks with the page. It is added after the tap areas, so it lies on top of them.
    speaker_var->set_scale(speaker_height / speaker_var->height());
    speaker_var->set_position(speaker_corner, speaker_corner);
    spots_layer_var->add_child(speaker_var);
    on_tap_function(*speaker_var, [this] { speaker_tapped_function(); });
  }
  add_child(spots_layer_var);
}

// Needs every page's art to exist, so it may run only after loading has completed. The previous
// button is hidden on the first page and the next button on the last; with a single page, both are
// hidden.
void conversational_reads_v1_class::display_current_page_function() {
  for (std::size_t i = 0; i < pages_array_var.size(); ++i) {
    const bool shown = static_cast<int>(i) == curtP_var;
    const auto& page = pages_array_var[i];
    page.pageSWF->set_visible(shown);
    if (shown) page.pageSWF->set_alpha(1);
    for (const auto& spot : spots_of(page)) spot.spotSPT->set_visible(shown);
  }
  main::allow_click_function(true);
  const int last = static_cast<int>(pages_array_var.size()) - 1;
  if (auto next = bar_button(bar_var, "btn_next_var")) next->set_visible(curtP_var != last);
  if (auto previous = bar_button(bar_var, "btn_previous_var")) previous->set_visible(curtP_var != 0);
}

void conversational_reads_v1_class::auto_play_function() {
  kill_merge_function();
  if (curtP_var < 0 || curtP_var >= static_cast<int>(pages_array_var.size())) return;
  const auto& page = pages_array_var[curtP_var];
  std::vector<std::shared_ptr<rt::Sound>> sounds;
  if (page.pageMP3) sounds.push_back(page.pageMP3);
  for (const auto& spot : spots_of(page)) sounds.push_back(spot.spotMP3);
  // On a page without the `hotspot` attribute no character speaks, so the speaker button itself is
  // passed as the feedback clip.
  if (!page.pageSPT) return start_merge_function(std::move(sounds), {speaker_var}, {});
  sound_merger_class::clip_list characters;
  for (const auto& spot : *page.pageSPT)
    characters.push_back(get_clicked_head_icon_function(page, *spot.spotSPT));
  start_merge_function(std::move(sounds), std::move(characters), {speaker_var});
}

// The killed merger is kept rather than dropped, and later code may still ask it whether it is
// playing.
void conversational_reads_v1_class::kill_merge_function() {
  if (new_merge) new_merge->kill();
}

// Does not stop an earlier merger itself: a caller must run `kill_merge_function` first, because
// the pointer to the old one is overwritten here.
void conversational_reads_v1_class::start_merge_function(std::vector<std::shared_ptr<rt::Sound>> sounds,
                                                         sound_merger_class::clip_list feedback,
                                                         sound_merger_class::clip_list concurrent) {
  new_merge =
      std::make_shared<sound_merger_class>(std::move(sounds), std::move(feedback), std::move(concurrent));
  new_merge->play();
}

// Characters are matched to spots by position, not by name: the first child clip of the scene that
// meets the tap area wins. If two overlap it, the one earlier in the child list is taken. Art
// without the expected single scene clip gives none.
std::shared_ptr<rt::Clip> conversational_reads_v1_class::get_clicked_head_icon_function(
    const page_record& page, const rt::DisplayObject& tap_area) const {
  auto scene = scene_of(page.pageSWF);
  if (!scene) return nullptr;
  for (const auto& child : scene->children()) {
    auto character = std::dynamic_pointer_cast<rt::Clip>(child);
    if (character && character->hit_test_object(tap_area)) return character;
  }
  return nullptr;
}

// The spot is searched by its index rather than used as a list position, since skipped spots make
// the two differ: with spot 1 dropped, spot 2 sits at position 1.
void conversational_reads_v1_class::on_click_hotspot_function(int spot_index) {
  if (curtP_var < 0 || curtP_var >= static_cast<int>(pages_array_var.size())) return;
  const auto& page = pages_array_var[curtP_var];
  const auto& spots = spots_of(page);
  auto spot =
      std::find_if(spots.begin(), spots.end(), [&](const spot_record& s) { return s.index == spot_index; });
  if (spot == spots.end()) return;
  auto character = get_clicked_head_icon_function(page, *spot->spotSPT);
  // Worked out before the kill below, because it asks the running merger whether it still plays. A
  // tap on the character now speaking only stops it; a tap on another one stops the first and
  // starts the new line. Where no character is found this stays false, so every tap starts the
  // line again.
  const bool speaking =
      new_merge && new_merge->isplaying() && character && character->current_frame() == speaking_frame;
  kill_merge_function();
  if (speaking) return;
  start_merge_function({spot->spotMP3}, {character}, {});
}

// The sound is stopped before the host is asked to leave, so it does not depend on the host for
// silence. With a parent that is no opener, the tap only stops the playback.
void conversational_reads_v1_class::home_tapped_function() {
  kill_merge_function();
  if (auto* host = as_opener(parent())) host->clear_intereactivity_function();
}

// The playback stops even if the turn is then refused, as with step -1 on page 0. The holder test
// matters while loading: the page records already exist then, but their art does not, and showing
// a page would use an empty pointer.
void conversational_reads_v1_class::turn_page_function(int step) {
  kill_merge_function();
  const int page = curtP_var + step;
  if (page < 0 || page >= static_cast<int>(pages_array_var.size()) || !page_holder_var) return;
  curtP_var = page;
  display_current_page_function();
  auto_play_function();
}

// The button's own frame serves as the state: at rest a tap reads the page, on another frame it
// stops the playback. While a tapped character's line plays alone, the speaker is not among the
// merger's clips, so if it is at rest a tap replaces that line with the full reading.
void conversational_reads_v1_class::speaker_tapped_function() {
  if (speaker_var && speaker_var->current_frame() == speaker_rest_frame) return auto_play_function();
  kill_merge_function();
}

}  // namespace app

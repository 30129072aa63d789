#include "app/sing_package/song_writing_class.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/main.h"
#include "app/menu_package/held_book_pack.h"
#include "app/menu_package/menu_5_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/networking_package/network_main_class.h"
#include "runtime/display/event.h"
#include "runtime/fs/storage.h"

namespace app {
namespace {

const std::string reference_date = "0000-00-00 00:00:00";
const std::string no_lyrics = "NO_LYRICS";
const std::string invalid_user = "INVALIDUSER";
constexpr double highest_page_top = 160;
constexpr std::uint32_t tap_area_color = 0x78B33E;
constexpr std::uint32_t helping_word_color = 0xFAE0FF;

int number_of(const std::string& text) {
  return static_cast<int>(read_whole_number(text).value_or(0));
}

pugi::xml_node nth(const pugi::xml_node& parent, const char* name, int position) {
  auto node = parent.child(name);
  for (int i = 0; i < position && node; ++i) node = node.next_sibling(name);
  return node;
}

pugi::xml_node part_node(const pugi::xml_document& song, int page, int line, int part) {
  auto pages = song.document_element().child("pages");
  return nth(nth(nth(pages, "page", page), "line", line), "w", part);
}

std::string capitalised(std::string text) {
  if (!text.empty()) text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  return text;
}

// Every two blanks in a row become one, until none are left.
std::string single_blanks(std::string text) {
  for (auto at = text.find("  "); at != std::string::npos; at = text.find("  ")) text.erase(at, 1);
  return text;
}

// Characters, not bytes: text fields count code points.
std::size_t characters_in(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool empty_or_blank(const std::string& text) {
  return text.empty() || text == " ";
}

// The song without its stamps: what the merge compares an unedited copy with.
pugi::xml_document unmarked_copy(const pugi::xml_document& song) {
  pugi::xml_document copy;
  copy.reset(song);
  auto root = copy.document_element();
  for (const char* stamp : {"myLyrics", "date"}) {
    while (auto old = root.child(stamp)) root.remove_child(old);
  }
  return copy;
}

// Invisible, but taking taps: a shape alone takes none.
std::shared_ptr<rt::Container> tap_area(const rt::Rect& box, std::uint32_t color, const std::string& name) {
  auto area = std::make_shared<rt::Container>();
  auto face = std::make_shared<rt::Shape>();
  face->begin_fill(color);
  face->draw_rect(0, 0, box.width, box.height);
  face->end_fill();
  area->add_child(face);
  area->set_alpha(0);
  area->set_position(box.x, box.y);
  area->set_name(name);
  return area;
}

// The box around the characters [begin, end) of the field, in the field's parent's units.
rt::Rect characters_box(const rt::TextField& field, std::size_t begin, std::size_t end) {
  auto first = field.char_boundaries(begin);
  auto last = field.char_boundaries(end > begin ? end - 1 : begin);
  return {field.x() + first.x, field.y() + first.y, last.x + last.width - first.x, first.height};
}

rt::Rect box_in(const rt::DisplayObject& object, const rt::DisplayObject& space) {
  return object.bounds_in(&space);
}

}  // namespace

song_writing_class::song_writing_class() {
  set_name("song_writing_class");
  auto* container = current_container_function();
  if (container && container->held_bk_var) {
    book_index_var = number_of(container->held_bk_var->text(statics::BOOKS_ID_STATICS));
    filename_var = container->held_bk_var->text(statics::BOOKS_FILENAME_STATICS);
    if (auto zip = filename_var.find(".zip"); zip != std::string::npos) filename_var.erase(zip, 4);
  }
  book_pack_var = held_book_pack_function();
  if (book_pack_var && container && container->book_packs_array_var) {
    const auto& packs = *container->book_packs_array_var;
    book_pack_index_var =
        static_cast<int>(std::find(packs.begin(), packs.end(), book_pack_var) - packs.begin());
  }
  listen_once(*this, rt::event_type::added_to_stage, [this] { stage_status_function(true); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { stage_status_function(false); });
}

// ---- Opening and storage ----

void song_writing_class::stage_status_function(bool added) {
  if (!added) return remove_this_function();
  white_ground_var = std::make_shared<rt::Shape>();
  white_ground_var->begin_fill(0xFFFFFF);
  white_ground_var->draw_rect(0, 0, main::stage_fullScreenWidth, main::stage_fullScreenHeight);
  white_ground_var->end_fill();
  add_child(white_ground_var);
  if (!main::instance || !main::instance->network_var) return;
  main::instance->network_var->get_lyrics_function(
      [self = std::weak_ptr<rt::DisplayObject>(shared_from_this())](const rt::WebOutcome& outcome) {
        if (auto screen = std::dynamic_pointer_cast<song_writing_class>(self.lock());
            screen && screen->on_stage())
          screen->get_lyrics_status_function(outcome);
      },
      book_index_var);
}

void song_writing_class::get_lyrics_status_function(const rt::WebOutcome& outcome) {
  if (!outcome.failed() && outcome.reply == invalid_user) {
    main::instance->update_error_function(statics::ERROR_TYPE_INVALID_USER);
    return;
  }
  // Anything but lyrics (another status word, a reply that is no XML) means the server has none to give.
  auto server = outcome.failed() || outcome.reply == no_lyrics
                    ? nullptr
                    : xml_processing_class::parse_function(outcome.reply);
  if (!check_for_saved_file_function()) return leave_with_missing_file();
  if (server) {
    const auto reference = unmarked_copy(*reference_xml_0_compare_var);
    const std::string saved_date = current_xml_var->document_element().child("date").text().get();
    auto merged = xml_processing_class::update_song_writing_save_function(
        current_xml_var, *server, reference, [this, saved_date](const std::string& lyrics) {
          main::instance->network_var->set_lyrics_function(lyrics, book_index_var, saved_date);
        });
    assign_current_xml_function(*merged);
    write_current_xml();
    if (!check_for_saved_file_function()) return leave_with_missing_file();
  }
  proceed_with_settings_function();
}

bool song_writing_class::check_for_saved_file_function() {
  if (!book_pack_var || !book_pack_var->has(preview_box_v2_class::SONGWRITINGXML)) return false;
  default_xml_var = book_pack_var->document(preview_box_v2_class::SONGWRITINGXML);
  if (!default_xml_var) return false;
  reference_xml_0_compare_var =
      xml_processing_class::craft_song_writing_save_function(default_xml_var, reference_date);
  const std::string path = filename_var + "/" + statics::SONG_EDIT_XML_PREFIX_STATIC + ".xml";
  auto saved = xml_processing_class::load_into_project_function(path);
  if (!saved) {
    saved = std::make_shared<pugi::xml_document>();
    saved->reset(*reference_xml_0_compare_var);
    xml_processing_class::craft_song_writing_save_function(saved, reference_date);
    if (!xml_processing_class::write_into_file_function(*saved, path)) return false;
  }
  assign_current_xml_function(*saved);
  return true;
}

void song_writing_class::proceed_with_settings_function() {
  // The tracks come with playback; until then the screen stands once the document does.
  init_basic_function();
  apply_changes_function();
}

void song_writing_class::assign_current_xml_function(const pugi::xml_document& document) {
  auto copy = std::make_shared<pugi::xml_document>();
  copy->reset(document);
  current_xml_var = copy;
}

void song_writing_class::write_current_xml() {
  xml_processing_class::write_into_file_function(
      *current_xml_var, filename_var + "/" + statics::SONG_EDIT_XML_PREFIX_STATIC + ".xml");
}

void song_writing_class::apply_lyrics_to_xml_function(const std::string& word, bool save,
                                                      const std::string& title) {
  auto root = current_xml_var->document_element();
  auto title_node = root.child("songTitle") ? root.child("songTitle") : root.prepend_child("songTitle");
  std::string field_title;
  if (auto field = white_stage_var ? white_stage_var->get_child_as<rt::TextField>("song_title_var") : nullptr)
    field_title = field->text();
  title_node.text().set((title.empty() ? field_title : title).c_str());
  if (!word.empty()) {
    if (auto part = part_node(*current_xml_var, current_page_var, current_edit_line_index_var,
                              current_edit_wrd_index_var))
      part.text().set(word.c_str());
  }
  const std::string now = main::date_calculator_function();
  auto date = root.child("date") ? root.child("date") : root.append_child("date");
  date.text().set(now.c_str());
  xml_processing_class::craft_song_writing_save_function(current_xml_var, now);
  if (!save) return;
  write_current_xml();
  main::instance->network_var->set_lyrics_function(
      xml_processing_class::xml_text_function(root.child("myLyrics")), book_index_var, now);
}

void song_writing_class::leave_with_missing_file() {
  main::instance->update_error_function(statics::ERROR_TYPE_MISSING);
  if (auto* menu = dynamic_cast<menu_5_class*>(parent())) menu->clear_intereactivity_function();
}

// ---- The basic build ----

void song_writing_class::init_basic_function() {
  if (built_var) return;
  built_var = true;
  init_background();
  init_bar();
  init_stage();
  if (main::instance) main::instance->stop_progress_function();
}

void song_writing_class::init_background() {
  auto* container = current_container_function();
  if (!container || !container->held_cat_var || !container->held_bk_var) return;
  background_var = named_art_function(
      "pri_att_ui.bg_play_class_" + container->held_cat_var->text(statics::CAT_LEVEL_STATIC) + "_class",
      "background_var");
  if (!background_var) return;
  background_var->go_to_and_stop(1);
  background_var->set_scale(main::stage_fullScreenWidth / background_var->width());
  background_var->set_position((main::stage_fullScreenWidth - background_var->width()) / 2,
                               (main::stage_fullScreenHeight - background_var->height()) / 2);
  background_var->set_alpha(background_alpha());
  background_var->go_to_and_stop(number_of(container->held_bk_var->text(statics::BOOKS_MENU_FRAME_STATICS)));
  add_child(background_var);
}

void song_writing_class::init_bar() {
  silver_bar_var = named_art_function("sing_ui.song_writing.bar_linkage", "silver_bar_var");
  if (!silver_bar_var) return;
  silver_bar_var->set_scale(main::stage_fullScreenWidth / silver_bar_var->width());
  silver_bar_var->set_position((main::stage_fullScreenWidth - silver_bar_var->width()) / 2,
                               main::stage_fullScreenHeight - silver_bar_var->height());
  for (const char* cover : {"play_block_var", "record_block_var"}) {
    if (auto block = silver_bar_var->get_child_by_name(cover)) block->set_visible(false);
  }
  for (const auto& child : silver_bar_var->children()) {
    if (child->name().find("btn_") == std::string::npos) continue;
    if (child->name().starts_with("btn_reset")) continue;  // the reset button in use takes taps
    listen_for_taps(*child);
    if (auto clip = std::dynamic_pointer_cast<rt::Clip>(child); clip && clip->total_frames() > 1)
      clip->go_to_and_stop(statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  }
  add_child(silver_bar_var);
}

void song_writing_class::init_stage() {
  white_stage_var = named_art_function("sing_ui.song_writing.stage_linkage", "white_stage_var");
  if (!white_stage_var) return;
  const double bar_height = silver_bar_var ? silver_bar_var->height() : 0;
  white_stage_var->set_scale((main::stage_fullScreenHeight - bar_height - statics::app_gap) /
                             white_stage_var->height());
  white_stage_var->set_position((main::stage_fullScreenWidth - white_stage_var->width()) / 2,
                                main::stage_fullScreenHeight - bar_height - white_stage_var->height());
  if (auto title = white_stage_var->get_child_as<rt::TextField>("song_title_var")) {
    title->set_restrict(statics::app_song_writing_input_restriction);
    title->set_text(current_xml_var->document_element().child("songTitle").text().get());
    title->add_listener(rt::event_type::focus_in,
                        [this, title = title.get()](rt::Event&) { text_action_function(*title, true); });
    title->add_listener(rt::event_type::focus_out,
                        [this, title = title.get()](rt::Event&) { text_action_function(*title, false); });
  }
  add_child(white_stage_var);
}

void song_writing_class::listen_for_taps(rt::DisplayObject& control) {
  control.add_listener(rt::event_type::click,
                       [this, name = control.name()](rt::Event&) { on_click_function(name); });
}

// ---- The pages ----

void song_writing_class::apply_changes_function() {
  if (!white_stage_var) return;
  apply_lyrics_to_stage_function();
  init_input_box_function();
  display_current_page();
  init_prompt_box_function();
  init_instruction_function();
  if (reset_button_var) {
    reset_button_var->set_visible(true);
    reset_button_var->set_mouse_enabled(true);
    listen_for_taps(*reset_button_var);
  }
}

void song_writing_class::apply_lyrics_to_stage_function() {
  reset_button_var = nullptr;
  auto title = white_stage_var->get_child_as<rt::TextField>("song_title_var");
  if (title) title->set_text(current_xml_var->document_element().child("songTitle").text().get());
  auto marker = white_stage_var->get_child_as<rt::Clip>("lyrics_stage_var");
  auto base = marker ? marker->get_child_as<rt::TextField>("song_lyrics_var") : nullptr;
  if (!marker || !base) return;
  const rt::Rect area = box_in(*marker, *white_stage_var);
  auto song_pages = current_xml_var->document_element().child("pages");
  int page_count = 0, line_count = 0;
  for (const auto& page : song_pages.children("page")) {
    ++page_count;
    for ([[maybe_unused]] const auto& line : page.children("line")) ++line_count;
  }
  // A song without lines still counts one line a page.
  const int lines_per_page = std::max(1, page_count ? line_count / page_count : 1);
  double leading = std::floor(area.height / lines_per_page);
  size_hint_var = lyrics_size_var;
  if (leading > max_leading_var) {
    lyrics_size_var += leading - max_leading_var;
    leading = max_leading_var;
  }
  leading_var = leading;
  rt::TextFormat format = base->default_format();
  format.align = rt::TextAlign::center;
  format.leading = leading;
  format.size = lyrics_size_var;
  int page_index = 0;
  for (const auto& page : song_pages.children("page")) build_page(page, page_index++, format, area);
  lyrics_size_var = format.size;
  place_pages(area, leading);
  colour_parts(leading);
  add_tap_areas();
  place_marks();
}

void song_writing_class::build_page(const pugi::xml_node& page, int page_index, rt::TextFormat& format,
                                    const rt::Rect& area) {
  lyric_page entry;
  entry.field = std::make_shared<rt::TextField>();
  entry.field->set_default_format(format);
  entry.field->set_multiline(true);
  entry.field->set_word_wrap(false);
  entry.field->set_mouse_enabled(false);
  entry.field->set_position(area.x, area.y);
  entry.field->set_size(area.width, area.height);
  std::string text;
  int line_index = 0;
  for (const auto& line : page.children("line")) {
    if (line_index > 0) text += "\n ";
    int part_index = 0;
    for (const auto& w : line.children("w")) {
      lyric_part part;
      part.page = page_index;
      part.line = line_index;
      part.part = part_index++;
      part.type = w.attribute("type").value();
      const bool uppercase = std::string_view(w.attribute("uppercase").value()) == "1";
      if (uppercase) part.type += "_uppercase";
      std::string shown = w.text().get();
      if (empty_or_blank(shown)) {
        shown = part_node(*reference_xml_0_compare_var, part.page, part.line, part.part).text().get();
      }
      part.shown = uppercase ? capitalised(shown) : shown;
      part.text_index = characters_in(text);
      text += part.shown;
      if (part.type.find("edit") != std::string::npos) {
        part.help = number_of(w.attribute("help").value());
        entry.editable_parts.push_back(std::move(part));
      } else {
        entry.fixed_parts.push_back(std::move(part));
      }
    }
    ++line_index;
  }
  entry.field->set_text(text);
  auto fitted = format;
  fit_page(*entry.field, fitted, format.leading);
  white_stage_var->add_child(entry.field);
  pages_array_var.push_back(std::move(entry));
  format.size = fitted.size;
}

// The size is the first of start, start - 1, ... at which the text fits the field's height less half the
// leading and its width less a gap. Text grows with its size, so the steps are searched by halves.
void song_writing_class::fit_page(rt::TextField& field, rt::TextFormat& format, double leading) {
  const double start = format.size;
  auto fits_at = [&](double size) {
    format.size = size;
    field.set_default_format(format);
    field.set_format(format);
    return field.text_height() <= field.field_height() - leading / 2 &&
           field.text_width() <= field.field_width() - statics::app_gap;
  };
  int fitting = static_cast<int>(std::ceil(start - 1));  // steps down to the smallest size, 1
  if (fits_at(start)) {
    fitting = 0;
  } else {
    int too_big = 0;
    // After a change of a word the size of the last layout, or the one above it, is most often the answer.
    for (double hint : {size_hint_var + 1, size_hint_var}) {
      const int step = static_cast<int>(start - hint);
      if (step <= too_big || step >= fitting) continue;
      (fits_at(hint) ? fitting : too_big) = step;
    }
    while (fitting - too_big > 1) {
      const int middle = (too_big + fitting) / 2;
      (fits_at(start - middle) ? fitting : too_big) = middle;
    }
  }
  fits_at(std::min(start - fitting, max_size_var));
}

void song_writing_class::place_pages(const rt::Rect& area, double leading) {
  auto title = white_stage_var->get_child_by_name("song_title_var");
  for (auto& page : pages_array_var) {
    if (page.field->default_format().size > lyrics_size_var) {
      auto format = page.field->default_format();
      format.size = lyrics_size_var;
      page.field->set_default_format(format);
      page.field->set_format(format);
    }
    page.field->set_height(page.field->text_height() + leading / 2);
    double top = area.y + (area.height - page.field->field_height()) / 2;
    if (title && top > title->y() + highest_page_top) top = title->y() + highest_page_top;
    page.field->set_y(top);
  }
}

std::string song_writing_class::recording_file() const {
  auto* container = current_container_function();
  if (!container || !container->held_bk_var) return {};
  const auto& book = *container->held_bk_var;
  return filename_var + "/song/l" + book.text(statics::BOOKS_LEVEL_STATICS) + "u" +
         book.text(statics::BOOKS_UNIT_STATICS) + recording_ending();
}

std::string song_writing_class::reference_text_of(const lyric_part& part) const {
  auto lyrics = reference_xml_0_compare_var->document_element().child("myLyrics");
  for (const auto& edit : lyrics.children("edit")) {
    if (edit.attribute("page").as_int(-1) == part.page && edit.attribute("line").as_int(-1) == part.line &&
        edit.attribute("w").as_int(-1) == part.part) {
      std::string text = edit.text().get();
      return part.type.find("uppercase") != std::string::npos ? capitalised(text) : text;
    }
  }
  return "";
}

void song_writing_class::colour_parts(double leading) {
  auto default_button =
      silver_bar_var ? silver_bar_var->get_child_as<rt::Clip>("btn_reset_default_var") : nullptr;
  auto blue_button = silver_bar_var ? silver_bar_var->get_child_as<rt::Clip>("btn_reset_blue_var") : nullptr;
  auto use = [&](const std::shared_ptr<rt::Clip>& chosen, const std::shared_ptr<rt::Clip>& other) {
    if (other) {
      other->set_visible(false);
      other->set_mouse_enabled(false);
    }
    reset_button_var = chosen;
  };
  for (auto& page : pages_array_var) {
    for (const auto& part : page.editable_parts) {
      const bool unchanged = part.shown == reference_text_of(part);
      auto format = page.field->default_format();
      format.color = unchanged ? color_red_var : color_blue_var;
      page.field->set_format(format, part.text_index, part.text_index + characters_in(part.shown));
      if (!unchanged) {
        use(blue_button, default_button);
      } else if (!reset_button_var) {
        use(default_button, blue_button);
      }
    }
  }
  if (rt::fs::exists(rt::fs::storage_root() / recording_file())) use(blue_button, default_button);
  // A song without an editable part still offers its reset.
  if (!reset_button_var) use(default_button, blue_button);
}

void song_writing_class::add_tap_areas() {
  auto highlight = white_stage_var->get_child_by_name("highlight_var");
  for (auto& page : pages_array_var) {
    int k = 0;
    for (auto& part : page.editable_parts) {
      const auto length = characters_in(part.shown);
      const auto box = characters_box(*page.field, part.text_index, part.text_index + length);
      part.tap_area = tap_area(box, tap_area_color,
                               std::to_string(part.page) + "_" + std::to_string(part.line) + "_" +
                                   std::to_string(part.part) + "_" + std::to_string(k++));
      part.tap_area->add_listener(rt::event_type::click, [this, name = part.tap_area->name()](rt::Event&) {
        on_click_rec_function(name);
      });
      white_stage_var->add_child(part.tap_area);
      if (highlight && highlight->visible()) {
        highlight->set_height(box.height);
        highlight->set_visible(false);
      }
    }
  }
}

void song_writing_class::place_marks() {
  auto markers = current_xml_var->document_element().child("markers");
  auto highlight = white_stage_var->get_child_by_name("highlight_var");
  int page_index = 0;
  for (auto& page : pages_array_var) {
    std::size_t search_from = 0;
    for (std::size_t line = 0; line < page.field->num_lines(); ++line) {
      for (auto m = markers.child("m"); m; m = m.next_sibling("m")) {
        if (m.attribute("page").as_int() != page_index + 1 || m.attribute("line").as_int() != int(line) + 1 ||
            *m.attribute("hide").value())
          continue;
        const auto text = page.field->line_text(line);
        const auto found = page.field->text().find(text, search_from);
        if (text.empty() || found == std::string::npos) break;  // no place to mark
        const auto index = characters_in(page.field->text().substr(0, found));
        search_from = found + text.size();
        const double position = page.field->y() + page.field->char_boundaries(index).y;
        page.marks.push_back({int(line) + 1, long(number_of(m.text().get())), position});
        if (highlight) highlight->set_y(position);
        auto next = m.next_sibling("m");
        if (next && next.attribute("page").as_int() == page_index + 1 &&
            std::string_view(next.attribute("hide").value()) == "1")
          page.marks.push_back({0, long(number_of(next.text().get())), 0});
        break;
      }
    }
    ++page_index;
  }
}

void song_writing_class::clear_lyrics_function() {
  for (auto& page : pages_array_var) {
    for (auto& part : page.editable_parts) {
      if (part.tap_area) part.tap_area->remove_from_parent();
    }
    page.field->remove_from_parent();
  }
  pages_array_var.clear();
}

void song_writing_class::display_current_page() {
  for (auto& page : pages_array_var) {
    page.field->set_visible(false);
    for (auto& part : page.editable_parts) part.tap_area->set_visible(false);
  }
  if (auto sets = white_stage_var->get_child_as<rt::Clip>("button_sets")) {
    sets->go_to_and_stop(std::clamp(static_cast<int>(pages_array_var.size()), 1, sets->total_frames()));
    for (const auto& child : sets->children()) {
      if (!child->has_listener(rt::event_type::click)) listen_for_taps(*child);
      if (auto button = std::dynamic_pointer_cast<rt::Clip>(child)) button->go_to_and_stop(1);
    }
    if (auto shown = sets->get_child_as<rt::Clip>("btn_" + std::to_string(current_page_var) + "_var"))
      shown->go_to_and_stop(2);
  }
  toggle_input_box_function(false);
  if (current_page_var < 0 || current_page_var >= static_cast<int>(pages_array_var.size())) return;
  auto& page = pages_array_var[current_page_var];
  page.field->set_visible(true);
  for (auto& part : page.editable_parts) part.tap_area->set_visible(true);
}

std::shared_ptr<rt::Clip> song_writing_class::add_overlay(const std::string& class_name,
                                                          const std::string& name) {
  auto overlay = named_art_function("sing_ui.song_writing." + class_name, name);
  if (!overlay) return nullptr;
  overlay->set_scale(main::stage_fullScreenWidth / overlay->width());
  overlay->set_position((main::stage_fullScreenWidth - overlay->width()) / 2,
                        (main::stage_fullScreenHeight - overlay->height()) / 2);
  return add_child(overlay);
}

void song_writing_class::init_instruction_function() {
  if (!instruction_var) instruction_var = add_overlay("instruction_linkage", "instruction_var");
  if (!instruction_var) return;
  bring_to_top(*instruction_var);
  instruction_var->set_visible(false);
}

void song_writing_class::text_action_function(rt::TextField& field, bool focus_in) {
  const bool title = field.name() == "song_title_var";
  if (focus_in) {
    if (title) toggle_input_box_function(false);
    return;
  }
  std::string text = single_blanks(field.text());
  if (!title) {
    if (!empty_or_blank(text)) current_help_wrd_var = text;
    return;
  }
  if (empty_or_blank(text))
    text = reference_xml_0_compare_var->document_element().child("songTitle").text().get();
  field.set_text(text);
  save_answer_function(false, "");
}

void song_writing_class::save_answer_function(bool rebuild, const std::string& title) {
  apply_lyrics_to_xml_function(current_help_wrd_var, true, title);
  if (!rebuild) return;
  clear_lyrics_function();
  apply_changes_function();
}

void song_writing_class::on_click_function(const std::string& control) {
  if (main::instance && main::instance->sound_channel_var) main::instance->sound_channel_var->stop();
  for (const char* cover : {"play_block_var", "record_block_var"}) {
    if (auto block = silver_bar_var ? silver_bar_var->get_child_by_name(cover) : nullptr)
      block->set_visible(false);
  }
  if (control == "instruction_var") {
    instruction_var->set_visible(false);
  } else if (control == "btn_home_var") {
    if (auto* menu = dynamic_cast<menu_5_class*>(parent())) menu->clear_intereactivity_function();
  } else if (control == "btn_play_vocal_var" || control == "btn_record_vocal_var") {
    // Playback and recording come with the tracks.
  } else if (reset_button_var && control == reset_button_var->name()) {
    bring_to_top(*prompt_box_var);
    prompt_box_var->set_visible(true);
  } else if (control == "btn_help_var") {
    if (!instruction_var) return;
    instruction_var->set_visible(true);
    if (!instruction_var->has_listener(rt::event_type::click)) listen_for_taps(*instruction_var);
  } else if (control == "btn_ok") {
    save_answer_function(true, "");
  } else if (control == "btn_cancel") {
    toggle_input_box_function(false);
  } else if (control == "btn_reset") {
    reset_helping_words_function();
  } else if (control == "btn_yes") {
    reset_whole_song();
  } else if (control == "btn_no") {
    prompt_box_var->set_visible(false);
  } else if (auto second = control.find('_'); second != std::string::npos) {
    current_page_var = number_of(control.substr(second + 1, control.find('_', second + 1) - second - 1));
    display_current_page();
  }
}

void song_writing_class::remove_this_function() {
  clear_lyrics_function();
  helping_array_var.clear();
  remove_children();
  input_box_var = pointer_var = prompt_box_var = instruction_var = nullptr;
  background_var = white_stage_var = silver_bar_var = reset_button_var = nullptr;
  white_ground_var = nullptr;
}

// ---- The edit box, the helping words and the reset prompt ----

void song_writing_class::init_input_box_function() {
  if (input_box_var) return;
  auto marker = white_stage_var->get_child_by_name("lyrics_stage_var");
  input_box_var = named_art_function("sing_ui.song_writing.lyrics_editing_box_linkage", "input_box_var");
  pointer_var = named_art_function("sing_ui.song_writing.lyrics_editing_box_pointer_linkage", "pointer_var");
  if (!input_box_var || !pointer_var || !marker) return;
  input_box_var->set_scale(0.8 * box_in(*marker, *white_stage_var).width / input_box_var->width());
  input_box_var->set_position(0, 0);
  input_box_var->set_visible(false);
  white_stage_var->add_child(input_box_var);
  if (auto field = input_box_var->get_child_as<rt::TextField>("replace_with_var")) {
    field->set_restrict(statics::app_song_writing_input_restriction);
    field->add_listener(rt::event_type::focus_in,
                        [this, f = field.get()](rt::Event&) { text_action_function(*f, true); });
    field->add_listener(rt::event_type::focus_out,
                        [this, f = field.get()](rt::Event&) { text_action_function(*f, false); });
  }
  for (const char* button : {"btn_ok", "btn_cancel", "btn_reset"}) {
    if (auto child = input_box_var->get_child_by_name(button)) listen_for_taps(*child);
  }
  pointer_var->set_scale(input_box_var->scale_x());
  pointer_var->set_position(0, 0);
  pointer_var->set_visible(false);
  white_stage_var->add_child(pointer_var);
  build_helping_lists();
}

void song_writing_class::build_helping_lists() {
  auto field = input_box_var->get_child_as<rt::TextField>("replace_with_var");
  auto place = input_box_var->get_child_by_name("helping_words_box");
  if (!field || !place) return;
  const rt::Rect room = box_in(*place, *input_box_var);
  for (const auto& h : current_xml_var->document_element().child("helps").children("h")) {
    std::vector<std::string> words;
    std::string list = h.text().get();
    for (std::size_t start = 0; start <= list.size();) {
      auto comma = list.find(',', start);
      std::string word = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (auto at = word.find("[COMMA]"); at != std::string::npos) word.replace(at, 7, ",");
      if (word.starts_with(' ')) word.erase(0, 1);
      words.push_back(word);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    helping_list entry;
    entry.id = number_of(h.attribute("id").value());
    entry.field = std::make_shared<rt::TextField>();
    auto format = field->default_format();
    format.align = rt::TextAlign::left;
    entry.field->set_default_format(format);
    entry.field->set_position(room.x, room.y);
    entry.field->set_size(room.width, room.height);
    entry.field->set_mouse_enabled(false);
    std::string text;
    std::vector<std::size_t> starts;
    bool wrapping = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string piece = words[i] + (i + 1 < words.size() ? ", " : "");
      entry.field->set_text(text + piece);
      if (!wrapping && entry.field->text_width() > entry.field->field_width() + 1) {
        wrapping = true;
        entry.field->set_multiline(true);
        entry.field->set_word_wrap(true);
        text += "\n";
      }
      starts.push_back(characters_in(text));
      text += piece;
    }
    entry.field->set_text(text);
    entry.text = text;
    input_box_var->add_child(entry.field);
    for (std::size_t i = 0; i < words.size(); ++i) {
      auto box = characters_box(*entry.field, starts[i], starts[i] + characters_in(words[i]));
      auto area = tap_area(box, helping_word_color, words[i]);
      area->add_listener(rt::event_type::click,
                         [this, word = words[i]](rt::Event&) { on_click_helping_words_function(word); });
      input_box_var->add_child(area);
      entry.tap_areas.push_back(area);
    }
    helping_array_var.push_back(std::move(entry));
  }
}

void song_writing_class::on_click_rec_function(const std::string& area_name) {
  for (auto& list : helping_array_var) {
    list.field->set_visible(false);
    for (auto& area : list.tap_areas) area->set_visible(false);
  }
  std::vector<int> numbers;
  for (std::size_t start = 0; start <= area_name.size();) {
    auto cut = area_name.find('_', start);
    numbers.push_back(
        number_of(area_name.substr(start, cut == std::string::npos ? std::string::npos : cut - start)));
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  if (numbers.size() != 4) return;
  current_page_var = numbers[0];
  current_edit_line_index_var = numbers[1];
  current_edit_wrd_index_var = numbers[2];
  const auto& parts = pages_array_var.at(current_page_var).editable_parts;
  const int help = numbers[3] < static_cast<int>(parts.size()) ? parts[numbers[3]].help : 0;
  for (std::size_t i = 0; i < helping_array_var.size(); ++i) {
    if (helping_array_var[i].id == help) {
      current_help_list_index_var = i;
      break;
    }
  }
  if (current_help_list_index_var < helping_array_var.size()) {
    auto& list = helping_array_var[current_help_list_index_var];
    list.field->set_visible(true);
    for (auto& area : list.tap_areas) area->set_visible(true);
  }
  for (const auto& part : parts) {
    if (part.tap_area->name() == area_name) place_input_box(box_in(*part.tap_area, *white_stage_var));
  }
  toggle_input_box_function(true);
}

void song_writing_class::place_input_box(const rt::Rect& tapped) {
  auto border = white_stage_var->get_child_by_name("block_boarder_var");
  if (!border) return;
  const rt::Rect inside = box_in(*border, *white_stage_var);
  const double centre = tapped.x + tapped.width / 2;
  input_box_var->set_x(centre - input_box_var->width() / 3);
  std::string horizontal = "left";
  while (input_box_var->x() + input_box_var->width() > inside.x + inside.width) {
    input_box_var->set_x(input_box_var->x() - 1);
    horizontal = "right";
  }
  while (input_box_var->x() < inside.x) {
    input_box_var->set_x(input_box_var->x() + 1);
    horizontal = "left";
  }
  std::string vertical = "upwards";
  input_box_var->set_y(tapped.y + tapped.height);
  if (input_box_var->y() + input_box_var->height() > inside.y + inside.height) {
    input_box_var->set_y(tapped.y - input_box_var->height());
    vertical = "downwards";
  }
  pointer_var->go_to_and_stop(vertical + "_" + horizontal);
  pointer_var->set_x(centre - pointer_var->width() / 2);
  if (vertical == "upwards") {
    pointer_var->set_y(tapped.y + tapped.height);
    input_box_var->set_y(input_box_var->y() + pointer_var->height());
  } else {
    pointer_var->set_y(tapped.y - pointer_var->height());
    input_box_var->set_y(input_box_var->y() - pointer_var->height());
  }
}

void song_writing_class::toggle_input_box_function(bool show) {
  if (!input_box_var || !pointer_var) return;
  if (show) {
    white_stage_var->bring_to_top(*input_box_var);
    white_stage_var->bring_to_top(*pointer_var);
  }
  input_box_var->set_visible(show);
  pointer_var->set_visible(show);
  clear_helping_words_function();
}

void song_writing_class::on_click_helping_words_function(const std::string& word) {
  current_help_wrd_var = word;
  save_answer_function(true, "");
}

void song_writing_class::assign_helping_word_function(const std::string& word) {
  if (auto field = input_box_var ? input_box_var->get_child_as<rt::TextField>("replace_with_var") : nullptr)
    field->set_text(word);
  current_help_wrd_var = word;
}

void song_writing_class::clear_helping_words_function() {
  assign_helping_word_function("");
}

std::string song_writing_class::get_default_lyrics_function() const {
  return part_node(*reference_xml_0_compare_var, current_page_var, current_edit_line_index_var,
                   current_edit_wrd_index_var)
      .text()
      .get();
}

void song_writing_class::reset_helping_words_function() {
  assign_helping_word_function(get_default_lyrics_function());
}

void song_writing_class::init_prompt_box_function() {
  if (!prompt_box_var) {
    prompt_box_var = add_overlay("confirmation_box_linkage", "prompt_box_var");
    if (!prompt_box_var) return;
    for (const char* button : {"btn_yes", "btn_no"}) {
      if (auto child = prompt_box_var->get_child_by_name(button)) listen_for_taps(*child);
    }
  }
  bring_to_top(*prompt_box_var);
  prompt_box_var->set_visible(false);
}

void song_writing_class::reset_whole_song() {
  rt::fs::remove_all(rt::fs::storage_root() / recording_file());
  assign_current_xml_function(*reference_xml_0_compare_var);
  save_answer_function(true, reference_xml_0_compare_var->document_element().child("songTitle").text().get());
  prompt_box_var->set_visible(false);
}

}  // namespace app

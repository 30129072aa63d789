/*
 * Builds the bookshelf screen once it joins the stage, and takes it down when it leaves. Each
 * category record becomes a tab and a hidden shelf of book icons, kept at the same position in
 * `pack_array_var` as the category has in the hub's list, so one index serves both. Icons carry
 * names made of list positions, and a tap turns such a name back into records and hands them to
 * the screen container, which opens the box for the book. `cat_chose` names the shelf that
 * dragging, icon hiding and taps work on. Texts and sizes made in one building step are read by
 * later ones, so the order in `build` matters.
 */
#include "app/menu_package/menu_0_class.h"

#include <cmath>

#include "app/ManagerEvent.h"
#include "app/audio_playlist_package/playlist_class_v2.h"
#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "app/misc_package/whole_number.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/pop_score_package/pop_score_display_class.h"
#include "app/quiz_scoring_package/score_main_class.h"
#include "app/sr_manager_package/DownloadManager.h"
#include "runtime/assets/asset_library.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/image.h"
#include "runtime/display/pointer_event.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"

namespace app {
namespace {

const std::string tab_art = "common_ui.menu_0_tabs_linkage";
constexpr int audio_tab_frame = 5;
// Halved where the logo's mask is drawn, so the rounded rectangle is given 15.
constexpr double logo_corner = 30;

// Does nothing when the child is missing or is no text field, so art without a label or counter
// can still be used.
void set_text(const rt::Clip& clip, std::string_view child, const std::string& text) {
  if (auto field = clip.get_child_as<rt::TextField>(child)) field->set_text(text);
}

void show_child(const rt::Clip& clip, std::string_view child, bool shown) {
  if (auto object = clip.get_child_by_name(child)) object->set_visible(shown);
}

// The record at the whole-number position `index` of a list, or none.
record_ptr at_position(const record_list& list, std::string_view index) {
  auto position = read_whole_number(index);
  // In a list of three records "0" to "2" find one; "3", "-1" and a text that does not read as a
  // whole number give none.
  if (!position || *position < 0 || std::size_t(*position) >= list.size()) return nullptr;
  return list[std::size_t(*position)];
}

const record_list& categories() {
  // An empty list that outlives the call, so that a reference can be returned even before the hub
  // exists.
  static const record_list none;
  return main::instance ? main::instance->cat_data_array_var : none;
}

const account_record& account() {
  static const account_record none;
  return main::instance ? main::instance->user_data_obj_var : none;
}

// The category and book that an entry name ("cataid" + "_" + "bookaid") stands for; none when either is gone.
std::pair<record_ptr, record_ptr> records_of(const std::string& naming) {
  // "2_5" is the book at position 5 of the category at position 2.
  const auto separator = naming.find('_');
  auto category = at_position(categories(), naming.substr(0, separator));
  // The separator test must come before the second `substr`: `npos + 1` wraps to 0, so a plain "2"
  // would be read as category 2 and also as its book 2.
  if (!category || separator == std::string::npos) return {};
  // A category that exists comes back even when its book does not, with a null second, so callers
  // have to test the book.
  return {category, at_position(category->list(statics::CAT_BOOKS_STATIC), naming.substr(separator + 1))};
}

// A shelf's level word, the part of its name before "_".
std::string level_word_of(const std::string& shelf_name) {
  // "lower_2" gives "lower"; a name without "_" comes back whole, since `substr` takes `npos` as
  // its length.
  return shelf_name.substr(0, shelf_name.find('_'));
}

container_main_class* container() {
  return main::instance ? main::instance->container_var.get() : nullptr;
}

void stop_progress() {
  if (main::instance) main::instance->stop_progress_function();
}

// "lowerP" becomes "lower". The empty test comes first because `back()` on an empty string is
// undefined.
std::string without_p(std::string level_word) {
  if (!level_word.empty() && level_word.back() == 'P') level_word.pop_back();
  return level_word;
}

// The lending mark of a book: unavailable, borrowed with or without its folder, or available.
const std::string& mark_of(const book_record& book) {
  // Being barred from lending outranks the download state. After that only the exact texts "true"
  // and "false" mean borrowed, so a book with no download value at all is available.
  if (book.text(statics::BOOKS_CAN_BORROW_STATICS) == "0") return statics::MARKER_TYPE_UNAVALIABLE;
  const auto& downloaded = book.text(statics::BOOKS_DOWNLOADED_STATICS);
  if (downloaded == "true") return statics::MARKER_TYPE_BORROWED;
  if (downloaded == "false") return statics::MARKER_TYPE_UNDOWNLOADED;
  return statics::MARKER_TYPE_AVALIABLE;
}

// A borrowed book counts whether or not its folder has been downloaded.
bool is_counted(const std::string& mark) {
  return mark == statics::MARKER_TYPE_BORROWED || mark == statics::MARKER_TYPE_UNDOWNLOADED;
}

// Each row label reads a level and a half, from the row's position only: a lower shelf with the Starter
// setting starts with "Starter" and then rows whose first index is a multiple of 10 are "B"; any other
// shelf starts at "A" on those rows.
std::vector<std::string> row_label_texts(const std::string& shelf_name, std::size_t books) {
  // Taking five books to a row, the rows start at 0, 5, 10 and 15. A lower shelf without the
  // Starter setting reads "1A", "1B", "2A", "2B"; with the Starter row it reads "Starter", "1A",
  // "1B", "2A"; an upper shelf reads "4A", "4B", "5A", "5B".
  const bool lower = shelf_name.find("lower") != std::string::npos;
  const bool with_starter_row =
      shelf_name.find(statics::CAT_LP_STATIC) != std::string::npos && statics::app_withStarter;
  int level = lower ? (statics::app_withStarter ? 0 : 1) : 4;
  std::vector<std::string> texts;
  for (std::size_t first = 0; first < books; first += menu_0_class::bk_per_unit) {
    if (with_starter_row && first == 0) {
      texts.push_back("Starter");
      // The Starter row uses up level 0, so the row after it begins at level 1.
      ++level;
      continue;
    }
    const bool tenth = first % 10 == 0;
    const bool half_b = with_starter_row ? tenth : !tenth;
    texts.push_back(std::to_string(level) + (half_b ? "B" : "A"));
    // The level moves on only after its "B" row, which makes each level span an "A" and a "B".
    if (half_b) ++level;
  }
  return texts;
}

}  // namespace

// Nothing is drawn here; building waits for the stage. `statics::bar_height` and
// `statics::app_gap` must have their final values by now, because the top bar's height is taken
// from them once.
menu_0_class::menu_0_class() : top_height_var(statics::bar_height - statics::app_gap) {
  set_name("menu_0_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

menu_0_class::~menu_0_class() = default;

// The tabs come before the top part because the side menu is inserted at the side column's index,
// and `make_tabs` is what adds that column. The marks write the tab counters that the audio tab
// adds up at the end. The default shelf needs the side menu, to which it passes its level word.
// The update check precedes the logo because a reminder narrows the stretch in which the logo is
// centred.
void menu_0_class::build() {
  make_background();
  make_tabs();
  make_top_part();
  mark_books_function();
  choose_default_shelf();
  update_check_function();
  load_logo_function();
  check_audio_files_function();
}

// ---- Background, tabs and shelves ----

void menu_0_class::make_background() {
  const double width = main::stage_fullScreenWidth;
  const double height = main::stage_fullScreenHeight;
  // Without the art the screen simply has no background. Each axis is scaled by itself, so the
  // picture fills the screen and may lose its proportions.
  if ((background_var = still_art_function("menu_0_bg_linkage"))) {
    background_var->set_scale_x(width / background_var->width());
    background_var->set_scale_y(height / background_var->height());
    add_child(background_var);
  }
  auto column = std::make_shared<rt::Shape>();
  // The clear rectangle spans the whole column and the white one draws only its right edge: on a
  // screen 1000 wide with a gap of 10, the strip runs from x 90 to 100.
  column->begin_fill(0xFFFFFF, 0);
  column->draw_rect(0, 0, width / 10, height);
  column->begin_fill(0xFFFFFF);
  column->draw_rect(width / 10 - statics::app_gap, 0, statics::app_gap, height);
  column->end_fill();
  // Lies over the tabs without taking their taps.
  side_column_var = std::make_shared<rt::Container>();
  side_column_var->set_name("side_column");
  side_column_var->set_mouse_enabled(false);
  side_column_var->add_child(column);
}

void menu_0_class::make_tabs() {
  // With no tab art there are no shelves either, and `pack_array_var` stays empty. The column is
  // still added, because the side menu and the playlist take their place from its index.
  if (!rt::AssetLibrary::current().has_class(tab_art)) {
    add_child(side_column_var);
    return;
  }
  // Must run before the first `make_tab`, which scales by the value set here.
  fit_tab_scale();
  const auto& list = categories();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The category's id picks the tab's frame; an id that is no whole number falls back to frame
    // 1.
    auto tab = make_tab(int(read_whole_number(list[i]->text(statics::CAT_ID_STATIC)).value_or(1)), i);
    set_text(*tab, "label_var", list[i]->text(statics::CAT_NAME_STATIC));
    // The listener keeps only the position, which `on_tab_tap` uses for both `pack_array_var` and
    // the category list. The two therefore have to stay in the same order and of the same length.
    tab->add_listener(rt::event_type::click, [this, i](rt::Event&) { on_tab_tap(i); });
    make_shelf(list[i], tab);
  }
  // Shelves lie above the tabs, beneath the side column and the top bar.
  for (auto& shelf : pack_array_var) add_child(shelf.holder);
  add_child(side_column_var);
}

// The tabs share the column's height, narrowed a pixel at a time until they fit its width.
void menu_0_class::fit_tab_scale() {
  auto art = still_art_function(tab_art);
  // At least 1, so that an empty category list does not divide by zero.
  const double count = double(std::max<std::size_t>(categories().size(), 1));
  double scale = (main::stage_fullScreenHeight - 1.5 * statics::bar_height) / count / art->height();
  const double widest = main::stage_fullScreenWidth / 10 - 2 * statics::app_gap;
  const double width = art->width() * scale;
  // Rounding the excess up keeps the result at or below the limit: 100 wide against 90.5 is 9.5
  // too much, so 10 are taken off and the tab becomes 90 wide.
  if (width > widest) scale = (width - std::ceil(width - widest)) / art->width();
  tab_scale_var = scale;
  // The 0.1 is added to the scale itself and is no percentage: 0.5 becomes 0.6.
  raised_tab_scale_var = scale + 0.1;
}

// The art is used without a null test, so callers first check that `tab_art` exists.
std::shared_ptr<rt::Clip> menu_0_class::make_tab(int frame, std::size_t slot) {
  const double gap = statics::app_gap;
  auto tab = still_art_function(tab_art);
  tab->go_to_and_stop(frame);
  tab->set_mouse_children(false);
  // Scaling comes before the y position, which is computed from the scaled height. With a gap of
  // 10 and tabs 100 high, slot 2 lies at 10 + 2 * 105 = 220.
  normal_tab(*tab);
  tab->set_y(gap + double(slot) * (tab->height() + gap / 2));
  add_child(tab);
  return tab;
}

void menu_0_class::make_shelf(const record_ptr& category, const std::shared_ptr<rt::Clip>& tab) {
  shelf_entry shelf;
  shelf.button = tab;
  // A shelf's name is level word and category position, such as "lower_2", unlike the entry names
  // below, which join two positions.
  shelf.naming =
      category->text(statics::CAT_LEVEL_STATIC) + "_" + category->text(statics::CAT_ARRAY_ID_STATIC);
  shelf.holder = std::make_shared<rt::Clip>();
  shelf.holder->set_name("holder_" + category->text(statics::CAT_ARRAY_ID_STATIC));
  shelf.holder->set_visible(false);
  const std::string icon_art =
      "common_ui.btn_" + category->text(statics::CAT_LEVEL_STATIC) + "_menu_icons_linkage";
  // Missing icon art leaves the shelf without icons, but the shelf is still stored at the end, so
  // that later shelves keep the positions of their categories.
  if (rt::AssetLibrary::current().has_class(icon_art)) {
    for (const auto& book : category->list(statics::CAT_BOOKS_STATIC)) {
      book_entry entry;
      entry.button = still_art_function(icon_art);
      entry.button->set_mouse_children(false);
      // `records_of` reads both parts as list positions, so the two ids have to match where the
      // category and the book stand in their lists.
      entry.naming =
          category->text(statics::CAT_ARRAY_ID_STATIC) + "_" + book->text(statics::BOOKS_ARRAY_ID_STATICS);
      entry.button->set_name("book_" + entry.naming);
      entry.frame = book->text(statics::BOOKS_MENU_FRAME_STATICS);
      // Zero means not measured yet. The first icon made sets the gap, a tenth of its width, for
      // all shelves.
      if (book_gap_var == 0) book_gap_var = entry.button->width() / 10;
      shelf.holder->add_child(entry.button);
      shelf.listing.push_back(std::move(entry));
    }
  }
  // The grid measures the first icon, so an empty shelf must not reach it.
  if (!shelf.listing.empty()) lay_out_grid(shelf);
  fit_holder(shelf);
  pack_array_var.push_back(std::move(shelf));
}

void menu_0_class::lay_out_grid(shelf_entry& shelf) {
  // With icons 100 wide and 120 high, a gap of 10 and a multiplier of 2, the first icon lies at x
  // 25 + 30 = 55 and y 30, the second at x 55 + 100 + 20 = 175, and the next row at y 30 + 120 +
  // 20 = 170.
  const double g = book_gap_var;
  const double w = shelf.listing.front().button->width();
  for (std::size_t k = 0; k < shelf.listing.size(); ++k) {
    auto& icon = *shelf.listing[k].button;
    if (k % num_of_column_var == 0) {
      icon.set_x(w / 4 + g * front_back_multiplier * 1.5);
      const auto* previous = k == 0 ? nullptr : shelf.listing[k - 1].button.get();
      icon.set_y(previous ? previous->y() + previous->height() + 2 * g : 3 * g);
    } else {
      const auto& previous = *shelf.listing[k - 1].button;
      icon.set_position(previous.x() + w + front_back_multiplier * g, previous.y());
    }
  }
  // The labels get the quarter of an icon's width that the first column leaves free at the left.
  label_rows(shelf, w / 4);
  // Frames are chosen last, so the sizes measured for the grid come from the frame the art was
  // made with and not from the single book's picture. An entry whose frame text is no whole number
  // stays on that first frame.
  for (auto& entry : shelf.listing) {
    if (auto frame = read_whole_number(entry.frame)) entry.button->go_to_and_stop(int(*frame));
  }
}

void menu_0_class::label_rows(shelf_entry& shelf, double label_width) {
  // The lower look needs the Starter setting as well; a lower shelf without it gets the upper
  // frame.
  const bool lower_frame =
      shelf.naming.find(statics::CAT_LP_STATIC) != std::string::npos && statics::app_withStarter;
  const std::string frame = "frame_" + (lower_frame ? statics::CAT_LP_STATIC : statics::CAT_UP_STATIC);
  const auto texts = row_label_texts(shelf.naming, shelf.listing.size());
  for (std::size_t row = 0; row < texts.size(); ++row) {
    auto label = still_art_function("menu_0_levels_linkage");
    // Without label art the rows stay unlabelled, and the grid is kept as it is.
    if (!label) return;
    label->set_name("level_label_" + std::to_string(row));
    label->go_to_and_stop(frame);
    label->set_mouse_children(false);
    label->set_scale(label_width / label->width());
    // There is one text for each started group of `bk_per_unit` books, so this index stays inside
    // the listing: 12 books in groups of five give three texts, at icons 0, 5 and 10.
    label->set_position(0, shelf.listing[row * bk_per_unit].button->y());
    set_text(*label, "label_var", texts[row]);
    shelf.holder->add_child(label);
  }
}

void menu_0_class::fit_holder(shelf_entry& shelf) {
  auto& holder = *shelf.holder;
  const double g = book_gap_var;
  // A transparent backing, so that the gaps between icons take presses too.
  auto backing = std::make_shared<rt::Shape>();
  backing->begin_fill(0xFFFFFF, 0);
  // The holder is measured before the backing is added. The extra width and height become part of
  // the shelf, and so of its scale and its scroll range below.
  backing->draw_rect(0, 0, holder.width() + front_back_multiplier * g, holder.height() + 6 * g);
  backing->end_fill();
  holder.add_child_at(backing, 0);
  const double shelf_width = main::stage_fullScreenWidth * 0.9;
  // A shelf with nothing in it can have no width, and dividing by that must be avoided.
  if (holder.width() > 0) holder.set_scale(shelf_width / holder.width());
  holder.set_position(main::stage_fullScreenWidth / 10, top_height_var);
  // How far the scaled shelf reaches below the screen: 1500 high on a screen of 1000 with the bar
  // at 80 gives 580. A shelf 500 high gives -420, and `on_shelf_press` handles both signs.
  shelf.scroll = holder.height() - main::stage_fullScreenHeight + top_height_var;
}

// ---- Marks, counters and the default shelf ----

void menu_0_class::mark_books_function() {
  // Can be run again at any time: marks already made are kept and only change frame, while the
  // counts start from zero.
  for (auto& shelf : pack_array_var) {
    int counted = 0;
    for (auto& entry : shelf.listing) {
      auto book = records_of(entry.naming).second;
      // An icon whose record is gone keeps the mark it had and is not counted.
      if (!book) continue;
      // The mark is made on the first pass only. If its art is missing, the book still counts for
      // the tab.
      if (!entry.dot && (entry.dot = still_art_function("menu_0_bookmark_linkage"))) {
        entry.dot->set_name("dote_var");
        // The mark becomes a child of the icon, so it is placed in the icon's own coordinates, and
        // the bounds are read before it is added. On an icon 200 wide starting at 0 it is 50 wide
        // and lies at x 140 and y 10, leaving 10 free at the right and at the top.
        const rt::Rect icon = entry.button->local_bounds();
        entry.dot->set_scale(icon.width / 4 / entry.dot->width());
        entry.dot->set_position(icon.x + icon.width - entry.dot->width() - icon.width / 20,
                                icon.y + icon.width / 20);
        entry.button->add_child(entry.dot);
      }
      const auto& mark = mark_of(*book);
      // The mark word doubles as the name of the frame to show.
      if (entry.dot) entry.dot->go_to_and_stop(mark);
      if (is_counted(mark)) ++counted;
    }
    set_text(*shelf.button, "num_books_var", std::to_string(counted));
  }
}

void menu_0_class::choose_default_shelf() {
  if (pack_array_var.empty()) return;
  const auto& level = account().text(statics::LOCAL_LEVEL_STATIC);
  // The first shelf is shown when no level matches.
  std::size_t chosen = 0;
  const auto& list = categories();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& shelf_level = list[i]->text(statics::CAT_LEVEL_STATIC);
    // Either match ends the search, so list order decides and not the account: with an account of
    // "lower", an `app_level` of "upper" and the upper category listed first, the upper shelf
    // opens.
    if (shelf_level == level || shelf_level == statics::app_level) {
      chosen = i;
      break;
    }
  }
  raise_tab(*pack_array_var[chosen].button);
  switch_level_function(chosen, list[chosen]->text(statics::CAT_LEVEL_STATIC), true);
}

// ---- Tabs and shelf switching ----

void menu_0_class::normal_tab(rt::Clip& tab) const {
  tab.set_scale(tab_scale_var);
  // Set after the scale because it depends on the scaled width. The right edge stays at the same x
  // for a normal and a raised tab, so a raised one grows to the left.
  tab.set_x(main::stage_fullScreenWidth / 10 - 0.875 * statics::app_gap - tab.width());
  show_child(tab, "grey_patch_var", true);
  show_child(tab, "arrow_var", false);
}

void menu_0_class::raise_tab(rt::Clip& tab) {
  tab.set_scale(raised_tab_scale_var);
  tab.set_x(main::stage_fullScreenWidth / 10 - 0.875 * statics::app_gap - tab.width());
  show_child(tab, "grey_patch_var", false);
  // The visible arrow is also the sign that a tab is chosen; `on_click_audiolist_function` reads
  // it to ignore a second tap.
  show_child(tab, "arrow_var", true);
  bring_to_top(tab);
}

void menu_0_class::all_tabs_normal() {
  for (auto& shelf : pack_array_var) normal_tab(*shelf.button);
  // The audio tab is not in `pack_array_var`, so it needs its own line.
  if (audio_tab_var) normal_tab(*audio_tab_var);
}

void menu_0_class::switch_level_function(std::size_t shelf, const std::string& level_word,
                                         bool stop_progress_) {
  // Has to come first: it ends the drag of the shelf that `cat_chose` still names, and that index
  // changes further down.
  stop_shelf_drag();
  for (auto& entry : pack_array_var) {
    entry.holder->set_visible(false);
    entry.holder->set_mouse_enabled(false);
    entry.holder->set_mouse_children(false);
  }
  if (auto shown = shelf < pack_array_var.size() ? pack_array_var[shelf].holder : nullptr) {
    // The ids are kept without their shelf, so removal is tried on each holder. Without it, a
    // shelf opened twice would handle each press twice.
    for (auto id : holder_listeners_var) {
      for (auto& entry : pack_array_var) entry.holder->remove_listener(id);
    }
    holder_listeners_var.clear();
    shown->set_visible(true);
    shown->set_mouse_enabled(true);
    shown->set_mouse_children(true);
    holder_listeners_var.push_back(shown->add_listener(rt::event_type::pointer_down,
                                                       [this](rt::Event& event) { on_shelf_press(event); }));
    holder_listeners_var.push_back(
        shown->add_listener(rt::event_type::pointer_move, [this](rt::Event&) { on_shelf_move(); }));
  }
  cat_chose = int(shelf);
  // Works on `cat_chose`, so it has to follow the assignment above.
  show_icons_on_screen();
  // `score_enabling_function` reads this word, which is why callers run it after the switch.
  if (side_menu_var) side_menu_var->category_level_var = level_word;
  if (stop_progress_) stop_progress();
}

void menu_0_class::on_tab_tap(std::size_t shelf) {
  close_playlist();
  // Brings back the top pieces that opening the audio player had hidden.
  original_top_part_ui_function(true);
  all_tabs_normal();
  raise_tab(*pack_array_var[shelf].button);
  chosen_category_var = categories()[shelf];
  switch_level_function(shelf, chosen_category_var->text(statics::CAT_LEVEL_STATIC), false);
  score_enabling_function();
  if (!logo_var || logo_var->visible()) stop_progress();
}

// Undoes the hiding of tabs by `external_choose_level_function`.
void menu_0_class::reset_tabs_function() {
  for (auto& shelf : pack_array_var) shelf.button->set_visible(true);
}

void menu_0_class::external_choose_level_function(const std::string& name_, bool) {
  // All tabs are first set back, so the result does not depend on an earlier choice.
  for (auto& shelf : pack_array_var) {
    normal_tab(*shelf.button);
    shelf.button->set_visible(true);
  }
  for (std::size_t i = 0; i < pack_array_var.size(); ++i) {
    auto& shelf = pack_array_var[i];
    // Matching is by any part of the name. Of "lower_0", "upper_1" and "lower_2", the word "lower"
    // hides the middle tab, raises the other two and leaves the last match, "lower_2", as the open
    // shelf. If nothing matches, all these tabs are hidden and the open shelf stays.
    if (shelf.naming.find(name_) == std::string::npos) {
      shelf.button->set_visible(false);
      continue;
    }
    raise_tab(*shelf.button);
    switch_level_function(i, level_word_of(shelf.naming), true);
  }
}

// ---- Scrolling, the tap rule and the book tap ----

void menu_0_class::on_shelf_press(rt::Event& event) {
  auto* pointer = event.as<rt::PointerEvent>();
  auto* shelf_stage = stage();
  if (!pointer || !shelf_stage || cat_chose < 0) return;
  // Touching the shelf resets the toggle, so the next tap on the score button flies the side menu
  // in.
  fly_toggle_var = false;
  auto holder = pack_array_var[std::size_t(cat_chose)].holder;
  const double range = std::trunc(pack_array_var[std::size_t(cat_chose)].scroll);
  const double top = top_height_var;
  // With a range of 580 and the bar at 80, the shelf may move between y -500 and 80. For a short
  // shelf with a range of -420 it is 80 to 500. The rectangle's zero width holds x fixed.
  const double lowest = std::min(top, top - range);
  shelf_stage->start_drag(holder, false, rt::Rect{holder->x(), lowest, 0, std::abs(range)});
  press_stage_y_var = pointer->stage_y();
  drag_var = true;
  // The release is heard on the stage, so that letting go outside the shelf ends the drag too. The
  // test keeps a second press from adding a second listener.
  if (!release_listener_var) {
    release_listener_var = shelf_stage->add_listener(
        rt::event_type::pointer_up, [this](rt::Event& released) { on_shelf_release(released); });
  }
}

void menu_0_class::on_shelf_move() {
  fly_toggle_var = false;
  show_icons_on_screen();
  // While a drag is on, the icons take no pointer events of their own; `stop_shelf_drag` turns
  // them on again.
  if (cat_chose >= 0) pack_array_var[std::size_t(cat_chose)].holder->set_mouse_children(!drag_var);
}

void menu_0_class::on_shelf_release(rt::Event& event) {
  auto* pointer = event.as<rt::PointerEvent>();
  fly_toggle_var = false;
  // Saved first, because `stop_shelf_drag` clears `drag_var`.
  const bool was_dragging = drag_var;
  stop_shelf_drag();
  if (!pointer || !was_dragging || cat_chose < 0) return;
  // Only the vertical distance between press and release tells a tap from a scroll; sideways
  // movement does not count.
  if (std::abs(pointer->stage_y() - press_stage_y_var) >= tap_travel) return;
  const auto& holder = *pack_array_var[std::size_t(cat_chose)].holder;
  if (holder.hit_test_point(pointer->stage_x(), pointer->stage_y()))
    book_tap(pointer->stage_x(), pointer->stage_y());
}

// Only the icons that reach into the screen are drawn; taps test every icon's box, shown or not.
void menu_0_class::show_icons_on_screen() {
  if (cat_chose < 0) return;
  for (auto& entry : pack_array_var[std::size_t(cat_chose)].listing) {
    const rt::Rect box = entry.button->bounds_in(nullptr);
    // On a screen 1000 high an icon at y 990 is shown and one at 1000 is not; one at y -120 that
    // is 120 high ends at 0 and is hidden. The answer holds for one position of the shelf, so each
    // move asks again.
    entry.button->set_visible(box.y < main::stage_fullScreenHeight && box.y + box.height > 0);
  }
}

void menu_0_class::stop_shelf_drag() {
  drag_var = false;
  if (auto* shelf_stage = stage()) {
    if (release_listener_var) shelf_stage->remove_listener(*release_listener_var);
    // Stops the stage's drag only if it is this shelf that is being dragged, so that another
    // object's drag goes on.
    if (cat_chose >= 0 && shelf_stage->dragged() == pack_array_var[std::size_t(cat_chose)].holder)
      shelf_stage->stop_drag();
  }
  // Forgotten even when there is no stage, so that a later press adds a new listener.
  release_listener_var.reset();
  if (cat_chose >= 0) pack_array_var[std::size_t(cat_chose)].holder->set_mouse_children(true);
}

void menu_0_class::book_tap(double stage_x, double stage_y) {
  // `cat_chose` must be a valid shelf, which the release handler has checked. The first icon under
  // the point ends the search, even when its record is gone and nothing opens.
  for (const auto& entry : pack_array_var[std::size_t(cat_chose)].listing) {
    if (!entry.button->hit_test_point(stage_x, stage_y)) continue;
    auto [category, book] = records_of(entry.naming);
    auto* screens = container();
    if (!book || !screens) return;
    chosen_category_var = category;
    chosen_book_var = book;
    // The held records are set before the box opens, and `update_book_download_status` later finds
    // the downloaded book through them.
    screens->held_cat_var = category;
    screens->held_bk_var = book;
    screens->held_btn_var = entry.button;
    screens->init_p_box_function(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()));
    return;
  }
}

// ---- A downloaded book ----

void menu_0_class::menu_0_process_book_function(const std::string& type, const std::string&,
                                                const std::string&, const std::string&, const std::string&) {
  // The record changes before the marks are redrawn, so a finished download shows at once. Other
  // types only redraw the marks, and the remaining arguments are not used.
  if (type == statics::TRANSACTION_TYPE_DOWNLOADED) update_book_download_status(true);
  mark_books_function();
}

void menu_0_class::update_book_download_status(bool downloaded_) {
  auto* screens = container();
  if (!screens || !screens->held_cat_var || !screens->held_bk_var) return;
  auto& book = *screens->held_bk_var;
  // The shelves look up the same shared record, so the next marking pass sees the new value.
  book.set(statics::BOOKS_DOWNLOADED_STATICS, std::string(downloaded_ ? "true" : "false"));
  // Put together after the change above, so it carries the new download state.
  book_record change{
      {statics::CAT_ARRAY_ID_STATIC, screens->held_cat_var->text(statics::CAT_ARRAY_ID_STATIC)},
      {statics::BOOKS_RETURNED_STATICS, book.text(statics::BOOKS_RETURNED_STATICS)},
      {statics::BOOKS_FILENAME_STATICS, book.text(statics::BOOKS_FILENAME_STATICS)},
      {statics::BOOKS_ID_STATICS, book.text(statics::BOOKS_ID_STATICS)},
      {statics::BOOKS_DOWNLOADED_STATICS, book.text(statics::BOOKS_DOWNLOADED_STATICS)}};
  xml_processing_class::update_history_xml_function(change, true);
}

// ---- Top part ----

void menu_0_class::make_top_part() {
  const double width = main::stage_fullScreenWidth;
  const double column = width / 10;
  const double gap = statics::app_gap;
  const double bar = top_height_var;
  top_bar_var = std::make_shared<rt::Shape>();
  top_bar_var->set_name("top_bar");
  top_bar_var->begin_fill(0xFFFFFF);
  top_bar_var->draw_rect(0, 0, width - column, bar);
  // A second strip, two thirds of a gap high, lies below the bar itself, so the shape is taller
  // than `top_height_var`.
  top_bar_var->draw_rect(0, bar, width - column, gap * 2 / 3);
  top_bar_var->end_fill();
  top_bar_var->set_x(column);
  add_child(top_bar_var);
  if ((score_var = still_art_function("menu_0_dynamic_btn_text_linkage"))) {
    score_var->set_name("score_var");
    score_var->set_mouse_children(false);
    // Leaves two gaps above and below: a bar of 80 with a gap of 5 gives a button 60 high at y 10.
    // Scaling comes before placing, which uses the scaled size.
    score_var->set_scale((bar - 4 * gap) / score_var->height());
    score_var->set_position(width - gap - score_var->width(), (bar - score_var->height()) / 2);
    score_var->add_listener(rt::event_type::click, [this](rt::Event&) { on_score_button_tap(); });
    add_child(score_var);
  }
  pop_score_var = add_child(std::make_shared<pop_score_display_class>(top_bar_var));
  // Art that comes later (the reminder, the logos once downloaded, the chart's level buttons) goes here, so
  // that whatever has opened over the bookshelf meanwhile stays above it.
  top_art_layer_var = add_child(std::make_shared<rt::Container>());
  top_art_layer_var->set_name("top_art_layer");
  make_side_menu();
}

void menu_0_class::make_side_menu() {
  const auto& document = main::instance ? main::instance->user_data_xml_var : nullptr;
  // pugixml answers a missing node or attribute with an empty text, so only a real level "0"
  // selects the menu without the chart.
  const bool starter_account =
      document &&
      std::string_view(document->document_element().child("userData").attribute("level").value()) == "0";
  side_menu_var = std::make_shared<score_main_class>(
      main::stage_fullScreenWidth / 10, top_height_var,
      starter_account ? "graphless_side_menu_without_performance_chart_linkage"
                      : "graphless_side_menu_with_iplay_linkage");
  // Taking the column's index puts the menu directly beneath it. The index exists because
  // `make_tabs` adds the column on both of its paths.
  add_child_at(side_menu_var, *index_of(*side_column_var));
}

void menu_0_class::on_score_button_tap() {
  if (!side_menu_var) return;
  side_menu_beneath_top_bar();
  fly_toggle_var = !fly_toggle_var;
  side_menu_var->fly_function(fly_toggle_var ? statics::ANIMATE_FLY_IN : statics::ANIMATE_FLY_OUT);
}

void menu_0_class::side_menu_beneath_top_bar() {
  if (!side_menu_var) return;
  const std::size_t bar = *index_of(*top_bar_var);
  // Moving the menu up from below the bar shifts the bar down by one. Menu 3 and bar 7 therefore
  // give 6, while menu 9 and bar 7 give 7 and push the bar to 8. Either way the menu ends directly
  // beneath the bar.
  set_child_index(*side_menu_var, *index_of(*side_menu_var) < bar ? bar - 1 : bar);
}

void menu_0_class::score_enabling_function() {
  if (!side_menu_var || !score_var) return;
  const auto own = without_p(account().text(statics::LOCAL_LEVEL_STATIC));
  const auto shown = without_p(side_menu_var->category_level_var);
  // Any other shelf word leaves the button and the side menu as they are.
  if (shown != "lower" && shown != "upper") return;
  // A lower account sees the button on lower shelves only, an upper account on both. For any other
  // account level the button keeps its state, and that state decides which call follows.
  if (own == "lower") score_var->set_visible(shown == "lower");
  if (own == "upper") score_var->set_visible(true);
  if (score_var->visible()) {
    side_menu_var->external_score_set_function();
  } else {
    side_menu_var->external_score_close_function();
  }
}

void menu_0_class::original_top_part_ui_function(bool surface_) {
  // Pieces that were not made are null and skipped. When only the standard logo is shown,
  // `logo_var` and `standard_logo` are the same object, and setting it twice changes nothing.
  for (rt::DisplayObject* piece : {static_cast<rt::DisplayObject*>(pop_score_var.get()),
                                   static_cast<rt::DisplayObject*>(update_reminder_var.get()), logo_var.get(),
                                   static_cast<rt::DisplayObject*>(standard_logo.get())}) {
    if (piece) piece->set_visible(surface_);
  }
}

void menu_0_class::update_pop_score_function() {
  if (pop_score_var) pop_score_var->update_pop_score_function();
}

// ---- Update check ----

void menu_0_class::update_check_function() {
  const auto& newest = account().text(statics::LOCAL_VERSION_STATIC);
  if (!statics::version_update_function(statics::get_version_function(), newest)) return;
  // A forced update goes to the hub's error note and makes no reminder.
  if (account().text(statics::LOCAL_FUPDATE_STATIC) == "1") {
    if (main::instance) main::instance->update_error_function(statics::ERROR_TYPE_UPDATE, "");
    return;
  }
  make_update_reminder();
}

void menu_0_class::make_update_reminder() {
  // Makes one reminder at most; if its art is missing the pointer stays null, and the logo's
  // layout then counts no width for it.
  if (update_reminder_var || !(update_reminder_var = still_art_function("update_reminder_linkage"))) return;
  const double gap = statics::app_gap;
  auto& reminder = *update_reminder_var;
  reminder.set_name("update_reminder_var");
  reminder.set_mouse_children(false);
  reminder.set_scale((top_height_var - 3 * gap) / reminder.height());
  auto text = reminder.get_child_as<rt::TextField>("update_text_var");
  if (statics::UPDATE_LINKING) {
    if (text) text->set_text(statics::UPDATE_REMIND + " " + statics::UPDATE_LINK);
    // The link leaves the app only when it is an http or https address (the device refuses anything else).
    reminder.add_listener(rt::event_type::click, [this](rt::Event&) {
      side_menu_beneath_top_bar();
      statics::link_download_function();
    });
  } else if (text) {
    text->set_text(statics::UPDATE_REMIND);
    // Follows the text just set, since the height depends on it. Without linking, the reminder has
    // no click listener.
    text->set_height(text->text_height());
  }
  const double button_x = score_var ? score_var->x() : main::stage_fullScreenWidth - gap;
  // Placed to the left of the score button: with the button at x 900, a gap of 10 and a reminder
  // 200 wide, x is 900 - 25 - 200 = 675.
  reminder.set_position(button_x - 2.5 * gap - reminder.width(), (top_height_var - reminder.height()) / 2);
  top_art_layer_var->add_child(update_reminder_var);
}

// ---- School logo ----

void menu_0_class::load_logo_function() {
  // Does nothing once a logo stands or a download has been started.
  if (logo_var || logo_download_var) return;
  if (!account().truth(statics::LOCAL_CUSTOMLABEL_STATIC)) {
    show_logo_function(false);
    return;
  }
  const auto& address = account().text(statics::LOCAL_CUSTOMLABELURL_STATIC);
  // Only a web address is fetched; any other counts as a failed download.
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    show_stored_logo_function();
    return;
  }
  logo_download_var = std::make_unique<DownloadManager>();
  // Any status but progress, success and failure alike, ends in showing what is stored, so a
  // failed download can still show the picture of an earlier one. The listener is added before the
  // download starts, so no status is missed.
  logo_download_var->add_status_listener([this](const ManagerEvent& event) {
    if (event.METype() != ManagerEvent::TYPE_ON_PROGRESS) show_stored_logo_function();
  });
  // Stored only under its fixed name, whatever the address ends in.
  logo_download_var->Download(address, statics::get_root_funtion(), "", statics::app_custom_logo);
}

// The logo as last downloaded, or the standard one when no picture can be read from it.
void menu_0_class::show_stored_logo_function() {
  // Several statuses may end here; once a logo is placed, later ones change nothing.
  if (logo_placed_var) return;
  auto picture = rt::Image::from_png_file(statics::get_root_funtion() + statics::app_custom_logo);
  auto* image = std::get_if<std::shared_ptr<rt::Image>>(&picture);
  // Must be set before the call below, which uses `logo_var` without a test when told that there
  // is a school logo.
  if (image) logo_var = std::make_shared<rt::Bitmap>(*image);
  show_logo_function(image != nullptr);
}

double menu_0_class::free_stretch_width() const {
  // Parts that do not exist take no room. A bar of 900 with a badge of 100, a button of 150 and a
  // reminder of 200 plus three gaps of 10 leaves 420.
  const double reminder = update_reminder_var ? update_reminder_var->width() + 3 * statics::app_gap : 0;
  const double badge = pop_score_var && pop_score_var->badge_var ? pop_score_var->badge_var->width() : 0;
  const double button = score_var ? score_var->width() : 0;
  return top_bar_var->width() - badge - button - reminder;
}

void menu_0_class::show_logo_function(bool school_logo) {
  const double gap = statics::app_gap;
  const double bar = top_height_var;
  const auto* badge = pop_score_var ? pop_score_var->badge_var.get() : nullptr;
  // The free stretch starts after the badge, or at the bar's left edge when there is none.
  const double stretch_left = badge ? badge->x() + badge->width() : top_bar_var->x();
  const double middle = stretch_left + free_stretch_width() / 2;
  standard_logo = still_art_function("menu_label_linkage");
  if (standard_logo) standard_logo->set_name("standard_logo");
  if (school_logo) {
    auto& logo = *logo_var;
    logo.set_name("logo_var");
    // The school logo gets half of the stretch after six gaps are taken off: 420 with a gap of 10
    // gives 180.
    logo.set_scale(((free_stretch_width() - 6 * gap) / 2) / logo.local_bounds().width);
    // When that width makes the logo too high for the bar, the height decides instead. The
    // unscaled bounds are used because a scale is already set.
    if (logo.height() > bar - gap) logo.set_scale((bar - gap) / logo.local_bounds().height);
    // The school logo ends one gap before the middle and the standard logo starts at it, so the
    // two stand side by side.
    logo.set_position(middle - gap - logo.width(), (bar - logo.height()) / 2);
    auto corners = std::make_shared<rt::Shape>();
    corners->begin_fill(0xFFFFFF);
    // Drawn from the logo's final place and size, so scaling and positioning have to be finished
    // by now.
    corners->draw_round_rect(logo.x(), logo.y(), logo.width(), logo.height(), logo_corner / 2);
    corners->end_fill();
    logo.set_mask(corners);
    top_art_layer_var->add_child(logo_var);
    if (standard_logo) {
      standard_logo->set_scale(logo.height() / standard_logo->height());
      standard_logo->set_position(middle, (bar - standard_logo->height()) / 2);
    }
  } else if (standard_logo) {
    standard_logo->set_scale((bar - gap / 3) / standard_logo->height());
    standard_logo->set_position(middle - standard_logo->width() / 2, (bar - standard_logo->height()) / 2);
    // Sharing the object lets code that tests `logo_var` find a logo in this case too.
    logo_var = standard_logo;
  }
  if (standard_logo) top_art_layer_var->add_child(standard_logo);
  // The splash fades with the first placement only, even if no logo art was found. With a school
  // logo it therefore stays until the download has ended.
  if (!logo_placed_var && main::instance)
    main::instance->control_splash_screen_function(statics::FADE_STATIC);
  logo_placed_var = true;
}

// ---- Audio player ----

void menu_0_class::check_audio_files_function() {
  if (audio_tab_var || !rt::AssetLibrary::current().has_class(tab_art)) return;
  long long sum = 0;
  for (const auto& shelf : pack_array_var) {
    // Adds up the counters as they read on the tabs, so `mark_books_function` must have filled
    // them in. A counter that does not read as a number adds 0.
    if (auto counter = shelf.button->get_child_as<rt::TextField>("num_books_var")) {
      sum += read_whole_number(counter->text()).value_or(0);
    }
  }
  // The slot after the last shelf, which puts this tab below the others.
  audio_tab_var = make_tab(audio_tab_frame, pack_array_var.size());
  audio_tab_var->set_name("audio_tab_var");
  // Three counted books show as "12".
  set_text(*audio_tab_var, "num_books_var", std::to_string(4 * sum));
  set_text(*audio_tab_var, "label_var", "Audio Player");
  audio_tab_var->add_listener(rt::event_type::click, [this](rt::Event&) { on_click_audiolist_function(); });
}

void menu_0_class::on_click_audiolist_function(const std::string& track) {
  if (!audio_tab_var) return;
  // A visible arrow means that the audio tab is already the chosen one, so nothing is opened
  // again.
  if (auto arrow = audio_tab_var->get_child_by_name("arrow_var"); arrow && arrow->visible()) return;
  if (main::instance) main::instance->animate_progress_function(0, statics::PROGRESS_TYPE_LOAD);
  original_top_part_ui_function(false);
  all_tabs_normal();
  raise_tab(*audio_tab_var);
  if (auto* screens = container()) screens->destroy_p_box_function();
  stop_shelf_drag();
  for (auto& shelf : pack_array_var) {
    shelf.holder->set_visible(false);
    shelf.holder->set_mouse_enabled(false);
    shelf.holder->set_mouse_children(false);
  }
  if (playlist_var) return;
  // "2_7" opens the list with "2" and "7"; a text without "_", the empty one included, opens it
  // without a chosen track.
  const auto split = track.find('_');
  playlist_var = split == std::string::npos
                     ? std::make_shared<playlist_class_v2>()
                     : std::make_shared<playlist_class_v2>(track.substr(0, split), track.substr(split + 1));
  playlist_var->set_position(main::stage_fullScreenWidth / 10, 0);
  add_child_at(playlist_var, *index_of(*side_column_var));
}

void menu_0_class::close_playlist() {
  if (!playlist_var) return;
  // Taken off the screen while the pointer still holds it, then released.
  remove_child(*playlist_var);
  playlist_var = nullptr;
}

void menu_0_class::redirect_book_download_function(const std::string& cat_id,
                                                   const std::string& book_array_id,
                                                   const std::string& called_from) {
  auto* screens = container();
  auto [category, book] = records_of(cat_id + "_" + book_array_id);
  // A request for a book that no shelf holds opens nothing, rather than the book chosen before.
  if (!screens || !category || !book) return;
  chosen_category_var = category;
  chosen_book_var = book;
  screens->held_cat_var = category;
  screens->held_bk_var = book;
  // Cleared before the search, so that a book without an icon does not keep the button of the one
  // chosen before.
  screens->held_btn_var.reset();
  const auto shelf = std::size_t(*read_whole_number(cat_id));
  if (shelf < pack_array_var.size()) {
    for (const auto& entry : pack_array_var[shelf].listing) {
      if (entry.naming == cat_id + "_" + book_array_id) screens->held_btn_var = entry.button;
    }
  }
  // The held fields above must be set first, as with a tap on a book. What follows leaves the
  // audio player and opens the book's shelf.
  screens->init_p_box_function(called_from);
  close_playlist();
  original_top_part_ui_function(true);
  all_tabs_normal();
  if (shelf < pack_array_var.size()) {
    const auto& shown = pack_array_var[shelf];
    raise_tab(*shown.button);
    switch_level_function(shelf, level_word_of(shown.naming), true);
  }
  // Runs after the switch, which gives the side menu the level word that is read here.
  score_enabling_function();
}

// ---- Level buttons of the performance chart ----

void menu_0_class::init_performance_level_button_function(const level_slots& array_) {
  const double gap = statics::app_gap;
  for (std::size_t i = 0; i < array_.size(); ++i) {
    const auto* first = first_record_of_level(array_[i]);
    // An empty slot gets no button but keeps its place, because x is computed from the slot
    // number: with slots 0 and 2 filled, a gap stays between the two.
    if (!first) continue;
    auto button = still_art_function("btn_level_short_linkage");
    if (!button) return;
    const auto& level = (*first)->text(statics::QUIZ_LEVEL_STATICS);
    button->set_scale((top_height_var - 2.5 * gap) / button->height());
    button->set_position(top_bar_var->x() + gap + double(i) * (button->width() + gap), gap);
    // Frame 1 marks the chosen level and frame 2 the others, as in `on_level_button_tap`, so the
    // first slot starts out chosen.
    button->go_to_and_stop(i == 0 ? 1 : 2);
    // The name carries the level, which the tap handler passes on to the side menu.
    button->set_name(level);
    button->set_mouse_children(false);
    if (auto label = button->get_child_as<rt::TextField>("labling_text_var"))
      label->set_text(level == "0" ? "Starter" : "Level " + level);
    // The raw pointer is deliberate: a shared one inside the button's own listener would keep the
    // button alive for good.
    button->add_listener(rt::event_type::click,
                         [this, clip = button.get()](rt::Event&) { on_level_button_tap(*clip); });
    top_art_layer_var->add_child(button);
    level_buttons_var.push_back(std::move(button));
  }
}

void menu_0_class::on_level_button_tap(const rt::Clip& tapped) {
  for (auto& button : level_buttons_var) button->go_to_and_stop(button.get() == &tapped ? 1 : 2);
  if (side_menu_var) side_menu_var->get_level_function(tapped.name());
}

void menu_0_class::remove_performance_level_button_function() {
  for (auto& button : level_buttons_var) top_art_layer_var->remove_child(*button);
  level_buttons_var.clear();
}

// ---- Teardown ----

void menu_0_class::tear_down() {
  // Comes first because it looks up the open shelf in `pack_array_var`, which is cleared below.
  stop_shelf_drag();
  for (const auto& piece : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{
           background_var, side_column_var, pop_score_var, top_bar_var, side_menu_var, score_var,
           top_art_layer_var}) {
    // The parent test skips pieces that were never made or no longer belong to this screen.
    if (piece && piece->parent() == this) remove_child(*piece);
  }
  // Lets go of the manager, whose status listener points back to this screen.
  logo_download_var.reset();
  pack_array_var.clear();
  holder_listeners_var.clear();
  chosen_category_var = nullptr;
  chosen_book_var = nullptr;
}

}  // namespace app

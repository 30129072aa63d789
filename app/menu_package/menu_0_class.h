#pragma once
// The bookshelf, the app's main screen once a user is signed in. Down the left runs a column of category
// tabs with the audio-player tab below them; the rest shows the chosen category's shelf: book icons five to
// a row, a level label at the head of every row and a lending mark on every icon, dragged up and down. A
// tap on a book makes it the container's held selection and opens the preview box. Above the books lies the
// top bar: the pop-score badge, the school logo, the update reminder and the scores button, with the scores
// side menu sliding in beneath it and the performance chart's level buttons on it.
//
// Every shelf is built once, when the bookshelf is first added to the display; switching shelves only
// hides and shows their holders and moves the input handlers, and a book's state change re-marks icons.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/misc_package/record.h"
#include "app/quiz_scoring_package/level_slots.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/display/shape.h"

namespace app {

class DownloadManager;
class playlist_class_v2;
class pop_score_display_class;
class score_main_class;

class menu_0_class : public rt::Container {
 public:
  // One icon of a shelf: its clip, "cataid" + "_" + "bookaid", its "bookmenu" frame and its lending mark.
  struct book_entry {
    std::shared_ptr<rt::Clip> button;
    std::string naming;
    std::string frame;
    std::shared_ptr<rt::Clip> dot;
  };
  // One category: its tab, "catlevel" + "_" + "cataid", the holder of its icons and row labels (what is
  // dragged), its books in "catbooks" order and its scroll range in screen pixels.
  struct shelf_entry {
    std::shared_ptr<rt::Clip> button;
    std::string naming;
    std::shared_ptr<rt::Clip> holder;
    std::vector<book_entry> listing;
    double scroll = 0;
  };

  static constexpr int num_of_column_var = 5;
  static constexpr int bk_per_unit = 5;
  static constexpr double front_back_multiplier = 1.2;
  // A release closer than this to its press, vertically, is a tap.
  static constexpr double tap_travel = 4;

  menu_0_class();
  ~menu_0_class() override;

  void reset_tabs_function();
  void external_choose_level_function(const std::string& name_, bool restrict_);
  // After the preview box registered a book pack: "downloaded_book" marks the held book downloaded; every
  // type re-marks every shelf.
  void menu_0_process_book_function(const std::string& type, const std::string& cat, const std::string& bk,
                                    const std::string& p_box, const std::string& zip_var);
  void update_book_download_status(bool downloaded_);

  // The top part: the pop-score badge, the update reminder and the logos.
  void original_top_part_ui_function(bool surface_);
  void check_audio_files_function();
  // From a tap (no track), or from the preview box with a track text: kind, "_", title.
  void on_click_audiolist_function(const std::string& track = "");
  void redirect_book_download_function(const std::string& cat_id, const std::string& book_array_id,
                                       const std::string& called_from);
  void update_pop_score_function();
  void init_performance_level_button_function(const level_slots& array_);
  void remove_performance_level_button_function();

  // Index of the shelf now shown.
  int cat_chose = -1;
  std::shared_ptr<score_main_class> side_menu_var;
  bool fly_toggle_var = false;
  std::vector<shelf_entry> pack_array_var;
  std::shared_ptr<rt::Clip> score_var;
  std::shared_ptr<rt::Clip> update_reminder_var;
  std::shared_ptr<rt::DisplayObject> logo_var;
  std::shared_ptr<rt::Clip> standard_logo;
  std::shared_ptr<rt::Clip> audio_tab_var;
  std::shared_ptr<playlist_class_v2> playlist_var;
  std::vector<std::shared_ptr<rt::Clip>> level_buttons_var;

 private:
  void build();
  void tear_down();
  void make_background();
  void make_tabs();
  void fit_tab_scale();
  std::shared_ptr<rt::Clip> make_tab(int frame, std::size_t slot);
  void make_shelf(const record_ptr& category, const std::shared_ptr<rt::Clip>& tab);
  void lay_out_grid(shelf_entry& shelf);
  void label_rows(shelf_entry& shelf, double label_width);
  void fit_holder(shelf_entry& shelf);
  void mark_books_function();
  void choose_default_shelf();

  void make_top_part();
  void make_side_menu();
  void update_check_function();
  void make_update_reminder();
  void load_logo_function();
  void show_stored_logo_function();
  void show_logo_function(bool school_logo);
  double free_stretch_width() const;

  void normal_tab(rt::Clip& tab) const;
  void raise_tab(rt::Clip& tab);
  void all_tabs_normal();
  void switch_level_function(std::size_t shelf, const std::string& level_word, bool stop_progress);
  void on_tab_tap(std::size_t shelf);
  void close_playlist();
  void score_enabling_function();
  void on_score_button_tap();
  void side_menu_beneath_top_bar();
  void on_level_button_tap(const rt::Clip& tapped);

  void on_shelf_press(rt::Event& event);
  void on_shelf_move();
  void on_shelf_release(rt::Event& event);
  void book_tap(double stage_x, double stage_y);
  void stop_shelf_drag();
  void show_icons_on_screen();

  double tab_scale_var = 1;
  double raised_tab_scale_var = 1.1;
  double book_gap_var = 0;
  // The top bar's height, taken when the bookshelf is made.
  const double top_height_var;
  bool drag_var = false;
  double press_stage_y_var = 0;
  std::optional<rt::EventDispatcher::ListenerId> release_listener_var;
  std::vector<rt::EventDispatcher::ListenerId> holder_listeners_var;
  record_ptr chosen_category_var;
  record_ptr chosen_book_var;

  std::shared_ptr<rt::Clip> background_var;
  std::shared_ptr<rt::Container> side_column_var;
  std::shared_ptr<rt::Shape> top_bar_var;
  std::shared_ptr<pop_score_display_class> pop_score_var;
  // Above the top bar and beneath anything stacked over the bookshelf: the art it places after it is built.
  std::shared_ptr<rt::Container> top_art_layer_var;
  std::unique_ptr<DownloadManager> logo_download_var;
  bool logo_placed_var = false;
};

}  // namespace app

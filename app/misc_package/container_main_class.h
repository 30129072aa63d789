#pragma once
// The screen container: everything a signed-in user sees, one slot per screen or panel over the bookshelf,
// the current selection, the opened book packs and the pop counter. The hub replaces it whole to bring the
// child back to the bookshelf. Create operations make their screen only into an empty slot and add it on
// top; remove operations take it off and empty the slot; both do nothing when there is nothing to do.

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/misc_package/record.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class menu_0_class;
class menu_1_class;
class switch_user_hidden_class;
class iplay_main_class;
class spawn_pop_main_class;
class certificate_display_class;
class preview_box_v2_class;

// Who opens a preview box: the bookshelf, or a track's text (its kind, "_", its title).
using p_box_caller = std::variant<std::weak_ptr<rt::DisplayObject>, std::string>;

class container_main_class : public rt::Container {
 public:
  container_main_class();

  void init_switch_user_function();
  void remove_switch_user_function();
  // Hides the panel with true, shows it with false.
  void fade_switch_user_function(bool hide);
  // A reply that comes while there is no panel is dropped.
  void update_switch_user_function(const std::string& reply_var);
  // Always a new box: an open one is replaced. The caller is the bookshelf, or the text of the track that the
  // audio player asked the book for (its kind, "_", its title).
  void init_p_box_function(p_box_caller called_from);
  void destroy_p_box_function();
  void container_process_books_by_p_box_function(const std::string& type, const std::string& cat,
                                                 const std::string& bk, const std::string& p_box,
                                                 const std::string& zip_var);
  void init_menu_1_function();
  void remove_menu_1_function();
  void init_iplay_function();
  void remove_iplay_function();
  void init_pop_item_function(bool with_bar);
  void destroy_pop_item_function();
  // Counter to 0, every pending tween and delayed call of the app completed at once, the pop game removed.
  void reset_current_num_of_pop_times_function();
  // "itemcreate" (level, semester and grade for the certificate) or "itemremove".
  void control_certificate_function(const std::string& type, const std::string& grade,
                                    const std::string& level_select_var, const std::string& sem_select_var);
  // The pack of the registry with that book id; none when the book was not opened.
  record_ptr book_pack_function(const std::string& id) const;

  std::shared_ptr<menu_0_class> menu_0_var;
  std::shared_ptr<menu_1_class> menu_1_var;
  std::shared_ptr<preview_box_v2_class> p_box_var;
  std::shared_ptr<switch_user_hidden_class> switch_user_var;
  std::shared_ptr<iplay_main_class> iplay_var;
  record_ptr held_cat_var;
  record_ptr held_bk_var;
  std::weak_ptr<rt::DisplayObject> held_btn_var;
  std::optional<record_list> book_packs_array_var;
  int current_num_of_pop_times_var = 0;

 private:
  void build();
  void make_version_tag();
  void tear_down();
  void remove_instant_certificate();

  std::shared_ptr<spawn_pop_main_class> pop_item_var;
  std::shared_ptr<certificate_display_class> instant_certificate_var;
  std::shared_ptr<rt::Clip> version_tag_var;
};

}  // namespace app

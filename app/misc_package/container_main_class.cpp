/*
 * Keeps the slots and the display list in step through two helpers, one that fills a slot and adds
 * the screen, one that empties it and takes the screen off. Reaching the stage builds the
 * bookshelf and the version tag; leaving it empties the screen slots and drops the registry of
 * book packs. Calls meant for a screen are passed on only while its slot is filled. The registry
 * is searched here by book id, and the preview box is what fills it.
 */
#include "app/misc_package/container_main_class.h"

#include "app/iplay_package/iplay_main_class.h"
#include "app/login_package/switch_user_hidden_class.h"
#include "app/menu_package/menu_0_class.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/hub_services.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/pop_score_package/spawn_pop_main_class.h"
#include "app/quiz_scoring_package/certificate_display_class.h"
#include "runtime/anim/anim.h"
#include "runtime/assets/asset_library.h"
#include "runtime/display/text_field.h"

namespace app {
namespace {

// Fills an empty slot with a new screen on top of the container's children.
template <class T, class Make>
void create_in(rt::Container& container, std::shared_ptr<T>& slot, Make make) {
  // The slot is filled before the screen is added, so code that runs during the adding already
  // finds the screen there.
  if (slot) return;
  slot = make();
  container.add_child(slot);
}

template <class T>
void remove_from(rt::Container& container, std::shared_ptr<T>& slot) {
  if (!slot) return;
  // The local pointer keeps the screen alive until its removal is finished. With the slot already
  // empty, a second remove call made during the removal returns at once. The parent test covers a
  // screen that has been taken off or moved elsewhere in the meantime.
  auto screen = std::move(slot);
  slot = nullptr;
  if (screen->parent() == &container) container.remove_child(*screen);
}

}  // namespace

container_main_class::container_main_class() {
  set_name("container_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

void container_main_class::build() {
  // The bookshelf goes in first so that the version tag lies above it; screens opened later are
  // added above both.
  create_in(*this, menu_0_var, [] { return std::make_shared<menu_0_class>(); });
  make_version_tag();
  if (hub_services::instance) hub_services::instance->control_login_function(statics::REMOVE_STATIC);
}

void container_main_class::make_version_tag() {
  version_tag_var = rt::AssetLibrary::current().make_clip("version_tag_long_linkage").clip;
  if (!version_tag_var) return;
  version_tag_var->set_name("version_tag_var");
  const double gap = statics::app_gap;
  // The tag is a tenth of the screen width less three gaps: with a width of 1000 and a gap of 10
  // it becomes 70 wide.
  version_tag_var->set_scale((hub_services::stage_fullScreenWidth / 10 - 3 * gap) / version_tag_var->width());
  // Placed by its drawn edges, outlines included.
  const rt::Rect drawn = version_tag_var->bounds_in_parent();
  // With a gap of 12 and a drawn.x of -2, x becomes 14, which leaves the outline 12 from the left.
  // The lower edge ends a third of the gap, here 4, above the bottom of the screen.
  version_tag_var->set_position(gap - drawn.x,
                                hub_services::stage_fullScreenHeight - gap / 3 - (drawn.y + drawn.height));
  if (auto version = version_tag_var->get_child_as<rt::TextField>("version_var")) {
    version->set_text("v " + statics::get_version_function());
  }
  add_child(version_tag_var);
}

void container_main_class::tear_down() {
  remove_menu_1_function();
  remove_switch_user_function();
  // Resetting the optional removes the list itself, so book_pack_function gives none for any id
  // from here on.
  book_packs_array_var.reset();
  remove_from(*this, menu_0_var);
  destroy_p_box_function();
  destroy_pop_item_function();
  remove_instant_certificate();
  remove_iplay_function();
}

void container_main_class::init_switch_user_function() {
  create_in(*this, switch_user_var, [] { return std::make_shared<switch_user_hidden_class>(); });
}

void container_main_class::remove_switch_user_function() { remove_from(*this, switch_user_var); }

void container_main_class::fade_switch_user_function(bool hide) {
  if (switch_user_var) switch_user_var->set_visible(!hide);
}

void container_main_class::update_switch_user_function(const std::string& reply_var) {
  if (switch_user_var) switch_user_var->update_shared_data_function(reply_var);
}

void container_main_class::init_p_box_function(p_box_caller called_from) {
  // create_in leaves a filled slot alone, so without this the old box would stay, along with its
  // old caller. The lambda may take called_from by reference because create_in calls it before
  // returning or not at all.
  destroy_p_box_function();
  create_in(*this, p_box_var, [&] { return std::make_shared<preview_box_v2_class>(std::move(called_from)); });
}

void container_main_class::destroy_p_box_function() { remove_from(*this, p_box_var); }

void container_main_class::container_process_books_by_p_box_function(const std::string& type,
                                                                     const std::string& cat,
                                                                     const std::string& bk,
                                                                     const std::string& p_box,
                                                                     const std::string& zip_var) {
  // The bookshelf does the work; without one the request is dropped.
  if (menu_0_var) menu_0_var->menu_0_process_book_function(type, cat, bk, p_box, zip_var);
}

void container_main_class::init_menu_1_function() {
  create_in(*this, menu_1_var, [] { return std::make_shared<menu_1_class>(); });
}

void container_main_class::remove_menu_1_function() { remove_from(*this, menu_1_var); }

void container_main_class::init_iplay_function() {
  create_in(*this, iplay_var, [] { return std::make_shared<iplay_main_class>(); });
}

void container_main_class::remove_iplay_function() { remove_from(*this, iplay_var); }

void container_main_class::init_pop_item_function(bool with_bar) {
  // with_bar counts only when a game is made: if one is already open, it stays as it was created.
  create_in(*this, pop_item_var, [with_bar] { return std::make_shared<spawn_pop_main_class>(with_bar); });
}

void container_main_class::destroy_pop_item_function() { remove_from(*this, pop_item_var); }

void container_main_class::reset_current_num_of_pop_times_function() {
  current_num_of_pop_times_var = 0;
  // Pending tweens and delayed calls finish while the pop game still exists, and a game that one
  // of them opens is removed by the next line too.
  rt::anim::complete_all();
  destroy_pop_item_function();
}

void container_main_class::control_certificate_function(const std::string& type, const std::string& grade,
                                                        const std::string& level_select_var,
                                                        const std::string& sem_select_var) {
  // An open certificate is not refreshed: new grades show only after a remove and another create.
  // A type other than these two does nothing. Note that the constructor takes level and semester
  // before the grade, unlike this method.
  if (type == statics::CREATE_STATIC) {
    create_in(*this, instant_certificate_var, [&] {
      return std::make_shared<certificate_display_class>(level_select_var, sem_select_var, grade);
    });
  } else if (type == statics::REMOVE_STATIC) {
    remove_instant_certificate();
  }
}

record_ptr container_main_class::book_pack_function(const std::string& id) const {
  // No registry and no match both give none. Empty entries are skipped, and of two packs with the
  // same id the earlier one is returned.
  if (!book_packs_array_var) return nullptr;
  for (const auto& pack : *book_packs_array_var) {
    if (pack && pack->text(preview_box_v2_class::BKID) == id) return pack;
  }
  return nullptr;
}

void container_main_class::remove_instant_certificate() { remove_from(*this, instant_certificate_var); }

}  // namespace app

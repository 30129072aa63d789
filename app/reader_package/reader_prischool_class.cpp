#include "app/reader_package/reader_prischool_class.h"

#include "app/main.h"
#include "app/menu_package/held_book_pack.h"
#include "app/menu_package/menu_1_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/stand_in_page.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"

namespace app {

reader_prischool_class::reader_prischool_class() : book_pack_var(held_book_pack_function()) {
  set_name("reader_prischool_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

std::string reader_prischool_class::book_clip_name_function(const book_record& book) {
  auto level = read_whole_number(book.text(statics::BOOKS_LEVEL_STATICS));
  auto unit = read_whole_number(book.text(statics::BOOKS_UNIT_STATICS));
  if (!level || !unit) return "";
  return "reader_books.reader_clip_p_" + std::to_string(*level) + "_" + std::to_string(*unit);
}

void reader_prischool_class::build() {
  add_stand_in_page(*this, 0xfff8e1, "");
  auto* container = current_container_function();
  if (container && container->held_bk_var) {
    book_var = named_art_function(book_clip_name_function(*container->held_bk_var), "book_var");
  }
  if (book_var) {
    book_var->go_to_and_stop(1);
    const double scale = std::min(main::stage_fullScreenWidth / book_var->width(),
                                  0.85 * main::stage_fullScreenHeight / book_var->height());
    book_var->set_scale(scale);
    book_var->set_position((main::stage_fullScreenWidth - book_var->width()) / 2,
                           main::stage_fullScreenHeight - book_var->height());
    add_child(book_var);
  }
  if (auto home = named_art_function("common_ui.btn_green_back_linkage", "btn_home_var")) {
    home->set_scale(main::stage_fullScreenHeight / 10 / home->height());
    home->set_position(3 * statics::app_gap, 3 * statics::app_gap);
    on_tap_function(*home, [this] {
      if (auto* hub = dynamic_cast<menu_1_class*>(parent())) hub->clear_intereactivity_function();
    });
    add_child(home);
  }
  if (main::instance) main::instance->stop_progress_function();
}

}  // namespace app

/*
 * Shows one bar graph per category, chosen by a row of tabs. The tabs are made from the document's
 * categories, and arrange_xml_function then collects a record list for each tab by the id kept in
 * the tab's name. Tabs and lists share their positions, so a tapped tab's index picks the list to
 * draw. The first category is shown at the start.
 */
#include "app/quiz_scoring_package/category_chart_class.h"

#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "app/quiz_scoring_package/category_scores_document.h"
#include "runtime/display/text_field.h"

namespace app {

category_chart_class::category_chart_class(std::string level)
    : graphed_scores_chart_class(std::move(level), statics::SCORE_CATEGORY_STATIC, 0,
                                 statics::SCORE_CATEGORY_STATIC, top_share) {}

void category_chart_class::build_from_reply_function() {
  const double divider_height = add_divider_function(2);
  category_scores_document::remove_unavaliable_function(*xml_var, std::nullopt);
  // The tabs need the divider's height for their own size, and arrange_xml_function needs the
  // tabs, so this order must stay.
  init_category_tabs_function(divider_height);
  arrange_xml_function();
  add_background_function();
  resize_in_side_menu_function();
  // Without a category there is nothing to choose: the graph of an empty list shows its note.
  if (category_bag_array_var.empty()) {
    show_graph_function({});
  } else {
    draw_graph_function(0);
  }
}

void category_chart_class::init_category_tabs_function(double divider_height) {
  const auto categories = category_scores_document::categories_function(*xml_var);
  if (categories.empty()) return;
  // One more than the categories: the tab at index 0 stands for no category and takes no taps. It
  // stays out of category_buttons_array_var, so the tab at index i is button i - 1.
  const auto count = categories.size() + 1;
  for (std::size_t i = 0; i < count; ++i) {
    auto tab = make_tab(i, count, divider_height);
    if (!tab) return;
    if (i == 0) {
      tab->go_to_and_stop(3);
      tab->set_mouse_enabled(false);
    } else {
      const auto& category = categories[i - 1];
      const std::string name = category.text().get();
      tab->set_name(std::string(category.attribute("category_id").value()) + "_" + name);
      tab->go_to_and_stop(i == 1 ? 1 : 2);
      if (auto label = tab->get_child_as<rt::TextField>("labling_text_var")) label->set_text(name);
      // The listener holds a bare pointer to its own tab; a shared one would make the tab keep
      // itself alive.
      tab->add_listener(rt::event_type::click,
                        [this, clip = tab.get()](rt::Event&) { click_category_function(*clip); });
      category_buttons_array_var.push_back(tab);
    }
    add_child(tab);
  }
}

std::shared_ptr<rt::Clip> category_chart_class::make_tab(std::size_t index, std::size_t count,
                                                         double divider_height) {
  const double gap = statics::app_gap;
  auto tab = still_art_function("btn_tab_long_linkage");
  if (!tab) return nullptr;
  tab->set_mouse_children(false);
  tab->set_scale((top_part_var - 4 * divider_height) / tab->height());
  // The row is set against the right edge. With four tabs, 200 for a tab and its gap, and a screen
  // of 1000, they start at 200, 400, 600 and 800, and the last ends one gap before the edge.
  tab->set_position(screen_width() - (tab->width() + gap) * double(count - index),
                    (top_part_var - tab->height()) / 2 - divider_height);
  return tab;
}

void category_chart_class::arrange_xml_function() {
  const auto items = category_scores_document::items_function(*xml_var);
  for (const auto& tab : category_buttons_array_var) {
    const auto& name = tab->name();
    // The name is split at its first "_", so a category may contain more: "3_Word_Play" gives "3"
    // and "Word_Play".
    const auto id = name.substr(0, name.find('_'));
    const auto category = name.substr(name.find('_') + 1);
    record_list bag;
    for (const auto& item : items) {
      if (id != item.attribute("category_id").value()) continue;
      auto entry = unit_record_of(item);
      entry->set(statics::QUIZ_CATEGORY_STATICS, category);
      bag.push_back(std::move(entry));
    }
    // A category without items still adds its empty list, or later lists would slip out of step
    // with their tabs.
    category_bag_array_var.push_back(std::move(bag));
  }
}

void category_chart_class::click_category_function(const rt::Clip& tapped) {
  const auto id = tapped.name().substr(0, tapped.name().find('_'));
  for (std::size_t i = 0; i < category_buttons_array_var.size(); ++i) {
    auto& tab = *category_buttons_array_var[i];
    // Frame 1 marks the chosen tab and frame 2 the others, as when the tabs were made.
    tab.go_to_and_stop(&tab == &tapped ? 1 : 2);
  }
  for (std::size_t i = 0; i < category_buttons_array_var.size(); ++i) {
    const auto& name = category_buttons_array_var[i]->name();
    // The position of the first tab with this id is also that of its record list.
    if (name.substr(0, name.find('_')) == id) return draw_graph_function(i);
  }
}

void category_chart_class::draw_graph_function(std::size_t position) {
  if (position < category_bag_array_var.size()) show_graph_function(category_bag_array_var[position]);
}

}  // namespace app

#pragma once
// The demo school's bookshelf with its scores side menu, from which a chart is opened as a child opens it,
// or shown from a small reply handed over as the web-server client hands one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/misc_package/xml_processing_class.h"
#include "app/quiz_scoring_package/score_main_class.h"
#include "runtime/display/clip.h"
#include "tests/app/shelf/shelf_fixture.h"

namespace app_test {

class charts_fixture : public shelf_fixture {
 protected:
  struct item {
    std::string level, unit, category, score;
  };
  struct category {
    std::string id, name;
  };

  void SetUp() override {
    shelf_fixture::SetUp();
    ASSERT_TRUE(open_bookshelf_and_wait(user()));
  }

  virtual std::string user() const { return "pupil1"; }

  app::score_main_class& side_menu() { return *bookshelf()->side_menu_var; }

  // Slides the side menu in, taps its `button` and waits until the chart has been built from the server's
  // reply and the loading overlay has gone.
  template <class chart_type>
  std::shared_ptr<chart_type> open_chart(const std::string& button) {
    tap(*bookshelf()->score_var);
    loop->advance(0.3);
    auto pressed = side_menu().side_menu_var->get_child_by_name(button);
    EXPECT_TRUE(pressed) << button;
    if (!pressed) return nullptr;
    tap(*pressed);
    loop->advance(0.4);
    auto chart = std::dynamic_pointer_cast<chart_type>(side_menu().score_info_var);
    EXPECT_TRUE(chart);
    if (!chart) return nullptr;
    EXPECT_TRUE(loop->pump_until([&] { return chart->xml_var && settled(); }, 10));
    loop->advance(0.6);
    EXPECT_TRUE(stage->input_enabled());
    return chart;
  }

  // A chart of the lower shelf in the side menu's slot, built from `reply`; the reply of its own request is
  // not shown, as a chart is built once.
  template <class chart_type>
  std::shared_ptr<chart_type> chart_of_reply(const std::string& reply, const std::string& level = "lower") {
    auto chart = std::make_shared<chart_type>(level);
    side_menu().score_info_var = chart;
    side_menu().add_child(chart);
    chart->process_recieved_data_function(app::xml_processing_class::parse_function(reply));
    loop->advance(0.6);
    return chart;
  }

  static std::string reply_of(const std::vector<item>& items,
                              const std::vector<category>& categories = {{"1", "Vocabulary"},
                                                                         {"2", "Grammar"}},
                              const std::vector<std::tuple<std::string, std::string>>& titles = {}) {
    std::string text = "<scores><studentpercentage>";
    for (const auto& [level, unit, id, score] : items)
      text += "<itemdata level=\"" + level + "\" unit=\"" + unit + "\" category_id=\"" + id + "\">" + score +
              "</itemdata>";
    text += "</studentpercentage><categories>";
    for (const auto& [id, name] : categories)
      text += "<category category_id=\"" + id + "\">" + name + "</category>";
    text += "</categories><bookTitles>";
    for (const auto& [level_unit, title] : titles)
      text += "<bookTitle levelUnit=\"" + level_unit + "\">" + title + "</bookTitle>";
    return text + "</bookTitles></scores>";
  }
};

}  // namespace app_test

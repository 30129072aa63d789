// Every text the asset library shows on any frame, and every text of the app's own that it puts into a
// field of the library, fits its field at the app's fonts, measured by the real text layout: no message
// is cut off at a side, and no descender at the bottom.

#include <gtest/gtest.h>

#include <sstream>

#include "app/login_package/login_main_class.h"
#include "app/login_package/sign_up_main_class.h"
#include "app/misc_package/statics.h"
#include "runtime/assets/asset_library.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"

namespace {

using app::statics;

// Empty when the field shows its whole text, else what is cut. An empty field has room for one line of
// its font, for the text code gives it.
std::string cut_of(const rt::TextField& field) {
  const double room_width = field.field_width() - 2 * rt::TextField::gutter;
  const double room_height = field.field_height() - 2 * rt::TextField::gutter;
  constexpr double slack = 0.01;
  if (field.text_width() <= room_width + slack && field.text_height() <= room_height + slack) return "";
  std::ostringstream cut;
  cut << '"' << field.text() << "\" needs " << field.text_width() << " x " << field.text_height() << " in "
      << room_width << " x " << room_height;
  return cut.str();
}

struct library_text_fit : ::testing::Test {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  rt::AssetLibrary library{rt::AssetLibrary::default_folder()};
};

TEST_F(library_text_fit, EveryTextOfEveryFrameFitsItsField) {
  ASSERT_EQ(library.load_errors(), std::vector<std::string>{});
  int measured = 0;
  for (const auto& name : library.class_names()) {
    auto clip = library.make_clip(name).clip;
    ASSERT_TRUE(clip) << name;
    for (int frame = 1; frame <= clip->total_frames(); ++frame) {
      clip->go_to_and_stop(frame);
      for (std::size_t index = 0; index < clip->num_children(); ++index) {
        auto field = std::dynamic_pointer_cast<rt::TextField>(clip->child_at(index));
        if (!field) continue;
        ++measured;
        EXPECT_EQ(cut_of(*field), "") << name << " frame " << frame << " child " << index << " " << field->name();
      }
    }
  }
  EXPECT_GT(measured, 500);
}

// A sign's text fits its field and keeps clear of the sign's border: its letters stand a margin inside the
// border's inner edge on both sides.
TEST_F(library_text_fit, TheRewardSignsTextsStandClearOfTheirBorders) {
  constexpr double border = 6, margin = 8;
  auto sign = library.make_clip("common_ui.reward_linkage").clip;
  ASSERT_TRUE(sign);
  for (int frame = 1; frame <= sign->total_frames(); ++frame) {
    SCOPED_TRACE(frame);
    sign->go_to_and_stop(frame);
    const auto inside = sign->child_at(0)->bounds_in_parent();
    for (std::size_t index = 0; index < sign->num_children(); ++index) {
      auto field = std::dynamic_pointer_cast<rt::TextField>(sign->child_at(index));
      if (!field) continue;
      const double room = field->field_width() - 2 * rt::TextField::gutter;
      ASSERT_EQ(field->default_format().align, rt::TextAlign::center);
      const double left = field->x() + rt::TextField::gutter + (room - field->text_width()) / 2;
      EXPECT_GE(left, inside.x + border + margin) << field->text();
      EXPECT_LE(left + field->text_width(), inside.right() - border - margin) << field->text();
    }
  }
}

TEST_F(library_text_fit, EveryTextTheAppPutsIntoAFieldOfTheLibraryFitsIt) {
  struct Case {
    std::string class_name;
    std::string field;
    std::string text;
  };
  const std::string version = "v " + statics::get_version_function();
  const std::vector<Case> cases{
      {"login_panel_linkage", "username_field_var", app::login_main_class::default_username_var},
      {"login_panel_linkage", "password_field_var", app::login_main_class::default_password_var},
      {"version_tag_short_linkage", "version_var", version},
      {"version_tag_long_linkage", "version_var", version},
      {"sign_up_panel_linkage", "schoolcode_field_var", app::sign_up_main_class::default_school_code_var},
      {"sign_up_panel_linkage", "name_field_var", app::sign_up_main_class::default_name_var},
      {"sign_up_panel_linkage", "email_field_var", app::sign_up_main_class::default_email_var},
      {"sign_up_dropbox_linkage", "feedback_field_var", app::sign_up_main_class::select_class_text},
      {"common_ui.menu_0_tabs_linkage", "label_var", "Audio Player"},
      {"update_reminder_linkage", "update_text_var", statics::UPDATE_REMIND + " " + statics::UPDATE_LINK},
      {"side_panel_thick_linkage", "activity_tag_var", "Song Activities"},
      {"common_ui.btn_lowerP_songs_items", "item_name_field", "Creative Song Activity"},
      {"common_ui.btn_upperP_songs_items", "item_name_field", "Creative Song Activity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.class_name + "." + c.field);
    auto clip = library.make_clip(c.class_name).clip;
    ASSERT_TRUE(clip);
    int frames_with_field = 0;
    for (int frame = 1; frame <= clip->total_frames(); ++frame) {
      clip->go_to_and_stop(frame);
      auto field = clip->get_child_as<rt::TextField>(c.field);
      if (!field) continue;
      ++frames_with_field;
      field->set_text(c.text);
      EXPECT_EQ(cut_of(*field), "") << "frame " << frame;
    }
    EXPECT_GT(frames_with_field, 0);
  }
}

}  // namespace

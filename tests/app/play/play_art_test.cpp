/*
 * Checks the art in the library rather than the code of the worksheets: classes are made into
 * clips by name, moved from frame to frame and asked for their named children. The names are plain
 * strings, so a part renamed in the art would otherwise show up only when a page looks it up and
 * gets null. Children can come and go with the frame, which is why the tests move a clip first and
 * look up its parts afterwards. Parts that later steps go through are asserted, and the rest are
 * expected, so one run can report several missing parts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/assets/asset_library.h"
#include "runtime/display/clip.h"
#include "runtime/display/text_field.h"

namespace {

// Matches the whole name, letter case included.
bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Works in two passes: the class and child names are first read from the library without making
// clips, then the few parts with demands on their frames are made and moved through them.
TEST(play_art, EveryClassThePlayActivityAsksForHasTheChildrenAndFramesItLooksUp) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // rfind with position 0 finds the text at the very start or not at all, so this is a "starts
  // with" test. Load errors that do not begin with play.json do not fail this test.
  for (const auto& fault : library.load_errors()) EXPECT_EQ(fault.rfind("play.json", 0), std::string::npos) << fault;
  // An empty list means that only the class itself has to exist.
  const std::vector<std::pair<std::string, std::vector<std::string>>> classes{
      {"side_panel_linkage", {"btn_green_back_var", "icon_position_marker", "activity_tag_var"}},
      {"common_ui.btn_lowerP_menu_icons_linkage", {}},
      {"common_ui.btn_upperP_menu_icons_linkage", {}},
      {"btn_play_list_item_with_score_linkage", {"item_name_field", "item_category_field", "score_bg_var", "bg_var"}},
      {"empty_feedback_linkage", {"message_var"}},
      {"pri_att_ui.bg_play_class_lowerP_class", {}},
      {"pri_att_ui.bg_play_class_upperP_class", {}},
      {"pri_att_ui.mcq_sliver_bar_class", {"btn_previous_var", "btn_next_var", "btn_home_var"}},
      {"pri_att_ui.mcq_text_options_worksheets_class",
       {"question_number_var", "question_container_var", "option_set_var"}},
      {"pri_att_ui.mcq_image_options_worksheets_class",
       {"question_number_var", "question_container_var", "option_set_var"}},
      {"pri_att_ui.question_text_holder_class", {"question_text_var", "btn_speaker_var"}},
      {"pri_att_ui.btn_picture_option_class", {"picture_placement_var"}},
      {"pri_att_ui.score_panel_class", {"score_string_var"}},
      {"pri_att_ui.typing_worksheets_class", {"question_number_var", "question_container_var"}},
      {"pri_att_ui.typing_sliver_bar_class", {"btn_mark_var", "btn_previous_var", "btn_next_var", "btn_home_var"}},
      {"pri_att_ui.closepassage_worksheet_class", {"question_number_var", "question_container_var"}},
      {"pri_att_ui.closepassage_sliver_bar_class",
       {"btn_mark_var", "btn_previous_var", "btn_next_var", "btn_home_var", "btn_help_var"}}};
  for (const auto& [name, children] : classes) {
    SCOPED_TRACE(name);
    // A missing class ends the test here, because its children could not be listed; missing
    // children are all reported.
    ASSERT_TRUE(library.has_class(name));
    for (const auto& child : children) EXPECT_TRUE(holds(library.child_names(name), child)) << child;
  }
  auto row = library.make_clip("btn_play_list_item_with_score_linkage").clip;
  ASSERT_TRUE(row);
  // Both parts must have exactly two frames, so a page may choose between frame 1 and frame 2 on
  // either of them.
  for (const char* two_frames : {"score_bg_var", "bg_var"}) {
    auto part = row->get_child_as<rt::Clip>(two_frames);
    ASSERT_TRUE(part) << two_frames;
    EXPECT_EQ(part->total_frames(), 2) << two_frames;
    for (int frame : {1, 2}) {
      // The part is moved before the lookup, so the score field has to be there on each of the two
      // frames, not just on the one the clip starts with.
      part->go_to_and_stop(frame);
      // Made a std::string because == on two const char* would compare addresses, not letters.
      if (std::string(two_frames) == "bg_var") {
        EXPECT_TRUE(part->get_child_by_name("item_score_field_var")) << frame;
      }
    }
  }
  // The outer clip lives only until the end of this statement; the message is kept by its own
  // pointer and is all that is needed afterwards.
  auto message = library.make_clip("empty_feedback_linkage").clip->get_child_as<rt::Clip>("message_var");
  ASSERT_TRUE(message);
  // The frame is found by its label, so it may move to another number but may not lose its name.
  EXPECT_TRUE(message->frame_of("frame_assessments"));
  for (const char* shelf : {"lowerP", "upperP"}) {
    const auto covers = std::string("common_ui.") + shelf + "_menu_icons_linkage";
    const auto background = std::string("pri_att_ui.bg_play_class_") + shelf + "_class";
    // The background needs at least as many frames as the covers, so that a frame number valid for
    // the covers is valid for the background too. It may have more.
    EXPECT_GE(library.make_clip(background).clip->total_frames(), library.make_clip(covers).clip->total_frames());
  }
}

// Ties the frame number of the option set to the number of options: frame k holds buttons 0 to k -
// 1.
TEST(play_art, TheOptionSetShowsOneToFourOptionButtonsWithTheirWordThroughEveryFrame) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  auto page = library.make_clip("pri_att_ui.mcq_text_options_worksheets_class").clip;
  ASSERT_TRUE(page);
  auto set = page->get_child_as<rt::Clip>("option_set_var");
  ASSERT_TRUE(set);
  ASSERT_EQ(set->total_frames(), 4);
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    set->go_to_and_stop(k);
    for (int j = 0; j < 4; ++j) {
      auto button = set->get_child_as<rt::Clip>("btn_option_" + std::to_string(j) + "_var");
      // Tests absence as well as presence. At k = 2 buttons 0 and 1 must be there and buttons 2
      // and 3 must not, so a page can find out from the lookup alone which buttons it has.
      ASSERT_EQ(bool(button), j < k) << j;
      if (!button) continue;
      ASSERT_EQ(button->total_frames(), 3);
      // Taken once, before the button changes frame, as the object that the later frames are
      // compared with.
      auto text = button->get_child_by_name("option_text_var");
      for (int frame = 1; frame <= 3; ++frame) {
        button->go_to_and_stop(frame);
        // Compares the objects, not the names. A different field of the same name on frame 2 would
        // come without the word written on frame 1, and the option would lose its text when the
        // button changes its look.
        EXPECT_EQ(button->get_child_by_name("option_text_var"), text) << "the word stays on frame " << frame;
      }
    }
  }
  auto holder = page->get_child_as<rt::Clip>("question_container_var");
  ASSERT_TRUE(holder);
  EXPECT_GE(holder->total_frames(), 1);
}

// The sentence layouts of the question holder: the sentence alone (2), under a picture with the arrow (3),
// below the speaker with the arrow (4); the sentence field wraps its text at its width.
TEST(play_art, TheQuestionHolderHasTheSentenceLayoutsOnFramesTwoToFour) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  auto holder = library.make_clip("pri_att_ui.question_holder_class").clip;
  ASSERT_TRUE(holder);
  // The exact count is pinned because the layouts are chosen by frame number; a frame inserted in
  // the art would move the ones after it.
  ASSERT_EQ(holder->total_frames(), 4);
  for (int frame = 2; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    holder->go_to_and_stop(frame);
    auto sentence = holder->get_child_as<rt::TextField>("question_text_var");
    ASSERT_TRUE(sentence);
    EXPECT_TRUE(sentence->word_wrap());
    // Comparing two truth values checks both directions: the arrow must be missing on frame 2 just
    // as it must be present on frames 3 and 4.
    EXPECT_EQ(bool(holder->get_child_by_name("grey_arrow_var")), frame >= 3);
    EXPECT_EQ(bool(holder->get_child_by_name("btn_speaker_var")), frame == 4);
  }
}

// The typing page at both its frames, its question box at all three: the hidden dummy that sets the
// sentence and the input field over its blank on each, the picture box on the second, Listen on the third.
TEST(play_art, TheTypingPageAndItsQuestionBoxHoldTheirPartsOnEveryFrame) {
  // Two loops, one inside the other, because the page and the question box inside it each have
  // frames of their own: 2 × 3 = 6 combinations are looked at.
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  auto page = library.make_clip("pri_att_ui.typing_worksheets_class").clip;
  ASSERT_TRUE(page);
  ASSERT_EQ(page->total_frames(), 2);
  for (int page_frame : {1, 2}) {
    page->go_to_and_stop(page_frame);
    EXPECT_TRUE(page->get_child_as<rt::TextField>("question_number_var")) << page_frame;
    // Fetched again for each page frame, since the page may hold another box there; one kept from
    // frame 1 would leave the second unchecked.
    auto box = page->get_child_as<rt::Clip>("question_container_var");
    ASSERT_TRUE(box) << page_frame;
    ASSERT_EQ(box->total_frames(), 3);
    for (int frame = 1; frame <= 3; ++frame) {
      SCOPED_TRACE(frame);
      box->go_to_and_stop(frame);
      auto dummy = box->get_child_as<rt::TextField>("dummy_text_var");
      auto field = box->get_child_as<rt::TextField>("input_field_var");
      ASSERT_TRUE(dummy && field);
      // The two fields must not be swapped: a dynamic field is written by code alone, an input
      // field takes what the user types.
      EXPECT_EQ(dummy->type(), rt::TextFieldType::dynamic);
      EXPECT_EQ(field->type(), rt::TextFieldType::input);
      // With a single line, the Enter key cannot put a line break into the answer.
      EXPECT_FALSE(field->multiline());
      EXPECT_EQ(bool(box->get_child_as<rt::Clip>("image_container_var")), frame == 2);
      EXPECT_EQ(bool(box->get_child_as<rt::Clip>("btn_listen_var")), frame == 3);
    }
  }
}

// The cloze page's box holds the hidden dummy whose format, size and place the passage takes; the help
// button shows closed at frame 1 and open at frame 2, where it holds the panel with its words, arrow and
// close button, and the screen over which the panel is centred.
TEST(play_art, TheClozePageHoldsItsDummyAndTheHelpButtonOpensItsPanelAtFrameTwo) {
  // The two halves use separate classes: the worksheet page with its dummy, then the bar with its
  // help button.
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  auto page = library.make_clip("pri_att_ui.closepassage_worksheet_class").clip;
  ASSERT_TRUE(page);
  auto box = page->get_child_as<rt::Clip>("question_container_var");
  ASSERT_TRUE(box);
  auto dummy = box->get_child_as<rt::TextField>("dummy_text_var");
  ASSERT_TRUE(dummy);
  EXPECT_EQ(dummy->type(), rt::TextFieldType::dynamic);
  // Measured against the art's own font size, so the check holds if both are enlarged together. A
  // font of 20 would need a field taller than 80.
  EXPECT_GT(dummy->field_height(), 4 * dummy->default_format().size) << "room for a passage of lines";
  auto bar = library.make_clip("pri_att_ui.closepassage_sliver_bar_class").clip;
  ASSERT_TRUE(bar);
  auto help = bar->get_child_as<rt::Clip>("btn_help_var");
  ASSERT_TRUE(help);
  ASSERT_EQ(help->total_frames(), 2);
  help->go_to_and_stop(1);
  // Nothing of the panel exists while the button is closed, so code has to move to frame 2 before
  // it looks for the words, the arrow or the close button.
  EXPECT_FALSE(help->get_child_by_name("aid_container_var"));
  help->go_to_and_stop(2);
  EXPECT_TRUE(help->get_child_by_name("screen_var"));
  auto panel = help->get_child_as<rt::Clip>("aid_container_var");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->get_child_as<rt::TextField>("helping_words_var"));
  // These two are asked for by name alone, while the words must be a text field because text is
  // written into them.
  for (const char* part : {"scroll_arrow_var", "btn_close_var"}) EXPECT_TRUE(panel->get_child_by_name(part)) << part;
}

}  // namespace

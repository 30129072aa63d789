// The Say host's shown-title rule, its one translation of speech failures into error notes, and the art its
// menus ask for.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/ManagerEvent.h"
#include "app/menu_package/menu_3_v2_class.h"
#include "app/say_package/say_class.h"
#include "tests/app/bookhub/bookhub_fixture.h"

namespace bookhub_test {
namespace {

using app::ManagerEvent;
using app::menu_3_v2_class;
using app::say_class;

// A final full stop goes before the length is measured: "The Cat and the Dog Say Not Us." has 31
// characters, 30 without the stop, and is shown whole. A question mark counts, so "Who Will Help
// the Hen Plant It?" stays at 31 and is cut at its 28th character, a blank, which leaves 27
// characters before the added blank and dots.
TEST(say_title, AConversationTitleIsShownWholeUpTo30CharactersElseCutAtABlankWithDots) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"The Hen Asks Her Friends Today", "The Hen Asks Her Friends Today"},
      {"Who Will Help the Hen Plant It?", "Who Will Help the Hen Plant ..."},
      {"The Cat and the Dog Say Not Us.", "The Cat and the Dog Say Not Us"},
      // The last blank among the first 28 characters, not the first.
      {"One two three four five six seven", "One two three four five six ..."},
      {"Hello.", "Hello"},
      {"", ""},
      // No blank to cut at past a leading one: a hard cut at 27 characters.
      {"Supercalifragilisticexpialidocious", "Supercalifragilisticexpiali ..."},
      {" Supercalifragilisticexpialidocious", " Supercalifragilisticexpial ..."},
      // Characters, not bytes.
      {"Ça va très bien, merci beaucoup mon ami", "Ça va très bien, merci ..."}};
  for (const auto& [title, shown] : cases) {
    EXPECT_EQ(menu_3_v2_class::shown_title_function(title), shown) << title;
  }
}

TEST(say_art, EveryClassTheSayMenusAskForHasTheChildrenAndFramesTheyLookUp) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // Load errors are searched for the say document's name, so a fault in another art document does
  // not fail this test.
  for (const auto& fault : library.load_errors()) EXPECT_EQ(fault.find("say.json"), std::string::npos);
  // An empty child list asks merely that the class exists. The names are those the menus look up,
  // so renaming a child in the art has to be matched here and in the code that asks for it.
  const std::vector<std::pair<std::string, std::vector<std::string>>> classes{
      {"common_ui.menu_0_bg_linkage", {}},
      {"common_ui.side_panel_SAY_ONLY_linkage", {"btn_green_back_var"}},
      {"common_ui.lowerP_menu_icons_linkage", {}},
      {"common_ui.upperP_menu_icons_linkage", {}},
      {"common_ui.say_menu_book_cover_label_linkage", {}},
      {"common_ui.say_menu_conver_cover_label_linkage", {}},
      {"common_ui.pink_say_menu_linkage", {"btn_words_var", "btn_sentences_var"}},
      {"common_ui.purple_conver_menu_linkage",
       {"btn_conver_reader_0_var", "btn_conver_reader_1_var", "btn_conver_reader_2_var"}},
      {"common_ui.btn_conver_reader_linkage", {"title_var"}},
      {"common_ui.say_bar_linkage", {"btn_home_var", "btn_next_var"}},
      {"common_ui.say_stage_linkage",
       {"btn_record_var", "question_container_var", "btn_blue_speaker_var", "btn_next_var", "btn_compare_var",
        "glowing_var", "result_var"}},
      {"common_ui.say_question_container_linkage", {"question_field_var"}},
      {"common_ui.reward_linkage", {}}};
  const auto holds = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (const auto& [name, children] : classes) {
    SCOPED_TRACE(name);
    // The assertion ends the whole test at the first class that is not there, before its children
    // are asked for. A child that is not found is just recorded and the loop goes on.
    ASSERT_TRUE(library.has_class(name));
    for (const auto& child : children) EXPECT_TRUE(holds(library.child_names(name), child)) << child;
  }
  // Each shelf level's conversation icons have a frame for every book icon.
  for (const std::string level : {"lowerP", "upperP"}) {
    auto books = library.make_clip("common_ui." + level + "_menu_icons_linkage").clip;
    auto conversations = library.make_clip("common_ui." + level + "_conver_menu_icons_linkage").clip;
    ASSERT_TRUE(books && conversations) << level;
    // Equal frame counts let one book's frame number be used in either clip. With fewer
    // conversation frames, the last books would have no icon of their own.
    EXPECT_EQ(conversations->total_frames(), books->total_frames()) << level;
  }
  // The record clip counts in from frame 2 past frame 30 to its listening window, then recognises.
  auto record = library.make_clip("common_ui.say_record_linkage").clip;
  ASSERT_TRUE(record);
  // frame_of gives an optional, so both labels are asserted before the comparisons below
  // dereference them.
  ASSERT_TRUE(record->frame_of("green") && record->frame_of("recognising"));
  EXPECT_GT(*record->frame_of("green"), 30);
  EXPECT_GT(*record->frame_of("recognising"), *record->frame_of("green"));
  auto stage = library.make_clip("common_ui.say_stage_linkage").clip;
  auto reward = library.make_clip("common_ui.reward_linkage").clip;
  ASSERT_TRUE(stage && reward);
  EXPECT_EQ(stage->total_frames(), 2);
  EXPECT_EQ(reward->total_frames(), 3);
  auto menu = library.make_clip("common_ui.purple_conver_menu_linkage").clip;
  ASSERT_TRUE(menu);
  // Frame n shows n reader buttons, numbered from 0: frame 2 has buttons 0 and 1 but not 2. The
  // children change with the frame, so they are looked up again after every move.
  for (int frame = 1; frame <= 3; ++frame) {
    menu->go_to_and_stop(frame);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(bool(menu->get_child_by_name("btn_conver_reader_" + std::to_string(i) + "_var")), i < frame)
          << frame << " " << i;
    }
  }
}

using say_host = bookhub_fixture;

TEST_F(say_host, EachSpeechFailureCodeShowsItsNoteWhoseOkDoesWhatTheNoteSaysAndOtherCodesShowNothing) {
  // What must follow the tap on OK: bookshelf swaps the hub's container for a new one, stays
  // closes the note and keeps the activity open. With no_note there is nothing to tap and the
  // activity goes on.
  enum class after { bookshelf, stays, no_note };
  const std::vector<std::pair<int, after>> cases{{ManagerEvent::CODE_MIC_ACCESS_FAILED, after::bookshelf},
                                                 {ManagerEvent::CODE_DISCONNECTED_FOR_DOWNLOAD, after::stays},
                                                 {ManagerEvent::CODE_FILE_MISSING, after::bookshelf},
                                                 {ManagerEvent::CODE_THROW_ERROR, after::no_note},
                                                 {ManagerEvent::CODE_DISCONNECTED_FOR_UPLOAD, after::no_note},
                                                 {ManagerEvent::CODE_ZIP_FILE_EMPTY, after::no_note},
                                                 {ManagerEvent::CODE_FAILED_TO_GET_DATA, after::no_note},
                                                 {ManagerEvent::CODE_NOT_ENOUGH_SPACE, after::stays}};
  // Holds the codes that show a note and no others. at() throws for an absent key, so it is called
  // just in the branch where a note is expected.
  const std::map<int, int> notes{{ManagerEvent::CODE_MIC_ACCESS_FAILED, statics::ERROR_TYPE_MICROPHONE},
                                 {ManagerEvent::CODE_DISCONNECTED_FOR_DOWNLOAD, statics::ERROR_TYPE_DOWNLOAD},
                                 {ManagerEvent::CODE_FILE_MISSING, statics::ERROR_TYPE_MISSING},
                                 {ManagerEvent::CODE_NOT_ENOUGH_SPACE, statics::ERROR_TYPE_FULL}};
  write_book({});
  for (const auto& [code, expected] : cases) {
    SCOPED_TRACE(code);
    set_downloaded(true);
    open_box();
    settle_and_fade();
    // Kept in a local because the bookshelf cases replace the container, while the checks after
    // the tap still need the old menu.
    auto shown = container->menu_1_var;
    ASSERT_TRUE(shown);
    tap(*shown->btn_say_var);
    auto say = std::dynamic_pointer_cast<say_class>(shown->intereactivity_var);
    ASSERT_TRUE(say);
    loop->advance(1);
    // Taken before the failure is reported, so that a container swapped in by the OK tap can be
    // told from the one that was open.
    const auto held = hub->container_var;
    // A static call that is given the event alone, without the activity. The handler has to reach
    // the hub and its error note by itself.
    say_class::error_type_function(ManagerEvent(ManagerEvent::TYPE_ERROR, code));
    auto ok = hub->error_var->error_messages_var->get_child_by_name("btn_ok");
    if (expected == after::no_note) {
      EXPECT_FALSE(hub->error_var->shown());
    } else {
      EXPECT_TRUE(note_shown(notes.at(code)));
      EXPECT_EQ(note_code(), "");
      EXPECT_TRUE(ok->visible());
    }
    if (expected != after::no_note) tap(*ok);
    // The outcome is judged 0.6 s after the tap, or after the report when there is no note, which
    // gives delayed work time to run.
    loop->advance(0.6);
    // Checked in both directions: the container must change for the bookshelf codes and must be
    // the very same one for the rest, including the codes without a note.
    EXPECT_EQ(hub->container_var != held, expected == after::bookshelf);
    EXPECT_EQ(say->parent() == shown.get(), expected != after::bookshelf);
    // The two branches bring the fixture back to one starting point for the next code. Where the
    // activity is still open, it is cleared first, then the box and then the menu are taken away
    // by hand.
    if (expected != after::bookshelf) {
      EXPECT_FALSE(hub->error_var->shown());
      shown->clear_intereactivity_function();
      container->destroy_p_box_function();
      container->remove_menu_1_function();
    } else {
      // The old container has been replaced, so the fixture's own pointer must follow the hub's
      // before the next open_box.
      container = hub->container_var;
      hold_book(book_id);
    }
    settle();
  }
}

}  // namespace
}  // namespace bookhub_test

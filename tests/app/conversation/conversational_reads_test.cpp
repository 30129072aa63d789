// The conversation player on a small book of the test school: a conversation document, page art and
// sounds written straight into the book folder, opened from the Say host. The document and the files are
// outside input: a missing page art or line, a page id that is no plain name, more spots promised than
// the page holds, spots without numeric geometry and a conversation without pages.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/misc_package/progress_overlay.h"
#include "app/reader_package/conversational_reads_v1_class.h"
#include "app/say_package/say_class.h"
#include "runtime/assets/asset_library.h"
#include "tests/app/bookhub/bookhub_fixture.h"

namespace bookhub_test {
namespace {

using app::conversational_reads_v1_class;
using app::say_class;

// A scene of two characters, each at rest on frame 1 and speaking on frame 2, standing under the spots of
// `two_spots`.
const char* const page_art = R"({"format": 1, "package": "fixture_page", "root": "page", "classes": {
  "person": {"frames": [
    {"stop": true, "children": [
      {"shape": {"kind": "rect", "width": 200, "height": 300, "fill": "#3366cc"}}]},
    {"stop": true, "children": [
      {"shape": {"kind": "rect", "width": 200, "height": 300, "fill": "#cc3333"}}]}]},
  "scene": {"frames": [{"children": [
    {"shape": {"kind": "rect", "width": 1024, "height": 720, "fill": "#ffffff"}},
    {"name": "left", "instance": "person", "x": 100, "y": 300},
    {"name": "right", "instance": "person", "x": 600, "y": 300}]}]},
  "page": {"frames": [{"children": [{"name": "scene", "instance": "scene"}]}]}}})";

// The positions and sizes repeat those of the two characters in `page_art`: the left one at x 100,
// the right one at x 600, both at y 300 and 200 by 300 large. A line finds its character through
// this overlap.
const char* const two_spots = R"(<spot posX="100" posY="300" sizeWidth="200" sizeHeight="300"/>
                                 <spot posX="600" posY="300" sizeWidth="200" sizeHeight="300"/>)";

// Borrows the bytes of a sound from the asset library, so the book gets a real mp3. A file that
// cannot be opened yields an empty string.
std::string sound_file(const std::string& name) {
  std::ifstream in(rt::AssetLibrary::default_folder() / "sounds" / (name + ".mp3"), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Faults in other documents of the library are passed over here; just those that name
// conversation.json fail the test.
TEST(conversation_art, TheBackgroundTheBarOnItsThirdFrameAndTheTwoFrameSpeakerAreInTheLibrary) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  for (const auto& fault : library.load_errors())
    EXPECT_EQ(fault.find("conversation.json"), std::string::npos);
  EXPECT_TRUE(library.has_class("common_ui.bg_grain_link"));
  auto bar = library.make_clip("common_ui.bar_reader_linkage").clip;
  ASSERT_TRUE(bar);
  // The buttons are looked up after the move, because a clip holds the children of the frame it
  // stands on.
  bar->go_to_and_stop(3);
  for (const char* button :
       {"btn_home_var", "btn_previous_var", "btn_next_var", "btn_play_vocal_var", "btn_keywords_var"}) {
    EXPECT_TRUE(bar->get_child_by_name(button)) << button;
  }
  auto speaker = library.make_clip("common_ui.btn_purple_speaker_linkage").clip;
  ASSERT_TRUE(speaker);
  EXPECT_EQ(speaker->total_frames(), 2);
}

// Each test writes a book into the storage first and opens it afterwards with `open_conversation`.
// The files carry the prefix "0_", the index of the conversation that is opened.
class conversation_player : public bookhub_fixture {
 protected:
  static inline const std::string conver = book_folder + "/conver/";

  // Conversation 0 of the held book: `pages` inside its document.
  void write_document(const std::string& pages) const {
    // `pages` goes in as raw markup, so a test can leave it empty or give attributes with unusual
    // values.
    write_stored(conver + "xml/" + book_id + "_0.xml",
                 "<conversation><title>Hello</title>" + pages + "</conversation>");
  }
  // The art, the narration and `lines` lines of page `id`.
  void write_page(const std::string& id, int lines) const {
    // For id "2" with two lines this writes swf/0_page2.json, mp3/0_page2.mp3,
    // mp3/0_page2_hotspot0.mp3 and mp3/0_page2_hotspot1.mp3. Lines count from 0, and every sound
    // has the same content.
    write_stored(conver + "swf/0_page" + id + ".json", page_art);
    write_stored(conver + "mp3/0_page" + id + ".mp3", sound_file("sound_answer_0"));
    for (int j = 0; j < lines; ++j) {
      write_stored(conver + "mp3/0_page" + id + "_hotspot" + std::to_string(j) + ".mp3",
                   sound_file("sound_answer_0"));
    }
  }

  // The hub, Say, and conversation 0 once it has loaded.
  std::shared_ptr<conversational_reads_v1_class> open_conversation() {
    // The book's documents are read afresh.
    if (container->book_packs_array_var) container->book_packs_array_var->clear();
    // Clearing the packs comes before the hub opens; a test that rewrites the book in a loop would
    // otherwise risk meeting the documents of its previous pass. Null comes back when the hub, Say
    // or the player did not open, so callers assert the result.
    auto shown = open_hub();
    if (!shown) return nullptr;
    tap(*shown->btn_say_var);
    say = std::dynamic_pointer_cast<say_class>(shown->intereactivity_var);
    if (!say) return nullptr;
    loop->advance(1);
    say->selection_class(say_class::CONVERSATION_MODE, 0);
    // Clock time and file loading are separate: the clock is advanced, `settle` lets the pending
    // loads finish, and a last short advance runs what those loads started.
    loop->advance(1.05);
    settle();
    loop->advance(0.1);
    return std::dynamic_pointer_cast<conversational_reads_v1_class>(say->version_intereactivity_var);
  }

  // Being a child of the hub is not enough: an overlay that is hidden or faded to alpha 0 counts
  // as not shown.
  bool loading_overlay_shown() const {
    auto overlay = hub->get_child_by_name("loading_var");
    return overlay && overlay->visible() && overlay->alpha() > 0;
  }

  // Also false when the player has no bar or the bar has no such button, so an expected false does
  // not prove that the button exists.
  bool bar_button_shown(const conversational_reads_v1_class& player, const char* name) const {
    auto button = player.bar_var ? player.bar_var->get_child_by_name(name) : nullptr;
    return button && button->visible();
  }

  // Filled by `open_conversation` and kept here, so that tests can check the host after the player
  // has left it.
  std::shared_ptr<say_class> say;
};

// Page 2 carries the missing art or line although page 1 would be shown first: one absent file on
// a later page is enough to keep the first page from being built.
TEST_F(conversation_player,
       AMissingPageArtOrLineRaisesTheMissingFileNoteAndBuildsNoPageAMissingNarrationOnlySilencesIt) {
  // The order of the values matters, since each is used as an index into `removed` below.
  enum class missing { art, line, narration };
  for (const auto gone : {missing::art, missing::line, missing::narration}) {
    SCOPED_TRACE(static_cast<int>(gone));
    // The book is written anew for each pass, so the file removed in one pass is back in the next.
    std::filesystem::remove_all(storage.root() / book_folder);
    write_document(std::string("<page id=\"1\"/><page id=\"2\" hotspot=\"2\">") + two_spots + "</page>");
    write_page("1", 0);
    write_page("2", 2);
    // For `missing::line`, index 1, the second line of page 2 goes while its first line stays. For
    // `missing::narration` it is the sound of page 1, the page that is shown.
    const char* removed[] = {"swf/0_page2.json", "mp3/0_page2_hotspot1.mp3", "mp3/0_page1.mp3"};
    std::filesystem::remove(storage.root() / (conver + removed[static_cast<int>(gone)]));
    auto player = open_conversation();
    ASSERT_TRUE(player);
    if (gone == missing::narration) {
      // A lost narration raises no note: the page is built, its `pageMP3` stays empty and the
      // speaker rests on frame 1.
      EXPECT_FALSE(hub->error_var->shown());
      ASSERT_TRUE(player->page_holder_var);
      EXPECT_FALSE(player->pages_array_var[0].pageMP3);
      // The first page has nothing left to say.
      EXPECT_FALSE(player->new_merge->isplaying());
      EXPECT_EQ(player->speaker_var->current_frame(), 1);
    } else {
      EXPECT_TRUE(note_shown(statics::ERROR_TYPE_MISSING));
      EXPECT_EQ(note_code(), "");
      EXPECT_FALSE(player->page_holder_var);
      EXPECT_FALSE(player->new_merge);
      // The overlay never comes back over the note.
      loop->advance(2);
      EXPECT_FALSE(loading_overlay_shown());
      // The last child of the hub is drawn on top, so this shows that nothing covers the note.
      EXPECT_EQ(hub->child_at(hub->num_children() - 1), hub->error_var);
      tap(*hub->error_var->error_messages_var->get_child_by_name("btn_ok"));
      loop->advance(0.6);
      // Once the note is dismissed the container is read from the hub again and the book is held
      // again; the next pass and the clean-up below work on that container.
      container = hub->container_var;
      hold_book(book_id);
    }
    container->destroy_p_box_function();
    container->remove_menu_1_function();
    settle();
  }
}

// The ids cover a path that climbs, a bare "..", a blank, a backslash and a dot. None of them is
// joined into a file name, and the reader sees the same note as for a lost file.
TEST_F(conversation_player, APageIdThatIsNoPlainNameCountsAsAMissingPageFile) {
  for (const std::string id : {"1/../2", "..", "a b", "x\\y", "1.json"}) {
    SCOPED_TRACE(id);
    std::filesystem::remove_all(storage.root() / book_folder);
    // The raw string above adds no escaping, so "x\\y" puts a single backslash into the attribute.
    write_document("<page id=\"" + id + "\"/>");
    // The files the id would name if it were joined as it is.
    write_page(id, 0);
    auto player = open_conversation();
    ASSERT_TRUE(player);
    EXPECT_TRUE(note_shown(statics::ERROR_TYPE_MISSING));
    EXPECT_FALSE(player->page_holder_var);
    tap(*hub->error_var->error_messages_var->get_child_by_name("btn_ok"));
    loop->advance(0.6);
    // Dismissing the note leads back to the hub's container, which has to hold the book again
    // before the next id is tried.
    container = hub->container_var;
    hold_book(book_id);
    settle();
  }
}

TEST_F(conversation_player, OnlyTheSpotsThatExistWithNumericGeometryAreReadAndEachLineMovesItsCharacter) {
  struct spots_case {
    std::string page;
    // Names are built from the page index and the spot's place in the document. In the last case
    // the first spot is dropped for its posX of "ten", and the second keeps the name spot_0_1
    // instead of moving up.
    std::vector<std::string> tap_areas;
  };
  const std::vector<spots_case> cases{
      {std::string("<page id=\"1\" hotspot=\"5\">") + two_spots + "</page>", {"spot_0_0", "spot_0_1"}},
      {std::string("<page id=\"1\" hotspot=\"1.5\">") + two_spots + "</page>", {"spot_0_0", "spot_0_1"}},
      {std::string("<page id=\"1\" hotspot=\"two\">") + two_spots + "</page>", {"spot_0_0", "spot_0_1"}},
      {std::string("<page id=\"1\" hotspot=\"1\">") + two_spots + "</page>", {"spot_0_0"}},
      {"<page id=\"1\" hotspot=\"2\"><spot posX=\"ten\" posY=\"300\" sizeWidth=\"200\" sizeHeight=\"300\"/>"
       "<spot posX=\"600\" posY=\"300\" sizeWidth=\"200\" sizeHeight=\"300\"/></page>",
       {"spot_0_1"}}};
  for (const auto& [page, tap_areas] : cases) {
    SCOPED_TRACE(page);
    std::filesystem::remove_all(storage.root() / book_folder);
    write_document(page);
    // Two line sounds are written for every case, so a shorter list of tap areas comes from the
    // document and not from a lost file.
    write_page("1", 2);
    auto player = open_conversation();
    ASSERT_TRUE(player);
    EXPECT_FALSE(hub->error_var->shown());
    ASSERT_TRUE(player->pages_array_var[0].pageSPT);
    std::vector<std::string> names;
    for (const auto& spot : *player->pages_array_var[0].pageSPT) names.push_back(spot.spotSPT->name());
    EXPECT_EQ(names, tap_areas);
    ASSERT_TRUE(player->new_merge);
    // The narration is one part and each spot that was read adds one: two tap areas make 3 parts,
    // one makes 2.
    EXPECT_EQ(player->new_merge->total_parts, static_cast<int>(tap_areas.size()) + 1);
    // The page's classes stay out of the library.
    EXPECT_FALSE(rt::AssetLibrary::current().has_class("fixture_page.person"));
    container->destroy_p_box_function();
    container->remove_menu_1_function();
    settle();
  }
}

// The refusal covers the entire page: neither the event nor the sound is just ignored while the
// page is shown.
TEST_F(conversation_player, APageArtThatWouldDoMoreThanShowIsRefusedAsMissing) {
  // A character's speaking frame that sends a bubbling event (which the Say host takes as its own removal),
  // or that starts a soundtrack over the page's own lines.
  for (const char* keyframe_entry : {R"("event": "removedFromStage", )", R"("sound": "0_page1.mp3", )"}) {
    SCOPED_TRACE(keyframe_entry);
    std::filesystem::remove_all(storage.root() / book_folder);
    std::string art = page_art;
    // The red fill occurs once, in the speaking frame. Searching backwards from it finds that
    // frame's opening, and inserting one character further lands just behind the brace. Each entry
    // ends in a comma, so the document stays valid JSON and is refused for its content.
    const auto speaking_frame = art.rfind(R"({"stop": true,)", art.find("#cc3333"));
    art.insert(speaking_frame + 1, keyframe_entry);
    write_document(std::string("<page id=\"1\" hotspot=\"2\">") + two_spots + "</page>");
    write_page("1", 2);
    // Must follow `write_page`, which has just stored the harmless art under the same name.
    write_stored(conver + "swf/0_page1.json", art);
    auto player = open_conversation();
    ASSERT_TRUE(player);
    // Three seconds give the entry time to act, had the page been built and its lines played.
    loop->advance(3);
    EXPECT_TRUE(note_shown(statics::ERROR_TYPE_MISSING));
    EXPECT_FALSE(player->page_holder_var);
    // The menu and the player still hang under Say, so the removal event in the art did not reach
    // the host.
    ASSERT_TRUE(say->menu_3_var);
    EXPECT_EQ(say->menu_3_var->parent(), say.get());
    EXPECT_EQ(player->parent(), say.get());
    tap(*hub->error_var->error_messages_var->get_child_by_name("btn_ok"));
    loop->advance(0.6);
    container = hub->container_var;
    hold_book(book_id);
    settle();
  }
}

// An empty conversation is no fault: background and bar are shown, the four buttons that need a
// page are hidden, and input comes back on.
TEST_F(conversation_player, AConversationWithoutPagesShowsTheBarWithHomeOnlyAndHomeLeavesIt) {
  write_document("");
  auto player = open_conversation();
  ASSERT_TRUE(player);
  EXPECT_FALSE(hub->error_var->shown());
  EXPECT_FALSE(player->page_holder_var);
  ASSERT_TRUE(player->bg_var);
  EXPECT_TRUE(bar_button_shown(*player, "btn_home_var"));
  for (const char* hidden : {"btn_previous_var", "btn_next_var", "btn_play_vocal_var", "btn_keywords_var"}) {
    EXPECT_FALSE(bar_button_shown(*player, hidden)) << hidden;
  }
  loop->advance(1);
  EXPECT_FALSE(loading_overlay_shown());
  EXPECT_TRUE(stage->input_enabled());
  tap(*player->bar_var->get_child_by_name("btn_home_var"));
  // Leaving has two sides: the player is taken off the display list and Say gives up its own
  // reference to it.
  EXPECT_FALSE(player->parent());
  EXPECT_FALSE(say->version_intereactivity_var);
  EXPECT_TRUE(stage->input_enabled());
}

}  // namespace
}  // namespace bookhub_test

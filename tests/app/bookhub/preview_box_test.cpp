// The preview box: its button frame by lending mark, Start through the download launcher, and the
// registration of a book's documents into one `book_pack_record` per book.

#include <gtest/gtest.h>

#include <set>

#include "app/misc_package/progress_overlay.h"
#include "runtime/anim/anim.h"
#include "tests/app/bookhub/bookhub_fixture.h"

namespace bookhub_test {
namespace {

using preview_box = bookhub_fixture;

// The lending mark decides first. Only an available book goes on to the counts and the interval
// flag held by the hub, so the first three rows leave those at harmless values.
TEST_F(preview_box, TheButtonFrameFollowsTheLendingMarkTheBookLimitAndTheInterval) {
  struct lending {
    std::string mark, numbooks, maxbooks;
    bool interval;
    std::string frame;
  };
  // For an available book, 3 of 3 shows the limit frame and 3 of 4 the add-title frame. An empty
  // limit counts as no limit, and the interval flag blocks borrowing even with a place free.
  const std::vector<lending> cases{
      {statics::MARKER_TYPE_BORROWED, "1", "3", false, statics::TRANSACTION_INTERFACE_START},
      {statics::MARKER_TYPE_UNDOWNLOADED, "1", "3", false, statics::TRANSACTION_INTERFACE_START},
      {statics::MARKER_TYPE_UNAVALIABLE, "1", "3", false,
       statics::TRANSACTION_INTERFACE_BKC_UNAVALIABLEFORLEVEL},
      {statics::MARKER_TYPE_AVALIABLE, "3", "3", false, statics::TRANSACTION_INTERFACE_BKC_MAXBOOK},
      {statics::MARKER_TYPE_AVALIABLE, "3", "4", false, statics::TRANSACTION_INTERFACE_BKC_ADDTITLE},
      {statics::MARKER_TYPE_AVALIABLE, "3", "", false, statics::TRANSACTION_INTERFACE_BKC_ADDTITLE},
      {statics::MARKER_TYPE_AVALIABLE, "3", "4", true, statics::TRANSACTION_INTERFACE_BKC_BEFOREINTERVAL},
  };
  for (const auto& lending : cases) {
    SCOPED_TRACE(lending.mark + " " + lending.numbooks + "/" + lending.maxbooks);
    hub->user_data_obj_var.set(statics::LOCAL_NUMBOOKS_STATIC, lending.numbooks);
    hub->user_data_obj_var.set(statics::LOCAL_MAXBOOKS_STATIC, lending.maxbooks);
    hub->cannot_borrow_because_of_interval = lending.interval;
    // The entry is rebuilt for each row, because the box reads the mark from the held entry when
    // it opens. No row closes its box, so opening must also work over the box of the row before.
    hold_book(book_id, lending.mark);
    open_box();
    ASSERT_TRUE(button_container());
    EXPECT_EQ(button_container()->current_label(), lending.frame);
    // Picture and title stand on the book's icon frame, whatever the mark.
    EXPECT_EQ(container->p_box_var->panel_var->get_child_as<rt::Clip>("icon_var")->current_frame(), 6);
    EXPECT_EQ(container->p_box_var->panel_var->get_child_as<rt::Clip>("p_text_var")->current_frame(), 6);
  }
}

// The box object still exists but stays without children, so nothing covers the shelf, and the hub
// must not open in its place.
TEST_F(preview_box, ALevelWithoutPanelArtDrawsNothingSoTheShelfStaysUsable) {
  container->held_cat_var->set(statics::CAT_LEVEL_STATIC, std::string("middleP"));
  open_box();
  EXPECT_EQ(container->p_box_var->num_children(), 0u);
  EXPECT_FALSE(container->menu_1_var);
}

TEST_F(preview_box, TheAddTitleButtonChangesNothingAndTheCloseButtonRemovesTheBox) {
  hold_book(book_id, statics::MARKER_TYPE_AVALIABLE);
  open_box();
  auto box = container->p_box_var;
  auto add_title = button_container()->get_child_by_name("btn_add_title_var");
  ASSERT_TRUE(add_title);
  // Counted after the box has opened, so a difference can only come from the tap.
  const auto requests = server->requests().all().size();
  tap(*add_title);
  settle();
  EXPECT_EQ(container->p_box_var, box);
  EXPECT_FALSE(container->menu_1_var);
  EXPECT_EQ(server->requests().all().size(), requests);

  // The local pointer keeps the box alive after the container drops it, which lets its missing
  // parent be checked.
  tap(*box->panel_var->get_child_by_name("btn_close_var"));
  EXPECT_FALSE(container->p_box_var);
  EXPECT_FALSE(box->parent());
}

TEST_F(preview_box, ADownloadedBookOpensTheHubWithoutAPanelAndASecondOpeningAddsNoRecord) {
  // Writes 101_0.xml to 101_2.xml, the numbered names that the registration reads.
  write_book({.conversations = 3});
  // Neither a stray file nor a folder beside the numbered documents is read as a conversation.
  write_stored(book_folder + "/conver/xml/notes.txt", "not a conversation");
  // The name fits the pattern for conversation 9 but lies one folder too deep, so a recursive
  // search would give four conversations instead of three.
  write_stored(book_folder + "/conver/xml/extra/" + book_id + "_9.xml", conversation(9));
  set_downloaded(true);
  open_box();
  // A downloaded book is registered within the opening call itself: nothing pumps the loop before
  // these checks. The box stays as an empty object behind the hub.
  EXPECT_FALSE(container->p_box_var->panel_var);
  EXPECT_EQ(container->p_box_var->num_children(), 0u);
  ASSERT_TRUE(container->menu_1_var);
  ASSERT_EQ(registered(), 1u);
  auto pack = container->book_packs_array_var->front();
  EXPECT_EQ(pack->text(preview_box_v2_class::BKID), book_id);
  EXPECT_EQ(pack->text(preview_box_v2_class::URL), (storage.root() / book_folder).string());
  EXPECT_TRUE(pack->document(preview_box_v2_class::READXML)->child("reader"));
  EXPECT_TRUE(pack->document(preview_box_v2_class::THEMESONGXML)->child("themeSong"));
  EXPECT_FALSE(pack->has(preview_box_v2_class::SONGWRITINGXML));
  const auto& conversations = pack->list(preview_box_v2_class::CONVERXML);
  ASSERT_EQ(conversations.size(), 3u);
  // The index attribute equals the number in the file name, so this also proves that the list is
  // in numeric order.
  for (int i = 0; i < 3; ++i) {
    auto document = conversations[i]->document(preview_box_v2_class::CONVERSATION_DOCUMENT);
    EXPECT_EQ(document->child("conversation").attribute("index").as_int(), i);
  }

  // The hub's reachability check and the overlay's fade must be over before its back button is
  // tapped.
  settle_and_fade();
  tap(*container->menu_1_var->btn_back_var);
  EXPECT_FALSE(container->menu_1_var);
  EXPECT_FALSE(container->p_box_var);
  open_box();
  ASSERT_EQ(registered(), 1u);
  // The same pointer shows that the existing record is reused, not parsed again into a new one.
  EXPECT_EQ(container->book_packs_array_var->front(), pack);
  EXPECT_TRUE(container->menu_1_var);
}

TEST_F(preview_box, ABoxOpenedForATrackRegistersTheBookAndMarksItButOpensNoHub) {
  write_book({});
  set_downloaded(true);
  // Built with a track name instead of through init_p_box_function. The book is registered and
  // marked in storage as usual, but the step that opens the hub is left out.
  container->p_box_var = std::make_shared<preview_box_v2_class>(std::string("Read_The Red Hen"));
  container->add_child(container->p_box_var);
  EXPECT_EQ(registered(), 1u);
  EXPECT_FALSE(container->menu_1_var);
  EXPECT_NE(stored("xml/user_borrowed.xml").find("downloaded=\"true\""), std::string::npos);
}

// The song document is optional, and so are the conversations: with no conversation files the list
// is empty and the book still registers.
TEST_F(preview_box, ABookWithASongWritingDocumentRegistersItParsed) {
  write_book({.song_writing = true});
  set_downloaded(true);
  open_box();
  ASSERT_EQ(registered(), 1u);
  auto song = container->book_packs_array_var->front()->document(preview_box_v2_class::SONGWRITINGXML);
  ASSERT_TRUE(song);
  EXPECT_STREQ(song->child("song").child_value("songTitle"), "Hen");
  EXPECT_TRUE(container->book_packs_array_var->front()->list(preview_box_v2_class::CONVERXML).empty());
}

TEST_F(preview_box, AFolderLackingADocumentRegistersNothingRaisesTheMissingFileNoteAndGoesUnmarked) {
  // In the last row 101_0.xml is well formed and 101_1.xml is an unclosed tag. One bad
  // conversation rejects the whole book.
  const std::vector<std::pair<std::string, book_files>> cases{
      {"no reader data", {.reader = false}},
      {"no theme song", {.theme_song = false}},
      {"a conversation that does not parse", {.conversations = 2, .spoiled_conversation = true}},
  };
  for (const auto& [name, files] : cases) {
    SCOPED_TRACE(name);
    // write_book only adds files, so a document left from an earlier row could stand in for the
    // one this row omits.
    std::filesystem::remove_all(storage.root() / book_folder);
    write_book(files);
    // Set again for each row, since the rejection in the row before turned the mark to false.
    set_downloaded(true);
    open_box();
    EXPECT_TRUE(note_shown(statics::ERROR_TYPE_MISSING));
    EXPECT_EQ(registered(), 0u);
    EXPECT_FALSE(container->menu_1_var);
    // A rejected folder is deleted and the mark withdrawn, both in memory and in the stored list,
    // so the book no longer counts as downloaded.
    EXPECT_FALSE(std::filesystem::exists(storage.root() / book_folder));
    EXPECT_EQ(container->held_bk_var->text(statics::BOOKS_DOWNLOADED_STATICS), "false");
    EXPECT_NE(stored("xml/user_borrowed.xml").find("downloaded=\"false\""), std::string::npos);
    container->destroy_p_box_function();
  }
}

TEST_F(preview_box, ABookIdThatIsNotDigitsOnlyNamesNoPathAndRegistersNothing) {
  // The folder is complete, so only the id can be the reason for the refusal.
  write_book({.conversations = 1});
  set_downloaded(true);
  // Changed after the fixture has held the book, because hold_book finds it by its real id.
  container->held_bk_var->set(statics::BOOKS_ID_STATICS, std::string("../101"));
  open_box();
  EXPECT_TRUE(note_shown(statics::ERROR_TYPE_INVALID_ITEM));
  EXPECT_EQ(registered(), 0u);
  EXPECT_FALSE(container->menu_1_var);
}

TEST_F(preview_box, StartDownloadsAndUnpacksTheBookThenRegistersItAndOpensTheHub) {
  // The entries carry the book folder in their paths, so unpacking yields v2_book_1_1 under the
  // storage root. Nothing is written there beforehand.
  serve_pack({{book_folder + "/reader_data.xml", "<reader><readerSet><words/></readerSet></reader>"},
              {book_folder + "/theme_song_data.xml", "<themeSong><video>song.json</video></themeSong>"},
              {book_folder + "/conver/xml/" + book_id + "_0.xml", conversation(0)}});
  open_box();
  ASSERT_EQ(button_container()->current_label(), statics::TRANSACTION_INTERFACE_START);
  tap(*button_container()->get_child_by_name("btn_start_var"));
  EXPECT_FALSE(stage->input_enabled());
  auto loading = std::dynamic_pointer_cast<app::progress_overlay>(stage->find_by_name("loading_var"));
  ASSERT_TRUE(loading && loading->bar_fill_var);
  std::set<double> bar_lengths;
  ASSERT_TRUE(loop->pump_until(
      [&] {
        // Sampled at each check of the loop; two different widths are enough to show that the bar
        // moved during the download.
        bar_lengths.insert(loading->bar_fill_var->width());
        // The wait also ends on a note, so a failed download reports its type and code below
        // instead of running into the limit.
        return container->menu_1_var != nullptr || hub->error_var->shown();
      },
      20));
  EXPECT_GE(bar_lengths.size(), 2u);
  EXPECT_FALSE(hub->error_var->shown()) << hub->error_var->error_type_var << " " << note_code();
  EXPECT_TRUE(std::filesystem::exists(storage.root() / book_folder / "reader_data.xml"));
  ASSERT_EQ(registered(), 1u);
  EXPECT_EQ(container->book_packs_array_var->front()->list(preview_box_v2_class::CONVERXML).size(), 1u);
}

TEST_F(preview_box, StartWhileTheServerIsDownShowsTheConnectionNoteWithItsCodeAndTheBoxStays) {
  open_box();
  auto box = container->p_box_var;
  // The server goes only after the box is open, so the download is what meets the failure.
  server.reset();
  tap(*button_container()->get_child_by_name("btn_start_var"));
  ASSERT_TRUE(loop->pump_until([this] { return hub->error_var->shown(); }, 20));
  EXPECT_TRUE(note_shown(statics::ERROR_TYPE_CONNECTION));
  EXPECT_FALSE(note_code().empty());
  // The same box with its panel is still there, and nothing was registered or opened.
  EXPECT_EQ(container->p_box_var, box);
  EXPECT_TRUE(box->panel_var);
  EXPECT_FALSE(container->menu_1_var);
  EXPECT_EQ(registered(), 0u);
}

TEST_F(preview_box, ClosingTheBoxStopsEveryTweenAndDelayedCallWithoutCompletingThem) {
  open_box();
  bool completed = false, called = false;
  auto moving = std::make_shared<rt::Container>();
  // Neither the tween nor the delayed call belongs to the box, so closing it has to stop the ones
  // started elsewhere too.
  rt::anim::to(moving, 2, {{"x", 100}}, {.ease = rt::Ease::linear, .on_complete = [&] { completed = true; }});
  rt::anim::delayed_call(2, [&] { called = true; });
  loop->advance(1);
  container->destroy_p_box_function();
  // Together with the first second this passes the full length of 2, so both would have completed
  // had they still been running.
  loop->advance(2);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(called);
  // A linear move to 100 over 2 stands at about 50 after 1; completing the tween on closing would
  // have left it at 100.
  EXPECT_NEAR(moving->x(), 50, 5);
}

}  // namespace
}  // namespace bookhub_test

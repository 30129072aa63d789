/*
 * Builds clips from the shipped library and from small libraries written to a temporary folder,
 * and checks what loads, what is refused and what each refusal says. The first fixture reads the
 * library that comes with the source tree, so its tests depend on the sample classes there. The
 * second writes its own files first and then constructs a library over them, because loading and
 * its error list are complete once the constructor returns. Documents can also be parsed from text
 * and either used directly to make a clip or added to the library, where their classes become
 * available by full name.
 */
#include "runtime/assets/asset_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "runtime/display/bitmap.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"

namespace {
namespace stdfs = std::filesystem;

// The library shipped in the source tree, with its sample classes.
struct ShippedLibrary : ::testing::Test {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  rt::AssetLibrary& library = rt::AssetLibrary::current();

  // The check here is not fatal, so on a failure the test goes on with a null clip. Callers
  // therefore assert the result before using it.
  std::shared_ptr<rt::Clip> make(std::string_view name) {
    auto made = library.make_clip(name);
    EXPECT_TRUE(made.clip) << made.error;
    return made.clip;
  }
};

TEST_F(ShippedLibrary, LoadsEveryDocumentWithoutFaults) {
  // Compared with an empty list instead of asking for its size, so that a failure prints the
  // messages themselves.
  EXPECT_EQ(library.load_errors(), std::vector<std::string>{});
  EXPECT_TRUE(library.has_class("samples.button_linkage"));
  EXPECT_EQ(library.frame_labels("samples.button_linkage"), (std::vector<std::string>{"up", "down"}));
  EXPECT_EQ(library.child_names("samples.name_card_linkage"),
            (std::vector<std::string>{"star_mc", "name_field_var", "ok_btn"}));
}

TEST_F(ShippedLibrary, ClipByClassNameKeepsNamedChildrenAcrossLabels) {
  auto button = make("samples.button_linkage");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->total_frames(), 2);
  EXPECT_EQ(button->current_label(), "up");
  auto label = button->get_child_as<rt::TextField>("label_var");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "OK");
  auto face = button->get_child_as<rt::Shape>("");
  // Changed before the frame changes, to show below that moving to "down" carries the same field
  // over and does not build a new one with its text back at "OK".
  label->set_text("Start");

  ASSERT_TRUE(button->go_to_and_stop("down"));
  EXPECT_EQ(button->current_frame(), 2);
  auto label_down = button->get_child_as<rt::TextField>("label_var");
  EXPECT_EQ(label_down, label);  // the same field, with the text code gave it
  EXPECT_EQ(label_down->text(), "Start");
  // The new position comes from the "down" frame, although the text set by code is kept: a frame
  // places a named child again without resetting its contents.
  EXPECT_DOUBLE_EQ(label_down->y(), 14);
  EXPECT_EQ(button->num_children(), 2u);
  EXPECT_NE(std::dynamic_pointer_cast<rt::Shape>(button->child_at(0)), face);  // a different face
}

TEST_F(ShippedLibrary, MissingClassFailsNamingIt) {
  auto made = library.make_clip("samples.no_such_linkage");
  EXPECT_FALSE(made.clip);
  EXPECT_NE(made.error.find("samples.no_such_linkage"), std::string::npos);
  EXPECT_FALSE(library.has_class("samples.no_such_linkage"));
  // Asking an unknown class for its labels gives an empty list and is not an error, so has_class
  // is what tells it from a class without labels.
  EXPECT_TRUE(library.frame_labels("samples.no_such_linkage").empty());
}

TEST_F(ShippedLibrary, NestedInstancesTextFieldsAndBitmaps) {
  auto card = make("samples.name_card_linkage");
  ASSERT_TRUE(card);
  // The dotted path steps from the card into the nested button and on to that button's own child.
  auto ok_label = std::dynamic_pointer_cast<rt::TextField>(card->find_by_path("ok_btn.label_var"));
  ASSERT_TRUE(ok_label);
  EXPECT_EQ(ok_label->text(), "OK");
  EXPECT_DOUBLE_EQ(card->get_child_by_name("ok_btn")->x(), 120);

  auto field = card->get_child_as<rt::TextField>("name_field_var");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->type(), rt::TextFieldType::input);
  EXPECT_EQ(field->restrict(), "A-Z a-z 0-9");
  EXPECT_EQ(field->max_chars(), 20u);

  auto star = card->get_child_as<rt::Clip>("star_mc");
  ASSERT_TRUE(star);
  EXPECT_DOUBLE_EQ(star->scale_x(), 2);
  auto picture = std::dynamic_pointer_cast<rt::Bitmap>(star->child_at(0));
  ASSERT_TRUE(picture && picture->image());
  EXPECT_EQ(picture->image()->width(), 16);
  // The same pointer is expected, not just equal pixels: the library hands out the image the
  // clip's bitmap already holds.
  EXPECT_EQ(picture->image(), library.bitmap("library/pictures/sample_star.png"));  // decoded once
  EXPECT_FALSE(library.bitmap("../CMakeLists.txt"));
}

TEST_F(ShippedLibrary, PlayingClipStopsAndSignalsOnItsStopFrame) {
  auto stage = std::make_shared<rt::Stage>(loop, 1024, 768);
  auto countdown = make("samples.countdown_linkage");
  ASSERT_TRUE(countdown);
  auto dot = countdown->get_child_by_name("dot_mc");
  int signals = 0;
  // The listener is on the stage and not on the clip, so the count also shows that a signal from a
  // clip inside the stage gets that far.
  stage->add_listener("countdown_done_event", [&](rt::Event&) { ++signals; });
  stage->add_child(countdown);
  loop.advance(2.0);
  // Exactly one signal after two seconds means the clip halted on its stop frame; had it looped,
  // it would have signalled again.
  EXPECT_EQ(signals, 1);
  EXPECT_EQ(countdown->current_label(), "done");
  EXPECT_FALSE(countdown->playing());
  EXPECT_EQ(countdown->get_child_by_name("dot_mc"), dot);
  EXPECT_DOUBLE_EQ(dot->x(), 40);
}

TEST_F(ShippedLibrary, AnimationFilesUseTheLibraryAndMayJoinIt) {
  // The scene names "character" without a package, which is looked up in its own document, while
  // the button is named in full and comes from the library.
  auto scene_text = R"({"format": 1, "package": "book_3_7", "root": "scene", "classes": {
    "scene": {"frames": [{"children": [{"name": "speaker_mc", "instance": "character"},
                                       {"name": "next_btn", "instance": "samples.button_linkage"}]}]},
    "character": {"frames": [{"label": "rest"}, {"label": "speaking"}]}}})";
  auto parsed = rt::ClipDocument::parse(scene_text, "/nowhere");
  ASSERT_TRUE(parsed.document) << parsed.error;

  auto scene = library.make_clip(parsed.document);
  ASSERT_TRUE(scene.clip) << scene.error;
  auto speaker = scene.clip->get_child_as<rt::Clip>("speaker_mc");
  ASSERT_TRUE(speaker);
  EXPECT_EQ(speaker->frame_of("speaking"), 2);
  EXPECT_TRUE(scene.clip->find_by_path("next_btn.label_var"));
  // Making a clip straight from a document does not register its classes; that takes add_document,
  // which returns an empty text when it succeeds.
  EXPECT_FALSE(library.has_class("book_3_7.scene"));

  EXPECT_EQ(library.add_document(parsed.document), "");
  EXPECT_TRUE(library.make_clip("book_3_7.character").clip);
  // A second parse gives a separate document with the same class names. Adding it is accepted and
  // its classes take the place of the first one's, so removing the first document afterwards must
  // not take them away.
  EXPECT_EQ(library.add_document(rt::ClipDocument::parse(scene_text, "/nowhere").document), "");  // loaded again
  library.remove_document(*parsed.document);
  EXPECT_TRUE(library.has_class("book_3_7.scene"));  // the second load's classes stay

  auto broken = rt::ClipDocument::parse(
      R"({"format": 1, "root": "a", "classes": {"a": {"frames": [{"children": [{"instance": "ghost_linkage"}]}]}}})",
      "/nowhere");
  // Parsing succeeds, because a reference to an unknown class can be judged only against a
  // library. The fault appears when a clip is made or the document is added.
  ASSERT_TRUE(broken.document);
  EXPECT_NE(library.make_clip(broken.document).error.find("ghost_linkage"), std::string::npos);
  EXPECT_NE(library.add_document(broken.document).find("ghost_linkage"), std::string::npos);

  // The full name here is samples.button_linkage, which the shipped library already has. Unlike
  // the repeated load above, this is refused.
  auto clash = rt::ClipDocument::parse(
      R"({"format": 1, "package": "samples", "classes": {"button_linkage": {"frames": [{}]}}})", "/nowhere");
  EXPECT_NE(library.add_document(clash.document).find("already in the library"), std::string::npos);
}

// A library of its own in a temporary folder.
struct LibraryFolder : ::testing::Test {
  // The process id keeps test runs that go on at the same time out of each other's folders.
  stdfs::path folder = stdfs::temp_directory_path() / ("asset_library_test_" + std::to_string(::getpid()));

  void SetUp() override {
    stdfs::create_directories(folder / "library");
    stdfs::create_directories(folder / "sounds");
  }
  void TearDown() override { stdfs::remove_all(folder); }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement,
  // before a library reads it. The parent folder must already exist, which SetUp sees to for the
  // two used here.
  void write(const stdfs::path& relative, std::string_view text) {
    std::ofstream(folder / relative) << text;
  }
};

TEST_F(LibraryFolder, FaultyDocumentsStayOutAndAreReported) {
  write("library/good.json", R"({"format": 1, "classes": {"good": {"frames": [{}]}}})");
  write("library/broken.json", R"({"format": 1, "classes": {"broken": {"frames": [{"children": [{"x": "1"}]}]}}})");
  write("library/dangling.json",
        R"({"format": 1, "classes": {"dangling": {"frames": [{"children": [{"instance": "ghost"}]}]}}})");
  // This document's own reference exists, but it leads to "dangling", which in turn names the
  // missing "ghost". The fault therefore spreads to both documents, and both messages name
  // "dangling" as the place.
  write("library/leaning.json",
        R"({"format": 1, "classes": {"leaning": {"frames": [{"children": [{"instance": "dangling"}]}]}}})");
  write("library/pictures.json",
        R"({"format": 1, "classes": {"pictured": {"frames": [{"children": [{"bitmap": "images/none.png"}]}]}}})");
  rt::AssetLibrary library(folder);
  // "pictured" stays in although its picture is missing: that is reported as an error but does not
  // keep the class out.
  EXPECT_EQ(library.class_names(), (std::vector<std::string>{"good", "pictured"}));
  auto errors = library.load_errors();
  ASSERT_EQ(errors.size(), 4u);
  // Sorted so that the checks by index don't depend on the order in which the files were read.
  std::sort(errors.begin(), errors.end());
  // rfind from position 0 tests for a prefix, which leaves the wording after the path to the value
  // open.
  EXPECT_EQ(errors[0].rfind("broken.json: classes.broken.frames[0].children[0].x", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1], "dangling.json: no class \"ghost\" (named in \"dangling\")");
  EXPECT_EQ(errors[2], "leaning.json: no class \"ghost\" (named in \"dangling\")");
  EXPECT_EQ(errors[3], "pictures.json: class \"pictured\" shows a missing picture images/none.png");
}

TEST_F(LibraryFolder, BuiltInSoundsByName) {
  auto wav = folder / "tone.wav";
  auto command = "sox -D -n -r 22050 -c 1 '" + wav.string() + "' synth 0.1 sine 440 && lame --quiet '" +
                 wav.string() + "' '" + (folder / "sounds" / "correct_vo_1.mp3").string() + "'";
  // Needs sox and lame on the machine. Without them the command fails and the test stops here.
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Placed one level above the sounds folder, where "../secret" would lead if the name were simply
  // joined to the path. The lookup below must still find nothing.
  write("secret.mp3", "not for sounds");
  rt::AssetLibrary library(folder);
  EXPECT_EQ(library.sound_file("correct_vo_1"), folder / "sounds" / "correct_vo_1.mp3");
  EXPECT_FALSE(library.sound_file("wrong_vo_1"));
  EXPECT_FALSE(library.sound_file("../secret"));
  EXPECT_FALSE(library.sound_file(""));
}

}  // namespace

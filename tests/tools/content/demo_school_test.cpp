// The demo school made once into a temporary folder, then read back the way the app reads it: each book pack
// unpacks safely into its book folder (and "AUDIO/"), holds every file its reader data names, with sounds
// that decode and pictures that load; each speech unit holds the files its unit list requires.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <variant>

#include "runtime/assets/asset_library.h"
#include "runtime/assets/clip_document.h"
#include "runtime/crypto/md5.h"
#include "runtime/display/clip.h"
#include "runtime/display/image.h"
#include "runtime/media/mp3_decoder.h"
#include "runtime/zip/checked_entry_path.h"
#include "runtime/zip/zip_reader.h"
#include "tools/content/book_documents.h"
#include "tools/content/book_pack_maker.h"
#include "tools/content/demo_book_list.h"
#include "tools/content/demo_school_maker.h"
#include "tools/content/sentence_words.h"
#include "tools/content/temporary_folder.h"

namespace content {
namespace {

using Archive = std::map<std::string, rt::fs::Bytes>;

// Every entry of a zip by its stored path; entries outside `prefixes` fail the test.
Archive read_archive(const std::filesystem::path& zip, const std::vector<std::string>& prefixes) {
  // The zip is read into memory and nothing is unpacked to disk.
  rt::ZipReader reader;
  EXPECT_TRUE(reader.open_file(zip)) << zip << ": " << reader.error();
  Archive archive;
  for (std::size_t i = 0; i < reader.entry_count(); ++i) {
    const auto& entry = reader.entry(i);
    // "/storage" serves only as the root for the path check. An entry that fails it is reported
    // but still read, so one run can show further problems.
    auto checked = rt::checked_entry_path("/storage", entry, prefixes);
    EXPECT_TRUE(checked) << checked.error;
    // An entry that can't be read is kept with empty bytes. Its path then still counts as present,
    // and the check of its content is what fails.
    archive[entry.path] = reader.read(i).value_or(rt::fs::Bytes{});
  }
  return archive;
}

// Copies the bytes as they are, without any change of encoding, for the parsers that take text.
std::string text_of(const rt::fs::Bytes& bytes) {
  return {bytes.begin(), bytes.end()};
}

// A sound must be in the archive, decode without error and hold at least one sample. The ASSERT
// leaves only this helper, so the calling test goes on with its next file.
void expect_sound(const Archive& archive, const std::string& path) {
  auto found = archive.find(path);
  ASSERT_NE(found, archive.end()) << path;
  auto decoded = rt::Mp3Decoder::decode(found->second);
  EXPECT_TRUE(decoded.ok() && !decoded.frames.empty()) << path << ": " << decoded.error;
}

// The PNG reader gives back either an image or something else, so holding an image is the sign of
// success.
void expect_picture(const Archive& archive, const std::string& path) {
  auto found = archive.find(path);
  ASSERT_NE(found, archive.end()) << path;
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<rt::Image>>(rt::Image::from_png(found->second))) << path;
}

// Making the school is costly, as every sound and picture of every book is produced, so the tests
// of this suite share one copy. They must treat the books and the folder as read-only, since a
// change made by one test would be seen by the next.
class DemoSchoolFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto read = DemoBookList::read_file(DemoBookList::default_file());
    ASSERT_EQ(read.error, "");
    books_ = new std::vector<DemoBook>(std::move(read.books));
    // The folder must exist before files() is used, because that path is built from it.
    folder_ = new TemporaryFolder("demo_school_test_");
    // The worksheets' media follow the school's worksheet list and quizzes beside the files folder.
    for (const char* part : {"school.json", "quizzes"}) {
      std::filesystem::copy(demo_school() / part, folder_->path() / part, std::filesystem::copy_options::recursive);
    }
    // The maker reports failure as text, and an empty string means that everything was written.
    ASSERT_EQ(DemoSchoolMaker::make(*books_, files()), "");
  }
  static void TearDownTestSuite() {
    delete folder_;
    delete books_;
  }

  static std::filesystem::path demo_school() { return BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school"; }
  static std::filesystem::path files() { return folder_->path() / "files"; }

  // These are pointers so that the school can be made when the suite starts and deleted when it
  // ends, and not at the start and end of the program.
  static inline std::vector<DemoBook>* books_ = nullptr;
  static inline TemporaryFolder* folder_ = nullptr;
};

TEST_F(DemoSchoolFiles, EveryPackHoldsWhatItsReaderDataNames) {
  for (const auto& book : *books_) {
    SCOPED_TRACE(book.file);
    // The trailing slash is part of the prefix, so "v2_book_1_1/" doesn't also match a folder
    // named "v2_book_1_10".
    const auto folder = book.folder() + "/";
    auto archive = read_archive(files() / "books" / book.file, {folder, "AUDIO/"});

    pugi::xml_document reader_data;
    // Asking the map for an absent path gives empty bytes, which don't parse as a document, so a
    // missing file fails here too.
    ASSERT_TRUE(reader_data.load_string(text_of(archive[folder + "reader_data.xml"]).c_str()));
    auto words = reader_data.document_element().child("readerSet").child("words").children("word");
    // The counts must agree before the loop, which steps through the book's words by index
    // alongside the XML.
    ASSERT_EQ(static_cast<std::size_t>(std::distance(words.begin(), words.end())), book.words.size());
    std::size_t i = 0;
    for (const auto& word : words) {
      const auto& demo = book.words[i++];
      EXPECT_EQ(word.text().get(), demo.text);
      EXPECT_EQ(word.attribute("meaning").value(), demo.meaning);
      expect_sound(archive, folder + "vo/" + word.attribute("sound").value() + ".mp3");
      // A picture, an empty picture attribute, or none.
      auto picture = word.attribute("picture");
      // The attribute's presence is tested, not its value: a word with an empty picture has the
      // attribute with nothing in it, while a word with no picture lacks it.
      EXPECT_EQ(bool(picture), demo.has_picture() || demo.empty_picture) << demo.text;
      if (demo.has_picture()) expect_picture(archive, folder + "pic/" + picture.value() + ".png");
      // The file is looked up by the word's own file name, so a picture packed for a word that
      // shouldn't have one is caught even though the reader data doesn't name it.
      EXPECT_EQ(archive.contains(folder + "pic/" + demo.file + ".png"), demo.has_picture()) << demo.text;
    }
    // The title, then one narration per page.
    for (std::size_t page = 0; page <= book.pages.size(); ++page) {
      // p0 is the title, so a book of 8 pages needs p0 to p8, and p9 must not be there.
      expect_sound(archive, folder + "vo/p" + std::to_string(page) + ".mp3");
    }
    EXPECT_FALSE(archive.contains(folder + "vo/p" + std::to_string(book.pages.size() + 1) + ".mp3"));

    pugi::xml_document theme_song;
    ASSERT_TRUE(theme_song.load_string(text_of(archive[folder + "theme_song_data.xml"]).c_str()));
    // Each song file is a clip of more than one frame (the player leaves at the last: a one-frame song would
    // end as it starts) whose soundtrack lies beside it.
    const auto files = BookDocuments::theme_song_files(book);
    ASSERT_FALSE(files.empty());
    // The reader data names the song as a zip, while the pack holds the unpacked file. Cutting at
    // ".zip" turns "song.zip" into "song", which must be the end of the first song file's path. A
    // name without ".zip" is kept whole.
    std::string first_named = theme_song.document_element().child("video").text().get();
    first_named = first_named.substr(0, first_named.find(".zip"));
    EXPECT_TRUE(files.front().path.ends_with("/" + first_named)) << first_named;
    for (const auto& file : files) {
      auto song = rt::ClipDocument::parse(text_of(archive[file.path]), "/storage");
      ASSERT_TRUE(song.document) << file.path << ": " << song.error;
      EXPECT_GT(song.document->find("theme_song")->frame_count(), 1);
      // Keeps the path up to and including its last slash, so the soundtrack is looked for in the
      // song file's own folder.
      expect_sound(archive, file.path.substr(0, file.path.rfind('/') + 1) + BookDocuments::soundtrack_file);
    }
  }
}

// The conversation documents are numbered from 0 without gaps and are all the folder holds; the song-writing
// document lets the child replace the key words.
TEST_F(DemoSchoolFiles, BooksWithSongWritingOrConversationsCarryThoseDocuments) {
  for (const auto& book : *books_) {
    SCOPED_TRACE(book.file);
    const auto folder = book.folder() + "/";
    auto archive = read_archive(files() / "books" / book.file, {folder, "AUDIO/"});
    std::vector<std::string> conversations, expected;
    // The archive is a map, so these paths come out sorted as text.
    for (const auto& [path, bytes] : archive) {
      if (path.starts_with(folder + "conver/xml/")) conversations.push_back(path);
    }
    for (int i = 0; i < static_cast<int>(book.conversations.size()); ++i)
      expected.push_back(BookDocuments::conversation_path(book, i));
    // The expected paths are made in number order but must be compared in text order, where a 10
    // comes before a 2.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(conversations, expected);
    // Works through the numbers again and not through the sorted list, so that document i is
    // compared with title i.
    for (int i = 0; i < static_cast<int>(conversations.size()); ++i) {
      pugi::xml_document conversation;
      const auto& path = BookDocuments::conversation_path(book, i);
      EXPECT_TRUE(conversation.load_string(text_of(archive[path]).c_str())) << path;
      EXPECT_EQ(conversation.document_element().child_value("title"), book.conversations[i]) << path;
    }
    // Checked in both directions: a book without song writing must not carry the document.
    EXPECT_EQ(archive.contains(folder + "song_writing_data.xml"), book.song_writing);
    if (!book.song_writing) continue;
    pugi::xml_document song;
    ASSERT_TRUE(song.load_string(text_of(archive[folder + "song_writing_data.xml"]).c_str()));
    EXPECT_STREQ(song.document_element().child_value("songTitle"), book.title.c_str());
    // One "w" element of type "edit" anywhere in the song is enough to give the child a word to
    // replace.
    EXPECT_TRUE(song.select_node("//w[@type='edit']"));
  }
}

// Every conversation page has its art (a root holding one scene of two or three characters, each with a
// rest and a speaking frame) and its narration; a page with spots has a line per spot, each spot over its
// own character. Some pages have no spots.
TEST_F(DemoSchoolFiles, ConversationPagesCarryTheirArtNarrationAndALinePerSpotOverItsCharacter) {
  // Used to make clips from the parsed art. It is loaded once, outside the loops over books and
  // pages.
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  int pages_without_spots = 0;
  for (const auto& book : *books_) {
    if (book.conversations.empty()) continue;
    SCOPED_TRACE(book.file);
    auto archive = read_archive(files() / "books" / book.file, {book.folder() + "/", "AUDIO/"});
    for (int n = 0; n < static_cast<int>(book.conversations.size()); ++n) {
      pugi::xml_document conversation;
      ASSERT_TRUE(
          conversation.load_string(text_of(archive[BookDocuments::conversation_path(book, n)]).c_str()));
      for (const auto& page : conversation.document_element().children("page")) {
        const std::string id = page.attribute("id").value();
        SCOPED_TRACE(std::to_string(n) + " page " + id);
        // The art, the narration and the spot lines of a page are all found through the book, the
        // conversation number and the page id, so the three must agree.
        auto art =
            rt::ClipDocument::parse(text_of(archive[BookDocuments::conversation_art_path(book, n, id)]), "");
        ASSERT_TRUE(art.document) << art.error;
        auto root = library.make_clip(art.document).clip;
        ASSERT_TRUE(root && root->num_children() == 1);
        auto scene = std::dynamic_pointer_cast<rt::Clip>(root->child_at(0));
        ASSERT_TRUE(scene);
        std::vector<std::shared_ptr<rt::Clip>> characters;
        for (const auto& child : scene->children()) {
          // The scene may also hold children that aren't clips. The cast gives null for those, so
          // only clips count as characters, in their child order.
          if (auto character = std::dynamic_pointer_cast<rt::Clip>(child)) characters.push_back(character);
        }
        ASSERT_GE(characters.size(), 2u);
        ASSERT_LE(characters.size(), 3u);
        // The two frames are the rest and the speaking one.
        for (const auto& character : characters) EXPECT_EQ(character->total_frames(), 2);
        expect_sound(archive, BookDocuments::conversation_sound_path(book, n, id));
        // A missing "hotspot" attribute marks a page without spots. It is counted, because the
        // test needs at least one such page, and the spot checks are skipped.
        if (!page.attribute("hotspot")) {
          ++pages_without_spots;
          continue;
        }
        int j = 0;
        for (const auto& spot : page.children("spot")) {
          const rt::Rect area{spot.attribute("posX").as_double(), spot.attribute("posY").as_double(),
                              spot.attribute("sizeWidth").as_double(),
                              spot.attribute("sizeHeight").as_double()};
          std::vector<int> under;
          for (int c = 0; c < static_cast<int>(characters.size()); ++c) {
            // The character's bounds are taken in the root's coordinates. Spots are given in those
            // too, and the character's own coordinates would ignore where it and the scene are
            // placed.
            if (characters[c]->bounds_in(root.get()).intersects(area)) under.push_back(c);
          }
          // Spot j may touch character j and no other. For spot 1 the list must be {1}: {0, 1}
          // means that it reaches over a neighbour, {0} that the order is wrong, and an empty list
          // that it misses everyone.
          EXPECT_EQ(under, std::vector<int>{j}) << "spot " << j;
          // With a spot number the path is that of the spot's own line, not of the page's
          // narration.
          expect_sound(archive, BookDocuments::conversation_sound_path(book, n, id, j));
          ++j;
        }
        // The attribute states how many spots there are and must match the number found.
        EXPECT_EQ(j, page.attribute("hotspot").as_int());
      }
    }
  }
  EXPECT_GT(pages_without_spots, 0);
}

// The audio player splits a track's name at "_": its third piece is the kind, its fourth the title.
TEST_F(DemoSchoolFiles, PacksCarryTheirTracksForTheAudioPlayerAndNothingElseInAudio) {
  for (const auto& book : *books_) {
    SCOPED_TRACE(book.file);
    auto archive = read_archive(files() / "books" / book.file, {book.folder() + "/", "AUDIO/"});
    std::vector<std::string> tracks, expected;
    for (const auto& [path, bytes] : archive) {
      // Collects whatever lies under "AUDIO/", so a track that the book doesn't list makes the
      // comparison below fail.
      if (path.starts_with("AUDIO/")) tracks.push_back(path);
    }
    for (const auto& kind : book.tracks) expected.push_back("AUDIO/" + BookPackMaker::track_name(book, kind));
    // The archive gives its paths in text order, while the book lists its kinds in an order of its
    // own.
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(tracks, expected);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      expect_sound(archive, tracks[i]);
      std::vector<std::string> pieces;
      // Drops the six characters of "AUDIO/". "(1_01)_Read_The Red Hen.mp3" then splits into "(1",
      // "01)", "Read" and "The Red Hen.mp3".
      std::istringstream name(tracks[i].substr(6));
      for (std::string piece; std::getline(name, piece, '_');) pieces.push_back(piece);
      // An underscore in a title would make a fifth piece and shift the meaning of the rest, so
      // exactly four are required.
      ASSERT_EQ(pieces.size(), 4u) << tracks[i];
      EXPECT_TRUE(std::find(book.tracks.begin(), book.tracks.end(), pieces[2]) != book.tracks.end());
      // The underscore between level and unit is a split point as well, so the first two pieces
      // are joined again before the comparison. Units below 10 get a leading zero.
      EXPECT_EQ(pieces[0] + "_" + pieces[1], "(" + std::to_string(book.level) + "_" +
                                                 (book.unit < 10 ? "0" : "") + std::to_string(book.unit) +
                                                 ")");
    }
  }
}

// The exclamation mark is the one that stays: "Ready, Steady, Clap!" loses its comma but keeps its
// ending. Spaces stay too, since only "_" separates the pieces.
TEST(BookPackMaker, TrackNamesWriteTheUnitInTwoDigitsAndTheTitleWithoutApostrophesMarksAndStops) {
  for (auto [level, unit, kind, title, name] : {
           std::tuple{1, 1, "Read", "The Red Hen", "(1_01)_Read_The Red Hen.mp3"},
           std::tuple{2, 10, "Song", "Rosie's Robot", "(2_10)_Song_Rosies Robot.mp3"},
           std::tuple{0, 1, "Listen", "Hello, Sam!", "(0_01)_Listen_Hello Sam!.mp3"},
           std::tuple{1, 10, "Music", "Ready, Steady, Clap!", "(1_10)_Music_Ready Steady Clap!.mp3"},
           std::tuple{3, 4, "Read", "Who Is It? Mr. Fox.", "(3_04)_Read_Who Is It Mr Fox.mp3"},
       }) {
    DemoBook book;
    book.level = level;
    book.unit = unit;
    book.title = title;
    EXPECT_EQ(BookPackMaker::track_name(book, kind), name);
  }
}

TEST_F(DemoSchoolFiles, SpeechUnitsHoldTheFilesTheirListsRequire) {
  auto units = nlohmann::json::parse(*rt::fs::read_text(files() / "speech" / "units.json")).at("units");
  // Each book makes one speech unit, including books without tracks or conversations.
  ASSERT_EQ(units.size(), books_->size());
  for (const auto& unit : units) {
    SCOPED_TRACE(unit.at("unit_key").get<std::string>());
    const auto& words = unit.at("words");
    auto word_prefix = words.at("prefix").get<std::string>();
    auto word_archive = read_archive(files() / words.at("zip").get<std::string>(), {word_prefix});
    // Each word has a grammar and a recording, so 5 words make 10 entries. The exact count also
    // shows up stray files, and a word listed twice, since the archive holds each path once.
    EXPECT_EQ(word_archive.size(), 2 * words.at("items").size());
    for (const auto& item : words.at("items")) {
      auto word = item.at("text").get<std::string>();
      // The grammar must accept this word alone. With the semicolon in the search, a rule that
      // goes on with other choices doesn't match.
      EXPECT_NE(text_of(word_archive[word_prefix + word + ".gram"]).find("public <word> = " + word + ";"),
                std::string::npos);
      expect_sound(word_archive, word_prefix + word + ".mp3");
    }

    const auto& sentences = unit.at("sentences");
    auto prefix = sentences.at("prefix").get<std::string>();
    // For sentences the prefix is the start of a file name, as in prefix + ".lm", and not a folder
    // as it is for words, so no folder is handed to the path check.
    auto archive = read_archive(files() / sentences.at("zip").get<std::string>(), {});
    EXPECT_TRUE(archive.contains(prefix + ".lm"));
    // The leading newline lets the first entry be found by the same line-start search as the
    // others.
    auto dictionary = "\n" + text_of(archive[prefix + ".dict"]);
    for (const auto& item : sentences.at("items")) {
      auto sentence = item.at("text").get<std::string>();
      // A sentence's recording is named by the MD5 of its exact text. Changing even a comma in the
      // list asks for another file.
      expect_sound(archive, rt::md5_hex(sentence) + ".mp3");
      // The sentence is split in the same way as elsewhere in the content tools, so case and
      // punctuation don't get in the way of the dictionary search.
      for (const auto& word : SentenceWords::of(sentence)) {
        EXPECT_NE(dictionary.find("\n" + word + " "), std::string::npos) << word;
      }
    }
  }
}

TEST_F(DemoSchoolFiles, EveryWorksheetPictureLoadsAndEveryQuestionAndAnswerSoundDecodes) {
  auto school = nlohmann::json::parse(*rt::fs::read_text(folder_->path() / "school.json"));
  int pictures = 0, sounds = 0;
  for (const auto& sheet : school.at("worksheets")) {
    pugi::xml_document quiz;
    // The quiz path in the school's list is relative to the temporary folder, where the quizzes
    // were copied, while the media are under its files folder.
    ASSERT_TRUE(quiz.load_file((folder_->path() / sheet.at("quiz").get<std::string>()).c_str()));
    const auto root = quiz.document_element();
    const auto media = files() / "media";
    for (auto question : root.child("questions").children("question")) {
      // An absent attribute and an empty one both read as an empty string, and either means that
      // the question has no picture.
      if (std::string picture = question.attribute("quesPic").value(); !picture.empty()) {
        // Each quiz names its own picture and sound folders, which lie under the media folder.
        const auto file = media / root.child("picPath").attribute("filepath").value() / picture;
        auto bytes = rt::fs::read_bytes(file);
        ASSERT_TRUE(bytes) << file;
        EXPECT_TRUE(std::holds_alternative<std::shared_ptr<rt::Image>>(rt::Image::from_png(*bytes))) << file;
        ++pictures;
      }
      // A question may use any of these three attributes, so each is looked at and those without a
      // value are passed over.
      for (const char* named : {"quesMP3", "ansMP3", "answerMP3"}) {
        std::string sound = question.attribute(named).value();
        if (sound.empty()) continue;
        const auto file = media / root.child("mp3Path").attribute("filepath").value() / sound;
        auto bytes = rt::fs::read_bytes(file);
        ASSERT_TRUE(bytes) << file;
        auto decoded = rt::Mp3Decoder::decode(*bytes);
        EXPECT_TRUE(decoded.ok() && !decoded.frames.empty()) << file << ": " << decoded.error;
        ++sounds;
      }
    }
  }
  // Without these counts the test would pass on an empty worksheet list, or on quizzes that name
  // no media.
  EXPECT_GT(pictures, 0);
  EXPECT_GT(sounds, 0);
}

// A typing quiz's answer recording says its word; a dictation's question sound says the whole sentence with
// that word in its blank, so it lasts longer than the word alone.
TEST_F(DemoSchoolFiles, ATypingRecordingSaysItsWordAndADictationSoundItsWholeSentence) {
  // Gives the length of a recording, or 0 when it is missing or doesn't decode, which then fails
  // the comparisons below.
  auto seconds_of = [](const std::filesystem::path& file) {
    auto bytes = rt::fs::read_bytes(file);
    if (!bytes) return 0.0;
    auto decoded = rt::Mp3Decoder::decode(*bytes);
    // The samples of all channels are counted together, so the total is divided by the channels
    // and then by 44100 samples a second: 88200 samples in 2 channels last 1 second.
    return decoded.ok() ? double(decoded.frames.size()) / decoded.channel_count / 44100 : 0.0;
  };
  const auto sounds = files() / "media/mp3";
  // The two quizzes are compared item by item, so question k of one must use the same word as
  // question k of the other.
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const double word = seconds_of(sounds / ("5121_" + std::to_string(k) + "_answer.mp3"));
    const double sentence = seconds_of(sounds / ("5124_" + std::to_string(k) + "_question.mp3"));
    // This also keeps the next check meaningful: with a word length of 0, a sentence of any length
    // would pass it.
    EXPECT_GT(word, 0.2);
    EXPECT_GT(sentence, 2 * word) << "the sentence \"The ... the <word>.\" against the word";
  }
}

}  // namespace
}  // namespace content

/*
 * Gathers a book's documents, pictures and sounds as zip entries in memory, then writes them all
 * in one go. make() calls the add_ methods in turn; each appends to the entry list it is handed
 * and returns an empty string, or a message that ends the run. Texts and paths come from
 * BookDocuments and the pages of a conversation from ConversationScript, while all sounds come
 * from the one SoundMaker. The book's own files go under its folder, the audio player's tracks
 * under "AUDIO/" beside it.
 */
#include "tools/content/book_pack_maker.h"

#include <set>

#include "tools/content/book_documents.h"
#include "tools/content/conversation_page_clip.h"
#include "tools/content/conversation_script.h"
#include "tools/content/word_picture.h"

namespace content {

namespace {

// The audio player reads a track's title back from its name, without these.
std::string track_title(std::string title) {
  // The title is taken by value, so the book keeps its own. Spaces and other signs stay in the
  // name.
  std::erase_if(title, [](char c) { return c == '\'' || c == '?' || c == ',' || c == '.'; });
  return title;
}

}  // namespace

BookPackMaker::BookPackMaker(std::filesystem::path work_folder) : sounds_(std::move(work_folder)) {}

// Level 2, unit 5, kind "Read" and the title "Where's Tom?" give "(2_05)_Read_Wheres Tom.mp3"; a
// unit of 10 or more is not padded.
std::string BookPackMaker::track_name(const DemoBook& book, const std::string& kind) {
  // Named before joining: g++ 12 warns falsely (-Wrestrict) on a short literal + a returned string.
  std::string unit = std::to_string(book.unit);
  if (book.unit < 10) unit = "0" + unit;
  std::string level = std::to_string(book.level);
  return "(" + level + "_" + unit + ")_" + kind + "_" + track_title(book.title) + ".mp3";
}

std::string BookPackMaker::make(const DemoBook& book, const std::filesystem::path& zip) const {
  const std::string folder = book.folder() + "/";
  std::vector<ZipWriter::Entry> entries = {
      {folder + "reader_data.xml", ZipWriter::bytes_of(BookDocuments::reader_data(book))},
      {folder + "theme_song_data.xml", ZipWriter::bytes_of(BookDocuments::theme_song_data(book))},
  };
  if (auto error = add_theme_song(entries, book); !error.empty()) return error;
  // The tracks go in together with the document, because the document's line markers are times
  // within those tracks.
  if (book.song_writing) {
    entries.push_back(
        {folder + "song_writing_data.xml", ZipWriter::bytes_of(BookDocuments::song_writing_data(book))});
    if (auto error = add_song_tracks(entries, book); !error.empty()) return error;
  }
  for (int index = 0; index < static_cast<int>(book.conversations.size()); ++index) {
    if (auto error = add_conversation(entries, book, index); !error.empty()) return error;
  }
  // The title takes number 0, so the narration of pages[0] is "vo/p1.mp3": file numbers run one
  // ahead of the index.
  if (auto error = add_speech(entries, folder + "vo/p0.mp3", book.title); !error.empty()) return error;
  for (std::size_t page = 0; page < book.pages.size(); ++page) {
    auto path = folder + "vo/p" + std::to_string(page + 1) + ".mp3";
    if (auto error = add_speech(entries, path, book.pages[page]); !error.empty()) return error;
  }
  if (auto error = add_words(entries, book); !error.empty()) return error;
  for (const auto& kind : book.tracks) {
    if (auto error = add_track(entries, book, kind); !error.empty()) return error;
  }
  // Reached only when every entry has been made, so a failure above leaves whatever is at `zip`
  // untouched.
  return ZipWriter::write(zip, entries);
}

std::string BookPackMaker::add_words(std::vector<ZipWriter::Entry>& entries, const DemoBook& book) const {
  const std::string folder = book.folder() + "/";
  for (const auto& word : book.words) {
    // Speaks `said`, not `text`: the text may end in a note for the dictionary card, which must
    // not be read aloud.
    if (auto error = add_speech(entries, folder + "vo/" + word.file + ".mp3", word.said); !error.empty()) {
      return error;
    }
    // The word's sound is already in the list; a word without a shape is complete here and is no
    // error.
    if (!word.has_picture()) continue;
    auto picture = WordPicture::png(word);
    if (picture.empty()) return "cannot draw the picture of " + word.text;
    entries.push_back({folder + "pic/" + word.file + ".png", std::move(picture)});
  }
  return "";
}

// Each folder of song files gets the soundtrack its clips name: a tune of about six seconds.
std::string BookPackMaker::add_theme_song(std::vector<ZipWriter::Entry>& entries, const DemoBook& book) const {
  std::set<std::string> folders;
  // The loop keeps the returned vector alive, and its elements are not const, so each path can be
  // moved out.
  for (auto& file : BookDocuments::theme_song_files(book)) {
    // Must come before the path is moved from. The slash is kept, so "a/b/c.json" gives "a/b/",
    // and the set folds several files of one folder into one, which then gets a single soundtrack
    // entry.
    folders.insert(file.path.substr(0, file.path.rfind('/') + 1));
    entries.push_back({std::move(file.path), ZipWriter::bytes_of(file.text)});
  }
  auto tune = sounds_.tune({"C5", "D5", "E5", "C5", "E5", "F5", "G5", "G5", "A5", "G5", "F5", "E5",
                            "D5", "E5", "C5", "C5", "G4", "C5", "E5", "G5", "E5", "D5", "C5", "C5"});
  if (!tune.error.empty()) return BookDocuments::soundtrack_file + std::string(": ") + tune.error;
  // The tune is made once and copied for each folder, so the bytes must not be moved out inside
  // this loop.
  for (const auto& folder : folders) entries.push_back({folder + BookDocuments::soundtrack_file, tune.mp3});
  return "";
}

// The song-writing tracks "song/l<level>u<unit>_m.mp3" (instrumental) and "_s.mp3" (sung), each line of the
// song in its slot, with a short ending after the last.
std::string BookPackMaker::add_song_tracks(std::vector<ZipWriter::Entry>& entries,
                                           const DemoBook& book) const {
  // The same constant sets the line markers, so a change of pace moves the tracks and the document
  // together. 3000 ms gives 3.0 s a line; a book of 8 pages gets 8 * 3 + 2 = 26 s, the last two
  // seconds being the ending.
  const double line_seconds = BookDocuments::song_line_milliseconds / 1000.0;
  auto tracks =
      sounds_.song(book.pages, line_seconds, line_seconds * static_cast<double>(book.pages.size()) + 2);
  // Both results are checked before either is added, so the pair goes in whole or not at all.
  if (!tracks.instrumental.error.empty()) return tracks.instrumental.error;
  if (!tracks.sung.error.empty()) return tracks.sung.error;
  const std::string name = book.folder() + "/song/" + BookDocuments::song_stem(book);
  entries.push_back({name + "_m.mp3", std::move(tracks.instrumental.mp3)});
  entries.push_back({name + "_s.mp3", std::move(tracks.sung.mp3)});
  return "";
}

// A few seconds each, so that a whole school stays quick to make.
std::string BookPackMaker::add_track(std::vector<ZipWriter::Entry>& entries, const DemoBook& book,
                                     const std::string& kind) const {
  auto path = "AUDIO/" + track_name(book, kind);
  // Needs a book with at least one page: front() of an empty list is undefined.
  if (kind == "Read") return add_speech(entries, path, book.title + ". " + book.pages.front());
  if (kind == "Listen") return add_speech(entries, path, "Listen and say. " + book.title);
  // Each kind other than "Read", "Listen" and "Song" ends up with the second tune, so a new kind
  // that should be spoken needs its own line above.
  auto tune = sounds_.tune(kind == "Song" ? std::vector<std::string>{"C5", "E5", "G5", "E5", "C5"}
                                          : std::vector<std::string>{"G4", "A4", "B4", "D5", "G5", "D5"});
  if (!tune.error.empty()) return path + ": " + tune.error;
  entries.push_back({std::move(path), std::move(tune.mp3)});
  return "";
}

std::string BookPackMaker::add_conversation(std::vector<ZipWriter::Entry>& entries, const DemoBook& book,
                                            int index) const {
  entries.push_back({BookDocuments::conversation_path(book, index),
                     ZipWriter::bytes_of(BookDocuments::conversation(book, index))});
  // The same script lies behind the document added above, so page ids and spot numbers have to
  // match between the two.
  for (const auto& page : ConversationScript::of(book, index)) {
    entries.push_back({BookDocuments::conversation_art_path(book, index, page.id),
                       ZipWriter::bytes_of(ConversationPageClip::of(page))});
    auto narration = BookDocuments::conversation_sound_path(book, index, page.id);
    // The narrator has the default voice; the characters below speak in the voices the script
    // gives them.
    if (auto error = add_speech(entries, narration, page.narration); !error.empty()) return error;
    // j is both the line's index and its spot number, counted from 0. A page without lines gets
    // its narration alone.
    for (int j = 0; j < static_cast<int>(page.lines.size()); ++j) {
      auto line = BookDocuments::conversation_sound_path(book, index, page.id, j);
      if (auto error = add_speech(entries, line, page.lines[j].text, page.lines[j].voice); !error.empty()) {
        return error;
      }
    }
  }
  return "";
}

std::string BookPackMaker::add_speech(std::vector<ZipWriter::Entry>& entries, std::string path,
                                      const std::string& text, const std::string& voice) const {
  auto spoken = sounds_.spoken(text, voice);
  if (!spoken.error.empty()) return path + ": " + spoken.error;
  // The path is given up only here, after the error message above can no longer need it.
  entries.push_back({std::move(path), std::move(spoken.mp3)});
  return "";
}

}  // namespace content

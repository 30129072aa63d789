#include "tools/content/book_pack_maker.h"

#include "tools/content/book_documents.h"
#include "tools/content/word_picture.h"

namespace content {

namespace {

std::string whole_text(const DemoBook& book) {
  std::string text = book.title + ".";
  for (const auto& page : book.pages) text += " " + page;
  return text;
}

}  // namespace

BookPackMaker::BookPackMaker(std::filesystem::path work_folder) : sounds_(std::move(work_folder)) {}

std::string BookPackMaker::read_track_name(const DemoBook& book) {
  std::string unit = (book.unit < 10 ? "0" : "") + std::to_string(book.unit);
  return "(" + std::to_string(book.level) + "_" + unit + ")_Read_" + book.title + ".mp3";
}

std::string BookPackMaker::make(const DemoBook& book, const std::filesystem::path& zip) const {
  const std::string folder = book.folder() + "/";
  std::vector<ZipWriter::Entry> entries = {
      {folder + "reader_data.xml", ZipWriter::bytes_of(BookDocuments::reader_data(book))},
      {folder + "theme_song_data.xml", ZipWriter::bytes_of(BookDocuments::theme_song_data(book))},
      {folder + "song/" + BookDocuments::theme_song_file,
       ZipWriter::bytes_of(BookDocuments::theme_song_clip(book))},
  };
  if (book.song_writing) {
    entries.push_back(
        {folder + "song_writing_data.xml", ZipWriter::bytes_of(BookDocuments::song_writing_data(book))});
  }
  for (int index = 0; index < book.conversations; ++index) {
    entries.push_back({BookDocuments::conversation_path(book, index),
                       ZipWriter::bytes_of(BookDocuments::conversation(book, index))});
  }
  if (auto error = add_speech(entries, folder + "vo/p0.mp3", book.title); !error.empty()) return error;
  for (std::size_t page = 0; page < book.pages.size(); ++page) {
    auto path = folder + "vo/p" + std::to_string(page + 1) + ".mp3";
    if (auto error = add_speech(entries, path, book.pages[page]); !error.empty()) return error;
  }
  for (const auto& word : book.words) {
    if (auto error = add_speech(entries, folder + "vo/" + word.text + ".mp3", word.text); !error.empty()) {
      return error;
    }
    auto picture = WordPicture::png(word);
    if (picture.empty()) return "cannot draw the picture of " + word.text;
    entries.push_back({folder + "pic/" + word.text + ".png", std::move(picture)});
  }
  if (book.audio) {
    if (auto error = add_speech(entries, "AUDIO/" + read_track_name(book), whole_text(book));
        !error.empty()) {
      return error;
    }
  }
  return ZipWriter::write(zip, entries);
}

std::string BookPackMaker::add_speech(std::vector<ZipWriter::Entry>& entries, std::string path,
                                      const std::string& text) const {
  auto spoken = sounds_.spoken(text);
  if (!spoken.error.empty()) return path + ": " + spoken.error;
  entries.push_back({std::move(path), std::move(spoken.mp3)});
  return "";
}

}  // namespace content

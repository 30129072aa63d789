#pragma once
// The XML files of the app under the storage root: the two account files made from a login reply
// (`user_data.xml` and `user_borrowed.xml` in the folder "xml"), the lyric list of a saved song and its merge
// with the server's copy, and reading and writing any XML file whole. Paths are relative to the storage root.
// A file that is missing or does not parse reads as none; every file is written atomically, by the loop's
// synced writer, and reads back as written from the moment it is given.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/misc_package/record.h"
#include "runtime/fs/synced_writer.h"

namespace app {

class xml_processing_class {
 public:
  xml_processing_class() = delete;

  // A new account document filled from the login reply, with an empty user id.
  static xml_document_ptr craft_main_xml_function(const pugi::xml_document& reply);
  // A new borrowed-books document from the reply's categories and books, with the borrow history laid over.
  static xml_document_ptr craft_books_xml_function(const pugi::xml_document& reply);
  static void overlap_history_xml_function(const pugi::xml_document& reply, pugi::xml_document& books);
  // Changes one book's entry ("cataid", "bookid"; "bookfilename", "bookreturned", "bookdownloaded" when not
  // empty) in the hub's borrowed-books document; with `save` it is written, read back and the hub's records
  // are rebuilt.
  static void update_history_xml_function(const book_record& book, bool save);

  // Where an account file is kept: "xml/" + its name + ".xml".
  static std::string account_file_path(const std::string& prefix);
  // False, writing nothing, when the path could leave the storage root; `written` runs on the loop once the
  // file is on disk (false: the write failed).
  static bool write_into_file_function(const pugi::xml_document& document, std::string_view path,
                                       rt::fs::SyncedWriter::Done written = {});
  // Writes both account files, each once. `user_data.xml` is what makes a start sign in, so it goes last;
  // when it cannot be written the borrowed-books file is put back as it was. `written` runs on the loop
  // once both are on disk, false when either failed.
  static void write_account_files_function(const pugi::xml_document& account, const pugi::xml_document& books,
                                           rt::fs::SyncedWriter::Done written);
  // The first ".zip" of the path is dropped, so a book folder may be named by its zip file.
  static xml_document_ptr load_into_project_function(std::string_view path);
  // Any stored XML file, by its full path; none when it is missing, no well-formed document, or larger than
  // a document may be (told by its size on disk, before anything is read).
  static xml_document_ptr read_file_function(const std::filesystem::path& file);
  static void delete_xml_function();

  // Adds the date when the song has none, and makes its `myLyrics` again from its editable words.
  static xml_document_ptr craft_song_writing_save_function(xml_document_ptr song,
                                                           const std::optional<std::string>& date);
  // Lays the server's lyrics over the local song, or, when the local song is the later one, hands its
  // `myLyrics` as XML text to `send_lyrics` and leaves it unchanged. Returns the local song.
  static xml_document_ptr update_song_writing_save_function(
      xml_document_ptr local, const pugi::xml_document& server, const pugi::xml_document& reference,
      const std::function<void(const std::string& lyrics_xml)>& send_lyrics);

  // Outside text parsed with bounded size and depth; none when it is no well-formed document.
  static xml_document_ptr parse_function(std::string_view text);
  // The node as the files hold it: indented, without a declaration.
  static std::string xml_text_function(const pugi::xml_node& node);
  // The same tree: kinds, names, attributes with their values in any order, texts, children in order.
  static bool equal_trees_function(const pugi::xml_node& a, const pugi::xml_node& b);
};

}  // namespace app

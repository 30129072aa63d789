/*
 * Builds, merges, stores and reads the app's XML documents with pugixml. A login reply is turned
 * into an account document and a borrowed-books document, and the borrow history is then laid over
 * the books by id. Saved songs carry a `myLyrics` list that addresses editable words by page, line
 * and word position; one method writes those positions and the merge with the server's copy reads
 * them back. Relative paths pass through one check before a file is touched, and file text is
 * parsed under limits of size and depth. The hub holds the borrowed-books document that history
 * updates change.
 */
#include "app/misc_package/xml_processing_class.h"

#include <array>
#include <set>
#include <sstream>

#include "app/misc_package/hub_services.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/misc_package/zip_processing_v2_class.h"
#include "runtime/fs/storage.h"

namespace app {
namespace {

// 8 << 20 is 8,388,608 bytes. The limit is applied both when a file is read and when a text is
// parsed.
constexpr std::size_t max_document_bytes = 8 << 20;
// Counted in steps below the root element, which is itself at depth 0, and text nodes count too.
// The bound matters for `equal_trees_function`, which recurses once per level.
constexpr int max_document_depth = 64;

// One value to copy: `stored` is the attribute name in our file, `reply` the name it is read from.
// For a user that is a child element, for a book an attribute.
struct field {
  const char* stored;
  const char* reply;
};
// The attributes of `userData` after `userid`, in file order, with the reply child each one takes.
constexpr std::array<field, 9> user_fields{{{"studentid", "studentID"},
                                            {"name", "studentName"},
                                            {"type", "userType"},
                                            {"occupation", "studentTeacher"},
                                            {"level", "studentlevelSequence"},
                                            {"country", "isChina"},
                                            {"pop", "popScore"},
                                            {"schoolidx", "schoolidx"},
                                            {"schoolLogo", "schoolLogo"}}};
// The attributes of a stored `book` taken from the reply's `book`, in file order.
constexpr std::array<field, 6> book_fields{{{"id", "id"},
                                            {"version", "version"},
                                            {"canBorrow", "canBorrow"},
                                            {"mid", "menuframe"},
                                            {"level", "level"},
                                            {"unit", "unit"}}};

// An empty text adds no text node, so an empty element stays bare in the file.
void put_text(pugi::xml_node node, const char* text) {
  if (*text) node.text().set(text);
}

// Looks for the attribute first, because appending blindly would give the element the same name
// twice, and `parse_function` refuses such a document when the file is read back.
void put_attribute(pugi::xml_node node, const char* name, const char* value) {
  auto attribute = node.attribute(name);
  if (!attribute) attribute = node.append_attribute(name);
  attribute.set_value(value);
}

// A missing child gives an empty text, never null, since pugixml's empty handles answer with "".
// Callers can therefore pass the result straight on.
const char* child_text(const pugi::xml_node& parent, const char* name) {
  return parent.child(name).text().get();
}

// Positions start at 0 and count only siblings called `name`: with pages A, B and C, "1" gives B
// and "3" gives an empty node. A text that is no number, or a negative one, gives an empty node as
// well. An empty parent is fine, so calls can be chained.
pugi::xml_node nth_child(const pugi::xml_node& parent, const char* name, std::string_view position) {
  auto index = read_whole_number(position);
  if (!index || *index < 0) return {};
  pugi::xml_node child = parent.child(name);
  for (long long i = 0; child && i < *index; ++i) child = child.next_sibling(name);
  return child;
}

// Walks the tree in document order with a loop instead of recursion, so that a very deep document
// cannot exhaust the stack while its depth is being measured.
bool deeper_than(const pugi::xml_document& document, int limit) {
  int depth = 0;
  pugi::xml_node node = document.first_child();
  while (node) {
    if (node.first_child()) {
      node = node.first_child();
      if (++depth > limit) return true;
      continue;
    }
    // At a leaf without a next sibling, climb until an ancestor has one. Arriving at the document
    // itself means that the whole tree has been seen.
    while (!node.next_sibling()) {
      node = node.parent();
      if (node == document) return false;
      --depth;
    }
    node = node.next_sibling();
  }
  return false;
}

// pugixml takes an element that names an attribute twice, which is no well-formed XML.
bool repeats_an_attribute(pugi::xml_document& document) {
  struct finder : pugi::xml_tree_walker {
    bool found = false;
    bool for_each(pugi::xml_node& node) override {
      // A fresh set for each element, as a name may recur on different elements. The views point
      // into the document's own names, which stay put during the walk.
      std::set<std::string_view> names;
      for (auto attribute : node.attributes()) {
        if (!names.insert(attribute.name()).second) {
          found = true;
          // Returning false ends the traversal at the first repeat.
          return false;
        }
      }
      return true;
    }
  } walker;
  document.traverse(walker);
  return walker.found;
}

// A path below the storage root, or none when the relative text could leave it.
std::optional<rt::fs::Path> stored_path(std::string_view relative) {
  rt::fs::Path path(relative);
  // A rooted path is refused because joining it with `/` could replace the storage root instead of
  // extending it.
  if (relative.empty() || path.has_root_path()) return std::nullopt;
  // Compares whole path parts, so "a/../b" is refused while a file called "a..b" is allowed.
  for (const auto& part : path) {
    if (part == "..") return std::nullopt;
  }
  return rt::fs::storage_root() / path;
}

// Refills `account` from nothing, so no value of an earlier account survives. Attributes are
// written even when the reply lacks the value, and are then empty; the layout of the file does not
// depend on what the reply contains.
void fill_account(pugi::xml_document& account, const pugi::xml_document& reply, const std::string& userid) {
  auto source = reply.document_element();
  account.reset();
  auto root = account.append_child("bookClub");
  auto user = root.append_child("userData");
  user.append_attribute("userid") = userid.c_str();
  for (const auto& [stored, from] : user_fields) user.append_attribute(stored) = child_text(source, from);
  auto latest = source.child("latestVersion");
  auto app_data = root.append_child("appData");
  app_data.append_attribute("version") = latest.attribute("version").value();
  app_data.append_attribute("howMany") = child_text(source, "howMany");
  app_data.append_attribute("maxBooks") = child_text(source, "maxBooks");
  auto update = app_data.append_child("update");
  update.append_attribute("force") = latest.attribute("forceUpdate").value();
  update.append_attribute("link") = latest.text().get();
  auto urls = root.append_child("urlData");
  auto menu_source = source.child("menu");
  auto menu = urls.append_child("menu");
  menu.append_attribute("version") = menu_source.attribute("version").value();
  menu.append_attribute("name") = menu_source.attribute("fileName").value();
  put_text(menu, menu_source.text().get());
  put_text(urls.append_child("media_add"), child_text(source, "mediaServerAddr"));
  // The one address here that comes from the app's statics and not from the reply.
  put_text(urls.append_child("sec_book_path"), statics::app_sec_book_path.c_str());
  put_text(urls.append_child("book_path"), child_text(source, "bookZipFilePath"));
}

// Writes the document and reads it back; the document itself stands when the file cannot be read.
xml_document_ptr store_and_reload(const xml_document_ptr& document, const std::string& path) {
  // Reading back works directly after the call because the synced writer answers with the text it
  // was given, even before it is on disk. The caller thus goes on with the same content a later
  // start would load.
  xml_processing_class::write_into_file_function(*document, path);
  auto stored = xml_processing_class::load_into_project_function(path);
  return stored ? stored : document;
}

// Follows the 0-based `page`, `line` and `w` of an edit down to its word. A position outside the
// song gives an empty node, and so does a word not of type "edit", so the server cannot change the
// fixed words of a song.
pugi::xml_node editable_word(const pugi::xml_node& song, const pugi::xml_node& edit) {
  auto page = nth_child(song.child("pages"), "page", edit.attribute("page").value());
  auto line = nth_child(page, "line", edit.attribute("line").value());
  auto word = nth_child(line, "w", edit.attribute("w").value());
  return std::string_view(word.attribute("type").value()) == "edit" ? word : pugi::xml_node();
}

void lay_server_lyrics_over(pugi::xml_node song, const pugi::xml_node& server_lyrics) {
  // A song without a title element does not gain one.
  if (auto title = song.child("songTitle")) title.text().set(server_lyrics.attribute("title").value());
  for (const auto& edit : server_lyrics.children("edit")) {
    if (auto word = editable_word(song, edit)) word.text().set(edit.text().get());
  }
  auto old = song.child("myLyrics");
  if (old) {
    // The copy goes in front of the first old list, which keeps its place among the song's
    // children. The loop below starts at that old list and moves forward, so it removes the old
    // ones and does not meet the copy.
    song.insert_copy_before(server_lyrics, old);
  } else {
    song.append_copy(server_lyrics);
  }
  while (old) {
    // Fetched before the removal, after which `old` can no longer be asked for its sibling.
    auto next = old.next_sibling("myLyrics");
    song.remove_child(old);
    old = next;
  }
}

// CDATA and plain text count as one kind, since they differ only in how the same characters are
// written.
bool same_kind(const pugi::xml_node& a, const pugi::xml_node& b) {
  auto kind = [](const pugi::xml_node& node) {
    return node.type() == pugi::node_cdata ? pugi::node_pcdata : node.type();
  };
  return kind(a) == kind(b);
}

bool same_attributes(const pugi::xml_node& a, const pugi::xml_node& b) {
  std::size_t count = 0;
  for (const auto& attribute : a.attributes()) {
    auto other = b.attribute(attribute.name());
    if (!other || std::string_view(other.value()) != attribute.value()) return false;
    ++count;
  }
  // The loop only proves that b has everything a has. If a has 2 attributes and b has those and a
  // third, the counts 2 and 3 tell them apart.
  return count == static_cast<std::size_t>(std::distance(b.attributes_begin(), b.attributes_end()));
}

}  // namespace

xml_document_ptr xml_processing_class::craft_main_xml_function(const pugi::xml_document& reply) {
  auto account = std::make_shared<pugi::xml_document>();
  fill_account(*account, reply, "");
  return account;
}

xml_document_ptr xml_processing_class::craft_books_xml_function(const pugi::xml_document& reply) {
  auto books = std::make_shared<pugi::xml_document>();
  auto root = books->append_child("bookClub");
  // Tabs are numbered from 0 in reply order, and books from 0 again within each tab.
  // `update_history_xml_function` finds a tab by counting to its position, so the order of tabs
  // must stay as built here.
  int tab_position = 0;
  for (const auto& category : reply.document_element().child("books").children("bookCatTab")) {
    auto tab = root.append_child("tab");
    tab.append_attribute("aid") = tab_position++;
    tab.append_attribute("id") = category.attribute("id").value();
    tab.append_attribute("level") = category.attribute("tabLevel").value();
    tab.append_attribute("name") = child_text(category, "tabTitle");
    int book_position = 0;
    for (const auto& source : category.child("subBooks").children("book")) {
      auto book = tab.append_child("book");
      book.append_attribute("aid") = book_position++;
      for (const auto& [stored, from] : book_fields) {
        book.append_attribute(stored) = source.attribute(from).value();
      }
      put_text(book, source.text().get());
    }
  }
  // Must come last, because it looks up the book entries made above.
  overlap_history_xml_function(reply, *books);
  return books;
}

// A borrowed book may be listed under several tabs, so each tab is searched and the first entry
// with the id in each is marked. History for a book in no tab is dropped.
void xml_processing_class::overlap_history_xml_function(const pugi::xml_document& reply,
                                                        pugi::xml_document& books) {
  for (const auto& borrowed : reply.document_element().child("borrowHistory").children("record")) {
    const char* filename = borrowed.attribute("filename").value();
    // Asked of the disk and not of the reply, since it depends on this device whether the book's
    // folder is there.
    bool downloaded =
        zip_processing_v2_class::check_avaliability_function(filename, statics::get_root_funtion());
    for (const auto& tab : books.document_element().children("tab")) {
      auto book = tab.find_child_by_attribute("book", "id", borrowed.attribute("bookid").value());
      if (!book) continue;
      put_attribute(book, "readall", borrowed.attribute("readall").value());
      put_attribute(book, "returned", borrowed.attribute("returned").value());
      put_attribute(book, "filename_var", filename);
      put_attribute(book, "downloaded", downloaded ? "true" : "false");
    }
  }
}

// Needs a living hub. Without a borrowed-books document, or when the tab or the book is not found
// in it, nothing is changed or written.
void xml_processing_class::update_history_xml_function(const book_record& book, bool save) {
  auto& hub = *hub_services::instance;
  if (!hub.user_borrowed_xml_var) return;
  auto tab = nth_child(hub.user_borrowed_xml_var->document_element(), "tab",
                       book.text(statics::CAT_ARRAY_ID_STATIC));
  auto entry = tab.find_child_by_attribute("book", "id", book.text(statics::BOOKS_ID_STATICS).c_str());
  if (!entry) return;
  const std::array<std::pair<const char*, const std::string*>, 3> changes{
      {{"filename_var", &statics::BOOKS_FILENAME_STATICS},
       {"returned", &statics::BOOKS_RETURNED_STATICS},
       {"downloaded", &statics::BOOKS_DOWNLOADED_STATICS}}};
  for (const auto& [attribute, key] : changes) {
    const auto& value = book.text(*key);
    // An empty value means "not given" and leaves the stored attribute as it was, so this method
    // cannot blank one.
    if (!value.empty()) put_attribute(entry, attribute, value.c_str());
  }
  // Without `save` the change stays in the hub's document only, and neither the file nor the hub's
  // packed records follow it.
  if (!save) return;
  hub.user_borrowed_xml_var = store_and_reload(hub.user_borrowed_xml_var,
                                               account_file_path(statics::USER_BORROWED_XML_PREFIX_STATIC));
  // Runs after the document has been replaced, so that the records are rebuilt from the reloaded
  // one.
  hub.pack_data_function();
}

std::string xml_processing_class::account_file_path(const std::string& prefix) {
  return statics::USER_XML_FOLDER + "/" + prefix + ".xml";
}

// The document is turned into text during the call, so the caller may change or drop it before the
// write is done. When the result is false, `written` is not called.
bool xml_processing_class::write_into_file_function(const pugi::xml_document& document, std::string_view path,
                                                    rt::fs::SyncedWriter::Done written) {
  auto target = stored_path(path);
  if (!target) return false;
  rt::Loop::current().service<rt::fs::SyncedWriter>().write(*target, xml_text_function(document),
                                                            std::move(written));
  return true;
}

void xml_processing_class::write_account_files_function(const pugi::xml_document& account,
                                                        const pugi::xml_document& books,
                                                        rt::fs::SyncedWriter::Done written) {
  const auto& root = rt::fs::storage_root();
  // The order of the two entries is the order of writing, with the account file last; swapping
  // them would break the promise that a stored account has its books.
  rt::Loop::current().service<rt::fs::SyncedWriter>().write_all(
      {{root / account_file_path(statics::USER_BORROWED_XML_PREFIX_STATIC), xml_text_function(books)},
       {root / account_file_path(statics::USER_DATA_XML_PREFIX_STATIC), xml_text_function(account)}},
      std::move(written));
}

xml_document_ptr xml_processing_class::load_into_project_function(std::string_view path) {
  std::string relative(path);
  // "abc.zip/book.xml" becomes "abc/book.xml". The path check has to follow this step, since
  // dropping the letters can form a new path: "..zip./a.xml" turns into "../a.xml", which is then
  // refused.
  if (auto zip = relative.find(".zip"); zip != std::string::npos) relative.erase(zip, 4);
  auto source = stored_path(relative);
  return source ? read_file_function(*source) : nullptr;
}

xml_document_ptr xml_processing_class::read_file_function(const std::filesystem::path& file) {
  auto text = rt::fs::read_text(file, max_document_bytes);
  return text ? parse_function(*text) : nullptr;
}

void xml_processing_class::delete_xml_function() {
  auto folder = rt::fs::storage_root() / statics::USER_XML_FOLDER;
  if (rt::fs::exists(folder)) rt::fs::remove_all(folder);
}

// Changes the given song in place and returns the same pointer. A date already present is kept.
// Old `myLyrics` lists are removed first, so saving twice does not pile them up.
xml_document_ptr xml_processing_class::craft_song_writing_save_function(
    xml_document_ptr song, const std::optional<std::string>& date) {
  auto root = song->document_element();
  if (!root.child("date") && date) put_text(root.append_child("date"), date->c_str());
  while (auto old = root.child("myLyrics")) root.remove_child(old);
  auto lyrics = root.append_child("myLyrics");
  lyrics.append_attribute("title") = child_text(root, "songTitle");
  int page_position = 0;
  for (const auto& page : root.child("pages").children("page")) {
    int line_position = 0;
    for (const auto& line : page.children("line")) {
      int word_position = 0;
      for (const auto& word : line.children("w")) {
        if (std::string_view(word.attribute("type").value()) == "edit") {
          // An edit is recorded even when its word is empty, so a word the user cleared is cleared
          // again when the list is laid over a song.
          auto edit = lyrics.append_child("edit");
          edit.append_attribute("page") = page_position;
          edit.append_attribute("line") = line_position;
          edit.append_attribute("w") = word_position;
          if (auto uppercase = word.attribute("uppercase"); *uppercase.value()) {
            edit.append_attribute("u") = uppercase.value();
          }
          put_text(edit, word.text().get());
        }
        // Counts fixed words as well, to agree with `nth_child`. In a line of fixed, edit, fixed,
        // edit the two edits get `w` 1 and 3, not 0 and 1.
        ++word_position;
      }
      ++line_position;
    }
    ++page_position;
  }
  return song;
}

// Decides in three steps: no server lyrics keeps the local song; a local song still equal to
// `reference` takes the server's lyrics whatever the dates say; otherwise the dates decide.
xml_document_ptr xml_processing_class::update_song_writing_save_function(
    xml_document_ptr local, const pugi::xml_document& server, const pugi::xml_document& reference,
    const std::function<void(const std::string&)>& send_lyrics) {
  auto server_root = server.document_element();
  auto server_lyrics = server_root.child("myLyrics");
  // Without lyrics the server has nothing to give, as when it answers "NO_LYRICS".
  if (!server_lyrics) return local;
  auto song = local->document_element();
  pugi::xml_document words_only;
  // A deep copy, so that removing the stamps for the comparison leaves the local song whole.
  words_only.reset(*local);
  auto words_root = words_only.document_element();
  for (const char* stamp : {"myLyrics", "date"}) {
    while (auto old = words_root.child(stamp)) words_root.remove_child(old);
  }
  // Equal means that the user has changed nothing here, so there is no local work to lose.
  if (equal_trees_function(words_only.document_element(), reference.document_element())) {
    lay_server_lyrics_over(song, server_lyrics);
    return local;
  }
  // A server copy without a date cannot be shown to be the later one.
  std::string server_date = child_text(server_root, "datetime");
  // The comparison names the side that needs updating. If that is the server, the local song is
  // the later one.
  bool local_is_later =
      server_date.empty() || hub_services::compare_date_function(child_text(song, "date"), server_date) ==
                                 statics::UPDATE_SIDE_SERVER;
  if (!local_is_later) {
    lay_server_lyrics_over(song, server_lyrics);
  } else if (auto lyrics = song.child("myLyrics")) {
    // Only the list is sent, not the song. A later local song without a list sends nothing.
    send_lyrics(xml_text_function(lyrics));
  }
  return local;
}

xml_document_ptr xml_processing_class::parse_function(std::string_view text) {
  if (text.size() > max_document_bytes) return nullptr;
  auto document = std::make_shared<pugi::xml_document>();
  // A text of blanks alone is kept: a song's part may be nothing but the blanks between two words.
  auto result = document->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                                      pugi::encoding_utf8);
  // Depth is checked before the document is handed out, so callers may recurse over it.
  if (!result || !document->document_element() || deeper_than(*document, max_document_depth) ||
      repeats_an_attribute(*document)) {
    return nullptr;
  }
  return document;
}

// Given a document it prints the whole content, given an element just that element with its
// children; the merge uses the latter to send `myLyrics` alone.
std::string xml_processing_class::xml_text_function(const pugi::xml_node& node) {
  std::ostringstream text;
  node.print(text, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return text.str();
}

// Compares the nodes themselves, then their children pairwise in order, stopping at the first
// difference.
bool xml_processing_class::equal_trees_function(const pugi::xml_node& a, const pugi::xml_node& b) {
  if (!same_kind(a, b) || std::string_view(a.name()) != b.name() ||
      std::string_view(a.value()) != b.value() || !same_attributes(a, b)) {
    return false;
  }
  auto x = a.first_child();
  auto y = b.first_child();
  for (; x && y; x = x.next_sibling(), y = y.next_sibling()) {
    if (!equal_trees_function(x, y)) return false;
  }
  // Both lists must end together, or a tree with extra children at the end would pass as equal.
  return !x && !y;
}

}  // namespace app

/*
 * Answers two scripts that read and store a child's lyrics for one book. Both go through the same
 * sequence: the body must be JSON, the user fields must name an account, the activity must be a
 * book in the catalog and the stamp must be there; the first check to fail decides the status
 * word. Storing also checks the submitted XML and its time, and reading wraps the stored XML in a
 * new document.
 */
#include "tools/school_server/lyrics_scripts.h"

#include <pugixml.hpp>

#include "tools/school_server/request_check.h"
#include "tools/school_server/status_words.h"
#include "tools/school_server/xml_text.h"

namespace school {
namespace {

constexpr std::size_t longest_lyrics = 64 * 1024;
// The 2000th edit is still accepted; the 2001st makes the whole text invalid.
constexpr std::size_t most_edits = 2000;

// YYYY-MM-DD HH:MM:SS, every field zero-padded.
bool is_date_time(const std::string& text) {
  // Each "d" stands for one digit and every other character for itself. This checks the shape
  // only, not whether the month or hour exists.
  static constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

bool is_edit(const pugi::xml_node& edit) {
  return std::string_view(edit.name()) == "edit" && edit.attribute("page") && edit.attribute("line") &&
         edit.attribute("w");
}

// A myLyrics element with a title and nothing but edit elements, each with its three positions.
bool is_my_lyrics(const std::string& text) {
  // The size is tested before parsing, so an oversized text costs no parsing work.
  if (text.size() > longest_lyrics) return false;
  pugi::xml_document document;
  if (!document.load_string(text.c_str())) return false;
  auto root = document.document_element();
  if (std::string_view(root.name()) != "myLyrics" || !root.attribute("title")) return false;
  std::size_t edits = 0;
  for (auto child : root.children()) {
    // Only elements are judged; text or comments between the edits are passed over.
    if (child.type() != pugi::node_element) continue;
    if (!is_edit(child) || ++edits > most_edits) return false;
  }
  return true;
}

// Builds a lyrics element holding the datetime followed by the stored myLyrics element.
std::string lyrics_document(const SavedLyrics& lyrics) {
  pugi::xml_document document;
  auto root = document.append_child("lyrics");
  root.append_child("datetime").text().set(lyrics.datetime.c_str());
  pugi::xml_document my_lyrics;
  // The stored text is parsed again so that it becomes a nested element; set as text, its angle
  // brackets would be escaped.
  my_lyrics.load_string(lyrics.my_lyrics.c_str());
  root.append_copy(my_lyrics.document_element());
  return XmlText::of(document);
}

}  // namespace

// The handlers capture this object, so it has to outlive their use by the table.
void LyricsScripts::add_to(ScriptTable& table) {
  table.add("primary_getLyrics.php", ScriptForm::json_post,
            [this](const ScriptRequest& r) { return get_lyrics(r); });
  table.add("primary_setLyrics.php", ScriptForm::json_post,
            [this](const ScriptRequest& r) { return set_lyrics(r); });
}

std::optional<std::string> LyricsScripts::activity(const ScriptRequest& request) const {
  auto id = request.whole_number("activity_id");
  if (!id) return std::nullopt;
  // Book ids are kept as text, so the number is turned back into decimal text, which also serves
  // as the key into the store.
  auto book_id = std::to_string(*id);
  for (const auto& category : store_.catalog().categories) {
    for (const auto& book : category.books) {
      if (book.id == book_id) return book_id;
    }
  }
  return std::nullopt;
}

std::string LyricsScripts::get_lyrics(const ScriptRequest& request) const {
  if (!request.json()) return status_words::invalid_data;
  auto user = RequestCheck::signed_in(request, store_);
  // Past this line the variant holds an Account, so the std::get below cannot throw.
  if (auto* refusal = std::get_if<std::string>(&user)) return *refusal;
  auto book_id = activity(request);
  // The false means that versionnumber is not required of the lyrics scripts.
  if (!book_id || !RequestCheck::is_stamped(request, false)) return status_words::invalid_data;
  auto lyrics = store_.lyrics(std::get<Account>(user).user_id, *book_id);
  return lyrics ? lyrics_document(*lyrics) : status_words::no_lyrics;
}

std::string LyricsScripts::set_lyrics(const ScriptRequest& request) const {
  if (!request.json()) return status_words::invalid_data;
  auto user = RequestCheck::signed_in(request, store_);
  if (auto* refusal = std::get_if<std::string>(&user)) return *refusal;
  auto book_id = activity(request);
  auto data = request.field("activity_data");
  auto datetime = request.field("datetime");
  // The presence tests stand before the content checks, which dereference data and datetime.
  if (!book_id || !data || !datetime || !is_my_lyrics(*data) || !is_date_time(*datetime) ||
      !RequestCheck::is_stamped(request, false)) {
    return status_words::invalid_data;
  }
  // The XML is stored as it was received, not as reparsed, with the datetime first.
  store_.set_lyrics(std::get<Account>(user).user_id, *book_id, {*datetime, *data});
  return status_words::ok;
}

}  // namespace school

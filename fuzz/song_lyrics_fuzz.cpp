// Any texts as a book's song document, the copy saved in the book folder and the server's lyrics reply
// (split at NUL bytes), merged as the song-writing screen merges them: the song it saves, and the lyrics it
// sends to the server, read back as the same trees.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/misc_package/xml_processing_class.h"

namespace {

using app::xml_processing_class;

const std::string reference_date = "0000-00-00 00:00:00";

bool is_text(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata;
}

// The tree as it reads back from its text: adjacent texts (left where an element between them was removed)
// read as one, an empty text as none, and a text of blanks only where it is its element's only child.
void as_read_back(pugi::xml_node node) {
  for (auto child = node.first_child(); child;) {
    auto next = child.next_sibling();
    if (is_text(child) && is_text(child.previous_sibling())) {
      auto joined = std::string(child.previous_sibling().value()) + child.value();
      child.previous_sibling().set_value(joined.c_str());
      node.remove_child(child);
    } else {
      as_read_back(child);
    }
    child = next;
  }
  const bool single = node.first_child() == node.last_child();
  for (auto child = node.first_child(); child;) {
    auto next = child.next_sibling();
    const std::string_view text = child.value();
    if (is_text(child) && (text.empty() || (!single && text.find_first_not_of(" \t\r\n") == text.npos))) {
      node.remove_child(child);
    }
    child = next;
  }
}

// Written as the files hold it, the node reads back as the same tree.
void check_reads_back(const pugi::xml_node& node) {
  auto again = xml_processing_class::parse_function(xml_processing_class::xml_text_function(node));
  if (!again) __builtin_trap();
  pugi::xml_document expected;
  expected.append_copy(node);
  as_read_back(expected);
  if (!xml_processing_class::equal_trees_function(expected.document_element(), again->document_element())) {
    __builtin_trap();
  }
}

// The song without its lyrics and date, as the merge compares it.
pugi::xml_document unmarked_copy(const pugi::xml_document& song) {
  pugi::xml_document copy;
  copy.reset(song);
  for (const char* stamp : {"myLyrics", "date"}) {
    while (auto old = copy.document_element().child(stamp)) copy.document_element().remove_child(old);
  }
  return copy;
}

// The text up to the next NUL byte, or to the end; `input` keeps what follows.
std::string_view next_part(std::string_view& input) {
  const auto split = input.find('\0');
  const auto part = input.substr(0, split);
  input = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto book_song = xml_processing_class::parse_function(next_part(input));
  if (!book_song) return 0;
  auto saved = xml_processing_class::parse_function(next_part(input));
  auto server = xml_processing_class::parse_function(next_part(input));

  auto reference = xml_processing_class::craft_song_writing_save_function(book_song, reference_date);
  check_reads_back(reference->document_element());
  if (!saved) {
    saved = std::make_shared<pugi::xml_document>();
    saved->reset(*reference);
  }
  if (!server) return 0;
  auto merged = xml_processing_class::update_song_writing_save_function(
      saved, *server, unmarked_copy(*reference), [](const std::string& lyrics) {
        if (!xml_processing_class::parse_function(lyrics)) __builtin_trap();
      });
  check_reads_back(merged->document_element());
  return 0;
}

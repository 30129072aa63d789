#pragma once
// One book of the demo school as we wrote it: its place on the shelf, its pages, its key words (each with a
// meaning and a simple picture), whether its pack carries a read-aloud track for the audio player, a
// song-writing document and conversation documents.

#include <string>
#include <vector>

namespace content {

struct DemoWord {
  std::string text;     // lower-case letters only: it names the word's files
  std::string meaning;  // "@" marks a line break
  std::string shape;    // "circle", "square" or "triangle"
  std::string color;    // "#rrggbb"
};

struct DemoBook {
  std::string id;
  int level = 0;
  int unit = 1;
  std::string file;  // the pack's zip name; the book folder is this without ".zip"
  std::string title;
  std::vector<std::string> pages;
  std::vector<DemoWord> words;
  bool audio = false;
  bool song_writing = false;  // the pack carries a song-writing document
  int conversations = 0;      // how many conversation documents the pack carries

  std::string folder() const { return file.substr(0, file.size() - 4); }
  std::string unit_key() const { return std::to_string(level) + "_" + std::to_string(unit); }
};

}  // namespace content

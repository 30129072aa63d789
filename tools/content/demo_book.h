#pragma once
// One book of the demo school as we wrote it: its place on the shelf, its pages, its key words (each with a
// meaning and, for most, a simple picture), the audio player's tracks its pack carries, its extra sounds
// and the instruction animations of its pages, whether it has a song-writing document and conversation
// documents, and the form of its theme song.

#include <string>
#include <vector>

namespace content {

struct DemoWord {
  std::string text;     // as the dictionary card shows it; may end in a note such as "(past of go)"
  std::string file;     // names the word's sound and picture: lower-case letters, digits and "_"
  std::string said;     // the first word of the text: what its sound says and what the pages are searched for
  std::string meaning;  // "@" marks a line break
  std::string shape;    // "circle", "square" or "triangle"; empty: the word has no picture
  std::string color;    // "#rrggbb": its button, and its picture
  bool empty_picture = false;  // without a picture, the reader data says picture="" instead of nothing

  bool has_picture() const { return !shape.empty(); }
};

// A sound the child plays from a page's listen button.
struct ExtraSound {
  int page = 1;  // counted from 1: the book clip's frame page + 1
  std::string text;
};

// A word of the song that the child may replace, and the helping words offered for it.
struct SongEdit {
  std::string word;               // as the recognizer knows it: lower case
  std::vector<std::string> help;  // a help word may hold a comma
};

// A page's instruction animation and the button that plays it.
struct Instruction {
  int page = 1;                  // counted from 1, as for ExtraSound
  bool inner_animation = false;  // the animation is the child "animatedMC" of "clip_instruction"
};

struct DemoBook {
  std::string id;
  int level = 0;
  int unit = 1;
  std::string file;  // the pack's zip name; the book folder is this without ".zip"
  std::string title;
  std::vector<std::string> pages;
  std::vector<DemoWord> words;
  std::vector<std::string>
      tracks;  // the kinds of the audio player's tracks: "Read", "Song", "Music", "Listen"
  std::vector<ExtraSound> extra_sounds;  // k-th: listen button k and built-in sound k of the book
  std::vector<Instruction> instructions;
  bool song_writing = false;  // the pack carries a song-writing document
  std::vector<std::string> conversations;  // the titles of the pack's conversation documents, in order
  std::vector<SongEdit> song_edits;  // its editable words, each with its helping-word list
  // The theme song's form: "" one clip over the library's background; "two_clips" the two-clip form;
  // "two_videos" two one-clip files; "own_background" a background class of its own animation file;
  // "no_background" a background that no class has.
  std::string theme_song;
  int song_unmarked_page = 0;        // a song page (from 1) whose lines have no timed markers; 0 for none

  std::string folder() const { return file.substr(0, file.size() - 4); }
  std::string unit_key() const { return std::to_string(level) + "_" + std::to_string(unit); }
};

}  // namespace content

/*
 * Holds the fixed table of fill-the-blank kinds and finds a row by its type key; rows are built on
 * the first lookup.
 */
#include "app/play_package/primary/worksheet_package/fill_blank_kind.h"

#include "app/misc_package/statics.h"

namespace app {
namespace {

using layout = fill_blank_sentence::layout;
using rt::LoadKind;

// Each medium names the question's file by a member pointer, so one row serves every question. Two
// media share the prefix "mp3_" but read different files; no row lists both, so the names can't
// clash within a kind.
const fill_blank_kind::medium picture{"pic_", LoadKind::picture, &quiz_question::ques_pic};
const fill_blank_kind::medium answer_recording{"mp3_", LoadKind::sound, &quiz_question::ans_mp3};
const fill_blank_kind::medium question_recording{"mp3_", LoadKind::sound, &quiz_question::ques_mp3};
const fill_blank_kind::medium heard_question{"q_mp3_", LoadKind::sound, &quiz_question::ques_mp3};
const fill_blank_kind::medium heard_answer{"a_mp3_", LoadKind::sound, &quiz_question::answer_mp3};

const std::vector<fill_blank_kind>& kinds() {
  const int upload = statics::ERROR_TYPE_QUIZ_UPLOAD;
  static const std::vector<fill_blank_kind> rows{
      {"mcq2", layout::sentence_alone, {}, "", "", upload, true},
      {"mcq2b",
       layout::sentence_alone,
       {answer_recording},
       "",
       "mp3_",
       statics::ERROR_TYPE_CONNECTION,
       false},
      {"mcq4", layout::picture_above, {picture}, "", "", upload, true},
      {"mcq4b", layout::picture_above, {answer_recording, picture}, "", "mp3_", upload, true},
      {"mcq6", layout::speaker_above, {question_recording}, "mp3_", "", upload, true},
      {"mcq7", layout::speaker_above, {heard_question, heard_answer}, "q_mp3_", "a_mp3_", upload, true},
  };
  return rows;
}

}  // namespace

const fill_blank_kind* fill_blank_kind::of_function(const std::string& type_key) {
  // The rows are static and never change, so the returned pointer stays valid; an unlisted key
  // gives null.
  for (const auto& row : kinds()) {
    if (row.type_key == type_key) return &row;
  }
  return nullptr;
}

}  // namespace app

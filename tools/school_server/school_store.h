#pragma once
// The school's data while the server runs: the fixed catalogue, the accounts, and what pupils send (scores,
// pop scores, lyrics, sign-ups, speech scores). Thread-safe: the HTTP workers call it at the same time, and
// every read hands out a copy.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/school_server/school_records.h"

namespace school {

class SchoolStore {
 public:
  explicit SchoolStore(SchoolData data);

  // Never changes while the server runs, so it is read without the lock.
  const SchoolCatalog& catalog() const { return catalog_; }

  std::optional<Account> account(std::string_view user_id) const;
  std::optional<Account> account_by_student_id(std::string_view student_id) const;
  // False as well for an unknown user, so the two cases look alike from outside.
  bool password_matches(std::string_view user_id, std::string_view password) const;

  void set_pop_score(std::string_view user_id, int pop_score);

  void save_score(std::string_view user_id, const std::string& worksheet_id, SavedScore score);
  // The user's scores by worksheet id.
  std::map<std::string, SavedScore> scores_of(std::string_view user_id) const;

  void set_lyrics(std::string_view user_id, const std::string& activity_id, SavedLyrics lyrics);
  std::optional<SavedLyrics> lyrics(std::string_view user_id, const std::string& activity_id) const;

  // False when the e-mail address belongs to an account or an earlier application already.
  bool sign_up(SignUp application);
  std::vector<SignUp> sign_ups() const;

  // The latest score of each word id stands.
  void keep_speech_scores(std::string_view user_id, const std::vector<SpeechScore>& scores);
  // In word id order.
  std::vector<SpeechScore> speech_scores(std::string_view user_id) const;
  // The same for sentence scores, kept apart from the word scores.
  void keep_speech_sentence_scores(std::string_view user_id, const std::vector<SpeechScore>& scores);
  std::vector<SpeechScore> speech_sentence_scores(std::string_view user_id) const;
  // The same, each kept score under its id.
  std::map<long long, SpeechScore> speech_scores_by_id(std::string_view user_id) const;
  std::map<long long, SpeechScore> speech_sentence_scores_by_id(std::string_view user_id) const;

 private:
  Account* find(std::string_view user_id);
  const Account* find(std::string_view user_id) const;
  bool email_is_taken(const std::string& email) const;

  const SchoolCatalog catalog_;
  mutable std::mutex mutex_;
  std::vector<Account> accounts_;
  std::map<std::string, std::map<std::string, SavedScore>, std::less<>> scores_;
  std::map<std::string, std::map<std::string, SavedLyrics>, std::less<>> lyrics_;
  using SpeechScores = std::map<std::string, std::map<long long, SpeechScore>, std::less<>>;
  static void keep(SpeechScores& kept, std::string_view user_id, const std::vector<SpeechScore>& scores);
  static std::vector<SpeechScore> scores_in(const SpeechScores& kept, std::string_view user_id);
  static std::map<long long, SpeechScore> by_id_in(const SpeechScores& kept, std::string_view user_id);

  SpeechScores speech_scores_;
  SpeechScores speech_sentence_scores_;
  std::vector<SignUp> sign_ups_;
};

}  // namespace school

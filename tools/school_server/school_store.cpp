/*
 * Holds the school's changing data in memory and guards it with one mutex. The constructor seeds
 * the score and lyrics maps from the loaded records; after that, pupils' results go into those
 * maps, keyed by user id, and not back into the account records. Public methods take the lock and
 * then call private helpers that take none, because the mutex is not recursive and locking it
 * twice would be an error. Nothing is written to disk, so what pupils send is lost when the store
 * goes.
 */
#include "tools/school_server/school_store.h"

#include <algorithm>
#include <cctype>

#include "tools/school_server/password_hash.h"

namespace school {
namespace {

std::string lower_case(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

SchoolStore::SchoolStore(SchoolData data)
    : catalog_(std::move(data.catalog)), accounts_(std::move(data.accounts)) {
  // No lock is needed while the object is being built. The held scores are copied, so an account
  // handed out later still shows them as loaded, even after save_score has replaced one in
  // scores_.
  for (const auto& account : accounts_) {
    if (!account.held_scores.empty()) scores_[account.user_id] = account.held_scores;
    keep(speech_scores_, account.user_id, account.held_speech_scores);
    keep(speech_sentence_scores_, account.user_id, account.held_speech_sentence_scores);
  }
  // Seeds are filed by book id in the same map that set_lyrics fills by activity id, so lyrics
  // sent under an equal id replace the seed. Of two seeds for the same user and book, the later
  // one stands.
  for (auto& seed : data.lyrics) lyrics_[seed.user_id][seed.book_id] = std::move(seed.lyrics);
}

// The caller must hold the lock, and may use the pointer only while holding it. User ids are
// compared exactly, case included, and the first match wins.
Account* SchoolStore::find(std::string_view user_id) {
  auto found = std::find_if(accounts_.begin(), accounts_.end(),
                            [&](const Account& a) { return a.user_id == user_id; });
  return found == accounts_.end() ? nullptr : &*found;
}

const Account* SchoolStore::find(std::string_view user_id) const {
  // The cast is sound because the other overload changes nothing itself; it lets both share one
  // search.
  return const_cast<SchoolStore*>(this)->find(user_id);
}

std::optional<Account> SchoolStore::account(std::string_view user_id) const {
  std::lock_guard lock(mutex_);
  const Account* found = find(user_id);
  return found ? std::optional<Account>(*found) : std::nullopt;
}

std::optional<Account> SchoolStore::account_by_student_id(std::string_view student_id) const {
  std::lock_guard lock(mutex_);
  for (const auto& account : accounts_) {
    if (account.student_id == student_id) return account;
  }
  return std::nullopt;
}

bool SchoolStore::password_matches(std::string_view user_id, std::string_view password) const {
  std::lock_guard lock(mutex_);
  const Account* found = find(user_id);
  // The hash is checked under the lock because `found` points into accounts_.
  return found && PasswordHash::matches(found->password_hash, password);
}

void SchoolStore::set_pop_score(std::string_view user_id, int pop_score) {
  std::lock_guard lock(mutex_);
  // An unknown user is passed over silently.
  if (Account* found = find(user_id)) found->pop_score = pop_score;
}

void SchoolStore::save_score(std::string_view user_id, const std::string& worksheet_id, SavedScore score) {
  std::lock_guard lock(mutex_);
  // Creates the user's entry if there is none, without checking that such an account exists. An
  // earlier score for the same worksheet is replaced, even by a lower one.
  scores_[std::string(user_id)][worksheet_id] = std::move(score);
}

std::map<std::string, SavedScore> SchoolStore::scores_of(std::string_view user_id) const {
  std::lock_guard lock(mutex_);
  // Uses find, not operator[], which would add an empty entry and is not available on a const map.
  // std::less<> lets the string_view be looked up without building a string.
  auto found = scores_.find(user_id);
  return found == scores_.end() ? std::map<std::string, SavedScore>{} : found->second;
}

void SchoolStore::set_lyrics(std::string_view user_id, const std::string& activity_id, SavedLyrics lyrics) {
  std::lock_guard lock(mutex_);
  lyrics_[std::string(user_id)][activity_id] = std::move(lyrics);
}

std::optional<SavedLyrics> SchoolStore::lyrics(std::string_view user_id,
                                               const std::string& activity_id) const {
  std::lock_guard lock(mutex_);
  auto user = lyrics_.find(user_id);
  if (user == lyrics_.end()) return std::nullopt;
  auto found = user->second.find(activity_id);
  return found == user->second.end() ? std::nullopt : std::optional<SavedLyrics>(found->second);
}

bool SchoolStore::email_is_taken(const std::string& email) const {
  auto wanted = lower_case(email);
  auto same = [&](const std::string& other) { return lower_case(other) == wanted; };
  return std::any_of(accounts_.begin(), accounts_.end(), [&](const Account& a) { return same(a.email); }) ||
         std::any_of(sign_ups_.begin(), sign_ups_.end(), [&](const SignUp& s) { return same(s.email); });
}

bool SchoolStore::sign_up(SignUp application) {
  std::lock_guard lock(mutex_);
  // The check and the insertion share one lock, so two applications with the same address arriving
  // together cannot both get in.
  if (email_is_taken(application.email)) return false;
  sign_ups_.push_back(std::move(application));
  return true;
}

std::vector<SignUp> SchoolStore::sign_ups() const {
  std::lock_guard lock(mutex_);
  return sign_ups_;
}

void SchoolStore::keep_speech_scores(std::string_view user_id, const std::vector<SpeechScore>& scores) {
  // One lock covers the whole batch, so a reader sees all of its scores or none.
  std::lock_guard lock(mutex_);
  keep(speech_scores_, user_id, scores);
}

std::vector<SpeechScore> SchoolStore::speech_scores(std::string_view user_id) const {
  std::lock_guard lock(mutex_);
  return scores_in(speech_scores_, user_id);
}

void SchoolStore::keep_speech_sentence_scores(std::string_view user_id,
                                              const std::vector<SpeechScore>& scores) {
  std::lock_guard lock(mutex_);
  keep(speech_sentence_scores_, user_id, scores);
}

std::vector<SpeechScore> SchoolStore::speech_sentence_scores(std::string_view user_id) const {
  std::lock_guard lock(mutex_);
  return scores_in(speech_sentence_scores_, user_id);
}

std::map<long long, SpeechScore> SchoolStore::speech_scores_by_id(std::string_view user_id) const {
  std::lock_guard lock(mutex_);
  return by_id_in(speech_scores_, user_id);
}

std::map<long long, SpeechScore> SchoolStore::speech_sentence_scores_by_id(std::string_view user_id) const {
  std::lock_guard lock(mutex_);
  return by_id_in(speech_sentence_scores_, user_id);
}

// Merges into what is kept and leaves other ids alone. If the user has 3 and 7 and the batch holds
// 7, 9 and 7 again, the result is 3, 9 and the last 7. An empty batch still creates the user's
// entry.
void SchoolStore::keep(SpeechScores& kept, std::string_view user_id, const std::vector<SpeechScore>& scores) {
  auto& of_user = kept[std::string(user_id)];
  for (const auto& score : scores) of_user[score.id] = score;
}

// The inner map is sorted by id, so the list comes out in ascending order; a user without an entry
// gets an empty list.
std::vector<SpeechScore> SchoolStore::scores_in(const SpeechScores& kept, std::string_view user_id) {
  std::vector<SpeechScore> scores;
  if (auto found = kept.find(user_id); found != kept.end()) {
    for (const auto& [id, score] : found->second) scores.push_back(score);
  }
  return scores;
}

// Returns a copy, which stays valid and unchanged after the caller releases the lock.
std::map<long long, SpeechScore> SchoolStore::by_id_in(const SpeechScores& kept, std::string_view user_id) {
  auto found = kept.find(user_id);
  return found == kept.end() ? std::map<long long, SpeechScore>{} : found->second;
}

}  // namespace school

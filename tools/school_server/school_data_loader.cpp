/*
 * Reads school.json and accounts.json into one SchoolData, or reports the first fault found. All
 * readers share one error text by reference: once it is set, they hand out fallback values and the
 * loops stop, so a run of fields can be read without testing each one. The catalog is read before
 * the accounts, because borrowed books and lyrics are checked against it. Whatever was gathered
 * before a fault is thrown away by load.
 */
#include "tools/school_server/school_data_loader.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "tools/school_server/bounded_json.h"
#include "tools/school_server/contained_path.h"
#include "tools/school_server/password_hash.h"
#include "tools/school_server/score_text.h"

namespace school {
namespace {

using nlohmann::json;

constexpr std::uintmax_t largest_data_file = 4 * 1024 * 1024;

// Reads the members of one JSON object, remembering the first fault with where it was found.
class ObjectReader {
 public:
  // Keeps references to the object and the error text, so both must outlive the reader.
  ObjectReader(const json& object, std::string where, std::string& error)
      : object_(object), where_(std::move(where)), error_(error) {
    if (!object_.is_object()) fail("is not an object");
  }

  // Passing a fallback is what makes a member optional; without one, its absence is a fault.
  std::string text(const char* name, std::optional<std::string> fallback = std::nullopt) {
    const json* value = member(name, fallback.has_value());
    if (!value) return fallback.value_or("");
    // The comma runs fail and then returns the empty text.
    if (!value->is_string()) return fail(std::string(name) + " is not a text"), "";
    return value->get<std::string>();
  }

  // A text that must be there and must not be empty. The error is tested first so that the ""
  // returned after a fault is not taken for an empty id.
  std::string id(const char* name) {
    auto value = text(name);
    if (error_.empty() && value.empty()) fail(std::string(name) + " is empty");
    return value;
  }

  // Both bounds are allowed values. The fallback is returned as it is, without a range check.
  int whole_number(const char* name, int low, int high, std::optional<int> fallback = std::nullopt) {
    const json* value = member(name, fallback.has_value());
    if (!value) return fallback.value_or(0);
    // A number written with a fraction, such as 3.0, is refused, since JSON parsing makes it a
    // floating-point value.
    if (!value->is_number_integer() || value->get<long long>() < low || value->get<long long>() > high) {
      fail(std::string(name) + " is not a whole number from " + std::to_string(low) + " to " +
           std::to_string(high));
      return low;
    }
    return value->get<int>();
  }

  bool truth(const char* name, bool fallback) {
    const json* value = member(name, true);
    if (!value) return fallback;
    if (!value->is_boolean()) return fail(std::string(name) + " is not true or false"), fallback;
    return value->get<bool>();
  }

  // A missing list counts as empty. The static value gives the returned reference something
  // lasting to point at, also after a fault.
  const json& list(const char* name) {
    static const json empty = json::array();
    const json* value = member(name, true);
    if (!value) return empty;
    if (!value->is_array()) return fail(std::string(name) + " is not a list"), empty;
    return *value;
  }

  // The object itself is required. Its type is not tested here; the ObjectReader built on the
  // result does that.
  const json& object(const char* name) {
    static const json none = json::object();
    const json* value = member(name, false);
    return value ? *value : none;
  }

  std::string where(const char* name) const { return where_ + "." + name; }
  bool ok() const { return error_.empty(); }
  // Only the first fault is kept, with its place: "school.json categories[2].books[0]: has no
  // title".
  void fail(const std::string& what) {
    if (error_.empty()) error_ = where_ + ": " + what;
  }

 private:
  // Returns null once any fault is known, which is what silences every later read.
  const json* member(const char* name, bool optional) {
    if (!error_.empty() || !object_.is_object()) return nullptr;
    auto found = object_.find(name);
    // An explicit null is treated like an absent member.
    if (found == object_.end() || found->is_null()) {
      if (!optional) fail(std::string("has no ") + name);
      return nullptr;
    }
    return &*found;
  }

  const json& object_;
  std::string where_;
  std::string& error_;
};

std::optional<std::string> read_small_file(const std::filesystem::path& path) {
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  // A file of exactly 4 MiB still passes. Testing the size first avoids pulling a huge file into
  // memory.
  if (error || size > largest_data_file) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The name is one of two constants given by load, so it does not go through ContainedPath.
std::optional<json> read_json_file(const std::filesystem::path& folder, const char* name,
                                   std::string& error) {
  auto text = read_small_file(folder / name);
  if (!text) return error = std::string(name) + ": missing or too large", std::nullopt;
  auto document = BoundedJson::parse(*text);
  if (!document) return error = std::string(name) + ": not well-formed JSON", std::nullopt;
  return document;
}

bool is_shelf(const std::string& shelf) {
  return shelf == "lowerP" || shelf == "upperP";
}

// At most 18 digits, so the value always fits a 64-bit integer when it is converted later.
bool is_decimal(const std::string& text) {
  return !text.empty() && text.size() < 19 && text.find_first_not_of("0123456789") == std::string::npos;
}

// A score an account holds from the start: "right/items", a percent (a whole number from -1 to 100, with an
// optional fraction), or "Attempted", "" or " " for a worksheet started and not scored.
std::optional<SavedScore> held_score_of(const std::string& text) {
  // The false marks a score that is held but not scored; its text is kept exactly, since "" and "
  // " are different values.
  if (text == "Attempted" || text.empty() || text == " ") return SavedScore{text, 0, false};
  // Tried before the percent, so "right/items" texts are settled here and get their percent from
  // the fraction.
  if (auto fraction = ScoreText::read(text)) return SavedScore{text, fraction->percent()};
  const std::size_t digits_at = text.starts_with('-') ? 1 : 0;
  const std::size_t point = text.find('.');
  // For "87.5" the whole is "87" and the part "5"; for "-1" the sign is skipped and the whole is
  // "1".
  const std::string whole = text.substr(digits_at, point == std::string::npos ? std::string::npos : point - digits_at);
  // Without a point, "1" is a filler that passes the digit test below. "87." leaves an empty part
  // and is refused.
  const std::string part = point == std::string::npos ? "1" : text.substr(point + 1);
  // The limit of three digits also keeps std::stoi within range.
  if (!is_decimal(whole) || whole.size() > 3 || !is_decimal(part)) return std::nullopt;
  const int percent = (digits_at ? -1 : 1) * std::stoi(whole);
  if (percent < -1 || percent > 100) return std::nullopt;
  // The text keeps its fraction while the number drops it: "87.5" is held with percent 87.
  return SavedScore{text, percent};
}

// Reads school.json from the top down. The id sets fill up along the way, so one reader serves one
// document.
class CatalogReader {
 public:
  CatalogReader(const std::filesystem::path& folder, std::string& error) : folder_(folder), error_(error) {}

  SchoolCatalog read(const json& document) {
    SchoolCatalog catalog;
    ObjectReader root(document, "school.json", error_);
    catalog.school = read_school(root.object("school"));
    catalog.app = read_app(root.object("app"));
    // After a fault the list comes back empty and ok() is false, so the loop ends either way.
    for (std::size_t i = 0; i < root.list("categories").size() && ok(); ++i) {
      catalog.categories.push_back(
          read_category(root.list("categories")[i], "categories[" + std::to_string(i) + "]"));
    }
    // Must run before the worksheets, which are checked against the category ids gathered here.
    for (std::size_t i = 0; i < root.list("worksheet_categories").size() && ok(); ++i) {
      ObjectReader entry(root.list("worksheet_categories")[i],
                         "worksheet_categories[" + std::to_string(i) + "]", error_);
      catalog.worksheet_categories.push_back({entry.id("id"), entry.text("name")});
      unique(worksheet_category_ids_, catalog.worksheet_categories.back().id, entry);
    }
    for (std::size_t i = 0; i < root.list("worksheets").size() && ok(); ++i) {
      catalog.worksheets.push_back(
          read_worksheet(root.list("worksheets")[i], "worksheets[" + std::to_string(i) + "]"));
    }
    return catalog;
  }

  const std::set<std::string>& book_ids() const { return book_ids_; }

 private:
  bool ok() const { return error_.empty(); }

  // Does nothing after a fault, so the empty id of a failed read is not recorded as seen.
  void unique(std::set<std::string>& seen, const std::string& id, ObjectReader& reader) {
    if (reader.ok() && !seen.insert(id).second) reader.fail("id " + id + " is used twice");
  }

  School read_school(const json& object) {
    ObjectReader reader(object, "school.json school", error_);
    // Braces evaluate their members from left to right, so the fault reported is the first in this
    // order.
    School school{reader.id("id"), reader.text("name"), reader.id("code"), reader.text("logo", ""), {}};
    // An empty logo means there is none and has to skip the check, as resolve refuses empty text.
    if (!school.logo_file.empty() && !ContainedPath::resolve(folder_ / "files", school.logo_file)) {
      reader.fail("logo is not a file below files/");
    }
    std::set<std::string> class_ids;
    for (std::size_t i = 0; i < reader.list("classes").size() && ok(); ++i) {
      // The place is built up step by step, giving "school.json school.classes[1]" for the second
      // class.
      ObjectReader entry(reader.list("classes")[i], reader.where("classes") + "[" + std::to_string(i) + "]",
                         error_);
      school.classes.push_back({entry.id("id"), entry.text("name")});
      unique(class_ids, school.classes.back().id, entry);
    }
    return school;
  }

  AppRelease read_app(const json& object) {
    ObjectReader reader(object, "school.json app", error_);
    AppRelease app;
    app.latest_version = reader.text("latest_version");
    app.force_update = reader.truth("force_update", false);
    app.update_page = reader.text("update_page", "");
    app.how_many = reader.whole_number("how_many", 0, 1000);
    app.max_books = reader.whole_number("max_books", 0, 1000);
    app.menu_version = reader.text("menu_version", "1");
    app.menu_file = reader.text("menu_file", "");
    return app;
  }

  Category read_category(const json& object, const std::string& where) {
    ObjectReader reader(object, "school.json " + where, error_);
    Category category{reader.id("id"), reader.text("shelf"), reader.text("title"), {}};
    // The test for ok keeps the empty shelf of a failed read from being judged.
    if (reader.ok() && !is_shelf(category.shelf)) reader.fail("shelf is neither lowerP nor upperP");
    for (std::size_t i = 0; i < reader.list("books").size() && ok(); ++i) {
      ObjectReader entry(reader.list("books")[i], reader.where("books") + "[" + std::to_string(i) + "]",
                         error_);
      Book book;
      book.id = entry.id("id");
      book.version = entry.text("version");
      book.title = entry.text("title");
      book.file_name = entry.id("file");
      book.level = entry.whole_number("level", 0, 6);
      book.unit = entry.whole_number("unit", 1, 10);
      book.menu_frame = entry.whole_number("menu_frame", 1, 1000);
      if (entry.ok() && !is_decimal(book.id)) entry.fail("id is not a decimal number");
      // is_plain_relative allows inner slashes, so they are ruled out separately: "a/b.zip" is
      // refused, "b.zip" accepted.
      bool plain_name =
          ContainedPath::is_plain_relative(book.file_name) && book.file_name.find('/') == std::string::npos;
      if (entry.ok() && !plain_name) {
        entry.fail("file is not a plain file name");
      }
      book_ids_.insert(book.id);
      category.books.push_back(std::move(book));
    }
    return category;
  }

  Worksheet read_worksheet(const json& object, const std::string& where) {
    ObjectReader reader(object, "school.json " + where, error_);
    Worksheet sheet;
    sheet.id = reader.id("id");
    sheet.name = reader.text("name");
    sheet.type = reader.id("type");
    sheet.school_id = reader.text("school_id", "0");
    sheet.category_id = reader.id("category_id");
    sheet.level = reader.whole_number("level", 0, 6);
    sheet.unit = reader.whole_number("unit", 1, 10);
    sheet.speech_sentence = reader.truth("speech_sentence", false);
    // Only the quiz's path is read here; the file is opened last, once every other member has
    // proved valid.
    auto quiz = reader.id("quiz");
    if (reader.ok() && !is_decimal(sheet.id)) reader.fail("id is not a decimal number");
    unique(worksheet_ids_, sheet.id, reader);
    if (reader.ok() && !worksheet_category_ids_.contains(sheet.category_id)) {
      reader.fail("category_id names no worksheet category");
    }
    if (reader.ok()) sheet.quiz_document = read_quiz(quiz, reader);
    return sheet;
  }

  // Resolved against the data folder itself, unlike the logo, which is resolved below files/.
  std::string read_quiz(const std::string& relative, ObjectReader& reader) {
    auto path = ContainedPath::resolve(folder_, relative);
    auto text = path ? read_small_file(*path) : std::nullopt;
    if (!text) return reader.fail("quiz " + relative + " is missing or outside the folder"), "";
    pugi::xml_document document;
    // The parsed document serves only as a check; the quiz is kept as its original text.
    if (!document.load_string(text->c_str())) reader.fail("quiz " + relative + " is not well-formed XML");
    return *text;
  }

  std::filesystem::path folder_;
  std::string& error_;
  std::set<std::string> book_ids_;
  std::set<std::string> worksheet_ids_;
  std::set<std::string> worksheet_category_ids_;
};

// Reads accounts.json against a finished catalog, which it holds by reference. Lyrics are gathered
// aside in one list for all accounts and handed over by moving, so they can be taken once, after
// read.
class AccountsReader {
 public:
  AccountsReader(const SchoolCatalog& catalog, std::string& error) : catalog_(catalog), error_(error) {}

  std::vector<Account> read(const json& document) {
    std::vector<Account> accounts;
    ObjectReader root(document, "accounts.json", error_);
    const json& list = root.list("accounts");
    for (std::size_t i = 0; i < list.size() && error_.empty(); ++i) {
      accounts.push_back(read_account(list[i], "accounts[" + std::to_string(i) + "]"));
    }
    return accounts;
  }

  // The accounts' `lyrics`, once they are read.
  std::vector<SeededLyrics> lyrics() { return std::move(lyrics_); }

 private:
  Account read_account(const json& object, const std::string& where) {
    ObjectReader reader(object, "accounts.json " + where, error_);
    Account account;
    account.user_id = reader.id("user_id");
    account.password_hash = read_password(reader);
    account.student_id = reader.id("student_id");
    account.name = reader.text("name");
    account.user_type = reader.text("user_type");
    account.student_teacher = reader.text("student_teacher");
    account.level = reader.whole_number("level", 0, 6);
    account.country = reader.text("country", "0");
    account.email = reader.text("email", "");
    account.pop_score = reader.whole_number("pop_score", -1000000, 1000000, 0);
    if (reader.ok() && !is_decimal(account.student_id)) reader.fail("student_id is not a decimal number");
    // Account and student ids are each unique over the whole file, so their sets belong to the
    // reader rather than to one account.
    if (reader.ok() && !user_ids_.insert(account.user_id).second) reader.fail("user_id is used twice");
    if (reader.ok() && !student_ids_.insert(account.student_id).second)
      reader.fail("student_id is used twice");
    const json& borrowed = reader.list("borrowed");
    for (std::size_t i = 0; i < borrowed.size() && reader.ok(); ++i) {
      ObjectReader entry(borrowed[i], reader.where("borrowed") + "[" + std::to_string(i) + "]", error_);
      BorrowRecord record{entry.id("book_id"), entry.text("read_all", "0"), entry.text("returned", "0"), {}};
      // The file name is not read from the account but looked up, which also proves that the book
      // exists.
      if (entry.ok()) record.file_name = file_of(record.book_id, entry);
      account.borrow_history.push_back(std::move(record));
    }
    const json& scores = reader.list("scores");
    for (std::size_t i = 0; i < scores.size() && reader.ok(); ++i) {
      ObjectReader entry(scores[i], reader.where("scores") + "[" + std::to_string(i) + "]", error_);
      auto worksheet_id = entry.id("worksheet_id");
      auto score = entry.text("score");
      auto held = held_score_of(score);
      if (entry.ok() && !held) entry.fail("score is not right/items, a percent, \"Attempted\" or empty");
      // Reaching this with ok true means held has a value, since a missing one was made a fault
      // just above. A later entry for the same worksheet replaces the earlier one.
      if (entry.ok()) account.held_scores[worksheet_id] = *held;
    }
    const json& speech = reader.list("speech_scores");
    for (std::size_t i = 0; i < speech.size() && reader.ok(); ++i) {
      ObjectReader entry(speech[i], reader.where("speech_scores") + "[" + std::to_string(i) + "]", error_);
      const auto id = entry.id("id");
      const bool sentence = entry.truth("sentence", false);
      using int_limits = std::numeric_limits<int>;
      // A sentence's score may be any int, other scores run from 0 to 4. The leading 0 holds the
      // id's place until the id has been checked.
      SpeechScore held{
          0, entry.whole_number("score", sentence ? int_limits::min() : 0, sentence ? int_limits::max() : 4),
          "", entry.whole_number("percent", 0, 100, 0)};
      if (entry.ok() && !is_decimal(id)) entry.fail("id is not a decimal number");
      // Leaves before the conversion below, since std::stoll throws on a text that holds no
      // number.
      if (!entry.ok()) break;
      held.id = std::stoll(id);
      (sentence ? account.held_speech_sentence_scores : account.held_speech_scores).push_back(held);
    }
    const json& lyrics = reader.list("lyrics");
    for (std::size_t i = 0; i < lyrics.size() && reader.ok(); ++i) {
      ObjectReader entry(lyrics[i], reader.where("lyrics") + "[" + std::to_string(i) + "]", error_);
      SeededLyrics seed{
          account.user_id, entry.id("book_id"), {entry.text("datetime"), entry.text("myLyrics")}};
      // Called only for its check that the book exists; the file name is not needed.
      if (entry.ok()) file_of(seed.book_id, entry);
      if (entry.ok()) lyrics_.push_back(std::move(seed));
    }
    return account;
  }

  // Takes a ready hash when there is one and then ignores a plain password; otherwise the password
  // is required and hashed here, so the account keeps only the hash.
  std::string read_password(ObjectReader& reader) {
    auto hash = reader.text("password_hash", "");
    if (!hash.empty()) {
      if (!PasswordHash::is_well_formed(hash))
        reader.fail("password_hash is not of the form sha256:salt:digest");
      return hash;
    }
    auto password = reader.text("password");
    // Hashing is skipped after a fault, so the "" standing for a missing password is never turned
    // into a working hash.
    hash = reader.ok() ? PasswordHash::make(password) : "";
    if (reader.ok() && hash.empty()) reader.fail("password could not be hashed");
    return hash;
  }

  // Returns the first match in catalog order. Book ids are not checked for repeats, so with the
  // same id in two categories the earlier entry supplies the name.
  std::string file_of(const std::string& book_id, ObjectReader& entry) {
    for (const auto& category : catalog_.categories) {
      for (const auto& book : category.books) {
        if (book.id == book_id) return book.file_name;
      }
    }
    entry.fail("book_id names no book");
    return {};
  }

  const SchoolCatalog& catalog_;
  std::string& error_;
  std::vector<SeededLyrics> lyrics_;
  std::set<std::string> user_ids_;
  std::set<std::string> student_ids_;
};

}  // namespace

// Both files are read and parsed before either is interpreted, so a missing accounts.json is
// reported ahead of a fault inside school.json.
SchoolDataLoader::Outcome SchoolDataLoader::load(const std::filesystem::path& folder) {
  std::string error;
  auto school_json = read_json_file(folder, "school.json", error);
  if (!school_json) return {std::nullopt, error};
  auto accounts_json = read_json_file(folder, "accounts.json", error);
  if (!accounts_json) return {std::nullopt, error};
  SchoolData data;
  // The catalog must be in its final place before the accounts reader takes a reference to it.
  data.catalog = CatalogReader(folder, error).read(*school_json);
  // Skipped after a catalog fault, as books missing from a half-read catalog would make no sense
  // to check against.
  if (error.empty()) {
    AccountsReader accounts(data.catalog, error);
    data.accounts = accounts.read(*accounts_json);
    data.lyrics = accounts.lyrics();
  }
  // The error text alone tells success from failure; the readers return partly filled values after
  // a fault.
  if (!error.empty()) return {std::nullopt, error};
  return {std::move(data), {}};
}

}  // namespace school

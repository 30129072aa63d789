#pragma once
// The plain records of one school as the data folder describes it. The catalogue never changes while the
// server runs; accounts and what pupils send are kept by SchoolStore.

#include <map>
#include <string>
#include <vector>

namespace school {

struct Book {
  std::string id;
  std::string version;
  std::string title;
  std::string file_name;  // the book pack's zip, served from files/books/
  int level = 0;          // 0 is the Starter level
  int unit = 1;
  int menu_frame = 1;  // frame of the book's icon and backgrounds in the level art
};

struct Category {
  std::string id;
  std::string shelf;  // "lowerP" or "upperP"
  std::string title;
  std::vector<Book> books;
};

struct SchoolClass {
  std::string id;
  std::string name;
};

struct School {
  std::string id;
  std::string name;
  std::string code;       // what a pupil types to sign up
  std::string logo_file;  // below files/, or empty for none
  std::vector<SchoolClass> classes;
};

struct AppRelease {
  std::string latest_version;
  bool force_update = false;
  std::string update_page;  // below files/
  int how_many = 0;         // pop-game allowance
  int max_books = 0;
  std::string menu_version;
  std::string menu_file;  // below files/menu/
};

struct WorksheetCategory {
  std::string id;
  std::string name;
};

struct Worksheet {
  std::string id;
  std::string name;
  std::string type;       // the worksheet type key, such as "mcq1"
  std::string school_id;  // "0" for the standard set
  std::string category_id;
  int level = 0;
  int unit = 1;
  bool speech_sentence = false;
  std::string quiz_document;  // the XML text of the quiz, checked well-formed on load
};

struct SchoolCatalog {
  School school;
  AppRelease app;
  std::vector<Category> categories;
  std::vector<WorksheetCategory> worksheet_categories;
  std::vector<Worksheet> worksheets;
};

struct BorrowRecord {
  std::string book_id;
  std::string read_all;
  std::string returned;   // "0" while the account holds the book
  std::string file_name;  // the borrowed book's pack
};

// A worksheet score: what pupils send, kept while the server runs, or held from the data folder.
struct SavedScore {
  std::string score;  // "right/items" as sent; held scores may also be a percent or "Attempted"
  int percent = 0;    // worked out here from the score text, not taken from the client
  bool scored = true;  // false for a worksheet started and not scored
};

struct SpeechScore {
  long long id = 0;
  long long score = 0;
  std::string datetime;
  int percent = 0;  // of a sentence's words said right; 0 for words
};

struct Account {
  std::string user_id;        // what the user signs in with
  std::string password_hash;  // PasswordHash form, never the password
  std::string student_id;     // the server's number for the user
  std::string name;
  std::string user_type;
  std::string student_teacher;
  int level = 0;  // 0 is the Starter level
  std::string country;
  std::string email;
  int pop_score = 0;
  std::vector<BorrowRecord> borrow_history;
  std::map<std::string, SavedScore> held_scores;  // by worksheet id, as the data folder gives them
  std::vector<SpeechScore> held_speech_scores;           // of words, as the data folder gives them
  std::vector<SpeechScore> held_speech_sentence_scores;  // of sentences
};

struct SavedLyrics {
  std::string datetime;   // YYYY-MM-DD HH:MM:SS
  std::string my_lyrics;  // the myLyrics element as XML text, checked on arrival
};

// Lyrics that the server holds from the start.
struct SeededLyrics {
  std::string user_id;
  std::string book_id;
  SavedLyrics lyrics;
};

struct SchoolData {
  SchoolCatalog catalog;
  std::vector<Account> accounts;
  std::vector<SeededLyrics> lyrics;
};


struct SignUp {
  std::string school_id;
  std::string class_id;
  std::string name;
  std::string email;
};

}  // namespace school

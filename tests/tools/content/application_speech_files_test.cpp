/*
 * Writes the speech files for the demo books into a temporary folder, then reads them back. The
 * demo book list and the installed dictionary are the input. The first test follows the result
 * through the word dictionary, the unit list and the model files, and the second gives the writer
 * a word it has no pronunciation for.
 */
#include "tools/content/application_speech_files.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "runtime/fs/storage.h"
#include "tools/content/demo_book_list.h"
#include "tools/content/temporary_folder.h"

namespace content {
namespace {

TEST(ApplicationSpeechFiles, ShipTheWordDictionaryAnEmptyUnitListAndTheAcousticModel) {
  auto books = DemoBookList::read_file(DemoBookList::default_file()).books;
  ASSERT_FALSE(books.empty());
  auto dictionary = CmuDictionary::load(CmuDictionary::installed_file());
  TemporaryFolder folder("application_speech_files_test_");
  ASSERT_EQ(ApplicationSpeechFiles::write(books, dictionary, folder.path()), "");

  // The newline put in front lets the first entry match the same "\n" + word + " " search as the
  // later ones. The search finds "hen" only as a whole entry, never inside "then". An unreadable
  // file leaves just the newline, so the words are reported as absent.
  auto main_dictionary = "\n" + rt::fs::read_text(folder.path() / "SR" / "main.dict").value_or("");
  for (const auto& book : books) {
    for (const auto& word : book.words) {
      EXPECT_NE(main_dictionary.find("\n" + word.text + " "), std::string::npos) << word.text;
    }
  }

  pugi::xml_document list;
  ASSERT_TRUE(list.load_file((folder.path() / "SR" / "app1" / "SRList.xml").c_str()));
  EXPECT_STREQ(list.document_element().name(), "list");
  EXPECT_FALSE(list.document_element().first_child());

  for (const auto& file : ApplicationSpeechFiles::acoustic_model_files()) {
    EXPECT_EQ(rt::fs::file_size(folder.path() / "SR" / "AMFiles" / file),
              rt::fs::file_size(ApplicationSpeechFiles::installed_acoustic_model() / file))
        << file;
  }
}

TEST(ApplicationSpeechFiles, AWordTheDictionaryLacksIsAnError) {
  DemoBook book;
  // The word must be one that the installed dictionary lacks, since the test looks for it by name
  // in the error.
  book.words = {{"zzxqj", "", "circle", "#000000"}};
  TemporaryFolder folder("application_speech_files_test_");
  auto error = ApplicationSpeechFiles::write({book}, CmuDictionary::load(CmuDictionary::installed_file()),
                                             folder.path());
  EXPECT_NE(error.find("zzxqj"), std::string::npos) << error;
}

}  // namespace
}  // namespace content

/*
 * Calls the hub's static helpers and the shared settings directly and compares results, with no
 * screen shown. The tests do not build on one another. The server address and the working folder
 * belong to the whole process, so the tests that change them put them back for those that follow.
 * Only the device test needs a loop and a hub, because there the update link is taken from the
 * hub's user record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/uuid_generation_class.h"
#include "app/misc_package/xml_processing_class.h"
#include "runtime/device/device.h"
#include "runtime/fs/storage.h"
#include "tests/app/temporary_storage_root.h"
#include "tests/runtime/device/browser_stand_in.h"

namespace {

using app::main;
using app::statics;

TEST(StaticsVersions, ComparesPiecesAsNumbersAndMissingPiecesAsFalse) {
  struct pair_case {
    const char* ver_1;
    const char* ver_2;
    bool newer;
  };
  // `newer` is true when the second version is the later one. "1.10.0" beats "1.9.0" because 10 >
  // 9 as numbers, though not as text. "1.3" beats "1.2.1" at the second piece, before its missing
  // third one matters. In "1.2" against "1.2.1" the missing piece decides, and the answer is
  // false. A leading space or a trailing letter does not spoil a number, but "x" is none and gives
  // false.
  const pair_case cases[] = {{"1.2.3", "1.2.4", true},  {"1.2.3", "1.3.0", true},   {"1.9.9", "2.0.0", true},
                             {"1.9.0", "1.10.0", true}, {"1.2.1", "1.3", true},     {"1.2.3", "1.2.3", false},
                             {"2.0.0", "1.9.9", false}, {"1.2.4", "1.2.3", false},  {"1.2", "1.2.1", false},
                             {"1.2.x", "1.2.3", false}, {" 1.2.3", "1.2.4b", true}, {"", "1.0.0", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(statics::version_update_function(c.ver_1, c.ver_2), c.newer)
        << c.ver_1 << " against " << c.ver_2;
  }
}

TEST(StaticsSettings, ScriptsLiveUnderTheServerAddress) {
  // Kept so that the last line of the test can put the address back.
  const std::string before = statics::app_webserver();
  statics::set_app_webserver("http://127.0.0.1:8123");
  // The slash at the end is added when it is missing, and the script address is built by appending
  // to this one.
  EXPECT_EQ(statics::app_webserver(), "http://127.0.0.1:8123/");
  EXPECT_EQ(statics::app_php(), "http://127.0.0.1:8123/tablet/php/bookclub/");
  statics::set_app_webserver(before);
}

TEST(StaticsDevice, SystemTextVersionAndUpdateLinkComeFromTheDevice) {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  // The device is a service of this loop, so the loop must exist first. Its settings are in place
  // before anything asks for them.
  auto& device = loop.service<rt::Device>();
  rt::Device::Settings settings;
  settings.os_text = "iPhone OS 17.2";
  settings.version = "2.3.1";
  device.configure(settings);
  // Takes the place of the real browser and records the addresses it is told to open.
  test::BrowserStandIn browser;
  main hub;
  hub.user_data_obj_var.set(statics::LOCAL_UPDATELINK_STATIC, std::string("https://store.example/bookclub"));

  EXPECT_NE(statics::CURRENT_OS_STATIC().find(statics::OS_IOS_STATIC), std::string::npos);
  EXPECT_EQ(statics::get_version_function(), "2.3.1");
  // Takes no argument: the link is the one stored in the hub's user record above.
  statics::link_download_function();
  EXPECT_TRUE(browser.wait_for(loop, 1));
  EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://store.example/bookclub"});
}

TEST(HubRandom, RandomizeCoversItsClosedRange) {
  std::set<int> seen;
  // Both ends belong to the range. With an even draw the chance that 600 tries miss one of six
  // values is far below one in a billion, so a missing value points to the range and not to luck.
  for (int i = 0; i < 600; ++i) seen.insert(main::randomize(0, 5));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(main::randomize(3, 3), 3);
}

TEST(HubRandom, RandomizeArrayKeepsEveryElementAndLeavesItsInputAlone) {
  const std::vector<std::string> input{"a", "b", "c", "d", "e", "f", "g"};
  const auto before = input;
  std::set<std::vector<std::string>> orders;
  for (int i = 0; i < 50; ++i) {
    auto shuffled = main::randomize_array(input);
    // Compares contents regardless of order and counts repeats, so a lost or doubled letter fails.
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), input.begin(), input.end()));
    orders.insert(shuffled);
  }
  EXPECT_EQ(input, before);
  // Seven letters have 5040 orders. Fifty shuffles that all agree would mean that nothing is
  // shuffled.
  EXPECT_GT(orders.size(), 1u);
  EXPECT_TRUE(main::randomize_array(std::vector<int>{}).empty());
  EXPECT_EQ(main::randomize_array(std::vector<int>{9}), std::vector<int>{9});
}

TEST(HubLists, RemoveDuplicatesKeepsFirstOccurrencesAndTellsKindsApart) {
  using loose = std::variant<double, std::string>;
  // Two "a" side by side catch a loop that skips an element after erasing one. The number 1.0 and
  // the text "1" differ in kind, so both stay.
  std::vector<loose> items{std::string("a"),
                           std::string("b"),
                           std::string("a"),
                           std::string("a"),
                           std::string("c"),
                           std::string("b"),
                           1.0,
                           std::string("1")};
  main::remove_duplicate_function(items);
  EXPECT_EQ(items, (std::vector<loose>{std::string("a"), std::string("b"), std::string("c"), 1.0,
                                       std::string("1")}));
  // Records are the same only when they are the same object.
  auto shared = std::make_shared<app::record>();
  // All the records are empty and alike, yet two must remain: only the repeated pointer counts as
  // a duplicate.
  app::record_list records{shared, std::make_shared<app::record>(), shared};
  main::remove_duplicate_function(records);
  EXPECT_EQ(records.size(), 2u);
}

TEST(HubLists, ArrayMoveInsertsIntoTheShortenedList) {
  std::vector<std::string> letters{"a", "b", "c", "d"};
  // "b" is taken out first, leaving a, c, d; index 3 is then the end of the shortened list, so "b"
  // comes last.
  main::arraymove_function(letters, 1, 3);
  EXPECT_EQ(letters, (std::vector<std::string>{"a", "c", "d", "b"}));
}

TEST(HubFolders, ChildrenComeBeforeTheirFolder) {
  app_test::temporary_storage_root storage;
  auto base = storage.root() / "book";
  ASSERT_TRUE(rt::fs::write_text(base / "f", "1"));
  ASSERT_TRUE(rt::fs::write_text(base / "d" / "g", "2"));
  std::vector<std::string> found;
  main::get_children_function(base.string(), &found);
  // The folder "d" follows its content, so a caller can delete in this order and find each folder
  // already empty. The starting folder itself is not listed.
  EXPECT_EQ(found, (std::vector<std::string>{(base / "d" / "g").string(), (base / "d").string(),
                                             (base / "f").string()}));
  // A missing folder adds nothing, and what the list already held stays: the results are appended.
  main::get_children_function((base / "missing").string(), &found);
  EXPECT_EQ(found.size(), 3u);

  // A storage folder given as a relative path, as `--storage out/x` gives it, lists the same files.
  const auto working_folder = std::filesystem::current_path();
  std::filesystem::current_path(storage.root());
  std::vector<std::string> relative;
  main::get_children_function("book", &relative);
  // Put back before the checks, so later tests do not run from a temporary folder.
  std::filesystem::current_path(working_folder);
  // The paths keep the relative form in which the folder was given.
  EXPECT_EQ(relative, (std::vector<std::string>{"book/d/g", "book/d", "book/f"}));
}

TEST(HubDates, DateTextIsZeroPaddedLocalTime) {
  std::tm early{};
  // std::tm counts years from 1900 and months from 0, so January is 0.
  early.tm_year = 2024 - 1900;
  early.tm_mon = 0;
  early.tm_mday = 1;
  early.tm_hour = 9;
  early.tm_min = 5;
  early.tm_sec = 3;
  // With -1 mktime itself works out whether daylight saving applies, so the hour comes back as 9
  // in any time zone.
  early.tm_isdst = -1;
  EXPECT_EQ(main::date_calculator_function(std::mktime(&early)), "2024-01-01 09:05:03");
  // Without an argument the text is for the current moment, so only its form can be checked.
  EXPECT_TRUE(std::regex_match(main::date_calculator_function(),
                               std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")));
}

TEST(HubDates, OnlyAStrictlyLaterFirstDateUpdatesTheServer) {
  EXPECT_EQ(main::compare_date_function("2024-03-05 10:00:01", "2024-03-05 10:00:00"),
            statics::UPDATE_SIDE_SERVER);
  EXPECT_EQ(main::compare_date_function("2024-03-05 10:00:00", "2024-03-05 10:00:01"),
            statics::UPDATE_SIDE_LOCAL);
  // Equal dates fall to the local side.
  EXPECT_EQ(main::compare_date_function("2024-03-05 10:00:00", "2024-03-05 10:00:00"),
            statics::UPDATE_SIDE_LOCAL);
}

TEST(HubXml, ElementsCompareChildByChildUpToTheFirstsCount) {
  auto first = app::xml_processing_class::parse_function(R"(<a><x k="1" j="2">t</x><y/></a>)");
  auto longer = app::xml_processing_class::parse_function(R"(<b><x j="2" k="1">t</x><y/><z/></b>)");
  auto different = app::xml_processing_class::parse_function(R"(<a><x k="1" j="2">u</x><y/></a>)");
  auto empty = app::xml_processing_class::parse_function("<a/>");
  // The roots have different names and the attributes another order, yet they count as equal. Only
  // the first's two children are compared, so the extra <z/> goes unseen.
  EXPECT_TRUE(main::compare_xml_elements_function(first->document_element(), longer->document_element()));
  // Turned round, the first has three children and the third finds no partner, so the order of the
  // arguments matters.
  EXPECT_FALSE(main::compare_xml_elements_function(longer->document_element(), first->document_element()));
  EXPECT_FALSE(main::compare_xml_elements_function(first->document_element(), different->document_element()));
  // A first element without children is never equal, not even to itself.
  EXPECT_FALSE(main::compare_xml_elements_function(empty->document_element(), empty->document_element()));
}

TEST(HubText, SmallTextFunctions) {
  EXPECT_EQ(main::trimWhitespace("   "), "");
  EXPECT_EQ(main::trimWhitespace(std::nullopt), "");
  EXPECT_EQ(main::trimWhitespace("\t two words \n"), "two words");
  // Runs of spaces and spaces at the ends make no extra words.
  EXPECT_EQ(main::count_words_function(" two  words "), 2);
  EXPECT_EQ(main::count_words_function("   "), 0);
  EXPECT_EQ(main::unit_color_converter_function("#333333"), 0x333333u);
  EXPECT_FALSE(main::validate_function(std::nullopt));
  EXPECT_FALSE(main::validate_function(std::string()));
  EXPECT_FALSE(main::validate_function(0.0));
  EXPECT_FALSE(main::validate_function(false));
  // Only emptiness counts for text: a single space is not trimmed away, and "0" is not read as a
  // number.
  EXPECT_TRUE(main::validate_function(std::string(" ")));
  EXPECT_TRUE(main::validate_function(std::string("0")));
}

TEST(AppUuid, RandomVersionFourInGroups) {
  // The third group must start with 4, the version, and the fourth with 8, 9, a or b, the variant.
  // Letters are lower case.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  auto first = app::uuid_generation_class::generateUUID();
  auto second = app::uuid_generation_class::generateUUID();
  EXPECT_TRUE(std::regex_match(first, form)) << first;
  EXPECT_TRUE(std::regex_match(second, form)) << second;
  EXPECT_NE(first, second);
  EXPECT_TRUE(std::regex_match(statics::app_uuid, form));
}

}  // namespace

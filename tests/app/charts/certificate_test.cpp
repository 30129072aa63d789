// The certificate: its sheet filled from the account and the grade, its date, the decoding of a stored
// name, and its closing at a tap.

#include <gtest/gtest.h>

#include <regex>

#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/certificate_display_class.h"
#include "app/quiz_scoring_package/percent_escapes.h"
#include "runtime/display/text_field.h"
#include "tests/app/charts/charts_fixture.h"

namespace app_test {
namespace {

// Opens the certificate through the main container, the way the app is asked for one, and finds it
// again among the container's children.
class certificate : public charts_fixture {
 protected:
  // The container takes the grade before the level and semester, unlike this helper. What comes
  // back is the certificate on display, which is an earlier one if that is still open.
  std::shared_ptr<app::certificate_display_class> open(const std::string& level, const std::string& semester,
                                                       const std::string& grade) {
    container().control_certificate_function(app::statics::CREATE_STATIC, grade, level, semester);
    return shown();
  }
  // Null when no certificate is open, which is how the tests see that it has closed.
  std::shared_ptr<app::certificate_display_class> shown() {
    return container().get_child_as<app::certificate_display_class>("certificate_var");
  }
  // The sheet is recognised by its wax seal, so its position among the overlay's children does not
  // matter; null if none has a seal.
  static std::shared_ptr<rt::Clip> sheet_of(const app::certificate_display_class& overlay) {
    for (const auto& child : overlay.children()) {
      auto clip = std::dynamic_pointer_cast<rt::Clip>(child);
      if (clip && clip->get_child_by_name("wax_seal_var")) return clip;
    }
    return nullptr;
  }
};

TEST_F(certificate, TheSheetNamesTheChildTheLevelAndHalfTodayAndTheGradesSeal) {
  struct sheet_case {
    std::string level, semester, grade, title;
  };
  // Semester 1 gives the letter A and semester 2 the letter B: level 3, semester 2 reads "3B".
  // Level 0 is written out like the others.
  for (const auto& [level, semester, grade, title] :
       {sheet_case{"1", "1", "Distinction", "Talvoren Primary Level 1A"},
        sheet_case{"3", "2", "Merit", "Talvoren Primary Level 3B"},
        sheet_case{"0", "1", "Merit", "Talvoren Primary Level 0A"}}) {
    auto overlay = open(level, semester, grade);
    ASSERT_TRUE(overlay);
    auto sheet = sheet_of(*overlay);
    ASSERT_TRUE(sheet);
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    EXPECT_EQ(text_of(*sheet, "child_name_var"), "Mia Chan");
    EXPECT_EQ(text_of(*sheet, "book_name_var"), title);
    // Today's day, the name of a month and today's year.
    EXPECT_TRUE(std::regex_match(text_of(*sheet, "date_var"),
                                 std::regex("Date: " + std::to_string(today.tm_mday) +
                                            " (January|February|March|April|May|June|July|August|September|"
                                            "October|November|December) " +
                                            std::to_string(today.tm_year + 1900))))
        << text_of(*sheet, "date_var");
    EXPECT_EQ(sheet->get_child_as<rt::Clip>("wax_seal_var")->current_label(), "frame_" + grade);
    EXPECT_NEAR(sheet->height(), app::main::stage_fullScreenHeight, 1e-6);
    // A second request while one is open opens none.
    container().control_certificate_function(app::statics::CREATE_STATIC, "Merit", "2", "1");
    EXPECT_EQ(shown(), overlay);
    // Closing it also clears the way for the next case, as a request made while one is open is
    // ignored.
    tap(*overlay);
    EXPECT_FALSE(shown());
  }
}

// The tap is aimed at the score button under the certificate. It must not arrive there, and it
// closes the certificate instead.
TEST_F(certificate, ItCoversTheBookshelfSoNothingBeneathTakesATap) {
  auto overlay = open("1", "1", "Merit");
  ASSERT_TRUE(overlay);
  bool reached = false;
  bookshelf()->score_var->add_listener(rt::event_type::click, [&](rt::Event&) { reached = true; });
  tap(*bookshelf()->score_var);
  EXPECT_FALSE(reached);
  EXPECT_FALSE(shown());
}

// A fixed date makes the text exact. Months count from 0, so 0 and 11 test both ends of the list
// of names.
TEST(certificate_date, TheDateReadsTheDayTheMonthsNameAndTheYear) {
  std::tm first{};
  first.tm_mday = 1;
  first.tm_mon = 0;
  first.tm_year = 2027 - 1900;
  EXPECT_EQ(app::certificate_display_class::date_text_function(first), "Date: 1 January 2027");
  std::tm last = first;
  last.tm_mday = 31;
  last.tm_mon = 11;
  EXPECT_EQ(app::certificate_display_class::date_text_function(last), "Date: 31 December 2027");
}

// Two halves make one character: D83D and DE00 give 10000 + 3D * 400 + 200 = 1F600, all in
// hexadecimal. A half without its partner stays as written, even when the escape after it is
// decoded, as in "%uD83D%u0041". Escapes that are cut short or not hexadecimal stay too, as does
// %00, and markup passes through unchanged.
TEST(percent_escapes, OnlyEscapesThatMakeACharacterAreDecoded) {
  const std::pair<std::string, std::string> cases[] = {
      {"Mia%20Chan", "Mia Chan"},
      {"Zo%u00EB%20Lam", "Zoë Lam"},
      {"%uD83D%uDE00!", "\U0001F600!"},
      {"%uD83D alone", "%uD83D alone"},
      {"%uDE00", "%uDE00"},
      {"%uD83D%u0041", "%uD83DA"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz%u12", "%zz%u12"},
      {"%00", "%00"},
      {"<b>Mia</b>", "<b>Mia</b>"},
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(app::decode_percent_escapes(stored), shown) << stored;
}

}  // namespace
}  // namespace app_test

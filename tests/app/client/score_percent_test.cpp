// The percent sent with a score save: exact whole-number arithmetic, so full marks always send 100.

#include "tests/app/client/client_fixture.h"

namespace {

using score_percent = app_test::client_fixture;

// 2/3 gives 200 / 3 = 66.67, cut to 66, and 97/194 gives 9700 / 194 = 50. Zero items, a part that
// is no number and a score without a slash all send 0.
TEST_F(score_percent, IsOneHundredTimesRightOverItemsCutTowardZero) {
  const std::map<std::string, std::string> percent_of = {
      {"3/4", "75"},    {"2/3", "66"},      {"0/0", "0"}, {"96/96", "100"}, {"97/97", "100"},
      {"97/194", "50"}, {"199/199", "100"}, {"x/4", "0"}, {"3/y", "0"},     {"3", "0"}};
  for (const auto& [score, percent] : percent_of) {
    client.save_quiz_score_function(5001, score, [](const rt::WebOutcome&) {});
    ASSERT_TRUE(settle());
  }
  // Keyed by score, so the comparison does not depend on the order of the requests.
  std::map<std::string, std::string> sent;
  for (const auto& request : server->requests().to("primary_saveScore.php")) {
    sent.emplace(request.fields.find("score")->second, request.fields.find("percent")->second);
  }
  EXPECT_EQ(sent, percent_of);
}

}  // namespace

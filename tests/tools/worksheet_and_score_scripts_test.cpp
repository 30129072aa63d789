/*
 * Plays the app's side of the worksheet, score, chart and lyrics scripts against the fixture's
 * school server and compares the replies. The data folder is the shared state: a test writes quiz
 * files, school.json or accounts.json and then calls restart() so that the server works from them.
 * Scores saved through one script are read back through others, which ties the scripts together.
 * Refusals arrive as status words in the reply body: INVALIDUSER for an identity that does not
 * fit, INVALIDDATA for fields or values that cannot be used.
 */
#include <pugixml.hpp>

#include "tests/tools/school_server_fixture.h"

namespace {

using WorksheetAndScoreScripts = SchoolServerFixture;
using Fields = SchoolServerFixture::Fields;

// The percent travels apart from the score, so a test can send a pair that does not agree, such as
// 97/97 with 99.
Fields score_fields(const std::string& worksheet, const std::string& score, const std::string& percent) {
  return SchoolServerFixture::with(SchoolServerFixture::pupil_fields(),
                                   {{"assessmentID", worksheet}, {"score", score}, {"percent", percent}});
}

Fields chart_fields(const std::string& shelf) {
  return SchoolServerFixture::with(SchoolServerFixture::pupil_fields(),
                                   {{"studentLevel", shelf}, {"primaryWithStarter", "true"}});
}

// A quiz of `questions` questions at `file` below the school folder.
void write_quiz(const std::filesystem::path& school, const std::string& file, int questions) {
  // No assessment type is written, so the server counts the questions as the items: a quiz written
  // with 3 questions takes scores out of 3.
  std::string quiz = "<quiz><title>Quiz</title><questions>";
  for (int q = 0; q < questions; ++q) quiz += "<question><questionText>#BLANK</questionText></question>";
  SchoolServerFixture::write_text(school / file, quiz + "</questions></quiz>");
}

// "level-unit category: percent; " of each itemdata of a chart reply.
std::string percentages_of(const std::string& reply) {
  pugi::xml_document chart;
  // A status word such as INVALIDDATA is not XML; returning it with a prefix puts the server's
  // reply into the failure message.
  if (!chart.load_string(reply.c_str())) return "not XML: " + reply;
  std::string items;
  // pugixml gives an empty node for a missing child, so a chart without percentages yields an
  // empty string.
  for (auto item : chart.document_element().child("studentpercentage").children("itemdata")) {
    items += std::string(item.attribute("level").value()) + "-" + item.attribute("unit").value() + " " +
             item.attribute("category_id").value() + ": " + item.text().get() + "; ";
  }
  return items;
}

TEST_F(WorksheetAndScoreScripts, TheWorksheetListOfAUnitCarriesTheSavedScores) {
  auto unit = with(pupil_fields(), {{"studentLevel", "1"}, {"unitID", "1"}});
  const std::string categories =
      "<categories><category category_id=\"3\">Vocabulary</category><category "
      "category_id=\"4\">Grammar</category>"
      "</categories>";
  EXPECT_EQ(get("primary_getAssessments.php", unit),
            "<assessmentList><unit><assessments>"
            "<assessment id=\"5001\" score=\"\" typeid=\"typing1\" schoolid=\"0\" category_id=\"3\">Farm "
            "Words</assessment>"
            "<assessment id=\"5002\" score=\"\" typeid=\"mcq2\" schoolid=\"7\" category_id=\"4\">Fill the "
            "Gap</assessment>"
            "</assessments></unit>" +
                categories + "</assessmentList>");
  // The score 1/2 saved below is accepted only if the quiz has two items, so the quiz is written
  // and loaded first.
  write_quiz(folder_, "quizzes/5002.xml", 2);
  restart();
  EXPECT_EQ(get("primary_saveScore.php", score_fields("5002", "1/2", "50")), "OK");
  EXPECT_NE(get("primary_getAssessments.php", unit).find("id=\"5002\" score=\"1/2\""), std::string::npos);
  // Unit 2 of the level has no worksheets, which is answered with a status word instead of an
  // empty list.
  EXPECT_EQ(get("primary_getAssessments.php", with(unit, {{"unitID", "2"}})), "NO_ASSESSMENT");
}

TEST_F(WorksheetAndScoreScripts, TheQuizDocumentIsTheWorksheetsOwn) {
  EXPECT_EQ(get("primary_getQXML.php", with(pupil_fields(), {{"exid", "5001"}})),
            "<quiz><title>Farm Words</title><questions/></quiz>");
  EXPECT_EQ(get("primary_getQXML.php", with(pupil_fields(), {{"exid", "4999"}})), "INVALIDDATA");
}

TEST_F(WorksheetAndScoreScripts, ASavedScoreIsReadBackThroughTheCharts) {
  // With 97 items and all of them right, the client sends 99 percent, while the chart has to show
  // 100.
  write_quiz(folder_, "quizzes/5001.xml", 97);
  write_quiz(folder_, "quizzes/5002.xml", 3);
  restart();
  ASSERT_EQ(get("primary_saveScore.php", score_fields("5001", "97/97", "99")), "OK");
  ASSERT_EQ(get("primary_saveScore.php", score_fields("5002", "1/3", "33")), "OK");
  // The second save for worksheet 5002 takes the place of the first: the charts below show 2/3 and
  // 66, not 1/3 and 33.
  ASSERT_EQ(get("primary_saveScore.php", score_fields("5002", "2/3", "66")), "OK");

  pugi::xml_document game;
  ASSERT_TRUE(game.load_string(get("primary_getAllScoresVer2.php", chart_fields("lower")).c_str()));
  auto assessments = game.document_element().child("assessments");
  // The row is looked up by its score. If none has it, pugixml returns an empty node whose text is
  // empty, and the comparison fails without a crash.
  auto farm = assessments.find_child_by_attribute("assessment", "score", "97/97");
  EXPECT_STREQ(farm.text().get(), "Farm Words");
  auto gap = assessments.find_child_by_attribute("assessment", "score", "2/3");
  EXPECT_STREQ(gap.attribute("isSpeechSentence").value(), "1");
  EXPECT_EQ(
      std::string(
          game.document_element().child("bookTitles").child("bookTitle").attribute("levelUnit").value()),
      "1-1");

  const auto items = percentages_of(get("primary_getAllUnitsCategories.php", chart_fields("lower")));
  // Full marks count as 100 whatever the client worked out.
  EXPECT_EQ(items, "1-1 3: 100; 1-1 4: 66; ");
}

TEST_F(WorksheetAndScoreScripts, ThePercentagesComeLevelByLevelEachTheMeanOfTheUnitsWorksheets) {
  auto school = school_json();
  // A reference into school, so the worksheets added here are part of the document written out
  // below.
  auto& sheets = school["worksheets"];
  // Shares level 1, unit 1 and category 3 with worksheet 5001, so the two are averaged: (100 + 50)
  // / 2 gives 75.
  sheets.push_back({{"id", "5003"},
                    {"level", 1},
                    {"unit", 1},
                    {"name", "More Words"},
                    {"type", "mcq1"},
                    {"category_id", "3"},
                    {"quiz", "quizzes/5003.xml"}});
  // Added last but at level 0, so it shows that the reply is ordered by level and not by the order
  // in the file. It uses the same quiz file as 5001 and still has no score of its own: scores
  // belong to the worksheet, not to the quiz.
  sheets.push_back({{"id", "5004"},
                    {"level", 0},
                    {"unit", 2},
                    {"name", "First Words"},
                    {"type", "mcq1"},
                    {"category_id", "3"},
                    {"quiz", "quizzes/5001.xml"}});
  write_text(folder_ / "school.json", school.dump(2));
  write_quiz(folder_, "quizzes/5001.xml", 3);
  write_quiz(folder_, "quizzes/5003.xml", 2);
  restart();
  ASSERT_EQ(get("primary_saveScore.php", score_fields("5001", "3/3", "100")), "OK");
  ASSERT_EQ(get("primary_saveScore.php", score_fields("5003", "1/2", "50")), "OK");
  const auto items = percentages_of(get("primary_getAllUnitsCategories.php", chart_fields("lower")));
  // -1 stands for a group without a score: worksheet 5004 alone in 0-2, and worksheet 5002 alone
  // in category 4 of 1-1.
  EXPECT_EQ(items, "0-2 3: -1; 1-1 3: 75; 1-1 4: -1; ");
}

TEST_F(WorksheetAndScoreScripts, TheChartsOfAShelfHoldOnlyItsLevels) {
  // The upper shelf has a book but no worksheets, so the percentages are empty while categories
  // and book titles still come. The categoryid sent along does not narrow the list of categories.
  auto upper = get("primary_getAllUnitsCategories.php", with(chart_fields("upper"), {{"categoryid", "1"}}));
  EXPECT_EQ(upper,
            "<scores><studentpercentage/><categories><category category_id=\"3\">Vocabulary</category>"
            "<category category_id=\"4\">Grammar</category></categories><bookTitles>"
            "<bookTitle levelUnit=\"4-1\">The Lighthouse</bookTitle></bookTitles></scores>");
  // A worksheet without a score is "NOT DONE" in this script, where primary_getAssessments.php
  // gives an empty score.
  auto not_done = get("primary_getAllScoresVer2.php", chart_fields("lower"));
  EXPECT_NE(not_done.find("score=\"NOT DONE\""), std::string::npos);
  // "middle" is not the name of a shelf.
  EXPECT_EQ(get("primary_getAllScoresVer2.php", chart_fields("middle")), "INVALIDDATA");
}

TEST_F(WorksheetAndScoreScripts, EveryUserScriptRefusesAStrangerAndMissingFields) {
  // Each script is paired with the fields it needs beyond those that identify the pupil. Together
  // they form a complete request, from which the loop changes or removes one field at a time.
  const std::pair<const char*, Fields> scripts[] = {
      {"primary_getAssessments.php", {{"studentLevel", "1"}, {"unitID", "1"}}},
      {"primary_getQXML.php", {{"exid", "5001"}}},
      {"primary_saveScore.php", {{"assessmentID", "5001"}, {"score", "1/2"}, {"percent", "50"}}},
      {"primary_getAllScoresVer2.php", {{"studentLevel", "lower"}, {"primaryWithStarter", "true"}}},
      {"primary_getAllUnitsCategories.php", {{"studentLevel", "lower"}, {"primaryWithStarter", "true"}}},
      {"savePopScore.php", {{"popScore", "20"}}},
  };
  for (const auto& [script, own] : scripts) {
    auto fields = with(pupil_fields(), own);
    // The user's name and number have to belong together: first the number is changed and the name
    // kept, then the other way round. Either mismatch is refused as a wrong user, not as bad data.
    EXPECT_EQ(get(script, with(fields, {{"uid", "2001"}})), "INVALIDUSER") << script;
    EXPECT_EQ(get(script, with(fields, {{"userID", "teacher1"}})), "INVALIDUSER") << script;
    EXPECT_EQ(get(script, without(fields, "teacherOrStudent")), "INVALIDDATA") << script;
    EXPECT_EQ(get(script, without(fields, "tt")), "INVALIDDATA") << script;
    // Removes one of the script's own fields, the one that comes first in own; the others are not
    // tried.
    EXPECT_EQ(get(script, without(fields, own.begin()->first)), "INVALIDDATA") << script;
  }
}

TEST_F(WorksheetAndScoreScripts, AScoreThatIsNotRightOfItemsIsRefused) {
  // The forms are more right than there are items, a missing number, a letter, a wrong separator,
  // nothing at all and a negative number.
  for (const char* score : {"3/2", "1/", "a/2", "1-2", "", "-1/2"}) {
    EXPECT_EQ(get("primary_saveScore.php", score_fields("5001", score, "50")), "INVALIDDATA") << score;
  }
  EXPECT_EQ(get("primary_saveScore.php", score_fields("5001", "1/2", "101")), "INVALIDDATA");
  // Looks into the server's store directly: a refused save must leave no score behind.
  EXPECT_TRUE(server->store().scores_of("pupil1").empty());
}

// The items of a score are the quiz's: its questions, or for a cloze passage its blanks that have an
// answer (a marker without one, or an answer without a marker, is no item).
TEST_F(WorksheetAndScoreScripts, AScoreOfOtherItemsThanTheQuizsIsRefused) {
  // A quiz without an assessment type, so its three questions are three items, and only scores out
  // of 3 fit.
  write_quiz(folder_, "quizzes/5001.xml", 3);
  // The first question has three markers but two answers and counts 2. The second has one marker
  // and two answers and counts 1. The third has neither and counts 0. The quiz therefore has 3
  // items.
  write_text(folder_ / "quizzes/5002.xml",
             "<quiz><title>Story</title><assessment type=\"clozepassage\"/><questions>"
             "<question><questionText>#BLANK and #BLANK and #BLANK</questionText>"
             "<answers><answer>a</answer><answer>b</answer></answers></question>"
             "<question><questionText>#BLANK</questionText>"
             "<answers><answer>c</answer><answer>d</answer></answers></question>"
             "<question><questionText>No blank</questionText></question>"
             "</questions></quiz>");
  restart();
  for (const char* score : {"1/2", "3/4", "0/0"}) {
    EXPECT_EQ(get("primary_saveScore.php", score_fields("5001", score, "50")), "INVALIDDATA") << score;
  }
  EXPECT_EQ(get("primary_saveScore.php", score_fields("5001", "2/3", "66")), "OK");
  // These totals are what other ways of counting would give: 4 is the number of all markers and
  // also of all answers, 5 takes the larger of the two in each question (3 + 2), and 2 is the
  // number of questions with a blank.
  for (const char* score : {"2/4", "2/5", "1/2"}) {
    EXPECT_EQ(get("primary_saveScore.php", score_fields("5002", score, "50")), "INVALIDDATA") << score;
  }
  EXPECT_EQ(get("primary_saveScore.php", score_fields("5002", "2/3", "66")), "OK");
}

TEST_F(WorksheetAndScoreScripts, ThePopScoreComesBackWithTheNextLogin) {
  // Unlike a worksheet score, this value may be negative. The login that follows reaches the same
  // running server, without a restart.
  EXPECT_EQ(get("savePopScore.php", with(pupil_fields(), {{"popScore", "-3"}})), "OK");
  pugi::xml_document account;
  // load_string parses a copy of its own, so the document stays valid after the temporary reply is
  // gone.
  ASSERT_TRUE(account.load_string(post_form("bookPlayAgain.php", login_fields("pupil1")).c_str()));
  EXPECT_STREQ(account.document_element().child_value("popScore"), "-3");
}

// The lyrics are XML carried as a string inside the JSON body, so the server has two formats to
// check.
nlohmann::json lyrics_upload(const std::string& lyrics, const std::string& datetime) {
  auto body = SchoolServerFixture::pupil_json();
  body["activity_id"] = 101;
  body["activity_data"] = lyrics;
  body["datetime"] = datetime;
  return body;
}

TEST_F(WorksheetAndScoreScripts, LyricsAreKeptPerUserAndBook) {
  // The question names the pupil and the book only; the same object is used again below with
  // another book.
  auto ask = pupil_json();
  ask["activity_id"] = 101;
  EXPECT_EQ(post_json("primary_getLyrics.php", ask), "NO_LYRICS");
  const std::string lyrics =
      "<myLyrics title=\"My Hen\"><edit page=\"1\" line=\"0\" w=\"3\" u=\"1\">Blue</edit></myLyrics>";
  EXPECT_EQ(post_json("primary_setLyrics.php", lyrics_upload(lyrics, "2024-01-05 09:03:07")), "OK");
  // The uploaded XML comes back unchanged, placed after its datetime in a lyrics element.
  EXPECT_EQ(post_json("primary_getLyrics.php", ask),
            "<lyrics><datetime>2024-01-05 09:03:07</datetime>" + lyrics + "</lyrics>");
  // Lyrics saved for book 101 must not appear under another book of the same pupil.
  ask["activity_id"] = 102;
  EXPECT_EQ(post_json("primary_getLyrics.php", ask), "NO_LYRICS");
}

TEST_F(WorksheetAndScoreScripts, LyricsThatAreNotAListOfEditsAreRefused) {
  // The first has page 0 and lacks the w and u of the accepted upload above. The second has
  // another root element, the third is never closed, and the fourth is sound XML with a datetime
  // that lacks its leading zeros.
  const std::pair<std::string, std::string> uploads[] = {
      {"<myLyrics title=\"T\"><edit page=\"0\" line=\"0\">x</edit></myLyrics>", "2024-01-05 09:03:07"},
      {"<song title=\"T\"/>", "2024-01-05 09:03:07"},
      {"<myLyrics title=\"T\">", "2024-01-05 09:03:07"},
      {"<myLyrics title=\"T\"/>", "2024-1-5 9:3:7"},
  };
  for (const auto& [lyrics, datetime] : uploads) {
    EXPECT_EQ(post_json("primary_setLyrics.php", lyrics_upload(lyrics, datetime)), "INVALIDDATA") << lyrics;
  }
  auto stranger = lyrics_upload("<myLyrics title=\"T\"/>", "2024-01-05 09:03:07");
  // The lyrics and datetime stay as in the other uploads, so only the uid can be the cause of the
  // refusal.
  stranger["uid"] = "2001";
  EXPECT_EQ(post_json("primary_setLyrics.php", stranger), "INVALIDUSER");
  auto other_book = lyrics_upload("<myLyrics title=\"T\"/>", "2024-01-05 09:03:07");
  // No book of the school has this number.
  other_book["activity_id"] = 999;
  EXPECT_EQ(post_json("primary_setLyrics.php", other_book), "INVALIDDATA");
  // Posted directly through the client because the body is JSON that breaks off, which a helper
  // taking a JSON object could not send.
  EXPECT_EQ(
      reply_of(client().Post(script_path("primary_setLyrics.php").c_str(), "{\"userID\":", "text/plain")),
      "INVALIDDATA");
}

}  // namespace

namespace {

// The held scores and speech scores of pupil1 as the data folder gives them.
void hold_scores(const std::filesystem::path& folder, const nlohmann::json& scores, const nlohmann::json& speech) {
  // Starts from the fixture's default accounts on each call and replaces both lists of the first
  // one, so nothing from an earlier call stays. The server uses the file only after a restart.
  auto accounts = SchoolServerFixture::accounts_json();
  accounts["accounts"][0]["scores"] = scores;
  accounts["accounts"][0]["speech_scores"] = speech;
  SchoolServerFixture::write_text(folder / "accounts.json", accounts.dump(2));
}

}  // namespace

TEST_F(WorksheetAndScoreScripts, HeldScoresMayBeAPercentOrAttemptedWhichTheChartsDoNotCount) {
  // Each pair is a held score and the percentage the chart shows for it. 85.5 loses its fraction
  // and becomes 85, and 3/4 becomes 75. -1, Attempted, a blank and an empty score all count as no
  // percentage and give -1.
  for (const auto& [score, chart] : std::vector<std::pair<std::string, std::string>>{
           {"85.5", "85"}, {"-1", "-1"}, {"Attempted", "-1"}, {" ", "-1"}, {"", "-1"}, {"3/4", "75"}}) {
    SCOPED_TRACE("[" + score + "]");
    hold_scores(folder_, {{{"worksheet_id", "5001"}, {"score", score}}}, nlohmann::json::array());
    restart();
    pugi::xml_document game;
    ASSERT_TRUE(game.load_string(get("primary_getAllScoresVer2.php", chart_fields("lower")).c_str()));
    // The row is found by the score exactly as held, so this script passes the text on unchanged,
    // while the percentage chart below converts it.
    EXPECT_EQ(game.document_element().child("assessments").find_child_by_attribute("assessment", "score",
                                                                                    score.c_str())
                  .text()
                  .as_string(),
              std::string("Farm Words"));
    pugi::xml_document percent;
    ASSERT_TRUE(percent.load_string(get("primary_getAllUnitsCategories.php", chart_fields("lower")).c_str()));
    // The first itemdata is that of category 3, to which worksheet 5001 belongs; category 4 comes
    // after it.
    EXPECT_EQ(std::string(percent.document_element().child("studentpercentage").child("itemdata").text().get()),
              chart);
  }
  for (const char* refused : {"101", "12abc", "1/0x", "-2"}) {
    // Loading is tried directly here, since no server is the expected result. Refused are a
    // percent above 100, trailing letters after a number or a fraction, and a negative number
    // other than -1.
    hold_scores(folder_, {{{"worksheet_id", "5001"}, {"score", refused}}}, nlohmann::json::array());
    EXPECT_FALSE(school::SchoolServer::from_folder(folder_).server) << refused;
  }
}

TEST_F(WorksheetAndScoreScripts, TheGameScoreListCarriesTheSpeakingRowsOfTheHeldSpeechScores) {
  write_current_version_and_speech_unit("102");
  // Both lists are emptied, so the first check sees the speaking rows without scores.
  hold_scores(folder_, nlohmann::json::array(), nlohmann::json::array());
  restart();
  // Fetches the score list anew on each call, so the same lambda serves before and after the
  // restart.
  auto speaking = [&] {
    pugi::xml_document game;
    EXPECT_TRUE(game.load_string(get("primary_getAllScoresVer2.php", chart_fields("lower")).c_str()));
    std::string rows;
    for (auto row : game.document_element().child("assessments").children("assessment")) {
      // Only rows of category 97 are kept, which leaves the worksheets out. For a missing
      // attribute pugixml returns an empty string, not a null pointer, so the string_view can be
      // built for any row.
      if (std::string_view(row.attribute("category_id").value()) != "97") continue;
      // The word "sentence" is added when the attribute is present, whatever its value.
      rows += std::string(row.attribute("level").value()) + "-" + row.attribute("unit").value() + " " +
              row.text().get() + " " + row.attribute("score").value() +
              (row.attribute("isSpeechSentence") ? " sentence" : "") + "; ";
    }
    return rows;
  };
  EXPECT_EQ(speaking(), "1-1 Say the Words NOT DONE; 1-1 Read the Sentence NOT DONE sentence; ");
  // Both entries have the same id and are told apart by the sentence flag. The one without a
  // percent shows as 1/1, while the sentence shows its percent, 66, and not its score of 5.
  hold_scores(folder_, nlohmann::json::array(),
              {{{"id", "10101"}, {"score", 2}},
               {{"id", "10101"}, {"score", 5}, {"percent", 66}, {"sentence", true}}});
  restart();
  EXPECT_EQ(speaking(), "1-1 Say the Words 1/1; 1-1 Read the Sentence 66 sentence; ");
  // The unit is at level 1, so its speaking rows must be missing from the upper shelf.
  EXPECT_EQ(get("primary_getAllScoresVer2.php", chart_fields("upper")).find("Say the Words"), std::string::npos);
}

/*
 * Posts the forms of the account scripts to a school server running in the test and checks the
 * replies, which are either an XML document or a bare status word. The fixture supplies the
 * server, its data and the helpers that send and vary fields. A login, automatic login or user
 * switch for the same user gives the same account document, so one reply is often compared with
 * another. Some tests also look into the server's store for what a request left behind, and the
 * last one starts a second server under another base path.
 */
#include <pugixml.hpp>

#include "tests/tools/school_server_fixture.h"

namespace {

using AccountScripts = SchoolServerFixture;

// The returned node is a handle into the document, so the caller must keep the document alive.
// After a failed parse it is a null node, whose lookups give empty strings, so the checks that
// follow fail without crashing.
pugi::xml_node root_of(pugi::xml_document& document, const std::string& reply) {
  EXPECT_TRUE(document.load_string(reply.c_str())) << reply;
  return document.document_element();
}

// Keeps the document's order and ends each pair with a space, the last one too, so expected
// strings end in a space.
std::string attributes_of(const pugi::xml_node& node) {
  std::string text;
  for (auto attribute : node.attributes())
    text += std::string(attribute.name()) + "=" + attribute.value() + " ";
  return text;
}

std::string child_names(const pugi::xml_node& node) {
  std::string names;
  for (auto child : node.children()) names += std::string(child.name()) + " ";
  return names;
}

TEST_F(AccountScripts, AWrongPasswordOrUnknownUserIsRefused) {
  auto manual = with(login_fields("pupil1"), {{"password", "writing"}});
  EXPECT_EQ(post_form("bookLogin.php", manual), "INVALIDUSER");
  EXPECT_EQ(post_form("bookLogin.php", with(login_fields("nobody"), {{"password", "reading"}})),
            "INVALIDUSER");
  // The automatic login carries no password, so the unknown user id alone causes the refusal.
  EXPECT_EQ(post_form("bookPlayAgain.php", login_fields("nobody")), "INVALIDUSER");
}

TEST_F(AccountScripts, TheManualLoginAnswersTheAccountDocument) {
  auto reply = post_form("bookLogin.php", with(login_fields("pupil1"), {{"password", "reading"}}));
  pugi::xml_document document;
  auto root = root_of(document, reply);
  // One string holds the names in order, so an added, dropped or moved element fails here.
  EXPECT_EQ(child_names(root),
            "studentID studentName userType studentTeacher studentlevelSequence isChina popScore schoolidx "
            "schoolLogo "
            "howMany maxBooks latestVersion menu mediaServerAddr bookZipFilePath books borrowHistory ");
  // child_value() returns a C string: STREQ compares its characters, and the lines with base()
  // compare against a std::string.
  EXPECT_STREQ(root.child_value("studentID"), "1001");
  EXPECT_STREQ(root.child_value("studentName"), "Mia Chan");
  EXPECT_STREQ(root.child_value("userType"), "student");
  EXPECT_STREQ(root.child_value("studentTeacher"), "S");
  EXPECT_STREQ(root.child_value("studentlevelSequence"), "2");
  EXPECT_STREQ(root.child_value("isChina"), "0");
  EXPECT_STREQ(root.child_value("popScore"), "12");
  EXPECT_STREQ(root.child_value("schoolidx"), "7");
  EXPECT_EQ(root.child_value("schoolLogo"), base() + "files/logo/logo.png");
  EXPECT_STREQ(root.child_value("howMany"), "5");
  EXPECT_STREQ(root.child_value("maxBooks"), "3");
  EXPECT_EQ(attributes_of(root.child("latestVersion")), "version=1.2.3 forceUpdate=1 ");
  EXPECT_EQ(root.child_value("latestVersion"), base() + "files/update/index.html");
  EXPECT_EQ(attributes_of(root.child("menu")), "version=4 fileName=menu.xml ");
  EXPECT_EQ(root.child_value("menu"), base() + "files/menu/menu.xml");
  EXPECT_EQ(root.child_value("mediaServerAddr"), base() + "files/media/");
  EXPECT_EQ(root.child_value("bookZipFilePath"), base() + "files/books/");

  auto tabs = root.child("books").children("bookCatTab");
  std::vector<std::string> seen;
  for (auto tab : tabs) {
    // One string per tab: its attributes, its title and a colon, then each book added behind a
    // space. The second tab starts as "id=2 tabLevel=upperP Upper:".
    seen.push_back(attributes_of(tab) + tab.child_value("tabTitle") + ":");
    for (auto book : tab.child("subBooks").children("book")) {
      // Named before joining: g++ 12 warns falsely (-Wrestrict) on a short literal + a returned string.
      const std::string attributes = attributes_of(book);
      seen.back() += " " + attributes + book.text().get();
    }
  }
  // A book above the pupil's level 2 cannot be borrowed.
  EXPECT_EQ(
      seen,
      (std::vector<std::string>{
          "id=1 tabLevel=lowerP Lower: id=101 version=2 canBorrow=1 menuframe=6 level=1 unit=1 The Red Hen "
          "id=102 version=1 canBorrow=0 menuframe=27 level=3 unit=2 Up & Away",
          "id=2 tabLevel=upperP Upper: id=201 version=1 canBorrow=0 menuframe=1 level=4 unit=1 The "
          "Lighthouse"}));
  EXPECT_EQ(child_names(root.child("borrowHistory")), "record ");
  EXPECT_EQ(attributes_of(root.child("borrowHistory").child("record")),
            "bookid=101 readall=0 returned=0 filename=v2_book_1_1.zip ");
}

TEST_F(AccountScripts, TheAutomaticLoginNeedsOnlyTheStoredUserId) {
  auto automatic = post_form("bookPlayAgain.php", login_fields("teacher1"));
  pugi::xml_document document;
  auto root = root_of(document, automatic);
  EXPECT_STREQ(root.child_value("studentID"), "2001");
  EXPECT_STREQ(root.child_value("studentTeacher"), "T");
  // The teacher has no borrowed books. pugixml gives a null node where there is no child, and that
  // equals a default xml_node.
  EXPECT_EQ(root.child("borrowHistory").first_child(), pugi::xml_node());
  EXPECT_EQ(automatic,
            post_form("bookLogin.php", with(login_fields("teacher1"), {{"password", "teaching"}})));
}

// A field left out is INVALIDDATA, even the password, whereas a wrong password is INVALIDUSER. A
// GET with good fields is turned away with 405.
TEST_F(AccountScripts, ALoginWithAMissingOrWrongFieldIsInvalidData) {
  auto manual = with(login_fields("pupil1"), {{"password", "reading"}});
  for (const char* field : {"login", "talvOrIndv", "appLevel", "prefix", "primaryWithStarter",
                            "versionnumber", "tt", "password"}) {
    EXPECT_EQ(post_form("bookLogin.php", without(manual, field)), "INVALIDDATA") << field;
  }
  EXPECT_EQ(post_form("bookLogin.php", with(manual, {{"tt", "soon"}})), "INVALIDDATA");
  EXPECT_EQ(post_form("bookLogin.php", with(manual, {{"appLevel", "secondary"}})), "INVALIDDATA");
  EXPECT_EQ(get("bookLogin.php", manual), "HTTP 405");
}

// Builds the two parts a switch needs: the new user with a password, then the previous user by
// number. Any number other than 1001 is marked as a teacher.
nlohmann::json switch_document(const std::string& user_id, const std::string& password, long long previous) {
  // array() fixes the outer level as a list. Inside it, nlohmann reads a brace list of pairs that
  // start with a string as an object.
  return nlohmann::json::array(
      {{{"newUserID", user_id},
        {"newUserPassword", password},
        {"talvOrIndv", "talvor"},
        {"appLevel", "primary"},
        {"primaryWithStarter", true},
        {"versionnumber", "1"},
        {"prefix", "v2_"}},
       {{"userIdx", previous}, {"userType", previous == 1001 ? "student" : "teacher"}}});
}

TEST_F(AccountScripts, SwitchingUsersAnswersTheNewAccountAndKeepsTheOldUsersSpeechScores) {
  auto document = switch_document("teacher1", "teaching", 1001);
  // Scores travel as an optional third element and belong to the user being left, here number
  // 1001. The date and time are sent without leading zeros.
  document.push_back(
      {{"scores", {{{"id", 41}, {"score", 3}, {"datetime", "2024-1-5 9:3:7"}}}}, {"about", "speechScores"}});
  auto reply = post_form("bookSwitchUserVer2.php", {{"data", document.dump()}, {"tt", "1700000000000"}});
  EXPECT_EQ(reply, post_form("bookPlayAgain.php", login_fields("teacher1")));
  // The request named the old user by number, but the store is asked by login name, so the server
  // must have matched 1001 to pupil1.
  auto kept = server->store().speech_scores("pupil1");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].id, 41);
  EXPECT_EQ(kept[0].score, 3);
}

TEST_F(AccountScripts, SwitchingUsersAnswersItsStatusWords) {
  auto send = [&](const std::string& data) {
    return post_form("bookSwitchUserVer2.php", {{"data", data}, {"tt", "1700000000000"}});
  };
  // The new user is the previous one, so there is nothing to switch even though the password is
  // right.
  EXPECT_EQ(send(switch_document("pupil1", "reading", 1001).dump()), "ALREADYIN");
  EXPECT_EQ(send(switch_document("teacher1", "reading", 1001).dump()), "INVALIDUSER");
  // An unknown previous user is refused with the same word as a wrong password.
  EXPECT_EQ(send(switch_document("teacher1", "teaching", 9999).dump()), "INVALIDUSER");
  auto no_password = switch_document("teacher1", "teaching", 1001);
  no_password[0].erase("newUserPassword");
  EXPECT_EQ(send(no_password.dump()), "INVALIDDATA");
  // JSON cut off in the middle must be answered like a field left out.
  EXPECT_EQ(send("[{\"newUserID\": "), "INVALIDDATA");
  EXPECT_EQ(
      post_form("bookSwitchUserVer2.php", {{"data", switch_document("teacher1", "teaching", 1001).dump()}}),
      "INVALIDDATA");
  EXPECT_TRUE(server->store().speech_scores("pupil1").empty());
}

TEST_F(AccountScripts, TheSchoolCodeAnswersTheClassList) {
  Fields code = {{"schoolcode", "TEST7"}, {"appLevel", "primary"}, {"versionnumber", "1"}, {"tt", "1"}};
  // The reply is compared as raw text, so the order of the classes and the lack of whitespace
  // count too.
  EXPECT_EQ(post_form("bookSubmitSchoolCodeVer2.php", code),
            "<school><schoolID>7</schoolID><classes><classInfo id=\"71\">P2</classInfo>"
            "<classInfo id=\"72\">P3</classInfo></classes></school>");
  // The form's own prompt text counts as a code not filled in.
  EXPECT_EQ(post_form("bookSubmitSchoolCodeVer2.php", with(code, {{"schoolcode", "Enter School Code"}})),
            "INVALIDDATA");
}

TEST_F(AccountScripts, SignUpAnswersEachStatusWord) {
  // A complete application that is accepted as it stands; each case below changes at most one
  // field of it.
  Fields application = {
      {"schoolcode", "TEST7"},       {"schoolID", "7"},       {"classID", "72"},      {"name", "Ben Ho"},
      {"email", "ben@test.example"}, {"appLevel", "primary"}, {"versionnumber", "1"}, {"tt", "1"}};
  struct Case {
    Fields change;
    std::string reply;
  };
  // The order matters, as the cases share one server. The unchanged application is accepted once,
  // and the next case then fails because that address is taken, though its name differs.
  const Case cases[] = {
      {{{"email", "Enter Your Email"}}, "EMAILERROR"},
      {{{"email", "ben@"}}, "EMAILERROR"},
      {{{"email", "MIA@test.example"}}, "EMAIL_EXISTS"},
      {{{"name", "Enter Your Name"}}, "INVALIDDATA"},
      {{{"name", " "}}, "INVALIDDATA"},
      {{{"classID", "99"}}, "INVALIDDATA"},
      {{{"schoolID", "8"}}, "INVALIDDATA"},
      {{{"schoolcode", "OTHER"}}, "INVALIDDATA"},
      {{}, "OK"},
      {{{"name", "Ben Ho again"}}, "EMAIL_EXISTS"},
  };
  for (const auto& [change, reply] : cases) {
    EXPECT_EQ(post_form("bookSignUpAsTalvorVer2.php", with(application, change)), reply)
        << (change.empty() ? "the whole application" : change.begin()->first + "=" + change.begin()->second);
  }
  EXPECT_EQ(post_form("bookSignUpAsTalvorVer2.php", without(application, "email")), "INVALIDDATA");
  // Of the eleven applications sent, the one answered OK is the one stored.
  ASSERT_EQ(server->store().sign_ups().size(), 1u);
  EXPECT_EQ(server->store().sign_ups()[0].class_id, "72");
}

}  // namespace

namespace {

TEST_F(AccountScripts, TheScriptsAndAddressesFollowTheBasePath) {
  // A base path must begin with a slash and may not climb with two dots; otherwise no server is
  // made.
  EXPECT_FALSE(school::SchoolServer::from_folder(folder_, "/school/../").server);
  EXPECT_FALSE(school::SchoolServer::from_folder(folder_, "school/").server);
  // Runs beside the fixture's server on its own port, so it needs its own client, created once
  // start() has succeeded.
  auto made = school::SchoolServer::from_folder(folder_, "/school/");
  ASSERT_TRUE(made.server) << made.error;
  ASSERT_TRUE(made.server->start());
  httplib::Client client("127.0.0.1", made.server->port());
  auto fields = login_fields("pupil1");
  httplib::Params login(fields.begin(), fields.end());
  auto reply = reply_of(client.Post("/school/tablet/php/bookclub/bookPlayAgain.php", login));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(reply.c_str())) << reply;
  // The addresses inside the document must carry the base path as well, or the app would be sent
  // to files outside it.
  auto expected = "http://127.0.0.1:" + std::to_string(made.server->port()) + "/school/files/books/";
  EXPECT_EQ(document.document_element().child_value("bookZipFilePath"), expected);
  EXPECT_EQ(reply_of(client.Get("/school/files/logo/logo.png")), "not really a picture");
  // Without the base path the script is not found, although the root address still answers with
  // its plain greeting.
  EXPECT_EQ(reply_of(client.Post("/tablet/php/bookclub/bookPlayAgain.php", login)), "HTTP 404");
  EXPECT_EQ(reply_of(client.Get("/")), "Book Club school server\n");
}

}  // namespace

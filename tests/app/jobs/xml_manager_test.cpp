// The XML file reader and writer on the speech score file's shape.

#include <gtest/gtest.h>

#include "app/XMLManager.h"
#include "runtime/loop/loop.h"
#include "tests/app/temporary_storage_root.h"

namespace {

using app::XMLManager;

// Unit 1_3 has two word lists, and the one nested in the group comes first in the document, so the
// tests can tell document order from depth. The declaration and the comment are there to show that
// saving drops both.
const char* const score_file = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- scores of one user -->
<user>
  <wordList unitName="1_2"><wordScore scoreid="7">1</wordScore></wordList>
  <group>
    <wordList unitName="1_3"><wordScore scoreid="8">4</wordScore></wordList>
  </group>
  <wordList unitName="1_3"><wordScore scoreid="9">2</wordScore></wordList>
  <sentenceList unitName="1_3"/>
</user>
)";

class XMLManagerTest : public ::testing::Test {
 protected:
  std::string path(const std::string& relative) const { return (storage.root() / relative).string(); }
  // The file is written off the loop; its report comes on the loop.
  bool saved(const XMLManager& manager, const std::string& file) {
    // Stays empty until the report arrives, which keeps "not yet reported" apart from "reported as
    // failed".
    std::optional<bool> report;
    manager.SaveFile(file, [&](bool written) { report = written; });
    // The callback writes to a local variable, so the function waits for it before returning. If
    // it never comes, the expectation fails and the result is false.
    EXPECT_TRUE(loop.pump_until([&] { return report.has_value(); }));
    return report.value_or(false);
  }
  // The file is written first because the constructor reads it at once.
  XMLManager read_scores() {
    EXPECT_TRUE(rt::fs::write_text(path("SR/score.xml"), score_file));
    return XMLManager(path("SR/score.xml"));
  }

  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  app_test::temporary_storage_root storage;
};

TEST_F(XMLManagerTest, TheRootAnswersItsOwnNameWhateverTheAttributeTest) {
  auto scores = read_scores();
  // The root has no unitName at all and is still returned, so the attribute test does not apply to
  // it. GetNodes below differs: it looks under the root only and gives an empty list.
  EXPECT_EQ(scores.GetNode("user", "unitName", "no such unit"), scores.xml.node);
  // Naming the root as parent works too, and the new element goes behind its existing children.
  ASSERT_TRUE(scores.AddNode("user", XMLManager::Element::New("sentenceList")));
  EXPECT_STREQ(scores.xml.node.last_child().name(), "sentenceList");
  EXPECT_EQ(scores.GetNodes("user")->size(), 0u) << "the root is never among the listed";
}

TEST_F(XMLManagerTest, QueriesFindTheFirstMatchAtAnyDepthInDocumentOrder) {
  auto scores = read_scores();
  auto list = scores.GetNode("wordList", "unitName", "1_3");
  ASSERT_TRUE(list);
  // The parent shows which of the two lists for 1_3 was found: the nested one, which comes earlier
  // in the text than the one directly under the root.
  EXPECT_STREQ(list.parent().name(), "group");
  EXPECT_FALSE(scores.GetNode("wordList", "unitName", "2_1"));
  // The second argument names the attribute to read, the last two the attribute and value that
  // select the element. A missing attribute and a missing element both give an empty string.
  EXPECT_EQ(scores.GetAttributeValueOfNode("wordScore", "scoreid", "scoreid", "9"), "9");
  EXPECT_EQ(scores.GetAttributeValueOfNode("wordScore", "missing"), "");
  EXPECT_EQ(scores.GetAttributeValueOfNode("noSuchElement", "scoreid"), "");
  auto lists = scores.GetNodes("wordList", "unitName", "1_3");
  ASSERT_EQ(lists->size(), 2u);
  EXPECT_EQ((*lists)[0], list);
  EXPECT_EQ(scores.GetNodes("wordList")->size(), 3u);
  auto children = scores.GetChildrenOfNode("wordScore", "scoreid", "8");
  ASSERT_EQ(children->size(), 1u);
  // Text counts as a child, so the only child of this score is the text node "4".
  EXPECT_STREQ((*children)[0].value(), "4");
  // No matching element gives a null result, not an empty list.
  EXPECT_FALSE(scores.GetChildrenOfNode("noSuchElement"));
}

TEST_F(XMLManagerTest, RemovesOnlyTheFirstMatch) {
  auto scores = read_scores();
  EXPECT_TRUE(scores.RemoveNode("wordList", "unitName", "1_3"));
  auto left = scores.GetNodes("wordList", "unitName", "1_3");
  ASSERT_EQ(left->size(), 1u);
  // The list that is left hangs directly under the root, so the nested one, first in the document,
  // was removed.
  EXPECT_EQ((*left)[0].parent(), scores.xml.node);
  EXPECT_FALSE(scores.RemoveNode("wordList", "unitName", "9_9"));
}

TEST_F(XMLManagerTest, AFileReadAndSavedAgainHasNoDeclarationAndOneElementPerLine) {
  auto scores = read_scores();
  ASSERT_TRUE(saved(scores, path("SR/again.xml")));
  // From here on the name means the text of the file and hides the helper used in the line above.
  auto saved = *rt::fs::read_text(path("SR/again.xml"));
  EXPECT_TRUE(saved.starts_with("<user>\n")) << saved;
  EXPECT_EQ(saved.find("<!--"), std::string::npos) << "comments are not kept";
  // Two spaces for each level: the score lies two levels below the root and gets four.
  EXPECT_NE(saved.find("\n    <wordScore scoreid=\"7\">1</wordScore>\n"), std::string::npos) << saved;
}

TEST_F(XMLManagerTest, ANewDocumentIsSavedWithTheDeclarationFirst) {
  XMLManager made;
  made.CreateNewXml();
  EXPECT_FALSE(made.AddNode("user", XMLManager::Element::New("wordList"))) << "an empty document has no user";
  // An empty parent name stands for the document itself, which is how the root gets in. Until then
  // there is no "user" to add to, as the line above shows.
  ASSERT_TRUE(made.AddNode("", XMLManager::Element::New("user")));
  auto list = made.AddNode("user", XMLManager::Element::New("wordList"));
  // The returned handle refers to the element inside the tree, so an attribute added after the
  // insertion is still saved.
  list.append_attribute("unitName") = "1_3";
  ASSERT_TRUE(saved(made, path("SR/new/scores.xml")));
  EXPECT_EQ(*rt::fs::read_text(path("SR/new/scores.xml")),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<user>\n  <wordList unitName=\"1_3\" />\n</user>\n");
}

// Adding an element does not copy it. Each manager adds one child to the shared root, both
// managers find both children, and the two saved files are the same.
TEST_F(XMLManagerTest, ManagersGivenTheSameElementShareOneTree) {
  auto shared = XMLManager::Element::New("user");
  XMLManager first;
  XMLManager second;
  first.CreateNewXml();
  second.CreateNewXml();
  ASSERT_TRUE(first.AddNode("", shared));
  ASSERT_TRUE(second.AddNode("", shared));
  ASSERT_TRUE(first.AddNode("user", XMLManager::Element::New("wordList")));
  ASSERT_TRUE(second.AddNode("user", XMLManager::Element::New("sentenceList")));
  for (auto* manager : {&first, &second}) {
    EXPECT_TRUE(manager->GetNode("wordList"));
    EXPECT_TRUE(manager->GetNode("sentenceList"));
  }
  ASSERT_TRUE(saved(first, path("a.xml")));
  ASSERT_TRUE(saved(second, path("b.xml")));
  EXPECT_EQ(*rt::fs::read_text(path("a.xml")), *rt::fs::read_text(path("b.xml")));
}

TEST_F(XMLManagerTest, AMissingOrDamagedFileLeavesTheDocumentAsItWas) {
  auto scores = read_scores();
  auto before = scores.xml.node;
  // A missing file is not reported as a failure: the result is true, and only IsFileExists()
  // tells. A damaged file is the reverse, with a false result and a file that exists. The old tree
  // stays in both cases.
  EXPECT_TRUE(scores.ReadXmlFile(path("SR/none.xml")));
  EXPECT_FALSE(scores.IsFileExists());
  EXPECT_EQ(scores.xml.node, before);
  ASSERT_TRUE(rt::fs::write_text(path("SR/bad.xml"), "<user><wordList></user>"));
  EXPECT_FALSE(scores.ReadXmlFile(path("SR/bad.xml")));
  EXPECT_TRUE(scores.IsFileExists());
  EXPECT_EQ(scores.xml.node, before);
}

TEST_F(XMLManagerTest, WithoutADocumentQueriesFindNothing) {
  XMLManager none;
  EXPECT_FALSE(none.IsFileExists());
  EXPECT_FALSE(none.GetNode("user"));
  // Without a document this is null, whereas a loaded document without a match gives an empty
  // list.
  EXPECT_FALSE(none.GetNodes("user"));
  EXPECT_FALSE(none.AddNode("", XMLManager::Element::New("user")));
  EXPECT_FALSE(none.RemoveNode("user"));
  // Having nothing to save counts as success, but no file is made.
  EXPECT_TRUE(saved(none, path("nothing.xml")));
  EXPECT_FALSE(rt::fs::exists(path("nothing.xml")));
}

}  // namespace

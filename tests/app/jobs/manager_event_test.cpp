// The status event: recognizer reports turned into events, the fixed messages of the codes, and copies.

#include <gtest/gtest.h>

#include "app/ManagerEvent.h"

namespace {

using app::ManagerEvent;

// The raw report text, then the code and the data that must come out of it.
struct report_case {
  std::string level;
  int code;
  std::string data;
};

// The text is cut at "|&|": the first part is the code, the second the data, and a third is
// dropped. Without a separator the whole text is data. A code that is no number gives 0, spaces
// around it are ignored, -3.9 is cut to -3, and 4294967297, which is 2^32 + 1, wraps to 1.
TEST(ManagerEventTest, ARecognizerReportSplitsIntoCodeAndData) {
  for (const auto& [level, code, data] :
       {report_case{"0|&|ready", 0, "ready"}, report_case{"ready", 0, "ready"},
        report_case{"10601|&|mic|&|extra", 10601, "mic"}, report_case{"abc|&|x", 0, "x"},
        report_case{" 201 |&|a.gram", 201, "a.gram"}, report_case{"4294967297|&|", 1, ""},
        report_case{"-3.9|&|y", -3, "y"}}) {
    ManagerEvent event;
    event.InitWithStatusEvent("INITIALIZED", level);
    EXPECT_EQ(event.METype(), "INITIALIZED") << level;
    EXPECT_EQ(event.MECode(), code) << level;
    EXPECT_EQ(event.MEData, data) << level;
  }
}

// The 0 for "ready" in the test above is the code of a fresh event. This event is made with 5 and
// keeps it, so a reused event can carry an older code.
TEST(ManagerEventTest, AReportWithoutSeparatorKeepsTheCodeItHad) {
  ManagerEvent event("ERROR", 5);
  event.InitWithStatusEvent("ON_RESULT", "hello world");
  EXPECT_EQ(event.MECode(), 5);
  EXPECT_EQ(event.MEData, "hello world");
}

struct message_case {
  int code;
  std::string data;
  std::string message;
};

// Codes 201 and 202 have one text with the data and another without. Others, such as 101, ignore
// the data, and a code without a text of its own, such as 999 or 301, gives the data back
// unchanged.
TEST(ManagerEventTest, EachCodeHasItsFixedMessageOrTheData) {
  for (const auto& [code, data, message] :
       {message_case{201, "a/b.zip", "File or Directory: a/b.zip doesn't exists"},
        message_case{201, "", "A file is Missing"}, message_case{202, "u.zip", "Zip file: u.zipis empty"},
        message_case{202, "", "The zip file is empty"},
        message_case{101, "x", "Failed to connect to the server, can't download required files"},
        message_case{102, "", "Failed to connect to the server, can't upload data"},
        message_case{203, "", "Don't have enough space to save file"},
        message_case{10301, "", "Unzip in progress, can't open another zip file now"},
        message_case{10302, "", "Some other files is downloading now, can't start a new download task now"},
        message_case{10501, "", "Failed to get data from server"},
        message_case{10601, "mic", "Failed to access micphone"}, message_case{999, "as it is", "as it is"},
        message_case{1, "the platform's text", "the platform's text"}, message_case{0, "0.5", "0.5"},
        message_case{301, "n", "n"}}) {
    EXPECT_EQ(ManagerEvent("ERROR", code, data).MEMessage(), message) << code;
  }
}

TEST(ManagerEventTest, TravelsAsStatusAndClonesWhole) {
  ManagerEvent event("ERROR", 203, "d");
  // Listeners are found under the constant type "status"; the kind of report is in METype().
  EXPECT_EQ(event.type(), "status");
  EXPECT_FALSE(event.bubbles());
  auto copy = event.clone();
  EXPECT_EQ(copy.type(), "status");
  EXPECT_EQ(copy.METype(), "ERROR");
  EXPECT_EQ(copy.MECode(), 203);
  EXPECT_EQ(copy.MEData, "d");
  EXPECT_EQ(copy.target(), nullptr) << "a copy is sent afresh";
}

}  // namespace

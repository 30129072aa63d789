// The station's QR picture read by the desktop's QR scanner extension, as the app's join prompt opens it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/ext/extension_context.h"
#include "runtime/ext/qr/qr_scanner.h"
#include "runtime/loop/loop.h"
#include "tools/teacher_station/qr_picture.h"
#include "tools/teacher_station/teacher_station.h"

namespace {

// Gives each test a folder of its own, named after the random seed and the test, and a loop on a
// manual clock, so a scan's time passes only through advance().
struct StationQrCode : ::testing::Test {
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("station_qr_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // The picture is set through a static function and so outlives the fixture; one left here
    // would reach the next test.
    rt::QrScanner::set_camera_picture("");
    std::filesystem::remove_all(folder);
  }

  // Opens a scanner with "Cancel" as its caption and returns the code and level it reports.
  std::pair<std::string, std::string> scan() {
    auto scanner = rt::ExtensionContext::create(rt::QrScanner::extension_id, rt::QrScanner::context_type);
    std::optional<rt::StatusEvent> reported;
    scanner->on_status([&](const rt::StatusEvent& event) {
      // The ready status is passed over, so reported holds only what the scan itself brings.
      if (event.code != rt::QrScanner::ready_code) reported = event;
    });
    scanner->call("warmUp");
    scanner->call("open", {std::string("Cancel")});
    // Half the scan time must bring nothing. The next step takes the clock to one and a half times
    // the scan time, and advance(0) then runs the loop without moving the clock.
    loop.advance(rt::QrScanner::scan_seconds / 2);
    EXPECT_FALSE(reported) << "the result comes a moment later";
    loop.advance(rt::QrScanner::scan_seconds);
    loop.advance(0);
    return reported ? std::pair{reported->code, reported->level} : std::pair<std::string, std::string>{};
  }

  std::filesystem::path folder;
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
};

TEST_F(StationQrCode, TheStationsPictureScansAsItsAddressAndPort) {
  station::TeacherStation station;
  ASSERT_TRUE(station.start());
  auto picture = (folder / "station.png").string();
  ASSERT_TRUE(station::write_qr_picture(station.join_text(), picture));
  // Reads the file directly first, which separates an unreadable picture from a failure in the
  // extension's events.
  EXPECT_EQ(rt::QrScanner::read_code(picture), station.join_text());
  rt::QrScanner::set_camera_picture(picture);
  EXPECT_EQ(scan(), (std::pair<std::string, std::string>{rt::QrScanner::result_code, station.join_text()}));
}

TEST_F(StationQrCode, NoPictureOrOneWithoutACodeIsACancel) {
  // No picture has been set at this point; the loop below adds a picture without a code and a path
  // without a file.
  EXPECT_EQ(scan().first, rt::QrScanner::cancelled_code);
  for (auto picture : {std::string(BOOKCLUB_SOURCE_DIR) + "/assets/library/pictures/sample_star.png",
                       (folder / "missing.png").string()}) {
    rt::QrScanner::set_camera_picture(picture);
    EXPECT_EQ(scan().first, rt::QrScanner::cancelled_code) << picture;
  }
}

}  // namespace

// The program as a user starts it, and the in-process driver the other end-to-end tests use.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/app_driver.h"

namespace {

struct png_size {
  unsigned width = 0, height = 0;
};

png_size read_png_size(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  png_size size;
  if (png_image_begin_read_from_file(&image, file.c_str())) {
    size = {image.width, image.height};
    png_image_free(&image);
  }
  return size;
}

std::filesystem::path temp_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "app-program-XXXXXX").string();
  return mkdtemp(pattern.data());
}

int run_program(const std::string& arguments) {
  std::string command = std::string(APP_BINARY) + " " + arguments + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Program, HeadlessRunWritesASnapshotOfTheScreenSize) {
  auto folder = temp_folder();
  auto out = folder / "out.png";
  ASSERT_EQ(run_program("--headless --screen 1024x768 --storage " + (folder / "s").string() +
                        " --run-for 1 --snapshot " + out.string()),
            0);
  auto size = read_png_size(out);
  EXPECT_EQ(size.width, 1024u);
  EXPECT_EQ(size.height, 768u);
  std::filesystem::remove_all(folder);
}

// libav and the hundred libraries it brings cost every start tens of milliseconds and over 10 MB: the
// program maps them only when an AAC file is first written or read (the song tests make and play one).
TEST(Program, StartsWithoutMappingTheAacCodecLibraries) {
  auto folder = temp_folder();
  auto listing = folder / "libraries.txt";
  ASSERT_EQ(std::system(("ldd " + std::string(APP_BINARY) + " > " + listing.string()).c_str()), 0);
  std::ifstream in(listing);
  std::string libraries((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(libraries.find("libpango"), std::string::npos) << "the listing holds the program's libraries";
  for (const char* codec : {"libavcodec", "libavformat", "libswresample"}) {
    EXPECT_EQ(libraries.find(codec), std::string::npos) << codec;
  }
  std::filesystem::remove_all(folder);
}

TEST(Program, AFailingScriptLineExitsNonZero) {
  auto folder = temp_folder();
  auto script = folder / "script.txt";
  std::ofstream(script) << "until login_var 30\nsnapshot " << (folder / "a.png").string()
                        << "\ntap no_such_button\n";
  EXPECT_EQ(run_program("--headless --storage " + (folder / "s").string() + " --script " + script.string()), 1);
  EXPECT_TRUE(std::filesystem::exists(folder / "a.png"));
  EXPECT_EQ(run_program("--screen wide"), 2);
  std::filesystem::remove_all(folder);
}

TEST(Driver, FindsTheLoginScreenAndReadsItsPixels) {
  e2e::app_driver driver;
  ASSERT_TRUE(driver.until("main.login_var", 1));
  EXPECT_FALSE(driver.find("login_var.main"));
  const rt::PixelColor splash_sky{0x5e, 0xc8, 0xf8, 0xff};
  EXPECT_EQ(driver.pixels_unlike({0, 0, 100, 100}, splash_sky), 0);
  double found_at = driver.loop().now();
  driver.wait(4.5);
  EXPECT_NEAR(driver.loop().now(), found_at + 4.5, 1e-9);
  // The splash has faded away: the login screen shows.
  EXPECT_FALSE(driver.find("splash_screen_var"));
  EXPECT_EQ(driver.pixels_unlike({0, 0, 100, 100}, splash_sky), 100 * 100);
}

}  // namespace

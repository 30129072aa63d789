/*
 * Makes the files in its constructor and removes them in its destructor, so a test fixture that
 * inherits from it finds them ready in its own constructor. The folder's name carries the process
 * id, which keeps test processes running side by side apart; tests within one process use the same
 * path in turn, so the constructor clears it first. Tests add further files, faulty ones included,
 * through the same helpers. The commands sox and lame must be installed.
 */
#pragma once
// Files the loading-queue tests load, made for each test in a folder of its own: a real MP3 (sox and lame),
// a PNG (cairo), JPEGs (libturbojpeg) and a small clip document.

#include <cairo.h>
#include <gtest/gtest.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test {

struct LoadFixtures {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("rt_load_" + std::to_string(getpid()));

  static constexpr const char* animation_text =
      R"({"format": 1, "root": "page", "classes": {"page": {"frames": [{"children": [)"
      R"({"name": "box", "shape": {"kind": "rect", "x": 0, "y": 0, "width": 10, "height": 10, "fill": "#ff0000"}})"
      R"(]}]}}})";

  LoadFixtures() {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto wav = (folder / "tone.wav").string(), mp3 = (folder / "tone.mp3").string();
    std::string command =
        "sox -D -n -r 44100 -c 1 -b 16 " + wav + " synth 0.3 sine 440 && lame --quiet " + wav + " " + mp3;
    // The `&&` makes a failure of either command show here. `ASSERT_EQ` cannot be used, since it
    // returns from the function and a constructor does not allow that.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::filesystem::remove(wav);
    write("page.json", animation_text);
    write_png("picture.png", 40, 30);
    write("picture.jpg", jpeg(64, 48));
  }
  ~LoadFixtures() { std::filesystem::remove_all(folder); }

  std::filesystem::path write(const std::string& name, const std::string& content) const {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before its path is handed out.
    std::ofstream(folder / name, std::ios::binary) << content;
    return folder / name;
  }
  void write_png(const std::string& name, int width, int height) const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.6, 1.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_EQ(cairo_surface_write_to_png(surface, (folder / name).c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
  }

  static std::string jpeg(int width, int height) {
    // Three bytes a pixel, all of one grey: 64 by 48 takes 9216 bytes. The cast comes first so
    // that the product is computed in `std::size_t`.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3, 200);
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // A pitch of 0 means rows without padding. As `out` is null, the library allocates the buffer,
    // which must be copied before `tjFree` gives it back.
    EXPECT_EQ(tjCompress2(handle, rgb.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_420, 80, 0), 0);
    std::string bytes(reinterpret_cast<char*>(out), size);
    tjFree(out);
    tjDestroy(handle);
    return bytes;
  }

  std::string read(const std::string& name) const {
    std::ifstream file(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
};

}  // namespace test

// The teacher_station program: a classroom station for a person, with its QR code as a picture and a
// command prompt on the terminal.

#include <iostream>

#include "tools/teacher_station/qr_picture.h"
#include "tools/teacher_station/station_options.h"
#include "tools/teacher_station/station_prompt.h"
#include "tools/teacher_station/teacher_station.h"

// Returns 2 for bad arguments, 1 when the station cannot listen or the QR picture cannot be
// written, and 0 once the prompt has ended and the station is stopped.
int main(int argc, char** argv) {
  auto parsed = station::StationOptions::parse({argv + 1, argv + argc});
  if (!parsed.options) {
    std::cerr << "teacher_station: " << parsed.error << "\n" << station::StationOptions::usage();
    return 2;
  }
  const auto& options = *parsed.options;
  station::TeacherStation teacher_station;
  if (!teacher_station.start(options.bind_address, options.port)) {
    std::cerr << "teacher_station: cannot listen on " << options.bind_address << " port " << options.port << "\n";
    return 1;
  }
  // Without --qr the path is empty and no picture is written.
  if (!options.qr_path.empty() && !station::write_qr_picture(teacher_station.join_text(), options.qr_path)) {
    std::cerr << "teacher_station: cannot write the QR picture " << options.qr_path << "\n";
    return 1;
  }
  teacher_station.set_log([](const std::string& line) { std::cout << line << std::endl; });
  // The port is asked of the station instead of taken from the options, because 0 is an accepted
  // option and is no port a client could connect to. The std::endl flushes, so a program reading
  // through a pipe gets both lines at once.
  std::cout << teacher_station.port() << "\n"
            << "teacher station at " << teacher_station.join_text() << std::endl;
  station::StationPrompt(teacher_station).run(std::cin, std::cout);
  teacher_station.stop();
  return 0;
}

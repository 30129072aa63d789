#pragma once
// The station's command prompt for a person, one command a line:
//   start N T    start quiz N for team T     stop          stop the quiz
//   winner T     stop, team T won            disconnect    send the students away
//   end          end the session             quit          leave the prompt

#include <iosfwd>

#include "tools/teacher_station/teacher_station.h"

namespace station {

class StationPrompt {
 public:
  explicit StationPrompt(TeacherStation& station) : station_(station) {}

  // Reads commands until "quit" or the end of `in`, answering on `out`.
  void run(std::istream& in, std::ostream& out);
  // Carries out one line; false for "quit".
  bool execute(const std::string& line, std::ostream& out);

 private:
  TeacherStation& station_;
};

}  // namespace station

/*
 * Turns typed lines into TeacherStation calls. run reads a line and hands it to execute, whose
 * false result ends the loop just as the end of input does. The prompt keeps no state of its own
 * between lines.
 */
#include "tools/teacher_station/station_prompt.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <string>

namespace station {

void StationPrompt::run(std::istream& in, std::ostream& out) {
  std::string line;
  out << "> " << std::flush;
  while (std::getline(in, line) && execute(line, out)) out << "> " << std::flush;
}

bool StationPrompt::execute(const std::string& line, std::ostream& out) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  // A blank line is no error: true lets run print the prompt again.
  if (command.empty()) return true;
  if (command == "quit") return false;
  if (command == "start") {
    int quiz = 0;
    std::string team;
    // Both words must be read: "start 3 red" starts quiz 3 for red, while "start red" fails at the
    // number and gets the usage line.
    if (words >> quiz >> team) {
      station_.start_quiz(quiz, team, rt::Amf3Value::of(0));
      out << "quiz " << quiz << " started for team " << team << "\n";
    } else {
      out << "usage: start QUIZ TEAM\n";
    }
  } else if (command == "stop") {
    station_.stop_quiz(rt::Amf3Value::of(0));
    out << "quiz stopped\n";
  } else if (command == "winner") {
    std::string team;
    words >> team;
    station_.declare_winner(team);
    out << "quiz stopped, team " << team << " won\n";
  } else if (command == "disconnect") {
    station_.disconnect_students();
    out << "students disconnected\n";
  } else if (command == "end") {
    station_.end_session();
    out << "session ended\n";
  } else {
    out << "commands: start QUIZ TEAM, stop, winner TEAM, disconnect, end, quit\n";
  }
  return true;
}

}  // namespace station

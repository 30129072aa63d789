#pragma once
// Reads a school's data folder (school.json, accounts.json, the quiz documents they name) into records.
// A folder that is incomplete or inconsistent is refused with a message naming the first fault.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/school_server/school_records.h"

namespace school {

class SchoolDataLoader {
 public:
  struct Outcome {
    std::optional<SchoolData> data;
    std::string error;
  };

  static Outcome load(const std::filesystem::path& folder);
};

}  // namespace school

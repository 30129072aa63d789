// The includes of app/ and runtime/ against the layers of app/README.md: a file includes only its own layer
// and those below, save the includes the map's allow-list names.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the layer table and the allow-list out of a README, scans the .h and .cpp files of two
// folders for quoted includes, and fails for each include that points to a higher layer number
// without being allowed. read_map() turns the tables into a layer_map, climbing_includes()
// compares each file's layer with that of what it includes, and the last two tests judge that
// result from opposite sides. Paths stay relative to source_root with forward slashes, since
// prefixes, file names and include texts are matched as plain strings.
const fs::path source_root = BOOKCLUB_SOURCE_DIR;

struct include_line {
  std::string file;
  int line = 0;
  std::string included;
};

// The map's tables, read from the README.
struct layer_map {
  // Path prefix -> layer number; the longest prefix that a path starts with gives its layer.
  std::map<std::string, int> layer_of_prefix;
  // Holds the whole first cell of the row, number and all, for the failure messages.
  std::map<int, std::string> layer_names;
  // Pairs of the including file and the path exactly as its include line writes it.
  std::set<std::pair<std::string, std::string>> allowed;
};

// A file that cannot be opened gives no lines rather than an error; for the README that means an
// empty map, which the first test reports.
std::vector<std::string> lines_of(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string trimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(' ');
  return begin == std::string::npos ? "" : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The leading bar is dropped first, or each row would begin with an empty cell. A closing bar adds
// none, as getline finds nothing after it: the row | 2 | x | gives the two cells 2 and x.
std::vector<std::string> cells_of(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream in(row.substr(1));
  for (std::string cell; std::getline(in, cell, '|');) cells.push_back(trimmed(cell));
  return cells;
}

std::vector<std::string> quoted_in(const std::string& cell) {
  static const std::regex quoted("`([^`]+)`");
  std::vector<std::string> names;
  for (std::sregex_iterator at(cell.begin(), cell.end(), quoted), end; at != end; ++at)
    names.push_back((*at)[1]);
  return names;
}

// The rows of the table that follows the heading `heading`.
std::vector<std::vector<std::string>> table_after(const std::vector<std::string>& readme,
                                                  const std::string& heading) {
  std::vector<std::vector<std::string>> rows;
  bool in_section = false;
  for (const auto& line : readme) {
    if (line.starts_with("#")) {
      // The next heading of any level ends the section, so the table of a subsection is not mixed
      // into the one asked for.
      if (in_section) break;
      in_section = line == heading;
    } else if (in_section && line.starts_with("| ") && !line.starts_with("|--")) {
      rows.push_back(cells_of(line));
    }
  }
  if (!rows.empty()) rows.erase(rows.begin());  // the header
  return rows;
}

layer_map read_map() {
  const auto readme = lines_of(source_root / "app/README.md");
  layer_map map;
  for (const auto& row : table_after(readme, "## Layers")) {
    if (row.size() < 2) continue;
    // stoi takes the number at the start of the cell and ignores the rest, so "3 screens" gives 3;
    // a cell that starts with no number throws and fails the test.
    const int layer = std::stoi(row[0]);
    map.layer_names[layer] = row[0];
    for (const auto& prefix : quoted_in(row[1])) map.layer_of_prefix[prefix] = layer;
  }
  for (const auto& row : table_after(readme, "### Includes allowed to climb")) {
    if (row.size() < 2) continue;
    const auto files = quoted_in(row[0]);
    if (files.empty()) continue;
    // Only the first quoted name of the left cell counts as the file, while each quoted name of
    // the right cell makes its own pair with it.
    for (const auto& included : quoted_in(row[1])) map.allowed.emplace(files.front(), included);
  }
  return map;
}

std::optional<int> layer_of(const layer_map& map, const std::string& path) {
  std::optional<int> layer;
  std::size_t matched = 0;
  for (const auto& [prefix, number] : map.layer_of_prefix) {
    // The map is walked in alphabetical order, so the length decides: with "app/" at 4 and
    // "app/misc/" at 2, the path "app/misc/a.h" first gets 4, then 2, because 9 characters beat 4.
    if (path.starts_with(prefix) && prefix.size() > matched) {
      layer = number;
      matched = prefix.size();
    }
  }
  return layer;
}

std::vector<std::string> sources_under(const std::string& folder) {
  std::vector<std::string> sources;
  for (const auto& entry : fs::recursive_directory_iterator(source_root / folder)) {
    const auto extension = entry.path().extension();
    if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
      sources.push_back(fs::relative(entry.path(), source_root).generic_string());
    }
  }
  return sources;
}

// The path of a `#include "..."` line; none for any other line.
std::optional<std::string> quoted_include(const std::string& line) {
  std::string_view rest = line;
  // On a line with nothing but blanks the search gives npos, which min() cuts to the length left;
  // remove_prefix must not go past the end.
  auto skip_blanks = [&] { rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size())); };
  skip_blanks();
  if (!rest.starts_with("#")) return std::nullopt;
  rest.remove_prefix(1);
  skip_blanks();
  if (!rest.starts_with("include")) return std::nullopt;
  rest.remove_prefix(std::string_view("include").size());
  skip_blanks();
  if (!rest.starts_with("\"")) return std::nullopt;
  const auto end = rest.find('"', 1);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(rest.substr(1, end - 1));
}

std::vector<include_line> includes_of(const std::string& file) {
  std::vector<include_line> includes;
  const auto lines = lines_of(source_root / file);
  for (std::size_t at = 0; at < lines.size(); ++at) {
    // Indexes count from 0 and lines from 1, so the first line is reported as 1.
    if (auto included = quoted_include(lines[at])) includes.push_back({file, int(at) + 1, *included});
  }
  return includes;
}

// The includes that climb a layer of the map, each with the reason it is named.
std::vector<std::pair<include_line, std::string>> climbing_includes(const layer_map& map,
                                                                    const std::vector<std::string>& files) {
  std::vector<std::pair<include_line, std::string>> climbing;
  for (const auto& file : files) {
    const auto from = layer_of(map, file);
    if (!from) {
      climbing.push_back({{file, 0, ""}, "the map gives this file no layer"});
      continue;
    }
    for (const auto& include : includes_of(file)) {
      const auto to = layer_of(map, include.included);
      // An included path that no prefix covers is passed over. The same layer or a lower number is
      // allowed; from 2 to 3 climbs.
      if (to && *to > *from) {
        climbing.push_back({include, map.layer_names.at(*from) + " includes " + map.layer_names.at(*to)});
      }
    }
  }
  return climbing;
}

std::vector<std::string> app_and_runtime_sources() {
  auto files = sources_under("app");
  const auto runtime = sources_under("runtime");
  files.insert(files.end(), runtime.begin(), runtime.end());
  return files;
}

TEST(include_layers, TheMapGivesLayersAndAShortAllowList) {
  const auto map = read_map();
  EXPECT_GE(map.layer_names.size(), 5u);
  // With an empty list the loop of the last test would check nothing and still pass.
  EXPECT_FALSE(map.allowed.empty());
  EXPECT_LE(map.allowed.size(), 10u);
}

TEST(include_layers, NoIncludeClimbsALayerBeyondTheAllowList) {
  const auto map = read_map();
  for (const auto& [include, why] : climbing_includes(map, app_and_runtime_sources())) {
    // A file without a layer cannot be excused here: its included path is empty, and quoted names
    // have at least one character.
    if (map.allowed.contains({include.file, include.included})) continue;
    ADD_FAILURE() << include.file << ":" << include.line << ": " << include.included << " (" << why << ")";
  }
}

TEST(include_layers, EveryAllowedIncludeIsStillThere) {
  const auto map = read_map();
  std::set<std::pair<std::string, std::string>> climbing;
  for (const auto& [include, why] : climbing_includes(map, app_and_runtime_sources())) {
    climbing.emplace(include.file, include.included);
  }
  for (const auto& allowed : map.allowed) {
    EXPECT_TRUE(climbing.contains(allowed)) << allowed.first << " no longer includes " << allowed.second
                                            << ", or it no longer climbs: take it off the allow-list";
  }
}

}  // namespace

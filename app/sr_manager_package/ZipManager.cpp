/*
 * Takes an archive through three phases: opening, checking every entry, and writing with a final
 * move into place. Both public calls lead to OpenAndStart, which opens on the loop or on a worker;
 * RunBurst then carries the work on, rescheduling itself until Finish or an error. The phase is
 * kept in the members: entryPaths.size() is the index of the next entry to check, a non-empty
 * stagingDir means writing has begun, and numOfFiles is the entry being written. Faults found
 * before there is a staging folder end in Fail, later ones in Abandon, which also removes what was
 * written.
 */
#include "app/sr_manager_package/ZipManager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <limits>

#include "runtime/zip/checked_entry_path.h"

namespace app {
namespace {

// Large enough that a burst's write is a handful of calls, small enough to cost nothing held.
constexpr std::size_t write_piece = 256 * 1024;
constexpr std::string_view staging_name = "unpacked";

// Compares b with the room left above a, so the test itself cannot overflow. A sum past the
// maximum stays there instead of wrapping to a small total that would pass the cap.
std::uint64_t saturating_sum(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max()
                                                           : a + b;
}

// A used-up quota counts as a full disk, so both are reported as 203 rather than as a failed
// write.
bool disk_full(int cause) {
  return cause == ENOSPC || cause == EDQUOT;
}

// What an entry at `place` inside `folder` would meet there: a file where it needs a folder, or the
// other way round; empty when nothing is in its way.
std::string blocked(const rt::fs::Path& folder, const rt::fs::Path& place, bool isFolder) {
  rt::fs::Path reached = folder;
  for (auto part = place.begin(); part != place.end(); ++part) {
    reached /= *part;
    // Nothing can exist below a missing part, so the rest of the path is free.
    if (!rt::fs::exists(reached)) return "";
    bool last = std::next(part) == place.end();
    // The right side says whether a folder is wanted here. For the file "book1/a.txt", "book1"
    // must be a folder and "a.txt" must not be; an existing file "a.txt" passes, as it will be
    // replaced.
    if (rt::fs::is_directory(reached) != (isFolder || !last)) {
      return rt::fs::is_directory(reached) ? "would replace a folder" : "would need a folder where a file is";
    }
  }
  return "";
}

}  // namespace

// bookTracks reads the member, since the parameter of the same name has been moved from by then.
// This relies on acceptedPrefixes being declared before bookTracks.
ZipManager::ZipManager(std::vector<std::string> acceptedPrefixes)
    : loop(rt::Loop::current()),
      acceptedPrefixes(std::move(acceptedPrefixes)),
      bookTracks(this->acceptedPrefixes) {}

ZipManager::~ZipManager() {
  // With the worker gone, StopExtraction has the state to itself, and CloseArchive takes its
  // branch without a worker.
  opener.reset();
  StopExtraction();
}

void ZipManager::UnzipFile(const std::string& zipFileDir, const std::string& targetDir, bool deleteZipFile) {
  // Must come before any member is set, as those belong to the extraction under way.
  if (RefusedAsBusy()) return;
  needDelete = deleteZipFile;
  SetTarget(targetDir);
  zipFile = zipFileDir;
  auto size = rt::fs::file_size(zipFile);
  if (!size) {
    SendError(ManagerEvent::CODE_FILE_MISSING, zipFileDir);
    return;
  }
  // Reads targetDir, so SetTarget has to come first. This weighs the archive's own size;
  // SizesFault weighs the unpacked sizes later.
  if (!HasRoomFor(*size)) return;
  auto open = [path = zipFile](rt::ZipReader& opened) { opened.open_file(path); };
  OpenAndStart(*size, std::move(open), zipFile.filename().string());
}

void ZipManager::UnzipByteArray(rt::fs::Bytes byteArray, const std::string& targetDir) {
  if (RefusedAsBusy()) return;
  if (byteArray.empty()) {
    SendError(ManagerEvent::CODE_FILE_MISSING);
    return;
  }
  SetTarget(targetDir);
  if (!HasRoomFor(byteArray.size())) return;
  needDelete = false;
  // An empty zipFile turns off the own-archive check in PlaceRefusal.
  zipFile.clear();
  // Taken before the bytes move into the closure.
  const std::uint64_t size = byteArray.size();
  // Mutable so the bytes can be moved on into the reader, which means the closure can be run only
  // once.
  auto open = [bytes = std::move(byteArray)](rt::ZipReader& opened) mutable {
    opened.open_bytes(std::move(bytes));
  };
  OpenAndStart(size, std::move(open), "");
}

void ZipManager::OpenAndStart(std::uint64_t archiveBytes, std::function<void(rt::ZipReader&)> open,
                              const std::string& shownName) {
  zipFileName = shownName;
  entryPaths.clear();
  if (archiveBytes <= MAX_BYTES_OPENED_ON_LOOP) {
    open(*reader);
    if (auto fault = OpenedArchiveFault()) return Fail(*fault);
    return RunBurst();
  }
  if (!opener) opener = std::make_unique<rt::SerialWorker>();
  // Set before the worker starts: RefusedAsBusy tests it first and so does not touch the reader
  // while the worker has it.
  opening = true;
  // The loop leaves the reader and the extraction's state alone until it is posted back; a manager going
  // away first waits for it. Checking and preparing there too leaves the first burst on the loop only
  // writing, as every later one.
  opener->run([this, open = std::move(open), living = std::weak_ptr<bool>(alive)] {
    open(*reader);
    auto fault = OpenedArchiveFault();
    while (!fault && entryPaths.size() < reader->entry_count()) fault = CheckNextEntry();
    // Sets stagingDir, so the first RunBurst skips its checking part.
    if (!fault) fault = PrepareWriting();
    loop.post([this, fault = std::move(fault), living] {
      // The manager may have gone between the post and this turn, so this comes before any use of
      // its members.
      if (living.expired()) return;
      opening = false;
      if (fault) return Fail(*fault);
      RunBurst();
    });
  });
}

bool ZipManager::RefusedAsBusy() {
  // Bytes as well as files: a second archive would take the reader from under the running extraction. One
  // is part-way while its archive opens on the worker, and then while the reader is open.
  if (!opening && !reader->is_open()) return false;
  SendError(ManagerEvent::CODE_UNZIP_IN_PORGRESS);
  return true;
}

// Without its final "/", so that the staging folder goes beside it.
void ZipManager::SetTarget(const std::string& folder) {
  targetDir = rt::fs::Path(folder).lexically_normal();
  // A normalized "data/book/" has an empty filename, and its parent path is "data/book".
  if (!targetDir.has_filename()) targetDir = targetDir.parent_path();
}

bool ZipManager::HasRoomFor(std::uint64_t bytes) {
  if (auto fault = SpaceFault(bytes)) {
    Fail(*fault);
    return false;
  }
  return true;
}

// Only returns the fault, so it can be used on the worker too; HasRoomFor is the form that sends
// it. With 1000 bytes free, 999 pass and 1000 do not.
std::optional<ZipManager::Fault> ZipManager::SpaceFault(std::uint64_t bytes) const {
  if (bytes < rt::fs::free_space(targetDir)) return std::nullopt;
  return Fault{ManagerEvent::CODE_NOT_ENOUGH_SPACE, ""};
}

// The open closures return nothing, so a failed opening shows only in the reader not being open.
std::optional<ZipManager::Fault> ZipManager::OpenedArchiveFault() const {
  if (!reader->is_open() || reader->entry_count() == 0) {
    return Fault{ManagerEvent::CODE_ZIP_FILE_EMPTY, zipFileName};
  }
  if (reader->entry_count() <= MAX_ENTRIES) return std::nullopt;
  return Refusal("the archive holds " + std::to_string(reader->entry_count()) + " entries, more than " +
                 std::to_string(MAX_ENTRIES));
}

void ZipManager::RunBurst() {
  // This timer has fired; a stale id would make StopExtraction cancel it.
  timer = 0;
  const double deadline = loop.now() + BURST_SECONDS;
  if (stagingDir.empty()) {
    while (entryPaths.size() < reader->entry_count() && !OutOfTime(deadline)) {
      if (auto fault = CheckNextEntry()) return Fail(*fault);
    }
    if (entryPaths.size() < reader->entry_count()) return ScheduleBurst(true);
    // Writing may begin in the same burst. If the deadline has passed by then, WriteBurst writes
    // nothing and schedules the next turn.
    if (auto fault = PrepareWriting()) return Fail(*fault);
  }
  WriteBurst(deadline);
}

void ZipManager::ScheduleBurst(bool stoppedByTime) {
  timer = loop.call_after(stoppedByTime ? 0 : BURST_INTERVAL_SECONDS, [this] { RunBurst(); });
}

std::optional<ZipManager::Fault> ZipManager::PrepareWriting() {
  // Sizes come first, so a refused archive leaves no staging folder to remove.
  if (auto fault = SizesFault()) return fault;
  auto staging = CreateStagingFolder();
  if (!staging) return Refusal("cannot make a folder to unpack into beside " + targetDir.string());
  stagingDir = *staging;
  numOfFiles = 0;
  buffer.resize(write_piece);
  return std::nullopt;
}

// Inside a target that exists, so nothing is written outside it; beside a missing one, so that it does not
// appear before it is whole.
std::optional<rt::fs::Path> ZipManager::CreateStagingFolder() const {
  if (rt::fs::is_directory(targetDir)) return rt::fs::create_temporary_folder(targetDir / staging_name);
  if (!rt::fs::create_folders(targetDir.parent_path())) return std::nullopt;
  return rt::fs::create_temporary_folder(targetDir);
}

std::optional<ZipManager::Fault> ZipManager::CheckNextEntry() {
  const auto& entry = reader->entry(entryPaths.size());
  auto checked = rt::checked_entry_path(targetDir, entry, acceptedPrefixes);
  if (!checked) return Refusal(checked.error);
  // With the target "/data/books", "/data/books/book1/a.txt" becomes "book1/a.txt", which can be
  // joined to the staging folder as well as to the target.
  auto place = checked.path.lexically_relative(targetDir);
  if (auto why = PlaceRefusal(entry, place); !why.empty()) {
    return Refusal("zip entry \"" + entry.shown_path() + "\" refused: it " + why);
  }
  entryPaths.push_back(std::move(place));
  return std::nullopt;
}

std::string ZipManager::PlaceRefusal(const rt::ZipEntry& entry, const rt::fs::Path& place) const {
  // Writing over the archive being read would corrupt the rest of it.
  if (!zipFile.empty() && (targetDir / place).lexically_normal() == zipFile.lexically_normal()) {
    return "would replace its own archive";
  }
  if (auto why = bookTracks.Refusal(place, entry.is_folder()); !why.empty()) return why;
  return blocked(targetDir, place, entry.is_folder());
}

std::optional<ZipManager::Fault> ZipManager::SizesFault() {
  std::uint64_t unpacked = 0;
  for (const auto& entry : reader->entries()) {
    if (entry.size > MAX_ENTRY_SIZE) {
      return Refusal("zip entry \"" + entry.shown_path() + "\" refused: it declares " +
                    std::to_string(entry.size) + " bytes, more than the " + std::to_string(MAX_ENTRY_SIZE) +
                    " of any real pack");
    }
    unpacked = saturating_sum(unpacked, entry.size);
  }
  // Five entries of 128 MiB each pass the cap for one entry, but their 640 MiB are over the 512
  // MiB allowed in all; four such entries just fit.
  if (unpacked > MAX_UNPACKED_SIZE) {
    return Refusal("the archive declares " + std::to_string(unpacked) + " bytes in all, more than the " +
                  std::to_string(MAX_UNPACKED_SIZE) + " of any real pack");
  }
  bytesToWrite = unpacked;
  return SpaceFault(unpacked);
}

ZipManager::Fault ZipManager::Refusal(std::string why) {
  return {ManagerEvent::CODE_THROW_ERROR, std::move(why)};
}

void ZipManager::Fail(const Fault& fault) {
  // Closed before the event goes out, so the manager no longer counts as busy when listeners hear
  // of it.
  CloseArchive();
  SendError(fault.code, fault.data);
}

void ZipManager::WriteBurst(double deadline) {
  if (!HasRoomForTheRest()) return;
  std::size_t budget = BYTES_PER_BURST;
  std::size_t written = 0;
  const std::size_t entries = reader->entry_count();
  while (numOfFiles < entries && written < ENTRIES_PER_BURST && budget > 0 && !OutOfTime(deadline)) {
    auto whole = WriteEntryPart(numOfFiles, budget, deadline);
    // Abandon has already reset the state and sent the error, so nothing may be scheduled here.
    if (!whole) return;
    // The entry stays open and numOfFiles unchanged, so the next burst resumes in the middle of
    // it.
    if (!*whole) break;
    ++numOfFiles;
    ++written;
    // On false the burst ends without touching the manager again, not even to set a timer.
    if (!SendProgress(static_cast<double>(numOfFiles) / static_cast<double>(entries))) return;
  }
  if (numOfFiles == entries) return Finish();
  ScheduleBurst(OutOfTime(deadline));
}

// The free space may have shrunk since the start, through this unzip or anything else.
bool ZipManager::HasRoomForTheRest() {
  // Only the unwritten bytes are compared, because those already written have lowered the free
  // space.
  if (bytesToWrite < rt::fs::free_space(stagingDir)) return true;
  Abandon(ManagerEvent::CODE_NOT_ENOUGH_SPACE);
  return false;
}

std::optional<bool> ZipManager::WriteEntryPart(std::size_t index, std::size_t& budget, double deadline) {
  const auto staged = stagingDir / entryPaths[index];
  if (reader->entry(index).is_folder()) {
    if (rt::fs::create_folders(staged)) return true;
    Abandon(ManagerEvent::CODE_THROW_ERROR,
            "cannot create the folder " + (targetDir / entryPaths[index]).string());
    return std::nullopt;
  }
  // A stream still set belongs to this same entry, left part-way by an earlier burst.
  if (!entryStream && !OpenEntry(index)) return std::nullopt;
  while (budget > 0 && !OutOfTime(deadline)) {
    // Never reads more than the budget, so the subtractions below cannot wrap.
    auto got = entryStream->read(buffer.data(), std::min(buffer.size(), budget));
    if (!got) {
      Abandon(ManagerEvent::CODE_ZIP_FILE_EMPTY, zipFileName);
      return std::nullopt;
    }
    // The loop condition keeps the requested length above zero, so 0 means the end of the entry.
    // An entry of exactly 4 MiB uses up a whole budget first; it returns false, and the next burst
    // reads the 0 and closes it.
    if (*got == 0) return CloseEntry(index) ? std::optional(true) : std::nullopt;
    // Cleared so that FailWrite does not report a cause left by an earlier call.
    errno = 0;
    if (!entryFile->write(buffer.data(), *got)) {
      FailWrite(index, errno);
      return std::nullopt;
    }
    budget -= *got;
    bytesToWrite -= *got;
  }
  return false;
}

bool ZipManager::OpenEntry(std::size_t index) {
  // Opened before the file, so an unreadable entry creates none.
  entryStream = reader->open_entry(index);
  if (!entryStream) {
    Abandon(ManagerEvent::CODE_ZIP_FILE_EMPTY, zipFileName);
    return false;
  }
  errno = 0;
  entryFile = std::make_unique<rt::fs::FileWriter>(stagingDir / entryPaths[index]);
  if (entryFile->is_open()) return true;
  FailWrite(index, errno);
  return false;
}

bool ZipManager::CloseEntry(std::size_t index) {
  entryStream.reset();
  errno = 0;
  bool closed = entryFile->close();
  // Saved at once, as destroying the writer may change errno.
  int cause = errno;
  entryFile.reset();
  if (!closed) FailWrite(index, cause);
  return closed;
}

void ZipManager::FailWrite(std::size_t index, int cause) {
  if (disk_full(cause)) return Abandon(ManagerEvent::CODE_NOT_ENOUGH_SPACE);
  // The message is built before Abandon runs, while the reader still holds the entry. A cause of 0
  // leaves the reason out.
  Abandon(ManagerEvent::CODE_THROW_ERROR, "cannot write zip entry \"" + reader->entry(index).shown_path() +
                                              "\"" + (cause ? ": " + std::string(std::strerror(cause)) : ""));
}

void ZipManager::Finish() {
  // Has to precede StopExtraction, which deletes the staging folder with whatever is still in it.
  bool placed = PlaceStagedEntries();
  StopExtraction();
  if (!placed) {
    SendError(ManagerEvent::CODE_THROW_ERROR, "cannot move the unpacked files into " + targetDir.string());
    return;
  }
  // Reached only once the files are in place, so a failed move keeps the zip.
  if (needDelete) rt::fs::remove_all(zipFile);
  SendComplete();
}

bool ZipManager::PlaceStagedEntries() {
  // Looks again instead of relying on the start: a target that has appeared since is merged into.
  if (!rt::fs::exists(targetDir)) return rt::fs::rename(stagingDir, targetDir);
  return rt::fs::merge_into(stagingDir, targetDir);
}

void ZipManager::Abandon(std::int32_t code, const std::string& data) {
  // `data` may refer to zipFileName, so StopExtraction must leave that member alone.
  StopExtraction();
  SendError(code, data);
}

void ZipManager::StopExtraction() {
  if (timer) loop.cancel(timer);
  timer = 0;
  // The open entry is let go before the archive it is read from and before the folder it is
  // written in. Each step also holds when nothing is under way, as the destructor needs.
  entryFile.reset();
  entryStream.reset();
  CloseArchive();
  if (!stagingDir.empty()) rt::fs::remove_all(stagingDir);
  stagingDir.clear();
  numOfFiles = 0;
  bytesToWrite = 0;
  buffer = {};
}

// Letting go of a large archive's directory and of its checked paths frees an allocation or two an entry,
// which for tens of thousands takes longer than a frame: where there is a worker, they are let go there.
void ZipManager::CloseArchive() {
  if (!opener) {
    reader->close();
    entryPaths.clear();
    return;
  }
  // The empty body is enough, as the captures are freed with the closure. Shared pointers keep it
  // copyable, which a captured unique_ptr would not.
  opener->run([closed = std::shared_ptr<rt::ZipReader>(std::move(reader)),
               paths = std::make_shared<std::vector<rt::fs::Path>>(std::move(entryPaths))] {});
  // RefusedAsBusy and the next opening use the reader without a null check, so it is replaced at
  // once.
  reader = std::make_unique<rt::ZipReader>();
  // A moved-from vector has no guaranteed content, and the next check counts from its size.
  entryPaths.clear();
}

}  // namespace app

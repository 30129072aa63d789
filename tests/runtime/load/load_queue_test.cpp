/*
 * Runs the loading queue against an HTTP test server and against files on disk. A test adds named
 * items, sets handlers that record into a `Seen`, calls `start` and then runs the loop, because
 * reports come from the loop and not from inside `start`. It then checks the reports and what the
 * queue gives back by name and kind. The HTTP handlers run on the server's threads, so the
 * counters they share are kept under a mutex.
 */
#include "runtime/load/load_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "runtime/net/net_failure.h"
#include "tests/runtime/load/load_fixtures.h"
#include "tests/runtime/net/net_test_loop.h"

namespace {

struct Seen {
  std::vector<double> progress;
  std::vector<std::pair<std::string, rt::NetFailure>> errors;
  int completions = 0;
  bool progress_before_completion = true;
};

// The handlers keep a reference to `seen`, so it must live for as long as the queue may call them.
rt::LoadQueue::Handlers recording(Seen& seen) {
  return {[&](double fraction) {
            seen.progress.push_back(fraction);
            // One fraction after completion turns the flag off for good, so a late report cannot
            // be hidden by later ones.
            if (seen.completions) seen.progress_before_completion = false;
          },
          [&](const std::string& name, const rt::NetFailure& failure) {
            seen.errors.emplace_back(name, failure);
          },
          [&] { ++seen.completions; }};
}

// Both bases are constructed before this struct's own constructor runs, so the server and the
// files exist when the routes are set up.
struct LoadQueueOverHttp : test::NetTestLoop, test::LoadFixtures {
  std::mutex mutex;
  std::condition_variable two_open;
  int open_requests = 0;
  int most_open = 0;

  LoadQueueOverHttp() {
    auto serve = [this](const std::string& content, const char* type) {
      // Content and type are captured by value, because the routes outlive the constructor's
      // locals.
      return [this, content, type](const httplib::Request&, httplib::Response& response) {
        {
          // The first request waits for the second, however slowly it comes, so that both are open at once
          // (bounded, so that a queue letting only one go fails instead of hanging).
          std::unique_lock lock(mutex);
          // The first request counts 1 and waits, which releases the mutex; the second raises
          // `most_open` to 2 and wakes it. As `most_open` never falls, later requests pass without
          // waiting. The lock is dropped before the sleep, so a third request could get in and be
          // counted.
          most_open = std::max(most_open, ++open_requests);
          two_open.notify_all();
          two_open.wait_for(lock, std::chrono::seconds(10), [this] { return most_open >= 2; });
        }
        // Long enough for a third request to arrive if the queue let one go.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        response.set_content(content, type);
        std::lock_guard lock(mutex);
        // The count drops before the handler returns and so before the response is sent. A request
        // the queue makes after receiving this one is therefore not mistaken for a third open at
        // once.
        --open_requests;
      };
    };
    // The pattern serves tone0 to tone4 from the same MP3. There is no route for nothing.mp3, so
    // the server answers 404.
    server.server.Get(R"(/media/tone\d\.mp3)", serve(read("tone.mp3"), "audio/mpeg"));
    server.server.Get("/media/page.json", serve(animation_text, "application/json"));
  }
};

TEST_F(LoadQueueOverHttp, LoadsTwoAtOnceGoesOnPastAFailureAndGivesItemsByName) {
  rt::LoadQueue queue(loop, 2);
  Seen seen;
  queue.set_handlers(recording(seen));
  for (int i = 0; i < 5; ++i) {
    queue.add_address("mp3_" + std::to_string(i), rt::LoadKind::sound,
                      server.url("/media/tone" + std::to_string(i) + ".mp3"));
  }
  queue.add_address("missing", rt::LoadKind::sound, server.url("/media/nothing.mp3"));
  queue.add_address("swf_0", rt::LoadKind::animation, server.url("/media/page.json"));
  queue.start();
  ASSERT_TRUE(pump_until([&] { return seen.completions > 0; }));
  // Runs the loop once more after completion, so that a second completion or a late progress
  // report would show in the checks.
  loop.advance(1);

  EXPECT_EQ(most_open, 2);
  EXPECT_EQ(seen.completions, 1);
  ASSERT_EQ(seen.errors.size(), 1u);
  EXPECT_EQ(seen.errors[0].first, "missing");
  EXPECT_EQ(rt::NetFailure::number_in(seen.errors[0].second.text), 404);
  ASSERT_FALSE(seen.progress.empty());
  EXPECT_TRUE(std::is_sorted(seen.progress.begin(), seen.progress.end()));
  EXPECT_DOUBLE_EQ(seen.progress.back(), 1);
  EXPECT_TRUE(seen.progress_before_completion);

  for (int i = 0; i < 5; ++i) {
    auto sound = queue.sound("mp3_" + std::to_string(i));
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->is_ready());
    // The tone was made 0.3 seconds long; the tolerance leaves room for small differences in an
    // encoded file's length.
    EXPECT_NEAR(sound->length(), 0.3, 0.01);
  }
  EXPECT_FALSE(queue.sound("missing"));
  EXPECT_FALSE(queue.sound("swf_0")) << "an item is given back only as its own kind";
  ASSERT_TRUE(queue.animation("swf_0"));
  EXPECT_EQ(queue.animation("swf_0")->root(), "page");

  // Fetched before the release, to show below that dropping an item, or unloading the whole queue,
  // does not take it from someone who already holds it.
  auto kept = queue.sound("mp3_1");
  queue.release("mp3_1");
  EXPECT_FALSE(queue.sound("mp3_1"));
  EXPECT_TRUE(queue.sound("mp3_2"));
  queue.unload();
  EXPECT_FALSE(queue.sound("mp3_2"));
  EXPECT_FALSE(queue.animation("swf_0"));
  EXPECT_TRUE(kept->is_ready()) << "what the owner fetched stays with the owner";
}

struct LoadQueueFromStorage : ::testing::Test, test::LoadFixtures {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
};

TEST_F(LoadQueueFromStorage, EachFaultyFileFailsWithItsOwnNumber) {
  // No number means the file must load; otherwise it is the failure expected. The "wide" case is a
  // well-formed JPEG of 9000 by 8, refused for its size and not for damage, while "noise" is 3000
  // equal bytes with no MP3 frame among them.
  const std::vector<std::tuple<std::string, rt::LoadKind, std::filesystem::path, std::optional<int>>> cases =
      {
          {"voice", rt::LoadKind::sound, folder / "tone.mp3", std::nullopt},
          {"page", rt::LoadKind::animation, folder / "page.json", std::nullopt},
          {"png", rt::LoadKind::picture, folder / "picture.png", std::nullopt},
          {"jpeg", rt::LoadKind::picture, folder / "picture.jpg", std::nullopt},
          {"text", rt::LoadKind::picture, write("text.png", "not a picture"), rt::load_failure::bad_picture},
          {"wide", rt::LoadKind::picture, write("wide.jpg", jpeg(9000, 8)), rt::load_failure::bad_picture},
          {"gone", rt::LoadKind::sound, folder / "gone.mp3", rt::load_failure::missing_file},
          {"noise", rt::LoadKind::sound, write("noise.mp3", std::string(3000, '\x01')),
           rt::load_failure::bad_sound},
          {"script", rt::LoadKind::animation,
           write("bad.json", R"json({"format": 1, "classes": {"x": "run()"}})json"),
           rt::load_failure::bad_animation},
      };
  rt::LoadQueue queue(loop, 2);
  Seen seen;
  queue.set_handlers(recording(seen));
  for (const auto& [name, kind, file, number] : cases) queue.add_file(name, kind, file);
  queue.start();
  EXPECT_TRUE(seen.progress.empty()) << "nothing is reported from inside start()";
  loop.advance(1);
  ASSERT_EQ(seen.completions, 1);
  for (const auto& [name, kind, file, number] : cases) {
    auto error =
        std::find_if(seen.errors.begin(), seen.errors.end(), [&](auto& e) { return e.first == name; });
    if (!number) {
      // The message is evaluated only when the check fails, and then `error` points at a real
      // entry, so reading it is valid.
      EXPECT_EQ(error, seen.errors.end()) << name << ": " << error->second.text;
      continue;
    }
    ASSERT_NE(error, seen.errors.end()) << name;
    // The number has to be both in the failure's own field and readable from its text.
    EXPECT_EQ(error->second.number, *number);
    EXPECT_EQ(rt::NetFailure::number_in(error->second.text), number) << error->second.text;
  }
  EXPECT_TRUE(queue.sound("voice"));
  EXPECT_TRUE(queue.animation("page"));
  ASSERT_TRUE(queue.picture("png"));
  EXPECT_EQ(queue.picture("png")->width(), 40);
  ASSERT_TRUE(queue.picture("jpeg"));
  EXPECT_EQ(queue.picture("jpeg")->height(), 48);
  // Five of the nine items failed, yet the progress is 1: a failed item counts as done.
  EXPECT_DOUBLE_EQ(queue.progress(), 1);
}

TEST_F(LoadQueueFromStorage, AnEmptyQueueOrALimitOfNoneStillCompletes) {
  // The limit of 2 goes with an empty queue and the limit of 0 with one file waiting. Either could
  // leave a queue that finishes only when a load ends waiting for ever.
  for (int limit : {2, 0}) {
    rt::LoadQueue queue(loop, limit);
    Seen seen;
    queue.set_handlers(recording(seen));
    if (limit == 0) queue.add_file("voice", rt::LoadKind::sound, folder / "tone.mp3");
    queue.start();
    EXPECT_EQ(seen.completions, 0);
    loop.advance(0.1);
    EXPECT_EQ(seen.completions, 1) << "limit " << limit;
    EXPECT_DOUBLE_EQ(queue.progress(), 1);
  }
}

TEST_F(LoadQueueFromStorage, AHandlerMayDropTheQueue) {
  // With a limit of 1 the missing file is taken first, so its error arrives while "voice" is still
  // to come.
  auto queue = std::make_unique<rt::LoadQueue>(loop, 1);
  int errors = 0, others = 0;
  queue->set_handlers({[&](double) { ++others; },
                       [&](const std::string&, const rt::NetFailure&) {
                         ++errors;
                         // The queue is destroyed while it is calling this handler, so the reset
                         // comes last and nothing captured is touched after it.
                         queue.reset();
                       },
                       [&] { ++others; }});
  queue->add_file("gone", rt::LoadKind::sound, folder / "gone.mp3");
  queue->add_file("voice", rt::LoadKind::sound, folder / "tone.mp3");
  queue->start();
  loop.advance(1);
  EXPECT_EQ(errors, 1);
  // Neither progress nor completion may be reported, before the error or after the queue is gone.
  EXPECT_EQ(others, 0);
  EXPECT_FALSE(queue);
}

}  // namespace

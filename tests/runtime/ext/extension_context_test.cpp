/*
 * Checks the bridge between script-style calls and an extension that may report from its own
 * thread. A small extension is registered in the catalog under an id and a type, then created
 * through ExtensionContext, which forwards calls to it and brings its reports back to the loop's
 * thread. The tests cover argument passing, report order and the silence after dispose.
 */
#include "runtime/ext/extension_context.h"

#include <gtest/gtest.h>

#include <thread>

#include "runtime/ext/extension_catalog.h"

namespace {

// Answers "echo" with its arguments joined and reports "count" times from a thread of its own.
class CountingExtension final : public rt::Extension {
 public:
  explicit CountingExtension(Reporter report) : report_(std::move(report)) {}
  // A std::thread destroyed while joinable ends the program, so the destructor joins it through
  // dispose.
  ~CountingExtension() override { dispose(); }

  rt::ExtensionValue call(std::string_view name, const rt::ExtensionArguments& arguments) override {
    if (name == "echo") {
      return std::get<std::string>(arguments.at(0)) +
             std::to_string(static_cast<int>(std::get<double>(arguments.at(1))));
    }
    if (name == "count") {
      // The thread uses this object's reporter, so the object must outlive it; the join in dispose
      // ensures that. The count is copied, because the arguments may be gone once call returns.
      thread_ = std::thread([this, count = static_cast<int>(std::get<double>(arguments.at(0)))] {
        for (int i = 0; i < count; ++i) report_("COUNT", std::to_string(i));
      });
    }
    return {};
  }
  void dispose() override {
    if (thread_.joinable()) thread_.join();
    // Dispose can run twice, once by request and once from the destructor, but counts a single
    // time.
    if (!disposed_) ++disposals;
    disposed_ = true;
  }

  static inline int disposals = 0;

 private:
  Reporter report_;
  std::thread thread_;
  bool disposed_ = false;
};

class ExtensionContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::ExtensionCatalog::add("com.example.counting", "Counter",
                              [](rt::Loop&, rt::Extension::Reporter report) {
                                return std::make_shared<CountingExtension>(std::move(report));
                              });
    context = rt::ExtensionContext::create("com.example.counting", "Counter");
    ASSERT_NE(context, nullptr);
    context->on_status([this](const rt::StatusEvent& event) {
      // Proves that reports cross over to the loop's thread even though the extension sends them
      // from another.
      EXPECT_EQ(std::this_thread::get_id(), loop_thread);
      levels.push_back(event.level);
    });
  }

  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  std::thread::id loop_thread = std::this_thread::get_id();
  std::shared_ptr<rt::ExtensionContext> context;
  std::vector<std::string> levels;
};

TEST_F(ExtensionContextTest, CallsAreForwardedWithTheirArguments) {
  EXPECT_EQ(std::get<std::string>(context->call("echo", {std::string("take "), 3.0})), "take 3");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(context->call("unknown")));
}

TEST_F(ExtensionContextTest, ReportsFromAnotherThreadArriveOnTheLoopInOrder) {
  context->call("count", {100.0});
  // The loop has not been pumped yet, so nothing has arrived, even if the thread is already done.
  EXPECT_TRUE(levels.empty());
  ASSERT_TRUE(loop.pump_until([&] { return levels.size() == 100; }));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(levels[i], std::to_string(i));
}

TEST_F(ExtensionContextTest, AfterDisposeNothingIsReportedOrAnswered) {
  // The counter is static and carries over from earlier tests, so only the difference is checked.
  int disposals = CountingExtension::disposals;
  context->call("count", {10.0});
  // Dispose joins the thread, so the ten reports have been sent by the time it returns, yet none
  // may be delivered.
  context->dispose();
  EXPECT_EQ(CountingExtension::disposals, disposals + 1);
  EXPECT_TRUE(context->is_disposed());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(context->call("echo", {std::string("x"), 1.0})));
  // The condition never holds, so this pumps until the 0.1 limit and gives a stray report the
  // chance to show up.
  loop.pump_until([] { return false; }, 0.1);
  EXPECT_TRUE(levels.empty());
}

}  // namespace

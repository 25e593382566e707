// The engine's side of recording a run: every input feed is told to an observer and fed back the
// same way, and worker completions are numbered, told, and handed out in the frames a schedule names.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Workers.h"
#include "tests/support/RuntimeTest.h"

namespace velmo::test {
namespace {

// The hooks are set through static calls and outlive a test body, so this fixture exists to clear
// them after each test.
class ReplayHooks : public RuntimeTest {
 protected:
  // The tests install lambdas that capture their locals by reference, and those locals are gone
  // once the body returns. All three hooks are cleared before the base teardown, so nothing it
  // does can call into a dead frame.
  void TearDown() override {
    Input::SetObserver(nullptr);
    Workers::SetObserver(nullptr);
    Workers::SetSchedule(nullptr);
    RuntimeTest::TearDown();
  }
};

TEST_F(ReplayHooks, EveryFeedIsToldAndFeedingTheToldEventsAgainGivesTheSameInput) {
  std::vector<InputEvent> told;
  Input::SetObserver([&](const InputEvent& e) { told.push_back(e); });
  Input::PointerDown(100, 200, PointerSource::Touch);
  Input::PointerMove(120, 210);
  Input::MouseWheel(0, 2);
  Input::MouseButtonDown(1);
  Input::KeyDown("Escape");
  ASSERT_EQ(told.size(), 5u);
  // Read before Frame(), in the same frame as the feeds, because the replayed state below is also
  // read without a frame in between.
  const Input::Pointer first = Input::pointer();
  const bool escape = Input::GetKeyDown("Escape"), right = Input::GetMouseButtonDown(1);
  Frame();
  Input::Reset();
  // The observer goes before the loop: it pushes into told, and growing the vector while the
  // range-for walks it would invalidate the iterators.
  Input::SetObserver(nullptr);
  for (const InputEvent& e : told) Input::Feed(e);
  const Input::Pointer again = Input::pointer();
  EXPECT_EQ(again.position, first.position);
  EXPECT_EQ(again.down, first.down);
  EXPECT_EQ(again.wheel, first.wheel);
  EXPECT_EQ(again.source, PointerSource::Touch);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetKeyDown("Escape"), escape);
  EXPECT_EQ(Input::GetMouseButtonDown(1), right);
}

TEST_F(ReplayHooks, AScheduleHandsCompletionsOutInItsFramesWaitingForASlowJobAndHoldingAQuickOne) {
  // Restarts the numbering so that the two jobs below get exactly 1 and 2, whatever ran earlier in
  // the process.
  Workers::ResetNumbers();
  std::vector<std::uint64_t> told;
  Workers::SetObserver([&](std::uint64_t n) { told.push_back(n); });
  std::vector<std::uint64_t> due;
  // The exchange hands the list over once and leaves due empty, so a frame names completions only
  // if the test filled due just before it.
  Workers::SetSchedule([&] { return std::exchange(due, {}); });
  std::vector<std::pair<int, uint64_t>> completed;  // (job, frame)
  auto quick = Workers::Run([](const WorkerJob&) {}, [&] { completed.push_back({1, Time::frameCount()}); });
  auto slow = Workers::Run([](const WorkerJob&) { std::this_thread::sleep_for(std::chrono::milliseconds(60)); },
                           [&] {
                             completed.push_back({2, Time::frameCount()});
                           });
  EXPECT_EQ(quick->number(), 1u);
  EXPECT_EQ(slow->number(), 2u);
  // Long enough for the quick job to finish, while the slow one sleeps 60 ms. The quick completion
  // is then held back by the schedule alone.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Frames(3);
  EXPECT_TRUE(completed.empty()) << "a finished job waits for the frame the schedule names";
  due = {2, 1};  // the slow one first, as it was recorded
  Frame();
  ASSERT_EQ(completed.size(), 2u);
  EXPECT_EQ(completed[0], (std::pair<int, uint64_t>{2, Time::frameCount()}));
  EXPECT_EQ(completed[1], (std::pair<int, uint64_t>{1, Time::frameCount()}));
  // The observer hears numbers in the order they are handed out, 2 then 1, not in the order the
  // jobs were started.
  EXPECT_EQ(told, (std::vector<std::uint64_t>{2, 1}));
}

}  // namespace
}  // namespace velmo::test

/*
 * Drives a TScanRunner with short pieces of work and checks what becomes of user input meanwhile.
 * Keys posted to a logging widget are held while the work runs and reach it in order after End,
 * closing aborts a walk and drops them, and Esc or the stop button ends work that allows it. The
 * tests of input call RunWalk or RunAside, then End, then let the event loop turn before they read
 * the log. The last test covers how settings become a scan filter.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QStatusBar>
#include <QWidget>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/core/MemoryFileSystem.h"
#include "ui/actions/TScanRunner.h"

namespace varnelok {
namespace {

// A widget that keeps the keys it was sent.
class TKeyLog : public QWidget {
 public:
  QString Keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override { Keys += event->text(); }
};

class TNullOutput : public TScanOutput {
 public:
  void SetCaption(const std::string&) override {}
  void SetStatusText(int, const std::string&) override {}
};

// The host gets plain pointers to the members above Runner. Members are destroyed in reverse
// order, so Runner has to stay last: it then goes before the tree, labels and bar it points to.
struct TRunnerFixture {
  TFolderTree Tree;
  testing::TMemoryFileSystem Fs;
  TProgramState State;
  QLabel Status{"Free Space:"};
  QLabel Count{"0 Objects"};
  TKeyLog Log;
  QStatusBar Bar;
  std::unique_ptr<TScanRunner> Runner;

  TRunnerFixture() {
    TScanRunnerHost host;
    host.Tree = &Tree;
    host.Fs = &Fs;
    host.State = &State;
    host.Panels[0] = &Status;
    host.Panels[1] = &Count;
    host.Bar = &Bar;
    host.Output = [] { return std::make_unique<TNullOutput>(); };
    host.Threads = 2;
    Runner = std::make_unique<TScanRunner>(std::move(host), nullptr);
  }
  // The event queue takes ownership of a posted event, so nothing deletes it here. Posting is
  // thread-safe in Qt, which lets work on another thread use this too.
  void PostKey(char key) {
    QCoreApplication::postEvent(&Log, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(QChar(key))));
  }
  // A walk that gets keys while it runs and waits for the window a few turns.
  void WalkWithKeys(const std::string& keys, int64_t shownBase = 0, bool* aborted = nullptr) {
    Runner->RunWalk(shownBase, [&](TScanEnv&, TScanOptions& options) {
      for (char key : keys) PostKey(key);
      int turns = 0;
      options.Progress->ObjectCount = 7;
      // True at the ninth call or once an abort is asked for, so the walk ends by itself if nobody
      // stops it.
      options.Wait([&] { return ++turns > 8 || options.Progress->Abort.load(); });
      if (aborted != nullptr) *aborted = options.Progress->Abort.load();
      EXPECT_TRUE(Runner->Running());
    });
  }
};

void Drain() {
  // Several rounds, so that events posted while others are handled are delivered too.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(ScanRunnerTest, InputDuringTheWorkWaitsAndComesInOrderAfterEnd) {
  TRunnerFixture f;
  QSignalSpy starting(f.Runner.get(), &TScanRunner::Starting);
  QSignalSpy ended(f.Runner.get(), &TScanRunner::WalkEnded);
  f.WalkWithKeys("abc", 100);
  EXPECT_FALSE(f.Runner->Running());
  EXPECT_EQ(starting.count(), 1);
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(f.Count.text(), "107 Objects");   // the running count from the base on
  Drain();
  EXPECT_EQ(f.Log.Keys, "");   // held until End
  f.Runner->End();
  // Posted after End, it must still come behind the three held keys.
  f.PostKey('d');
  Drain();
  EXPECT_EQ(f.Log.Keys, "abcd");
}

TEST(ScanRunnerTest, CloseDuringTheWorkStopsItDropsInputAndAsksToCloseAfter) {
  TRunnerFixture f;
  EXPECT_FALSE(f.Runner->HoldClose());   // nothing runs: the window closes at once
  QSignalSpy close(f.Runner.get(), &TScanRunner::CloseWanted);
  bool aborted = false;
  f.Runner->RunWalk(0, [&](TScanEnv&, TScanOptions& options) {
    f.PostKey('x');
    int turns = 0;
    // There is no limit on the turns here: the wait ends just when the close request has set the
    // abort flag.
    options.Wait([&] {
      if (++turns == 3) {
        EXPECT_TRUE(f.Runner->HoldClose());   // the user closes the window
      }
      return options.Progress->Abort.load();
    });
    // Reached after Wait has returned, which shows that the close request ended it.
    aborted = true;
  });
  EXPECT_TRUE(aborted);
  EXPECT_TRUE(f.Runner->Closing());
  f.Runner->End();
  EXPECT_EQ(close.count(), 0);   // once this command has returned
  ASSERT_TRUE(close.wait(2000));
  Drain();
  EXPECT_EQ(f.Log.Keys, "");
}

TEST(ScanRunnerTest, WorkAsideRunsOffThisThreadAndItsErrorComesBackAfterEnd) {
  TRunnerFixture f;
  TReadProgress progress;
  std::thread::id worker;
  QString statusMeanwhile;
  f.Runner->RunAside("Reading ... ", progress, [&] {
    worker = std::this_thread::get_id();
    progress.Entries = 3;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  });
  EXPECT_TRUE(worker != std::this_thread::get_id());
  EXPECT_EQ(f.Status.text(), "Free Space:");   // the panels get their texts back
  EXPECT_EQ(f.Count.text(), "0 Objects");
  f.Runner->End();

  f.Runner->RunAside("Reading ... ", progress, [&] { f.PostKey('k'); });
  f.Runner->End();
  Drain();
  EXPECT_EQ(f.Log.Keys, "k");

  // The input held meanwhile is delivered before the error goes on to the error box.
  EXPECT_THROW(f.Runner->RunAside("Reading ... ", progress,
                                  [&] {
                                    f.PostKey('z');
                                    // Thrown on the worker thread, it comes out of RunAside on
                                    // this one. The test calls no End afterwards, yet the runner
                                    // is idle and z arrives.
                                    throw std::runtime_error("bad file");
                                  }),
               std::runtime_error);
  EXPECT_FALSE(f.Runner->Running());
  Drain();
  EXPECT_EQ(f.Log.Keys, "kz");
}

TEST(ScanRunnerTest, StoppableWorkStopsOnEscOrItsButtonAndOtherWorkDoesNot) {
  TRunnerFixture f;
  auto* stop = f.Bar.findChild<QPushButton*>("StopButton");
  ASSERT_NE(stop, nullptr);
  const auto run = [&](bool stoppable, const std::function<void()>& user) {
    TReadProgress progress;
    TAsideHooks hooks;
    hooks.Stoppable = stoppable;
    bool shown = false;
    // isHidden tells whether the button itself was hidden; isVisible would be false throughout, as
    // the bar around it is not shown.
    hooks.Tick = [&] { shown = shown || !stop->isHidden(); };
    std::atomic<bool> asked{false};
    QTimer::singleShot(30, [&] {
      user();
      asked = true;
    });
    // Runs until stopped, or a while after the user's input.
    f.Runner->RunAside("Working ... ", progress, [&] {
      // Lasts at least a second if nothing aborts it, 200 rounds of 5 ms, which leaves the input
      // at 30 ms ample time to take effect.
      for (int i = 0; i < 200 && !progress.Abort.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }, hooks);
    f.Runner->End();
    EXPECT_TRUE(asked.load());
    EXPECT_TRUE(stop->isHidden());
    return std::make_pair(progress.Abort.load(), shown);
  };
  const auto esc = [&] {
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.Log, &key);
  };
  EXPECT_EQ(run(true, esc), std::make_pair(true, true));
  EXPECT_EQ(run(true, [&] { stop->click(); }), std::make_pair(true, true));
  EXPECT_EQ(run(false, esc), std::make_pair(false, false));   // held, then delivered
}

TEST(ScanRunnerTest, FilterFollowsTheSettingsAndSkipsBadPatterns) {
  TRunnerFixture f;
  EXPECT_FALSE(f.Runner->Filter().Active());
  const struct {
    TScanSettings Settings;
    bool LinksOnce, OneFs, Excludes;
  } cases[] = {
      {{true, false, {}}, true, false, false},
      {{false, true, {}}, false, true, false},
      {{false, false, {"*.o"}}, false, false, true},
      {{false, false, {"[unclosed"}}, false, false, false},   // not a good glob: left out
  };
  for (const auto& c : cases) {
    f.Runner->SetSettings(c.Settings);
    const TScanFilter filter = f.Runner->Filter();
    EXPECT_EQ(filter.HardLinksOnce, c.LinksOnce);
    EXPECT_EQ(filter.OneFileSystem, c.OneFs);
    EXPECT_EQ(filter.Exclude != nullptr, c.Excludes);
    // The settings are kept as given: the bad pattern is missing from the filter alone.
    EXPECT_EQ(f.Runner->Settings(), c.Settings);
  }
}

}  // namespace
}  // namespace varnelok

#include "ui/actions/TScanRunner.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <exception>

#include "core/FinishedFolders.h"
#include "platform/System.h"
#include "ui/base/BytesText.h"
#include "ui/base/TAsideWork.h"
#include "ui/tree/TWaitedRead.h"

namespace varnelok {

namespace {

// How long a note of ended work stays over the status panels.
constexpr int NoteShownMs = 15000;

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

bool IsMouse(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
}

// Runs a step every 25 ms with the window painting until done() holds.
void WaitPainting(const std::function<bool()>& done, const std::function<void()>& step) {
  QEventLoop loop;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    step();
    if (done()) loop.quit();
  });
  timer.start(25);
  if (!done()) loop.exec();
}

// A long scan's tree as it grows: from 2 s after the scan began, at most every 500 ms, the
// subfolders of the scanned folder whose walks have ended, largest first. Folders still
// being walked are not shown. A scan that ends sooner shows nothing before its end.
class TGrowingTree {
 public:
  using TClock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds FirstAfter{2000}, Every{500};

  TGrowingTree(TFinishedFolders& finished, TScanOutput& out) : Finished(finished), Out(out) {}

  void Step() {
    const TClock::time_point now = TClock::now();
    if (now - Start < FirstAfter || (Shown && now - LastShown < Every)) return;
    const size_t before = Folders.size();
    Finished.Take(Folders);
    const TNode* top = Finished.TopFolder();
    if (top == nullptr || Folders.size() == before) return;
    const auto larger = [](const TNode* a, const TNode* b) {
      return a->Size != b->Size ? a->Size > b->Size : a->NameView() < b->NameView();
    };
    const auto fresh = Folders.begin() + static_cast<std::ptrdiff_t>(before);
    std::sort(fresh, Folders.end(), larger);
    std::inplace_merge(Folders.begin(), fresh, Folders.end(), larger);
    Out.ShowFinished(*top, Folders);
    Shown = true;
    LastShown = now;
  }

 private:
  TFinishedFolders& Finished;
  TScanOutput& Out;
  TClock::time_point Start = TClock::now();
  TClock::time_point LastShown;
  bool Shown = false;
  std::vector<TNode*> Folders;   // shown, largest first
};

}  // namespace

TScanRunner::TScanRunner(TScanRunnerHost host, QObject* parent) : QObject(parent), Host(std::move(host)) {
  SetSettings(TScanSettings());
  if (Host.Bar != nullptr) {
    StopButton = new QPushButton(tr("Stop"), Host.Bar);
    StopButton->setObjectName("StopButton");
    StopButton->setFlat(true);
    StopButton->hide();
    Host.Bar->addPermanentWidget(StopButton);
    connect(StopButton, &QPushButton::clicked, this, &TScanRunner::Stop);
  }
}

TScanRunner::~TScanRunner() = default;

void TScanRunner::SetSettings(const TScanSettings& settings) {
  ScanSettings = settings;
  Excluder = std::make_unique<TGlobExcluder>();
  // A pattern the settings file holds that is not a good glob is left out.
  for (const std::string& pattern : settings.Excludes) Excluder->Add(pattern);
}

TScanFilter TScanRunner::Filter() const {
  TScanFilter filter;
  filter.HardLinksOnce = ScanSettings.HardLinksOnce;
  filter.OneFileSystem = ScanSettings.OneFileSystem;
  filter.Exclude = Excluder && !Excluder->Empty() ? Excluder.get() : nullptr;
  return filter;
}

void TScanRunner::Begin(std::atomic<bool>& abort) {
  emit Starting();
  Busy = true;
  AbortFlag = &abort;
  qApp->installEventFilter(this);
}

void TScanRunner::Finish() {
  qApp->removeEventFilter(this);
  AbortFlag = nullptr;
  Busy = false;
}

void TScanRunner::ShowCount(int64_t count) { Host.Panels[1]->setText(QString::number(count) + " Objects"); }

void TScanRunner::RunWalk(int64_t shownBase, const std::function<void(TScanEnv&, TScanOptions&)>& walk,
                          bool stoppable) {
  TScanProgress progress;
  Begin(progress.Abort);
  // No Stop button: it would widen the status bar, and so the window, for good.
  Stoppable = MenusOpen = stoppable;
  const std::unique_ptr<TScanOutput> output = Host.Output();
  TScanEnv env{*Host.Tree, *Host.Fs, *output, *Host.State};
  // A stoppable walk is one of the whole tree, which it shows as it grows when it runs long.
  TFinishedFolders finished;
  TGrowingTree growing(finished, *output);
  TScanOptions options;
  options.Filter = Filter();
  // Files with several names are counted once only after the walk, which changes totals.
  if (stoppable && !options.Filter.HardLinksOnce) options.Finished = &finished;
  options.Threads = Host.Threads;
  options.Cpus = AvailableCpus();
  options.ThreadTimes = ThreadRunTimes;
  options.TimeoutMs = Host.TimeoutMs;
  options.Progress = &progress;
  options.Wait = [this, &progress, shownBase, &growing, stoppable](const std::function<bool()>& done) {
    int64_t shown = -1;
    WaitPainting(done, [&] {
      const int64_t count = shownBase + progress.ObjectCount.load();
      if (count != shown) ShowCount(shown = count);
      if (stoppable) growing.Step();
    });
  };
  struct TEnd {
    TScanRunner& Runner;
    ~TEnd() {
      Runner.Stoppable = Runner.MenusOpen = false;
      Runner.Finish();
      emit Runner.WalkEnded();
    }
  } end{*this};
  walk(env, options);
}

void TScanRunner::SetStatus(const QString& text) {
  if (Busy) Host.Panels[0]->setText(text);
}

QString FittingText(const QLabel& panel, const QStringList& texts) {
  const int room = panel.contentsRect().width() - 2 * panel.margin() - std::max(panel.indent(), 0);
  for (const QString& text : texts) {
    if (panel.fontMetrics().horizontalAdvance(text) <= room) return text;
  }
  return texts.isEmpty() ? QString() : texts.back();
}

void TScanRunner::SetStatus(const QStringList& texts) {
  if (!texts.isEmpty()) SetStatus(FittingText(*Host.Panels[0], texts));
}

void TScanRunner::ShowNote(const QString& text) {
  QWidget* up = Host.Panels[0]->parentWidget();
  while (up != nullptr && qobject_cast<QStatusBar*>(up) == nullptr) up = up->parentWidget();
  if (auto* bar = qobject_cast<QStatusBar*>(up)) bar->showMessage(text, NoteShownMs);
}

void TScanRunner::RunAside(const QString& status, TReadProgress& progress, const std::function<void()>& work,
                           const TAsideHooks& hooks) {
  Begin(progress.Abort);
  Stoppable = hooks.Stoppable;
  if (Stoppable && StopButton != nullptr) StopButton->show();
  const QString before[2] = {Host.Panels[0]->text(), Host.Panels[1]->text()};
  Host.Panels[0]->setText(status);
  TAsideWork aside(work);
  const TWaitedRead reading(hooks.ChangesTree ? nullptr : Host.Readers, aside);
  WaitPainting([&] { return aside.Done(); }, [&] {
    if (const int64_t entries = progress.Entries.load(); entries > 0) {
      ShowCount(entries);
    } else if (const int64_t bytes = progress.Bytes.load(); bytes > 0) {
      // Text that holds no entries yet, or none at all, still moves.
      // The status bar's texts are the same in every language.
      Host.Panels[1]->setText(QString::fromStdString(HumanSize(bytes)) + " read");
    }
    if (hooks.Tick) hooks.Tick();
  });
  aside.Join();
  if (hooks.Tick) hooks.Tick();
  if (StopButton != nullptr) StopButton->hide();
  Stoppable = false;
  Host.Panels[0]->setText(before[0]);
  if (!hooks.ChangesTree) Host.Panels[1]->setText(before[1]);
  Finish();
  try {
    aside.RethrowFailure();
  } catch (...) {
    End();
    throw;
  }
}

void TScanRunner::End() {
  if (CloseAfterScan) {
    HeldInput.clear();
    QTimer::singleShot(0, this, [this] { emit CloseWanted(); });
    return;
  }
  // Posted, so each reaches its receiver after this command has returned, in order.
  for (auto& [receiver, event] : HeldInput) {
    if (receiver) QCoreApplication::postEvent(receiver, event.release());
  }
  HeldInput.clear();
}

void TScanRunner::Stop() {
  if (AbortFlag != nullptr) *AbortFlag = true;
}

bool TScanRunner::HoldClose() {
  if (!Busy) return false;
  CloseAfterScan = true;
  Stop();
  return true;
}

bool TScanRunner::eventFilter(QObject* watched, QEvent* event) {
  // Input waits until the work has ended; the close request does not, so that closing
  // the window stops the walk.
  if (Busy && Stoppable) {
    // Clicks on the Stop button go through; they reach the window first, then the button.
    if (StopButton != nullptr && (watched == StopButton || IsMouse(event->type()))) {
      const bool onButton = watched == StopButton ||
          QApplication::widgetAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()) == StopButton;
      if (onButton) return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        QApplication::activePopupWidget() == nullptr) {
      Stop();
      return true;
    }
    if (MenusOpen && (qobject_cast<QMenuBar*>(watched) != nullptr || qobject_cast<QMenu*>(watched) != nullptr)) {
      return QObject::eventFilter(watched, event);
    }
  }
  if (Busy && IsUserInput(event->type())) {
    HeldInput.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace varnelok

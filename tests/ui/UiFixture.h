#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <algorithm>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <stdexcept>
#include <QTimer>
#include <QTreeView>

#include "tests/platform/TempTree.h"
#include "ui/main/TMainForm.h"

namespace varnelok::testing {

class TFakeChooser : public TFolderChooser {
 public:
  std::optional<std::string> Answer;
  int Asked = 0;
  std::optional<std::string> ChooseFolder(QWidget*) override {
    ++Asked;
    return Answer;
  }
};

class TFakeScanFiles : public TScanFileChooser {
 public:
  std::optional<std::string> Answer;
  std::vector<std::pair<bool, std::string>> Asked;   // save, the name suggested
  std::optional<std::string> ChooseScanFile(QWidget*, bool save, const std::string& suggested) override {
    Asked.emplace_back(save, suggested);
    return Answer;
  }
};

class TFakeLauncher : public TShellLauncher {
 public:
  std::vector<std::pair<std::string, std::string>> Runs;
  bool Fails = false;   // as when no program could be started
  void Run(const std::string& verb, const std::string& path) override {
    Runs.emplace_back(verb, path);
    if (Fails) throw std::runtime_error("Cannot open '" + path + "'");
  }
};

// A daily record that systemd would run: Set is remembered, nothing is started.
class TFakeTimer : public TRecordTimer {
 public:
  bool Systemd = true;
  std::vector<std::pair<std::string, bool>> Sets;
  std::vector<std::string> On;
  bool Available() override { return Systemd; }
  bool Enabled(const std::string& directory) override { return std::find(On.begin(), On.end(), directory) != On.end(); }
  std::string Set(const std::string& directory, bool on) override {
    Sets.emplace_back(directory, on);
    if (on) On.push_back(directory);
    else On.erase(std::remove(On.begin(), On.end(), directory), On.end());
    return {};
  }
};

// Answers every error box as it opens and keeps its text.
struct TBoxCatcher {
  QStringList Texts;
  QTimer Timer;
  TBoxCatcher() {
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        Texts << box->text();
        box->accept();
      }
    });
    Timer.start(10);
  }
};

// The trash the tests move things to. GIO reads $XDG_DATA_HOME once, at its first use in the
// process, so all tests share one data folder, set at the first one; each finds the trash empty.
struct TTrashHome {
  std::string Path;
  TTrashHome() {
    static TTempTree home;
    static const bool set = qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.Path));
    (void)set;
    Path = home.Path;
    Empty();
  }
  ~TTrashHome() { Empty(); }
  TTrashHome(const TTrashHome&) = delete;
  TTrashHome& operator=(const TTrashHome&) = delete;
  void Empty() const { std::system(("rm -rf '" + Path + "/Trash'").c_str()); }
};

// Processes events until done() or a few seconds have passed.
template <typename F>
bool WaitFor(F done, int ms = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// A main window over a fixture tree, with its settings file in the fixture's own folder.
struct TFormFixture {
  TTempTree Config;
  TFakeChooser* Chooser = nullptr;
  TFakeLauncher* Launcher = nullptr;
  TFakeScanFiles* ScanFiles = nullptr;
  TFakeTimer* Timer = nullptr;
  std::string StartScan;             // set before Start: a saved scan to show at start
  std::unique_ptr<TMainForm> Form;
  std::unique_ptr<QAbstractItemModelTester> Tester;
  std::unique_ptr<TFileSystem> Fs;   // set before Start for a file system of the test's own
  std::function<std::vector<TMount>()> Mounts;   // set before Start: the file systems offered
  int Threads = 0;                   // set before Start: the walk's threads, 0 for the default

  void Start(const std::string& commandLine, const std::string& settingsText = {}) {
    const std::string path = Config.At("varnelok.ini");
    if (!settingsText.empty()) {
      FILE* f = fopen(path.c_str(), "w");
      fputs(settingsText.c_str(), f);
      fclose(f);
    }
    TMainFormServices services;
    auto chooser = std::make_unique<TFakeChooser>();
    auto launcher = std::make_unique<TFakeLauncher>();
    Chooser = chooser.get();
    Launcher = launcher.get();
    services.Chooser = std::move(chooser);
    services.Launcher = std::move(launcher);
    auto scanFiles = std::make_unique<TFakeScanFiles>();
    ScanFiles = scanFiles.get();
    services.ScanFiles = std::move(scanFiles);
    auto timer = std::make_unique<TFakeTimer>();
    Timer = timer.get();
    services.Timer = std::move(timer);
    services.Settings = std::make_unique<TSettingsStore>(path);
    if (Fs) services.Fs = std::move(Fs);
    if (Mounts) services.Mounts = Mounts;
    services.Threads = Threads;
    Form = std::make_unique<TMainForm>(commandLine, std::move(services));
    // Watches every change the model reports, from the first scan on.
    Tester = std::make_unique<QAbstractItemModelTester>(Form->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    if (!StartScan.empty()) Form->SetStartScan(StartScan);
    Form->show();
    WaitFor([&] { return commandLine.empty() ? true : Form->Directory() == commandLine && !Form->IsScanning(); });
    QCoreApplication::processEvents();
  }
  TFolderModel& Model() { return *Form->Model(); }
  QModelIndex Root() { return Model().index(0, 0); }
  QString Label(const QModelIndex& index) { return Model().data(index).toString(); }
  // The labels of index's children in the order the view shows them.
  QStringList ChildLabels(const QModelIndex& index) {
    QStringList labels;
    for (int i = 0; i < Model().rowCount(index); ++i) labels << Label(Model().index(i, 0, index));
    return labels;
  }
  void Trigger(const char* name) { Form->Action(name)->trigger(); }
};

}  // namespace varnelok::testing

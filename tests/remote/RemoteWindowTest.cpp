// The window on a folder of another machine, over a real sshd on 127.0.0.1, offscreen.
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTreeView>
#include <QTimer>
#include <fstream>
#include <stdexcept>

#include "tests/remote/SshServer.h"
#include "tests/ui/UiFixture.h"
#include "ui/actions/THistoryActions.h"
#include "ui/actions/TRemoteFolders.h"
#include "ui/panes/TFilesModel.h"
#include "ui/panes/TFilesPane.h"
#include "ui/actions/TScanRunner.h"

namespace varnelok {
namespace {

using testing::TBoxCatcher;
using testing::TFormFixture;
using testing::TSshServer;
using testing::TTempTree;
using testing::WaitFor;
using testing::WriteText;

// The stream is a temporary, closed at the end of the statement, so the file is complete before a
// scan can start. An existing file is replaced.
void Written(const std::string& path, size_t size) { std::ofstream(path, std::ios::binary) << std::string(size, 'x'); }

void RightClick(TFormFixture& f, const QModelIndex& index) {
  // The release event goes straight to the viewport, at the height of the row's centre, so the row
  // must be laid out for visualRect to find it. The menu is hidden again at once, and the tests
  // then read the state the click left in its actions.
  QWidget* viewport = f.Form->Tree()->viewport();
  const QPoint pos(2, f.Form->Tree()->visualRect(index).center().y());
  QMouseEvent event(QEvent::MouseButtonRelease, pos, viewport->mapToGlobal(pos), Qt::RightButton, Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &event);
  QCoreApplication::processEvents();
  f.Form->PopupMenu()->hide();
}

class RemoteWindowTest : public ::testing::Test {
 protected:
  // Programs must stay declared before Server, whose initializer uses its path.
  TTempTree Programs, Tree;
  TSshServer Server{Programs.Path};
  // Read when the fixture is constructed, before SetUp changes PATH; TearDown puts it back, also
  // after a skipped test.
  std::string SavedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";

  void SetUp() override {
    if (!Server.Ready()) GTEST_SKIP() << Server.Why;
    UseClient(Server.Folder());
    // The wrapper passes its arguments on unchanged and is replaced by the real program through
    // exec, so nothing runs after the scan.
    Offer("varnelok", "#!/bin/sh\nexec '" VARNELOK_BINARY "' \"$@\"\n");
    // "other" is made larger than "sub", and the tests below count on "sub" being the second row
    // under the root.
    Tree.Dir("sub");
    Written(Tree.At("sub/a"), 30000);
    Tree.Dir("other");
    Written(Tree.At("other/b"), 70000);
  }
  void TearDown() override { setenv("PATH", SavedPath.c_str(), 1); }
  // The folder goes in front of the saved PATH, not the current one, so a second call replaces the
  // first client instead of adding to it.
  void UseClient(const std::string& folder) { setenv("PATH", (folder + ":" + SavedPath).c_str(), 1); }
  void Offer(const std::string& program, const std::string& script) {
    // Emptying the folder first leaves this program as the one the server can find. The star
    // stands outside the quotes so that the shell expands it.
    std::system(("rm -f '" + Programs.Path + "'/*").c_str());
    WriteText(Programs.At(program), script, true);
  }
};

TEST_F(RemoteWindowTest, ShowsTheRemoteFolderAsALocalScanOfIt) {
  const std::string address = Server.Address(Tree.Path);
  TFormFixture local, remote;
  local.Start(Tree.Path);
  remote.Start(address);
  ASSERT_EQ(remote.Form->Directory(), address);
  EXPECT_EQ(remote.Form->windowTitle().toStdString(), "Varnelok - " + address);
  // The root's label names the machine before the path there.
  auto withHost = [&](QString label) { return label.insert(label.size() - QString::fromStdString(Tree.Path).size(), "127.0.0.1:"); };
  EXPECT_EQ(remote.Label(remote.Root()), withHost(local.Label(local.Root())));
  EXPECT_EQ(remote.ChildLabels(remote.Root()), local.ChildLabels(local.Root()));
  EXPECT_EQ(remote.Form->StatusText(1), local.Form->StatusText(1));
  // The value itself is not compared, since other programs may write to the disk between the two
  // scans; it just has to be known.
  EXPECT_TRUE(remote.Form->StatusText(0).startsWith("Free Space: ")) << remote.Form->StatusText(0).toStdString();
  EXPECT_FALSE(remote.Form->StatusText(0).contains("unknown"));

  // What would act on this machine's disk is off, and says why; Refresh works there.
  RightClick(remote, remote.Root());
  for (const char* name : {"open", "explore1"}) {
    EXPECT_FALSE(remote.Form->Action(name)->isEnabled()) << name;
    EXPECT_EQ(remote.Form->Action(name)->toolTip(), "The folders of " + QString::fromStdString(address) + " are on another machine");
  }
  EXPECT_TRUE(remote.Form->Action("RefreshItem")->isVisible());
  for (const char* name : {"DuplicateFilesItem", "RecordHistoryItem", "HistoryItem", "TrashItem"}) {
    EXPECT_FALSE(remote.Form->Action(name)->isEnabled()) << name;
    EXPECT_TRUE(remote.Form->Action(name)->toolTip().contains("another machine")) << name;
  }
  // Reached some other way, the history refuses the address rather than take it for a path.
  try {
    // The call goes past the disabled menu item, so the check inside the history code has to throw
    // by itself.
    remote.Form->History().HistoryClick();
    ADD_FAILURE() << "the history of " << address << " was shown";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(std::string(e.what()).find("another machine") != std::string::npos) << e.what();
  }
  EXPECT_TRUE(remote.Form->Action("Update1")->isEnabled());
  RightClick(local, local.Root());
  // The counterpart for a local folder: it shows that the address, and not some general state of
  // the window, switched these actions off.
  for (const char* name : {"open", "DuplicateFilesItem", "RecordHistoryItem", "HistoryItem"}) {
    EXPECT_TRUE(local.Form->Action(name)->isEnabled()) << name;
  }
  // The cleanups of the folder menu and the files pane's commands are off there too.
  const QList<QAction*> cleanups = remote.Form->PopupMenu()->findChildren<QAction*>(QRegularExpression("^Cleanup\\d+$"));
  // Without this check an empty list would let the loop below pass with nothing tested.
  ASSERT_FALSE(cleanups.isEmpty());
  for (QAction* cleanup : cleanups) {
    EXPECT_FALSE(cleanup->isEnabled()) << cleanup->text().toStdString();
    EXPECT_TRUE(cleanup->toolTip().contains("another machine")) << cleanup->text().toStdString();
  }
  remote.Trigger("ViewFiles");
  // Row 1 is "sub", which holds the single file "a"; hence the one row expected in the files pane.
  remote.Form->Tree()->setCurrentIndex(remote.Model().index(1, 0, remote.Root()));
  QTreeView* list = remote.Form->FilesPane()->View();
  ASSERT_EQ(remote.Form->FilesPane()->Model()->rowCount(), 1);
  // The signal is emitted by hand, with the centre of the first row as its position, in place of a
  // real right click. The menu is then hidden, and its actions are looked up by object name.
  emit list->customContextMenuRequested(list->visualRect(list->model()->index(0, 0)).center());
  QCoreApplication::processEvents();
  remote.Form->FilesPane()->ContextMenu()->hide();
  for (const char* name : {"FileOpenItem", "FileShowInFolder", "FileTrash"}) {
    QAction* action = remote.Form->FilesPane()->ContextMenu()->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    EXPECT_FALSE(action->isEnabled()) << name;
    EXPECT_TRUE(action->toolTip().contains("another machine")) << name;
  }

  // Refresh of a folder scans it there again and puts it in place.
  Written(Tree.At("sub/grown"), 500000);
  const QModelIndex sub = remote.Model().index(1, 0, remote.Root());
  // The file on disk has grown but the tree is not scanned again yet, so "sub" is still in row 1.
  // The check guards against refreshing the wrong folder.
  ASSERT_TRUE(remote.Label(sub).endsWith("  sub")) << remote.Label(sub).toStdString();
  RightClick(remote, sub);
  remote.Trigger("RefreshItem");
  ASSERT_TRUE(WaitFor([&] { return !remote.Form->IsScanning(); }));
  // The remote window scanned "sub" alone, while the local one scans everything again. Equal
  // labels therefore show that the new 500000 bytes were also carried up into the root's total.
  local.Trigger("Update1");
  ASSERT_TRUE(WaitFor([&] { return !local.Form->IsScanning(); }));
  EXPECT_EQ(remote.Label(remote.Root()), withHost(local.Label(local.Root())));
  EXPECT_EQ(remote.ChildLabels(remote.Root()), local.ChildLabels(local.Root()));
  EXPECT_EQ(remote.Form->StatusText(1), local.Form->StatusText(1));
  EXPECT_EQ(remote.Form->windowTitle().toStdString(), "Varnelok - " + address);
  // A folder of this machine opened after it is named by its path alone.
  remote.Chooser->Answer = Tree.Path;
  remote.Trigger("offnen1");
  // Waiting for the end of the scan is not enough, because no scan is running before the new one
  // stards either; the changed directory shows that it has taken place.
  ASSERT_TRUE(WaitFor([&] { return remote.Form->Directory() == Tree.Path && !remote.Form->IsScanning(); }));
  // Compared without withHost: the machine's name must be gone from the label.
  EXPECT_EQ(remote.Label(remote.Root()), local.Label(local.Root()));
}

TEST_F(RemoteWindowTest, AFailureShowsSshsWordsAndKeepsTheTree) {
  const std::string address = Server.Address(Tree.Path);
  TFormFixture f;
  f.Start(address);
  const QString shown = f.Label(f.Root());
  ASSERT_FALSE(shown.isEmpty());
  // From here on the first ssh on PATH is one the server refuses, while the tree from the earlier
  // scan stays on show.
  UseClient(Server.Refused());
  TBoxCatcher boxes;
  f.Form->RemoteFolders().Open(address);
  ASSERT_TRUE(WaitFor([&] { return !boxes.Texts.isEmpty(); }));
  // ssh's words may stand among others in the box, so a part is enough here; the messages in the
  // cases below are compared whole.
  EXPECT_TRUE(boxes.Texts.front().contains("Permission denied (publickey)")) << boxes.Texts.front().toStdString();
  EXPECT_EQ(f.Label(f.Root()), shown);
  EXPECT_EQ(f.Form->Directory(), address);
  // A host whose key is not known yet, and a path that is no folder there, say what to do.
  const struct {
    // Client is the folder whose ssh is used, and Address is what is opened with it.
    std::string Client, Address;
    QString Says;
  } cases[] = {
      {Server.Unknown(), address,
       "127.0.0.1 is not a known host yet: connect once with `ssh -p " + QString::number(Server.Port) +
           " 127.0.0.1` to check its key."},
      {Server.Folder(), Server.Address(Tree.At("gone")), QString::fromStdString("no folder " + Tree.At("gone") + " on 127.0.0.1.")},
  };
  for (const auto& c : cases) {
    UseClient(c.Client);
    // The wait below ends as soon as there is a text, so one left from the case before would end
    // it too early.
    boxes.Texts.clear();
    f.Form->RemoteFolders().Open(c.Address);
    ASSERT_TRUE(WaitFor([&] { return !boxes.Texts.isEmpty(); }));
    EXPECT_EQ(boxes.Texts.front(), c.Says);
    // The tree from the first scan must outlast every failure in turn.
    EXPECT_EQ(f.Label(f.Root()), shown);
  }
}

TEST_F(RemoteWindowTest, StopEndsSsh) {
  TFormFixture f;
  f.Start(Tree.Path);
  const QString shown = f.Label(f.Root());
  Offer("varnelok", "#!/bin/sh\nexec /bin/sleep 60\n");
  TBoxCatcher boxes;
  // Set before Open, so that it is already pending when the scan starts. It fires once events are
  // processed, about 500 ms later, while the program there sends nothing.
  QTimer::singleShot(500, [&] { f.Form->Runner().Stop(); });
  QElapsedTimer clock;
  clock.start();
  f.Form->RemoteFolders().Open(Server.Address(Tree.Path));
  ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning(); }));
  // The limit of 20 s is well below the 60 s sleep, so the scan must have ended through Stop and
  // not because the program finished.
  EXPECT_LT(clock.elapsed(), 20000);
  // Gives a late message box the chance to appear before the next line checks that there is none:
  // stopping is no failure to report.
  QCoreApplication::processEvents();
  EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join("|").toStdString();
  EXPECT_EQ(f.Label(f.Root()), shown);
  EXPECT_EQ(f.Form->Directory(), Tree.Path);
}

// A whole scan is shown as soon as it has come, whatever the program there does after it;
// a failure after it is told in the box.
TEST_F(RemoteWindowTest, AWholeScanEndsTheScanning) {
  const std::string address = Server.Address(Tree.Path);
  const struct {
    const char* What;
    const char* After;
    const char* Box;   // what the box says, or null for no box
  } cases[] = {
      {"a sleep", "exec /bin/sleep 60\n", nullptr},
      {"a failure", "echo warn >&2\nexit 3\n", "warn"},
  };
  for (const auto& c : cases) {
    TFormFixture f;
    f.Start(Tree.Path);
    // The binary is run without exec here, so the shell carries on with After once the whole scan
    // has been written.
    Offer("varnelok", std::string("#!/bin/sh\n'" VARNELOK_BINARY "' \"$@\"\n") + c.After);
    TBoxCatcher boxes;
    QElapsedTimer clock;
    clock.start();
    f.Form->RemoteFolders().Open(address);
    ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning(); })) << c.What;
    // Well below the 60 s sleep, so the window cannot have waited for the program to end.
    EXPECT_LT(clock.elapsed(), 15000) << c.What;
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.Form->StatusText(0).startsWith("Scanning")) << c.What << ": " << f.Form->StatusText(0).toStdString();
    EXPECT_EQ(f.Form->Directory(), address) << c.What;
    EXPECT_EQ(f.Form->windowTitle().toStdString(), "Varnelok - " + address) << c.What;
    if (c.Box == nullptr) {
      EXPECT_TRUE(boxes.Texts.isEmpty()) << c.What << ": " << boxes.Texts.join("|").toStdString();
    } else {
      // One box has to carry both what the program wrote on standard error and the status ssh
      // ended with.
      ASSERT_EQ(boxes.Texts.size(), 1) << c.What;
      EXPECT_TRUE(boxes.Texts.front().contains(c.Box)) << boxes.Texts.front().toStdString();
      EXPECT_TRUE(boxes.Texts.front().contains("ssh ended with status 3")) << boxes.Texts.front().toStdString();
    }
  }
}

// Answers the remote folder dialog once it opens: keeps what it offers and what it shows
// first, then opens address there, or cancels when address is empty.
struct TAddressAnswer {
  // Made before the action that opens the dialog is triggered: a modal dialog can hold up its
  // caller, so the answer comes from a timer that goes on firing in the dialog's own event loop.
  // Offered and First are filled when the dialog is found, and Asked tells the waiting test that
  // this has happened.
  QStringList Offered;
  QString First;
  bool Asked = false;
  QTimer Timer;
  explicit TAddressAnswer(const std::string& address) {
    QObject::connect(&Timer, &QTimer::timeout, [this, address] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      auto* box = dialog != nullptr ? dialog->findChild<QComboBox*>("RemoteAddress") : nullptr;
      // The timer fires every 10 ms: before the dialog is up there is nothing to answer, and
      // afterwards a second answer would add the entries to Offered again.
      if (box == nullptr || Asked) return;
      Asked = true;
      for (int i = 0; i < box->count(); ++i) Offered << box->itemText(i);
      // Read before setEditText, which replaces the text the dialog came up with.
      First = box->currentText();
      box->setEditText(QString::fromStdString(address));
      if (address.empty()) dialog->reject();
      else dialog->accept();
    });
    Timer.start(10);
  }
};

// The dialog offers the hosts of ~/.ssh/config and, first, the addresses opened before,
// which the settings keep across a restart; the window names the host in its caption.
TEST_F(RemoteWindowTest, TheDialogOffersConfiguredHostsAndRecentAddresses) {
  TTempTree home;
  home.Dir(".ssh");
  WriteText(home.At(".ssh/config"), "Host alpha beta\n  User me\nHost *.lan\nHost gamma\n");
  // Saves HOME before it is changed below. The destructor puts it back even when a failed ASSERT
  // leaves the test early.
  struct THome {
    std::string Saved = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    ~THome() { setenv("HOME", Saved.c_str(), 1); }
  } restored;
  setenv("HOME", home.Path.c_str(), 1);
  const std::string address = Server.Address(Tree.Path);
  std::string settings;
  {
    TFormFixture f;
    f.Start("");
    TAddressAnswer answer(address);
    f.Trigger("RemoteFolderItem");
    // The dialog was answered, the address taken over and its scan finished; the checks below need
    // all three.
    ASSERT_TRUE(WaitFor([&] { return answer.Asked && f.Form->Directory() == address && !f.Form->IsScanning(); }));
    // The pattern "*.lan" is left out, and each name is offered as an address with the root folder
    // as its path.
    EXPECT_EQ(answer.Offered, (QStringList{"ssh://alpha/", "ssh://beta/", "ssh://gamma/"}));
    EXPECT_EQ(answer.First, "ssh://");
    EXPECT_TRUE(f.Form->windowTitle().contains("@127.0.0.1:")) << f.Form->windowTitle().toStdString();
    // The window is closed before the file is read, so that the settings it keeps are there to be
    // handed to the second window.
    f.Form->close();
    std::ifstream in(f.Config.At("varnelok.ini"));
    settings.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_NE(settings.find("[Remote]"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Address1=" + address + "\n"), std::string::npos) << settings;
  {
    TFormFixture f;
    // A new window given the saved settings stands in for a restart.
    f.Start("", settings);
    TAddressAnswer answer("");
    f.Trigger("RemoteFolderItem");
    // An empty address cancels the dialog, so there is no scan to wait for; the dialog has to be
    // gone before the window is destroyed.
    ASSERT_TRUE(WaitFor([&] { return answer.Asked && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(answer.Offered, (QStringList{QString::fromStdString(address), "ssh://alpha/", "ssh://beta/", "ssh://gamma/"}));
    EXPECT_EQ(answer.First.toStdString(), address);
  }
}

}  // namespace
}  // namespace varnelok

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QProcess>

#include "tests/ui/UiFixture.h"

namespace varnelok {
namespace {

// A message bus of the test's own; Address stays empty where dbus-daemon cannot run.
struct TPrivateBus {
  QProcess Daemon;
  QString Address;
  TPrivateBus() {
    Daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!Daemon.waitForStarted(5000)) return;
    while (Address.isEmpty() && Daemon.waitForReadyRead(5000)) Address = QString::fromLatin1(Daemon.readLine()).trimmed();
  }
  ~TPrivateBus() {
    Daemon.kill();
    Daemon.waitForFinished();
  }
};

// The file manager's bus interface, answering with an error on request.
class TFakeFileManager : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
 public:
  bool Fail = false;
  QStringList Shown;
 public slots:
  void ShowFolders(const QStringList& uris, const QString&) {
    Shown << uris;
    if (Fail) sendErrorReply(QDBusError::Failed, "cannot show it");
  }
};

struct TOpened {
  QStringList Urls;
  bool Starts = true;   // whether a program could be started for it
  TDesktopLauncher::TOpener Opener() {
    return [this](const QUrl& url) {
      Urls << QString::fromLatin1(url.toEncoded());
      return Starts;
    };
  }
};

TEST(DesktopTest, ExploreWithoutBusOpensAtOnce) {
  TOpened opened;
  TDesktopLauncher launcher(opened.Opener(), "unix:path=/nonexistent/varnelok-test-bus");
  launcher.Run("explore", "/home/u/a b");
  EXPECT_EQ(opened.Urls, QStringList{"file:///home/u/a%20b"});   // before any event is handled
  launcher.Run("open", "/x");
  EXPECT_EQ(opened.Urls, (QStringList{"file:///home/u/a%20b", "file:///x"}));
  // Nothing could be started: the caller hears it, with the path.
  opened.Starts = false;
  for (const char* verb : {"open", "explore"}) {
    try {
      launcher.Run(verb, "/y z");
      ADD_FAILURE() << verb << " said nothing";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot open '/y z': no file manager or program for it could be started");
    }
  }
}

TEST(DesktopTest, ExploreFallsBackWhenTheFileManagerFailsOrIsMissing) {
  TPrivateBus bus;
  if (bus.Address.isEmpty()) GTEST_SKIP() << "dbus-daemon cannot run here";
  TOpened opened;
  TDesktopLauncher launcher(opened.Opener(), bus.Address);

  // No file manager on the bus: the bus refuses the call at once, long before the
  // call's own timeout of five seconds.
  launcher.Run("explore", "/a");
  EXPECT_TRUE(testing::WaitFor([&] { return !opened.Urls.isEmpty(); }, 3000));
  EXPECT_EQ(opened.Urls, QStringList{"file:///a"});

  QDBusConnection service = QDBusConnection::connectToBus(bus.Address, "fake file manager");
  TFakeFileManager manager;
  ASSERT_TRUE(service.registerObject("/org/freedesktop/FileManager1", &manager, QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(service.registerService("org.freedesktop.FileManager1"));

  // A file manager that answers: it shows the folder, and nothing else opens it.
  launcher.Run("explore", "/b");
  EXPECT_TRUE(testing::WaitFor([&] { return !manager.Shown.isEmpty(); }, 3000));
  testing::WaitFor([] { return false; }, 300);   // time for the reply to come back
  EXPECT_EQ(manager.Shown, QStringList{"file:///b"});
  EXPECT_EQ(opened.Urls, QStringList{"file:///a"});

  // An error reply.
  manager.Fail = true;
  launcher.Run("explore", "/c");
  EXPECT_TRUE(testing::WaitFor([&] { return opened.Urls.size() == 2; }, 3000));
  EXPECT_EQ(manager.Shown, (QStringList{"file:///b", "file:///c"}));
  EXPECT_EQ(opened.Urls, (QStringList{"file:///a", "file:///c"}));

  // An error reply, and no program for the fallback either: told later.
  QStringList told;
  launcher.Failed = [&](const QString& text) { told << text; };
  opened.Starts = false;
  launcher.Run("explore", "/d");
  EXPECT_TRUE(testing::WaitFor([&] { return !told.isEmpty(); }, 3000));
  EXPECT_EQ(told, QStringList{"Cannot open '/d': no file manager or program for it could be started"});
  QDBusConnection::disconnectFromBus("fake file manager");
}

}  // namespace
}  // namespace varnelok

#include "DesktopTest.moc"

#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

class QLabel;

namespace varnelok {

class TFolderModel;

// A bar above the tree while folders of the tree shown could not be read: "N folders could
// not be read", and a button that asks for their list. It shows only while shown() says the
// window has left its first layout, which stays the tree alone.
class TUnreadableBar : public QWidget {
  Q_OBJECT
 public:
  // model: non-owning, outlives the bar. allowed: whether the bar may show now.
  TUnreadableBar(TFolderModel& model, std::function<bool()> allowed, QWidget* parent);
  // Shows or hides the bar for the count the model has now.
  void Update();
  // "N folders could not be read"; "1 folder could not be read".
  static QString Text(int64_t count);

 signals:
  void ListWanted();

 private:
  TFolderModel& Model;
  std::function<bool()> Allowed;
  QLabel* Message = nullptr;
};

}  // namespace varnelok

#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace varnelok {

// The search box of Find: a line for the name, what the search found, and a button that
// closes it. Esc in the line closes it too; Enter asks for the first match.
class TFindBar : public QWidget {
  Q_OBJECT
 public:
  explicit TFindBar(QWidget* parent = nullptr);

  QLineEdit* Line() const { return Edit; }
  // Shows the bar with the line focused and its text selected.
  void Open();
  void SetStatus(const QString& text);
  QString Status() const;

 signals:
  void TextChanged(const QString& text);
  void FirstWanted();
  void Closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* Edit = nullptr;
  QLabel* Found = nullptr;
  QToolButton* Close = nullptr;

  void CloseBar();
};

}  // namespace varnelok

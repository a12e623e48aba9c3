/*
 * Forwards a scan's output to the window's title, its two status labels, the folder model and the
 * view, holding nothing but references to them.
 */
#include "ui/main/TWindowOutput.h"

#include <QLabel>
#include <QTreeView>

#include "ui/base/BytesText.h"
#include "ui/tree/TFolderModel.h"

namespace varnelok {

TWindowOutput::TWindowOutput(QWidget& window, QLabel* const* panels, TFolderModel& model, QTreeView& view)
    : Window(window), Panels(panels), Model(model), View(view) {}

void TWindowOutput::SetCaption(const std::string& caption) { Window.setWindowTitle(FromBytes(caption)); }

void TWindowOutput::SetStatusText(int panel, const std::string& text) {
  // Other panel numbers are ignored, since Panels is read for two labels.
  if (panel == 0 || panel == 1) Panels[panel]->setText(FromBytes(text));
}

void TWindowOutput::TreeClearing() { Model.ScanStarting(); }

// repaint draws at once, where update would wait for the event loop.
void TWindowOutput::TreeCleared() { View.viewport()->repaint(); }

void TWindowOutput::ExpandRoot(TNode&) {
  Model.ScanEnded();
  View.expand(Model.index(0, 0));
}

void TWindowOutput::ShowFinished(const TNode& top, const std::vector<TNode*>& folders) {
  Model.ShowGrowing(top, folders);
  View.expand(Model.index(0, 0));
}

}  // namespace varnelok

#pragma once

#include <QWidget>
#include <memory>

#include "core/FolderTree.h"

class QFormLayout;
class QLabel;

namespace varnelok {

class TOwnerNames;

// The pane that tells everything the store knows of one folder or file: path, type, size,
// allocated bytes, entries, files and folders below, owner, group, permissions, last
// change, links and a folder's own size. It holds no node: what it shows is text.
class TPropertiesPane : public QWidget {
  Q_OBJECT
 public:
  explicit TPropertiesPane(QWidget* parent = nullptr);
  ~TPropertiesPane() override;

  void ShowFolder(const TNode& folder);
  void ShowFile(const TNode& folder, const TFileEntry& file);
  void Clear();

  // The text of the row called name ("Path", "Owner", ...), for tests and accessibility.
  QString Value(const char* name) const;

 private:
  QFormLayout* Form = nullptr;
  std::unique_ptr<TOwnerNames> Names;

  void Set(const char* name, const QString& value);
  void SetOwners(uint32_t uid, uint32_t gid, uint32_t mode);
};

}  // namespace varnelok

#include "platform/Trash.h"

#include <gio/gio.h>

namespace varnelok {

std::optional<std::string> MoveToTrash(const std::string& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  const gboolean moved = g_file_trash(file, nullptr, &error);
  g_object_unref(file);
  if (moved) return std::nullopt;
  std::string reason = error != nullptr ? error->message : "the trash refused it";
  if (error != nullptr) g_error_free(error);
  return reason;
}

}  // namespace varnelok

/*
 * Moves a path to the trash through GIO, and tells whether a path still names the entry seen
 * earlier. Neither function calls the other, so a caller that wants the check runs it before the
 * move.
 */
#include "platform/Trash.h"

#include <gio/gio.h>
#include <sys/stat.h>

namespace varnelok {

std::optional<std::string> MoveToTrash(const std::string& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  const gboolean moved = g_file_trash(file, nullptr, &error);
  g_object_unref(file);
  if (moved) return std::nullopt;
  // Copied into a string because g_error_free releases the message.
  std::string reason = error != nullptr ? error->message : "the trash refused it";
  if (error != nullptr) g_error_free(error);
  return reason;
}

std::optional<std::string> ReplacedSince(const std::string& path, const TSeenEntry& seen) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return std::nullopt;
  const bool folder = S_ISDIR(st.st_mode);
  if (folder != seen.Folder) return folder ? "a folder" : "a file";
  const bool sameDevice = static_cast<uint32_t>(st.st_dev) == static_cast<uint32_t>(seen.Dev);
  if (folder) {
    // Size and time are not compared for a folder, since adding or removing an entry changes its
    // time.
    if (!sameDevice || st.st_ino != seen.Ino) return "another folder";
    return std::nullopt;
  }
  const TFileKind kind = S_ISREG(st.st_mode) ? TFileKind::Regular : S_ISLNK(st.st_mode) ? TFileKind::Symlink : TFileKind::Other;
  if (!sameDevice || kind != seen.Kind || (seen.Ino != 0 && st.st_ino != seen.Ino)) return "another file";
  // With UnkeptNanos in seen, whole seconds alone decide.
  const bool otherNanos = seen.MtimeNs != UnkeptNanos && static_cast<uint32_t>(st.st_mtim.tv_nsec) != seen.MtimeNs;
  if (st.st_size != seen.Size || st.st_mtim.tv_sec != seen.Mtime || otherNanos) {
    return "a file of another size or time";
  }
  return std::nullopt;
}

}  // namespace varnelok

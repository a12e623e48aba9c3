#include "core/treemap/TreemapRender.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "core/FileTypes.h"

namespace varnelok {

namespace {

// A folder still to be laid out and drawn: its rectangle, the surface it sits on (its own
// ridges included) and the height of its ridges.
struct TPixelBox {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  bool operator==(const TPixelBox&) const = default;
};

TPixelBox BoxOf(const TRect& rect) {
  return {PixelEdge(rect.X0), PixelEdge(rect.Y0), PixelEdge(rect.X1), PixelEdge(rect.Y1)};
}

// A folder still to be laid out and drawn: its rectangle, the surface it sits on (its own
// ridges included), the height of its ridges and its parent's pixels.
struct TFolderTask {
  TTreemapItem Item;
  TRect Rect;
  TSurface Surface;
  double Height = 0;
  TPixelBox ParentBox;
  bool Tinted = false;   // washed with the tint, with everything below
};

class TRenderer {
 public:
  TRenderer(const TTreemapSource& source, const TImageBuffer& image, const TRenderOptions& options)
      : Source(source), Image(image), Options(options) {}

  bool Cancelled() const {
    return Options.Generation != nullptr && Options.Generation->load(std::memory_order_relaxed) != Options.Ticket;
  }

  uint32_t FileColour(uint8_t category) const {
    if (Options.Highlight >= 0 && category != Options.Highlight) return DimmedColour;
    return CategoryInfo(category).Colour;
  }

  // Paints a tile's cushion in colour, washed and striped when it is tinted.
  void Paint(const TRect& rect, const TSurface& surface, uint32_t colour, bool tinted) const {
    if (!tinted) return PaintCushion(Image, rect, surface, colour);
    const TRenderTint& tint = *Options.Tint;
    PaintCushion(Image, rect, surface, Washed(colour, tint.Colour, tint.Alpha));
    if (tint.StripeAlpha <= 0 || tint.StripePeriod <= 0) return;
    // The stripes run on across tiles: they are where (x + y) falls in the period.
    const TPixelBox b = BoxOf(rect);
    const int x1 = std::min(b.X1, Image.Width), y1 = std::min(b.Y1, Image.Height);
    for (int y = b.Y0; y < y1; ++y) {
      uint32_t* row = Image.Pixels + static_cast<size_t>(y) * static_cast<size_t>(Image.Width);
      for (int x = b.X0; x < x1; ++x) {
        if ((x + y) % tint.StripePeriod >= tint.StripeWidth) continue;
        row[x] = 0xFF000000u | Washed(row[x] & 0xFFFFFFu, tint.Stripe, tint.StripeAlpha);
      }
    }
  }
  bool FolderTinted(uint64_t id) const { return Options.Tint != nullptr && Options.Tint->Folder && Options.Tint->Folder(id); }
  bool FileTinted(uint64_t folder, const TTreemapItem& file) const {
    return Options.Tint != nullptr && Options.Tint->File && Options.Tint->File(folder, file);
  }

  // Lays out one folder, draws its files and its rest, and hands its subfolders to push.
  template <typename TPush>
  void DrawFolder(const TFolderTask& task, TFolderLayout& layout, std::vector<TPixelBox>& frames, TPush push) const {
    LayoutFolder(Source, task.Item, task.Rect, layout);
    const TPixelBox box = BoxOf(task.Rect);
    if (layout.Rest.Area() > 0) {
      Paint(layout.Rest, task.Surface, Options.Highlight >= 0 ? DimmedColour : RestColour, task.Tinted);
    }
    const double height = task.Height * CushionFalloff;
    for (size_t i = 0; i < layout.Items.size(); ++i) {
      const TTreemapItem& item = layout.Items[i];
      const TRect& rect = layout.Rects[i];
      const TSurface surface = AddRidges(task.Surface, rect, height);
      if (item.Folder) {
        push(TFolderTask{item, rect, surface, height, box, task.Tinted || FolderTinted(item.Id)});
      } else {
        Paint(rect, surface, FileColour(item.Category), task.Tinted || FileTinted(task.Item.Id, item));
      }
    }
    // A folder that fills its parent (a chain of single folders) shares its parent's frame.
    if (box.X1 - box.X0 >= FrameMinimum && box.Y1 - box.Y0 >= FrameMinimum && !(box == task.ParentBox)) {
      frames.push_back(box);
    }
  }

  // Draws the folder of task and everything below it, depth first, with no recursion.
  void DrawSubtree(const TFolderTask& task, TFolderLayout& layout, std::vector<TPixelBox>& frames) const {
    std::vector<TFolderTask> stack{task};
    while (!stack.empty() && !Cancelled()) {
      const TFolderTask next = stack.back();
      stack.pop_back();
      DrawFolder(next, layout, frames, [&](TFolderTask&& child) { stack.push_back(std::move(child)); });
    }
  }

  void DrawFrames(const std::vector<TPixelBox>& frames) const {
    const uint32_t colour = 0xFF000000u | FrameColour;
    for (const TPixelBox& b : frames) {
      const int x1 = std::min(b.X1, Image.Width), y1 = std::min(b.Y1, Image.Height);
      if (b.X0 >= x1 || b.Y0 >= y1) continue;
      uint32_t* top = Image.Pixels + static_cast<size_t>(b.Y0) * static_cast<size_t>(Image.Width);
      uint32_t* bottom = Image.Pixels + static_cast<size_t>(y1 - 1) * static_cast<size_t>(Image.Width);
      std::fill(top + b.X0, top + x1, colour);
      std::fill(bottom + b.X0, bottom + x1, colour);
      for (int y = b.Y0; y < y1; ++y) {
        uint32_t* row = Image.Pixels + static_cast<size_t>(y) * static_cast<size_t>(Image.Width);
        row[b.X0] = colour;
        row[x1 - 1] = colour;
      }
    }
  }

  const TTreemapSource& Source;
  const TImageBuffer& Image;
  const TRenderOptions& Options;
};

bool LargerTask(const TFolderTask& a, const TFolderTask& b) { return a.Rect.Area() > b.Rect.Area(); }

}  // namespace

uint32_t Washed(uint32_t colour, uint32_t over, int alpha) {
  const int a = std::clamp(alpha, 0, 255);
  uint32_t out = 0;
  for (const int shift : {16, 8, 0}) {
    const int c = static_cast<int>((colour >> shift) & 0xFF), o = static_cast<int>((over >> shift) & 0xFF);
    out |= static_cast<uint32_t>(c + ((o - c) * a + (o >= c ? 127 : -127)) / 255) << shift;
  }
  return out;
}

bool RenderTreemap(const TTreemapSource& source, const TTreemapItem& root, const TImageBuffer& image,
                   const TRenderOptions& options) {
  if (image.Pixels == nullptr || image.Width <= 0 || image.Height <= 0) return true;
  TRenderer renderer(source, image, options);
  const TRect whole{0, 0, static_cast<double>(image.Width), static_cast<double>(image.Height)};
  const TFolderTask top{root, whole, AddRidges({}, whole, CushionHeight), CushionHeight, {}, renderer.FolderTinted(root.Id)};
  const int threads = std::max(1, options.Threads);
  std::vector<std::vector<TPixelBox>> frames(static_cast<size_t>(threads));
  TFolderLayout layout;

  // Split the largest folders on this thread until there is work for every thread; what
  // they draw meanwhile lies outside the rectangles still to be drawn.
  std::vector<TFolderTask> tasks{top};
  if (threads > 1) {
    const size_t wanted = static_cast<size_t>(threads) * 4;
    while (!tasks.empty() && tasks.size() < wanted && !renderer.Cancelled()) {
      std::pop_heap(tasks.begin(), tasks.end(), [](auto& a, auto& b) { return LargerTask(b, a); });
      const TFolderTask largest = tasks.back();
      tasks.pop_back();
      renderer.DrawFolder(largest, layout, frames[0], [&](TFolderTask&& child) {
        tasks.push_back(std::move(child));
        std::push_heap(tasks.begin(), tasks.end(), [](auto& a, auto& b) { return LargerTask(b, a); });
      });
    }
    std::sort(tasks.begin(), tasks.end(), LargerTask);
  }

  std::atomic<size_t> next{0};
  auto work = [&](size_t slot) {
    TFolderLayout scratch;
    for (size_t i; (i = next.fetch_add(1)) < tasks.size() && !renderer.Cancelled();) {
      renderer.DrawSubtree(tasks[i], scratch, frames[slot]);
    }
  };
  std::vector<std::thread> helpers;
  const size_t wantedHelpers = std::min(tasks.size(), static_cast<size_t>(threads)) - (tasks.empty() ? 0 : 1);
  for (size_t slot = 1; slot <= wantedHelpers; ++slot) {
    try {
      helpers.emplace_back(work, slot);
    } catch (const std::system_error&) {
      break;   // draw on the threads there are
    }
  }
  work(0);
  for (std::thread& helper : helpers) helper.join();
  if (renderer.Cancelled()) return false;
  for (const std::vector<TPixelBox>& list : frames) renderer.DrawFrames(list);
  return true;
}

}  // namespace varnelok

// Measures the pixels of one colour in a screenshot, for the end-to-end
// tests that look at the picture.
//
//   screen_probe count IMAGE RRGGBB
//     the number of pixels of the colour
//   screen_probe measure IMAGE RRGGBB
//     one line of key=value pairs: pixels, components (8-connected),
//     box (x,y,width,height of the bounding box, or none), and
//     bare_rows and bare_columns (rows and columns inside the box that hold
//     no pixel of the colour)
//
// Exit status 0, or 2 with a message when the image cannot be read.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>
#include <QRect>
#include <QString>

namespace {

// One flag per pixel: it has the colour.
struct ColourMask {
  int width = 0;
  int height = 0;
  std::vector<bool> on;

  [[nodiscard]] std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }

  [[nodiscard]] bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[Index(x, y)]; }
};

ColourMask MaskOf(const QImage& image, QRgb colour) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  ColourMask mask{rgb.width(), rgb.height(),
                  std::vector<bool>(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()))};
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      mask.on[mask.Index(x, y)] = (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF);
    }
  }
  return mask;
}

int CountPixels(const ColourMask& mask) {
  int n = 0;
  for (const bool on : mask.on) n += on ? 1 : 0;
  return n;
}

// Groups of pixels that touch by an edge or a corner.
int CountComponents(const ColourMask& mask) {
  std::vector<bool> seen(mask.on.size());
  std::vector<std::pair<int, int>> stack;
  int components = 0;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (!mask.At(x, y) || seen[mask.Index(x, y)]) continue;
      ++components;
      seen[mask.Index(x, y)] = true;
      stack.emplace_back(x, y);
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx;
            const int ny = py + dy;
            if (!mask.At(nx, ny) || seen[mask.Index(nx, ny)]) continue;
            seen[mask.Index(nx, ny)] = true;
            stack.emplace_back(nx, ny);
          }
        }
      }
    }
  }
  return components;
}

QRect BoundingBox(const ColourMask& mask) {
  QRect box;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (mask.At(x, y)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// Rows and columns of the box without a pixel of the colour.
std::pair<int, int> BareLines(const ColourMask& mask, const QRect& box) {
  std::vector<bool> row(static_cast<std::size_t>(mask.height));
  std::vector<bool> column(static_cast<std::size_t>(mask.width));
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (!mask.At(x, y)) continue;
      row[static_cast<std::size_t>(y)] = true;
      column[static_cast<std::size_t>(x)] = true;
    }
  }
  int bareRows = 0;
  int bareColumns = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) bareRows += row[static_cast<std::size_t>(y)] ? 0 : 1;
  for (int x = box.left(); x <= box.right(); ++x) bareColumns += column[static_cast<std::size_t>(x)] ? 0 : 1;
  return {bareRows, bareColumns};
}

int Usage() {
  std::fputs("usage: screen_probe count|measure IMAGE RRGGBB\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string_view command = argv[1];
  const QImage image(QString::fromLocal8Bit(argv[2]));
  if (image.isNull()) {
    std::fprintf(stderr, "screen_probe: cannot read %s\n", argv[2]);
    return 2;
  }
  char* end = nullptr;
  const auto colour = static_cast<QRgb>(std::strtoul(argv[3], &end, 16));
  if (end == argv[3] || *end != '\0') return Usage();
  const ColourMask mask = MaskOf(image, colour);
  if (command == "count") {
    std::printf("%d\n", CountPixels(mask));
    return 0;
  }
  if (command != "measure") return Usage();
  const QRect box = BoundingBox(mask);
  const auto [bareRows, bareColumns] = BareLines(mask, box);
  std::printf("pixels=%d components=%d ", CountPixels(mask), CountComponents(mask));
  if (box.isEmpty()) {
    std::printf("box=none ");
  } else {
    std::printf("box=%d,%d,%d,%d ", box.x(), box.y(), box.width(), box.height());
  }
  std::printf("bare_rows=%d bare_columns=%d\n", bareRows, bareColumns);
  return 0;
}

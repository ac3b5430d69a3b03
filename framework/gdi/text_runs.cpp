#include "framework/gdi/text_runs.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// Texts kept per thread before the cache starts again.
constexpr std::size_t kMostTexts = 1024;

CTextPixels Drawn(const QFont& font, const QString& text, int scale, int dotsPerMeterX, int dotsPerMeterY) {
  QImage image(1, 1, QImage::Format_RGB32);
  image.setDotsPerMeterX(dotsPerMeterX);
  image.setDotsPerMeterY(dotsPerMeterY);
  const QFontMetrics metrics(font, &image);
  CTextPixels pixels;
  pixels.nAdvance = metrics.horizontalAdvance(text);
  // Room on every side for ink beyond the measured box.
  const int pad = metrics.height();
  const QRect box = metrics.boundingRect(text).adjusted(-pad, -pad, pad, pad);
  image = QImage(box.width() * scale, box.height() * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.setDotsPerMeterX(dotsPerMeterX);
  image.setDotsPerMeterY(dotsPerMeterY);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(-box.left(), -box.top()), text);
  }
  const int originX = -box.left() * scale;
  const int originY = -box.top() * scale;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width();) {
      if ((line[x] & 0xFFFFFF) == 0) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < image.width() && (line[x] & 0xFFFFFF) != 0) ++x;
      pixels.runs.push_back({start - originX, y - originY, x - start});
    }
  }
  return pixels;
}

// The texts of one font at one pixel ratio and resolution.
struct CFontTexts {
  QFont font;
  int nScale = 1;
  int nDotsPerMeterX = 0;
  int nDotsPerMeterY = 0;
  std::unordered_map<QString, CTextPixels> texts;
};

}  // namespace

const CTextPixels& TextPixels(const QFont& font, const QString& text, int scale, int dotsPerMeterX, int dotsPerMeterY) {
  // Few fonts, compared field by field: cheaper than a key made of them.
  thread_local std::vector<CFontTexts> cache;
  thread_local std::size_t count = 0;
  const auto same = [&](const CFontTexts& f) {
    return f.nScale == scale && f.nDotsPerMeterX == dotsPerMeterX && f.nDotsPerMeterY == dotsPerMeterY &&
           f.font == font;
  };
  auto entry = std::find_if(cache.begin(), cache.end(), same);
  if (entry != cache.end()) {
    if (const auto found = entry->texts.find(text); found != entry->texts.end()) return found->second;
  }
  if (count >= kMostTexts) {
    cache.clear();
    count = 0;
    entry = cache.end();
  }
  if (entry == cache.end()) {
    cache.push_back({font, scale, dotsPerMeterX, dotsPerMeterY, {}});
    entry = std::prev(cache.end());
  }
  ++count;
  return entry->texts.emplace(text, Drawn(font, text, scale, dotsPerMeterX, dotsPerMeterY)).first->second;
}

/*
 * Encodes an address once, in the constructor, and paints the stored modules at whatever size the
 * widget gets. The size functions keep the code square and capped at maxSide, with room around it
 * for padding and border. If encoding fails, the widget stays usable and paintEvent() shows a
 * message in place of the code.
 */
#include "screens/admin/bookings/widgets/public_link_qr.h"

#include "app/config/colors_config.h"

#include <QPainter>
#include <QPainterPath>

#include <qrencode.h>

#include <algorithm>
#include <cmath>

namespace tavoro {

PublicLinkQr::PublicLinkQr(const QString& url, QWidget* parent) : QWidget(parent), _url(url) {
  setObjectName(QStringLiteral("public_link_qr"));
  setAccessibleName(QStringLiteral("QR code of the public booking link"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Without this flag layouts would not ask heightForWidth(), and the height would not follow the
  // width.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  const QByteArray text = url.toUtf8();
  // Version 0: the smallest that holds the text; the library's default error correction (L),
  // byte mode, case kept.
  if (QRcode* code = QRcode_encodeString(text.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1)) {
    _modules = code->width;
    _dark.resize(size_t(_modules) * size_t(_modules));
    // The library stores one byte per module, row by row, and only the lowest bit tells dark from
    // light; the other bits describe the module's role and must be masked off.
    for (size_t i = 0; i < _dark.size(); ++i) _dark[i] = (code->data[i] & 1) != 0;
    QRcode_free(code);
  } else {
    // Logs the length only, not the address itself.
    qWarning("public link QR code: the address (%lld bytes) could not be encoded", qint64(text.size()));
  }
}

// Each side loses the padding plus 1 px for the border. The clamp yields 0 rather than a negative
// side when the widget is narrower than that frame.
int PublicLinkQr::sideForWidth(int width) const {
  return std::clamp(width - 2 * (padding + 1), 0, maxSide);
}

int PublicLinkQr::heightForWidth(int width) const {
  return sideForWidth(width) + 2 * (padding + 1);
}

QSize PublicLinkQr::sizeHint() const {
  const int box = maxSide + 2 * (padding + 1);
  return {box, box};
}

QSize PublicLinkQr::minimumSizeHint() const {
  return {2 * (padding + 1), 2 * (padding + 1)};
}

void PublicLinkQr::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath outline;
  outline.addRoundedRect(box, radius, radius);
  // The ground is white in every theme, since the black modules need a light surround to be
  // scanned.
  p.fillPath(outline, Qt::white);
  p.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  p.drawPath(outline);

  const int s = side();
  // Once the side has reached maxSide the widget may still be wider, so the square is centred.
  const QRect code((width() - s) / 2, (height() - s) / 2, s, s);
  if (!hasCode()) {
    p.setPen(QColor(0x6B, 0x72, 0x80));
    QFont f = font();
    f.setPixelSize(12);
    p.setFont(f);
    p.drawText(code, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("This link is too long for a QR code"));
    return;
  }
  // Module edges snapped to whole pixels and no antialiasing: sharp modules at every side, none
  // more than one pixel wider than another.
  p.setRenderHint(QPainter::Antialiasing, false);
  const int total = _modules + 2 * quietZone;
  const double step = double(s) / total;
  // Both sides of a module come from this one function, so neighbours share an edge and leave no
  // gap. With a side of 100 and a total of 41, the edges fall at 0, 2, 5, 7 and 10, giving widths
  // of 2, 3, 2 and 3.
  auto edge = [&](int i) { return int(std::lround(i * step)); };
  p.setPen(Qt::NoPen);
  for (int y = 0; y < _modules; ++y) {
    const int top = code.top() + edge(y + quietZone);
    const int bottom = code.top() + edge(y + quietZone + 1);
    for (int x = 0; x < _modules; ++x) {
      if (!_dark[size_t(y) * size_t(_modules) + size_t(x)]) continue;
      const int left = code.left() + edge(x + quietZone);
      const int right = code.left() + edge(x + quietZone + 1);
      p.fillRect(QRect(left, top, right - left, bottom - top), Qt::black);
    }
  }
}

}  // namespace tavoro

/*
 * Shows a network picture, a spinner while it loads, or a coloured tile with an icon when there is
 * none. Setting the URL starts `request`, which moves the state from loading to loaded or
 * placeholder, and `paintEvent` draws according to that state. Tile colours are derived from the
 * id or name by a hash, so the same item keeps its colour. Sizes come from one calculation,
 * `metricsFor`, for fixed and stretching thumbnails alike.
 */
#include "widgets/shared/catalog/product_thumbnail.h"

#include "app/config/colors_config.h"
#include "app/services/network_image_loader.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace tavoro {

namespace {

// Stands in for a width or height that is missing or unlimited, and is the size hint of a
// stretching thumbnail.
constexpr int kUnboundedEdge = 48;

// Converts an sRGB component (0 to 1) to linear light; luminance weights are only valid on linear
// values.
double channel(double c) {
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1.
double relativeLuminance(const QColor& color) {
  return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
         0.0722 * channel(color.blueF());
}

bool blank(const std::optional<QString>& url) { return !url || url->trimmed().isEmpty(); }

}  // namespace

// The hash picks by position, so reordering, adding or removing an entry changes the colours of
// existing items.
const QList<QColor>& ProductThumbnail::placeholderPalette() {
  static const QList<QColor> colours = [] {
    QList<QColor> list;
    for (QRgb v : {0xFFEF9A9A, 0xFFF48FB1, 0xFFCE93D8, 0xFF9FA8DA, 0xFF80DEEA, 0xFFA5D6A7,
                   0xFFFFE082, 0xFFFFCC80, 0xFFBCAAA4})
      list.append(QColor::fromRgba(v));
    return list;
  }();
  return colours;
}

int ProductThumbnail::stableHash(const QString& text) {
  quint32 h = 5381;
  // The mask keeps 31 bits, so the result is never negative as an `int` and the remainder in
  // `backgroundFor` is a valid index. "A" gives 5381 * 33 + 65 = 177638, and 177638 % 9 = 5, the
  // sixth colour.
  for (QChar c : text) h = (h * 33u + c.unicode()) & 0x7FFFFFFFu;
  return int(h);
}

// Hashes the text form, so the number 7 and the string "7" get the same colour.
int ProductThumbnail::stableHash(const QVariant& value) { return stableHash(value.toString()); }

QColor ProductThumbnail::backgroundFor(const QVariant& id, const QString& name) {
  const bool hasId = id.isValid() && !id.isNull();
  const int hash = hasId ? stableHash(id) : stableHash(name);
  return placeholderPalette().at(hash % placeholderPalette().size());
}

// A light tile gets a translucent black icon, a dark one a translucent white icon.
QColor ProductThumbnail::_iconColorForBg(const QColor& tile) {
  return relativeLuminance(tile) > 0.5 ? QColor(0, 0, 0, qRound(0.54 * 255))
                                       : QColor(255, 255, 255, qRound(0.70 * 255));
}

ProductThumbnail::Metrics ProductThumbnail::metricsFor(std::optional<qreal> size, QSize available) {
  Metrics m;
  // A negative, infinite or NaN size is treated as no size and falls through to the available
  // space.
  if (size && std::isfinite(*size) && *size >= 0) {
    const int edge = int(std::lround(*size));
    m.box = QSize(edge, edge);
  } else {
    const int w = available.width() > 0 && available.width() < QWIDGETSIZE_MAX ? available.width()
                                                                               : kUnboundedEdge;
    const int h = available.height() > 0 && available.height() < QWIDGETSIZE_MAX
                      ? available.height()
                      : kUnboundedEdge;
    m.box = QSize(w, h);
  }
  // The clamps scale the indicator and the icon only, never the box.
  const double s = std::clamp<double>(std::min(m.box.width(), m.box.height()), 24, 200);
  m.indicatorSize = int(std::clamp(0.28 * s, 12.0, 28.0));
  m.iconSize = int(std::clamp(0.42 * s, 16.0, 40.0));
  return m;
}

ProductThumbnail::ProductThumbnail(QWidget* parent)
    : ProductThumbnail(std::nullopt, QString(), QVariant(), std::nullopt, 14, ImageFit::cover,
                       AppIcon::inventory2, parent) {}

ProductThumbnail::ProductThumbnail(const std::optional<QString>& imageUrl, const QString& name,
                                   const QVariant& id, std::optional<qreal> size,
                                   qreal cornerRadius, ImageFit fit, AppIcon placeholderIcon,
                                   QWidget* parent)
    : QWidget(parent),
      _name(name),
      _id(id),
      _size(size),
      _radius(cornerRadius),
      _fit(fit),
      _icon(placeholderIcon) {
  setObjectName(QStringLiteral("product_thumbnail"));
  setAccessibleName(name);
  // Created before `setImageUrl` below, because `request` starts or stops this timer straight
  // away. Each tick turns the ring 8 degrees, so 45 ticks, nominally 720 ms, make a full turn.
  _spin = new QTimer(this);
  _spin->setInterval(16);
  connect(_spin, &QTimer::timeout, this, [this] {
    _spinAngle = (_spinAngle + 8) % 360;
    update();
  });
  applySizePolicy();
  setImageUrl(imageUrl);
}

// Setting the same address again is not filtered out; it loads anew.
void ProductThumbnail::setImageUrl(const std::optional<QString>& url) {
  _url = url;
  request();
}

// Without an id the tile colour comes from the name, so this may change the colour too.
void ProductThumbnail::setName(const QString& name) {
  _name = name;
  setAccessibleName(name);
  update();
}

void ProductThumbnail::setId(const QVariant& id) {
  _id = id;
  update();
}

void ProductThumbnail::setThumbnailSize(std::optional<qreal> size) {
  _size = size;
  applySizePolicy();
  update();
}

void ProductThumbnail::setCornerRadius(qreal radius) {
  _radius = radius;
  update();
}

void ProductThumbnail::setFit(ImageFit fit) {
  _fit = fit;
  update();
}

void ProductThumbnail::setPlaceholderIcon(AppIcon icon) {
  _icon = icon;
  update();
}

// Replaces both calculated inner sizes, and also switches off the rounded clipping in
// `paintEvent`.
void ProductThumbnail::setFixedInnerSizes(std::optional<Fixed> fixed) {
  _fixed = fixed;
  update();
}

QColor ProductThumbnail::tileColor() const { return backgroundFor(_id, _name); }

ProductThumbnail::Metrics ProductThumbnail::metrics() const {
  // With a set size the available space is left out; the invalid `QSize()` then matters only if
  // that size is unusable, and gives a 48 px box.
  Metrics m = metricsFor(_size, _size ? QSize() : size());
  if (_fixed) {
    m.iconSize = _fixed->iconSize;
    m.indicatorSize = _fixed->indicatorSize;
  }
  return m;
}

void ProductThumbnail::applySizePolicy() {
  if (_size) {
    const int edge = metricsFor(_size, {}).box.width();
    setFixedSize(edge, edge);
  } else {
    // `setFixedSize` sets both minimum and maximum, so both have to be released when the thumbnail
    // goes back to stretching.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  updateGeometry();
}

QSize ProductThumbnail::sizeHint() const {
  return _size ? metricsFor(_size, {}).box : QSize(kUnboundedEdge, kUnboundedEdge);
}

QSize ProductThumbnail::minimumSizeHint() const { return _size ? sizeHint() : QSize(0, 0); }

void ProductThumbnail::request() {
  // Counted up before the blank check, so clearing the address also invalidates a load still under
  // way.
  const int serial = ++_requestSerial;
  _image = QImage();
  if (blank(_url)) {
    _state = State::placeholder;
    _spin->stop();
    update();
    return;
  }
  // The loading state is set before `load` is called, so an answer arriving during that call would
  // not be overwritten by it.
  _state = State::loading;
  _spin->start();
  update();
  // Answers for an address this control no longer shows are dropped by the serial; answers for a
  // control that is gone never arrive.
  QPointer<ProductThumbnail> self(this);
  NetworkImageLoader::instance()->load(QUrl(*_url), this, [self, serial](const QImage& image) {
    if (!self || self->_requestSerial != serial) return;
    self->_spin->stop();
    self->_image = image;
    // A null image, the sign of no usable picture, ends in the placeholder; no new attempt is made
    // here.
    self->_state = image.isNull() ? State::placeholder : State::loaded;
    self->update();
  });
}

void ProductThumbnail::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) update();
}

void ProductThumbnail::paintPlaceholder(QPainter& painter, const QRectF& box,
                                        const Metrics& m) const {
  const QColor tile = tileColor();
  painter.fillRect(box, tile);
  const QPixmap icon =
      AppIcons::pixmap(_icon, m.iconSize, _iconColorForBg(tile), devicePixelRatioF());
  // The pixmap is measured in device pixels, so its size is divided by the ratio: 40 pixels at
  // ratio 2 are centred as 20.
  const QSizeF iconSize = QSizeF(icon.size()) / icon.devicePixelRatio();
  painter.drawPixmap(QPointF(box.center().x() - iconSize.width() / 2,
                             box.center().y() - iconSize.height() / 2),
                     icon);
}

void ProductThumbnail::paintSpinner(QPainter& painter, const QRectF& box, const Metrics& m) const {
  painter.fillRect(box, ColorsConfig::withAlpha(tileColor(), 0.15));
  const qreal edge = m.indicatorSize;
  // Inset by 1 px, half the pen width, so the stroke stays within the indicator size.
  const QRectF ring(box.center().x() - edge / 2 + 1, box.center().y() - edge / 2 + 1, edge - 2,
                    edge - 2);
  QPen pen(ColorsConfig::dynamicPrimary(), 2);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Qt counts arcs in sixteenths of a degree, counterclockwise; the minus sign makes the ring turn
  // clockwise. The 270 degree span leaves a quarter open, which makes the turning visible.
  painter.drawArc(ring, -_spinAngle * 16, 270 * 16);
}

void ProductThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const Metrics m = metrics();
  const QRectF box(QPointF(0, 0), QSizeF(size()));
  // Limited to half the shorter side, so a large radius gives a circle or pill shape.
  const qreal radius = std::min<qreal>(_radius, std::min(box.width(), box.height()) / 2);
  if (radius > 0 && !_fixed) {
    QPainterPath clip;
    clip.addRoundedRect(box, radius, radius);
    painter.setClipPath(clip);
  }
  switch (_state) {
    case State::placeholder: paintPlaceholder(painter, box, m); break;
    case State::loading: paintSpinner(painter, box, m); break;
    case State::loaded: {
      const QSizeF source = _image.size();
      // For a 200 x 100 picture in a 40 x 40 box, cover takes the larger ratio, 0.4: it is drawn
      // 80 x 40 from x = -20, and the widget's edges cut 20 px on each side. Otherwise the smaller
      // ratio, 0.2, gives 40 x 20 with the whole picture visible. The loaded state is set only for
      // a non-null image, so the divisors are not zero.
      const qreal scale = _fit == ImageFit::cover
                              ? std::max(box.width() / source.width(), box.height() / source.height())
                              : std::min(box.width() / source.width(), box.height() / source.height());
      const QSizeF drawn = source * scale;
      const QRectF target(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2,
                          drawn.width(), drawn.height());
      painter.drawImage(target, _image);
      break;
    }
  }
}

}  // namespace tavoro

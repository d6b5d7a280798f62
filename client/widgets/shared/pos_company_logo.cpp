/*
 * Shows a picture in a fixed square and moves between three states: icon, loading and loaded. The
 * constructor settles the address once and makes the one request, so another logo or version needs
 * a new widget. The loader's callback stores the image before it changes the state, and painting
 * reads only the state, the image and the spinner's current angle.
 */
#include "widgets/shared/pos_company_logo.h"

#include "app/services/network_image_loader.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/icons/app_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QVariantAnimation>

#include <algorithm>

namespace tavoro {

namespace {

constexpr int spinTurnMs = 900;  // one turn of the spinner
constexpr qreal cornerRadius = 14;

}  // namespace

std::optional<QString> PosCompanyLogo::address(const std::optional<QString>& logoUrl,
                                               const std::optional<QString>& version) {
  if (!logoUrl || logoUrl->trimmed().isEmpty()) return std::nullopt;
  if (!version || version->isEmpty()) return *logoUrl;
  // With version 7, logo.png becomes logo.png?v=7 and logo.png?w=64 becomes logo.png?w=64&v=7.
  const QChar joiner = logoUrl->contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
  return *logoUrl + joiner + QStringLiteral("v=") + *version;
}

PosCompanyLogo::PosCompanyLogo(const std::optional<QString>& logoUrl, const std::optional<QString>& version,
                               int size, QWidget* parent)
    : QWidget(parent), _address(address(logoUrl, version)), _size(size) {
  setObjectName(QStringLiteral("pos_company_logo"));
  setFixedSize(size, size);
  // Clicks pass through to whatever lies beneath, so the logo can sit on a clickable parent.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  _request();
}

void PosCompanyLogo::_request() {
  if (!_address) {
    _setState(State::icon);
    return;
  }
  // Set before load(): a cached answer arrives inside that call, and setting it afterwards would
  // overwrite the loaded state and leave the spinner turning.
  _setState(State::loading);
  // A cached picture answers before load() returns; a fetch that ends after the logo is gone
  // never calls back.
  QPointer<PosCompanyLogo> self(this);
  NetworkImageLoader::instance()->load(QUrl(*_address), this, [self](const QImage& image) {
    if (!self) return;
    self->_image = image;
    // A null image falls back to the icon, which also keeps the loaded branch of paintEvent() from
    // dividing by a zero-sized source.
    self->_setState(image.isNull() ? State::icon : State::loaded);
  });
}

void PosCompanyLogo::_setState(State state) {
  _state = state;
  if (state == State::loading) {
    // Built at the first loading state only, so a logo without an address never owns an animation.
    if (!_spin) {
      _spin = new QVariantAnimation(this);
      _spin->setStartValue(0.0);
      _spin->setEndValue(360.0);
      _spin->setDuration(spinTurnMs);
      _spin->setLoopCount(-1);
      connect(_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    _spin->start();
  } else if (_spin) {
    _spin->stop();
  }
  // Needed in each state: once the animation stops, no value change asks for a repaint any more.
  update();
}

void PosCompanyLogo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box(0, 0, _size, _size);
  switch (_state) {
    case State::icon:
      p.drawPixmap(box.topLeft(), AppIcons::pixmap(AppIcon::store, _size, Qt::white, devicePixelRatioF()));
      break;
    case State::loading: {
      const qreal side = spinnerSize();
      const QRectF ring(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
      paintSpinner(p, ring, Qt::white, _spin ? _spin->currentValue().toReal() : 0.0, 2);
      break;
    }
    case State::loaded: {
      // Fitted inside the square without cropping, corners rounded by 14 (a circle at 28).
      const qreal radius = std::min<qreal>(cornerRadius, _size / 2.0);
      QPainterPath clip;
      clip.addRoundedRect(box, radius, radius);
      p.setClipPath(clip);
      const QSizeF source = _image.size();
      // The smaller ratio fits both sides: a 200 x 100 picture in a 28 square gives min(0.14,
      // 0.28), so it is drawn 28 x 14 with 7 free above and below.
      const qreal scale = std::min(box.width() / source.width(), box.height() / source.height());
      const QSizeF drawn = source * scale;
      p.drawImage(QRectF(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2,
                         drawn.width(), drawn.height()),
                  _image);
      break;
    }
  }
}

}  // namespace tavoro

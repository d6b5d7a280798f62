// The picture of a catalogue item, or a pastel placeholder tile whose colour follows the item's id
// (else its name), so an item shows the same colour on every screen.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QColor>
#include <QImage>
#include <QVariant>
#include <QWidget>

#include <optional>

class QTimer;

namespace tavoro {

enum class ImageFit { cover, contain };

class ProductThumbnail : public QWidget {
  Q_OBJECT
 public:
  enum class State { placeholder, loading, loaded };

  // Box and inner sizes for a size (none: fill `available`, 48 where unbounded).
  struct Metrics {
    QSize box;
    int iconSize = 0;
    int indicatorSize = 0;
  };

  explicit ProductThumbnail(QWidget* parent = nullptr);
  ProductThumbnail(const std::optional<QString>& imageUrl, const QString& name,
                   const QVariant& id = {}, std::optional<qreal> size = std::nullopt,
                   qreal cornerRadius = 14, ImageFit fit = ImageFit::cover,
                   AppIcon placeholderIcon = AppIcon::inventory2, QWidget* parent = nullptr);

  // Absolute address, used unchanged; none or blank shows the placeholder without a request.
  void setImageUrl(const std::optional<QString>& url);
  std::optional<QString> imageUrl() const { return _url; }
  void setName(const QString& name);
  // An invalid QVariant means no id (the name seeds the colour).
  void setId(const QVariant& id);
  // None: the control fills its box.
  void setThumbnailSize(std::optional<qreal> size);
  void setCornerRadius(qreal radius);
  void setFit(ImageFit fit);
  void setPlaceholderIcon(AppIcon icon);

  State state() const { return _state; }
  QColor tileColor() const;
  Metrics metrics() const;

  // 5381, then h = (h × 33 + u) mod 2^31 over the UTF-16 code units of the value's text.
  static int stableHash(const QString& text);
  static int stableHash(const QVariant& value);
  // The palette entry for the seed: the id when given, else the name.
  static QColor backgroundFor(const QVariant& id, const QString& name);
  // Black at 54 % on a light tile, white at 70 % on a dark one.
  static QColor _iconColorForBg(const QColor& tile);
  static Metrics metricsFor(std::optional<qreal> size, QSize available);
  static const QList<QColor>& placeholderPalette();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

  // The list-header variant: fixed 32 px icon and 20 px indicator, cover fit, no clipping.
  struct Fixed {
    int iconSize;
    int indicatorSize;
  };
  void setFixedInnerSizes(std::optional<Fixed> fixed);

 private:
  void request();
  void applySizePolicy();
  void paintPlaceholder(QPainter& painter, const QRectF& box, const Metrics& m) const;
  void paintSpinner(QPainter& painter, const QRectF& box, const Metrics& m) const;

  std::optional<QString> _url;
  QString _name;
  QVariant _id;
  std::optional<qreal> _size;
  qreal _radius = 14;
  ImageFit _fit = ImageFit::cover;
  AppIcon _icon = AppIcon::inventory2;
  std::optional<Fixed> _fixed;
  State _state = State::placeholder;
  QImage _image;
  int _requestSerial = 0;
  QTimer* _spin = nullptr;
  int _spinAngle = 0;
};

}  // namespace tavoro

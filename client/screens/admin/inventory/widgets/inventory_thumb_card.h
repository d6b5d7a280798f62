// The frame the variant and fast-moving phone cards share: a 116 px card framed like the list
// card, an 84 px picture tile at the left, a right column (title of up to two lines with the
// information icon, SKU, brand and category line, a footer row) and the low / out-of-stock corner
// ribbon. Children let the mouse through, so the card alone decides what a tap at a point does.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace tavoro {

class LineElidedLabel;
class ProductThumbnail;
class StatusRibbon;

struct InventoryThumbCardParts {
  QString title;
  std::optional<QString> sku;
  std::optional<QString> brandName;
  std::optional<QString> categoryName;
  std::optional<QString> imageUrl;
  QString thumbnailName;
  QString seed;  // the picture tile's colour seed (the variant id)
  // Availability text through the ribbon rule; none and other words show no ribbon.
  std::optional<QString> availability;
  QColor accentColor;
  QColor titleColor;
  QColor mutedColor;
};

class InventoryThumbCard : public QWidget {
  Q_OBJECT
 public:
  static constexpr int cardHeight = 116;
  static constexpr int tileWidth = 84;
  static constexpr int radius = 14;

  QString title() const;
  // Null while the card shows no ribbon.
  StatusRibbon* ribbon() const { return _ribbon; }
  QToolButton* infoButton() const { return _info; }
  ProductThumbnail* thumbnail() const { return _thumbnail; }

  // The brand and category line as rich text (empty when both are blank).
  static QString brandCategoryHtml(const std::optional<QString>& brand, const std::optional<QString>& category,
                                   const QColor& titleColor, const QColor& mutedColor);

 protected:
  explicit InventoryThumbCard(const InventoryThumbCardParts& parts, QWidget* parent = nullptr);

  // The footer row under the texts; the card takes the widgets over.
  void setFooter(QWidget* left, QWidget* right = nullptr);
  QWidget* tileOverlayParent() const;
  // A tap released at `pos` (card coordinates).
  virtual void tapAt(QPoint pos) = 0;
  virtual void openDetails() = 0;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  InventoryThumbCardParts _parts;

 private:
  ProductThumbnail* _thumbnail = nullptr;
  LineElidedLabel* _title = nullptr;
  QToolButton* _info = nullptr;
  QHBoxLayout* _footer = nullptr;
  StatusRibbon* _ribbon = nullptr;
  bool _pressed = false;
};

}  // namespace tavoro

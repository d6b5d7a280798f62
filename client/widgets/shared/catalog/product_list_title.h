// The picture of a detail sheet's header and the name line of a list card.
#pragma once

#include "widgets/shared/catalog/product_thumbnail.h"

#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;

namespace tavoro {

// Picture-or-placeholder that fills whatever box it is given (cover fit; the header clips it).
class ProductListThumbnail : public ProductThumbnail {
  Q_OBJECT
 public:
  ProductListThumbnail(const std::optional<QString>& imageUrl, const QString& name,
                       const QVariant& colorSeed, QWidget* parent = nullptr);
};

// The title, cut with an ellipsis after `maxLines`, optionally followed by an info icon that
// opens the item's details.
class ProductListTitle : public QWidget {
  Q_OBJECT
 public:
  ProductListTitle(const QString& title, const QColor& color, std::function<void()> onTap = {},
                   std::optional<qreal> fontSize = std::nullopt, int maxLines = 1,
                   QWidget* parent = nullptr);

  QString title() const { return _title; }
  int maxLines() const { return _maxLines; }
  // The lines as shown (the last one elided when the title does not fit).
  QStringList shownLines() const;
  // The info icon (null without a tap action).
  QToolButton* infoButton() const { return _info; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QFont titleFont() const;
  int textWidth(int width) const;
  QStringList layoutLines(int width) const;
  int lineHeight() const;

  QString _title;
  QColor _color;
  std::optional<qreal> _fontSize;
  int _maxLines;
  QToolButton* _info = nullptr;
};

}  // namespace tavoro

// A product's facts beside a large picture: a centred dialog on layouts with desktop chrome, or
// a floating card embedded in a page. `show` picks the dialog or, elsewhere, the product sheet.
#pragma once

#include "shared/models/product_models.h"

#include <QFrame>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace tavoro {

class OverlayRoute;
class ProductThumbnail;

class ProductDetailsDialog : public QFrame {
  Q_OBJECT
 public:
  // Without `onClose` the header's close mark closes the overlay the view sits in.
  ProductDetailsDialog(const Product& product, bool showWholesale, bool showCost, bool embedded = false,
                       std::function<void()> onClose = {}, QWidget* parent = nullptr);

  QString title() const { return _title; }
  std::optional<QString> pictureUrl() const { return _pictureUrl; }
  ProductThumbnail* thumbnail() const { return _thumbnail; }

  // Returns when the view closes.
  static QCoro::Task<> show(QWidget* context, Product product, bool showCost, bool showWholesale);
  // The dialog form with desktop chrome, else the product sheet with the price shown.
  static OverlayRoute* open(QWidget* context, const Product& product, bool showCost, bool showWholesale);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString _title;
  std::optional<QString> _pictureUrl;
  bool _embedded = false;
  ProductThumbnail* _thumbnail = nullptr;
};

}  // namespace tavoro

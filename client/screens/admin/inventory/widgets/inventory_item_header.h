// Which variant a form edits: its 48 px picture, its display name (up to two lines, "Variant"
// without one) and its SKU when it has one.
#pragma once

#include "shared/models/variant_models.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace tavoro {

class LineElidedLabel;

class InventoryItemHeader : public QWidget {
  Q_OBJECT
 public:
  explicit InventoryItemHeader(const std::optional<Variant>& variant, QWidget* parent = nullptr);

  QString nameText() const;
  // Null without a SKU.
  QLabel* skuLabel() const { return _sku; }

 private:
  LineElidedLabel* _name = nullptr;
  QLabel* _sku = nullptr;
};

}  // namespace tavoro

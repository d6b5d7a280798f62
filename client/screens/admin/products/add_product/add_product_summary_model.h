#pragma once
// What the add-product wizard has gathered so far, as display texts: each step replaces its own
// draft record as the user types or picks, and the wizard seeds the model from the product after
// every save and after loading a draft. The summary panel shows it read-only. Nothing is sent to
// the server from here.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/models/product_models.h"

namespace tavoro {

struct ProductDetailsDraft {
  QString name;
  QString code;
  QString description;
  std::optional<QString> categoryLabel;
  std::optional<QString> brandLabel;
  std::optional<QString> shelfLabel;
  QStringList tags;
  bool operator==(const ProductDetailsDraft&) const = default;
};

struct ProductImageDraft {
  std::optional<QByteArray> bytes;
  std::optional<QString> url;
  bool isEmpty() const { return !bytes && (!url || url->trimmed().isEmpty()); }
  bool operator==(const ProductImageDraft&) const = default;
};

struct ProductSpecDraft {
  QString name;
  QString value;
  bool operator==(const ProductSpecDraft&) const = default;
};

struct ProductVariantTypeDraft {
  std::optional<QString> typeLabel;
  QStringList optionLabels;
  bool operator==(const ProductVariantTypeDraft&) const = default;
};

struct ProductVariantDraft {
  QString sku;
  QString name;
  QString price;
  std::optional<QString> unitLabel;
  QStringList selectedOptionLabels;
  bool operator==(const ProductVariantDraft&) const = default;
};

class AddProductSummaryModel : public QObject {
  Q_OBJECT
 public:
  explicit AddProductSummaryModel(QObject* parent = nullptr);

  const ProductDetailsDraft& details() const { return _details; }
  const ProductImageDraft& image() const { return _image; }
  const QList<ProductSpecDraft>& specs() const { return _specs; }
  const ProductVariantTypeDraft& variantType() const { return _variantType; }
  const ProductVariantDraft& variant() const { return _variant; }
  const std::optional<QString>& status() const { return _status; }
  bool isReleased() const { return _released; }

  void setDetails(ProductDetailsDraft details);
  void setImage(ProductImageDraft image);
  void setSpecs(QList<ProductSpecDraft> specs);
  void setVariantType(ProductVariantTypeDraft variantType);
  void setVariant(ProductVariantDraft variant);

  // Fills from a saved product without ever clearing a value: blank product values keep the
  // model's, tags only when the product has some, picked image bytes beat the saved thumbnail,
  // the status when not blank. One notification.
  void seedFromProduct(const Product& product);

  // Later changes still store their values but notify nobody.
  void release();

 signals:
  // Sent on the next event-loop turn after a change, once for a burst of changes (a step that
  // writes while it lays itself out never rebuilds the panel in the middle of that work), and
  // never after `release`.
  void changed();

 private:
  void _notify();

  ProductDetailsDraft _details;
  ProductImageDraft _image;
  QList<ProductSpecDraft> _specs;
  ProductVariantTypeDraft _variantType;
  ProductVariantDraft _variant;
  std::optional<QString> _status;
  bool _released = false;
  bool _notifyQueued = false;
};

}  // namespace tavoro

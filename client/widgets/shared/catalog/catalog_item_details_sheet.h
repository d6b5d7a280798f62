// The generic "Variant details" sheet: label/value pairs prepared by the caller, under a picture
// header.
#pragma once

#include "shared/helpers/catalog_detail_facts.h"
#include "widgets/shared/detail/details_meta_sheet.h"

#include <QVariant>

#include <qcoro/qcorotask.h>

namespace tavoro {

class CatalogItemDetailsSheet : public DetailsMetaSheet {
  Q_OBJECT
 public:
  // `id` seeds the placeholder colour (the title when invalid).
  CatalogItemDetailsSheet(const QString& title, const CatalogDetailFields& fields, const QVariant& id = {},
                          const std::optional<QString>& imageUrl = std::nullopt, QWidget* parent = nullptr);

  // Opens the bottom sheet over `context`'s window; returns when it closes.
  static QCoro::Task<> show(QWidget* context, CatalogDetailFields fields, QVariant id, QString title,
                            std::optional<QString> imageUrl = std::nullopt);
  static OverlayRoute* open(QWidget* context, const CatalogDetailFields& fields, const QVariant& id,
                            const QString& title, const std::optional<QString>& imageUrl = std::nullopt);
};

}  // namespace tavoro

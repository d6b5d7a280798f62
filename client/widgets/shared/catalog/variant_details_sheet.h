// One variant's identifiers, units, stock and prices, as a sheet or a dialog by layout.
#pragma once

#include "shared/helpers/catalog_detail_facts.h"
#include "shared/models/variant_models.h"
#include "widgets/shared/detail/details_meta_sheet.h"

#include <qcoro/qcorotask.h>

namespace tavoro {

class VariantDetailsSheet : public DetailsMetaSheet {
  Q_OBJECT
 public:
  VariantDetailsSheet(const Variant& variant, const std::optional<QString>& productName, VariantFactOptions show,
                      bool asDialog, QWidget* parent = nullptr);

  QString title() const { return _title; }

  // Presents the view through `DetailsMetaSheet::present`; returns when it closes.
  static QCoro::Task<> show(QWidget* context, std::optional<QString> productName, Variant variant,
                            VariantFactOptions show = {});
  static OverlayRoute* open(QWidget* context, const std::optional<QString>& productName, const Variant& variant,
                            VariantFactOptions show = {});
  static std::optional<QString> _nonEmpty(const std::optional<QString>& text) { return detailNonEmpty(text); }

 private:
  QString _title;
};

}  // namespace tavoro

// A variant's available stock in every unit it is counted, sold or bought in.
#pragma once

#include "shared/helpers/stock_unit_helper.h"
#include "widgets/shared/detail/details_meta_sheet.h"

#include <qcoro/qcorotask.h>

#include <vector>

namespace tavoro {

class StockQtyConversionsSheet : public DetailsMetaSheet {
  Q_OBJECT
 public:
  StockQtyConversionsSheet(const QString& title, const std::vector<StockUnitQuantityEntry>& entries, bool asDialog,
                           QWidget* parent = nullptr);

  // Presents the sheet through `DetailsMetaSheet::present`; returns when it closes.
  static QCoro::Task<> show(QWidget* context, std::vector<StockUnitQuantityEntry> entries);
  static OverlayRoute* open(QWidget* context, const std::vector<StockUnitQuantityEntry>& entries);
};

}  // namespace tavoro

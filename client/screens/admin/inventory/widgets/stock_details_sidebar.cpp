/*
 * Builds a read-only panel for one stock lot out of label and value rows, gathered into three
 * cards under a header. The small helpers first turn blank or missing fields into "no value", so
 * the rows, the title and the subtitle treat them alike. All widgets are made once in the
 * constructor from the panel's own copy of the lot; nothing refreshes them afterwards.
 */
#include "screens/admin/inventory/widgets/stock_details_sidebar.h"

#include "shared/helpers/format_helper.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QVBoxLayout>

namespace tavoro {

namespace {

// Gives the trimmed text, or none when it is missing or only spaces; the title and subtitle
// fallbacks rely on this to pass over a blank code.
std::optional<QString> stockLotText(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

QWidget* stockLotRow(const QString& label, const std::optional<QString>& value) {
  auto* row = new QuickViewDetailRow(label, new QuickViewValue(value), 120);
  // The object name follows the label, "Reorder point" giving "stock_lot_row_reorder_point", so
  // rewording a label also renames its row.
  row->setObjectName(QStringLiteral("stock_lot_row_") + label.toLower().replace(QLatin1Char(' '), QLatin1Char('_')));
  return row;
}

QWidget* stockLotCard(const QString& title, std::vector<QWidget*> rows) {
  auto* card = new SectionCard(new QuickViewDetailRows(rows), {.title = title});
  // The three cards share this name, so a lookup by it alone can't tell them apart.
  card->setObjectName(QStringLiteral("stock_lot_card"));
  return card;
}

// Zero counts as a value and shows as "0"; only a missing number gives none.
std::optional<QString> stockLotCount(const std::optional<qint64>& value) {
  if (!value) return std::nullopt;
  return QString::number(*value);
}

std::optional<QString> stockLotName(const std::optional<ProductStockRef>& ref) {
  return ref ? stockLotText(ref->name) : std::nullopt;
}

}  // namespace

QString StockDetailsSidebarBody::_title(const ProductStockEntry& lot) {
  if (const auto code = stockLotText(lot.code)) return *code;
  if (const auto store = lot.storeName()) return *store;
  if (const auto batch = stockLotText(lot.batchId)) return QStringLiteral("Batch ") + *batch;
  return QStringLiteral("Stock Details");
}

// Chosen so that it doesn't repeat the title. With a code and a store the title is the code and
// this is the store; without a code the store moves up to the title and the batch comes here. A
// code and a batch without a store give none.
std::optional<QString> StockDetailsSidebarBody::_subtitle(const ProductStockEntry& lot) {
  const auto store = lot.storeName();
  if (stockLotText(lot.code) && store) return store;
  if (const auto batch = stockLotText(lot.batchId); store && batch) return QStringLiteral("Batch ") + *batch;
  return std::nullopt;
}

StockDetailsSidebarBody::StockDetailsSidebarBody(ProductStockEntry lot, bool showCost, QWidget* parent)
    : QWidget(parent), _lot(std::move(lot)), _showCost(showCost) {
  setObjectName(QStringLiteral("stock_details_sidebar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  // Read from _lot, as the parameter has been moved from. Available is worked out here: 12 in
  // stock with 5 reserved shows 7.
  std::vector<QWidget*> quantity{
      stockLotRow(QStringLiteral("Qty"), QString::number(_lot.quantity)),
      stockLotRow(QStringLiteral("Reserved"), QString::number(_lot.reservedQuantity)),
      stockLotRow(QStringLiteral("Available"), QString::number(_lot.quantity - _lot.reservedQuantity))};
  std::vector<QWidget*> store{stockLotRow(QStringLiteral("Store"), _lot.storeName()),
                              stockLotRow(QStringLiteral("Supplier"), stockLotName(_lot.supplier))};
  std::vector<QWidget*> info{stockLotRow(QStringLiteral("Stock Code"), stockLotText(_lot.code)),
                             stockLotRow(QStringLiteral("Batch"), stockLotText(_lot.batchId))};
  // Without the right to see costs the row is left out altogether; with it, a lot without a price
  // keeps the row, with no value in it.
  if (_showCost)
    info.push_back(stockLotRow(QStringLiteral("Cost"), _lot.costPrice ? std::optional<QString>(FormatHelper::currency(*_lot.costPrice))
                                                                      : std::nullopt));
  info.push_back(stockLotRow(QStringLiteral("Expiry"), FormatHelper::date(_lot.expiryDate)));
  // The three limits get a row only when set, unlike batch or expiry, whose rows stay even when
  // empty. A limit of 0 is set, so it shows.
  if (_lot.reorderPoint) info.push_back(stockLotRow(QStringLiteral("Reorder point"), stockLotCount(_lot.reorderPoint)));
  if (_lot.minQuantity) info.push_back(stockLotRow(QStringLiteral("Min qty"), stockLotCount(_lot.minQuantity)));
  if (_lot.maxQuantity) info.push_back(stockLotRow(QStringLiteral("Max qty"), stockLotCount(_lot.maxQuantity)));
  info.push_back(stockLotRow(QStringLiteral("Created"), FormatHelper::dateTimeDetail(_lot.createdAt)));

  auto* cards = new QuickViewSidebarCards({stockLotCard(QStringLiteral("Quantity"), quantity),
                                           stockLotCard(QStringLiteral("Store"), store),
                                           stockLotCard(QStringLiteral("Stock Info"), info)});
  auto* header = new QuickViewSidebarHeader({AppIcon::cubeBox, _title(_lot), _subtitle(_lot)});
  column->addWidget(new QuickViewSidebarScaffold(header, cards, this));
}

OverlayRoute* StockDetailsSidebar::show(QWidget* context, bool showCost, const ProductStockEntry& lot) {
  AppRightSidebarOptions options;
  // The body brings its own header, so the panel's would be a second one.
  options.includeHeader = false;
  options.initialWidth = 560;
  options.minWidth = 420;
  // The body takes the lot by value, so the caller's lot may go away while the panel is open.
  return AppRightSidebar::open(context, new StockDetailsSidebarBody(lot, showCost), options);
}

}  // namespace tavoro

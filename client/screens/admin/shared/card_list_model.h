// The rows of a card list: one `CatalogListItemCardData` per item (from the list's item builder),
// "list_row_<i>" as automation id, the card's texts as accessible name, the title for keyboard
// search, and the card's painted buttons as click zones ("title_info", "trailing").
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/cards/catalog_list_item_card.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"

namespace tavoro {

template <typename T>
using CardItemBuilder = std::function<CatalogListItemCardData(const T&)>;

template <typename T>
class CardListModel : public PaginatedListModel<T> {
 public:
  // `view` gives the rows' width for the click zones.
  CardListModel(PaginatedListController<T>* controller, QObject* context, CardItemBuilder<T> builder,
                QWidget* view, QObject* parent = nullptr)
      : PaginatedListModel<T>(controller, context, parent), _builder(std::move(builder)), _view(view) {}

  static QString rowId(int row) { return QStringLiteral("list_row_%1").arg(row); }

 protected:
  QString automationId(const T&, int row) const override { return rowId(row); }

  QVariant rowData(const T& item, int, int role) const override {
    if (role == CatalogListItemDelegate::cardRole) return QVariant::fromValue(_builder(item));
    if (role == Qt::DisplayRole) return _builder(item).title;
    if (role == Qt::AccessibleTextRole) return catalogCardAccessibleText(_builder(item));
    return {};
  }

  QVariantMap clickZones(const T& item, int) const override {
    const CatalogListItemCardData data = _builder(item);
    if (!data.hasTitleTap && !data.trailingIcon) return {};
    const int width = _view ? _view->width() : 360;
    const QRectF row(0, 0, width, CatalogListItemCardLayout::rowHeightFor(data.titleMaxLines));
    const CatalogListItemCardLayout layout = _painter.layout(data, row);
    QVariantMap zones;
    if (layout.info) zones.insert(QStringLiteral("title_info"), layout.info->toAlignedRect());
    if (layout.trailing) zones.insert(QStringLiteral("trailing"), layout.trailing->toAlignedRect());
    return zones;
  }

  QHash<int, QByteArray> listRoleNames() const override {
    return {{CatalogListItemDelegate::cardRole, QByteArrayLiteral("card")}};
  }

 private:
  CardItemBuilder<T> _builder;
  QPointer<QWidget> _view;
  CatalogListItemCardPainter _painter;
};

}  // namespace tavoro

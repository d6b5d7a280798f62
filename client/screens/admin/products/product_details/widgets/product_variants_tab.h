// The product page's "Variants" tab (tab 2). It keeps no list state: rows, paging, keyword, sort,
// loading flags and the error live in the page's ProductDetailsController, which the tab reads
// and drives. With desktop chrome it is a data table (search box, "Create Variant" for managers,
// sortable columns, row actions with the status change); otherwise a painted card list with pull
// to refresh, a spinner row while a later page exists, and the next page asked for within 200 px
// of the end. A row or card opens the variant page.
//
// Public slots the screen calls:
//   createVariant()   opens the create-variant dialog; after a create runs variantCreated().
//   variantCreated()  after a variant was created elsewhere (the phone's floating button): both
//                     search boxes emptied and the variants loaded again from page 1, unfiltered.
#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "shared/models/all_status.h"
#include "shared/models/variant_models.h"
#include "widgets/desktop/datatable/datatable_row_actions.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/catalog_list_item_card.h"
#include "widgets/desktop/datatable/app_data_table.h"

class QStackedWidget;
class QTimer;
class QVariantAnimation;

namespace tavoro {

class CatalogListItemDelegate;
class ProductDetailsController;
class ResponsiveHost;

// The card list's rows: one per loaded variant, then the spinner row while a later page exists,
// then the free room under the last card (so the floating button covers none).
class ProductVariantsCardModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum class RowKind { card, spinner, padding };
  static constexpr int bottomPadding = 88;
  static constexpr int spinnerRowHeight = 56;

  explicit ProductVariantsCardModel(QObject* parent = nullptr);
  void setVariants(const QList<Variant>& variants, bool hasMore);
  const QList<Variant>& variants() const { return _variants; }
  bool hasMore() const { return _hasMore; }
  RowKind kindOf(int row) const;

  // The card a variant shows.
  static CatalogListItemCardData cardFor(const Variant& variant, const QColor& accent);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QList<Variant> _variants;
  bool _hasMore = false;
};

// The phone list of variant cards over ProductVariantsCardModel.
class ProductVariantsCardView : public QListView {
  Q_OBJECT
 public:
  static constexpr int loadMoreDistance = 200;
  static constexpr int pullThreshold = 64;

  explicit ProductVariantsCardView(QWidget* parent = nullptr);
  ProductVariantsCardModel* cardModel() const { return _model; }
  // The rect of a row's title info icon, in viewport coordinates (empty for none).
  QRect infoRect(int row) const;
  // The spinner row in viewport coordinates (empty when not shown).
  QRect spinnerRect() const;

 signals:
  void cardTapped(int row);
  void infoTapped(int row);
  void nearEnd();
  void refreshRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void _checkNearEnd();

  ProductVariantsCardModel* _model;
  CatalogListItemDelegate* _delegate;
  QVariantAnimation* _spin;
  QPoint _pressAt;
  bool _pressed = false;
  bool _pulled = false;
};

class ProductVariantsTab : public QWidget {
  Q_OBJECT
 public:
  explicit ProductVariantsTab(ProductDetailsController* controller, QWidget* parent = nullptr);
  ~ProductVariantsTab() override;

  // Set by the screen; by default the theme's primary and text colours and the signed-in role.
  void setColors(const QColor& accent, const QColor& text, const QColor& secondaryText);
  void setCanManage(bool canManage);
  bool canManage() const { return _canManage; }

  // The presentations built so far (null until their mode was needed).
  AppDataTable* table() const { return _table; }
  ProductVariantsCardView* cardView() const { return _cards; }
  // The phone body's page: the skeleton, the error block, the empty list or the cards.
  QWidget* phoneShownPage() const;
  PrimaryButton* createButton() const { return _createButton; }

  // The actions of a row: "View Details", then for managers one "Set as …" per status.
  QList<DatatableRowAction> _rowActions(const Variant& variant);
  // The variant page's path: "/pos/products/<id>/variants/<vid>" with "name" and "sku".
  static QString _variantPath(const QString& productId, const Variant& variant);

 public slots:
  void createVariant();
  void variantCreated();

 private:
  void _scheduleRebuild();
  void _rebuild();
  void _rebuildTable();
  void _rebuildCards();
  QWidget* _buildDesktop();
  QWidget* _buildPhone();
  void _onSearchChanged(const QString& text);
  void _onSearchSubmit(const QString& text);
  void _clearSearch();
  void _search(const QString& keyword);
  void _refresh();
  void _openVariantScreen(const Variant& variant);
  QCoro::Task<void> _setVariantStatus(Variant variant, ProductStatus status);
  QCoro::Task<void> _createVariant();

  QPointer<ProductDetailsController> _ctrl;
  QColor _accent;
  QColor _text;
  QColor _secondary;
  bool _canManage = false;
  bool _rebuildQueued = false;
  ResponsiveHost* _host = nullptr;
  QTimer* _searchTimer = nullptr;
  QPointer<AppDataTable> _table;
  QPointer<PrimaryButton> _createButton;
  QPointer<QStackedWidget> _phonePages;
  QPointer<QWidget> _skeleton;
  QPointer<QWidget> _errorPage;
  QPointer<QWidget> _emptyPage;
  QPointer<ProductVariantsCardView> _cards;
  QString _shownError;
};

}  // namespace tavoro

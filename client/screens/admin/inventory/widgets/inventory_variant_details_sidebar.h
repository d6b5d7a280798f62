// One variant in a right-side panel: a tall picture header that collapses into a 56 px title bar
// as the details scroll under it, over the variant's details tab. The panel runs its own
// `ProductVariantDetailsController`, registered under "inventory-variant-sidebar-" + variant id +
// "-" + this panel's identity, so two panels of one variant never share one; closing the panel
// removes only its own. The controller loads once the panel shows and again when the theme or
// the window's size changes. Opened from the fast-moving table's rows.
#pragma once

#include "locator.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QGraphicsOpacityEffect;
class QLabel;
class QScrollArea;
class QVariantAnimation;

namespace tavoro {

class DetailsHeroCollapsedFlag;
class DetailsHeroHeaderBackground;
class OverlayRoute;
class VariantInfoTab;
class PullToRefresh;

// Placed in a collapsing header's flexible area: on every layout it reads the header's current,
// shortest and tallest heights and writes, after the frame, whether the header is more than three
// quarters collapsed. It shows its child unchanged.
class SliverCollapseReporter : public QWidget {
  Q_OBJECT
 public:
  static constexpr double threshold = 0.75;

  SliverCollapseReporter(DetailsHeroCollapsedFlag* flag, QWidget* child, QWidget* parent = nullptr);

  void setExtents(int minimum, int maximum);
  void setChild(QWidget* child);
  QWidget* child() const { return _child; }
  // Collapsed at `current` between `minimum` and `maximum`; none without a positive range.
  static std::optional<bool> collapsedAt(int minimum, int maximum, int current);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void report();

  QPointer<DetailsHeroCollapsedFlag> _flag;
  QPointer<QWidget> _child;
  int _minimum = 0;
  int _maximum = 0;
};

class InventoryVariantDetailsSidebarBody : public QWidget {
  Q_OBJECT
 public:
  static constexpr int expandedHeight = 280;
  static constexpr int toolbarHeight = 56;

  InventoryVariantDetailsSidebarBody(Id variantId, std::optional<QString> name, std::optional<QString> sku,
                                     QWidget* parent = nullptr);
  ~InventoryVariantDetailsSidebarBody() override;

  const QString& tag() const { return _tag; }
  ProductVariantDetailsController* controller() const { return _ctrl; }
  DetailsHeroCollapsedFlag* collapsedFlag() const { return _collapsed; }
  QScrollArea* scrollArea() const { return _scroll; }
  QWidget* headerBar() const { return _bar; }
  DetailsHeroHeaderBackground* headerPicture() const { return _picture; }
  QAbstractButton* closeButton() const { return _close; }
  // Whether the close button sits in its disc (expanded header).
  bool closeInDisc() const;
  QWidget* collapsedTitle() const { return _title; }
  // The shown opacity of the collapsed title (0 hidden, 1 shown).
  qreal titleOpacity() const;
  // Admin, manager and inventory clerk may change the picture.
  bool canUpload() const { return _canUpload; }

  // The loaded name when the variant has one, else the given one; trimmed, when not blank; else
  // the SKU taken the same way; else "Variant Details".
  static QString _variantTitle(const std::optional<Variant>& loaded, const std::optional<QString>& name,
                               const std::optional<QString>& sku);
  static bool _uploadRight(const QString& role);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _rebuildHeader();
  void _rebuildLeading();
  void _rebuildTitle();
  void _onCollapsedChanged(bool collapsed);
  void _placeBar();

  Id _variantId;
  std::optional<QString> _name;
  std::optional<QString> _sku;
  QString _tag;
  Locator::Lease<ProductVariantDetailsController> _lease;
  QPointer<ProductVariantDetailsController> _ctrl;
  bool _canUpload = false;
  bool _initialised = false;
  bool _reloadQueued = false;
  QSize _windowSize;  // at the last load
  DetailsHeroCollapsedFlag* _collapsed = nullptr;

  QScrollArea* _scroll = nullptr;
  VariantInfoTab* _tab = nullptr;
  PullToRefresh* _pull = nullptr;
  QWidget* _bar = nullptr;
  SliverCollapseReporter* _reporter = nullptr;
  DetailsHeroHeaderBackground* _picture = nullptr;
  QWidget* _fill = nullptr;
  QWidget* _leading = nullptr;
  QAbstractButton* _close = nullptr;
  QWidget* _title = nullptr;
  QGraphicsOpacityEffect* _titleEffect = nullptr;
  QVariantAnimation* _fade = nullptr;
  QString _pictureKey;
};

class InventoryVariantDetailsSidebar {
 public:
  // The panel without its own header, 560 px wide at first and at least 420.
  static OverlayRoute* show(QWidget* context, std::optional<QString> name, std::optional<QString> sku, Id variantId);
};

}  // namespace tavoro

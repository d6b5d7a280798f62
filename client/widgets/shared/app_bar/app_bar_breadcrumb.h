// Where the user is, as a strip at the bottom of detail, create and edit pages: crumbs from the
// outermost page to the current one, separated by chevrons, each with an icon picked from its
// label. Every crumb but the last can lead back. The store product set-up banner sits above it.
#pragma once

#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/icons/app_icons.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace tavoro {

class ElidedLabel;
class StoreProductsSetupBanner;
class PointerDragScroll;

// The icon of a crumb: the trimmed, lower-cased label compared whole with the keyword table; any
// other label gets the generic document-page icon.
AppIcon breadcrumbIconForLabel(const QString& label);

// Pops the current page when the router can pop, else goes to `location` (a page opened
// directly returns to its list).
void popOrGoPos(const QWidget* context, const QString& location);

struct BreadcrumbItem {
  QString label;
  std::function<void()> onTap;  // none: the crumb does not lead anywhere

  AppIcon resolvedIcon() const { return breadcrumbIconForLabel(label); }
};

// One crumb: icon and text in the highlight colour for the current page, muted for the others.
// A crumb that leads back is a button (click, Space, Enter); the others take no press or focus.
class BreadcrumbSegment : public PressArea {
  Q_OBJECT
 public:
  BreadcrumbSegment(const BreadcrumbItem& item, bool isLast, QWidget* parent = nullptr);

  bool isTappable() const { return _tappable; }
  bool isLast() const { return _last; }
  QString text() const;
  AppIcon icon() const { return _icon; }
  QColor color() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  void applyColors();

  std::function<void()> _onTap;
  bool _last;
  bool _tappable;
  AppIcon _icon;
  class AppIconView* _iconView;
  ElidedLabel* _label;
};

class AppBreadcrumb : public QWidget {
  Q_OBJECT
 public:
  static constexpr int stripHeight = 26;
  static constexpr int horizontalPadding = 16;

  explicit AppBreadcrumb(QList<BreadcrumbItem> items, QWidget* parent = nullptr);

  // Whether the store product set-up is pending: the banner above the strip shows then.
  void setSetupPending(bool pending);

  const QList<BreadcrumbItem>& items() const { return _items; }
  QList<BreadcrumbSegment*> segments() const { return _segments; }
  StoreProductsSetupBanner* banner() const { return _banner; }
  PointerDragScroll* scroller() const { return _scroll; }
  // The 26-high strip (null without items).
  QWidget* strip() const { return _strip; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void applyTheme();

  QList<BreadcrumbItem> _items;
  QList<BreadcrumbSegment*> _segments;
  QList<class AppIconView*> _separators;
  StoreProductsSetupBanner* _banner = nullptr;
  QWidget* _surface = nullptr;
  QWidget* _divider = nullptr;
  QWidget* _strip = nullptr;
  PointerDragScroll* _scroll = nullptr;
};

}  // namespace tavoro

// The collapsing picture header of phone detail pages: the item's picture as a tall header that
// shrinks into an ordinary app bar as the page scrolls. Over the picture the back button and the
// actions sit in round translucent buttons and the title is hidden; collapsed, they are plain
// app-bar buttons and the title fades in. The picture opens the zoomable viewer; pages that may
// change it show a camera button on it. The page owns the collapsed flag; the header keeps it
// up to date (with hysteresis) so the page can react to the collapse too.
#pragma once

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractScrollArea;
class QGraphicsOpacityEffect;
class QHBoxLayout;
class QVariantAnimation;

namespace tavoro {

class ElidedLabel;
class ProductThumbnail;

// A true/false value owned by a page, watched by whoever shows it. `changed` follows real changes only.
class DetailsHeroCollapsedFlag : public QObject {
  Q_OBJECT
 public:
  explicit DetailsHeroCollapsedFlag(bool value = false, QObject* parent = nullptr) : QObject(parent), _value(value) {}
  bool value() const { return _value; }
  void setValue(bool value) {
    if (value == _value) return;
    _value = value;
    emit changed(value);
  }

 signals:
  void changed(bool value);

 private:
  bool _value;
};

// An icon button on a filled circle with a soft shadow, 4 px free left and right and 6 above and below.
class DetailsHeroCircleButton : public QWidget {
  Q_OBJECT
 public:
  DetailsHeroCircleButton(QWidget* child, const QColor& colour, QWidget* parent = nullptr);
  QWidget* child() const { return _child; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* _child;
  QColor _colour;
};

struct DetailsHeroHeaderOptions {
  QString imageUrl;  // empty: no picture
  QString title;
  QVariant entityId;
  QColor circleColour;
  bool imageEditable = false;
  bool uploading = false;
  std::function<void()> onImageAction;
  int bottomOffset = 0;  // the bottom's height when the bar has one
};

// The picture filling the header, its two shades, and the camera button of editable pages.
class DetailsHeroHeaderBackground : public QWidget {
  Q_OBJECT
 public:
  explicit DetailsHeroHeaderBackground(DetailsHeroHeaderOptions options, QWidget* parent = nullptr);

  ProductThumbnail* picture() const { return _picture; }
  // The round camera button, or null when the page may not change the picture.
  QWidget* cameraButton() const { return _camera; }
  // What a tap on the picture does: nothing while uploading; the image action when the page may
  // add a picture and has none; else the viewer for a picture.
  void tapPicture();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DetailsHeroHeaderOptions _options;
  ProductThumbnail* _picture = nullptr;
  QWidget* _shades = nullptr;
  QWidget* _camera = nullptr;
};

// Shows its child and, on every layout of the header, writes the collapsed flag after the frame.
class DetailsHeroCollapseReporter : public QWidget {
  Q_OBJECT
 public:
  static constexpr double collapseFrom = 0.55;  // an expanded header collapses at this fraction
  static constexpr double expandBelow = 0.2;    // a collapsed one expands below this

  DetailsHeroCollapseReporter(DetailsHeroCollapsedFlag* flag, QWidget* child, QWidget* parent = nullptr);

  // The header's shortest and tallest heights; unset, the flag is left alone.
  void setExtents(int minimum, int maximum);
  // 1 − (current − minimum) / (maximum − minimum) within [0, 1]; none without a range.
  static std::optional<double> collapsedFraction(int minimum, int maximum, int current);
  // The flag after a layout at fraction `f`.
  static bool nextCollapsed(bool collapsed, double f);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void report();

  QPointer<DetailsHeroCollapsedFlag> _flag;
  QWidget* _child;
  int _minimum = 0;
  int _maximum = 0;
  std::optional<bool> _pending;
  bool _writeQueued = false;
};

struct DetailsHeroSliverAppBarOptions {
  DetailsHeroCollapsedFlag* collapsed = nullptr;  // the page's; required
  QColor background;
  QColor foreground;
  QColor circleColour;
  QString title;
  QString imageUrl;
  QVariant entityId;
  bool imageEditable = false;
  bool uploading = false;
  std::function<void()> onImageAction;
  std::function<void()> onBack;  // none: the back button's own (the router pops)
  // Called with the collapsed flag each time it changes; the bar takes the widgets.
  std::function<QList<QWidget*>(bool collapsed)> actionsBuilder;
  QWidget* bottom = nullptr;  // fixed height, under the toolbar (a tab bar)
  bool elevated = false;
  int expandedHeight = 300;
  int bottomHeight = 0;       // counts only with a bottom
  QWidget* titleWidget = nullptr;  // shown in place of the title text
};

class DetailsHeroSliverAppBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int toolbarHeight = 56;
  static constexpr int leadingWidth = 56;

  explicit DetailsHeroSliverAppBar(DetailsHeroSliverAppBarOptions options, QWidget* parent = nullptr);

  // Heights of the header: fully collapsed (toolbar and bottom) and fully expanded.
  int minExtent() const;
  int maxExtent() const;
  // Height at a scroll offset of the page's content.
  int extentAt(int scrollOffset) const;

  // Pins the header over the top of `area`'s viewport and sizes it by the vertical scroll. The page's
  // content starts with `maxExtent()` of free room, which the header covers while expanded.
  void attach(QAbstractScrollArea* area);

  DetailsHeroCollapseReporter* reporter() const { return _reporter; }
  DetailsHeroHeaderBackground* headerBackground() const { return _background; }
  QWidget* leading() const { return _leading; }
  QWidget* titleView() const { return _title; }
  QWidget* actionsRow() const { return _actions; }
  qreal titleOpacity() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuildForFlag();
  void placeChildren();
  void follow();

  DetailsHeroSliverAppBarOptions _options;
  QPointer<DetailsHeroCollapsedFlag> _flag;
  QPointer<QAbstractScrollArea> _area;
  DetailsHeroCollapseReporter* _reporter = nullptr;
  DetailsHeroHeaderBackground* _background = nullptr;
  QWidget* _fill = nullptr;       // the bar's own colour over the picture once collapsed
  QWidget* _leading = nullptr;
  QWidget* _title = nullptr;
  QWidget* _actions = nullptr;
  QGraphicsOpacityEffect* _titleEffect = nullptr;
  QGraphicsOpacityEffect* _fillEffect = nullptr;
  QVariantAnimation* _fade = nullptr;
};

}  // namespace tavoro

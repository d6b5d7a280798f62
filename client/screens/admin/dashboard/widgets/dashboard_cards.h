// What the dashboard's role bodies are built from: the stat card of one figure, the titled
// section card, the empty-state text, the "Details" link, a row that is clickable only with an
// action, and the rules of what a section or a stat card shows while the figures are missing.
#pragma once

#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavoro {

// One elided line of the dashboard's cards and lists; under the loading skeleton it paints
// nothing and a bone stands where its text is.
class DashboardText : public ElidedLabel, public SkeletonTextSource {
  Q_OBJECT
 public:
  using ElidedLabel::ElidedLabel;
  // The text colour, kept while the skeleton hides the text.
  void setTextColor(const QColor& color);
  void setTextAlignment(Qt::Alignment alignment);
  QList<QRectF> skeletonTextRects() const override;
  void setSkeletonTextsHidden(bool hidden) override;

 private:
  QColor _textColor;
  Qt::Alignment _alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool _hidden = false;
};

struct DashboardStatCardFields {
  QString label;
  QString value;
  QString subtitle;
  AppIcon icon = AppIcon::none;
  QColor accentColor;
  QColor tileColor;
  std::function<void()> onTap;  // none: the card is inert
  std::optional<QColor> valueColor;  // none: the primary text colour
  QString objectName;                 // the card's; empty: "dashboard_stat_card"
};

// A bordered card: the icon tile, then the value (bold), the label and the sub-line, each one line
// cut with an ellipsis. With a tap action the whole card is clickable (hand cursor).
class DashboardStatCard : public QWidget {
  Q_OBJECT
 public:
  using Fields = DashboardStatCardFields;
  explicit DashboardStatCard(Fields fields, QWidget* parent = nullptr);

  const Fields& fields() const { return _fields; }
  bool isTappable() const { return bool(_fields.onTap); }
  DashboardText* valueLabel() const { return _value; }
  DashboardText* titleLabel() const { return _label; }
  DashboardText* subtitleLabel() const { return _subtitle; }
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void applyTheme();

  Fields _fields;
  QWidget* _tile;
  AppIconView* _icon;
  DashboardText* _value;
  DashboardText* _label;
  DashboardText* _subtitle;
  bool _pressed = false;
};

// The titled card of a chart or list: bold title taking the free width, the optional trailing
// view at its right, a rule, then the body; a soft shadow on the light theme only.
class DashboardSectionCard : public SectionCard {
  Q_OBJECT
 public:
  DashboardSectionCard(const QString& title, QWidget* child, QWidget* trailing = nullptr, QWidget* parent = nullptr);
};

// The message of a section without data: centred, secondary text colour, 120 px high.
class DashboardEmptyState : public QLabel {
  Q_OBJECT
 public:
  explicit DashboardEmptyState(const QString& message, QWidget* parent = nullptr);
};

// A load that failed ("dashboard_load_error"): the error icon, the failure's message
// ("dashboard_load_error_text") and "Retry" ("dashboard_retry"), which runs `retry` and is
// disabled while a load runs. Stands above the figures that did load, or alone without them.
class DashboardLoadError : public QWidget {
  Q_OBJECT
 public:
  DashboardLoadError(const QString& message, bool loading, std::function<void()> retry, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A compact text button in the primary colour (a section's "Details" or "View All").
class DashboardDetailsButton : public QLabel {
  Q_OBJECT
 public:
  DashboardDetailsButton(const QString& label, std::function<void()> action, QWidget* parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> _action;
};

// The content as it is without an action; with one the row is clickable (hand cursor).
class DashboardTappableRow : public QWidget {
  Q_OBJECT
 public:
  DashboardTappableRow(QWidget* content, std::function<void()> action, QWidget* parent = nullptr);
  bool isTappable() const { return bool(_action); }
  QWidget* content() const { return _content; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget* _content;
  std::function<void()> _action;
  bool _pressed = false;
};

// A blank block of a section that is loading without data; the skeleton draws it whole.
class DashboardBlankBlock : public QWidget, public SkeletonTextSource {
  Q_OBJECT
 public:
  explicit DashboardBlankBlock(int height, QWidget* parent = nullptr);
  QList<QRectF> skeletonTextRects() const override { return {QRectF(rect())}; }
  void setSkeletonTextsHidden(bool) override {}
};

namespace dashboard {

// Placeholder heights of the sections: charts, top products, payment methods and orders.
inline constexpr int kChartPlaceholderHeight = 180;
inline constexpr int kTopProductsPlaceholderHeight = 140;
inline constexpr int kListPlaceholderHeight = 120;
inline constexpr int kEmptyStateHeight = 120;

// Gives `label` the text colour `colour()` through its palette, again on every theme change: a
// style sheet colour would show through the loading skeleton, which hides texts by palette.
void setLabelColor(QLabel* label, QColor (*colour)());

// `view` under the loading skeleton while `loading`, else `view` itself.
QWidget* withSkeleton(QWidget* view, bool loading);

// What a section card shows: loading without data, a blank block of `placeholderHeight`; with
// data, the content (built only then); otherwise the empty state with `emptyMessage`.
QWidget* _sectionContent(const std::function<QWidget*()>& content, const QString& emptyMessage, bool hasData,
                         bool loading, int placeholderHeight);

// The stand-by card of a body that is loading without figures.
DashboardStatCardFields _placeholderStatCard();
// `count` stand-by cards named "dashboard_card_placeholder_<i>".
std::vector<DashboardStatCardFields> placeholderStatCards(int count);
// A body's card named "dashboard_card_<key>": its icon in `accent` on a tile of the same colour at
// 12 %, tapped with `onTap` when given.
DashboardStatCardFields statCard(const QString& key, const QString& label, const QString& value,
                                 const QString& subtitle, AppIcon icon, const QColor& accent,
                                 std::function<void()> onTap = {});

// "Unpaid " + the company's label for its orders module ("Orders" without one).
QString _unpaidOrdersLabel();

}  // namespace dashboard

}  // namespace tavoro

/*
 * Builds a temporary Row from a kept entry whenever a height, a rect or a paint is needed, so
 * nothing laid out is stored and a theme change needs only a repaint. The widget's height follows
 * its width: the size policy and heightForWidth tell the parent layout, and a width change makes
 * it ask again. heightForWidth, rowRect and paintEvent each add up the stacking themselves, so
 * they must stay in step.
 */
#pragma once
// The tab cards' short ranked lists: up to five rows painted stacked (not carded) in the theme's
// colours (primary accent, primary and secondary text), taking the height of its rows.
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "app/config/colors_config.h"
#include "screens/admin/reports/widgets/sold_category_row.h"
#include "screens/admin/reports/widgets/sold_item_row.h"
#include "widgets/shared/kit_context.h"

namespace tavoro {

template <class Entry, class Row>
class SoldRowsMiniList : public QWidget {
 public:
  static constexpr int maxRows = 5;
  static constexpr int rowSpacing = 14;

  explicit SoldRowsMiniList(std::vector<Entry> entries, QWidget* parent = nullptr) : QWidget(parent) {
    // The minimum means this only ever cuts: 8 entries become the first 5, 3 stay 3.
    entries.resize(std::min<size_t>(entries.size(), maxRows));
    _entries = std::move(entries);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    kit::onThemeChange(this, [this] { update(); });
  }

  int rowCount() const { return int(_entries.size()); }
  // Row `index` as painted now: the theme's colours, not carded.
  Row row(int index) const {
    return Row{_entries[size_t(index)], ColorsConfig::dynamicPrimary(), ColorsConfig::dynamicTextPrimary(),
               ColorsConfig::dynamicTextSecondary(), false};
  }
  // Row `index`'s rect at the current width.
  QRect rowRect(int index) const {
    // `index` must be below rowCount(), as nothing checks it. With rows 40 high, row 2 starts at 2
    // * (40 + 14) = 108.
    int top = 0;
    for (int i = 0; i < index; ++i) top += row(i).height(width()) + rowSpacing;
    return {0, top, width(), row(index).height(width())};
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    int height = 0;
    // The gap goes only between rows: three rows of 40 give 120 + 28 = 148, and an empty list
    // gives 0.
    for (int i = 0; i < rowCount(); ++i) height += row(i).height(width) + (i > 0 ? rowSpacing : 0);
    return height;
  }
  QSize sizeHint() const override {
    const int w = std::max(320, width());
    return {w, heightForWidth(w)};
  }
  QSize minimumSizeHint() const override { return {0, heightForWidth(std::max(1, width()))}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    int top = 0;
    for (int i = 0; i < rowCount(); ++i) {
      const Row shown = row(i);
      const auto layout = shown.layout(width());
      shown.paint(painter, QPointF(0, top), layout);
      top += layout.height() + rowSpacing;
    }
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // A change of height alone cannot alter the wanted height, so it asks for no new layout.
    if (event->size().width() != event->oldSize().width()) updateGeometry();
  }

 private:
  std::vector<Entry> _entries;
};

using SoldItemsMiniList = SoldRowsMiniList<SoldItem, SoldItemRow>;
using SoldCategoriesMiniList = SoldRowsMiniList<SoldCategory, SoldCategoryRow>;

}  // namespace tavoro

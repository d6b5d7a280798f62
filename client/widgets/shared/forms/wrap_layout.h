// A layout that places its items left to right at their size hints and starts a new line when
// the next item does not fit, with fixed gaps between items and between lines; each item is
// centred vertically on its line. Its height follows its width (chips in a box or a panel).
#pragma once

#include <QLayout>
#include <QList>

namespace tavoro {

class WrapLayout : public QLayout {
 public:
  explicit WrapLayout(QWidget* parent = nullptr, int spacing = 6, int lineSpacing = 6);
  ~WrapLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(_items.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Lays the items out in `rect` (only measures when `apply` is false); returns the height used.
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> _items;
  int _spacing;
  int _lineSpacing;
};

}  // namespace tavoro

// Two or more fields side by side in a dialog presentation, stacked otherwise.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QBoxLayout;

namespace tavoro {

class FormFieldRow : public QWidget {
  Q_OBJECT
 public:
  // `flex`: one entry per child, or empty for 1 each. `sideBySide` none lets the window decide
  // (side by side in the full view layout, where forms open as dialogs).
  explicit FormFieldRow(const QList<QWidget*>& children, QList<int> flex = {}, qreal gap = 16,
                        qreal spacing = 12, std::optional<bool> sideBySide = std::nullopt,
                        QWidget* parent = nullptr);

  void setSideBySide(std::optional<bool> sideBySide);
  // Whether the children are laid out in a row now.
  bool isSideBySide() const { return _row; }
  QList<QWidget*> fields() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void relayout();
  bool wantsRow() const;

  QList<QPointer<QWidget>> _children;
  QList<int> _flex;
  int _gap;
  int _spacing;
  std::optional<bool> _sideBySide;
  bool _row = false;
  QBoxLayout* _layout;
  QPointer<QWidget> _watchedWindow;
};

}  // namespace tavoro

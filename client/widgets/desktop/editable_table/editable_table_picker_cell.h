// A ready cell body for grid columns whose value is picked from a list: the content showing the
// picked item, a down-chevron when it can be tapped and a remove button when it can be cleared.
#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>

class QToolButton;

namespace tavoro {

class AppIconView;

class EditableTablePickerCell : public QWidget {
  Q_OBJECT
 public:
  // Takes `content` over.
  EditableTablePickerCell(QWidget* content, std::function<void()> onTap, std::function<void()> onRemove,
                          const QString& removeLabel, bool enabled = true, QMargins insets = {8, 4, 8, 4},
                          QWidget* parent = nullptr);

  QWidget* content() const { return _content; }
  QToolButton* removeButton() const { return _remove; }
  bool hasChevron() const { return _chevron != nullptr; }
  bool isCellEnabled() const { return _enabled; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget* _content;
  AppIconView* _chevron = nullptr;
  QToolButton* _remove = nullptr;
  std::function<void()> _onTap;
  std::function<void()> _onRemove;
  bool _enabled;
};

}  // namespace tavoro

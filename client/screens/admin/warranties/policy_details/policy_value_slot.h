#pragma once
// A read-only value of the policy views: the quick-view value text (trimmed, "—" in muted italics
// when blank), replaced in place when the policy shown changes.
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavoro {

class QuickViewValue;

class PolicyValueSlot : public QWidget {
  Q_OBJECT
 public:
  explicit PolicyValueSlot(QWidget* parent = nullptr);

  void setValue(const std::optional<QString>& text);
  // What the value reads ("—" when blank).
  QString shownText() const;

 private:
  QVBoxLayout* _column;
  QuickViewValue* _value = nullptr;
  std::optional<QString> _text;
  bool _set = false;
};

}  // namespace tavoro

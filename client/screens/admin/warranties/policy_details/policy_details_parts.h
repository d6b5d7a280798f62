#pragma once
// What the policy page and quick view share: the read-only value, the unlabelled "Notes" card and
// the wire word of a member.
#include <QWidget>

#include "screens/admin/warranties/warranties_models.h"

#include <optional>

class QVBoxLayout;

namespace tavoro {

class QuickViewValue;
class SectionCard;
struct SectionCardOptions;

// A titled card's options, with `trailing` in its header when given.
SectionCardOptions policyCardOptions(const QString& title, QWidget* trailing = nullptr);

// The quick-view value text (trimmed, "—" in muted italics when blank), replaced in place when the
// policy shown changes.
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

// The "Notes" card holding `field` alone, without a label.
SectionCard* policyNotesCard(QWidget* field, const QString& objectName);

// The wire word of a member, none when missing.
template <typename E>
std::optional<QString> policyWord(const std::optional<E>& member) {
  return member ? std::optional<QString>(warrantyWireWord(*member)) : std::nullopt;
}

}  // namespace tavoro

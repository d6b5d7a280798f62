/*
 * Holds the part of the choice fields that doesn't depend on the value type: a tap runs the opener
 * last stored by the subclass.
 */
#include "widgets/shared/edit_in_place/compact_edit_in_place_pickers.h"

#include <QVBoxLayout>

namespace tavoro {

CompactEditInPlaceChoiceBase::CompactEditInPlaceChoiceBase(QWidget* parent)
    : QWidget(parent), _display(new CompactEditInPlaceValueDisplay(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_display);
  connect(_display, &CompactEditInPlaceValueDisplay::tapped, this, [this] { open(); });
}

void CompactEditInPlaceChoiceBase::setOpener(bool canOpen, Opener opener) {
  _canOpen = canOpen;
  _opener = std::move(opener);
}

void CompactEditInPlaceChoiceBase::open() {
  if (!_canOpen || !_opener) return;
  // The opener gets a `QPointer` because the field may be deleted while its picker is open.
  runDetached(_opener(QPointer<QWidget>(this)), QStringLiteral("saving a picked value"));
}

}  // namespace tavoro

/*
 * Picks a card title's pixel size and weight from one AppLayout::isFullView test, so both change
 * together.
 */
#include "shared/constants/list_card_text.h"

#include "app/layout/app_layout.h"

namespace tavoro {

int ListCardText::title(QSizeF windowSize) { return AppLayout::isFullView(windowSize) ? 15 : 14; }

QFont::Weight ListCardText::titleWeight(QSizeF windowSize) {
  return AppLayout::isFullView(windowSize) ? QFont::DemiBold : QFont::Medium;
}

}  // namespace tavoro

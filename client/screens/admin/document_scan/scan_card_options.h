#pragma once
// The import's cards. They expand, so a row grows with a value that wraps on a narrow window: a
// card kept to its natural height would cut the second line off.
#include "widgets/shared/cards/section_card.h"

namespace tavoro {

inline SectionCardOptions scanCardOptions(const QString& title) {
  SectionCardOptions options;
  options.title = title;
  options.expand = true;
  return options;
}

}  // namespace tavoro

// The title style of list cards: larger and bolder with desktop chrome.
#pragma once

#include <QFont>
#include <QSizeF>

namespace tavoro {

class ListCardText {
 public:
  // In pixels, for the size of the window the card is shown in.
  static int title(QSizeF windowSize);
  static QFont::Weight titleWeight(QSizeF windowSize);
};

}  // namespace tavoro

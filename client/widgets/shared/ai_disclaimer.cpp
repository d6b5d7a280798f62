/*
 * Sets a fixed warning text as a small, grey, wrapping label whose text can be selected with the
 * mouse.
 */
#include "widgets/shared/ai_disclaimer.h"

namespace tavoro {

AiDisclaimer::AiDisclaimer(double fontSize, std::optional<Qt::Alignment> textAlign, QMargins padding,
                           QWidget* parent)
    : QLabel(message, parent) {
  setObjectName(QStringLiteral("ai_disclaimer"));
  QFont f = font();
  // Qt wants a pixel size above zero: 11.4 becomes 11, and 0.3, which rounds to 0, becomes 1.
  f.setPixelSize(qMax(1, qRound(fontSize)));
  setFont(f);
  setWordWrap(true);
  setAlignment(textAlign.value_or(Qt::AlignLeading) | Qt::AlignTop);
  setContentsMargins(padding);
  setStyleSheet(QStringLiteral("color:#9E9E9E;background:transparent;"));
  setTextInteractionFlags(Qt::TextSelectableByMouse);
}

}  // namespace tavoro

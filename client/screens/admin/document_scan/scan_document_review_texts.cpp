/*
 * Turns counts into short texts with the singular for exactly 1, so no lines reads "0 lines" and a
 * newLines of 0 adds nothing.
 */
#include "screens/admin/document_scan/scan_document_review_texts.h"

namespace tavoro {

QString scanDocumentLineCountText(int lines, int newLines) {
  QString text = QString::number(lines) + (lines == 1 ? QStringLiteral(" line") : QStringLiteral(" lines"));
  if (newLines > 0) text += QStringLiteral(" · ") + QString::number(newLines) + QStringLiteral(" new");
  return text;
}

std::optional<QString> scanDocumentUncostedText(int uncosted) {
  // A negative count is treated like 0 and gives no text.
  if (uncosted <= 0) return std::nullopt;
  return QString::number(uncosted) + (uncosted == 1 ? QStringLiteral(" line has") : QStringLiteral(" lines have")) +
         QStringLiteral(" no cost yet");
}

}  // namespace tavoro

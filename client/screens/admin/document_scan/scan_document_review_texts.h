#pragma once
// Texts of a scanned document's review that depend only on counts: the line count (the restock
// adds its new lines, the sale has none) and the restock's lines without a cost.
#include <QString>

#include <optional>

namespace tavoro {

// "3 lines", "1 line"; then " · 2 new" when any line is new.
QString scanDocumentLineCountText(int lines, int newLines);
// "1 line has no cost yet", "2 lines have no cost yet"; none for 0.
std::optional<QString> scanDocumentUncostedText(int uncosted);

}  // namespace tavoro

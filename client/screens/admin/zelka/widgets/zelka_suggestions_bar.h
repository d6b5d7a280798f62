// The strip of suggested questions, 42 px high: one chip per prompt ("zelka_suggestion_<i>", i
// its index in the given list), the label in the secondary text colour on the surface colour,
// outlined in the border colour. It is dragged sideways (mouse, touch, trackpad) and shows a thin
// scroll bar. A chip emits its full prompt, never its label.
#pragma once

#include <QList>
#include <QWidget>

#include "screens/admin/zelka/widgets/zelka_suggestions.h"

class QHBoxLayout;
class QPushButton;

namespace tavoro {

class PointerDragScroll;

class ZelkaSuggestionsBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int barHeight = 42;

  explicit ZelkaSuggestionsBar(QWidget* parent = nullptr);
  void setPrompts(QList<ZelkaSuggestionPrompt> prompts);
  const QList<ZelkaSuggestionPrompt>& prompts() const { return _prompts; }
  QList<QPushButton*> chips() const { return _chips; }
  PointerDragScroll* scroller() const { return _scroll; }

 signals:
  void selected(const QString& prompt);

 private:
  void _applyTheme();

  QList<ZelkaSuggestionPrompt> _prompts;
  QList<QPushButton*> _chips;
  QWidget* _strip;
  QHBoxLayout* _row;
  PointerDragScroll* _scroll;
};

}  // namespace tavoro

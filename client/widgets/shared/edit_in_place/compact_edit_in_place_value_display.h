// The value line of the compact edit-in-place fields: the value (or the empty text) over the whole
// width of the row, wrapping rather than cut, followed 8 px later by a 14 px pencil mark while the
// line is enabled. A click anywhere on the row opens the editor, only while enabled.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>

class QLabel;

namespace tavoro {

class AppIconView;

// A text style a screen may pass for the value or the empty text.
struct CompactValueStyle {
  QFont font;
  QColor color;
};

class CompactEditInPlaceValueDisplay : public QWidget {
  Q_OBJECT
 public:
  explicit CompactEditInPlaceValueDisplay(QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const;
  // What the value is (its field's title): a screen reader reads the editable line as the button
  // "Paper Size: 80 mm", a shown one as its text.
  void setCaption(const QString& caption);
  const QString& caption() const { return _caption; }
  // Clicks open the editor and the pencil mark shows only while enabled.
  void setEditable(bool enabled);
  bool isEditable() const { return _editable; }
  void setEmpty(bool empty);
  bool isEmptyText() const { return _empty; }
  // The text and the pencil mark align to the top (the mark 1 px lower), else both are centred.
  void setMultiline(bool multiline);
  bool isMultiline() const { return _multiline; }
  void setValueStyle(std::optional<CompactValueStyle> style);
  void setEmptyStyle(std::optional<CompactValueStyle> style);
  // An empty text is drawn in the error red.
  void setError(bool isError);
  bool isError() const { return _error; }
  // Off: the text takes only its own width (the mark right after it) instead of the whole row.
  void setFillsRow(bool fills);
  // Off: no pencil mark even while enabled.
  void setShowsEditMark(bool shows);
  // Limits the text to `lines` lines with an ellipsis (0: no limit, the text wraps freely).
  void setMaxLines(int lines);
  // Identifies the display for accessibility tools and automated tests (also its object name).
  void setAccessibilityIdentifier(const QString& identifier);

  QLabel* textLabel() const { return _label; }
  // Null while no mark shows.
  AppIconView* editMark() const;
  // The font and colour the text is drawn in now.
  QFont currentFont() const;
  QColor currentColor() const;

  static constexpr QRgb errorRed = 0xFFEF5350;
  static constexpr QRgb emptyGrey = 0xFF6B7280;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void applyStyle();
  void layoutChildren();
  QString shownText(int width) const;
  int textWidthFor(int width) const;
  bool markShown() const;

  QLabel* _label;
  AppIconView* _mark;
  QString _text;
  QString _caption;
  std::optional<CompactValueStyle> _valueStyle;
  std::optional<CompactValueStyle> _emptyStyle;
  bool _editable = true;
  bool _empty = false;
  bool _multiline = false;
  bool _error = false;
  bool _fillsRow = true;
  bool _showsMark = true;
  int _maxLines = 0;
  bool _pressed = false;
  bool _hovered = false;
};

}  // namespace tavoro

// The A–Z quick-jump strip beside a long list: 42 px wide, a left border line, the 26 letters in
// 34 px rows (8 px free above the first and below the last), scrolling when the strip is shorter.
// The current letter (an exact, case-sensitive match) is drawn in the primary colour at weight
// 800; a tap on any letter, the current one too, reports it.
#pragma once

#include <QColor>
#include <QScrollArea>
#include <QString>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace tavoro {

class AlphabetRail : public QWidget {
  Q_OBJECT
 public:
  static constexpr int railWidth = 42;
  static constexpr int rowHeight = 34;
  static constexpr int padding = 8;
  static constexpr int letterSize = 15;

  explicit AlphabetRail(QWidget* parent = nullptr);

  static const QStringList& letters();

  void setCurrentLetter(std::optional<QString> letter);
  const std::optional<QString>& currentLetter() const { return _current; }
  // Whether `letter` is drawn as the current one.
  bool isHighlighted(const QString& letter) const;
  void setLetterColor(const QColor& color);
  void setBorderColor(const QColor& color);
  // Changes animate over `timings().alphabetRailFade`.
  void setBackgroundColor(const QColor& color);
  QColor backgroundColor() const { return _background; }
  void setOnSelect(std::function<void(const QString&)> onSelect) { _onSelect = std::move(onSelect); }

  // The row of a letter in the letters widget's coordinates (the scrolled content).
  QRect letterRect(const QString& letter) const;
  QWidget* lettersWidget() const;
  QScrollArea* scrollArea() const { return _scroll; }
  QColor colorOf(const QString& letter) const;

 signals:
  void letterSelected(const QString& letter);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Letters;
  friend class Letters;
  void _select(const QString& letter);

  QScrollArea* _scroll;
  std::optional<QString> _current;
  QColor _letter;
  QColor _border;
  QColor _background;
  QVariantAnimation* _fade;
  std::function<void(const QString&)> _onSelect;
};

}  // namespace tavoro

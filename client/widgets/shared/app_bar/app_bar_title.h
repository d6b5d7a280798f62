// The title of a page's app bar: 18 px bold alone, or 16 px bold over a 12 px subtitle, in the
// primary colour, each on one line cut with an ellipsis. A subtitle of only blanks counts as none.
#pragma once

#include <QWidget>

namespace tavoro {

class ElidedLabel;

class AppBarTitle : public QWidget {
  Q_OBJECT
 public:
  explicit AppBarTitle(const QString& title, const QString& subtitle = {}, QWidget* parent = nullptr);

  bool hasSubtitle() const { return !_subtitle.trimmed().isEmpty(); }
  // New texts in place (a header that follows its record); the sizes follow the subtitle.
  void setTexts(const QString& title, const QString& subtitle = {});
  ElidedLabel* titleLabel() const { return _title; }
  ElidedLabel* subtitleLabel() const { return _subtitleLabel; }  // null without a subtitle

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void applyColors();

  QString _subtitle;
  ElidedLabel* _title;
  ElidedLabel* _subtitleLabel = nullptr;
};

}  // namespace tavoro

// A scroll area that asks for the height of its content, so a dialog or sheet that fits its
// content grows with it and scrolls only once it reaches its limit.
#pragma once

#include <QScrollArea>

namespace tavoro {

class FitScrollArea : public QScrollArea {
  Q_OBJECT
 public:
  explicit FitScrollArea(QWidget* content, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tavoro

// The phone page of a quick view: the quick-view body under an app bar on the surface colour
// (back button, title and subtitle at the start, the actions and the status at the end), and two
// card pieces of phone detail tabs (`DetailsSection`, `DetailsSurfaceCard`).
#pragma once

#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/overlay_route.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <typeindex>

class QLabel;

namespace tavoro {

class AppBackButton;
class AppBarTitle;
class AppScaffold;

struct QuickViewDetailsScreenConfig {
  QString title;
  std::optional<QString> subtitle;
  QWidget* status = nullptr;  // taken over
  QList<QWidget*> actions;    // taken over
  QWidget* body = nullptr;    // taken over
};

// 56 high, surface fill, foreground in the dynamic primary; no elevation.
class QuickViewDetailsAppBar : public QWidget {
  Q_OBJECT
 public:
  QuickViewDetailsAppBar(const QuickViewDetailsScreenConfig& config, QWidget* parent = nullptr);
  AppBackButton* backButton() const { return _back; }
  AppBarTitle* titleBlock() const { return _title; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AppBackButton* _back;
  AppBarTitle* _title;
};

class QuickViewDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  using Config = QuickViewDetailsScreenConfig;

  explicit QuickViewDetailsScreen(Config config, QWidget* parent = nullptr);

  QuickViewDetailsAppBar* appBar() const { return _appBar; }
  AppScaffold* scaffold() const { return _scaffold; }
  QWidget* body() const { return _body; }

  // Pushes `page` (a QuickViewDetailsScreen or a page wrapping one; taken over) as a full-screen
  // page over `context`'s window and completes with the value it is closed with
  // (`closeRouteOf(widget, value)` from inside it), or none when it is closed by back or Escape,
  // or holds a value of another type.
  template <typename T>
  static QCoro::Task<std::optional<T>> push(QWidget* context, QWidget* page) {
    QPointer<OverlayRoute> route = openFullPage(context, page, std::type_index(typeid(T)));
    std::optional<T> result = co_await awaitOverlayValue<T>(route);
    co_return result;
  }

 private:
  QuickViewDetailsAppBar* _appBar;
  AppScaffold* _scaffold;
  QWidget* _body;
};

// A titled block of a phone detail tab: the header (16 / 16 / 16 / 8: the title 15 px bold, 4 px,
// the subtitle 12 px) above the child.
class DetailsSection : public QWidget {
  Q_OBJECT
 public:
  DetailsSection(const QString& title, const QString& subtitle, QWidget* child, const QColor& titleColor,
                 const QColor& subtitleColor, QWidget* parent = nullptr);
  QLabel* titleLabel() const { return _title; }
  QLabel* subtitleLabel() const { return _subtitle; }
  QWidget* child() const { return _child; }

 private:
  QLabel* _title;
  QLabel* _subtitle;
  QWidget* _child;
};

// The child in a card: 16 / 6 outer margin, radius 14, surface fill, 1 px border, and in the light
// theme only a soft shadow.
class DetailsSurfaceCard : public QWidget {
  Q_OBJECT
 public:
  explicit DetailsSurfaceCard(QWidget* child, QWidget* parent = nullptr);
  QWidget* child() const { return _child; }
  bool hasShadow() const;
  // The card's box (inside the outer margin).
  QRect cardRect() const;

 private:
  void applyTheme();
  QWidget* _frame;
  QWidget* _child;
};

}  // namespace tavoro

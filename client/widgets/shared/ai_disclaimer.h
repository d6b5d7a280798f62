// The one-line warning under what the assistant wrote or the server's AI read from a document.
#pragma once

#include <QLabel>
#include <QMargins>

#include <optional>

namespace tavoro {

class AiDisclaimer : public QLabel {
  Q_OBJECT
 public:
  static inline const QString message =
      QStringLiteral("Zelka may make mistakes. Always verify important information.");

  // `textAlign` none: the start of the reading direction. The text wraps when space is narrow.
  explicit AiDisclaimer(double fontSize = 11, std::optional<Qt::Alignment> textAlign = std::nullopt,
                        QMargins padding = {}, QWidget* parent = nullptr);
};

}  // namespace tavoro

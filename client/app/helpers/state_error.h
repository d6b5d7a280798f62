// A failure of the app's own rules (a printer not set up, a refused print), as opposed to a
// failed REST call. Its text form, as the screens receive it, is "Bad state: " + the message.
#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace tavoro {

class StateError : public std::runtime_error {
 public:
  explicit StateError(const QString& message);
  const QString& message() const { return _message; }
  QString textForm() const { return QStringLiteral("Bad state: ") + _message; }

 private:
  QString _message;
};

// The text form of a caught failure: "Bad state: " + a StateError's message, "Exception: " + an
// ApiException's message, else `errorText`.
QString failureTextForm(const std::exception_ptr& error);

// The message left when the first "Exception: " and the first "Bad state: " are taken out of a
// failure's text form, for error toasts.
QString cleanedFailureText(const QString& textForm);

}  // namespace tavoro

// The outcome of one REST call.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

#include "shared/models/json.h"

namespace tavoro {

struct ApiResponse {
  bool success = false;
  // The HTTP status; 500 for a transport failure or a time-out.
  int statusCode = 500;
  QString message;
  // The envelope's "result" or "data" (an empty object when neither is there). Null for a
  // download, whose body is in `bytes`.
  Json data = Json::object();
  // The raw body of a successful download; empty otherwise.
  QByteArray bytes;
  // The request went out and no answer came back (the time-out came, or the connection closed
  // after it was sent): the server may have carried it out.
  bool outcomeUnknown = false;
};

// What `ApiRequest::execute` throws: the user-readable message of the failure.
class ApiException : public std::runtime_error {
 public:
  explicit ApiException(const QString& message)
      : std::runtime_error(message.toStdString()), _message(message) {}
  const QString& message() const { return _message; }

 private:
  QString _message;
};

// A create or payment that went out and got no answer: it may have been recorded, so the record
// or list is read again before the same submit is offered.
class OutcomeUnknown : public ApiException {
 public:
  using ApiException::ApiException;
};

// A create or payment the server accepted whose answer held no readable record: it was done, so
// the same submit is never offered again and the record or list is read again instead.
class RecordMissing : public ApiException {
 public:
  using ApiException::ApiException;
};

}  // namespace tavoro

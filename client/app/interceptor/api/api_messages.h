// The REST client's fixed texts for the user.
#pragma once

#include <QString>

namespace tavoro::api_messages {

inline const QString kSomethingWentWrong = QStringLiteral("Something went wrong. Please try again.");
inline const QString kTimedOut =
    QStringLiteral("The request timed out. Check your connection and try again.");
inline const QString kTooLarge =
    QStringLiteral("That file is too large to upload. Try a smaller or clearer photo.");
inline const QString kNotResponding =
    QStringLiteral("The server is not responding right now. Please try again.");
inline const QString kSessionExpired = QStringLiteral("Session expired. Please log in again.");
// A create or payment sent without an answer back.
inline const QString kMayHaveBeenRecorded = QStringLiteral(
    "No answer came back from the server: this may have been recorded. Check before sending it again.");
// An accepted create or payment whose answer held no record.
inline const QString kRecordedUnreadable =
    QStringLiteral("This was recorded, but the server's answer could not be read.");

}  // namespace tavoro::api_messages

#pragma once

#include "VerseRef.h"

#include <QString>

#include <optional>

// A bookmark's caption (its "Name") begins with the mark of its verse,
// "2:255", and a space before anything the reader added.
namespace VerseMark {

// The verse a caption begins with; nothing unless the text before its
// first space is a plain mark (see VerseRef::fromMark).
std::optional<VerseRef> fromCaption(const QString& caption);
// The text before the first space of a caption (the whole when none).
QString markOf(const QString& caption);

} // namespace VerseMark

/*
 * Splits a bookmark caption at its first space and reads the verse from the part before it.
 */
#include "VerseMark.h"

namespace VerseMark {

std::optional<VerseRef> fromCaption(const QString& caption) {
    return VerseRef::fromMark(markOf(caption));
}

QString markOf(const QString& caption) {
    const qsizetype space = caption.indexOf(QLatin1Char(' '));
    return space < 0 ? caption : caption.left(space);
}

} // namespace VerseMark

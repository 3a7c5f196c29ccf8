/*
 * Writes a VerseRef as a spaced label or a compact mark and reads both back: the label by a
 * regular expression, the mark by splitting on the colon and checking each number with
 * plainNumber.
 */
#include "VerseRef.h"

#include "PlainNumber.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// A sura or verse number is never longer than this.
constexpr int kMaxDigits = 3;

} // namespace

QString VerseRef::label() const {
    return QStringLiteral("%1 : %2").arg(sura).arg(verse);
}

QString VerseRef::mark() const {
    return QStringLiteral("%1:%2").arg(sura).arg(verse);
}

std::optional<VerseRef> VerseRef::fromLabel(const QString& label) {
    // Needs exactly one space on each side of the colon and allows outer whitespace, so " 2 : 255
    // " gives sura 2, verse 255.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,3}) : (\\d{1,3})\\s*$"));
    const auto match = pattern.match(label);
    if (!match.hasMatch())
        return std::nullopt;
    return VerseRef{match.captured(1).toInt(), match.captured(2).toInt()};
}

std::optional<VerseRef> VerseRef::fromMark(const QString& mark) {
    const QStringList parts = mark.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<int> sura = plainNumber(parts.at(0), kMaxDigits);
    const std::optional<int> verse = plainNumber(parts.at(1), kMaxDigits);
    // plainNumber rejects "0" as a leading zero, so both numbers are at least 1; "115:1" fails the
    // range check.
    if (!sura || !verse || *sura > kSuraCount)
        return std::nullopt;
    return VerseRef{*sura, *verse};
}

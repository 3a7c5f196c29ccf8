/*
 * Reads the recitation options from the settings, holding each number within its range and
 * dropping a stored range that does not parse or runs backwards, and writes them all back as text.
 * A missing or non-strict number falls back to its key's default text.
 */
#include "RecitationOptions.h"

#include "RecitationLog.h"
#include "Settings.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The stored number, held within [low, high]; a value outside is logged.
int boundedNumber(const Settings& settings, const SettingKey& key, int low, int high) {
    // A default text that is not a number gives 0, which is then clamped like any stored value.
    const int fallback = QString::fromLatin1(key.defaultText).toInt();
    const int stored = settings.strictNumber(key).value_or(fallback);
    const int bounded = std::clamp(stored, low, high);
    // Only a value changed by the clamp is logged: a stored repeat count of 0 reads as 1.
    if (bounded != stored)
        qCInfo(lcRecitation) << "stored" << key.valueName << stored << "read as" << bounded;
    return bounded;
}

// A stored verse mark "sura:verse" (sura 1..114), read more leniently than a
// bookmark's (spaces and leading zeros pass: the file may have been edited
// by hand); nothing for any other text.
std::optional<VerseRef> markOf(const QString& text) {
    // Up to three digits on each side; the verse gets only a lower bound, since no verse count is
    // at hand here.
    static const QRegularExpression mark(QStringLiteral("^\\s*(\\d{1,3})\\s*:\\s*(\\d{1,3})\\s*$"));
    const auto match = mark.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const VerseRef place{match.captured(1).toInt(), match.captured(2).toInt()};
    if (place.sura < 1 || place.sura > VerseRef::kSuraCount || place.verse < 1)
        return std::nullopt;
    return place;
}

} // namespace

RecitationOptions RecitationOptions::read(const Settings& settings) {
    RecitationOptions options;
    options.repeats = boundedNumber(settings, Setting::RecitationRepeats, 1, kMaxRepeats);
    options.rangeTimes = boundedNumber(settings, Setting::RecitationRangeTimes, 0, 999);
    options.pauseSeconds = boundedNumber(settings, Setting::RecitationPause, 0, kMaxPauseSeconds);
    options.nextSura = settings.strictNumber(Setting::RecitationNextSura).value_or(0) != 0;
    const auto from = markOf(settings.text(Setting::RecitationRangeFrom));
    const auto to = markOf(settings.text(Setting::RecitationRangeTo));
    options.rangeOn = settings.strictNumber(Setting::RecitationRangeOn).value_or(0) != 0;
    // Only to < from is refused, so equal marks make a one-verse range; a bad range never reaches
    // the options, but is logged and switches rangeOn off only when it was on.
    if (from && to && !(*to < *from)) {
        options.rangeFrom = *from;
        options.rangeTo = *to;
    } else if (options.rangeOn) {
        qCInfo(lcRecitation) << "stored range" << settings.text(Setting::RecitationRangeFrom)
                             << settings.text(Setting::RecitationRangeTo) << "ignored";
        options.rangeOn = false;
    }
    return options;
}

void RecitationOptions::store(Settings& settings) const {
    const auto number = [](int n) { return QString::number(n); };
    settings.save(Setting::RecitationRepeats, number(repeats));
    // Flags are stored as 1 or 0, which read turns back with != 0.
    settings.save(Setting::RecitationRangeOn, number(rangeOn ? 1 : 0));
    settings.save(Setting::RecitationRangeFrom, rangeFrom.mark());
    settings.save(Setting::RecitationRangeTo, rangeTo.mark());
    settings.save(Setting::RecitationRangeTimes, number(rangeTimes));
    settings.save(Setting::RecitationPause, number(pauseSeconds));
    settings.save(Setting::RecitationNextSura, number(nextSura ? 1 : 0));
}

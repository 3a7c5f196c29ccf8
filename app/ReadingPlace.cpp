/*
 * Keeps the "continue reading" place in the settings as two number texts, LastSura and LastVerse,
 * where 0 means no sura place. toOpen reads them back only when isKept allows it, and checks them
 * against the sura range and the caller's verseCount.
 */
#include "ReadingPlace.h"

#include "AppLog.h"
#include "LibraryLayout.h"
#include "Settings.h"

#include <QRegularExpression>

namespace {

// Surrounding spaces are trimmed, so " 7 " gives 7, while "7a" or an empty text gives nothing.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

namespace ReadingPlace {

bool isKept(const Settings& settings) {
    return settings.leadingNumber(Setting::ContinueReading, 0) != 0;
}

std::optional<VerseRef> toOpen(const Settings& settings,
                               const std::function<int(int sura)>& verseCount) {
    if (!isKept(settings))
        return std::nullopt;
    const QString suraText = settings.text(Setting::LastSura);
    const QString verseText = settings.text(Setting::LastVerse);
    const auto sura = wholeNumber(suraText);
    // This is true only for a parsed 0, which keep writes for the start page, so it is not logged;
    // an unreadable sura text goes on and is logged below.
    if (sura == 0)
        return std::nullopt; // closed on the start page
    const auto verse = wholeNumber(verseText);
    // verseCount is called only once the sura is within 1..kSuraCount.
    if (sura && verse && *sura >= 1 && *sura <= LibraryLayout::kSuraCount && *verse >= 1 &&
        *verse <= verseCount(*sura))
        return VerseRef{*sura, *verse};
    qCInfo(lcApp) << "stored reading place ignored, the start page is shown:" << suraText
                  << verseText;
    return std::nullopt;
}

void keep(Settings& settings, const std::optional<VerseRef>& place) {
    settings.save(Setting::LastSura, QString::number(place ? place->sura : 0));
    settings.save(Setting::LastVerse, QString::number(place ? place->verse : 0));
}

} // namespace ReadingPlace

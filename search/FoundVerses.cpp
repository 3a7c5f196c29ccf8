/*
 * Stores matched verse texts in a hash keyed by sura times 3001 plus verse (2:255 is cell 6257);
 * set logs and drops places outside the table, and at reads them as empty.
 */
#include "FoundVerses.h"

#include "SearchLog.h"

bool FoundVerses::inTable(const VerseRef& verse) {
    return verse.sura >= 1 && verse.sura <= VerseRef::kSuraCount && verse.verse >= 0 &&
           verse.verse <= kMaxVerse;
}

void FoundVerses::set(const VerseRef& verse, const QString& text) {
    if (!inTable(verse)) {
        qCInfo(lcSearch) << "verse outside the result table:" << verse.sura << verse.verse;
        return;
    }
    verses_.insert(cell(verse), text);
}

QString FoundVerses::at(const VerseRef& verse) const {
    return inTable(verse) ? verses_.value(cell(verse)) : QString();
}

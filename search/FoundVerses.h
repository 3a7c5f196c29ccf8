#pragma once

#include "VerseRef.h"

#include <QHash>
#include <QString>

// The text of every verse that matched in the last search, by its sura
// (1..114) and verse number (0..3000).  A verse that did not match reads as
// empty.
class FoundVerses {
public:
    static constexpr int kMaxVerse = 3000;

    // Keeps `text` for the verse; a place outside the table is not kept.
    void set(const VerseRef& verse, const QString& text);
    QString at(const VerseRef& verse) const;
    void clear() { verses_.clear(); }
    qsizetype size() const { return verses_.size(); }

private:
    static bool inTable(const VerseRef& verse);
    static int cell(const VerseRef& verse) { return verse.sura * (kMaxVerse + 1) + verse.verse; }

    QHash<int, QString> verses_;
};

#pragma once

#include "VerseRef.h"

#include <QString>

#include <optional>

// One line of the result list: which verse it is and how the list names it.
// The list keeps with each line a number that joins the three digits of the
// sura's resource number (100 + the sura) and the verse number (verse 255 of
// sura 2 is 102255); itemData and fromItemData alone write and read it.
struct ResultItem {
    ResultItem() = default;
    // Made from a verse only: two bare numbers are no result item.
    ResultItem(const VerseRef& found) : verse(found) {}

    VerseRef verse;

    int sura() const { return verse.sura; }

    // The entry's text around the sura's name: "Chapter /Sura 002 - ",
    // the caption, ".Ayat/Verse :255".
    struct TextParts {
        QString lead;
        QString name;
        QString tail;
    };

    // "Chapter /Sura 002 - <caption>.Ayat/Verse :255"
    QString text(const QString& chapterCaption) const;
    TextParts textParts(const QString& chapterCaption) const;
    // The verse label: "2 : 255".
    QString label() const { return verse.label(); }
    qint32 itemData() const;

    // The first three characters of the decimal form are the resource
    // number, the rest the verse number; nothing when they do not read so
    // or name no sura.
    static std::optional<ResultItem> fromItemData(qint32 itemData);
};

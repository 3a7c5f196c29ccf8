#pragma once

#include <QString>

#include <compare>
#include <optional>

// A verse of the Qur'an by its sura and its number within the sura: the one
// address every part of the program passes around.  The page names a verse
// by its label ("2 : 255"), a bookmark by its mark ("2:255").
struct VerseRef {
    static constexpr int kSuraCount = 114;

    int sura = 0;
    int verse = 0;

    // "2 : 255", as the label under the verse reads.
    QString label() const;
    // "2:255", as a bookmark's name begins.
    QString mark() const;

    // The label read back: nothing for any other text.
    static std::optional<VerseRef> fromLabel(const QString& label);
    // A mark read back: decimal sura ":" verse, plainly written (no sign, no
    // leading zero, three digits at most), the sura in 1..114, the verse
    // from 1; nothing for anything else.
    static std::optional<VerseRef> fromMark(const QString& mark);

    bool operator==(const VerseRef&) const = default;
    auto operator<=>(const VerseRef&) const = default;
};

#pragma once

#include <QString>

// The addresses and the notice shown in the about box, kept in one place.
// The project has no site, web address or contact page of its own yet: an
// empty address leaves its link out of the box (a link must lead somewhere).
namespace AboutLinks {
inline const QString kNetworkSite;
inline const QString kWebSite;
inline const QString kContactPage;
inline const QString kNotice = QStringLiteral("Free to read, print and share.");
// The text sources' credit; the Arabic text's licence asks for a link to
// its source.
inline const QString kCredits =
    QStringLiteral("Qur'an text: Tanzil Project, CC BY 3.0 \u2022 English: M. M. Pickthall "
                   "(1930)");
inline const QString kCreditsLink = QStringLiteral("https://tanzil.net/");
// What the program plays: no recitation is shipped.
inline const QString kRecitation =
    QStringLiteral("Recitation: a folder of one audio file per verse (001001.mp3 \u2026 "
                   "114006.mp3) that you choose; none is included.");
} // namespace AboutLinks
